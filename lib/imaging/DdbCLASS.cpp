/*
 * Holds one device bitmap handle, fills it by creation, copying or conversion from
 * device-independent pixels, and draws it through contexts it is selected into for a scope.
 * Resource, file and DIB loads meet in m_LoadPackedDib, which builds a new bitmap, gives it
 * colours if it is indexed, and copies the pixels over. The handle and its ownership flag form the
 * shared state: m_Release deletes an owned handle and puts both back to empty and owned. Creators
 * therefore release first and then need to store only the handle.
 */
#include "lib/imaging/DdbCLASS.h"

#include <vector>

#include "host/raster/Gdi.h"
#include "host/raster/GdiPalette.h"
#include "lib/core/AssertFailed.h"
#include "lib/imaging/DcCLASS.h"
#include "lib/imaging/DibCLASS.h"
#include "lib/imaging/DibHeaderCLASS.h"
#include "lib/imaging/DibPixels.h"
#include "lib/imaging/PaletteCLASS.h"
#include "lib/platform/RegionCLASS.h"

namespace raster = host::raster;
using raster::GetGdi;

namespace {

// Selects a bitmap into a context for the scope and back out after.
class Selection {
public:
    // Declare a Selection after its context: locals are destroyed in reverse order, so the
    // previous bitmap goes back while the context still exists.
    Selection(DcCLASS& dc, HBITMAP hBitmap) : m_dc(dc), m_hPrevious(dc.SelectObject(hBitmap)) {}
    ~Selection()
    {
        // 0 means the selection never took place, so there is nothing to put back.
        if (m_hPrevious != 0)
            (void)m_dc.SelectObject(m_hPrevious);
    }
    // A copy would put the previous bitmap back a second time.
    Selection(const Selection&) = delete;
    Selection& operator=(const Selection&) = delete;

    Boolean IsSelected() const { return m_hPrevious != 0; }

private:
    DcCLASS& m_dc;
    HGDIOBJ  m_hPrevious;
};

// A new device bitmap at the screen's format (rows filled out to 16 bits);
// 0 when the size is refused.
HBITMAP NewScreenBitmap(std::int32_t width, std::int32_t height)
{
    raster::PixelMap pixels;
    if (!pixels.Create(width, height, GetGdi().ScreenFormat(), false, 2))
        return 0;
    return GetGdi().AddBitmap(std::move(pixels), false);
}

}  // namespace

DdbCLASS::DdbCLASS(HBITMAP hBitmap, Boolean bDestroy)
{
    (void)Load(hBitmap, bDestroy);
}

// A failed Copy is not reported here, unlike in the assignment; the new object is then simply
// empty, which IsLoaded shows.
DdbCLASS::DdbCLASS(const DdbCLASS& ddb) : PixelBufferCLASS(ddb)
{
    (void)Copy(ddb);
}

DdbCLASS& DdbCLASS::operator=(const DdbCLASS& ddbCopy)
{
    // Copy releases this object before it reads the source, so assigning an object to itself would
    // lose the bitmap.
    if (this != &ddbCopy && Copy(ddbCopy) == FALSE)
        AssertFailed("Copy(ddbCopy)", __FILE__, __LINE__);
    return *this;
}

DdbCLASS& DdbCLASS::operator=(HBITMAP hBitmap)
{
    (void)Load(hBitmap, TRUE);
    return *this;
}

DdbCLASS::~DdbCLASS()
{
    m_Release();
}

Boolean DdbCLASS::Test()
{
    SelfCheckCLASS check;
    DdbCLASS       ddb;
    check(ddb.CreateStockBitmap(), "ddb.CreateStockBitmap()");
    check(ddb.GetRect() == RectCLASS(0, 0, 1, 1), "ddb.GetRect() == RectCLASS(0,0,1,1)");
    check(ddb.GetBpp() == BppCLASS(1), "ddb.GetBpp() == BppCLASS(1)");
    return check.Ok();
}

void DdbCLASS::m_Release()
{
    // A handle adopted without ownership is left to its owner. A failed delete is asserted, and
    // the object still lets go of the handle.
    if (m_hBitmap != 0 && m_bDestroy && !GetGdi().DeleteObject(m_hBitmap))
        AssertFailed("DcCLASS::DeleteObject((HGDIOBJ)m_hBitmap)", __FILE__, __LINE__);
    m_Reset();
}

// Forgets the handle without deleting it, so the caller must already have dealt with an owned one.
// Ownership returns to TRUE because the creating methods rely on that default.
void DdbCLASS::m_Reset()
{
    m_hBitmap = 0;
    m_bDestroy = TRUE;
}

Boolean DdbCLASS::Load(HBITMAP hBitmap, Boolean bDestroy)
{
    // The old bitmap goes first, so hBitmap must not be the handle this object already owns.
    m_Release();
    m_hBitmap = hBitmap;
    m_bDestroy = bDestroy;
    return TRUE;
}

Boolean DdbCLASS::Load(ULONG ulResourceId, const ResourceTypeCLASS& rtType)
{
    PaletteCLASS pal;
    return Load(ulResourceId, rtType, pal, FALSE);
}

Boolean DdbCLASS::Load(ULONG ulResourceId, const ResourceTypeCLASS& rtType, PaletteCLASS& pal, Boolean bMono)
{
    m_Release();
    std::span<const BYTE> packed;
    std::string           error;
    DibHeaderCLASS        dhdr(DibHeaderCLASS::NoBlockTag{});
    // The order matters: the packed bytes are checked before the header is parsed, and the split
    // below uses offsets taken from those same bytes.
    if (qfFindResourceBytes(ulResourceId, rtType, packed) == FALSE ||
        DibHeaderCLASS::CheckPacked(packed, error) == FALSE || dhdr.Load(packed, error) == FALSE)
        return FALSE;
    PaletteCLASS palResource;
    // Only the palette device has a system palette to map to.
    if (!pal.IsLoaded() && palResource.WinLoad(dhdr) != FALSE)
        (void)palResource.MapToSystemPalette();
    // Header and colours go in as one span and the pixels as another. The caller's palette wins
    // when it is loaded; otherwise the resource's colours are used.
    return m_LoadPackedDib(packed.first(DibHeaderCLASS::GetHeaderBytes(packed)), DibHeaderCLASS::GetBits(packed),
                           pal.IsLoaded() ? pal : palResource, bMono);
}

// Answers FALSE and keeps the bitmap held, whereas the PixelBufferCLASS overload below empties the
// object before it answers FALSE.
Boolean DdbCLASS::Load(FileCLASS&, ULONG)
{
    return FALSE;
}

Boolean DdbCLASS::Load(const FileSpecCLASS& fs)
{
    PaletteCLASS pal;
    return Load(fs, pal, FALSE);
}

Boolean DdbCLASS::Load(const FileSpecCLASS& fs, PaletteCLASS& pal, Boolean bMono)
{
    DibCLASS dib;
    // The file is read into a separate DIB first, so an unreadable file leaves the current bitmap
    // in place. Once it has been read, the old bitmap is gone even if the conversion then fails.
    if (dib.Load(fs) == FALSE)
        return FALSE;
    m_Release();
    return Load(dib, pal, bMono);
}

Boolean DdbCLASS::Load(DibCLASS& dib)
{
    PaletteCLASS pal;
    return Load(dib, pal, FALSE);
}

Boolean DdbCLASS::Load(DibCLASS& dib, PaletteCLASS& pal, Boolean bMono)
{
    m_Release();
    if (!dib.IsCreated())
        return FALSE;
    PaletteCLASS palDib;
    // Here the DIB's colours are taken as they are, without the mapping to the system palette that
    // the resource load does.
    if (!pal.IsLoaded())
        (void)palDib.WinLoad(dib.GetHeader());
    return m_LoadPackedDib(dib.GetBitmapInfo(), dib.GetBitsSpan(), pal.IsLoaded() ? pal : palDib, bMono);
}

Boolean DdbCLASS::Load(PixelBufferCLASS&, PaletteCLASS&, Boolean)
{
    m_Release();
    return FALSE;
}

// Writes over m_hBitmap without releasing it, so a caller must empty the object first, as the Load
// overloads do.
Boolean DdbCLASS::m_LoadPackedDib(std::span<const BYTE> info, std::span<const BYTE> bits, PaletteCLASS& pal,
                                  Boolean bMono)
{
    raster::PixelMap source;
    if (info.empty() || bits.empty() || qfDibToPixelMap(info, bits, source) == FALSE)
        return FALSE;
    // The screen's depth or one bit, whatever the context holds.
    const HBITMAP     hBitmap = bMono ? GetGdi().CreateBitmap(source.Width(), source.Height(), 1, 1, nullptr)
                                      : NewScreenBitmap(source.Width(), source.Height());
    // The handle itself is not tested; missing pixels stand for a refused bitmap as well.
    raster::PixelMap* pTarget = GetGdi().BitmapPixels(hBitmap);
    if (pTarget == nullptr)
        return FALSE;
    // On the palette device the bitmap's indices are those of the palette.
    if (raster::IsIndexed(pTarget->Format()) && !bMono && pal.IsLoaded()) {
        std::vector<PALETTEENTRY> entries(pal.GetEntryCount());
        (void)pal.GetEntries(entries, 0, 0);
        std::vector<raster::Argb> colours;
        colours.reserve(entries.size());
        // An index of at most 8 bits reaches no further than entry 255, so a longer palette is cut
        // there.
        for (std::size_t i = 0; i < entries.size() && i < 256; ++i)
            colours.push_back(raster::MakeArgb(0, entries[i].peRed, entries[i].peGreen, entries[i].peBlue));
        // The colours are set before the blit, so they are in place when the pixels are converted
        // to indices.
        pTarget->SetPalette(colours);
    }
    const host::RECT rect = source.Bounds();
    // Both rectangles are the source's bounds and the target was made at that size, so nothing is
    // stretched.
    if (!raster::Blit(*pTarget, rect, &source, rect, raster::kRopSrcCopy, raster::Pattern{}, raster::BlitColours{},
                      nullptr)) {
        (void)GetGdi().DeleteObject(hBitmap);
        return FALSE;
    }
    // The handle is stored only after the blit has succeeded; until then the failure path has to
    // delete it.
    m_hBitmap = hBitmap;
    m_bDestroy = TRUE;
    return TRUE;
}

Boolean DdbCLASS::CreateCompatibleBitmap(DcCLASS& dc, const RectCLASS& rc)
{
    return CreateCompatibleBitmap(dc, rc.GetSize());
}

Boolean DdbCLASS::CreateCompatibleBitmap(DcCLASS& dc, const SizeCLASS& size)
{
    m_Release();
    m_hBitmap = GetGdi().CreateCompatibleBitmap(dc.GetHDC(), size.Width(), size.Height());
    return m_hBitmap != 0;
}

Boolean DdbCLASS::CreateCompatibleBitmap(WindowCLASS& win, const RectCLASS& rc)
{
    return CreateCompatibleBitmap(win, rc.GetSize());
}

Boolean DdbCLASS::CreateCompatibleBitmap(WindowCLASS& win, const SizeCLASS& size)
{
    // The window's context is needed only while the bitmap is being made and is given up on
    // return.
    WinDcCLASS dc(win, TRUE);
    return CreateCompatibleBitmap(dc, size);
}

Boolean DdbCLASS::CreateCompatibleBitmap(PixelBufferCLASS& pbSize)
{
    m_Release();
    // The size is read after the release, so pbSize must be a different object; this one would
    // already report 0 x 0.
    const RectCLASS rc = pbSize.GetRect();
    m_hBitmap = NewScreenBitmap(static_cast<std::int32_t>(rc.GetWidth()), static_cast<std::int32_t>(rc.GetHeight()));
    return m_hBitmap != 0;
}

Boolean DdbCLASS::CreateStockBitmap(DcCLASS& dc)
{
    // A request for 0 x 0 is what yields the 1 x 1 one-bit bitmap; Test checks for exactly that.
    return CreateCompatibleBitmap(dc, SizeCLASS(0, 0));
}

Boolean DdbCLASS::CreateStockBitmap()
{
    ScreenDcCLASS dc;
    return CreateStockBitmap(dc);
}

Boolean DdbCLASS::CreateBitmapIndirect(const SizeCLASS& size, const BppCLASS& bpp)
{
    m_Release();
    m_hBitmap = GetGdi().CreateBitmap(size.Width(), size.Height(), 1, bpp.GetBits(), nullptr);
    return m_hBitmap != 0;
}

Boolean DdbCLASS::CreateBitmapIndirect(const RectCLASS& rc, const BppCLASS& bpp)
{
    return CreateBitmapIndirect(rc.GetSize(), bpp);
}

Boolean DdbCLASS::CreateMonoBitmap(const RectCLASS& rc)
{
    return CreateBitmapIndirect(rc, BppCLASS(1));
}

void DdbCLASS::GetBitmap(BITMAP* pbm) const
{
    if (pbm == nullptr)
        return;
    *pbm = BITMAP{};
    // Zeroed again in case a failed call wrote part of the structure. GetBpp, GetRect and
    // GetKBytes depend on this to report zeros for an empty object.
    if (m_hBitmap != 0 && !GetGdi().GetBitmap(m_hBitmap, *pbm))
        *pbm = BITMAP{};
}

Boolean DdbCLASS::IsDibSection() const
{
    const auto* pObject = GetGdi().Find<raster::BitmapObject>(m_hBitmap);
    return pObject != nullptr && pObject->dibSection;
}

BppCLASS DdbCLASS::GetBpp()
{
    BITMAP bm;
    GetBitmap(&bm);
    return BppCLASS(bm.bmBitsPixel);
}

RectCLASS DdbCLASS::GetRect()
{
    BITMAP bm;
    GetBitmap(&bm);
    return RectCLASS(0, 0, bm.bmWidth, bm.bmHeight);
}

ULONG DdbCLASS::GetKBytes()
{
    BITMAP bm;
    GetBitmap(&bm);
    // Multiplied in 64 bits so that large bitmaps do not overflow. For 640 x 480 at 32 bits this
    // is 1228800 bytes, so 1200 KB; row padding is not counted, and anything under 1024 bytes
    // gives 0.
    const ULLONG ullBytes = static_cast<ULLONG>(bm.bmBitsPixel) * static_cast<ULLONG>(std::max(bm.bmWidth, 0)) *
                            static_cast<ULLONG>(std::max(bm.bmHeight, 0)) / 8;
    return static_cast<ULONG>(ullBytes / 1024);
}

Boolean DdbCLASS::Color(const RgbColorCLASS& rgb, const RectCLASS& rc, const ClipCLASS& clip)
{
    if (m_hBitmap == 0)
        return FALSE;
    ScreenDcCLASS   dc;
    const Selection selected(dc, m_hBitmap);
    // If the selection failed, the context still holds some other bitmap and the fill would land
    // there.
    return selected.IsSelected() && dc.Color(rgb, rc, clip);
}

Boolean DdbCLASS::Copy(const DdbCLASS& ddbCopy)
{
    m_Release();
    if (ddbCopy.m_hBitmap == 0)
        return TRUE;
    ScreenDcCLASS   sdcSource, sdcDest;
    // The source is selected before the new bitmap is created, because a compatible bitmap takes
    // its format from the one its context holds.
    const Selection source(sdcSource, ddbCopy.m_hBitmap);
    // GetRect is not const, though it only reads, hence the cast.
    RectCLASS       rcDdb = const_cast<DdbCLASS&>(ddbCopy).GetRect();
    m_hBitmap = GetGdi().CreateCompatibleBitmap(sdcSource.GetHDC(), static_cast<std::int32_t>(rcDdb.GetWidth()),
                                                static_cast<std::int32_t>(rcDdb.GetHeight()));
    if (m_hBitmap == 0)
        return FALSE;
    const Selection dest(sdcDest, m_hBitmap);
    if (sdcSource.BlastTo(sdcDest, rcDdb, rcDdb, ClipCLASS(), DcCLASS::dwSRCCOPY) == FALSE)
        AssertFailed("sdcSource.BlastTo(sdcDest,rcDdb,rcDdb)", __FILE__, __LINE__);
    return TRUE;
}

Boolean DdbCLASS::ConvertToMono(const RgbColorCLASS* prgbTransparent)
{
    if (m_hBitmap == 0)
        return FALSE;
    const RectCLASS rcImage = GetRect();
    // The mask is made before the image is touched, so a refusal leaves the object as it was.
    const HBITMAP   hMask = GetGdi().CreateBitmap(static_cast<std::int32_t>(rcImage.GetWidth()),
                                                  static_cast<std::int32_t>(rcImage.GetHeight()), 1, 1, nullptr);
    if (hMask == 0)
        return FALSE;
    {
        // The inner block ends both selections before m_Release deletes the image; a bitmap still
        // selected into a context must not be deleted.
        ScreenDcCLASS   sdcImage, sdcMask;
        const Selection image(sdcImage, m_hBitmap);
        const Selection mask(sdcMask, hMask);
        RgbColorCLASS   rgbPrevious;
        // Going down to one bit compares pixels with the background colour of the source context,
        // so it is set on sdcImage and not on sdcMask.
        if (prgbTransparent != nullptr)
            rgbPrevious = sdcImage.SetBkColor(*prgbTransparent);
        if (sdcImage.BlastTo(sdcMask, rcImage, rcImage, ClipCLASS(), DcCLASS::dwSRCCOPY) == FALSE)
            AssertFailed("sdcImage.BlastTo(sdcMask,rcImage,rcImage)", __FILE__, __LINE__);
        if (prgbTransparent != nullptr)
            (void)sdcImage.SetBkColor(rgbPrevious);
    }
    m_Release();
    m_hBitmap = hMask;
    m_bDestroy = TRUE;
    return TRUE;
}

Boolean DdbCLASS::BlastTo(DcCLASS& dc, const RectCLASS& rcSrc, const RectCLASS& rcDst, const ClipCLASS& clip,
                          PaletteCLASS& pal)
{
    if (m_hBitmap == 0)
        return FALSE;
    ScreenDcCLASS   sdc;
    const Selection selected(sdc, m_hBitmap);
    HPALETTE        hPrevMem = 0, hPrevDest = 0;
    if (pal.IsLoaded()) {
        hPrevMem = sdc.SelectPalette(pal.GetHandle(), FALSE);
        (void)raster::RealizePalette(sdc.GetHDC());
        // dc belongs to the caller, so its previous palette is kept and selected again after
        // drawing; otherwise it would go on using pal after the caller lets pal go.
        hPrevDest = dc.SelectPalette(pal.GetHandle(), FALSE);
        (void)raster::RealizePalette(dc.GetHDC());
    }
    const Boolean bDone = sdc.BlastTo(dc, rcSrc, rcDst, clip, DcCLASS::dwSRCCOPY);
    if (hPrevMem != 0)
        (void)sdc.SelectPalette(hPrevMem, FALSE);
    if (hPrevDest != 0)
        (void)dc.SelectPalette(hPrevDest, FALSE);
    return bDone;
}

Boolean DdbCLASS::BlastTo(DcCLASS& dc, const RectCLASS& rcSrc, const RectCLASS& rcDst, const ClipCLASS& clip)
{
    // An unloaded palette makes the overload above skip the palette steps.
    PaletteCLASS pal;
    return BlastTo(dc, rcSrc, rcDst, clip, pal);
}

Boolean DdbCLASS::BlastTo(DdbCLASS& ddb, const RectCLASS& rcSrc, const RectCLASS& rcDst, const ClipCLASS& clip)
{
    if (ddb.m_hBitmap == 0)
        return FALSE;
    ScreenDcCLASS   sdc;
    const Selection selected(sdc, ddb.m_hBitmap);
    // The bitmap of ddb is the target here, and this object is the source.
    return selected.IsSelected() && BlastTo(sdc, rcSrc, rcDst, clip);
}

Boolean DdbCLASS::BlastTo(DibCLASS& dib, const RectCLASS& rcSrc, const RectCLASS& rcDst, const ClipCLASS& clip)
{
    return BlastTo(dib.GetDdb(), rcSrc, rcDst, clip);
}
