#include "host/raster/Gdi.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <utility>

#include "host/Host.h"
#include "host/raster/DirectDraw.h"

namespace host::raster {

namespace {

// Handles: stock objects from 0x30000 (the window manager's white brush has
// that number too), every other object from 0x1000000, four apart, above the
// region handles.
constexpr HGDIOBJ kStockBase = 0x30000;
constexpr HGDIOBJ kFirstHandle = 0x1000000;
constexpr HGDIOBJ kHandleStep = 4;

// The gap of a dashed pen: so many pixels drawn, then so many left.
constexpr int kDashOn = 18;
constexpr int kDashOff = 6;

// Depth of a device bitmap to its pixel format.
PixelFormat DeviceFormat(std::uint32_t bits)
{
    switch (bits) {
    case 1: return PixelFormat::Indexed_1;
    case 4: return PixelFormat::Indexed_4;
    case 8: return PixelFormat::Indexed_8;
    case 16: return PixelFormat::RGB_555_LE;
    case 24: return PixelFormat::BGR_24;
    case 32: return PixelFormat::BGRA_32;
    default: return PixelFormat::Undefined;
    }
}

// Bits of an 8 x 8 hatch: 1 where the hatch line is.
bool HatchBit(int hatch, int x, int y)
{
    switch (hatch) {
    case HS_HORIZONTAL: return y == 4;
    case HS_VERTICAL: return x == 4;
    case HS_FDIAGONAL: return x == y;
    case HS_BDIAGONAL: return x + y == 7;
    case HS_CROSS: return x == 4 || y == 4;
    case HS_DIAGCROSS: return x == y || x + y == 7;
    default: return false;
    }
}

// Coordinates are added in 64 bits and brought back into 32 bits, so that
// rectangles near the limits of the range cannot overflow.
std::int32_t Clamp32(std::int64_t v)
{
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX));
}

RECT Extent(POINT at, std::int32_t width, std::int32_t height)
{
    return RECT{at.x, at.y, Clamp32(static_cast<std::int64_t>(at.x) + width), Clamp32(static_cast<std::int64_t>(at.y) + height)};
}

RECT Normalised(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom)
{
    return RECT{std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)};
}

// The clip of a context as the blits take it.
struct ClipArg {
    ClipRects        rects;
    bool             clipped = false;
    const ClipRects* Get() const { return clipped ? &rects : nullptr; }
};

ClipArg ClipOf(const DcState& dc)
{
    ClipArg arg;
    if (dc.clip) {
        arg.rects = dc.clip->Rects();
        arg.clipped = true;
    }
    return arg;
}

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
    if (previous != nullptr)
        *previous = dc->*member;
    dc->*member = value;
    return true;
}

bool ReadPoint(const DcState* dc, POINT DcState::*member, POINT& value)
{
    if (dc == nullptr)
        return false;
    value = dc->*member;
    return true;
}

}  // namespace

std::uint8_t Rop3FromRop2(int rop2)
{
    // The drawing mode's truth table over (pen, destination) is mode - 1;
    // the ternary code repeats it for both source values.
    const auto   table = static_cast<unsigned>(rop2 - 1) & 15u;
    std::uint8_t rop = 0;
    for (unsigned i = 0; i < 8; ++i) {
        const unsigned index = (((i >> 2) & 1u) << 1) | (i & 1u);
        if (((table >> index) & 1u) != 0)
            rop = static_cast<std::uint8_t>(rop | (1u << i));
    }
    return rop;
}

COLORREF GetSysColor(int index)
{
    // Scroll bar, desktop, active and inactive captions, menu, window,
    // window frame, menu text, window text, caption text, active and
    // inactive borders, application work space, highlight and its text,
    // button face, shadow, grey text, button text, inactive caption text,
    // button highlight, dark shadow, light, tooltip text and background.
    static constexpr COLORREF kColours[] = {
        RGB(192, 192, 192), RGB(0, 128, 128), RGB(0, 0, 128), RGB(128, 128, 128), RGB(192, 192, 192),
        RGB(255, 255, 255), RGB(0, 0, 0), RGB(0, 0, 0), RGB(0, 0, 0), RGB(255, 255, 255),
        RGB(192, 192, 192), RGB(192, 192, 192), RGB(128, 128, 128), RGB(0, 0, 128), RGB(255, 255, 255),
        RGB(192, 192, 192), RGB(128, 128, 128), RGB(128, 128, 128), RGB(0, 0, 0), RGB(192, 192, 192),
        RGB(255, 255, 255), RGB(0, 0, 0), RGB(192, 192, 192), RGB(0, 0, 0), RGB(255, 255, 225)};
    if (index < 0 || static_cast<std::size_t>(index) >= std::size(kColours))
        return 0;
    return kColours[index];
}

struct Gdi::DcEntry {
    DcState state;
};

Gdi::Gdi()
{
    m_nextHandle = kFirstHandle;
    const auto addStock = [this](int index, std::shared_ptr<GdiObject> object) {
        const HGDIOBJ handle = kStockBase + static_cast<HGDIOBJ>(index) * kHandleStep;
        m_objects[handle] = std::move(object);
        m_stock[static_cast<std::size_t>(index)] = handle;
    };
    const auto brush = [](std::uint32_t style, COLORREF colour) {
        auto object = std::make_shared<BrushObject>();
        object->logBrush.lbStyle = style;
        object->logBrush.lbColor = colour;
        return object;
    };
    const auto pen = [](int style, COLORREF colour) {
        auto object = std::make_shared<PenObject>();
        object->logPen.lopnStyle = static_cast<std::uint32_t>(style);
        object->logPen.lopnWidth = POINT{1, 0};
        object->logPen.lopnColor = colour;
        return object;
    };
    addStock(WHITE_BRUSH, brush(BS_SOLID, RGB(255, 255, 255)));
    addStock(LTGRAY_BRUSH, brush(BS_SOLID, RGB(192, 192, 192)));
    addStock(GRAY_BRUSH, brush(BS_SOLID, RGB(128, 128, 128)));
    addStock(DKGRAY_BRUSH, brush(BS_SOLID, RGB(64, 64, 64)));
    addStock(BLACK_BRUSH, brush(BS_SOLID, 0));
    addStock(NULL_BRUSH, brush(BS_NULL, 0));
    addStock(WHITE_PEN, pen(PS_SOLID, RGB(255, 255, 255)));
    addStock(BLACK_PEN, pen(PS_SOLID, 0));
    addStock(NULL_PEN, pen(PS_NULL, 0));

    // The 1 x 1 monochrome bitmap every memory context starts with.
    auto bitmap = std::make_shared<BitmapObject>();
    (void)bitmap->pixels.Create(1, 1, PixelFormat::Indexed_1, false, 2);
    m_stockBitmap = kStockBase + static_cast<HGDIOBJ>(kStockObjectCount) * kHandleStep;
    m_objects[m_stockBitmap] = std::move(bitmap);
}

Gdi::~Gdi() = default;

HGDIOBJ Gdi::NewHandle()
{
    const HGDIOBJ handle = m_nextHandle;
    m_nextHandle += kHandleStep;
    return handle;
}

HGDIOBJ Gdi::Add(std::shared_ptr<GdiObject> object)
{
    if (!object)
        return 0;
    const HGDIOBJ handle = NewHandle();
    m_objects[handle] = std::move(object);
    return handle;
}

GdiObject* Gdi::FindObject(HGDIOBJ handle) const
{
    const auto it = m_objects.find(handle);
    return it == m_objects.end() ? nullptr : it->second.get();
}

bool Gdi::IsStockObject(HGDIOBJ handle) const
{
    return handle == m_stockBitmap || std::find(m_stock.begin(), m_stock.end(), handle) != m_stock.end();
}

bool Gdi::DeleteObject(HGDIOBJ handle)
{
    if (handle == 0)
        return false;
    if (IsGdiRegion(handle))
        return DeleteGdiRegion(handle);
    const auto it = m_objects.find(handle);
    if (it == m_objects.end())
        return false;
    if (IsStockObject(handle))
        return true;
    if (const auto* bitmap = dynamic_cast<const BitmapObject*>(it->second.get()); bitmap != nullptr && bitmap->selectedInto != 0)
        return false;
    m_objects.erase(it);
    return true;
}

std::uint32_t Gdi::GetObjectType(HGDIOBJ handle) const
{
    if (const DcEntry* dc = FindDc(handle))
        return dc->state.kind == DcState::Kind::Memory ? OBJ_MEMDC : OBJ_DC;
    if (IsGdiRegion(handle))
        return OBJ_REGION;
    const GdiObject* object = FindObject(handle);
    return object == nullptr ? 0 : object->Type();
}

HGDIOBJ Gdi::GetStockObject(int index) const
{
    if (index < 0 || index >= kStockObjectCount)
        return 0;
    return m_stock[static_cast<std::size_t>(index)];
}

void Gdi::SetStockObject(int index, HGDIOBJ handle)
{
    if (index >= 0 && index < kStockObjectCount)
        m_stock[static_cast<std::size_t>(index)] = handle;
}

void Gdi::SetScreenFormat(PixelFormat format)
{
    if (format == m_screenFormat || BitsPerPixel(format) == 0)
        return;
    m_screenFormat = format;
    m_windowSurfaces.clear();  // made again at the new format on next use
}

void Gdi::SetScreenPalette(std::vector<Argb> palette)
{
    if (palette.size() > kMaxPaletteEntries)
        palette.resize(kMaxPaletteEntries);
    m_screenPalette = std::move(palette);
    for (auto& [hwnd, surface] : m_windowSurfaces) {
        if (IsIndexed(surface.map.Format())) {
            surface.map.SetPalette(m_screenPalette);
            MarkChanged(hwnd);
        }
    }
    if (IsIndexed(m_screen.Format())) {
        m_screen.SetPalette(m_screenPalette);
        MarkChanged(0);
    }
}

// ---------------------------------------------------------------------------
// Device contexts

Gdi::DcEntry* Gdi::FindDc(HDC hdc)
{
    const auto it = m_dcs.find(hdc);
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
    if (other != 0 && FindDc(other) == nullptr)
        return 0;
    return NewDc(DcState::Kind::Memory, 0);
}

HDC Gdi::CreateDC(const char* driver)
{
    if (driver == nullptr || std::string_view(driver) != "DISPLAY")
        return 0;
    return NewDc(DcState::Kind::Device, 0);
}

bool Gdi::DeleteDC(HDC hdc)
{
    DcEntry* entry = FindDc(hdc);
    if (entry == nullptr)
        return false;
    if (auto* bitmap = Find<BitmapObject>(entry->state.bitmap); bitmap != nullptr && bitmap->selectedInto == hdc)
        bitmap->selectedInto = 0;
    m_dcs.erase(hdc);
    return true;
}

HDC Gdi::GetDC(HWND hwnd)
{
    if (Surface(hwnd, nullptr, false) == nullptr)
        return 0;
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
    if (entry == nullptr || entry->state.kind != DcState::Kind::Window || entry->state.hwnd != hwnd)
        return 0;
    m_dcs.erase(hdc);
    return 1;
}

HWND Gdi::WindowFromDC(HDC hdc) const
{
    const DcEntry* entry = FindDc(hdc);
    return entry == nullptr ? 0 : entry->state.hwnd;
}

PixelMap* Gdi::WindowSurface(HWND hwnd)
{
    return Surface(hwnd, nullptr, true);
}

PixelMap* Gdi::WindowSurface(HWND hwnd, const RECT& area)
{
    return Surface(hwnd, &area, true);
}

PixelMap* Gdi::WindowSurfaceToRedraw(HWND hwnd)
{
    return Surface(hwnd, nullptr, false);
}

void Gdi::RedrewWhole(HWND hwnd, bool /*opaque*/)
{
    if (m_windowSurfaces.contains(hwnd))
        MarkChanged(hwnd);
}

PixelMap* Gdi::Surface(HWND hwnd, const RECT* area, bool mark)
{
    // The screen is the display's pixels; only a screen format set apart
    // from the display's mode gets a surface of its own at that format.
    DisplayDevice& device = GetDisplayDevice();
    if (hwnd == 0 && ModeFormat(device.Current().bits) == m_screenFormat)
        return &device.Screen();
    RECT client{};
    // A window that holds the whole screen exclusively draws on the screen
    // itself, as drawing through the display does: the screen is what it
    // shows.
    const std::uint32_t wholeScreen = DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN;
    if (hwnd != 0 && hwnd == device.Window() && (device.CooperativeFlags() & wholeScreen) == wholeScreen &&
        ModeFormat(device.Current().bits) == m_screenFormat && GetWindowing().GetClientRect(hwnd, client) &&
        client.right - client.left == device.Current().width &&
        client.bottom - client.top == device.Current().height)
        return &device.Screen();
    if (hwnd == 0) {
        client = RECT{0, 0, GetWindowing().GetSystemMetrics(SM_CXSCREEN), GetWindowing().GetSystemMetrics(SM_CYSCREEN)};
    } else if (!GetWindowing().GetClientRect(hwnd, client)) {
        m_windowSurfaces.erase(hwnd);
        m_changed.erase(hwnd);
        return nullptr;
    }
    const std::int32_t width = std::max<std::int32_t>(1, client.right - client.left);
    const std::int32_t height = std::max<std::int32_t>(1, client.bottom - client.top);
    SurfaceEntry&      entry = m_windowSurfaces[hwnd];
    PixelMap&          surface = entry.map;
    if (surface.Width() != width || surface.Height() != height || surface.Format() != m_screenFormat) {
        if (!MakeSurface(entry, width, height)) {
            m_windowSurfaces.erase(hwnd);
            m_changed.erase(hwnd);
            return nullptr;
        }
        if (IsIndexed(m_screenFormat) && m_screenFormat != PixelFormat::Indexed_1)
            surface.SetPalette(m_screenPalette);
        MarkChanged(hwnd);  // shown whole at its new size
    }
    if (mark && m_named != hwnd) {
        if (area == nullptr)
            MarkChanged(hwnd);
        else
            MarkChanged(hwnd, IntersectRect(*area, RECT{0, 0, width, height}));
    }
    return &surface;
}

bool Gdi::MakeSurface(SurfaceEntry& entry, std::int32_t width, std::int32_t height)
{
    return entry.map.Create(width, height, m_screenFormat, false, 4);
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
        if (object == dc.bitmap)
            return object;
        if (object != m_stockBitmap && bitmap->selectedInto != 0)
            return 0;  // selected into another context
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
// Bitmaps, brushes, pens

HBITMAP Gdi::AddBitmap(PixelMap pixels, bool dibSection)
{
    if (pixels.IsEmpty())
        return 0;
    auto object = std::make_shared<BitmapObject>();
    object->pixels = std::move(pixels);
    object->dibSection = dibSection;
    return Add(std::move(object));
}

PixelMap* Gdi::BitmapPixels(HBITMAP bitmap)
{
    auto* object = Find<BitmapObject>(bitmap);
    return object == nullptr ? nullptr : &object->pixels;
}

HBITMAP Gdi::CreateBitmap(std::int32_t width, std::int32_t height, std::uint32_t planes, std::uint32_t bits,
                          const void* data)
{
    const PixelFormat format = DeviceFormat(bits);
    PixelMap          pixels;
    if (planes != 1 || !pixels.Create(width, height, format, false, 2))
        return 0;
    if (data != nullptr)
        std::memcpy(pixels.Data(), data, pixels.ByteSize());
    return AddBitmap(std::move(pixels), false);
}

HBITMAP Gdi::CreateCompatibleBitmap(HDC hdc, std::int32_t width, std::int32_t height)
{
    const DcEntry* entry = FindDc(hdc);
    if (entry == nullptr)
        return 0;
    if (width == 0 && height == 0)
        return CreateBitmap(1, 1, 1, 1, nullptr);
    const PixelMap* current = Target(hdc);
    PixelFormat     format = m_screenFormat;
    if (entry->state.kind == DcState::Kind::Memory && current != nullptr)
        format = current->Format();
    PixelMap pixels;
    if (!pixels.Create(width, height, format, false, 2))
        return 0;
    if (current != nullptr && IsIndexed(format) && format != PixelFormat::Indexed_1)
        pixels.SetPalette(current->Palette());
    return AddBitmap(std::move(pixels), false);
}

bool Gdi::GetBitmap(HBITMAP bitmap, BITMAP& info)
{
    PixelMap* pixels = BitmapPixels(bitmap);
    if (pixels == nullptr)
        return false;
    info = BITMAP{};
    info.bmWidth = pixels->Width();
    info.bmHeight = pixels->Height();
    info.bmWidthBytes = static_cast<std::int32_t>(pixels->RowBytes());
    info.bmBitsPixel = static_cast<std::uint16_t>(pixels->Bits());
    info.bmBits = Find<BitmapObject>(bitmap)->dibSection ? pixels->Data() : nullptr;
    return true;
}

HBRUSH Gdi::AddBrush(const LOGBRUSH& logBrush, PixelMap pattern)
{
    auto object = std::make_shared<BrushObject>();
    object->logBrush = logBrush;
    object->pattern = std::move(pattern);
    return Add(std::move(object));
}

HBRUSH Gdi::CreateSolidBrush(COLORREF colour)
{
    return AddBrush(LOGBRUSH{BS_SOLID, colour, 0}, PixelMap());
}

HBRUSH Gdi::CreateHatchBrush(int hatch, COLORREF colour)
{
    if (hatch < HS_HORIZONTAL || hatch > HS_DIAGCROSS)
        return 0;
    PixelMap pattern;
    (void)pattern.Create(8, 8, PixelFormat::Indexed_1, false, 2);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            pattern.SetRawAt(x, y, HatchBit(hatch, x, y) ? 1 : 0);
    return AddBrush(LOGBRUSH{BS_HATCHED, colour, static_cast<std::uintptr_t>(hatch)}, std::move(pattern));
}

HBRUSH Gdi::CreatePatternBrush(HBITMAP bitmap)
{
    const PixelMap* pixels = BitmapPixels(bitmap);
    if (pixels == nullptr)
        return 0;
    return AddBrush(LOGBRUSH{BS_PATTERN, 0, bitmap}, pixels->Clone());
}

HBRUSH Gdi::CreateBrushIndirect(const LOGBRUSH& logBrush)
{
    switch (logBrush.lbStyle) {
    case BS_SOLID: return CreateSolidBrush(logBrush.lbColor);
    case BS_NULL: return AddBrush(logBrush, PixelMap());
    case BS_HATCHED: return CreateHatchBrush(static_cast<int>(logBrush.lbHatch), logBrush.lbColor);
    case BS_PATTERN: return CreatePatternBrush(logBrush.lbHatch);
    default: return 0;
    }
}

bool Gdi::GetLogBrush(HBRUSH brush, LOGBRUSH& logBrush) const
{
    const auto* object = Find<BrushObject>(brush);
    if (object == nullptr)
        return false;
    logBrush = object->logBrush;
    return true;
}

HPEN Gdi::CreatePen(int style, int width, COLORREF colour)
{
    if (style != PS_SOLID && style != PS_DASH && style != PS_NULL)
        return 0;
    auto object = std::make_shared<PenObject>();
    object->logPen.lopnStyle = static_cast<std::uint32_t>(style);
    object->logPen.lopnWidth = POINT{std::max(width, 1), 0};
    object->logPen.lopnColor = colour;
    return Add(std::move(object));
}

// ---------------------------------------------------------------------------
// Context state

COLORREF Gdi::SetBkColor(HDC hdc, COLORREF colour)
{
    DcState* dc = Dc(hdc);
    if (dc == nullptr)
        return CLR_INVALID;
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
    if (region == 0) {
        dc->clip.reset();
        return SIMPLEREGION;
    }
    const Region* found = GdiRegion(region);
    if (found == nullptr)
        return RGN_ERROR;
    dc->clip = *found;
    return RegionKind(*dc->clip);
}

int Gdi::GetClipRgn(HDC hdc, HRGN region)
{
    const DcState* dc = Dc(hdc);
    Region*        found = GdiRegion(region);
    if (dc == nullptr || found == nullptr)
        return -1;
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
    if (!dc->clip) {
        const PixelMap* target = Target(hdc);
        dc->clip = Region(target != nullptr ? target->Bounds() : RECT{});
    }
    dc->clip->Subtract(Region(ToDevice(*dc, rect)));
    return RegionKind(*dc->clip);
}

// ---------------------------------------------------------------------------
// Drawing

POINT Gdi::ToDevice(const DcState& dc, std::int32_t x, std::int32_t y) const
{
    return POINT{Clamp32(static_cast<std::int64_t>(x) - dc.windowOrg.x + dc.viewportOrg.x),
                 Clamp32(static_cast<std::int64_t>(y) - dc.windowOrg.y + dc.viewportOrg.y)};
}

RECT Gdi::ToDevice(const DcState& dc, const RECT& rect) const
{
    const POINT a = ToDevice(dc, rect.left, rect.top);
    const POINT b = ToDevice(dc, rect.right, rect.bottom);
    return RECT{a.x, a.y, b.x, b.y};
}

Argb Gdi::ResolveColour(HDC hdc, COLORREF colour)
{
    if ((colour >> 24) == 0x01) {
        const PixelMap* target = Target(hdc);
        const auto      index = colour & 0xFFFFu;
        if (target != nullptr && index < target->Palette().size())
            return target->Palette()[index] & 0x00FFFFFFu;
        return 0;
    }
    return ColourOf(colour);
}

BlitColours Gdi::Colours(HDC src, HDC dest)
{
    BlitColours colours;
    if (const DcState* s = Dc(src))
        colours.sourceBackground = ResolveColour(src, s->bkColor);
    if (const DcState* d = Dc(dest)) {
        colours.destBackground = ResolveColour(dest, d->bkColor);
        colours.destText = ResolveColour(dest, d->textColor);
    }
    return colours;
}

Pattern Gdi::BrushPattern(HDC hdc, HBRUSH brush)
{
    Pattern      pattern;
    BrushObject* object = Find<BrushObject>(brush);
    if (object == nullptr)
        return pattern;
    switch (object->logBrush.lbStyle) {
    case BS_SOLID:
        pattern.kind = Pattern::Kind::Solid;
        pattern.colour = ResolveColour(hdc, object->logBrush.lbColor);
        break;
    case BS_HATCHED: {
        // Hatch lines in the brush colour over the context's background.
        const DcState* dc = Dc(hdc);
        object->pattern.SetPalette({dc != nullptr ? ResolveColour(hdc, dc->bkColor) : 0x00FFFFFFu,
                                    ResolveColour(hdc, object->logBrush.lbColor)});
        pattern.kind = Pattern::Kind::Map;
        pattern.map = &object->pattern;
        break;
    }
    case BS_PATTERN:
        pattern.kind = Pattern::Kind::Map;
        pattern.map = &object->pattern;
        break;
    default: break;
    }
    return pattern;
}

bool Gdi::PaintRect(HDC hdc, const RECT& deviceRect, const Pattern& pattern, std::uint8_t rop)
{
    DcState*  dc = Dc(hdc);
    PixelMap* target = Target(hdc, deviceRect);
    if (dc == nullptr || target == nullptr)
        return false;
    const BlitColours colours = Colours(hdc, hdc);
    const ClipArg     clip = ClipOf(*dc);
    return Blit(*target, deviceRect, nullptr, RECT{}, rop, pattern, colours, clip.Get());
}

bool Gdi::BitBlt(HDC dest, std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height, HDC src,
                 std::int32_t srcX, std::int32_t srcY, std::uint32_t rop)
{
    return StretchBlt(dest, x, y, width, height, src, srcX, srcY, width, height, rop);
}

bool Gdi::StretchBlt(HDC dest, std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height, HDC src,
                     std::int32_t srcX, std::int32_t srcY, std::int32_t srcWidth, std::int32_t srcHeight,
                     std::uint32_t rop)
{
    DcState*           d = Dc(dest);
    const std::uint8_t rop3 = static_cast<std::uint8_t>(rop >> 16);
    if (d == nullptr)
        return false;
    const POINT at = ToDevice(*d, x, y);
    const RECT  dstRect = Extent(at, width, height);
    PixelMap*   target = Target(dest, dstRect);
    if (target == nullptr)
        return false;
    const PixelMap* source = nullptr;
    RECT            srcRect{};
    if (RopUsesSource(rop3)) {
        DcState* s = Dc(src);
        source = Target(src, RECT{});  // only read
        if (s == nullptr || source == nullptr)
            return false;
        const POINT origin = ToDevice(*s, srcX, srcY);
        srcRect = Extent(origin, srcWidth, srcHeight);
    }
    const Pattern     pattern = RopUsesPattern(rop3) ? BrushPattern(dest, d->brush) : Pattern{};
    const BlitColours colours = Colours(src, dest);
    const ClipArg     clip = ClipOf(*d);
    return Blit(*target, dstRect, source, srcRect, rop3, pattern, colours, clip.Get());
}

bool Gdi::MaskBlt(HDC dest, std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height, HDC src,
                  std::int32_t srcX, std::int32_t srcY, HBITMAP mask, std::int32_t maskX, std::int32_t maskY,
                  std::uint32_t rop4)
{
    if (mask == 0)
        return BitBlt(dest, x, y, width, height, src, srcX, srcY, rop4 & 0x00FFFFFFu);
    DcState* d = Dc(dest);
    DcState* s = Dc(src);
    if (d == nullptr || s == nullptr)
        return false;
    const POINT     at = ToDevice(*d, x, y);
    PixelMap*       target = Target(dest, Extent(at, width, height));
    const PixelMap* source = Target(src, RECT{});  // only read
    const PixelMap* maskPixels = BitmapPixels(mask);
    if (target == nullptr || source == nullptr || maskPixels == nullptr || maskPixels->Bits() != 1)
        return false;
    const auto        fore = static_cast<std::uint8_t>(rop4 >> 16);
    const auto        back = static_cast<std::uint8_t>(rop4 >> 24);
    const POINT       from = ToDevice(*s, srcX, srcY);
    const Pattern     pattern = (RopUsesPattern(fore) || RopUsesPattern(back)) ? BrushPattern(dest, d->brush) : Pattern{};
    const BlitColours colours = Colours(src, dest);
    const ClipArg     clip = ClipOf(*d);
    return raster::MaskBlit(*target, Extent(at, width, height), *source, from, *maskPixels,
                            POINT{maskX, maskY}, fore, back, pattern, colours, clip.Get());
}

bool Gdi::PatBlt(HDC hdc, std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height, std::uint32_t rop)
{
    const auto rop3 = static_cast<std::uint8_t>(rop >> 16);
    DcState*   dc = Dc(hdc);
    if (dc == nullptr || RopUsesSource(rop3))
        return false;
    const POINT at = ToDevice(*dc, x, y);
    return PaintRect(hdc, Extent(at, width, height), BrushPattern(hdc, dc->brush), rop3);
}

bool Gdi::FillRect(HDC hdc, const RECT& rect, HBRUSH brush)
{
    DcState* dc = Dc(hdc);
    if (dc == nullptr || Find<BrushObject>(brush) == nullptr)
        return false;
    const Pattern pattern = BrushPattern(hdc, brush);
    if (pattern.kind == Pattern::Kind::None)
        return true;  // a hollow brush paints nothing
    return PaintRect(hdc, ToDevice(*dc, rect), pattern, kRopPatCopy);
}

bool Gdi::FrameRect(HDC hdc, const RECT& rect, HBRUSH brush)
{
    DcState* dc = Dc(hdc);
    if (dc == nullptr || Find<BrushObject>(brush) == nullptr)
        return false;
    const RECT r = ToDevice(*dc, rect);
    if (IsEmptyRect(r))
        return true;
    const Pattern pattern = BrushPattern(hdc, brush);
    if (pattern.kind == Pattern::Kind::None)
        return true;
    // Not empty, so one pixel in from each edge stays inside the range.
    bool ok = PaintRect(hdc, RECT{r.left, r.top, r.right, r.top + 1}, pattern, kRopPatCopy);
    ok = PaintRect(hdc, RECT{r.left, r.bottom - 1, r.right, r.bottom}, pattern, kRopPatCopy) && ok;
    ok = PaintRect(hdc, RECT{r.left, r.top, r.left + 1, r.bottom}, pattern, kRopPatCopy) && ok;
    ok = PaintRect(hdc, RECT{r.right - 1, r.top, r.right, r.bottom}, pattern, kRopPatCopy) && ok;
    return ok;
}

bool Gdi::InvertRect(HDC hdc, const RECT& rect)
{
    DcState* dc = Dc(hdc);
    if (dc == nullptr)
        return false;
    return PaintRect(hdc, ToDevice(*dc, rect), Pattern{}, kRopDstInvert);
}

bool Gdi::Rectangle(HDC hdc, std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom)
{
    return RoundRect(hdc, left, top, right, bottom, 0, 0);
}

bool Gdi::RoundRect(HDC hdc, std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom,
                    std::int32_t ellipseWidth, std::int32_t ellipseHeight)
{
    DcState*        dc = Dc(hdc);
    const PixelMap* target = Target(hdc);
    if (dc == nullptr || target == nullptr)
        return false;
    const RECT       logical = Normalised(left, top, right, bottom);
    RECT             r = ToDevice(*dc, logical);
    const PenObject* pen = Find<PenObject>(dc->pen);
    const bool       hasPen = pen != nullptr && pen->logPen.lopnStyle != PS_NULL;
    if (!hasPen) {
        // Without a pen the shape is one pixel narrower and lower.
        r.right = Clamp32(static_cast<std::int64_t>(r.right) - 1);
        r.bottom = Clamp32(static_cast<std::int64_t>(r.bottom) - 1);
    }
    if (IsEmptyRect(r))
        return true;

    // A pixel is inside the shape unless it lies in a corner box outside the
    // corner's quarter ellipse (radii a and b, tested at pixel centres).
    const std::int64_t width = static_cast<std::int64_t>(r.right) - r.left;
    const std::int64_t height = static_cast<std::int64_t>(r.bottom) - r.top;
    const std::int64_t a = std::min<std::int64_t>(std::max(ellipseWidth, 0), width) / 2;
    const std::int64_t b = std::min<std::int64_t>(std::max(ellipseHeight, 0), height) / 2;
    const auto         inside = [&](std::int64_t x, std::int64_t y) {
        if (x < r.left || x >= r.right || y < r.top || y >= r.bottom)
            return false;
        if (a == 0 || b == 0)
            return true;
        double dx = 0;
        double dy = 0;
        if (x < r.left + a)
            dx = static_cast<double>(r.left + a - x) - 0.5;
        else if (x >= r.right - a)
            dx = static_cast<double>(x - (r.right - a)) + 0.5;
        if (y < r.top + b)
            dy = static_cast<double>(r.top + b - y) - 0.5;
        else if (y >= r.bottom - b)
            dy = static_cast<double>(y - (r.bottom - b)) + 0.5;
        const double fa = static_cast<double>(a);
        const double fb = static_cast<double>(b);
        return (dx * dx) / (fa * fa) + (dy * dy) / (fb * fb) <= 1.0;
    };
    // The shape is convex: a pixel is at least the pen's width inside when
    // the pixels that far away along both axes are inside.
    const std::int64_t penWidth = hasPen ? std::max<std::int64_t>(1, pen->logPen.lopnWidth.x) : 0;
    const auto         inset = [&](std::int64_t x, std::int64_t y) {
        return inside(x - penWidth, y) && inside(x + penWidth, y) && inside(x, y - penWidth) && inside(x, y + penWidth);
    };
    const std::uint8_t rop = Rop3FromRop2(dc->rop2);
    const Pattern      brush = BrushPattern(hdc, dc->brush);
    Pattern            penPattern;
    if (hasPen) {
        penPattern.kind = Pattern::Kind::Solid;
        penPattern.colour = ResolveColour(hdc, pen->logPen.lopnColor);
    }

    // Only the part on the pixels is walked: interior spans with the brush,
    // then the outline with the pen; the dashed pen counts its pixels from
    // the shape's top-left corner.
    const RECT area = IntersectRect(r, target->Bounds());
    for (std::int32_t y = area.top; y < area.bottom; ++y) {
        std::int32_t x = area.left;
        while (x < area.right) {
            if (!inside(x, y)) {
                ++x;
                continue;
            }
            const bool   edge = hasPen && !inset(x, y);
            std::int32_t end = x + 1;
            while (end < area.right && inside(end, y) && (hasPen && !inset(end, y)) == edge)
                ++end;
            if (edge) {
                for (std::int32_t px = x; px < end; ++px) {
                    const std::int64_t along = (static_cast<std::int64_t>(px) - r.left) + (static_cast<std::int64_t>(y) - r.top);
                    if (pen->logPen.lopnStyle == PS_DASH && along % (kDashOn + kDashOff) >= kDashOn)
                        continue;
                    PaintRect(hdc, RECT{px, y, px + 1, y + 1}, penPattern, rop);
                }
            } else if (brush.kind != Pattern::Kind::None) {
                PaintRect(hdc, RECT{x, y, end, y + 1}, brush, rop);
            }
            x = end;
        }
    }
    return true;
}

bool Gdi::SetPixelV(HDC hdc, std::int32_t x, std::int32_t y, COLORREF colour)
{
    DcState* dc = Dc(hdc);
    if (dc == nullptr)
        return false;
    const POINT p = ToDevice(*dc, x, y);
    Pattern     pattern;
    pattern.kind = Pattern::Kind::Solid;
    pattern.colour = ResolveColour(hdc, colour);
    const PixelMap* target = Target(hdc);
    if (target == nullptr || !target->Contains(p.x, p.y))
        return false;
    return PaintRect(hdc, Extent(p, 1, 1), pattern, kRopPatCopy);
}

COLORREF Gdi::GetPixel(HDC hdc, std::int32_t x, std::int32_t y)
{
    DcState*        dc = Dc(hdc);
    const PixelMap* target = Target(hdc);
    if (dc == nullptr || target == nullptr)
        return CLR_INVALID;
    const POINT p = ToDevice(*dc, x, y);
    if (dc->clip && !dc->clip->Contains(p.x, p.y))
        return CLR_INVALID;
    Argb colour = 0;
    if (!target->GetPixel(p.x, p.y, colour))
        return CLR_INVALID;
    return ColorRefOf(colour);
}

}  // namespace host::raster
