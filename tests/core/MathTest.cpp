/*
 * Checks the numeric helpers of MathCLASS against tables of arguments and expected results. The
 * tables concentrate on zeros, mixed signs and the ends of the 32-bit range, where plain C++
 * division would trap or a product would overflow. Floating-point results are mostly checked with
 * a tolerance, and the angle test relies on Compare, whose own limits are tested separately.
 */
#include <gtest/gtest.h>

#include "lib/core/MathCLASS.h"

namespace {

// Doubles beyond the range saturate. The lower limit is MIN_LONG - 1, so MIN_LONG itself is one
// above the smallest LONG.
TEST(Math, RoundHalvesAwayFromZero)
{
    const std::pair<DOUBLE, LONG> cases[] = {
        {2.5, 3},
        {-2.5, -3},
        {906.323, 906},
        {-906.323, -906},
        {0.0, 0},
        {-0.4, 0},
        {0.49, 0},
        {1.5, 2},
        {1e20, MAX_LONG},
        {-1e20, MIN_LONG - 1},
    };
    for (auto [d, l] : cases)
        EXPECT_EQ(MathCLASS::Round(d), l) << d;
}

// The signs are those of Euclid's steps with truncating remainders: (-4, 6) leaves -4, then 2,
// then 0, giving 2, while (-4, -6) ends at -2. The LCM agrees with a / gcd * b, so -4 / 2 * 6 =
// -12; two zeros give 0 for both.
TEST(Math, GcdAndLcmKeepTheirSigns)
{
    struct Case {
        LONG a, b, gcd, lcm;
    };
    const Case cases[] = {
        {12, 18, 6, 36},
        {4, 6, 2, 12},
        {-4, 6, 2, -12},
        {-4, -6, -2, -12},
        {-12, -18, -6, -36},
        {-5, 0, -5, 0},
        {0, -5, -5, 0},
        {0, 0, 0, 0},
        {0, 5, 5, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MathCLASS::GCD(c.a, c.b), c.gcd) << c.a << ", " << c.b;
        EXPECT_EQ(MathCLASS::LCM(c.a, c.b), c.lcm) << c.a << ", " << c.b;
    }
    EXPECT_EQ(MathCLASS::GCD(ULONG{0}, ULONG{7}), 7u);
    EXPECT_EQ(MathCLASS::LCM(ULONG{4}, ULONG{6}), 12u);
    // Dividing by the GCD first keeps results that fit from overflowing.
    EXPECT_EQ(MathCLASS::LCM(LONG{65536}, LONG{98304}), 196608);
    // The plain product would be 2 to the 62nd; dividing first gives 1 * 0x80000000.
    EXPECT_EQ(MathCLASS::LCM(ULONG{0x80000000u}, ULONG{0x80000000u}), 0x80000000u);
    // The extreme argument neither traps nor hangs.
    EXPECT_EQ(MathCLASS::GCD(MIN_LONG - 1, LONG{-1}), -1);
}

TEST(Math, Remainder)
{
    EXPECT_EQ(MathCLASS::Remainder(906, 450), 6);
    EXPECT_EQ(MathCLASS::Remainder(-7, 2), -1);
    EXPECT_EQ(MathCLASS::Remainder(7, 0), 7);  // a zero divisor answers the dividend
    // The matching quotient, 2147483648, does not fit a LONG, and the built-in % may trap on it.
    EXPECT_EQ(MathCLASS::Remainder(MIN_LONG - 1, -1), 0);
    EXPECT_DOUBLE_EQ(MathCLASS::Remainder(-5.5, 2.0), -1.5);
}

// The expected values are the longer leg plus half the shorter, rounded up: 906 + 225 = 1131, and
// 1 + 1 = 2 for (1, 1). This estimate is never below the true length, which the second check in
// the loop confirms.
TEST(Math, FastHypotenuse)
{
    const std::tuple<ULONG, ULONG, LONG> cases[] = {
        {3, 2, 4},
        {906, 450, 1131},
        {1, 1, 2},
        {10, 10, 15},
        {0, 7, 7},
        {7, 0, 7},
        {0, 0, 0},
    };
    for (auto [dx, dy, expected] : cases) {
        EXPECT_EQ(MathCLASS::FastHypotenuse(dx, dy), expected);
        EXPECT_GE(MathCLASS::FastHypotenuse(dx, dy), MathCLASS::Hypotenuse(DOUBLE(dx), DOUBLE(dy)));
    }
    EXPECT_EQ(MathCLASS::FastHypotenuse(PointCLASS(0, 5), PointCLASS(3, 5)), 3);
    EXPECT_EQ(MathCLASS::FastHypotenuse(PointCLASS(0, 3), PointCLASS(3, 5)), 4);
    EXPECT_DOUBLE_EQ(MathCLASS::Hypotenuse(PointCLASS(0, 5), PointCLASS(0, 3)), 2.0);
    EXPECT_DOUBLE_EQ(MathCLASS::Hypotenuse(PointCLASS(0, 3), PointCLASS(3, 5)), MathCLASS::Hypotenuse(3.0, 2.0));
}

TEST(Math, ArcTangentQuadrants)
{
    const DOUBLE                             q = MathCLASS::GetQuarterPi();
    const std::tuple<DOUBLE, DOUBLE, DOUBLE> cases[] = {
        {-1, -1, -3 * q},
        {-1, 0, -2 * q},
        {-1, 1, -q},
        {0, 1, 0},
        {1, 1, q},
        {1, 0, 2 * q},
        {1, -1, 3 * q},
        {0, -1, 4 * q},
    };
    for (auto [dy, dx, angle] : cases)
        EXPECT_TRUE(MathCLASS::Compare(MathCLASS::ArcTangent(dy, dx), angle)) << dy << ", " << dx;
}

TEST(Math, CompareIsStrictlyBelowTheTolerance)
{
    // The sum is stored as about 1.0 + 1.11e-15, so the default tolerance can be no larger than
    // that.
    EXPECT_FALSE(MathCLASS::Compare(1.0, 1.0 + 1e-15));
    EXPECT_TRUE(MathCLASS::Compare(906.323, 906.323));
    EXPECT_FALSE(MathCLASS::Compare(0.0, 0.5, 0.5));
    EXPECT_TRUE(MathCLASS::Compare(0.0, 0.4, 0.5));
    EXPECT_DOUBLE_EQ(MathCLASS::IntegerPart(-2.7), -2.0);
    EXPECT_NEAR(MathCLASS::FractionalPart(-2.7), -0.7, 1e-15);
    EXPECT_EQ(MathCLASS::GetTwoPi(), 2 * MathCLASS::GetPi());
}

}  // namespace
