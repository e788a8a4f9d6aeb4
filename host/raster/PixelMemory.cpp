/*
 * Hands out pixel memory from two sources, chosen by size: the heap below kHugePixelBytes, and
 * private kernel mappings on huge page boundaries from there up. Allocate makes that choice and
 * records the requested size, and Free repeats the same test on it to pick the matching release. A
 * block that changes hands leaves its source empty, so the memory is released once.
 */
#include "host/raster/PixelMemory.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

#include <sys/mman.h>

namespace host::raster {

namespace {

std::size_t HugeRounded(std::size_t size)
{
    return (size + kHugePageBytes - 1) / kHugePageBytes * kHugePageBytes;
}

// Fresh, zeroed pages of the kernel's, on a huge page boundary: a mapping
// one huge page longer than needed, trimmed at both ends.
std::uint8_t* MapHuge(std::size_t size)
{
    // Leaves room for the rounding up and for the extra huge page, so neither sum below can wrap.
    if (size > SIZE_MAX - (2 * kHugePageBytes))
        throw std::bad_alloc();
    const std::size_t rounded = HugeRounded(size);
    const std::size_t mapped = rounded + kHugePageBytes;
    void*             block = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (block == MAP_FAILED)
        throw std::bad_alloc();
    auto* const       start = static_cast<std::uint8_t*>(block);
    // Bytes from the mapping's start to the next boundary; the outer remainder turns a full page
    // into 0 when the start is already aligned. For 1 MiB, rounded is 2 MiB and mapped 4 MiB; a
    // start 0.5 MiB past a boundary gives a head of 1.5 MiB and a tail of 0.5 MiB.
    const std::size_t head = (kHugePageBytes - (reinterpret_cast<std::uintptr_t>(start) % kHugePageBytes)) % kHugePageBytes;
    if (head != 0)
        (void)munmap(start, head);
    if (const std::size_t tail = mapped - head - rounded; tail != 0)
        (void)munmap(start + head + rounded, tail);
    // Only a hint: refused, the block stays ordinary memory.
    (void)madvise(start + head, rounded, MADV_HUGEPAGE);
    return start + head;
}

}  // namespace

PixelBlock& PixelBlock::operator=(PixelBlock&& other) noexcept
{
    if (this != &other) {
        Free();
        m_bytes = std::exchange(other.m_bytes, nullptr);
        m_size = std::exchange(other.m_size, 0);
    }
    return *this;
}

PixelBlock PixelBlock::Allocate(std::size_t size, bool zeroed)
{
    PixelBlock block;
    if (size >= kHugePixelBytes) {
        block.m_bytes = MapHuge(size);
    } else {
        // calloc skips clearing a block that comes fresh from the kernel.
        const std::size_t bytes = size == 0 ? 1 : size;
        block.m_bytes = static_cast<std::uint8_t*>(zeroed ? std::calloc(bytes, 1) : std::malloc(bytes));
        if (block.m_bytes == nullptr)
            throw std::bad_alloc();
    }
    block.m_size = size;
    return block;
}

PixelBlock PixelBlock::Zeroed(std::size_t size)
{
    return Allocate(size, true);
}

PixelBlock PixelBlock::CopyOf(const std::uint8_t* bytes, std::size_t size)
{
    PixelBlock block = Allocate(size, false);
    // An empty copy may come with a null source, which memcpy must not be given.
    if (size != 0)
        std::memcpy(block.m_bytes, bytes, size);
    return block;
}

void PixelBlock::Free() noexcept
{
    if (m_bytes == nullptr)
        return;
    if (m_size >= kHugePixelBytes)
        (void)munmap(m_bytes, HugeRounded(m_size));
    else
        std::free(m_bytes);
    m_bytes = nullptr;
    m_size = 0;
}

}  // namespace host::raster
