/*
 * Checks that the containers take their storage and their order from the element type alone.
 * Compile-time checks pin which types are stored as plain words, and the run-time tests then ask
 * lists and arrays of those types to compare, sort and find. Copies, signedness, string comparison
 * and the fade order are each observed through container calls, so a change to an element's traits
 * or operators shows up here.
 */
#include <gtest/gtest.h>

#include "lib/containers/tDynArray.h"
#include "lib/containers/tLinkedList.h"
#include "lib/containers/tSortedList.h"
#include "lib/core/FadeCLASS.h"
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
    // The same bit pattern decides both lines: 0xFFFFFFFF is -1 as a signed word and so below 1,
    // but as an unsigned word it is above 1.
    EXPECT_FALSE(longs.IsGreaterItem(-1, 1));
    EXPECT_TRUE(ulongs.IsGreaterItem(0xFFFFFFFFu, 1));

    tLinkedList<MilliSecCLASS> durations;
    durations.InsertLast(MilliSecCLASS(0xFFFFFFFFu));
    durations.InsertLast(MilliSecCLASS(0));
    durations.Sort();
    EXPECT_EQ(durations.GetLast().Get(), 0xFFFFFFFFu);

    // Read as a signed byte, 255 would be -1 and this comparison would fail.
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
    // A list built without arguments refuses references, so this write misses the stored item and
    // the first name stays empty.
    names.GetFirstRef() = "changed";
    EXPECT_STREQ(names.GetFirst(), "");
}

// A movie's fades: whole objects, equal in every field, ordered by track.
TEST(InstanceTest, FadeListsCompareWholeFadesAndOrderByTrack)
{
    static_assert(!tSeqItem<FadeCLASS>::bWORD_STORAGE);
    FadeCLASS fadeIn;
    fadeIn.SetTrack(2);
    fadeIn.SetDuration(4000);
    FadeCLASS fadeOut(fadeIn);
    fadeOut.SetFadeKind(FadeCLASS::Fade_Out);
    FadeCLASS fadeTrack1;
    fadeTrack1.SetTrack(1);
    fadeTrack1.SetFadeKind(FadeCLASS::Fade_Out);

    tLinkedList<FadeCLASS> fades;
    EXPECT_FALSE(fades.IsEqualItem(fadeIn, fadeOut));
    EXPECT_FALSE(fades.IsGreaterItem(fadeOut, fadeIn)) << "the kind does not order";
    EXPECT_TRUE(fades.IsGreaterItem(fadeIn, fadeTrack1));
    fades.InsertLast(fadeIn);
    fades.InsertLast(fadeTrack1);
    EXPECT_TRUE(fades.Find(fadeIn));
    EXPECT_FALSE(fades.Find(fadeOut));
    fades.Sort();
    EXPECT_EQ(fades.GetFirst().GetTrack(), 1u);
    // After the sort the last fade is the copy of fadeIn. Changing its kind makes it equal to
    // fadeOut in every field, while fadeIn itself keeps its own kind.
    fades.GetLastRef().SetFadeKind(FadeCLASS::Fade_Out);
    EXPECT_TRUE(fades.Find(fadeOut)) << "the list holds its own copies";
    EXPECT_EQ(fadeIn.GetFadeKind(), FadeCLASS::Fade_In);
}

}  // namespace
