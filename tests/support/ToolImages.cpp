/*
 * Computes the source pixels of the tool pictures and serialises them as PPM. The same kind and
 * size give the same pixels, so a test can rebuild the image that a stored picture was made from.
 */
#include <algorithm>

#include "tests/support/ToolPictures.h"

namespace testsupport {

RgbImage MakeToolImage(ToolImage kind, std::int32_t width, std::int32_t height)
{
    RgbImage image{width, height, {}};
    // This kind has a fixed 3 x 2 size and ignores the one asked for.
    if (kind == ToolImage::SixColours) {
        image = {3, 2, {0xFF0000u, 0x00FF00u, 0x0000FFu, 0xFFFFFFu, 0x000000u, 0x804020u}};
        return image;
    }
    for (std::int32_t y = 0; y < height; ++y)
        for (std::int32_t x = 0; x < width; ++x) {
            std::uint32_t r = 0, g = 0, b = 0;
            if (kind == ToolImage::Gradients) {
                // The divisor of at least 1 covers one-pixel sides. At width 8, x = 3 gives 3 *
                // 255 / 7 = 109.
                r = static_cast<std::uint32_t>(x * 255 / std::max(1, width - 1));
                g = static_cast<std::uint32_t>(y * 255 / std::max(1, height - 1));
                b = static_cast<std::uint32_t>((x + y) * 127 / std::max(1, width + height - 2) + 64);
            } else {
                // Six bits of index, two per channel: x = 7, y = 2 gives 2 + 5 = 7, so red 255,
                // green 85, blue 0.
                const std::uint32_t i = static_cast<std::uint32_t>((x / 3 + y / 2 * 5) % 64);
                r = (i & 3u) * 85;
                g = ((i >> 2) & 3u) * 85;
                b = ((i >> 4) & 3u) * 85;
            }
            image.rgb.push_back((r << 16) | (g << 8) | b);
        }
    // Tests red's top bit: 170 and 255 turn white, 0 and 85 black.
    if (kind == ToolImage::TwoColours)
        for (auto& p : image.rgb)
            p = (p & 0x800000u) != 0 ? 0xFFFFFFu : 0;
    if (kind == ToolImage::BlueCorner) {
        std::fill(image.rgb.begin(), image.rgb.end(), 0xFF0000u);
        image.rgb.back() = 0x0000FFu;
    }
    return image;
}

std::string ToPpm(const RgbImage& image)
{
    std::string ppm = "P6\n" + std::to_string(image.width) + " " + std::to_string(image.height) + "\n255\n";
    for (std::uint32_t c : image.rgb) {
        ppm.push_back(static_cast<char>((c >> 16) & 0xFFu));
        ppm.push_back(static_cast<char>((c >> 8) & 0xFFu));
        ppm.push_back(static_cast<char>(c & 0xFFu));
    }
    return ppm;
}

}  // namespace testsupport
