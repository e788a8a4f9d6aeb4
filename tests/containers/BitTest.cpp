/*
 * Checks bit sets of various widths through their text, hexadecimal and stored forms, and through
 * masking and shifting. Bits live in 32-bit words with bit 0 lowest in word 0, while text puts the
 * highest bit first. Widths such as 10, 50 and 255 leave part of the last word unused, which is
 * where whole-set operations and shifts could go wrong. The stored form is checked byte by byte as
 * well as by reading it back.
 */
#include <gtest/gtest.h>

#include "lib/containers/BitCLASS.h"
#include "tests/support/MemoryStashStream.h"

namespace {

// Text forms across the widths in use: '0'/'1' text in, N characters and
// ceil(N/4) hexadecimal digits out.
TEST(BitTest, TextFormsTable)
{
    struct Case {
        // Each width is a separate type, so a row carries a function that builds its set and
        // returns both texts.
        std::function<std::pair<StrNullCLASS, StrNullCLASS>()> forms;
        const char*                                            pszText;
        const char*                                            pszHex;
    };
    const Case cases[] = {
        {[] { BitCLASS<4> b("1011"); return std::pair(b.GetString(), b.GetHexString()); }, "1011", "B"},
        {[] { BitCLASS<8> b(BYTE{0x10}); return std::pair(b.GetString(), b.GetHexString()); }, "00010000", "10"},
        {[] { BitCLASS<10> b("1"); return std::pair(b.GetString(), b.GetHexString()); }, "0000000001", "001"},
        {[] { BitCLASS<10> b("111111111111"); return std::pair(b.GetString(), b.GetHexString()); },
         "1111111111", "3FF"},
        {[] { BitCLASS<32> b; return std::pair(b.GetString(), b.GetHexString()); },
         "00000000000000000000000000000000", "00000000"},
        {[] { BitCLASS<35> b; b.Set(0); b.Set(32); return std::pair(b.GetString(), b.GetHexString()); },
         "00100000000000000000000000000000001", "100000001"},
        {[] { BitCLASS<50> b("00101010000011110001110011101001101"); return std::pair(b.GetString(), b.GetHexString()); },
         "00000000000000000101010000011110001110011101001101", "000015078E74D"},
        {[] { BitCLASS<24> b("2x1"); return std::pair(b.GetString(), b.GetHexString()); },
         "000000000000000000000001", "000001"},
    };
    // Short text fills the low bits, so "1" at width 10 gains nine leading zeros. Twelve ones are
    // cut to ten, giving 3FF, and characters such as 2 and x leave their bits clear.
    for (const Case& c : cases) {
        auto [text, hex] = c.forms();
        EXPECT_STREQ(text, c.pszText);
        EXPECT_STREQ(hex, c.pszHex);
    }
    BitCLASS<255> wide;
    wide.SetAll();
    EXPECT_EQ(wide.NumBitsSet(), 255u);
    EXPECT_EQ(wide.GetHexString().GetLength(), 64u);
    // 255 bits need 64 digits, and the top digit covers just bits 252 to 254, so it is 7 rather
    // than F.
    EXPECT_EQ(wide.GetHexString()[0], '7');
    EXPECT_EQ(BitCLASS<255>(wide.GetString()), wide);
}

// Whole-set operations keep the bits at N and above clear; indexes at or
// past N change nothing; sets of different widths never combine.
TEST(BitTest, SpareBitsStayClear)
{
    BitCLASS<10> b10;
    b10.SetAll();
    EXPECT_EQ(b10.NumBitsSet(), 10u);
    EXPECT_EQ(b10.GetWORD(), 0x03FF);
    b10.ClearAll();
    b10.ToggleAll();
    EXPECT_EQ(b10.GetWORD(), 0x03FF);
    b10 <<= 3;
    // 0x3FF shifted by 3 is 0x1FF8; dropping the bits from 10 up leaves 0x3F8.
    EXPECT_EQ(b10.GetWORD(), 0x03F8);
    b10.Set(10);
    b10.Toggle(99);
    EXPECT_EQ(b10.GetWORD(), 0x03F8);
    // An index past the width reads as clear. Bits 0 to 2 were shifted empty, so AreSetBelow(10)
    // fails, while AreSetBelow(0) has no bits to check and holds.
    EXPECT_FALSE(b10.IsSet(10));
    EXPECT_TRUE(b10.IsClear(10));
    EXPECT_FALSE(b10.AreSetBelow(10));
    EXPECT_TRUE(b10.AreSetBelow(0));

    BitCLASS<8> b8;
    b8 = DWORD{0xFFFFFFFF};  // the plain value is stored as given
    EXPECT_EQ(b8.GetDWORD(), 0xFFFFFFFFu);

    BitCLASS<16> b16(WORD{0x1234});
    BitCLASS<32> b32(DWORD{0xCAFE});
    b32 = b16;
    b32 &= b16;
    // Neither the assignment nor the AND from the 16-bit set took effect.
    EXPECT_EQ(b32.GetDWORD(), 0xCAFEu);
    EXPECT_FALSE(b32 == b16);
    EXPECT_FALSE(b32.AreSet(b16));
    EXPECT_FALSE(b32.AreClear(b16));
}

TEST(BitTest, ShiftsOfAnyCountStayInsideTheWords)
{
    BitCLASS<50> all("11111111111111111111111111111111111111111111111111");
    // A shift by a whole word moves 32 of the 50 bits out, leaving 18.
    EXPECT_EQ((all << 32).NumBitsSet(), 18u);
    EXPECT_EQ((all >> 32).NumBitsSet(), 18u);
    for (ULONG ulCount : {50u, 64u, 1000u, 0xFFFFFFFFu}) {
        EXPECT_TRUE((all << ulCount).NoneSet());
        EXPECT_TRUE((all >> ulCount).NoneSet());
    }
    EXPECT_EQ(all << 0, all);
    BitCLASS<32> b(DWORD{0x86753099});
    // Shifting a 32-bit value by 32 is undefined in C++, so this count cannot simply be passed to
    // the built-in operator.
    EXPECT_TRUE((b << 32).NoneSet());
}

// The stored form: 4 bytes per word, word 0 first, most significant first.
TEST(BitTest, StashFormIsBigEndianWordZeroFirst)
{
    testsupport::MemoryStashStream stream;
    BitCLASS<50>                   b50("00101010000011110001110011101001101");
    EXPECT_EQ(b50.GetStashSize(), 8u);
    b50.StashWrite(&stream, 7);
    // Bit 32 is the lone bit in word 1, so it lands in the last byte, after the four bytes of word
    // 0.
    EXPECT_EQ(stream.Field(7), (std::vector<BYTE>{0x50, 0x78, 0xE7, 0x4D, 0x00, 0x00, 0x00, 0x01}));
    BitCLASS<50> back;
    back.StashRead(&stream, 7);
    EXPECT_EQ(back, b50);

    BitCLASS<32> b32(DWORD{0x12345678});
    b32.StashWrite(&stream, 8);
    EXPECT_EQ(stream.Field(8), (std::vector<BYTE>{0x12, 0x34, 0x56, 0x78}));

    BitCLASS<255> b255;
    b255.Set(254);
    b255.Set(0);
    b255.StashWrite(&stream, 9);
    ASSERT_EQ(stream.Field(9).size(), 32u);
    EXPECT_EQ(stream.Field(9)[3], 0x01);
    // Bit 254 is bit 30 of word 7, whose most significant byte is at offset 28; bit 30 is 0x40
    // there.
    EXPECT_EQ(stream.Field(9)[28], 0x40);
    BitCLASS<255> back255;
    back255.StashRead(&stream, 9);
    EXPECT_EQ(back255, b255);

    // With a null stream, reading leaves the set as it was and writing stores nothing.
    back255.StashRead(nullptr, 9);
    b255.StashWrite(nullptr, 10);
    EXPECT_EQ(back255, b255);
    EXPECT_TRUE(stream.Field(10).empty());
}

}  // namespace
