/*
 * Checks how the dynamic array counts, compares and orders palette entries and bytes, the two
 * element types used here, through its subscript, its raw storage and its sort test.
 */
#include <gtest/gtest.h>

#include "lib/containers/tDynArray.h"
#include "lib/imaging/LogPaletteCLASS.h"

namespace {

TEST(PaletteEntryArray, EntriesWrittenIntoTheStorageReadBackThroughTheSubscript)
{
    tDynArray<PALETTEENTRY> entries(4, 0, ulDEFAULT_GROW);
    EXPECT_EQ(entries.GetCount(), 0u);
    for (BYTE i = 0; i < 4; ++i)
        entries.GetBufferPtr()[i] = {i, static_cast<BYTE>(i + 10), static_cast<BYTE>(i + 20), 0};
    EXPECT_EQ(entries.GetCount(), 0u);
    EXPECT_EQ(entries[3], (PALETTEENTRY{3, 13, 23, 0}));
    // Writing through the buffer left the count at 0; reading index 3 raises it to 3 + 1 and keeps
    // the entries already stored.
    EXPECT_EQ(entries.GetCount(), 4u);
    EXPECT_EQ(entries.GetCurrIndex(), 3u);
    EXPECT_EQ(entries[0], (PALETTEENTRY{0, 10, 20, 0}));
}

TEST(PaletteEntryArray, EntriesCompareByAllBytesAndOrderByBlue)
{
    using Item = tSeqItem<PALETTEENTRY>;
    const PALETTEENTRY base = {1, 2, 3, 4};
    for (const PALETTEENTRY other : {PALETTEENTRY{9, 2, 3, 4}, PALETTEENTRY{1, 9, 3, 4}, PALETTEENTRY{1, 2, 3, 9}}) {
        EXPECT_FALSE(Item::IsEqual(base, other));
        EXPECT_FALSE(Item::IsGreater(base, other));
        EXPECT_FALSE(Item::IsGreater(other, base));
        // Both insertion orders are tried: entries with equal blue tie, and a tie passes as
        // ascending but not as descending.
        for (int order = 0; order < 2; ++order) {
            tDynArray<PALETTEENTRY> pair(2, 0, ulDEFAULT_GROW);
            pair.InsertLast(order ? other : base);
            pair.InsertLast(order ? base : other);
            EXPECT_TRUE(pair.IsSorted(Sort_OrderAscending));
            EXPECT_FALSE(pair.IsSorted(Sort_OrderDescending));
        }
    }
    EXPECT_TRUE(Item::IsGreater(PALETTEENTRY{0, 0, 200, 0}, PALETTEENTRY{255, 0, 100, 0}));
}

TEST(ColorIndexMap, BytesOrderUnsigned)
{
    tDynArray<BYTE> map(2, 0, ulDEFAULT_GROW);
    map[0] = 255;
    map[1] = 1;
    EXPECT_EQ(map.GetCount(), 2u);
    // As a signed byte 255 would be -1 and sort below 1.
    EXPECT_TRUE(tSeqItem<BYTE>::IsGreater(map[0], map[1]));
    EXPECT_FALSE(map.IsSorted(Sort_OrderAscending));
    EXPECT_TRUE(map.IsSorted(Sort_OrderDescending));
}

}  // namespace
