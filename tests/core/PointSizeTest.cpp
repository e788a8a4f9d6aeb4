/*
 * Checks integer points and sizes together with the byte-swapping helpers. Points and sizes
 * convert into each other and compare across types, and both divide toward zero and ignore a zero
 * divisor. Sizes order by area, so two different shapes can tie. The stash test writes a point to
 * an in-memory stream and reads it back from the same field number.
 */
#include <gtest/gtest.h>

#include "lib/core/ByteOrderCLASS.h"
#include "lib/core/PointCLASS.h"
#include "lib/core/SizeCLASS.h"
#include "tests/support/MemoryStashStream.h"

namespace {

using testsupport::MemoryStashStream;
using Bytes = std::vector<BYTE>;

TEST(Point, PointsAndSizesMix)
{
    EXPECT_EQ(PointCLASS(SizeCLASS(1234, 4321)), PointCLASS(1234, 4321));
    EXPECT_TRUE(PointCLASS(1234, 4321) - PointCLASS() == SizeCLASS(1234, 4321));
    EXPECT_TRUE(SizeCLASS(2345, 5432) == PointCLASS() - PointCLASS(-2345, -5432));
    EXPECT_FALSE(PointCLASS(1, 2) != SizeCLASS(1, 2));
    // Neither comparison holds although both coordinates of (1, 2) are larger, so these operators
    // are not a plain coordinate-by-coordinate order.
    EXPECT_FALSE(PointCLASS(1, 2) > PointCLASS(0, 0) || PointCLASS(0, 0) < PointCLASS(1, 2));
}

TEST(Point, ArithmeticAndDivision)
{
    PointCLASS pt(-7, 9);
    // Division truncates toward zero: -7 / 2 gives -3, not -4.
    pt /= 2;
    EXPECT_EQ(pt, PointCLASS(-3, 4));
    pt /= 0;
    EXPECT_EQ(pt, PointCLASS(-3, 4));
    pt *= 0;
    EXPECT_EQ(pt, PointCLASS());
    PointCLASS ptMin(MIN_LONG - 1, 6);
    ptMin /= -1;  // no representable quotient: wraps, no trap
    EXPECT_EQ(ptMin, PointCLASS(MIN_LONG - 1, -6));
    PointCLASS ptMax(MAX_LONG, 0);
    // A single number is added to both coordinates, so x wraps to the lowest value while y goes
    // from 0 to 1.
    ptMax += 1;
    EXPECT_EQ(ptMax, PointCLASS(MIN_LONG - 1, 1));
}

TEST(Point, MediaPointConversions)
{
    const MediaPoint16 qdIn{static_cast<SHORT>(0xFFFF), 10};  // v, h
    EXPECT_EQ(PointCLASS(qdIn), PointCLASS(10, -1));
    // Narrowing keeps the low 16 bits: 70000 - 65536 = 4464 for h, and -70000 + 65536 = -4464 for
    // v.
    const MediaPoint16 qd = PointCLASS(70000, -70000).GetQdPoint();
    EXPECT_EQ(qd.v, -4464);
    EXPECT_EQ(qd.h, 4464);
    PointCLASS pt;
    pt = WmPoint{3, 4};
    EXPECT_EQ(pt, PointCLASS(3, 4));
    pt.GetPOINTPtr()->y = 9;
    EXPECT_EQ(pt.Y(), 9);
}

TEST(Point, StashBytesAndRoundTrip)
{
    MemoryStashStream stream;
    // Stored as x then y, four bytes each, high byte first; -2 becomes FF FF FF FE.
    PointCLASS(1, -2).StashWrite(&stream, 3);
    EXPECT_EQ(stream.Field(3), (Bytes{0x00, 0x00, 0x00, 0x01, 0xFF, 0xFF, 0xFF, 0xFE}));
    PointCLASS pt(7, 7);
    pt.StashRead(&stream, 3);
    EXPECT_EQ(pt, PointCLASS(1, -2));
    pt.StashRead(nullptr, 3);
    EXPECT_EQ(pt, PointCLASS(1, -2));
    EXPECT_EQ(pt.GetStashSize(), 8u);
}

TEST(Size, OrderedByAreaNotByShape)
{
    const SizeCLASS a(9932, 1029), b(3111, 892);
    EXPECT_TRUE(a > b && a >= b && b < a && b <= a);
    EXPECT_TRUE(a >= SizeCLASS(a) && a <= SizeCLASS(a));
    EXPECT_FALSE(a < SizeCLASS(a) || a > SizeCLASS(a));

    // Both areas are 16, so the two are unequal yet neither is smaller, and <= and >= hold both
    // ways.
    const SizeCLASS tall(2, 8), square(4, 4);
    EXPECT_FALSE(tall == square);
    EXPECT_FALSE(tall < square || tall > square || square < tall || square > tall);
    EXPECT_TRUE(tall <= square && tall >= square && square <= tall && square >= tall);

    EXPECT_EQ(SizeCLASS(-3, 4).Area(), 12u);
    EXPECT_EQ(SizeCLASS().Area(), 0u);
    // The area uses magnitudes and is unsigned, because 2147483648 does not fit a signed LONG.
    EXPECT_EQ(SizeCLASS(MIN_LONG - 1, 1).Area(), 0x80000000u);
}

TEST(Size, ArithmeticAndDivision)
{
    SizeCLASS siz(-7, 9);
    siz /= 2;
    EXPECT_EQ(siz, SizeCLASS(-3, 4));
    siz /= 0;
    EXPECT_EQ(siz, SizeCLASS(-3, 4));
    EXPECT_EQ(siz + SizeCLASS(1, 1), SizeCLASS(-2, 5));
    EXPECT_EQ(-siz, SizeCLASS(3, -4));
    siz -= 1;
    EXPECT_EQ(siz, SizeCLASS(-4, 3));
    EXPECT_EQ(SizeCLASS(WmSize{5, 6}).GetSIZE().cy, 6);
}

TEST(ByteOrder, SwapsAreTheirOwnInverse)
{
    EXPECT_EQ(ByteOrderCLASS::Swap16(0x1234), 0x3412);
    EXPECT_EQ(ByteOrderCLASS::Swap16(0x00FF), 0xFF00);
    EXPECT_EQ(ByteOrderCLASS::Swap16(0xFF00), 0x00FF);
    EXPECT_EQ(ByteOrderCLASS::Swap32(0x12345678u), 0x78563412u);
    EXPECT_EQ(ByteOrderCLASS::Swap32(ByteOrderCLASS::Swap32(0xCAFEBABEu)), 0xCAFEBABEu);
    EXPECT_EQ(ByteOrderCLASS::Native16(0xABCD), 0xABCD);
    EXPECT_EQ(ByteOrderCLASS::Native32(0xABCDEF01u), 0xABCDEF01u);

    const MediaPoint16 pt = ByteOrderCLASS::SwapPoint({0x0102, 0x0304});
    EXPECT_EQ(pt.v, 0x0201);
    EXPECT_EQ(pt.h, 0x0403);
    const MediaPoint16 ptNeg = ByteOrderCLASS::SwapPoint({static_cast<SHORT>(0x80FF), 0});
    // Compared as a WORD because the swapped SHORT is negative.
    EXPECT_EQ(static_cast<WORD>(ptNeg.v), 0xFF80);
    EXPECT_EQ(ByteOrderCLASS::SwapShorts3({0x0102, 0x0304, 0x0506}), (std::array<WORD, 3>{0x0201, 0x0403, 0x0605}));
}

}  // namespace
