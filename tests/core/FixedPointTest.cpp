/*
 * Checks fixed-point numbers that keep a value as a 32-bit raw integer scaled by a power of two,
 * mostly with 16 fraction bits. Conversions are compared by raw value, arithmetic by the exact
 * double that comes back, and a sweep over a 23-bit instance compares the readings with ordinary
 * double results. Doubles out of range are held at a bound, while whole numbers out of range wrap.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "lib/core/FixedPointCLASS.h"

namespace {

using FP = Fixed16CLASS;

TEST(FixedPoint, ConversionFromDouble)
{
    // The raw value is the number times 65536: 2.49 gives 163184.64, rounded to 163185 or 0x27D71.
    // The whole part is bounded apart from the fraction, so -40000.5 becomes -32767.5.
    const std::pair<DOUBLE, LONG> cases[] = {
        {1.5, 0x18000},
        {-1.5, -0x18000},
        {0.999999, 0x10000},      // the fraction rounds up into the whole part
        {40000.0, 0x7FFF0000},    // whole part held at the bound
        {-40000.5, -0x7FFF8000},  // -32767.5
        {1.0 / 131072, 1},        // 2^-17: half a unit rounds away from zero
        {1e-9, 0},
        {2.49, 0x27D71},
    };
    for (auto [d, raw] : cases)
        EXPECT_EQ(FP(d).GetRaw(), raw) << d;
}

TEST(FixedPoint, ConversionSaturatesInsteadOfWrapping)
{
    // A fraction that rounds up past the largest number stays the largest.
    for (DOUBLE d : {32767.99999, 32767.999995, 32767.999999})
        EXPECT_EQ(FP(d).GetRaw(), MAX_LONG) << d;
    EXPECT_GT(FP(32767.999999).GetDouble(), 32767.99);
    // On the negative side the carry has room: the fraction rounds up to a full unit and gives
    // -32768.
    for (DOUBLE d : {-32767.999995, -32767.999999})
        EXPECT_EQ(FP(d).GetDouble(), -32768.0) << d;
    EXPECT_EQ(FP(1e12).GetDouble(), 32767.0);  // whole part held at the bound
    EXPECT_EQ(FP(-1e12).GetDouble(), -32767.0);
    EXPECT_EQ(FP(std::nan("")).GetRaw(), 0);
    // With 23 fraction bits the whole part ends at 255, so the carry to 256 must be held.
    EXPECT_EQ(FixedPointCLASS<23>(255.9999999999).GetRaw(), MAX_LONG);
}

TEST(FixedPoint, WholeNumbersWrap)
{
    // The number is shifted up 16 bits and the overflow is lost: 32768 becomes the raw word
    // 0x80000000, the same as -32768, and 65536 becomes 0.
    const std::pair<LONG, LONG> cases[] = {
        {0, 0},
        {1, 0x10000},
        {-1, -0x10000},
        {32767, 0x7FFF0000},
        {-32768, MIN_LONG - 1},
        {32768, MIN_LONG - 1},
        {65536, 0},
        {-32769, 0x7FFF0000},
    };
    for (auto [n, raw] : cases)
        EXPECT_EQ(FP(n).GetRaw(), raw) << n;
}

TEST(FixedPoint, WorkedResults)
{
    struct Case {
        char   op;
        DOUBLE a, b, expected;
    };
    // Results are exact expectations, lost low bits included: 5.5 / 1.5 gives 3.66650390625, not
    // 3.6666. A remainder takes the sign of the dividend, and a zero divisor gives the dividend
    // back.
    const Case cases[] = {
        {'*', 1.5, 2.25, 3.375},
        {'*', -1.5, -2.5, 3.75},
        {'*', 0.25, -0.5, -0.125},
        {'*', 2.5, -0.5, -1.25},
        {'*', 100.5, 200.25, 20125.125},
        {'*', 3.0, -0.5, -1.5},
        {'/', 1.0, 0.5, 2.0},
        {'/', 3.0, 1.5, 2.0},
        {'/', -3.0, 1.5, -2.0},
        {'/', 5.5, 1.5, 3.66650390625},
        {'/', 1.0, 3.0, 0.3333282470703125},
        {'/', 7.0, 2.0, 3.5},
        {'/', 7.0, 0.0, 7.0},
        {'%', 5.5, 2.0, 1.5},
        {'%', -5.5, 2.0, -1.5},
        {'%', 5.5, 1.5, 1.0},
        {'%', 5.5, 0.0, 5.5},
    };
    for (const Case& c : cases) {
        const FP a(c.a), b(c.b);
        const FP r = c.op == '*' ? a * b : c.op == '/' ? a / b
                                                       : a % b;
        EXPECT_EQ(r.GetDouble(), c.expected) << c.a << ' ' << c.op << ' ' << c.b;
    }
    FP fp(5.5);
    fp /= FP(LONG{0});
    EXPECT_EQ(fp.GetDouble(), 5.5);
}

TEST(FixedPoint, ReadingsRoundAndTruncateTowardZero)
{
    // Halves round away from zero, so 2.5 gives 3 and -2.5 gives -3.
    EXPECT_EQ(FP(2.5).GetRoundLong(), 3);
    EXPECT_EQ(FP(-2.5).GetRoundLong(), -3);
    EXPECT_EQ(FP(2.49).GetRoundLong(), 2);
    EXPECT_EQ(FP(-1.5).GetTruncLong(), -1);
    EXPECT_EQ(FP(1.5).GetTruncLong(), 1);
    EXPECT_EQ(FP(-1.25).GetFraction(), -0.25);
    EXPECT_EQ(FP(-1.25).GetDouble(), -1.25);
    EXPECT_EQ(FP(-3.0).GetTruncUShort(), 0xFFFD);
    EXPECT_EQ(FixedPointCLASS<6>(2.995).GetDouble(), 3.0);  // rounded to 1/64, carried
    // The lowest raw value has a magnitude only as an unsigned number.
    FP fpLowest;
    fpLowest.SetRaw(MIN_LONG - 1);
    EXPECT_EQ(fpLowest.GetTruncLong(), -32768);
    EXPECT_EQ(fpLowest.GetDouble(), -32768.0);
}

// Over the whole range of the 23-bit instance the readings follow the double.
TEST(FixedPoint, SweepOf23FractionBits)
{
    using FP23 = FixedPointCLASS<23>;
    // One raw unit, the most a conversion may be off.
    const DOUBLE dUlp = 1.0 / FP23::lONE;
    int          nValues = 0;
    for (DOUBLE d = -255.0; d < 255.99; d += 0.051099, ++nValues) {
        const FP23 v(d);
        ASSERT_NEAR(v.GetDouble(), d, dUlp) << d;
        ASSERT_EQ(v.GetTruncLong(), static_cast<LONG>(std::trunc(d))) << d;
        ASSERT_EQ(v.GetRoundLong(), MathCLASS::Round(d)) << d;
        ASSERT_NEAR(v.GetFraction(), MathCLASS::FractionalPart(d), dUlp) << d;
        ASSERT_EQ(v * 0, FP23(LONG{0}));
        ASSERT_EQ(FP23(LONG{0}) / v, FP23(LONG{0}));
        ASSERT_EQ((-v).GetTruncLong(), -v.GetTruncLong());
        // The tolerance grows with the size of d, as an error in a factor is scaled by the other
        // one.
        ASSERT_NEAR((v * FP23(1.0)).GetDouble(), d, (std::fabs(d) + 1) * dUlp);
        // Skips values for which adding 1.1 could leave the range.
        if (d + 1.1 < 255 && d - 1.1 > -255) {
            ASSERT_NEAR((v + FP23(1.1) - FP23(1.1)).GetDouble(), d, dUlp);
        }
    }
    // Guards against a sweep that ends early; the step gives about 10000 values.
    EXPECT_GT(nValues, 9000);
}

TEST(FixedPoint, IncrementsAndSelfTest)
{
    // Starting below zero makes the first increment cross it: -0.57, 0.43, 1.43. Both decrements
    // must then return to the start exactly.
    const FP fpStart(-0.5694400912);
    FP       fp(fpStart);
    EXPECT_EQ(fp++, fpStart);
    EXPECT_EQ((++fp).GetRaw(), fpStart.GetRaw() + 2 * 0x10000);
    EXPECT_EQ(fp--, fpStart + FP(2.0));
    EXPECT_EQ(--fp, fpStart);
}

}  // namespace
