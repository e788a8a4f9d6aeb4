// Picture decoding into a 640 × 480 world: an 8-bit PackBits pixel map, 32-bit
// direct pixels and a JPEG image, at 32 and 16 bits; items are pixels. The
// JPEG data decoded by libjpeg alone into 32-bit rows is the yardstick of the
// JPEG picture.
#include "bench/PictureBench.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <vector>

#include <jpeglib.h>

#include "bench/BenchPixels.h"
#include "host/ByteWriter.h"
#include "host/quickdraw/ImageCompression.h"
#include "host/quickdraw/PictureDraw.h"
#include "host/quickdraw/PictureRecorder.h"

namespace {

using benchpixels::kHeight;
using benchpixels::kScreen;
using benchpixels::kWidth;
using benchpixels::PixelFormat;
using benchpixels::PixelMap;

// A photo-like screen: smooth gradients with a little texture.
PixelMap Photo()
{
    PixelMap map;
    (void)map.Create(kWidth, kHeight, PixelFormat::BGRA_32);
    // Two channels ramp across and down while the third alternates in 8-pixel squares: at x 320, y
    // 240 both ramps give 127, and 40 + 30 is even, so the last is 160.
    for (std::int32_t y = 0; y < kHeight; ++y)
        for (std::int32_t x = 0; x < kWidth; ++x)
            map.SetRawAt(x, y, host::raster::MakeArgb(0xFF, x * 255 / kWidth, y * 255 / kHeight, (x / 8 + y / 8) % 2 != 0 ? 96 : 160));
    return map;
}

}  // namespace

// A version 2 picture of one width × height 8-bit PackBitsRect with a
// 256-entry grey-blue table: bands of colour with runs, as drawn artwork has.
std::vector<std::byte> PackedPicture(std::uint32_t width, std::uint32_t height)
{
    // Fields are appended strictly in stream order as big-endian 16-bit words, so a four-byte
    // field takes two entries in the lists below.
    std::vector<std::byte> p;
    // The size word stays zero; the frame follows as top, left, bottom, right.
    for (std::uint32_t v : {0u, 0u, 0u, height, width})
        host::AppendBE<std::uint16_t>(p, v);
    // Version opcode and number, then the PackBitsRect opcode. The high bit of the row bytes marks
    // a pixel map rather than a bitmap: width 640 gives 0x8280. One byte per pixel makes row bytes
    // equal the width.
    for (std::uint32_t v : {0x0011u, 0x02FFu, 0x0098u, 0x8000u | width, 0u, 0u, height,
                            width})
        host::AppendBE<std::uint16_t>(p, v);
    // version, pack type, pack size (2), resolutions (4), pixel type, size,
    // components, component size, plane bytes (2), table (2), reserved (2)
    for (std::uint32_t v : {0u, 0u, 0u, 0u, 0x48u, 0u, 0x48u, 0u, 0u, 8u, 1u, 8u, 0u, 0u, 0u, 0u, 0u, 0u})
        host::AppendBE<std::uint16_t>(p, v);
    // The table stores its entry count less one, hence 255.
    for (std::uint32_t v : {0u, 0u, 0u, 255u})  // seed, flags, 256 entries
        host::AppendBE<std::uint16_t>(p, v);
    // Each entry is its index and three 16-bit channels with the 8-bit value in the high byte:
    // entry 200 has 0xC800, 0x3700 and 0x6400.
    for (std::uint32_t i = 0; i < 256; ++i)
        for (std::uint32_t v : {i, i << 8, (255 - i) << 8, (i / 2) << 8})
            host::AppendBE<std::uint16_t>(p, v);
    // Source and destination rectangles are equal, so nothing is scaled.
    for (int r = 0; r < 2; ++r)
        for (std::uint32_t v : {0u, 0u, height, width})
            host::AppendBE<std::uint16_t>(p, v);
    host::AppendBE<std::uint16_t>(p, 0);  // copy
    std::vector<std::uint8_t> row(width);
    for (std::uint32_t y = 0; y < height; ++y) {
        // Each 24-pixel band starts with four varying bytes and continues with a run of 20 equal
        // ones. In row 32, x 50 gives 28 + 50 = 78, while x 60 gives 28. Sums past 255 wrap in the
        // cast.
        for (std::uint32_t x = 0; x < width; ++x)
            row[x] = static_cast<std::uint8_t>((x / 24 + y / 16) * 7 + ((x % 24 < 4) ? x : 0));
        std::vector<std::byte> packed;
        host::PackBits(row, packed);
        // PackBitsRect uses a two-byte count only when row bytes exceed 250, so the width must be
        // above that.
        host::AppendBE<std::uint16_t>(p, static_cast<std::uint32_t>(packed.size()));
        p.insert(p.end(), packed.begin(), packed.end());
    }
    // Version 2 opcodes are word-aligned, so an odd length needs a pad byte before the end opcode.
    if ((p.size() & 1u) != 0)
        p.push_back(std::byte{0});
    host::AppendBE<std::uint16_t>(p, 0x00FF);
    return p;
}

namespace {

std::vector<std::byte> DirectPicture()
{
    host::PictureRecorder recorder(kScreen);
    (void)recorder.DirectBits(Photo(), kScreen, kScreen);
    return recorder.Close();
}

// Compresses with the same arguments as JpegPicture, so both JPEG benchmarks decode the same
// image; the description is dropped because libjpeg needs only the data.
std::vector<std::byte> JpegData()
{
    std::vector<std::byte> description, data;
    (void)host::CompressImage(Photo(), kScreen, host::kCodecJpeg, host::kQualityHigh, description, data);
    return data;
}

std::vector<std::byte> JpegPicture()
{
    std::vector<std::byte> description, data;
    (void)host::CompressImage(Photo(), kScreen, host::kCodecJpeg, host::kQualityHigh, description, data);
    host::PictureRecorder recorder(kScreen);
    recorder.CompressedImage(description, data, kScreen);
    return recorder.Close();
}

void Decode(benchmark::State& state, const std::vector<std::byte>& picture, PixelFormat format)
{
    // Created before the loop, so allocating the world is not timed and every iteration draws over
    // the same pixels.
    PixelMap world;
    (void)world.Create(kWidth, kHeight, format);
    for (auto _ : state) {
        host::PictureResult result;
        if (!host::DrawPicture(picture, &world, kScreen, nullptr, result))
            state.SkipWithError(result.error.c_str());
        benchmark::DoNotOptimize(world.Data());
    }
    state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}

void BM_PictDecodePackBits8(benchmark::State& state)
{
    // Static, because the library may call this function repeatedly; the picture is built once and
    // shared by both formats.
    static const std::vector<std::byte> picture = PackedPicture(kWidth, kHeight);
    Decode(state, picture, static_cast<PixelFormat>(state.range(0)));
}
void BM_PictDecodeDirect32(benchmark::State& state)
{
    static const std::vector<std::byte> picture = DirectPicture();
    Decode(state, picture, static_cast<PixelFormat>(state.range(0)));
}
void BM_PictDecodeJpeg(benchmark::State& state)
{
    static const std::vector<std::byte> picture = JpegPicture();
    Decode(state, picture, static_cast<PixelFormat>(state.range(0)));
}

// The same JPEG data decoded by libjpeg straight into 32-bit rows.
void BM_JpegDecodeLibrary(benchmark::State& state)
{
    static const std::vector<std::byte> data = JpegData();
    std::vector<std::uint8_t>           pixels(static_cast<std::size_t>(kWidth) * kHeight * 4);
    for (auto _ : state) {
        jpeg_decompress_struct info{};
        jpeg_error_mgr         errors{};
        // The error manager must be set before the decompressor is created, since creation already
        // reports through it.
        info.err = jpeg_std_error(&errors);
        jpeg_create_decompress(&info);
        jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(data.data()), static_cast<unsigned long>(data.size()));
        (void)jpeg_read_header(&info, TRUE);
        // Reading the header sets a default output format, so this override must come after it and
        // before decompression starts. It yields four bytes per pixel, matching the buffer's rows.
        info.out_color_space = JCS_EXT_BGRA;
        jpeg_start_decompress(&info);
        // Each read advances output_scanline, which also picks the target row: scanline 2 starts
        // at byte 2 × 640 × 4 = 5120.
        while (info.output_scanline < info.output_height) {
            JSAMPROW row = pixels.data() + static_cast<std::size_t>(info.output_scanline) * kWidth * 4;
            (void)jpeg_read_scanlines(&info, &row, 1);
        }
        jpeg_finish_decompress(&info);
        jpeg_destroy_decompress(&info);
        benchmark::DoNotOptimize(pixels.data());
    }
    state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}

// Benchmark arguments are 64-bit integers, so the formats are cast here and cast back from
// state.range(0).
constexpr auto k32 = static_cast<std::int64_t>(PixelFormat::BGRA_32);
constexpr auto k565 = static_cast<std::int64_t>(PixelFormat::RGB_565_LE);

}  // namespace

BENCHMARK(BM_PictDecodePackBits8)->Arg(k32)->Arg(k565)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PictDecodeDirect32)->Arg(k32)->Arg(k565)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PictDecodeJpeg)->Arg(k32)->Arg(k565)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JpegDecodeLibrary)->Unit(benchmark::kMillisecond);
