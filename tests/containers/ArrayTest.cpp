/*
 * Checks the array containers over caller-owned, fixed and growing storage: insertion, deletion,
 * growth, binary search and out-of-range access. Items() turns an array into a vector, so contents
 * are compared apart from capacity and current position. Several tests run a chain of operations
 * on one array, so the expected values depend on the order of the calls before them. Those that
 * wrap a local block also look at the raw slots to see what was written outside the items.
 */
#include <gtest/gtest.h>

#include "lib/containers/tDynArray.h"
#include "lib/containers/tStaticArray.h"
#include "tests/containers/SeqTestSupport.h"
#include "tests/support/TestSupport.h"

namespace {

using seqsupport::Items;

// Deletion closes the gap, writes T() into the vacated slot and never touches
// a slot that was not an item.
TEST(ArrayTest, DeletionVacatesTheLastSlotOnly)
{
    // Nine of the ten slots are items; the final 1 is spare and must survive the deletions.
    LONG         alBlock[10] = {1, 10, 30, 20, 9, 8, 7, 40, 80, 1};
    tArray<LONG> arr(alBlock, 9, 10);
    EXPECT_TRUE(arr.DeleteAt(0));
    EXPECT_EQ(Items(arr), (std::vector<LONG>{10, 30, 20, 9, 8, 7, 40, 80}));
    // Nine items became eight, so slot 8 is the vacated one.
    EXPECT_EQ(alBlock[8], 0);
    EXPECT_TRUE(arr.DeleteLast());
    EXPECT_EQ(alBlock[7], 0);
    EXPECT_EQ(alBlock[9], 1);
    // Index 3 now holds 9, which is the item missing from the next expected list.
    arr.GoTo(3);
    EXPECT_TRUE(arr.DeleteCurr());
    EXPECT_EQ(Items(arr), (std::vector<LONG>{10, 30, 20, 8, 7, 40}));
    // Index 6 equals the count, one past the last item.
    EXPECT_FALSE(arr.DeleteAt(6));
    EXPECT_FALSE(arr.DeleteAt(ulITEM_NOT_FOUND));
    EXPECT_EQ(arr.GetCount(), 6u);
}

TEST(ArrayTest, ConstructorRefusesBadStorage)
{
    LONG al[4] = {};
    struct Case {
        LONG* pData;
        ULONG ulCount;
        ULONG ulCapacity;
    };
    // The rows are null storage, zero capacity, and a count above the capacity. In each case the
    // array ends up with no capacity, so a later insertion fails instead of writing.
    for (const Case& c : {Case{nullptr, 0, 4}, Case{al, 0, 0}, Case{al, 5, 4}}) {
        tArray<LONG> arr(c.pData, c.ulCount, c.ulCapacity);
        EXPECT_EQ(arr.GetCapacity(), 0u);
        EXPECT_EQ(arr.GetCount(), 0u);
        EXPECT_FALSE(arr.InsertFirst(1));
    }
}

// A full fixed array drops its last item on an insertion inside it, and
// refuses one at its capacity.
TEST(ArrayTest, FullFixedArrayDropsItsLastItem)
{
    tStaticArray<LONG, 3> arr;
    for (LONG l : {1, 2, 3})
        EXPECT_TRUE(arr.InsertLast(l));
    EXPECT_TRUE(arr.IsFull());
    // Appending would insert at index 3, the capacity, so it is refused, while InsertFirst has
    // room once the 3 falls off the end.
    EXPECT_FALSE(arr.InsertLast(4));
    EXPECT_FALSE(arr.Add(4));
    EXPECT_TRUE(arr.InsertFirst(0));
    EXPECT_EQ(Items(arr), (std::vector<LONG>{0, 1, 2}));
    EXPECT_EQ(arr.GetCurrIndex(), 0u);
    EXPECT_FALSE(arr.InsertAt(3, 9));
    EXPECT_FALSE(arr.SetCapacity(10));
    EXPECT_EQ(arr.GetCapacity(), 3u);

    // The first sum holds 0, 1, 2. Adding arr again would make six items for five slots, so the
    // last 2 is lost.
    tStaticArray<LONG, 5> arrSum = tStaticArray<LONG, 5>() + arr;
    arrSum = arrSum + arr;
    EXPECT_EQ(Items(arrSum), (std::vector<LONG>{0, 1, 2, 0, 1}));
}

// Inserting beyond the count turns the skipped slots into items with whatever they already held.
TEST(ArrayTest, InsertPastTheCountKeepsTheSlotsBetween)
{
    LONG         alBlock[10] = {10, 9, 8, 7, 6, 5, 4, 3, 2, 1};
    tArray<LONG> arr(alBlock, 2, 10);
    // The count goes from 2 to 6: slots 2 to 4 keep 8, 7 and 6, and slot 5 changes from 5 to 99.
    EXPECT_TRUE(arr.InsertAt(5, 99));
    EXPECT_EQ(Items(arr), (std::vector<LONG>{10, 9, 8, 7, 6, 99}));
    EXPECT_EQ(arr.GetCurrIndex(), 5u);
    // Deleting by position answers where the following item now stands: none after the last, and 1
    // after removing the 9, where 8 has moved in.
    EXPECT_EQ(arr.DeleteAtPos(arr.GetLastPos()), arr.NullPos());
    EXPECT_EQ(arr.DeleteAtPos(1), SeqPos{1});
    EXPECT_EQ(arr.PeekAt(1), 8);
}

// The growth rule with the default step: count/8 held between 4 and 1024.
TEST(ArrayTest, FullGrowingArrayGrowsByTheDefaultStep)
{
    struct Case {
        ULONG ulFull;
        ULONG ulGrown;
    };
    // For 16, count/8 is 2 and is raised to 4, giving 20; for 80 it is 10, giving 90; for 10000 it
    // is 1250 and is cut to 1024, giving 11024.
    for (const Case& c : {Case{1, 5}, Case{16, 20}, Case{40, 45}, Case{80, 90}, Case{10000, 11024}}) {
        tDynArray<LONG> arr(c.ulFull, c.ulFull, ulDEFAULT_GROW);
        ASSERT_EQ(arr.GetCount(), c.ulFull);
        EXPECT_TRUE(arr.InsertLast(1));
        EXPECT_EQ(arr.GetCapacity(), c.ulGrown) << c.ulFull;
        EXPECT_EQ(arr.GetCount(), c.ulFull + 1);
    }
}

TEST(ArrayTest, IndexAccessGrowsToTheIndex)
{
    tDynArray<LONG> arr(1, 0, ulDEFAULT_GROW);
    arr[0] = 7;
    EXPECT_EQ(arr.GetCapacity(), 1u);
    EXPECT_EQ(arr.GetCount(), 1u);
    // The one slot is in use, so the default step of 4 takes the capacity to 5.
    arr[1] = 8;
    EXPECT_EQ(arr.GetCapacity(), 5u);
    EXPECT_EQ(arr.GetCount(), 2u);
    // A step of 4 would reach just 9 slots, too few for index 10, so the capacity becomes exactly
    // 11.
    arr[10] = 9;
    EXPECT_EQ(arr.GetCapacity(), 11u);
    EXPECT_EQ(arr.GetCount(), 11u);
    EXPECT_EQ(arr.GetCurrIndex(), 10u);
    EXPECT_FALSE(arr.IsFull());
    EXPECT_TRUE(arr.Grow(100));
    EXPECT_GE(arr.GetCapacity(), 100u);
}

TEST(ArrayTest, SetCapacityKeepsTheFirstItems)
{
    tDynArray<LONG> arr(2, 0, ulDEFAULT_GROW);
    for (LONG l = 0; l < 100; ++l)
        arr.InsertLast(l);
    arr.GoTo(60);
    struct Case {
        ULONG ulCapacity;
        ULONG ulCount;
        ULONG ulCurr;
    };
    // The rows share one array and must run in this order. Shrinking to 40 cuts off item 60 and
    // with it the current position, and growing from 1 to 400 brings back neither items nor
    // position.
    for (const Case& c : {Case{9999, 100, 60}, Case{40, 40, ulITEM_NOT_FOUND}, Case{1, 1, ulITEM_NOT_FOUND},
                          Case{400, 1, ulITEM_NOT_FOUND}}) {
        EXPECT_TRUE(arr.SetCapacity(c.ulCapacity));
        EXPECT_EQ(arr.GetCapacity(), c.ulCapacity);
        EXPECT_EQ(arr.GetCount(), c.ulCount);
        EXPECT_EQ(arr.GetCurrIndex(), c.ulCurr);
        EXPECT_EQ(arr.PeekAt(0), 0);
    }
    // Asking for the capacity the array already has answers FALSE.
    EXPECT_FALSE(arr.SetCapacity(400));
}

TEST(ArrayTest, GrowBlocksZeroRefusesEveryInsertWhenFull)
{
    for (ULONG ulGrow : {0u, 1u, ulDEFAULT_GROW}) {
        tDynArray<LONG> arr(3, 3, ulGrow);
        Boolean         bGrows = ulGrow != 0;
        EXPECT_EQ(arr.InsertFirst(1), bGrows);
        EXPECT_EQ(arr.InsertLast(2), bGrows);
        EXPECT_EQ(arr.InsertAt(0, 3), bGrows);
        EXPECT_EQ(arr.GetCount(), bGrows ? 6u : 3u);
        // With a step of 1, three insertions into a full array of three add one slot apiece,
        // ending at 6.
        if (ulGrow == 1) {
            EXPECT_EQ(arr.GetCapacity(), 6u);
        }
    }
}

// Binary search: the first equal item that halving meets.
TEST(ArrayTest, BinaryGetPosTable)
{
    struct Case {
        std::vector<LONG> items;
        LONG              lKey;
        SeqPos            pos;
    };
    const SeqPos none = ARRAY_NULL_POS;
    // Among equal items the answer is the first midpoint that matches, not the lowest index: four
    // 1s have indexes 0 to 3, whose midpoint rounds down to 1.
    const Case   cases[] = {
          {{1, 2, 4, 8}, 1, 0},
          {{1, 2, 4, 8}, 4, 2},
          {{1, 2, 4, 8}, 8, 3},
          {{1, 2, 4, 8}, 7, none},
          {{1, 2, 4, 8}, 0, none},
          {{1, 2, 4, 8}, 9, none},
          {{1, 1, 1, 1}, 1, 1},
          {{4, 4, 4}, 4, 1},
          {{}, 7, none},
          {{1, 2, 3, 4, 6, 8, 9, 12, 15, 20, 22}, 4, 3},
          {{1, 2, 3, 4, 6, 8, 9, 12, 15, 20, 22}, 22, 10},
          {{1, 2, 3, 4, 6, 8, 9, 12, 15, 20, 22}, 7, none},
    };
    for (const Case& c : cases) {
        tDynArray<LONG> arr(20, 0, ulDEFAULT_GROW);
        for (LONG item : c.items)
            arr.InsertLast(item);
        arr.GoFirst();
        // Searching must not move the current position, whether or not the key is found.
        ULONG ulCurr = arr.GetCurrIndex();
        EXPECT_EQ(arr.BinaryGetPos(c.lKey), c.pos) << c.lKey;
        EXPECT_EQ(arr.BinaryFind(c.lKey), c.pos != none);
        EXPECT_EQ(arr.GetCurrIndex(), ulCurr);
    }
}

// A queue of pointers gives storage back once it has grown past 200 slots and
// fallen below 100 items.
TEST(ArrayTest, MessageListTrimmingKeepsEveryItem)
{
    constexpr ULONG  ulRECOMMENDED_MAX = 100;
    tDynArray<void*> arr(ulRECOMMENDED_MAX, 0, ulDEFAULT_GROW);
    // The array stores pointers into this block, so its addresses identify the items after
    // trimming.
    LONG             alTargets[250];
    for (LONG& l : alTargets)
        arr.InsertLast(&l);
    EXPECT_GT(arr.GetCapacity(), 200u);
    while (arr.GetCount() > 90)
        arr.DeleteFirst();
    if (arr.GetCapacity() > 200 && arr.GetCount() < ulRECOMMENDED_MAX) {
        EXPECT_TRUE(arr.SetCapacity(ulRECOMMENDED_MAX));
    }
    EXPECT_EQ(arr.GetCapacity(), ulRECOMMENDED_MAX);
    ASSERT_EQ(arr.GetCount(), 90u);
    // Deleting from the front until 90 of 250 remain drops the first 160, so item i is target 160
    // + i.
    for (ULONG i = 0; i < 90; ++i)
        EXPECT_EQ(arr.PeekAt(i), &alTargets[160 + i]);
}

// A count set past the capacity, and a reference past a fixed capacity, are
// reported and never reach outside the slots.
TEST(ArrayTest, OutOfRangeAccessStaysInsideTheStorage)
{
    // The slots sit between marker values, so a write just outside them would show up below.
    struct Guarded {
        LONG alBefore[2] = {-1, -1};
        LONG alSlots[4] = {1, 2, 3, 4};
        LONG alAfter[2] = {-1, -1};
    } block;
    tArray<LONG>               arr(block.alSlots, 2, 4);
    testsupport::ExpectAsserts reports;
    arr.SetCount(9);
    // The requested 9 is held to the capacity, which makes slots 2 and 3 items as well.
    EXPECT_EQ(arr.GetCount(), 4u);
    arr.PeekAtRef(4) = 77;
    arr[6] = 78;
    arr.GetAtPosRef(5) = 79;
    arr.SwapAtPos(0, 8);
    EXPECT_EQ(arr.GetCount(), 4u);
    EXPECT_FALSE(arr.HaveCurr());
    arr.GetCurrRef() = 80;
    EXPECT_EQ(arr.PeekAt(9), 0);
    // Seven calls so far were out of range: SetCount, three references, the swap, the missing
    // current item and PeekAt(9).
    EXPECT_EQ(reports.Count(), 7u);
    EXPECT_EQ(block.alBefore[0], -1);
    EXPECT_EQ(block.alBefore[1], -1);
    EXPECT_EQ(block.alAfter[0], -1);
    EXPECT_EQ(block.alAfter[1], -1);
    EXPECT_EQ(Items(arr), (std::vector<LONG>{1, 2, 3, 4}));

    tDynArray<LONG> arrHuge(1, 0, ulDEFAULT_GROW);
    arrHuge.PeekAtRef(0xFFFFFFF0u) = 1;
    EXPECT_FALSE(arrHuge.InsertAt(tDynArray<LONG>::ulMAX_CAPACITY, 1));
    EXPECT_FALSE(arrHuge.SetCapacity(tDynArray<LONG>::ulMAX_CAPACITY + 1));
    EXPECT_EQ(arrHuge.GetCapacity(), 1u);
    // The count rises by one over the last three requests: the refused InsertAt and SetCapacity
    // answer FALSE.
    EXPECT_EQ(reports.Count(), 8u);

    // A grow step of 0 makes this array fixed, so index 5 cannot be reached by growing.
    tDynArray<LONG> arrFixed(2, 0, 0);
    arrFixed.PeekAtRef(5) = 1;
    EXPECT_EQ(arrFixed.GetCount(), 0u);
    EXPECT_FALSE(arrFixed.GoTo(5));
    EXPECT_EQ(reports.Count(), 9u);
}

}  // namespace
