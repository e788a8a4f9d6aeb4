#pragma once

#include <span>
#include <string>
#include <vector>

#include "lib/core/PointCLASS.h"
#include "lib/imaging/DdbCLASS.h"
#include "lib/imaging/DibHeaderCLASS.h"
#include "lib/imaging/PaletteCLASS.h"

class BmpFileCLASS;

// A device-independent bitmap as a pixel buffer: a DIB section of the
// drawing stand-in (pixels the program addresses directly), described by
// its header. Created for a rectangle and depth or loaded from a BMP file,
// a packed bitmap, a device bitmap or a context. On the 8-bit palette
// device an 8-bit bitmap keeps an identity palette and its pixels are
// re-indexed to it. The section is the bitmap's own; the device-bitmap
// member only lends its handle. Shared through the reference count; main
// thread only.
class DibCLASS : public PixelBufferCLASS {
public:
    DibCLASS();
    // Takes over an existing section: its header, its handle and the
    // address of its pixels; bDestroy says whether unloading deletes the
    // section. A section whose pixels are not at that address or are too
    // few for the header is reported and leaves the bitmap empty.
    DibCLASS(const DibHeaderCLASS& dhdr, HBITMAP hDib, BYTE* pBits, Boolean bDestroy);
    DibCLASS(const DibCLASS& dib);
    DibCLASS& operator=(const DibCLASS& dib);
    ~DibCLASS() override;

    // Pixel buffer.
    Boolean Test() override;
    Boolean IsCreated() override { return m_pBits != nullptr; }
    Boolean CanCreate() override { return TRUE; }
    Boolean Create(const RectCLASS& rc, const BppCLASS& bpp, const PixelFormatCLASS& pf, ULONG ulExtra) override;
    void    Unload() override;
    Boolean IsLoaded() override { return m_bLoaded; }
    // A resource of the application's module read as a packed bitmap.
    Boolean    Load(ULONG ulResourceId, const ResourceTypeCLASS& rtType) override;
    Boolean    Load(FileCLASS& file, ULONG ulExtra) override;
    Boolean    Load(const FileSpecCLASS& fs) override;
    Boolean    Color(const RgbColorCLASS& rgb, const RectCLASS& rc, const ClipCLASS& clip) override;
    BppCLASS   GetBpp() override { return BppCLASS(m_dhdrBmpInfo.GetBpp()); }
    Boolean    CanSetBpp() override { return TRUE; }
    Boolean    SetBpp(const BppCLASS& bpp) override;
    RectCLASS  GetRect() override { return m_dhdrBmpInfo.GetRect(); }
    Boolean    CanSetRect() override { return FALSE; }
    ULONG      GetKBytes() override { return m_dhdrBmpInfo.GetTotalBytes() / 1024; }
    PixBufType GetSurfaceType() override { return PixBuf_Dib; }
    // One bit per pixel, black and white; the colour is not used.
    Boolean ConvertToMono(const RgbColorCLASS* pRgb) override;
    using PixelBufferCLASS::Color;
    using PixelBufferCLASS::ConvertToMono;

    // Creating and loading; each answers TRUE on success.
    Boolean Create(const DibHeaderCLASS& dhdr, const PaletteCLASS& pal);
    Boolean Load(const FileSpecCLASS& fs, const PaletteCLASS& pal);
    // FALSE when the module has no such resource or it is not a sound
    // packed bitmap.
    Boolean Load(ULONG ulResourceId, const ResourceTypeCLASS& rtType, const PaletteCLASS& pal);
    // A packed bitmap in memory, checked against its length first.
    Boolean Load(std::span<const BYTE> packed, const PaletteCLASS& pal);
    Boolean Load(DdbCLASS& ddb, const PaletteCLASS& pal);
    Boolean Load(DdbCLASS& ddb, const RectCLASS& rcDest, const PaletteCLASS& pal);
    // The bitmap selected into the context.
    Boolean Load(DcCLASS& dc, const RectCLASS& rc, const PaletteCLASS& pal);

    // Accessors.
    const DibHeaderCLASS& GetHeader() const { return m_dhdrBmpInfo; }
    std::span<const BYTE> GetBitmapInfo() const { return m_dhdrBmpInfo.GetBitmapInfo(); }
    std::span<const BYTE> GetColorTable() const { return m_dhdrBmpInfo.GetColorTable(); }
    ULONG                 GetColorCount() const { return m_dhdrBmpInfo.GetColorCount(); }
    LONG                  GetWidth() const { return m_dhdrBmpInfo.GetWidth(); }
    ULONG                 GetHeight() const { return m_dhdrBmpInfo.GetHeight(); }
    ULONG                 GetRowBytes() const { return m_dhdrBmpInfo.GetRowBytes(); }
    ULONG                 GetHeaderBytes() const { return m_dhdrBmpInfo.GetHeaderBytes(); }
    ULONG                 GetImageBytes() const { return m_dhdrBmpInfo.GetImageBytes(); }
    ULONG                 GetTotalBytes() const { return m_dhdrBmpInfo.GetTotalBytes(); }
    ULONG                 GetColorMask() const { return m_dhdrBmpInfo.GetColorMask(); }
    Boolean               IsBottomUp() const { return m_dhdrBmpInfo.IsBottomUp(); }
    DdbCLASS&             GetDdb() { return m_ddb; }
    BYTE*                 GetBits() { return m_pBits; }
    std::span<const BYTE> GetBitsSpan() const;
    PaletteCLASS          GetPalette() const { return m_palDib; }
    // Forgets the pixels without freeing them.
    void Detach();
    // The address of the pixel (h across, v down); null outside the bitmap.
    BYTE* GetPixelAddress(const PointCLASS& pt);
    ULONG GetNearestIndex(const RgbColorCLASS& rgb);
    // Header, colours and pixels in one block; empty when not created.
    std::vector<BYTE> CreatePackedDib() const;
    // The reason the last file or packed load was refused.
    const std::string& GetError() const { return m_error; }

    // Draws onto a context, stretched to the destination rectangle, inside
    // the clip. FALSE when not created.
    Boolean BlastTo(DcCLASS& dcDest, const RectCLASS& rcSrc, const RectCLASS& rcDst, const ClipCLASS& clip);
    Boolean BlastTo(DibCLASS& dib, const RectCLASS& rcSrc, const RectCLASS& rcDst, const ClipCLASS& clip);

private:
    Boolean m_CreateSection(const DibHeaderCLASS& dhdr, const PaletteCLASS& pal);
    Boolean m_Load(BmpFileCLASS& bmp, const PaletteCLASS& pal);
    void    m_ReindexToPalette();
    void    m_SyncColours();

    DdbCLASS       m_ddb;
    DibHeaderCLASS m_dhdrBmpInfo;
    PaletteCLASS   m_palDib;
    BYTE*          m_pBits = nullptr;
    Boolean        m_bLoaded = FALSE;
    Boolean        m_bOwnSection = TRUE;  // unloading deletes the section
    std::string    m_error;
};
