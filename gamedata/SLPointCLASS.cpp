/*
 * Stores a point as two 16-bit values and reads them back in the same order, so the two methods
 * must change together.
 */
#include "gamedata/SLPointCLASS.h"

#include "lib/core/StashBufferCLASS.h"

void SLPointCLASS::StashWrite(StashStreamCLASS* pStream, ULONG ulTag) const
{
    if (pStream == nullptr)
        return;
    StashWriteCLASS sw(pStream, ulTag, kStashSize);
    // The cast wraps a coordinate outside -32768 to 32767: 40000 comes back as -25536.
    sw.WriteShort(SHORT(X()));
    sw.WriteShort(SHORT(Y()));
}

void SLPointCLASS::StashRead(StashStreamCLASS* pStream, ULONG ulTag, ULONG)
{
    if (pStream == nullptr)
        return;
    StashReadCLASS sr(pStream, ulTag, kStashSize);
    const SHORT    h = sr.ReadShort();
    const SHORT    v = sr.ReadShort();
    Set(h, v);
}

ULONG SLPointCLASS::GetStashSize(ULONG) const
{
    return kStashSize;
}
