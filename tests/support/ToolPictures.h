#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/TestSupport.h"

// Pictures written by Debian's independent tools (netpbm's ppmtopict and
// ppmtobmp, ImageMagick's convert), made once at build time by the
// tool_pictures program (tests/support/ToolPicturesMain.cpp) from the images
// below, so that no test waits on a tool. The images and the table need
// nothing else (ToolImages.cpp); the readers are in the test support.
namespace testsupport {

struct RgbImage {
    std::int32_t               width = 0;
    std::int32_t               height = 0;
    std::vector<std::uint32_t> rgb;  // 0x00RRGGBB, rows top down
};

// The image a tool picture is made from.
enum class ToolImage {
    Palette64,   // at most 64 colours, so that 8-bit writers keep every colour
    Gradients,   // smooth gradients
    TwoColours,  // the 64-colour pattern thresholded to black and white
    BlueCorner,  // red, with a pure blue bottom-right pixel
    SixColours,  // red, green, blue, white, black, (128, 64, 32) as 3 x 2
};

// One picture: its file name, its image and size, and the tool's command
// ("ppmtopict", "ppmtobmp OPTIONS" or ImageMagick's "OPTIONS" for a PICT).
struct ToolPicture {
    const char*  name;
    ToolImage    image;
    std::int32_t width;
    std::int32_t height;
    const char*  tool;
};

inline constexpr ToolPicture kToolPictures[] = {
    {"ppmtopict-37x11.pct", ToolImage::Palette64, 37, 11, "ppmtopict"},
    {"ppmtopict-300x3.pct", ToolImage::Palette64, 300, 3, "ppmtopict"},
    {"ppmtopict-8x2.pct", ToolImage::Palette64, 8, 2, "ppmtopict"},
    {"ppmtopict-33x9.pct", ToolImage::Palette64, 33, 9, "ppmtopict"},
    {"colors64-37x11.pct", ToolImage::Palette64, 37, 11, "-colors 64 -type Palette"},
    {"colors64-300x3.pct", ToolImage::Palette64, 300, 3, "-colors 64 -type Palette"},
    {"colors64-8x2.pct", ToolImage::Palette64, 8, 2, "-colors 64 -type Palette"},
    {"truecolor-37x11.pct", ToolImage::Gradients, 37, 11, "-type TrueColor"},
    {"truecolor-300x3.pct", ToolImage::Gradients, 300, 3, "-type TrueColor"},
    {"truecolor-8x2.pct", ToolImage::Gradients, 8, 2, "-type TrueColor"},
    {"truecolor-33x9.pct", ToolImage::Gradients, 33, 9, "-type TrueColor"},
    {"truecolor-20x10.pct", ToolImage::Gradients, 20, 10, "-type TrueColor"},
    {"truecolor-64x3.pct", ToolImage::Gradients, 64, 3, "-type TrueColor"},  // rows over 250 bytes, 1-byte counts
    {"colors2-37x11.pct", ToolImage::TwoColours, 37, 11, "-colors 2 -type Palette"},
    {"colors2-300x3.pct", ToolImage::TwoColours, 300, 3, "-colors 2 -type Palette"},
    {"colors2-8x2.pct", ToolImage::TwoColours, 8, 2, "-colors 2 -type Palette"},
    {"palette-33x9.pct", ToolImage::Palette64, 33, 9, "-type Palette"},
    {"palette-16x8.pct", ToolImage::Palette64, 16, 8, "-type Palette"},
    {"palette-40x6.pct", ToolImage::Palette64, 40, 6, "-type Palette"},
    {"bluecorner-8x3.pct", ToolImage::BlueCorner, 8, 3, "-type TrueColor"},
    {"windows24.bmp", ToolImage::SixColours, 3, 2, "ppmtobmp -windows -bpp=24"},
    {"windows8.bmp", ToolImage::SixColours, 3, 2, "ppmtobmp -windows -bpp=8"},
    {"windows4.bmp", ToolImage::SixColours, 3, 2, "ppmtobmp -windows -bpp=4"},
    {"os2-24.bmp", ToolImage::SixColours, 3, 2, "ppmtobmp -os2 -bpp=24"},
    {"os2-8.bmp", ToolImage::SixColours, 3, 2, "ppmtobmp -os2 -bpp=8"},
};

// The image of width x height for a kind.
RgbImage MakeToolImage(ToolImage image, std::int32_t width, std::int32_t height);

// The binary PPM of an image.
std::string ToPpm(const RgbImage& image);

// The picture named in kToolPictures, and the image it was made from. The
// bytes are empty when the build could not make the file.
const ToolPicture& FindToolPicture(std::string_view name);
std::string        ToolPictureBytes(std::string_view name);
RgbImage           ToolPictureImage(std::string_view name);

// Reads a picture file with ImageMagick into an image; false when the tool
// is missing or refuses the file.
bool ToolDecode(const TempDir& dir, const std::string& pictFile, RgbImage& image);

}  // namespace testsupport
