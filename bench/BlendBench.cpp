// The blend walks over a whole 640 x 480 frame (a constant weight, an 8-bit
// mask and the source's alpha; inside a rectangle and inside an L-shaped
// region), the colour-keyed copy between graphics worlds, and pixman's
// OVER with a constant or a8 mask on the same pixels for comparison.
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <cstdint>
#include <random>
#include <vector>

#include "bench/BenchPixels.h"
#include "host/quickdraw/QuickDraw.h"
#include "lib/display/BlendKernels.h"
#include "lib/display/GWorldCLASS.h"
#include "lib/display/TransparencyCLASS.h"

namespace blend_bench {

namespace {

using namespace benchpixels;

// Constant blends with one level, Mask with an 8-bit map, SourceAlpha with the source's own alpha
// byte. The benchmarks turn the choice into arguments: a level of 128, a mask pointer, or neither.
enum class Weight { Constant,
                    Mask,
                    SourceAlpha };
enum class Shape { Rectangle,
                   LShape };

// A source of noise whose alpha bytes are noise too.
PixelMap AlphaNoise(PixelFormat format)
{
    // The clone gives this function a map of its own, so the alpha bytes below are not written
    // into the map that Noise returned.
    PixelMap map = Noise(format).Clone();
    // Only the 32-bit format has an alpha byte, the fourth of each pixel: for x = 2 it is byte 11
    // of the row. A 565 source comes back as plain noise. The fixed seed repeats the same alpha
    // values in every run.
    if (format == PixelFormat::BGRA_32) {
        std::mt19937 random(11);
        for (std::int32_t y = 0; y < kHeight; ++y)
            for (std::int32_t x = 0; x < kWidth; ++x)
                map.Row(y)[4 * x + 3] = static_cast<std::uint8_t>(random());
    }
    return map;
}

// Each weight is the low byte of one draw, so the weights spread over 0 to 255. The seed differs
// from the one in AlphaNoise, so the mask does not repeat the alpha sequence.
PixelMap MaskNoise()
{
    PixelMap     mask = Blank(PixelFormat::Gray_8);
    std::mt19937 random(13);
    for (std::int32_t y = 0; y < kHeight; ++y)
        for (std::int32_t x = 0; x < kWidth; ++x)
            mask.Row(y)[x] = static_cast<std::uint8_t>(random());
    return mask;
}

// Describes the map's pixels without copying them: the result points into the map, which must
// outlive it.
BlendMapCLASS MapOf(PixelMap& map)
{
    BlendMapCLASS blend;
    blend.pbyBase = map.Data();
    blend.ulRowBytes = map.RowBytes();
    blend.lWidth = map.Width();
    blend.lHeight = map.Height();
    // The cast carries the number across, so it relies on both enumerations numbering the formats
    // alike.
    blend.eFormat = static_cast<PixelFormatCLASS::Format>(map.Format());
    return blend;
}

// The frame less its top-right quarter: three bands of rectangles.
host::Region RegionOf(Shape shape)
{
    if (shape == Shape::Rectangle)
        return host::Region(kScreen);
    // The top-left 320 x 240 and the whole lower half: 76,800 + 153,600 = 230,400 of the frame's
    // 307,200 pixels.
    const std::vector<RECT> parts = {RECT{0, 0, kWidth / 2, kHeight / 2}, RECT{0, kHeight / 2, kWidth, kHeight}};
    return host::Region::FromRects(parts);
}

// Times qfAlphaBlend alone, as the maps and the region are built before the loop. The destination
// is not cleared between iterations, so each pass blends onto the result of the one before.
void BlendWalk(benchmark::State& state, PixelFormat from, PixelFormat to, Weight weight, Shape shape)
{
    PixelMap           src = AlphaNoise(from);
    PixelMap           dst = Blank(to);
    PixelMap           mask = MaskNoise();
    const host::Region region = RegionOf(shape);
    BlendMapCLASS      srcMap = MapOf(src);
    BlendMapCLASS      dstMap = MapOf(dst);
    BlendMapCLASS      maskMap = MapOf(mask);
    // With SourceAlpha the level stays 0 and no mask is passed, which leaves the source's alpha as
    // the weight.
    const BYTE         byLevel = weight == Weight::Constant ? 128 : 0;
    for (auto _ : state) {
        // The mask and its rectangle go together: both are given for Mask and both are null
        // otherwise.
        const Boolean bDone = qfAlphaBlend(srcMap, dstMap, kScreen, kScreen, weight == Weight::Mask ? &maskMap : nullptr,
                                           weight == Weight::Mask ? &kScreen : nullptr, &region, byLevel);
        benchmark::DoNotOptimize(bDone);
        benchmark::DoNotOptimize(dst.Data());
    }
    // Counts the full frame for either shape, so the L-shaped cases report frame pixels, not
    // pixels inside the region.
    state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}

// pixman's OVER of the same pixels with a constant (solid) or a8 mask, or
// with the source's own alpha.
void PixmanOver(benchmark::State& state, PixelFormat from, PixelFormat to, Weight weight)
{
    PixelMap        src = AlphaNoise(from);
    PixelMap        dst = Blank(to);
    PixelMap        mask = MaskNoise();
    // Only the source-alpha case names the format with alpha here; the other cases take what
    // PixmanFormat gives. The image uses the memory of src in place, so src must live until the
    // image is released.
    pixman_image_t* source = pixman_image_create_bits(
        from == PixelFormat::BGRA_32 && weight == Weight::SourceAlpha ? PIXMAN_a8r8g8b8 : PixmanFormat(from), kWidth,
        kHeight, reinterpret_cast<std::uint32_t*>(src.Data()), static_cast<int>(src.RowBytes()));
    PixmanImage          dest(dst);
    // 0x8000 of 0xFFFF is about one half, the counterpart of level 128 in BlendWalk.
    const pixman_color_t half{0x8000, 0x8000, 0x8000, 0x8000};
    // Stays null for SourceAlpha, which pixman takes as no mask, so the source's alpha alone
    // weights the pixels.
    pixman_image_t*      maskImage = nullptr;
    if (weight == Weight::Constant)
        maskImage = pixman_image_create_solid_fill(&half);
    else if (weight == Weight::Mask)
        maskImage = pixman_image_create_bits(PIXMAN_a8, kWidth, kHeight, reinterpret_cast<std::uint32_t*>(mask.Data()),
                                             static_cast<int>(mask.RowBytes()));
    for (auto _ : state) {
        pixman_image_composite32(PIXMAN_OP_OVER, source, maskImage, dest.image, 0, 0, 0, 0, 0, 0, kWidth, kHeight);
        benchmark::DoNotOptimize(dst.Data());
    }
    // The source-alpha case has no mask image to release.
    if (maskImage != nullptr)
        pixman_image_unref(maskImage);
    pixman_image_unref(source);
    state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}

// Registers six cases for a pair of formats. PixmanOver takes no region, so it has no L-shaped
// partner. NAME may begin with a digit because it ends up only in the benchmark's name, such as
// BlendWalk/32To32ConstantL.
#define SKYLOOM_BLEND_CASES(NAME, FROM, TO)                                                     \
    BENCHMARK_CAPTURE(BlendWalk, NAME##Constant, FROM, TO, Weight::Constant, Shape::Rectangle); \
    BENCHMARK_CAPTURE(BlendWalk, NAME##ConstantL, FROM, TO, Weight::Constant, Shape::LShape);   \
    BENCHMARK_CAPTURE(PixmanOver, NAME##Constant, FROM, TO, Weight::Constant);                  \
    BENCHMARK_CAPTURE(BlendWalk, NAME##Mask, FROM, TO, Weight::Mask, Shape::Rectangle);         \
    BENCHMARK_CAPTURE(BlendWalk, NAME##MaskL, FROM, TO, Weight::Mask, Shape::LShape);           \
    BENCHMARK_CAPTURE(PixmanOver, NAME##Mask, FROM, TO, Weight::Mask)

SKYLOOM_BLEND_CASES(32To32, PixelFormat::BGRA_32, PixelFormat::BGRA_32);
SKYLOOM_BLEND_CASES(32To565, PixelFormat::BGRA_32, PixelFormat::RGB_565_LE);
SKYLOOM_BLEND_CASES(565To565, PixelFormat::RGB_565_LE, PixelFormat::RGB_565_LE);
// Source alpha needs a source with an alpha byte.
BENCHMARK_CAPTURE(BlendWalk, 32To32SourceAlpha, PixelFormat::BGRA_32, PixelFormat::BGRA_32, Weight::SourceAlpha,
                  Shape::Rectangle);
BENCHMARK_CAPTURE(BlendWalk, 32To32SourceAlphaL, PixelFormat::BGRA_32, PixelFormat::BGRA_32, Weight::SourceAlpha,
                  Shape::LShape);
BENCHMARK_CAPTURE(PixmanOver, 32To32SourceAlpha, PixelFormat::BGRA_32, PixelFormat::BGRA_32, Weight::SourceAlpha);
// The 565 destination has no alpha of its own; this case needs it only in the source.
BENCHMARK_CAPTURE(BlendWalk, 32To565SourceAlpha, PixelFormat::BGRA_32, PixelFormat::RGB_565_LE, Weight::SourceAlpha,
                  Shape::Rectangle);
BENCHMARK_CAPTURE(BlendWalk, 32To565SourceAlphaL, PixelFormat::BGRA_32, PixelFormat::RGB_565_LE, Weight::SourceAlpha,
                  Shape::LShape);
BENCHMARK_CAPTURE(PixmanOver, 32To565SourceAlpha, PixelFormat::BGRA_32, PixelFormat::RGB_565_LE, Weight::SourceAlpha);

// The colour-keyed copy from one graphics world to another (magenta key).
void WorldColourKey(benchmark::State& state, PixelFormat format)
{
    const PixelFormatCLASS pf = PixelFormatCLASS::FromRaster(format);
    const RectCLASS        rc(0, 0, kWidth, kHeight);
    GWorldCLASS            src;
    GWorldCLASS            dst;
    (void)src.Create(rc, pf.GetBpp(), pf, 0);
    (void)dst.Create(rc, pf.GetBpp(), pf, 0);
    const PixelMap& noise = Noise(format);
    // A reference to the world's own pixels, so the loop below fills the source world directly.
    PixelMap&       pixels = *host::GWorldPixels(src.GetGWorldPtr());
    // Copies row by row, since the two maps may pad their rows differently. A row of the world
    // must hold at least noise.RowBytes() bytes.
    for (std::int32_t y = 0; y < kHeight; ++y)
        std::copy(noise.Row(y), noise.Row(y) + noise.RowBytes(), pixels.Row(y));
    const RgbColorCLASS rgbKey(255, 0, 255);
    // Source and key stay the same, so every iteration repeats the same copy.
    for (auto _ : state) {
        const Boolean bDone = src.BlastTo(dst, rc, rc, ClipCLASS(), TransparencyCLASS::Trans_ColorKey, rgbKey, nullptr);
        benchmark::DoNotOptimize(bDone);
    }
    state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}

BENCHMARK_CAPTURE(WorldColourKey, 32, PixelFormat::BGRA_32);
BENCHMARK_CAPTURE(WorldColourKey, 565, PixelFormat::RGB_565_LE);

}  // namespace

}  // namespace blend_bench
