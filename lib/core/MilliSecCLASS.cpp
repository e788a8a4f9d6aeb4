/*
 * Implements the changing operations on a 32-bit millisecond count, its conversions from
 * microseconds and to a time, and its self-test. Going up wraps while going down stops at 0, so
 * code that counts down never sees a huge value.
 */
#include "lib/core/MilliSecCLASS.h"

#include "lib/core/AssertFailed.h"
#include "lib/core/MicroSecCLASS.h"
#include "lib/core/TimeCLASS.h"

// The whole milliseconds, low 32 bits.
MilliSecCLASS::MilliSecCLASS(const MicroSecCLASS& usDuration) : m_ulMilliSecs(usDuration.GetMilliSecs().GetULong()) {}

MilliSecCLASS& MilliSecCLASS::operator=(const MicroSecCLASS& usDuration)
{
    // Microseconds below a full millisecond are dropped, and 2^32 ms or more lose their high bits:
    // 4,294,967,297 ms are stored as 1.
    m_ulMilliSecs = usDuration.GetMilliSecs().GetULong();
    return *this;
}

MilliSecCLASS& MilliSecCLASS::operator=(ULONG ulMilliSecs)
{
    m_ulMilliSecs = ulMilliSecs;
    return *this;
}

MilliSecCLASS& MilliSecCLASS::operator+=(const MilliSecCLASS& msOther)
{
    m_ulMilliSecs += msOther.m_ulMilliSecs;
    return *this;
}

MilliSecCLASS& MilliSecCLASS::operator-=(const MilliSecCLASS& msOther)
{
    // Compared before subtracting, since an unsigned difference below 0 would wrap.
    m_ulMilliSecs = m_ulMilliSecs > msOther.m_ulMilliSecs ? m_ulMilliSecs - msOther.m_ulMilliSecs : 0;
    return *this;
}

MilliSecCLASS& MilliSecCLASS::operator++()
{
    ++m_ulMilliSecs;
    return *this;
}

MilliSecCLASS MilliSecCLASS::operator++(int)
{
    MilliSecCLASS msOld(*this);
    ++m_ulMilliSecs;
    return msOld;
}

MilliSecCLASS& MilliSecCLASS::operator--()
{
    if (m_ulMilliSecs > 0)
        --m_ulMilliSecs;
    return *this;
}

MilliSecCLASS MilliSecCLASS::operator--(int)
{
    MilliSecCLASS msOld(*this);
    // Goes through the prefix form to share its stop at 0.
    --*this;
    return msOld;
}

TimeCLASS MilliSecCLASS::ConvertToTime() const
{
    // Passes all whole seconds in the seconds argument; 61999 ms give 61, which the self-test
    // expects to read as 1 min 1 s.
    return TimeCLASS(0, 0, m_ulMilliSecs / 1000u);
}

Boolean MilliSecCLASS::Test()
{
    MilliSecCLASS msDefault;
    SL_ASSERT(msDefault.Get() == 0);

    MilliSecCLASS msA(12345678);
    MilliSecCLASS msCopy(msA);
    SL_ASSERT(msA.Get() == 12345678);
    SL_ASSERT(msCopy == msA);
    SL_ASSERT(!(msCopy != msA));
    SL_ASSERT(msA != msDefault);

    MilliSecCLASS msB(87654321);
    SL_ASSERT((msB - msA).Get() == 75308643);
    SL_ASSERT((msB + msA).Get() == 99999999);
    SL_ASSERT(msA < msB && msB > msA && msA <= msCopy && msA >= msCopy);

    MilliSecCLASS msStep;
    ++msStep;
    SL_ASSERT(msStep.Get() == 1);
    --msStep;
    SL_ASSERT(msStep.Get() == 0);
    // A second decrement at 0 checks that the count stays there.
    --msStep;
    SL_ASSERT(msStep.Get() == 0);

    MilliSecCLASS msSum(msB);
    msSum += msB;
    SL_ASSERT(msSum.Get() == 175308642);

    TimeCLASS tm = MilliSecCLASS(61999).ConvertToTime();
    SL_ASSERT(tm.GetHours() == 0 && tm.GetMinutes() == 1 && tm.GetSeconds() == 1);
    return TRUE;
}
