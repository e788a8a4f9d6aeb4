/*
 * Exercises a list of rectangles kept sorted by left edge: where an added rectangle lands, what a
 * delete takes, and how the entries merge into horizontal bands. The tests fill fresh lists with
 * Add. The first two read the order back through LeftsOf, which walks positions until the null
 * one, and the third compares the bands built from the list.
 */
#include <gtest/gtest.h>

#include <array>
#include <initializer_list>
#include <utility>
#include <vector>

#include "lib/containers/tDynArray.h"
#include "lib/imaging/ActiveRectListCLASS.h"

namespace {

using Band = std::array<LONG, 3>;  // left, right, top

std::vector<LONG> LeftsOf(const ActiveRectListCLASS& list)
{
    std::vector<LONG> lefts;
    for (SeqPos pos = list.GetFirstPos(); pos != list.NullPos(); pos = list.GetNextPos(pos))
        lefts.push_back(list.GetAtPos(pos).Left());
    return lefts;
}

TEST(ActiveRectListTest, AddKeepsLeftOrderWithEqualLeftsInArrivalOrder)
{
    ActiveRectListCLASS list;
    for (LONG lLeft : {5, 1, 5, 3})
        EXPECT_TRUE(list.Add(RectCLASS(lLeft, 0, 10, lLeft)));  // bottom tells the two 5s apart
    EXPECT_EQ(LeftsOf(list), (std::vector<LONG>{1, 3, 5, 5}));
    EXPECT_EQ(list.PeekAt(2).Bottom(), 5);
    EXPECT_EQ(list.PeekAt(3).Bottom(), 5);
    EXPECT_EQ(list.GetCurrIndex(), 1u);  // the last added, left 3, is current

    list.Add(RectCLASS(-7, 0, 1, 1));
    list.Add(RectCLASS(5, 1, 9, 9));
    // With -7 at the front the earlier entries move up one place, and the new 5 goes behind its
    // equals, so it sits at index 5.
    EXPECT_EQ(LeftsOf(list), (std::vector<LONG>{-7, 1, 3, 5, 5, 5}));
    EXPECT_EQ(list.PeekAt(5), RectCLASS(5, 1, 9, 9));

    // Empty rectangles are taken and the flags are left alone.
    EXPECT_TRUE(list.Add(RectCLASS()));
    EXPECT_EQ(list.GetCount(), 7u);
    EXPECT_TRUE(list.IsNormalized() && list.IsOptimized() && list.IsIdeal());
}

TEST(ActiveRectListTest, DeleteRemovesOneEqualRectangleAtATime)
{
    ActiveRectListCLASS list;
    const RectCLASS     rc(2, 2, 4, 4);
    list.Add(rc);
    list.Add(RectCLASS(0, 0, 9, 9));
    list.Add(rc);
    EXPECT_TRUE(list.Delete(rc));
    EXPECT_EQ(list.GetCount(), 2u);
    EXPECT_TRUE(list.Delete(rc));
    // Both copies are gone by now, so a third delete answers false and leaves the rectangle with
    // left 0 in place.
    EXPECT_FALSE(list.Delete(rc));
    EXPECT_EQ(LeftsOf(list), (std::vector<LONG>{0}));
}

TEST(ActiveRectListTest, BandsAreTheMaximalCoveredIntervals)
{
    struct Case {
        std::vector<std::pair<LONG, LONG>> extents;  // left, right of each active rectangle
        std::vector<Band>                  bands;
    };
    // Touching edges join, so 0-10 and 10-20 give 0-20, while 10 and 11 leave a gap. A band
    // reaches to the largest right edge so far, not the latest: in 0-30, 5-10, 12-40 the 12 lies
    // past 10 but before 30, so all three give 0-40.
    const Case cases[] = {
        {{{0, 10}, {5, 8}, {10, 20}, {25, 30}}, {{0, 20, 7}, {25, 30, 7}}},
        {{{0, 10}, {11, 20}}, {{0, 10, 7}, {11, 20, 7}}},
        {{{0, 10}, {10, 20}}, {{0, 20, 7}}},
        {{{0, 30}, {5, 10}, {12, 40}}, {{0, 40, 7}}},
        {{{-9, -5}}, {{-9, -5, 7}}},
        {{}, {}},
    };
    RectCLASS rcEdge;
    for (const Case& c : cases) {
        ActiveRectListCLASS list;
        for (const auto& [lLeft, lRight] : c.extents)
            list.Add(RectCLASS(lLeft, 0, lRight, 10));
        tDynArray<RectBandCLASS> bands(4, 0, ulDEFAULT_GROW);
        bands.InsertLast(RectBandCLASS(100, 200, 3));  // replaced by the call
        // The 7 given to the edge comes back as the top of the bands, although the rectangles
        // themselves start at 0.
        list.GetBands(bands, RectEdgeCLASS(&rcEdge, 7, TRUE));
        std::vector<Band> got;
        for (ULONG i = 0; i < bands.GetCount(); ++i)
            got.push_back({bands.PeekAt(i).m_lLeft, bands.PeekAt(i).m_lRight, bands.PeekAt(i).m_lTop});
        EXPECT_EQ(got, c.bands);
    }
}

}  // namespace
