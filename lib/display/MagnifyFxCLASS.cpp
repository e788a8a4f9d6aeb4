/*
 * Magnifies in two draws: Apply first stretches a small part of the media, chosen by ZoomRect,
 * into m_bimScaled, then draws that image to the destination through the mask set on it by the
 * constructor. As IsDone stays FALSE, a layer item draws through Apply for as long as the effect
 * is attached.
 */
#include "lib/display/MagnifyFxCLASS.h"

#include <algorithm>

#include "lib/core/AssertFailed.h"
#include "lib/display/MediaCLASS.h"
#include "lib/display/ViewFxArea.h"

MagnifyFxCLASS::MagnifyFxCLASS(const RectCLASS& rcFx, const RectCLASS& rcView, LONG iFactor, BitImageCLASS& bimMask)
    : FxCLASS(rcFx), m_iFactor(iFactor), m_rcView(rcView), m_rcMask(bimMask.GetRect())
{
    // The caller's bottom edge is replaced, so Apply cuts at the fixed view height.
    m_rcView.Bottom() = lVIEW_HEIGHT;
    const RectCLASS rcActual = qfActualRect(rcFx);
    Check(m_bimScaled.Create(rcActual), "m_bimScaled.Create(rcActual)");
    const TransparencyCLASS tpMask(bimMask.GetBitSurface(), FALSE);
    Check(m_bimScaled.SetTransparency(tpMask), "m_bimScaled.SetTransparency(tpMask)");
}

RectCLASS MagnifyFxCLASS::ZoomRect(const RectCLASS& rcSource, const RectCLASS& rcMask, LONG iFactor)
{
    // A mask pushed against an edge of the view keeps its full size for
    // the centre.
    RectCLASS  rcCentre(rcSource);
    const auto lMaskWidth = static_cast<LONG>(rcMask.GetWidth());
    const auto lMaskHeight = static_cast<LONG>(rcMask.GetHeight());
    // With a 100 wide mask, a source from x 0 to 60 is widened to -40 to 60, which puts the centre
    // at 10 instead of 30.
    if (rcCentre.Left() == 0) {
        rcCentre.Left() = rcCentre.Right() - lMaskWidth;
    }
    if (rcCentre.Right() == lVIEW_WIDTH) {
        rcCentre.Right() = rcCentre.Left() + lMaskWidth;
    }
    if (rcCentre.Top() == 0) {
        rcCentre.Top() = rcCentre.Bottom() - lMaskHeight;
    }
    if (rcCentre.Bottom() == lVIEW_HEIGHT) {
        rcCentre.Bottom() = rcCentre.Top() + lMaskHeight;
    }
    const PointCLASS ptCentre = rcCentre.GetCenter();
    const LONG       cx = ptCentre.X();
    const LONG       cy = ptCentre.Y();
    // A factor below 1 would grow or divide by zero: it shows unmagnified.
    const LONG f = std::max<LONG>(iFactor, 1);
    // The distance from the centre to each source edge is divided by f: 200 to 300 about 250 at
    // factor 2 becomes 225 to 275.
    RectCLASS  rcZoom(cx - (cx - rcSource.Left()) / f, cy - (cy - rcSource.Top()) / f,
                      cx + (rcSource.Right() - cx) / f, cy + (rcSource.Bottom() - cy) / f);
    if (rcZoom.Left() < 0) {
        rcZoom.Left() = 0;
    } else if (rcZoom.Right() > lVIEW_WIDTH) {
        rcZoom.Right() = lVIEW_WIDTH;
    }
    if (rcZoom.Top() < 0) {
        rcZoom.Top() = 0;
    } else if (rcZoom.Bottom() > lVIEW_HEIGHT) {
        rcZoom.Bottom() = lVIEW_HEIGHT;
    }
    // Clamping can push an edge past its opposite. For 605 to 615, the right becomes 600 and the
    // left follows, giving width 0 instead of a negative one.
    rcZoom.Top() = std::min(rcZoom.Top(), rcZoom.Bottom());
    rcZoom.Left() = std::min(rcZoom.Left(), rcZoom.Right());
    return rcZoom;
}

Boolean MagnifyFxCLASS::Apply(MediaCLASS& media, BitSurfaceCLASS& bsrfDest, const RectCLASS& rcSource,
                              const RectCLASS& rcDest, const ClipCLASS& clip)
{
    RectCLASS rcS(rcSource);
    RectCLASS rcD(rcDest);
    qfCutAtViewBottom(rcS, rcD, m_rcView);
    const RectCLASS rcZoom = ZoomRect(rcS, m_rcMask, m_iFactor);
    const RectCLASS rcWork = qfWorkRect(rcS, m_rcView);
    // m_bimScaled keeps its pixels between calls, and a blending media would mix with the last
    // picture.
    if (media.GetTransparency().GetMode() == TransparencyCLASS::Trans_BlendColor) {
        Check(m_bimScaled.Color(RgbColorCLASS::Rgb_Black), "m_bimScaled.Color(RgbColorCLASS::Rgb_Black)");
    }
    (void)media.Draw(m_bimScaled.GetBitSurface(), rcZoom, rcWork, ClipCLASS());
    return m_bimScaled.Draw(bsrfDest, rcWork, rcD, clip);
}
