#include "gamedata/SLIFaceLayoutCLASS.h"

#include "lib/core/AssertFailed.h"
#include "lib/objectdb/CQuorFileFormat.h"
#include "lib/objectdb/CQuorStream.h"

namespace {
constexpr ULONG kTagName = 102;
constexpr ULONG kTagDisc = 103;
}  // namespace

SLIFaceLayoutCLASS::SLIFaceLayoutCLASS(const StrCLASS& strName, const StrCLASS& strDescription, SLGameDataCLASS* pgd)
{
    SetName(strName, pgd);
    SetDescription(strDescription, pgd);
}

ULONG SLIFaceLayoutCLASS::getFileLength(const CQuorFileFormat& format) const
{
    return tSLNamedCLASS::getFileLength(format) + 5;
}

void SLIFaceLayoutCLASS::readObject(CQuorStream& stream, ULONG tag)
{
    tSLNamedCLASS::readObject(stream, tag);
    m_idName = stream.readULong(kTagName);
    m_byDisc = stream.readChar(kTagDisc);
}

void SLIFaceLayoutCLASS::writeObject(CQuorStream& stream, ULONG tag)
{
    tSLNamedCLASS::writeObject(stream, tag);
    stream.writeULong(m_idName, kTagName);
    stream.writeChar(m_byDisc, kTagDisc);
}

void SLIFaceLayoutCLASS::SetDisc(BYTE byDisc)
{
    m_byDisc = byDisc;
    setDirty(kChanged);
}

Boolean SLIFaceLayoutCLASS::HasInterfaceItem(QuorID idItem)
{
    return idItem != 0 && m_list.GetPartRef().findID(idItem) >= 0;
}

Boolean SLIFaceLayoutCLASS::Test()
{
    SLIFaceLayoutCLASS* pLayout = Create();
    if (pLayout == nullptr)
        return FALSE;
    SL_ASSERT(pLayout->GetDisc() == 0 && pLayout->GetNameDbId() == 0 && !pLayout->HasInterfaceItem(300));
    pLayout->SetDisc(4);
    SL_ASSERT(pLayout->GetDisc() == 4);
    pLayout->release();
    return TRUE;
}
