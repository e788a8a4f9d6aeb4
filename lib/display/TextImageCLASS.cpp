/*
 * Lays out a text in a font and draws it on a surface by one of two routes. The loads, SetWidth
 * and Recalc measure the text into m_rcText, which the text is wrapped in, and m_rcImage, which
 * GetRect reports and clips are cut to. Draw sends graphics worlds through m_Drawn, which makes
 * the keyed picture on first need, and everything else through m_DrawDirect, which m_Drawn also
 * uses to fill that picture. Both end in m_DrawInto. Whatever changes the text, a rectangle or the
 * style must reset m_pDrawn, or later draws show the old picture.
 */
#include "lib/display/TextImageCLASS.h"

#include <array>

#include "host/raster/GdiDefs.h"
#include "lib/display/BitImageCLASS.h"
#include "lib/display/BitSurfaceCLASS.h"
#include "lib/display/SurfaceDc.h"
#include "lib/display/TransparencyCLASS.h"
#include "lib/imaging/DcCLASS.h"

namespace {

// Measure and m_DrawInto share these flags, so a drawn text breaks into lines as it did when
// measured. DT_NOPREFIX keeps an ampersand as a character instead of underlining the next one.
constexpr DWORD dwLAYOUT = host::raster::DT_WORDBREAK | host::raster::DT_NOPREFIX;

DWORD AlignFormat(ULONG eAlign)
{
    switch (eAlign) {
    case TextImageCLASS::Align_Center:
        return host::raster::DT_CENTER;
    case TextImageCLASS::Align_Right:
        return host::raster::DT_RIGHT;
    // Align_Left and any unknown value end here.
    default:
        return host::raster::DT_LEFT;
    }
}

}  // namespace

// The key is chosen anew for each picture, so it is kept beside the pixels it was filled into;
// Draw must copy with that same colour.
struct TextImageCLASS::DrawnCLASS {
    BitSurfaceCLASS bsrf;
    RgbColorCLASS   rgbKey;
};

TextImageCLASS::TextImageCLASS() : m_fnt(FontCLASS::Font_System, FontCLASS::FontCharSet_ASCII) {}

// Invalidates once with the old rectangles in place and once with the new ones. m_ulPictureDraws
// is not taken over, as it counts this object's own layouts.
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
        // Both objects now hold one picture; a later setter on either resets only its own pointer.
        m_pDrawn = timCopy.m_pDrawn;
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
    m_pDrawn.reset();
}

// Text comes in only through the text loads, so this and the file loads below leave the current
// text as it is.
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

// Both rectangles keep their values, so a SetText after this still wraps at the old width.
void TextImageCLASS::Unload()
{
    Invalidate();
    m_scText = StrNullCLASS();
    m_pDrawn.reset();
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
    // The font is selected only for the measuring, and the previous object goes back before the
    // context is destroyed.
    const HGDIOBJ   hOld = dc.SelectObject(fnt);
    const SizeCLASS siz = dc.MeasureText(ulWidth, scText, BitCLASS<32>(dwLAYOUT));
    (void)dc.SelectObject(hOld);
    return RectCLASS(siz);
}

// The wrap width for a new text or font is that of the present text rectangle. An empty text
// measures 0 wide, which would squeeze the next one, so 0 becomes ulWIDEST and that text is
// measured on one line.
ULONG TextImageCLASS::m_TextWidth() const
{
    const ULONG ulWidth = m_rcText.GetWidth();
    return ulWidth == 0 ? ulWIDEST : ulWidth;
}

void TextImageCLASS::m_Remeasure(ULONG ulWidth)
{
    Invalidate();
    m_rcText = Measure(m_scText, m_fnt, ulWidth);
    // This discards a bottom given by SetRect and a rectangle given by SetTextRect.
    m_rcImage = m_rcText;
    m_pDrawn.reset();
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
    // A width of 0 becomes 1, and 0xFFFFFFFF is cut to 0x7FFFFFFF.
    m_Remeasure(ulWidth == 0 ? 1 : std::min(ulWidth, ulWIDEST));
}

Boolean TextImageCLASS::SetRect(const RectCLASS& rc)
{
    SetWidth(rc.GetWidth());
    // This must follow SetWidth, which sets the image's rectangle to the text's. A text measured
    // 40 high in a rectangle with bottom 100 keeps m_rcText at 40 while the image reaches down to
    // 100.
    m_rcImage.Bottom() = rc.Bottom();
    m_pDrawn.reset();
    return TRUE;
}

void TextImageCLASS::Recalc(const FontCLASS& fnt)
{
    Invalidate();
    m_fnt = fnt;
    m_Remeasure(m_TextWidth());
}

// Colours and modes are part of the kept picture, so this and the setters below drop it. None of
// them alters the text's extent, so nothing is measured again.
void TextImageCLASS::SetTextColor(const RgbColorCLASS& rgb)
{
    m_rgbText = rgb;
    m_pDrawn.reset();
    Invalidate();
}

void TextImageCLASS::SetBackColor(const RgbColorCLASS& rgb)
{
    m_rgbBack = rgb;
    m_pDrawn.reset();
    Invalidate();
}

void TextImageCLASS::SetAlign(ULONG eAlign)
{
    m_eAlign = eAlign;
    m_pDrawn.reset();
    Invalidate();
}

void TextImageCLASS::SetBkMode(ULONG eBkMode)
{
    m_eBkMode = eBkMode;
    m_pDrawn.reset();
    Invalidate();
}

void TextImageCLASS::SetShadow(Boolean bShadow)
{
    m_bShadow = bShadow;
    m_pDrawn.reset();
    Invalidate();
}

Boolean TextImageCLASS::m_DrawInto(DcCLASS& dc, const RectCLASS& rcSource, const RectCLASS& rcDest,
                                   const ClipCLASS& clip)
{
    // Only the top left corners of the two rectangles count, so nothing is scaled. With a source
    // at (0, 0) and a destination at (10, 20), a text rectangle of (0, 0, 50, 12) lands at (10,
    // 20, 60, 32).
    const PointCLASS ptOffset(rcDest.Left() - rcSource.Left(), rcDest.Top() - rcSource.Top());
    // The clip goes in before any text, the shadow included, so nothing
    // lands outside it; a clip that misses the image draws nothing.
    const Boolean bClip = !clip.IsNull();
    if (bClip) {
        RectCLASS rcPlaced(m_rcImage);
        rcPlaced.Offset(ptOffset);
        RegionCLASS rgnClip(rcPlaced);
        rgnClip &= clip.GetRegion();
        // Leaving here needs no clean-up, because neither the clip nor the font has been selected
        // yet.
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
    // The shadow is drawn first so that the text lies over it. With an opaque background it is
    // left out, since the text's own background would cover most of it.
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

// The extra pixel is added with or without a shadow: a text of 50 by 12 in an image of 50 by 30
// gives (0, 0, 51, 31).
RectCLASS TextImageCLASS::m_Area() const
{
    RectCLASS rcArea(m_rcText);
    rcArea |= m_rcImage;
    rcArea.Right() += 1;
    rcArea.Bottom() += 1;
    return rcArea;
}

Boolean TextImageCLASS::m_DrawDirect(BitSurfaceCLASS& bsrfDest, const RectCLASS& rcSource, const RectCLASS& rcDest,
                                     const ClipCLASS& clip)
{
    RectCLASS rcArea = m_Area();
    rcArea.Offset(PointCLASS(rcDest.Left() - rcSource.Left(), rcDest.Top() - rcSource.Top()));
    if (!clip.IsNull()) {
        // The bounding rectangle only narrows the area handed to the context; m_DrawInto applies
        // the clip's exact shape.
        rcArea &= clip.GetRegion().GetBoundRect();
    }
    return qfDrawOnDc(bsrfDest, rcArea, [&](DcCLASS& dc, const PointCLASS& ptShift) {
        // Destination and clip move by the same shift to stay aligned. The source stays put,
        // because m_DrawInto uses the difference between the two corners.
        RectCLASS rcShifted(rcDest);
        rcShifted.Offset(ptShift);
        ClipCLASS clipShifted(clip);
        clipShifted.Offset(ptShift);
        return m_DrawInto(dc, rcSource, rcShifted, clipShifted);
    });
}

BitSurfaceCLASS* TextImageCLASS::m_Drawn()
{
    if (m_pDrawn != nullptr) {
        return &m_pDrawn->bsrf;
    }
    // The key is a colour none of the text, its shadow or its background
    // has, so every drawn pixel survives the keyed copy.
    const std::array<RgbColorCLASS, 4> arrKeys{RgbColorCLASS(255, 0, 255), RgbColorCLASS(0, 255, 0),
                                               RgbColorCLASS(1, 2, 3), RgbColorCLASS(4, 5, 6)};
    const Boolean                      bOpaque = m_eBkMode == BkMode_Opaque;
    const RgbColorCLASS*               pKey = nullptr;
    // Text and background, or text and shadow, rule out at most two of the four candidates. White
    // text on a transparent background takes the first; magenta text on opaque green takes (1, 2,
    // 3).
    for (const RgbColorCLASS& rgb : arrKeys) {
        if (rgb != m_rgbText && !(bOpaque && rgb == m_rgbBack) &&
            !(m_bShadow && !bOpaque && rgb == RgbColorCLASS(RgbColorCLASS::Rgb_Black))) {
            pKey = &rgb;
            break;
        }
    }
    // SetTextRect can move the area away from (0, 0), while the picture starts there: an area of
    // (5, 5, 56, 18) is drawn at (0, 0, 51, 13).
    const RectCLASS rcArea = m_Area();
    RectCLASS       rcAtOrigin(rcArea);
    rcAtOrigin.MoveToOrigin();
    auto pDrawn = std::make_shared<DrawnCLASS>();
    // The key must fill the surface before the text is drawn, so that untouched pixels are left
    // out of the copy. After a failure m_pDrawn stays null: Draw falls back to direct drawing, and
    // the next draw tries again.
    if (pKey == nullptr ||
        !pDrawn->bsrf.Create(rcAtOrigin, PixBuf_GWorld, BppCLASS(BppCLASS::Bits_32),
                             PixelFormatCLASS(PixelFormatCLASS::BGRA_32)) ||
        !pDrawn->bsrf.Color(*pKey) || !m_DrawDirect(pDrawn->bsrf, rcArea, rcAtOrigin, ClipCLASS())) {
        return nullptr;
    }
    pDrawn->rgbKey = *pKey;
    ++m_ulPictureDraws;
    m_pDrawn = std::move(pDrawn);
    return &m_pDrawn->bsrf;
}

Boolean TextImageCLASS::Draw(BitSurfaceCLASS& bsrfDest, const RectCLASS& rcSource, const RectCLASS& rcDest,
                             const ClipCLASS& clip)
{
    // Graphics worlds take the kept picture through its key; the other
    // kinds, and a text that cannot be kept, are drawn on directly.
    BitSurfaceCLASS* pbsrfDrawn = nullptr;
    if (bsrfDest.GetSurfaceType() == PixBuf_GWorld && IsLoaded()) {
        pbsrfDrawn = m_Drawn();
    }
    if (pbsrfDrawn == nullptr) {
        return m_DrawDirect(bsrfDest, rcSource, rcDest, clip);
    }
    const PointCLASS ptOffset(rcDest.Left() - rcSource.Left(), rcDest.Top() - rcSource.Top());
    RectCLASS        rcPlacedArea = m_Area();
    rcPlacedArea.Offset(ptOffset);
    // As on a context: a text off the surface draws nothing, a clip is cut
    // to the image's rectangle, and one that misses it draws nothing.
    if ((rcPlacedArea & bsrfDest.GetRect()).IsEmpty()) {
        return TRUE;
    }
    // Source and destination are the same size, so the picture is copied unscaled.
    RectCLASS rcAtOrigin(rcPlacedArea);
    rcAtOrigin.MoveToOrigin();
    // Without a clip this stays null and the whole area is copied, including the shadow's pixel
    // outside the image's rectangle.
    ClipCLASS clipUsed;
    if (!clip.IsNull()) {
        RectCLASS rcPlaced(m_rcImage);
        rcPlaced.Offset(ptOffset);
        RegionCLASS rgnClip(rcPlaced);
        rgnClip &= clip.GetRegion();
        if (rgnClip.IsEmpty()) {
            return TRUE;
        }
        clipUsed = ClipCLASS(rgnClip);
    }
    return pbsrfDrawn->BlastTo(bsrfDest, rcAtOrigin, rcPlacedArea, clipUsed, TransparencyCLASS(m_pDrawn->rgbKey));
}

Boolean TextImageCLASS::GetImage(BitImageCLASS& bimgDest, const MediaTimeCLASS& mtTime)
{
    (void)mtTime;
    // Equal rectangles make the offset zero, so the text lands at its own image coordinates.
    return Draw(bimgDest.GetBitSurface(), m_rcImage, m_rcImage, ClipCLASS());
}
