/*
 * Keeps a block of raw bytes as one tagged field behind the base record. WalkFields names that
 * field once, and SLFieldWalk applies it to measuring, reading, writing, committing and file
 * space, each paired with the base class's own step. Bytes from memory enter through SetBlobData,
 * which takes a copy.
 */
#include "gamedata/SLBlobCLASS.h"

#include <cstring>

#include "gamedata/GameDataRegistry.h"
#include "gamedata/SLFieldWalk.h"
#include "lib/core/AssertFailed.h"
#include "lib/objectdb/CQuorFileFormat.h"

namespace {
constexpr ULONG kBytesTag = 101;
}  // namespace

SLBlobCLASS::SLBlobCLASS() : m_blob(this) {}

// A constructor cannot report failure, so when the bytes are refused or no memory is had the
// object simply stays empty.
SLBlobCLASS::SLBlobCLASS(const void* pBytes, LONG lSize) : m_blob(this)
{
    (void)SetBlobData(pBytes, lSize);
}

SLBlobCLASS* SLBlobCLASS::Create()
{
    return SLNewObject<SLBlobCLASS>();
}

template <class V, class Self>
void SLBlobCLASS::WalkFields(V& v, Self& self)
{
    v.Blob(self.m_blob, kBytesTag);
}

ULONG SLBlobCLASS::getFileLength(const CQuorFileFormat& format) const
{
    return CQuorPersist::getFileLength(format) + SLFieldWalk::Length(*this, format);
}

Boolean SLBlobCLASS::commit(CQuorStream& stream, Boolean force, Boolean relocate, Boolean deep)
{
    // The base commit is handed over as a callable, so SLFieldWalk decides when it runs relative
    // to the blob's own commit.
    return SLFieldWalk::Commit(*this, stream, force, relocate, deep,
                               [&] { return CQuorPersist::commit(stream, force, relocate, deep); });
}

void SLBlobCLASS::readObject(CQuorStream& stream, ULONG tag)
{
    CQuorPersist::readObject(stream, tag);
    SLFieldWalk::Read(*this, stream);
}

void SLBlobCLASS::writeObject(CQuorStream& stream, ULONG tag)
{
    CQuorPersist::writeObject(stream, tag);
    SLFieldWalk::Write(*this, stream);
}

void SLBlobCLASS::allocateFileSpace()
{
    CQuorPersist::allocateFileSpace();
    SLFieldWalk::Allocate(*this);
}

void SLBlobCLASS::freeFileSpace()
{
    CQuorPersist::freeFileSpace();
    SLFieldWalk::Free(*this);
}

Boolean SLBlobCLASS::SetBlobData(const void* pBytes, LONG lSize)
{
    // A size of 0 is accepted even with a null pointer and empties the blob.
    if (lSize < 0 || (lSize > 0 && pBytes == nullptr))
        return FALSE;
    void* copy = nullptr;
    if (lSize > 0) {
        copy = BlobCLASS::AllocBuffer(lSize);
        if (copy == nullptr)
            return FALSE;
        std::memcpy(copy, pBytes, std::size_t(lSize));
    }
    // The old bytes are replaced only now that the copy exists, so a failed allocation leaves them
    // as they were.
    m_blob.SetBlobData(copy, lSize);
    return TRUE;
}

Boolean SLBlobCLASS::Test()
{
    SLBlobCLASS* blob = Create();
    if (blob == nullptr)
        return FALSE;
    SL_ASSERT(blob->GetBlobSize() == 0);
    const BYTE bytes[4] = {0x00, 0x00, 0xFE, 0x61};
    SL_ASSERT(blob->SetBlobData(bytes, 4));
    SL_ASSERT(blob->GetBlobSize() == 4 && std::memcmp(blob->GetBlobData(), bytes, 4) == 0);
    blob->release();
    return TRUE;
}
