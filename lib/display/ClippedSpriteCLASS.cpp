/*
 * Draws a sprite through the caller's clip narrowed to the sprite's own rectangle, which is read
 * again at each draw, so a new rectangle needs no redraw logic here.
 */
#include "lib/display/ClippedSpriteCLASS.h"

ClippedSpriteCLASS::ClippedSpriteCLASS(Boolean bFollowCursor, const RectCLASS& rcClip, ULONG ulTimeScale)
    : PlacedSpriteCLASS(bFollowCursor, ulTimeScale), m_rcClip(rcClip)
{
}

Boolean ClippedSpriteCLASS::Draw(BitSurfaceCLASS& bsrfDest, const RectCLASS& rcSource, const RectCLASS& rcDest,
                                 const ClipCLASS& clip)
{
    ClipCLASS clipUsed(m_rcClip);
    if (!clip.IsEmpty())
        clipUsed = clip & m_rcClip;
    return SpriteCLASS::Draw(bsrfDest, rcSource, rcDest, clipUsed);
}
