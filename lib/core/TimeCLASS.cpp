/*
 * Keeps a time as one unsigned count of seconds and does its arithmetic and text on that count.
 * Hours, minutes and seconds are folded in by ToSeconds and worked out again at each reading, so a
 * carry needs no code of its own. Adding and stepping up wrap modulo 2^32, while the subtracting
 * forms do not wrap: the binary minus gives a distance, and -= and -- stop at 0. The text methods
 * go through the getters, so whole days do not show in them.
 */
#include "lib/core/TimeCLASS.h"

#include <cstdio>

#include "host/Host.h"
#include "lib/core/AssertFailed.h"

namespace {

using ULong = unsigned long;  // the printf type of the views

}  // namespace

TimeCLASS::TimeCLASS(ULONG ulHours, ULONG ulMinutes, ULONG ulSeconds)
    : m_ulSeconds(ToSeconds(ulHours, ulMinutes, ulSeconds))
{
}

// Hours become minutes, then minutes become seconds: 14, 50, 39 gives (50 + 840) * 60 + 39 =
// 53,439. No argument is held to its usual range; an excess carries into the larger units.
ULONG TimeCLASS::ToSeconds(ULONG ulHours, ULONG ulMinutes, ULONG ulSeconds) const
{
    return ulSeconds + (ulMinutes + ulHours * 60u) * 60u;
}

ULONG TimeCLASS::SetHMS(ULONG ulHours, ULONG ulMinutes, ULONG ulSeconds)
{
    m_ulSeconds = ToSeconds(ulHours, ulMinutes, ulSeconds);
    return m_ulSeconds;
}

void TimeCLASS::SetNow()
{
    // One reading supplies all three fields, so they belong to the same instant. The date is not
    // used.
    host::LocalTime now = host::GetClock().Now();
    m_ulSeconds = static_cast<ULONG>(now.hour) * 3600u + static_cast<ULONG>(now.minute) * 60u +
                  static_cast<ULONG>(now.second);
}

TimeCLASS TimeCLASS::operator+(const TimeSpanCLASS& ts) const
{
    TimeCLASS tm;
    tm.m_ulSeconds = m_ulSeconds + ts.GetTotalSeconds();
    return tm;
}

TimeCLASS& TimeCLASS::operator+=(const TimeSpanCLASS& ts)
{
    m_ulSeconds += ts.GetTotalSeconds();
    return *this;
}

// A distance, not a floor: 10 seconds less a span of 30 gives 20 here, where -= gives 0. The two
// forms agree only while the span is no longer than the time.
TimeCLASS TimeCLASS::operator-(const TimeSpanCLASS& ts) const
{
    TimeCLASS tm;
    tm.m_ulSeconds = AbsDiff(m_ulSeconds, ts.GetTotalSeconds());
    return tm;
}

TimeCLASS& TimeCLASS::operator-=(const TimeSpanCLASS& ts)
{
    ULONG ulSpan = ts.GetTotalSeconds();
    // Compared before subtracting, since an unsigned result below 0 would wrap to a huge count.
    m_ulSeconds = m_ulSeconds > ulSpan ? m_ulSeconds - ulSpan : 0;
    return *this;
}

// The order of the two times is lost in the result; a caller who needs to know which is later must
// compare them.
TimeSpanCLASS TimeCLASS::operator-(const TimeCLASS& tm) const
{
    return TimeSpanCLASS(*this, tm);
}

TimeCLASS& TimeCLASS::operator++()
{
    ++m_ulSeconds;
    return *this;
}

TimeCLASS TimeCLASS::operator++(int)
{
    TimeCLASS tmOld(*this);
    ++m_ulSeconds;
    return tmOld;
}

TimeCLASS& TimeCLASS::operator--()
{
    if (m_ulSeconds > 0)
        --m_ulSeconds;
    return *this;
}

TimeCLASS TimeCLASS::operator--(int)
{
    TimeCLASS tmOld(*this);
    // Uses the prefix form, so the stop at 0 holds here too.
    --*this;
    return tmOld;
}

// Hours 0 and 12 both answer 12, so only IsAM or IsPM tells midnight from noon; 23 answers 11.
ULONG TimeCLASS::GetStandardHours() const
{
    ULONG ulHours = GetHours();
    if (ulHours == 0)
        return 12;
    return ulHours > 12 ? ulHours - 12 : ulHours;
}

// Hours unpadded, minutes and seconds padded on the left with "0" to two digits.
StrCLASS TimeCLASS::HHMMStr() const
{
    char szText[64];
    // ULONG is 32 bits on every host, but %lu reads an unsigned long, which may be 64 bits, so
    // each argument is widened first.
    std::snprintf(szText, sizeof szText, "%lu:%02lu", ULong{GetHours()}, ULong{GetMinutes()});
    return StrCLASS(szText);
}

StrCLASS TimeCLASS::HHMMSSStr() const
{
    char szText[64];
    std::snprintf(szText, sizeof szText, "%lu:%02lu:%02lu", ULong{GetHours()}, ULong{GetMinutes()},
                  ULong{GetSeconds()});
    return StrCLASS(szText);
}

StrCLASS TimeCLASS::HHMMwAMStr() const
{
    char szText[64];
    std::snprintf(szText, sizeof szText, "%lu:%02lu %s", ULong{GetStandardHours()}, ULong{GetMinutes()},
                  IsAM() ? "AM" : "PM");
    return StrCLASS(szText);
}

Boolean TimeCLASS::Test()
{
    TimeCLASS tmDefault;
    TimeCLASS tmCopy(tmDefault);
    SL_ASSERT(tmCopy == tmDefault);
    SL_ASSERT(tmCopy.GetDays() == 0 && tmCopy.GetHours() == 0 && tmCopy.GetMinutes() == 0 &&
              tmCopy.GetSeconds() == 0);

    TimeCLASS tmA(14, 50, 39);
    TimeCLASS tmB(tmA);
    SL_ASSERT(tmA == tmB && !(tmA != tmB) && tmA <= tmB && tmA >= tmB);
    ++tmB;
    SL_ASSERT(tmB > tmA && tmA < tmB && tmB != tmA);
    SL_ASSERT(tmB.GetSeconds() == 40);
    SL_ASSERT((tmB--).GetSeconds() == 40 && tmB == tmA);
    SL_ASSERT((tmB++) == tmA && (--tmB) == tmA);

    TimeSpanCLASS tsTen(10);
    TimeCLASS     tmLater = tmA + tsTen;
    SL_ASSERT(tmLater.GetMinutes() == 50 && tmLater.GetSeconds() == 49);
    SL_ASSERT(tmLater - tsTen == tmA);
    SL_ASSERT((tmLater - tmA) == tsTen && (tmA - tmLater) == tsTen);
    tmLater -= tsTen;
    SL_ASSERT(tmLater == tmA);
    tmLater += tsTen;
    SL_ASSERT(tmLater.GetSeconds() == 49);

    SL_ASSERT(tmA.ConvertToMSec().Get() == 53439000);

    SL_ASSERT(tmA.HHMMStr() == "14:50");
    SL_ASSERT(tmA.HHMMwAMStr() == "2:50 PM");
    SL_ASSERT(tmA.HHMMSSStr() == "14:50:39");
    SL_ASSERT(tmA.GetDays() == 0 && tmA.GetHours() == 14 && tmA.GetStandardHours() == 2);
    SL_ASSERT(tmA.GetMinutes() == 50 && tmA.GetSeconds() == 39 && tmA.IsPM() && !tmA.IsAM());

    // Far out of range on purpose: the sum is 326,977,971 seconds, which is 3,784 days and 40,371
    // seconds, and those read 11:12:51.
    TimeCLASS tmBig(54991, 298321, 111111111);
    SL_ASSERT(tmBig.HHMMStr() == "11:12");
    SL_ASSERT(tmBig.HHMMwAMStr() == "11:12 AM");
    SL_ASSERT(tmBig.HHMMSSStr() == "11:12:51");
    SL_ASSERT(tmBig.GetDays() == 3784 && tmBig.GetHours() == 11 && tmBig.GetStandardHours() == 11);
    SL_ASSERT(tmBig.GetMinutes() == 12 && tmBig.GetSeconds() == 51 && tmBig.IsAM() && !tmBig.IsPM());

    TimeCLASS tmSmall(0, 0, 3723);
    SL_ASSERT(tmSmall.HHMMStr() == "1:02");
    SL_ASSERT(tmSmall.HHMMwAMStr() == "1:02 AM");
    SL_ASSERT(tmSmall.HHMMSSStr() == "1:02:03");
    SL_ASSERT(tmSmall.GetHours() == 1 && tmSmall.GetMinutes() == 2 && tmSmall.GetSeconds() == 3);
    SL_ASSERT(tmSmall.IsAM());

    TimeCLASS tmNow;
    tmNow.SetNow();
    SL_ASSERT(tmNow.GetDays() == 0);
    return TRUE;
}
