/*
 * Stores and loads a location record and links the location to its run-time node. One field walk
 * serves length, read and write, and each of these runs the list owner's part first, so the three
 * agree on the record. The setters change the asset-list id or the disc number and mark the object
 * dirty, while the asset lookups turn the stored id into an object when asked. The node link stays
 * outside the record and holds a counted reference.
 */
#include "gamedata/SLLocationCLASS.h"

#include "gamedata/SLFieldWalk.h"
#include "gamedata/SLWorldSupport.h"
#include "gamedata/SLNodeCLASS.h"
#include "gamedata/SLViewPointCLASS.h"
#include "lib/core/AssertFailed.h"
#include "lib/objectdb/CQuorStream.h"

namespace {
constexpr ULONG kLocationTagName = 102;
constexpr ULONG kLocationTagAssets = 103;
constexpr ULONG kLocationTagTriggers = 104;
constexpr ULONG kLocationTagDisc = 105;
}  // namespace

// The link by id stays: the location finds its node again when it is
// loaded anew.
SLLocationCLASS::~SLLocationCLASS()
{
    qfHoldRef(m_pNode, static_cast<SLNodeCLASS*>(nullptr));
}

// Self is a template parameter so that one walk serves the const getFileLength as well as the read
// that fills the fields. The order here is the stored order: moving a line changes the format of
// saved records.
template <class V, class Self>
void SLLocationCLASS::WalkFields(V& v, Self& self)
{
    v.ULong(self.m_idName, kLocationTagName);
    v.ULong(self.m_idAssets, kLocationTagAssets);
    v.ULong(self.m_idTriggers, kLocationTagTriggers);
    v.Char(self.m_byDisc, kLocationTagDisc);
}

ULONG SLLocationCLASS::getFileLength(const CQuorFileFormat& format) const
{
    return tSLListOwnerCLASS::getFileLength(format) + SLFieldWalk::Length(*this, format);
}

void SLLocationCLASS::readObject(CQuorStream& stream, ULONG tag)
{
    tSLListOwnerCLASS::readObject(stream, tag);
    SLFieldWalk::Read(*this, stream);
}

void SLLocationCLASS::writeObject(CQuorStream& stream, ULONG tag)
{
    tSLListOwnerCLASS::writeObject(stream, tag);
    SLFieldWalk::Write(*this, stream);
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

SLNodeCLASS* SLLocationCLASS::GetNode() const
{
    return qfGetPlaceParent(*this, m_pNode, kSLNodeClass);
}

void SLLocationCLASS::SetNode(SLNodeCLASS* pNode)
{
    qfSetPlaceParent(*this, m_pNode, pNode);
}

Boolean SLLocationCLASS::operator==(const SLLocationCLASS& other) const
{
    // m_pNode is left out, so two locations linked to different nodes can still be equal.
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
    // Three 4-byte ids and the 1-byte disc number: 3 * 4 + 1 = 13.
    SL_ASSERT(pLocation->getFileLength(format) ==
              tSLListOwnerCLASS::getFileLength(format) + 13);
    SLNodeCLASS* pNode = new SLNodeCLASS();
    pLocation->SetNode(pNode);
    // One reference comes from new and one from the link. Unlinking brings the count back to 1,
    // which the test must still release itself.
    SL_ASSERT(pLocation->GetNode() == pNode && pNode->getRefCount() == 2);
    pLocation->SetNode(nullptr);
    SL_ASSERT(pNode->getRefCount() == 1);
    pNode->release();
    pLocation->release();
    return TRUE;
}
