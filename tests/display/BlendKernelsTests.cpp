/*
 * Checks alpha blending in two layers: kernels, which blend one pixel for a pair of layouts, and
 * walks, which do the same over rectangles and regions. A kernel receives a weight w and its
 * complement 255 - w. Its results are held against bytes worked out by hand; after that it serves
 * as the reference for the walks, run pixel by pixel on a copy of the destination that is then
 * compared with the walk's output. qfAlphaBlend takes its weight from a nonzero level, else from a
 * mask, else from the source's alpha byte.
 */
#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>
#include <vector>

#include "lib/display/BlendKernels.h"
#include "tests/support/KernelLevels.h"

namespace {

using PF = PixelFormatCLASS;
using host::RECT;

// One pixel of every format the kernels know, written out by hand: the
// source colour (248, 128, 16) with alpha 0x99 and the destination colour
// (8, 64, 200) with alpha 0x12. Both survive 5- and 6-bit channels
// unchanged, so every pair decodes the same values, and the results for a
// weight differ only by the destination's encoding.
struct LayoutCase {
    // The layout serves both as a source and as a destination; the expected bytes belong to its
    // role as destination and hold for whichever source layout is blended in.
    PF::Format                       format;
    std::vector<BYTE>                src;
    std::vector<BYTE>                dst;
    std::array<std::vector<BYTE>, 5> expected;  // weights 0, 1, 128, 254, 255
};

// Expected colours: w 0 (8, 64, 200); w 1 (8, 64, 198); w 128 (127, 95, 107);
// w 254 (246, 127, 16); w 255 (248, 128, 16). A big-endian 5-5-5 pixel
// keeps the top bit of its first byte (0 here) whatever the colour.
const LayoutCase kLayouts[] = {
    {PF::RGB_555_BE, {0x02, 0x7E}, {0x19, 0x05}, {{{0x19, 0x05}, {0x18, 0x05}, {0x6D, 0x3D}, {0x62, 0x79}, {0x02, 0x7E}}}},
    {PF::RGB_555_LE, {0x02, 0x7E}, {0x19, 0x05}, {{{0x19, 0x05}, {0x18, 0x05}, {0x6D, 0x3D}, {0xE2, 0x79}, {0x02, 0x7E}}}},
    {PF::RGB_565_BE, {0x02, 0xFC}, {0x19, 0x0A}, {{{0x19, 0x0A}, {0x18, 0x0A}, {0xED, 0x7A}, {0xE2, 0xF3}, {0x02, 0xFC}}}},
    {PF::RGB_565_LE, {0x02, 0xFC}, {0x19, 0x0A}, {{{0x19, 0x0A}, {0x18, 0x0A}, {0xED, 0x7A}, {0xE2, 0xF3}, {0x02, 0xFC}}}},
    {PF::RGB_24,
     {0xF8, 0x80, 0x10},
     {0x08, 0x40, 0xC8},
     {{{0x08, 0x40, 0xC8}, {0x08, 0x40, 0xC6}, {0x7F, 0x5F, 0x6B}, {0xF6, 0x7F, 0x10}, {0xF8, 0x80, 0x10}}}},
    {PF::BGR_24,
     {0x10, 0x80, 0xF8},
     {0xC8, 0x40, 0x08},
     {{{0xC8, 0x40, 0x08}, {0xC6, 0x40, 0x08}, {0x6B, 0x5F, 0x7F}, {0x10, 0x7F, 0xF6}, {0x10, 0x80, 0xF8}}}},
    {PF::ARGB_32,
     {0x99, 0xF8, 0x80, 0x10},
     {0x12, 0x08, 0x40, 0xC8},
     {{{0x12, 0x08, 0x40, 0xC8},
       {0x12, 0x08, 0x40, 0xC6},
       {0x12, 0x7F, 0x5F, 0x6B},
       {0x12, 0xF6, 0x7F, 0x10},
       {0x12, 0xF8, 0x80, 0x10}}}},
    {PF::ABGR_32,
     {0x99, 0x10, 0x80, 0xF8},
     {0x12, 0xC8, 0x40, 0x08},
     {{{0x12, 0xC8, 0x40, 0x08},
       {0x12, 0xC6, 0x40, 0x08},
       {0x12, 0x6B, 0x5F, 0x7F},
       {0x12, 0x10, 0x7F, 0xF6},
       {0x12, 0x10, 0x80, 0xF8}}}},
    {PF::BGRA_32,
     {0x10, 0x80, 0xF8, 0x99},
     {0xC8, 0x40, 0x08, 0x12},
     {{{0xC8, 0x40, 0x08, 0x12},
       {0xC6, 0x40, 0x08, 0x12},
       {0x6B, 0x5F, 0x7F, 0x12},
       {0x10, 0x7F, 0xF6, 0x12},
       {0x10, 0x80, 0xF8, 0x12}}}},
    {PF::RGBA_32,
     {0xF8, 0x80, 0x10, 0x99},
     {0x08, 0x40, 0xC8, 0x12},
     {{{0x08, 0x40, 0xC8, 0x12},
       {0x08, 0x40, 0xC6, 0x12},
       {0x7F, 0x5F, 0x6B, 0x12},
       {0xF6, 0x7F, 0x10, 0x12},
       {0xF8, 0x80, 0x10, 0x12}}}},
};
// The order matches LayoutCase::expected, index by index. Between the ends a channel is (s * w + d
// * (255 - w)) / 256 rounded down: red at 128 is (248 * 128 + 8 * 127) / 256 = 127. The ends must
// be handled apart, because the same formula at 255 would give 248 * 255 / 256 = 247 instead of
// the source's 248, and at 0 it would darken the destination.
constexpr ULONG kWeights[] = {0, 1, 128, 254, 255};

TEST(BlendKernels, EveryPairAndWeight)
{
    for (const LayoutCase& s : kLayouts) {
        for (const LayoutCase& d : kLayouts) {
            // Ten layouts on each side and five weights make 500 blends. The expectation is taken
            // from the destination's entry alone, as the source colour decodes to the same values
            // in each layout.
            const BlendPixelFn kernel = qfGetBlendKernel(s.format, d.format);
            ASSERT_NE(kernel, nullptr);
            for (std::size_t w = 0; w < 5; ++w) {
                // A fresh copy for each weight, since the kernel blends into the destination in
                // place.
                std::vector<BYTE> pixel = d.dst;
                kernel(s.src.data(), pixel.data(), kWeights[w], 255 - kWeights[w]);
                EXPECT_EQ(pixel, d.expected[w]) << "source " << s.format << " destination " << d.format << " weight "
                                                << kWeights[w];
            }
        }
    }
}

TEST(BlendKernels, SixteenBitGoldens)
{
    // Whole 16-bit words, including values whose channels are at their limits. White over black at
    // 128 gives 248 * 128 / 256 = 124 per channel, which is step 15 of 31, and three fields of 15
    // make 0x3DEF. In the last case red 31 at weight 254 becomes 246, step 30, so the word is 30
    // << 11 = 0xF000; the old green and blue, at weight 1, round down to 0.
    const struct {
        PF::Format src;
        PF::Format dst;
        USHORT     s;
        USHORT     d;
        ULONG      w;
        USHORT     expected;
    } cases[] = {
        {PF::RGB_555_LE, PF::RGB_555_LE, 0x7FFF, 0x0000, 128, 0x3DEF},
        {PF::RGB_555_LE, PF::RGB_555_LE, 0x7FFF, 0x0000, 255, 0x7FFF},
        {PF::RGB_555_LE, PF::RGB_555_LE, 0x7FFF, 0x8000, 0, 0x8000},  // the unused top bit is never written
        {PF::RGB_555_LE, PF::RGB_555_LE, 0x7FFF, 0x8000, 255, 0xFFFF},
        {PF::RGB_555_LE, PF::RGB_555_LE, 0x7FFF, 0x8000, 128, 0xBDEF},
        {PF::RGB_555_LE, PF::RGB_555_LE, 0xFFFF, 0x0000, 255, 0x7FFF},
        {PF::RGB_555_LE, PF::RGB_555_LE, 0x7FFF, 0x0123, 0, 0x0123},
        {PF::RGB_565_LE, PF::RGB_555_BE, 0, 0xFFFF, 0, 0xFFFF},
        {PF::RGB_565_LE, PF::RGB_565_LE, 0x1234, 0xFFFF, 0, 0xFFFF},  // other layouts are not written
        {PF::RGB_555_LE, PF::RGB_565_LE, 0x7C00, 0x07FF, 254, 0xF000},
    };
    for (const auto& c : cases) {
        // The low byte goes first for each of the formats used here, and the result is put
        // together in the same order.
        std::array<BYTE, 2> s{static_cast<BYTE>(c.s), static_cast<BYTE>(c.s >> 8)};
        std::array<BYTE, 2> d{static_cast<BYTE>(c.d), static_cast<BYTE>(c.d >> 8)};
        qfGetBlendKernel(c.src, c.dst)(s.data(), d.data(), c.w, 255 - c.w);
        EXPECT_EQ(d[0] | (d[1] << 8), c.expected) << std::hex << c.s << " over " << c.d;
    }
}

TEST(BlendKernels, NoKernelOutsideTheLayouts)
{
    // Such a format must give null on either side of the pair, so callers have to test the result
    // before calling it.
    const PF::Format others[] = {PF::Undefined, PF::Indexed_8, PF::Gray_8, PF::Indexed_1};
    for (PF::Format f : others) {
        EXPECT_EQ(qfGetBlendKernel(f, PF::BGRA_32), nullptr);
        EXPECT_EQ(qfGetBlendKernel(PF::BGRA_32, f), nullptr);
    }
    // The offset is the position of the alpha byte inside a pixel, and -1 means the layout has
    // none. Callers index with it, so they must check for the negative value first.
    EXPECT_EQ(qfAlphaByteOffset(PF::ARGB_32), 0);
    EXPECT_EQ(qfAlphaByteOffset(PF::ABGR_32), 0);
    EXPECT_EQ(qfAlphaByteOffset(PF::BGRA_32), 3);
    EXPECT_EQ(qfAlphaByteOffset(PF::RGBA_32), 3);
    EXPECT_EQ(qfAlphaByteOffset(PF::RGB_24), -1);
}

TEST(BlendKernels, AlphaRampSteps)
{
    // i is the column and n the index of the last column, not the number of columns, so i == n
    // gives exactly the end value. At 50 of 99 from 254 to 1 the change is -253 * 50 / 99, cut
    // towards zero to -127, which gives 127. With n at 0 there is nothing to divide by and the
    // start value is returned.
    const struct {
        LONG i;
        LONG n;
        BYTE s;
        BYTE e;
        BYTE expected;
    } cases[] = {
        {0, 99, 254, 1, 254}, {50, 99, 254, 1, 127}, {99, 99, 254, 1, 1}, {0, 99, 1, 254, 1}, {99, 99, 1, 254, 254}, {0, 0, 77, 200, 77},  // one column: the start value
    };
    for (const auto& c : cases)
        EXPECT_EQ(qfAlphaRampValue(c.i, c.n, c.s, c.e), c.expected) << c.i << "/" << c.n;
}

// Maps of 4-by-3 pixels for the walks.
struct Map {
    // Rows are packed with no padding, so the row stride is the width times the pixel size. The
    // map points into the vector owned by the same object: a copied Map would still point at the
    // original's bytes, so helpers take it by reference.
    Map(PF::Format format, LONG width, LONG height, BYTE fill)
        : bytes(static_cast<std::size_t>(width) * height * BytesPerPixel(format), fill)
    {
        map.pbyBase = bytes.data();
        map.ulRowBytes = static_cast<ULONG>(width) * BytesPerPixel(format);
        map.lWidth = width;
        map.lHeight = height;
        map.eFormat = format;
    }
    static ULONG BytesPerPixel(PF::Format format)
    {
        // The cast works only while both enumerations give a layout the same value.
        return host::raster::BytesPerPixel(static_cast<host::raster::PixelFormat>(format));
    }
    // Gives the first byte of a pixel with no range check, so x and y must lie inside the map.
    BYTE*             At(LONG x, LONG y) { return map.pbyBase + y * map.ulRowBytes + x * BytesPerPixel(map.eFormat); }
    std::vector<BYTE> bytes;
    BlendMapCLASS     map;
};

// Which of the destination pixels changed, as a picture of rows.
std::vector<std::string> Touched(Map& dst, BYTE untouched)
{
    std::vector<std::string> rows;
    for (LONG y = 0; y < dst.map.lHeight; ++y) {
        std::string row;
        // Looks at the first byte of a pixel alone. The callers blend 0xFF bytes over zeros with a
        // large weight, so a drawn pixel is sure to differ there.
        for (LONG x = 0; x < dst.map.lWidth; ++x)
            row += *dst.At(x, y) != untouched ? '#' : '.';
        rows.push_back(row);
    }
    return rows;
}

TEST(BlendWalks, RegionsTouchOnlyTheirPixels)
{
    // Region rectangles exclude their right and bottom edges: {3, 0, 4, 3} is the last column. The
    // two rectangles of the L overlap at (0, 2), and with the level at 200 that pixel must still
    // count as part of one region.
    const std::vector<RECT> twoRects = {RECT{0, 0, 1, 3}, RECT{3, 0, 4, 3}};
    const std::vector<RECT> ell = {RECT{0, 0, 1, 3}, RECT{0, 2, 4, 3}};
    const struct {
        const char*              name;
        std::vector<RECT>        region;
        std::vector<std::string> expected;
    } cases[] = {
        {"whole", {RECT{0, 0, 4, 3}}, {"####", "####", "####"}},
        {"narrower rectangle", {RECT{1, 1, 3, 2}}, {"....", ".##.", "...."}},
        {"two disjoint rectangles", twoRects, {"#..#", "#..#", "#..#"}},
        {"L shape", ell, {"#...", "#...", "####"}},
        {"empty", {}, {"....", "....", "...."}},
    };
    for (const auto& c : cases) {
        // Level 0 selects the source's alpha, which is 0xFF here and so copies; 200 takes the
        // constant path. Both have to follow the region in the same way.
        for (BYTE level : {BYTE{0}, BYTE{200}}) {  // source alpha and constant
            Map                src(PF::BGRA_32, 4, 3, 0xFF);
            Map                dst(PF::BGRA_32, 4, 3, 0x00);
            // An empty region clips everything away and the call still succeeds. That differs from
            // passing null, which means no clipping.
            const host::Region region = host::Region::FromRects(c.region);
            EXPECT_TRUE(qfAlphaBlend(src.map, dst.map, RECT{0, 0, 4, 3}, RECT{0, 0, 4, 3}, nullptr, nullptr, &region,
                                     level))
                << c.name;
            EXPECT_EQ(Touched(dst, 0), c.expected) << c.name << " level " << int{level};
        }
    }
}

TEST(BlendWalks, WeightSources)
{
    // The two alpha bytes and the two mask bytes run in opposite directions, 0 then 255 against
    // 255 then 0. The pixel that changes therefore shows which of the two supplied the weight.
    Map src(PF::ARGB_32, 2, 1, 0xFF);
    *src.At(0, 0) = 0;    // alpha 0: left unchanged
    *src.At(1, 0) = 255;  // alpha 255: copied
    Map mask(PF::Gray_8, 2, 1, 0);
    *mask.At(0, 0) = 255;
    const RECT rc{0, 0, 2, 1};
    {
        Map dst(PF::RGB_24, 2, 1, 0);
        ASSERT_TRUE(qfAlphaBlend(src.map, dst.map, rc, rc, nullptr, nullptr, nullptr, 0));  // level 0: source alpha
        EXPECT_EQ(dst.bytes, (std::vector<BYTE>{0, 0, 0, 0xFF, 0xFF, 0xFF}));
    }
    {
        Map dst(PF::RGB_24, 2, 1, 0);
        // With a mask given and level 0, the mask decides: the first pixel is copied despite its
        // alpha of 0, and the second stays despite its alpha of 255.
        ASSERT_TRUE(qfAlphaBlend(src.map, dst.map, rc, rc, &mask.map, &rc, nullptr, 0));
        EXPECT_EQ(dst.bytes, (std::vector<BYTE>{0xFF, 0xFF, 0xFF, 0, 0, 0}));
    }
    {
        Map dst(PF::RGB_24, 2, 1, 0);
        ASSERT_TRUE(qfAlphaBlend(src.map, dst.map, rc, rc, &mask.map, &rc, nullptr, 128));  // a level wins
        // Each channel is 255 * 128 / 256 = 127, or 0x7F, in both pixels, so neither the mask nor
        // the alpha bytes had a say.
        EXPECT_EQ(dst.bytes, std::vector<BYTE>(6, 0x7F));
    }
    {
        // The refusals: no source for the weight, a destination layout without a kernel, a mask
        // that is not Gray_8, and rectangles of different size. The destination keeps its 0x33
        // bytes throughout, so the checks come before the first write.
        Map src24(PF::RGB_24, 2, 1, 0xFF);
        Map dst(PF::RGB_24, 2, 1, 0x33);
        EXPECT_FALSE(qfAlphaBlend(src24.map, dst.map, rc, rc, nullptr, nullptr, nullptr, 0));  // no alpha byte
        EXPECT_EQ(dst.bytes, std::vector<BYTE>(6, 0x33));
        Map indexed(PF::Indexed_8, 2, 1, 0x33);
        EXPECT_FALSE(qfAlphaBlend(src.map, indexed.map, rc, rc, nullptr, nullptr, nullptr, 9));
        Map mask16(PF::RGB_565_LE, 2, 1, 0);
        EXPECT_FALSE(qfAlphaBlend(src.map, dst.map, rc, rc, &mask16.map, &rc, nullptr, 0));
        EXPECT_FALSE(qfAlphaBlend(src.map, dst.map, rc, RECT{0, 0, 1, 1}, nullptr, nullptr, nullptr, 9));
        EXPECT_EQ(dst.bytes, std::vector<BYTE>(6, 0x33));
    }
}

// Blends run at every processor level.
class BlendLevels : public testsupport::KernelLevelTest {
};
SKYLOOM_AT_EVERY_KERNEL_LEVEL(BlendLevels);

// A 5-5-5 pixel keeps its unused bit where its byte order holds it: the top
// bit of the second byte (little-endian) or of the first (big-endian); every
// other bit is the blend's. The kernel and every walk over a row long enough
// for the vector loops agree with values worked out by hand.
TEST_P(BlendLevels, FiveFiveFiveKeepsTheUnusedBitOfItsByteOrder)
{
    const std::vector<BYTE> abgr = {0xB2, 0xC6, 0x34, 0x3E};  // alpha 0xB2, colour (0x3E, 0x34, 0xC6)
    const std::vector<BYTE> white555 = {0xFF, 0xFF};
    // Weights 1 and 3 are close together but round differently. Green step 17 decodes to 136;
    // under white, weight 1 gives (248 + 136 * 254) / 256 = 135, step 16, while weight 3 gives 136
    // and stays at step 17.
    const ULONG             weights[] = {0, 1, 3, 128, 255};
    const struct {
        PF::Format                         from;
        std::vector<BYTE>                  src;
        PF::Format                         to;
        std::array<BYTE, 2>                dst;
        // For the first case at weight 255 the colour (0x3E, 0x34, 0xC6) becomes steps 7, 6 and
        // 24, the word 0x1CD8. The destination's second byte 0xB2 has its top bit set, so the
        // stored bytes are 0xD8, 0x9C.
        std::array<std::array<BYTE, 2>, 5> expected;  // at each of the weights
    } cases[] = {
        {PF::ABGR_32, abgr, PF::RGB_555_LE, {0x3D, 0xB2}, {{{0x3D, 0xB2}, {0x1C, 0xAE}, {0x1C, 0xAE}, {0x7A, 0xA5}, {0xD8, 0x9C}}}},
        {PF::ABGR_32, abgr, PF::RGB_555_BE, {0x3D, 0xB2}, {{{0x3D, 0xB2}, {0x1C, 0x2E}, {0x1C, 0x2E}, {0x7A, 0x25}, {0x58, 0x1C}}}},
        {PF::ABGR_32, abgr, PF::RGB_555_LE, {0xBD, 0x32}, {{{0xBD, 0x32}, {0x9C, 0x2E}, {0x9C, 0x2E}, {0xBA, 0x25}, {0xD8, 0x1C}}}},
        {PF::ABGR_32, abgr, PF::RGB_555_BE, {0xBD, 0x32}, {{{0xBD, 0x32}, {0x9C, 0x2E}, {0x9C, 0x2E}, {0xBA, 0x25}, {0xD8, 0x1C}}}},
        {PF::RGB_555_LE, white555, PF::RGB_555_LE, {0x3D, 0xB2}, {{{0x3D, 0xB2}, {0x1C, 0xB2}, {0x3C, 0xB2}, {0xFD, 0xD6}, {0xFF, 0xFF}}}},
        {PF::RGB_555_LE, white555, PF::RGB_555_BE, {0x3D, 0xB2}, {{{0x3D, 0xB2}, {0x1C, 0x32}, {0x3C, 0x32}, {0x7D, 0x56}, {0x7F, 0x7F}}}},
        {PF::RGB_555_BE, white555, PF::RGB_555_LE, {0xBD, 0x32}, {{{0xBD, 0x32}, {0x9C, 0x32}, {0xBC, 0x32}, {0x3D, 0x57}, {0xFF, 0x7F}}}},
        {PF::RGB_555_BE, white555, PF::RGB_555_BE, {0xBD, 0x32}, {{{0xBD, 0x32}, {0x9C, 0x32}, {0xBC, 0x32}, {0xBD, 0x57}, {0xFF, 0x7F}}}},
    };
    // One step of 16, one of 4 and a single pixel add up to 21; with steps of 8 it is two of them,
    // then 4 and 1.
    constexpr LONG kWidth = 21;  // vector steps of 4, 8 and 16 pixels, and a tail
    for (const auto& c : cases) {
        const BlendPixelFn kernel = qfGetBlendKernel(c.from, c.to);
        ASSERT_NE(kernel, nullptr);
        const LONG lAlpha = qfAlphaByteOffset(c.from);
        for (std::size_t w = 0; w < std::size(weights); ++w) {
            const std::string at = std::string("from ") + std::to_string(static_cast<int>(c.from)) + " to " + std::to_string(static_cast<int>(c.to)) +
                                   " weight " + std::to_string(weights[w]);
            // The kernel is checked against the table first, so a later failure in a walk points
            // to the walk and not to the shared arithmetic.
            std::array<BYTE, 2> pixel = c.dst;
            kernel(c.src.data(), pixel.data(), weights[w], 255 - weights[w]);
            EXPECT_EQ(pixel, c.expected[w]) << "kernel " << at;
            for (int walkKind = 0; walkKind < 3; ++walkKind) {  // constant, mask, source alpha
                // The 5-5-5 sources have no alpha byte, so the third kind of walk does not apply
                // to them.
                if (walkKind == 2 && lAlpha < 0)
                    continue;
                Map src(c.from, kWidth, 1, 0);
                Map dst(c.to, kWidth, 1, 0);
                // Filled with the same weight for each pixel, so the mask walk has to give the
                // same bytes as the constant one.
                Map mask(PF::Gray_8, kWidth, 1, static_cast<BYTE>(weights[w]));
                for (LONG x = 0; x < kWidth; ++x) {
                    std::copy(c.src.begin(), c.src.end(), src.At(x, 0));
                    // Replaces the sample's own alpha with the weight under test. That does not
                    // disturb the other kinds of walk, because the source's alpha is not part of
                    // the blended colour.
                    if (lAlpha >= 0)
                        src.At(x, 0)[lAlpha] = static_cast<BYTE>(weights[w]);
                    std::copy(c.dst.begin(), c.dst.end(), dst.At(x, 0));
                }
                const RECT rc{0, 0, kWidth, 1};
                // A constant walk at weight 0 is a source-alpha walk to qfAlphaBlend: go to the walk itself.
                if (walkKind == 0) {
                    // The walk gets plain pointers, strides and pixel sizes but no map dimensions,
                    // so rcDst must already lie inside both maps. Here it covers exactly the one
                    // row that both have.
                    BlendWalkCLASS walk;
                    walk.pfnKernel = kernel;
                    walk.rcDst = rc;
                    walk.pbySrc = src.map.pbyBase;
                    walk.pbyDst = dst.map.pbyBase;
                    walk.ulSrcRowBytes = src.map.ulRowBytes;
                    walk.ulDstRowBytes = dst.map.ulRowBytes;
                    walk.ulSrcBytes = Map::BytesPerPixel(c.from);
                    walk.ulDstBytes = 2;
                    walk.ulWeight = weights[w];
                    ASSERT_TRUE(BlendRectConstant(walk)) << at;
                } else {
                    ASSERT_TRUE(qfAlphaBlend(src.map, dst.map, rc, rc, walkKind == 1 ? &mask.map : nullptr,
                                             walkKind == 1 ? &rc : nullptr, nullptr, 0))
                        << at;
                }
                for (LONG x = 0; x < kWidth; ++x)
                    ASSERT_EQ((std::array<BYTE, 2>{dst.At(x, 0)[0], dst.At(x, 0)[1]}), c.expected[w])
                        << at << " walk " << walkKind << " pixel " << x;
            }
        }
    }
}

// At weight 0 every walk leaves every destination bit as it was, the
// unused top bit of a 5-5-5 word too, as the kernel does.
TEST(BlendWalks, WeightZeroLeavesEveryBit)
{
    const RECT rc{0, 0, 5, 2};
    // A channel at its maximum shows a weight of 0 that was computed instead of skipped: step 31
    // decodes to 248, and 248 * 255 / 256 = 247 would be stored as step 30.
    for (PF::Format to : {PF::RGB_555_LE, PF::RGB_555_BE, PF::RGB_565_LE}) {
        Map src(PF::BGRA_32, 5, 2, 0x00);  // alpha 0
        Map mask(PF::Gray_8, 5, 2, 0x00);
        for (int walkKind = 0; walkKind < 3; ++walkKind) {
            Map dst(to, 5, 2, 0xFF);
            // Built by hand for the same reason as above: level 0 passed to qfAlphaBlend would ask
            // for source alpha or a mask, never for a constant of 0.
            if (walkKind == 0) {
                BlendWalkCLASS walk;
                walk.pfnKernel = qfGetBlendKernel(PF::BGRA_32, to);
                walk.rcDst = rc;
                walk.pbySrc = src.map.pbyBase;
                walk.pbyDst = dst.map.pbyBase;
                walk.ulSrcRowBytes = src.map.ulRowBytes;
                walk.ulDstRowBytes = dst.map.ulRowBytes;
                walk.ulSrcBytes = 4;
                walk.ulDstBytes = 2;
                walk.ulWeight = 0;
                ASSERT_TRUE(BlendRectConstant(walk));
            } else {
                ASSERT_TRUE(qfAlphaBlend(src.map, dst.map, rc, rc, walkKind == 1 ? &mask.map : nullptr,
                                         walkKind == 1 ? &rc : nullptr, nullptr, 0));
            }
            // Steps over whole pixels of two bytes, so i / 2 in the message is the pixel's index
            // counted across both rows.
            for (std::size_t i = 0; i < dst.bytes.size(); i += 2) {
                EXPECT_EQ(dst.bytes[i], 0xFF) << to << " walk " << walkKind;
                EXPECT_EQ(dst.bytes[i + 1], 0xFF) << to << " walk " << walkKind << " pixel " << i / 2;
            }
        }
    }
}

// Rectangles reaching past any of the three maps are cut, the others
// following the cut, so nothing outside a map is read or written.
TEST(BlendWalks, RectanglesAreCutToEveryMap)
{
    // A cut in one rectangle moves the same edge in the others. In the third case the source
    // starts at -1, so its first column is dropped and the destination starts at 1 instead of 0.
    // In the last, the mask {1, 1, 5, 4} is cut to {1, 1, 4, 3}, three columns by two rows, and
    // the destination shrinks to that size from its top left corner.
    const struct {
        const char*              name;
        RECT                     src;
        RECT                     dst;
        RECT                     mask;
        std::vector<std::string> expected;
    } cases[] = {
        {"destination past the right", RECT{0, 0, 3, 2}, RECT{2, 0, 5, 2}, RECT{0, 0, 3, 2}, {"..##", "..##", "...."}},
        {"source past the bottom", RECT{0, 2, 2, 4}, RECT{0, 0, 2, 2}, RECT{0, 0, 2, 2}, {"##..", "....", "...."}},
        {"source left of its map", RECT{-1, 0, 1, 1}, RECT{0, 0, 2, 1}, RECT{0, 0, 2, 1}, {".#..", "....", "...."}},
        {"mask past its map", RECT{0, 0, 4, 3}, RECT{0, 0, 4, 3}, RECT{1, 1, 5, 4}, {"###.", "###.", "...."}},
    };
    for (const auto& c : cases) {
        Map src(PF::RGB_565_LE, 4, 3, 0xFF);
        Map dst(PF::RGB_565_LE, 4, 3, 0x00);
        Map mask(PF::Gray_8, 4, 3, 0xFF);
        EXPECT_TRUE(qfAlphaBlend(src.map, dst.map, c.src, c.dst, &mask.map, &c.mask, nullptr, 0)) << c.name;
        EXPECT_EQ(Touched(dst, 0), c.expected) << c.name;
    }
}

// The walks give every pixel exactly what its kernel gives it, for every
// pair of layouts and weight source, at widths that leave pixels over after
// each group the row loops take at once, in a rectangle and in an L shape,
// at every processor level.
TEST_P(BlendLevels, RowLoopsMatchTheKernelPixelByPixel)
{
    const PF::Format formats[] = {PF::RGB_555_LE, PF::RGB_555_BE, PF::RGB_565_BE, PF::RGB_24, PF::BGR_24,
                                  PF::ARGB_32, PF::ABGR_32, PF::BGRA_32, PF::RGBA_32};
    const LONG       widths[] = {1, 3, 4, 7, 13};
    // Placed in the first four columns, so the exact copy, the untouched pixel and their nearest
    // neighbours turn up side by side inside one group of pixels, where a row loop must treat them
    // individually.
    const BYTE       edges[] = {0, 255, 1, 254};  // weights the kernel treats apart, then noise
    // Lies outside the range of a byte, so it cannot be confused with a real weight. In the same
    // list 0 stands for source alpha, as it does for qfAlphaBlend.
    const ULONG      mask = 0xFFFFFFFFu;          // marks the mask walks in the weight list
    // The fixed seed repeats the same bytes on each run, so a failure can be reproduced.
    std::mt19937     random(7);
    const auto       noise = [&](Map& map) {
        for (BYTE& b : map.bytes)
            b = static_cast<BYTE>(random());
    };
    for (PF::Format from : formats) {
        for (PF::Format to : formats) {
            const BlendPixelFn kernel = qfGetBlendKernel(from, to);
            const LONG         lAlpha = qfAlphaByteOffset(from);
            ASSERT_NE(kernel, nullptr);
            for (LONG width : widths) {
                for (ULONG weight : {ULONG{0}, ULONG{1}, ULONG{128}, ULONG{254}, ULONG{255}, mask}) {
                    if (weight == 0 && lAlpha < 0)
                        continue;  // source alpha needs an alpha byte
                    for (bool bEll : {false, true}) {
                        const LONG kHeight = 3;
                        Map        src(from, width, kHeight, 0);
                        Map        dst(to, width, kHeight, 0);
                        Map        weights(PF::Gray_8, width, kHeight, 0);
                        noise(src);
                        noise(dst);
                        noise(weights);
                        for (LONG y = 0; y < kHeight; ++y) {
                            for (LONG x = 0; x < width && x < 4; ++x) {
                                *weights.At(x, y) = edges[(x + y) % 4];
                                // Shifted by one against the mask, so at a given pixel the two
                                // weights differ and a walk reading the wrong one is noticed.
                                if (lAlpha >= 0)
                                    src.At(x, y)[lAlpha] = edges[(x + y + 1) % 4];
                            }
                        }
                        // The L is one column wide in the first two rows and full width in the
                        // last. At width 1 it is the same area as the plain rectangle.
                        const std::vector<RECT> rects = bEll ? std::vector<RECT>{RECT{0, 0, 1, 2}, RECT{0, 2, width, 3}}
                                                             : std::vector<RECT>{RECT{0, 0, width, kHeight}};
                        const host::Region      region = host::Region::FromRects(rects);

                        // Taken after the noise and before the walk. The kernel works on this
                        // copy, and pixels outside the region keep their old bytes in it, so
                        // comparing the whole buffers also catches stray writes.
                        std::vector<BYTE> expected = dst.bytes;
                        const ULONG       ulDstBytes = Map::BytesPerPixel(to);
                        for (LONG y = 0; y < kHeight; ++y) {
                            for (LONG x = 0; x < width; ++x) {
                                // The L's shape again, written as a test on coordinates: past the
                                // first column, rows 0 and 1 are outside it. It must be kept in
                                // step with the rectangles above.
                                if (bEll && y < 2 && x > 0)
                                    continue;
                                // Same choice of weight as qfAlphaBlend makes. Reading the alpha
                                // byte is allowed because weight 0 was skipped for layouts without
                                // one.
                                const ULONG w = weight == mask ? *weights.At(x, y)
                                                : weight == 0  ? src.At(x, y)[lAlpha]
                                                               : weight;
                                kernel(src.At(x, y), expected.data() + y * dst.map.ulRowBytes + x * ulDstBytes, w,
                                       255 - w);
                            }
                        }
                        const RECT rc{0, 0, width, kHeight};
                        // The level must be 0 for a mask walk, since a nonzero level would take
                        // precedence over the mask.
                        ASSERT_TRUE(qfAlphaBlend(src.map, dst.map, rc, rc, weight == mask ? &weights.map : nullptr,
                                                 weight == mask ? &rc : nullptr, &region,
                                                 static_cast<BYTE>(weight == mask ? 0 : weight)));
                        EXPECT_EQ(dst.bytes, expected) << "source " << from << " destination " << to << " width "
                                                       << width << " weight " << (weight == mask ? "mask" : std::to_string(weight))
                                                       << (bEll ? " L shape" : "");
                    }
                }
            }
        }
    }
}

// The vector row loops give the kernel's bytes at every width to 33 (the
// vector steps and every tail), with maps at odd addresses, at every
// processor level (below SSE2 the loops that take no vectors).
TEST_P(BlendLevels, VectorRowsMatchTheKernelAtEveryWidth)
{
    const struct {
        PF::Format from;
        PF::Format to;
    } pairs[] = {{PF::BGRA_32, PF::BGRA_32}, {PF::ARGB_32, PF::ARGB_32}, {PF::RGBA_32, PF::RGBA_32}, {PF::ABGR_32, PF::ABGR_32}, {PF::BGRA_32, PF::RGB_565_LE}, {PF::ARGB_32, PF::RGB_565_LE}};
    const struct {
        std::size_t src;
        std::size_t dst;
        std::size_t mask;
    } offsets[] = {{0, 0, 0}, {1, 3, 1}, {3, 1, 2}};
    const BYTE   edges[] = {0, 255, 1, 254, 128};
    std::mt19937 random(17);
    for (const auto& pair : pairs) {
        const BlendPixelFn kernel = qfGetBlendKernel(pair.from, pair.to);
        const LONG         lAlpha = qfAlphaByteOffset(pair.from);
        const ULONG        ulSrcBytes = Map::BytesPerPixel(pair.from);
        const ULONG        ulDstBytes = Map::BytesPerPixel(pair.to);
        // Width 0 is included: the rectangle is empty, the call must still succeed, and the spare
        // bytes must survive.
        for (LONG width = 0; width <= 33; ++width) {
            for (const auto& at : offsets) {
                for (int weight : {1, 128, 254, 255, -1, 0}) {  // constants, then mask (-1) and source alpha (0)
                    // One byte past each row: it must stay as it was.
                    std::vector<BYTE> src(width * ulSrcBytes + at.src + 1);
                    std::vector<BYTE> dst(width * ulDstBytes + at.dst + 1);
                    std::vector<BYTE> mask(width + at.mask + 1);
                    for (std::vector<BYTE>* bytes : {&src, &dst, &mask})
                        for (BYTE& b : *bytes)
                            b = static_cast<BYTE>(random());
                    // Stepping by 3 through a table of 5 reaches each entry: x = 0, 3, 6, 9, 12
                    // picks 0, 254, 255, 128, 1. The columns in between keep random weights.
                    for (LONG x = 0; x < width; x += 3) {  // the weights the kernel treats apart, among noise
                        mask[at.mask + x] = edges[x % 5];
                        // Indexing with lAlpha needs no check here, as each source layout in the
                        // pairs has an alpha byte.
                        src[at.src + x * ulSrcBytes + lAlpha] = edges[(x + 1) % 5];
                    }
                    // Copies the whole buffer, including the skipped bytes in front and the spare
                    // one behind, so the final comparison covers writes on both sides of the row.
                    std::vector<BYTE> expected = dst;
                    for (LONG x = 0; x < width; ++x) {
                        const ULONG w = weight > 0   ? static_cast<ULONG>(weight)
                                        : weight < 0 ? mask[at.mask + x]
                                                     : src[at.src + x * ulSrcBytes + lAlpha];
                        kernel(src.data() + at.src + x * ulSrcBytes, expected.data() + at.dst + x * ulDstBytes, w,
                               255 - w);
                    }
                    // The map it returns only points into the vector, so the vector must outlive
                    // it and must not be resized before the comparison.
                    const auto mapOf = [width](std::vector<BYTE>& bytes, std::size_t offset, PF::Format format) {
                        BlendMapCLASS map;
                        map.pbyBase = bytes.data() + offset;
                        map.ulRowBytes = static_cast<ULONG>(width) * Map::BytesPerPixel(format);
                        map.lWidth = width;
                        map.lHeight = 1;
                        map.eFormat = format;
                        return map;
                    };
                    const BlendMapCLASS srcMap = mapOf(src, at.src, pair.from);
                    BlendMapCLASS       dstMap = mapOf(dst, at.dst, pair.to);
                    const BlendMapCLASS maskMap = mapOf(mask, at.mask, PF::Gray_8);
                    const RECT          rc{0, 0, width, 1};
                    ASSERT_TRUE(qfAlphaBlend(srcMap, dstMap, rc, rc, weight < 0 ? &maskMap : nullptr,
                                             weight < 0 ? &rc : nullptr, nullptr, static_cast<BYTE>(weight > 0 ? weight : 0)));
                    ASSERT_EQ(dst, expected) << pair.from << " to " << pair.to << " width " << width << " weight "
                                             << weight << " offset " << at.src;
                }
            }
        }
    }
}

// A walk from a map onto itself reads pixels it has already written, as the
// pixel-by-pixel walk does.
TEST(BlendWalks, OverlappingSourceReadsWhatTheWalkWrote)
{
    Map        map(PF::BGRA_32, 8, 1, 0);
    // Halving makes the chain visible. Blue 200 becomes 100 in the next pixel, then 50, 25, 12, 6,
    // 3 and 1, as each pixel is blended from the one just written. A loop that loaded several
    // source pixels before storing would read zeros from the third pixel on.
    const BYTE first[] = {200, 100, 50, 0};
    std::copy(std::begin(first), std::end(first), map.At(0, 0));
    std::vector<BYTE>  expected = map.bytes;
    const BlendPixelFn kernel = qfGetBlendKernel(PF::BGRA_32, PF::BGRA_32);
    // Starts at 1 and runs left to right, the direction the walk has to match: source pixel x - 1
    // is already final when pixel x is blended. 127 is the complement of 128.
    for (LONG x = 1; x < 8; ++x)
        kernel(expected.data() + 4 * (x - 1), expected.data() + 4 * x, 128, 127);
    ASSERT_TRUE(qfAlphaBlend(map.map, map.map, RECT{0, 0, 7, 1}, RECT{1, 0, 8, 1}, nullptr, nullptr, nullptr, 128));
    EXPECT_EQ(map.bytes, expected);
}

TEST(BlendWalks, WalksRefuseWithoutKernelOrAlpha)
{
    BlendWalkCLASS walk;
    // One pixel, so an empty area cannot be the reason for the refusals below. No pixel pointers
    // are set, which means the walks must refuse before reading anything.
    walk.rcDst = RECT{0, 0, 1, 1};
    EXPECT_FALSE(BlendRectConstant(walk));
    EXPECT_FALSE(BlendRgnMask(walk));
    // From here on the kernel is present and the refusals come from the missing weight: neither an
    // alpha position nor a mask has been set on the walk.
    walk.pfnKernel = qfGetBlendKernel(PF::RGB_24, PF::RGB_24);
    EXPECT_FALSE(BlendRectSourceAlpha(walk));  // no alpha byte
    EXPECT_FALSE(BlendRgnSourceAlpha(walk));
    EXPECT_FALSE(BlendRectMask(walk));  // no mask
}

}  // namespace
