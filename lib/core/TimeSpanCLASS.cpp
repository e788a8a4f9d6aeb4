/*
 * Does the arithmetic of a length of time held as an unsigned count of seconds. A span comes from
 * a number or from two times, whose counts are read directly as TimeSpanCLASS is a friend of
 * TimeCLASS. Sums wrap modulo 2^32, but no subtracting form goes below 0, so a span carries no
 * direction.
 */
#include "lib/core/TimeSpanCLASS.h"

#include "lib/core/AssertFailed.h"
#include "lib/core/TimeCLASS.h"

TimeSpanCLASS::TimeSpanCLASS(const TimeCLASS& tmA, const TimeCLASS& tmB)
{
    SetSpan(tmA, tmB);
}

ULONG TimeSpanCLASS::SetSpan(const TimeCLASS& tmA, const TimeCLASS& tmB)
{
    // Either order of the times gives the same span, so neither has to be the earlier one.
    m_ulSeconds = AbsDiff(tmA.m_ulSeconds, tmB.m_ulSeconds);
    return m_ulSeconds;
}

// The constructor from a number is explicit, so this overload is what lets a plain count be
// assigned to a span.
TimeSpanCLASS& TimeSpanCLASS::operator=(ULONG ulSeconds)
{
    m_ulSeconds = ulSeconds;
    return *this;
}

TimeSpanCLASS TimeSpanCLASS::operator+(const TimeSpanCLASS& ts) const
{
    return TimeSpanCLASS(m_ulSeconds + ts.m_ulSeconds);
}

TimeSpanCLASS& TimeSpanCLASS::operator+=(const TimeSpanCLASS& ts)
{
    m_ulSeconds += ts.m_ulSeconds;
    return *this;
}

TimeSpanCLASS TimeSpanCLASS::operator-(const TimeSpanCLASS& ts) const
{
    return TimeSpanCLASS(AbsDiff(m_ulSeconds, ts.m_ulSeconds));
}

TimeSpanCLASS& TimeSpanCLASS::operator-=(const TimeSpanCLASS& ts)
{
    // The test keeps the unsigned subtraction from wrapping: 20 less 123,456 becomes 0 here, while
    // the binary minus gives 123,436.
    m_ulSeconds = m_ulSeconds > ts.m_ulSeconds ? m_ulSeconds - ts.m_ulSeconds : 0;
    return *this;
}

TimeSpanCLASS& TimeSpanCLASS::operator++()
{
    ++m_ulSeconds;
    return *this;
}

TimeSpanCLASS TimeSpanCLASS::operator++(int)
{
    TimeSpanCLASS tsOld(*this);
    ++m_ulSeconds;
    return tsOld;
}

TimeSpanCLASS& TimeSpanCLASS::operator--()
{
    if (m_ulSeconds > 0)
        --m_ulSeconds;
    return *this;
}

TimeSpanCLASS TimeSpanCLASS::operator--(int)
{
    TimeSpanCLASS tsOld(*this);
    // Goes through the prefix form to share its stop at 0.
    --*this;
    return tsOld;
}

Boolean TimeSpanCLASS::Test()
{
    TimeSpanCLASS tsDefault;
    TimeSpanCLASS tsCopy(tsDefault);
    TimeSpanCLASS tsZero(0);
    SL_ASSERT(tsDefault == tsCopy && tsCopy == tsZero);
    SL_ASSERT(tsDefault.GetTotalSeconds() == 0);

    TimeSpanCLASS tsSmall(20);
    TimeSpanCLASS tsLarge(123456);
    SL_ASSERT(tsSmall < tsLarge && tsLarge > tsSmall && tsSmall <= tsSmall && tsLarge >= tsSmall);
    SL_ASSERT(tsSmall != tsLarge);

    TimeSpanCLASS tsSum = tsSmall + tsLarge;
    tsSum -= tsLarge;
    SL_ASSERT(tsSum == tsSmall);
    TimeSpanCLASS tsDiff = tsLarge - tsSmall;
    tsDiff += tsSmall;
    SL_ASSERT(tsDiff == tsLarge);
    SL_ASSERT((tsSmall - tsLarge).GetTotalSeconds() == 123436);
    TimeSpanCLASS tsFloor(tsSmall);
    tsFloor -= tsLarge;
    SL_ASSERT(tsFloor == tsZero);

    TimeSpanCLASS tsStep;
    SL_ASSERT((tsStep++).GetTotalSeconds() == 0 && tsStep.GetTotalSeconds() == 1);
    SL_ASSERT((++tsStep).GetTotalSeconds() == 2);
    // Relies on && running left to right: the postfix form answers 2 and leaves 1, then the prefix
    // form brings it to 0.
    SL_ASSERT((tsStep--).GetTotalSeconds() == 2 && (--tsStep).GetTotalSeconds() == 0);
    --tsStep;
    SL_ASSERT(tsStep.GetTotalSeconds() == 0);

    SL_ASSERT(TimeSpanCLASS(0).ConvertToMSec().Get() == 0);
    SL_ASSERT(TimeSpanCLASS(1).ConvertToMSec().Get() == 1000);

    // The 100 seconds carry: 1:01:01 is 3,661 seconds and the other time is 3,760, so the span is
    // 99.
    TimeSpanCLASS tsBetween(TimeCLASS(1, 1, 1), TimeCLASS(1, 1, 100));
    SL_ASSERT(tsBetween.GetTotalSeconds() == 99);
    TimeSpanCLASS tsSet;
    SL_ASSERT(tsSet.SetSpan(TimeCLASS(1, 1, 100), TimeCLASS(1, 1, 1)) == 99);
    return TRUE;
}
