#include "lib/display/TextImageCLASS.h"

#include "host/raster/GdiDefs.h"
#include "lib/display/BitImageCLASS.h"
#include "lib/display/BitSurfaceCLASS.h"
#include "lib/display/SurfaceDc.h"
#include "lib/imaging/DcCLASS.h"

namespace {

constexpr DWORD dwLAYOUT = host::raster::DT_WORDBREAK | host::raster::DT_NOPREFIX;

DWORD AlignFormat(ULONG eAlign)
{
    switch (eAlign) {
    case TextImageCLASS::Align_Center:
        return host::raster::DT_CENTER;
    case TextImageCLASS::Align_Right:
        return host::raster::DT_RIGHT;
    default:
        return host::raster::DT_LEFT;
    }
}

}  // namespace

TextImageCLASS::TextImageCLASS() : m_fnt(FontCLASS::Font_System, FontCLASS::FontCharSet_ASCII) {}

TextImageCLASS& TextImageCLASS::operator=(const TextImageCLASS& timCopy)
{
    if (this != &timCopy) {
        Invalidate();
        m_scText = timCopy.m_scText;
        m_rcText = timCopy.m_rcText;
        m_rcImage = timCopy.m_rcImage;
        m_fnt = timCopy.m_fnt;
        m_rgbText = timCopy.m_rgbText;
        m_rgbBack = timCopy.m_rgbBack;
        m_eAlign = timCopy.m_eAlign;
        m_eBkMode = timCopy.m_eBkMode;
        m_bShadow = timCopy.m_bShadow;
        Invalidate();
    }
    return *this;
}

void TextImageCLASS::ResetStyle()
{
    // As the constructor and the member defaults set them. The stock font
    // is loaded again, not copied: a copy would take it by name.
    (void)m_fnt.Load(FontCLASS::Font_System, FontCLASS::ulDEFAULT_PIXEL_HEIGHT, FALSE, FALSE,
                     FontCLASS::FontCharSet_ASCII);
    m_rgbText = RgbColorCLASS(RgbColorCLASS::Rgb_White);
    m_rgbBack = RgbColorCLASS(RgbColorCLASS::Rgb_Black);
    m_eAlign = Align_Left;
    m_eBkMode = BkMode_Transparent;
    m_bShadow = FALSE;
}

Boolean TextImageCLASS::LoadResource(ULONG ulResourceId, const ResourceTypeCLASS& rtType)
{
    (void)ulResourceId;
    (void)rtType;
    return FALSE;
}

Boolean TextImageCLASS::Load(const FileSpecCLASS& fsFile)
{
    (void)fsFile;
    return FALSE;
}

Boolean TextImageCLASS::Load(FileCLASS& file, ULONG ulExtra, PixBufType eType)
{
    (void)file;
    (void)ulExtra;
    (void)eType;
    return FALSE;
}

Boolean TextImageCLASS::Load(const FileSpecCLASS& fsFile, PixBufType eType)
{
    (void)fsFile;
    (void)eType;
    return FALSE;
}

void TextImageCLASS::Unload()
{
    Invalidate();
    m_scText = StrNullCLASS();
}

Boolean TextImageCLASS::SetBpp(const BppCLASS& bpp)
{
    (void)bpp;
    return FALSE;
}

RectCLASS TextImageCLASS::Measure(const StrCLASS& scText, const FontCLASS& fnt, ULONG ulWidth)
{
    if (scText.IsEmpty()) {
        return {};
    }
    ScreenDcCLASS   dc;
    const HGDIOBJ   hOld = dc.SelectObject(fnt);
    const SizeCLASS siz = dc.MeasureText(ulWidth, scText, BitCLASS<32>(dwLAYOUT));
    (void)dc.SelectObject(hOld);
    return RectCLASS(siz);
}

ULONG TextImageCLASS::m_TextWidth() const
{
    const ULONG ulWidth = m_rcText.GetWidth();
    return ulWidth == 0 ? ulWIDEST : ulWidth;
}

void TextImageCLASS::m_Remeasure(ULONG ulWidth)
{
    Invalidate();
    m_rcText = Measure(m_scText, m_fnt, ulWidth);
    m_rcImage = m_rcText;
    Invalidate();
}

Boolean TextImageCLASS::Load(const StrCLASS& scText, const FontCLASS& fnt)
{
    return Load(scText, ulWIDEST, fnt);
}

Boolean TextImageCLASS::Load(const StrCLASS& scText, ULONG ulWidth, const FontCLASS& fnt)
{
    Invalidate();
    m_scText = StrNullCLASS(scText);
    m_fnt = fnt;
    m_Remeasure(ulWidth);
    return TRUE;
}

void TextImageCLASS::SetText(const StrCLASS& scText)
{
    Invalidate();
    m_scText = StrNullCLASS(scText);
    m_Remeasure(m_TextWidth());
}

void TextImageCLASS::SetWidth(ULONG ulWidth)
{
    m_Remeasure(ulWidth == 0 ? 1 : std::min(ulWidth, ulWIDEST));
}

Boolean TextImageCLASS::SetRect(const RectCLASS& rc)
{
    SetWidth(rc.GetWidth());
    m_rcImage.Bottom() = rc.Bottom();
    return TRUE;
}

void TextImageCLASS::Recalc(const FontCLASS& fnt)
{
    Invalidate();
    m_fnt = fnt;
    m_Remeasure(m_TextWidth());
}

void TextImageCLASS::SetTextColor(const RgbColorCLASS& rgb)
{
    m_rgbText = rgb;
    Invalidate();
}

void TextImageCLASS::SetBackColor(const RgbColorCLASS& rgb)
{
    m_rgbBack = rgb;
    Invalidate();
}

void TextImageCLASS::SetAlign(ULONG eAlign)
{
    m_eAlign = eAlign;
    Invalidate();
}

void TextImageCLASS::SetBkMode(ULONG eBkMode)
{
    m_eBkMode = eBkMode;
    Invalidate();
}

void TextImageCLASS::SetShadow(Boolean bShadow)
{
    m_bShadow = bShadow;
    Invalidate();
}

Boolean TextImageCLASS::m_DrawInto(DcCLASS& dc, const RectCLASS& rcSource, const RectCLASS& rcDest,
                                   const ClipCLASS& clip)
{
    const PointCLASS ptOffset(rcDest.Left() - rcSource.Left(), rcDest.Top() - rcSource.Top());
    // The clip goes in before any text, the shadow included, so nothing
    // lands outside it; a clip that misses the image draws nothing.
    const Boolean bClip = !clip.IsNull();
    if (bClip) {
        RectCLASS rcPlaced(m_rcImage);
        rcPlaced.Offset(ptOffset);
        RegionCLASS rgnClip(rcPlaced);
        rgnClip &= clip.GetRegion();
        if (rgnClip.IsEmpty()) {
            return TRUE;
        }
        (void)dc.SelectClipRgn(rgnClip);
    }
    const HGDIOBJ      hOld = dc.SelectObject(m_fnt);
    const BitCLASS<32> bitFormat(AlignFormat(m_eAlign) | dwLAYOUT);
    const Boolean      bOpaque = m_eBkMode == BkMode_Opaque;
    (void)dc.SetBkMode(bOpaque ? host::raster::OPAQUE : host::raster::TRANSPARENT);
    RectCLASS rcText(m_rcText);
    rcText.Offset(ptOffset);
    if (m_bShadow && !bOpaque) {
        (void)dc.SetTextColor(RgbColorCLASS::Rgb_Black);
        RectCLASS rcShadow(rcText);
        rcShadow.Offset(PointCLASS(1, 1));
        (void)dc.DrawText(rcShadow, m_scText, bitFormat);
    }
    (void)dc.SetTextColor(m_rgbText);
    if (bOpaque) {
        (void)dc.SetBkColor(m_rgbBack);
    }
    (void)dc.DrawText(rcText, m_scText, bitFormat);
    if (bClip) {
        (void)dc.SelectClipRgn();
    }
    (void)dc.SelectObject(hOld);
    return TRUE;
}

Boolean TextImageCLASS::Draw(BitSurfaceCLASS& bsrfDest, const RectCLASS& rcSource, const RectCLASS& rcDest,
                             const ClipCLASS& clip)
{
    // The area the text may touch: both rectangles and the shadow's pixel.
    RectCLASS rcArea(m_rcText);
    rcArea |= m_rcImage;
    rcArea.Right() += 1;
    rcArea.Bottom() += 1;
    rcArea.Offset(PointCLASS(rcDest.Left() - rcSource.Left(), rcDest.Top() - rcSource.Top()));
    if (!clip.IsNull()) {
        rcArea &= clip.GetRegion().GetBoundRect();
    }
    return qfDrawOnDc(bsrfDest, rcArea, [&](DcCLASS& dc, const PointCLASS& ptShift) {
        RectCLASS rcShifted(rcDest);
        rcShifted.Offset(ptShift);
        ClipCLASS clipShifted(clip);
        clipShifted.Offset(ptShift);
        return m_DrawInto(dc, rcSource, rcShifted, clipShifted);
    });
}

Boolean TextImageCLASS::GetImage(BitImageCLASS& bimgDest, const MediaTimeCLASS& mtTime)
{
    (void)mtTime;
    return Draw(bimgDest.GetBitSurface(), m_rcImage, m_rcImage, ClipCLASS());
}
