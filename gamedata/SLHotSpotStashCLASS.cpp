/*
 * Stores, compares and copies a cursor id together with a rectangle as one embedded value. Writing
 * and reading both handle the cursor first and then hand the same stream and tag to the rectangle,
 * so the order must change in both or in neither. A null stream leaves everything untouched.
 */
#include "gamedata/SLHotSpotStashCLASS.h"

#include "gamedata/SLCursorCLASS.h"
#include "gamedata/SLWorldSupport.h"
#include "lib/core/AssertFailed.h"
#include "lib/core/StashBufferCLASS.h"

namespace {
// Block size passed to both writer and reader; it matches the single 4-byte id between them.
constexpr ULONG kCursorChunk = 4;
}  // namespace

SLHotSpotStashCLASS& SLHotSpotStashCLASS::operator=(const SLHotSpotStashCLASS& other)
{
    if (this != &other) {
        m_rect = other.m_rect;
        m_idCursor = other.m_idCursor;
    }
    return *this;
}

void SLHotSpotStashCLASS::StashWrite(StashStreamCLASS* pStream, ULONG ulTag) const
{
    if (pStream == nullptr)
        return;
    {
        // The inner scope ends the cursor's block object before the rectangle starts its own on
        // the same stream.
        StashWriteCLASS sw(pStream, ulTag, kCursorChunk);
        sw.WriteULong(m_idCursor);
    }
    m_rect.StashWrite(pStream, ulTag);
}

void SLHotSpotStashCLASS::StashRead(StashStreamCLASS* pStream, ULONG ulTag, ULONG ulReserved)
{
    if (pStream == nullptr)
        return;
    {
        StashReadCLASS sr(pStream, ulTag, kCursorChunk);
        m_idCursor = sr.ReadULong();
    }
    m_rect.StashRead(pStream, ulTag, ulReserved);
}

ULONG SLHotSpotStashCLASS::GetStashSize(ULONG) const
{
    // The same for any argument: 4 bytes of cursor id plus four 2-byte coordinates make 12.
    return ulSTASH_SIZE;
}

Boolean SLHotSpotStashCLASS::operator==(const SLHotSpotStashCLASS& other) const
{
    return m_idCursor == other.m_idCursor && m_rect.Left() == other.m_rect.Left() && m_rect.Top() == other.m_rect.Top() &&
           m_rect.Right() == other.m_rect.Right() && m_rect.Bottom() == other.m_rect.Bottom();
}

void SLHotSpotStashCLASS::SetCursorDbId(QuorID idCursor, CQuorPersist* pOwner)
{
    // The id is not stored without an owner, since the change could not be marked for saving.
    if (pOwner == nullptr)
        return;
    m_idCursor = idCursor;
    pOwner->setDirty(CQuorPersist::kChanged);
}

SLCursorCLASS* SLHotSpotStashCLASS::GetCursor(SLGameDataCLASS* pgd) const
{
    return qfFindWorldObject<SLCursorCLASS>(kSLCursorClass, m_idCursor, pgd, "hot-spot cursor id");
}

Boolean SLHotSpotStashCLASS::Test()
{
    SLHotSpotStashCLASS stash;
    SL_ASSERT(stash.GetCursorDbId() == 0 && stash.GetRect() == RectCLASS(0, 0, 0, 0));
    SLHotSpotStashCLASS source;
    source.SetRect(RectCLASS(1, 2, 3, 4));
    source.m_idCursor = 300;
    stash = source;
    SL_ASSERT(stash == source && stash.GetCursorDbId() == 300);
    const SLHotSpotStashCLASS& same = stash;
    stash = same;
    SL_ASSERT(stash == source);
    SL_ASSERT(stash.GetStashSize() == ulSTASH_SIZE);
    // A null owner makes this a no-op, so the id stays 300 rather than becoming 7.
    stash.SetCursorDbId(7, nullptr);
    SL_ASSERT(stash.GetCursorDbId() == 300);
    return TRUE;
}
