#include "gamedata/SLLocationCLASS.h"

#include "gamedata/SLNodeCLASS.h"
#include "gamedata/SLViewPointCLASS.h"
#include "lib/core/AssertFailed.h"
#include "lib/objectdb/CQuorStream.h"

namespace {
constexpr ULONG kTagName = 102;
constexpr ULONG kTagAssets = 103;
constexpr ULONG kTagTriggers = 104;
constexpr ULONG kTagDisc = 105;
}  // namespace

SLLocationCLASS::~SLLocationCLASS()
{
    SetNode(nullptr);
}

ULONG SLLocationCLASS::getFileLength(const CQuorFileFormat& format) const
{
    return tSLListOwnerCLASS::getFileLength(format) + 13;
}

void SLLocationCLASS::readObject(CQuorStream& stream, ULONG tag)
{
    tSLListOwnerCLASS::readObject(stream, tag);
    m_idName = stream.readULong(kTagName);
    m_idAssets = stream.readULong(kTagAssets);
    m_idTriggers = stream.readULong(kTagTriggers);
    m_byDisc = stream.readChar(kTagDisc);
}

void SLLocationCLASS::writeObject(CQuorStream& stream, ULONG tag)
{
    tSLListOwnerCLASS::writeObject(stream, tag);
    stream.writeULong(m_idName, kTagName);
    stream.writeULong(m_idAssets, kTagAssets);
    stream.writeULong(m_idTriggers, kTagTriggers);
    stream.writeChar(m_byDisc, kTagDisc);
}

void SLLocationCLASS::SetAssetRefListDbId(QuorID idList)
{
    m_idAssets = idList;
    setDirty(kChanged);
}

void SLLocationCLASS::SetDisc(BYTE byDisc)
{
    m_byDisc = byDisc;
    setDirty(kChanged);
}

void SLLocationCLASS::SetNode(SLNodeCLASS* pNode)
{
    qfHoldRef(m_pNode, pNode);
}

Boolean SLLocationCLASS::operator==(const SLLocationCLASS& other) const
{
    return ListEquals(other) && GetName() == other.GetName() && m_idAssets == other.m_idAssets &&
           m_idTriggers == other.m_idTriggers && m_byDisc == other.m_byDisc;
}

SLAssetRefListCLASS* SLLocationCLASS::GetAssetRefList(SLGameDataCLASS* pgd) const
{
    return qfFindAssetRefList(m_idAssets, pgd, "location asset-list id");
}

SLAssetRefCLASS* SLLocationCLASS::GetFirstAssetRef(SLGameDataCLASS* pgd) const
{
    return qfFirstAssetRef(m_idAssets, pgd, "location asset-list id");
}

Boolean SLLocationCLASS::Test()
{
    SLLocationCLASS* pLocation = new SLLocationCLASS();
    SL_ASSERT(pLocation->GetStashList().IsEmpty() && pLocation->GetNode() == nullptr);
    SL_ASSERT(pLocation->GetAssetRefListDbId() == 0 && pLocation->GetTriggerListDbId() == 0);
    SL_ASSERT(pLocation->GetDisc() == 0);
    pLocation->SetDisc(3);
    SL_ASSERT(pLocation->GetDisc() == 3);
    const CQuorFileFormat format(8, 0x501);
    SL_ASSERT(pLocation->getFileLength(format) ==
              tSLListOwnerCLASS::getFileLength(format) + 13);
    SLNodeCLASS* pNode = new SLNodeCLASS();
    pLocation->SetNode(pNode);
    SL_ASSERT(pLocation->GetNode() == pNode && pNode->getRefCount() == 2);
    pLocation->SetNode(nullptr);
    SL_ASSERT(pNode->getRefCount() == 1);
    pNode->release();
    pLocation->release();
    return TRUE;
}
