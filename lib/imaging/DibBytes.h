#pragma once

#include <cstddef>
#include <span>

#include "host/ByteReader.h"
#include "lib/core/Types.h"

// Little-endian fields of bitmap headers, colour tables and palette records,
// read at an offset through the bounded reader: a field that does not fit
// answers false and leaves the value as it was.
[[nodiscard]] inline bool qfGetLE16(std::span<const BYTE> bytes, std::size_t offset, WORD& value)
{
    host::ByteReader reader(std::as_bytes(bytes));
    return reader.Seek(offset) && reader.U16LE(value);
}

[[nodiscard]] inline bool qfGetLE32(std::span<const BYTE> bytes, std::size_t offset, DWORD& value)
{
    host::ByteReader reader(std::as_bytes(bytes));
    return reader.Seek(offset) && reader.U32LE(value);
}
