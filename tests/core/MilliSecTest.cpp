/*
 * Pins down how an unsigned millisecond count behaves at the ends of its range and how it turns
 * into coarser units. Going below zero stops at zero, while going above MAX_ULONG wraps round.
 * Each test builds its own values and needs no clock or host.
 */
#include <gtest/gtest.h>

#include "lib/core/MilliSecCLASS.h"
#include "lib/core/TimeCLASS.h"

namespace {

TEST(MilliSec, SubtractionAndDecrementStopAtZero)
{
    EXPECT_EQ((MilliSecCLASS(5) - MilliSecCLASS(7)).Get(), 0u);
    MilliSecCLASS ms(7);
    ms -= 9;
    EXPECT_EQ(ms.Get(), 0u);

    MilliSecCLASS msZero;
    EXPECT_EQ((--msZero).Get(), 0u);
    EXPECT_EQ((msZero--).Get(), 0u);
    EXPECT_EQ(msZero.Get(), 0u);
}

TEST(MilliSec, AdditionAndIncrementWrap)
{
    EXPECT_EQ((MilliSecCLASS(MAX_ULONG) + 1).Get(), 0u);
    MilliSecCLASS ms(MAX_ULONG);
    EXPECT_EQ((ms++).Get(), MAX_ULONG);
    EXPECT_EQ(ms.Get(), 0u);
    ms = MAX_ULONG;
    EXPECT_EQ((++ms).Get(), 0u);
    ms += MilliSecCLASS(MAX_ULONG);
    EXPECT_EQ(ms.Get(), MAX_ULONG);
}

TEST(MilliSec, PlainNumbersMeetValuesOnEitherSide)
{
    MilliSecCLASS ms(10);
    EXPECT_TRUE(ms > 0);
    EXPECT_TRUE(0 < ms);
    EXPECT_TRUE(ms == 10u);
    EXPECT_EQ((1000 + ms).Get(), 1010u);
    // Unsigned order: the largest count is above every other.
    EXPECT_TRUE(MilliSecCLASS(MAX_ULONG) > MilliSecCLASS(0x7FFFFFFF));
}

TEST(MilliSec, WholeAndExactReadings)
{
    // Whole units round down: one millisecond short of an hour is still 0 hours, and 119999 ms is
    // 1 minute.
    EXPECT_EQ(MilliSecCLASS(3599999).GetTotalHours(), 0u);
    EXPECT_EQ(MilliSecCLASS(3600000).GetTotalHours(), 1u);
    EXPECT_EQ(MilliSecCLASS(119999).GetTotalMinutes(), 1u);
    EXPECT_EQ(MilliSecCLASS(1999).GetTotalSeconds(), 1u);
    EXPECT_EQ(MilliSecCLASS(1500).GetExactSeconds(), 1.5);
    // A product with the reciprocal, not a quotient.
    EXPECT_EQ(MilliSecCLASS(3600000).GetExactHours(), 0.9999999999999999);
    EXPECT_EQ(MilliSecCLASS(60000).GetExactMinutes(), 60000 * 1.6666666666666667e-5);
    // Read as a signed number this count would be -1 and the result negative.
    EXPECT_GT(MilliSecCLASS(MAX_ULONG).GetExactSeconds(), 0.0);
}

TEST(MilliSec, ConvertsWholeSecondsToATime)
{
    // 61999 ms holds 61 whole seconds, so the time is 0:01:01 and the 999 ms are dropped.
    TimeCLASS tm = MilliSecCLASS(61999).ConvertToTime();
    EXPECT_EQ(tm.GetHours(), 0u);
    EXPECT_EQ(tm.GetMinutes(), 1u);
    EXPECT_EQ(tm.GetSeconds(), 1u);
    EXPECT_EQ(tm, TimeCLASS(0, 0, 61));
}

}  // namespace
