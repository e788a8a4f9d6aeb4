#include "gamedata/SLDefaultHotSpotsCLASS.h"

#include "gamedata/SLHotSpotCLASS.h"
#include "gamedata/SLWorldSupport.h"
#include "lib/core/AssertFailed.h"
#include "lib/objectdb/CQuorFileFormat.h"
#include "lib/objectdb/CQuorStream.h"

namespace {
constexpr ULONG kTagFirstSlot = 101;
}  // namespace

ULONG SLDefaultHotSpotsCLASS::getFileLength(const CQuorFileFormat& format) const
{
    return CQuorPersist::getFileLength(format) + 4 * ulSLOT_COUNT;
}

void SLDefaultHotSpotsCLASS::readObject(CQuorStream& stream, ULONG tag)
{
    CQuorPersist::readObject(stream, tag);
    for (ULONG ulSlot = 0; ulSlot < ulSLOT_COUNT; ++ulSlot)
        m_aidHotSpot[ulSlot] = stream.readULong(kTagFirstSlot + ulSlot);
}

void SLDefaultHotSpotsCLASS::writeObject(CQuorStream& stream, ULONG tag)
{
    CQuorPersist::writeObject(stream, tag);
    for (ULONG ulSlot = 0; ulSlot < ulSLOT_COUNT; ++ulSlot)
        stream.writeULong(m_aidHotSpot[ulSlot], kTagFirstSlot + ulSlot);
}

QuorID SLDefaultHotSpotsCLASS::GetHotSpotDbId(ULONG ulSlot) const
{
    return ulSlot < ulSLOT_COUNT ? m_aidHotSpot[ulSlot] : 0;
}

SLHotSpotCLASS* SLDefaultHotSpotsCLASS::GetHotSpot(ULONG ulSlot, SLGameDataCLASS* pgd) const
{
    return FindSLObject<SLHotSpotCLASS>(kSLHotSpotClass, GetHotSpotDbId(ulSlot), pgd);
}

Boolean SLDefaultHotSpotsCLASS::SetHotSpotDbId(ULONG ulSlot, QuorID idHotSpot)
{
    if (ulSlot >= ulSLOT_COUNT)
        return FALSE;
    m_aidHotSpot[ulSlot] = idHotSpot;
    setDirty(kChanged);
    return TRUE;
}

Boolean SLDefaultHotSpotsCLASS::Test()
{
    SLDefaultHotSpotsCLASS* pDefaults = new SLDefaultHotSpotsCLASS();
    for (ULONG ulSlot = 0; ulSlot <= ulSLOT_COUNT; ++ulSlot)
        SL_ASSERT(pDefaults->GetHotSpotDbId(ulSlot) == 0);
    SL_ASSERT(pDefaults->SetHotSpotDbId(Default_NavForward, 9));
    SL_ASSERT(!pDefaults->SetHotSpotDbId(3, 9));
    SL_ASSERT(pDefaults->GetHotSpotDbId(Default_NavForward) == 9 && pDefaults->GetHotSpotDbId(3) == 0);
    const CQuorFileFormat format(8, 0x501);
    SL_ASSERT(pDefaults->getFileLength(format) == CQuorPersist::getFileLength(format) + 12);
    pDefaults->release();
    return TRUE;
}
