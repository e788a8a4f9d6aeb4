/*
 * Compares the planar YUV converter with a plain floating-point model, pixel by pixel, and checks
 * that it turns down pictures it can't handle. Each picture owns random planes and also computes
 * the colour expected at any of its pixels. The first test sweeps widths, chroma block shapes,
 * sample ranges and channel orders, and counts wrong pixels per picture. The second spoils one
 * property at a time. Both fill the output with a marker byte first, so that stray writes can be
 * seen.
 */
#include "host/movie/PlanarYuv.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include <gtest/gtest.h>

namespace planar_yuv_test {

namespace {

using host::movie::ConvertPlanarYuv;
using host::movie::RgbLayout;
using host::movie::YuvPlanes;

// Marks output bytes that the converter must leave alone; the padding and refusal checks look for
// it.
constexpr std::uint8_t kUnwritten = 0xAB;

// A picture's planes with random samples.
struct Picture {
    std::vector<std::uint8_t> y, u, v;
    // Points into the three vectors above, so a copy of these planes is usable only while this
    // picture lives and its vectors keep their size.
    YuvPlanes                 planes;

    Picture(std::int32_t width, std::int32_t height, std::int32_t shiftX, std::int32_t shiftY, bool fullRange,
            std::mt19937& random)
    {
        // Rounds up, so that a partial block at the edge still has a chroma sample: width 7 with
        // shift 1 gives (7 + 2 - 1) >> 1 = 4, and height 5 with shift 2 gives (5 + 4 - 1) >> 2 =
        // 2.
        const std::int32_t chromaW = (width + (1 << shiftX) - 1) >> shiftX;
        const std::int32_t chromaH = (height + (1 << shiftY) - 1) >> shiftY;
        const auto         fill = [&random](std::vector<std::uint8_t>& plane, std::size_t size) {
            plane.resize(size);
            for (std::uint8_t& sample : plane)
                sample = static_cast<std::uint8_t>(random());
        };
        fill(y, static_cast<std::size_t>(width * height));
        fill(u, static_cast<std::size_t>(chromaW * chromaH));
        fill(v, static_cast<std::size_t>(chromaW * chromaH));
        planes = YuvPlanes{y.data(), u.data(), v.data(), width, chromaW, chromaW, width, height, shiftX, shiftY, fullRange};
    }

    // The standard-definition matrix in floating point, for the pixel at
    // (x, y) with the chroma sample of its block.
    std::array<int, 3> Expected(std::int32_t x, std::int32_t row) const
    {
        // Shifting a coordinate right finds its block: with both shifts 1, the pixel at x 5, row 3
        // uses chroma column 2 of chroma row 1. The U stride serves V too, because the constructor
        // gives both planes the same one.
        const std::ptrdiff_t c = (row >> planes.chromaShiftY) * planes.uStride + (x >> planes.chromaShiftX);
        const double         luma = y[static_cast<std::size_t>(row * planes.width + x)];
        const double         cb = u[static_cast<std::size_t>(c)] - 128.0;
        const double         cr = v[static_cast<std::size_t>(c)] - 128.0;
        // Video range holds luma in 16..235 and chroma in 224 steps around 128, so both are
        // stretched to 255 steps: luma 235 becomes (235 - 16) * 255 / 219 = 255. Full range needs
        // no stretch and no offset.
        const double         gain = planes.fullRange ? 1.0 : 255.0 / 219.0;
        const double         chroma = planes.fullRange ? 1.0 : 255.0 / 224.0;
        const double         l = (luma - (planes.fullRange ? 0.0 : 16.0)) * gain;
        // Random samples often name colours outside the RGB cube, so results are rounded and then
        // held to 0..255.
        const auto           byte = [](double value) { return static_cast<int>(std::clamp(std::lround(value), 0L, 255L)); };
        return {byte(l + 1.402 * chroma * cr), byte(l - (0.344136 * cb + 0.714136 * cr) * chroma), byte(l + 1.772 * chroma * cb)};
    }
};

TEST(PlanarYuv, EveryPixelTakesTheMatrixAndItsBlocksChroma)
{
    struct Layout {
        RgbLayout   layout;
        const char* name;
    };
    // Each number is the byte offset of red, green, blue and alpha within the four-byte pixel, in
    // that order.
    const Layout layouts[] = {
        {{2, 1, 0, 3}, "BGRA"},
        {{0, 1, 2, 3}, "RGBA"},
        {{1, 2, 3, 0}, "ARGB"},
        {{3, 2, 1, 0}, "ABGR"},
    };
    // Horizontal and vertical shifts: {1, 1} shares a chroma sample among 2 x 2 pixels, {2, 0}
    // among 4 pixels of one row.
    const std::array<std::int32_t, 2> blocks[] = {{0, 0}, {1, 0}, {1, 1}, {2, 2}, {2, 0}, {0, 1}};
    // The fixed seed gives the same samples on every run, so a failure can be repeated.
    std::mt19937                      random(11);
    // Widths around the vector lengths, and beyond one strip of columns.
    for (const std::int32_t width : {1, 7, 8, 15, 16, 17, 37, 300}) {
        for (const auto& [shiftX, shiftY] : blocks) {
            for (const bool fullRange : {false, true}) {
                for (const Layout& l : layouts) {
                    // An odd height leaves the last chroma row covering a single picture row when
                    // the vertical shift is 1 or 2.
                    constexpr std::int32_t kHeight = 5;
                    const Picture          picture(width, kHeight, shiftX, shiftY, fullRange, random);
                    // Rows padded, written bottom-up, so that a write past a row
                    // or outside the picture shows.
                    const std::ptrdiff_t      stride = static_cast<std::ptrdiff_t>(width) * 4 + 8;
                    std::vector<std::uint8_t> out(static_cast<std::size_t>(stride * kHeight), kUnwritten);
                    // The picture's top row goes to the highest row of the buffer, and the
                    // negative stride walks down from there.
                    std::uint8_t*             last = out.data() + stride * (kHeight - 1);
                    ASSERT_TRUE(ConvertPlanarYuv(picture.planes, l.layout, last, -stride));
                    int wrong = 0;
                    for (std::int32_t y = 0; y < kHeight; ++y) {
                        const std::uint8_t* row = last - stride * y;
                        for (std::int32_t x = 0; x < width; ++x) {
                            const std::uint8_t*      pixel = row + static_cast<std::ptrdiff_t>(x) * 4;
                            const std::array<int, 3> want = picture.Expected(x, y);
                            // One level of difference per colour is allowed for the converter's
                            // rounding; alpha must be exactly 255.
                            wrong += static_cast<int>(std::abs(pixel[l.layout.red] - want[0]) > 1 ||
                                                      std::abs(pixel[l.layout.green] - want[1]) > 1 ||
                                                      std::abs(pixel[l.layout.blue] - want[2]) > 1 || pixel[l.layout.alpha] != 255);
                        }
                        // The eight bytes after each row's pixels must still hold the marker.
                        wrong += static_cast<int>(std::any_of(row + width * 4, row + stride, [](std::uint8_t b) { return b != kUnwritten; }));
                    }
                    EXPECT_EQ(wrong, 0) << width << " wide, chroma shifts " << shiftX << "," << shiftY
                                        << (fullRange ? " full range " : " video range ") << l.name;
                }
            }
        }
    }
}

TEST(PlanarYuv, UnsupportedPicturesAreRefusedWithNothingWritten)
{
    std::mt19937  random(5);
    const Picture picture(16, 4, 1, 1, false, random);
    struct Case {
        const char* what;
        YuvPlanes   planes;
        RgbLayout   layout;
    };
    // Each copy starts from a valid 16 x 4 picture and breaks one field, so a refusal can be
    // traced to that field.
    YuvPlanes wideBlocks = picture.planes;
    wideBlocks.chromaShiftX = 3;
    YuvPlanes tallBlocks = picture.planes;
    tallBlocks.chromaShiftY = -1;
    YuvPlanes empty = picture.planes;
    empty.width = 0;
    YuvPlanes noChroma = picture.planes;
    noChroma.v = nullptr;
    // The first four cases break the planes and keep the default layout; the last two keep the
    // planes and break the layout, with a shared offset or with offset 4 in a pixel whose bytes
    // are 0 to 3.
    const Case cases[] = {
        {"chroma 8 wide", wideBlocks, RgbLayout{}},
        {"negative shift", tallBlocks, RgbLayout{}},
        {"no columns", empty, RgbLayout{}},
        {"no V plane", noChroma, RgbLayout{}},
        {"two channels in one byte", picture.planes, RgbLayout{0, 0, 2, 3}},
        {"a byte past the pixel", picture.planes, RgbLayout{1, 2, 3, 4}},
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> out(16 * 4 * 4, kUnwritten);
        EXPECT_FALSE(ConvertPlanarYuv(c.planes, c.layout, out.data(), 16 * 4)) << c.what;
        EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](std::uint8_t b) { return b == kUnwritten; })) << c.what;
    }
}

}  // namespace

}  // namespace planar_yuv_test
