#pragma once

#include <cstdint>

// Pixel layouts of the raster core and the colour arithmetic shared by every
// conversion. A colour travels as one 32-bit value 0xAARRGGBB.

namespace host::raster {

// The memory layout of one pixel. The values are those the imaging classes
// store; the 16-bit big- and little-endian names are accessed alike, as one
// little-endian word.
enum class PixelFormat : std::uint32_t {
    Undefined = 0,
    Indexed_1 = 1,
    Indexed_2 = 2,
    Indexed_4 = 3,
    Indexed_8 = 4,
    Gray_1 = 5,
    Gray_2 = 6,
    Gray_4 = 7,
    Gray_8 = 8,
    RGB_555_BE = 9,
    RGB_565_BE = 10,
    RGB_555_LE = 11,
    RGB_565_LE = 12,
    RGB_24 = 13,
    BGR_24 = 14,
    ARGB_32 = 15,
    ABGR_32 = 16,
    BGRA_32 = 17,
    RGBA_32 = 18,
};
inline constexpr std::uint32_t kPixelFormatCount = 19;

using Argb = std::uint32_t;  // 0xAARRGGBB

constexpr Argb MakeArgb(std::uint32_t a, std::uint32_t r, std::uint32_t g, std::uint32_t b)
{
    return ((a & 0xFFu) << 24) | ((r & 0xFFu) << 16) | ((g & 0xFFu) << 8) | (b & 0xFFu);
}
constexpr std::uint32_t AlphaOf(Argb c) { return c >> 24; }
constexpr std::uint32_t RedOf(Argb c) { return (c >> 16) & 0xFFu; }
constexpr std::uint32_t GreenOf(Argb c) { return (c >> 8) & 0xFFu; }
constexpr std::uint32_t BlueOf(Argb c) { return c & 0xFFu; }
constexpr bool          SameRgb(Argb a, Argb b) { return ((a ^ b) & 0x00FFFFFFu) == 0; }

std::uint32_t BitsPerPixel(PixelFormat format);   // 0 for Undefined or an unknown value
std::uint32_t BytesPerPixel(PixelFormat format);  // 1 for 8 bits or fewer, 0 for Undefined
bool          IsIndexed(PixelFormat format);
bool          IsGray(PixelFormat format);
bool          IsDirect(PixelFormat format);  // 16, 24 or 32 bits
bool          IsKnown(PixelFormat format);   // one of the 19 values

// Bytes of one row of width pixels at bits per pixel, filled out to a
// multiple of align bytes (1, 2 or 4). Computed in 64 bits.
std::uint64_t RowBytesFor(std::uint64_t width, std::uint32_t bits, std::uint32_t align);

// 16-bit packing keeps the top bits of each channel; unpacking puts a field
// into the top bits of its byte with the low bits 0, except that a field at
// its maximum becomes 255. The alpha byte of an unpacked colour is 0.
constexpr std::uint16_t Pack555(Argb c)
{
    return static_cast<std::uint16_t>(((RedOf(c) & 0xF8u) << 7) | ((GreenOf(c) & 0xF8u) << 2) | (BlueOf(c) >> 3));
}
constexpr std::uint16_t Pack565(Argb c)
{
    return static_cast<std::uint16_t>(((RedOf(c) & 0xF8u) << 8) | ((GreenOf(c) & 0xFCu) << 3) | (BlueOf(c) >> 3));
}
constexpr std::uint32_t WidenField(std::uint32_t v, std::uint32_t top) { return v == top ? 255u : v; }
constexpr Argb          Unpack555(std::uint32_t w)
{
    return MakeArgb(0, WidenField((w >> 7) & 0xF8u, 0xF8u), WidenField((w >> 2) & 0xF8u, 0xF8u),
                    WidenField((w << 3) & 0xF8u, 0xF8u));
}
constexpr Argb Unpack565(std::uint32_t w)
{
    return MakeArgb(0, WidenField((w >> 8) & 0xF8u, 0xF8u), WidenField((w >> 3) & 0xFCu, 0xFCu),
                    WidenField((w << 3) & 0xF8u, 0xF8u));
}

// Colour of a raw value of a direct-colour format, and the reverse (0 for
// other formats). Inline so that loops over one known format fold the
// choice of layout away.
constexpr Argb DecodeDirect(PixelFormat format, std::uint32_t raw)
{
    const auto byte = [raw](unsigned i) { return (raw >> (8 * i)) & 0xFFu; };
    switch (format) {
    case PixelFormat::RGB_555_BE:
    case PixelFormat::RGB_555_LE: return Unpack555(raw & 0xFFFFu);
    case PixelFormat::RGB_565_BE:
    case PixelFormat::RGB_565_LE: return Unpack565(raw & 0xFFFFu);
    case PixelFormat::RGB_24: return MakeArgb(0, byte(0), byte(1), byte(2));
    case PixelFormat::BGR_24: return raw & 0x00FFFFFFu;
    case PixelFormat::ARGB_32: return MakeArgb(byte(0), byte(1), byte(2), byte(3));
    case PixelFormat::ABGR_32: return MakeArgb(byte(0), byte(3), byte(2), byte(1));
    case PixelFormat::BGRA_32: return raw;
    case PixelFormat::RGBA_32: return MakeArgb(byte(3), byte(0), byte(1), byte(2));
    default: return 0;
    }
}

constexpr std::uint32_t EncodeDirect(PixelFormat format, Argb c)
{
    const std::uint32_t a = AlphaOf(c);
    const std::uint32_t r = RedOf(c);
    const std::uint32_t g = GreenOf(c);
    const std::uint32_t b = BlueOf(c);
    switch (format) {
    case PixelFormat::RGB_555_BE:
    case PixelFormat::RGB_555_LE: return Pack555(c);
    case PixelFormat::RGB_565_BE:
    case PixelFormat::RGB_565_LE: return Pack565(c);
    case PixelFormat::RGB_24: return r | (g << 8) | (b << 16);
    case PixelFormat::BGR_24: return c & 0x00FFFFFFu;
    case PixelFormat::ARGB_32: return a | (r << 8) | (g << 16) | (b << 24);
    case PixelFormat::ABGR_32: return a | (b << 8) | (g << 16) | (r << 24);
    case PixelFormat::BGRA_32: return c;
    case PixelFormat::RGBA_32: return r | (g << 8) | (b << 16) | (a << 24);
    default: return 0;
    }
}

}  // namespace host::raster
