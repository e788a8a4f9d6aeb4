#pragma once

#include <span>

#include "lib/core/RectCLASS.h"
#include "lib/core/SizeCLASS.h"
#include "lib/imaging/ImagingDefs.h"
#include "lib/imaging/PixelBufferCLASS.h"

class DcCLASS;
class DibCLASS;
class PaletteCLASS;
class WindowCLASS;

using host::raster::BITMAP;

// A device bitmap of the drawing stand-in as a pixel buffer: at the
// screen's format or one bit per pixel. Owns its handle (deleted when let
// go) unless it adopted one without ownership. Loads convert device-
// independent pixels through a palette. Shared through the reference count;
// main thread only.
class DdbCLASS : public PixelBufferCLASS {
public:
    DdbCLASS() = default;
    DdbCLASS(HBITMAP hBitmap, Boolean bDestroy);
    DdbCLASS(const DdbCLASS& ddb);
    DdbCLASS& operator=(const DdbCLASS& ddbCopy);
    // Releases, then holds the handle as owned.
    DdbCLASS& operator=(HBITMAP hBitmap);
    ~DdbCLASS() override;

    // Pixel buffer.
    Boolean Test() override;
    Boolean IsCreated() override { return m_hBitmap != 0; }
    Boolean CanCreate() override { return FALSE; }
    void    Unload() override { m_Release(); }
    Boolean IsLoaded() override { return m_hBitmap != 0; }
    // A bitmap resource at the screen's depth through its own colours.
    Boolean Load(ULONG ulResourceId, const ResourceTypeCLASS& rtType) override;
    Boolean Load(FileCLASS& file, ULONG ulExtra) override;
    // A BMP file at the screen's depth through its own colours.
    Boolean    Load(const FileSpecCLASS& fs) override;
    Boolean    Color(const RgbColorCLASS& rgb, const RectCLASS& rc, const ClipCLASS& clip) override;
    BppCLASS   GetBpp() override;
    Boolean    CanSetBpp() override { return FALSE; }
    RectCLASS  GetRect() override;
    Boolean    CanSetRect() override { return FALSE; }
    ULONG      GetKBytes() override;
    PixBufType GetSurfaceType() override { return PixBuf_Ddb; }
    // A one-bit mask: pixels of the colour (default: the context's
    // background colour, white) become 1, all others 0.
    Boolean ConvertToMono(const RgbColorCLASS* prgbTransparent) override;
    using PixelBufferCLASS::Color;
    using PixelBufferCLASS::ConvertToMono;

    // Holding. Load of a handle always answers TRUE (0 empties the object).
    Boolean Load(HBITMAP hBitmap, Boolean bDestroy);
    void    Destroy() { m_Release(); }
    void    m_Reset();
    HBITMAP GetHBITMAP() const { return m_hBitmap; }

    // Creation; each releases first and answers whether a bitmap is held.
    Boolean CreateCompatibleBitmap(DcCLASS& dc, const RectCLASS& rc);
    Boolean CreateCompatibleBitmap(DcCLASS& dc, const SizeCLASS& size);
    Boolean CreateCompatibleBitmap(WindowCLASS& win, const RectCLASS& rc);
    Boolean CreateCompatibleBitmap(WindowCLASS& win, const SizeCLASS& size);
    // The size of the other buffer, at the screen's format.
    Boolean CreateCompatibleBitmap(PixelBufferCLASS& pbSize);
    // The 1 x 1 monochrome bitmap.
    Boolean CreateStockBitmap(DcCLASS& dc);
    Boolean CreateStockBitmap();
    Boolean CreateBitmapIndirect(const SizeCLASS& size, const BppCLASS& bpp);
    Boolean CreateBitmapIndirect(const RectCLASS& rc, const BppCLASS& bpp);
    Boolean CreateMonoBitmap(const RectCLASS& rc);

    // Loading through a palette (empty: the source's own colours); bMono
    // makes one bit per pixel instead of the screen's depth.
    Boolean Load(const FileSpecCLASS& fs, PaletteCLASS& pal, Boolean bMono);
    // A resource of the application's module holding a packed bitmap; the
    // object is empty first, and stays so when the resource is missing or
    // unsound. An empty palette takes the resource's colours mapped to the
    // system palette.
    Boolean Load(ULONG ulResourceId, const ResourceTypeCLASS& rtType, PaletteCLASS& pal, Boolean bMono);
    Boolean Load(DibCLASS& dib, PaletteCLASS& pal, Boolean bMono);
    Boolean Load(DibCLASS& dib);
    Boolean Load(PixelBufferCLASS& pb, PaletteCLASS& pal, Boolean bMono);

    Boolean Copy(const DdbCLASS& ddbCopy);
    // 24 zero bytes when empty.
    void    GetBitmap(BITMAP* pbm) const;
    Boolean IsDibSection() const;

    // Draws the whole or a part, stretched to the destination rectangle,
    // inside the clip; the palette (when it holds one) is realised in both
    // contexts. FALSE when empty.
    Boolean BlastTo(DcCLASS& dc, const RectCLASS& rcSrc, const RectCLASS& rcDst, const ClipCLASS& clip,
                    PaletteCLASS& pal);
    Boolean BlastTo(DcCLASS& dc, const RectCLASS& rcSrc, const RectCLASS& rcDst, const ClipCLASS& clip);
    Boolean BlastTo(DdbCLASS& ddb, const RectCLASS& rcSrc, const RectCLASS& rcDst, const ClipCLASS& clip);
    Boolean BlastTo(DibCLASS& dib, const RectCLASS& rcSrc, const RectCLASS& rcDst, const ClipCLASS& clip);

    // A packed bitmap (header, colours and pixels, checked) as a new owned
    // bitmap at the screen's depth or one bit.
    Boolean m_LoadPackedDib(std::span<const BYTE> info, std::span<const BYTE> bits, PaletteCLASS& pal,
                            Boolean bMono);

private:
    void m_Release();

    HBITMAP m_hBitmap = 0;
    Boolean m_bDestroy = TRUE;
};
