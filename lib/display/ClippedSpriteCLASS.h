#pragma once

#include "lib/display/PlacedSpriteCLASS.h"

// A placed sprite that never draws outside a clip rectangle of its own; the
// rectangle may change at any time and holds from the next drawing. The
// camera tool uses one. Main thread only.
class ClippedSpriteCLASS final : public PlacedSpriteCLASS {
public:
    ClippedSpriteCLASS(Boolean bFollowCursor, const RectCLASS& rcClip, ULONG ulTimeScale);
    ~ClippedSpriteCLASS() override = default;

    Boolean Test() override { return TRUE; }
    using SpriteCLASS::Draw;
    // Draws through the given clip intersected with the clip rectangle, or
    // through the rectangle alone when the given clip is empty.
    Boolean Draw(BitSurfaceCLASS& bsrfDest, const RectCLASS& rcSource, const RectCLASS& rcDest,
                 const ClipCLASS& clip) override;

    void      SetClipRect(const RectCLASS& rc) { m_rcClip = rc; }
    RectCLASS GetClipRect() const { return m_rcClip; }

private:
    RectCLASS m_rcClip;  // compositor coordinates
};
