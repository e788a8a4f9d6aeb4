/*
 * Wraps a palette handle together with a flag that says whether to delete it. Loading from colour
 * data goes through a LogPaletteCLASS to m_Create, which swaps the old handle for a new one, while
 * handles from a caller or the system are stored directly. Copies go through the entries, so each
 * copy gets a handle of its own. Reading or writing entries without a handle answers 0. The rest
 * draws the colours as a 16 by 16 grid and rebuilds the palette from the screen's system palette.
 */
#include "lib/imaging/PaletteCLASS.h"

#include <vector>

#include "host/raster/Gdi.h"
#include "lib/containers/tDynArray.h"
#include "lib/core/AssertFailed.h"
#include "lib/imaging/BrushCLASS.h"
#include "lib/imaging/DcCLASS.h"
#include "lib/imaging/DibCLASS.h"
#include "lib/imaging/DibHeaderCLASS.h"
#include "lib/imaging/RgbColorCLASS.h"
#include "lib/imaging/PaletteFile.h"

namespace raster = host::raster;

namespace {

// A memory context compatible with the screen, for the length of a call.
class ScreenContext {
public:
    ScreenContext()
    {
        (void)raster::DefaultPalette();
        m_hdc = raster::GetGdi().CreateCompatibleDC(0);
    }
    ~ScreenContext()
    {
        if (m_hdc != 0)
            raster::GetGdi().DeleteDC(m_hdc);
    }
    ScreenContext(const ScreenContext&) = delete;
    ScreenContext& operator=(const ScreenContext&) = delete;

    host::HDC Get() const { return m_hdc; }

private:
    host::HDC m_hdc = 0;
};

}  // namespace

PaletteCLASS::PaletteCLASS(HPALETTE hPalette, Boolean bDestroy) : m_hPalette(hPalette), m_bDestroy(bDestroy) {}

PaletteCLASS::PaletteCLASS(const PaletteCLASS& pal) : RootCLASS()
{
    *this = pal;
}

PaletteCLASS& PaletteCLASS::operator=(const PaletteCLASS& pal)
{
    if (this == &pal)
        return *this;
    m_Release();
    if (pal.IsLoaded()) {
        LogPaletteCLASS lpalSource;
        if (lpalSource.Load(pal) == FALSE || Load(lpalSource) == FALSE)
            AssertFailed("Load(lpalSource)", __FILE__, __LINE__);
    }
    return *this;
}

PaletteCLASS& PaletteCLASS::operator=(HPALETTE hPalette)
{
    (void)Load(hPalette, TRUE);
    return *this;
}

PaletteCLASS::~PaletteCLASS()
{
    m_Release();
}

Boolean PaletteCLASS::Test()
{
    return TRUE;
}

void PaletteCLASS::m_Release()
{
    if (m_hPalette != 0 && m_bDestroy && !raster::GetGdi().DeleteObject(m_hPalette))
        AssertFailed("DcCLASS::DeleteObject((HGDIOBJ)m_hPalette)", __FILE__, __LINE__);
    m_hPalette = 0;
    // m_Create does not set the flag and relies on this to own the handle it makes, so a copy of a
    // borrowed palette is owned too.
    m_bDestroy = TRUE;
}

Boolean PaletteCLASS::m_Create(const LogPaletteCLASS& lpal)
{
    m_Release();
    m_hPalette = raster::CreatePalette(lpal.GetEntries());
    return m_hPalette != 0;
}

Boolean PaletteCLASS::Load(HPALETTE hPalette, Boolean bDestroy)
{
    // The old handle goes first, so hPalette must not be the one this object already owns.
    m_Release();
    m_hPalette = hPalette;
    m_bDestroy = bDestroy;
    return TRUE;
}

Boolean PaletteCLASS::Load(const LogPaletteCLASS& lpal)
{
    // Refused before m_Create, so the held palette stays; once m_Create starts, the old one is
    // gone even if creation fails.
    if (!lpal.IsLoaded())
        return FALSE;
    return m_Create(lpal);
}

Boolean PaletteCLASS::Load(std::span<const BYTE> table, ULONG ulCount)
{
    if (table.empty())
        return FALSE;
    // From here the old palette is gone: a count of 0 or a table too short for the count leaves
    // the object without a handle, while an empty table changes nothing.
    m_Release();
    LogPaletteCLASS lpal;
    if (ulCount == 0 || lpal.Load(table, ulCount) == FALSE)
        return FALSE;
    return m_Create(lpal);
}

Boolean PaletteCLASS::WinLoad(const DibHeaderCLASS& dhdr)
{
    // Masks can stand ahead of the colours and are skipped; taking the smaller size keeps the
    // offset inside the table. With 12 mask bytes and a table of 8 the rest is empty, and Load
    // answers FALSE.
    const auto table = dhdr.GetColorTable().subspan(std::min<std::size_t>(dhdr.GetMaskBytes(), dhdr.GetColorTable().size()));
    return Load(table, dhdr.GetColorCount());
}

Boolean PaletteCLASS::Load(const DibCLASS& dib)
{
    return WinLoad(dib.GetHeader());
}

Boolean PaletteCLASS::LoadSystem()
{
    m_Release();
    m_hPalette = raster::DefaultPalette();
    m_bDestroy = FALSE;
    return m_hPalette != 0;
}

Boolean PaletteCLASS::Load(const FileSpecCLASS& fs)
{
    LogPaletteCLASS lpal;
    m_error.clear();
    if (qfReadPaletteFile(fs, lpal, m_error) == FALSE)
        return FALSE;
    return m_Create(lpal);
}

Boolean PaletteCLASS::Load(FileCLASS& file)
{
    LogPaletteCLASS lpal;
    m_error.clear();
    if (qfReadRiffPalette(file, lpal, m_error) == FALSE)
        return FALSE;
    return m_Create(lpal);
}

void PaletteCLASS::Unload()
{
    m_Release();
}

void PaletteCLASS::Detach()
{
    m_hPalette = 0;
    m_bDestroy = TRUE;
}

ULONG PaletteCLASS::GetEntryCount() const
{
    return m_hPalette != 0 ? raster::PaletteEntryCount(m_hPalette) : 0;
}

ULONG PaletteCLASS::GetEntries(std::span<PALETTEENTRY> out, ULONG ulCount, ULONG ulStart) const
{
    if (m_hPalette == 0)
        return 0;
    if (ulCount == 0)
        ulCount = GetEntryCount();
    // The span must not be cut longer than it is: with 256 entries, a count of 0 and room for 4,
    // only 4 are asked for.
    return raster::GetPaletteEntries(m_hPalette, ulStart, out.first(std::min<std::size_t>(ulCount, out.size())));
}

ULONG PaletteCLASS::SetEntries(std::span<const PALETTEENTRY> in, ULONG ulCount, ULONG ulStart)
{
    if (m_hPalette == 0)
        return 0;
    if (ulCount == 0)
        ulCount = GetEntryCount();
    return raster::SetPaletteEntries(m_hPalette, ulStart, in.first(std::min<std::size_t>(ulCount, in.size())));
}

ULONG PaletteCLASS::GetNearestIndex(COLORREF cr) const
{
    if (m_hPalette == 0)
        return 0;
    // The top byte of a COLORREF can mark a palette-relative value; clearing it turns 0x02112233
    // into the plain colour 0x00112233.
    const ULONG ulIndex = raster::GetNearestPaletteIndex(m_hPalette, cr & 0x00FFFFFFu);
    return ulIndex == raster::CLR_INVALID ? 0 : ulIndex;
}

ULONG PaletteCLASS::GetNearestIndex(const RgbColorCLASS& rgb) const
{
    return GetNearestIndex(rgb.GetCOLORREF());
}

void PaletteCLASS::Draw(DcCLASS& dc, const RectCLASS& rc)
{
    if (m_hPalette == 0)
        return;
    const HPALETTE hPrevious = dc.SelectPalette(m_hPalette, FALSE);
    (void)raster::RealizePalette(dc.GetHDC());
    std::vector<PALETTEENTRY> entries(GetEntryCount());
    (void)GetEntries(entries, 0, 0);
    BrushCLASS brHatch;
    if (brHatch.LoadHatch(raster::HS_FDIAGONAL, RgbColorCLASS(128, 128, 128)) == FALSE)
        AssertFailed("brColor.LoadHatch(2,rgbHatch)", __FILE__, __LINE__);
    const ULONG ulRight = static_cast<ULONG>(rc.Right()), ulBottom = static_cast<ULONG>(rc.Bottom());
    LONG        lTop = -1;
    for (ULONG r = 0; r < 16; ++r) {
        // Only the right and bottom of rc are used, so the grid starts at the origin. Neighbours
        // overlap by one pixel to share a border line: with a bottom of 160, row 0 spans -1 to 11
        // and row 1 starts at 10.
        const LONG lBottom = static_cast<LONG>(ulBottom * (r + 1) / 16 + 1);
        LONG       lLeft = -1;
        for (ULONG k = 0; k < 16; ++k) {
            const LONG  lRightCell = static_cast<LONG>(ulRight * (k + 1) / 16 + 1);
            const ULONG ulIndex = 16 * r + k;
            // The entry's own colour: the same as its palette index once the
            // palette is realised, and right on a true-colour screen too.
            BrushCLASS brCell;
            if (ulIndex < entries.size())
                (void)brCell.LoadSolid(RgbColorCLASS(entries[ulIndex].peRed, entries[ulIndex].peGreen,
                                                     entries[ulIndex].peBlue));
            // Places past the last entry get the hatch. The old brush goes back before brCell is
            // destroyed at the end of the pass, since a brush must not be deleted while selected.
            const HGDIOBJ hOld = dc.SelectObject(ulIndex < entries.size() ? brCell : brHatch);
            (void)dc.Rectangle(RectCLASS(lLeft, lTop, lRightCell, lBottom));
            (void)dc.SelectObject(hOld);
            lLeft = lRightCell - 1;
        }
        lTop = lBottom - 1;
    }
    if (hPrevious != 0)
        (void)dc.SelectPalette(hPrevious, FALSE);
}

void PaletteCLASS::Draw(WindowCLASS& win, const RectCLASS& rc)
{
    WinDcCLASS dc(win, TRUE);
    Draw(dc, rc);
}

Boolean PaletteCLASS::Resize(ULONG ulCount)
{
    return m_hPalette != 0 && raster::ResizePalette(m_hPalette, ulCount);
}

Boolean PaletteCLASS::MapToSystemPalette()
{
    if (m_hPalette == 0)
        return FALSE;
    ScreenContext dc;
    raster::Gdi&  gdi = raster::GetGdi();
    if ((gdi.GetDeviceCaps(dc.Get(), raster::RASTERCAPS) & raster::RC_PALETTE) == 0)
        return FALSE;
    const ULONG ulStatic = static_cast<ULONG>(gdi.GetDeviceCaps(dc.Get(), raster::NUMCOLORS));
    const ULONG ulSize = static_cast<ULONG>(gdi.GetDeviceCaps(dc.Get(), raster::SIZEPALETTE));
    // A size of 0 would leave nothing to copy: refused rather than read.
    if (ulStatic > 256 || ulSize == 0 || ulSize > 256)
        return FALSE;
    (void)raster::SetSystemPaletteUse(dc.Get(), raster::SYSPAL_NOSTATIC);
    (void)raster::SetSystemPaletteUse(dc.Get(), raster::SYSPAL_STATIC);
    // Realising places this palette's colours in the system palette, which is read back
    // afterwards, so the order of these calls matters.
    const HPALETTE hPrevious = gdi.SelectPalette(dc.Get(), m_hPalette);
    (void)raster::RealizePalette(dc.Get());
    if (hPrevious != 0)
        (void)gdi.SelectPalette(dc.Get(), hPrevious);

    tDynArray<PALETTEENTRY> entries(ulSize, 0, ulDEFAULT_GROW);
    (void)raster::GetSystemPaletteEntries(dc.Get(), 0, std::span<PALETTEENTRY>(entries.GetBufferPtr(), ulSize));
    // The static colours are split between the two ends: with 20 of them and a size of 256,
    // entries 0 to 9 and 246 to 255 get flag 0, and 10 to 245 get PC_NOCOLLAPSE so that they are
    // not merged with equal colours.
    const ULONG ulHalf = ulStatic / 2;
    for (ULONG i = 0; i < ulSize; ++i)
        entries[i].peFlags = i < ulHalf || i >= ulSize - ulHalf ? 0 : PC_NOCOLLAPSE;
    // SetPaletteEntries writes only entries that exist, so the palette must have its new size
    // first.
    if (!raster::ResizePalette(m_hPalette, ulSize))
        return FALSE;
    (void)raster::SetPaletteEntries(m_hPalette, 0, std::span<const PALETTEENTRY>(entries.GetBufferPtr(), ulSize));
    return TRUE;
}

bool PaletteCLASS::operator==(const PaletteCLASS& pal) const
{
    const ULONG ulCount = GetEntryCount();
    if (ulCount != pal.GetEntryCount())
        return false;
    if (ulCount == 0)
        return true;
    std::vector<PALETTEENTRY> mine(ulCount), theirs(ulCount);
    (void)GetEntries(mine, 0, 0);
    (void)pal.GetEntries(theirs, 0, 0);
    // Flags count as well as colours, so equal colours with different flags compare unequal.
    return mine == theirs;
}
