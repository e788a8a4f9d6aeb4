/*
 * Keeps the table of drawing objects behind numeric handles and makes the stock objects, bitmaps,
 * brushes and pens that go into it. Creators build an object, hand it to Add and get a handle, or
 * 0 on failure; later calls look the handle up again and check its type by dynamic cast. Regions
 * and device contexts live in tables of their own, so the calls that take any handle ask those as
 * well. Changing the screen's format or palette also reaches the window surfaces, which must match
 * it.
 */
#include "host/raster/Gdi.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace host::raster {

namespace {

// Handles: stock objects from 0x30000 (the window manager's white brush has
// that number too), every other object from 0x1000000, four apart, above the
// region handles.
constexpr HGDIOBJ kStockBase = 0x30000;
// Stock numbers must stay below this value, or a new object could replace a stock one in the
// table.
constexpr HGDIOBJ kFirstHandle = 0x1000000;
constexpr HGDIOBJ kHandleStep = 4;

// Depth of a device bitmap to its pixel format.
PixelFormat DeviceFormat(std::uint32_t bits)
{
    switch (bits) {
    case 1: return PixelFormat::Indexed_1;
    case 4: return PixelFormat::Indexed_4;
    case 8: return PixelFormat::Indexed_8;
    // Device bitmaps are 5-5-5, whereas a 16-bit screen mode is 5-6-5; pixels cannot be copied raw
    // between the two.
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
    // Runs from the bottom left (0, 7) to the top right (7, 0).
    case HS_BDIAGONAL: return x + y == 7;
    case HS_CROSS: return x == 4 || y == 4;
    case HS_DIAGCROSS: return x == y || x + y == 7;
    default: return false;
    }
}

}  // namespace

std::uint8_t Rop3FromRop2(int rop2)
{
    // The drawing mode's truth table over (pen, destination) is mode - 1;
    // the ternary code repeats it for both source values.
    const auto   table = static_cast<unsigned>(rop2 - 1) & 15u;
    std::uint8_t rop = 0;
    for (unsigned i = 0; i < 8; ++i) {
        // Bit 2 of i is the pattern, bit 1 the source and bit 0 the destination. The source is
        // left out of the index, so R2_COPYPEN sets bits 4 to 7 and gives 0xF0, a plain pattern
        // copy.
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
    // Valid indices are 0 to 24; 24 gives the pale yellow tooltip background.
    if (index < 0 || static_cast<std::size_t>(index) >= std::size(kColours))
        return 0;
    return kColours[index];
}

Gdi::Gdi()
{
    m_nextHandle = kFirstHandle;
    const auto addStock = [this](int index, std::shared_ptr<GdiObject> object) {
        // The handle follows from the index: BLACK_BRUSH, index 4, gets 0x30010. Slots not filled
        // in this constructor stay 0 until SetStockObject sets them.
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
    // Takes the number just past the last stock index, so it cannot clash with a stock slot.
    // GetStockObject does not hand it out.
    m_stockBitmap = kStockBase + static_cast<HGDIOBJ>(kStockObjectCount) * kHandleStep;
    m_objects[m_stockBitmap] = std::move(bitmap);
}

Gdi::~Gdi() = default;

HGDIOBJ Gdi::NewHandle()
{
    const HGDIOBJ handle = m_nextHandle;
    // The counter only moves up, so a stale handle finds nothing instead of a newer object.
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
    // The table keeps ownership; the pointer is good only until the object is deleted.
    const auto it = m_objects.find(handle);
    return it == m_objects.end() ? nullptr : it->second.get();
}

bool Gdi::IsStockObject(HGDIOBJ handle) const
{
    return handle == m_stockBitmap || std::find(m_stock.begin(), m_stock.end(), handle) != m_stock.end();
}

bool Gdi::DeleteObject(HGDIOBJ handle)
{
    // Must come before the stock test, because an unfilled stock slot also holds 0.
    if (handle == 0)
        return false;
    if (IsGdiRegion(handle))
        return DeleteGdiRegion(handle);
    const auto it = m_objects.find(handle);
    if (it == m_objects.end())
        return false;
    // Reports success but keeps the object, so programs may delete stock objects without harm to
    // later users.
    if (IsStockObject(handle))
        return true;
    // A context still draws on this bitmap's pixels, so it has to be deselected first.
    if (const auto* bitmap = dynamic_cast<const BitmapObject*>(it->second.get()); bitmap != nullptr && bitmap->selectedInto != 0)
        return false;
    m_objects.erase(it);
    return true;
}

std::uint32_t Gdi::GetObjectType(HGDIOBJ handle) const
{
    // Contexts are not in the object table and are asked for first. Window and screen contexts
    // both answer OBJ_DC.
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
    // Only the slot's handle changes. The object must already have been added, and the one it
    // replaces stays in the table but no longer counts as stock unless another slot holds it.
    if (index >= 0 && index < kStockObjectCount)
        m_stock[static_cast<std::size_t>(index)] = handle;
}

void Gdi::SetScreenFormat(PixelFormat format)
{
    // An unchanged format returns early and so keeps the window surfaces and their pictures. A
    // format without a bit depth is ignored.
    if (format == m_screenFormat || BitsPerPixel(format) == 0)
        return;
    m_screenFormat = format;
    m_windowSurfaces.clear();  // made again at the new format on next use
    // This points into the map just cleared and would dangle.
    m_namedSurface = nullptr;
}

void Gdi::SetScreenPalette(std::vector<Argb> palette)
{
    if (palette.size() > kMaxPaletteEntries)
        palette.resize(kMaxPaletteEntries);
    m_screenPalette = std::move(palette);
    // Each indexed surface holds its own copy of the colours. Its stored indices stay the same,
    // but they now look different, so the whole surface is marked to be shown again.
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
// Bitmaps, brushes, pens

HBITMAP Gdi::AddBitmap(PixelMap pixels, bool dibSection)
{
    // An empty map gets no handle, so a bitmap added through here has pixels.
    if (pixels.IsEmpty())
        return 0;
    auto object = std::make_shared<BitmapObject>();
    object->pixels = std::move(pixels);
    object->dibSection = dibSection;
    return Add(std::move(object));
}

PixelMap* Gdi::BitmapPixels(HBITMAP bitmap)
{
    // Null for an unknown handle, and also for one that names another kind of object.
    auto* object = Find<BitmapObject>(bitmap);
    return object == nullptr ? nullptr : &object->pixels;
}

HBITMAP Gdi::CreateBitmap(std::int32_t width, std::int32_t height, std::uint32_t planes, std::uint32_t bits,
                          const void* data)
{
    const PixelFormat format = DeviceFormat(bits);
    PixelMap          pixels;
    // Rows are filled out to 2 bytes: three pixels at 24 bits take 9 bytes and are stored in 10.
    if (planes != 1 || !pixels.Create(width, height, format, false, 2))
        return 0;
    // Copied in one piece, so data must use the same row padding and hold at least ByteSize()
    // bytes. With null data nothing is copied.
    if (data != nullptr)
        std::memcpy(pixels.Data(), data, pixels.ByteSize());
    return AddBitmap(std::move(pixels), false);
}

HBITMAP Gdi::CreateCompatibleBitmap(HDC hdc, std::int32_t width, std::int32_t height)
{
    const DcEntry* entry = FindDc(hdc);
    if (entry == nullptr)
        return 0;
    // Only a size of 0 x 0 gets the 1 x 1 monochrome bitmap; a single zero goes on to Create.
    if (width == 0 && height == 0)
        return CreateBitmap(1, 1, 1, 1, nullptr);
    const PixelMap* current = Target(hdc);
    PixelFormat     format = m_screenFormat;
    // A memory context passes on its selected bitmap's format. A new one holds the 1 x 1
    // monochrome bitmap, so a bitmap made compatible with it is monochrome too, not at the
    // screen's depth.
    if (entry->state.kind == DcState::Kind::Memory && current != nullptr)
        format = current->Format();
    PixelMap pixels;
    if (!pixels.Create(width, height, format, false, 2))
        return 0;
    // Indices mean nothing without their colours, so 4-bit and 8-bit bitmaps take the context's
    // table. One-bit bitmaps are left as Create made them.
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
    // Only a bitmap made from device-independent pixels exposes its address, and that address
    // lasts no longer than the bitmap.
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
    // Relies on the HS_ values running without gaps from HS_HORIZONTAL to HS_DIAGCROSS.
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
    // The brush clones the pixels, so the bitmap may be changed or deleted afterwards. lbHatch
    // merely records the handle.
    return AddBrush(LOGBRUSH{BS_PATTERN, 0, bitmap}, pixels->Clone());
}

HBRUSH Gdi::CreateBrushIndirect(const LOGBRUSH& logBrush)
{
    switch (logBrush.lbStyle) {
    case BS_SOLID: return CreateSolidBrush(logBrush.lbColor);
    case BS_NULL: return AddBrush(logBrush, PixelMap());
    case BS_HATCHED: return CreateHatchBrush(static_cast<int>(logBrush.lbHatch), logBrush.lbColor);
    // Here lbHatch is a bitmap handle, which must still be live: a description read back with
    // GetLogBrush fails once its bitmap is gone.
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
    // Other pen styles are refused with 0 rather than replaced by a solid line.
    if (style != PS_SOLID && style != PS_DASH && style != PS_NULL)
        return 0;
    auto object = std::make_shared<PenObject>();
    object->logPen.lopnStyle = static_cast<std::uint32_t>(style);
    // Widths of zero or below become 1, so a pen of width 0 is stored as one unit wide.
    object->logPen.lopnWidth = POINT{std::max(width, 1), 0};
    object->logPen.lopnColor = colour;
    return Add(std::move(object));
}

}  // namespace host::raster
