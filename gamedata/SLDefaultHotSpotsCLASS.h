#pragma once

#include "gamedata/SLIdSlotsCLASS.h"
#include "gamedata/SLWorldSupport.h"

class SLGameDataCLASS;
class SLHotSpotCLASS;

// The three hot spots for turning left, turning right and moving forward
// (class 64, static database); the engine keeps their cursors as the
// navigation cursors. Holds ids only. Reference-counted; single-threaded.
class SLDefaultHotSpotsCLASS final : public SLIdSlotsCLASS {
public:
    enum : ULONG { Default_NavLeft = 0,
                   Default_NavRight = 1,
                   Default_NavForward = 2 };

    static SLDefaultHotSpotsCLASS* Create() { return qfNewGameObject<SLDefaultHotSpotsCLASS>(); }

    Boolean Test() override;
    LONG    getClassID() const override { return kSLDefaultHotSpotsClass; }

    // 0 for a slot outside 0 to 2.
    QuorID GetHotSpotDbId(ULONG ulSlot) const { return GetSlotId(ulSlot); }
    // The hot spot (class 57) with one reference; null for an empty slot or
    // one outside 0 to 2.
    SLHotSpotCLASS* GetHotSpot(ULONG ulSlot, SLGameDataCLASS* pgd = nullptr) const;
    // Stores the id and marks the object changed; FALSE, changing nothing,
    // for a slot outside 0 to 2.
    Boolean SetHotSpotDbId(ULONG ulSlot, QuorID idHotSpot) { return SetSlotId(ulSlot, idHotSpot); }
};
