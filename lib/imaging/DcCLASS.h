#pragma once

#include <span>
#include <vector>

#include "host/raster/GdiPalette.h"
#include "lib/core/PointCLASS.h"
#include "lib/core/RectCLASS.h"
#include "lib/core/SizeCLASS.h"
#include "lib/core/StrCLASS.h"
#include "host/raster/GdiText.h"
#include "lib/containers/BitCLASS.h"
#include "lib/imaging/BrushCLASS.h"
#include "lib/imaging/ImagingDefs.h"
#include "lib/imaging/PixelBufferCLASS.h"
#include "lib/platform/RegionCLASS.h"

class FontCLASS;
class PaletteCLASS;
class WindowCLASS;

using host::raster::PALETTEENTRY;

// A device context of the drawing interface as a pixel buffer: a window,
// the screen or a memory bitmap taking part in blits like any other pixel
// store, with the drawing operations the system needs. Owns the context and
// deletes it at destruction unless built on a borrowed one. Text drawing
// and metrics are added beside the fonts. Main thread only.
class DcCLASS : public PixelBufferCLASS {
public:
    // The raster operations of the blits.
    static constexpr DWORD dwSRCCOPY = 0x00CC0020;
    static constexpr DWORD dwNOTSRCCOPY = 0x00330008;
    static constexpr DWORD dwSRCAND = 0x008800C6;
    static constexpr DWORD dwSRCPAINT = 0x00EE0086;
    static constexpr DWORD dwMASKCOPY = 0xCCAA0029;  // source where the mask is 0, destination where it is 1

    // How a masked blit runs: one masked call, or the seven steps of
    // copies, ANDs and ORs through work bitmaps. Both give the same pixels.
    enum MaskPath : ULONG {
        Mask_OneCall = 0,
        Mask_Steps = 1,
    };

    DcCLASS() = default;
    DcCLASS(HDC hDC, Boolean bDelete) : m_hDC(hDC), m_bDelete(bDelete) {}
    DcCLASS(const DcCLASS&) = delete;
    DcCLASS& operator=(const DcCLASS&) = delete;
    ~DcCLASS() override;

    // Pixel buffer.
    Boolean    Test() override { return TRUE; }
    Boolean    IsCreated() override { return m_hDC != 0; }
    Boolean    CanCreate() override { return FALSE; }
    void       Unload() override { m_Release(); }
    Boolean    IsLoaded() override { return m_hDC != 0; }
    Boolean    Load(ULONG ulResourceId, const ResourceTypeCLASS& rtType) override;
    Boolean    Load(FileCLASS& file, ULONG ulExtra) override;
    Boolean    Load(const FileSpecCLASS& fsFile) override;
    Boolean    Color(const RgbColorCLASS& rgb, const RectCLASS& rc, const ClipCLASS& clip) override;
    BppCLASS   GetBpp() override;
    Boolean    CanSetBpp() override { return FALSE; }
    RectCLASS  GetRect() override;
    Boolean    CanSetRect() override { return FALSE; }
    ULONG      GetKBytes() override { return 1; }
    PixBufType GetSurfaceType() override { return PixBuf_Dc; }
    Boolean    ConvertToMono(const RgbColorCLASS* pRgb) override;
    using PixelBufferCLASS::Color;
    using PixelBufferCLASS::ConvertToMono;

    // Creation; each releases the held context first and answers whether a
    // context was made.
    Boolean CreateDC(const CHAR* pszDriver, const CHAR* pszDevice, const void* pDevMode);  // the display only
    Boolean CreateCompatibleDC(const DcCLASS* pDc);                                        // null: the screen
    Boolean CreateCompatibleDC(const DcCLASS& dc) { return CreateCompatibleDC(&dc); }
    Boolean CreateScreenDC();
    Boolean Destroy();  // FALSE when there was no context
    HDC     GetHDC() const { return m_hDC; }
    Boolean operator==(const DcCLASS& dc) const { return m_hDC == dc.m_hDC; }
    Boolean operator!=(const DcCLASS& dc) const { return m_hDC != dc.m_hDC; }

    static INT     GetScreenDeviceCaps(INT iIndex);
    INT            GetDeviceCaps(INT iIndex) const;
    static Boolean DeleteObject(HGDIOBJ hObject);  // null: FALSE
    static ULONG   GetObjectType(HGDIOBJ hObject);

    // Mapping mode, drawing mode, origins.
    INT        GetMapMode() const;
    INT        SetMapMode(INT iMode);
    Boolean    IsTextMapMode() const;
    INT        GetROP2() const;
    INT        SetROP2(INT iMode);  // 1 to 16 only; otherwise 0 and unchanged
    PointCLASS SetViewportOrg(const PointCLASS& pt);
    PointCLASS SetWindowOrg(const PointCLASS& pt);
    PointCLASS GetViewportOrg() const;
    PointCLASS GetWindowOrg() const;
    PointCLASS GetCurrentPosition() const;
    PointCLASS MoveTo(const PointCLASS& pt);

    // Objects; each answers the previous object (null for a null handle).
    HGDIOBJ SelectObject(HGDIOBJ hObject);
    HGDIOBJ SelectObject(const BrushCLASS& brush) { return SelectObject(brush.GetHBRUSH()); }
    Boolean IsSelected(HGDIOBJ hObject);
    HGDIOBJ GetCurrentObject(ULONG ulType) const;

    // Clipping.
    INT         SelectClipRgn(HRGN hRgn);
    INT         SelectClipRgn(const RegionCLASS& rgn) { return SelectClipRgn(rgn.GetHRGN()); }
    INT         SelectClipRgn() { return SelectClipRgn(HRGN{0}); }
    RegionCLASS GetClipRgn() const;  // null when the context has no clip
    INT         ExcludeClipRect(const RectCLASS& rc);
    INT         IntersectClipRect(const RectCLASS& rc);

    // Palettes and colours.
    HPALETTE SelectPalette(HPALETTE hPalette, Boolean bForceBackground);
    HPALETTE SelectPalette(const PaletteCLASS& pal, Boolean bForceBackground);
    // The number of entries mapped into the system palette (0 on a
    // true-colour screen).
    ULONG RealizePalette();
    // The previous use (SYSPAL_STATIC or SYSPAL_NOSTATIC); 0 on a
    // true-colour screen.
    ULONG SetSystemPaletteUse(ULONG ulUse);
    // Up to ulCount system palette entries from ulStart (0: the device's
    // palette size) into entries, which holds as many as were read.
    ULONG         GetSystemPaletteEntries(ULONG ulStart, ULONG ulCount, std::vector<PALETTEENTRY>& entries) const;
    RgbColorCLASS GetBkColor() const;
    RgbColorCLASS GetTextColor() const;
    RgbColorCLASS SetBkColor(const RgbColorCLASS& rgb);
    RgbColorCLASS SetTextColor(const RgbColorCLASS& rgb);
    INT           GetBkMode() const;
    INT           SetBkMode(INT iMode);

    // Text with the selected font: metrics, alignment, extents, one line
    // at a point, laid-out text in a rectangle (answering its height), and
    // the size text takes when wrapped at a width (1 to 0x7FFF7FFF).
    HGDIOBJ      SelectObject(const FontCLASS& font);
    Boolean      GetTextMetrics(host::raster::TEXTMETRIC& tm) const;
    BitCLASS<32> GetTextAlign() const;
    BitCLASS<32> SetTextAlign(const BitCLASS<32>& bitAlign);
    SizeCLASS    GetTextExtent(const StrCLASS& scText) const;
    ULONG        GetTextWidth(const StrCLASS& scText) const;
    Boolean      TextOut(const PointCLASS& pt, const StrCLASS& scText);
    INT          DrawText(const RectCLASS& rcText, const StrCLASS& scText, const BitCLASS<32>& bitFormat);
    SizeCLASS    MeasureText(ULONG ulWidth, const StrCLASS& scText, const BitCLASS<32>& bitFormat) const;
    StrCLASS     GetTextFace() const;

    // Primitives with the context's pen and brush.
    Boolean FillRect(const RectCLASS& rcFill, const BrushCLASS& brColor);
    Boolean FrameRect(const RectCLASS& rcFrame, const BrushCLASS& brColor);
    Boolean Rectangle(const RectCLASS& rcDraw);
    Boolean InvertRect(const RectCLASS& rcInvert);
    Boolean RoundRect(const RectCLASS& rcDraw, const SizeCLASS& sizEllipse);

    // Pixels.
    RgbColorCLASS GetPixel(const PointCLASS& pt) const;
    Boolean       SetPixel(const PointCLASS& pt, const RgbColorCLASS& rgb);

    // Bitmaps and windows.
    HBITMAP      CreateCompatibleBitmap(const SizeCLASS& siz);  // owned by the caller
    HBITMAP      CreateCompatibleBitmap(const RectCLASS& rc) { return CreateCompatibleBitmap(rc.GetSize()); }
    HWND         GetHWND() const;
    WindowCLASS* GetWindow() const;

    // Blits from this context. The opaque blit copies, stretching by the
    // nearest pixel when the sizes differ; the colour-keyed blit leaves the
    // destination wherever the source has the colour; the masked blit keeps
    // the destination where the one-bit mask (laid over this context's
    // pixels) is 1. Each selects a clip that is not null into the
    // destination for the blit. FALSE when either side has no context or a
    // step cannot be made.
    Boolean BlastTo(DcCLASS& dcDest, const RectCLASS& rcSource, const RectCLASS& rcDest, const ClipCLASS& clip,
                    DWORD dwMode);
    Boolean ColorKeyBlastTo(DcCLASS& dcDest, const RgbColorCLASS& rgbTrans, const RectCLASS& rcSource,
                            const RectCLASS& rcDest, const ClipCLASS& clip);
    Boolean MaskBlastTo(DcCLASS& dcDest, HBITMAP hMask, const RectCLASS& rcSource, const RectCLASS& rcDest,
                        const ClipCLASS& clip);
    // The masked blit by the path named (the platform's own choice is
    // the one call).
    Boolean MaskBlastTo(DcCLASS& dcDest, HBITMAP hMask, const RectCLASS& rcSource, const RectCLASS& rcDest,
                        const ClipCLASS& clip, MaskPath ePath);

    // Draws a device-independent bitmap (header block with its colour
    // table, and pixels) stretched from its source rectangle (rows counted
    // from the top) to the destination rectangle. ulUsage is DIB_RGB_COLORS
    // (the table holds colours) or DIB_PAL_COLORS (16-bit indices into the
    // context's palette). FALSE for empty blocks, a header that breaks the
    // rules, or a failed blit.
    static constexpr ULONG ulDIB_RGB_COLORS = 0;
    static constexpr ULONG ulDIB_PAL_COLORS = 1;
    Boolean                StretchDIBits(const RectCLASS& rcDest, const RectCLASS& rcSource, std::span<const BYTE> bits,
                                         std::span<const BYTE> info, ULONG ulUsage, DWORD dwMode);

protected:
    HDC     m_hDC = 0;
    Boolean m_bDelete = TRUE;

    void m_Release();

private:
    Boolean m_SelectClip(DcCLASS& dcDest, const ClipCLASS& clip);
    void    m_UnselectClip(DcCLASS& dcDest, Boolean bSelected);
    Boolean m_CopyBits(DcCLASS& dcDest, const RectCLASS& rcSource, const RectCLASS& rcDest, DWORD dwMode);
    Boolean m_MaskSteps(DcCLASS& dcDest, HBITMAP hMask, const RectCLASS& rcSource, const RectCLASS& rcDest);
};

// The context of one painting of a window, between the start and the end of
// the paint; lives for one paint message.
class PaintDcCLASS final : public DcCLASS {
public:
    explicit PaintDcCLASS(WindowCLASS& win);
    ~PaintDcCLASS() override;

    Boolean   Test() override;
    RectCLASS GetPaintRect() const { return RectCLASS(m_rcPaint); }
    Boolean   IsEraseBackground() const { return m_bErase; }

private:
    HWND    m_hWnd = 0;
    HDC     m_paintHdc = 0;  // what the start of the paint answered
    WmRect  m_rcPaint{0, 0, 0, 0};
    Boolean m_bErase = FALSE;
};

// A context over a window's client area or the whole window, given back at
// destruction.
class WinDcCLASS final : public DcCLASS {
public:
    WinDcCLASS(WindowCLASS& win, Boolean bClient);
    ~WinDcCLASS() override;

    Boolean   Test() override { return TRUE; }
    RectCLASS GetRect() override;

private:
    HWND    m_hWnd = 0;
    Boolean m_bClient = TRUE;
};

// A memory context compatible with the screen, deleted at destruction.
class ScreenDcCLASS final : public DcCLASS {
public:
    ScreenDcCLASS();
    Boolean Test() override { return TRUE; }
};
