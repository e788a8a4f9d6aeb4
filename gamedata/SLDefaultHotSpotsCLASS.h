#pragma once

#include <array>

#include "gamedata/SLWorldSupport.h"
#include "lib/objectdb/CQuorPersist.h"

class SLGameDataCLASS;
class SLHotSpotCLASS;

// The three hot spots for turning left, turning right and moving forward
// (class 64, static database); the engine keeps their cursors as the
// navigation cursors. Holds ids only. Reference-counted; single-threaded.
//
// Record after the base part: the hot-spot id of slot n, 4 bytes
// big-endian, under tag 101 + n, for n = 0, 1, 2.
class SLDefaultHotSpotsCLASS final : public CQuorPersist {
public:
    enum : ULONG { Default_NavLeft = 0,
                   Default_NavRight = 1,
                   Default_NavForward = 2,
                   ulSLOT_COUNT = 3 };

    static SLDefaultHotSpotsCLASS* Create() { return qfNewGameObject<SLDefaultHotSpotsCLASS>(); }

    Boolean Test() override;
    LONG    getClassID() const override { return kSLDefaultHotSpotsClass; }
    ULONG   getFileLength(const CQuorFileFormat& format) const override;
    void    readObject(CQuorStream& stream, ULONG tag) override;
    void    writeObject(CQuorStream& stream, ULONG tag) override;

    // 0 for a slot outside 0 to 2.
    QuorID GetHotSpotDbId(ULONG ulSlot) const;
    // The hot spot (class 57) with one reference; null for an empty slot or
    // one outside 0 to 2.
    SLHotSpotCLASS* GetHotSpot(ULONG ulSlot, SLGameDataCLASS* pgd = nullptr) const;
    // Stores the id and marks the object changed; FALSE, changing nothing,
    // for a slot outside 0 to 2.
    Boolean SetHotSpotDbId(ULONG ulSlot, QuorID idHotSpot);

private:
    std::array<QuorID, ulSLOT_COUNT> m_aidHotSpot{};
};
