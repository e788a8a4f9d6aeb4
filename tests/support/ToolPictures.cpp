/*
 * Looks up the stored tool pictures by name, giving their bytes or their source image, and decodes
 * a picture through ImageMagick for comparison. ToolDecode passes the picture through two files in
 * the caller's TempDir and parses the PPM that comes back.
 */
#include "tests/support/ToolPictures.h"

#include <cstdlib>
#include <stdexcept>

namespace testsupport {

const ToolPicture& FindToolPicture(std::string_view name)
{
    for (const auto& picture : kToolPictures)
        if (name == picture.name)
            return picture;
    // An unknown name throws, so it can't be mistaken for a picture the build could not make,
    // which reads as empty bytes.
    throw std::invalid_argument("no tool picture named " + std::string(name));
}

std::string ToolPictureBytes(std::string_view name)
{
    return ReadFileBytes(std::filesystem::path(SKYLOOM_TOOL_PICTURES) / FindToolPicture(name).name);
}

RgbImage ToolPictureImage(std::string_view name)
{
    const ToolPicture& picture = FindToolPicture(name);
    return MakeToolImage(picture.image, picture.width, picture.height);
}

bool ToolDecode(const TempDir& dir, const std::string& pictFile, RgbImage& image)
{
    const auto        in = dir.Write("back.pct", pictFile);
    const auto        out = dir.Path() / "back.ppm";
    const std::string command = "convert PICT:" + in.string() + " -depth 8 ppm:" + out.string() + " 2>/dev/null";
    if (std::system(command.c_str()) != 0)
        return false;
    const std::string ppm = ReadFileBytes(out);
    // P6, width, height, 255, one whitespace byte, then pixels.
    std::size_t at = 0;
    // Skips whitespace, then reads decimal digits from the shared position; without a digit it
    // answers 0.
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
    // Steps over exactly one byte, since a first pixel byte of 0x20 would look like whitespace
    // too. For "P6\n3 2\n255\n" the pixels start at 11.
    ++at;
    const auto count = static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height);
    if (ppm.size() < at + count * 3)
        return false;
    image.rgb.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        // Unsigned bytes keep values from 0x80 up from widening to negative numbers.
        const auto* p = reinterpret_cast<const unsigned char*>(ppm.data() + at + i * 3);
        image.rgb[i] = (static_cast<std::uint32_t>(p[0]) << 16) | (static_cast<std::uint32_t>(p[1]) << 8) | p[2];
    }
    return true;
}

}  // namespace testsupport
