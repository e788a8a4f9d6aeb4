/*
 * Keeps up to 16 paths in static storage, so that removal needs no more than atomics and unlink.
 * Adding fills a free slot and then publishes it through its used flag; forgetting clears that
 * flag, and removal claims each slot through it.
 */
#include "host/RunFiles.h"

#include <atomic>
#include <climits>
#include <cstring>

#include <unistd.h>

namespace host {

namespace {

// A fixed table, written before its slot is marked used, so that a signal
// arriving at any moment finds whole paths only.
struct Slot {
    std::atomic<bool> used{false};
    char              path[PATH_MAX] = {};
};

constexpr std::size_t kSLOTS = 16;
Slot                  g_slots[kSLOTS];

Slot* Find(const std::string& path)
{
    for (Slot& slot : g_slots) {
        if (slot.used.load(std::memory_order_acquire) && path == slot.path)
            return &slot;
    }
    return nullptr;
}

}  // namespace

void AddRunFile(const std::filesystem::path& file)
{
    const std::string path = file.string();
    if (path.empty() || path.size() >= PATH_MAX || Find(path) != nullptr)
        return;
    for (Slot& slot : g_slots) {
        if (slot.used.load(std::memory_order_acquire))
            continue;
        // The extra byte is the terminating zero; the length check above leaves room for it.
        std::memcpy(slot.path, path.c_str(), path.size() + 1);
        slot.used.store(true, std::memory_order_release);
        return;
    }
}

void ForgetRunFile(const std::filesystem::path& file)
{
    if (Slot* slot = Find(file.string()))
        slot->used.store(false, std::memory_order_release);
}

void RemoveRunFiles() noexcept
{
    for (Slot& slot : g_slots) {
        // The exchange claims the slot in one step, so a second call does not unlink the same path
        // again.
        if (slot.used.exchange(false, std::memory_order_acq_rel))
            (void)::unlink(slot.path);
    }
}

}  // namespace host
