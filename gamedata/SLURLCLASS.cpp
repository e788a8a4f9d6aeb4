#include "gamedata/SLURLCLASS.h"

#include "lib/core/AssertFailed.h"
#include "lib/objectdb/CQuorFileFormat.h"
#include "lib/objectdb/CQuorStream.h"

namespace {
constexpr ULONG kTagName = 101;
// Reserved bytes after the name id.
constexpr ULONG kReservedSize = 4;
}  // namespace

SLURLCLASS::SLURLCLASS(const StrCLASS& strURL, SLGameDataCLASS* pgd)
{
    SetURL(strURL, pgd);
}

SLURLCLASS* SLURLCLASS::Create()
{
    return SLNewObject<SLURLCLASS>();
}

ULONG SLURLCLASS::getFileLength(const CQuorFileFormat& format) const
{
    return CQuorPersist::getFileLength(format) + 4 + kReservedSize;
}

void SLURLCLASS::readObject(CQuorStream& stream, ULONG tag)
{
    CQuorPersist::readObject(stream, tag);
    m_idName = stream.readULong(kTagName);
}

void SLURLCLASS::writeObject(CQuorStream& stream, ULONG tag)
{
    CQuorPersist::writeObject(stream, tag);
    stream.writeULong(m_idName, kTagName);
    // Zeros, so that no bytes of reused file space stay in the record.
    const BYTE reserved[kReservedSize] = {0, 0, 0, 0};
    stream.writeBytes(reserved, kReservedSize, kQuorNullTag);
}

Boolean SLURLCLASS::Test()
{
    SLURLCLASS* pURL = Create();
    if (pURL == nullptr)
        return FALSE;
    SL_ASSERT(pURL->GetNameDbId() == 0);
    const CQuorFileFormat format(8, 0x501);
    SL_ASSERT(pURL->getFileLength(format) == CQuorPersist::getFileLength(format) + 8);
    pURL->release();
    return TRUE;
}
