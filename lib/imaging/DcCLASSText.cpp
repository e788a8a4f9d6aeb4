// The text operations of device contexts: fonts, alignment, extents,
// drawing and measuring laid-out text.
#include <algorithm>
#include <string_view>

#include "host/raster/GdiText.h"
#include "lib/imaging/DcCLASS.h"
#include "lib/imaging/FontCLASS.h"

namespace {

// The view borrows the buffer of sc together with its length, so it must not outlive the string;
// the calls below use it only while they run.
std::string_view View(const StrCLASS& sc)
{
    return {static_cast<const CHAR*>(sc), sc.GetLength()};
}

}  // namespace

HGDIOBJ DcCLASS::SelectObject(const FontCLASS& font)
{
    return SelectObject(font.GetHFONT());
}

Boolean DcCLASS::GetTextMetrics(TEXTMETRIC& tm) const
{
    return host::raster::GetTextMetrics(m_hDC, tm);
}

BitCLASS<32> DcCLASS::GetTextAlign() const
{
    return BitCLASS<32>(static_cast<DWORD>(host::raster::GetGdi().GetTextAlign(m_hDC)));
}

BitCLASS<32> DcCLASS::SetTextAlign(const BitCLASS<32>& bitAlign)
{
    return BitCLASS<32>(static_cast<DWORD>(host::raster::GetGdi().SetTextAlign(m_hDC, bitAlign.GetDWORD())));
}

SizeCLASS DcCLASS::GetTextExtent(const StrCLASS& scText) const
{
    host::raster::SIZE size;
    if (!host::raster::GetTextExtentPoint32(m_hDC, View(scText), size))
        return SizeCLASS(0, 0);
    return SizeCLASS(size.cx, size.cy);
}

// A failed measurement comes back from GetTextExtent as 0 x 0, so 0 here can mean a failure as
// well as empty text.
ULONG DcCLASS::GetTextWidth(const StrCLASS& scText) const
{
    return static_cast<ULONG>(GetTextExtent(scText).Width());
}

Boolean DcCLASS::TextOut(const PointCLASS& pt, const StrCLASS& scText)
{
    return host::raster::TextOut(m_hDC, pt.X(), pt.Y(), View(scText));
}

INT DcCLASS::DrawText(const RectCLASS& rcText, const StrCLASS& scText, const BitCLASS<32>& bitFormat)
{
    // rcText is const while the call takes a rectangle it may rewrite, so it gets a copy.
    host::RECT rc{rcText.Left(), rcText.Top(), rcText.Right(), rcText.Bottom()};
    return host::raster::DrawText(m_hDC, View(scText), rc, bitFormat.GetDWORD());
}

SizeCLASS DcCLASS::MeasureText(ULONG ulWidth, const StrCLASS& scText, const BitCLASS<32>& bitFormat) const
{
    constexpr ULONG ulMAX_WIDTH = 0x7FFF7FFF;
    if (m_hDC == 0)
        return SizeCLASS(0, 0);
    // A width of 0 becomes 1 and 0xFFFFFFFF becomes 0x7FFF7FFF, which keeps the cast to signed
    // LONG positive.
    const ULONG ulInRange = ulWidth == 0 ? 1 : std::min(ulWidth, ulMAX_WIDTH);
    host::RECT  rc{0, 0, static_cast<LONG>(ulInRange), 1};
    // The result is read from rc, which DT_CALCRECT makes the call resize instead of drawing.
    host::raster::DrawText(m_hDC, View(scText), rc, bitFormat.GetDWORD() | host::raster::DT_CALCRECT);
    // A word too long to break can widen rc: with a width of 50 and a right edge of 64, 50 is
    // reported.
    if (rc.right > static_cast<LONG>(ulInRange))
        rc.right = static_cast<LONG>(ulInRange);
    return SizeCLASS(rc.right - rc.left, rc.bottom - rc.top);
}

StrCLASS DcCLASS::GetTextFace() const
{
    std::string face;
    host::raster::GetTextFace(m_hDC, face);
    return StrCLASS(face.c_str());
}
