#pragma once

#include "lib/core/MilliSecCLASS.h"
#include "lib/core/RootCLASS.h"

class TimeCLASS;

// The distance between two counts: the larger less the smaller.
inline ULONG AbsDiff(ULONG ulA, ULONG ulB)
{
    return ulA > ulB ? ulA - ulB : ulB - ulA;
}

// A length of time in whole seconds (32 bits). A magnitude: the span between
// two times is their absolute difference. `-` answers the absolute difference
// of two spans, `-=` stops at 0. A plain value, used by one thread at a time.
class TimeSpanCLASS : public RootCLASS {
public:
    TimeSpanCLASS() = default;
    explicit TimeSpanCLASS(ULONG ulSeconds) : m_ulSeconds(ulSeconds) {}
    TimeSpanCLASS(const TimeSpanCLASS&) = default;
    TimeSpanCLASS(const TimeCLASS& tmA, const TimeCLASS& tmB);
    ~TimeSpanCLASS() = default;

    Boolean Test() override;

    ULONG          SetSpan(const TimeCLASS& tmA, const TimeCLASS& tmB);
    TimeSpanCLASS& operator=(const TimeSpanCLASS&) = default;
    TimeSpanCLASS& operator=(ULONG ulSeconds);

    Boolean operator==(const TimeSpanCLASS& ts) const { return m_ulSeconds == ts.m_ulSeconds; }
    Boolean operator!=(const TimeSpanCLASS& ts) const { return m_ulSeconds != ts.m_ulSeconds; }
    Boolean operator<(const TimeSpanCLASS& ts) const { return m_ulSeconds < ts.m_ulSeconds; }
    Boolean operator>(const TimeSpanCLASS& ts) const { return m_ulSeconds > ts.m_ulSeconds; }
    Boolean operator<=(const TimeSpanCLASS& ts) const { return m_ulSeconds <= ts.m_ulSeconds; }
    Boolean operator>=(const TimeSpanCLASS& ts) const { return m_ulSeconds >= ts.m_ulSeconds; }

    TimeSpanCLASS  operator+(const TimeSpanCLASS& ts) const;
    TimeSpanCLASS& operator+=(const TimeSpanCLASS& ts);
    TimeSpanCLASS  operator-(const TimeSpanCLASS& ts) const;
    TimeSpanCLASS& operator-=(const TimeSpanCLASS& ts);
    TimeSpanCLASS& operator++();
    TimeSpanCLASS  operator++(int);
    TimeSpanCLASS& operator--();
    TimeSpanCLASS  operator--(int);

    ULONG GetTotalDays() const { return m_ulSeconds / 86400u; }
    ULONG GetTotalHours() const { return m_ulSeconds / 3600u; }
    ULONG GetTotalMinutes() const { return m_ulSeconds / 60u; }
    ULONG GetTotalSeconds() const { return m_ulSeconds; }

    // Seconds times 1,000, modulo 2^32.
    MilliSecCLASS ConvertToMSec() const { return MilliSecCLASS(m_ulSeconds * 1000u); }

private:
    ULONG m_ulSeconds = 0;
};
