#pragma once

#include <cstddef>
#include <cstdint>

namespace host::raster {

// Memory for the pixels of a map. A block of at least kHugePixelBytes (a
// full screen's pixels) is aligned to and rounded up to the huge page size
// and offered to the kernel for huge pages: first written, it then costs a
// few page faults rather than hundreds, and drawing over it misses the TLB
// less. Smaller blocks come from the ordinary heap. Where the kernel gives
// no huge pages, the block is ordinary memory and only its touched pages
// are used.
inline constexpr std::size_t kHugePageBytes = std::size_t{2} << 20;
inline constexpr std::size_t kHugePixelBytes = std::size_t{1} << 20;

// Throws std::bad_alloc, as new does; free with the same byte count.
std::uint8_t* AllocatePixels(std::size_t bytes);
void          FreePixels(std::uint8_t* pixels, std::size_t bytes) noexcept;

// The allocator of a map's own pixels.
template <class T>
struct PixelAllocator {
    static_assert(sizeof(T) == 1, "pixels are kept as bytes");
    using value_type = T;

    PixelAllocator() = default;
    template <class U>
    explicit PixelAllocator(const PixelAllocator<U>& /*other*/)
    {
    }

    T*   allocate(std::size_t count) { return reinterpret_cast<T*>(AllocatePixels(count)); }
    void deallocate(T* pixels, std::size_t count) noexcept { FreePixels(reinterpret_cast<std::uint8_t*>(pixels), count); }

    friend bool operator==(const PixelAllocator& /*a*/, const PixelAllocator& /*b*/) { return true; }
};

}  // namespace host::raster
