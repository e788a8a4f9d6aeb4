#pragma once

#include <cstddef>
#include <cstdint>

// Relocatable memory blocks behind handles, as the picture interface keeps
// pictures and other variable-sized data: a handle names its zeroed block
// until it is disposed; a disposed or foreign handle finds nothing. Locking
// only records the state (blocks never move here). Main thread only.

namespace host {

enum class Handle : std::uintptr_t { None = 0 };

// Blocks are limited so that sizes from files cannot ask for absurd memory.
inline constexpr std::size_t kMaxHandleBytes = 256u * 1024 * 1024;
inline constexpr std::int8_t kHandleLocked = static_cast<std::int8_t>(0x80);

Handle        NewHandle(std::size_t size);                     // None over the limit
bool          DisposeHandle(Handle handle);                    // false when not live
std::size_t   GetHandleSize(Handle handle);                    // 0 when not live
bool          SetHandleSize(Handle handle, std::size_t size);  // new bytes zeroed; false over the limit
std::uint8_t* HandleData(Handle handle);                       // null when not live or empty
void          HLock(Handle handle);
void          HUnlock(Handle handle);
std::int8_t   HGetState(Handle handle);  // kHandleLocked or 0
std::size_t   LiveHandles();             // tests find leaks with it

}  // namespace host
