/*
 * Checks the time of day and the time span, both of which hold a count of seconds in 32 bits. The
 * hour, the minute and the texts are worked out from that count, with whole days left out of the
 * time of day. Addition and the conversion to milliseconds wrap at 32 bits. Subtraction comes in
 * two kinds: the minus operator gives the absolute difference, while the forms that change the
 * object stop at zero.
 */
#include <gtest/gtest.h>

#include "lib/core/TimeCLASS.h"
#include "lib/core/TimeSpanCLASS.h"
#include "tests/support/TestSupport.h"

namespace {

struct TextCase {
    ULONG       seconds;
    const char* hhmm;
    const char* hhmmss;
    const char* hhmmAm;
};

TEST(Time, Texts)
{
    const TextCase cases[] = {
        {0, "0:00", "0:00:00", "12:00 AM"},
        {86400, "0:00", "0:00:00", "12:00 AM"},
        {43200, "12:00", "12:00:00", "12:00 PM"},
        {45000, "12:30", "12:30:00", "12:30 PM"},
        {46800, "13:00", "13:00:00", "1:00 PM"},
        {3723, "1:02", "1:02:03", "1:02 AM"},
        {53439, "14:50", "14:50:39", "2:50 PM"},
    };
    // The seconds alone set the time: 3723 is 3600 + 2 * 60 + 3, or 1:02:03. 86400 is a full day
    // and reads like 0.
    for (const TextCase& c : cases) {
        TimeCLASS tm(0, 0, c.seconds);
        EXPECT_EQ(tm.HHMMStr(), c.hhmm) << c.seconds;
        EXPECT_EQ(tm.HHMMSSStr(), c.hhmmss) << c.seconds;
        EXPECT_EQ(tm.HHMMwAMStr(), c.hhmmAm) << c.seconds;
    }
}

TEST(Time, ViewsAreThoseOfATimeOfDay)
{
    TimeCLASS tmMidnight(0, 0, 86400);
    EXPECT_EQ(tmMidnight.GetDays(), 1u);
    EXPECT_EQ(tmMidnight.GetHours(), 0u);
    EXPECT_EQ(tmMidnight.GetStandardHours(), 12u);
    EXPECT_TRUE(tmMidnight.IsAM());

    TimeCLASS tmNoon(12, 0, 0);
    EXPECT_EQ(tmNoon.GetStandardHours(), 12u);
    EXPECT_TRUE(tmNoon.IsPM());
    EXPECT_FALSE(tmNoon.IsAM());
    EXPECT_EQ(TimeCLASS(13, 0, 0).GetStandardHours(), 1u);

    // The parts add up to 326977971 seconds, which is 3784 days and 40371 seconds, or 11:12:51.
    TimeCLASS tmBig(54991, 298321, 111111111);
    EXPECT_EQ(tmBig.GetDays(), 3784u);
    EXPECT_EQ(tmBig.HHMMSSStr(), "11:12:51");

    // No component is rejected.
    TimeCLASS tmLoose(0, 75, 0);
    EXPECT_EQ(tmLoose, TimeCLASS(0, 0, 4500));
    EXPECT_EQ(tmLoose.HHMMStr(), "1:15");

    TimeCLASS tmSet;
    // SetHMS stores the total and returns it, while ToSeconds only calculates, so tmSet still
    // holds 3661 afterwards.
    EXPECT_EQ(tmSet.SetHMS(1, 1, 1), 3661u);
    EXPECT_EQ(tmSet.ToSeconds(2, 0, 0), 7200u);
    EXPECT_EQ(tmSet, TimeCLASS(0, 0, 3661));
}

TEST(Time, ArithmeticWithSpans)
{
    TimeCLASS tmZero;
    --tmZero;
    EXPECT_EQ(tmZero, TimeCLASS());
    EXPECT_EQ(tmZero--, TimeCLASS());

    TimeCLASS tmTen(0, 0, 10);
    EXPECT_EQ(tmTen - TimeSpanCLASS(20), tmTen);  // absolute difference
    TimeCLASS tm(tmTen);
    // 10 - 20 stops at zero here, whereas the minus operator above gave 10.
    tm -= TimeSpanCLASS(20);
    EXPECT_EQ(tm, TimeCLASS());

    EXPECT_EQ(TimeCLASS(1, 1, 1) - TimeCLASS(1, 1, 100), TimeSpanCLASS(99));
    EXPECT_EQ(TimeCLASS(1, 1, 100) - TimeCLASS(1, 1, 1), TimeSpanCLASS(99));
    // MAX_ULONG + 1 wraps to 0, and one more second makes 1.
    EXPECT_EQ(TimeCLASS(0, 0, MAX_ULONG) + TimeSpanCLASS(2), TimeCLASS(0, 0, 1));
}

TEST(Time, ConversionToMillisecondsWraps)
{
    EXPECT_EQ(TimeCLASS(14, 50, 39).ConvertToMSec().Get(), 53439000u);
    // 4294968 * 1000 is 4294968000, which is 704 more than 2 to the power of 32.
    EXPECT_EQ(TimeCLASS(0, 0, 4294968).ConvertToMSec().Get(), 704u);
}

TEST(Time, NowComesFromTheHostClock)
{
    testsupport::ScopedHost host;
    host.Clock().SetLocalTime({1994, 12, 16, 14, 50, 39});
    // Starting at 100 hours shows that SetNow replaces the whole count, days included.
    TimeCLASS tm(100, 0, 0);
    tm.SetNow();
    EXPECT_EQ(tm, TimeCLASS(14, 50, 39));
    EXPECT_EQ(tm.GetDays(), 0u);
}

TEST(TimeSpan, SubtractionsDiffer)
{
    EXPECT_EQ(TimeSpanCLASS(5) - TimeSpanCLASS(7), TimeSpanCLASS(2));
    TimeSpanCLASS ts(5);
    ts -= TimeSpanCLASS(7);
    EXPECT_EQ(ts, TimeSpanCLASS(0));
    --ts;
    EXPECT_EQ(ts.GetTotalSeconds(), 0u);
    EXPECT_EQ((TimeSpanCLASS(MAX_ULONG) + TimeSpanCLASS(1)).GetTotalSeconds(), 0u);
}

TEST(TimeSpan, Readings)
{
    // One second short of a day: the totals are cut, not rounded, so 23 hours and 1439 minutes.
    TimeSpanCLASS ts(86399);
    EXPECT_EQ(ts.GetTotalDays(), 0u);
    EXPECT_EQ(ts.GetTotalHours(), 23u);
    EXPECT_EQ(ts.GetTotalMinutes(), 1439u);
    EXPECT_EQ(ts.ConvertToMSec().Get(), 86399000u);
    EXPECT_EQ(TimeSpanCLASS(4294968).ConvertToMSec().Get(), 704u);
    ts = 7;
    EXPECT_EQ(ts.GetTotalSeconds(), 7u);
}

}  // namespace
