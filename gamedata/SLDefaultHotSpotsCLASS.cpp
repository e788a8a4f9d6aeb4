/*
 * Turns a navigation slot into the hot spot it names by looking up the id held there. The slot
 * storage, its range check and the record length come from the base class.
 */
#include "gamedata/SLDefaultHotSpotsCLASS.h"

#include "gamedata/SLHotSpotCLASS.h"
#include "gamedata/SLWorldSupport.h"
#include "lib/core/AssertFailed.h"
#include "lib/objectdb/CQuorFileFormat.h"

SLHotSpotCLASS* SLDefaultHotSpotsCLASS::GetHotSpot(ULONG ulSlot, SLGameDataCLASS* pgd) const
{
    return qfFindWorldObject<SLHotSpotCLASS>(kSLHotSpotClass, GetHotSpotDbId(ulSlot), pgd, "default hot-spot id");
}

Boolean SLDefaultHotSpotsCLASS::Test()
{
    SLDefaultHotSpotsCLASS* pDefaults = new SLDefaultHotSpotsCLASS();
    // The loop runs one step past the last slot, so the out-of-range read is checked to give 0 as
    // well.
    for (ULONG ulSlot = 0; ulSlot <= ulSLOT_COUNT; ++ulSlot)
        SL_ASSERT(pDefaults->GetHotSpotDbId(ulSlot) == 0);
    SL_ASSERT(pDefaults->SetHotSpotDbId(Default_NavForward, 9));
    SL_ASSERT(!pDefaults->SetHotSpotDbId(3, 9));
    SL_ASSERT(pDefaults->GetHotSpotDbId(Default_NavForward) == 9 && pDefaults->GetHotSpotDbId(3) == 0);
    const CQuorFileFormat format(8, 0x501);
    // Three slots of one 4-byte id each make 12 bytes.
    SL_ASSERT(pDefaults->getFileLength(format) == CQuorPersist::getFileLength(format) + 12);
    pDefaults->release();
    return TRUE;
}
