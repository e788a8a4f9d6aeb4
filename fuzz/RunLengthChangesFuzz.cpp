// Feeds arbitrary bytes to the reader of what a run-length packet changes:
// the first three bytes choose the frame's width, height and depth, the rest
// is the packet. Any crash or out-of-bounds read is a find, and so is a
// change reported outside the frame.

#include <cstddef>
#include <cstdint>
#include <cstdlib>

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
