/*
 * Compares rectangles for sequences; two sharing a left edge but differing in bottom are unequal,
 * yet neither is greater.
 */
#include "lib/containers/SeqTypes.h"
#include "lib/core/RectCLASS.h"

Boolean tSeqItem<RectCLASS>::IsEqual(const RectCLASS& a, const RectCLASS& b)
{
    return a.Left() == b.Left() && a.Top() == b.Top() && a.Right() == b.Right() && a.Bottom() == b.Bottom();
}

Boolean tSeqItem<RectCLASS>::IsGreater(const RectCLASS& a, const RectCLASS& b)
{
    return a.Left() > b.Left();
}
