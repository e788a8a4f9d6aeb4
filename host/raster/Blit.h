#pragma once

#include <cstdint>
#include <vector>

#include "host/WinDefs.h"
#include "host/raster/PixelFormat.h"
#include "host/raster/PixelMap.h"

// Blits and fills over pixel maps with ternary raster operations. A ternary
// operation is the 8-bit truth table of the result bit over the pattern (P),
// source (S) and destination (D) bits: bit P*4 + S*2 + D of the code. It
// works on the stored bits of the destination format, so the source and the
// pattern are first brought into that format: colour to colour by value
// (without dithering), a monochrome source to colour by the destination's
// text colour (0) and background colour (1), colour to monochrome by the
// source's background colour (1 where equal, else 0).

namespace host::raster {

// Ternary codes in use (the middle byte of the device-context operation).
inline constexpr std::uint8_t kRopBlack = 0x00;
inline constexpr std::uint8_t kRopNotSrcCopy = 0x33;
inline constexpr std::uint8_t kRopDstInvert = 0x55;
inline constexpr std::uint8_t kRopPatInvert = 0x5A;
inline constexpr std::uint8_t kRopSrcInvert = 0x66;
inline constexpr std::uint8_t kRopSrcAnd = 0x88;
inline constexpr std::uint8_t kRopDest = 0xAA;
inline constexpr std::uint8_t kRopSrcCopy = 0xCC;
inline constexpr std::uint8_t kRopSrcPaint = 0xEE;
inline constexpr std::uint8_t kRopPatCopy = 0xF0;
inline constexpr std::uint8_t kRopWhite = 0xFF;

// Whether a ternary code reads the source, the pattern or the destination.
constexpr bool RopUsesSource(std::uint8_t rop) { return (((rop >> 2) ^ rop) & 0x33) != 0; }
constexpr bool RopUsesPattern(std::uint8_t rop) { return (((rop >> 4) ^ rop) & 0x0F) != 0; }
constexpr bool RopUsesDest(std::uint8_t rop) { return (((rop >> 1) ^ rop) & 0x55) != 0; }

// The result bits of a ternary code over three stored values.
std::uint32_t ApplyRop3(std::uint8_t rop, std::uint32_t p, std::uint32_t s, std::uint32_t d);

// The pattern a blit or fill paints with: none, one colour, or a map tiled
// from the destination's origin (a monochrome map takes the destination's
// text and background colours).
struct Pattern {
    enum class Kind { None,
                      Solid,
                      Map };
    Kind            kind = Kind::None;
    Argb            colour = 0;
    const PixelMap* map = nullptr;  // borrowed for the call
};

// The colours of the two device contexts that the monochrome rules use.
struct BlitColours {
    Argb sourceBackground = 0x00FFFFFFu;
    Argb destBackground = 0x00FFFFFFu;
    Argb destText = 0;
};

// The area a blit may touch: null for all of the destination, otherwise a
// list of rectangles in destination coordinates (empty: nothing).
using ClipRects = std::vector<RECT>;

// Copies srcRect of src onto dstRect of dst through the ternary code,
// stretching by nearest neighbour (each destination pixel takes the source
// pixel under its centre) when the sizes differ. Pixels outside dst, the
// clip or src are not touched. src may be null when the code does not read
// the source, and may be dst itself. Rectangles with no area draw nothing.
// FALSE when the code needs a source or pattern that is missing, or dst is
// empty.
bool Blit(PixelMap& dst, const RECT& dstRect, const PixelMap* src, const RECT& srcRect, std::uint8_t rop,
          const Pattern& pattern, const BlitColours& colours, const ClipRects* clip);

// A blit of equal sizes through a one-bit mask laid over the source (its
// pixel at maskOrigin pairs with the source pixel at the source rectangle's
// top-left): where the mask bit is 1 the code ropFore applies, where it is 0
// ropBack. The mask is read by its bits, not its colours; pixels outside the
// mask are not touched. FALSE as Blit, or when the mask is not 1-bit.
bool MaskBlit(PixelMap& dst, const RECT& dstRect, const PixelMap& src, POINT srcOrigin, const PixelMap& mask,
              POINT maskOrigin, std::uint8_t ropFore, std::uint8_t ropBack, const Pattern& pattern,
              const BlitColours& colours, const ClipRects* clip);

// The bits of a raw value (a 16-bit pixel read as one little-endian word)
// that hold neither colour nor alpha: the unused bit of a 5-5-5 pixel,
// which is the top bit of its second byte, or of its first byte for the
// big-endian name; 0 for other formats. Blends and masked copies that keep
// a pixel's unused bit keep these.
constexpr std::uint32_t UnusedBits(PixelFormat format)
{
    switch (format) {
    case PixelFormat::RGB_555_LE: return 0x8000u;
    case PixelFormat::RGB_555_BE: return 0x0080u;
    default: return 0;
    }
}

// A raw value written over old with old's unused bits kept.
constexpr std::uint32_t KeepUnusedBits(PixelFormat format, std::uint32_t raw, std::uint32_t old)
{
    return (raw & ~UnusedBits(format)) | (old & UnusedBits(format));
}

// Converts count pixels of one format into another by value (no dithering;
// 16-bit channels widen by the unpacking rule of PixelFormat.h). Both must be
// direct-colour formats. Common pairs have their own loops, some by vectors
// (BlitLevel.h).
void ConvertRow(PixelFormat from, const std::uint8_t* src, PixelFormat to, std::uint8_t* dst, std::int32_t count);

// The colours of count pixels of a row of a direct-colour format, and the
// reverse: DecodeDirect and EncodeDirect a row at a time. Other formats
// read as 0 and write nothing.
void DecodeRow(PixelFormat format, const std::uint8_t* src, Argb* colours, std::int32_t count);
void EncodeRow(PixelFormat format, const Argb* colours, std::uint8_t* dst, std::int32_t count);

// Blends count pixels of one 32-bit direct format from src into dst, each
// channel at the weights' red, green or blue (the source's share, 0 to 255)
// as (s * w + d * (255 - w)) >> 8, with 255 taking the source and 0 keeping
// the destination exactly; the destination's alpha byte is kept. Other
// formats are not written. Vectors are used at the kernel level SSE2 and
// above (BlitLevel.h); BlendRow32Scalar never uses them.
void BlendRow32(PixelFormat format, const std::uint8_t* src, std::uint8_t* dst, std::int32_t count, Argb weights);
void BlendRow32Scalar(PixelFormat format, const std::uint8_t* src, std::uint8_t* dst, std::int32_t count,
                      Argb weights);

// Sets count pixels of a row, from column left, to one raw value of a depth
// of bits (1, 2, 4, 8, 16, 24 or 32).
void FillRow(std::uint8_t* row, std::int32_t left, std::int32_t count, std::uint32_t bits, std::uint32_t raw);

// Sets the pixels of rect (cut to the map) to one raw value of the map's
// depth. Whole rows of a map without row padding are filled as one run.
void FillArea(PixelMap& map, const RECT& rect, std::uint32_t raw);

}  // namespace host::raster
