// Blits of a whole 640 x 480 screen through the raster core and the device
// context, and the same operations through pixman's composites on the same
// pixels, for comparison in one run. Conversions do not dither in either.
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <cstdint>
#include <map>
#include <memory>
#include <random>
#include <utility>

#include "bench/BenchPixels.h"
#include "host/raster/Blit.h"
#include "host/raster/Gdi.h"
#include "host/raster/PixelMap.h"
#include "lib/imaging/DcCLASS.h"

namespace raster_bench {

namespace {

using namespace benchpixels;
using host::RECT;
using host::raster::PixelFormat;
using host::raster::PixelMap;

// Times full-screen copies between pixel formats and colour-keyed copies, once through the raster
// code or a device context and once through pixman. Sources come from Noise by reference, while
// each run makes its own blank destination. Bitmaps, images and masks are set up ahead of the
// state loop, so that setup stays out of the measured time. DcColourKey alone works through the
// global Gdi, which it resets on entry and again on exit.
void RasterCopy(benchmark::State& state, PixelFormat from, PixelFormat to)
{
    const PixelMap& src = Noise(from);
    PixelMap        dst = Blank(to);
    for (auto _ : state) {
        // Both rectangles are the whole screen, so nothing is stretched or clipped away. A source
        // copy depends on the source alone, hence the empty pattern.
        host::raster::Blit(dst, kScreen, &src, kScreen, host::raster::kRopSrcCopy, host::raster::Pattern{},
                           host::raster::BlitColours{}, nullptr);
        benchmark::DoNotOptimize(dst.Data());
    }
    // Items are pixels: 640 * 480 = 307200 for each iteration, so the reported rate is pixels per
    // second and compares directly across formats of different depth.
    state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}

void PixmanCopy(benchmark::State& state, PixelFormat from, PixelFormat to)
{
    PixelMap&   src = Noise(from);
    PixelMap    dst = Blank(to);
    // Declared after the maps they are built from, the two images are destroyed before them.
    PixmanImage source(src);
    PixmanImage dest(dst);
    for (auto _ : state) {
        pixman_image_composite32(PIXMAN_OP_SRC, source.image, nullptr, dest.image, 0, 0, 0, 0, 0, 0, kWidth, kHeight);
        benchmark::DoNotOptimize(dst.Data());
    }
    state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}

// Each RasterCopy case is followed by a PixmanCopy case of the same name and formats, source
// first; keep them paired, or a result has nothing to compare with.
BENCHMARK_CAPTURE(RasterCopy, Same32, PixelFormat::BGRA_32, PixelFormat::BGRA_32);
BENCHMARK_CAPTURE(PixmanCopy, Same32, PixelFormat::BGRA_32, PixelFormat::BGRA_32);
BENCHMARK_CAPTURE(RasterCopy, Same565, PixelFormat::RGB_565_LE, PixelFormat::RGB_565_LE);
BENCHMARK_CAPTURE(PixmanCopy, Same565, PixelFormat::RGB_565_LE, PixelFormat::RGB_565_LE);
BENCHMARK_CAPTURE(RasterCopy, 32To565, PixelFormat::BGRA_32, PixelFormat::RGB_565_LE);
BENCHMARK_CAPTURE(PixmanCopy, 32To565, PixelFormat::BGRA_32, PixelFormat::RGB_565_LE);
// Only green changes width between these two layouts, 5 bits to 6 here and 6 to 5 in the next
// pair.
BENCHMARK_CAPTURE(RasterCopy, 555To565, PixelFormat::RGB_555_LE, PixelFormat::RGB_565_LE);
BENCHMARK_CAPTURE(PixmanCopy, 555To565, PixelFormat::RGB_555_LE, PixelFormat::RGB_565_LE);
BENCHMARK_CAPTURE(RasterCopy, 565To555, PixelFormat::RGB_565_LE, PixelFormat::RGB_555_LE);
BENCHMARK_CAPTURE(PixmanCopy, 565To555, PixelFormat::RGB_565_LE, PixelFormat::RGB_555_LE);
BENCHMARK_CAPTURE(RasterCopy, 24To32, PixelFormat::BGR_24, PixelFormat::BGRA_32);
BENCHMARK_CAPTURE(PixmanCopy, 24To32, PixelFormat::BGR_24, PixelFormat::BGRA_32);
BENCHMARK_CAPTURE(RasterCopy, 32To24, PixelFormat::BGRA_32, PixelFormat::BGR_24);
BENCHMARK_CAPTURE(PixmanCopy, 32To24, PixelFormat::BGRA_32, PixelFormat::BGR_24);

// The colour-keyed blit of a device context: a one-bit mask of the key made
// from the source, then the masked copy.
void DcColourKey(benchmark::State& state, PixelFormat format)
{
    // Starts from a fresh Gdi so that bitmaps or a screen format from an earlier case cannot carry
    // over; the reference is fetched only after the reset.
    host::raster::ResetGdi();
    host::raster::Gdi& gdi = host::raster::GetGdi();
    gdi.SetScreenFormat(format);
    DcCLASS source;
    DcCLASS dest;
    (void)source.CreateScreenDC();
    (void)dest.CreateScreenDC();
    // Noise hands out a reference that other cases use too, so the bitmap is given a clone.
    const auto sourceBitmap = gdi.AddBitmap(Noise(format).Clone(), false);
    const auto destBitmap = gdi.AddBitmap(Blank(format), false);
    source.SelectObject(sourceBitmap);
    dest.SelectObject(destBitmap);
    const RectCLASS rc(0, 0, kWidth, kHeight);
    for (auto _ : state) {
        source.ColorKeyBlastTo(dest, RgbColorCLASS(RgbColorCLASS::Rgb_Magenta), rc, rc, ClipCLASS());
        benchmark::DoNotOptimize(gdi.BitmapPixels(destBitmap)->Data());
    }
    state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
    source.Destroy();
    dest.Destroy();
    host::raster::ResetGdi();
}

// pixman has no colour key: the nearest composite copies through an 8-bit
// mask of the key made beforehand (the key test is not timed).
void PixmanMaskedCopy(benchmark::State& state, PixelFormat format)
{
    PixelMap&  src = Noise(format);
    PixelMap   dst = Blank(format);
    PixelMap   mask = Blank(PixelFormat::Gray_8);
    // The key is encoded into the source's own format, so the loop compares raw pixel values
    // without decoding each one.
    const auto key = src.Encode(0x00FF00FFu);
    for (std::int32_t y = 0; y < kHeight; ++y)
        for (std::int32_t x = 0; x < kWidth; ++x)
            mask.Row(y)[x] = src.RawAt(x, y) == key ? 0 : 0xFF;
    PixmanImage     source(src);
    PixmanImage     dest(dst);
    // pixman uses the mask's memory in place and takes the stride in bytes, so mask must outlive
    // maskImage.
    pixman_image_t* maskImage = pixman_image_create_bits(PIXMAN_a8, kWidth, kHeight,
                                                         reinterpret_cast<std::uint32_t*>(mask.Data()),
                                                         static_cast<int>(mask.RowBytes()));
    for (auto _ : state) {
        pixman_image_composite32(PIXMAN_OP_SRC, source.image, maskImage, dest.image, 0, 0, 0, 0, 0, 0, kWidth, kHeight);
        benchmark::DoNotOptimize(dst.Data());
    }
    // Frees the image only; the pixels still belong to mask.
    pixman_image_unref(maskImage);
    state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}

// Source and destination share one format, so no conversion cost enters these figures.
BENCHMARK_CAPTURE(DcColourKey, 32, PixelFormat::BGRA_32);
BENCHMARK_CAPTURE(PixmanMaskedCopy, 32, PixelFormat::BGRA_32);
BENCHMARK_CAPTURE(DcColourKey, 565, PixelFormat::RGB_565_LE);
BENCHMARK_CAPTURE(PixmanMaskedCopy, 565, PixelFormat::RGB_565_LE);

}  // namespace

}  // namespace raster_bench
