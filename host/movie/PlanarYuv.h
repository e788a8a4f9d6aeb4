#pragma once

// Conversion of planar 8-bit YUV pictures (the decoders' usual output) to
// 32-bit RGB pixels at the same size, in one pass: the general scaler has no
// fast path for the period codecs' 4 x 4 chroma blocks. Each pixel takes the
// chroma sample of its block (no interpolation between blocks); the matrix
// is the standard-definition one, over video or full range.

#include <cstddef>
#include <cstdint>

namespace host::movie {

// One picture's planes, borrowed for the call.
struct YuvPlanes {
    const std::uint8_t* y = nullptr;
    const std::uint8_t* u = nullptr;
    const std::uint8_t* v = nullptr;
    std::ptrdiff_t      yStride = 0;
    std::ptrdiff_t      uStride = 0;
    std::ptrdiff_t      vStride = 0;
    std::int32_t        width = 0;
    std::int32_t        height = 0;
    std::int32_t        chromaShiftX = 0;   // chroma width is width >> shift, rounded up; 0..2
    std::int32_t        chromaShiftY = 0;   // likewise for the height
    bool                fullRange = false;  // luma 0..255 rather than 16..235
};

// Where each channel's byte lies in a 32-bit pixel: the byte orders B G R A,
// R G B A, A R G B and A B G R are converted. Alpha is written 255.
struct RgbLayout {
    std::uint8_t red = 2;
    std::uint8_t green = 1;
    std::uint8_t blue = 0;
    std::uint8_t alpha = 3;
};

// Writes the picture's rows to out (row y at out + y * outStride, width
// pixels each, nothing past them). False, writing nothing, when the shifts,
// size or layout are outside the ranges above.
[[nodiscard]] bool ConvertPlanarYuv(const YuvPlanes& planes, const RgbLayout& layout, std::uint8_t* out,
                                    std::ptrdiff_t outStride);

}  // namespace host::movie
