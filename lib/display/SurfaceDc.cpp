/*
 * Runs a drawing callback against a surface through a GDI device context. A surface with its own
 * context is used directly, and a bitmap surface is selected into a temporary context. Three other
 * kinds go through a 32-bit working bitmap that is filled from the surface, drawn on and copied
 * back.
 */
#include "lib/display/SurfaceDc.h"

#include "lib/display/BitSurfaceCLASS.h"
#include "lib/display/SurfaceOver.h"
#include "lib/display/TransparencyCLASS.h"
#include "lib/imaging/DcCLASS.h"
#include "lib/imaging/DdbCLASS.h"

namespace {

Boolean DrawOnBitmap(DdbCLASS& ddb, const PointCLASS& ptShift,
                     const std::function<Boolean(DcCLASS& dc, const PointCLASS& ptShift)>& draw)
{
    ScreenDcCLASS dc;
    const HGDIOBJ hOld = dc.SelectObject(static_cast<HGDIOBJ>(ddb.GetHBITMAP()));
    if (hOld == 0) {
        return FALSE;
    }
    // The result is held so that the old bitmap can be selected back before dc is destroyed.
    const Boolean bDrawn = draw(dc, ptShift);
    (void)dc.SelectObject(hOld);
    return bDrawn;
}

}  // namespace

Boolean qfDrawOnDc(BitSurfaceCLASS& bsrfDest, const RectCLASS& rcArea,
                   const std::function<Boolean(DcCLASS& dc, const PointCLASS& ptShift)>& draw)
{
    // The two direct cases pass a zero shift and do not apply rcArea, so nothing here confines
    // draw to it.
    switch (bsrfDest.GetSurfaceType()) {
    case PixBuf_Dc: {
        DcCLASS* pDc = bsrfDest.GetDc();
        return pDc != nullptr && draw(*pDc, PointCLASS(0, 0));
    }
    case PixBuf_Ddb: {
        DdbCLASS* pDdb = bsrfDest.GetDdb();
        return pDdb != nullptr && DrawOnBitmap(*pDdb, PointCLASS(0, 0), draw);
    }
    case PixBuf_GWorld:
    case PixBuf_Dib:
    case PixBuf_DDrawSurface:
        break;
    default:
        return FALSE;
    }

    const RectCLASS rcWork = rcArea & bsrfDest.GetRect();
    // An area wholly off the surface counts as success, and draw is not called.
    if (rcWork.IsEmpty()) {
        return TRUE;
    }
    RectCLASS rcAtOrigin(rcWork);
    rcAtOrigin.MoveToOrigin();
    DdbCLASS ddbWork;
    if (!ddbWork.CreateBitmapIndirect(rcAtOrigin, BppCLASS(BppCLASS::Bits_32))) {
        return FALSE;
    }
    // Written in place although the temporary surface counts as a sharer.
    ddbWork.SetSharedWrite(TRUE);
    return qfWithSurfaceOver(ddbWork, [&](BitSurfaceCLASS& bsrfWork) {
        const TransparencyCLASS tpNone;
        // Copying in first keeps the pixels that draw leaves alone. The shift maps surface to
        // bitmap coordinates: with rcWork at left 30, top 20, point (35,25) lands at (5,5). If
        // draw fails, the copy back is skipped.
        return bsrfDest.BlastTo(bsrfWork, rcWork, rcAtOrigin, ClipCLASS(), tpNone) &&
               DrawOnBitmap(ddbWork, PointCLASS(-rcWork.Left(), -rcWork.Top()), draw) &&
               bsrfWork.BlastTo(bsrfDest, rcAtOrigin, rcWork, ClipCLASS(), tpNone);
    });
}
