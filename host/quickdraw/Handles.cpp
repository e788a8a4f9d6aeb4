/*
 * Keeps numbered memory blocks in a map held by the shared QuickDraw services. Each call looks its
 * handle up afresh through Find, so an unknown handle gives a null, zero or false result, or no
 * action.
 */
#include "host/quickdraw/Handles.h"

#include "host/quickdraw/QuickDrawServices.h"

namespace host {

namespace {

std::map<std::uintptr_t, HandleBlock>& Blocks()
{
    return GetQuickDrawServices().blocks;
}

HandleBlock* Find(Handle handle)
{
    auto&      blocks = Blocks();
    const auto it = blocks.find(static_cast<std::uintptr_t>(handle));
    return it != blocks.end() ? &it->second : nullptr;
}

}  // namespace

Handle NewHandle(std::size_t size)
{
    if (size > kMaxHandleBytes)
        return Handle::None;
    // Numbers come from a running counter, so disposing a block does not put its number back in
    // use.
    const std::uintptr_t id = GetQuickDrawServices().nextHandle++;
    Blocks()[id].bytes.assign(size, 0);
    return static_cast<Handle>(id);
}

bool DisposeHandle(Handle handle)
{
    return Blocks().erase(static_cast<std::uintptr_t>(handle)) != 0;
}

std::size_t GetHandleSize(Handle handle)
{
    const HandleBlock* block = Find(handle);
    return block != nullptr ? block->bytes.size() : 0;
}

bool SetHandleSize(Handle handle, std::size_t size)
{
    HandleBlock* block = Find(handle);
    if (block == nullptr || size > kMaxHandleBytes)
        return false;
    // Growing may reallocate the bytes, so a pointer got earlier from HandleData must be fetched
    // again. The lock state is not consulted.
    block->bytes.resize(size, 0);
    return true;
}

std::uint8_t* HandleData(Handle handle)
{
    HandleBlock* block = Find(handle);
    return block != nullptr && !block->bytes.empty() ? block->bytes.data() : nullptr;
}

void HLock(Handle handle)
{
    if (HandleBlock* block = Find(handle))
        block->locked = true;
}

void HUnlock(Handle handle)
{
    if (HandleBlock* block = Find(handle))
        block->locked = false;
}

std::int8_t HGetState(Handle handle)
{
    const HandleBlock* block = Find(handle);
    return block != nullptr && block->locked ? kHandleLocked : std::int8_t{0};
}

std::size_t LiveHandles()
{
    return Blocks().size();
}

}  // namespace host
