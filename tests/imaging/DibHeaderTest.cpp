/*
 * Checks how a DIB header is laid out and read back: row and image sizes, colour counts, channel
 * masks, default colour tables and top-down rows. Headers are built by Load from a rectangle and a
 * depth, written field by field in RawHeader, or passed as plain bytes to the static functions.
 * ColorAt and Masks decode the table behind the 40-byte header, so that tests compare colours and
 * masks instead of raw bytes. The last test covers the bounded little-endian readers.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "host/ByteWriter.h"
#include "lib/imaging/DibHeaderCLASS.h"
#include "lib/imaging/LogPaletteCLASS.h"
#include "tests/imaging/ImagingTestSupport.h"

namespace {

using Dh = DibHeaderCLASS;

// Returns entry i as red, green, blue. The table stores an entry as four bytes, blue first and the
// last one unused, and any channel masks come before the first entry, so they are skipped. The
// caller must keep i below the entry count, as the span is indexed without a check.
std::array<BYTE, 3> ColorAt(const Dh& dhdr, ULONG i)
{
    const auto table = dhdr.GetColorTable().subspan(dhdr.GetMaskBytes());
    return {table[4 * i + 2], table[4 * i + 1], table[4 * i]};
}

// Reads red, green and blue masks from the first 12 bytes of the table, so the header must have
// room for them, as those from RawHeader do.
std::array<DWORD, 3> Masks(const Dh& dhdr)
{
    const auto table = dhdr.GetColorTable();
    return {imgtest::LE32(table, 0), imgtest::LE32(table, 4), imgtest::LE32(table, 8)};
}

struct BuildCase {
    ULONG bits;
    ULONG kind;
    ULONG used;
    ULONG rowBytes;
    ULONG imageBytes;
    ULONG headerBytes;
    DWORD compression;
};

// A raw 40-byte header of 4 x 4 pixels, as a file hands it over.
Dh RawHeader(ULONG bits, DWORD compression, std::array<DWORD, 3> masks = {}, LONG height = 4)
{
    // 52 bytes are the header and three 4-byte masks. Width sits at offset 4, height at 8, bit
    // count at 14 and compression at 16. A negative height marks rows stored from the top down.
    Dh dhdr;
    EXPECT_TRUE(dhdr.SetSize(52));
    const auto block = dhdr.GetBitmapInfo();
    host::PutLE<DWORD>(block, 4, 4);
    host::PutLE<DWORD>(block, 8, static_cast<DWORD>(height));
    host::PutLE<WORD>(block, 14, static_cast<WORD>(bits));
    host::PutLE<DWORD>(block, 16, compression);
    for (std::size_t i = 0; i < 3; ++i)
        host::PutLE<DWORD>(block, 40 + 4 * i, masks[i]);
    return dhdr;
}

TEST(DibHeader, BuildsHeadersForEachDepth)
{
    // Rows are padded to 4 bytes: at 1 bit, 100 pixels need 13 bytes and take 16, so 50 rows make
    // 800. The header size is 40 plus 4 bytes per colour, as in 40 + 16 x 4 = 104, or plus 12
    // bytes of masks at 16 and 32 bits.
    const BuildCase cases[] = {
        {1, Dh::RgbMask_None, 2, 16, 800, 48, Dh::BI_RGB},
        {4, Dh::RgbMask_None, 16, 52, 2600, 104, Dh::BI_RGB},
        {8, Dh::RgbMask_None, 256, 100, 5000, 1064, Dh::BI_RGB},
        {16, Dh::RgbMask_555, 0, 200, 10000, 52, Dh::BI_BITFIELDS},
        {24, Dh::RgbMask_None, 0, 300, 15000, 40, Dh::BI_RGB},
        {32, Dh::RgbMask_888, 0, 400, 20000, 52, Dh::BI_BITFIELDS},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bits);
        Dh dhdr(Dh::NoBlockTag{});
        ASSERT_TRUE(dhdr.Load(RectCLASS(0, 0, 100, 50), c.bits, {}, 0));
        EXPECT_EQ(dhdr.GetWidth(), 100);
        EXPECT_EQ(dhdr.GetHeight(), 50u);
        EXPECT_EQ(dhdr.GetBpp(), c.bits);
        EXPECT_EQ(dhdr.GetColorCount(), c.used);
        EXPECT_EQ(dhdr.GetRowBytes(), c.rowBytes);
        EXPECT_EQ(dhdr.GetImageBytes(), c.imageBytes);
        EXPECT_EQ(dhdr.GetHeaderBytes(), c.headerBytes);
        EXPECT_EQ(dhdr.GetCompression(), c.compression);
        EXPECT_EQ(dhdr.GetColorMask(), c.kind);
    }
}

TEST(DibHeader, ReadsAndWritesTheMaskKinds)
{
    struct Case {
        ULONG                bits;
        DWORD                compression;
        std::array<DWORD, 3> stored;
        ULONG                kindRead;
        ULONG                kindSet;
        std::array<DWORD, 3> masks;  // after SetColorMask
    };
    const std::array<DWORD, 3> k555 = {0x7C00, 0x3E0, 0x1F}, k565 = {0xF800, 0x7E0, 0x1F},
                               k888 = {0xFF0000, 0xFF00, 0xFF}, k444 = {0xF00, 0xF0, 0xF};
    // A 16-bit header without masks gets 5-6-5 when asked for it and 5-5-5 for the other kinds
    // tried. One that already has masks keeps them, even 4-4-4, which reads as RgbMask_None. At 32
    // bits the result is 8-8-8, whatever was asked or stored.
    const Case cases[] = {
        {16, Dh::BI_RGB, {}, Dh::RgbMask_Default, Dh::RgbMask_565, k565},
        {16, Dh::BI_RGB, {}, Dh::RgbMask_Default, Dh::RgbMask_555, k555},
        {16, Dh::BI_RGB, {}, Dh::RgbMask_Default, Dh::RgbMask_888, k555},
        {16, Dh::BI_RGB, {}, Dh::RgbMask_Default, Dh::RgbMask_Default, k555},
        {16, Dh::BI_BITFIELDS, k555, Dh::RgbMask_555, Dh::RgbMask_565, k555},
        {16, Dh::BI_BITFIELDS, k565, Dh::RgbMask_565, Dh::RgbMask_555, k565},
        {16, Dh::BI_BITFIELDS, k444, Dh::RgbMask_None, Dh::RgbMask_555, k444},
        {32, Dh::BI_RGB, {}, Dh::RgbMask_Default, Dh::RgbMask_565, k888},
        {32, Dh::BI_BITFIELDS, k565, Dh::RgbMask_Default, Dh::RgbMask_Default, k888},
        {32, Dh::BI_BITFIELDS, k888, Dh::RgbMask_888, Dh::RgbMask_555, k888},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bits << " bits, kind " << c.kindSet);
        Dh dhdr = RawHeader(c.bits, c.compression, c.stored);
        EXPECT_EQ(dhdr.GetColorMask(), c.kindRead);
        ASSERT_TRUE(dhdr.SetColorMask(c.kindSet));
        EXPECT_EQ(Masks(dhdr), c.masks);
    }
    EXPECT_EQ(RawHeader(24, Dh::BI_RGB).GetColorMask(), Dh::RgbMask_None);
    EXPECT_EQ(RawHeader(8, Dh::BI_RGB).GetColorMask(), Dh::RgbMask_None);
    EXPECT_EQ(Dh(Dh::NoBlockTag{}).GetColorMask(), Dh::RgbMask_None);
}

TEST(DibHeader, DefaultTablesHoldTheFixedColours)
{
    Dh one(Dh::NoBlockTag{}), four(Dh::NoBlockTag{}), eight(Dh::NoBlockTag{});
    ASSERT_TRUE(one.Load(RectCLASS(0, 0, 8, 8), 1, {}, 0));
    ASSERT_TRUE(four.Load(RectCLASS(0, 0, 8, 8), 4, {}, 0));
    ASSERT_TRUE(eight.Load(RectCLASS(0, 0, 8, 8), 8, {}, 0));
    using C = std::array<BYTE, 3>;
    EXPECT_EQ(ColorAt(one, 0), (C{0, 0, 0}));
    EXPECT_EQ(ColorAt(one, 1), (C{255, 255, 255}));
    EXPECT_EQ(ColorAt(four, 1), (C{128, 0, 0}));
    EXPECT_EQ(ColorAt(four, 8), (C{192, 192, 192}));
    EXPECT_EQ(ColorAt(four, 15), (C{255, 255, 255}));
    // Entry 9 is the last fixed colour at the front; 10 to 245 come from a colour cube in which
    // blue rises in steps of 85. The cube is entered partway through, at (42,63,170), so entry 245
    // holds the colour just before that one, (42,63,85).
    EXPECT_EQ(ColorAt(eight, 9), (C{166, 202, 240}));
    EXPECT_EQ(ColorAt(eight, 10), (C{42, 63, 170}));
    EXPECT_EQ(ColorAt(eight, 11), (C{42, 63, 255}));
    EXPECT_EQ(ColorAt(eight, 245), (C{42, 63, 85}));
    EXPECT_EQ(ColorAt(eight, 246), (C{255, 251, 240}));
    EXPECT_EQ(ColorAt(eight, 255), (C{255, 255, 255}));
    // The inserted colours follow (255,255,170); the cube's start follows its end.
    std::vector<C> table;
    for (ULONG i = 0; i < 256; ++i)
        table.push_back(ColorAt(eight, i));
    const auto at = std::find(table.begin(), table.end(), C{255, 255, 170});
    ASSERT_NE(at, table.end());
    EXPECT_EQ(*(at + 1), (C{204, 204, 255}));
    EXPECT_EQ(*(at + 6), (C{204, 255, 255}));
    EXPECT_EQ(std::count(table.begin() + 10, table.begin() + 246, C{0, 127, 0}), 1);
}

TEST(DibHeader, RefusesTooManyColoursOrAMissingTable)
{
    Dh                      dhdr;
    // The table has bytes enough for 300 entries, so the first refusal is about the count: 8 bits
    // address at most 256.
    const std::vector<BYTE> table(4 * 300, 0);
    EXPECT_FALSE(dhdr.Load(RectCLASS(0, 0, 4, 4), 8, table, 300));
    EXPECT_FALSE(dhdr.Load(RectCLASS(0, 0, 4, 4), 8, {}, 10));
}

TEST(DibHeader, APaletteOfTwentyEntriesFillsTheFrontOfTheTable)
{
    std::vector<PALETTEENTRY> entries(20);
    for (BYTE i = 0; i < 20; ++i)
        entries[i] = {i, static_cast<BYTE>(i + 1), static_cast<BYTE>(i + 2), 0};
    LogPaletteCLASS lpal;
    ASSERT_TRUE(lpal.Load(entries));
    Dh dhdr(Dh::NoBlockTag{});
    ASSERT_TRUE(dhdr.Load(RectCLASS(0, 0, 4, 4), 8, lpal));
    // The count stays at 256 although 20 entries were given; the rest of the table is black.
    EXPECT_EQ(dhdr.GetColorCount(), 256u);
    EXPECT_EQ(ColorAt(dhdr, 19), (std::array<BYTE, 3>{19, 20, 21}));
    EXPECT_EQ(ColorAt(dhdr, 20), (std::array<BYTE, 3>{0, 0, 0}));
    EXPECT_EQ(ColorAt(dhdr, 255), (std::array<BYTE, 3>{0, 0, 0}));
}

TEST(DibHeader, OneToOneTableHoldsTheIndices)
{
    Dh source(Dh::NoBlockTag{}), one(Dh::NoBlockTag{});
    ASSERT_TRUE(source.Load(RectCLASS(0, 0, 4, 4), 8, {}, 0));
    ASSERT_TRUE(one.LoadOneToOne(source));
    // Offset 32 is the used-colour field, where 0 stands for the full 256. This table holds 16-bit
    // palette indices instead of colours, so index i sits at byte 2i.
    EXPECT_EQ(imgtest::LE32(one.GetBitmapInfo(), 32), 0u);
    for (ULONG i = 0; i < 256; ++i)
        ASSERT_EQ(imgtest::LE16(one.GetColorTable(), 2 * i), i);
}

TEST(DibHeader, StoredValuesAndStaticForms)
{
    std::vector<BYTE> info(40, 0);
    host::PutLE<DWORD>(info, 0, 40);
    host::PutLE<DWORD>(info, 4, 10);
    host::PutLE<DWORD>(info, 8, static_cast<DWORD>(-7));
    host::PutLE<WORD>(info, 14, 8);
    EXPECT_EQ(Dh::GetImageBytes(info), 12u * 7);  // image size 0: rows x |height|
    EXPECT_FALSE(Dh::IsBottomUp(info));
    EXPECT_EQ(Dh::GetHeight(info), 7u);
    // A non-zero image size at offset 20 is returned as it stands, without comparing it with the
    // rows.
    host::PutLE<DWORD>(info, 20, 999);
    EXPECT_EQ(Dh::GetImageBytes(info), 999u);
    EXPECT_TRUE(Dh::IsBottomUp({}));
    EXPECT_EQ(Dh::GetColorCount({}), 0u);
    EXPECT_EQ(Dh::GetHeaderBytes(8, Dh::BI_RGB, 0), 1064u);
    EXPECT_EQ(Dh::GetHeaderBytes(16, Dh::BI_BITFIELDS, 0), 52u);
    // Three 1-bit pixels fit in one 4-byte unit; the 33rd pixel starts a second.
    EXPECT_EQ(Dh::GetRowBytes(3, 1), 4u);
    EXPECT_EQ(Dh::GetRowBytes(33, 1), 8u);
    EXPECT_EQ(Dh::GetDefaultColorCount(24), 0u);
}

TEST(DibHeader, SetBppTakesTheDefaultTableAndKeepsTheRows)
{
    Dh dhdr(Dh::NoBlockTag{});
    // A bottom edge of -3 asks for top-down rows, which SetBpp must carry over to the new depth.
    ASSERT_TRUE(dhdr.Load(RectCLASS(0, 0, 4, -3), 24, {}, 0));
    EXPECT_FALSE(dhdr.IsBottomUp());
    ASSERT_TRUE(dhdr.SetBpp(8));
    EXPECT_EQ(dhdr.GetColorCount(), 256u);
    EXPECT_EQ(ColorAt(dhdr, 10), (std::array<BYTE, 3>{42, 63, 170}));
    EXPECT_FALSE(dhdr.IsBottomUp());
    Dh none(Dh::NoBlockTag{});
    EXPECT_FALSE(none.SetBpp(8));
}

TEST(DibHeader, ATopDownHeaderStaysTopDownWhenItsMasksAreSet)
{
    Dh dhdr = RawHeader(16, Dh::BI_RGB, {}, -4);
    ASSERT_TRUE(dhdr.SetColorMask(Dh::RgbMask_565));
    EXPECT_EQ(dhdr.GetColorMask(), Dh::RgbMask_565);
    EXPECT_FALSE(dhdr.IsBottomUp());
}

TEST(DibBytes, AFieldPastTheEndIsAnErrorAndLeavesTheValue)
{
    const std::array<BYTE, 5> bytes = {1, 2, 3, 4, 5};
    // A 16-bit read at offset 3 takes the last two bytes; at 4 only one is left. SIZE_MAX tests
    // the bounds arithmetic itself: adding 4 to it wraps round to 3, which a plain comparison of
    // offset + 4 with the length would accept.
    const struct {
        std::size_t offset;
        bool        wide;  // 32 bits, else 16
        bool        fits;
        DWORD       value;
    } cases[] = {
        {0, false, true, 0x0201},
        {3, false, true, 0x0504},
        {4, false, false, 0},
        {5, false, false, 0},
        {1, true, true, 0x05040302},
        {2, true, false, 0},
        {SIZE_MAX, true, false, 0},
    };
    for (const auto& c : cases) {
        // Both variables start with a marker value, so a failed read that wrote to its output
        // would show.
        WORD       w = 0xBEEF;
        DWORD      dw = 0xDEADBEEF;
        const bool ok = c.wide ? qfGetLE32(bytes, c.offset, dw) : qfGetLE16(bytes, c.offset, w);
        EXPECT_EQ(ok, c.fits) << c.offset;
        const DWORD got = c.wide ? dw : w;
        EXPECT_EQ(got, c.fits ? c.value : (c.wide ? 0xDEADBEEF : 0xBEEF)) << c.offset;
    }
}

}  // namespace
