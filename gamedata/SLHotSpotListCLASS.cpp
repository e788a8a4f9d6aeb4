/*
 * Checks that an empty standard hot-spot list reports its own class id and stores one part
 * reference beyond the base part, nothing more.
 */
#include "gamedata/SLHotSpotListCLASS.h"

#include "lib/core/AssertFailed.h"

Boolean SLStdHotSpotListCLASS::Test()
{
    SLStdHotSpotListCLASS* pList = new SLStdHotSpotListCLASS();
    SL_ASSERT(pList->getClassID() == kSLStdHotSpotListClass);
    SL_ASSERT(pList->GetStashList().IsEmpty());
    const CQuorFileFormat format(8, 0x501);
    const CQuorPersist    base;
    SL_ASSERT(pList->getFileLength(format) == base.getFileLength(format) + CQuorPartRef::storedLength(format));
    pList->release();
    return TRUE;
}
