/*
 * Covers a time value stored as a count of units plus a scale, the number of units per second. The
 * tests follow it through construction, conversion to and from milliseconds, assignment,
 * comparison and arithmetic. Conversions round to the nearest unit and saturate at the 32-bit
 * maximum, whereas single steps wrap. Assignment converts into the target's scale, but sums and
 * differences need equal scales.
 */
#include <gtest/gtest.h>

#include "lib/core/MediaTimeCLASS.h"

namespace {

TEST(MediaTimeTest, AScaleOfZeroIsStoredAsOne)
{
    EXPECT_EQ(MediaTimeCLASS(0, 7).GetScale(), 1u);
    EXPECT_EQ(MediaTimeCLASS(MilliSecCLASS(2000), 0).GetScale(), 1u);
    // The scale becomes 1 before the milliseconds are converted, so 2000 ms gives 2 units rather
    // than 0.
    EXPECT_EQ(MediaTimeCLASS(MilliSecCLASS(2000), 0).GetValue(), 2u);
    MediaTimeCLASS mt(600, 5);
    mt.Set(0, 9);
    EXPECT_EQ(mt.GetScale(), 1u);
    mt.Set(0, MilliSecCLASS(3000));
    EXPECT_EQ(mt.GetScale(), 1u);
    EXPECT_EQ(mt.GetValue(), 3u);
    mt.SetScale(0);
    EXPECT_EQ(mt.GetScale(), 1u);
    // Only the unit changes here: 3 units were 3 seconds and are now 3/600 of a second. Use
    // assignment to keep the duration instead.
    mt.SetScale(600);
    EXPECT_EQ(mt.GetValue(), 3u) << "a new scale keeps the value";
}

// The value is ms * scale / 1000, and the way back is value * 1000 / scale. For example, 500 ms at
// scale 3 is 1.5 and becomes 2, while 16 ms at scale 30 is 0.48 and becomes 0. The intermediate
// products need more than 32 bits.
TEST(MediaTimeTest, ConvertsMilliSecondsBothWays)
{
    struct Case {
        ULONG scale;
        ULONG value;
        ULONG ms;
    };
    // Value to milliseconds.
    const Case toMs[] = {
        {600, 3000, 5000},
        {3, 1, 333},
        {3, 2, 667},
        {2000, 1, 1},  // a half rounds up
        {1000, 4294967295u, 4294967295u},
        {1, 4294967295u, 4294967295u},  // saturates
        {1, 0, 0},
    };
    for (const auto& c : toMs)
        EXPECT_EQ(MediaTimeCLASS(c.scale, c.value).GetMilliSeconds().Get(), c.ms) << c.value << "@" << c.scale;
    // Milliseconds to value.
    const Case fromMs[] = {
        {600, 3000, 5000},
        {1000, 4294967295u, 4294967295u},
        {3, 2, 500},                       // 1.5 rounds away from zero
        {4000000000u, 4294967295u, 2000},  // saturates
        {30, 0, 16},
    };
    for (const auto& c : fromMs) {
        EXPECT_EQ(MediaTimeCLASS(MilliSecCLASS(c.ms), c.scale).GetValue(), c.value) << c.ms << "ms@" << c.scale;
        // The odd starting value 12345 shows up if the assignment fails to replace it.
        MediaTimeCLASS mt(c.scale, 12345);
        mt = MilliSecCLASS(c.ms);
        EXPECT_EQ(mt.GetValue(), c.value);
        EXPECT_EQ(mt.GetScale(), c.scale);
    }
    EXPECT_DOUBLE_EQ(MediaTimeCLASS(600, 300).GetSeconds(), 0.5);
    // Seconds do not pass through whole milliseconds, which would give 0.333.
    EXPECT_DOUBLE_EQ(MediaTimeCLASS(3, 1).GetSeconds(), 1.0 / 3.0);
}

TEST(MediaTimeTest, AssignmentKeepsTheScaleAndConvertsTheValue)
{
    MediaTimeCLASS mt(600, 1);
    // 5000 units at scale 1000 are 5 seconds, hence 3000 units at the target's scale of 600.
    mt = MediaTimeCLASS(1000, 5000);
    EXPECT_EQ(mt.GetScale(), 600u);
    EXPECT_EQ(mt.GetValue(), 3000u);
    mt.ConvertFrom(MediaTimeCLASS(1, 4000000000u));
    EXPECT_EQ(mt.GetValue(), 4294967295u) << "saturates";
    MediaTimeCLASS& self = mt;
    mt = self;
    EXPECT_EQ(mt.GetValue(), 4294967295u);
    // Copy construction, unlike assignment, takes over the scale as well as the value.
    const MediaTimeCLASS copy(mt);
    EXPECT_EQ(copy.GetScale(), 600u);
    EXPECT_EQ(copy.GetValue(), 4294967295u);
}

// Durations are compared, not raw counts: 3000 at scale 600 equals 5000 at scale 1000. The third
// row swaps the operands of the second, so an operator that favours one side fails.
TEST(MediaTimeTest, ComparesAcrossScales)
{
    struct Case {
        MediaTimeCLASS a;
        MediaTimeCLASS b;
        bool           eq, lt, le, gt, ge;
    };
    const Case cases[] = {
        {{600, 3000}, {1000, 5000}, true, false, true, false, true},
        {{600, 3000}, {1000, 5001}, false, true, true, false, false},
        {{1000, 5001}, {600, 3000}, false, false, false, true, true},
        {{600, 7}, {600, 8}, false, true, true, false, false},
        {{600, 8}, {600, 8}, true, false, true, false, true},
        {{600, 9}, {600, 8}, false, false, false, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.a.GetValue() << "@" << c.a.GetScale() << " vs " << c.b.GetValue()
                                          << "@" << c.b.GetScale());
        EXPECT_EQ(c.a == c.b, c.eq);
        EXPECT_EQ(c.a != c.b, !c.eq);
        EXPECT_EQ(c.a < c.b, c.lt);
        EXPECT_EQ(c.a <= c.b, c.le);
        EXPECT_EQ(c.a > c.b, c.gt);
        EXPECT_EQ(c.a >= c.b, c.ge);
    }
}

// A refused operation reports nothing and returns the left operand unchanged. In the rows with
// scale 1000 the right operand is the shorter time, 2 or 5 ms against about 16.7 ms, so the scales
// alone cause the refusal.
TEST(MediaTimeTest, AddsAndSubtractsOnlyOnEqualScales)
{
    struct Case {
        MediaTimeCLASS a;
        MediaTimeCLASS b;
        ULONG          sum, difference;
    };
    const Case cases[] = {
        {{600, 10}, {600, 20}, 30, 10},  // a larger subtrahend leaves this time
        {{600, 10}, {1000, 2}, 10, 10},
        {{600, 10}, {1000, 5}, 10, 10},
        {{600, 30}, {600, 12}, 42, 18},
        {{600, 30}, {600, 30}, 60, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ((c.a + c.b).GetValue(), c.sum);
        EXPECT_EQ((c.a + c.b).GetScale(), 600u);
        EXPECT_EQ((c.a - c.b).GetValue(), c.difference);
        MediaTimeCLASS mt(c.a);
        mt += c.b;
        EXPECT_EQ(mt.GetValue(), c.sum);
    }
}

// A step is one unit of the scale, not a second or a millisecond. Going below 0 wraps to
// 4294967295 and the next increment returns to 0.
TEST(MediaTimeTest, StepsOneUnitAndWraps)
{
    MediaTimeCLASS mt(600, 0);
    EXPECT_EQ((mt--).GetValue(), 0u);
    EXPECT_EQ(mt.GetValue(), 4294967295u);
    EXPECT_EQ((++mt).GetValue(), 0u);
    EXPECT_EQ((mt++).GetValue(), 0u);
    EXPECT_EQ(mt.GetValue(), 1u);
    EXPECT_EQ((--mt).GetValue(), 0u);
}

}  // namespace
