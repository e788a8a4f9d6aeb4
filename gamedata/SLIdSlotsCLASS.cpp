/*
 * Keeps three object ids in a fixed array and stores them as consecutive tagged fields. Length,
 * read and write share one loop over the slots, while derived classes reach them through
 * bounds-checked accessors.
 */
#include "gamedata/SLIdSlotsCLASS.h"

#include "gamedata/SLFieldWalk.h"
#include "lib/objectdb/CQuorStream.h"

namespace {
constexpr ULONG kIdSlotsTagFirstSlot = 101;

// A slot of the array, writable when the array is.
LONG& Slot(SLObjectIdTripleCLASS& slots, ULONG ulSlot)
{
    return slots.PeekAtRef(ulSlot);
}
const LONG& Slot(const SLObjectIdTripleCLASS& slots, ULONG ulSlot)
{
    return slots.PeekAt(ulSlot);
}
}  // namespace

template <class V, class Self>
void SLIdSlotsCLASS::WalkFields(V& v, Self& self)
{
    // The tag follows from the slot number: slot 2 is stored under 101 + 2 = 103.
    for (ULONG ulSlot = 0; ulSlot < ulSLOT_COUNT; ++ulSlot)
        v.ULong(Slot(self.m_aidSlots, ulSlot), kIdSlotsTagFirstSlot + ulSlot);
}

ULONG SLIdSlotsCLASS::getFileLength(const CQuorFileFormat& format) const
{
    return CQuorPersist::getFileLength(format) + SLFieldWalk::Length(*this, format);
}

void SLIdSlotsCLASS::readObject(CQuorStream& stream, ULONG tag)
{
    CQuorPersist::readObject(stream, tag);
    SLFieldWalk::Read(*this, stream);
}

void SLIdSlotsCLASS::writeObject(CQuorStream& stream, ULONG tag)
{
    CQuorPersist::writeObject(stream, tag);
    SLFieldWalk::Write(*this, stream);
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
    // Goes through all slots without stopping at the first match: with 7, 5, 7, clearing 7 leaves
    // 0, 5, 0.
    for (ULONG ulSlot = 0; ulSlot < ulSLOT_COUNT; ++ulSlot)
        if (QuorID(m_aidSlots.PeekAt(ulSlot)) == id)
            m_aidSlots.PeekAtRef(ulSlot) = 0;
    setDirty(kChanged);
}
