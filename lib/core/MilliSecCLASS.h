#pragma once

#include "lib/core/RootCLASS.h"

class MicroSecCLASS;
class TimeCLASS;

// A duration or clock reading in whole milliseconds, held in 32 bits.
// Addition and increment wrap modulo 2^32; subtraction and decrement stop at
// 0. A plain value, copied freely, used by one thread at a time.
//
// The constructor from a ULONG converts implicitly on purpose: a plain number
// meets a MilliSecCLASS in comparisons and arithmetic as a value of that count.
class MilliSecCLASS : public RootCLASS {
public:
    MilliSecCLASS() = default;
    MilliSecCLASS(ULONG ulMilliSecs) : m_ulMilliSecs(ulMilliSecs) {}  // NOLINT(google-explicit-constructor)
    MilliSecCLASS(const MilliSecCLASS&) = default;
    explicit MilliSecCLASS(const MicroSecCLASS& usDuration);
    ~MilliSecCLASS() = default;

    Boolean Test() override;

    MilliSecCLASS& operator=(const MilliSecCLASS&) = default;
    MilliSecCLASS& operator=(ULONG ulMilliSecs);
    MilliSecCLASS& operator=(const MicroSecCLASS& usDuration);
    void           SetMilliSecs(ULONG ulMilliSecs) { m_ulMilliSecs = ulMilliSecs; }

    ULONG Get() const { return m_ulMilliSecs; }

    friend Boolean operator==(const MilliSecCLASS& a, const MilliSecCLASS& b)
    {
        return a.m_ulMilliSecs == b.m_ulMilliSecs;
    }
    friend Boolean operator!=(const MilliSecCLASS& a, const MilliSecCLASS& b)
    {
        return a.m_ulMilliSecs != b.m_ulMilliSecs;
    }
    friend Boolean operator<(const MilliSecCLASS& a, const MilliSecCLASS& b)
    {
        return a.m_ulMilliSecs < b.m_ulMilliSecs;
    }
    friend Boolean operator>(const MilliSecCLASS& a, const MilliSecCLASS& b)
    {
        return a.m_ulMilliSecs > b.m_ulMilliSecs;
    }
    friend Boolean operator<=(const MilliSecCLASS& a, const MilliSecCLASS& b)
    {
        return a.m_ulMilliSecs <= b.m_ulMilliSecs;
    }
    friend Boolean operator>=(const MilliSecCLASS& a, const MilliSecCLASS& b)
    {
        return a.m_ulMilliSecs >= b.m_ulMilliSecs;
    }

    // Sum modulo 2^32; difference stopping at 0.
    friend MilliSecCLASS operator+(const MilliSecCLASS& a, const MilliSecCLASS& b)
    {
        return MilliSecCLASS(a.m_ulMilliSecs + b.m_ulMilliSecs);
    }
    friend MilliSecCLASS operator-(const MilliSecCLASS& a, const MilliSecCLASS& b)
    {
        return MilliSecCLASS(a.m_ulMilliSecs > b.m_ulMilliSecs ? a.m_ulMilliSecs - b.m_ulMilliSecs : 0);
    }
    MilliSecCLASS& operator+=(const MilliSecCLASS& msOther);
    MilliSecCLASS& operator-=(const MilliSecCLASS& msOther);
    MilliSecCLASS& operator++();
    MilliSecCLASS  operator++(int);
    MilliSecCLASS& operator--();
    MilliSecCLASS  operator--(int);

    ULONG GetTotalHours() const { return m_ulMilliSecs / 3600000u; }
    ULONG GetTotalMinutes() const { return m_ulMilliSecs / 60000u; }
    ULONG GetTotalSeconds() const { return m_ulMilliSecs / 1000u; }
    // Products with the reciprocal constants, not quotients: 3,600,000 ms
    // read as 0.9999999999999999 hours.
    DOUBLE GetExactHours() const { return static_cast<DOUBLE>(m_ulMilliSecs) * 2.7777777777777776e-7; }
    DOUBLE GetExactMinutes() const { return static_cast<DOUBLE>(m_ulMilliSecs) * 1.6666666666666667e-5; }
    DOUBLE GetExactSeconds() const { return static_cast<DOUBLE>(m_ulMilliSecs) * 0.001; }

    // The whole seconds as a time (0 h, 0 min, count / 1,000 s).
    TimeCLASS ConvertToTime() const;

private:
    ULONG m_ulMilliSecs = 0;
};
