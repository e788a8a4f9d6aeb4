/*
 * Gives a persistent object a block of bytes, held in m_data. A buffer comes from AllocBuffer and
 * is handed over through SetBlobData, after which the caller no longer frees it. Copying makes a
 * new buffer, so changing one blob leaves the other alone. The stream methods pass the work to
 * m_data and do nothing without a stream.
 */
#include "lib/persist/BlobCLASS.h"

#include <cstring>

#include "lib/core/AssertFailed.h"
#include "lib/objectdb/CQuorError.h"
#include "lib/objectdb/CQuorFileFormat.h"
#include "lib/objectdb/QuorMemory.h"

BlobCLASS::BlobCLASS() : m_data(static_cast<CQuorPersist*>(nullptr)) {}

BlobCLASS::BlobCLASS(CQuorPersist* owner) : m_data(owner) {}

BlobCLASS::BlobCLASS(void* bytes, LONG size, CQuorPersist* owner) : m_data(owner)
{
    SetBlobData(bytes, size);
}

// The copy takes over the owner, but its CQuorPersist part starts fresh instead of being copied.
// Assignment leaves the target's owner as it is. The const_cast is needed because GetBlobData is
// not const.
BlobCLASS::BlobCLASS(const BlobCLASS& other) : CQuorPersist(), m_data(other.m_data.getOwner())
{
    copyBytesFrom(const_cast<BlobCLASS&>(other));
}

BlobCLASS& BlobCLASS::operator=(const BlobCLASS& other)
{
    if (&other != this)
        copyBytesFrom(const_cast<BlobCLASS&>(other));
    return *this;
}

void BlobCLASS::copyBytesFrom(BlobCLASS& other)
{
    const LONG size = other.GetBlobSize();
    if (size == 0) {
        SetBlobData(nullptr, 0);
        return;
    }
    // The new buffer is obtained and filled before SetBlobData replaces the old bytes, so a failed
    // allocation leaves this blob unchanged. A source that has a size but no bytes gives zeros.
    const void* source = other.GetBlobData();
    void*       copy = AllocBuffer(size);
    QuorFailNil(copy);
    if (source)
        std::memcpy(copy, source, std::size_t(size));
    else
        std::memset(copy, 0, std::size_t(size));
    SetBlobData(copy, size);
}

void* BlobCLASS::AllocBuffer(LONG size)
{
    // Null is the normal answer for a size of 0 or less, so only with a positive size does it mean
    // that memory ran out.
    return size > 0 ? QuorAllocBytes(std::size_t(size)) : nullptr;
}

const void* BlobCLASS::GetBlobData()
{
    return m_data.getData();
}

void BlobCLASS::SetBlobData(void* bytes, LONG size)
{
    if (size < 0)
        size = 0;
    // Null bytes force the length to 0: (nullptr, 5) stores 0, as does a negative size with a
    // buffer.
    m_data.setData(static_cast<BYTE*>(bytes), bytes ? ULONG(size) : 0);
}

LONG BlobCLASS::GetBlobFileLength(const CQuorFileFormat* format) const
{
    // Depends on the format's ID size alone, not on how many bytes the blob holds; Test expects 8
    // for an empty blob.
    return format ? LONG(CQuorBlobData::storedLength(format->fIDSize)) : 0;
}

void BlobCLASS::ReadBlobData(CQuorStream* stream, ULONG tag, CQuorPersist*)
{
    if (stream)
        m_data.readObject(*stream, tag);
}

void BlobCLASS::WriteBlobData(CQuorStream* stream, ULONG tag)
{
    if (stream)
        m_data.writeObject(*stream, tag);
}

Boolean BlobCLASS::CommitBlobData(CQuorStream* stream, Boolean force, Boolean relocate)
{
    return stream ? m_data.commit(*stream, force, relocate) : FALSE;
}

void BlobCLASS::SetBlobDirty()
{
    m_data.allocate();
}

void BlobCLASS::FreeBlobSpace()
{
    m_data.freeSpace();
}

Boolean BlobCLASS::Test()
{
    BlobCLASS empty;
    SL_ASSERT(empty.GetBlobData() == nullptr);
    SL_ASSERT(empty.GetBlobSize() == 0);
    const CQuorFileFormat format(8, 0x501);
    SL_ASSERT(empty.GetBlobFileLength(&format) == 8);
    SL_ASSERT(empty.GetBlobFileLength(nullptr) == 0);

    void* bytes = AllocBuffer(4);
    if (bytes == nullptr)
        return FALSE;
    std::memcpy(bytes, "\x01\x02\x03\x04", 4);
    BlobCLASS blob(bytes, 4, nullptr);
    BlobCLASS copy(blob);
    SL_ASSERT(copy.GetBlobSize() == 4);
    SL_ASSERT(std::memcmp(copy.GetBlobData(), "\x01\x02\x03\x04", 4) == 0);
    void* other = AllocBuffer(2);
    if (other == nullptr)
        return FALSE;
    std::memcpy(other, "\x09\x09", 2);
    copy.SetBlobData(other, 2);
    SL_ASSERT(blob.GetBlobSize() == 4 && copy.GetBlobSize() == 2);
    const BlobCLASS& alias = copy;
    // The alias names copy itself, so this takes the self-assignment path and the size must stay
    // 2.
    copy = alias;
    SL_ASSERT(copy.GetBlobSize() == 2);
    return TRUE;
}
