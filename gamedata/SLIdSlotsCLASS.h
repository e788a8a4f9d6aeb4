#pragma once

#include "gamedata/SLTriggerLocals.h"
#include "lib/objectdb/CQuorPersist.h"

// A stored object whose record is three object ids in numbered slots (the
// default cursors and the default hot spots). Slots outside 0 to 2 read as
// 0 and take nothing. Reference-counted; single-threaded.
//
// Record after the base part: the id of slot n, 4 bytes big-endian, under
// tag 101 + n, for n = 0, 1, 2.
class SLIdSlotsCLASS : public CQuorPersist {
public:
    static constexpr ULONG ulSLOT_COUNT = ulOBJECT_ID_SLOTS;

    ULONG getFileLength(const CQuorFileFormat& format) const override;
    void  readObject(CQuorStream& stream, ULONG tag) override;
    void  writeObject(CQuorStream& stream, ULONG tag) override;

protected:
    // 0 for a slot outside 0 to 2.
    QuorID GetSlotId(ULONG ulSlot) const;
    // Stores the id and marks the object changed; FALSE, changing nothing,
    // for a slot outside 0 to 2.
    Boolean SetSlotId(ULONG ulSlot, QuorID id);
    // Sets every slot holding the id to 0 and marks the object changed.
    void ClearSlotsHolding(QuorID id);

private:
    friend class SLFieldWalk;

    // The record after the base part, in stored order.
    template <class V, class Self>
    static void WalkFields(V& v, Self& self);

    SLObjectIdTripleCLASS m_aidSlots{ulSLOT_COUNT};
};
