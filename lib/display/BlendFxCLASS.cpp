/*
 * Draws a media through a blend colour, by one of two paths. Apply works out where the media lands
 * on the destination, stops if the clip leaves nothing of it, and then picks the path from the
 * media's transparency mode. The opaque path blackens the destination and draws over it once; the
 * masked path composes off screen and copies the result back through a mask of the media's shape.
 */
#include "lib/display/BlendFxCLASS.h"

#include "lib/core/AssertFailed.h"
#include "lib/display/BitImageCLASS.h"
#include "lib/display/MediaCLASS.h"

BlendFxCLASS::BlendFxCLASS(const RectCLASS& rcFx, const RgbColorCLASS& rgbBlend) : FxCLASS(rcFx)
{
    m_transBlend.LoadColor(rgbBlend);
}

Boolean BlendFxCLASS::Apply(MediaCLASS& media, BitSurfaceCLASS& bsrfDest, const RectCLASS& rcSource,
                            const RectCLASS& rcDest, const ClipCLASS& clip)
{
    // The media's area on the destination, within the caller's clip.
    RectCLASS rcMedia = media.GetRect();
    // Moves the media from source to destination coordinates: with rcSource starting at 10 and
    // rcDest at 110, it shifts by 100.
    rcMedia.Offset(PointCLASS(rcDest.Left() - rcSource.Left(), rcDest.Top() - rcSource.Top()));
    ClipCLASS clipWork(rcMedia);
    if (!clip.IsNull()) {
        clipWork &= clip;
    }
    if (clipWork.IsEmpty()) {
        return FALSE;
    }
    // The choice sticks for later calls, even if the media's transparency changes. A call the clip
    // rejects above leaves it open.
    if (m_eSource == SourceKind::Unknown) {
        m_eSource = media.GetTransparency().GetMode() == TransparencyCLASS::Trans_None ? SourceKind::Opaque
                                                                                       : SourceKind::Masked;
    }
    if (m_eSource == SourceKind::Opaque) {
        return m_ApplyOpaque(media, bsrfDest, rcSource, rcDest, clip);
    }
    return m_ApplyMasked(media, bsrfDest, rcSource, rcDest, clip, clipWork);
}

Boolean BlendFxCLASS::m_ApplyOpaque(MediaCLASS& media, BitSurfaceCLASS& bsrfDest, const RectCLASS& rcSource,
                                    const RectCLASS& rcDest, const ClipCLASS& clip)
{
    // The blend is set on a local image, so the media keeps its own transparency.
    BitImageCLASS bimSourceCopy(media.GetBitSurface());
    Check(bimSourceCopy.SetTransparency(m_transBlend), "bimSourceCopy.SetTransparency(m_transBlend)");
    RectCLASS rcIntersect(rcDest);
    if (!clip.IsNull()) {
        rcIntersect &= clip.GetRegion().GetBoundRect();
    }
    // Black under the blend only where the caller lets it draw: the clip's
    // bounds can take in pixels outside the clip.
    Check(bsrfDest.Color(RgbColorCLASS::Rgb_Black, rcIntersect, clip),
          "bsrfDest.Color(RgbColorCLASS::Rgb_Black,rcIntersect)");
    return bimSourceCopy.Draw(bsrfDest, rcSource, rcDest, clip);
}

Boolean BlendFxCLASS::m_ApplyMasked(MediaCLASS& media, BitSurfaceCLASS& bsrfDest, const RectCLASS& rcSource,
                                    const RectCLASS& rcDest, const ClipCLASS& clip, const ClipCLASS& clipWork)
{
    ClipCLASS clipSource(clipWork);
    // The reverse of the shift in Apply, because both work images below use source coordinates.
    clipSource.Offset(PointCLASS(rcSource.Left() - rcDest.Left(), rcSource.Top() - rcDest.Top()));
    BitSurfaceCLASS&        bsrfMedia = media.GetBitSurface();
    const TransparencyCLASS tpNone;

    // The background under the media with the media blended in.
    BitImageCLASS bimBlend;
    // Order matters: the background must be in place before the media is blended over it.
    Check(bimBlend.LoadColor(RgbColorCLASS::Rgb_Black, rcSource), "bimBlend.LoadColor(RgbColorCLASS::Rgb_Black,rcSource)");
    (void)bsrfDest.BlastTo(bimBlend.GetBitSurface(), rcDest, rcSource, clipSource, tpNone);
    (void)bsrfMedia.BlastTo(bimBlend.GetBitSurface(), rcSource, rcSource, clipSource, m_transBlend);

    // The media's shape printed on white, as a mono mask.
    BitImageCLASS bimMask;
    // Pixels that the media's own transparency leaves undrawn stay white, which keeps them apart
    // from the shape.
    Check(bimMask.LoadColor(RgbColorCLASS::Rgb_White, rcSource), "bimMask.LoadColor(RgbColorCLASS::Rgb_White,rcSource)");
    (void)bsrfMedia.BlastTo(bimMask.GetBitSurface(), rcSource, rcSource, clipSource, media.GetTransparency());
    const TransparencyCLASS tpShape(bimMask.GetBitSurface(), TRUE);

    (void)bimBlend.GetBitSurface().BlastTo(bsrfDest, rcSource, rcDest, clip, tpShape);
    return TRUE;
}
