#pragma once

#include "host/WinDefs.h"
#include "host/quickdraw/QuickDraw.h"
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

// A DirectDraw pixel format record, as far as the pixel-format rules read it.
struct DDPIXELFORMAT {
    DWORD dwSize;
    DWORD dwFlags;
    DWORD dwFourCC;
    DWORD dwRGBBitCount;
    DWORD dwRBitMask;
    DWORD dwGBitMask;
    DWORD dwBBitMask;
    DWORD dwRGBAlphaBitMask;
};
inline constexpr DWORD DDPF_ALPHAPIXELS = 0x00000001;
inline constexpr DWORD DDPF_ALPHA = 0x00000002;
inline constexpr DWORD DDPF_RGB = 0x00000040;
