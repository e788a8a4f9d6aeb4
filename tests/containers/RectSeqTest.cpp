/*
 * Tests how rectangles, edges and bands behave as container elements. Each type compares only some
 * of its fields, so the tests use pairs that differ in the ignored ones. The array tests also read
 * a slot beyond the count, which must look like a new element.
 */
#include <gtest/gtest.h>

#include "lib/containers/RectBandCLASS.h"
#include "lib/containers/RectEdgeCLASS.h"
#include "lib/containers/tDynArray.h"
#include "lib/containers/tLinkedList.h"
#include "lib/core/RectCLASS.h"
#include "tests/containers/SeqTestSupport.h"

namespace {

TEST(RectSeqTest, RectanglesCompareAllCoordinatesAndOrderByLeft)
{
    tLinkedList<RectCLASS> list;
    EXPECT_TRUE(list.IsGreaterItem(RectCLASS(5, 0, 6, 1), RectCLASS(4, 100, 200, 300)));
    EXPECT_FALSE(list.IsEqualItem(RectCLASS(1, 2, 3, 4), RectCLASS(1, 2, 3, 5)));
    // The two differ only in the last coordinate, so they are unequal, yet neither is greater: the
    // order looks at the left side alone.
    EXPECT_FALSE(list.IsGreaterItem(RectCLASS(1, 2, 3, 4), RectCLASS(1, 2, 3, 5)));
    EXPECT_FALSE(list.IsGreaterItem(RectCLASS(1, 2, 3, 5), RectCLASS(1, 2, 3, 4)));

    RectCLASS rc(30, 0, 40, 10);
    list.InsertLast(rc);
    list.InsertLast(RectCLASS(-5, 0, 0, 10));
    list.InsertLast(RectCLASS(10, 0, 20, 10));
    rc.Left() = 99;  // the list holds its own copy
    list.Sort();
    EXPECT_EQ(list.GetFirst().Left(), -5);
    EXPECT_EQ(list.GetLast().Left(), 30);
    EXPECT_TRUE(list.Find(RectCLASS(10, 0, 20, 10)));
    EXPECT_FALSE(list.Find(RectCLASS(10, 0, 20, 11)));
}

TEST(RectSeqTest, EdgesCompareByYAndSortAscending)
{
    RectEdgeCLASS edge;
    EXPECT_EQ(edge.GetRect(), nullptr);
    EXPECT_EQ(edge.GetY(), -2147483647);
    EXPECT_FALSE(edge.IsTop());
    RectCLASS rc(0, 0, 1, 1);
    edge.SetRect(&rc);
    // A null rectangle is ignored, so the edge keeps the one it had.
    edge.SetRect(nullptr);
    EXPECT_EQ(edge.GetRect(), &rc);

    RectCLASS other(5, 5, 6, 6);
    // Edges are equal when their Y matches, whatever their rectangle or top flag.
    EXPECT_TRUE(RectEdgeCLASS(&rc, 5, TRUE) == RectEdgeCLASS(&other, 5, FALSE));

    tDynArray<RectEdgeCLASS> edges(4, 0, ulDEFAULT_GROW);
    // Writing to the index equal to the count adds an item. Four writes just fill the capacity of
    // 4, so the array doesn't grow.
    for (LONG lY : {5, -3, 5, 0})
        edges[edges.GetCount()] = RectEdgeCLASS(&rc, lY, TRUE);
    EXPECT_EQ(edges.GetCapacity(), 4u);
    edges.SortRange(edges.GetFirstPos(), edges.GetLastPos(), edges.GetCount(), Sort_OrderAscending);
    std::vector<LONG> ys;
    for (ULONG i = 0; i < edges.GetCount(); ++i)
        ys.push_back(edges.PeekAt(i).GetY());
    EXPECT_EQ(ys, (std::vector<LONG>{-3, 0, 5, 5}));
    edges.DeleteFirst();
    // Three edges remain, so index 3 is the slot the deletion vacated. It must hold a blank edge
    // and not the old Y of 5.
    EXPECT_EQ(edges.PeekAt(3).GetY(), RectEdgeCLASS::lNO_EDGE_Y);
}

TEST(RectSeqTest, BandsCompareByLeftAndRight)
{
    tDynArray<RectBandCLASS> bands(2, 0, ulDEFAULT_GROW);
    // The third value, 0 against 50, takes no part in equality.
    EXPECT_TRUE(bands.IsEqualItem(RectBandCLASS(2, 9, 0), RectBandCLASS(2, 9, 50)));
    EXPECT_FALSE(bands.IsEqualItem(RectBandCLASS(2, 9, 0), RectBandCLASS(2, 10, 0)));
    // Left alone decides the order here: 3 is above 2 although the right side, 0, is below 100.
    EXPECT_TRUE(bands.IsGreaterItem(RectBandCLASS(3, 0, 0), RectBandCLASS(2, 100, 0)));
    bands.InsertLast(RectBandCLASS(1, 2, 3));
    bands.DeleteFirst();
    EXPECT_EQ(bands.PeekAt(0).m_lTop, 0);
    EXPECT_EQ(bands.PeekAt(0).m_lRight, 0);
}

}  // namespace
