/*
 * Checks the random generators against sequences that can be worked out by hand. The base
 * generator computes seed * 1103515245 + 12345 in unsigned 32-bit arithmetic; the range classes
 * map its output into an interval, and the clock range also reseeds when the multimedia clock
 * moves. Tests that depend on the clock install a scoped host and set its time before drawing.
 */
#include <gtest/gtest.h>

#include <vector>

#include "lib/core/RandomCLASS.h"
#include "lib/core/RandomClockRangeCLASS.h"
#include "lib/core/RandomRangeCLASS.h"
#include "tests/support/TestSupport.h"

namespace {

// Takes the generator by reference, so each call continues the sequence where the last one
// stopped.
std::vector<LONG> Draw(RandomRangeCLASS& r, int n)
{
    std::vector<LONG> values;
    for (int i = 0; i < n; ++i)
        values.push_back(r());
    return values;
}

TEST(Random, RecurrenceFromSeedZero)
{
    RandomCLASS r(0);
    EXPECT_EQ(r.Generate(), 12345);
    EXPECT_EQ(r.Generate(), static_cast<LONG>(12345u * 1103515245u + 12345u));
    // Outputs use the full 32 bits, so they can be negative.
    EXPECT_LT(static_cast<LONG>(12345u * 1103515245u + 12345u), 0);
}

TEST(Random, SeedsComeFromTheMultimediaClock)
{
    testsupport::ScopedHost host;
    host.Clock().SetMs(777);
    RandomCLASS r;
    EXPECT_EQ(r.Generate(), static_cast<LONG>(777u * 1103515245u + 12345u));
    host.Clock().SetMs(900);
    EXPECT_EQ(r.Reseed(), 900u);
    EXPECT_EQ(RandomCLASS::GetClockSeed(), 900u);
}

TEST(RandomRange, SequencesFromSeedZero)
{
    struct Case {
        LONG              min;
        LONG              max;
        std::vector<LONG> expected;
    };
    // A draw is the minimum plus the unsigned output modulo the width. For 1..10 the first output
    // 12345 leaves 5 and gives 6; the second, 3554416254, leaves 4 and gives 5.
    const Case cases[] = {
        {1, 10, {6, 5, 4, 3, 4}},
        {0, 1, {1, 0, 1, 0, 1, 0}},
        {-1, 1, {-1, -1, 0, -1, 1}},
        {-12345678, 123456, {-12345678 + 12345}},
        {MIN_LONG, MAX_LONG, {MIN_LONG + 12345}},
        {5, 5, {5, 5, 5, 5}},
    };
    for (const Case& c : cases) {
        RandomRangeCLASS r(c.min, c.max);
        r.SetSeed(0);
        EXPECT_EQ(Draw(r, static_cast<int>(c.expected.size())), c.expected) << c.min << ".." << c.max;
    }
}

TEST(RandomRange, RangeIsOrderedAndNarrowedAtTheTop)
{
    LONG             lMin = 0, lMax = 0;
    RandomRangeCLASS rSwapped(10, 1);
    rSwapped.GetRange(&lMin, &lMax);
    EXPECT_EQ(lMin, 1);
    EXPECT_EQ(lMax, 10);

    RandomRangeCLASS rFull(MIN_LONG, MAX_LONG);
    rFull.GetRange(&lMin, &lMax);
    EXPECT_EQ(lMin, -2147483647);
    EXPECT_EQ(lMax, 2147483646);

    // All 2^32 values would need a width of 0; the same narrowing applies.
    RandomRangeCLASS rWidest(MIN_LONG - 1, MAX_LONG);
    rWidest.GetRange(&lMin, &lMax);
    EXPECT_EQ(lMax, 2147483646);
    rWidest.SetSeed(0);
    EXPECT_EQ(rWidest(), MIN_LONG - 1 + 12345);

    LONG lUntouched = 99;
    // With either pointer null nothing is written, not even through the other one.
    rFull.GetRange(&lUntouched, nullptr);
    rFull.GetRange(nullptr, &lUntouched);
    EXPECT_EQ(lUntouched, 99);
}

TEST(RandomRange, SameSeedSameSequence)
{
    RandomRangeCLASS rA(-500, 500);
    RandomRangeCLASS rB(-500, 500);
    rA.SetSeed(4242);
    rB.SetSeed(4242);
    EXPECT_EQ(Draw(rA, 100), Draw(rB, 100));
}

TEST(RandomClockRange, RestartsWhenTheClockMoves)
{
    testsupport::ScopedHost host;
    host.Clock().SetMs(0);
    RandomClockRangeCLASS r(1, 10);
    r.SetSeed(0);
    // The clock reads 0, the reseed reading: the set seed continues.
    EXPECT_EQ(Draw(r, 3), (std::vector<LONG>{6, 5, 4}));

    host.Clock().SetMs(1000);
    // A plain range seeded with the clock reading gives the sequence expected after the reseed.
    RandomRangeCLASS rRef(1, 10);
    rRef.SetSeed(1000);
    std::vector<LONG> fromClock = Draw(rRef, 4);
    EXPECT_EQ(Draw(r, 4), fromClock);  // reseeded once, then one sequence

    host.Clock().SetMs(2000);
    r.SetSeed(0);
    rRef.SetSeed(2000);
    EXPECT_EQ(r(), rRef());  // any set seed gives way to the moved clock
}

TEST(RandomClockRange, AlternatesWithinOneMillisecond)
{
    testsupport::ScopedHost host;
    host.Clock().SetMs(31);
    RandomClockRangeCLASS r(0, 1);
    std::vector<LONG>     values = Draw(r, 8);
    // The odd multiplier and odd increment flip the lowest bit at each step, so a range of two
    // alternates. Reseeding on each draw within the same millisecond would repeat one value
    // instead.
    for (std::size_t i = 1; i < values.size(); ++i)
        EXPECT_NE(values[i], values[i - 1]);
}

}  // namespace
