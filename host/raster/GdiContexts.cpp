// Device contexts: making and releasing them, what is selected into them,
// their state and their clip.
#include <string_view>
#include <utility>

#include "host/Host.h"
#include "host/raster/Gdi.h"

namespace host::raster {

namespace {

// Keeps the table of device contexts that the drawing calls work on: each is an entry in m_dcs,
// keyed by its handle and looked up through FindDc or Dc. NewDc fills in the starting objects, the
// selection and state calls change the entry, and Target turns it into the pixels to draw on, by
// the context's kind. A bitmap and the memory context holding it refer to each other, so
// SelectObject and DeleteDC must keep both sides in step. Clips are held in device coordinates,
// and a context with no clip is unrestricted.
int RegionKind(const Region& region)
{
    const std::size_t count = region.RectCount();
    if (count == 0)
        return NULLREGION;
    return count == 1 ? SIMPLEREGION : COMPLEXREGION;
}

// Replaces one of a context's points (origins, pen position), handing back
// the old one when asked.
bool SwapPoint(DcState* dc, POINT DcState::*member, POINT value, POINT* previous)
{
    if (dc == nullptr)
        return false;
    // The old point is saved before the write; a caller who does not want it passes null.
    if (previous != nullptr)
        *previous = dc->*member;
    dc->*member = value;
    return true;
}

// With no context the result is false and value keeps what the caller had in it.
bool ReadPoint(const DcState* dc, POINT DcState::*member, POINT& value)
{
    if (dc == nullptr)
        return false;
    value = dc->*member;
    return true;
}

}  // namespace

// ---------------------------------------------------------------------------
// Device contexts

Gdi::DcEntry* Gdi::FindDc(HDC hdc)
{
    const auto it = m_dcs.find(hdc);
    // The map owns the entry through a smart pointer, so the address handed out stays good while
    // other contexts come and go, until this handle is erased.
    return it == m_dcs.end() ? nullptr : it->second.get();
}

const Gdi::DcEntry* Gdi::FindDc(HDC hdc) const
{
    const auto it = m_dcs.find(hdc);
    return it == m_dcs.end() ? nullptr : it->second.get();
}

DcState* Gdi::Dc(HDC hdc)
{
    DcEntry* entry = FindDc(hdc);
    return entry == nullptr ? nullptr : &entry->state;
}

HDC Gdi::NewDc(DcState::Kind kind, HWND hwnd)
{
    auto entry = std::make_unique<DcEntry>();
    entry->state.kind = kind;
    entry->state.hwnd = hwnd;
    // Only a memory context starts with a bitmap; for the other kinds the field stays 0 and Target
    // takes a window surface instead. The stock bitmap is not marked as selected, so any number of
    // contexts can share it.
    entry->state.bitmap = kind == DcState::Kind::Memory ? m_stockBitmap : 0;
    entry->state.brush = GetStockObject(WHITE_BRUSH);
    entry->state.pen = GetStockObject(BLACK_PEN);
    entry->state.font = GetStockObject(SYSTEM_FONT);
    entry->state.palette = GetStockObject(DEFAULT_PALETTE);
    const HDC hdc = NewHandle();
    m_dcs[hdc] = std::move(entry);
    return hdc;
}

HDC Gdi::CreateCompatibleDC(HDC other)
{
    // 0 is accepted as "no model"; any other handle must name a live context, though nothing is
    // read from it.
    if (other != 0 && FindDc(other) == nullptr)
        return 0;
    return NewDc(DcState::Kind::Memory, 0);
}

HDC Gdi::CreateDC(const char* driver)
{
    // Null is tested first because a string_view must not be built from a null pointer.
    if (driver == nullptr || std::string_view(driver) != "DISPLAY")
        return 0;
    return NewDc(DcState::Kind::Device, 0);
}

bool Gdi::DeleteDC(HDC hdc)
{
    DcEntry* entry = FindDc(hdc);
    if (entry == nullptr)
        return false;
    // The bitmap stays in existence after the context, so its back reference is cleared before the
    // entry goes. Left set, it would make SelectObject refuse the bitmap to every other context.
    if (auto* bitmap = Find<BitmapObject>(entry->state.bitmap); bitmap != nullptr && bitmap->selectedInto == hdc)
        bitmap->selectedInto = 0;
    m_dcs.erase(hdc);
    return true;
}

HDC Gdi::GetDC(HWND hwnd)
{
    if (Surface(hwnd, nullptr, false) == nullptr)
        return 0;
    // Each call makes a separate context with default state, so two contexts of one window share
    // no pen, origin or clip, and each is released on its own.
    return NewDc(DcState::Kind::Window, hwnd);
}

HDC Gdi::GetWindowDC(HWND hwnd)
{
    // The client area fills the window, so both contexts draw on one surface.
    return GetDC(hwnd);
}

int Gdi::ReleaseDC(HWND hwnd, HDC hdc)
{
    const DcEntry* entry = FindDc(hdc);
    // Only a window context made for this same window is released here; a memory or device context
    // gets 0 and stays in the table until DeleteDC.
    if (entry == nullptr || entry->state.kind != DcState::Kind::Window || entry->state.hwnd != hwnd)
        return 0;
    m_dcs.erase(hdc);
    return 1;
}

HWND Gdi::WindowFromDC(HDC hdc) const
{
    const DcEntry* entry = FindDc(hdc);
    // Memory and device contexts store 0 as their window, so a result of 0 does not tell them from
    // an unknown handle.
    return entry == nullptr ? 0 : entry->state.hwnd;
}

PixelMap* Gdi::Target(HDC hdc)
{
    DcEntry* entry = FindDc(hdc);
    if (entry == nullptr)
        return nullptr;
    switch (entry->state.kind) {
    case DcState::Kind::Memory: return BitmapPixels(entry->state.bitmap);
    case DcState::Kind::Window: return WindowSurface(entry->state.hwnd);
    case DcState::Kind::Device: return WindowSurface(0);
    }
    return nullptr;
}

// Chooses as the overload above does, but also tells the window surface which device area is
// meant. Drawing calls pass the rectangle they are about to paint, and an empty one for a source
// they only read.
PixelMap* Gdi::Target(HDC hdc, const RECT& deviceArea)
{
    DcEntry* entry = FindDc(hdc);
    if (entry == nullptr)
        return nullptr;
    switch (entry->state.kind) {
    case DcState::Kind::Memory: return BitmapPixels(entry->state.bitmap);
    case DcState::Kind::Window: return WindowSurface(entry->state.hwnd, deviceArea);
    case DcState::Kind::Device: return WindowSurface(0, deviceArea);
    }
    return nullptr;
}

HGDIOBJ Gdi::SelectObject(HDC hdc, HGDIOBJ object)
{
    DcEntry* entry = FindDc(hdc);
    // A region becomes the clip rather than a selected object, so the result here is the kind of
    // region and not a previous handle to select back later.
    if (entry != nullptr && IsGdiRegion(object))
        return static_cast<HGDIOBJ>(SelectClipRgn(hdc, object));
    GdiObject* found = FindObject(object);
    if (entry == nullptr || found == nullptr)
        return 0;
    DcState& dc = entry->state;
    HGDIOBJ  previous = 0;
    switch (found->Type()) {
    case OBJ_BITMAP: {
        auto* bitmap = static_cast<BitmapObject*>(found);
        if (dc.kind != DcState::Kind::Memory)
            return 0;
        // This must come before the next test: the bitmap already carries this context in
        // selectedInto and would otherwise be refused.
        if (object == dc.bitmap)
            return object;
        if (object != m_stockBitmap && bitmap->selectedInto != 0)
            return 0;  // selected into another context
        // All refusals are behind us, so both sides can change. With X selected and Y asked for, X
        // is freed, Y is marked with this context and X is returned; until Y is replaced, another
        // context asking for it gets 0.
        if (auto* old = Find<BitmapObject>(dc.bitmap); old != nullptr && old->selectedInto == hdc)
            old->selectedInto = 0;
        if (object != m_stockBitmap)
            bitmap->selectedInto = hdc;
        previous = dc.bitmap;
        dc.bitmap = object;
        return previous;
    }
    case OBJ_BRUSH: previous = dc.brush, dc.brush = object; return previous;
    case OBJ_PEN: previous = dc.pen, dc.pen = object; return previous;
    case OBJ_FONT: previous = dc.font, dc.font = object; return previous;
    // Palettes end up here too; they are selected through SelectPalette.
    default: return 0;
    }
}

HGDIOBJ Gdi::GetCurrentObject(HDC hdc, std::uint32_t type)
{
    const DcState* dc = Dc(hdc);
    if (dc == nullptr)
        return 0;
    switch (type) {
    case OBJ_BITMAP: return dc->bitmap;
    case OBJ_BRUSH: return dc->brush;
    case OBJ_PEN: return dc->pen;
    case OBJ_FONT: return dc->font;
    case OBJ_PAL: return dc->palette;
    default: return 0;
    }
}

HPALETTE Gdi::SelectPalette(HDC hdc, HPALETTE palette)
{
    DcState* dc = Dc(hdc);
    if (dc == nullptr || palette == 0 || GetObjectType(palette) != OBJ_PAL)
        return 0;
    const HPALETTE previous = dc->palette;
    dc->palette = palette;
    return previous;
}

// ---------------------------------------------------------------------------
// Context state

COLORREF Gdi::SetBkColor(HDC hdc, COLORREF colour)
{
    DcState* dc = Dc(hdc);
    if (dc == nullptr)
        return CLR_INVALID;
    // exchange stores the new colour and returns the old one, which the caller can set again to
    // restore the context. The other setters below work the same way.
    return std::exchange(dc->bkColor, colour);
}

COLORREF Gdi::GetBkColor(HDC hdc)
{
    const DcState* dc = Dc(hdc);
    return dc == nullptr ? CLR_INVALID : dc->bkColor;
}

COLORREF Gdi::SetTextColor(HDC hdc, COLORREF colour)
{
    DcState* dc = Dc(hdc);
    if (dc == nullptr)
        return CLR_INVALID;
    return std::exchange(dc->textColor, colour);
}

COLORREF Gdi::GetTextColor(HDC hdc)
{
    const DcState* dc = Dc(hdc);
    return dc == nullptr ? CLR_INVALID : dc->textColor;
}

int Gdi::SetBkMode(HDC hdc, int mode)
{
    DcState* dc = Dc(hdc);
    // Both valid modes are nonzero, so 0 can only mean failure. A refused mode leaves the old one
    // in place.
    if (dc == nullptr || (mode != TRANSPARENT && mode != OPAQUE))
        return 0;
    return std::exchange(dc->bkMode, mode);
}

int Gdi::GetBkMode(HDC hdc)
{
    const DcState* dc = Dc(hdc);
    return dc == nullptr ? 0 : dc->bkMode;
}

int Gdi::SetROP2(HDC hdc, int mode)
{
    DcState* dc = Dc(hdc);
    if (dc == nullptr || mode < R2_BLACK || mode > R2_WHITE)
        return 0;
    return std::exchange(dc->rop2, mode);
}

int Gdi::GetROP2(HDC hdc)
{
    const DcState* dc = Dc(hdc);
    return dc == nullptr ? 0 : dc->rop2;
}

int Gdi::SetMapMode(HDC hdc, int mode)
{
    // Only text mapping (one logical unit per pixel) is drawn.
    DcState* dc = Dc(hdc);
    if (dc == nullptr || mode != MM_TEXT)
        return 0;
    return std::exchange(dc->mapMode, mode);
}

int Gdi::GetMapMode(HDC hdc)
{
    const DcState* dc = Dc(hdc);
    return dc == nullptr ? 0 : dc->mapMode;
}

bool Gdi::SetViewportOrgEx(HDC hdc, POINT origin, POINT* previous)
{
    return SwapPoint(Dc(hdc), &DcState::viewportOrg, origin, previous);
}

bool Gdi::GetViewportOrgEx(HDC hdc, POINT& origin)
{
    return ReadPoint(Dc(hdc), &DcState::viewportOrg, origin);
}

bool Gdi::SetWindowOrgEx(HDC hdc, POINT origin, POINT* previous)
{
    // ToDevice subtracts this origin and adds the viewport's, so raising it moves later drawing
    // left and up.
    return SwapPoint(Dc(hdc), &DcState::windowOrg, origin, previous);
}

bool Gdi::GetWindowOrgEx(HDC hdc, POINT& origin)
{
    return ReadPoint(Dc(hdc), &DcState::windowOrg, origin);
}

bool Gdi::MoveToEx(HDC hdc, POINT point, POINT* previous)
{
    return SwapPoint(Dc(hdc), &DcState::position, point, previous);
}

bool Gdi::GetCurrentPositionEx(HDC hdc, POINT& point)
{
    return ReadPoint(Dc(hdc), &DcState::position, point);
}

std::uint32_t Gdi::SetTextAlign(HDC hdc, std::uint32_t align)
{
    DcState* dc = Dc(hdc);
    // Any alignment is stored unchecked, 0 included, so failure needs a value of its own.
    if (dc == nullptr)
        return 0xFFFFFFFFu;
    return std::exchange(dc->textAlign, align);
}

std::uint32_t Gdi::GetTextAlign(HDC hdc)
{
    const DcState* dc = Dc(hdc);
    return dc == nullptr ? 0xFFFFFFFFu : dc->textAlign;
}

int Gdi::SetStretchBltMode(HDC hdc, int mode)
{
    // Every stretch samples the nearest pixel; the mode is only recorded.
    DcState* dc = Dc(hdc);
    if (dc == nullptr || mode < 1 || mode > 4)
        return 0;
    return std::exchange(dc->stretchMode, mode);
}

int Gdi::GetDeviceCaps(HDC hdc, int index)
{
    if (FindDc(hdc) == nullptr)
        return 0;
    // The colour answers follow the screen format and not the context: an Indexed_8 screen reports
    // 20 colours, RC_PALETTE and 256 palette entries, any other format -1, 0 and 0.
    const bool paletteDevice = m_screenFormat == PixelFormat::Indexed_8;
    switch (index) {
    case HORZRES: return GetWindowing().GetSystemMetrics(SM_CXSCREEN);
    case VERTRES: return GetWindowing().GetSystemMetrics(SM_CYSCREEN);
    case BITSPIXEL: return static_cast<int>(BitsPerPixel(m_screenFormat));
    case PLANES: return 1;
    case NUMCOLORS: return paletteDevice ? 20 : -1;
    case RASTERCAPS: return paletteDevice ? RC_PALETTE : 0;
    case LOGPIXELSX:
    case LOGPIXELSY: return 96;
    case SIZEPALETTE: return paletteDevice ? 256 : 0;
    default: return 0;
    }
}

// ---------------------------------------------------------------------------
// Clipping

int Gdi::SelectClipRgn(HDC hdc, HRGN region)
{
    DcState* dc = Dc(hdc);
    if (dc == nullptr)
        return RGN_ERROR;
    // Region 0 removes the clip altogether, which is not the same as an empty region: that one
    // would leave nothing to draw on.
    if (region == 0) {
        dc->clip.reset();
        return SIMPLEREGION;
    }
    const Region* found = GdiRegion(region);
    if (found == nullptr)
        return RGN_ERROR;
    // The context keeps a Region of its own and not the handle, so it does not depend on the
    // handle staying alive.
    dc->clip = *found;
    return RegionKind(*dc->clip);
}

int Gdi::GetClipRgn(HDC hdc, HRGN region)
{
    const DcState* dc = Dc(hdc);
    Region*        found = GdiRegion(region);
    if (dc == nullptr || found == nullptr)
        return -1;
    // 0 means there is no clip, and the caller's region is left as it was; -1 means a bad handle.
    if (!dc->clip)
        return 0;
    *found = *dc->clip;
    return 1;
}

int Gdi::IntersectClipRect(HDC hdc, const RECT& rect)
{
    DcState* dc = Dc(hdc);
    if (dc == nullptr)
        return RGN_ERROR;
    // The rectangle is converted once, with the origins of this moment; moving an origin later
    // does not move the clip. With the viewport origin at (10, 20) and the window origin at (0,
    // 0), the rectangle 0,0,5,5 cuts to 10,20,15,25.
    const Region cut(ToDevice(*dc, rect));
    if (!dc->clip)
        dc->clip = cut;
    else
        dc->clip->Intersect(cut);
    return RegionKind(*dc->clip);
}

int Gdi::ExcludeClipRect(HDC hdc, const RECT& rect)
{
    DcState* dc = Dc(hdc);
    if (dc == nullptr)
        return RGN_ERROR;
    // Something can only be taken out of a known area, so a context without a clip first gets its
    // target's bounds. With bounds 0,0,100,80, excluding 0,0,100,40 leaves the lower half. Without
    // a target the clip starts out empty.
    if (!dc->clip) {
        const PixelMap* target = Target(hdc);
        dc->clip = Region(target != nullptr ? target->Bounds() : RECT{});
    }
    dc->clip->Subtract(Region(ToDevice(*dc, rect)));
    return RegionKind(*dc->clip);
}

}  // namespace host::raster
