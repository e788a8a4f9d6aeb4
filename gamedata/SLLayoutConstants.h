#pragma once

#include "lib/core/RectCLASS.h"
#include "lib/core/Types.h"

// Screen-layout values of the 640 by 480 game screen, for the code that
// places things on it: the whole screen, the view band from y 90 to 330
// with 20 pixels cut off at each side, and three columns of that band.
inline const RectCLASS rcSCREEN(0, 0, 640, 480);
inline const RectCLASS rcVIEW_INSET(20, 90, 620, 330);
inline const RectCLASS rcVIEW_LEFT(0, 90, 140, 330);
inline const RectCLASS rcVIEW_RIGHT(500, 90, 640, 330);
inline const RectCLASS rcVIEW_CENTER(260, 90, 380, 330);

// The layer depth of interface items, the front-most layer.
inline constexpr ULONG zoLAYER_255 = 255;
