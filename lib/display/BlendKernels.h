#pragma once

#include "host/WinDefs.h"
#include "host/raster/Region.h"
#include "lib/imaging/PixelFormatCLASS.h"

// The system's own alpha blending: one kernel per pair of the eight 16-,
// 24- and 32-bit pixel layouts (the 5-5-5 one once per byte order), and walks that visit the destination pixels
// inside a region and call the kernel with a weight from a constant, an
// 8-bit mask or the source's alpha byte. Stateless; any thread, on pixels
// the caller owns for the call.

// One pixel of a source layout blended into one pixel of a destination
// layout: w is the source's share (0 to 255), iw is 255 - w. 0 leaves the
// destination pixel unwritten, 255 copies the source colour, anything else
// mixes each channel as (s * w + d * iw) >> 8. 16-bit pixels are
// little-endian words with channels widened by shifts; a destination's
// alpha byte and the unused bit of a 5-5-5 pixel are never written (that
// bit is where the format holds it: the top bit of the second byte, or of
// the first for RGB_555_BE). The walks' row loops give every pixel the
// bytes the kernel gives it, at every kernel level (host/raster/BlitLevel.h).
using BlendPixelFn = void (*)(const BYTE* pbySrc, BYTE* pbyDst, ULONG ulW, ULONG ulIW);

// The kernel for a pair of formats; null when either side is not one of
// the 16-, 24- or 32-bit formats.
BlendPixelFn qfGetBlendKernel(PixelFormatCLASS::Format eSrc, PixelFormatCLASS::Format eDst);

// The red, green and blue of one pixel as the kernels read it (16-bit
// channels widened by shifts); FALSE for a format without a kernel.
Boolean qfDecodeBlendPixel(PixelFormatCLASS::Format eFormat, const BYTE* pbyPixel, ULONG& ulRed, ULONG& ulGreen,
                           ULONG& ulBlue);

// The offset of the alpha byte of a 32-bit format (0 for ARGB and ABGR, 3
// for BGRA and RGBA); -1 for formats without one.
LONG qfAlphaByteOffset(PixelFormatCLASS::Format eFormat);

// Step i of a ramp of n steps from s to e: i * (e - s) / n + s, truncating
// towards zero, modulo 256; n = 0 gives s.
BYTE qfAlphaRampValue(LONG lStep, LONG lSteps, BYTE byStart, BYTE byEnd);

// A map of pixels as the walks address them: the first byte of row 0,
// the row length and the size.
struct BlendMapCLASS {
    BYTE*                    pbyBase = nullptr;
    ULONG                    ulRowBytes = 0;
    LONG                     lWidth = 0;
    LONG                     lHeight = 0;
    PixelFormatCLASS::Format eFormat = PixelFormatCLASS::Undefined;
};

// What one walk needs: the kernel, the first pixel of each rectangle, row
// lengths and pixel sizes, the destination rectangle with the region in
// destination pixel coordinates, and the weight source.
struct BlendWalkCLASS {
    BlendPixelFn        pfnKernel = nullptr;
    host::RECT          rcDst;              // the pixels the walk may visit
    const BYTE*         pbySrc = nullptr;   // pixel of the source under rcDst's top-left
    BYTE*               pbyDst = nullptr;   // pixel at rcDst's top-left
    const BYTE*         pbyMask = nullptr;  // mask byte under rcDst's top-left (mask walks)
    ULONG               ulSrcRowBytes = 0;
    ULONG               ulDstRowBytes = 0;
    ULONG               ulMaskRowBytes = 0;
    ULONG               ulSrcBytes = 0;  // bytes per pixel
    ULONG               ulDstBytes = 0;
    ULONG               ulWeight = 0;       // constant walks
    LONG                lAlphaOffset = -1;  // source-alpha walks
    const host::Region* pRegion = nullptr;  // destination pixel coordinates; null: all of rcDst
};

// The six walks: constant weight, mask byte, or source alpha; over the
// region's bounding box (rectangular walks) or its exact area. TRUE when
// the walk ran (an empty area draws nothing); FALSE without a kernel, and
// for source-alpha walks without an alpha byte.
Boolean BlendRectConstant(const BlendWalkCLASS& walk);
Boolean BlendRectMask(const BlendWalkCLASS& walk);
Boolean BlendRectSourceAlpha(const BlendWalkCLASS& walk);
Boolean BlendRgnConstant(const BlendWalkCLASS& walk);
Boolean BlendRgnMask(const BlendWalkCLASS& walk);
Boolean BlendRgnSourceAlpha(const BlendWalkCLASS& walk);

// Blends rcSrc of src into rcDst of dst, rectangles of one size: with the
// level when it is not 0, else by the mask's bytes (rcMask of pMask, an
// 8-bit map) when one is given, else by the source's alpha byte; only
// inside pRegion (destination pixel coordinates) when one is given. The
// rectangles are first cut to all maps, each cut moving the others alike.
// TRUE when blended (nothing left to blend counts); FALSE, drawing nothing,
// for sizes that differ, a format without a kernel, a mask that is not 8
// bits, or source alpha from a source without an alpha byte.
Boolean qfAlphaBlend(const BlendMapCLASS& src, BlendMapCLASS& dst, const host::RECT& rcSrc, const host::RECT& rcDst,
                     const BlendMapCLASS* pMask, const host::RECT* prcMask, const host::Region* pRegion, BYTE byLevel);
