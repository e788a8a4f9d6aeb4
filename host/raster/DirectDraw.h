#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "host/WinDefs.h"
#include "host/raster/GdiDefs.h"
#include "host/raster/PixelMap.h"

// The display interface the system sets modes and keeps its primary surface
// through: a list of modes the display offers, the current mode, and the
// screen's pixels at that mode. There is no mode switch on this machine: a
// mode is "set" when the list has it and the pixels take its format. The
// pixels are the drawing stand-in's one screen store; what is drawn on them
// is shown in the cooperating window, when it took the whole screen, at the
// next turn of the message loop (headless: kept as the window manager's last
// frame). Main thread only.

namespace host::raster {

using HRESULT = std::int32_t;
inline constexpr HRESULT DD_OK = 0;
inline constexpr HRESULT DDERR_GENERIC = static_cast<HRESULT>(0x80004005u);
inline constexpr HRESULT DDERR_INVALIDPARAMS = static_cast<HRESULT>(0x80070057u);
inline constexpr HRESULT DDERR_UNSUPPORTEDMODE = static_cast<HRESULT>(0x8876024Eu);
inline constexpr HRESULT DDERR_INVALIDCAPS = static_cast<HRESULT>(0x88760064u);
inline constexpr HRESULT DDERR_NODC = static_cast<HRESULT>(0x8876023Au);
inline constexpr HRESULT DDENUMRET_CANCEL = 0;
inline constexpr HRESULT DDENUMRET_OK = 1;

inline constexpr std::uint32_t DDSCL_FULLSCREEN = 0x01;
inline constexpr std::uint32_t DDSCL_NORMAL = 0x08;
inline constexpr std::uint32_t DDSCL_EXCLUSIVE = 0x10;
inline constexpr std::uint32_t DDSD_CAPS = 0x1;
inline constexpr std::uint32_t DDSD_HEIGHT = 0x2;
inline constexpr std::uint32_t DDSD_WIDTH = 0x4;
inline constexpr std::uint32_t DDSD_PITCH = 0x8;
inline constexpr std::uint32_t DDSD_BACKBUFFERCOUNT = 0x20;
inline constexpr std::uint32_t DDSD_PIXELFORMAT = 0x1000;
inline constexpr std::uint32_t DDSCAPS_COMPLEX = 0x8;
inline constexpr std::uint32_t DDSCAPS_FLIP = 0x10;
inline constexpr std::uint32_t DDSCAPS_PRIMARYSURFACE = 0x200;
inline constexpr std::uint32_t DDPF_ALPHAPIXELS = 0x1;
inline constexpr std::uint32_t DDPF_ALPHA = 0x2;
inline constexpr std::uint32_t DDPF_PALETTEINDEXED4 = 0x8;
inline constexpr std::uint32_t DDPF_PALETTEINDEXED8 = 0x20;
inline constexpr std::uint32_t DDPF_RGB = 0x40;
inline constexpr std::uint32_t DDPF_PALETTEINDEXED1 = 0x800;
inline constexpr std::uint32_t DDPF_PALETTEINDEXED2 = 0x1000;
inline constexpr std::uint32_t DDBLT_COLORFILL = 0x400;
inline constexpr std::uint32_t DDBLT_WAIT = 0x1000000;

struct DDPIXELFORMAT {
    std::uint32_t dwSize = 32;
    std::uint32_t dwFlags = 0;
    std::uint32_t dwFourCC = 0;
    std::uint32_t dwRGBBitCount = 0;
    std::uint32_t dwRBitMask = 0;
    std::uint32_t dwGBitMask = 0;
    std::uint32_t dwBBitMask = 0;
    std::uint32_t dwRGBAlphaBitMask = 0;
};

struct DDCOLORKEY {
    std::uint32_t dwColorSpaceLowValue = 0;
    std::uint32_t dwColorSpaceHighValue = 0;
};

// The surface description: the fields of the 108-byte record, with the
// surface address pointer-sized.
struct DDSURFACEDESC {
    std::uint32_t dwSize = 108;
    std::uint32_t dwFlags = 0;
    std::uint32_t dwHeight = 0;
    std::uint32_t dwWidth = 0;
    std::int32_t  lPitch = 0;
    std::uint32_t dwBackBufferCount = 0;
    std::uint32_t dwRefreshRate = 0;
    std::uint32_t dwAlphaBitDepth = 0;
    std::uint32_t dwReserved = 0;
    void*         lpSurface = nullptr;
    DDCOLORKEY    ddckCKDestOverlay;
    DDCOLORKEY    ddckCKDestBlt;
    DDCOLORKEY    ddckCKSrcOverlay;
    DDCOLORKEY    ddckCKSrcBlt;
    DDPIXELFORMAT ddpfPixelFormat;
    std::uint32_t dwCaps = 0;
};

// A display mode: size and bits per pixel.
struct DisplayMode {
    std::int32_t  width = 640;
    std::int32_t  height = 480;
    std::uint32_t bits = 32;
};

// The pixel format of a depth on this display: 16 bits 5-6-5, 24 bits BGR,
// 32 bits BGRA, 8 bits indexed; Undefined for any other.
PixelFormat   ModeFormat(std::uint32_t bits);
DDPIXELFORMAT ModePixelFormat(std::uint32_t bits);

// The machine's display: the modes it offers (by default 640 x 480,
// 800 x 600 and 1024 x 768 at 16, 24 and 32 bits, 640 x 480 at 32 bits
// current), whether the display interface can be made at all, and the
// screen's pixels.
class DisplayDevice {
public:
    DisplayDevice();

    void                            SetModes(std::vector<DisplayMode> modes);
    const std::vector<DisplayMode>& Modes() const { return m_modes; }
    bool                            HasMode(const DisplayMode& mode) const;
    void                            SetAvailable(bool available) { m_available = available; }
    bool                            IsAvailable() const { return m_available; }

    const DisplayMode& Current() const { return m_current; }
    // Takes a listed mode: the screen's pixels are made anew (black) at its
    // format and the drawing interface's screen format follows.
    bool SetMode(const DisplayMode& mode);

    // The window frames are shown in (0: none) and its cooperative level.
    void          Cooperate(HWND hwnd, std::uint32_t flags);
    HWND          Window() const { return m_window; }
    std::uint32_t CooperativeFlags() const { return m_flags; }

    // The screen's pixels (the drawing stand-in's store), made black at the
    // mode when they are not at it (then counted as changed whole); whoever
    // draws on them counts what it drew (Gdi::MarkChanged of the screen).
    PixelMap& Screen();

    // Surfaces that hold the screen's pixels through a device context or a
    // lock borrow them; the mode cannot change while any does.
    void BorrowScreen();
    void ReturnScreen();

private:
    std::vector<DisplayMode> m_modes;
    DisplayMode              m_current;
    bool                     m_available = true;
    HWND                     m_window = 0;
    std::uint32_t            m_flags = 0;
    int                      m_borrowers = 0;
};

// The one display of the program, kept by the raster layer's services
// (RasterServices.h) and made on first use; ResetDisplayDevice makes a new
// default one and empties the screen's pixels.
DisplayDevice& GetDisplayDevice();
void           ResetDisplayDevice();

// The primary surface: the screen's pixels seen through the display
// interface.
class DirectDrawSurface {
public:
    DirectDrawSurface() = default;
    DirectDrawSurface(const DirectDrawSurface&) = delete;
    DirectDrawSurface& operator=(const DirectDrawSurface&) = delete;
    ~DirectDrawSurface();  // gives back a held context or lock

    HRESULT GetPixelFormat(DDPIXELFORMAT& format) const;
    // Colour fill (DDBLT_COLORFILL with the raw pixel value) or a copy from
    // another surface, stretched to the target rectangle; null rectangles
    // mean the whole surface.
    HRESULT Blt(const RECT* target, const DirectDrawSurface* source, const RECT* sourceRect, std::uint32_t flags,
                std::uint32_t fillValue);
    HRESULT Flip(const DirectDrawSurface* override, std::uint32_t flags);
    // A device context over the surface's pixels until ReleaseDC.
    HRESULT GetDC(HDC& hdc);
    HRESULT ReleaseDC(HDC hdc);
    HRESULT Lock(const RECT* rect, DDSURFACEDESC& desc, std::uint32_t flags);
    HRESULT Unlock();

private:
    HDC     m_hdc = 0;
    HBITMAP m_bitmap = 0;
    bool    m_locked = false;
};

// One display-interface object: cooperative level, modes and surfaces.
class DirectDraw {
public:
    using EnumModesCallback = HRESULT (*)(const DDSURFACEDESC& mode, void* context);

    HRESULT SetCooperativeLevel(HWND hwnd, std::uint32_t flags);
    HRESULT SetDisplayMode(std::uint32_t width, std::uint32_t height, std::uint32_t bits);
    HRESULT RestoreDisplayMode();
    // Calls back once per listed mode that matches the filter's width,
    // height and bit count (each only when its flag is set; no filter: all).
    HRESULT EnumDisplayModes(std::uint32_t flags, const DDSURFACEDESC* filter, void* context,
                             EnumModesCallback callback) const;
    HRESULT GetDisplayMode(DDSURFACEDESC& desc) const;
    // Only the primary surface can be made here.
    HRESULT CreateSurface(const DDSURFACEDESC& desc, std::unique_ptr<DirectDrawSurface>& surface);

private:
    std::optional<DisplayMode> m_before;  // the mode before the first change
};

// Null when the display is configured to have no display interface.
std::unique_ptr<DirectDraw> DirectDrawCreate();

}  // namespace host::raster
