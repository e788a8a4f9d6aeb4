#include <gtest/gtest.h>

#include "lib/containers/tDynArray.h"
#include "lib/containers/tLinkedList.h"
#include "lib/containers/tSortedList.h"
#include "lib/core/MilliSecCLASS.h"
#include "lib/core/StrNullCLASS.h"
#include "tests/containers/SeqTestSupport.h"

// Element types of the catalogues that exist in the lower folders: each
// instance takes its storage kind and order from its element type.
namespace {

using seqsupport::Items;

TEST(InstanceTest, StorageKindFollowsTheElementType)
{
    static_assert(tSeqItem<LONG>::bWORD_STORAGE);
    static_assert(tSeqItem<ULONG>::bWORD_STORAGE);
    static_assert(tSeqItem<LONG*>::bWORD_STORAGE);
    static_assert(!tSeqItem<MilliSecCLASS>::bWORD_STORAGE);
    static_assert(!tSeqItem<StrNullCLASS>::bWORD_STORAGE);
    SUCCEED();
}

TEST(InstanceTest, OrdersAreSignedOrUnsignedByType)
{
    tLinkedList<LONG>  longs;
    tLinkedList<ULONG> ulongs;
    EXPECT_FALSE(longs.IsGreaterItem(-1, 1));
    EXPECT_TRUE(ulongs.IsGreaterItem(0xFFFFFFFFu, 1));

    tLinkedList<MilliSecCLASS> durations;
    durations.InsertLast(MilliSecCLASS(0xFFFFFFFFu));
    durations.InsertLast(MilliSecCLASS(0));
    durations.Sort();
    EXPECT_EQ(durations.GetLast().Get(), 0xFFFFFFFFu);

    tDynArray<BYTE> indexes(2, 0, ulDEFAULT_GROW);
    EXPECT_TRUE(indexes.IsGreaterItem(255, 1));

    // Pointers order as unsigned addresses.
    LONG               alTargets[2] = {};
    tLinkedList<LONG*> pointers;
    EXPECT_TRUE(pointers.IsGreaterItem(&alTargets[1], &alTargets[0]));
}

TEST(InstanceTest, StringListsUseTheStringComparisons)
{
    tSortedList<StrNullCLASS> names;
    for (const CHAR* psz : {"delta", "Alpha", "alpha", ""})
        names.Add(psz);
    EXPECT_TRUE(Items(names) == (std::vector<StrNullCLASS>{"", "Alpha", "alpha", "delta"}));
    EXPECT_TRUE(names.Find("alpha"));
    EXPECT_FALSE(names.Find("ALPHA"));
    names.GetFirstRef() = "changed";
    EXPECT_STREQ(names.GetFirst(), "");
}

}  // namespace
