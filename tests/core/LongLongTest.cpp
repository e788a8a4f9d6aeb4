/*
 * Pins the arithmetic, shift, comparison and conversion results of the signed and the unsigned
 * 64-bit integer class. A typed suite runs the first three tests once per class, on operands where
 * both must agree. Two plain tests then cover what differs: sign handling, wrap at the ends of the
 * range, saturation and the trip through double. The tests share no state, so they can run in any
 * order.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "lib/core/LongLongCLASS.h"
#include "lib/core/ULongLongCLASS.h"

namespace {

// The constant table holds for both classes.
template <class T>
class LongLongBoth : public ::testing::Test {
};
using Classes = ::testing::Types<LongLongCLASS, ULongLongCLASS>;
TYPED_TEST_SUITE(LongLongBoth, Classes);

// The constants are built from one another: B is A moved up 32 bits, C is B + A, and D is C
// without its low 16 bits. A changed constant therefore breaks several rows at once. In value they
// run A < D < B < C.
TYPED_TEST(LongLongBoth, ConstantTable)
{
    using T = TypeParam;
    const T A(0x12345678L), B(0x1234567800000000L), C(0x1234567812345678L), D(0x0000123456781234L);
    const T F(0x0FFFFFFFFFFFFFFFL), M(0x0000FFFF0000FFFFL), Z(LONG{0});

    EXPECT_TRUE(D > A && C > B && D < C && A < B && D <= B && B >= A);
    EXPECT_EQ(C - A, B);
    EXPECT_EQ(A + B, C);
    EXPECT_EQ(A * T(0x100000000L), B);
    EXPECT_EQ(D * 0x10000, C - 0x5678);
    EXPECT_EQ(B / T(0x100000000L), A);
    EXPECT_EQ(C / 0x10000, D);
    EXPECT_EQ(A % 2, Z);
    EXPECT_EQ(A >> 4, T(0x1234567L));
    EXPECT_EQ(C >> 16, D);
    EXPECT_EQ(A << 4, T(0x123456780L));
    // The top 16 bits, 0x1234, fall off the end and 0x5678 becomes the highest part.
    EXPECT_EQ(B << 16, T(0x5678000000000000L));
    EXPECT_EQ(C & F, T(0x0234567812345678L));
    EXPECT_EQ(C & M, T(0x0000567800005678L));
    EXPECT_EQ(C | F, T(0x1FFFFFFFFFFFFFFFL));
    EXPECT_EQ(C | M, T(0x1234FFFF1234FFFFL));
    EXPECT_EQ(C ^ F, T(0x1DCBA987EDCBA987L));
    EXPECT_EQ(C ^ M, T(0x1234A9871234A987L));
    EXPECT_EQ(B.GetHigh(), 0x12345678);
    EXPECT_EQ(B.GetLow(), 0u);
    EXPECT_EQ(A.GetDouble(), 305419896.0);
}

TYPED_TEST(LongLongBoth, DivisionByZeroAndLongShifts)
{
    using T = TypeParam;
    const T C(0x1234567812345678L);
    // A zero divisor leaves the dividend as it is, for the quotient and the remainder alike.
    EXPECT_EQ(C / 0, C);
    EXPECT_EQ(C % 0, C);
    T X(C);
    X /= 0;
    X %= 0;
    EXPECT_EQ(X, C);
    // C++ leaves a built-in shift by 64 or more undefined, so the classes must answer these counts
    // themselves. C is positive, hence 0 for the signed class too.
    for (ULONG ulCount : {64u, 65u, 255u}) {
        EXPECT_EQ(C << ulCount, T(LONG{0}));
        EXPECT_EQ(C >> ulCount, T(LONG{0}));
    }
    EXPECT_EQ(C << 0, C);
    EXPECT_EQ(C >> 63, T(LONG{0}));
}

TYPED_TEST(LongLongBoth, IncrementsAndDoubles)
{
    using T = TypeParam;
    T A(0x12345678L);
    EXPECT_EQ(A++, T(0x12345678L));
    EXPECT_EQ(++A, T(0x1234567AL));
    EXPECT_EQ(A--, T(0x1234567AL));
    EXPECT_EQ(--A, T(0x12345678L));
    EXPECT_EQ(T(3.14159), T(LONG{3}));
    // Near 1.2e17 doubles lie 16 apart, so the literal ending in 789 is already 784 before the
    // class sees it.
    EXPECT_EQ(T(123456789123456789.123456789), T(123456789123456784L));
    T G(A);
    EXPECT_EQ(&G.Complement(), &G);
    EXPECT_EQ(G, T(~0x12345678L));
}

TEST(LongLong, SignedSpecifics)
{
    EXPECT_EQ(MIN_LLONG.GetInt64(), -9223372036854775807L);
    EXPECT_EQ(MAX_LLONG.GetInt64(), 9223372036854775807L);
    EXPECT_EQ((MAX_LLONG + LONG{1}).GetInt64(), std::numeric_limits<LLONG>::min());
    // A long right shift of a negative value fills with the sign and ends at -1, not 0.
    EXPECT_EQ(LongLongCLASS(LONG{-8}) >> 64, LongLongCLASS(LONG{-1}));
    // Division truncates toward zero and the remainder takes the dividend's sign: -3 * 2 + -1 =
    // -7.
    EXPECT_EQ(LongLongCLASS(LONG{-7}) / 2, LongLongCLASS(LONG{-3}));
    EXPECT_EQ(LongLongCLASS(LONG{-7}) % 2, LongLongCLASS(LONG{-1}));
    EXPECT_EQ(LongLongCLASS(-2.7), LongLongCLASS(LONG{-2}));
    EXPECT_TRUE(LongLongCLASS(LONG{-1}) < LongLongCLASS(LONG{0}));
    EXPECT_EQ(-LongLongCLASS(0x12345678L), LongLongCLASS(LONG{-0x12345678}));

    // The one quotient without a 64-bit form wraps instead of trapping.
    const LongLongCLASS llMin(std::numeric_limits<LLONG>::min());
    EXPECT_EQ(llMin / LONG{-1}, llMin);
    EXPECT_EQ(llMin % LONG{-1}, LongLongCLASS(LONG{0}));

    // Doubles that the 64-bit range cannot hold saturate; NaN gives 0.
    EXPECT_EQ(LongLongCLASS(1e30), MAX_LLONG);
    EXPECT_EQ(LongLongCLASS(std::nan("")), LongLongCLASS(LONG{0}));

    // These bounds are the last values that survive the trip through double; one step further out
    // comes back as a different number.
    LongLongCLASS ll = LongLongCLASS::GetMaxExactDouble();
    EXPECT_EQ(LongLongCLASS(ll.GetDouble()), ll);
    ++ll;
    EXPECT_NE(LongLongCLASS(ll.GetDouble()), ll);
    ll = LongLongCLASS::GetMinExactDouble();
    EXPECT_EQ(LongLongCLASS(ll.GetDouble()), ll);
    --ll;
    EXPECT_NE(LongLongCLASS(ll.GetDouble()), ll);

    Int64Words words{};
    LongLongCLASS(LONG{-2}).CopyTo(words);
    EXPECT_EQ(words.ulLowPart, 0xFFFFFFFEu);
    EXPECT_EQ(words.lHighPart, -1);
    EXPECT_EQ(LongLongCLASS(words), LongLongCLASS(LONG{-2}));
}

TEST(LongLong, UnsignedSpecifics)
{
    EXPECT_EQ(MAX_ULLONG.GetUInt64(), ~0ul);
    EXPECT_EQ(MIN_ULLONG.GetUInt64(), 0ul);
    EXPECT_EQ(ULongLongCLASS(LONG{-1}), MAX_ULLONG);
    EXPECT_EQ(ULongLongCLASS(ULONG{0}) - 1, MAX_ULLONG);
    // A built-in cast of a negative double to an unsigned type is undefined, yet this result must
    // match the integer -1.
    EXPECT_EQ(ULongLongCLASS(-1.0), MAX_ULLONG);
    EXPECT_EQ(-ULongLongCLASS(ULONG{0}), MIN_ULLONG);
    EXPECT_EQ(-ULongLongCLASS(ULONG{1}), MAX_ULLONG);
    EXPECT_TRUE(MAX_ULLONG > ULongLongCLASS(ULONG{1}));  // unsigned order
    EXPECT_EQ(MAX_ULLONG >> 1, ULongLongCLASS(0x7FFFFFFFFFFFFFFFL));
    EXPECT_EQ(ULongLongCLASS(LongLongCLASS(LONG{1234}).GetInt64()), ULongLongCLASS(ULONG{1234}));
    EXPECT_EQ(ULongLongCLASS(LongLongCLASS(LONG{-1}).GetInt64()), MAX_ULLONG);
}

}  // namespace
