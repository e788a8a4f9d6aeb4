/*
 * Creates, reads and edits logical palettes, and maps them into the 256-entry table through which
 * an 8-bit indexed screen reads its pixels. Logical palettes live in the Gdi as objects looked up
 * by handle, the stock one being made when it is first needed. Editing a logical palette leaves
 * the screen alone until RealizePalette places its colours in the system palette and publishes the
 * result. That system palette is shared state, built on first use with the static colours at both
 * ends. The functions that take a device context answer 0 unless the screen is Indexed_8.
 */
#include "host/raster/GdiPalette.h"

#include <algorithm>
#include <array>
#include <memory>
#include <utility>

#include "host/raster/RasterServices.h"

namespace host::raster {

// The system palette of the palette device, kept as an object of the stand-in
// so that a fresh stand-in starts with a fresh one.
class SystemPaletteObject final : public GdiObject {
public:
    std::uint32_t Type() const override { return OBJ_PAL; }

    // Slots 0 to 9 and 246 to 255 hold the static colours; realising a palette writes only to
    // slots 10 to 245.
    std::array<PALETTEENTRY, kSystemPaletteSize> entries{};
    std::uint32_t                                use = SYSPAL_STATIC;
};

namespace {

constexpr std::array<PALETTEENTRY, kStaticColours> kStatic = {{
    {0, 0, 0, 0},
    {128, 0, 0, 0},
    {0, 128, 0, 0},
    {128, 128, 0, 0},
    {0, 0, 128, 0},
    {128, 0, 128, 0},
    {0, 128, 128, 0},
    {192, 192, 192, 0},
    {192, 220, 192, 0},
    {166, 202, 240, 0},
    {255, 251, 240, 0},
    {160, 160, 164, 0},
    {128, 128, 128, 0},
    {255, 0, 0, 0},
    {0, 255, 0, 0},
    {255, 255, 0, 0},
    {0, 0, 255, 0},
    {255, 0, 255, 0},
    {0, 255, 255, 0},
    {255, 255, 255, 0},
}};

bool IsPaletteDevice()
{
    return GetGdi().ScreenFormat() == PixelFormat::Indexed_8;
}

// The screen's colour table follows the system palette, so that bitmaps
// made for the screen read their indices through it.
void Publish(const SystemPaletteObject& system)
{
    std::vector<Argb> colours;
    colours.reserve(system.entries.size());
    for (const PALETTEENTRY& e : system.entries)
        colours.push_back(MakeArgb(0, e.peRed, e.peGreen, e.peBlue));
    GetGdi().SetScreenPalette(std::move(colours));
}

SystemPaletteObject& System()
{
    // Only a weak reference is kept here, while the Gdi holds the object. Once that Gdi lets go of
    // it, lock() gives null and the next call builds and publishes a new system palette.
    std::weak_ptr<SystemPaletteObject>& kept = GetRasterServices().systemPalette;
    auto                                system = kept.lock();
    if (!system) {
        system = std::make_shared<SystemPaletteObject>();
        for (std::uint32_t i = 0; i < kStaticColours / 2; ++i) {
            system->entries[i] = kStatic[i];
            // The second half of the static colours goes to the top end: with i = 0 entry 10 lands
            // in slot 256 - 10 + 0 = 246, and with i = 9 white lands in slot 255.
            system->entries[kSystemPaletteSize - kStaticColours / 2 + i] = kStatic[kStaticColours / 2 + i];
        }
        (void)GetGdi().Add(system);
        kept = system;
        Publish(*system);
    }
    return *system;
}

PaletteObject* Find(HPALETTE palette)
{
    if (palette == GetGdi().GetStockObject(DEFAULT_PALETTE) || palette == 0)
        (void)DefaultPalette();
    return GetGdi().Find<PaletteObject>(palette);
}

std::uint32_t Distance(const PALETTEENTRY& e, COLORREF colour)
{
    const auto d = [](int a, int b) { return static_cast<std::uint32_t>((a - b) * (a - b)); };
    // A COLORREF holds red in its low byte, then green, then blue. The largest sum is 3 * 255 *
    // 255 = 195075, so 32 bits are ample.
    return d(e.peRed, static_cast<int>(colour & 0xFF)) + d(e.peGreen, static_cast<int>((colour >> 8) & 0xFF)) +
           d(e.peBlue, static_cast<int>((colour >> 16) & 0xFF));
}

}  // namespace

std::span<const PALETTEENTRY> StaticColours()
{
    return kStatic;
}

HPALETTE CreatePalette(std::span<const PALETTEENTRY> entries)
{
    if (entries.empty() || entries.size() > kMaxPaletteCount)
        return 0;
    auto object = std::make_shared<PaletteObject>();
    object->entries.assign(entries.begin(), entries.end());
    return GetGdi().Add(object);
}

HPALETTE DefaultPalette()
{
    Gdi&           gdi = GetGdi();
    const HPALETTE stock = gdi.GetStockObject(DEFAULT_PALETTE);
    // Asks the Gdi directly, because the local Find calls this function for the stock handle and
    // would recurse.
    if (stock != 0 && gdi.Find<PaletteObject>(stock) != nullptr)
        return stock;
    auto object = std::make_shared<PaletteObject>();
    object->entries.assign(kStatic.begin(), kStatic.end());
    const HPALETTE handle = gdi.Add(object);
    gdi.SetStockObject(DEFAULT_PALETTE, handle);
    return handle;
}

std::uint32_t PaletteEntryCount(HPALETTE palette)
{
    const PaletteObject* object = Find(palette);
    return object != nullptr ? static_cast<std::uint32_t>(object->entries.size()) : 0;
}

std::uint32_t GetPaletteEntries(HPALETTE palette, std::uint32_t start, std::span<PALETTEENTRY> out)
{
    const PaletteObject* object = Find(palette);
    if (object == nullptr || start >= object->entries.size())
        return 0;
    // The start was checked to lie inside the palette, so the subtraction can't wrap. With 20
    // entries, start 15 and room for 10, five are copied.
    const auto count = std::min<std::size_t>(out.size(), object->entries.size() - start);
    std::copy_n(object->entries.begin() + start, count, out.begin());
    return static_cast<std::uint32_t>(count);
}

std::uint32_t SetPaletteEntries(HPALETTE palette, std::uint32_t start, std::span<const PALETTEENTRY> in)
{
    PaletteObject* object = Find(palette);
    // Stock palettes are shared, so they are refused here and in ResizePalette.
    if (object == nullptr || start >= object->entries.size() || GetGdi().IsStockObject(palette))
        return 0;
    const auto count = std::min<std::size_t>(in.size(), object->entries.size() - start);
    std::copy_n(in.begin(), count, object->entries.begin() + start);
    return static_cast<std::uint32_t>(count);
}

bool ResizePalette(HPALETTE palette, std::uint32_t count)
{
    PaletteObject* object = Find(palette);
    if (object == nullptr || count == 0 || count > kMaxPaletteCount || GetGdi().IsStockObject(palette))
        return false;
    object->entries.resize(count);
    return true;
}

std::uint32_t GetNearestPaletteIndex(HPALETTE palette, COLORREF colour)
{
    const PaletteObject* object = Find(palette);
    if (object == nullptr || object->entries.empty())
        return CLR_INVALID;
    std::uint32_t best = 0;
    // The strict comparison keeps the lowest index among equals. Pure red against the default
    // palette leaves 127 * 127 = 16129 at index 1 (128, 0, 0), then 0 at index 13, which wins.
    for (std::uint32_t i = 1; i < object->entries.size(); ++i)
        if (Distance(object->entries[i], colour) < Distance(object->entries[best], colour))
            best = i;
    return best;
}

std::uint32_t RealizePalette(HDC hdc)
{
    DcState* dc = GetGdi().Dc(hdc);
    if (dc == nullptr || !IsPaletteDevice())
        return 0;
    const PaletteObject* object = Find(dc->palette);
    if (object == nullptr)
        return 0;
    SystemPaletteObject&    system = System();
    constexpr std::uint32_t kFirstFree = kStaticColours / 2;
    constexpr std::uint32_t kEndFree = kSystemPaletteSize - kStaticColours / 2;
    // Filling restarts at slot 10 on each call, so a newly realised palette overwrites what an
    // earlier one placed there.
    std::uint32_t           next = kFirstFree;
    std::uint32_t           mapped = 0;
    // The flags are left out on purpose: PALETTEENTRY's own equality compares them too, and an
    // entry with a flag set would then not match a placed colour, whose flags are 0.
    const auto              sameColour = [](const PALETTEENTRY& a, const PALETTEENTRY& b) {
        return a.peRed == b.peRed && a.peGreen == b.peGreen && a.peBlue == b.peBlue;
    };
    for (const PALETTEENTRY& entry : object->entries) {
        bool shared = false;
        if ((entry.peFlags & PC_NOCOLLAPSE) == 0)
            for (std::uint32_t i = 0; i < kSystemPaletteSize && !shared; ++i)
                shared = (i < next || i >= kEndFree) && sameColour(system.entries[i], entry);
        if (!shared) {
            // The middle is full, but the loop goes on because later entries may still share a
            // slot. Of 256 distinct colours that match no static one, 236 are mapped and 20 are
            // left out.
            if (next == kEndFree)
                continue;
            system.entries[next++] = {entry.peRed, entry.peGreen, entry.peBlue, 0};
        }
        // Shared entries count as well: black, then (10, 20, 30) twice, fills only slot 10 yet
        // answers 3.
        ++mapped;
    }
    Publish(system);
    return mapped;
}

std::uint32_t SetSystemPaletteUse(HDC hdc, std::uint32_t use)
{
    if (GetGdi().Dc(hdc) == nullptr || !IsPaletteDevice() || (use != SYSPAL_STATIC && use != SYSPAL_NOSTATIC))
        return 0;
    // System() starts out as SYSPAL_STATIC, so a first successful call answers 1 and 0 stays free
    // to mean failure.
    return std::exchange(System().use, use);
}

std::uint32_t GetSystemPaletteEntries(HDC hdc, std::uint32_t start, std::span<PALETTEENTRY> out)
{
    if (GetGdi().Dc(hdc) == nullptr || !IsPaletteDevice() || start >= kSystemPaletteSize)
        return 0;
    const auto count = std::min<std::size_t>(out.size(), kSystemPaletteSize - start);
    // Going through System() makes the palette if need be, so the static colours can be read
    // before anything was realised.
    std::copy_n(System().entries.begin() + start, count, out.begin());
    return static_cast<std::uint32_t>(count);
}

}  // namespace host::raster
