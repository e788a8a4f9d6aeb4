#pragma once

#include "gamedata/SLIdSlotsCLASS.h"
#include "gamedata/SLWorldSupport.h"

class SLCursorCLASS;
class SLGameDataCLASS;

// The cursors used where nothing more specific names one (class 62, static
// database): three slots of cursor ids (slot 2 has no name).
// Reference-counted; single-threaded.
class SLDefaultCursorsCLASS final : public SLIdSlotsCLASS {
public:
    enum : ULONG { Default_CursorCharacter = 0,
                   Default_CursorExplorable = 1 };

    static SLDefaultCursorsCLASS* Create() { return qfNewGameObject<SLDefaultCursorsCLASS>(); }

    Boolean Test() override;
    LONG    getClassID() const override { return kSLDefaultCursorsClass; }

    // 0 for a slot outside 0 to 2.
    QuorID GetCursorId(ULONG ulSlot) const { return GetSlotId(ulSlot); }
    // The cursor (class 61) with one reference; null for a slot outside 0 to 2.
    SLCursorCLASS* GetCursor(ULONG ulSlot, SLGameDataCLASS* pgd = nullptr) const;
    // Stores the id and marks the object changed; FALSE, changing nothing,
    // for a slot outside 0 to 2.
    Boolean SetCursorId(ULONG ulSlot, QuorID idCursor) { return SetSlotId(ulSlot, idCursor); }
    // Sets every slot holding the cursor's id to 0; nothing for null.
    void ClearCursor(const SLCursorCLASS* pCursor);
};
