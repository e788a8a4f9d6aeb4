/*
 * Moves a blob's bytes between memory and their file block, keeping position, size, pointer and
 * flags in step. Position 0 means no block; a null pointer with a position and a size means bytes
 * not yet loaded, which getData fetches. New bytes enter through setData, gain a block there or in
 * allocate, and reach the file in writeObject; commit only picks a new place for them. The memory
 * total is lowered by m_size, so bytes must be dropped before the size changes.
 */
#include "lib/objectdb/CQuorBlobData.h"

#include <cstring>

#include "lib/objectdb/CQuorBufferStream.h"
#include "lib/objectdb/CQuorDatabase.h"
#include "lib/objectdb/CQuorError.h"
#include "lib/objectdb/CQuorFreeList.h"
#include "lib/objectdb/CQuorPersist.h"
#include "lib/objectdb/QuorMemory.h"

namespace {

// Sets one flag bit for a scope and then restores only that bit, so nested scopes work and other
// bits changed meanwhile survive. With bit 0x10, flags 0x01 become 0x11; if 0x08 is set inside,
// they end as 0x09.
class FlagScope {
public:
    FlagScope(BYTE& flags, BYTE bit) : m_flags(flags), m_bit(bit), m_was(BYTE(flags & bit))
    {
        flags = BYTE(flags | bit);
    }
    ~FlagScope() { m_flags = BYTE((m_flags & ~m_bit) | m_was); }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    BYTE& m_flags;
    BYTE  m_bit;
    BYTE  m_was;
};

// Keeps the owner busy during file work. An owner that was already busy stays so afterwards, and a
// null owner is accepted.
class OwnerBusy {
public:
    explicit OwnerBusy(CQuorPersist* owner) : m_owner(owner), m_was(owner && owner->isBusy())
    {
        if (owner)
            owner->setBusy(TRUE);
    }
    ~OwnerBusy()
    {
        if (m_owner && !m_was)
            m_owner->setBusy(FALSE);
    }
    OwnerBusy(const OwnerBusy&) = delete;
    OwnerBusy& operator=(const OwnerBusy&) = delete;

private:
    CQuorPersist* m_owner;
    Boolean       m_was;
};

}  // namespace

CQuorBlobData::CQuorBlobData(CQuorPersist* owner) : m_pOwner(owner) {}

CQuorBlobData::CQuorBlobData(CQuorDatabase* database) : m_pDatabase(database) {}

// The owner's database comes first, then the one given at construction, then the global one.
CQuorDatabase* CQuorBlobData::database() const
{
    if (m_pOwner)
        return m_pOwner->getDatabase();
    return m_pDatabase ? m_pDatabase : gQuorDatabase;
}

CQuorBlobData::~CQuorBlobData()
{
    if (m_flags & kOwnsMemory)
        dropBytes();
}

// Leaves m_size and m_position alone, so getData can read the same block again.
void CQuorBlobData::dropBytes()
{
    if (m_pBytes == nullptr)
        return;
    QuorFreeBytes(m_pBytes);
    gQuorMemTotal -= LLONG(m_size);
    m_pBytes = nullptr;
}

const BYTE* CQuorBlobData::getData()
{
    if (m_pBytes == nullptr && m_position != 0 && m_size != 0) {
        CQuorDatabase*     db = database();
        CQuorBufferStream* stream = db ? db->getStream() : nullptr;
        if (stream == nullptr)
            QuorFail(kQuorErrNotFound);
        OwnerBusy busy(m_pOwner);
        ULONG     length = m_size;
        m_pBytes = stream->readBlock(m_position, length, kQuorNullTag);
    }
    return m_pBytes;
}

void CQuorBlobData::markDirty(Boolean flag)
{
    CQuorCurrentScope current(database());
    if (flag) {
        m_flags |= kDirty;
        // The owner must be marked too, since its record holds the position and size. Clearing the
        // flag leaves the owner's state as it is.
        if (m_pOwner)
            m_pOwner->setDirty(CQuorPersist::kChanged);
    } else {
        m_flags = BYTE(m_flags & ~kDirty);
    }
}

// Bytes of an unchanged size keep their block; another size gives the block back. Going from 100
// to 40 bytes frees the 100-byte block, sets the position to 0 and, if the owner has a record,
// allocates 40.
void CQuorBlobData::setData(BYTE* bytes, ULONG newSize)
{
    FlagScope      busy(m_flags, kBusy);
    CQuorDatabase* db = database();
    if (m_pBytes) {
        // The caller may pass back the buffer already held; freeing it here would leave m_pBytes
        // dangling.
        if (m_pBytes != bytes)
            QuorFreeBytes(m_pBytes);
        gQuorMemTotal -= LLONG(m_size);
        m_pBytes = nullptr;
    }
    Boolean sameSize = FALSE;
    if (m_position != 0 && m_size != 0) {
        if (m_size == newSize) {
            sameSize = TRUE;
        } else {
            if (db)
                db->freeSpace(m_position, LONG(m_size));
            m_position = 0;
            m_size = 0;
            markDirty(TRUE);
        }
    }
    try {
        QuorReserveMemory(LLONG(newSize));
    } catch (...) {
        // The buffer belongs to this object from the call on, so it is freed here when the
        // reservation throws.
        if (bytes)
            QuorFreeBytes(bytes);
        m_size = 0;
        throw;
    }
    markDirty(TRUE);
    m_pBytes = bytes;
    m_size = newSize;
    // Without an owner that has a record the position stays 0, and a later allocate supplies the
    // block.
    if (m_pOwner && m_pOwner->hasRecord() && !sameSize && newSize != 0 && db)
        m_position = db->allocateSpace(LONG(newSize));
}

void CQuorBlobData::setDataCopy(const void* bytes, ULONG size)
{
    BYTE* copy = nullptr;
    if (size != 0) {
        copy = static_cast<BYTE*>(QuorAllocBytes(size));
        QuorFailNil(copy);
        std::memcpy(copy, bytes, size);
    }
    setData(copy, size);
}

void CQuorBlobData::allocate()
{
    // Bytes must be in memory to get a block here; a held blob keeps its present place.
    if ((m_flags & kHeld) || m_pBytes == nullptr)
        return;
    OwnerBusy busy(m_pOwner);
    if (m_position == 0) {
        CQuorCurrentScope current(database());
        m_position = QuorAllocateSpace(LONG(m_size));
        // The new block does not contain the bytes yet, so they must be written.
        markDirty(TRUE);
    }
}

// The size and any loaded bytes remain, so allocate can later give them another block.
void CQuorBlobData::freeSpace()
{
    if (m_position == 0 || (m_flags & kHeld))
        return;
    CQuorCurrentScope current(database());
    QuorFreeSpace(m_position, LONG(m_size));
    m_position = 0;
}

// Writes nothing itself: TRUE means that the block moved and the record's position is out of date.
// Without force, a blob that is not dirty is left alone.
Boolean CQuorBlobData::commit(CQuorStream&, Boolean force, Boolean relocate)
{
    if ((m_flags & kBusy) || m_position == 0)
        return FALSE;
    if (force) {
        // The bytes are loaded before a move, because afterwards m_position names a block that
        // does not hold them yet.
        getData();
        m_flags |= kDirty;
    } else if (!(m_flags & kDirty)) {
        return FALSE;
    }
    FlagScope busy(m_flags, kBusy);
    if (relocate) {
        const ULONG position = QuorFindFreeBlock(LONG(m_size), m_position, FALSE);
        if (position != 0) {
            QuorFreeSpace(m_position, LONG(m_size));
            m_position = position;
            m_flags |= kDirty;
            return TRUE;
        }
    }
    return FALSE;
}

void CQuorBlobData::readObject(CQuorStream& stream, ULONG tag)
{
    // An unbuffered stream delivers the bytes at once, and setData takes them over. A buffered one
    // gives only position and size, leaving the bytes to getData.
    if (!stream.isBuffered()) {
        ULONG length = m_size;
        BYTE* bytes = stream.readBlock(m_position, length, tag);
        setData(bytes, length);
        return;
    }
    auto&       s = static_cast<CQuorBufferStream&>(stream);
    const ULONG at = s.getMark();
    QuorID      position = 0;
    s.readID(&position, QuorCode("BBmk"));
    const LONG size = s.readLong(QuorCode("BBIn"));
    // Checked before anything is reserved or read.
    if (size < 0)
        QuorCorrupt("blob size", at + 4, size, "not negative");
    // The end may touch the file's end: in a file of 1000 bytes, a block at 900 may hold 100 bytes
    // but not 101. The sum is widened so that it cannot wrap round.
    if (size > 0 && (position < kQuorHeaderSize || ULLONG(position) + ULLONG(size) > s.getLength()))
        QuorCorrupt("blob position", at, position, "the block lies inside the file after the header");
    if (size == 0 && position != 0)
        QuorCorrupt("blob position", at, position, "an empty blob has no block");
    // Must precede the new size, as the memory total is lowered by the old one.
    if (m_pBytes)
        dropBytes();
    m_position = position;
    m_size = ULONG(size);
}

void CQuorBlobData::writeObject(CQuorStream& stream, ULONG tag)
{
    const Boolean buffered = stream.isBuffered();
    if (buffered) {
        static_cast<CQuorBufferStream&>(stream).writeID(m_position, QuorCode("BBmk"));
        stream.writeLong(LONG(m_size), QuorCode("BBIn"));
        // Position and size are written even for unchanged bytes, since the record is written
        // whole; the block itself is written only when dirty.
        if (!(m_flags & kDirty))
            return;
    }
    if (getData() == nullptr || (m_flags & kBusy))
        return;
    {
        FlagScope busy(m_flags, kBusy);
        stream.writeBlock(m_pBytes, m_position, m_size, tag);
    }
    // Reached only after writeBlock returns, so a throw leaves the blob dirty. Writing to an
    // unbuffered stream does not count as saving and keeps the flag.
    if (buffered)
        m_flags = BYTE(m_flags & ~kDirty);
}

// With equal sizes the bytes are overwritten in place and the block is kept. With different sizes
// this blob is emptied first, which is also all that an empty source requires.
void CQuorBlobData::copyFrom(CQuorBlobData& other)
{
    const Boolean sizesDiffer = m_size != other.m_size;
    if (sizesDiffer)
        setData(nullptr, 0);
    if (other.m_size == 0)
        return;
    const BYTE* source = other.getData();
    if (sizesDiffer) {
        BYTE* destination = static_cast<BYTE*>(QuorAllocBytes(other.m_size));
        QuorFailNil(destination);
        if (source)
            std::memcpy(destination, source, other.m_size);
        setData(destination, other.m_size);
    } else {
        getData();
        if (m_pBytes && source)
            std::memcpy(m_pBytes, source, m_size);
        markDirty(TRUE);
    }
}

void CQuorBlobData::revert()
{
    m_flags = BYTE(m_flags & ~kDirty);
    // Only a blob with a block gives up its bytes; without one, memory holds the only copy. Size 0
    // then stops getData from reading until readObject supplies the stored size.
    if (m_position != 0) {
        dropBytes();
        m_size = 0;
    }
}

// TRUE means that no bytes remain in memory, even if none were loaded. The request becomes 0 once
// enough has gone since the purge began: a total down from 1000 to 700 meets a request for 300.
Boolean CQuorBlobData::purge(LLONG& request)
{
    if (m_pBytes == nullptr)
        return TRUE;
    if (m_flags & (kHeld | kDirty | kBusy))
        return FALSE;
    dropBytes();
    if (gQuorPurgeStartTotal - gQuorMemTotal >= request)
        request = 0;
    return TRUE;
}
