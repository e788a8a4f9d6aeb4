#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "host/WinDefs.h"
#include "host/raster/PixelMap.h"
#include "host/raster/Region.h"

// Plays pictures: recorded drawing operations, big-endian, laid out as
//
//   offset  size  field     rule
//   0       2     size      low 16 bits of the length; not used
//   2       8     frame     top, left, bottom, right (signed)
//   10      ...   opcodes   version 1: one-byte opcodes, starting 11 01;
//                           version 2: two-byte opcodes at even offsets,
//                           starting 0011 02FF; both end with opcode FF
//
// Drawn: pen and colour state, the clip, rectangles, bitmaps and pixel maps
// (plain, PackBits, direct pixels with pack types 1 to 4, with or without a
// mask region) and compressed images ('jpeg', 'raw '). Text, lines, ovals,
// polygons, regions and comments are read past by their lengths. Any
// thread, no shared state.

namespace host {

inline constexpr std::size_t kPictureHeaderBytes = 10;
// Pixels of one image in a picture, so that a picture cannot ask for absurd
// memory.
inline constexpr std::uint64_t kMaxPictureImagePixels = 1ull << 24;
// The most bytes a row of a pixel map in a picture may take: its row
// bytes field keeps them in its low 14 bits.
inline constexpr std::uint32_t kMaxPictureRowBytes = 0x3FFF;

// The frame stored at offsets 2 to 9 as (left, top, right, bottom); FALSE
// when the data is shorter than 10 bytes.
[[nodiscard]] bool ReadPictureFrame(std::span<const std::byte> picture, RECT& frame);
// Stores the frame back at offsets 2 to 9 (nothing when shorter).
void WritePictureFrame(std::span<std::byte> picture, const RECT& frame);

struct PictureResult {
    // Of the last image met: its pixel size (24 for 32 bits in 3
    // components), 1 for a bitmap, a compressed image's described depth; 0
    // for none.
    std::uint32_t depth = 0;
    // The colour table of the last image met when it is an indexed pixel
    // map (2^depth entries, alpha 0); empty otherwise.
    std::vector<raster::Argb> table;
    std::string               error;  // the first fault or undrawn image; empty when
                                      // everything was drawn
    bool        version2 = false;
    std::size_t endOffset = 0;  // of the end opcode, once read
};

// Draws the picture into target with its frame mapped onto dstRect (scaled
// by nearest neighbour when the sizes differ), touching only pixels inside
// trim (null: no trimming) and the target. A null target draws nothing and
// only notes depths: pixel rows that land nowhere are checked, not decoded,
// and those that land are decoded once, straight into the target. FALSE, with the reason in result.error, when the data
// is malformed (drawing stops there, what came before stays), ends without
// the end opcode, or holds an image of a codec not decoded here (that area
// is left undrawn). Never reads past the data.
[[nodiscard]] bool DrawPicture(std::span<const std::byte> picture, raster::PixelMap* target, const RECT& dstRect,
                               const Region* trim, PictureResult& result);

// Unpacks PackBits runs of unitBytes-byte units (1, or 2 for 16-bit pixels)
// from packed into out, which must be filled exactly; FALSE when a run would
// overflow out, the runs end early or leave bytes over.
[[nodiscard]] bool UnpackBits(std::span<const std::byte> packed, std::span<std::uint8_t> out, std::uint32_t unitBytes);
// Packs bytes into PackBits runs, appended to out.
void PackBits(std::span<const std::uint8_t> bytes, std::vector<std::byte>& out);

}  // namespace host
