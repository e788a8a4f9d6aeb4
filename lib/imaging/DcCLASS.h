#pragma once

#include "lib/core/PointCLASS.h"
#include "lib/core/RectCLASS.h"
#include "lib/core/SizeCLASS.h"
#include "lib/imaging/BrushCLASS.h"
#include "lib/imaging/ImagingDefs.h"
#include "lib/imaging/PixelBufferCLASS.h"
#include "lib/platform/RegionCLASS.h"

class WindowCLASS;

// A device context of the drawing interface as a pixel buffer: a window,
// the screen or a memory bitmap taking part in blits like any other pixel
// store, with the drawing operations the system needs. Owns the context and
// deletes it at destruction unless built on a borrowed one. Text drawing
// and metrics are added beside the fonts; palette realisation beside the
// palettes. Main thread only.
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
    HPALETTE      SelectPalette(HPALETTE hPalette, Boolean bForceBackground);
    RgbColorCLASS GetBkColor() const;
    RgbColorCLASS GetTextColor() const;
    RgbColorCLASS SetBkColor(const RgbColorCLASS& rgb);
    RgbColorCLASS SetTextColor(const RgbColorCLASS& rgb);
    INT           GetBkMode() const;
    INT           SetBkMode(INT iMode);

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
