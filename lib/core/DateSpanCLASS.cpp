/*
 * Does the arithmetic of day counts that are unsigned magnitudes, built from a plain number or
 * from the day numbers of two dates. Sums wrap modulo 2^32, while differences never go below 0:
 * `-` answers the absolute difference, and `-=` and `--` stop at 0.
 */
#include "lib/core/DateSpanCLASS.h"

#include "lib/core/AssertFailed.h"
#include "lib/core/DateCLASS.h"
#include "lib/core/TimeSpanCLASS.h"

DateSpanCLASS::DateSpanCLASS(const DateCLASS& dtA, const DateCLASS& dtB)
{
    SetSpan(dtA, dtB);
}

ULONG DateSpanCLASS::SetSpan(const DateCLASS& dtA, const DateCLASS& dtB)
{
    // Reads the dates' day numbers directly, as a friend of DateCLASS, so no calendar conversion
    // is involved and either date may be the later one.
    m_ulDays = AbsDiff(dtA.m_ulJulian, dtB.m_ulJulian);
    return m_ulDays;
}

DateSpanCLASS& DateSpanCLASS::operator=(ULONG ulDays)
{
    m_ulDays = ulDays;
    return *this;
}

DateSpanCLASS DateSpanCLASS::operator+(const DateSpanCLASS& ds) const
{
    return DateSpanCLASS(m_ulDays + ds.m_ulDays);
}

DateSpanCLASS& DateSpanCLASS::operator+=(const DateSpanCLASS& ds)
{
    m_ulDays += ds.m_ulDays;
    return *this;
}

DateSpanCLASS DateSpanCLASS::operator-(const DateSpanCLASS& ds) const
{
    // 5 - 8 answers 3, whereas `-=` on the same values leaves 0, so one form cannot be swapped for
    // the other.
    return DateSpanCLASS(AbsDiff(m_ulDays, ds.m_ulDays));
}

DateSpanCLASS& DateSpanCLASS::operator-=(const DateSpanCLASS& ds)
{
    m_ulDays = m_ulDays > ds.m_ulDays ? m_ulDays - ds.m_ulDays : 0;
    return *this;
}

DateSpanCLASS& DateSpanCLASS::operator++()
{
    ++m_ulDays;
    return *this;
}

DateSpanCLASS DateSpanCLASS::operator++(int)
{
    DateSpanCLASS dsOld(*this);
    ++m_ulDays;
    return dsOld;
}

DateSpanCLASS& DateSpanCLASS::operator--()
{
    if (m_ulDays > 0)
        --m_ulDays;
    return *this;
}

DateSpanCLASS DateSpanCLASS::operator--(int)
{
    DateSpanCLASS dsOld(*this);
    // Uses the prefix form so that a span of 0 stays 0.
    --*this;
    return dsOld;
}

Boolean DateSpanCLASS::Test()
{
    DateSpanCLASS dsDefault;
    DateSpanCLASS dsCopy(dsDefault);
    DateSpanCLASS dsZero(0);
    SL_ASSERT(dsDefault == dsCopy && dsCopy == dsZero);
    SL_ASSERT(dsDefault.GetTotalDays() == 0);

    DateCLASS dtSame(1994, 12, 16);
    SL_ASSERT(DateSpanCLASS(dtSame, dtSame) == dsZero);

    DateSpanCLASS dsTwenty(20);
    DateSpanCLASS dsLarge(123456);
    SL_ASSERT(dsTwenty < dsLarge && dsLarge > dsTwenty && dsTwenty != dsLarge);
    SL_ASSERT(dsTwenty <= dsTwenty && dsLarge >= dsTwenty);

    DateSpanCLASS dsSum = dsTwenty + dsLarge;
    dsSum -= dsLarge;
    SL_ASSERT(dsSum == dsTwenty);
    DateSpanCLASS dsDiff = dsLarge - dsTwenty;
    dsDiff += dsTwenty;
    SL_ASSERT(dsDiff == dsLarge);

    DateSpanCLASS dsStep;
    SL_ASSERT((dsStep++).GetTotalDays() == 0 && dsStep.GetTotalDays() == 1);
    SL_ASSERT((++dsStep).GetTotalDays() == 2);
    // `&&` runs its left side first: the postfix step answers 2 and leaves 1, then the prefix step
    // reaches 0.
    SL_ASSERT((dsStep--).GetTotalDays() == 2 && (--dsStep).GetTotalDays() == 0);
    --dsStep;
    SL_ASSERT(dsStep.GetTotalDays() == 0);

    SL_ASSERT(dsTwenty.ConvertToTimeSpan().GetTotalDays() == dsTwenty.GetTotalDays());

    DateSpanCLASS dsOneDay(DateCLASS(1995, 8, 4), DateCLASS(1995, 8, 3));
    SL_ASSERT(dsOneDay.GetTotalDays() == 1 && dsOneDay.GetTotalYears() == 0);
    DateSpanCLASS dsYear(DateCLASS(1995, 1, 1), DateCLASS(1996, 1, 1));
    SL_ASSERT(dsYear.GetTotalDays() == ulDAYS_PER_YEAR && dsYear.GetTotalYears() == 1);
    DateSpanCLASS dsCentury;
    dsCentury.SetSpan(DateCLASS(1900, 1, 1), DateCLASS(1996, 1, 1));
    // 96 years hold 35,040 days plus 23 leap days; 35,063 / 365 still truncates to 96, as the
    // surplus is below a full year.
    SL_ASSERT(dsCentury.GetTotalYears() == 96);
    return TRUE;
}
