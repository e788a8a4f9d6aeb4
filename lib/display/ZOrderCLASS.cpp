/*
 * Compares and shifts depths held as one unsigned number. Each operator changes at most its own
 * object, so the calls need no set order. Test runs them on fixed values, including both ends of
 * the range.
 */
#include "lib/display/ZOrderCLASS.h"

#include "lib/core/AssertFailed.h"

namespace {

constexpr ULONG kulBackMost = 0xFFFFFFFFUL;

}  // namespace

Boolean ZOrderCLASS::IsInRange(const ZOrderCLASS& a, const ZOrderCLASS& b) const
{
    // The bounds are sorted in local copies, so (9, 3) accepts 5 just as (3, 9) does.
    ULONG ulLow = a.m_ulZOrder;
    ULONG ulHigh = b.m_ulZOrder;
    if (ulLow > ulHigh) {
        const ULONG ulSwap = ulLow;
        ulLow = ulHigh;
        ulHigh = ulSwap;
    }
    return ulLow <= m_ulZOrder && m_ulZOrder <= ulHigh;
}

ZOrderCLASS ZOrderCLASS::operator-(const ZOrderCLASS& z) const
{
    // Takes the smaller from the larger, since an unsigned 3 - 5 would wrap to 4294967294; either
    // order gives 2.
    return ZOrderCLASS(m_ulZOrder > z.m_ulZOrder ? m_ulZOrder - z.m_ulZOrder : z.m_ulZOrder - m_ulZOrder);
}

ZOrderCLASS& ZOrderCLASS::operator+=(const ZOrderCLASS& z)
{
    m_ulZOrder += z.m_ulZOrder;
    return *this;
}

ZOrderCLASS& ZOrderCLASS::operator-=(const ZOrderCLASS& z)
{
    // This is no distance, unlike the binary minus: 3 -= 5 gives 0, not 2.
    m_ulZOrder = m_ulZOrder > z.m_ulZOrder ? m_ulZOrder - z.m_ulZOrder : 0;
    return *this;
}

ZOrderCLASS& ZOrderCLASS::operator++()
{
    ++m_ulZOrder;
    return *this;
}

ZOrderCLASS ZOrderCLASS::operator++(int)
{
    const ZOrderCLASS zOld(*this);
    ++m_ulZOrder;
    return zOld;
}

ZOrderCLASS& ZOrderCLASS::operator--()
{
    if (m_ulZOrder != 0)
        --m_ulZOrder;
    return *this;
}

ZOrderCLASS ZOrderCLASS::operator--(int)
{
    const ZOrderCLASS zOld(*this);
    // Goes through the prefix form to share its stop at 0.
    --*this;
    return zOld;
}

void ZOrderCLASS::SetInFrontOf(const ZOrderCLASS& z)
{
    // When z is already at 0 the result ties with it, and IsInFrontOf then answers FALSE.
    m_ulZOrder = z.m_ulZOrder == 0 ? 0 : z.m_ulZOrder - 1;
}

void ZOrderCLASS::SetBehind(const ZOrderCLASS& z)
{
    // Without the test, one more than the back-most value would wrap to 0, the very front.
    m_ulZOrder = z.m_ulZOrder == kulBackMost ? kulBackMost : z.m_ulZOrder + 1;
}

Boolean ZOrderCLASS::Test()
{
    const ZOrderCLASS zDefault;
    SL_ASSERT(zDefault.GetValue() == 0);
    const ZOrderCLASS zA(12345678);
    const ZOrderCLASS zCopy(zA);
    SL_ASSERT(zA == zCopy && zA != zDefault);
    const ZOrderCLASS zB(87654321);
    SL_ASSERT((zB - zA).GetValue() == 75308643);
    SL_ASSERT((zB + zA).GetValue() == 99999999);
    ZOrderCLASS zStep;
    ++zStep;
    SL_ASSERT(zStep.GetValue() == 1);
    --zStep;
    SL_ASSERT(zStep.GetValue() == 0);
    --zStep;
    SL_ASSERT(zStep.GetValue() == 0);
    ZOrderCLASS zDouble(zB);
    zDouble += zB;
    SL_ASSERT(zDouble.GetValue() == 175308642);
    SL_ASSERT(zA.IsInFrontOf(zB) && !zB.IsInFrontOf(zA));
    SL_ASSERT(zB.IsBehind(zA) && !zA.IsBehind(zB));
    ZOrderCLASS zFront(zA);
    zFront.SetFrontMost();
    ZOrderCLASS zBack(zA);
    zBack.SetBackMost();
    SL_ASSERT(zFront.GetValue() == 0 && zBack.GetValue() == kulBackMost);
    ZOrderCLASS zPlaced;
    zPlaced.SetInFrontOf(zDefault);
    SL_ASSERT(zPlaced.GetValue() == 0);
    zPlaced.SetBehind(zBack);
    SL_ASSERT(zPlaced.GetValue() == kulBackMost);
    SL_ASSERT(zA.IsInRange(zFront, zBack) && zA.IsInRange(zBack, zFront));
    return TRUE;
}
