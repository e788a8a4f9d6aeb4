#pragma once

#include <cstdint>

namespace host {

// The keyboard layout of this program: a fixed US layout, the same on every
// machine, mapping virtual keys to characters and back.

// The character a key gives, with the shift and caps-lock states applied;
// 0 for a key without one.
std::uint32_t VirtualKeyToText(std::uint32_t vk, bool shift, bool capsLock);

// The unshifted character of a key, letters in upper case; 0 for none.
std::uint32_t MapVirtualKeyToChar(std::uint32_t vk);

// The key and shift state that type a character: key in the low byte, 1 in
// the high byte when shift is needed; -1 when no key types it.
std::int16_t VkKeyScan(char ch);

}  // namespace host
