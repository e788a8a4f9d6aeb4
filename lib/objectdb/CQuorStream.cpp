/*
 * Gives the typed stream operations defaults built on the two byte transfers a subclass supplies,
 * readBytes and writeBytes. Scalars pass through a pair of templates that move a value's bytes as
 * they stand, while text fields and blocks add padding, bounds checks and handling of the mark. A
 * typed read takes as many bytes as the matching write stores, so fields must be read back in the
 * order and with the capacities they were written with.
 */
#include "lib/objectdb/CQuorStream.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <initializer_list>
#include <vector>

#include "lib/objectdb/CQuorError.h"
#include "lib/objectdb/CQuorSelect.h"
#include "lib/objectdb/QuorMemory.h"

namespace {

// A value's bytes as the machine holds them.
template <typename T>
void writeNative(CQuorStream& stream, T value, ULONG tag)
{
    // bit_cast needs a trivially copyable T; the array size sets how many bytes are stored, two
    // for a SHORT.
    const auto bytes = std::bit_cast<std::array<BYTE, sizeof(T)>>(value);
    stream.writeBytes(bytes.data(), ULONG(bytes.size()), tag);
}

template <typename T>
T readNative(CQuorStream& stream, ULONG tag)
{
    // Zeroed first, so a byte the transfer leaves unset reads as zero.
    std::array<BYTE, sizeof(T)> bytes{};
    stream.readBytes(bytes.data(), ULONG(bytes.size()), tag);
    return std::bit_cast<T>(bytes);
}

}  // namespace

BYTE QuorSubstitute(BYTE value)
{
    BYTE out = 0;
    // Bit n moves to bit 7 - n: 0x06 (bits 1 and 2) becomes 0x60 (bits 6 and 5), and a second pass
    // gives 0x06 again.
    for (int bit = 0; bit < 8; ++bit)
        if (value & (1u << bit))
            out = BYTE(out | (0x80u >> bit));
    return out;
}

void CQuorStream::writeSelectPair(const CQuorSelect* first, const CQuorSelect* second, ULONG)
{
    // A null select leaves no trace in the stream, so a reader must know from elsewhere how many
    // selects follow. Each one present is its tag, then whatever its own write adds.
    for (const CQuorSelect* select : {first, second}) {
        if (select == nullptr)
            continue;
        writeLong(LONG(select->getTag()), kQuorNullTag);
        select->write(*this);
    }
}

void CQuorStream::readChars(void* buffer, SHORT count, ULONG tag)
{
    // The count is signed: a negative one turned into ULONG would ask for a huge transfer, so zero
    // and below read nothing.
    if (count > 0)
        readBytes(buffer, ULONG(count), tag);
}

// Reads length bytes at position into a new block that passes to the caller, its length still
// counted in gQuorMemTotal. Position 0 means no block: the result is null and length comes back as
// 0.
BYTE* CQuorStream::readBlock(ULONG position, ULONG& length, ULONG tag)
{
    if (position == 0 || length == 0) {
        length = 0;
        return nullptr;
    }
    // Added in 64 bits, as position 0xFFFFFFF0 plus length 0x20 would wrap to 0x10 in 32 bits and
    // pass. Testing before the allocation keeps a corrupt length from reserving memory.
    if (ULLONG(position) + length > getLength())
        QuorCorrupt("block", position, LLONG(length), "a block lies inside the stream");
    QuorReserveMemory(LLONG(length));
    BYTE* block = static_cast<BYTE*>(QuorAllocBytes(length));
    if (block == nullptr) {
        // The reservation came before the allocation, so each failure path must take it back or
        // the total would stay too high.
        gQuorMemTotal -= LLONG(length);
        QuorFail(kQuorErrMemory);
    }
    // The block lies away from the record being read; the saved mark lets the caller go on with
    // its next field.
    const ULONG saved = getMark();
    try {
        setMark(position);
        readBytes(block, length, tag);
        setMark(saved);
    } catch (...) {
        gQuorMemTotal -= LLONG(length);
        QuorFreeBytes(block);
        throw;
    }
    return block;
}

Boolean CQuorStream::readBoolean(ULONG tag)
{
    // Goes through the virtual readChar, so a subclass that overrides that changes Booleans too.
    // Any nonzero byte counts as TRUE.
    return readChar(tag) != 0;
}

BYTE CQuorStream::readChar(ULONG tag)
{
    return readNative<BYTE>(*this, tag);
}

DOUBLE CQuorStream::readDouble(ULONG tag)
{
    return readNative<DOUBLE>(*this, tag);
}

void CQuorStream::readRawShort(void* destination, ULONG tag)
{
    readBytes(destination, 2, tag);
}

float CQuorStream::readFloat(ULONG tag)
{
    return readNative<float>(*this, tag);
}

QuorID CQuorStream::readIDValue(ULONG tag)
{
    return readNative<QuorID>(*this, tag);
}

LONG CQuorStream::readLong(ULONG tag)
{
    return readNative<LONG>(*this, tag);
}

DOUBLE CQuorStream::readExtended(ULONG tag)
{
    return readNative<DOUBLE>(*this, tag);
}

// The field: a length byte, the text and zeros up to the capacity; at most
// capacity - 1 characters come back, always terminated.
void CQuorStream::readPString(CHAR* buffer, SHORT capacity, ULONG tag)
{
    if (capacity <= 0)
        return;
    std::vector<BYTE> field(size_t(capacity), 0);
    readBytes(field.data(), ULONG(field.size()), tag);
    // The stored length byte is not relied on: with capacity 8 and a length byte of 200, n is 7,
    // which leaves room in the caller's buffer for the closing zero.
    const size_t n = std::min<size_t>(field[0], field.size() - 1);
    std::copy_n(field.begin() + 1, n, buffer);
    buffer[n] = 0;
}

SHORT CQuorStream::readShort(ULONG tag)
{
    return readNative<SHORT>(*this, tag);
}

void CQuorStream::readText(void* buffer, ULONG length, ULONG tag)
{
    readBytes(buffer, length, tag);
}

ULONG CQuorStream::readType(ULONG tag)
{
    return readNative<ULONG>(*this, tag);
}

ULONG CQuorStream::readULong(ULONG tag)
{
    return readNative<ULONG>(*this, tag);
}

USHORT CQuorStream::readUShort(ULONG tag)
{
    return readNative<USHORT>(*this, tag);
}

void CQuorStream::writeChars(const void* buffer, SHORT count, ULONG tag)
{
    if (count > 0)
        writeBytes(buffer, ULONG(count), tag);
}

void CQuorStream::writeBlock(const void* data, ULONG position, ULONG length, ULONG tag)
{
    // Null data returns before the mark is touched, so nothing is written and the position stays.
    if (data == nullptr)
        return;
    const ULONG saved = getMark();
    setMark(position);
    writeBytes(data, length, tag);
    setMark(saved);
}

void CQuorStream::writeBoolean(Boolean value, ULONG tag)
{
    // Any nonzero value is stored as exactly 1.
    writeNative<BYTE>(*this, value ? 1 : 0, tag);
}

void CQuorStream::writeChar(LONG value, ULONG tag)
{
    // Only the low eight bits are kept: 0x141 is stored as 0x41, and -1 as 0xFF.
    writeNative<BYTE>(*this, BYTE(value & 0xFF), tag);
}

void CQuorStream::writeDouble(const DOUBLE* value, ULONG tag)
{
    writeNative<DOUBLE>(*this, *value, tag);
}

void CQuorStream::writeRawShort(const void* source, ULONG tag)
{
    writeBytes(source, 2, tag);
}

void CQuorStream::writeFloat(const float* value, ULONG tag)
{
    writeNative<float>(*this, *value, tag);
}

void CQuorStream::writeIDValue(QuorID id, ULONG tag)
{
    writeNative<QuorID>(*this, id, tag);
}

void CQuorStream::writeLong(LONG value, ULONG tag)
{
    writeNative<LONG>(*this, value, tag);
}

void CQuorStream::writeExtended(const DOUBLE* value, ULONG tag)
{
    writeNative<DOUBLE>(*this, *value, tag);
}

void CQuorStream::writePString(const CHAR* text, SHORT capacity, ULONG tag)
{
    if (capacity <= 0)
        return;
    std::vector<BYTE> field(size_t(capacity), 0);
    // Limited by the text, by what one length byte can hold and by the room after that byte. With
    // capacity 8, "abc" gives 3, the letters and four zeros; a ten-letter text is cut to seven.
    // Null text counts as empty.
    const size_t      n = std::min<size_t>({text ? std::strlen(text) : 0, 255, field.size() - 1});
    field[0] = BYTE(n);
    std::copy_n(text, n, field.begin() + 1);
    writeBytes(field.data(), ULONG(field.size()), tag);
}

void CQuorStream::writeShort(SHORT value, ULONG tag)
{
    writeNative<SHORT>(*this, value, tag);
}

void CQuorStream::writeText(const void* buffer, ULONG length, ULONG tag)
{
    writeBytes(buffer, length, tag);
}

void CQuorStream::writeType(ULONG code, ULONG tag)
{
    writeNative<ULONG>(*this, code, tag);
}

void CQuorStream::writeULong(ULONG value, ULONG tag)
{
    writeNative<ULONG>(*this, value, tag);
}

void CQuorStream::writeUShort(USHORT value, ULONG tag)
{
    writeNative<USHORT>(*this, value, tag);
}
