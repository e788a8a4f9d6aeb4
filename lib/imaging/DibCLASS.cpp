/*
 * Keeps a device-independent bitmap whose pixels can be reached both as plain memory and as a
 * drawable bitmap. The creating methods build a section from a header; loads reuse the current
 * section when its layout fits, otherwise they unload and create a new one, then fill in pixels
 * and colours. The header, m_pBits, the handle in m_ddb and the palette describe the same section,
 * so they have to change together. m_ddb never owns that handle; m_bOwnSection decides whether
 * Unload deletes it. m_bLoaded is kept apart from creation and tells whether the section has been
 * given content.
 */
#include "lib/imaging/DibCLASS.h"

#include <algorithm>

#include "host/raster/Blit.h"
#include "host/raster/Gdi.h"
#include "lib/containers/tDynArray.h"
#include "lib/core/AssertFailed.h"
#include "lib/imaging/BmpFileCLASS.h"
#include "lib/imaging/DcCLASS.h"
#include "lib/imaging/DibPixels.h"
#include "lib/platform/RegionCLASS.h"

namespace raster = host::raster;
using raster::GetGdi;

namespace {

// Where this holds, m_CreateSection gives an 8-bit section a palette, and that palette makes
// m_ReindexToPalette do its work after a load.
Boolean IsPaletteDevice()
{
    return (DcCLASS::GetScreenDeviceCaps(raster::RASTERCAPS) & raster::RC_PALETTE) != 0;
}

// The bytes of the section: rows of the header's row bytes, |height| of them.
ULONG SectionBytes(const DibHeaderCLASS& dhdr)
{
    // DIB rows are padded to 4 bytes: 3 x 2 pixels at 24 bits need 9 bytes a row, stored as 12, so
    // 24 in all.
    return dhdr.GetRowBytes() * dhdr.GetHeight();
}

// Tells whether pixels of one header can be copied byte for byte into a section made for the
// other. The raster format is compared too, since 16-bit pixels can split their bits differently.
// The colours themselves are not compared, so whoever keeps a section must refresh them.
Boolean SameLayout(const DibHeaderCLASS& a, const DibHeaderCLASS& b)
{
    return a.GetRect() == b.GetRect() && a.GetBpp() == b.GetBpp() && a.IsBottomUp() == b.IsBottomUp() &&
           a.GetHeaderBytes() == b.GetHeaderBytes() && SectionBytes(a) == SectionBytes(b) &&
           qfDibRasterFormat(a.GetBitmapInfo()) == qfDibRasterFormat(b.GetBitmapInfo());
}

}  // namespace

DibCLASS::DibCLASS() = default;

DibCLASS::DibCLASS(const DibHeaderCLASS& dhdr, HBITMAP hDib, BYTE* pBits, Boolean bDestroy)
{
    const raster::PixelMap* pPixels = hDib != 0 ? GetGdi().BitmapPixels(hDib) : nullptr;
    // Later code finds its way through m_pBits by the header's sizes alone, so the bitmap must
    // start at pBits and be at least that large.
    if (!dhdr.HasBlock() || pPixels == nullptr || pPixels->Data() != pBits || pPixels->ByteSize() < SectionBytes(dhdr)) {
        AssertFailed("the section holds the header's pixels at pBits", __FILE__, __LINE__);
        // An owned handle is still disposed of, as the caller handed it over.
        if (hDib != 0 && bDestroy && !GetGdi().DeleteObject(hDib))
            AssertFailed("DcCLASS::DeleteObject((HGDIOBJ)hDib)", __FILE__, __LINE__);
        return;
    }
    // The section is held through the device bitmap without ownership;
    // Unload deletes it when this bitmap owns it.
    if (m_ddb.Load(hDib, FALSE) == FALSE)
        AssertFailed("m_ddb.Load(hDib,((Boolean)0))", __FILE__, __LINE__);
    m_dhdrBmpInfo = dhdr;
    m_pBits = pBits;
    m_bOwnSection = bDestroy;
    m_bLoaded = TRUE;
}

DibCLASS::DibCLASS(const DibCLASS& dib) : PixelBufferCLASS(dib)
{
    *this = dib;
}

DibCLASS& DibCLASS::operator=(const DibCLASS& dib)
{
    if (this == &dib)
        return *this;
    // A source without pixels empties this object.
    if (dib.m_pBits == nullptr) {
        Unload();
        return *this;
    }
    if (IsCreated() && !SameLayout(m_dhdrBmpInfo, dib.m_dhdrBmpInfo))
        Unload();
    if (!IsCreated()) {
        // The section is new or was just unloaded, so a failure here leaves no old pixels behind.
        if (Create(dib.m_dhdrBmpInfo, dib.m_palDib) == FALSE)
            return *this;
    } else {
        // The layout matches, but the colours may differ, so they are passed on to the section
        // after the header.
        m_dhdrBmpInfo = dib.m_dhdrBmpInfo;
        m_SyncColours();
    }
    m_bLoaded = dib.m_bLoaded;
    // A source that was created but not filled has no content worth copying. SameLayout or Create
    // has made both sections the same size.
    if (m_bLoaded)
        std::copy_n(dib.m_pBits, SectionBytes(m_dhdrBmpInfo), m_pBits);
    return *this;
}

DibCLASS::~DibCLASS()
{
    Unload();
}

Boolean DibCLASS::Test()
{
    SelfCheckCLASS check;
    DibCLASS       dib;
    if (!dib.Create(RectCLASS(0, 0, 4, 2), BppCLASS(24), PixelFormatCLASS(), 0)) {
        check(FALSE, "dib.Create(RectCLASS(0,0,4,2),BppCLASS(24))");
        return check.Ok();
    }
    check(dib.GetPixelAddress(PointCLASS(0, 0)) == dib.GetBits() + dib.GetRowBytes(),
          "the top row is the last row of a bottom-up DIB");
    check(dib.GetPixelAddress(PointCLASS(4, 0)) == nullptr, "a point outside the DIB has no address");
    return check.Ok();
}

// --- creating ------------------------------------------------------------------------

Boolean DibCLASS::Create(const RectCLASS& rc, const BppCLASS& bpp, const PixelFormatCLASS&, ULONG)
{
    DibHeaderCLASS dhdr(DibHeaderCLASS::NoBlockTag{});
    if (dhdr.Load(rc, bpp.Resolve(BppCLASS(0)).GetBits(), {}, 0) == FALSE)
        return FALSE;
    return Create(dhdr, PaletteCLASS());
}

Boolean DibCLASS::Create(const DibHeaderCLASS& dhdr, const PaletteCLASS& pal)
{
    if (!dhdr.HasBlock())
        return FALSE;
    // Nothing is changed in this case: the pixels, the colours and the loaded flag stay as they
    // were, and neither the colours of dhdr nor pal are taken over.
    if (IsCreated() && SameLayout(m_dhdrBmpInfo, dhdr))
        return TRUE;
    Unload();
    // The header block is sized before the assignment so that it has room for the colour table as
    // well.
    m_dhdrBmpInfo.SetSize(static_cast<ULONG>(dhdr.GetBitmapInfo().size()));
    m_dhdrBmpInfo = dhdr;
    if (m_dhdrBmpInfo.SetColorMask(DibHeaderCLASS::RgbMask_Default) == FALSE)
        AssertFailed("m_dhdrBmpInfo.SetColorMask(DibHeaderCLASS::RgbMask_Default)", __FILE__, __LINE__);
    // The pixel count is the section's, whatever the source header said.
    m_dhdrBmpInfo.SetImageSize(SectionBytes(m_dhdrBmpInfo));
    if (m_CreateSection(m_dhdrBmpInfo, pal) == FALSE) {
        Unload();
        return FALSE;
    }
    return TRUE;
}

Boolean DibCLASS::m_CreateSection(const DibHeaderCLASS& dhdr, const PaletteCLASS& pal)
{
    raster::PixelMap map;
    // No pixels are passed, so the header alone shapes the map; the callers fill the section
    // afterwards.
    if (qfDibToPixelMap(dhdr.GetBitmapInfo(), {}, map) == FALSE)
        return FALSE;
    if (IsPaletteDevice() && dhdr.GetBpp() == 8) {
        // Pixel value i is entry i of the identity palette.
        m_palDib.Unload();
        // Without a palette from the caller, the header's own colours are used, mapped to the
        // system palette. A palette passed in is taken as it is.
        if (!pal.IsLoaded()) {
            (void)m_palDib.WinLoad(dhdr);
            if (m_palDib.MapToSystemPalette() == FALSE)
                AssertFailed("m_palDib.MapToSystemPalette()", __FILE__, __LINE__);
        } else {
            m_palDib = pal;
        }
        // An 8-bit pixel can address 256 entries at most, so a longer palette is cut.
        std::vector<PALETTEENTRY> entries(std::min<ULONG>(m_palDib.GetEntryCount(), 256));
        (void)m_palDib.GetEntries(entries, 0, 0);
        std::vector<raster::Argb> colours;
        colours.reserve(entries.size());
        for (const PALETTEENTRY& e : entries)
            colours.push_back(raster::MakeArgb(0, e.peRed, e.peGreen, e.peBlue));
        map.SetPalette(colours);
    }
    const HBITMAP     hBitmap = GetGdi().AddBitmap(std::move(map), true);
    // The map has been moved into the bitmap, so the pixel address must come from the stored map
    // and no longer from the local one.
    raster::PixelMap* pPixels = GetGdi().BitmapPixels(hBitmap);
    if (pPixels == nullptr)
        return FALSE;
    // This points into the bitmap's own memory and is valid only until that bitmap is deleted.
    m_pBits = pPixels->Data();
    if (m_ddb.Load(hBitmap, FALSE) == FALSE)
        AssertFailed("m_ddb.Load(hBitmap,((Boolean)0))", __FILE__, __LINE__);
    return TRUE;
}

void DibCLASS::Unload()
{
    if (IsCreated()) {
        m_dhdrBmpInfo.Reset();
        m_palDib.Unload();
        // The handle is deleted while m_ddb still holds it, because it is stored nowhere else.
        // m_ddb is then emptied without deleting, as it never owned the handle.
        if (m_bOwnSection && !GetGdi().DeleteObject(m_ddb.GetHBITMAP()))
            AssertFailed("DcCLASS::DeleteObject((HGDIOBJ)m_ddb.GetHBITMAP())", __FILE__, __LINE__);
        (void)m_ddb.Load(0, FALSE);
    }
    m_pBits = nullptr;
    m_bLoaded = FALSE;
    // Back to owning, so that a section created after an adopted one is deleted by Unload.
    m_bOwnSection = TRUE;
}

// Clears only the pixel pointer and the loaded flag. It deletes nothing, and the handle in m_ddb,
// the header and the palette stay.
void DibCLASS::Detach()
{
    m_pBits = nullptr;
    m_bLoaded = FALSE;
}

// --- loading -------------------------------------------------------------------------

Boolean DibCLASS::Load(ULONG ulResourceId, const ResourceTypeCLASS& rtType)
{
    return Load(ulResourceId, rtType, PaletteCLASS());
}

Boolean DibCLASS::Load(ULONG ulResourceId, const ResourceTypeCLASS& rtType, const PaletteCLASS& pal)
{
    std::span<const BYTE> packed;
    if (qfFindResourceBytes(ulResourceId, rtType, packed) == FALSE) {
        m_error = "resource: the module has no resource of that number and type";
        return FALSE;
    }
    return Load(packed, pal);
}

Boolean DibCLASS::Load(FileCLASS&, ULONG)
{
    return FALSE;
}

Boolean DibCLASS::Load(const FileSpecCLASS& fs)
{
    return Load(fs, PaletteCLASS());
}

Boolean DibCLASS::Load(const FileSpecCLASS& fs, const PaletteCLASS& pal)
{
    BmpFileCLASS bmp;
    m_error.clear();
    // The error text is copied from bmp, which is gone once this method returns.
    if (bmp.Open(fs, FileCLASS::Mode_Read) == FALSE) {
        m_error = bmp.GetError();
        return FALSE;
    }
    return m_Load(bmp, pal);
}

Boolean DibCLASS::m_Load(BmpFileCLASS& bmp, const PaletteCLASS& pal)
{
    DibHeaderCLASS dhdrRead(DibHeaderCLASS::NoBlockTag{});
    // The header is read before the section is touched, so an unreadable one leaves the current
    // bitmap in place.
    if (bmp.ReadInfo(dhdrRead) == FALSE) {
        m_error = "BMP: the header and colour table cannot be read";
        return FALSE;
    }
    // The section stays only for the same layout, and never at 8 bits,
    // where the colours decide the indices.
    if (IsCreated() && (GetBpp() == BppCLASS(8) || !SameLayout(m_dhdrBmpInfo, dhdrRead)))
        Unload();
    if (IsCreated()) {
        m_dhdrBmpInfo = dhdrRead;
        // The image size read from the file is replaced by the section's real size.
        m_dhdrBmpInfo.SetImageSize(SectionBytes(m_dhdrBmpInfo));
        m_SyncColours();
    } else if (Create(dhdrRead, pal) == FALSE) {
        m_error = "BMP: no bitmap can be made for the header";
        return FALSE;
    }
    // At most the section's bytes; a short file leaves the rest black.
    const ULONG ulSection = SectionBytes(m_dhdrBmpInfo);
    // With a section of 24 bytes and 20 in the file, 20 are read and the last 4 are set to zero.
    const ULONG ulRead = std::min(ulSection, bmp.GetPixelBytes());
    // A reused section still holds the previous picture, so the rest has to be cleared explicitly.
    std::fill_n(m_pBits + ulRead, ulSection - ulRead, BYTE{0});
    if (bmp.ReadPixels(std::span<BYTE>(m_pBits, ulRead)) == FALSE) {
        m_error = "BMP: the pixels cannot be read";
        return FALSE;
    }
    m_bLoaded = TRUE;
    // This must follow both the pixels and the header, since it translates the file's indices
    // through the file's colour table.
    m_ReindexToPalette();
    return TRUE;
}

Boolean DibCLASS::Load(std::span<const BYTE> packed, const PaletteCLASS& pal)
{
    m_error.clear();
    DibHeaderCLASS dhdr(DibHeaderCLASS::NoBlockTag{});
    // The checks run first and write their reason to m_error; on failure the current bitmap is
    // untouched.
    if (DibHeaderCLASS::CheckPacked(packed, m_error) == FALSE || dhdr.Load(packed, m_error) == FALSE)
        return FALSE;
    if (IsCreated() && !SameLayout(m_dhdrBmpInfo, dhdr))
        Unload();
    if (!IsCreated()) {
        // pal counts only when a section has to be made; a section that is kept goes on with the
        // palette it has.
        if (Create(dhdr, pal) == FALSE)
            return FALSE;
    } else {
        m_dhdrBmpInfo = dhdr;
        m_SyncColours();
    }
    const auto bits = DibHeaderCLASS::GetBits(packed);
    // The copy is limited by both the bytes supplied and the section, so neither is overrun.
    std::copy_n(bits.begin(), std::min<std::size_t>(bits.size(), SectionBytes(m_dhdrBmpInfo)), m_pBits);
    m_bLoaded = TRUE;
    m_ReindexToPalette();
    return TRUE;
}

Boolean DibCLASS::Load(DdbCLASS& ddb, const PaletteCLASS& pal)
{
    return Load(ddb, ddb.GetRect(), pal);
}

Boolean DibCLASS::Load(DdbCLASS& ddb, const RectCLASS& rcDest, const PaletteCLASS& pal)
{
    if (!ddb.IsLoaded())
        return FALSE;
    const ULONG ulBits = ddb.GetBpp().GetBits();
    // The section is kept only if both sides have 8 bits and the size is the same; in other cases
    // it is made anew at the depth of ddb.
    if (IsCreated() && !(GetBpp() == BppCLASS(8) && GetRect() == rcDest && ulBits == 8))
        Unload();
    if (!IsCreated()) {
        DibHeaderCLASS        dhdrBitmapInfo(DibHeaderCLASS::NoBlockTag{});
        const LogPaletteCLASS palMap(pal);
        if (dhdrBitmapInfo.Load(rcDest, ulBits, palMap) == FALSE)
            AssertFailed("dhdrBitmapInfo.Load(rcDest,bppDdb,palMap)", __FILE__, __LINE__);
        if (Create(dhdrBitmapInfo, pal) == FALSE)
            return FALSE;
    }
    const raster::PixelMap* pSource = GetGdi().BitmapPixels(ddb.GetHBITMAP());
    raster::PixelMap*       pSection = GetGdi().BitmapPixels(m_ddb.GetHBITMAP());
    if (pSource == nullptr || pSection == nullptr)
        return FALSE;
    // Both rectangles start at 0,0, so pixels are copied one to one; rcDest supplies only the
    // width and height.
    const host::RECT rect = {0, 0, static_cast<LONG>(rcDest.GetWidth()), static_cast<LONG>(rcDest.GetHeight())};
    if (!raster::Blit(*pSection, rect, pSource, rect, raster::kRopSrcCopy, raster::Pattern{}, raster::BlitColours{},
                      nullptr))
        return FALSE;
    m_bLoaded = TRUE;
    return TRUE;
}

Boolean DibCLASS::Load(DcCLASS& dc, const RectCLASS& rc, const PaletteCLASS& pal)
{
    DdbCLASS ddbStock;
    if (ddbStock.CreateStockBitmap() == FALSE)
        AssertFailed("ddbStock.CreateStockBitmap()", __FILE__, __LINE__);
    // Selecting the stock bitmap hands back the one dc was drawing on, which can then be read as
    // an ordinary bitmap.
    const HGDIOBJ hSourceBmp = dc.SelectObject(ddbStock.GetHBITMAP());
    if (hSourceBmp == 0)
        return FALSE;
    // The bitmap still belongs to dc, so it is held without ownership and selected again below.
    DdbCLASS     ddbSource(hSourceBmp, FALSE);
    PaletteCLASS palConvert;
    // The caller's palette comes first. An 8-bit source without one borrows the palette selected
    // in dc, as its indices mean nothing alone.
    if (pal.IsLoaded())
        palConvert = pal;
    else if (ddbSource.GetBpp() == BppCLASS(8))
        (void)palConvert.Load(dc.GetCurrentObject(host::raster::OBJ_PAL), FALSE);
    const Boolean bLoaded = Load(ddbSource, rc, palConvert);
    palConvert.Detach();
    (void)dc.SelectObject(hSourceBmp);
    // dc has its own bitmap back by now, so the destructor of ddbStock deletes a bitmap that is no
    // longer selected.
    return bLoaded;
}

// Replaces every pixel by the index of its colour's nearest entry in the
// palette, then takes the palette's colours as the table. The map covers
// all 256 values: one past the table maps to 0.
void DibCLASS::m_ReindexToPalette()
{
    // Does nothing at other depths or without a palette, so the loads can call it unconditionally.
    if (GetBpp() != BppCLASS(8) || !m_palDib.IsLoaded() || m_pBits == nullptr)
        return;
    const ULONG     ulCount = std::min<ULONG>(GetColorCount(), 256);
    const auto      table = m_dhdrBmpInfo.GetColorTable();
    tDynArray<BYTE> map(256, 0, ulDEFAULT_GROW);
    // Nearest colours are looked up once for each pixel value and not for each pixel. With 16
    // colours in the table, values 16 to 255 map to 0.
    for (ULONG i = 0; i < 256; ++i) {
        const Boolean       bKnown = i < ulCount && 4ull * i + 4 <= table.size();
        // Table entries are stored as blue, green, red and a spare byte: entry 2 takes bytes 8 to
        // 11, with red at 10.
        const RgbColorCLASS rgb = bKnown ? RgbColorCLASS(table[4 * i + 2], table[4 * i + 1], table[4 * i]) : RgbColorCLASS();
        map[i] = bKnown ? static_cast<BYTE>(m_palDib.GetNearestIndex(rgb.GetCOLORREF())) : BYTE{0};
    }
    const ULONG ulRowBytes = GetRowBytes();
    // y counts rows as stored, so the direction of the DIB does not matter; the padding after each
    // row is left alone.
    for (ULONG y = 0; y < GetHeight(); ++y)
        for (LONG x = 0; x < GetWidth(); ++x)
            m_pBits[ulRowBytes * y + static_cast<ULONG>(x)] = map[m_pBits[ulRowBytes * y + static_cast<ULONG>(x)]];

    tDynArray<PALETTEENTRY> entries(m_palDib.GetEntryCount(), 0, ulDEFAULT_GROW);
    const ULONG             ulEntries =
        m_palDib.GetEntries(std::span<PALETTEENTRY>(entries.GetBufferPtr(), m_palDib.GetEntryCount()), 0, 0);
    auto block = m_dhdrBmpInfo.GetBitmapInfo();
    // The table is overwritten only now, since the map above had to be built from the old colours.
    // Writing stops at the end of the table, the palette or the block, whichever comes first.
    for (ULONG i = 0; i < std::min(ulCount, ulEntries) && DibHeaderCLASS::kInfoBytes + 4ull * i + 4 <= block.size(); ++i) {
        const std::size_t at = DibHeaderCLASS::kInfoBytes + 4 * i;
        block[at] = entries[i].peBlue;
        block[at + 1] = entries[i].peGreen;
        block[at + 2] = entries[i].peRed;
    }
    m_SyncColours();
}

// The section draws with the header's colours.
void DibCLASS::m_SyncColours()
{
    // The pixel map keeps colours of its own, so a change to the header's table has no effect on
    // drawing until this runs. Formats without indices have no table to set.
    raster::PixelMap* pSection = GetGdi().BitmapPixels(m_ddb.GetHBITMAP());
    if (pSection != nullptr && raster::IsIndexed(pSection->Format()))
        pSection->SetPalette(qfDibColours(m_dhdrBmpInfo.GetBitmapInfo()));
}

// --- pixels and conversion -----------------------------------------------------------

Boolean DibCLASS::Color(const RgbColorCLASS& rgb, const RectCLASS& rc, const ClipCLASS& clip)
{
    if (!IsCreated())
        return FALSE;
    ScreenDcCLASS dc;
    const HGDIOBJ hPrevious = dc.SelectObject(m_ddb.GetHBITMAP());
    // Without the selection the fill would go to whatever bitmap the context holds.
    if (hPrevious == 0)
        return FALSE;
    const Boolean bDone = dc.Color(rgb, rc, clip);
    (void)dc.SelectObject(hPrevious);
    // Even a partial fill counts as content, so a DIB that was only created becomes loaded here.
    if (bDone)
        m_bLoaded = TRUE;
    return bDone;
}

Boolean DibCLASS::SetBpp(const BppCLASS& bpp)
{
    const BppCLASS bppNew = bpp.Resolve(GetBpp());
    if (IsCreated() && bppNew == GetBpp())
        return TRUE;
    // The conversion goes into a second DIB, so this one is unchanged if any step up to the blit
    // fails.
    DibHeaderCLASS dhdrNew(m_dhdrBmpInfo);
    DibCLASS       dibNew;
    if (dhdrNew.SetBpp(bppNew.GetBits()) == FALSE || dibNew.Create(dhdrNew, PaletteCLASS()) == FALSE)
        return FALSE;
    const raster::PixelMap* pSource = GetGdi().BitmapPixels(m_ddb.GetHBITMAP());
    raster::PixelMap*       pDest = GetGdi().BitmapPixels(dibNew.m_ddb.GetHBITMAP());
    if (pSource == nullptr || pDest == nullptr ||
        !raster::Blit(*pDest, pSource->Bounds(), pSource, pSource->Bounds(), raster::kRopSrcCopy, raster::Pattern{},
                      raster::BlitColours{}, nullptr))
        return FALSE;
    // Unload clears the flag, and a change of depth should not alter whether the bitmap counts as
    // loaded.
    const Boolean bLoaded = m_bLoaded;
    Unload();
    // From here this object takes over the section of dibNew; Unload has already set it to owning.
    if (m_ddb.Load(dibNew.m_ddb.GetHBITMAP(), FALSE) == FALSE)
        AssertFailed("m_ddb.Load(dibNew.m_ddb.GetHBITMAP(),((Boolean)0))", __FILE__, __LINE__);
    m_palDib = dibNew.m_palDib;
    // The colour table changes size with the depth, for example from none at 24 bits to 1024 bytes
    // at 8, so the block is resized before the copy.
    m_dhdrBmpInfo.SetSize(static_cast<ULONG>(dibNew.m_dhdrBmpInfo.GetBitmapInfo().size()));
    m_dhdrBmpInfo = dibNew.m_dhdrBmpInfo;
    m_pBits = dibNew.m_pBits;
    m_bLoaded = bLoaded;
    (void)dibNew.m_ddb.Load(0, FALSE);
    // dibNew must forget the section, or its destructor would delete the one just taken over.
    dibNew.m_pBits = nullptr;
    dibNew.m_bLoaded = FALSE;
    return TRUE;
}

// The colour passed in plays no part: this is a plain change of depth, not the masking by colour
// that DdbCLASS does.
Boolean DibCLASS::ConvertToMono(const RgbColorCLASS*)
{
    return SetBpp(BppCLASS(1));
}

std::span<const BYTE> DibCLASS::GetBitsSpan() const
{
    if (m_pBits == nullptr)
        return {};
    // The view covers the whole section, padding included, and is valid only until the section is
    // unloaded or replaced.
    return std::span<const BYTE>(m_pBits, SectionBytes(m_dhdrBmpInfo));
}

// For a bottom-up DIB of 4 x 2 at 24 bits, point 1,0 lies in stored row 2 - 0 - 1 = 1, at 12 + 24
// * 1 / 8 = 15 bytes from the start. Below 8 bits the address is that of the byte containing the
// pixel: x = 10 at one bit gives byte 1, and the caller has to pick the bit.
BYTE* DibCLASS::GetPixelAddress(const PointCLASS& pt)
{
    const LONG lX = pt.X(), lY = pt.Y();
    // Negative values are ruled out before the casts to unsigned below, which would turn them into
    // huge offsets.
    if (m_pBits == nullptr || lX < 0 || lY < 0 || lX >= GetWidth() || static_cast<ULONG>(lY) >= GetHeight())
        return nullptr;
    const ULONG ulRow = IsBottomUp() ? GetHeight() - static_cast<ULONG>(lY) - 1 : static_cast<ULONG>(lY);
    return m_pBits + static_cast<std::size_t>(GetRowBytes()) * ulRow +
           static_cast<std::size_t>(GetBpp().GetBits()) * static_cast<ULONG>(lX) / 8;
}

ULONG DibCLASS::GetNearestIndex(const RgbColorCLASS& rgb)
{
    if (m_palDib.IsLoaded())
        return m_palDib.GetNearestIndex(rgb.GetPaletteRGB());
    // Without a palette of its own, a temporary one is built from the header on every call, which
    // adds up when called for many pixels.
    PaletteCLASS palBitmap;
    if (palBitmap.WinLoad(m_dhdrBmpInfo) == FALSE)
        AssertFailed("palBitmap.WinLoad(m_dhdrBmpInfo)", __FILE__, __LINE__);
    return palBitmap.GetNearestIndex(rgb.GetPaletteRGB());
}

std::vector<BYTE> DibCLASS::CreatePackedDib() const
{
    std::vector<BYTE> packed;
    if (m_pBits == nullptr)
        return packed;
    const auto info = m_dhdrBmpInfo.GetBitmapInfo();
    packed.assign(info.begin(), info.begin() + std::min<std::size_t>(GetHeaderBytes(), info.size()));
    // If the block is shorter than the header size, the gap is filled with zeros so that the
    // pixels start exactly at GetHeaderBytes.
    packed.resize(GetHeaderBytes(), 0);
    const auto bits = GetBitsSpan();
    packed.insert(packed.end(), bits.begin(), bits.end());
    return packed;
}

Boolean DibCLASS::BlastTo(DcCLASS& dcDest, const RectCLASS& rcSrc, const RectCLASS& rcDst, const ClipCLASS& clip)
{
    if (!IsCreated())
        return FALSE;
    DcCLASS dcSource;
    if (dcSource.CreateCompatibleDC(dcDest) == FALSE)
        AssertFailed("dcSource.CreateCompatibleDC(dcDest)", __FILE__, __LINE__);
    HPALETTE hOrigPalette = 0;
    if (m_palDib.IsLoaded()) {
        // Only the destination gets the palette. Its former one is remembered and selected again
        // below, since the context belongs to the caller.
        hOrigPalette = dcDest.SelectPalette(m_palDib.GetHandle(), FALSE);
        (void)raster::RealizePalette(dcDest.GetHDC());
    }
    const HGDIOBJ hPrevious = dcSource.SelectObject(m_ddb.GetHBITMAP());
    // If the selection failed, the blit is skipped, as dcSource would otherwise draw from its own
    // initial bitmap.
    const Boolean bDone = hPrevious != 0 && dcSource.BlastTo(dcDest, rcSrc, rcDst, clip, DcCLASS::dwSRCCOPY);
    // The section is taken out of dcSource so that it can be deleted later.
    if (hPrevious != 0)
        (void)dcSource.SelectObject(hPrevious);
    if (hOrigPalette != 0 && dcDest.SelectPalette(hOrigPalette, FALSE) == 0)
        AssertFailed("dcDest.SelectPalette(hOrigPalette)", __FILE__, __LINE__);
    return bDone;
}

Boolean DibCLASS::BlastTo(DibCLASS& dib, const RectCLASS& rcSrc, const RectCLASS& rcDst, const ClipCLASS& clip)
{
    if (!IsCreated() || !dib.IsCreated())
        return FALSE;
    ScreenDcCLASS dc;
    const HGDIOBJ hPrevious = dc.SelectObject(dib.m_ddb.GetHBITMAP());
    if (hPrevious == 0)
        return FALSE;
    // dc now draws into the section of dib, so the overload above writes straight into its pixels.
    const Boolean bDone = BlastTo(dc, rcSrc, rcDst, clip);
    (void)dc.SelectObject(hPrevious);
    // The target received the pixels, so its flag is set and not this object's.
    if (bDone)
        dib.m_bLoaded = TRUE;
    return bDone;
}
