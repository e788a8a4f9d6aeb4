/*
 * Shows a movable window of a shared surface by overriding the rectangle calls of the bit image.
 * The inherited drawing and filling ask GetRect, so they follow the window without code of their
 * own. The window is stored as given and cut to the surface at each query, so it may be set before
 * a surface is loaded.
 */
#include "lib/display/BitImageViewPortCLASS.h"

#include "lib/core/AssertFailed.h"

BitImageViewPortCLASS& BitImageViewPortCLASS::operator=(const BitImageViewPortCLASS& bvpCopy)
{
    if (this == &bvpCopy)
        return *this;
    if (!Load(bvpCopy.m_bsrf))
        AssertFailed("Load(bvpCopy.GetBitSurface())", __FILE__, __LINE__);
    if (!SetTransparency(bvpCopy.m_tp))
        AssertFailed("SetTransparency(bvpCopy.GetTransparency())", __FILE__, __LINE__);
    m_rcViewPort = bvpCopy.m_rcViewPort;
    return *this;
}

RectCLASS BitImageViewPortCLASS::GetRect()
{
    // Works on a copy, so a window that hangs over the edge is remembered whole and shows more
    // again once it moves back.
    RectCLASS rc = m_rcViewPort;
    if (!rc.Intersect(GetFullRect()))
        return RectCLASS(0, 0, 0, 0);
    return rc;
}

Boolean BitImageViewPortCLASS::SetRect(const RectCLASS& rc)
{
    Invalidate();
    m_rcViewPort = rc;
    Invalidate();
    return TRUE;
}

Boolean BitImageViewPortCLASS::Test()
{
    SelfCheckCLASS  check;
    const RectCLASS rcView(0, 0, 90, 60);
    BitImageCLASS   bimView;
    check(bimView.LoadColor(RgbColorCLASS::Rgb_Blue, rcView), "bimView.LoadColor(RgbColorCLASS::Rgb_Blue,rcView)");
    BitImageViewPortCLASS bvpTest;
    check(bvpTest.Load(bimView.GetBitSurface()), "bvpTest.Load(bimView.GetBitSurface())");
    // Nine moves of a 40 x 30 window in steps that reach past the surface.
    for (LONG lStep = 0; lStep < 9; ++lStep) {
        // The last step gives (80, 40, 120, 70), which the 90 x 60 surface cuts to (80, 40, 90,
        // 60).
        const RectCLASS rcWindow(lStep * 10, lStep * 5, lStep * 10 + 40, lStep * 5 + 30);
        check(bvpTest.SetRect(rcWindow), "bvpTest.SetRect(rcWindow)");
        RectCLASS rcShown = rcWindow;
        rcShown &= rcView;
        check(bvpTest.GetRect() == rcShown, "the view port shows the window cut to the surface");
        check(bvpTest.GetViewPort() == rcWindow && bvpTest.GetFullRect() == rcView,
              "moving the view port leaves the surface");
    }
    return check.Ok();
}
