#pragma once

#include "host/WinDefs.h"
#include "host/quickdraw/QuickDraw.h"
#include "host/raster/DirectDraw.h"
#include "host/raster/GdiDefs.h"
#include "lib/core/Types.h"

// The drawing interface's handle types and records under the names the
// imaging classes use them by.
using host::HBRUSH;
using host::HDC;
using host::HRGN;
using host::HWND;
using host::raster::COLORREF;
using host::raster::HBITMAP;
using host::raster::HFONT;
using host::raster::HGDIOBJ;
using host::raster::HPALETTE;
using host::raster::HPEN;
using host::raster::LOGBRUSH;

using host::RGBColor;  // the picture interface's colour: 16 bits per channel

// The display interface's pixel format record, as the pixel-format rules
// read it.
using host::raster::DDPF_ALPHA;
using host::raster::DDPF_ALPHAPIXELS;
using host::raster::DDPF_RGB;
using host::raster::DDPIXELFORMAT;
