/*
 * Presents a DirectDraw-style display whose primary surface is the pixel store owned by Gdi, not a
 * buffer of its own. The display device holds the mode list, the current mode and a count of
 * borrowers. DirectDraw objects change the mode through it, and surfaces hold no pixels but reach
 * the store through Screen(). Blits and locks report the area they touch to Gdi so that it gets
 * shown. GetDC and Lock each borrow the screen and need a matching ReleaseDC or Unlock, because
 * SetMode refuses while a borrow is open.
 */
#include "host/raster/DirectDraw.h"

#include <algorithm>

#include "host/Host.h"
#include "host/raster/Blit.h"
#include "host/raster/Gdi.h"

namespace host::raster {

namespace {

// The row size comes from the caller, since a mode that is only being listed has no pixels to ask.
// lpSurface stays null here; Lock fills it in.
DDSURFACEDESC Describe(const DisplayMode& mode, std::uint32_t rowBytes)
{
    DDSURFACEDESC desc;
    desc.dwFlags = DDSD_HEIGHT | DDSD_WIDTH | DDSD_PITCH | DDSD_PIXELFORMAT;
    desc.dwWidth = static_cast<std::uint32_t>(mode.width);
    desc.dwHeight = static_cast<std::uint32_t>(mode.height);
    desc.lPitch = static_cast<std::int32_t>(rowBytes);
    desc.ddpfPixelFormat = ModePixelFormat(mode.bits);
    return desc;
}

// Accepts or refuses a rectangle whole and never trims it: on a 640 x 480 map a right edge of 640
// passes and 641 fails. Null stands for the whole map, and an empty rectangle fails. out is
// written even when the answer is false.
bool Clipped(const RECT* rect, const PixelMap& map, RECT& out)
{
    out = rect ? *rect : map.Bounds();
    return !IsEmptyRect(out) && out.left >= 0 && out.top >= 0 && out.right <= map.Width() &&
           out.bottom <= map.Height();
}

}  // namespace

PixelFormat ModeFormat(std::uint32_t bits)
{
    switch (bits) {
    case 8: return PixelFormat::Indexed_8;
    // Screen modes use 5-6-5 here, while 16-bit device bitmaps made by Gdi::CreateBitmap are
    // 5-5-5.
    case 16: return PixelFormat::RGB_565_LE;
    case 24: return PixelFormat::BGR_24;
    case 32: return PixelFormat::BGRA_32;
    default: return PixelFormat::Undefined;
    }
}

// The masks describe the layouts ModeFormat picks, so the two must change together. An unlisted
// depth keeps its bit count but has zero flags and masks.
DDPIXELFORMAT ModePixelFormat(std::uint32_t bits)
{
    DDPIXELFORMAT format;
    format.dwRGBBitCount = bits;
    if (bits == 8) {
        format.dwFlags = DDPF_PALETTEINDEXED8;
    } else if (bits == 16) {
        format.dwFlags = DDPF_RGB;
        format.dwRBitMask = 0xF800;
        format.dwGBitMask = 0x07E0;
        format.dwBBitMask = 0x001F;
    } else if (bits == 24 || bits == 32) {
        format.dwFlags = DDPF_RGB;
        // Both depths store blue, green, red in that byte order, so they share masks; the fourth
        // byte of a 32-bit pixel lies above them.
        format.dwRBitMask = 0xFF0000;
        format.dwGBitMask = 0x00FF00;
        format.dwBBitMask = 0x0000FF;
    }
    return format;
}

DisplayDevice::DisplayDevice()
{
    // Three sizes by three depths give nine modes. An 8-bit mode can be set only after SetModes
    // has listed one.
    for (const auto& [width, height] : {std::pair{640, 480}, std::pair{800, 600}, std::pair{1024, 768}})
        for (const std::uint32_t bits : {16u, 24u, 32u})
            m_modes.push_back({width, height, bits});
}

void DisplayDevice::SetModes(std::vector<DisplayMode> modes)
{
    // The current mode is left alone even when the new list lacks it.
    m_modes = std::move(modes);
}

bool DisplayDevice::HasMode(const DisplayMode& mode) const
{
    return std::any_of(m_modes.begin(), m_modes.end(), [&mode](const DisplayMode& m) {
        return m.width == mode.width && m.height == mode.height && m.bits == mode.bits;
    });
}

bool DisplayDevice::SetMode(const DisplayMode& mode)
{
    if (!HasMode(mode) || ModeFormat(mode.bits) == PixelFormat::Undefined || m_borrowers > 0)
        return false;
    // The new pixels are built aside, so a failed allocation leaves the old mode and picture
    // untouched.
    PixelMap screen;
    if (!screen.Create(mode.width, mode.height, ModeFormat(mode.bits)))
        return false;
    // All 256 indices get a colour, black, until a real palette is set.
    if (mode.bits == 8)
        screen.SetPalette(std::vector<Argb>(256, 0));
    m_current = mode;
    // The program's screen is the mode's: a real window shows it scaled.
    GetWindowing().GetDisplay().ModeChanged(mode.width, mode.height);
    Gdi& gdi = GetGdi();
    // This frees the old rows. An address given out by Lock would then dangle, which is why the
    // check above wants no borrowers.
    gdi.ScreenPixels() = std::move(screen);
    gdi.MarkChanged(0);
    // When the format differs, this also drops every window surface, to be made again at the new
    // depth.
    gdi.SetScreenFormat(ModeFormat(mode.bits));
    return true;
}

void DisplayDevice::Cooperate(HWND hwnd, std::uint32_t flags)
{
    Display&   display = GetWindowing().GetDisplay();
    // Both bits are needed: flags of 0x11 take the whole screen, 0x10 alone does not.
    const bool fullScreen = (flags & DDSCL_EXCLUSIVE) && (flags & DDSCL_FULLSCREEN);
    // The former window gives up the full screen before another one takes it.
    if (m_window != 0 && m_window != hwnd)
        display.SetFullScreen(m_window, false);
    if (hwnd != 0)
        display.SetFullScreen(hwnd, fullScreen);
    // Each window shows afresh whichever picture is now its own.
    Gdi& gdi = GetGdi();
    // m_window still names the former window here, so the marking has to come before the
    // assignment below.
    gdi.MarkChanged(m_window);
    gdi.MarkChanged(hwnd);
    gdi.MarkChanged(0);
    m_window = hwnd;
    m_flags = flags;
}

PixelMap& DisplayDevice::Screen()
{
    Gdi&              gdi = GetGdi();
    PixelMap&         screen = gdi.ScreenPixels();
    const PixelFormat format = ModeFormat(m_current.bits);
    // This holds on first use, and again after ResetGdi has replaced the store with one that is
    // not at the mode. Callers should fetch the screen through here each time, not keep a
    // reference.
    if (screen.Width() != m_current.width || screen.Height() != m_current.height || screen.Format() != format) {
        // The drawing stand-in was made anew: a black screen at the mode,
        // shown whole.
        if (screen.Create(m_current.width, m_current.height, format) && m_current.bits == 8)
            screen.SetPalette(std::vector<Argb>(256, 0));
        gdi.MarkChanged(0);
    }
    return screen;
}

void DisplayDevice::BorrowScreen()
{
    // A count rather than a flag, because several surfaces can borrow at once.
    ++m_borrowers;
}

void DisplayDevice::ReturnScreen()
{
    // A surface may outlive the device it borrowed from (a reset between).
    if (m_borrowers > 0)
        --m_borrowers;
}

// Surfaces

DirectDrawSurface::~DirectDrawSurface()
{
    // Either call gives back the borrow; without it the count would stay above zero and block
    // later mode changes. A surface holds a context or a lock, not both, since GetDC and Lock
    // refuse each other.
    if (m_hdc != 0)
        ReleaseDC(m_hdc);
    if (m_locked)
        Unlock();
}

HRESULT DirectDrawSurface::GetPixelFormat(DDPIXELFORMAT& format) const
{
    format = ModePixelFormat(GetDisplayDevice().Current().bits);
    return DD_OK;
}

HRESULT DirectDrawSurface::Blt(const RECT* target, const DirectDrawSurface* source, const RECT* sourceRect,
                               std::uint32_t flags, std::uint32_t fillValue)
{
    DisplayDevice& device = GetDisplayDevice();
    PixelMap&      screen = device.Screen();
    RECT           to;
    if (m_locked || !Clipped(target, screen, to))
        return DDERR_INVALIDPARAMS;
    if (flags & DDBLT_COLORFILL) {
        for (std::int32_t y = to.top; y < to.bottom; ++y)
            for (std::int32_t x = to.left; x < to.right; ++x)
                screen.SetRawAt(x, y, fillValue);
    } else {
        RECT from;
        // The source is only tested for null. Every surface shows the same screen, so the copy
        // goes from one part of it to another.
        if (source == nullptr || !Clipped(sourceRect, screen, from))
            return DDERR_INVALIDPARAMS;
        if (!raster::Blit(screen, to, &screen, from, kRopSrcCopy, Pattern{}, BlitColours{}, nullptr))
            return DDERR_GENERIC;
    }
    // Reached only after drawing succeeded, and limited to the target rectangle.
    GetGdi().MarkChanged(0, to);
    return DD_OK;
}

// The one surface is shown as it is drawn: what the blits, contexts and
// locks drew is counted as changed already.
HRESULT DirectDrawSurface::Flip(const DirectDrawSurface*, std::uint32_t)
{
    return DD_OK;
}

// The surface's context is a screen context: what is drawn through it
// counts as changed on the screen as it is drawn, as on any screen context.
HRESULT DirectDrawSurface::GetDC(HDC& hdc)
{
    hdc = 0;
    if (m_hdc != 0 || m_locked)
        return DDERR_NODC;
    (void)GetDisplayDevice().Screen();  // made at the mode before it is drawn on
    const HDC made = GetGdi().CreateDC("DISPLAY");
    if (made == 0)
        return DDERR_NODC;
    m_hdc = hdc = made;
    m_bitmap = 0;
    // Borrowed only once the context exists, so a failed call leaves the count as it was.
    GetDisplayDevice().BorrowScreen();
    return DD_OK;
}

HRESULT DirectDrawSurface::ReleaseDC(HDC hdc)
{
    // Only the context this surface gave out is accepted, which keeps borrows and returns in
    // pairs.
    if (hdc == 0 || hdc != m_hdc)
        return DDERR_INVALIDPARAMS;
    GetGdi().DeleteDC(m_hdc);
    m_hdc = 0;
    GetDisplayDevice().ReturnScreen();
    return DD_OK;
}

// The area lent counts as changed from the lock on: the caller may write
// anywhere in it before it unlocks.
HRESULT DirectDrawSurface::Lock(const RECT* rect, DDSURFACEDESC& desc, std::uint32_t)
{
    DisplayDevice& device = GetDisplayDevice();
    PixelMap&      screen = device.Screen();
    RECT           area;
    if (m_locked || m_hdc != 0 || !Clipped(rect, screen, area))
        return DDERR_INVALIDPARAMS;
    desc = Describe(device.Current(), screen.RowBytes());
    // Points at the area's first pixel: with left = 10 at 32 bits, 40 bytes into row top. The size
    // and pitch in desc remain those of the whole screen, so callers step down by lPitch.
    desc.lpSurface = screen.Row(area.top) + static_cast<std::size_t>(area.left) * BytesPerPixel(screen.Format());
    m_locked = true;
    device.BorrowScreen();
    GetGdi().MarkChanged(0, area);
    return DD_OK;
}

HRESULT DirectDrawSurface::Unlock()
{
    if (!m_locked)
        return DDERR_INVALIDPARAMS;
    m_locked = false;
    GetDisplayDevice().ReturnScreen();
    return DD_OK;
}

// The display interface

HRESULT DirectDraw::SetCooperativeLevel(HWND hwnd, std::uint32_t flags)
{
    // Exclusive use needs a window to show the screen in; other levels accept 0.
    if ((flags & DDSCL_EXCLUSIVE) && hwnd == 0)
        return DDERR_INVALIDPARAMS;
    GetDisplayDevice().Cooperate(hwnd, flags);
    return DD_OK;
}

HRESULT DirectDraw::SetDisplayMode(std::uint32_t width, std::uint32_t height, std::uint32_t bits)
{
    DisplayDevice&    device = GetDisplayDevice();
    // Clamping keeps huge sizes from turning negative: 0xFFFFFFFF becomes 2147483647 instead of
    // -1.
    const DisplayMode mode{static_cast<std::int32_t>(std::min<std::uint32_t>(width, INT32_MAX)),
                           static_cast<std::int32_t>(std::min<std::uint32_t>(height, INT32_MAX)), bits};
    // A copy, because SetMode overwrites the device's current mode.
    const DisplayMode before = device.Current();
    if (!device.SetMode(mode))
        return DDERR_UNSUPPORTEDMODE;
    // Only the first successful change is remembered, so a restore after several changes goes back
    // to the mode before them all.
    if (!m_before)
        m_before = before;
    return DD_OK;
}

HRESULT DirectDraw::RestoreDisplayMode()
{
    // With nothing remembered this succeeds and does nothing. On failure m_before is kept, so the
    // restore can be tried again.
    if (m_before && !GetDisplayDevice().SetMode(*m_before))
        return DDERR_GENERIC;
    m_before.reset();
    return DD_OK;
}

HRESULT DirectDraw::EnumDisplayModes(std::uint32_t, const DDSURFACEDESC* filter, void* context,
                                     EnumModesCallback callback) const
{
    if (callback == nullptr)
        return DDERR_INVALIDPARAMS;
    for (const DisplayMode& mode : GetDisplayDevice().Modes()) {
        if (filter != nullptr) {
            if ((filter->dwFlags & DDSD_WIDTH) && filter->dwWidth != static_cast<std::uint32_t>(mode.width))
                continue;
            if ((filter->dwFlags & DDSD_HEIGHT) && filter->dwHeight != static_cast<std::uint32_t>(mode.height))
                continue;
            // Only the bit count is compared; the filter's colour masks are ignored.
            if ((filter->dwFlags & DDSD_PIXELFORMAT) && filter->ddpfPixelFormat.dwRGBBitCount != mode.bits)
                continue;
        }
        const std::uint64_t rowBytes = RowBytesFor(static_cast<std::uint64_t>(mode.width), mode.bits, 4);
        if (callback(Describe(mode, static_cast<std::uint32_t>(rowBytes)), context) == DDENUMRET_CANCEL)
            break;
    }
    return DD_OK;
}

HRESULT DirectDraw::GetDisplayMode(DDSURFACEDESC& desc) const
{
    DisplayDevice& device = GetDisplayDevice();
    desc = Describe(device.Current(), device.Screen().RowBytes());
    return DD_OK;
}

HRESULT DirectDraw::CreateSurface(const DDSURFACEDESC& desc, std::unique_ptr<DirectDrawSurface>& surface)
{
    // Any surface passed in is destroyed first, returning its borrow, and a refused request leaves
    // the pointer null.
    surface.reset();
    if (!(desc.dwFlags & DDSD_CAPS) || !(desc.dwCaps & DDSCAPS_PRIMARYSURFACE))
        return DDERR_INVALIDCAPS;
    surface = std::make_unique<DirectDrawSurface>();
    return DD_OK;
}

std::unique_ptr<DirectDraw> DirectDrawCreate()
{
    if (!GetDisplayDevice().IsAvailable())
        return nullptr;
    return std::make_unique<DirectDraw>();
}

}  // namespace host::raster
