#pragma once

#include "lib/core/StrCLASS.h"

#include "lib/core/MilliSecCLASS.h"
#include "lib/core/RootCLASS.h"
#include "lib/core/TimeSpanCLASS.h"

// A time held as a count of seconds (32 bits, wrapping). The hour, minute and
// second views are those of a time of day (the count modulo one day); the
// whole days are reported apart. Nothing is validated: 75 minutes read as
// 1:15. A plain value, used by one thread at a time.
class TimeCLASS : public RootCLASS {
public:
    TimeCLASS() = default;
    TimeCLASS(ULONG ulHours, ULONG ulMinutes, ULONG ulSeconds);
    TimeCLASS(const TimeCLASS&) = default;
    ~TimeCLASS() = default;

    Boolean Test() override;

    TimeCLASS& operator=(const TimeCLASS&) = default;
    ULONG      SetHMS(ULONG ulHours, ULONG ulMinutes, ULONG ulSeconds);
    ULONG      ToSeconds(ULONG ulHours, ULONG ulMinutes, ULONG ulSeconds) const;
    // The present local time of day (0 to 86,399 seconds, no days).
    void SetNow();

    Boolean operator==(const TimeCLASS& tm) const { return m_ulSeconds == tm.m_ulSeconds; }
    Boolean operator!=(const TimeCLASS& tm) const { return m_ulSeconds != tm.m_ulSeconds; }
    Boolean operator<(const TimeCLASS& tm) const { return m_ulSeconds < tm.m_ulSeconds; }
    Boolean operator>(const TimeCLASS& tm) const { return m_ulSeconds > tm.m_ulSeconds; }
    Boolean operator<=(const TimeCLASS& tm) const { return m_ulSeconds <= tm.m_ulSeconds; }
    Boolean operator>=(const TimeCLASS& tm) const { return m_ulSeconds >= tm.m_ulSeconds; }

    // `+` wraps modulo 2^32; `-` of a span answers the absolute difference,
    // `-=` stops at 0.
    TimeCLASS     operator+(const TimeSpanCLASS& ts) const;
    TimeCLASS&    operator+=(const TimeSpanCLASS& ts);
    TimeCLASS     operator-(const TimeSpanCLASS& ts) const;
    TimeCLASS&    operator-=(const TimeSpanCLASS& ts);
    TimeSpanCLASS operator-(const TimeCLASS& tm) const;
    TimeCLASS&    operator++();
    TimeCLASS     operator++(int);
    TimeCLASS&    operator--();
    TimeCLASS     operator--(int);

    // Seconds times 1,000, modulo 2^32.
    MilliSecCLASS ConvertToMSec() const { return MilliSecCLASS(m_ulSeconds * 1000u); }

    ULONG   GetDays() const { return m_ulSeconds / 86400u; }
    ULONG   GetHours() const { return (m_ulSeconds % 86400u) / 3600u; }
    ULONG   GetStandardHours() const;  // 12-hour clock: 0 reads 12, 13 reads 1
    ULONG   GetMinutes() const { return (m_ulSeconds % 3600u) / 60u; }
    ULONG   GetSeconds() const { return m_ulSeconds % 60u; }
    Boolean IsAM() const { return GetHours() < 12; }
    Boolean IsPM() const { return GetHours() >= 12; }

    StrCLASS HHMMStr() const;     // "14:50", midnight "0:00"
    StrCLASS HHMMSSStr() const;   // "14:50:39"
    StrCLASS HHMMwAMStr() const;  // "2:50 PM", midnight "12:00 AM"

private:
    friend class TimeSpanCLASS;

    ULONG m_ulSeconds = 0;
};
