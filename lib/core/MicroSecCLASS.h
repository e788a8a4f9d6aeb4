#pragma once

#include "lib/core/MilliSecCLASS.h"
#include "lib/core/RootCLASS.h"
#include "lib/core/TimeCLASS.h"
#include "lib/core/ULongLongCLASS.h"

// Microseconds per unit, for the whole-unit and fractional readings. There is
// no constant for hours.
inline const ULongLongCLASS ullUSEC_PER_MSEC = ULongLongCLASS(ULLONG{1000});
inline const ULongLongCLASS ullUSEC_PER_SEC = ULongLongCLASS(ULLONG{1000000});
inline const ULongLongCLASS ullUSEC_PER_MINUTE = ULongLongCLASS(ULLONG{60000000});
inline const ULongLongCLASS ullUSEC_PER_DAY = ULongLongCLASS(ULLONG{86400000000});

// A duration in microseconds held in 64 bits, reaching far beyond the 49.7
// days of a 32-bit millisecond count; the common currency between
// milliseconds and other time bases. Sums and differences wrap modulo 2^64
// (a difference is not clamped at 0). A plain value, one thread at a time.
class MicroSecCLASS : public RootCLASS {
public:
    MicroSecCLASS() = default;
    MicroSecCLASS(const MicroSecCLASS&) = default;
    explicit MicroSecCLASS(const MilliSecCLASS& msDuration);
    explicit MicroSecCLASS(ULONG ulMicroSecs) : m_ullMicroSecs(ulMicroSecs) {}
    explicit MicroSecCLASS(ULongLongCLASS ullMicroSecs) : m_ullMicroSecs(ullMicroSecs) {}
    // A raw 64-bit count would silently pick the 32-bit constructor: wrap it
    // in a ULongLongCLASS instead.
    MicroSecCLASS(ULLONG) = delete;
    ~MicroSecCLASS() = default;

    Boolean Test() override { return TRUE; }

    MicroSecCLASS& operator=(const MicroSecCLASS&) = default;
    MicroSecCLASS& operator=(const MilliSecCLASS& msDuration);
    MicroSecCLASS& operator=(ULONG ulMicroSecs);
    MicroSecCLASS& operator=(ULongLongCLASS ullMicroSecs);

    Boolean operator==(const MicroSecCLASS& us) const { return m_ullMicroSecs == us.m_ullMicroSecs; }
    Boolean operator!=(const MicroSecCLASS& us) const { return m_ullMicroSecs != us.m_ullMicroSecs; }
    Boolean operator<(const MicroSecCLASS& us) const { return m_ullMicroSecs < us.m_ullMicroSecs; }
    Boolean operator<=(const MicroSecCLASS& us) const { return m_ullMicroSecs <= us.m_ullMicroSecs; }
    Boolean operator>(const MicroSecCLASS& us) const { return m_ullMicroSecs > us.m_ullMicroSecs; }
    Boolean operator>=(const MicroSecCLASS& us) const { return m_ullMicroSecs >= us.m_ullMicroSecs; }

    MicroSecCLASS  operator+(const MicroSecCLASS& us) const { return MicroSecCLASS(m_ullMicroSecs + us.m_ullMicroSecs); }
    MicroSecCLASS  operator-(const MicroSecCLASS& us) const { return MicroSecCLASS(m_ullMicroSecs - us.m_ullMicroSecs); }
    MicroSecCLASS& operator+=(const MicroSecCLASS& us);
    MicroSecCLASS& operator-=(const MicroSecCLASS& us);
    MicroSecCLASS& operator++();
    MicroSecCLASS  operator++(int);
    MicroSecCLASS& operator--();
    MicroSecCLASS  operator--(int);

    // Whole units, truncated.
    ULongLongCLASS GetMicroSecs() const { return m_ullMicroSecs; }
    ULongLongCLASS GetMilliSecs() const { return m_ullMicroSecs / ullUSEC_PER_MSEC; }
    ULongLongCLASS GetSeconds() const { return m_ullMicroSecs / ullUSEC_PER_SEC; }
    ULongLongCLASS GetMinutes() const { return m_ullMicroSecs / ullUSEC_PER_MINUTE; }
    ULongLongCLASS GetDays() const { return m_ullMicroSecs / ullUSEC_PER_DAY; }

    // Fractional units, divided in double precision.
    DOUBLE GetMilliSecsDouble() const { return m_ullMicroSecs.GetDouble() / ullUSEC_PER_MSEC.GetDouble(); }
    DOUBLE GetSecondsDouble() const { return m_ullMicroSecs.GetDouble() / ullUSEC_PER_SEC.GetDouble(); }
    DOUBLE GetMinutesDouble() const { return m_ullMicroSecs.GetDouble() / ullUSEC_PER_MINUTE.GetDouble(); }
    DOUBLE GetDaysDouble() const { return m_ullMicroSecs.GetDouble() / ullUSEC_PER_DAY.GetDouble(); }

    // The whole seconds, low 32 bits, as a time.
    TimeCLASS GetTime() const { return TimeCLASS(0, 0, GetSeconds().GetULong()); }

private:
    ULongLongCLASS m_ullMicroSecs;
};
