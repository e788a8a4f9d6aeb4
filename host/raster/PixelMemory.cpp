#include "host/raster/PixelMemory.h"

#include <cstdint>
#include <cstdlib>
#include <new>

#include <sys/mman.h>

namespace host::raster {

std::uint8_t* AllocatePixels(std::size_t bytes)
{
    if (bytes < kHugePixelBytes)
        return static_cast<std::uint8_t*>(::operator new(bytes));
    if (bytes > SIZE_MAX - kHugePageBytes)
        throw std::bad_alloc();
    const std::size_t rounded = (bytes + kHugePageBytes - 1) / kHugePageBytes * kHugePageBytes;
    void*             block = std::aligned_alloc(kHugePageBytes, rounded);
    if (block == nullptr)
        throw std::bad_alloc();
    // Only a hint: refused, the block stays ordinary memory.
    (void)madvise(block, rounded, MADV_HUGEPAGE);
    return static_cast<std::uint8_t*>(block);
}

void FreePixels(std::uint8_t* pixels, std::size_t bytes) noexcept
{
    if (bytes < kHugePixelBytes)
        ::operator delete(pixels);
    else
        std::free(pixels);
}

}  // namespace host::raster
