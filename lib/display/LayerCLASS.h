#pragma once

#include <vector>

#include "lib/core/RectCLASS.h"
#include "lib/core/RootCLASS.h"
#include "lib/platform/RegionCLASS.h"

class BitSurfaceCLASS;
class DrawSurfaceCLASS;
class MediaCLASS;
class MilliSecCLASS;
class PointCLASS;

// One layer of a draw surface: it collects its dirty area, says whether it
// hides everything behind it, lets its contents advance and draws them.
// Coordinates are the draw surface's. A layer never owns its media.
class LayerCLASS : public RootCLASS {
public:
    Boolean Test() override { return TRUE; }
    virtual ~LayerCLASS() = default;

    // Adds a rectangle to the layer's own dirty area.
    virtual void AddDirty(const RectCLASS& rc) = 0;
    // Forgets all dirty state of the layer and its contents.
    virtual void Validate() = 0;
    // Adds everything that must be redrawn to the clip; TRUE when anything was.
    virtual Boolean GetDirtyClip(ClipCLASS& clip) = 0;
    // Adds the whole area the contents cover to the clip; TRUE when any.
    virtual Boolean   GetArea(ClipCLASS& clip) = 0;
    virtual Boolean   IsOpaque() { return FALSE; }
    virtual Boolean   SetOpaque(Boolean /*bOpaque*/) { return FALSE; }
    virtual ClipCLASS GetClip() { return ClipCLASS(); }
    virtual Boolean   Delete(MediaCLASS* /*pMedia*/, const PointCLASS& /*pt*/) { return FALSE; }
    virtual Boolean   Delete(MediaCLASS* /*pMedia*/) { return FALSE; }
    virtual ULONG     GetCount() { return 0; }
    virtual ULONG     GetKBytes() { return 0; }
    // Called once per composition with the current time.
    virtual void Update(const MilliSecCLASS& msNow) = 0;
    // Draws the contents into the draw surface's off-screen surface, within the clip.
    virtual void Draw(DrawSurfaceCLASS* pSurface, const ClipCLASS& clip) = 0;
    // Appends the rectangles that drawing the layer into the destination
    // certainly paints over, whatever lies beneath; TRUE when any. The draw
    // surface leaves them unfilled, so a layer answers only what is certain.
    virtual Boolean GetCover(const BitSurfaceCLASS& /*bsrfDest*/, std::vector<RectCLASS>& /*arrRects*/) { return FALSE; }

protected:
    LayerCLASS() = default;
    LayerCLASS(const LayerCLASS&) = default;
    LayerCLASS& operator=(const LayerCLASS&) = default;
};
