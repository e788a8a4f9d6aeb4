#pragma once

#include "lib/display/BitSurfaceCLASS.h"
#include "lib/display/ImageCLASS.h"
#include "lib/display/TransparencyCLASS.h"

class FileCLASS;
class FileSpecCLASS;

// A still image whose pixels are a bit surface and whose every drawing goes
// through its transparency. Copies share the surface (copy on write), so
// copying an image copies no pixels. Shared through its reference count;
// main thread only.
class BitImageCLASS : public ImageCLASS {
public:
    BitImageCLASS() = default;
    BitImageCLASS(const BitImageCLASS& bimg);
    // Shares the surface; the automatic form is resolved by the pixels.
    explicit BitImageCLASS(const BitSurfaceCLASS& bsrf);
    BitImageCLASS(const BitSurfaceCLASS& bsrf, const TransparencyCLASS& tpDraw);
    BitImageCLASS& operator=(const BitImageCLASS& bimg);
    ~BitImageCLASS() override;

    // Media operations, in slot order.
    Boolean           Test() override;
    Boolean           LoadResource(ULONG ulResourceId, const ResourceTypeCLASS& rtType) override;
    Boolean           Load(const FileSpecCLASS& fsFile) override;
    void              Unload() override;
    Boolean           IsLoaded() override { return m_bsrf.IsLoaded(); }
    Boolean           SetLoaded() override { return m_bsrf.SetLoaded(); }
    RectCLASS         GetRect() override { return m_bsrf.GetRect(); }
    Boolean           SetRect(const RectCLASS& rc) override;
    BppCLASS          GetBpp() override { return m_bsrf.GetBpp(); }
    Boolean           SetBpp(const BppCLASS& bpp) override;
    Boolean           HasBitSurface() override { return TRUE; }
    BitSurfaceCLASS&  GetBitSurface() override { return m_bsrf; }
    Boolean           SupportsTransparency() override { return TRUE; }
    TransparencyCLASS GetTransparency() override { return m_tp; }
    // The automatic form becomes the alpha channel (a surface with one),
    // a pure-blue key (a pure-blue corner) or none; others are kept. TRUE.
    Boolean SetTransparency(const TransparencyCLASS& trans) override;
    ULONG   GetKBytes() override { return m_bsrf.GetKBytes(); }
    // At time 0 only: the destination shares this image's pixels and
    // transparency.
    Boolean GetImage(BitImageCLASS& bimgDest, const MediaTimeCLASS& mtTime) override;
    Boolean HasAlphaChannel() override { return m_bsrf.HasAlphaChannel(); }
    // Both rectangles all zero draw the whole image at its draw rectangle.
    Boolean Draw(BitSurfaceCLASS& bsrfDest, const RectCLASS& rcSource, const RectCLASS& rcDest,
                 const ClipCLASS& clip) override;
    // An open file never loads (no kind reads one): FALSE.
    Boolean Load(FileCLASS& file, ULONG ulOffset, PixBufType eLoadMode) override;
    // Load modes: 0 the name's extension, 1 the first bytes, 3 BMP, 2 and
    // every other value PICT.
    Boolean         Load(const FileSpecCLASS& fsFile, PixBufType eLoadMode) override;
    virtual Boolean Load(const BitSurfaceCLASS& bsrf);
    // TRUE only when a drawing of the whole image into the destination
    // certainly paints every pixel of its rectangle there (within the clip):
    // a loaded graphics world of direct colours drawn without transparency
    // into another. A subclass that draws otherwise must answer for itself.
    virtual Boolean CoversDrawRect(const BitSurfaceCLASS& bsrfDest);

    // A surface at the rectangle and depth (screen depth by default), of the
    // present kind (a graphics world when empty); the surface is kept when
    // it already matches.
    Boolean Create(const RectCLASS& rc, const BppCLASS& bpp = BppCLASS::Bits_UseScreenDepth);
    // Fills (unclipped) and invalidates the rectangle or, when loaded, the
    // whole image.
    Boolean Color(const RgbColorCLASS& rgb, const RectCLASS& rc);
    Boolean Color(const RgbColorCLASS& rgb);
    Boolean LoadColor(const RgbColorCLASS& rgb, const RectCLASS& rc,
                      const BppCLASS& bpp = BppCLASS::Bits_UseScreenDepth);
    Boolean CopyAlphaTo(BitImageCLASS& bimgDest, const BppCLASS& bpp);
    // The asset format a load mode gives the file.
    static ULONG GetLoadFormat(ULONG ulLoadMode, const FileSpecCLASS& fsFile);
    static ULONG GetLoadFormat(ULONG ulLoadMode, const FileCLASS& file);
    // BMP moves the surface into a bitmap, PICT into a picture; FALSE for
    // other formats.
    Boolean SetSurfaceTypeFor(ULONG ulAssetFormat);

protected:
    BitSurfaceCLASS   m_bsrf;
    TransparencyCLASS m_tp;

private:
    // TRUE when a corner pixel of the surface is pure blue.
    Boolean m_HasBlueCorner() const;
};
