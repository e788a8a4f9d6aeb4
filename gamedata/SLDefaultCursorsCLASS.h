#pragma once

#include <array>

#include "gamedata/SLWorldSupport.h"
#include "lib/objectdb/CQuorPersist.h"

class SLCursorCLASS;
class SLGameDataCLASS;

// The cursors used where nothing more specific names one (class 62, static
// database): three slots of cursor ids. Reference-counted; single-threaded.
//
// Record after the base part: the cursor id of slot n, 4 bytes big-endian,
// under tag 101 + n, for n = 0, 1, 2.
class SLDefaultCursorsCLASS final : public CQuorPersist {
public:
    enum : ULONG { Default_CursorCharacter = 0,
                   Default_CursorExplorable = 1,
                   ulSLOT_COUNT = 3 };

    static SLDefaultCursorsCLASS* Create() { return qfNewGameObject<SLDefaultCursorsCLASS>(); }

    Boolean Test() override;
    LONG    getClassID() const override { return kSLDefaultCursorsClass; }
    ULONG   getFileLength(const CQuorFileFormat& format) const override;
    void    readObject(CQuorStream& stream, ULONG tag) override;
    void    writeObject(CQuorStream& stream, ULONG tag) override;

    // 0 for a slot outside 0 to 2.
    QuorID GetCursorId(ULONG ulSlot) const;
    // The cursor (class 61) with one reference; null for a slot outside 0 to 2.
    SLCursorCLASS* GetCursor(ULONG ulSlot, SLGameDataCLASS* pgd = nullptr) const;
    // Stores the id and marks the object changed; FALSE, changing nothing,
    // for a slot outside 0 to 2.
    Boolean SetCursorId(ULONG ulSlot, QuorID idCursor);
    // Sets every slot holding the cursor's id to 0; nothing for null.
    void ClearCursor(const SLCursorCLASS* pCursor);

private:
    std::array<QuorID, ulSLOT_COUNT> m_aidCursor{};
};
