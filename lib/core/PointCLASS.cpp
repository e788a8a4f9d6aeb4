/*
 * Stores a point in a database record and loads it back, and checks the arithmetic that the class
 * defines inline. StashWrite and StashRead mirror each other: same tag, same size from
 * GetStashSize, same field order, so a change to one needs the same change to the others. With a
 * null stream both return at once, and a read then leaves the point as it was. Test covers the
 * value operations first and the stored form only when a database is current.
 */
#include "lib/core/PointCLASS.h"

#include "lib/core/AssertFailed.h"
#include "lib/core/StashBufferCLASS.h"
#include "lib/core/StashRoundTripCLASS.h"

PointCLASS::~PointCLASS() = default;

// Stored form under the field tag (GetStashSize bytes, 8 here):
//   offset 0  4  x, signed, most significant byte first
//   offset 4  4  y, same encoding
void PointCLASS::StashWrite(StashStreamCLASS* pStream, ULONG ulTag) const
{
    if (pStream == nullptr)
        return;
    StashWriteCLASS sw(pStream, ulTag, GetStashSize());
    sw.WriteLong(m_pt.x);
    sw.WriteLong(m_pt.y);
}

// The components must be read in the order StashWrite wrote them, x before y; swapping the two
// statements would exchange the coordinates of stored points. The last argument is ignored.
void PointCLASS::StashRead(StashStreamCLASS* pStream, ULONG ulTag, ULONG)
{
    if (pStream == nullptr)
        return;
    StashReadCLASS sr(pStream, ulTag, GetStashSize());
    m_pt.x = sr.ReadLong();
    m_pt.y = sr.ReadLong();
}

// Two 4-byte values. StashWrite and StashRead both size their record access by this number, so it
// must grow with any field added.
ULONG PointCLASS::GetStashSize(ULONG) const
{
    return 8;
}

Boolean PointCLASS::Test()
{
    constexpr LONG AX = 1234, AY = 4321, BX = -2345, BY = -5432;

    PointCLASS ptZeroZero;
    PointCLASS ptA(AX, AY);
    PointCLASS ptB(BX, BY);
    PointCLASS ptCopyA(ptA);
    PointCLASS ptFromSize(SizeCLASS(AX, AY));

    SL_ASSERT(ptZeroZero.X() == 0 && ptZeroZero.Y() == 0);
    SL_ASSERT(ptA.X() == AX && ptA.Y() == AY);
    SL_ASSERT(ptB.X() == BX && ptB.Y() == BY);
    SL_ASSERT(ptCopyA == ptA);
    SL_ASSERT(ptFromSize == ptA);
    SL_ASSERT(ptA != ptB);
    SL_ASSERT(!(ptA > ptB) && !(ptA < ptB));

    PointCLASS pt;
    pt = ptB;
    SL_ASSERT(pt == ptB);
    SL_ASSERT(-(-ptA) == ptA);

    // Each change below is undone before the next kind begins, so ptA stays the reference value
    // until the final scaling by 0.
    pt = ptA;
    pt.Offset(ptB);
    SL_ASSERT(pt == PointCLASS(AX + BX, AY + BY));
    pt.Offset(-ptB);
    SL_ASSERT(pt == ptA);
    pt.Offset(10, -20);
    SL_ASSERT(pt == PointCLASS(AX + 10, AY - 20));
    pt.Offset(-10, 20);
    SL_ASSERT(pt == ptA);
    pt.Offset(SizeCLASS(BX, BY));
    SL_ASSERT(pt == PointCLASS(AX + BX, AY + BY));
    pt.Offset(SizeCLASS(-BX, -BY));
    SL_ASSERT(pt == ptA);
    pt += 5;
    SL_ASSERT(pt == PointCLASS(AX + 5, AY + 5));
    pt -= PointCLASS(5, 5);
    SL_ASSERT(pt == ptA);

    pt /= 0;
    SL_ASSERT(pt == ptA);
    pt *= 2;
    SL_ASSERT(pt == PointCLASS(AX * 2, AY * 2));
    pt /= 2;
    SL_ASSERT(pt == ptA);
    pt *= 0;
    SL_ASSERT(pt == ptZeroZero);

    SL_ASSERT(ptA + PointCLASS(SizeCLASS(BX, BY)) == PointCLASS(AX + BX, AY + BY));
    SL_ASSERT(ptA - PointCLASS(SizeCLASS(BX, BY)) == PointCLASS(AX - BX, AY - BY));
    SL_ASSERT(ptA - ptZeroZero == SizeCLASS(AX, AY));
    SL_ASSERT(SizeCLASS(-(BX), -(BY)) == ptZeroZero - ptB);

    pt = WmPoint{BX, AY};
    SL_ASSERT(pt == PointCLASS(BX, AY));

    // The stored round trip, when a database is current.
    if (StashRoundTripCLASS::HaveDatabase()) {
        PointCLASS ptBack;
        PointCLASS ptChangedBack;
        Boolean    fGone = FALSE;
        // A failed round trip ends the test with FALSE directly, before the results are compared.
        if (!StashRoundTripCLASS::Run(ptA, ptB, ptBack, ptChangedBack, fGone))
            return FALSE;
        SL_ASSERT(ptBack == ptA);
        SL_ASSERT(ptChangedBack == ptB);
        SL_ASSERT(fGone);
    }
    return TRUE;
}
