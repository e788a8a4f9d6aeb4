/*
 * Prepares a solid-colour image cut to a mask's shape once, at construction, and draws that image
 * at each Apply without looking at the media.
 */
#include "lib/display/ColorMaskFxCLASS.h"

#include "lib/core/AssertFailed.h"
#include "lib/display/ViewFxArea.h"

ColorMaskFxCLASS::ColorMaskFxCLASS(const RectCLASS& rcFx, const RectCLASS& rcView, BitImageCLASS& bimMask,
                                   const RgbColorCLASS& rgbEffect)
    : FxCLASS(rcFx), m_rcView(rcView)
{
    // Only the member's bottom is replaced, whatever bottom the caller's view had; the drawing
    // below cuts against this value.
    m_rcView.Bottom() = lVIEW_HEIGHT;
    const RectCLASS rcActual = qfActualRect(rcFx);
    Check(m_bimEffect.LoadColor(rgbEffect, rcActual), "m_bimEffect.LoadColor(rgbEffect,rcActual)");
    TransparencyCLASS transMask;
    Check(transMask.Load(bimMask.GetBitSurface(), FALSE), "transMask.Load(bimMask.GetBitSurface(),((Boolean)0))");
    Check(m_bimEffect.SetTransparency(transMask), "m_bimEffect.SetTransparency(transMask)");
}

Boolean ColorMaskFxCLASS::Apply(MediaCLASS& media, BitSurfaceCLASS& bsrfDest, const RectCLASS& rcSource,
                                const RectCLASS& rcDest, const ClipCLASS& clip)
{
    (void)media;
    RectCLASS rcS(rcSource);
    RectCLASS rcD(rcDest);
    // The cut works on copies and comes first, so that qfWorkRect is given the source already
    // shortened.
    qfCutAtViewBottom(rcS, rcD, m_rcView);
    return m_bimEffect.Draw(bsrfDest, qfWorkRect(rcS, m_rcView), rcD, clip);
}
