// Feeds arbitrary bytes to the reader of what a run-length packet changes:
// the first three bytes choose the frame's width, height and depth, the rest
// is the packet. Any crash or out-of-bounds read or write is a find, and so
// is a change reported outside the frame, or a packet converted in one pass
// that the reader of its changes says breaks the rules (or the reverse).

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" {
#include <libavutil/frame.h>
}

#include "host/movie/FrameConvert.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 3)
        return 0;
    const std::int32_t        width = data[0] + 1;
    const std::int32_t        height = data[1] + 1;
    constexpr std::int32_t    kDepths[] = {8, 16, 24, 32};
    const std::int32_t        depth = kDepths[data[2] % 4];
    host::movie::FrameChanges changes;
    changes.Clear(height);
    host::movie::AddRunLengthChanges(data + 3, size - 3, width, height, depth, changes);

    // The same packet converted as it is read, from a frame of its layout
    // into a 32-bit map of the frame's size.
    const std::int32_t        bytes = depth == 16 ? 2 : depth == 32 ? 4
                                                                    : 3;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width * bytes * height), 0x5A);
    AVFrame                   frame{};
    frame.format = depth == 16 ? AV_PIX_FMT_RGB555LE : depth == 32 ? AV_PIX_FMT_ARGB
                                                                   : AV_PIX_FMT_RGB24;
    frame.width = width;
    frame.height = height;
    frame.data[0] = pixels.data();
    frame.linesize[0] = width * bytes;
    host::raster::PixelMap out;
    if (!out.Create(width, height, host::raster::PixelFormat::BGRA_32))
        std::abort();
    const bool converted = host::movie::ConvertRunLengthChanges(frame, out, out.Bounds(), data + 3, size - 3, depth);
    if (depth == 8 ? converted : converted == changes.All())
        std::abort();  // 8-bit packets are never read pixel by pixel

    if (changes.All())
        return 0;
    if (changes.Top() < 0 || changes.Bottom() > height)
        std::abort();
    for (std::int32_t row = changes.Top(); row < changes.Bottom(); ++row) {
        if (changes.Left(row) < changes.Right(row) && (changes.Left(row) < 0 || changes.Right(row) > width))
            std::abort();
    }
    return 0;
}
