#pragma once

#include "host/raster/GdiDefs.h"
#include "lib/display/ImageCLASS.h"
#include "lib/imaging/BrushCLASS.h"
#include "lib/imaging/RgbColorCLASS.h"

// An image that is nothing but the outline of a rectangle drawn with a
// pen; only the outline shows (the background colour is keyed out unless
// the gaps are filled). Its rectangle always starts at the origin; a layer
// places it. Owns its pen and brush; main thread only.
class RectTrackerCLASS final : public ImageCLASS {
public:
    RectTrackerCLASS();
    explicit RectTrackerCLASS(const RectCLASS& rc);
    RectTrackerCLASS(const RectTrackerCLASS&) = delete;
    RectTrackerCLASS& operator=(const RectTrackerCLASS&) = delete;
    ~RectTrackerCLASS() override;

    // Media operations. The self-test needs a display: it renders the
    // tracker in a window after each change of its settings.
    Boolean Test() override;
    Boolean LoadResource(ULONG ulResourceId, const ResourceTypeCLASS& rtType) override;
    using ImageCLASS::Load;
    Boolean   Load(const FileSpecCLASS& fsFile) override;
    Boolean   SupportsLoad() override { return FALSE; }
    void      Unload() override {}
    Boolean   IsLoaded() override { return TRUE; }
    Boolean   SupportsRect() override { return TRUE; }
    RectCLASS GetRect() override { return m_rcTrack; }
    // Only the size counts: the rectangle is kept at the origin. TRUE.
    Boolean SetRect(const RectCLASS& rc) override;
    // The tracked rectangle grown by one pixel on every side.
    RectCLASS         GetDrawRect() override;
    Boolean           SupportsBpp() override { return FALSE; }
    BppCLASS          GetBpp() override { return BppCLASS(0); }
    Boolean           SetBpp(const BppCLASS& bpp) override;
    Boolean           SupportsTransparency() override { return TRUE; }
    TransparencyCLASS GetTransparency() override;
    Boolean           SetTransparency(const TransparencyCLASS& trans) override;
    ULONG             GetKBytes() override { return 0; }
    Boolean           GetImage(BitImageCLASS& bimgDest, const MediaTimeCLASS& mtTime) override;
    using ImageCLASS::Draw;
    // Draws the outline confined to the destination rectangle (all-zero
    // rectangles: the draw rectangle); the clip is not used. FALSE for a
    // picture or an empty surface.
    Boolean Draw(BitSurfaceCLASS& bsrfDest, const RectCLASS& rcSource, const RectCLASS& rcDest,
                 const ClipCLASS& clip) override;
    Boolean Load(FileCLASS& file, ULONG ulExtra, PixBufType eType) override;
    Boolean Load(const FileSpecCLASS& fsFile, PixBufType eType) override;

    void SetPenStyle(ULONG ulPenStyle);
    void SetPenWidth(ULONG ulPenWidth);
    void SetColor(const RgbColorCLASS& rgb);
    void SetBackgroundColor(const RgbColorCLASS& rgb);
    void SetOpaqueBackground(Boolean bOpaque);
    void SetBrush(const BrushCLASS& brush);
    void SetDefaults();

    ULONG         GetPenStyle() const { return m_ulPenStyle; }
    ULONG         GetPenWidth() const { return m_ulPenWidth; }
    RgbColorCLASS GetColor() const { return m_rgbColor; }
    RgbColorCLASS GetBackgroundColor() const { return m_rgbBackground; }
    Boolean       IsOpaqueBackground() const { return m_bOpaqueBackground; }
    BrushCLASS    GetBrush() const { return m_brush; }

private:
    void m_DeletePen();
    void m_RecreatePen();

    RectCLASS          m_rcTrack;
    host::raster::HPEN m_hPen = 0;
    ULONG              m_ulPenStyle = host::raster::PS_DASH;
    ULONG              m_ulPenWidth = 1;
    RgbColorCLASS      m_rgbColor = RgbColorCLASS::Rgb_White;
    RgbColorCLASS      m_rgbBackground = RgbColorCLASS::Rgb_Black;
    Boolean            m_bOpaqueBackground = FALSE;
    BrushCLASS         m_brush;
};
