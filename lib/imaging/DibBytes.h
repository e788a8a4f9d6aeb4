#pragma once

#include <cstddef>
#include <span>

#include "lib/core/Types.h"

// Little-endian field access on the byte blocks of bitmap headers, colour
// tables and palette records. The caller has checked the block's length; a
// field that does not fit reads as 0 and is not written.
inline WORD qfGetLE16(std::span<const BYTE> bytes, std::size_t offset)
{
    if (offset > bytes.size() || bytes.size() - offset < 2)
        return 0;
    return static_cast<WORD>(bytes[offset] | (bytes[offset + 1] << 8));
}

inline DWORD qfGetLE32(std::span<const BYTE> bytes, std::size_t offset)
{
    if (offset > bytes.size() || bytes.size() - offset < 4)
        return 0;
    return static_cast<DWORD>(bytes[offset]) | (static_cast<DWORD>(bytes[offset + 1]) << 8) |
           (static_cast<DWORD>(bytes[offset + 2]) << 16) | (static_cast<DWORD>(bytes[offset + 3]) << 24);
}

inline void qfPutLE16(std::span<BYTE> bytes, std::size_t offset, WORD value)
{
    if (offset > bytes.size() || bytes.size() - offset < 2)
        return;
    bytes[offset] = static_cast<BYTE>(value);
    bytes[offset + 1] = static_cast<BYTE>(value >> 8);
}

inline void qfPutLE32(std::span<BYTE> bytes, std::size_t offset, DWORD value)
{
    if (offset > bytes.size() || bytes.size() - offset < 4)
        return;
    for (std::size_t i = 0; i < 4; ++i)
        bytes[offset + i] = static_cast<BYTE>(value >> (8 * i));
}
