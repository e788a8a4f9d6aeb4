/*
 * Stores a timed rectangle as raw 16-bit coordinates and millisecond times, and defines how two
 * such blocks compare. Set and the constructor go through SetRect and SetTimes, and SetRect
 * narrows each coordinate before SetCoords stores it. Sorting uses operator>, which sees only the
 * times, while equality sees all fields, so two blocks can be unequal with neither of them
 * greater.
 */
#include "lib/platform/RectBlockCLASS.h"

#include "lib/core/AssertFailed.h"

namespace {

// The low 16 bits of a coordinate, as the hot-spot file stores it.
WORD qfLow16(LONG lValue)
{
    // Going through ULONG keeps the cut well defined for negative values: -1 becomes 0xFFFFFFFF
    // and then 65535, and 70000 becomes 4464.
    return static_cast<WORD>(static_cast<ULONG>(lValue) & 0xFFFFu);
}

}  // namespace

RectBlockCLASS::RectBlockCLASS(ULONG nidBlock, const RectCLASS& rc, const MilliSecCLASS& msStart,
                               const MilliSecCLASS& msEnd)
{
    Set(nidBlock, rc, msStart, msEnd);
}

void RectBlockCLASS::Set(ULONG nidBlock, const RectCLASS& rc, const MilliSecCLASS& msStart,
                         const MilliSecCLASS& msEnd)
{
    m_nidBlock = nidBlock;
    SetRect(rc);
    SetTimes(msStart, msEnd);
}

void RectBlockCLASS::SetRect(const RectCLASS& rc)
{
    SetCoords(qfLow16(rc.Left()), qfLow16(rc.Top()), qfLow16(rc.Right()), qfLow16(rc.Bottom()));
}

void RectBlockCLASS::SetTimes(const MilliSecCLASS& msStart, const MilliSecCLASS& msEnd)
{
    m_ulStart = msStart.Get();
    m_ulEnd = msEnd.Get();
}

void RectBlockCLASS::SetCoords(WORD wLeft, WORD wTop, WORD wRight, WORD wBottom)
{
    m_wLeft = wLeft;
    m_wTop = wTop;
    m_wRight = wRight;
    m_wBottom = wBottom;
}

Boolean operator==(const RectBlockCLASS& a, const RectBlockCLASS& b)
{
    return a.m_nidBlock == b.m_nidBlock && a.m_wLeft == b.m_wLeft && a.m_wTop == b.m_wTop &&
           a.m_wRight == b.m_wRight && a.m_wBottom == b.m_wBottom && a.m_ulStart == b.m_ulStart &&
           a.m_ulEnd == b.m_ulEnd;
}

Boolean operator>(const RectBlockCLASS& a, const RectBlockCLASS& b)
{
    // The end time counts only when the starts tie: 100 to 500 is greater than 100 to 400, but 100
    // to 500 is not greater than 200 to 250.
    if (a.m_ulStart != b.m_ulStart)
        return a.m_ulStart > b.m_ulStart;
    return a.m_ulEnd > b.m_ulEnd;
}

// Fixed checks of the null block, the 16-bit rectangle and the order.
Boolean RectBlockCLASS::Test()
{
    SelfCheckCLASS check;
    RectBlockCLASS blkNull;
    check(blkNull.IsNull(), "a default block is null");
    RectBlockCLASS blk(7, RectCLASS(-1, 2, 3, 4), 100, 400);
    check(!blk.IsNull(), "a block with fields is not null");
    check(blk.GetRect() == RectCLASS(65535, 2, 3, 4), "-1 reads back as 65535");
    RectBlockCLASS blkLater(1, RectCLASS(0, 0, 1, 1), 100, 500);
    check(blkLater > blk && !(blk > blkLater), "the same start orders by end");
    RectBlockCLASS blkOther = blk;
    // Only the id differs now, which shows that unequal blocks may still tie in the order.
    blkOther.SetBlockID(8);
    check(blkOther != blk && !(blkOther > blk) && !(blk > blkOther), "the id is equality only");
    blkOther.MakeNull();
    check(blkOther.IsNull(), "MakeNull clears every field");
    return check.Ok();
}
