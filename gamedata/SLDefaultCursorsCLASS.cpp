#include "gamedata/SLDefaultCursorsCLASS.h"

#include "gamedata/SLCursorCLASS.h"
#include "gamedata/SLWorldSupport.h"
#include "lib/core/AssertFailed.h"
#include "lib/objectdb/CQuorFileFormat.h"
#include "lib/objectdb/CQuorStream.h"

namespace {
constexpr ULONG kTagFirstSlot = 101;
}  // namespace

ULONG SLDefaultCursorsCLASS::getFileLength(const CQuorFileFormat& format) const
{
    return CQuorPersist::getFileLength(format) + 4 * ulSLOT_COUNT;
}

void SLDefaultCursorsCLASS::readObject(CQuorStream& stream, ULONG tag)
{
    CQuorPersist::readObject(stream, tag);
    for (ULONG ulSlot = 0; ulSlot < ulSLOT_COUNT; ++ulSlot)
        m_aidCursor[ulSlot] = stream.readULong(kTagFirstSlot + ulSlot);
}

void SLDefaultCursorsCLASS::writeObject(CQuorStream& stream, ULONG tag)
{
    CQuorPersist::writeObject(stream, tag);
    for (ULONG ulSlot = 0; ulSlot < ulSLOT_COUNT; ++ulSlot)
        stream.writeULong(m_aidCursor[ulSlot], kTagFirstSlot + ulSlot);
}

QuorID SLDefaultCursorsCLASS::GetCursorId(ULONG ulSlot) const
{
    return ulSlot < ulSLOT_COUNT ? m_aidCursor[ulSlot] : 0;
}

SLCursorCLASS* SLDefaultCursorsCLASS::GetCursor(ULONG ulSlot, SLGameDataCLASS* pgd) const
{
    return FindSLObject<SLCursorCLASS>(kSLCursorClass, GetCursorId(ulSlot), pgd);
}

Boolean SLDefaultCursorsCLASS::SetCursorId(ULONG ulSlot, QuorID idCursor)
{
    if (ulSlot >= ulSLOT_COUNT)
        return FALSE;
    m_aidCursor[ulSlot] = idCursor;
    setDirty(kChanged);
    return TRUE;
}

void SLDefaultCursorsCLASS::ClearCursor(const SLCursorCLASS* pCursor)
{
    if (pCursor == nullptr)
        return;
    for (QuorID& idCursor : m_aidCursor)
        if (idCursor == pCursor->getID())
            idCursor = 0;
    setDirty(kChanged);
}

Boolean SLDefaultCursorsCLASS::Test()
{
    SLDefaultCursorsCLASS* pDefaults = new SLDefaultCursorsCLASS();
    SLCursorCLASS*         pCursor = new SLCursorCLASS();
    pCursor->setIDField(300);
    SL_ASSERT(pDefaults->SetCursorId(Default_CursorCharacter, 300));
    SL_ASSERT(pDefaults->SetCursorId(2, 300));
    SL_ASSERT(!pDefaults->SetCursorId(3, 300));
    SL_ASSERT(pDefaults->GetCursorId(3) == 0);
    pDefaults->ClearCursor(pCursor);
    SL_ASSERT(pDefaults->GetCursorId(0) == 0 && pDefaults->GetCursorId(2) == 0);
    pCursor->release();
    pDefaults->release();
    return TRUE;
}
