#pragma once

#include <functional>

#include "lib/core/PointCLASS.h"
#include "lib/core/RectCLASS.h"

class BitSurfaceCLASS;
class DcCLASS;

// Runs a drawing-interface call on a device context over the surface's
// pixels: the surface's own context, its bitmap selected into a memory
// context, or, for the kinds without a context here (worlds, DIBs,
// DirectDraw surfaces), a 32-bit bitmap that carries rcArea of the surface
// there and back. The call gets the shift to add to destination
// coordinates. FALSE for a picture or an empty surface, or when the call
// answers FALSE; TRUE without a call when rcArea misses the surface.
Boolean qfDrawOnDc(BitSurfaceCLASS& bsrfDest, const RectCLASS& rcArea,
                   const std::function<Boolean(DcCLASS& dc, const PointCLASS& ptShift)>& draw);
