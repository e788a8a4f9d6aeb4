/*
 * Writes a frame to a PNG file through libpng, one converted row at a time. WriteFramePng checks
 * the frame's size, owns the file and removes it after a failure; EncodeRows relies on that check
 * for its pixel indexes and owns the libpng structures.
 */
#include "host/PngFile.h"

#include <png.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

namespace host {

namespace {

struct FileCloser {
    void operator()(std::FILE* pFile) const { (void)std::fclose(pFile); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

// Encodes the rows into an open file; FALSE on any libpng error.
bool EncodeRows(std::FILE* file, const Frame& frame)
{
    // Without error handlers of its own, libpng uses its defaults, which jump to the setjmp point
    // below.
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop   info = png != nullptr ? png_create_info_struct(png) : nullptr;
    // info is null when either structure could not be made, so one test covers both.
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    // Built before setjmp, so that a jump back does not skip its destructor; the return in the
    // error branch frees it.
    std::vector<png_byte> row(static_cast<std::size_t>(frame.width) * 3);
    // A libpng error in a later call lands here with a non-zero result. png and info are not
    // changed after this point, so their values still hold after the jump.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(frame.width), static_cast<png_uint_32>(frame.height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < frame.height; ++y) {
        for (int x = 0; x < frame.width; ++x) {
            // Red, green and blue sit in bits 16-23, 8-15 and 0-7: 0xFF102030 is written as 10 20
            // 30 and the top byte is dropped.
            const std::uint32_t px = frame.pixels[static_cast<std::size_t>(y) * frame.width + x];
            row[x * 3 + 0] = static_cast<png_byte>(px >> 16);
            row[x * 3 + 1] = static_cast<png_byte>(px >> 8);
            row[x * 3 + 2] = static_cast<png_byte>(px);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

bool WriteFramePng(const std::string& path, const Frame& frame)
{
    if (frame.width <= 0 || frame.height <= 0 ||
        frame.pixels.size() != static_cast<std::size_t>(frame.width) * static_cast<std::size_t>(frame.height))
        return false;
    bool written = false;
    {
        FilePtr file(std::fopen(path.c_str(), "wb"));
        if (!file)
            return false;
        // Buffered bytes may meet a full disk only when flushed, so success of the encoder alone
        // is not enough.
        written = EncodeRows(file.get(), frame) && std::fflush(file.get()) == 0 && std::ferror(file.get()) == 0;
        // release() takes the file from its owner first, as FileCloser would otherwise close it a
        // second time. Closing by hand lets a failure count.
        if (std::fclose(file.release()) != 0)
            written = false;
    }
    // Opening with "wb" has already emptied an older file of that name, so removing it loses
    // nothing more.
    if (!written)
        (void)std::remove(path.c_str());
    return written;
}

}  // namespace host
