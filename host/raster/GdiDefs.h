#pragma once

#include <cstdint>

#include "host/WinDefs.h"
#include "host/raster/RegionHandles.h"

// The graphics interface's handle types, numbers and records as the imaging
// classes pass them. Written for this system; only the values in use.

namespace host::raster {

using HGDIOBJ = std::uintptr_t;  // any drawing object, 0 for none
using HBITMAP = std::uintptr_t;
using HPEN = std::uintptr_t;
using HFONT = std::uintptr_t;
using HPALETTE = std::uintptr_t;
using COLORREF = std::uint32_t;  // 0x00BBGGRR; 0x01 in the top byte: palette index; 0x02: palette-relative

inline constexpr COLORREF CLR_INVALID = 0xFFFFFFFFu;

// Object types.
inline constexpr std::uint32_t OBJ_PEN = 1;
inline constexpr std::uint32_t OBJ_BRUSH = 2;
inline constexpr std::uint32_t OBJ_DC = 3;
inline constexpr std::uint32_t OBJ_PAL = 5;
inline constexpr std::uint32_t OBJ_FONT = 6;
inline constexpr std::uint32_t OBJ_BITMAP = 7;
inline constexpr std::uint32_t OBJ_REGION = 8;
inline constexpr std::uint32_t OBJ_MEMDC = 10;

// Stock objects (WHITE_BRUSH 0 is in host/WinDefs.h).
inline constexpr int LTGRAY_BRUSH = 1;
inline constexpr int GRAY_BRUSH = 2;
inline constexpr int DKGRAY_BRUSH = 3;
inline constexpr int BLACK_BRUSH = 4;
inline constexpr int NULL_BRUSH = 5;
inline constexpr int WHITE_PEN = 6;
inline constexpr int BLACK_PEN = 7;
inline constexpr int NULL_PEN = 8;
inline constexpr int SYSTEM_FONT = 13;
inline constexpr int DEFAULT_PALETTE = 15;
inline constexpr int SYSTEM_FIXED_FONT = 16;
inline constexpr int kStockObjectCount = 20;

// Brush styles and hatches.
inline constexpr std::uint32_t BS_SOLID = 0;
inline constexpr std::uint32_t BS_NULL = 1;
inline constexpr std::uint32_t BS_HATCHED = 2;
inline constexpr std::uint32_t BS_PATTERN = 3;
inline constexpr int           HS_HORIZONTAL = 0;
inline constexpr int           HS_VERTICAL = 1;
inline constexpr int           HS_FDIAGONAL = 2;
inline constexpr int           HS_BDIAGONAL = 3;
inline constexpr int           HS_CROSS = 4;
inline constexpr int           HS_DIAGCROSS = 5;

// Pen styles.
inline constexpr int PS_SOLID = 0;
inline constexpr int PS_DASH = 1;
inline constexpr int PS_NULL = 5;

// Background modes, mapping mode, stretch mode.
inline constexpr int TRANSPARENT = 1;
inline constexpr int OPAQUE = 2;
inline constexpr int MM_TEXT = 1;
inline constexpr int COLORONCOLOR = 3;

// Drawing modes (binary raster operations of pen and destination).
inline constexpr int R2_BLACK = 1;
inline constexpr int R2_NOT = 6;
inline constexpr int R2_XORPEN = 7;
inline constexpr int R2_NOP = 11;
inline constexpr int R2_COPYPEN = 13;
inline constexpr int R2_WHITE = 16;

// Raster operations of blits: the ternary code in bits 16-23.
inline constexpr std::uint32_t SRCCOPY = 0x00CC0020;
inline constexpr std::uint32_t SRCPAINT = 0x00EE0086;
inline constexpr std::uint32_t SRCAND = 0x008800C6;
inline constexpr std::uint32_t SRCINVERT = 0x00660046;
inline constexpr std::uint32_t NOTSRCCOPY = 0x00330008;
inline constexpr std::uint32_t PATCOPY = 0x00F00021;
inline constexpr std::uint32_t PATINVERT = 0x005A0049;
inline constexpr std::uint32_t DSTINVERT = 0x00550009;
inline constexpr std::uint32_t BLACKNESS = 0x00000042;
inline constexpr std::uint32_t WHITENESS = 0x00FF0062;
// Two ternary codes for a masked blit: foreground (mask 1) in bits 16-23,
// background (mask 0) in bits 24-31.
constexpr std::uint32_t MakeRop4(std::uint32_t fore, std::uint32_t back)
{
    return ((back << 8) & 0xFF000000u) | fore;
}

// Device capabilities.
inline constexpr int HORZRES = 8;
inline constexpr int VERTRES = 10;
inline constexpr int BITSPIXEL = 12;
inline constexpr int PLANES = 14;
inline constexpr int NUMCOLORS = 24;
inline constexpr int RASTERCAPS = 38;
inline constexpr int LOGPIXELSX = 88;
inline constexpr int LOGPIXELSY = 90;
inline constexpr int SIZEPALETTE = 104;
inline constexpr int RC_PALETTE = 0x0100;

struct LOGBRUSH {
    std::uint32_t  lbStyle = BS_SOLID;
    COLORREF       lbColor = 0;
    std::uintptr_t lbHatch = 0;  // hatch style, or the pattern bitmap
};

struct LOGPEN {
    std::uint32_t lopnStyle = PS_SOLID;
    POINT         lopnWidth;
    COLORREF      lopnColor = 0;
};

struct BITMAP {
    std::int32_t  bmType = 0;
    std::int32_t  bmWidth = 0;
    std::int32_t  bmHeight = 0;
    std::int32_t  bmWidthBytes = 0;
    std::uint16_t bmPlanes = 1;
    std::uint16_t bmBitsPixel = 0;
    void*         bmBits = nullptr;
};

constexpr COLORREF RGB(std::uint32_t r, std::uint32_t g, std::uint32_t b)
{
    return (r & 0xFFu) | ((g & 0xFFu) << 8) | ((b & 0xFFu) << 16);
}

}  // namespace host::raster
