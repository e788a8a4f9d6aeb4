#pragma once

#include "lib/core/Types.h"

// The plain geometry records that the window manager and the media layer
// exchange with the geometry values. Our own definitions, laid out as those
// services expect them; RectCLASS, PointCLASS and SizeCLASS convert to and
// from them.

// The window manager's rectangle: four signed 32-bit edges; right and bottom
// lie outside the rectangle.
struct WmRect {
    LONG left;
    LONG top;
    LONG right;
    LONG bottom;
};

// The window manager's point.
struct WmPoint {
    LONG x;
    LONG y;
};

// The window manager's extent.
struct WmSize {
    LONG cx;
    LONG cy;
};

// The media layer's 16-bit rectangle; note the order top, left, bottom, right.
struct MediaRect16 {
    SHORT top;
    SHORT left;
    SHORT bottom;
    SHORT right;
};

// The media layer's 16-bit point: vertical first, then horizontal.
struct MediaPoint16 {
    SHORT v;
    SHORT h;
};

static_assert(sizeof(WmRect) == 16 && sizeof(WmPoint) == 8 && sizeof(WmSize) == 8);
static_assert(sizeof(MediaRect16) == 8 && sizeof(MediaPoint16) == 4);
