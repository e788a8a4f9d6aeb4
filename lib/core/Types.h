#pragma once

// The sized value names used throughout the system. They are fixed-width on
// every host: LONG is 32 bits even where the C++ long is 64.

#include <cstddef>
#include <cstdint>

using CHAR = char;       // 8-bit text character; compare as unsigned bytes
using WCHAR = char16_t;  // 16-bit wide character
using BYTE = std::uint8_t;
using SHORT = std::int16_t;
using USHORT = std::uint16_t;
using WORD = std::uint16_t;
using INT = std::int32_t;
using UINT = std::uint32_t;
using LONG = std::int32_t;
using ULONG = std::uint32_t;
using DWORD = std::uint32_t;
using DOUBLE = double;
using LLONG = std::int64_t;
using ULLONG = std::uint64_t;

// The truth type. Any non-zero value read from outside counts as TRUE.
using Boolean = bool;
inline constexpr Boolean TRUE = true;
inline constexpr Boolean FALSE = false;

inline constexpr LONG  MIN_LONG = -2147483647;
inline constexpr LONG  MAX_LONG = 2147483647;
inline constexpr ULONG MAX_ULONG = 0xFFFFFFFFu;

// Opaque platform handles (windows, module instances) are pointer-sized.
using HandleValue = std::uintptr_t;
// All bits set: no handle (a file closed, no search going on).
inline constexpr HandleValue kNoHandle = ~HandleValue{0};
