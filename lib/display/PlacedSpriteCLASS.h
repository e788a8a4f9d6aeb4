#pragma once

#include "lib/display/SpriteCLASS.h"

// A sprite that can follow the mouse cursor, keeping its hot spot (a point
// of its picture) under the cursor. The engine's cursor and icons hold
// one. Main thread only.
class PlacedSpriteCLASS : public SpriteCLASS {
public:
    PlacedSpriteCLASS(Boolean bFollowCursor, ULONG ulTimeScale);
    ~PlacedSpriteCLASS() override = default;

    Boolean Test() override { return TRUE; }
    // Clears the hot spot and the follow flag, then unloads the sprite.
    void Unload() override;

    Boolean IsFollowingCursor() override { return m_bFollowCursor; }
    // Moves the sprite so that its hot spot is at the cursor; FALSE when it
    // does not follow the cursor or is already there.
    Boolean FollowCursor(const MilliSecCLASS& msNow, const PointCLASS& ptCursor) override;

    Boolean GetFollowCursor() const { return m_bFollowCursor; }
    // The flag word the sprite was made with: whether it follows the cursor.
    void       SetFlagWord(Boolean bFollowCursor) { m_bFollowCursor = bFollowCursor; }
    PointCLASS GetHotSpot() const { return m_ptHotSpot; }
    void       SetHotSpot(const PointCLASS& pt) { m_ptHotSpot = pt; }

private:
    PointCLASS m_ptHotSpot;      // stays under the cursor
    Boolean    m_bFollowCursor;  // moves with the cursor on Idle
};
