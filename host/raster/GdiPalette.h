#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "host/raster/Gdi.h"
#include "host/raster/GdiDefs.h"

// Logical palettes and the emulated system palette of the 8-bit palette
// device, plugged into the drawing stand-in as objects of type OBJ_PAL. On a
// true-colour screen palettes only carry colour tables; realising one maps
// nothing. Main thread only, like the stand-in.

namespace host::raster {

// One entry of a logical palette.
struct PALETTEENTRY {
    std::uint8_t peRed = 0;
    std::uint8_t peGreen = 0;
    std::uint8_t peBlue = 0;
    std::uint8_t peFlags = 0;
    bool         operator==(const PALETTEENTRY&) const = default;
};
static_assert(sizeof(PALETTEENTRY) == 4);

inline constexpr std::uint8_t  PC_RESERVED = 1;
inline constexpr std::uint8_t  PC_EXPLICIT = 2;
inline constexpr std::uint8_t  PC_NOCOLLAPSE = 4;
inline constexpr std::uint32_t SYSPAL_STATIC = 1;
inline constexpr std::uint32_t SYSPAL_NOSTATIC = 2;
inline constexpr std::uint32_t kMaxPaletteCount = 0xFFFF;  // a logical palette counts in 16 bits
inline constexpr std::uint32_t kSystemPaletteSize = 256;
inline constexpr std::uint32_t kStaticColours = 20;  // 10 at each end of the system palette

class PaletteObject final : public GdiObject {
public:
    std::uint32_t Type() const override { return OBJ_PAL; }

    std::vector<PALETTEENTRY> entries;
};

// A new palette of the entries; 0 for none or more than 65535.
HPALETTE CreatePalette(std::span<const PALETTEENTRY> entries);
// The stock default palette: the 20 static colours (made on first use).
HPALETTE DefaultPalette();
// Entries of a palette; 0 for an unknown handle.
std::uint32_t PaletteEntryCount(HPALETTE palette);
// Copies entries from index start into out; answers how many (0 for an
// unknown handle or a start past the end).
std::uint32_t GetPaletteEntries(HPALETTE palette, std::uint32_t start, std::span<PALETTEENTRY> out);
std::uint32_t SetPaletteEntries(HPALETTE palette, std::uint32_t start, std::span<const PALETTEENTRY> in);
// New entries are black; FALSE for an unknown handle, 0 or over 65535.
bool ResizePalette(HPALETTE palette, std::uint32_t count);
// The index of the nearest colour (squared distance, first of equals);
// CLR_INVALID for an unknown or empty palette.
std::uint32_t GetNearestPaletteIndex(HPALETTE palette, COLORREF colour);

// Maps the context's palette into the system palette when the screen is
// the palette device: entries equal to a static colour or to an entry
// already placed share it (unless marked PC_NOCOLLAPSE); the others fill the
// free middle slots in order. Answers the number of entries mapped; 0 on a
// true-colour screen or for an unknown context.
std::uint32_t RealizePalette(HDC hdc);
// The previous use; 0 for an unknown context or a true-colour screen.
std::uint32_t SetSystemPaletteUse(HDC hdc, std::uint32_t use);
// System palette entries from start; 0 on a true-colour screen.
std::uint32_t GetSystemPaletteEntries(HDC hdc, std::uint32_t start, std::span<PALETTEENTRY> out);
// The 20 static colours, first ten then last ten.
std::span<const PALETTEENTRY> StaticColours();

}  // namespace host::raster
