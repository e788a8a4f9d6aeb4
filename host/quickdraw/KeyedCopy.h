#pragma once

#include <cstdint>

#include "host/WinDefs.h"
#include "host/quickdraw/QuickDraw.h"
#include "host/raster/PixelMap.h"
#include "host/raster/Region.h"

// The keyed copies of the picture interface: rows of one format copied
// pixel by pixel except where the source pixel's colour bits are the key's,
// by raw compares, without colour conversion. Rows of 32-bit pixels take
// the widest path of the kernel level (BlitLevel.h). Main thread only, on
// pixels the caller owns for the call.

namespace host {

// A colour of the picture interface as the raster core's, opaque.
raster::Argb ArgbOf(const RGBColor& c);

// The colour bits of a raw value: 32-bit pixels without their alpha byte,
// every bit of other depths.
std::uint32_t KeyColourBits(raster::PixelFormat format);

// Copies count pixels of bytes bytes (1 to 4) from s to d, except those
// whose raw value masked by keyMask is key: their destination pixels stay.
void KeyedCopyRow(const std::uint8_t* s, std::uint8_t* d, std::int32_t count, std::uint32_t bytes, std::uint32_t key,
                  std::uint32_t keyMask);

// A keyed copy of equal sizes between maps of one format: the source's
// rectangle sr onto dr, only inside area (destination pixel coordinates),
// the source cut to its map.
void KeyedSameFormat(const raster::PixelMap& src, raster::PixelMap& dst, const RECT& sr, const RECT& dr,
                     const Region& area, std::uint32_t key, std::uint32_t keyMask);

}  // namespace host
