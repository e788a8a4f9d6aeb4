// The floor of the program's start: a process that only opens a movie file
// with the media libraries, decodes its first video frame and exits. With a
// second argument it also writes that frame there (a first line with its
// width, height and pixel format's name, then its pixels packed), so that a
// benchmark can check once that the program showed the same frame.
#include <cstdio>
#include <cstdint>
#include <vector>

#include "bench/BenchDecoder.h"

extern "C" {
#include <libavutil/imgutils.h>
#include <libavutil/pixdesc.h>
}

namespace {

using host::movie::Av;

// FALSE when the frame cannot be packed or written.
bool WriteFrame(const AVFrame& frame, const char* pszPath)
{
    const auto  format = static_cast<AVPixelFormat>(frame.format);
    const char* pszFormat = Av().av_get_pix_fmt_name(format);
    const int   size = Av().av_image_get_buffer_size(format, frame.width, frame.height, 1);
    if (pszFormat == nullptr || size <= 0)
        return false;
    std::vector<std::uint8_t> packed(static_cast<std::size_t>(size));
    if (Av().av_image_copy_to_buffer(packed.data(), size, frame.data, frame.linesize, format, frame.width, frame.height,
                                     1) != size)
        return false;
    std::FILE* pFile = std::fopen(pszPath, "wb");
    if (pFile == nullptr)
        return false;
    const bool written = std::fprintf(pFile, "%d %d %s\n", frame.width, frame.height, pszFormat) > 0 &&
                         std::fwrite(packed.data(), 1, packed.size(), pFile) == packed.size();
    return std::fclose(pFile) == 0 && written;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2 || argc > 3) {
        std::fputs("usage: skyloom_first_frame_floor MOVIE [FRAME-FILE]\n", stderr);
        return 2;
    }
    benchmovies::BareDecoder decoder(argv[1]);
    if (!decoder.Ok() || !decoder.Next())
        return 1;
    return argc == 3 && !WriteFrame(decoder.Frame(), argv[2]) ? 1 : 0;
}
