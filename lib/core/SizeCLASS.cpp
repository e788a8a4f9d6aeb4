/*
 * Supplies the conversions from a point, which need PointCLASS complete while the header only
 * declares its name, and the self-test of size arithmetic and ordering.
 */
#include "lib/core/SizeCLASS.h"

#include "lib/core/AssertFailed.h"
#include "lib/core/PointCLASS.h"

SizeCLASS::SizeCLASS(const PointCLASS& pt) : m_sz{pt.X(), pt.Y()} {}

SizeCLASS& SizeCLASS::operator=(const PointCLASS& pt)
{
    m_sz = {pt.X(), pt.Y()};
    return *this;
}

Boolean SizeCLASS::Test()
{
    constexpr LONG AX = 9932, AY = 1029, BX = 3111, BY = 892;

    SizeCLASS sizZero;
    SizeCLASS sizA(AX, AY);
    SizeCLASS sizB(BX, BY);
    SizeCLASS sizFromSIZE(WmSize{0, 0});
    SizeCLASS sizCopyA(sizA);
    SizeCLASS sizFromPoint(PointCLASS(BX, BY));

    SL_ASSERT(sizZero.Width() == 0 && sizZero.Height() == 0);
    SL_ASSERT(sizZero.Area() == 0);
    SL_ASSERT(sizA.Width() == AX && sizA.Height() == AY);
    SL_ASSERT(sizFromSIZE == sizZero);
    SL_ASSERT(sizCopyA == sizA);
    SL_ASSERT(sizFromPoint == sizB);
    SL_ASSERT(sizA != sizB);

    // Order follows area: 9932 * 1029 is 10220028, against 3111 * 892, which is 2775012.
    SL_ASSERT(sizA > sizB);
    SL_ASSERT(sizA >= sizB);
    SL_ASSERT(sizB < sizA);
    SL_ASSERT(sizB <= sizA);
    SL_ASSERT(!(sizA < sizCopyA) && !(sizA > sizCopyA));
    SL_ASSERT(sizA <= sizCopyA && sizA >= sizCopyA);
    SL_ASSERT(sizFromPoint <= sizB && sizFromPoint >= sizB);

    SizeCLASS siz;
    siz = sizA;
    SL_ASSERT(siz == sizA);
    // A plain number is added to both the width and the height.
    siz += 1;
    SL_ASSERT(siz == SizeCLASS(AX + 1, AY + 1));
    siz -= 1;
    SL_ASSERT(siz == sizA);
    // Dividing by 0 must leave the size as it was, not trap.
    siz /= 0;
    SL_ASSERT(siz == sizA);
    siz *= 2;
    SL_ASSERT(siz == SizeCLASS(AX * 2, AY * 2));
    siz /= 2;
    SL_ASSERT(siz == sizA);
    siz *= 0;
    SL_ASSERT(siz == sizZero);

    SL_ASSERT(sizA + sizB == SizeCLASS(AX + BX, AY + BY));
    SL_ASSERT(sizA - sizB == SizeCLASS(AX - BX, AY - BY));
    SL_ASSERT(-(-sizA) == sizA);
    SL_ASSERT(sizA.Area() == (ULONG)(qfMagnitude(sizA.Width()) * qfMagnitude(sizA.Height())));
    // Division rounds toward zero, so -7 / 2 gives -3 rather than -4, and 9 / 2 gives 4.
    SizeCLASS sizOdd(-7, 9);
    sizOdd /= 2;
    SL_ASSERT(sizOdd == SizeCLASS(-3, 4));
    return TRUE;
}
