/*
 * Compares a rendered frame with a stored PNG and reports the first difference as a test result.
 * MatchesGolden turns the frame's name into a path under the source tree and then either
 * overwrites that file, when the environment asks for it, or decodes it with ReadPng and checks
 * the size before the pixels. A mismatch leaves the actual frame on disk, and a match removes it
 * again.
 */
#include "tests/present/GoldenFrame.h"

#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <vector>

#include "host/PngFile.h"

namespace presenttest {

namespace {

std::string GoldenPath(const std::string& name)
{
    return std::string(SKYLOOM_SOURCE_DIR) + "/tests/golden/" + name + ".png";
}

bool Updating()
{
    // Just the exact value 1 switches to writing; unset, or other text such as "true", leaves the
    // comparison on.
    const char* psz = std::getenv("SKYLOOM_UPDATE_GOLDEN");
    return psz != nullptr && std::string(psz) == "1";
}

}  // namespace

bool ReadPng(const std::string& path, host::Frame& frame)
{
    // libpng's simplified reader wants the structure zeroed and its version set before the first
    // call.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return false;
    image.format = PNG_FORMAT_BGRA;
    // One 32-bit word holds the four BGRA bytes of a pixel, and the row stride of 0 below means
    // rows packed without padding.
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(image.width) * image.height);
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
        png_image_free(&image);
        return false;
    }
    // The frame is touched once decoding has succeeded, so a failed read leaves the caller's frame
    // as it was.
    frame.width = static_cast<int>(image.width);
    frame.height = static_cast<int>(image.height);
    // BGRA bytes in memory are 0xAARRGGBB on a little-endian machine; the
    // frames compare without their alpha.
    for (std::uint32_t& px : pixels)
        px |= 0xFF000000u;
    frame.pixels = std::move(pixels);
    return true;
}

::testing::AssertionResult MatchesGolden(const host::Frame& frame, const std::string& name)
{
    const std::string path = GoldenPath(name);
    if (Updating()) {
        if (!host::WriteFramePng(path, frame))
            return ::testing::AssertionFailure() << "cannot write " << path;
        return ::testing::AssertionSuccess();
    }
    host::Frame golden;
    if (!ReadPng(path, golden))
        return ::testing::AssertionFailure() << "no golden frame " << path << " (SKYLOOM_UPDATE_GOLDEN=1 writes it)";
    const std::string actual = std::string(SKYLOOM_SOURCE_DIR) + "/tests/golden/" + name + ".actual.png";
    // The sizes must agree before the loop, which uses one index for both pixel arrays.
    if (golden.width != frame.width || golden.height != frame.height) {
        (void)host::WriteFramePng(actual, frame);
        return ::testing::AssertionFailure() << name << ": frame is " << frame.width << "x" << frame.height
                                             << ", golden " << golden.width << "x" << golden.height << "; actual in "
                                             << actual;
    }
    for (int y = 0; y < frame.height; ++y) {
        for (int x = 0; x < frame.width; ++x) {
            const std::size_t   i = static_cast<std::size_t>(y) * frame.width + x;
            const std::uint32_t got = frame.pixels[i] & 0xFFFFFFu;
            const std::uint32_t want = golden.pixels[i] & 0xFFFFFFu;
            if (got != want) {
                (void)host::WriteFramePng(actual, frame);
                std::ostringstream os;
                os << name << ": first difference at (" << x << ", " << y << "): 0x" << std::hex << got
                   << ", golden 0x" << want << "; actual in " << actual;
                return ::testing::AssertionFailure() << os.str();
            }
        }
    }
    (void)std::remove(actual.c_str());
    return ::testing::AssertionSuccess();
}

}  // namespace presenttest
