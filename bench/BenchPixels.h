#pragma once

// Screens of pixels that the imaging benchmarks share, and pixman's view of
// them for the comparison cases.
#include <pixman.h>

#include <cstdint>
#include <map>
#include <random>

#include "host/WinDefs.h"
#include "host/raster/PixelMap.h"

namespace benchpixels {

using host::RECT;
using host::raster::PixelFormat;
using host::raster::PixelMap;

constexpr std::int32_t kWidth = 640;
constexpr std::int32_t kHeight = 480;
constexpr RECT         kScreen{0, 0, kWidth, kHeight};

// A screen of noise in a format, made once per format; a fraction of the
// pixels are the key colour (magenta).
inline PixelMap& Noise(PixelFormat format)
{
    static std::map<PixelFormat, PixelMap> maps;
    PixelMap&                              map = maps[format];
    if (map.IsEmpty()) {
        (void)map.Create(kWidth, kHeight, format, false, 4);
        std::mt19937 random(7);
        for (std::int32_t y = 0; y < kHeight; ++y)
            for (std::int32_t x = 0; x < kWidth; ++x)
                map.SetPixel(x, y, random() % 4 == 0 ? 0x00FF00FFu : (random() & 0x00FFFFFFu));
    }
    return map;
}

inline PixelMap Blank(PixelFormat format)
{
    PixelMap map;
    (void)map.Create(kWidth, kHeight, format, false, 4);
    return map;
}

// pixman's name of each layout, as the bytes lie on a little-endian machine.
inline pixman_format_code_t PixmanFormat(PixelFormat format)
{
    switch (format) {
    case PixelFormat::BGRA_32: return PIXMAN_x8r8g8b8;
    case PixelFormat::RGB_565_LE: return PIXMAN_r5g6b5;
    case PixelFormat::RGB_555_LE: return PIXMAN_x1r5g5b5;
    case PixelFormat::BGR_24: return PIXMAN_r8g8b8;
    default: return PIXMAN_x8r8g8b8;
    }
}

struct PixmanImage {
    explicit PixmanImage(PixelMap& map)
        : image(pixman_image_create_bits(PixmanFormat(map.Format()), map.Width(), map.Height(),
                                         reinterpret_cast<std::uint32_t*>(map.Data()), static_cast<int>(map.RowBytes())))
    {
    }
    ~PixmanImage() { pixman_image_unref(image); }
    PixmanImage(const PixmanImage&) = delete;
    PixmanImage&    operator=(const PixmanImage&) = delete;
    pixman_image_t* image;
};

// The two solid sources the frame comparisons use: opaque black for the
// background and a half-weight mask for blends.
struct PixmanSolids {
    PixmanSolids() = default;
    ~PixmanSolids()
    {
        pixman_image_unref(black);
        pixman_image_unref(half);
    }
    PixmanSolids(const PixmanSolids&) = delete;
    PixmanSolids&   operator=(const PixmanSolids&) = delete;
    pixman_color_t  halfColor{0, 0, 0, 0x8080};
    pixman_color_t  blackColor{0, 0, 0, 0xFFFF};
    pixman_image_t* half = pixman_image_create_solid_fill(&halfColor);
    pixman_image_t* black = pixman_image_create_solid_fill(&blackColor);
};

}  // namespace benchpixels
