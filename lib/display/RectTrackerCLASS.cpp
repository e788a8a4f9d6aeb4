/*
 * Draws a rectangle outline with a pen and brush directly on the device context of the destination
 * surface. The setters for single settings store the value, rebuild the pen when its style, width
 * or colour changes, and invalidate so that a later render shows the result. Draw selects the
 * stored pen and brush and outlines either the caller's rectangle or the grown tracked one.
 * Loading, depth changes and image extraction answer FALSE, since no pixels are kept.
 */
#include "lib/display/RectTrackerCLASS.h"

#include "host/raster/Gdi.h"
#include "lib/core/AssertFailed.h"
#include "lib/display/BitSurfaceCLASS.h"
#include "lib/display/SurfaceDc.h"
#include "lib/display/TransparencyCLASS.h"
#include "lib/imaging/DcCLASS.h"

RectTrackerCLASS::RectTrackerCLASS()
{
    (void)m_brush.LoadStock(host::raster::NULL_BRUSH);
    m_RecreatePen();
}

RectTrackerCLASS::RectTrackerCLASS(const RectCLASS& rc) : RectTrackerCLASS()
{
    (void)SetRect(rc);
}

RectTrackerCLASS::~RectTrackerCLASS()
{
    m_DeletePen();
}

void RectTrackerCLASS::m_DeletePen()
{
    // Zero stands for no pen. Clearing the handle after deletion keeps a later call, such as the
    // destructor's, from deleting the same pen again.
    if (m_hPen != 0) {
        Check(DcCLASS::DeleteObject(static_cast<HGDIOBJ>(m_hPen)), "::DeleteObject((HGDIOBJ)m_hPen)");
        m_hPen = 0;
    }
}

void RectTrackerCLASS::m_RecreatePen()
{
    // Style, width and colour are fixed when a pen is created, so a change needs a new pen, and
    // the old handle must be deleted before it is overwritten.
    m_DeletePen();
    m_hPen = host::raster::GetGdi().CreatePen(static_cast<int>(m_ulPenStyle), static_cast<int>(m_ulPenWidth),
                                              m_rgbColor.GetCOLORREF());
}

Boolean RectTrackerCLASS::LoadResource(ULONG ulResourceId, const ResourceTypeCLASS& rtType)
{
    (void)ulResourceId;
    (void)rtType;
    return FALSE;
}

Boolean RectTrackerCLASS::Load(const FileSpecCLASS& fsFile)
{
    (void)fsFile;
    return FALSE;
}

Boolean RectTrackerCLASS::Load(FileCLASS& file, ULONG ulExtra, PixBufType eType)
{
    (void)file;
    (void)ulExtra;
    (void)eType;
    return FALSE;
}

Boolean RectTrackerCLASS::Load(const FileSpecCLASS& fsFile, PixBufType eType)
{
    (void)fsFile;
    (void)eType;
    return FALSE;
}

Boolean RectTrackerCLASS::SetRect(const RectCLASS& rc)
{
    // Invalidated before and after the change, so that a shrinking rectangle also gets its old
    // area redrawn.
    Invalidate();
    m_rcTrack = rc;
    // A rectangle of (20, 30, 120, 90) is kept as (0, 0, 100, 60).
    m_rcTrack.MoveToOrigin();
    Invalidate();
    return TRUE;
}

RectCLASS RectTrackerCLASS::GetDrawRect()
{
    // A tracked (0, 0, 100, 60) gives (-1, -1, 101, 61).
    const RectCLASS rcDraw(m_rcTrack.Left() - 1, m_rcTrack.Top() - 1, m_rcTrack.Right() + 1,
                           m_rcTrack.Bottom() + 1);
    return rcDraw.GetArea() == 0 ? RectCLASS() : rcDraw;
}

Boolean RectTrackerCLASS::SetBpp(const BppCLASS& bpp)
{
    (void)bpp;
    return FALSE;
}

TransparencyCLASS RectTrackerCLASS::GetTransparency()
{
    // The key colour is the background colour, so it is changed through SetBackgroundColor;
    // SetTransparency refuses.
    return TransparencyCLASS(m_rgbBackground);
}

Boolean RectTrackerCLASS::SetTransparency(const TransparencyCLASS& trans)
{
    (void)trans;
    return FALSE;
}

Boolean RectTrackerCLASS::GetImage(BitImageCLASS& bimgDest, const MediaTimeCLASS& mtTime)
{
    (void)bimgDest;
    (void)mtTime;
    return FALSE;
}

Boolean RectTrackerCLASS::Draw(BitSurfaceCLASS& bsrfDest, const RectCLASS& rcSource, const RectCLASS& rcDest,
                               const ClipCLASS& clip)
{
    (void)clip;
    const RectCLASS rcOutline = rcSource.IsNull() && rcDest.IsNull() ? GetDrawRect() : rcDest;
    return qfDrawOnDc(bsrfDest, rcOutline, [&](DcCLASS& dc, const PointCLASS& ptShift) {
        RectCLASS rcShifted(rcOutline);
        // Clip region and outline share the shifted rectangle, so whatever a wide pen paints
        // outside it is cut off.
        rcShifted.Offset(ptShift);
        (void)dc.SelectClipRgn(RegionCLASS(rcShifted));
        // The previous pen and brush are selected again before the lambda returns, because a pen
        // must not be deleted while selected and a later setter may delete this one.
        const HGDIOBJ hOldPen = dc.SelectObject(static_cast<HGDIOBJ>(m_hPen));
        const HGDIOBJ hOldBrush = dc.SelectObject(m_brush);
        (void)dc.SetBkMode(m_bOpaqueBackground ? host::raster::OPAQUE : host::raster::TRANSPARENT);
        if (m_bOpaqueBackground) {
            (void)dc.SetBkColor(m_rgbBackground);
        }
        (void)dc.Rectangle(rcShifted);
        (void)dc.SelectObject(hOldBrush);
        (void)dc.SelectObject(hOldPen);
        (void)dc.SelectClipRgn();
        return TRUE;
    });
}

void RectTrackerCLASS::SetPenStyle(ULONG ulPenStyle)
{
    m_ulPenStyle = ulPenStyle;
    m_RecreatePen();
    Invalidate();
}

void RectTrackerCLASS::SetPenWidth(ULONG ulPenWidth)
{
    m_ulPenWidth = ulPenWidth;
    m_RecreatePen();
    Invalidate();
}

void RectTrackerCLASS::SetColor(const RgbColorCLASS& rgb)
{
    m_rgbColor = rgb;
    m_RecreatePen();
    Invalidate();
}

void RectTrackerCLASS::SetBackgroundColor(const RgbColorCLASS& rgb)
{
    m_rgbBackground = rgb;
    Invalidate();
}

void RectTrackerCLASS::SetOpaqueBackground(Boolean bOpaque)
{
    if (bOpaque != m_bOpaqueBackground) {
        m_bOpaqueBackground = bOpaque;
        Invalidate();
    }
}

void RectTrackerCLASS::SetBrush(const BrushCLASS& brush)
{
    m_brush = brush;
    Invalidate();
}

void RectTrackerCLASS::SetDefaults()
{
    m_ulPenStyle = host::raster::PS_DASH;
    m_ulPenWidth = 1;
    m_rgbColor = RgbColorCLASS::Rgb_White;
    m_RecreatePen();
    m_rgbBackground = RgbColorCLASS::Rgb_Black;
    m_bOpaqueBackground = FALSE;
    (void)m_brush.LoadStock(host::raster::NULL_BRUSH);
}
