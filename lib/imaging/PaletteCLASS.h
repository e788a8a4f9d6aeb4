#pragma once

#include <span>
#include <string>

#include "host/raster/GdiPalette.h"
#include "lib/core/RootCLASS.h"
#include "lib/imaging/LogPaletteCLASS.h"

class DcCLASS;
class DibCLASS;
class DibHeaderCLASS;
class RectCLASS;
class RgbColorCLASS;
class WindowCLASS;
class FileCLASS;
class FileSpecCLASS;

using host::raster::COLORREF;
using host::raster::HPALETTE;

// The owner of one logical palette of the drawing stand-in: made from
// entries, a colour table, a palette file or the stock palette, or adopted
// with or without ownership. An owned palette is deleted when the object
// lets it go. The entry count is always asked of the palette itself. On the
// 8-bit palette device a palette can become an identity palette of the
// system palette. Owned by its holder; main thread only.
class PaletteCLASS : public RootCLASS {
public:
    PaletteCLASS() = default;
    PaletteCLASS(HPALETTE hPalette, Boolean bDestroy);
    PaletteCLASS(const PaletteCLASS& pal);
    PaletteCLASS& operator=(const PaletteCLASS& pal);
    // Releases, then holds the handle as owned.
    PaletteCLASS& operator=(HPALETTE hPalette);

    Boolean Test() override;
    virtual ~PaletteCLASS();

    // --- loading (each releases the palette held before it reaches the
    //     stand-in; the refusals named leave it as it was) -------------------
    Boolean Load(HPALETTE hPalette, Boolean bDestroy);
    // FALSE, unchanged, for an empty record.
    Boolean Load(const LogPaletteCLASS& lpal);
    // n colours of 4 bytes (blue, green, red, reserved); FALSE, unchanged,
    // for no table; released and FALSE for a count of 0.
    Boolean Load(std::span<const BYTE> table, ULONG ulCount);
    // The colour table of a header or of a bitmap.
    Boolean WinLoad(const DibHeaderCLASS& dhdr);
    Boolean Load(const DibCLASS& dib);
    // The stock default palette (not owned).
    Boolean LoadSystem();
    // A palette file (RIFF "PAL " form or a BMP's colour table); FALSE,
    // unchanged, with the reason in GetError, for a file that is refused.
    Boolean Load(const FileSpecCLASS& fs);
    // An open file read as a RIFF palette file.
    Boolean Load(FileCLASS& file);
    void    Unload();
    // Forgets the handle without deleting it.
    void Detach();

    HPALETTE GetHandle() const { return m_hPalette; }
    Boolean  IsLoaded() const { return m_hPalette != 0; }
    ULONG    GetEntryCount() const;
    ULONG    GetEntriesBytes() const { return 4 * GetEntryCount(); }
    // Entries from ulStart into out (a count of 0: all there are, as far as
    // out reaches); the number copied.
    ULONG GetEntries(std::span<PALETTEENTRY> out, ULONG ulCount, ULONG ulStart) const;
    ULONG SetEntries(std::span<const PALETTEENTRY> in, ULONG ulCount, ULONG ulStart);
    // The nearest entry to a colour (0x00BBGGRR; palette flags ignored); 0
    // without a palette.
    ULONG   GetNearestIndex(COLORREF cr) const;
    ULONG   GetNearestIndex(const RgbColorCLASS& rgb) const;
    Boolean Resize(ULONG ulCount);
    // Makes the palette an identity palette of the palette device: the
    // system palette after realising this one, with the static colours
    // first and last (flags 0) and PC_NOCOLLAPSE between them. FALSE, with
    // nothing changed, without a palette or on a true-colour screen.
    Boolean MapToSystemPalette();

    // The entries as a 16 x 16 grid over the rectangle, row by row: a cell
    // of an entry filled with its colour, the cells past the entries
    // hatched in grey; neighbouring cells share their border line.
    void Draw(DcCLASS& dc, const RectCLASS& rc);
    void Draw(WindowCLASS& win, const RectCLASS& rc);

    const std::string& GetError() const { return m_error; }

    bool operator==(const PaletteCLASS& pal) const;
    bool operator!=(const PaletteCLASS& pal) const { return !(*this == pal); }

private:
    void    m_Release();
    Boolean m_Create(const LogPaletteCLASS& lpal);

    HPALETTE    m_hPalette = 0;
    Boolean     m_bDestroy = TRUE;
    std::string m_error;
};
