#pragma once

#include "engine/kernel/EngineElementCLASS.h"
#include "lib/display/PlacedSpriteCLASS.h"

// The engine cursor element (kind 21): for now only the standing one that
// start-up makes, with its marker word (1: a standing cursor, never
// replaced by a tool's). Owned by its creator until its activation, then by
// the controller. Main thread only.
class EngineCursorCLASS final : public EngineElementCLASS {
public:
    static constexpr ULONG ulSTANDING_MARKER = 1;

    LONG  GetKind() const override { return Kind_Cursor; }
    void  SetMarker(ULONG ulMarker) { m_ulMarker = ulMarker; }
    ULONG GetMarker() const { return m_ulMarker; }
    // The cursor's picture, following the mouse once shown.
    PlacedSpriteCLASS& GetSprite() { return m_sprite; }

private:
    PlacedSpriteCLASS m_sprite{FALSE, 1000};
    ULONG             m_ulMarker = 0;
};
