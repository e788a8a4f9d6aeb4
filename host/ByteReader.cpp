/*
 * Reads numbers and byte runs from a borrowed buffer, moving one shared offset forward. Each
 * method compares its need with what remains before it touches a byte, and on failure leaves both
 * the offset and the caller's value as they were. The offset therefore stays at or below the size,
 * which keeps the subtraction in Remaining from wrapping. FormatError stands apart and words the
 * message for a bad value.
 */
#include "host/ByteReader.h"

#include <cstdio>

namespace host {

bool ByteReader::Seek(std::uint64_t offset)
{
    // Compared in 64 bits before the cast, so a huge offset cannot be cut down to one that seems
    // to fit.
    if (offset > m_bytes.size())
        return false;
    m_offset = static_cast<std::size_t>(offset);
    return true;
}

bool ByteReader::Skip(std::uint64_t count)
{
    // Testing against the remainder avoids adding count to the offset, a sum that could overflow.
    if (count > Remaining())
        return false;
    m_offset += static_cast<std::size_t>(count);
    return true;
}

bool ByteReader::U8(std::uint8_t& value)
{
    if (Remaining() < 1)
        return false;
    value = static_cast<std::uint8_t>(m_bytes[m_offset]);
    m_offset += 1;
    return true;
}

bool ByteReader::U16LE(std::uint16_t& value)
{
    if (Remaining() < 2)
        return false;
    // The first byte is the low one: 34 12 gives 0x1234.
    value = static_cast<std::uint16_t>(static_cast<unsigned>(m_bytes[m_offset]) |
                                       (static_cast<unsigned>(m_bytes[m_offset + 1]) << 8));
    m_offset += 2;
    return true;
}

bool ByteReader::U16BE(std::uint16_t& value)
{
    if (Remaining() < 2)
        return false;
    value = static_cast<std::uint16_t>((static_cast<unsigned>(m_bytes[m_offset]) << 8) |
                                       static_cast<unsigned>(m_bytes[m_offset + 1]));
    m_offset += 2;
    return true;
}

bool ByteReader::U32LE(std::uint32_t& value)
{
    if (Remaining() < 4)
        return false;
    value = 0;
    // Goes from the last byte to the first, because each turn shifts the earlier ones up: 78 56 34
    // 12 gives 0x12345678.
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | static_cast<std::uint32_t>(m_bytes[m_offset + static_cast<std::size_t>(i)]);
    m_offset += 4;
    return true;
}

bool ByteReader::U32BE(std::uint32_t& value)
{
    if (Remaining() < 4)
        return false;
    value = 0;
    for (std::size_t i = 0; i < 4; ++i)
        value = (value << 8) | static_cast<std::uint32_t>(m_bytes[m_offset + i]);
    m_offset += 4;
    return true;
}

bool ByteReader::U64BE(std::uint64_t& value)
{
    if (Remaining() < 8)
        return false;
    value = 0;
    for (std::size_t i = 0; i < 8; ++i)
        value = (value << 8) | static_cast<std::uint64_t>(m_bytes[m_offset + i]);
    m_offset += 8;
    return true;
}

bool ByteReader::Bytes(std::uint64_t count, std::span<const std::byte>& view)
{
    if (count > Remaining())
        return false;
    // The view points into the borrowed bytes, with no copy, and lasts only as long as they do. A
    // count of zero succeeds with an empty view.
    view = m_bytes.subspan(m_offset, static_cast<std::size_t>(count));
    m_offset += static_cast<std::size_t>(count);
    return true;
}

std::string FormatError(const char* format, const char* field, std::uint64_t offset, std::int64_t value,
                        const char* rule)
{
    char text[320];
    // snprintf cuts a longer message to 319 characters and still ends it with a zero.
    std::snprintf(text, sizeof text, "%s: %s %lld at offset 0x%llX: %s", format, field,
                  static_cast<long long>(value), static_cast<unsigned long long>(offset), rule);
    return text;
}

}  // namespace host
