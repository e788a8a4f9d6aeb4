/*
 * Checks the fixed-size blocks through which objects save and load their fields. A writer collects
 * fields for one numbered block, high byte first, and the unused rest of the block is zero. A
 * reader takes fields from such a block in order and answers zero once the data runs out. Fields
 * that do not fit are left out whole, never split.
 */
#include <gtest/gtest.h>

#include "lib/core/StashBufferCLASS.h"
#include "tests/support/MemoryStashStream.h"

namespace {

using testsupport::MemoryStashStream;
using Bytes = std::vector<BYTE>;

TEST(StashWrite, WritesTheWholeBlockBigEndianWithZeroFill)
{
    MemoryStashStream stream;
    {
        // The inner braces end the writer's life before the field is checked, so the test sees
        // what the stream holds once the writer is gone.
        StashWriteCLASS sw(&stream, 1, 16);
        for (LONG l : {1, 2, 3, 4})
            sw.WriteLong(l);
    }
    EXPECT_EQ(stream.Field(1), (Bytes{0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0, 4}));
    {
        StashWriteCLASS sw(&stream, 2, 8);
        sw.WriteShort(0x1234);
    }
    EXPECT_EQ(stream.Field(2), (Bytes{0x12, 0x34, 0, 0, 0, 0, 0, 0}));
    {
        StashWriteCLASS sw(&stream, 3, 8);
        sw.WriteDouble(1.0);
    }
    EXPECT_EQ(stream.Field(3), (Bytes{0x3F, 0xF0, 0, 0, 0, 0, 0, 0}));
}

TEST(StashWrite, DropsFieldsThatDoNotFitAndClampsTheBlock)
{
    MemoryStashStream stream;
    {
        StashWriteCLASS sw(&stream, 1, 4);
        sw.WriteLong(7);
        // The LONG already fills the 4 bytes, so this byte is dropped and the block does not grow.
        sw.WriteByte(9);
    }
    EXPECT_EQ(stream.Field(1), (Bytes{0, 0, 0, 7}));
    {
        StashWriteCLASS sw(&stream, 2, 40);
        EXPECT_EQ(sw.GetSize(), 32u);
    }
    EXPECT_EQ(stream.Field(2).size(), 32u);

    // This stream accepts only 6 bytes, which cuts the block below the 16 asked for.
    MemoryStashStream shortStream(6);
    StashWriteCLASS   sw(&shortStream, 3, 16);
    EXPECT_EQ(sw.GetSize(), 6u);
}

TEST(StashWrite, NullStreamWritesNothing)
{
    StashWriteCLASS sw(nullptr, 1, 16);
    sw.WriteLong(1);
    EXPECT_EQ(sw.GetSize(), 0u);
    EXPECT_EQ(sw.GetPos(), 0u);
}

TEST(StashRead, ReadsFieldsAndAnswersZeroPastTheBlock)
{
    MemoryStashStream stream;
    stream.SetField(1, {0xFF, 0xFE, 0x00, 0x01});
    StashReadCLASS sr(&stream, 1, 4);
    EXPECT_EQ(sr.ReadShort(), -2);
    EXPECT_EQ(sr.ReadUShort(), 1);
    EXPECT_EQ(sr.ReadByte(), 0);

    stream.SetField(2, {0xAB, 0xCD});
    StashReadCLASS sr2(&stream, 2, 2);
    // Four bytes are not there, so the read answers 0 and leaves the position alone; the next read
    // still gets both bytes.
    EXPECT_EQ(sr2.ReadLong(), 0);
    EXPECT_EQ(sr2.GetPos(), 0u);
    EXPECT_EQ(sr2.ReadUShort(), 0xABCD);

    StashReadCLASS srNull(nullptr, 1, 4);
    EXPECT_EQ(srNull.ReadLong(), 0);
}

TEST(StashRead, EveryFieldKindRoundTrips)
{
    MemoryStashStream stream;
    BYTE              abyRaw[3] = {1, 2, 3};
    {
        StashWriteCLASS sw(&stream, 7, 30);
        sw.WriteByte(0xF0);
        sw.WriteChar('x');
        sw.WriteUChar(200);
        sw.WriteXBool(1);
        sw.WriteShort(-300);
        sw.WriteUShort(60000);
        sw.WriteWord(0xBEEF);
        sw.WriteLong(MIN_LONG);
        sw.WriteULong(0xFEDCBA98u);
        EXPECT_TRUE(sw.WriteBytes(abyRaw, 3));
        sw.WriteDouble(-0.125);
        // The fields before this take at least 29 of the 30 bytes, so three more cannot fit.
        EXPECT_FALSE(sw.WriteBytes(abyRaw, 3));
    }
    // Fields carry no tags, so they must be read in the order they were written.
    StashReadCLASS sr(&stream, 7, 30);
    EXPECT_EQ(sr.ReadByte(), 0xF0);
    EXPECT_EQ(sr.ReadChar(), 'x');
    EXPECT_EQ(sr.ReadUChar(), 200);
    EXPECT_EQ(sr.ReadXBool(), 1);
    EXPECT_EQ(sr.ReadShort(), -300);
    EXPECT_EQ(sr.ReadUShort(), 60000);
    EXPECT_EQ(sr.ReadWord(), 0xBEEF);
    EXPECT_EQ(sr.ReadLong(), MIN_LONG);
    EXPECT_EQ(sr.ReadULong(), 0xFEDCBA98u);
    BYTE abyBack[3] = {};
    EXPECT_TRUE(sr.ReadBytes(abyBack, 3));
    EXPECT_EQ(abyBack[2], 3);
    EXPECT_EQ(sr.ReadDouble(), -0.125);
}

}  // namespace
