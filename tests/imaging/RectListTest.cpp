/*
 * Pins down the contents, the order and the three state flags of a RectListCLASS after each kind
 * of operation. Tests build a list with ListOf, run an operation, then compare EdgesOf and FlagsOf
 * with exact expected values, so a change in the order of results fails as surely as a wrong edge.
 * Right and bottom edges lie outside a rectangle, so rectangles that merely touch do not overlap.
 * The last test replaces fixed tables with seeded random lists and compares covered points before
 * and after each reduction.
 */
#include <gtest/gtest.h>

#include <utility>

#include <array>
#include <random>
#include <vector>

#include "lib/imaging/RectListCLASS.h"
#include "lib/platform/RegionCLASS.h"

namespace {

using Edges = std::array<LONG, 4>;  // left, top, right, bottom

// Shared by most tests. rcA and rcD do not meet; the other pairs overlap: A with B in (2,2,3,3), A
// with C in (1,1,3,3), B with C in (2,2,5,3), B with D in (4,2,5,4) and C with D in (4,1,5,3).
const RectCLASS rcA(0, 0, 3, 3);
const RectCLASS rcB(2, 2, 5, 5);
const RectCLASS rcC(1, 1, 5, 3);
const RectCLASS rcD(4, 0, 6, 4);

// Inserts in the given order. Two or more accepted rectangles leave the flags at 0, while a single
// one leaves them at 111, which the flag checks below depend on.
RectListCLASS ListOf(const std::vector<RectCLASS>& rects)
{
    RectListCLASS list;
    for (const RectCLASS& rc : rects)
        list.Insert(rc);
    return list;
}

// Walks the list by position, so the result keeps list order and duplicates.
std::vector<Edges> EdgesOf(const RectListCLASS& list)
{
    std::vector<Edges> edges;
    for (SeqPos pos = list.GetFirstPos(); pos != list.NullPos(); pos = list.GetNextPos(pos)) {
        const RectCLASS& rc = list.GetAtPos(pos);
        edges.push_back({rc.Left(), rc.Top(), rc.Right(), rc.Bottom()});
    }
    return edges;
}

// The three flags as one value, normalized-optimized-ideal, 1 for TRUE.
int FlagsOf(const RectListCLASS& list)
{
    // 110, for example, means normalized and optimized but not ideal.
    return (list.IsNormalized() ? 100 : 0) + (list.IsOptimized() ? 10 : 0) + (list.IsIdeal() ? 1 : 0);
}

TEST(RectListTest, InsertRefusesEmptyAndSecondRectangleClearsFlags)
{
    // Left equals right, so the constructor takes in nothing and the list starts empty with all
    // flags set.
    RectListCLASS list(RectCLASS(4, 4, 4, 9));
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(FlagsOf(list), 111);
    EXPECT_TRUE(list.Insert(rcA));
    // Top equals bottom: refused, and the flags stay as they were.
    EXPECT_FALSE(list.Insert(RectCLASS(1, 5, 8, 5)));
    EXPECT_EQ(EdgesOf(list), (std::vector<Edges>{{0, 0, 3, 3}}));
    EXPECT_EQ(FlagsOf(list), 111);
    EXPECT_TRUE(list.Add(rcB));
    EXPECT_EQ(FlagsOf(list), 0);
    EXPECT_FALSE(list.Insert(RectCLASS()));
    EXPECT_EQ(list.GetCount(), 2u);
}

TEST(RectListTest, BoundRect)
{
    struct Case {
        std::vector<RectCLASS> rects;
        Edges                  bound;
    };
    // The bound takes the smallest left and top and the largest right and bottom: with all four,
    // right 6 comes from rcD and bottom 5 from rcB. An empty list gives the zero rectangle.
    const Case cases[] = {
        {{rcD, rcD, rcD}, {4, 0, 6, 4}},
        {{rcA, rcB}, {0, 0, 5, 5}},
        {{rcA, rcB, rcC, rcD}, {0, 0, 6, 5}},
        {{}, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        const RectCLASS rc = ListOf(c.rects).GetBoundRect();
        EXPECT_EQ((Edges{rc.Left(), rc.Top(), rc.Right(), rc.Bottom()}), c.bound);
    }
}

TEST(RectListTest, DeleteRemovesEveryEqualRectangleAndDeleteAllSetsFlags)
{
    RectListCLASS list = ListOf({rcD, rcA, rcD});
    EXPECT_TRUE(list.Delete(rcD));
    EXPECT_EQ(EdgesOf(list), (std::vector<Edges>{{0, 0, 3, 3}}));
    EXPECT_FALSE(list.Delete(rcB));
    EXPECT_EQ(FlagsOf(list), 0);  // flags unchanged by Delete
    EXPECT_TRUE(list.DeleteAll());
    EXPECT_EQ(FlagsOf(list), 111);
    // Nothing to delete gives FALSE, yet the flags still read 111.
    EXPECT_FALSE(list.DeleteAll());
    EXPECT_EQ(FlagsOf(list), 111);
}

TEST(RectListTest, NormalizeKeepsLaterOfEqualsThenBoundRect)
{
    RectListCLASS list = ListOf({rcA, rcB, rcC, rcA, rcB});
    list.Normalize();
    // Of the input A, B, C, A, B the first A and B go, so the survivors stand in the order C, A,
    // B. They still overlap, hence only the normalized flag.
    EXPECT_EQ(EdgesOf(list), (std::vector<Edges>{{1, 1, 5, 3}, {0, 0, 3, 3}, {2, 2, 5, 5}}));
    EXPECT_EQ(FlagsOf(list), 100);
    list.MakeBoundRect();
    EXPECT_EQ(EdgesOf(list), (std::vector<Edges>{{0, 0, 5, 5}}));
    EXPECT_EQ(FlagsOf(list), 111);

    // Contained rectangles go; one covered only by two others together stays.
    list = ListOf({RectCLASS(1, 1, 2, 2), RectCLASS(1, 1, 3, 3), RectCLASS(0, 0, 4, 2), RectCLASS(0, 2, 4, 4)});
    // (1,1,2,2) lies inside (1,1,3,3) and goes. (1,1,3,3) crosses y = 2, so neither of the last
    // two rectangles contains it alone.
    list.Normalize();
    EXPECT_EQ(EdgesOf(list), (std::vector<Edges>{{1, 1, 3, 3}, {0, 0, 4, 2}, {0, 2, 4, 4}}));
}

TEST(RectListTest, IntersectWithRectangle)
{
    RectListCLASS list(RectCLASS(0, 0, 5, 5));
    EXPECT_TRUE(list.Intersect(rcA));
    EXPECT_EQ(EdgesOf(list), (std::vector<Edges>{{0, 0, 3, 3}}));
    // The one rectangle left ends at x = 3 and rcD starts at x = 4. A list of one that misses is
    // emptied and gets all flags, unlike the longer list below, where a miss keeps its place.
    EXPECT_FALSE(list.Intersect(rcD));
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(FlagsOf(list), 111);

    // A rectangle that misses stays as (0,0,0,0) until a Normalize.
    list = ListOf({rcA, RectCLASS(10, 10, 12, 12)});
    list &= rcB;
    EXPECT_EQ(EdgesOf(list), (std::vector<Edges>{{2, 2, 3, 3}, {0, 0, 0, 0}}));
    EXPECT_EQ(FlagsOf(list), 0);

    const RectListCLASS original = ListOf({rcA, rcD});
    // The binary operator works on a separate list; the check on original guards against it
    // clipping its left operand.
    const RectListCLASS result = original & rcC;
    EXPECT_EQ(EdgesOf(result), (std::vector<Edges>{{1, 1, 3, 3}, {4, 1, 5, 3}}));
    EXPECT_EQ(EdgesOf(original), (std::vector<Edges>{{0, 0, 3, 3}, {4, 0, 6, 4}}));
}

TEST(RectListTest, IntersectWithList)
{
    RectListCLASS list = ListOf({rcC, rcD});
    EXPECT_TRUE(list.Intersect(ListOf({rcA, rcB})));
    // The argument's rectangles form the outer loop: A with C, A with D (a miss, so zeros), B with
    // C, B with D. Normalize then drops the zeros.
    EXPECT_EQ(EdgesOf(list), (std::vector<Edges>{{1, 1, 3, 3}, {0, 0, 0, 0}, {2, 2, 5, 3}, {4, 2, 5, 4}}));
    EXPECT_EQ(FlagsOf(list), 0);
    list.Normalize();
    EXPECT_EQ(EdgesOf(list), (std::vector<Edges>{{1, 1, 3, 3}, {2, 2, 5, 3}, {4, 2, 5, 4}}));

    RectListCLASS single(rcA);
    // An empty list as argument does not empty this one: rcA stays and only the flags fall to 0.
    single &= RectListCLASS();
    EXPECT_EQ(EdgesOf(single), (std::vector<Edges>{{0, 0, 3, 3}}));
    EXPECT_EQ(FlagsOf(single), 0);

    // Both forms of intersection must cover the same points, so regions are compared rather than
    // lists.
    const RegionCLASS byRect = (RectListCLASS(rcA) & rcB).GetRegion();
    const RegionCLASS byList = (RectListCLASS(rcA) & RectListCLASS(rcB)).GetRegion();
    EXPECT_TRUE(byRect == byList);
    EXPECT_TRUE(byRect.GetBoundRect() == RectCLASS(2, 2, 3, 3));
}

TEST(RectListTest, SubtractRect)
{
    struct Case {
        RectCLASS          a;
        RectCLASS          b;
        Boolean            bOverlap;
        std::vector<Edges> pieces;
    };
    // Pieces come in the order left, top, right, bottom, each running the full length of its side
    // of a, so they may overlap at corners: A minus B gives (0,0,2,3) and (0,0,3,2), sharing
    // (0,0,2,2). No pieces with TRUE means a is wholly covered; with FALSE it means nothing was
    // cut and the caller still has to keep a.
    const Case cases[] = {
        {rcA, rcA, TRUE, {}},
        {RectCLASS(0, 0, 2, 2), RectCLASS(2, 0, 4, 2), FALSE, {}},  // touching only
        {rcA, rcB, TRUE, {{0, 0, 2, 3}, {0, 0, 3, 2}}},
        {RectCLASS(0, 0, 10, 10), RectCLASS(4, 4, 6, 6), TRUE, {{0, 0, 4, 10}, {0, 0, 10, 4}, {6, 0, 10, 10}, {0, 6, 10, 10}}},
    };
    for (const Case& c : cases) {
        RectListCLASS out;
        EXPECT_EQ(RectListCLASS::SubtractRect(c.a, c.b, out), c.bOverlap);
        EXPECT_EQ(EdgesOf(out), c.pieces);
    }
}

TEST(RectListTest, Exclude)
{
    struct Case {
        std::vector<RectCLASS> rects;
        RectCLASS              rc;
        std::vector<Edges>     result;
    };
    // In the first case the two leading rectangles lie within rcB and vanish. rcC leaves a left
    // and a top piece, rcD a top and a right piece, in the place of the rectangle they were cut
    // from.
    const Case cases[] = {
        {{RectCLASS(2, 2, 3, 3), rcB, rcC, rcD}, rcB, {{1, 1, 2, 3}, {1, 1, 5, 2}, {4, 0, 6, 2}, {5, 0, 6, 4}}},
        {{rcA, RectCLASS(10, 10, 12, 12)}, rcB, {{0, 0, 2, 3}, {0, 0, 3, 2}, {10, 10, 12, 12}}},
        {{RectCLASS(0, 0, 10, 10)}, RectCLASS(0, 0, 10, 4), {{0, 4, 10, 10}}},
    };
    for (const Case& c : cases) {
        RectListCLASS byRect = ListOf(c.rects);
        byRect -= c.rc;
        EXPECT_EQ(EdgesOf(byRect), c.result);
        // A result of one rectangle counts as ideal; several pieces may overlap and carry no
        // flags.
        EXPECT_EQ(FlagsOf(byRect), c.result.size() > 1 ? 0 : 111);
        const RectListCLASS byList = ListOf(c.rects) - RectListCLASS(c.rc);
        EXPECT_EQ(EdgesOf(byList), c.result);
    }
    RectListCLASS first = ListOf({RectCLASS(2, 2, 3, 3), rcB, rcC, rcD});
    first.Exclude(rcB);
    // The bound must follow the pieces that remain, not the rectangles from before the cut.
    EXPECT_TRUE(first.GetBoundRect() == RectCLASS(1, 0, 6, 4));

    // Nothing overlapped: rectangles and flags stay.
    RectListCLASS list = ListOf({rcA, rcC});
    // MarkIdeal sets the flags without touching the rectangles. Without it the flags would be 0
    // already, and an Exclude that wrongly cleared them would go unnoticed.
    list.MarkIdeal();
    list.Exclude(RectCLASS(20, 20, 30, 30));
    EXPECT_EQ(EdgesOf(list), (std::vector<Edges>{{0, 0, 3, 3}, {1, 1, 5, 3}}));
    EXPECT_EQ(FlagsOf(list), 111);
}

// Optimize merges overlaps (touching is not enough) and normalizes; the
// sweep gives disjoint bands in order of bottom, then left.
TEST(RectListTest, ReductionsGiveTheirFormsInOrder)
{
    using Reduction = void (RectListCLASS::*)();
    const Reduction kOptimize = &RectListCLASS::Optimize;
    const Reduction kMakeIdeal = &RectListCLASS::MakeIdeal;
    struct Case {
        Reduction              reduce;
        std::vector<RectCLASS> rects;
        std::vector<Edges>     result;
    };
    // The first sweep case splits at y = 0, 5, 10 and 15: the top band spans x 0 to 10, the middle
    // one, where both rectangles lie, 0 to 15, and the last 5 to 15. Neighbours that touch in a
    // band are joined, and so are bands with the same x range.
    const Case cases[] = {
        {kOptimize, {rcA, rcB}, {{0, 0, 5, 5}}},
        {kOptimize, {RectCLASS(0, 0, 2, 2), RectCLASS(2, 0, 4, 2)}, {{0, 0, 2, 2}, {2, 0, 4, 2}}},
        // An earlier rectangle that meets only the grown union stays apart.
        {kOptimize, {RectCLASS(7, -2, 9, 2), RectCLASS(0, 0, 5, 5), RectCLASS(4, 4, 10, 10)}, {{7, -2, 9, 2}, {0, 0, 10, 10}}},
        // The grown rectangle is scanned again and reaches one it missed.
        {kOptimize, {RectCLASS(0, 0, 2, 2), RectCLASS(5, 0, 7, 2), RectCLASS(1, 1, 6, 2)}, {{0, 0, 7, 2}}},
        {kMakeIdeal, {RectCLASS(0, 0, 10, 10), RectCLASS(5, 5, 15, 15)}, {{0, 0, 10, 5}, {0, 5, 15, 10}, {5, 10, 15, 15}}},
        {kMakeIdeal, {RectCLASS(0, 0, 2, 2), RectCLASS(2, 0, 4, 2)}, {{0, 0, 4, 2}}},
        {kMakeIdeal, {RectCLASS(0, 0, 2, 2), RectCLASS(0, 2, 2, 4)}, {{0, 0, 2, 4}}},
        // A band that goes on across a y keeps the y where it began.
        {kMakeIdeal, {RectCLASS(0, 0, 10, 10), RectCLASS(20, 5, 30, 15)}, {{0, 0, 10, 10}, {20, 5, 30, 15}}},
        {kMakeIdeal, {RectCLASS(-8, -8, -2, -2), RectCLASS(-4, -10, 0, -6)}, {{-4, -10, 0, -8}, {-8, -8, 0, -6}, {-8, -6, -2, -2}}},
        {kMakeIdeal, {RectCLASS(3, 4, 9, 7)}, {{3, 4, 9, 7}}},
        {kMakeIdeal, {}, {}},
    };
    for (const Case& c : cases) {
        // A list of none or one would otherwise hold all flags, and a reduction skips a list
        // marked ideal, so the case would test nothing.
        RectListCLASS list = ListOf(c.rects);
        list += RectListCLASS();  // clears the flags, also of a list of one
        (list.*c.reduce)();
        EXPECT_EQ(EdgesOf(list), c.result);
        // Optimize does not claim ideal, since its result can still overlap, as in the case with
        // (7,-2,9,2).
        EXPECT_EQ(FlagsOf(list), c.reduce == kOptimize ? 110 : 111);
    }
}

TEST(RectListTest, MakeIdealIgnoresRectanglesWithoutPoints)
{
    // An intersection's (0,0,0,0) leftover and upside-down rectangles hold
    // no point: none adds area or keeps a band open.
    RectListCLASS list = ListOf({RectCLASS(15, 20, 30, 30), RectCLASS(25, 0, 28, 2), RectCLASS(50, 50, 60, 60)});
    // (50,50,60,60) misses the clip and becomes (0,0,0,0); the other two lie inside it and stay
    // unchanged.
    list &= RectCLASS(0, 0, 40, 40);
    // Insert refuses zero width or height but accepts reversed edges, here top 10 above bottom 5,
    // so the sweep has to ignore them itself.
    list.Insert(RectCLASS(0, 10, 20, 5));
    list.Insert(RectCLASS(-6, -6, -9, -2));
    EXPECT_EQ(EdgesOf(list), (std::vector<Edges>{{15, 20, 30, 30}, {25, 0, 28, 2}, {0, 0, 0, 0}, {0, 10, 20, 5}, {-6, -6, -9, -2}}));
    list.MakeIdeal();
    EXPECT_EQ(EdgesOf(list), (std::vector<Edges>{{25, 0, 28, 2}, {15, 20, 30, 30}}));
}

TEST(RectListTest, ReductionsSkipAListMarkedIdeal)
{
    for (int reduction = 0; reduction < 2; ++reduction) {
        RectListCLASS list = ListOf({rcA, rcB});
        // The two rectangles overlap, so either reduction would change them. The flag alone makes
        // it return early, which means a caller that marks a list wrongly keeps the overlaps.
        list.MarkIdeal();
        if (reduction == 0)
            list.Optimize();
        else
            list.MakeIdeal();
        EXPECT_EQ(EdgesOf(list), (std::vector<Edges>{{0, 0, 3, 3}, {2, 2, 5, 5}}));
        EXPECT_EQ(FlagsOf(list), 111);
    }
}

TEST(RectListTest, FlagsOfUnionMoveCopyAndOffset)
{
    RectListCLASS one(rcA);
    // Adding a list clears the flags even when it brings no rectangles.
    one += RectListCLASS();
    EXPECT_EQ(FlagsOf(one), 0);
    EXPECT_EQ(EdgesOf(one | RectListCLASS(rcB)), (std::vector<Edges>{{0, 0, 3, 3}, {2, 2, 5, 5}}));

    RectListCLASS source = ListOf({rcB, rcC});
    RectListCLASS target;
    target.MoveFrom(source);  // an empty list takes the other's flags
    EXPECT_EQ(EdgesOf(target), (std::vector<Edges>{{2, 2, 5, 5}, {1, 1, 5, 3}}));
    EXPECT_EQ(FlagsOf(target), 0);
    EXPECT_TRUE(source.IsEmpty());
    // Moving the rectangles out leaves the source's flags as they were, unlike DeleteAll, which
    // sets them.
    EXPECT_EQ(FlagsOf(source), 0);

    RectListCLASS more(rcA);
    RectListCLASS other(rcD);
    // Both lists had all flags set, but appending to a list that is not empty clears them, as the
    // rectangles may now overlap.
    more.MoveFrom(other);
    EXPECT_EQ(FlagsOf(more), 0);

    RectListCLASS copy(target);
    EXPECT_EQ(FlagsOf(copy), 0);
    EXPECT_TRUE(copy == target);
    target.MarkIdeal();
    // Assignment takes over the flags with the rectangles, in both directions: 111 from target,
    // then 0 from more. A single rectangle assigned gives 111.
    copy = target;
    EXPECT_EQ(FlagsOf(copy), 111);
    copy = more;
    EXPECT_EQ(FlagsOf(copy), 0);
    copy = rcC;
    EXPECT_EQ(FlagsOf(copy), 111);
    EXPECT_TRUE(more > copy);
    EXPECT_FALSE(copy > more);

    more.MarkIdeal();
    // A shift by the same amount leaves the rectangles' relation to each other unchanged, so the
    // flags survive.
    more.Offset(PointCLASS(10, -1));
    EXPECT_EQ(EdgesOf(more), (std::vector<Edges>{{10, -1, 13, 2}, {14, -1, 16, 3}}));
    EXPECT_EQ(FlagsOf(more), 111);
}

TEST(RectListTest, AreaCountsOverlapsTwiceAndWrapsIn32Bits)
{
    // 9 + 9 = 18, although the two share one unit square.
    EXPECT_EQ(ListOf({rcA, rcB}).GetArea(), 18u);
    EXPECT_EQ(RectListCLASS().GetArea(), 0u);
    // 65536 * 65536 is 2^32, which wraps to 0, leaving just the 2 * 3 of the second rectangle.
    EXPECT_EQ(ListOf({RectCLASS(0, 0, 65536, 65536), RectCLASS(0, 0, 2, 3)}).GetArea(), 6u);
}

TEST(RectListTest, OperationsWithItselfReadTheListBeforeChangingIt)
{
    RectListCLASS list = ListOf({rcA, rcB});
    // The four results are A with A, A with B, B with A and B with B. Writing into the list while
    // still reading it would feed clipped rectangles to the later pairs.
    list &= std::as_const(list);
    EXPECT_EQ(EdgesOf(list), (std::vector<Edges>{{0, 0, 3, 3}, {2, 2, 3, 3}, {2, 2, 3, 3}, {2, 2, 5, 5}}));

    list = ListOf({rcA, rcB});
    list -= std::as_const(list);
    EXPECT_TRUE(list.IsEmpty());

    list = ListOf({rcA, rcB});
    list += list;
    EXPECT_EQ(list.GetCount(), 4u);
    // Moving a list into itself must neither empty it nor double it.
    list.MoveFrom(list);
    EXPECT_EQ(list.GetCount(), 4u);
}

// For random lists: Normalize and Optimize set their flags and keep every
// covered point; the sweep sets every flag and leaves disjoint rectangles
// covering exactly the points covered before; MakeBoundRect leaves one.
TEST(RectListTest, RandomListsKeepTheirPointsThroughTheSweep)
{
    // Points 0 to 20 are probed while no edge passes 20, so the last row and column are outside
    // every rectangle and would reveal one that grew too far.
    constexpr LONG kSpan = 21;
    for (unsigned seed = 1; seed <= 20; ++seed) {
        std::mt19937  random(seed);
        RectListCLASS list;
        for (int i = 0; i < 100; ++i) {
            const auto left = static_cast<LONG>(random() % (kSpan - 1));
            const auto top = static_cast<LONG>(random() % (kSpan - 1));
            // left is at most 19, so the modulus is at least 1, and right falls between left + 1
            // and 20. No rectangle is empty, so Insert takes all 100.
            const auto right = left + 1 + static_cast<LONG>(random() % static_cast<unsigned>(kSpan - 1 - left));
            const auto bottom = top + 1 + static_cast<LONG>(random() % static_cast<unsigned>(kSpan - 1 - top));
            list.Insert(RectCLASS(left, top, right, bottom));
        }
        // Returns how many rectangles hold the point, not just whether one does, so that the
        // sweep's result can be checked for overlaps too.
        auto covers = [](const RectListCLASS& rects, LONG x, LONG y) {
            int n = 0;
            for (SeqPos pos = rects.GetFirstPos(); pos != rects.NullPos(); pos = rects.GetNextPos(pos))
                n += rects.GetAtPos(pos).IsPtInRect(PointCLASS(x, y)) ? 1 : 0;
            return n;
        };

        // Normalize drops only rectangles inside others; Optimize may grow
        // the area, never shrink it.
        RectListCLASS normalized(list);
        normalized.Normalize();
        EXPECT_EQ(FlagsOf(normalized), 100);
        RectListCLASS optimized(list);
        optimized.Optimize();
        EXPECT_EQ(FlagsOf(optimized), 110);
        for (LONG y = 0; y < kSpan; ++y)
            for (LONG x = 0; x < kSpan; ++x) {
                ASSERT_EQ(covers(normalized, x, y) > 0, covers(list, x, y) > 0) << "seed " << seed;
                // One direction only: a point covered before must stay covered, but merging into a
                // bounding rectangle may add points.
                ASSERT_TRUE(covers(optimized, x, y) > 0 || covers(list, x, y) == 0) << "seed " << seed;
            }

        RectListCLASS ideal(list);
        ideal.MakeIdeal();
        EXPECT_EQ(FlagsOf(ideal), 111);
        for (LONG y = 0; y < kSpan; ++y)
            for (LONG x = 0; x < kSpan; ++x)
                ASSERT_EQ(covers(ideal, x, y), covers(list, x, y) > 0 ? 1 : 0) << "seed " << seed << " at " << x << "," << y;
        EXPECT_TRUE(ideal.GetRegion() == list.GetRegion());

        // All flags are already set here, and that must not keep MakeBoundRect from collapsing the
        // list.
        ideal.MakeBoundRect();
        EXPECT_EQ(ideal.GetCount(), 1u);
        EXPECT_EQ(FlagsOf(ideal), 111);
    }
}

}  // namespace
