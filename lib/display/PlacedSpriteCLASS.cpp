/*
 * Moves a sprite with the mouse by comparing the cursor with the sprite position plus a stored hot
 * spot, and repositioning only when they differ.
 */
#include "lib/display/PlacedSpriteCLASS.h"

PlacedSpriteCLASS::PlacedSpriteCLASS(Boolean bFollowCursor, ULONG ulTimeScale)
    : SpriteCLASS(ulTimeScale), m_bFollowCursor(bFollowCursor)
{
}

void PlacedSpriteCLASS::Unload()
{
    m_ptHotSpot = PointCLASS();
    m_bFollowCursor = FALSE;
    SpriteCLASS::Unload();
}

Boolean PlacedSpriteCLASS::FollowCursor(const MilliSecCLASS& /*msNow*/, const PointCLASS& ptCursor)
{
    if (!m_bFollowCursor)
        return FALSE;
    const PointCLASS ptPos = GetPosition();
    if (PointCLASS(ptPos.X() + m_ptHotSpot.X(), ptPos.Y() + m_ptHotSpot.Y()) == ptCursor)
        return FALSE;
    // With hot spot (4, 4), a cursor at (100, 50) gives position (96, 46).
    SetPosition(PointCLASS(ptCursor.X() - m_ptHotSpot.X(), ptCursor.Y() - m_ptHotSpot.Y()));
    return TRUE;
}
