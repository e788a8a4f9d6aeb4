/*
 * Supplies the default behaviour of an image effect: it gathers the area to redraw and leaves the
 * drawing to the media. The pixel-buffer and window forms of Apply wrap their target in a surface
 * and call the virtual surface form, so an effect that overrides that one form serves all three
 * targets.
 */
#include "lib/display/FxCLASS.h"

#include "lib/display/MediaCLASS.h"
#include "lib/display/SurfaceOver.h"

Boolean FxCLASS::SetRect(const RectCLASS& rc)
{
    // Neither the old area nor the new one becomes dirty here; a caller that wants them redrawn
    // has to add them.
    m_rcFx = rc;
    return TRUE;
}

Boolean FxCLASS::AddDirty(const RegionCLASS& rgn)
{
    if (rgn.IsNull() || rgn.GetBoundRect().IsEmpty()) {
        return TRUE;
    }
    return m_clipDirty.Add(ClipCLASS(rgn));
}

Boolean FxCLASS::AddDirty(const RectCLASS& rc)
{
    if (rc.IsEmpty()) {
        return TRUE;
    }
    return m_clipDirty.Add(rc);
}

Boolean FxCLASS::GetDirtyClip(ClipCLASS& clip)
{
    if (!IsDirty()) {
        return FALSE;
    }
    // Reading does not clear the dirty area; it stays until Validate.
    clip |= m_clipDirty;
    return TRUE;
}

Boolean FxCLASS::Apply(MediaCLASS& media, PixelBufferCLASS& pbDest, const RectCLASS& rcSource,
                       const RectCLASS& rcDest, const ClipCLASS& clip)
{
    return qfWithSurfaceOver(
        pbDest, [&](BitSurfaceCLASS& bsrf) { return Apply(media, bsrf, rcSource, rcDest, clip); });
}

Boolean FxCLASS::Apply(MediaCLASS& media, WindowCLASS& wnd, const RectCLASS& rcSource, const RectCLASS& rcDest,
                       const ClipCLASS& clip)
{
    return qfWithSurfaceOver(wnd,
                             [&](BitSurfaceCLASS& bsrf) { return Apply(media, bsrf, rcSource, rcDest, clip); });
}

Boolean FxCLASS::Apply(MediaCLASS& media, BitSurfaceCLASS& bsrfDest, const RectCLASS& rcSource,
                       const RectCLASS& rcDest, const ClipCLASS& clip)
{
    if (!media.SupportsDraw()) {
        return FALSE;
    }
    return media.Draw(bsrfDest, rcSource, rcDest, clip);
}
