/*
 * Checks rectangle geometry, where the right and bottom edges lie outside the rectangle. Empty,
 * zero and swapped rectangles get separate attention, because intersecting, uniting and inflating
 * treat them differently from ordinary ones. Table tests run the in-place and operator forms on
 * the same inputs, so the forms cannot drift apart unnoticed. The last tests cover narrowing to
 * 16-bit rectangles and the stash byte layout.
 */
#include <gtest/gtest.h>

#include "lib/core/RectCLASS.h"
#include "tests/support/MemoryStashStream.h"

namespace {

using testsupport::MemoryStashStream;
using Bytes = std::vector<BYTE>;

// Checks the edges one by one, so that a failure shows which edge is off. The order is left, top,
// right, bottom.
void ExpectEdges(const RectCLASS& rc, LONG l, LONG t, LONG r, LONG b)
{
    EXPECT_EQ(rc.Left(), l);
    EXPECT_EQ(rc.Top(), t);
    EXPECT_EQ(rc.Right(), r);
    EXPECT_EQ(rc.Bottom(), b);
}

// Shared constants, so tests that change a rectangle copy one first. The two do not overlap: rcE
// ends at x = 200 and rcA starts at x = 300.
const RectCLASS rcA(300, 100, 600, 300);
const RectCLASS rcE(-50, -50, 200, 150);

TEST(Rect, SpecialRectanglesAreDistinct)
{
    // IsNormal holds for the zero rectangle and fails for rcA, whose edges are in order, so it
    // must not be read as a test for ordered edges.
    EXPECT_TRUE(RectCLASS().IsEmpty() && RectCLASS().IsNull() && RectCLASS().IsNormal());
    EXPECT_FALSE(rcA.IsEmpty() || rcA.IsNull() || rcA.IsNormal());
    // Zero width makes a rectangle empty, but IsNull also needs the edges to be zero.
    EXPECT_TRUE(RectCLASS(5, 5, 5, 9).IsEmpty());
    EXPECT_FALSE(RectCLASS(5, 5, 5, 9).IsNull());
    // Swapped edges are not empty, but collapse when intersected or inflated.
    RectCLASS rcSwapped(10, 0, 0, 10);
    EXPECT_FALSE(rcSwapped.IsEmpty());
    // The width is an unsigned difference: 0 - 10 gives 0xFFFFFFF6, so swapped edges must be ruled
    // out before the width is used as a length.
    EXPECT_EQ(rcSwapped.GetWidth(), 0xFFFFFFF6u);
    RectCLASS rc(rcSwapped);
    EXPECT_FALSE(rc.Intersect(RectCLASS(-100, -100, 100, 100)));
    EXPECT_TRUE(rc.IsNull());
    rc = rcSwapped;
    // Inflating by nothing is still not a no-op here: swapped edges become the zero rectangle.
    rc.Inflate(SizeCLASS(0, 0));
    EXPECT_TRUE(rc.IsNull());
}

TEST(Rect, IntersectTable)
{
    struct Case {
        RectCLASS a, b, expected;
        bool      nonEmpty;
    };
    const Case cases[] = {
        {RectCLASS(-75, -100, -25, 100), rcE, RectCLASS(-50, -50, -25, 100), true},
        {rcE, rcA, RectCLASS(), false},                                           // disjoint
        {rcA, RectCLASS(), RectCLASS(), false},                                   // with zero
        {RectCLASS(0, 0, 10, 10), RectCLASS(10, 0, 20, 10), RectCLASS(), false},  // touching
        {rcA, rcA, rcA, true},
    };
    // The method, the binary operator and the assigning operator must agree. A result without area
    // comes back as the zero rectangle, so the touching pair does not yield an empty strip at x =
    // 10.
    for (const Case& c : cases) {
        RectCLASS rc(c.a);
        EXPECT_EQ(rc.Intersect(c.b), c.nonEmpty);
        EXPECT_EQ(rc, c.expected);
        EXPECT_EQ(c.a & c.b, c.expected);
        RectCLASS rc2(c.a);
        EXPECT_EQ(rc2 &= c.b, c.expected);
    }
    EXPECT_EQ(rcE, RectCLASS(-50, -50, 200, 150));  // operands unchanged
}

TEST(Rect, UnionTable)
{
    struct Case {
        RectCLASS a, b, expected;
        bool      nonEmpty;
    };
    const Case cases[] = {
        {RectCLASS(-75, -100, -25, 100), rcE, RectCLASS(-75, -100, 200, 150), true},
        {rcA, RectCLASS(), rcA, true},
        {RectCLASS(), rcA, rcA, true},
        {RectCLASS(), RectCLASS(), RectCLASS(), false},
        // An empty argument leaves even an empty, non-zero rectangle as it is.
        {RectCLASS(5, 5, 5, 9), RectCLASS(1, 1, 1, 1), RectCLASS(5, 5, 5, 9), false},
    };
    for (const Case& c : cases) {
        RectCLASS rc(c.a);
        // The return value tells whether the result has area, not whether the rectangle changed:
        // uniting rcA with a zero rectangle leaves it as it was and still answers true.
        EXPECT_EQ(rc.Union(c.b), c.nonEmpty);
        EXPECT_EQ(rc, c.expected);
        RectCLASS rc2(c.a);
        EXPECT_EQ(rc2 |= c.b, c.expected);
    }
    // The binary form starts from the argument: with both empty it is the argument.
    EXPECT_EQ(RectCLASS(5, 5, 5, 9) | RectCLASS(1, 1, 1, 1), RectCLASS(1, 1, 1, 1));
    EXPECT_EQ(RectCLASS(-75, -100, -25, 100) | rcE, RectCLASS(-75, -100, 200, 150));
}

TEST(Rect, InflateKeepsTheCentreAndCollapses)
{
    RectCLASS rc(rcA);
    // The amounts go on each side, so the width grows by twice the value: 300 - 5 = 295 and 600 +
    // 5 = 605.
    rc.Inflate(SizeCLASS(5, 4));
    ExpectEdges(rc, 295, 96, 605, 304);
    EXPECT_EQ(rc.GetCenter(), rcA.GetCenter());
    rc.Inflate(SizeCLASS(-5, -4));
    EXPECT_EQ(rc, rcA);
    rc.Set(0, 0, 10, 10);
    // Left and right meet at 5, and the result is the zero rectangle rather than (5, 0, 5, 10).
    rc.Inflate(SizeCLASS(-5, 0));
    EXPECT_TRUE(rc.IsNull());
}

TEST(Rect, CapturePointAndContainment)
{
    struct Case {
        RectCLASS  rc;
        PointCLASS pt, expected;
    };
    const Case cases[] = {
        {RectCLASS(0, 0, 10, 10), PointCLASS(25, 25), PointCLASS(9, 9)},
        {RectCLASS(0, 0, 10, 10), PointCLASS(-5, 3), PointCLASS(0, 3)},
        {RectCLASS(), PointCLASS(25, 25), PointCLASS(0, 0)},
        {RectCLASS(4, 4, 4, 8), PointCLASS(9, 9), PointCLASS(4, 7)},
    };
    // Taken by value because CapturePoint moves the point it is given. The last reachable position
    // is the right or bottom edge minus 1, hence (9, 9) for the 10 by 10 rectangle. When there is
    // no width the left edge wins: x becomes 4, not 3.
    for (Case c : cases) {
        c.rc.CapturePoint(c.pt);
        EXPECT_EQ(c.pt, c.expected);
    }
    EXPECT_TRUE(rcA.IsPtInRect(PointCLASS(300, 100)));
    EXPECT_TRUE(rcA.IsPtInRect(PointCLASS(300, 200)));
    // The corners on the right or bottom edge are outside, even where the other coordinate lies on
    // an included edge.
    for (PointCLASS pt : {PointCLASS(600, 300), PointCLASS(600, 100), PointCLASS(300, 300), PointCLASS(200, -400)})
        EXPECT_FALSE(rcA.IsPtInRect(pt));

    const RectCLASS rcOuter(10, 10, 20, 20);
    // Shared edges still count as inside, so a rectangle is inside an equal one.
    EXPECT_TRUE(RectCLASS(10, 10, 20, 20).IsInsideOf(rcOuter));
    EXPECT_TRUE(RectCLASS(11, 11, 19, 19).IsInsideOf(rcOuter));
    EXPECT_FALSE(RectCLASS(10, 10, 21, 21).IsInsideOf(rcOuter));
    EXPECT_FALSE(RectCLASS(9, 10, 20, 20).IsInsideOf(rcOuter));
}

TEST(Rect, CenterOnTruncatesTowardZero)
{
    RectCLASS rc(0, 0, 10, 10);
    // The offset is (15 - 10) / 2 = 2.5, cut to 2. In the negative case below, -12.5 becomes -12,
    // where rounding down would give -13.
    rc.CenterOn(RectCLASS(0, 0, 15, 15));
    EXPECT_EQ(rc, RectCLASS(2, 2, 12, 12));
    rc.Set(0, 0, 10, 10);
    rc.CenterOn(RectCLASS(-15, -15, 0, 0));
    EXPECT_EQ(rc, RectCLASS(-12, -12, -2, -2));
    EXPECT_EQ(rcA.GetCenter(), PointCLASS(450, 200));
    EXPECT_EQ(RectCLASS(0, 0, 5, 5).GetCenter(), PointCLASS(2, 2));
}

TEST(Rect, CornerMovesKeepTheSizeAndGoBack)
{
    using Move = void (RectCLASS::*)(const PointCLASS&);
    using Corner = PointCLASS (RectCLASS::*)() const;
    // Pairs each move with the getter of the same corner, so one loop can check that the named
    // corner lands on the target and the size stays the same.
    const std::pair<Move, Corner> moves[] = {
        {&RectCLASS::MoveTo, &RectCLASS::GetUpperLeft},
        {&RectCLASS::MoveUpperRightTo, &RectCLASS::GetUpperRight},
        {&RectCLASS::MoveLowerLeftTo, &RectCLASS::GetLowerLeft},
        {&RectCLASS::MoveLowerRightTo, &RectCLASS::GetLowerRight},
    };
    for (auto [move, corner] : moves) {
        RectCLASS rc(rcA);
        (rc.*move)(PointCLASS(100, 100));
        EXPECT_EQ((rc.*corner)(), PointCLASS(100, 100));
        EXPECT_EQ(rc.GetSize(), rcA.GetSize());
        (rc.*move)((rcA.*corner)());
        // Moving the corner back to where it came from must restore the rectangle exactly, with no
        // rounding left over.
        EXPECT_EQ(rc, rcA);
    }
    RectCLASS rc(15, 15, 40, 40);
    EXPECT_EQ(rc.MoveToOrigin(), RectCLASS(0, 0, 25, 25));
}

TEST(Rect, ScalingAndComparisons)
{
    RectCLASS rc(rcA);
    rc *= 2;
    rc /= 2;
    EXPECT_EQ(rc, rcA);
    rc /= 0;
    EXPECT_EQ(rc, rcA);
    // Scaling leaves the upper-left corner in place and changes the extent, so a factor of 0 gives
    // an empty rectangle at (300, 100), not the zero rectangle.
    rc *= 0;
    EXPECT_EQ(rc, RectCLASS(300, 100, 300, 100));

    const RectCLASS rcC(-620, -260, -300, -80), rcD(-640, 150, -500, 500);
    EXPECT_FALSE(rcA.IsBiggerArea(rcA) || rcA.IsSmallerArea(rcA));
    // Both cover 300 by 200; position plays no part in the area comparisons.
    EXPECT_TRUE(rcA.IsEqualArea(RectCLASS(0, 0, 300, 200)));
    EXPECT_TRUE(rcD.IsLeftOf(rcA) && !rcA.IsLeftOf(rcD));
    EXPECT_TRUE(rcA.IsRightOf(rcD) && !rcD.IsRightOf(rcA));
    EXPECT_TRUE(rcC.IsAbove(rcA) && rcA.IsBelow(rcC));
}

TEST(Rect, MediaRectangleConversionsWrapAndSignExtend)
{
    // Each edge keeps its low 16 bits as a signed number, so 70000 becomes 70000 - 65536 = 4464.
    const MediaRect16 qd = RectCLASS(70000, -1, 5, -70000).GetQdRect();
    EXPECT_EQ(qd.left, 4464);
    EXPECT_EQ(qd.top, -1);
    EXPECT_EQ(qd.right, 5);
    EXPECT_EQ(qd.bottom, -4464);

    MediaRect16 qdIn{static_cast<SHORT>(0x9C40), 1, 2, 3};  // top, left, bottom, right
    // 0x9C40 is 40000 unsigned but -25536 as a SHORT, and widening keeps that sign.
    ExpectEdges(RectCLASS(qdIn), 1, -25536, 3, 2);

    WmRect wm = rcA.GetRECT();
    EXPECT_EQ(RectCLASS(wm), rcA);
    RectCLASS rc;
    rc.GetRECTPtr()->right = 7;
    EXPECT_EQ(rc.Right(), 7);
}

TEST(Rect, StashBytesAndRoundTrip)
{
    MemoryStashStream stream;
    rcE.StashWrite(&stream, 5);
    // Left, top, right, bottom, each high byte first: -50 is FF FF FF CE, 200 is C8 and 150 is 96.
    EXPECT_EQ(stream.Field(5), (Bytes{0xFF, 0xFF, 0xFF, 0xCE, 0xFF, 0xFF, 0xFF, 0xCE, 0x00, 0x00, 0x00, 0xC8, 0x00,
                                      0x00, 0x00, 0x96}));
    EXPECT_EQ(rcE.GetStashSize(), 16u);
    // The argument has no effect on the size.
    EXPECT_EQ(rcE.GetStashSize(99), 16u);
    RectCLASS rc;
    rc.StashRead(&stream, 5);
    EXPECT_EQ(rc, rcE);
    rc.StashRead(nullptr, 5);
    EXPECT_EQ(rc, rcE);
    rcA.StashWrite(nullptr, 5);  // writes nothing, does not crash
}

}  // namespace
