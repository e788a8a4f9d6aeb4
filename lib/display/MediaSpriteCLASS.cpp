/*
 * Passes view port questions to the sprite's current media and lets the cursor move the view port
 * over its picture.
 */
#include "lib/display/MediaSpriteCLASS.h"

MediaSpriteCLASS::MediaSpriteCLASS() : PlacedSpriteCLASS(TRUE, ulDEFAULT_TIME_SCALE) {}

RectCLASS MediaSpriteCLASS::GetViewPort()
{
    MediaCLASS* pMedia = m_CurrMedia();
    return pMedia ? pMedia->GetViewPort() : RectCLASS();
}

RectCLASS MediaSpriteCLASS::GetFullRect()
{
    MediaCLASS* pMedia = m_CurrMedia();
    return pMedia ? pMedia->GetFullRect() : RectCLASS();
}

Boolean MediaSpriteCLASS::FollowCursor(const MilliSecCLASS& msNow, const PointCLASS& ptCursor)
{
    if (!PlacedSpriteCLASS::FollowCursor(msNow, ptCursor))
        return FALSE;
    MediaCLASS* pMedia = m_CurrMedia();
    if (!pMedia || !pMedia->SupportsViewPort())
        return FALSE;
    // The sprite's position becomes the view port's corner while its size is kept. A refusal by
    // SetRect leaves the position as the base class set it.
    const RectCLASS rcView(GetPosition(), pMedia->GetViewPort().GetSize());
    if (!pMedia->SetRect(rcView))
        return FALSE;
    // The media may have held the rectangle inside its picture.
    SetPosition(pMedia->GetRect().GetUpperLeft());
    return TRUE;
}
