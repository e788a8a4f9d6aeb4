#pragma once

#include <memory>

#include "lib/core/StrNullCLASS.h"
#include "lib/display/ImageCLASS.h"
#include "lib/imaging/FontCLASS.h"
#include "lib/imaging/RgbColorCLASS.h"

class BitSurfaceCLASS;
class DcCLASS;

// An image whose picture is a text drawn in a font, wrapped to a width, in
// a text colour over an optional background, with an optional one-pixel
// drop shadow when the background is transparent. Drawn into a graphics
// world, the text is laid out once into a keyed picture that later draws
// reuse until the text, its rectangles or its style change; copies share
// that picture. Main thread only.
class TextImageCLASS final : public ImageCLASS {
public:
    enum AlignType : ULONG {
        Align_Center = 0,
        Align_Left = 1,
        Align_Right = 2,
    };
    enum BkModeType : ULONG {
        BkMode_Transparent = 0,
        BkMode_Opaque = 1,
    };

    TextImageCLASS();
    TextImageCLASS(const TextImageCLASS& timCopy) = default;
    TextImageCLASS& operator=(const TextImageCLASS& timCopy);
    ~TextImageCLASS() override = default;

    // Opens a window and draws text images on a draw surface in it.
    Boolean Test() override;

    // Media operations.
    Boolean LoadResource(ULONG ulResourceId, const ResourceTypeCLASS& rtType) override;
    using ImageCLASS::Load;
    Boolean   Load(const FileSpecCLASS& fsFile) override;
    void      Unload() override;
    Boolean   IsLoaded() override { return !m_scText.IsEmpty(); }
    RectCLASS GetRect() override { return m_rcImage; }
    // Wraps at the rectangle's width; the image's bottom becomes the
    // rectangle's (left and top are not used). TRUE.
    Boolean  SetRect(const RectCLASS& rc) override;
    BppCLASS GetBpp() override { return BppCLASS(BppCLASS::Bits_24); }
    Boolean  SetBpp(const BppCLASS& bpp) override;
    ULONG    GetKBytes() override { return (m_scText.GetLength() + 184) / 1024; }
    // Draws the text into the image's surface at its own rectangle.
    Boolean GetImage(BitImageCLASS& bimgDest, const MediaTimeCLASS& mtTime) override;
    using ImageCLASS::Draw;
    // FALSE for a picture buffer or a surface without a buffer.
    Boolean Draw(BitSurfaceCLASS& bsrfDest, const RectCLASS& rcSource, const RectCLASS& rcDest,
                 const ClipCLASS& clip) override;
    // No text image is read from a file: FALSE.
    Boolean Load(FileCLASS& file, ULONG ulExtra, PixBufType eType) override;
    Boolean Load(const FileSpecCLASS& fsFile, PixBufType eType) override;

    // Text loads: measured on one line, or wrapped at ulWidth. TRUE.
    Boolean Load(const StrCLASS& scText, const FontCLASS& fnt);
    Boolean Load(const StrCLASS& scText, ULONG ulWidth, const FontCLASS& fnt);
    void    SetText(const StrCLASS& scText);
    void    SetWidth(ULONG ulWidth);
    void    Recalc(const FontCLASS& fnt);
    void    SetTextColor(const RgbColorCLASS& rgb);
    void    SetBackColor(const RgbColorCLASS& rgb);
    void    SetAlign(ULONG eAlign);
    void    SetBkMode(ULONG eBkMode);
    void    SetShadow(Boolean bShadow);

    StrNullCLASS     GetText() const { return m_scText; }
    const FontCLASS& GetFont() const { return m_fnt; }
    RgbColorCLASS    GetTextColor() const { return m_rgbText; }
    RgbColorCLASS    GetBackColor() const { return m_rgbBack; }
    ULONG            GetAlign() const { return m_eAlign; }
    ULONG            GetBkMode() const { return m_eBkMode; }
    Boolean          GetShadow() const { return m_bShadow; }
    RectCLASS        GetTextRect() const { return m_rcText; }
    // Moves or resizes the text's rectangle within the image without laying
    // the text out again; the image's rectangle stays. No invalidation.
    void SetTextRect(const RectCLASS& rc)
    {
        m_rcText = rc;
        m_pDrawn.reset();
    }
    // The font, both colours, the alignment, the background mode and the
    // shadow back to a new text image's. No invalidation.
    void ResetStyle();

    // The extent of the text in the font wrapped at ulWidth (brought into
    // 1 to 0x7FFF7FFF), from (0, 0); all zero for an empty text.
    static RectCLASS Measure(const StrCLASS& scText, const FontCLASS& fnt, ULONG ulWidth);
    // How many times the text has been laid out into its kept picture.
    ULONG GetPictureDraws() const { return m_ulPictureDraws; }

private:
    static constexpr ULONG ulWIDEST = 0x7FFFFFFF;

    // Measures at ulWidth and sets both rectangles, invalidating before
    // and after.
    void    m_Remeasure(ULONG ulWidth);
    ULONG   m_TextWidth() const;
    Boolean m_DrawInto(DcCLASS& dc, const RectCLASS& rcSource, const RectCLASS& rcDest, const ClipCLASS& clip);
    // The area the text may touch in image coordinates: both rectangles
    // and the shadow's pixel.
    RectCLASS m_Area() const;
    // Lays the text out on the surface through a drawing context.
    Boolean m_DrawDirect(BitSurfaceCLASS& bsrfDest, const RectCLASS& rcSource, const RectCLASS& rcDest,
                         const ClipCLASS& clip);
    // The kept picture of the area, made when missing; nullptr when it
    // cannot be made.
    BitSurfaceCLASS* m_Drawn();

    // The area's picture: the text on a key colour that no drawn pixel has.
    struct DrawnCLASS;

    StrNullCLASS  m_scText;
    RectCLASS     m_rcText;
    RectCLASS     m_rcImage;
    FontCLASS     m_fnt;
    RgbColorCLASS m_rgbText = RgbColorCLASS::Rgb_White;
    RgbColorCLASS m_rgbBack = RgbColorCLASS::Rgb_Black;
    ULONG         m_eAlign = Align_Left;
    ULONG         m_eBkMode = BkMode_Transparent;
    Boolean       m_bShadow = FALSE;
    // Shared by copies and never drawn on once made: a change drops it.
    std::shared_ptr<DrawnCLASS> m_pDrawn;
    ULONG                       m_ulPictureDraws = 0;
};
