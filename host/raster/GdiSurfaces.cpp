// Window surfaces and the record of what changed in them since they were
// last shown.
#include <algorithm>
#include <vector>

#include "host/Host.h"
#include "host/raster/DirectDraw.h"
#include "host/raster/Gdi.h"

namespace host::raster {

namespace {

// More rectangles than this per surface are merged into fewer.
constexpr std::size_t kMaxChangedRects = 16;

std::int64_t Area(const RECT& rect)
{
    return static_cast<std::int64_t>(rect.right - rect.left) * static_cast<std::int64_t>(rect.bottom - rect.top);
}

RECT Union(const RECT& a, const RECT& b)
{
    return RECT{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

bool Contains(const RECT& outer, const RECT& inner)
{
    return outer.left <= inner.left && outer.top <= inner.top && outer.right >= inner.right && outer.bottom >= inner.bottom;
}

// Two rectangles are taken as one when they touch or overlap, or when the
// one holding both is hardly larger than the two: fewer, larger uploads
// cost less than many small ones.
bool WorthMerging(const RECT& a, const RECT& b)
{
    if (a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom)
        return true;
    const std::int64_t both = Area(a) + Area(b);
    return Area(Union(a, b)) <= both + (both / 4);
}

// Adds a rectangle to a surface's changed ones, kept few and apart.
void AddRect(std::vector<RECT>& rects, RECT rect)
{
    for (std::size_t i = 0; i < rects.size();) {
        if (Contains(rects[i], rect))
            return;
        if (Contains(rect, rects[i]) || WorthMerging(rects[i], rect)) {
            // The merged one may now reach others: look at all again.
            rect = Union(rects[i], rect);
            rects[i] = rects.back();
            rects.pop_back();
            i = 0;
            continue;
        }
        ++i;
    }
    rects.push_back(rect);
    while (rects.size() > kMaxChangedRects) {
        // The pair whose union adds the least area becomes one.
        std::size_t  first = 0;
        std::size_t  second = 1;
        std::int64_t least = -1;
        for (std::size_t i = 0; i < rects.size(); ++i) {
            for (std::size_t j = i + 1; j < rects.size(); ++j) {
                const std::int64_t added = Area(Union(rects[i], rects[j])) - Area(rects[i]) - Area(rects[j]);
                if (least < 0 || added < least) {
                    least = added;
                    first = i;
                    second = j;
                }
            }
        }
        rects[first] = Union(rects[first], rects[second]);
        rects[second] = rects.back();
        rects.pop_back();
    }
}

// A window that holds the whole screen exclusively at the screen's size
// and format draws on the screen itself, as drawing through the display
// does: the screen is what it shows, and what changes in it is the
// screen's change.
bool DrawsOnScreen(HWND hwnd, PixelFormat screenFormat)
{
    const DisplayDevice& device = GetDisplayDevice();
    const std::uint32_t  wholeScreen = DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN;
    RECT                 client{};
    return hwnd != 0 && hwnd == device.Window() && (device.CooperativeFlags() & wholeScreen) == wholeScreen &&
           ModeFormat(device.Current().bits) == screenFormat && GetWindowing().GetClientRect(hwnd, client) &&
           client.right - client.left == device.Current().width && client.bottom - client.top == device.Current().height;
}

}  // namespace

Gdi::NamedChanges::NamedChanges(Gdi& gdi, HWND hwnd) : m_gdi(gdi), m_previous(gdi.m_named)
{
    gdi.m_named = hwnd;
    gdi.m_namedSurface = nullptr;
}

Gdi::NamedChanges::~NamedChanges()
{
    m_gdi.m_named = m_previous;
    m_gdi.m_namedSurface = nullptr;
}

void Gdi::MarkChanged(HWND hwnd)
{
    if (DrawsOnScreen(hwnd, m_screenFormat))
        hwnd = 0;
    Changes& changes = m_changed[hwnd];
    changes.whole = true;
    changes.rects.clear();
}

void Gdi::MarkChanged(HWND hwnd, const RECT& area)
{
    if (DrawsOnScreen(hwnd, m_screenFormat))
        hwnd = 0;
    Changes& changes = m_changed[hwnd];
    if (changes.whole || area.left >= area.right || area.top >= area.bottom)
        return;
    AddRect(changes.rects, area);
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
    if (hwnd == 0 || m_windowSurfaces.contains(hwnd) || DrawsOnScreen(hwnd, m_screenFormat))
        MarkChanged(hwnd);
}

PixelMap* Gdi::Surface(HWND hwnd, const RECT* area, bool mark)
{
    // The named window's surface is found once while it is named: it is
    // not resized meanwhile, and its uses mark nothing.
    if (m_named != hwnd)
        return FindSurface(hwnd, area, mark);
    if (m_namedSurface == nullptr)
        m_namedSurface = FindSurface(hwnd, area, mark);
    return m_namedSurface;
}

PixelMap* Gdi::FindSurface(HWND hwnd, const RECT* area, bool mark)
{
    // The screen is the display's pixels; only a screen format set apart
    // from the display's mode gets a surface of its own at that format.
    DisplayDevice& device = GetDisplayDevice();
    PixelMap*      surface = nullptr;
    if ((hwnd == 0 && ModeFormat(device.Current().bits) == m_screenFormat) || DrawsOnScreen(hwnd, m_screenFormat)) {
        surface = &device.Screen();
    } else {
        RECT client{};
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
        surface = &entry.map;
        if (surface->Width() != width || surface->Height() != height || surface->Format() != m_screenFormat) {
            if (!MakeSurface(entry, width, height)) {
                m_windowSurfaces.erase(hwnd);
                m_changed.erase(hwnd);
                return nullptr;
            }
            if (IsIndexed(m_screenFormat) && m_screenFormat != PixelFormat::Indexed_1)
                surface->SetPalette(m_screenPalette);
            MarkChanged(hwnd);  // shown whole at its new size
        }
    }
    // Whoever asks may draw: the area given, or the whole surface, counts
    // as changed, unless the drawer names what it drew.
    if (mark && m_named != hwnd) {
        if (area == nullptr)
            MarkChanged(hwnd);
        else
            MarkChanged(hwnd, IntersectRect(*area, surface->Bounds()));
    }
    return surface;
}

bool Gdi::MakeSurface(SurfaceEntry& entry, std::int32_t width, std::int32_t height)
{
    return entry.map.Create(width, height, m_screenFormat, false, 4);
}

}  // namespace host::raster
