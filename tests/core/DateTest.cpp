/*
 * Checks DateCLASS, which keeps a date as a Julian day number, and DateSpanCLASS, a count of days.
 * Conversions between day number and year, month and day are swept over a long range, then leap
 * years, texts, arithmetic at the limits and the stored form follow. Invalid input has three
 * outcomes to keep apart: a setter leaves the date as it was, the constructor gives the default
 * date, and ToJulian clamps.
 */
#include <gtest/gtest.h>

#include "lib/core/DateCLASS.h"
#include "lib/core/DateSpanCLASS.h"
#include "tests/support/MemoryStashStream.h"
#include "tests/support/TestSupport.h"

namespace {

using Bytes = std::vector<BYTE>;

TEST(Date, DefaultIsTheFirstDayOfYearOne)
{
    DateCLASS dt;
    EXPECT_EQ(dt, DateCLASS(1721426));
    EXPECT_EQ(dt.GetYear(), 1u);
    EXPECT_EQ(dt.GetMonth(), 1u);
    EXPECT_EQ(dt.GetDay(), 1u);
}

TEST(Date, JulianRoundTripOverFiveThousandYears)
{
    // The sweep covers 5000 times 365 days; leap days make the calendar longer, so it stops about
    // three years before the end of year 5000.
    for (ULONG ulJulian = 1721426; ulJulian < 1721426 + 1825000u; ++ulJulian) {
        ULONG y = 0, m = 0, d = 0;
        DateCLASS::GetYMD(ulJulian, &y, &m, &d);
        // Validity comes first because ToJulian clamps bad parts and could hide a wrong
        // conversion.
        ASSERT_TRUE(DateCLASS::IsValid(y, m, d)) << ulJulian;
        ASSERT_EQ(DateCLASS::ToJulian(y, m, d), ulJulian);
    }
}

TEST(Date, KnownDaysAndWeekdays)
{
    DateCLASS dt(1994, 12, 16);
    EXPECT_EQ(dt, DateCLASS(2449703));
    // A Friday gives 5 and the Wednesday below gives 3, so Monday counts as 1.
    EXPECT_EQ(dt.GetDayOfWeek(), 5u);
    EXPECT_EQ(DateCLASS(2001, 2, 28).GetDayOfWeek(), 3u);
    EXPECT_EQ(dt.GetTwoDigitYear(), 94u);
    // The century is the year divided by 100, not the ordinal twentieth.
    EXPECT_EQ(dt.GetCentury(), 19u);

    DateCLASS dtFixed;
    dtFixed.SetToFixedDate();
    EXPECT_EQ(dtFixed, DateCLASS(1968, 10, 13));

    // Outside the valid range the conversion answers what it gives.
    ULONG y = 9, m = 9, d = 9;
    DateCLASS(1721425).GetYMD(&y, &m, &d);
    EXPECT_EQ(y, 0u);
    EXPECT_EQ(m, 12u);
    EXPECT_EQ(d, 31u);
}

TEST(Date, LeapRules)
{
    struct Case {
        ULONG   year;
        Boolean leap;
    };
    // 116 divides by 4 and 2000 by 400, so both are leap; 500 and 1900 divide by 100 but not by
    // 400.
    for (Case c : {Case{116, TRUE}, Case{2000, TRUE}, Case{1996, TRUE}, Case{500, FALSE}, Case{1900, FALSE},
                   Case{1994, FALSE}, Case{2001, FALSE}}) {
        EXPECT_EQ(DateCLASS::IsLeapYear(c.year), c.leap) << c.year;
        EXPECT_EQ(DateCLASS::GetDaysInMonth(2, c.year), c.leap ? 29u : 28u) << c.year;
    }
    // A month outside 1 to 12, or a year past 5000, has 0 days.
    EXPECT_EQ(DateCLASS::GetDaysInMonth(13, 2000), 0u);
    EXPECT_EQ(DateCLASS::GetDaysInMonth(0, 2000), 0u);
    EXPECT_EQ(DateCLASS::GetDaysInMonth(1, 5001), 0u);
    EXPECT_TRUE(DateCLASS(2000, 2, 29).IsLeapDay());
    EXPECT_FALSE(DateCLASS(2000, 2, 28).IsLeapDay());
}

TEST(Date, InvalidDatesAreRefused)
{
    DateCLASS dt(1994, 12, 16);
    dt.SetYMD(2001, 2, 29);
    EXPECT_EQ(dt, DateCLASS(1994, 12, 16));
    dt.SetYMD(2000, 2, 29);
    EXPECT_EQ(dt.GetDay(), 29u);
    // Each row breaks one part: year below and above the range, month 13, April 31 and day 0.
    for (auto [y, m, d] : {std::tuple{0u, 1u, 1u}, std::tuple{5001u, 1u, 1u}, std::tuple{2000u, 13u, 1u},
                           std::tuple{2000u, 4u, 31u}, std::tuple{2000u, 1u, 0u}}) {
        EXPECT_FALSE(DateCLASS::IsValid(y, m, d));
        EXPECT_EQ(DateCLASS(y, m, d), DateCLASS());
    }
}

TEST(Date, ToJulianClamps)
{
    EXPECT_EQ(DateCLASS::ToJulian(0, 0, 0), DateCLASS::ToJulian(1, 1, 1));
    EXPECT_EQ(DateCLASS::ToJulian(2001, 2, 31), DateCLASS::ToJulian(2001, 2, 28));
    // The day limit depends on the clamped year and month: 9999 becomes 5000, 99 becomes 12, and
    // December allows 31.
    EXPECT_EQ(DateCLASS::ToJulian(9999, 99, 99), DateCLASS::ToJulian(5000, 12, 31));
}

TEST(Date, Texts)
{
    EXPECT_EQ(DateCLASS(1994, 12, 16).MMDDYYStr(), "12/16/94");
    EXPECT_EQ(DateCLASS(2001, 2, 28).MMDDYYStr(), "2/28/01");
    // Month and day have no leading zero, but the year is padded to two digits.
    EXPECT_EQ(DateCLASS(2005, 1, 5).MMDDYYStr(), "1/5/05");
    EXPECT_EQ(DateCLASS(1994, 12, 16).MonDayYearStr(), "December 16, 1994");
    EXPECT_EQ(DateCLASS(2001, 2, 28).MonDayYearStr(), "February 28, 2001");
    EXPECT_EQ(DateCLASS(1994, 12, 16).GetMonthStr(), "December");
    EXPECT_EQ(DateCLASS(2000, 5, 1).GetMonthStr(), "May");
}

TEST(Date, ArithmeticWithSpans)
{
    DateCLASS dt(1994, 12, 16);
    EXPECT_EQ(dt + DateSpanCLASS(16), DateCLASS(1995, 1, 1));
    EXPECT_EQ(DateCLASS(1996, 1, 1) - DateCLASS(1995, 1, 1), DateSpanCLASS(365));
    EXPECT_EQ(DateCLASS(1995, 1, 1) - DateCLASS(1996, 1, 1), DateSpanCLASS(365));

    // `-` answers the absolute difference, `-=` stops at day number 0.
    EXPECT_EQ(DateCLASS(5) - DateSpanCLASS(7), DateCLASS(2));
    // With 5 and 7 the operator above gives 2, while this one gives 0.
    DateCLASS dtSmall(5);
    dtSmall -= DateSpanCLASS(7);
    EXPECT_EQ(dtSmall, DateCLASS(0));
    --dtSmall;
    EXPECT_EQ(dtSmall, DateCLASS(0));
    EXPECT_EQ(dtSmall--, DateCLASS(0));

    // The upper end is not held like the lower one: one day past MAX_ULONG wraps to 0.
    DateCLASS dtTop(MAX_ULONG);
    dtTop += DateSpanCLASS(1);
    EXPECT_EQ(dtTop, DateCLASS(0));
}

TEST(Date, TodayComesFromTheHostClock)
{
    testsupport::ScopedHost host;
    host.Clock().SetLocalTime({1994, 12, 16, 14, 50, 39});
    DateCLASS dt;
    dt.SetToday();
    EXPECT_EQ(dt, DateCLASS(1994, 12, 16));
    EXPECT_EQ(DateCLASS::GetTodayJulian(), 2449703u);
}

TEST(Date, StashFormIsTheBigEndianDayNumber)
{
    testsupport::MemoryStashStream stream;
    DateCLASS                      dt(1994, 12, 16);
    EXPECT_EQ(dt.GetStashSize(), 4u);
    dt.StashWrite(&stream, 104);
    // 2449703 is 0x00256127, written with the high byte first.
    EXPECT_EQ(stream.Field(104), (Bytes{0x00, 0x25, 0x61, 0x27}));

    DateCLASS dtBack;
    dtBack.StashRead(&stream, 104);
    EXPECT_EQ(dtBack, dt);

    // A null stream is ignored both ways, so dtBack keeps its date.
    dt.StashWrite(nullptr, 104);
    dtBack.StashRead(nullptr, 104);
    EXPECT_EQ(dtBack, dt);
}

TEST(Date, ShortStreamLeavesTheDateUnchanged)
{
    testsupport::MemoryStashStream stream(3);
    // Three of the four bytes are there; a partly read number must not reach the date.
    stream.SetField(104, {0x00, 0x25, 0x61});
    DateCLASS dt(2001, 2, 28);
    dt.StashRead(&stream, 104);
    EXPECT_EQ(dt, DateCLASS(2001, 2, 28));
}

TEST(DateSpan, SubtractionsDiffer)
{
    EXPECT_EQ(DateSpanCLASS(7) - DateSpanCLASS(9), DateSpanCLASS(2));
    DateSpanCLASS ds(7);
    ds -= DateSpanCLASS(9);
    EXPECT_EQ(ds, DateSpanCLASS(0));
    --ds;
    EXPECT_EQ(ds.GetTotalDays(), 0u);
    EXPECT_EQ((DateSpanCLASS(MAX_ULONG) + DateSpanCLASS(2)).GetTotalDays(), 1u);
}

TEST(DateSpan, YearsAndConversion)
{
    EXPECT_EQ(DateSpanCLASS(364).GetTotalYears(), 0u);
    EXPECT_EQ(DateSpanCLASS(730).GetTotalYears(), 2u);
    DateSpanCLASS ds(DateCLASS(1900, 1, 1), DateCLASS(1996, 1, 1));
    // 96 times 365 is 35040, plus 23 leap days.
    EXPECT_EQ(ds.GetTotalDays(), 35063u);  // 96 years, 23 of them leap (1900 is not)
    // Years are whole multiples of 365 days; dividing by 365.25 would give only 95 here.
    EXPECT_EQ(ds.GetTotalYears(), 96u);
    EXPECT_EQ(DateSpanCLASS(35064).GetTotalYears(), 96u);
    EXPECT_EQ(DateSpanCLASS(49710).ConvertToTimeSpan().GetTotalSeconds(), 4294944000u);
    // 49711 times 86400 is 4295030400, which passes 2^32 and wraps to 63104; one day less still
    // fits.
    EXPECT_EQ(DateSpanCLASS(49711).ConvertToTimeSpan().GetTotalSeconds(), 63104u);

    DateSpanCLASS dsSet;
    EXPECT_EQ(dsSet.SetSpan(DateCLASS(1995, 8, 3), DateCLASS(1995, 8, 4)), 1u);
    dsSet = 12;
    EXPECT_EQ(dsSet.GetTotalDays(), 12u);
}

}  // namespace
