/*
 * Checks the raster layer: pixel maps, the general Blit with its ternary codes, and the row and
 * area loops for converting, blending and filling. The fast loops are compared with a reference
 * that the test builds one pixel or byte at a time, often starting from sentinel bytes so that a
 * write outside the target shows. Loops that use vector instructions are tested on a fixture that
 * repeats each test for the processor levels. The level in force is shared by the whole process,
 * so the test that changes it puts the old one back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <utility>
#include <vector>

#include "host/raster/Blit.h"
#include "host/raster/BlitLevel.h"
#include "host/raster/PixelMap.h"
#include "tests/support/KernelLevels.h"

namespace raster_test {

namespace {

using namespace host::raster;
using host::RECT;

// A map fresh from Create is zeroed, and the tests rely on it when they take a non-zero pixel as
// painted. The function returns a value, so it can only use EXPECT and not ASSERT.
PixelMap Make(std::int32_t width, std::int32_t height, PixelFormat format)
{
    PixelMap map;
    EXPECT_TRUE(map.Create(width, height, format));
    return map;
}

// Each of the 256 ternary codes on one-bit pixels: pixel i carries the
// pattern, source and destination bits of truth-table row i, so the result
// row reads back the code itself.
TEST(Raster, TernaryCodesOnOneBitPixels)
{
    PixelMap pattern = Make(8, 1, PixelFormat::Indexed_1);
    PixelMap src = Make(8, 1, PixelFormat::Indexed_1);
    for (int i = 0; i < 8; ++i) {
        // The row number is pattern, source, destination from the high bit down. Row 6 is binary
        // 110: pattern 1, source 1, destination 0.
        pattern.SetRawAt(i, 0, (i >> 2) & 1);
        src.SetRawAt(i, 0, (i >> 1) & 1);
    }
    // The brush holds a pointer to the pattern map, so that map has to outlive the Blit calls.
    const Pattern brush{Pattern::Kind::Map, 0, &pattern};
    for (unsigned rop = 0; rop < 256; ++rop) {
        // Each code needs a fresh destination, because the destination bits are one of the three
        // inputs and the last code has overwritten them.
        PixelMap dst = Make(8, 1, PixelFormat::Indexed_1);
        for (int i = 0; i < 8; ++i)
            dst.SetRawAt(i, 0, i & 1);
        ASSERT_TRUE(Blit(dst, RECT{0, 0, 8, 1}, &src, RECT{0, 0, 8, 1}, static_cast<std::uint8_t>(rop), brush,
                         BlitColours{}, nullptr));
        // Code 0xCC, for example, gives 0, 0, 1, 1, 0, 0, 1, 1 for rows 0 to 7, which is the
        // source column itself.
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(dst.RawAt(i, 0), (rop >> i) & 1u) << "code " << rop << " row " << i;
    }
}

// The same on 24-bit pixels: pattern 0xF0, source 0xCC and destination
// 0xAA in every byte walk the eight rows of the table in each byte, so each
// byte of the result is the code.
TEST(Raster, TernaryCodesOnTwentyFourBitPixels)
{
    PixelMap src = Make(2, 1, PixelFormat::BGR_24);
    src.SetRawAt(0, 0, 0xCCCCCC);
    src.SetRawAt(1, 0, 0xCCCCCC);
    // A solid brush carries its value directly and needs no map, hence the null pointer.
    const Pattern brush{Pattern::Kind::Solid, 0x00F0F0F0u, nullptr};
    for (unsigned rop = 0; rop < 256; ++rop) {
        PixelMap dst = Make(2, 1, PixelFormat::BGR_24);
        dst.SetRawAt(0, 0, 0xAAAAAA);
        dst.SetRawAt(1, 0, 0xAAAAAA);
        ASSERT_TRUE(Blit(dst, RECT{0, 0, 2, 1}, &src, RECT{0, 0, 2, 1}, static_cast<std::uint8_t>(rop), brush,
                         BlitColours{}, nullptr));
        // The multiplication repeats the code in each of the three bytes: 0x5A becomes 0x5A5A5A.
        // The second pixel is read, so the step from one 3-byte pixel to the next is tested too.
        EXPECT_EQ(dst.RawAt(1, 0), rop * 0x010101u) << "code " << rop;
    }
}

// A code may be used without a source or a pattern only if its result does not depend on it.
// Source copy fails without a source and pattern copy without a pattern, while white needs
// neither.
TEST(Raster, CodesThatNeedAMissingSourceOrPatternFail)
{
    PixelMap dst = Make(2, 2, PixelFormat::BGRA_32);
    EXPECT_FALSE(Blit(dst, RECT{0, 0, 2, 2}, nullptr, RECT{0, 0, 2, 2}, kRopSrcCopy, Pattern{}, BlitColours{}, nullptr));
    EXPECT_FALSE(Blit(dst, RECT{0, 0, 2, 2}, nullptr, RECT{}, kRopPatCopy, Pattern{}, BlitColours{}, nullptr));
    EXPECT_TRUE(Blit(dst, RECT{0, 0, 2, 2}, nullptr, RECT{}, kRopWhite, Pattern{}, BlitColours{}, nullptr));
    // White sets all 32 bits, the alpha byte included, since the code works on raw bits and not on
    // colours.
    EXPECT_EQ(dst.RawAt(1, 1), 0xFFFFFFFFu);
}

// Colour to one bit: the source's background colour becomes 1, every other
// colour 0. One bit to colour: 1 takes the destination's background, 0 its
// text colour. Checked in the 16- and 32-bit screen formats.
TEST(Raster, ColourAndMonochromeRules)
{
    for (PixelFormat format : {PixelFormat::RGB_565_LE, PixelFormat::RGB_555_LE, PixelFormat::BGRA_32, PixelFormat::BGR_24}) {
        PixelMap colour = Make(3, 1, format);
        colour.SetPixel(0, 0, 0x00FF00FF);  // the key
        colour.SetPixel(1, 0, 0x00FF00F8);  // differs below 5 bits: the same 16-bit pixel
        colour.SetPixel(2, 0, 0x00123456);
        PixelMap    mono = Make(3, 1, PixelFormat::Indexed_1);
        BlitColours colours;
        // The key is compared after both colours are in the source's format. With 5 bits for blue,
        // 0xFF and 0xF8 both become 31, so the second pixel matches at 16 bits and does not at 24
        // or 32.
        colours.sourceBackground = 0x00FF00FF;
        ASSERT_TRUE(Blit(mono, RECT{0, 0, 3, 1}, &colour, RECT{0, 0, 3, 1}, kRopSrcCopy, Pattern{}, colours, nullptr));
        EXPECT_EQ(mono.RawAt(0, 0), 1u);
        EXPECT_EQ(mono.RawAt(1, 0), BitsPerPixel(format) == 16 ? 1u : 0u);
        EXPECT_EQ(mono.RawAt(2, 0), 0u);

        // The way back uses the other two colours. Pixel 0 is a 1 in the mono map and takes the
        // background, pixel 2 is a 0 and takes the text colour.
        colours.destBackground = 0x00102030;
        colours.destText = 0x00F0E0D0;
        PixelMap back = Make(3, 1, format);
        ASSERT_TRUE(Blit(back, RECT{0, 0, 3, 1}, &mono, RECT{0, 0, 3, 1}, kRopSrcCopy, Pattern{}, colours, nullptr));
        Argb first = 0, last = 0;
        back.GetPixel(0, 0, first);
        back.GetPixel(2, 0, last);
        // A 16-bit map cannot hold 0x102030 exactly, so the expected colour goes through the same
        // encoding and decoding.
        EXPECT_EQ(first & 0xFFFFFF, back.Decode(back.Encode(0x00102030)) & 0xFFFFFF);
        EXPECT_EQ(last & 0xFFFFFF, back.Decode(back.Encode(0x00F0E0D0)) & 0xFFFFFF);
    }
}

// Uses an indexed format so that a wrongly chosen pixel shows as a different number and blending
// between neighbours would be noticed.
TEST(Raster, StretchTakesThePixelUnderEachCentre)
{
    PixelMap src = Make(4, 1, PixelFormat::Indexed_8);
    for (int i = 0; i < 4; ++i)
        src.SetRawAt(i, 0, 10 + i);
    PixelMap down = Make(2, 1, PixelFormat::Indexed_8);
    ASSERT_TRUE(Blit(down, RECT{0, 0, 2, 1}, &src, RECT{0, 0, 4, 1}, kRopSrcCopy, Pattern{}, BlitColours{}, nullptr));
    // Each destination pixel spans two source pixels, so its centre falls at 1.0 for the first and
    // at 3.0 for the second. These select source pixels 1 and 3, with the values 11 and 13.
    EXPECT_EQ(down.RawAt(0, 0), 11u);
    EXPECT_EQ(down.RawAt(1, 0), 13u);
    PixelMap up = Make(8, 2, PixelFormat::Indexed_8);
    ASSERT_TRUE(Blit(up, RECT{0, 0, 8, 2}, &src, RECT{0, 0, 4, 1}, kRopSrcCopy, Pattern{}, BlitColours{}, nullptr));
    for (int x = 0; x < 8; ++x) {
        // Doubling the width shows each source pixel twice: columns 0 and 1 give 10, columns 2 and
        // 3 give 11. The single source row fills both destination rows.
        EXPECT_EQ(up.RawAt(x, 0), 10u + x / 2) << x;
        EXPECT_EQ(up.RawAt(x, 1), 10u + x / 2) << x;
    }
}

TEST(Raster, OverlappingCopyWithinOneMapReadsTheOldPixels)
{
    PixelMap map = Make(4, 1, PixelFormat::Indexed_8);
    for (int i = 0; i < 4; ++i)
        map.SetRawAt(i, 0, i + 1);
    // Moves pixels 0 to 2 one place to the right within the same row. A plain left-to-right loop
    // would read pixels it had just written and give 1, 1, 1, 1 where 1, 1, 2, 3 is right.
    ASSERT_TRUE(Blit(map, RECT{1, 0, 4, 1}, &map, RECT{0, 0, 3, 1}, kRopSrcCopy, Pattern{}, BlitColours{}, nullptr));
    EXPECT_EQ(map.RawAt(0, 0), 1u);
    EXPECT_EQ(map.RawAt(1, 0), 1u);
    EXPECT_EQ(map.RawAt(2, 0), 2u);
    EXPECT_EQ(map.RawAt(3, 0), 3u);
}

// Rectangles reaching outside either map, and clips, touch only what is
// inside; nothing is read or written beyond the pixels.
TEST(Raster, ClippingToMapsAndClipRectangles)
{
    // One placement of a copy with the number of destination pixels it must reach. Blit returns
    // true for all of them, even when nothing is left to paint.
    struct Row {
        RECT dst;
        RECT src;
        int  painted;  // pixels of the 4 x 4 destination that changed
    };
    // In the last row 16 source pixels shrink to 8, so column x looks at source column 2x - 3.
    // Columns 2 and 3 hit source columns 1 and 3 while columns 1 and 4 hit -1 and 5, outside; two
    // columns by two rows make 4.
    const Row rows[] = {
        {RECT{-2, -2, 2, 2}, RECT{0, 0, 4, 4}, 4},
        {RECT{2, 2, 6, 6}, RECT{0, 0, 4, 4}, 4},
        {RECT{0, 0, 4, 4}, RECT{-3, 0, 1, 4}, 4},
        {RECT{0, 0, 4, 4}, RECT{3, 3, 7, 7}, 1},
        {RECT{0, 0, 0, 4}, RECT{0, 0, 0, 4}, 0},
        {RECT{0, 0, 4, 4}, RECT{100000, 0, 100004, 4}, 0},
        {RECT{0, 0, 8, 8}, RECT{-4, -4, 12, 12}, 4},  // a stretch half outside the source
    };
    for (const Row& row : rows) {
        PixelMap src = Make(4, 4, PixelFormat::BGRA_32);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x)
                src.SetRawAt(x, y, 0x00FFFFFFu);
        PixelMap dst = Make(4, 4, PixelFormat::BGRA_32);
        ASSERT_TRUE(Blit(dst, row.dst, &src, row.src, kRopSrcCopy, Pattern{}, BlitColours{}, nullptr));
        // The destination starts at zero and each source pixel is non-zero, so counting non-zero
        // pixels counts the painted ones.
        int painted = 0;
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x)
                painted += dst.RawAt(x, y) != 0 ? 1 : 0;
        EXPECT_EQ(painted, row.painted) << row.dst.left << "," << row.dst.top << " from " << row.src.left << "," << row.src.top;
    }
    PixelMap        dst = Make(4, 4, PixelFormat::BGRA_32);
    // The clip is the union of its rectangles, and the second may reach past the map. Pixel (1,1)
    // lies in neither and stays.
    const ClipRects clip = {RECT{0, 0, 1, 1}, RECT{3, 3, 9, 9}};
    ASSERT_TRUE(Blit(dst, RECT{0, 0, 4, 4}, nullptr, RECT{}, kRopWhite, Pattern{}, BlitColours{}, &clip));
    EXPECT_NE(dst.RawAt(0, 0), 0u);
    EXPECT_EQ(dst.RawAt(1, 1), 0u);
    EXPECT_NE(dst.RawAt(3, 3), 0u);
    // An empty clip list lets nothing through. That is the opposite of a null clip pointer, which
    // means no clipping.
    const ClipRects nothing;
    ASSERT_TRUE(Blit(dst, RECT{0, 0, 4, 4}, nullptr, RECT{}, kRopWhite, Pattern{}, BlitColours{}, &nothing));
    EXPECT_EQ(dst.RawAt(2, 2), 0u);
}

// Copies of whole rows, between maps of either row order, padded or not,
// under clips and reaching outside either map, land pixel for pixel where
// single pixels would.
TEST(Raster, CopiesOfWholeRowsMatchPixelByPixel)
{
    // Describes one unscaled copy: the size and row order of both maps, the two rectangles and the
    // clip. The name appears in failure messages.
    struct Row {
        const char*  name;
        PixelFormat  format;
        std::int32_t srcWidth, srcHeight, dstWidth, dstHeight;
        bool         srcUp, dstUp;  // bottom-up maps
        RECT         dst, src;
        ClipRects    clip;  // none when empty
    };
    // The cases vary what decides whether rows can be moved in bulk: equal or opposite row order,
    // padding, a clip over full or partial width, different map widths, and rectangles that leave
    // the map at the top, bottom or side.
    const Row rows[] = {
        {"Down", PixelFormat::BGRA_32, 8, 6, 8, 6, false, false, RECT{0, 1, 8, 5}, RECT{0, 0, 8, 4}, {}},
        {"Up", PixelFormat::BGRA_32, 8, 6, 8, 6, true, true, RECT{0, 1, 8, 5}, RECT{0, 2, 8, 6}, {}},
        {"UpToDown", PixelFormat::BGRA_32, 8, 6, 8, 6, true, false, RECT{0, 0, 8, 6}, RECT{0, 0, 8, 6}, {}},
        {"DownToUp", PixelFormat::BGRA_32, 8, 6, 8, 6, false, true, RECT{0, 0, 8, 6}, RECT{0, 0, 8, 6}, {}},
        {"Padded", PixelFormat::RGB_565_LE, 3, 5, 3, 5, false, false, RECT{0, 0, 3, 5}, RECT{0, 0, 3, 5}, {}},
        {"PaddedUp", PixelFormat::BGR_24, 5, 5, 5, 5, true, true, RECT{0, 0, 5, 5}, RECT{0, 0, 5, 5}, {}},
        {"ClippedUp", PixelFormat::BGRA_32, 8, 6, 8, 6, true, true, RECT{0, 0, 8, 6}, RECT{0, 0, 8, 6}, {RECT{0, 0, 8, 2}, RECT{0, 3, 8, 9}}},
        {"ClippedNarrow", PixelFormat::BGRA_32, 8, 6, 8, 6, false, false, RECT{0, 0, 8, 6}, RECT{0, 0, 8, 6}, {RECT{1, 0, 8, 6}}},
        {"AboveTheMap", PixelFormat::Indexed_8, 8, 5, 8, 4, false, false, RECT{0, -2, 8, 3}, RECT{0, 0, 8, 5}, {}},
        {"PastTheSource", PixelFormat::RGB_565_LE, 4, 4, 4, 6, true, true, RECT{0, 0, 4, 6}, RECT{0, 1, 4, 7}, {}},
        {"TallerSource", PixelFormat::BGRA_32, 8, 10, 8, 6, false, false, RECT{0, 0, 8, 4}, RECT{0, 5, 8, 9}, {}},
        {"NarrowerSource", PixelFormat::BGRA_32, 6, 6, 8, 6, true, true, RECT{0, 0, 8, 6}, RECT{0, 0, 8, 6}, {}},
        {"Shifted", PixelFormat::BGRA_32, 8, 6, 8, 6, false, false, RECT{1, 0, 9, 6}, RECT{0, 0, 8, 6}, {}},
    };
    // Each byte of the destination starts as 0xA5, so an untouched pixel reads as this word cut to
    // its depth.
    constexpr std::uint32_t kUntouched = 0xA5A5A5A5u;
    for (const Row& row : rows) {
        PixelMap src;
        PixelMap dst;
        ASSERT_TRUE(src.Create(row.srcWidth, row.srcHeight, row.format, row.srcUp));
        ASSERT_TRUE(dst.Create(row.dstWidth, row.dstHeight, row.format, row.dstUp));
        // The 32-bit case is separate because shifting a 32-bit value by 32 is undefined in C++.
        const std::uint32_t mask = dst.Bits() == 32 ? 0xFFFFFFFFu : (1u << dst.Bits()) - 1;
        // The value depends on both row and column, so rows taken in the wrong order or pixels
        // shifted sideways show up.
        for (std::int32_t y = 0; y < row.srcHeight; ++y)
            for (std::int32_t x = 0; x < row.srcWidth; ++x)
                src.SetRawAt(x, y, static_cast<std::uint32_t>(0x01020304 * (y + 1) + 0x10 * x + 1) & mask);
        // Fills through the raw bytes and not through pixels, so the padding after each row gets
        // the sentinel as well.
        std::fill(dst.Data(), dst.Data() + dst.ByteSize(), std::uint8_t{0xA5});
        ASSERT_TRUE(Blit(dst, row.dst, &src, row.src, kRopSrcCopy, Pattern{}, BlitColours{},
                         row.clip.empty() ? nullptr : &row.clip));
        for (std::int32_t y = 0; y < row.dstHeight; ++y) {
            for (std::int32_t x = 0; x < row.dstWidth; ++x) {
                // Maps a destination pixel back to its source by undoing the offset between the
                // rectangles. In the Up case the destination starts at row 1 and the source at row
                // 2, so row 1 reads row 2.
                const std::int32_t sx = x - row.dst.left + row.src.left;
                const std::int32_t sy = y - row.dst.top + row.src.top;
                bool               inside = x >= row.dst.left && x < row.dst.right && y >= row.dst.top &&
                              y < row.dst.bottom && src.Contains(sx, sy);
                // An empty list in this table stands for no clip, and the call above passes null
                // for it. Otherwise the pixel must also lie in at least one clip rectangle.
                if (!row.clip.empty())
                    inside = inside && std::any_of(row.clip.begin(), row.clip.end(), [&](const RECT& c) {
                                 return x >= c.left && x < c.right && y >= c.top && y < c.bottom;
                             });
                EXPECT_EQ(dst.RawAt(x, y), inside ? src.RawAt(sx, sy) : (kUntouched & mask))
                    << row.name << " at " << x << "," << y;
            }
        }
        // The filling at the end of each row is left alone.
        const std::size_t pixelBytes = static_cast<std::size_t>(row.dstWidth) * (dst.Bits() / 8);
        for (std::int32_t y = 0; y < row.dstHeight; ++y)
            for (std::size_t b = pixelBytes; b < dst.RowBytes(); ++b)
                EXPECT_EQ(dst.Row(y)[b], 0xA5) << row.name << " row " << y;
    }
}

// Takes a few format pairs through the whole Blit call; RowConversionsMatchPixelByPixel covers
// each pair of direct formats at the level of a single row.
TEST(Raster, ConversionsOfTheCommonPairs)
{
    struct Row {
        PixelFormat from;
        PixelFormat to;
    };
    const Row rows[] = {
        {PixelFormat::BGRA_32, PixelFormat::RGB_565_LE},
        {PixelFormat::RGB_555_LE, PixelFormat::RGB_565_LE},
        {PixelFormat::RGB_565_LE, PixelFormat::RGB_555_LE},
        {PixelFormat::BGR_24, PixelFormat::BGRA_32},
        {PixelFormat::BGRA_32, PixelFormat::BGR_24},
        {PixelFormat::RGB_24, PixelFormat::ARGB_32},
    };
    const Argb colours[] = {0x00000000, 0x00FFFFFF, 0x00A6CAF0, 0x00123456, 0x00F8FCF8, 0x00070307};
    for (const Row& row : rows) {
        PixelMap src = Make(6, 1, row.from);
        for (int i = 0; i < 6; ++i)
            src.SetPixel(i, 0, colours[i]);
        PixelMap dst = Make(6, 1, row.to);
        ASSERT_TRUE(Blit(dst, RECT{0, 0, 6, 1}, &src, RECT{0, 0, 6, 1}, kRopSrcCopy, Pattern{}, BlitColours{}, nullptr));
        for (int i = 0; i < 6; ++i) {
            // The fast loops give what converting pixel by pixel gives.
            const std::uint32_t expected = dst.Encode(src.Decode(src.RawAt(i, 0)));
            EXPECT_EQ(dst.RawAt(i, 0), expected) << static_cast<int>(row.from) << "->" << static_cast<int>(row.to) << " " << i;
        }
    }
}

// The formats that hold a colour in the pixel itself, without a table.
// RowConversionsMatchPixelByPixel pairs each of them with each, itself included.
const PixelFormat kDirectFormats[] = {PixelFormat::RGB_555_BE, PixelFormat::RGB_565_BE, PixelFormat::RGB_555_LE,
                                      PixelFormat::RGB_565_LE, PixelFormat::RGB_24, PixelFormat::BGR_24,
                                      PixelFormat::ARGB_32, PixelFormat::ABGR_32, PixelFormat::BGRA_32,
                                      PixelFormat::RGBA_32};

// Row loops that take vectors run at every processor level.
class RasterLevels : public testsupport::KernelLevelTest {
};
SKYLOOM_AT_EVERY_KERNEL_LEVEL(RasterLevels);

// The levels the build has run from plain up, each named as SKYLOOM_CPU
// spells it; a setting names one of them, and one that is unknown or beyond
// the machine gives the machine's best; a level the machine cannot run is
// never forced.
TEST(KernelLevels, SettingsAndNames)
{
    const auto levels = BuiltLevels();
    ASSERT_FALSE(levels.empty());
    EXPECT_EQ(levels.front(), CpuLevel::Plain);
    // Strictly rising order also rules out a level listed twice.
    for (std::size_t i = 1; i < levels.size(); ++i)
        EXPECT_LT(levels[i - 1], levels[i]);
    for (CpuLevel level : levels) {
        // Starts from a value that is wrong for the lower levels, so a parse that reports success
        // without writing its result is caught there.
        CpuLevel parsed = CpuLevel::Avx512;
        ASSERT_TRUE(ParseCpuLevel(CpuLevelName(level), parsed)) << CpuLevelName(level);
        EXPECT_EQ(parsed, level);
        // The build may contain levels above what this machine runs. Such a name still parses, but
        // selecting it falls back to the machine's own level.
        const bool runs = level <= MachineLevel();
        EXPECT_EQ(KernelLevelFor(CpuLevelName(level)), runs ? level : MachineLevel()) << CpuLevelName(level);
    }
    EXPECT_EQ(KernelLevelFor(nullptr), MachineLevel());
    EXPECT_EQ(KernelLevelFor(""), MachineLevel());
    EXPECT_EQ(KernelLevelFor("AVX2"), MachineLevel());  // names are lower case
    EXPECT_EQ(KernelLevelFor("sse3"), MachineLevel());
    CpuLevel parsed = CpuLevel::Sse2;
    // The trailing space makes the name unknown. A failed parse must leave the output as it was,
    // so the caller's default survives.
    EXPECT_FALSE(ParseCpuLevel("plain ", parsed));
    EXPECT_EQ(parsed, CpuLevel::Sse2);

    // Remembered because forcing a level affects the whole process, and later tests should run at
    // the level they would otherwise have had.
    const CpuLevel before = KernelLevel();
    EXPECT_TRUE(ForceKernelLevel(CpuLevel::Plain));
    EXPECT_EQ(KernelLevel(), CpuLevel::Plain);
    // The refusal can be seen only on a machine below the highest level; elsewhere forcing it
    // would succeed. After a refusal the level set before stays in force.
    if (MachineLevel() < CpuLevel::Avx512) {
        EXPECT_FALSE(ForceKernelLevel(CpuLevel::Avx512));
        EXPECT_EQ(KernelLevel(), CpuLevel::Plain);
    }
    EXPECT_TRUE(ForceKernelLevel(before));
}

// Every pair of direct formats converts a row as converting each pixel by
// value does, for rows shorter and longer than the slices the loops take.
TEST_P(RasterLevels, RowConversionsMatchPixelByPixel)
{
    std::mt19937 random(3);
    for (PixelFormat from : kDirectFormats) {
        for (PixelFormat to : kDirectFormats) {
            // A single pixel, a row too short for most vectors, and one long enough to need more
            // than one slice.
            for (std::int32_t count : {1, 7, 300}) {
                PixelMap src = Make(count, 1, from);
                PixelMap dst = Make(count, 1, to);
                // Random bytes also set the spare bit of 5-5-5 pixels, which decides whether a row
                // was copied as it stands or encoded again.
                for (std::uint32_t i = 0; i < src.RowBytes(); ++i)
                    src.Row(0)[i] = static_cast<std::uint8_t>(random());
                ConvertRow(from, src.Row(0), to, dst.Row(0), count);
                // One layout under two names is copied as it is, spare bit included.
                const bool same = BitsPerPixel(from) == BitsPerPixel(to) &&
                                  DecodeDirect(from, 0x7C1Fu) == DecodeDirect(to, 0x7C1Fu) &&
                                  (BitsPerPixel(from) == 16 || from == to);
                for (std::int32_t x = 0; x < count; ++x) {
                    // Two 16-bit names count as one layout when 0x7C1F decodes alike in both:
                    // 5-5-5 reads it as 31, 0, 31 but 5-6-5 as 15, 32, 31. Such rows must come
                    // over bit for bit, since decoding and encoding would lose the spare bit.
                    const std::uint32_t expected =
                        same ? src.RawAt(x, 0) : EncodeDirect(to, DecodeDirect(from, src.RawAt(x, 0)));
                    ASSERT_EQ(dst.RawAt(x, 0), expected)
                        << static_cast<int>(from) << "->" << static_cast<int>(to) << " pixel " << x << " of " << count;
                }
            }
        }
    }
}

// The vector conversion of BGRA rows to 5-6-5 gives each pixel's value at
// every width to 33 and at odd addresses, and writes nothing past the row.
TEST_P(RasterLevels, BgraTo565RowsMatchPixelByPixelAtEveryWidth)
{
    std::mt19937 random(9);
    for (std::int32_t width = 0; width <= 33; ++width) {
        // Offsets 1 and 3 start the rows at addresses that suit neither 2-byte nor 4-byte pixels,
        // so a loop that needs alignment would fail.
        for (std::size_t offset : {0, 1, 3}) {
            std::vector<std::uint8_t> src(4 * static_cast<std::size_t>(width) + offset);
            // The bytes before the offset and the one extra byte at the end are guards. They hold
            // 0xA5 and must still do so after the call.
            std::vector<std::uint8_t> dst(2 * static_cast<std::size_t>(width) + offset + 1, 0xA5);
            for (std::uint8_t& b : src)
                b = static_cast<std::uint8_t>(random());
            // Copied before the conversion, so the expected buffer already holds the guards and
            // only the pixels need filling in. At width 0 it stays as it is.
            std::vector<std::uint8_t> expected = dst;
            for (std::int32_t x = 0; x < width; ++x) {
                const std::uint8_t* p = src.data() + offset + 4 * static_cast<std::size_t>(x);
                // The four bytes are joined with the lowest address as the low byte. The last is
                // widened to unsigned first, because shifting a byte of 0x80 or more by 24 would
                // not fit a signed int.
                const std::uint32_t w = EncodeDirect(PixelFormat::RGB_565_LE,
                                                     DecodeDirect(PixelFormat::BGRA_32, p[0] | p[1] << 8 | p[2] << 16 |
                                                                                            std::uint32_t{p[3]} << 24));
                expected[offset + 2 * static_cast<std::size_t>(x)] = static_cast<std::uint8_t>(w);
                expected[offset + 2 * static_cast<std::size_t>(x) + 1] = static_cast<std::uint8_t>(w >> 8);
            }
            ConvertRow(PixelFormat::BGRA_32, src.data() + offset, PixelFormat::RGB_565_LE, dst.data() + offset, width);
            // Comparing whole buffers checks the pixels and the guards on both sides in one step.
            ASSERT_EQ(dst, expected) << "width " << width << " offset " << offset;
        }
    }
}

// The vector blend of 32-bit rows gives the bytes of the pixel-by-pixel loop
// and of the colour rule (each channel (s * w + d * (255 - w)) >> 8, 255
// the source, 0 the destination, the destination's alpha kept), at every
// width to 33 and at odd addresses; other formats are not written.
TEST_P(RasterLevels, BlendRowsMatchPixelByPixel)
{
    const PixelFormat formats[] = {PixelFormat::ARGB_32, PixelFormat::ABGR_32, PixelFormat::BGRA_32,
                                   PixelFormat::RGBA_32};
    // Each weight is packed like a colour, one byte for each channel. Together they cover 0, 1,
    // 77, 128, 254 and 255, mixed within a pixel, and the last weighs all channels 0.
    const Argb        weights[] = {MakeArgb(0, 128, 128, 128), MakeArgb(0, 0, 255, 1), MakeArgb(0, 254, 77, 0),
                                   MakeArgb(0, 255, 255, 255), 0};
    const struct {
        std::size_t src;
        std::size_t dst;
    } offsets[] = {{0, 0}, {1, 3}, {3, 1}};
    std::mt19937 random(5);
    for (PixelFormat format : formats) {
        for (Argb w : weights) {
            for (std::int32_t width = 0; width <= 33; ++width) {
                for (const auto& at : offsets) {
                    const auto                bytes = static_cast<std::size_t>(width) * 4;
                    std::vector<std::uint8_t> src(bytes + at.src);
                    std::vector<std::uint8_t> dst(bytes + at.dst);
                    for (std::uint8_t& b : src)
                        b = static_cast<std::uint8_t>(random());
                    for (std::uint8_t& b : dst)
                        b = static_cast<std::uint8_t>(random());
                    // The three results need the same starting pixels, because the blend reads the
                    // destination it writes. Both copies must be made before the first call.
                    std::vector<std::uint8_t> scalar = dst;
                    std::vector<std::uint8_t> rule = dst;
                    BlendRow32(format, src.data() + at.src, dst.data() + at.dst, width, w);
                    BlendRow32Scalar(format, src.data() + at.src, scalar.data() + at.dst, width, w);
                    // With c = 200, o = 100 and cw = 128 the sum is 25600 + 12700 = 38300, and the
                    // shift gives 149. At 255 the formula would turn 200 into 199, so both ends
                    // are taken exactly.
                    const auto mix = [](std::uint32_t c, std::uint32_t o, std::uint32_t cw) {
                        return cw == 0 ? o : cw == 255 ? c
                                                       : (c * cw + o * (255 - cw)) >> 8;
                    };
                    for (std::int32_t x = 0; x < width; ++x) {
                        std::uint8_t*       pd = rule.data() + at.dst + 4 * static_cast<std::size_t>(x);
                        const std::uint8_t* ps = src.data() + at.src + 4 * static_cast<std::size_t>(x);
                        const Argb          c = DecodeDirect(format, ps[0] | ps[1] << 8 | ps[2] << 16 | std::uint32_t{ps[3]} << 24);
                        const Argb          o = DecodeDirect(format, pd[0] | pd[1] << 8 | pd[2] << 16 | std::uint32_t{pd[3]} << 24);
                        // The alpha comes from the destination's pixel, whatever the source holds
                        // in that byte.
                        const std::uint32_t out = EncodeDirect(
                            format, MakeArgb(AlphaOf(o), mix(RedOf(c), RedOf(o), RedOf(w)),
                                             mix(GreenOf(c), GreenOf(o), GreenOf(w)), mix(BlueOf(c), BlueOf(o), BlueOf(w))));
                        for (int b = 0; b < 4; ++b)
                            pd[b] = static_cast<std::uint8_t>(out >> (8 * b));
                    }
                    // Two comparisons tell the causes apart. If the first fails, the vector and
                    // the plain loop disagree; if only the second does, both depart from the rule.
                    ASSERT_EQ(dst, scalar) << static_cast<int>(format) << " width " << width << " offset " << at.src;
                    ASSERT_EQ(dst, rule) << static_cast<int>(format) << " width " << width << " offset " << at.src;
                }
            }
        }
    }
    // Twelve bytes are four pixels of 24 bits. A full white source over black would leave grey if
    // the 24-bit format were blended, so zeros show that nothing was written.
    std::vector<std::uint8_t> src(12, 0xFF);
    std::vector<std::uint8_t> dst(12, 0x00);
    BlendRow32(PixelFormat::BGR_24, src.data(), dst.data(), 4, MakeArgb(0, 128, 128, 128));
    EXPECT_EQ(dst, std::vector<std::uint8_t>(12, 0x00));
}

// A solid fill sets the pixels of its span and no other, at every depth.
TEST(Raster, RowFillsTouchOnlyTheirSpan)
{
    const PixelFormat formats[] = {PixelFormat::Indexed_1, PixelFormat::Indexed_4, PixelFormat::Indexed_8,
                                   PixelFormat::RGB_565_LE, PixelFormat::RGB_24, PixelFormat::BGRA_32};
    for (PixelFormat format : formats) {
        const std::uint32_t bits = BitsPerPixel(format);
        // The value is cut to the depth, so at 1 bit it is 1 and at 4 bits it is 7. The 32-bit
        // case avoids an undefined shift by 32.
        const std::uint32_t raw = 0xA5C3E1F7u & (bits == 32 ? 0xFFFFFFFFu : (1u << bits) - 1);
        for (std::int32_t count : {1, 15, 16, 17, 40}) {  // short of, at and past whole blocks of 16
            // The longest span covers pixels 3 to 42, which leaves two untouched pixels after it
            // to check.
            PixelMap map = Make(45, 1, format);
            // Starting at pixel 3 puts the first pixel inside a byte at 1 and 4 bits, so the fill
            // has to keep the neighbouring bits of that byte.
            FillRow(map.Row(0), 3, count, bits, raw);
            for (std::int32_t x = 0; x < 45; ++x)
                EXPECT_EQ(map.RawAt(x, 0), x >= 3 && x < 3 + count ? raw : 0u)
                    << static_cast<int>(format) << " pixel " << x << " of " << count;
        }
    }
}

// An area fill sets the same pixels as one pixel at a time, at every depth,
// on maps with and without row padding, top-down and bottom-up, and leaves
// the padding alone; whole rows of long runs take the one-run path.
TEST(Raster, AreaFillsMatchPixelByPixel)
{
    const PixelFormat      formats[] = {PixelFormat::Indexed_1, PixelFormat::Indexed_4, PixelFormat::Indexed_8,
                                        PixelFormat::RGB_565_LE, PixelFormat::RGB_24, PixelFormat::BGRA_32};
    constexpr std::int32_t kHeight = 6;
    constexpr std::uint8_t kSentinel = 0x5A;
    for (PixelFormat format : formats) {
        const std::uint32_t bits = BitsPerPixel(format);
        const std::uint32_t raw = 0xA5C3E1F7u & (bits == 32 ? 0xFFFFFFFFu : (1u << bits) - 1);
        for (std::int32_t width : {1, 17, 40, 640}) {
            // Rounds the bits of a row up to whole bytes: 17 pixels of 1 bit need (17 + 7) / 8 = 3
            // bytes.
            const std::uint32_t rowNeed = (static_cast<std::uint32_t>(width) * bits + 7) / 8;
            const RECT          areas[] = {
                         RECT{0, 0, width, kHeight},            // the whole map
                         RECT{0, 1, width, kHeight - 1},        // whole rows in the middle
                         RECT{width / 3, 2, width, 4},          // part of each row
                         RECT{-5, -5, width + 5, kHeight + 5},  // reaching outside the map
                         RECT{width / 2, 3, width / 2 + 1, 4},  // one pixel, or none when the width is 1
            };
            // Three extra bytes leave a gap between rows that the fill must step over. With no
            // padding whole rows lie end to end and can be filled as one run.
            for (std::uint32_t padding : {0u, 3u}) {
                const std::uint32_t rowBytes = rowNeed + padding;
                for (bool bottomUp : {false, true}) {
                    for (const RECT& area : areas) {
                        // Both buffers start with the same sentinel throughout. They are declared
                        // before the maps because Borrow does not take the bytes over, and they
                        // must outlive the maps.
                        std::vector<std::uint8_t> bytes(static_cast<std::size_t>(rowBytes) * kHeight, kSentinel);
                        std::vector<std::uint8_t> expected = bytes;
                        PixelMap                  map;
                        PixelMap                  plain;
                        ASSERT_TRUE(map.Borrow(bytes.data(), bytes.size(), width, kHeight, rowBytes, format, bottomUp));
                        ASSERT_TRUE(plain.Borrow(expected.data(), expected.size(), width, kHeight, rowBytes, format,
                                                 bottomUp));
                        // The reference loop is cut to the map here, while FillArea below gets the
                        // area uncut and has to do its own clipping.
                        const RECT inside = IntersectRect(area, plain.Bounds());
                        for (std::int32_t y = inside.top; y < inside.bottom; ++y)
                            for (std::int32_t x = inside.left; x < inside.right; ++x)
                                plain.SetRawAt(x, y, raw);
                        FillArea(map, area, raw);
                        // Compares all bytes and not just pixels, so the padding and the unused
                        // bits at the end of a 1-bit or 4-bit row are checked as well.
                        ASSERT_EQ(bytes, expected) << static_cast<int>(format) << " width " << width << " padding "
                                                   << padding << " bottom-up " << bottomUp << " area " << area.left
                                                   << "," << area.top << "," << area.right << "," << area.bottom;
                    }
                }
            }
        }
    }
}

// Refused sizes return false and leave the map empty, so a failed Create needs no cleaning up.
// Borrowed memory is measured against the rows it must hold.
TEST(Raster, MapSizesAreChecked)
{
    PixelMap map;
    EXPECT_FALSE(map.Create(0, 1, PixelFormat::BGRA_32));
    EXPECT_FALSE(map.Create(1, -1, PixelFormat::BGRA_32));
    // One past the largest side is too much even at one bit a pixel, so the side limit holds apart
    // from the byte limit tested next.
    EXPECT_FALSE(map.Create(kMaxMapSide + 1, 1, PixelFormat::Indexed_1));
    EXPECT_FALSE(map.Create(kMaxMapSide, kMaxMapSide, PixelFormat::BGRA_32));  // beyond the byte limit
    EXPECT_FALSE(map.Create(4, 4, PixelFormat::Undefined));
    EXPECT_FALSE(map.Create(4, 4, static_cast<PixelFormat>(99)));
    EXPECT_TRUE(map.IsEmpty());
    std::vector<std::uint8_t> bytes(15);
    EXPECT_FALSE(map.Borrow(bytes.data(), bytes.size(), 2, 2, 8, PixelFormat::BGRA_32, false));  // needs 16
    EXPECT_FALSE(map.Borrow(bytes.data(), bytes.size(), 2, 2, 5, PixelFormat::BGR_24, true));    // rows shorter than 6
    // The last row needs no padding. Here 8 bytes for the first row and 6 for the second make 14,
    // which fits in 15, while the 32-bit map above needs 8 + 8 = 16.
    EXPECT_TRUE(map.Borrow(bytes.data(), bytes.size(), 2, 2, 8, PixelFormat::BGR_24, true));
    // Starts at 1 so that the next check can tell that a failed GetPixel writes 0 and does not
    // leave the caller's value.
    Argb colour = 1;
    EXPECT_FALSE(map.GetPixel(2, 0, colour));
    EXPECT_EQ(colour, 0u);
    EXPECT_FALSE(map.SetPixel(0, 2, 0));
    EXPECT_EQ(map.Row(-1), nullptr);
}

// A full screen's pixels start on a huge page; a small map's need not.
// Either is zeroed, and stays whole when cloned and moved.
TEST(Raster, FullScreenMapsStartOnAHugePage)
{
    // At 4 bytes a pixel the first map has 1,228,800 bytes and the second 924, so the pair sets a
    // full screen against a map of less than one kilobyte.
    for (const auto& [width, height] : {std::pair{640, 480}, std::pair{33, 7}}) {
        PixelMap map;
        ASSERT_TRUE(map.Create(width, height, PixelFormat::BGRA_32));
        // The page boundary is promised only from this size on. For smaller maps the address is
        // left unchecked.
        if (map.ByteSize() >= kHugePixelBytes) {
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(map.Data()) % kHugePageBytes, 0u) << width;
        }
        EXPECT_TRUE(std::all_of(map.Data(), map.Data() + map.ByteSize(), [](std::uint8_t b) { return b == 0; })) << width;
        // The last pixel is marked, so a clone or move that dropped the end of the map would be
        // noticed.
        ASSERT_TRUE(map.SetPixel(width - 1, height - 1, 0xFF123456u));
        PixelMap moved = map.Clone();
        // Resetting the original before the clone is read proves that the clone has bytes of its
        // own.
        map.Reset();
        // The moved-to map must hold the pixels after the move, and it is the one read below, so
        // clone and move are tested in a chain.
        const PixelMap kept = std::move(moved);
        Argb           colour = 0;
        EXPECT_TRUE(kept.GetPixel(width - 1, height - 1, colour));
        EXPECT_EQ(colour, 0xFF123456u) << width;
    }
}

}  // namespace

}  // namespace raster_test
