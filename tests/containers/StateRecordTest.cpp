/*
 * Pins the byte layout of three small state records and the way linked lists compare them. The
 * first test stores records into arrays of the exact size, checks the bytes and loads two of them
 * back. The second fills lists with records that differ only behind the first field.
 */
#include <gtest/gtest.h>

#include <array>

#include "lib/containers/IconStateRecord.h"
#include "lib/containers/PlayAssetRecord.h"
#include "lib/containers/TimerRecord.h"
#include "lib/containers/tLinkedList.h"

namespace {

TEST(StateRecordTest, StoredFormsAreLittleEndianAndPacked)
{
    // Two four-byte numbers and a flag byte make nine, with no padding; -2 is stored as FE FF FF
    // FF.
    std::array<BYTE, 9> play{};
    PlayAssetRecord{-2, 0x01020304, 1}.Store(play);
    EXPECT_EQ(play, (std::array<BYTE, 9>{0xFE, 0xFF, 0xFF, 0xFF, 0x04, 0x03, 0x02, 0x01, 0x01}));
    PlayAssetRecord playBack;
    ASSERT_TRUE(playBack.Load(play));
    EXPECT_EQ(playBack.lAssetRefId, -2);
    EXPECT_EQ(playBack.ulPositionMs, 0x01020304u);
    EXPECT_EQ(playBack.byFlag, 1);

    std::array<BYTE, 9> timer{};
    TimerRecord{0x80000001u, 500, 1}.Store(timer);
    // 500 is 0x1F4, hence F4 01 00 00.
    EXPECT_EQ(timer, (std::array<BYTE, 9>{0x01, 0x00, 0x00, 0x80, 0xF4, 0x01, 0x00, 0x00, 0x01}));
    TimerRecord timerBack;
    ASSERT_TRUE(timerBack.Load(timer));
    EXPECT_EQ(timerBack.ulTimerId, 0x80000001u);

    std::array<BYTE, 5> icon{};
    IconStateRecord{300, 1}.Store(icon);
    EXPECT_EQ(icon, (std::array<BYTE, 5>{0x2C, 0x01, 0x00, 0x00, 0x01}));

    // A short record is refused and the record keeps its values.
    IconStateRecord iconBack{7, 0};
    // Four of the five bytes: the flag is missing.
    EXPECT_FALSE(iconBack.Load(std::span<const BYTE>(icon.data(), 4)));
    EXPECT_EQ(iconBack.lIconId, 7);
    EXPECT_FALSE(playBack.Load(std::span<const BYTE>(play.data(), 8)));
}

// Record lists compare by the first field alone, signed or unsigned by type.
TEST(StateRecordTest, ListsCompareByTheFirstField)
{
    tLinkedList<PlayAssetRecord> a, b;
    a.InsertLast({5, 100, 0});
    a.InsertLast({-1, 200, 1});
    b.InsertLast({5, 999, 1});
    b.InsertLast({-1, 0, 0});
    // Positions and flags differ, but the ids 5 and -1 match in order.
    EXPECT_TRUE(a == b);
    EXPECT_TRUE(a.Find({-1, 12345, 0}));
    EXPECT_FALSE(a.IsGreaterItem({-1, 0, 0}, {1, 0, 0}));
    a.Sort();
    EXPECT_EQ(a.GetFirst().lAssetRefId, -1);

    tLinkedList<TimerRecord> timers;
    // Read as signed, 0x80000001 would be negative and not greater than 1.
    EXPECT_TRUE(timers.IsGreaterItem({0x80000001u, 0, 0}, {1, 0, 0}));
    tLinkedList<IconStateRecord> icons;
    EXPECT_FALSE(icons.IsGreaterItem({-1, 0}, {1, 0}));
}

}  // namespace
