/*
 * Rectangle arithmetic for effects drawn inside a view: cutting at the bottom edge, placing a work
 * image and widening a result by one pixel.
 */
#include "lib/display/ViewFxArea.h"

void qfCutAtViewBottom(RectCLASS& rcSource, RectCLASS& rcDest, const RectCLASS& rcView)
{
    const LONG lBelow = rcSource.Bottom() - rcView.Bottom();
    if (lBelow > 0) {
        // With a view bottom of 240, a source reaching down to 250 takes 10 rows off both
        // rectangles.
        rcSource.Bottom() = std::max(rcSource.Top(), rcSource.Bottom() - lBelow);
        rcDest.Bottom() = std::max(rcDest.Top(), rcDest.Bottom() - lBelow);
    }
}

RectCLASS qfWorkRect(const RectCLASS& rcSource, const RectCLASS& rcView)
{
    RectCLASS rcWork(rcSource);
    rcWork.MoveToOrigin();
    rcWork.Offset(PointCLASS(rcSource.Right() == rcView.Right() ? 1 : 0, rcSource.Bottom() == rcView.Bottom() ? 1 : 0));
    return rcWork;
}

RectCLASS qfActualRect(const RectCLASS& rcFx)
{
    return {rcFx.Left(), rcFx.Top(), rcFx.Right() + 1, rcFx.Bottom() + 1};
}
