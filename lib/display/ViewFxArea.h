#pragma once

#include "lib/core/RectCLASS.h"

// The view the magnify and colour-mask effects work in: 600 by 240.
inline constexpr LONG lVIEW_WIDTH = 600;
inline constexpr LONG lVIEW_HEIGHT = 240;

// Cuts both rectangles by how far the source reaches below the view's
// bottom (never above their tops).
void qfCutAtViewBottom(RectCLASS& rcSource, RectCLASS& rcDest, const RectCLASS& rcView);

// The source moved to the origin, one pixel further right or down where it
// touches the view's right or bottom edge (the margin of the work image).
RectCLASS qfWorkRect(const RectCLASS& rcSource, const RectCLASS& rcView);

// The effect rectangle grown by one pixel right and down.
RectCLASS qfActualRect(const RectCLASS& rcFx);
