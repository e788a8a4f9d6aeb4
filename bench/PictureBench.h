#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// A version 2 picture of one width × height 8-bit PackBitsRect with a
// 256-entry grey-blue table: bands of colour with runs, as drawn artwork has.
std::vector<std::byte> PackedPicture(std::uint32_t width, std::uint32_t height);
