/*
 * Stores a rectangle as four 16-bit edges and checks how the constructors turn their arguments
 * into edges. Writing and reading must keep one order, left, top, right, bottom.
 */
#include "gamedata/SLRectCLASS.h"

#include "lib/core/AssertFailed.h"
#include "lib/core/StashBufferCLASS.h"

void SLRectCLASS::StashWrite(StashStreamCLASS* pStream, ULONG ulTag) const
{
    if (pStream == nullptr)
        return;
    StashWriteCLASS sw(pStream, ulTag, kStashSize);
    sw.WriteShort(SHORT(Left()));
    sw.WriteShort(SHORT(Top()));
    sw.WriteShort(SHORT(Right()));
    sw.WriteShort(SHORT(Bottom()));
}

void SLRectCLASS::StashRead(StashStreamCLASS* pStream, ULONG ulTag, ULONG)
{
    if (pStream == nullptr)
        return;
    StashReadCLASS sr(pStream, ulTag, kStashSize);
    // Each edge is read in a statement of its own, because C++ does not fix the order in which
    // call arguments are evaluated.
    const SHORT    left = sr.ReadShort();
    const SHORT    top = sr.ReadShort();
    const SHORT    right = sr.ReadShort();
    const SHORT    bottom = sr.ReadShort();
    Set(left, top, right, bottom);
}

ULONG SLRectCLASS::GetStashSize(ULONG) const
{
    return kStashSize;
}

Boolean SLRectCLASS::Test()
{
    SL_ASSERT(SLRectCLASS() == RectCLASS(0, 0, 0, 0));
    SL_ASSERT(SLRectCLASS(WmRect{10, 100, 200, 300}) == RectCLASS(10, 100, 200, 300));
    SL_ASSERT(SLRectCLASS(2, 4, 6, 8) == RectCLASS(2, 4, 6, 8));
    // A corner and a size give the far edges by addition: 10 + 100 = 110 and 100 + 200 = 300.
    const SLRectCLASS rcSized(PointCLASS(10, 100), SizeCLASS(100, 200));
    SL_ASSERT(rcSized == RectCLASS(10, 100, 110, 300) && rcSized.GetWidth() == 100);
    SLRectCLASS rcCopy(SLRectCLASS(10, 100, 410, 500));
    SL_ASSERT(rcCopy == SLRectCLASS(10, 100, 410, 500));
    rcCopy = rcSized;
    SL_ASSERT(rcCopy == rcSized);
    // MediaRect16 starts with the top, so its 10 becomes the top and its 5 the left.
    SL_ASSERT(SLRectCLASS(MediaRect16{10, 5, 20, 15}) == RectCLASS(5, 10, 15, 20));
    SL_ASSERT(SLRectCLASS().GetStashSize() == 8);
    return TRUE;
}
