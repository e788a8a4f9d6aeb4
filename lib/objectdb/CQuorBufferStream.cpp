#include "lib/objectdb/CQuorKeyType.h"
#include "lib/objectdb/CQuorBufferStream.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "host/ByteWriter.h"
#include "lib/objectdb/CQuorClassInfo.h"
#include "lib/objectdb/CQuorError.h"
#include "lib/objectdb/CQuorFileFormat.h"
#include "lib/objectdb/CQuorFileLocation.h"
#include "lib/objectdb/CQuorPersist.h"
#include "lib/objectdb/CQuorSelect.h"
#include "lib/objectdb/QuorMemory.h"

namespace {

CQuorStreamBuffer gPool[2];

constexpr LONG kBuf = CQuorStreamBuffer::kSize;

template <int N>
ULLONG getBE(const BYTE (&in)[N])
{
    ULLONG value = 0;
    for (int i = 0; i < N; ++i)
        value = (value << 8) | in[i];
    return value;
}

}  // namespace

CQuorStreamBuffer* CQuorBufferStream::poolRecord(int index)
{
    return &gPool[index];
}

void CQuorBufferStream::resetPool()
{
    for (CQuorStreamBuffer& record : gPool) {
        if (record.owner) {
            record.owner->m_pReadBuffer = nullptr;
            record.owner->m_pWriteBuffer = nullptr;
        }
        record = CQuorStreamBuffer{};
    }
}

CQuorBufferStream::CQuorBufferStream(ULONG initialLength)
{
    m_length = initialLength;
    m_physicalEnd = initialLength;
}

CQuorBufferStream::~CQuorBufferStream()
{
    releaseBuffer(m_pReadBuffer);
    releaseBuffer(m_pWriteBuffer);
    setLocation(nullptr);
}

void CQuorBufferStream::discardBuffers()
{
    releaseBuffer(m_pReadBuffer);
    releaseBuffer(m_pWriteBuffer);
}

void CQuorBufferStream::setLocation(CQuorFileLocation* location)
{
    if (location)
        location->addRef();
    if (m_pLocation)
        m_pLocation->release();
    m_pLocation = location;
}

// Takes a pool record. A read buffer is a cache any stream may take over; a
// write buffer stays with its stream. When both records are write buffers the
// first one's owner writes it out, so a claim never waits.
CQuorStreamBuffer* CQuorBufferStream::claimBuffer(Boolean forRead)
{
    // A free record first, then a read buffer nobody uses, then one in use.
    CQuorStreamBuffer* taken = nullptr;
    for (CQuorStreamBuffer& record : gPool)
        if (taken == nullptr && !record.inUse && record.validStart == 0)
            taken = &record;
    for (int pass = 0; pass < 2 && taken == nullptr; ++pass)
        for (CQuorStreamBuffer& record : gPool)
            if (taken == nullptr && record.validStart != 0 && record.inUse == (pass == 1)) {
                if (record.owner)
                    record.owner->m_pReadBuffer = nullptr;
                taken = &record;
            }
    if (taken == nullptr) {
        CQuorStreamBuffer& first = gPool[0];
        if (first.owner && first.owner != this)
            first.owner->flush(FALSE);
        first.inUse = FALSE;
        first.owner = nullptr;
        taken = &first;
    }
    taken->owner = this;
    taken->validStart = forRead ? kBuf : 0;
    taken->filePos = 0;
    taken->validCount = 0;
    taken->cursor = forRead ? kBuf : 0;
    taken->highWater = 0;
    taken->inUse = TRUE;
    return taken;
}

void CQuorBufferStream::releaseBuffer(CQuorStreamBuffer*& buffer)
{
    if (buffer == nullptr)
        return;
    buffer->owner = nullptr;
    buffer->inUse = FALSE;
    buffer = nullptr;
}

void CQuorBufferStream::setLength(ULONG length, Boolean resize)
{
    m_length = length;
    if (resize)
        m_physicalEnd = length;
}

void CQuorBufferStream::setMark(ULONG p)
{
    if (p == m_mark)
        return;
    const Boolean back = p < m_mark;
    const LLONG   d = back ? LLONG(m_mark) - LLONG(p) : LLONG(p) - LLONG(m_mark);
    if (CQuorStreamBuffer* w = m_pWriteBuffer) {
        if (back && d < w->cursor) {
            w->highWater = std::max(w->highWater, w->cursor);
            w->cursor -= LONG(d);
            m_mark = p;
            return;
        }
        if (!back && w->highWater != 0 && w->cursor + d <= std::max(w->highWater, w->cursor)) {
            w->cursor += LONG(d);
            m_mark = p;
            return;
        }
    } else if (CQuorStreamBuffer* r = m_pReadBuffer) {
        const LLONG before = r->validStart == -1 ? r->cursor : r->cursor - r->validStart;
        if (back && d <= before) {
            r->cursor -= LONG(d);
            m_mark = p;
            return;
        }
        if (!back && r->cursor + d < kBuf) {
            r->cursor += LONG(d);
            m_mark = p;
            return;
        }
    }
    flush(FALSE);
    m_mark = p;
}

void CQuorBufferStream::flush(Boolean)
{
    releaseBuffer(m_pReadBuffer);
    if (CQuorStreamBuffer* w = m_pWriteBuffer) {
        if (w->highWater > w->cursor) {
            m_mark += ULONG(w->highWater - w->cursor);
            w->cursor = w->highWater;
        }
        if (w->cursor > 0)
            rawWrite(w->data, ULONG(w->cursor));
        else
            releaseBuffer(m_pWriteBuffer);
    }
}

void CQuorBufferStream::close()
{
    if (isOpen())
        flush(FALSE);
}

void CQuorBufferStream::readBytes(void* buffer, ULONG n, ULONG)
{
    if (n == 0)
        return;
    BYTE* out = static_cast<BYTE*>(buffer);
    if (m_pReadBuffer == nullptr) {
        if (m_pWriteBuffer)
            flush(FALSE);
        m_pReadBuffer = claimBuffer(TRUE);
    }
    CQuorStreamBuffer* r = m_pReadBuffer;
    if (r->cursor < kBuf) {
        const ULONG k = std::min<ULONG>(n, ULONG(kBuf - r->cursor));
        std::memcpy(out, r->data + r->cursor, k);
        m_mark += k;
        if (n > k) {
            releaseBuffer(m_pReadBuffer);
            rawRead(out + k, n - k);
            m_mark += n - k;
        } else {
            r->cursor += LONG(k);
            if (r->cursor >= kBuf)
                releaseBuffer(m_pReadBuffer);
        }
        return;
    }
    releaseBuffer(m_pReadBuffer);
    rawRead(out, n);
    m_mark += n;
}

void CQuorBufferStream::fill(ULONG position, ULONG n)
{
    setMark(position);
    if (m_pReadBuffer == nullptr) {
        if (m_pWriteBuffer)
            flush(FALSE);
        m_pReadBuffer = claimBuffer(TRUE);
    }
    if (n == 0)
        n = ULONG(kBuf) - position % 1024;
    if (n > ULONG(kBuf))
        n = ULONG(kBuf);
    // Clamped to the bytes that exist, never below zero.
    if (position >= m_physicalEnd)
        n = 0;
    else if (ULLONG(position) + n >= m_physicalEnd)
        n = m_physicalEnd - position;
    CQuorStreamBuffer* r = m_pReadBuffer;
    r->cursor = LONG(kBuf - LONG(n));
    r->validStart = n == ULONG(kBuf) ? -1 : r->cursor;
    r->filePos = position;
    r->validCount = LONG(n);
    if (n > 0) {
        try {
            rawRead(r->data + r->cursor, n);
        } catch (...) {
            releaseBuffer(m_pReadBuffer);
            throw;
        }
    }
}

void CQuorBufferStream::writeBytes(const void* data, ULONG n, ULONG)
{
    if (n == 0)
        return;
    if (m_writeLimit != 0 && ULLONG(m_mark) + n > m_writeLimit)
        QuorRecordOverrun();
    const BYTE* in = static_cast<const BYTE*>(data);
    if (m_pWriteBuffer == nullptr) {
        if (m_pReadBuffer)
            flush(FALSE);
        m_pWriteBuffer = claimBuffer(FALSE);
        m_pWriteBuffer->filePos = m_mark;
    }
    CQuorStreamBuffer* w = m_pWriteBuffer;
    if (LLONG(n) < kBuf - w->cursor) {
        std::memcpy(w->data + w->cursor, in, n);
        w->cursor += LONG(n);
        m_mark += n;
        return;
    }
    const ULONG end = w->filePos + ULONG(w->cursor);
    // Bytes gathered beyond the cursor (before a backward seek) go out too.
    const LONG gathered = std::max(w->cursor, w->highWater);
    if (gathered > 0)
        rawWrite(w->data, ULONG(gathered));
    else
        releaseBuffer(m_pWriteBuffer);
    if (n >= ULONG(kBuf)) {
        rawWrite(in, n);
        m_mark += n;
        return;
    }
    m_pWriteBuffer = claimBuffer(FALSE);
    m_pWriteBuffer->filePos = end;
    std::memcpy(m_pWriteBuffer->data, in, n);
    m_pWriteBuffer->cursor = LONG(n);
    m_mark += n;
}

void CQuorBufferStream::beginList(ULONG)
{
    if (m_listDepth > 0)
        ++m_lists[m_listDepth].count;
    if (m_listDepth >= kMaxListDepth)
        QuorCorrupt("list depth", m_mark, m_listDepth + 1, "at most 9 nested lists");
    ++m_listDepth;
    ListEntry& entry = m_lists[m_listDepth];
    entry = ListEntry{0, 0, 0, QuorCode("list")};
    if (isWritingList()) {
        entry.countPos = m_mark;
        writeShort(0, kQuorNullTag);
    } else {
        entry.count = readShort(kQuorNullTag);
    }
}

void CQuorBufferStream::endList()
{
    if (m_listDepth <= 0)
        return;
    ListEntry& entry = m_lists[m_listDepth];
    if (isWritingList() && entry.count > 0) {
        const ULONG saved = m_mark;
        setMark(entry.countPos);
        writeShort(entry.count, kQuorNullTag);
        setMark(saved);
    }
    --m_listDepth;
}

SHORT CQuorBufferStream::getListCount()
{
    return m_listDepth > 0 ? m_lists[m_listDepth].count : 0;
}

ULONG CQuorBufferStream::getListTag()
{
    return m_listDepth > 0 ? m_lists[m_listDepth].tag : kQuorNullTag;
}

ULONG CQuorBufferStream::peekTag(ULONG tag)
{
    const ULONG saved = m_mark;
    const ULONG code = readType(tag);
    if (m_listDepth > 0)
        m_lists[m_listDepth].tag = code;
    setMark(saved);
    return code;
}

Boolean CQuorBufferStream::nextListItem()
{
    if (m_listDepth <= 0)
        return FALSE;
    ListEntry& entry = m_lists[m_listDepth];
    ++entry.index;
    return entry.index < entry.count;
}

void CQuorBufferStream::writeSelect(ULONG keyType, const CQuorSelect& select, ULONG listTag)
{
    writeLong(LONG(keyType), kQuorNullTag);
    writeLong(LONG(select.fMask), kQuorNullTag);
    writeLong(LONG(select.getTag()), kQuorNullTag);
    beginList(listTag);
    writeBoolean(select.matchesAll(), kQuorNullTag);
}

void CQuorBufferStream::writeSelectGroup(ULONG code)
{
    writeLong(LONG(code), kQuorNullTag);
    writeLong(2, kQuorNullTag);
    writeLong(LONG(code), kQuorNullTag);
}

CQuorSelect* CQuorBufferStream::readSelect(LONG, LONG, ULONG listTag)
{
    const ULONG position = m_mark;
    const ULONG code = ULONG(readLong(kQuorNullTag));
    const ULONG mask = ULONG(readLong(kQuorNullTag));
    const ULONG tag = readType(kQuorNullTag);
    beginList(listTag);
    CQuorKeyType* keyType = CQuorKeyType::findKeyType(code);
    if (keyType == nullptr || keyType->fFactory == nullptr)
        QuorCorrupt("select key type", position, LLONG(code), "a registered key type");
    const Boolean matchesAll = readBoolean(QuorCode("mach"));
    CQuorSelect*  select = keyType->fFactory();
    QuorFailNil(select);
    try {
        // The select reads its content knowing whether a key follows.
        select->fFlags = matchesAll ? select->fFlags | 1 : select->fFlags & ~ULONG(1);
        select->read(*this, tag, mask);
        endList();
    } catch (...) {
        delete select;
        throw;
    }
    return select;
}

void CQuorBufferStream::readChars(void* buffer, SHORT count, ULONG tag)
{
    if (count <= 0)
        return;
    readBytes(buffer, ULONG(count), tag);
    BYTE* bytes = static_cast<BYTE*>(buffer);
    for (SHORT i = 0; i < count; ++i)
        bytes[i] = QuorSubstitute(bytes[i]);
}

void CQuorBufferStream::writeChars(const void* buffer, SHORT count, ULONG tag)
{
    if (count <= 0)
        return;
    const BYTE* bytes = static_cast<const BYTE*>(buffer);
    for (SHORT i = 0; i < count; ++i) {
        const BYTE stored = QuorSubstitute(bytes[i]);
        writeBytes(&stored, 1, tag);
    }
}

BYTE* CQuorBufferStream::readBlock(ULONG position, ULONG& length, ULONG tag)
{
    if (position == 0 || length == 0) {
        length = 0;
        return nullptr;
    }
    if (position < kQuorHeaderSize || ULLONG(position) + length > m_physicalEnd)
        QuorCorrupt("block", position, LLONG(length), "a block lies inside the file after the header");
    QuorReserveMemory(LONG(length));
    BYTE* block = static_cast<BYTE*>(QuorAllocBytes(length));
    if (block == nullptr) {
        gQuorMemTotal -= LLONG(length);
        QuorFail(kQuorErrMemory);
    }
    try {
        const ULONG saved = m_mark;
        setMark(position);
        readBytes(block, length, tag);
        if (saved < m_physicalEnd)
            setMark(saved);
    } catch (...) {
        gQuorMemTotal -= LLONG(length);
        QuorFreeBytes(block);
        throw;
    }
    return block;
}

void CQuorBufferStream::writeBlock(const void* data, ULONG position, ULONG length, ULONG tag)
{
    if (data == nullptr)
        return;
    // The block lies outside the record being written.
    const ULONG limit = m_writeLimit;
    m_writeLimit = 0;
    const ULONG saved = m_mark;
    try {
        setMark(position);
        writeBytes(data, length, tag);
        setMark(saved);
    } catch (...) {
        m_writeLimit = limit;
        throw;
    }
    m_writeLimit = limit;
}

DOUBLE CQuorBufferStream::readDouble(ULONG tag)
{
    BYTE b[8];
    readBytes(b, 8, tag);
    return std::bit_cast<DOUBLE>(ULLONG(getBE(b)));
}

float CQuorBufferStream::readFloat(ULONG tag)
{
    return std::bit_cast<float>(readULong(tag));
}

QuorID CQuorBufferStream::readIDValue(ULONG tag)
{
    return readULong(tag);
}

LONG CQuorBufferStream::readLong(ULONG tag)
{
    return LONG(readULong(tag));
}

DOUBLE CQuorBufferStream::readExtended(ULONG tag)
{
    BYTE b[10];
    readBytes(b, 10, tag);
    const ULONG head = (ULONG(b[0]) << 8) | b[1];
    ULLONG      significand = 0;
    for (int i = 2; i < 10; ++i)
        significand = (significand << 8) | b[i];
    const ULLONG sign = head >> 15;
    const ULLONG exponent = ((head & 0x7FFF) + 1024) % 2048;
    const ULLONG fraction = (significand >> 11) & ((1ull << 52) - 1);
    return std::bit_cast<DOUBLE>((sign << 63) | (exponent << 52) | fraction);
}

void CQuorBufferStream::writeExtended(const DOUBLE* value, ULONG tag)
{
    const ULLONG bits = std::bit_cast<ULLONG>(*value);
    const ULLONG sign = bits >> 63;
    const ULLONG exponent = ((bits >> 52) & 0x7FF) + 0x3C00;
    const ULLONG significand = (1ull << 63) | ((bits & ((1ull << 52) - 1)) << 11);
    BYTE         b[10];
    b[0] = BYTE((sign << 7) | (exponent >> 8));
    b[1] = BYTE(exponent & 0xFF);
    for (int i = 0; i < 8; ++i)
        b[2 + i] = BYTE(significand >> (56 - 8 * i));
    writeBytes(b, 10, tag);
}

void CQuorBufferStream::readPString(CHAR* buffer, SHORT capacity, ULONG tag)
{
    const BYTE n = readChar(tag);
    if (capacity <= 0)
        return;
    const SHORT k = std::min<SHORT>(n, SHORT(capacity - 1));
    readBytes(buffer, ULONG(k), tag);
    buffer[k] = 0;
}

void CQuorBufferStream::writePString(const CHAR* text, SHORT capacity, ULONG tag)
{
    size_t n = text ? std::strlen(text) : 0;
    if (n > 255)
        n = 255;
    if (capacity <= 0)
        capacity = 1;
    if (LONG(n) >= capacity - 1)
        n = size_t(capacity - 1);
    const BYTE length = BYTE(n);
    writeBytes(&length, 1, tag);
    writeBytes(text, ULONG(n), tag);
}

void CQuorBufferStream::beginReadObject(CQuorPersist& object, ULONG)
{
    fill(object.getMark(), 0);
}

void CQuorBufferStream::beginWriteObject(CQuorPersist& object, ULONG)
{
    setMark(object.getMark());
}

SHORT CQuorBufferStream::readShort(ULONG tag)
{
    return SHORT(readUShort(tag));
}

ULONG CQuorBufferStream::readType(ULONG tag)
{
    return readULong(tag);
}

ULONG CQuorBufferStream::readULong(ULONG tag)
{
    BYTE b[4];
    readBytes(b, 4, tag);
    return ULONG(getBE(b));
}

USHORT CQuorBufferStream::readUShort(ULONG tag)
{
    BYTE b[2];
    readBytes(b, 2, tag);
    return USHORT(getBE(b));
}

void CQuorBufferStream::writeBoolean(Boolean value, ULONG tag)
{
    const BYTE b = value ? 0xFF : 0x00;
    writeBytes(&b, 1, tag);
}

void CQuorBufferStream::writeDouble(const DOUBLE* value, ULONG tag)
{
    BYTE b[8];
    host::PutBE(b, 0, std::bit_cast<ULLONG>(*value));
    writeBytes(b, 8, tag);
}

void CQuorBufferStream::writeFloat(const float* value, ULONG tag)
{
    writeULong(std::bit_cast<ULONG>(*value), tag);
}

void CQuorBufferStream::writeIDValue(QuorID id, ULONG tag)
{
    writeULong(id, tag);
}

void CQuorBufferStream::writeLong(LONG value, ULONG tag)
{
    writeULong(ULONG(value), tag);
}

void CQuorBufferStream::writeShort(SHORT value, ULONG tag)
{
    writeUShort(USHORT(value), tag);
}

void CQuorBufferStream::writeType(ULONG code, ULONG tag)
{
    writeULong(code, tag);
}

void CQuorBufferStream::writeULong(ULONG value, ULONG tag)
{
    BYTE b[4];
    host::PutBE(b, 0, value);
    writeBytes(b, 4, tag);
}

void CQuorBufferStream::writeUShort(USHORT value, ULONG tag)
{
    BYTE b[2];
    host::PutBE(b, 0, value);
    writeBytes(b, 2, tag);
}

void CQuorBufferStream::readID(QuorID* id, ULONG tag)
{
    *id = readULong(tag);
    if (m_pReadFormat && m_pReadFormat->fIDSize > 4)
        (void)readULong(tag);
}

void CQuorBufferStream::writeID(QuorID id, ULONG tag)
{
    writeULong(id, tag);
    if (m_pWriteFormat && m_pWriteFormat->fIDSize > 4)
        writeULong(0, tag);
}
