#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>

namespace host::raster {

// Memory for the pixels of a map. A block of at least kHugePixelBytes (a
// full screen's pixels) is mapped on its own, aligned to and rounded up to
// the huge page size, and offered to the kernel for huge pages: first
// written, it then costs a few page faults rather than hundreds, and
// drawing over it misses the TLB less. Smaller blocks come from the
// ordinary heap. Where the kernel gives no huge pages, the block is
// ordinary memory and only its touched pages are used.
inline constexpr std::size_t kHugePageBytes = std::size_t{2} << 20;
inline constexpr std::size_t kHugePixelBytes = std::size_t{1} << 20;

// A map's own pixels: a block of bytes, freed with it. Made zeroed, it
// writes no byte itself where the memory comes fresh from the kernel
// (already zero), so a page the map never draws on is never touched.
class PixelBlock {
public:
    PixelBlock() = default;
    ~PixelBlock() { Free(); }
    PixelBlock(PixelBlock&& other) noexcept { *this = std::move(other); }
    PixelBlock& operator=(PixelBlock&& other) noexcept;
    PixelBlock(const PixelBlock&) = delete;
    PixelBlock& operator=(const PixelBlock&) = delete;

    // Both throw std::bad_alloc, as new does.
    static PixelBlock Zeroed(std::size_t size);
    static PixelBlock CopyOf(const std::uint8_t* bytes, std::size_t size);

    std::uint8_t* Data() const { return m_bytes; }
    bool          Empty() const { return m_bytes == nullptr; }
    void          Free() noexcept;

private:
    // Fresh memory from the kernel where the block is huge; else the heap's.
    static PixelBlock Allocate(std::size_t size, bool zeroed);

    std::uint8_t* m_bytes = nullptr;
    std::size_t   m_size = 0;
};

}  // namespace host::raster
