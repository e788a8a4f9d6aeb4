#include "host/quickdraw/Handles.h"

#include <map>
#include <vector>

namespace host {

namespace {

struct Block {
    std::vector<std::uint8_t> bytes;
    bool                      locked = false;
};

std::map<std::uintptr_t, Block> g_blocks;
std::uintptr_t                  g_nextHandle = 1;

Block* Find(Handle handle)
{
    const auto it = g_blocks.find(static_cast<std::uintptr_t>(handle));
    return it != g_blocks.end() ? &it->second : nullptr;
}

}  // namespace

Handle NewHandle(std::size_t size)
{
    if (size > kMaxHandleBytes)
        return Handle::None;
    const std::uintptr_t id = g_nextHandle++;
    g_blocks[id].bytes.assign(size, 0);
    return static_cast<Handle>(id);
}

bool DisposeHandle(Handle handle)
{
    return g_blocks.erase(static_cast<std::uintptr_t>(handle)) != 0;
}

std::size_t GetHandleSize(Handle handle)
{
    const Block* block = Find(handle);
    return block != nullptr ? block->bytes.size() : 0;
}

bool SetHandleSize(Handle handle, std::size_t size)
{
    Block* block = Find(handle);
    if (block == nullptr || size > kMaxHandleBytes)
        return false;
    block->bytes.resize(size, 0);
    return true;
}

std::uint8_t* HandleData(Handle handle)
{
    Block* block = Find(handle);
    return block != nullptr && !block->bytes.empty() ? block->bytes.data() : nullptr;
}

void HLock(Handle handle)
{
    if (Block* block = Find(handle))
        block->locked = true;
}

void HUnlock(Handle handle)
{
    if (Block* block = Find(handle))
        block->locked = false;
}

std::int8_t HGetState(Handle handle)
{
    const Block* block = Find(handle);
    return block != nullptr && block->locked ? kHandleLocked : std::int8_t{0};
}

std::size_t LiveHandles()
{
    return g_blocks.size();
}

}  // namespace host
