#pragma once

// Counts the heap allocations the test thread makes while a counter lives,
// through replacements of the global allocation operators. The operators are
// defined here: include this header in exactly one source of a test program.

#include <cstddef>
#include <cstdlib>
#include <new>

namespace testsupport {

struct AllocationTally {
    std::size_t count = 0;    // allocations of at least the threshold
    std::size_t largest = 0;  // bytes of the largest allocation of all
    std::size_t threshold = 0;
};

inline thread_local AllocationTally* t_allocationTally = nullptr;

// Counts the allocations of at least threshold bytes from its making to its
// end; counters nest, the innermost counts.
class CountAllocations {
public:
    explicit CountAllocations(std::size_t threshold = 0) : m_outer(t_allocationTally)
    {
        m_tally.threshold = threshold;
        t_allocationTally = &m_tally;
    }
    ~CountAllocations() { t_allocationTally = m_outer; }
    CountAllocations(const CountAllocations&) = delete;
    CountAllocations& operator=(const CountAllocations&) = delete;

    std::size_t Count() const { return m_tally.count; }
    std::size_t Largest() const { return m_tally.largest; }

private:
    AllocationTally  m_tally;
    AllocationTally* m_outer;
};

}  // namespace testsupport

void* operator new(std::size_t size)
{
    if (testsupport::AllocationTally* tally = testsupport::t_allocationTally) {
        if (size >= tally->threshold)
            ++tally->count;
        if (size > tally->largest)
            tally->largest = size;
    }
    void* p = std::malloc(size != 0 ? size : 1);
    if (p == nullptr)
        throw std::bad_alloc();
    return p;
}
void* operator new[](std::size_t size) { return ::operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    try {
        return ::operator new(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return ::operator new(size, tag); }
void  operator delete(void* p) noexcept { std::free(p); }
void  operator delete[](void* p) noexcept { std::free(p); }
void  operator delete(void* p, std::size_t) noexcept { std::free(p); }
void  operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void  operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void  operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
