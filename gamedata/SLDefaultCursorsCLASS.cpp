/*
 * Turns a default-cursor slot into the cursor object it names, and empties the slots that name a
 * given cursor. The slots hold ids, so clearing needs only the cursor's id and leaves the cursor
 * itself untouched.
 */
#include "gamedata/SLDefaultCursorsCLASS.h"

#include "gamedata/SLCursorCLASS.h"
#include "gamedata/SLWorldSupport.h"
#include "lib/core/AssertFailed.h"
#include "lib/objectdb/CQuorFileFormat.h"

SLCursorCLASS* SLDefaultCursorsCLASS::GetCursor(ULONG ulSlot, SLGameDataCLASS* pgd) const
{
    return qfFindWorldObject<SLCursorCLASS>(kSLCursorClass, GetCursorId(ulSlot), pgd, "default cursor id");
}

void SLDefaultCursorsCLASS::ClearCursor(const SLCursorCLASS* pCursor)
{
    if (pCursor == nullptr)
        return;
    ClearSlotsHolding(pCursor->getID());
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
    // Id 300 sits in slots 0 and 2, so one call has to empty both.
    pDefaults->ClearCursor(pCursor);
    SL_ASSERT(pDefaults->GetCursorId(0) == 0 && pDefaults->GetCursorId(2) == 0);
    pCursor->release();
    pDefaults->release();
    return TRUE;
}
