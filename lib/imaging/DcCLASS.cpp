/*
 * Wraps a drawing-interface context handle and passes state, palette and drawing calls on to the
 * shared Gdi object, converting between its structures and the library's own types. The larger
 * part is the blits: BlastTo copies or stretches, ColorKeyBlastTo builds a one-bit mask from a
 * colour and hands it to MaskBlastTo, and that runs either one masked call or m_MaskSteps.
 * Pictures reach a context through a DIB, raw bitmap blocks through a temporary memory context.
 * The painting and window contexts release their handle and zero it before the base destructor
 * runs, which would otherwise delete it.
 */
#include "lib/imaging/DcCLASS.h"

#include <algorithm>

#include "host/Host.h"
#include "host/raster/Gdi.h"
#include "lib/core/AssertFailed.h"
#include "lib/imaging/DibBytes.h"
#include "lib/imaging/DibCLASS.h"
#include "lib/imaging/DibHeaderCLASS.h"
#include "lib/imaging/DibPixels.h"
#include "lib/imaging/PaletteCLASS.h"
#include "lib/platform/MachineCLASS.h"
#include "lib/platform/WindowCLASS.h"

using host::raster::GetGdi;
namespace raster = host::raster;

namespace {

constexpr ULONG ulOS_WINDOWS_NT = 4;

// A memory context and a bitmap selected into it for the steps of a blit;
// both are deleted, the bitmap selected out first, when the step ends.
class WorkDc {
public:
    WorkDc() = default;
    // Two copies would each delete the same context and bitmap.
    WorkDc(const WorkDc&) = delete;
    WorkDc& operator=(const WorkDc&) = delete;
    ~WorkDc()
    {
        // GDI does not delete a bitmap that is still selected into a context, so the previous one
        // goes back first, then the context goes, then the bitmap.
        if (m_hdc != 0) {
            GetGdi().SelectObject(m_hdc, m_hPrevious);
            GetGdi().DeleteDC(m_hdc);
        }
        if (m_bOwnBitmap && m_hBitmap != 0)
            GetGdi().DeleteObject(m_hBitmap);
    }

    // A context compatible with another, holding the bitmap (owned or not).
    Boolean Make(HDC hdcCompatible, HBITMAP hBitmap, Boolean bOwn)
    {
        // Both fields are set before anything can fail, so an owned bitmap is deleted by the
        // destructor even when no context could be made. Call this once per object: a second call
        // would overwrite handles that are not yet freed.
        m_hBitmap = hBitmap;
        m_bOwnBitmap = bOwn;
        m_hdc = GetGdi().CreateCompatibleDC(hdcCompatible);
        if (m_hdc == 0 || hBitmap == 0)
            return FALSE;
        m_hPrevious = GetGdi().SelectObject(m_hdc, hBitmap);
        return m_hPrevious != 0;
    }
    HDC Get() const { return m_hdc; }

private:
    HDC     m_hdc = 0;
    HBITMAP m_hBitmap = 0;
    HGDIOBJ m_hPrevious = 0;
    Boolean m_bOwnBitmap = FALSE;
};

}  // namespace

DcCLASS::~DcCLASS()
{
    m_Release();
}

void DcCLASS::m_Release()
{
    // A borrowed context is only forgotten. Zeroing the handle also makes a second release, such
    // as the destructor after Unload, do nothing.
    if (m_hDC != 0 && m_bDelete)
        GetGdi().DeleteDC(m_hDC);
    m_hDC = 0;
}

// ---------------------------------------------------------------------------
// Pixel buffer

// Loading a picture into a context reads it as a DIB and draws that at the
// DIB's own rectangle.
namespace {

// The callers run the load in their argument list, so dib is already filled when this body reads
// its rectangle. One rectangle serves as source and destination, so the picture is drawn unscaled.
Boolean DrawLoaded(DibCLASS& dib, Boolean bLoaded, DcCLASS& dc)
{
    if (bLoaded == FALSE)
        return FALSE;
    const RectCLASS rc = dib.GetRect();
    return dib.BlastTo(dc, rc, rc, ClipCLASS());
}

}  // namespace

Boolean DcCLASS::Load(ULONG ulResourceId, const ResourceTypeCLASS& rtType)
{
    DibCLASS dib;
    return DrawLoaded(dib, dib.Load(ulResourceId, rtType), *this);
}

Boolean DcCLASS::Load(FileCLASS& file, ULONG ulExtra)
{
    DibCLASS dib;
    return DrawLoaded(dib, dib.Load(file, ulExtra), *this);
}

Boolean DcCLASS::Load(const FileSpecCLASS& fsFile)
{
    DibCLASS dib;
    return DrawLoaded(dib, dib.Load(fsFile), *this);
}

Boolean DcCLASS::Color(const RgbColorCLASS& rgb, const RectCLASS& rc, const ClipCLASS& clip)
{
    const Boolean bClip = !clip.IsNull();
    if (bClip)
        SelectClipRgn(clip.GetRegion().GetHRGN());
    // Palette-relative, so that a realised palette maps it to its nearest
    // entry.
    const BrushCLASS brColor(rgb.GetPaletteRGB());
    FillRect(rc, brColor);
    if (bClip)
        SelectClipRgn();
    return TRUE;
}

BppCLASS DcCLASS::GetBpp()
{
    if (m_hDC == 0)
        return BppCLASS();
    // A context attached to a window takes the screen's depth. Any other is judged by the pixel
    // map it draws on, and without such a map the depth is built from 0.
    if (GetHWND() != 0)
        return BppCLASS(BppCLASS::GetScreenDepth());
    const host::raster::PixelMap* pPixels = GetGdi().Target(m_hDC);
    return BppCLASS(pPixels != nullptr ? pPixels->Bits() : 0);
}

RectCLASS DcCLASS::GetRect()
{
    if (m_hDC == 0)
        return RectCLASS();
    if (const HWND hwndAttached = GetHWND(); hwndAttached != 0) {
        host::RECT rcDc{};
        Check(host::GetWindowing().GetWindowRect(hwndAttached, rcDc), "::GetWindowRect(hwndAttached,rcDc.GetRECTPtr())");
        return RectCLASS(rcDc.left, rcDc.top, rcDc.right, rcDc.bottom);
    }
    // Without a window the extent is that of the pixel map drawn on: 640 by 480 pixels give the
    // rectangle (0, 0, 640, 480).
    const host::raster::PixelMap* pPixels = GetGdi().Target(m_hDC);
    return pPixels != nullptr ? RectCLASS(0, 0, pPixels->Width(), pPixels->Height()) : RectCLASS();
}

Boolean DcCLASS::ConvertToMono(const RgbColorCLASS*)
{
    // No pixels are converted and the colour is ignored; the answer only tells whether the context
    // is one bit deep already.
    return GetBpp() == BppCLASS(BppCLASS::Bits_1);
}

// ---------------------------------------------------------------------------
// Creation

Boolean DcCLASS::CreateDC(const CHAR* pszDriver, const CHAR*, const void*)
{
    m_Release();
    // Only the driver name is passed on; the other two arguments have no effect.
    m_hDC = GetGdi().CreateDC(pszDriver);
    return m_hDC != 0;
}

Boolean DcCLASS::CreateCompatibleDC(const DcCLASS* pDc)
{
    m_Release();
    m_hDC = GetGdi().CreateCompatibleDC(pDc != nullptr ? pDc->m_hDC : 0);
    return m_hDC != 0;
}

Boolean DcCLASS::CreateScreenDC()
{
    return CreateCompatibleDC(nullptr);
}

Boolean DcCLASS::Destroy()
{
    // A borrowed context answers FALSE as well, because the test stops at m_bDelete, yet its
    // handle is still dropped below.
    const Boolean bDeleted = m_hDC != 0 && m_bDelete && GetGdi().DeleteDC(m_hDC);
    m_hDC = 0;
    return bDeleted;
}

INT DcCLASS::GetScreenDeviceCaps(INT iIndex)
{
    // The temporary context is deleted by its destructor on return, after the value has been read.
    DcCLASS dc;
    if (!dc.CreateScreenDC())
        return 0;
    return dc.GetDeviceCaps(iIndex);
}

INT DcCLASS::GetDeviceCaps(INT iIndex) const
{
    return GetGdi().GetDeviceCaps(m_hDC, iIndex);
}

Boolean DcCLASS::DeleteObject(HGDIOBJ hObject)
{
    if (hObject == 0)
        return FALSE;
    return GetGdi().DeleteObject(hObject);
}

ULONG DcCLASS::GetObjectType(HGDIOBJ hObject)
{
    return GetGdi().GetObjectType(hObject);
}

// ---------------------------------------------------------------------------
// State

INT DcCLASS::GetMapMode() const
{
    return GetGdi().GetMapMode(m_hDC);
}

INT DcCLASS::SetMapMode(INT iMode)
{
    return GetGdi().SetMapMode(m_hDC, iMode);
}

Boolean DcCLASS::IsTextMapMode() const
{
    return GetMapMode() == host::raster::MM_TEXT;
}

INT DcCLASS::GetROP2() const
{
    return GetGdi().GetROP2(m_hDC);
}

INT DcCLASS::SetROP2(INT iMode)
{
    // Modes run from 1 to 16, so 0 cannot be mistaken for a previous mode: asking for 17 answers 0
    // and leaves the context as it was.
    if (iMode < host::raster::R2_BLACK || iMode > host::raster::R2_WHITE)
        return 0;
    return GetGdi().SetROP2(m_hDC, iMode);
}

// Answers the origin that was replaced, so a caller can restore it by passing the answer back in.
// SetWindowOrg and MoveTo follow the same pattern.
PointCLASS DcCLASS::SetViewportOrg(const PointCLASS& pt)
{
    host::POINT ptPrevious;
    Check(GetGdi().SetViewportOrgEx(m_hDC, host::POINT{pt.X(), pt.Y()}, &ptPrevious),
          "::SetViewportOrgEx(m_hDC,ptOrigin.GetX(),ptOrigin.GetY(),ptPrevious.GetPOINTPtr())");
    return PointCLASS(ptPrevious.x, ptPrevious.y);
}

PointCLASS DcCLASS::SetWindowOrg(const PointCLASS& pt)
{
    host::POINT ptPrevious;
    Check(GetGdi().SetWindowOrgEx(m_hDC, host::POINT{pt.X(), pt.Y()}, &ptPrevious),
          "::SetWindowOrgEx(m_hDC,ptOrigin.GetX(),ptOrigin.GetY(),ptPrevious.GetPOINTPtr())");
    return PointCLASS(ptPrevious.x, ptPrevious.y);
}

PointCLASS DcCLASS::GetViewportOrg() const
{
    host::POINT pt;
    Check(GetGdi().GetViewportOrgEx(m_hDC, pt), "::GetViewportOrgEx(m_hDC,ptOrigin.GetPOINTPtr())");
    return PointCLASS(pt.x, pt.y);
}

PointCLASS DcCLASS::GetWindowOrg() const
{
    host::POINT pt;
    Check(GetGdi().GetWindowOrgEx(m_hDC, pt), "::GetWindowOrgEx(m_hDC,ptOrigin.GetPOINTPtr())");
    return PointCLASS(pt.x, pt.y);
}

PointCLASS DcCLASS::GetCurrentPosition() const
{
    host::POINT pt;
    Check(GetGdi().GetCurrentPositionEx(m_hDC, pt), "::GetCurrentPositionEx(m_hDC,ptPosition.GetPOINTPtr())");
    return PointCLASS(pt.x, pt.y);
}

PointCLASS DcCLASS::MoveTo(const PointCLASS& pt)
{
    host::POINT ptPrevious;
    Check(GetGdi().MoveToEx(m_hDC, host::POINT{pt.X(), pt.Y()}, &ptPrevious),
          "::MoveToEx(m_hDC,pt.GetX(),pt.GetY(),ptPrevious.GetPOINTPtr())");
    return PointCLASS(ptPrevious.x, ptPrevious.y);
}

HGDIOBJ DcCLASS::SelectObject(HGDIOBJ hObject)
{
    if (hObject == 0)
        return 0;
    return GetGdi().SelectObject(m_hDC, hObject);
}

Boolean DcCLASS::IsSelected(HGDIOBJ hObject)
{
    if (hObject == 0)
        return FALSE;
    // There is no direct query, so the object is selected and the one it displaces is compared
    // with it: if it was already in place, it displaces itself. The second call puts the earlier
    // object back. If the selection fails, hPrevious is 0, the second call does nothing and the
    // answer is FALSE.
    const HGDIOBJ hPrevious = SelectObject(hObject);
    SelectObject(hPrevious);
    return hPrevious == hObject;
}

HGDIOBJ DcCLASS::GetCurrentObject(ULONG ulType) const
{
    return GetGdi().GetCurrentObject(m_hDC, ulType);
}

// ---------------------------------------------------------------------------
// Clipping, palettes, colours

INT DcCLASS::SelectClipRgn(HRGN hRgn)
{
    return GetGdi().SelectClipRgn(m_hDC, hRgn);
}

RegionCLASS DcCLASS::GetClipRgn() const
{
    // GDI copies the clip into a region that must already exist, so an empty one is made to
    // receive it. It answers 1 only when the context has a clip; on any other answer the region is
    // deleted here, since no RegionCLASS takes it over.
    const HRGN hRgn = host::CreateGdiRegion(host::Region());
    if (GetGdi().GetClipRgn(m_hDC, hRgn) != 1) {
        host::DeleteGdiRegion(hRgn);
        return RegionCLASS();
    }
    return RegionCLASS(hRgn, TRUE);
}

INT DcCLASS::ExcludeClipRect(const RectCLASS& rc)
{
    return GetGdi().ExcludeClipRect(m_hDC, host::RECT{rc.Left(), rc.Top(), rc.Right(), rc.Bottom()});
}

INT DcCLASS::IntersectClipRect(const RectCLASS& rc)
{
    return GetGdi().IntersectClipRect(m_hDC, host::RECT{rc.Left(), rc.Top(), rc.Right(), rc.Bottom()});
}

// The unnamed flag has no effect. The PaletteCLASS overload ends here too, so a palette object
// with a null handle also answers 0 and selects nothing.
HPALETTE DcCLASS::SelectPalette(HPALETTE hPalette, Boolean)
{
    if (hPalette == 0)
        return 0;
    return GetGdi().SelectPalette(m_hDC, hPalette);
}

HPALETTE DcCLASS::SelectPalette(const PaletteCLASS& pal, Boolean bForceBackground)
{
    return SelectPalette(pal.GetHandle(), bForceBackground);
}

ULONG DcCLASS::RealizePalette()
{
    return raster::RealizePalette(m_hDC);
}

ULONG DcCLASS::SetSystemPaletteUse(ULONG ulUse)
{
    return raster::SetSystemPaletteUse(m_hDC, ulUse);
}

ULONG DcCLASS::GetSystemPaletteEntries(ULONG ulStart, ULONG ulCount, std::vector<PALETTEENTRY>& entries) const
{
    // A negative device answer is raised to 0 before the cast; as an unsigned number it would turn
    // into a huge count and ask for a full palette.
    if (ulCount == 0)
        ulCount = static_cast<ULONG>(std::max(GetDeviceCaps(raster::SIZEPALETTE), 0));
    // The system palette has at most 256 entries; a larger count reads no more.
    entries.assign(std::min<ULONG>(ulCount, raster::kSystemPaletteSize), PALETTEENTRY{});
    // The vector is sized for the request and then cut to what was read. A request for 1000
    // entries gets 256 slots, and if 246 are read, 246 remain.
    const ULONG ulRead = raster::GetSystemPaletteEntries(m_hDC, ulStart, entries);
    entries.resize(ulRead);
    return ulRead;
}

RgbColorCLASS DcCLASS::GetBkColor() const
{
    return RgbColorCLASS(GetGdi().GetBkColor(m_hDC));
}

RgbColorCLASS DcCLASS::GetTextColor() const
{
    return RgbColorCLASS(GetGdi().GetTextColor(m_hDC));
}

RgbColorCLASS DcCLASS::SetBkColor(const RgbColorCLASS& rgb)
{
    // Answers the colour that was in force before, which a caller can use to put it back;
    // SetTextColor does the same.
    return RgbColorCLASS(GetGdi().SetBkColor(m_hDC, rgb.GetCOLORREF()));
}

RgbColorCLASS DcCLASS::SetTextColor(const RgbColorCLASS& rgb)
{
    return RgbColorCLASS(GetGdi().SetTextColor(m_hDC, rgb.GetCOLORREF()));
}

INT DcCLASS::GetBkMode() const
{
    return GetGdi().GetBkMode(m_hDC);
}

INT DcCLASS::SetBkMode(INT iMode)
{
    return GetGdi().SetBkMode(m_hDC, iMode);
}

// ---------------------------------------------------------------------------
// Primitives and pixels

namespace {

host::RECT HostRect(const RectCLASS& rc)
{
    return host::RECT{rc.Left(), rc.Top(), rc.Right(), rc.Bottom()};
}

}  // namespace

Boolean DcCLASS::FillRect(const RectCLASS& rcFill, const BrushCLASS& brColor)
{
    // The result goes through Check with the text of the call and is also returned, so the caller
    // can still react to a failure. The other shape primitives do the same.
    const Boolean bOk = GetGdi().FillRect(m_hDC, HostRect(rcFill), brColor.GetHBRUSH());
    Check(bOk, "::FillRect(m_hDC,rcFill.GetRECTPtr(),brColor.GetHBRUSH())");
    return bOk;
}

Boolean DcCLASS::FrameRect(const RectCLASS& rcFrame, const BrushCLASS& brColor)
{
    const Boolean bOk = GetGdi().FrameRect(m_hDC, HostRect(rcFrame), brColor.GetHBRUSH());
    Check(bOk, "::FrameRect(m_hDC,rcFrame.GetRECTPtr(),brColor.GetHBRUSH())");
    return bOk;
}

Boolean DcCLASS::Rectangle(const RectCLASS& rcDraw)
{
    const Boolean bOk = GetGdi().Rectangle(m_hDC, rcDraw.Left(), rcDraw.Top(), rcDraw.Right(), rcDraw.Bottom());
    Check(bOk, "::Rectangle(m_hDC,rcDraw.Left(),rcDraw.Top(),rcDraw.Right(), rcDraw.Bottom())");
    return bOk;
}

Boolean DcCLASS::InvertRect(const RectCLASS& rcInvert)
{
    const Boolean bOk = GetGdi().InvertRect(m_hDC, HostRect(rcInvert));
    Check(bOk, "::InvertRect(m_hDC,rcInvert.GetRECTPtr())");
    return bOk;
}

Boolean DcCLASS::RoundRect(const RectCLASS& rcDraw, const SizeCLASS& sizEllipse)
{
    const Boolean bOk = GetGdi().RoundRect(m_hDC, rcDraw.Left(), rcDraw.Top(), rcDraw.Right(), rcDraw.Bottom(),
                                           sizEllipse.Width(), sizEllipse.Height());
    Check(bOk, "::RoundRect(m_hDC,rcDraw.Left(),rcDraw.Top(),rcDraw.Right(), rcDraw.Bottom(),sizEllipse.Width(),sizEllipse.Height())");
    return bOk;
}

RgbColorCLASS DcCLASS::GetPixel(const PointCLASS& pt) const
{
    const COLORREF cr = GetGdi().GetPixel(m_hDC, pt.X(), pt.Y());
    // GDI answers CLR_INVALID for a point outside the clip, for example. It becomes 0 here, so the
    // caller sees black and cannot tell it from a black pixel.
    return RgbColorCLASS(cr == host::raster::CLR_INVALID ? COLORREF{0} : cr);
}

Boolean DcCLASS::SetPixel(const PointCLASS& pt, const RgbColorCLASS& rgb)
{
    return GetGdi().SetPixelV(m_hDC, pt.X(), pt.Y(), rgb.GetCOLORREF());
}

HBITMAP DcCLASS::CreateCompatibleBitmap(const SizeCLASS& siz)
{
    return GetGdi().CreateCompatibleBitmap(m_hDC, siz.Width(), siz.Height());
}

HWND DcCLASS::GetHWND() const
{
    return GetGdi().WindowFromDC(m_hDC);
}

WindowCLASS* DcCLASS::GetWindow() const
{
    const HWND hwnd = GetHWND();
    return hwnd != 0 ? WindowCLASS::GetWinClass(hwnd) : nullptr;
}

// ---------------------------------------------------------------------------
// Blits

Boolean DcCLASS::m_SelectClip(DcCLASS& dcDest, const ClipCLASS& clip)
{
    // The answer tells m_UnselectClip whether there is anything to undo. With a null clip,
    // whatever clip the destination already has stays in force for the blit.
    if (clip.IsNull())
        return FALSE;
    dcDest.SelectClipRgn(clip.GetRegion().GetHRGN());
    return TRUE;
}

void DcCLASS::m_UnselectClip(DcCLASS& dcDest, Boolean bSelected)
{
    // Goes back to having no clip region, not to one selected earlier. A caller with a clip of its
    // own has to select it again after a clipped blit.
    if (bSelected)
        dcDest.SelectClipRgn();
}

// This context is the source. Equal sizes take the plain copy and different ones the stretching
// call: 32 by 32 to 32 by 32 uses BitBlt, 32 by 32 to 64 by 64 uses StretchBlt. dwMode applies
// either way, so m_MaskSteps can use this for its ANDs and ORs too.
Boolean DcCLASS::m_CopyBits(DcCLASS& dcDest, const RectCLASS& rcSource, const RectCLASS& rcDest, DWORD dwMode)
{
    const LONG ulDestWidth = static_cast<LONG>(rcDest.GetWidth());
    const LONG ulDestHeight = static_cast<LONG>(rcDest.GetHeight());
    const LONG ulSourceWidth = static_cast<LONG>(rcSource.GetWidth());
    const LONG ulSourceHeight = static_cast<LONG>(rcSource.GetHeight());
    if (ulDestWidth == ulSourceWidth && ulDestHeight == ulSourceHeight) {
        const Boolean bOk = GetGdi().BitBlt(dcDest.m_hDC, rcDest.Left(), rcDest.Top(), ulDestWidth, ulDestHeight, m_hDC,
                                            rcSource.Left(), rcSource.Top(), dwMode);
        Check(bOk, "::BitBlt(dcDest.m_hDC, (INT)rcDest.Left(),(INT)rcDest.Top(), (INT)ulDestWidth,(INT)ulDestHeight, m_hDC, (INT)rcSource.Left(),(INT)rcSource.Top(), dwMode)");
        return bOk;
    }
    const Boolean bOk = GetGdi().StretchBlt(dcDest.m_hDC, rcDest.Left(), rcDest.Top(), ulDestWidth, ulDestHeight, m_hDC,
                                            rcSource.Left(), rcSource.Top(), ulSourceWidth, ulSourceHeight, dwMode);
    Check(bOk, "::StretchBlt(dcDest.m_hDC, (INT)rcDest.Left(),(INT)rcDest.Top(), (INT)ulDestWidth,(INT)ulDestHeight, m_hDC, (INT)rcSource.Left(),(INT)rcSource.Top(), (INT)ulSourceWidth,(INT)ulSourceHeight, dwMode)");
    return bOk;
}

Boolean DcCLASS::BlastTo(DcCLASS& dcDest, const RectCLASS& rcSource, const RectCLASS& rcDest, const ClipCLASS& clip,
                         DWORD dwMode)
{
    if (!IsLoaded() || !dcDest.IsLoaded())
        return FALSE;
    // From here on there must be a single way out through m_UnselectClip, or the destination would
    // keep the clip. That is why both contexts are tested beforehand.
    const Boolean bClip = m_SelectClip(dcDest, clip);
    const Boolean bOk = m_CopyBits(dcDest, rcSource, rcDest, dwMode);
    m_UnselectClip(dcDest, bClip);
    return bOk;
}

Boolean DcCLASS::ColorKeyBlastTo(DcCLASS& dcDest, const RgbColorCLASS& rgbTrans, const RectCLASS& rcSource,
                                 const RectCLASS& rcDest, const ClipCLASS& clip)
{
    if (!IsLoaded() || !dcDest.IsLoaded())
        return FALSE;
    // A one-bit mask with the geometry of this context's pixels: 1 where
    // they have the transparent colour (colour to one bit compares with the
    // source's background colour), 0 elsewhere. The pixels are not changed.
    const host::raster::PixelMap* pPixels = GetGdi().Target(m_hDC);
    if (pPixels == nullptr)
        return FALSE;
    WorkDc dcMask;
    // The mask covers the whole bitmap of this context, not just rcSource, so rcSource can later
    // be used unchanged as a position in the mask. dcMask owns the bitmap and deletes it on every
    // return.
    if (!dcMask.Make(m_hDC, GetGdi().CreateBitmap(pPixels->Width(), pPixels->Height(), 1, 1, nullptr), TRUE)) {
        AssertFailed("ddbMask.ConvertToMono(rgbTrans)", __FILE__, __LINE__);
        return FALSE;
    }
    // With magenta as the transparent colour, a magenta pixel becomes 1 and the destination shows
    // there, while a blue pixel becomes 0 and is copied.
    const COLORREF crBackground = GetGdi().SetBkColor(m_hDC, rgbTrans.GetCOLORREF());
    const Boolean  bMask = GetGdi().BitBlt(dcMask.Get(), 0, 0, pPixels->Width(), pPixels->Height(), m_hDC, 0, 0, dwSRCCOPY);
    // Put back before the result is tested, so that a failed copy does not leave the source
    // context with the key colour as its background.
    GetGdi().SetBkColor(m_hDC, crBackground);
    Check(bMask, "ddbMask.ConvertToMono(rgbTrans)");
    if (!bMask)
        return FALSE;
    const HBITMAP hMask = GetGdi().GetCurrentObject(dcMask.Get(), host::raster::OBJ_BITMAP);
    // The mask is read by its pixels; the work context keeps it alive.
    return MaskBlastTo(dcDest, hMask, rcSource, rcDest, clip);
}

Boolean DcCLASS::MaskBlastTo(DcCLASS& dcDest, HBITMAP hMask, const RectCLASS& rcSource, const RectCLASS& rcDest,
                             const ClipCLASS& clip)
{
    MachineCLASS machine;
    // The platform alone decides the path here. Callers that need a particular one use the
    // overload that takes a MaskPath.
    return MaskBlastTo(dcDest, hMask, rcSource, rcDest, clip,
                       machine.GetOSPlatform() == ulOS_WINDOWS_NT ? Mask_OneCall : Mask_Steps);
}

Boolean DcCLASS::MaskBlastTo(DcCLASS& dcDest, HBITMAP hMask, const RectCLASS& rcSource, const RectCLASS& rcDest,
                             const ClipCLASS& clip, MaskPath ePath)
{
    if (!IsLoaded() || !dcDest.IsLoaded())
        return FALSE;
    const Boolean bClip = m_SelectClip(dcDest, clip);
    Boolean       bOk = FALSE;
    // The mask is read from the same top-left as the source because it is laid over the source's
    // pixels. Each pixel then comes from the source where its mask bit is 0 and stays as it was
    // where the bit is 1.
    if (ePath == Mask_OneCall) {
        // The source is not stretched: the destination rectangle's size is
        // copied from the source rectangle's top-left.
        bOk = GetGdi().MaskBlt(dcDest.m_hDC, rcDest.Left(), rcDest.Top(), static_cast<LONG>(rcDest.GetWidth()),
                               static_cast<LONG>(rcDest.GetHeight()), m_hDC, rcSource.Left(), rcSource.Top(), hMask,
                               rcSource.Left(), rcSource.Top(), dwMASKCOPY);
        Check(bOk, "::MaskBlt(dcDest.m_hDC,(INT)rcDest.Left(),(INT)rcDest.Top(),(INT)ulDestWidth,(INT)ulDestHeight,m_hDC,(INT)rcSource.Left(),(INT)rcSource.Top(),hMask,(INT)rcSource.Left(),(INT)rcSource.Top(),0xCCAA0029)");
    } else {
        bOk = m_MaskSteps(dcDest, hMask, rcSource, rcDest);
    }
    m_UnselectClip(dcDest, bClip);
    return bOk;
}

// Builds the result off screen at the size of the source rectangle and writes it to the
// destination once, in step 7. Take a source pixel S over a background pixel B. Where the mask is
// 1, B AND ones keeps B, S AND zeros gives 0, and B OR 0 is B. Where it is 0, B becomes 0, S is
// kept, and 0 OR S is S. The ANDs must come before the OR, or the two colours would mix.
Boolean DcCLASS::m_MaskSteps(DcCLASS& dcDest, HBITMAP hMask, const RectCLASS& rcSource, const RectCLASS& rcDest)
{
    const LONG         lWidth = static_cast<LONG>(rcSource.GetWidth());
    const LONG         lHeight = static_cast<LONG>(rcSource.GetHeight());
    const RectCLASS    rcBlast(0, 0, lWidth, lHeight);
    const HDC          hdcDest = dcDest.m_hDC;
    host::raster::Gdi& gdi = GetGdi();

    // 1. The inverse mask: 1 where the source is opaque.
    WorkDc dcInverseMask;
    // All four work contexts are made before the destination is touched, so the early returns
    // leave its pixels and its clip unchanged.
    if (!dcInverseMask.Make(hdcDest, gdi.CreateBitmap(lWidth, lHeight, 1, 1, nullptr), TRUE)) {
        AssertFailed("ddbInverseMask.CreateMonoBitmap(rcBlast)", __FILE__, __LINE__);
        return FALSE;
    }
    WorkDc dcMask;
    // The mask belongs to the caller, so it is passed as not owned and only selected out again at
    // the end.
    if (!dcMask.Make(hdcDest, hMask, FALSE)) {
        AssertFailed("dcMask.CreateCompatibleDC(dcDest)", __FILE__, __LINE__);
        return FALSE;
    }
    // The views exist only to make m_CopyBits callable on the work contexts. They are built with
    // FALSE because the WorkDc objects delete those contexts.
    DcCLASS dcMaskView(dcMask.Get(), FALSE);
    DcCLASS dcInverseView(dcInverseMask.Get(), FALSE);
    // The copy inverts each bit and also moves the area to 0,0. This is why step 5 reads the
    // inverse mask at rcBlast while step 4 reads the mask itself at rcSource.
    Boolean bOk = dcMaskView.m_CopyBits(dcInverseView, rcSource, rcBlast, dwNOTSRCCOPY);

    // 2. The working source.
    WorkDc dcSourceWorking;
    if (!dcSourceWorking.Make(hdcDest, gdi.CreateCompatibleBitmap(m_hDC, lWidth, lHeight), TRUE)) {
        AssertFailed("ddbSource.CreateCompatibleBitmap(*this,rcBlast)", __FILE__, __LINE__);
        return FALSE;
    }
    DcCLASS dcSourceView(dcSourceWorking.Get(), FALSE);
    // A copy is needed because step 5 blackens the transparent pixels, and the caller's source
    // must not change. The copy stands to the left of the && so that it still runs after an
    // earlier failure; bOk then stays FALSE to the end.
    bOk = m_CopyBits(dcSourceView, rcSource, rcBlast, dwSRCCOPY) && bOk;

    // 3. The background from the destination, stretched to the working size.
    WorkDc dcMem;
    if (!dcMem.Make(hdcDest, gdi.CreateCompatibleBitmap(hdcDest, lWidth, lHeight), TRUE)) {
        AssertFailed("ddbMem.CreateCompatibleBitmap(dcDest,rcBlast)", __FILE__, __LINE__);
        return FALSE;
    }
    DcCLASS dcMemView(dcMem.Get(), FALSE);
    // The destination is read without its clip; the clip applies to step 7.
    const host::raster::DcState* pDestState = gdi.Dc(hdcDest);
    // Saved by value, since the next call clears the clip in the context's own state. It includes
    // the clip that MaskBlastTo has just selected.
    auto                         clipSaved = pDestState != nullptr ? pDestState->clip : std::nullopt;
    // Do not return between this line and the restore before step 7, or the destination would be
    // left without its clip.
    gdi.SelectClipRgn(hdcDest, 0);
    bOk = dcDest.m_CopyBits(dcMemView, rcDest, rcBlast, dwSRCCOPY) && bOk;

    // 4. Background AND mask: the background stays where the source is
    // transparent, black elsewhere.
    bOk = dcMaskView.m_CopyBits(dcMemView, rcSource, rcBlast, dwSRCAND) && bOk;
    // 5. Working source AND inverse mask: the source stays where it is
    // opaque, black elsewhere.
    bOk = dcInverseView.m_CopyBits(dcSourceView, rcBlast, rcBlast, dwSRCAND) && bOk;
    // 6. Background OR working source.
    bOk = dcSourceView.m_CopyBits(dcMemView, rcBlast, rcBlast, dwSRCPAINT) && bOk;

    // 7. The result to the destination, stretched back, inside its clip.
    if (host::raster::DcState* pState = gdi.Dc(hdcDest))
        pState->clip = clipSaved;
    // When the sizes differ, the background is resampled along with the picture. Drawing 32 by 32
    // onto 64 by 64 shrinks the old destination pixels to 32 by 32 in step 3 and enlarges them
    // again here.
    bOk = dcMemView.m_CopyBits(dcDest, rcBlast, rcDest, dwSRCCOPY) && bOk;
    return bOk;
}

// ---------------------------------------------------------------------------
// Painting, window and screen contexts

PaintDcCLASS::PaintDcCLASS(WindowCLASS& win) : m_hWnd(win.GetHWND())
{
    host::PAINTSTRUCT paint;
    host::GetWindowing().BeginPaint(m_hWnd, paint);
    m_rcPaint = WmRect{paint.rcPaint.left, paint.rcPaint.top, paint.rcPaint.right, paint.rcPaint.bottom};
    m_bErase = paint.fErase;
    // Two handles are kept. The one from BeginPaint is only stored for the matching EndPaint,
    // while drawing goes through the one that GetDC answers below.
    m_paintHdc = paint.hdc;
    m_hDC = GetGdi().GetDC(m_hWnd);
}

PaintDcCLASS::~PaintDcCLASS()
{
    if (m_hDC != 0)
        GetGdi().ReleaseDC(m_hWnd, m_hDC);
    // The base destructor runs next and would delete a handle that is still set; this one has been
    // given back to the window instead.
    m_hDC = 0;
    host::PAINTSTRUCT paint;
    // EndPaint gets a fresh structure in which only the context from BeginPaint is filled in, as
    // the original structure was not kept.
    paint.hdc = m_paintHdc;
    Check(host::GetWindowing().EndPaint(m_hWnd, paint), "::EndPaint(m_hWnd,&m_paint)");
}

Boolean PaintDcCLASS::Test()
{
    GetPaintRect();
    return TRUE;
}

WinDcCLASS::WinDcCLASS(WindowCLASS& win, Boolean bClient) : m_hWnd(win.GetHWND()), m_bClient(bClient)
{
    // Both kinds of context are given back with ReleaseDC. The flag is kept because GetRect has to
    // measure the same area that was chosen here.
    m_hDC = bClient ? GetGdi().GetDC(m_hWnd) : GetGdi().GetWindowDC(m_hWnd);
}

WinDcCLASS::~WinDcCLASS()
{
    if (m_hDC != 0)
        Check(GetGdi().ReleaseDC(m_hWnd, m_hDC) == 1, "::ReleaseDC(m_hWnd,m_hDC)");
    // Zeroed so that the base destructor does not also delete the context that was just released.
    m_hDC = 0;
}

RectCLASS WinDcCLASS::GetRect()
{
    // Starts zeroed, so a query that fails without writing to it yields an empty rectangle.
    host::RECT rcDc{};
    if (m_bClient)
        Check(host::GetWindowing().GetClientRect(m_hWnd, rcDc), "::GetClientRect(m_hWnd,rcDc.GetRECTPtr())");
    else
        Check(host::GetWindowing().GetWindowRect(m_hWnd, rcDc), "::GetWindowRect(m_hWnd,rcDc.GetRECTPtr())");
    return RectCLASS(rcDc.left, rcDc.top, rcDc.right, rcDc.bottom);
}

ScreenDcCLASS::ScreenDcCLASS()
{
    // A constructor has no result to return, so a failure goes to Check and the object is left
    // without a context, which IsLoaded then shows. The inherited destructor deletes the context.
    Check(CreateScreenDC(), "DcCLASS::CreateScreenDC()");
}

// --- device-independent pixels -----------------------------------------------------

Boolean DcCLASS::StretchDIBits(const RectCLASS& rcDest, const RectCLASS& rcSource, std::span<const BYTE> bits,
                               std::span<const BYTE> info, ULONG ulUsage, DWORD dwMode)
{
    std::string error;
    // The order of the tests counts: the header fields are checked before GetHeaderBytes computes
    // a size from them, and the block must then be at least that long. Any usage other than the
    // two known values is refused.
    if (m_hDC == 0 || bits.empty() || info.empty() || (ulUsage != ulDIB_RGB_COLORS && ulUsage != ulDIB_PAL_COLORS) ||
        DibHeaderCLASS::CheckInfoFields("bitmap", info, 0, error) == FALSE ||
        info.size() < DibHeaderCLASS::GetHeaderBytes(info))
        return FALSE;
    raster::PixelMap map;
    if (qfDibToPixelMap(info, bits, map) == FALSE)
        return FALSE;
    // Only indexed pixels have a colour table to translate; with direct colours the usage makes no
    // difference.
    if (ulUsage == ulDIB_PAL_COLORS && raster::IsIndexed(map.Format())) {
        // The table holds 16-bit indices into the context's palette.
        const HPALETTE            hPalette = GetGdi().GetCurrentObject(m_hDC, raster::OBJ_PAL);
        std::vector<PALETTEENTRY> entries(raster::PaletteEntryCount(hPalette));
        // Cut to the number actually read, so that the range test in the loop compares against
        // entries that hold real data.
        entries.resize(raster::GetPaletteEntries(hPalette, 0, entries));
        // The index table follows the fixed header and any colour masks. Its entries are two bytes
        // each, so entry 3 starts at at + 6.
        const std::size_t         at = DibHeaderCLASS::kInfoBytes + DibHeaderCLASS::GetMaskBytes(info);
        std::vector<raster::Argb> colours(map.Palette().size());
        for (std::size_t i = 0; i < colours.size(); ++i) {
            WORD index = 0;
            if (!qfGetLE16(info, at + 2 * i, index))
                return FALSE;
            // An index beyond the palette is not an error: its colour keeps the initial 0, black.
            // With 16 palette entries, index 15 is looked up and index 16 stays black.
            if (index < entries.size())
                colours[i] = raster::MakeArgb(0, entries[index].peRed, entries[index].peGreen, entries[index].peBlue);
        }
        // Replaces the colours that the conversion took from the table, which for this usage holds
        // indices and not colours.
        map.SetPalette(colours);
    }
    // Drawn through a memory context holding the pixels, so the
    // destination's clip and origins apply as to any other blit.
    const HBITMAP hBitmap = GetGdi().AddBitmap(std::move(map), false);
    DcCLASS       dcSource;
    if (hBitmap == 0 || dcSource.CreateCompatibleDC(this) == FALSE) {
        (void)DeleteObject(hBitmap);
        return FALSE;
    }
    const HGDIOBJ hPrevious = dcSource.SelectObject(hBitmap);
    // A zero hPrevious means that the bitmap could not be selected, so the blit is skipped and the
    // answer is FALSE. A failed blit is only returned, not passed to Check as in m_CopyBits.
    const Boolean bDone =
        hPrevious != 0 && GetGdi().StretchBlt(m_hDC, rcDest.Left(), rcDest.Top(), static_cast<LONG>(rcDest.GetWidth()),
                                              static_cast<LONG>(rcDest.GetHeight()), dcSource.m_hDC, rcSource.Left(),
                                              rcSource.Top(), static_cast<LONG>(rcSource.GetWidth()),
                                              static_cast<LONG>(rcSource.GetHeight()), dwMode);
    // The bitmap has to leave the context before it can be deleted, so the earlier one is selected
    // back first.
    if (hPrevious != 0)
        (void)dcSource.SelectObject(hPrevious);
    (void)dcSource.Destroy();
    (void)DeleteObject(hBitmap);
    // The result was stored before the clean-up, so a failed blit frees the context and the bitmap
    // just as a good one does.
    return bDone;
}
