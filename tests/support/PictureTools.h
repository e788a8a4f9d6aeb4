#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/TestSupport.h"

// Pictures written and read by Debian's independent tools (netpbm's
// ppmtopict, ImageMagick's convert) at test time, through PPM files.
namespace testsupport {

struct RgbImage {
    std::int32_t               width = 0;
    std::int32_t               height = 0;
    std::vector<std::uint32_t> rgb;  // 0x00RRGGBB, rows top down
};

inline std::string ToPpm(const RgbImage& image)
{
    std::string ppm = "P6\n" + std::to_string(image.width) + " " + std::to_string(image.height) + "\n255\n";
    for (std::uint32_t c : image.rgb) {
        ppm.push_back(static_cast<char>((c >> 16) & 0xFFu));
        ppm.push_back(static_cast<char>((c >> 8) & 0xFFu));
        ppm.push_back(static_cast<char>(c & 0xFFu));
    }
    return ppm;
}

// The tools' command lines: ppm in, picture file out.
inline const char* kImageMagick = "/usr/bin/convert";

// Writes the image as a picture file (512-byte header, then the picture)
// with the command ("ppmtopict" or "convert OPTIONS"); empty when the tool
// is missing or fails.
inline std::string ToolPicture(const TempDir& dir, const RgbImage& image, const std::string& tool)
{
    const auto ppm = dir.Write("in.ppm", ToPpm(image));
    const auto out = dir.Path() / "out.pct";
    std::filesystem::remove(out);
    const std::string command = tool.rfind("ppmtopict", 0) == 0
                                    ? tool + " " + ppm.string() + " > " + out.string() + " 2>/dev/null"
                                    : std::string(kImageMagick) + " " + ppm.string() + " " + tool + " PICT:" +
                                          out.string() + " 2>/dev/null";
    if (std::system(command.c_str()) != 0)
        return {};
    return ReadFileBytes(out);
}

// Reads a picture file with ImageMagick into an image; false when the tool
// is missing or refuses the file.
inline bool ToolDecode(const TempDir& dir, const std::string& pictFile, RgbImage& image)
{
    const auto        in = dir.Write("back.pct", pictFile);
    const auto        out = dir.Path() / "back.ppm";
    const std::string command = std::string(kImageMagick) + " PICT:" + in.string() + " -depth 8 ppm:" + out.string() +
                                " 2>/dev/null";
    if (std::system(command.c_str()) != 0)
        return false;
    const std::string ppm = ReadFileBytes(out);
    // P6, width, height, 255, one whitespace byte, then pixels.
    std::size_t at = 0;
    auto        number = [&ppm, &at]() {
        while (at < ppm.size() && (ppm[at] == ' ' || ppm[at] == '\n' || ppm[at] == '\t' || ppm[at] == '\r'))
            ++at;
        std::int32_t v = 0;
        while (at < ppm.size() && ppm[at] >= '0' && ppm[at] <= '9')
            v = v * 10 + (ppm[at++] - '0');
        return v;
    };
    if (ppm.rfind("P6", 0) != 0)
        return false;
    at = 2;
    image.width = number();
    image.height = number();
    if (number() != 255)
        return false;
    ++at;
    const auto count = static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height);
    if (ppm.size() < at + count * 3)
        return false;
    image.rgb.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        const auto* p = reinterpret_cast<const unsigned char*>(ppm.data() + at + i * 3);
        image.rgb[i] = (static_cast<std::uint32_t>(p[0]) << 16) | (static_cast<std::uint32_t>(p[1]) << 8) | p[2];
    }
    return true;
}

// A test image of width × height with at most 64 colours (so that 8-bit
// writers keep every colour) or, with manyColours, smooth gradients.
inline RgbImage TestImage(std::int32_t width, std::int32_t height, bool manyColours)
{
    RgbImage image{width, height, {}};
    for (std::int32_t y = 0; y < height; ++y)
        for (std::int32_t x = 0; x < width; ++x) {
            std::uint32_t r = 0, g = 0, b = 0;
            if (manyColours) {
                r = static_cast<std::uint32_t>(x * 255 / std::max(1, width - 1));
                g = static_cast<std::uint32_t>(y * 255 / std::max(1, height - 1));
                b = static_cast<std::uint32_t>((x + y) * 127 / std::max(1, width + height - 2) + 64);
            } else {
                const std::uint32_t i = static_cast<std::uint32_t>((x / 3 + y / 2 * 5) % 64);
                r = (i & 3u) * 85;
                g = ((i >> 2) & 3u) * 85;
                b = ((i >> 4) & 3u) * 85;
            }
            image.rgb.push_back((r << 16) | (g << 8) | b);
        }
    return image;
}

}  // namespace testsupport
