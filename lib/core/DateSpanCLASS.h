#pragma once

#include "lib/core/RootCLASS.h"
#include "lib/core/TimeSpanCLASS.h"

class DateCLASS;

// A length of time in whole days (32 bits). A magnitude: the span between two
// dates is their absolute difference. `-` answers the absolute difference of
// two spans, `-=` stops at 0. A plain value, used by one thread at a time.
class DateSpanCLASS : public RootCLASS {
public:
    static constexpr ULONG ulDAYS_PER_YEAR = 365;  // leap days are not counted

    DateSpanCLASS() = default;
    explicit DateSpanCLASS(ULONG ulDays) : m_ulDays(ulDays) {}
    DateSpanCLASS(const DateSpanCLASS&) = default;
    DateSpanCLASS(const DateCLASS& dtA, const DateCLASS& dtB);
    ~DateSpanCLASS() = default;

    Boolean Test() override;

    ULONG          SetSpan(const DateCLASS& dtA, const DateCLASS& dtB);
    DateSpanCLASS& operator=(const DateSpanCLASS&) = default;
    DateSpanCLASS& operator=(ULONG ulDays);

    Boolean operator==(const DateSpanCLASS& ds) const { return m_ulDays == ds.m_ulDays; }
    Boolean operator!=(const DateSpanCLASS& ds) const { return m_ulDays != ds.m_ulDays; }
    Boolean operator<(const DateSpanCLASS& ds) const { return m_ulDays < ds.m_ulDays; }
    Boolean operator>(const DateSpanCLASS& ds) const { return m_ulDays > ds.m_ulDays; }
    Boolean operator<=(const DateSpanCLASS& ds) const { return m_ulDays <= ds.m_ulDays; }
    Boolean operator>=(const DateSpanCLASS& ds) const { return m_ulDays >= ds.m_ulDays; }

    DateSpanCLASS  operator+(const DateSpanCLASS& ds) const;
    DateSpanCLASS& operator+=(const DateSpanCLASS& ds);
    DateSpanCLASS  operator-(const DateSpanCLASS& ds) const;
    DateSpanCLASS& operator-=(const DateSpanCLASS& ds);
    DateSpanCLASS& operator++();
    DateSpanCLASS  operator++(int);
    DateSpanCLASS& operator--();
    DateSpanCLASS  operator--(int);

    ULONG GetTotalDays() const { return m_ulDays; }
    ULONG GetTotalYears() const { return m_ulDays / ulDAYS_PER_YEAR; }

    // Days times 86,400 seconds, modulo 2^32.
    TimeSpanCLASS ConvertToTimeSpan() const { return TimeSpanCLASS(m_ulDays * 86400u); }

private:
    ULONG m_ulDays = 0;
};
