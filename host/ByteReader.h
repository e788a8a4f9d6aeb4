#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace host {

// The bounded reader for outside data: every read checks what remains before
// it touches a byte, and a short read answers false without moving. Borrows
// the bytes; they must outlive the reader. Explicit-endian reads only.
class ByteReader {
public:
    explicit ByteReader(std::span<const std::byte> bytes) : m_bytes(bytes) {}

    std::size_t Size() const { return m_bytes.size(); }
    std::size_t Offset() const { return m_offset; }
    std::size_t Remaining() const { return m_bytes.size() - m_offset; }

    // Moves to an absolute offset; false past the end (the end itself is fine).
    [[nodiscard]] bool Seek(std::uint64_t offset);
    [[nodiscard]] bool Skip(std::uint64_t count);

    [[nodiscard]] bool U8(std::uint8_t& value);
    [[nodiscard]] bool U16LE(std::uint16_t& value);
    [[nodiscard]] bool U32LE(std::uint32_t& value);
    [[nodiscard]] bool U16BE(std::uint16_t& value);
    [[nodiscard]] bool U32BE(std::uint32_t& value);
    [[nodiscard]] bool U64BE(std::uint64_t& value);
    // A view of the next count bytes.
    [[nodiscard]] bool Bytes(std::uint64_t count, std::span<const std::byte>& view);

private:
    std::span<const std::byte> m_bytes;
    std::size_t                m_offset = 0;
};

// The one wording of a corruption report, for every reader of outside data:
// "<format>: <field> <value> at offset 0x<offset>: <rule>". The value is
// signed, so that a negative count read from a file shows as one.
std::string FormatError(const char* format, const char* field, std::uint64_t offset, std::int64_t value,
                        const char* rule);

}  // namespace host
