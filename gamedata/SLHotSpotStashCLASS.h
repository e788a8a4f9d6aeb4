#pragma once

#include "gamedata/SLRectCLASS.h"
#include "lib/core/StashableCLASS.h"
#include "lib/objectdb/QuorTypes.h"

class CQuorPersist;
class SLCursorCLASS;
class SLGameDataCLASS;

// A clickable rectangle in window coordinates and the cursor shown over it:
// a value embedded as one field in the record of its owner (hot spot,
// explorable, character view, interface item). The owner marks itself
// changed; the stash never does except through SetCursorDbId.
//
// Stored form, 12 bytes whatever the format, big-endian, two stash blocks:
//   off size field
//    0   4   cursor id, unsigned
//    4   2   left, signed (low 16 bits; sign-extended on reading)
//    6   2   top
//    8   2   right
//   10   2   bottom
class SLHotSpotStashCLASS final : public StashableCLASS {
public:
    static constexpr ULONG ulSTASH_SIZE = 12;

    SLHotSpotStashCLASS() = default;
    SLHotSpotStashCLASS(const SLHotSpotStashCLASS& other) = default;
    ~SLHotSpotStashCLASS() override = default;
    SLHotSpotStashCLASS& operator=(const SLHotSpotStashCLASS& other);

    Boolean Test() override;
    void    StashWrite(StashStreamCLASS* pStream, ULONG ulTag) const override;
    void    StashRead(StashStreamCLASS* pStream, ULONG ulTag, ULONG ulReserved = 0) override;
    ULONG   GetStashSize(ULONG ulReserved = 0) const override;

    Boolean operator==(const SLHotSpotStashCLASS& other) const;
    Boolean operator!=(const SLHotSpotStashCLASS& other) const { return !(*this == other); }

    const SLRectCLASS& GetRect() const { return m_rect; }
    SLRectCLASS&       GetRect() { return m_rect; }
    void               SetRect(const RectCLASS& rc) { m_rect = SLRectCLASS(rc); }
    QuorID             GetCursorDbId() const { return m_idCursor; }
    // Stores the id and marks the owner changed; nothing without an owner.
    void SetCursorDbId(QuorID idCursor, CQuorPersist* pOwner);
    // The cursor (class 61) with one reference, or null.
    SLCursorCLASS* GetCursor(SLGameDataCLASS* pgd = nullptr) const;

private:
    SLRectCLASS m_rect;
    QuorID      m_idCursor = 0;
};
