#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "host/WinDefs.h"
#include "host/Windowing.h"
#include "host/raster/Blit.h"
#include "host/raster/GdiDefs.h"
#include "host/raster/PixelMap.h"

namespace host {
class Windowing;
}

namespace host::raster {

// One drawing object behind a handle. Fonts, palettes and regions are
// defined beside the code that makes them and plug in through Gdi::Add.
class GdiObject {
public:
    virtual ~GdiObject() = default;
    virtual std::uint32_t Type() const = 0;  // OBJ_ value
};

// A bitmap: its pixels and the device context it is selected into (0 when
// none; a bitmap is selected into one context at a time).
class BitmapObject final : public GdiObject {
public:
    std::uint32_t Type() const override { return OBJ_BITMAP; }

    PixelMap pixels;
    HDC      selectedInto = 0;
    bool     dibSection = false;  // made from device-independent pixels
};

// A brush: its logical form and, for a pattern brush, its own copy of the
// pattern's pixels (a hatch is kept as an 8 x 8 one-bit pattern).
class BrushObject final : public GdiObject {
public:
    std::uint32_t Type() const override { return OBJ_BRUSH; }

    LOGBRUSH logBrush;
    PixelMap pattern;
};

class PenObject final : public GdiObject {
public:
    std::uint32_t Type() const override { return OBJ_PEN; }

    LOGPEN logPen;
};

// The state of one device context. Coordinates given to drawing calls are
// logical; device = logical - window origin + viewport origin.
struct DcState {
    enum class Kind { Memory,
                      Window,
                      Device };
    Kind                  kind = Kind::Memory;
    HWND                  hwnd = 0;    // window contexts
    HBITMAP               bitmap = 0;  // memory contexts
    HBRUSH                brush = 0;
    HPEN                  pen = 0;
    HFONT                 font = 0;
    HPALETTE              palette = 0;
    COLORREF              bkColor = 0x00FFFFFFu;
    COLORREF              textColor = 0;
    int                   bkMode = OPAQUE;
    int                   rop2 = R2_COPYPEN;
    int                   mapMode = MM_TEXT;
    int                   stretchMode = COLORONCOLOR;
    std::uint32_t         textAlign = 0;
    POINT                 viewportOrg;
    POINT                 windowOrg;
    POINT                 position;
    std::optional<Region> clip;  // device coordinates; none: unclipped
};

// The software stand-in for the graphics device interface: one table of
// drawing objects behind handles, device contexts over pixel maps (memory
// contexts over their selected bitmap, window contexts over a surface kept
// per window at the screen's format, screen contexts over the screen) and
// the drawing calls. Every call with an unknown handle fails as the
// interface does (0, FALSE or CLR_INVALID). It owns what every window shows:
// each window's surface and the screen's one pixel store (the display's
// primary surface too), and hands what changed to the window manager once
// per turn of its message loop. Main thread only; reached through GetGdi.
class Gdi {
public:
    Gdi();
    Gdi(const Gdi&) = delete;
    Gdi& operator=(const Gdi&) = delete;
    ~Gdi();

    // Objects. Regions live in their own table (RegionHandles.h); the
    // calls here that take any object also know them.
    HGDIOBJ    Add(std::shared_ptr<GdiObject> object);
    GdiObject* FindObject(HGDIOBJ handle) const;
    template <class T>
    T* Find(HGDIOBJ handle) const { return dynamic_cast<T*>(FindObject(handle)); }
    // FALSE for 0, an unknown handle or a bitmap still selected; stock
    // objects are never deleted (TRUE).
    bool          DeleteObject(HGDIOBJ handle);
    std::uint32_t GetObjectType(HGDIOBJ handle) const;  // 0 when unknown
    HGDIOBJ       GetStockObject(int index) const;      // 0 outside the table
    void          SetStockObject(int index, HGDIOBJ handle);
    bool          IsStockObject(HGDIOBJ handle) const;
    std::size_t   ObjectCount() const { return m_objects.size(); }

    // The screen: its pixel format and size (window surfaces, screen
    // contexts and compatible bitmaps follow it).
    void        SetScreenFormat(PixelFormat format);
    PixelFormat ScreenFormat() const { return m_screenFormat; }
    // The colour table of an indexed screen (the emulated palette device):
    // window surfaces and bitmaps made compatible with the screen take it.
    void                     SetScreenPalette(std::vector<Argb> palette);
    const std::vector<Argb>& ScreenPalette() const { return m_screenPalette; }

    // Device contexts.
    HDC      CreateCompatibleDC(HDC other);  // 0: compatible with the screen
    HDC      CreateDC(const char* driver);   // "DISPLAY" only; printers fail
    bool     DeleteDC(HDC hdc);
    HDC      GetDC(HWND hwnd);
    HDC      GetWindowDC(HWND hwnd);
    int      ReleaseDC(HWND hwnd, HDC hdc);  // 1 when released
    HWND     WindowFromDC(HDC hdc) const;
    DcState* Dc(HDC hdc);
    // The pixels a context draws on: its bitmap, or its window's surface.
    PixelMap* Target(HDC hdc);
    // The same for drawing only inside deviceArea (empty: only reading).
    PixelMap* Target(HDC hdc, const RECT& deviceArea);
    // A window's surface, made on first use at its client size; null for an
    // unknown window. Window 0 is the screen (see ScreenPixels). Whoever
    // asks may draw, so the whole surface counts as changed.
    PixelMap* WindowSurface(HWND hwnd);
    // The same for a caller that writes only inside area (surface
    // coordinates): only that part counts as changed (the screen's pixels
    // count whole).
    PixelMap* WindowSurface(HWND hwnd, const RECT& area);
    // The same for a caller about to write every pixel: nothing counts as
    // changed until it tells so (RedrewWhole). A caller that then writes
    // less asks WindowSurface again before it writes.
    PixelMap* WindowSurfaceToRedraw(HWND hwnd);
    // Tells that every pixel of the window's surface has been written since
    // it was asked for (opaque or not): the whole surface is shown next.
    void RedrewWhole(HWND hwnd, bool opaque);
    // The screen's pixel store, sized by the display device to its mode.
    PixelMap& ScreenPixels() { return m_screen; }
    HGDIOBJ   SelectObject(HDC hdc, HGDIOBJ object);  // answers the previous object, 0 on failure
    HGDIOBJ   GetCurrentObject(HDC hdc, std::uint32_t type);
    HPALETTE  SelectPalette(HDC hdc, HPALETTE palette);

    // Bitmaps; rows of device bitmaps are filled out to 16 bits.
    HBITMAP   CreateBitmap(std::int32_t width, std::int32_t height, std::uint32_t planes, std::uint32_t bits,
                           const void* data);
    HBITMAP   CreateCompatibleBitmap(HDC hdc, std::int32_t width, std::int32_t height);
    HBITMAP   AddBitmap(PixelMap pixels, bool dibSection);
    PixelMap* BitmapPixels(HBITMAP bitmap);
    bool      GetBitmap(HBITMAP bitmap, BITMAP& info);

    // Brushes and pens.
    HBRUSH CreateSolidBrush(COLORREF colour);
    HBRUSH CreateHatchBrush(int hatch, COLORREF colour);
    HBRUSH CreatePatternBrush(HBITMAP bitmap);
    HBRUSH CreateBrushIndirect(const LOGBRUSH& logBrush);
    bool   GetLogBrush(HBRUSH brush, LOGBRUSH& logBrush) const;
    HPEN   CreatePen(int style, int width, COLORREF colour);

    // Context state; each setter answers the previous value (0 or
    // CLR_INVALID for an unknown context).
    COLORREF      SetBkColor(HDC hdc, COLORREF colour);
    COLORREF      GetBkColor(HDC hdc);
    COLORREF      SetTextColor(HDC hdc, COLORREF colour);
    COLORREF      GetTextColor(HDC hdc);
    int           SetBkMode(HDC hdc, int mode);
    int           GetBkMode(HDC hdc);
    int           SetROP2(HDC hdc, int mode);  // 1 to 16 only; 0 otherwise
    int           GetROP2(HDC hdc);
    int           SetMapMode(HDC hdc, int mode);
    int           GetMapMode(HDC hdc);
    bool          SetViewportOrgEx(HDC hdc, POINT origin, POINT* previous);
    bool          GetViewportOrgEx(HDC hdc, POINT& origin);
    bool          SetWindowOrgEx(HDC hdc, POINT origin, POINT* previous);
    bool          GetWindowOrgEx(HDC hdc, POINT& origin);
    bool          MoveToEx(HDC hdc, POINT point, POINT* previous);
    bool          GetCurrentPositionEx(HDC hdc, POINT& point);
    std::uint32_t SetTextAlign(HDC hdc, std::uint32_t align);
    std::uint32_t GetTextAlign(HDC hdc);
    int           SetStretchBltMode(HDC hdc, int mode);
    int           GetDeviceCaps(HDC hdc, int index);

    // Clipping, in logical coordinates of the context.
    int SelectClipRgn(HDC hdc, HRGN region);  // 0: no clip; answers the region kind
    int GetClipRgn(HDC hdc, HRGN region);     // 1 when there is a clip, 0 when none, -1 on error
    int ExcludeClipRect(HDC hdc, const RECT& rect);
    int IntersectClipRect(HDC hdc, const RECT& rect);

    // Drawing.
    bool     BitBlt(HDC dest, std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height, HDC src,
                    std::int32_t srcX, std::int32_t srcY, std::uint32_t rop);
    bool     StretchBlt(HDC dest, std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height, HDC src,
                        std::int32_t srcX, std::int32_t srcY, std::int32_t srcWidth, std::int32_t srcHeight, std::uint32_t rop);
    bool     MaskBlt(HDC dest, std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height, HDC src,
                     std::int32_t srcX, std::int32_t srcY, HBITMAP mask, std::int32_t maskX, std::int32_t maskY,
                     std::uint32_t rop4);
    bool     PatBlt(HDC hdc, std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height, std::uint32_t rop);
    bool     FillRect(HDC hdc, const RECT& rect, HBRUSH brush);
    bool     FrameRect(HDC hdc, const RECT& rect, HBRUSH brush);
    bool     InvertRect(HDC hdc, const RECT& rect);
    bool     Rectangle(HDC hdc, std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom);
    bool     RoundRect(HDC hdc, std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom,
                       std::int32_t ellipseWidth, std::int32_t ellipseHeight);
    bool     SetPixelV(HDC hdc, std::int32_t x, std::int32_t y, COLORREF colour);
    COLORREF GetPixel(HDC hdc, std::int32_t x, std::int32_t y);  // CLR_INVALID outside the clip or target

    // Colour of a COLORREF on a context (palette indices through the
    // target's colour table).
    Argb ResolveColour(HDC hdc, COLORREF colour);

    // Showing pictures. A changed surface is shown in its window; a changed
    // screen is shown in the window the display took over the whole screen
    // with (exclusive full-screen cooperation), which then shows nothing
    // else. What changed is kept as a few rectangles per surface, and the
    // display is handed those with the surface's pixels to read in place.
    void MarkChanged(HWND hwnd);                    // 0: the screen; the whole of it
    void MarkChanged(HWND hwnd, const RECT& area);  // only area (surface coordinates)
    void PresentChanged(Windowing& windowing);
    int  PresentCount() const { return m_presents; }  // presents handed out
    // Fills frame with the picture the window showed at its last present,
    // read from the pixels it was shown from (which still hold it while
    // nothing was drawn since); false when the window was never shown.
    bool ShownFrame(HWND hwnd, Frame& frame) const;

    // While one lives, uses of the window's surface count nothing as
    // changed: its maker draws only inside the rectangles it names through
    // MarkChanged. The window keeps its size meanwhile, so that its surface
    // is looked up once, not on every use.
    class NamedChanges {
    public:
        NamedChanges(Gdi& gdi, HWND hwnd);
        ~NamedChanges();
        NamedChanges(const NamedChanges&) = delete;
        NamedChanges& operator=(const NamedChanges&) = delete;

    private:
        Gdi&                m_gdi;
        std::optional<HWND> m_previous;
    };

private:
    // One device context.
    struct DcEntry {
        DcState state;
    };
    // A window's surface.
    struct SurfaceEntry {
        PixelMap map;
    };
    // What changed in a surface since it was last shown.
    struct Changes {
        bool              whole = false;
        std::vector<RECT> rects;  // merged, inside the surface
        bool              Any() const { return whole || !rects.empty(); }
    };
    // What a window last showed.
    struct Shown {
        std::int32_t width = 0;
        std::int32_t height = 0;
        bool         screen = false;  // the screen's pixels, not its own surface's
    };
    PixelMap*       Surface(HWND hwnd, const RECT* area, bool mark);
    PixelMap*       FindSurface(HWND hwnd, const RECT* area, bool mark);
    bool            MakeSurface(SurfaceEntry& entry, std::int32_t width, std::int32_t height);
    const PixelMap* ShownPixels(HWND hwnd, bool screen) const;
    DcEntry*        FindDc(HDC hdc);
    const DcEntry*  FindDc(HDC hdc) const;
    HDC             NewDc(DcState::Kind kind, HWND hwnd);
    HGDIOBJ         NewHandle();
    HBRUSH          AddBrush(const LOGBRUSH& logBrush, PixelMap pattern);
    POINT           ToDevice(const DcState& dc, std::int32_t x, std::int32_t y) const;
    RECT            ToDevice(const DcState& dc, const RECT& rect) const;
    Pattern         BrushPattern(HDC hdc, HBRUSH brush);
    BlitColours     Colours(HDC src, HDC dest);
    bool            PaintRect(HDC hdc, const RECT& deviceRect, const Pattern& pattern, std::uint8_t rop);

    std::map<HGDIOBJ, std::shared_ptr<GdiObject>> m_objects;
    std::map<HDC, std::unique_ptr<DcEntry>>       m_dcs;
    std::map<HWND, SurfaceEntry>                  m_windowSurfaces;
    PixelMap                                      m_screen;
    std::map<HWND, Changes>                       m_changed;  // 0: the screen; entries stay, emptied when shown
    int                                           m_presents = 0;
    std::map<HWND, Shown>                         m_shown;                   // per window presented to
    std::vector<RECT>                             m_handed;                  // the rectangles of the present under way
    std::optional<HWND>                           m_named;                   // the surface whose changes are named (NamedChanges)
    PixelMap*                                     m_namedSurface = nullptr;  // its surface, once found
    std::array<HGDIOBJ, kStockObjectCount>        m_stock{};
    HBITMAP                                       m_stockBitmap = 0;
    HGDIOBJ                                       m_nextHandle = 0;
    PixelFormat                                   m_screenFormat = PixelFormat::BGRA_32;
    std::vector<Argb>                             m_screenPalette;
};

// The one stand-in of the program, kept by the raster layer's services
// (RasterServices.h) and made on first use; ResetGdi replaces it with a new
// one, leaving the display device and regions as they are.
Gdi& GetGdi();
void ResetGdi();

// Colour of a COLORREF without palette (the flag byte ignored).
constexpr Argb ColourOf(COLORREF c)
{
    return MakeArgb(0, c & 0xFFu, (c >> 8) & 0xFFu, (c >> 16) & 0xFFu);
}
constexpr COLORREF ColorRefOf(Argb c)
{
    return RGB(RedOf(c), GreenOf(c), BlueOf(c));
}

// The colour of a user-interface element (COLOR_ index) in the classic
// scheme; 0 for an unknown index.
COLORREF GetSysColor(int index);

// The ternary code of a drawing mode (R2_ value) applied with a pen or
// brush as the pattern.
std::uint8_t Rop3FromRop2(int rop2);

}  // namespace host::raster
