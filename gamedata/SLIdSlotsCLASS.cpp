#include "gamedata/SLIdSlotsCLASS.h"

#include "lib/objectdb/CQuorStream.h"

namespace {
constexpr ULONG kTagFirstSlot = 101;
}  // namespace

ULONG SLIdSlotsCLASS::getFileLength(const CQuorFileFormat& format) const
{
    return CQuorPersist::getFileLength(format) + 4 * ulSLOT_COUNT;
}

void SLIdSlotsCLASS::readObject(CQuorStream& stream, ULONG tag)
{
    CQuorPersist::readObject(stream, tag);
    for (ULONG ulSlot = 0; ulSlot < ulSLOT_COUNT; ++ulSlot)
        m_aidSlots.PeekAtRef(ulSlot) = LONG(stream.readULong(kTagFirstSlot + ulSlot));
}

void SLIdSlotsCLASS::writeObject(CQuorStream& stream, ULONG tag)
{
    CQuorPersist::writeObject(stream, tag);
    for (ULONG ulSlot = 0; ulSlot < ulSLOT_COUNT; ++ulSlot)
        stream.writeULong(ULONG(m_aidSlots.PeekAt(ulSlot)), kTagFirstSlot + ulSlot);
}

QuorID SLIdSlotsCLASS::GetSlotId(ULONG ulSlot) const
{
    return ulSlot < ulSLOT_COUNT ? QuorID(m_aidSlots.PeekAt(ulSlot)) : 0;
}

Boolean SLIdSlotsCLASS::SetSlotId(ULONG ulSlot, QuorID id)
{
    if (ulSlot >= ulSLOT_COUNT)
        return FALSE;
    m_aidSlots.PeekAtRef(ulSlot) = LONG(id);
    setDirty(kChanged);
    return TRUE;
}

void SLIdSlotsCLASS::ClearSlotsHolding(QuorID id)
{
    for (ULONG ulSlot = 0; ulSlot < ulSLOT_COUNT; ++ulSlot)
        if (QuorID(m_aidSlots.PeekAt(ulSlot)) == id)
            m_aidSlots.PeekAtRef(ulSlot) = 0;
    setDirty(kChanged);
}
