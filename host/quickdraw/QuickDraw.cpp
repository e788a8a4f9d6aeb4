/*
 * Draws into ports on top of the raster core and keeps the current port and device in one shared
 * services object, which also owns the worlds. A copy or fill turns PixMap records into borrowed
 * views, moves rectangles from port to pixel coordinates and limits the result to a region built
 * from map, clip and mask. Ports made for a window handle are pointed at the window's present
 * surface before use. While a port has an open recording, erasing, painting and copying into it
 * append opcodes instead of changing pixels. Set the port first: colours, clip and pen belong to
 * it.
 */
#include "host/quickdraw/QuickDraw.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <map>
#include <cstring>
#include <memory>

#include "host/Host.h"
#include "host/LiveObjects.h"
#include "host/quickdraw/KeyedCopy.h"
#include "host/quickdraw/PictureRecorder.h"
#include "host/quickdraw/QuickDrawServices.h"
#include "host/raster/Blit.h"
#include "host/raster/Gdi.h"

namespace host {

namespace {

using raster::Argb;
using raster::PixelFormat;
using raster::PixelMap;

// Indexed by the numeric value of PixelFormat, so the order must follow that enum.
// PixelFormatFromQt searches the same table the other way, which needs the codes to be distinct.
// Indexed formats use their depth, grey ones their depth plus 32.
constexpr std::uint32_t kQtCodes[raster::kPixelFormatCount] = {
    0,           // Undefined
    1,           // Indexed_1
    2,           // Indexed_2
    4,           // Indexed_4
    8,           // Indexed_8
    33,          // Gray_1
    34,          // Gray_2
    36,          // Gray_4
    40,          // Gray_8
    16,          // RGB_555_BE
    0x42353635,  // RGB_565_BE 'B565'
    0x4C353535,  // RGB_555_LE 'L555'
    0x4C353635,  // RGB_565_LE 'L565'
    24,          // RGB_24
    0x32344247,  // BGR_24 '24BG'
    32,          // ARGB_32
    0x41424752,  // ABGR_32 'ABGR'
    0x42475241,  // BGRA_32 'BGRA'
    0x52474241,  // RGBA_32 'RGBA'
};

constexpr RGBColor kRgbBlack{0, 0, 0};
constexpr RGBColor kRgbWhite{0xFFFF, 0xFFFF, 0xFFFF};
// The full range of 16-bit coordinates, so a port that starts with this clip is limited only by
// its map.
constexpr Rect     kWideOpen{-32768, -32768, 32767, 32767};

}  // namespace

// A picture being recorded in a port, with the state its opcodes have set
// so far (a picture starts black on white, pattern copy, solid, clipped to
// its frame); the port's state is written before each drawing that needs it.
struct PortRecording {
    // The recorder's constructor has already written a clip to the frame, so the remembered clip
    // starts as the frame and not as wide open.
    explicit PortRecording(const RECT& frame) : recorder(frame), clip(frame) {}

    PictureRecorder recorder;
    RGBColor        fore = kRgbBlack;
    RGBColor        back = kRgbWhite;
    std::int16_t    penMode = patCopy;
    Pattern         pen = kBlackPattern;
    Region          clip;
    // Nothing clears this once it is set: ClosePicture then hands out no bytes, even if later
    // drawings were recorded.
    bool            failed = false;  // a drawing could not be recorded
};

// A world points into itself: the record at the pixels and the table, the device at master. Moving
// or copying one means setting those pointers again, as UpdateGWorld does, and so worlds live
// behind unique_ptr.
struct GWorld {
    PixelMap     pixels;
    PixMap       record;
    PixMap*      master = &record;  // the handle points here
    ColorTable   table;
    GDevice      device;
    // Decides whether GetGWorldDevice hands out this world's device or the main one.
    bool         ownDevice = false;
    bool         locked = false;
    RGBColor     fore = kRgbBlack;
    RGBColor     back = kRgbWhite;
    // The weights of the blend mode, one per channel; the high byte of each is used.
    RGBColor     op = kRgbBlack;
    std::int16_t penMode = patCopy;
    Pattern      pen = kBlackPattern;
    Region       clip;  // port coordinates
    Rect         portRect;
    HWND         window = 0;  // a window port: its pixels are the window's, looked up before each use

    std::unique_ptr<PortRecording> recording;  // while a picture is open
};

QuickDrawServices::QuickDrawServices()
{
    // The count registered below calls GetQuickDrawServices, so it must not run before this
    // constructor has finished: entering the initialiser of a local static again is undefined.
    RegisterServiceReset(&ResetQuickDrawServices);
    // Window ports belong to their windows; every other world is a caller's.
    RegisterLiveObjects("graphics worlds", [] { return LiveGWorlds() - GetQuickDrawServices().windowPorts.size(); });
}

QuickDrawServices::~QuickDrawServices() = default;

void QuickDrawServices::Reset()
{
    // windowPorts and port hold plain pointers into worlds, so they are cleared along with it;
    // device goes back to the main device, since it may have pointed into a world.
    windowPorts.clear();
    worlds.clear();
    mainDevice = GDevice{};
    port = nullptr;
    device = &mainDevice;
    screenFormat = raster::PixelFormat::BGRA_32;
    nextSeed = 1024;
    blocks.clear();
    rowsDecoded = 0;
}

QuickDrawServices& GetQuickDrawServices()
{
    static QuickDrawServices services;
    return services;
}

void ResetQuickDrawServices()
{
    GetQuickDrawServices().Reset();
}

namespace {

QuickDrawServices& Qd()
{
    return GetQuickDrawServices();
}

// The standard table of an indexed depth: 1 bit white then black, else a
// ramp from white to black.
std::vector<Argb> StandardTable(std::uint32_t bits)
{
    // Needs at least 1 bit, since count - 1 is a divisor. For 2 bits the levels are 255, 170, 85
    // and 0; for 1 bit 255 and 0.
    const std::uint32_t count = 1u << bits;
    std::vector<Argb>   entries(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint32_t level = 255 - i * 255 / (count - 1);
        entries[i] = raster::MakeArgb(0, level, level, level);
    }
    return entries;
}

// Makes the pixels, table and record of a world for a format and bounds.
OSErr MakePixels(GWorld& world, PixelFormat format, const Rect& bounds, const ColorTable* table)
{
    const std::int32_t width = bounds.right - bounds.left;
    const std::int32_t height = bounds.bottom - bounds.top;
    if (width <= 0 || height <= 0 || format == PixelFormat::Undefined)
        return paramErr;
    // Rows are padded to 4 bytes. The length must fit the bits under kRowBytesMask, because the
    // record keeps its pixel-map flag in the same field.
    const std::uint64_t rowBytes = raster::RowBytesFor(static_cast<std::uint64_t>(width), raster::BitsPerPixel(format), 4);
    if (rowBytes > kRowBytesMask)
        return memFullErr;
    // Created in a local, before the world is touched, so that a failure leaves the world as it
    // was.
    PixelMap pixels;
    if (!pixels.Create(width, height, format, false, 4))
        return memFullErr;
    world.table = ColorTable{};
    if (raster::IsIndexed(format)) {
        // The table is copied. A seed of 0 is replaced by a new one because SameTables compares
        // seeds, not entries.
        if (table != nullptr && !table->entries.empty()) {
            world.table = *table;
            if (world.table.ctSeed == 0)
                world.table.ctSeed = Qd().nextSeed++;
        } else {
            world.table.ctSeed = Qd().nextSeed++;
            world.table.entries = StandardTable(raster::BitsPerPixel(format));
        }
        pixels.SetPalette(world.table.entries);
    }
    world.pixels = std::move(pixels);
    PixMap& pm = world.record;
    pm.baseAddr = world.pixels.Data();
    pm.rowBytes = static_cast<std::uint16_t>(kPixMapFlag | world.pixels.RowBytes());
    pm.bounds = bounds;
    pm.pixelSize = static_cast<std::int16_t>(raster::BitsPerPixel(format));
    pm.pixelType = static_cast<std::int16_t>(raster::IsDirect(format) ? 16 : 0);
    pm.cmpCount = static_cast<std::int16_t>(raster::IsDirect(format) ? 3 : 1);
    // Bits per component: 16-bit pixels have 5, 24 and 32-bit pixels 8, and smaller depths have a
    // single component of the whole pixel.
    pm.cmpSize = static_cast<std::int16_t>(pm.pixelSize == 16 ? 5 : (pm.pixelSize >= 24 ? 8 : pm.pixelSize));
    pm.pixelFormat = QtPixelFormatCode(format);
    // For grey formats this points at a table without entries, which ViewOf ignores.
    pm.pmTable = raster::IsIndexed(format) || raster::IsGray(format) ? &world.table : nullptr;
    world.portRect = bounds;
    world.device.gdType = raster::IsIndexed(format) ? clutType : directType;
    // This and the record's pointers lead into the world passed in; a caller that moves the
    // contents elsewhere must redirect them.
    world.device.gdPMap = &world.master;
    return noErr;
}

GWorld* NewWorld()
{
    // The services own the world and callers get a plain pointer. It survives growth of the
    // vector, since only the unique_ptrs are moved.
    auto world = std::make_unique<GWorld>();
    world->clip.SetRect(RectOf(kWideOpen));
    Qd().worlds.push_back(std::move(world));
    return Qd().worlds.back().get();
}

// A view of a record's pixels in the raster core's terms; empty when the
// record has no pixels or an unknown layout. Coordinates of the view are
// the record's bounds moved to the origin.
PixelMap ViewOf(const PixMap& pm)
{
    PixelMap           view;
    // The format code decides; the pixel size is used only when the code is 0.
    const PixelFormat  format = PixelFormatFromQt(pm.pixelFormat, static_cast<std::uint32_t>(pm.pixelSize));
    const std::int32_t width = pm.bounds.right - pm.bounds.left;
    const std::int32_t height = pm.bounds.bottom - pm.bounds.top;
    if (pm.baseAddr == nullptr || width <= 0 || height <= 0)
        return view;
    const std::uint32_t rowBytes = pm.rowBytes & kRowBytesMask;
    const std::size_t   size = static_cast<std::size_t>(rowBytes) * static_cast<std::size_t>(height);
    // Nothing is copied: writing to the view changes the record's memory, and the view is good
    // only as long as that memory is.
    if (!view.Borrow(pm.baseAddr, size, width, height, rowBytes, format, false))
        return view;
    if (pm.pmTable != nullptr && !pm.pmTable->entries.empty() && raster::IsIndexed(format))
        view.SetPalette(pm.pmTable->entries);
    return view;
}

// A rectangle in the record's coordinates as pixel coordinates of its view.
RECT Local(const Rect& rect, const PixMap& pm)
{
    // Plain subtraction without clipping: with bounds starting at 10, a left edge of 15 becomes 5
    // and one of 7 becomes -3. Callers must limit the result themselves.
    const RECT r = RectOf(rect);
    return RECT{r.left - pm.bounds.left, r.top - pm.bounds.top, r.right - pm.bounds.left, r.bottom - pm.bounds.top};
}

// Where a copy into pm may draw, in pixel coordinates: the map, the mask
// region and, when pm is the current port's, its clip and visible region.
Region DrawArea(const PixMap& pm, RgnHandle maskRgn)
{
    const std::int32_t width = pm.bounds.right - pm.bounds.left;
    const std::int32_t height = pm.bounds.bottom - pm.bounds.top;
    // Starts from the whole map, so that whatever the mask and clip hold, the region never reaches
    // outside the pixels.
    Region             area(RECT{0, 0, width, height});
    if (const Region* mask = QdRegion(maskRgn)) {
        Region local(*mask);
        local.Offset(-pm.bounds.left, -pm.bounds.top);
        area.Intersect(local);
    }
    // The port is recognised by the address of its record. A copy into a world that is not the
    // current port is therefore not limited by that world's clip.
    if (Qd().port != nullptr && Qd().port->master == &pm) {
        Region clip(Qd().port->clip);
        clip.Offset(-pm.bounds.left, -pm.bounds.top);
        area.Intersect(clip);
    }
    return area;
}

// Rectangles that do not meet give an inverted result, such as left 20 and right 10; a loop from
// left to right then runs zero times.
RECT Intersection(const RECT& a, const RECT& b)
{
    return RECT{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                std::min(a.bottom, b.bottom)};
}

// Equal depth and equal seed stand for equal tables, so the entries are not compared. Both maps
// must also be of the non-direct pixel type.
bool SameTables(const PixMap& a, const PixMap& b)
{
    return a.pmTable != nullptr && b.pmTable != nullptr && a.pixelSize == b.pixelSize &&
           a.pmTable->ctSeed == b.pmTable->ctSeed && a.pixelType == 0 && b.pixelType == 0;
}

std::uint32_t Mix(std::uint32_t s, std::uint32_t d, std::uint32_t w)
{
    // The ends are taken exactly because the shift divides by 256 while the weights add up to 255:
    // mixing 200 with 200 at weight 128 gives 51000 >> 8 = 199.
    if (w == 0)
        return d;
    return w == 255 ? s : (s * w + d * (255 - w)) >> 8;
}

// What one destination pixel becomes from one source pixel, for the
// per-pixel modes; false leaves it unchanged.
struct PixelRule {
    std::int16_t  mode = srcCopy;
    bool          rawIndices = false;  // indexed maps with equal tables
    std::uint32_t key = 0;             // transparent: the key in the source's colour bits
    std::uint32_t keyMask = 0;
    Argb          weights = 0;  // blend: per-channel weights
};

void Apply(const PixelRule& rule, const PixelMap& src, std::uint32_t raw, PixelMap& dst, std::int32_t x, std::int32_t y,
           std::uint32_t maskWeight)
{
    if (maskWeight == 0)
        return;
    // The key is tested on the raw source pixel, before any decoding, under the mask that leaves
    // out bits that are not colour.
    if (rule.mode == transparent && (raw & rule.keyMask) == rule.key)
        return;
    // With equal tables the index itself is copied, which avoids decoding it and searching for the
    // nearest entry. A blend or a partial mask needs real colours and goes on below.
    if (rule.rawIndices && rule.mode != blend && maskWeight == 255) {
        dst.SetRawAt(x, y, raw);
        return;
    }
    const Argb s = src.Decode(raw);
    const Argb d = dst.Decode(dst.RawAt(x, y));
    Argb       out = s;
    if (rule.mode == blend || maskWeight != 255) {
        // In a blend the mask scales the weights: a weight of 128 under a mask of 128 becomes 128
        // * 128 / 255 = 64. In a plain copy the mask is the weight.
        const std::uint32_t wr = rule.mode == blend ? raster::RedOf(rule.weights) * maskWeight / 255 : maskWeight;
        const std::uint32_t wg = rule.mode == blend ? raster::GreenOf(rule.weights) * maskWeight / 255 : maskWeight;
        const std::uint32_t wb = rule.mode == blend ? raster::BlueOf(rule.weights) * maskWeight / 255 : maskWeight;
        if (wr == 0 && wg == 0 && wb == 0)
            return;  // the pixel stays as it is, every bit of it
        // The destination's alpha is kept; only the three colours are mixed.
        out = raster::MakeArgb(raster::AlphaOf(d), Mix(raster::RedOf(s), raster::RedOf(d), wr),
                               Mix(raster::GreenOf(s), raster::GreenOf(d), wg),
                               Mix(raster::BlueOf(s), raster::BlueOf(d), wb));
    } else if (raster::BitsPerPixel(src.Format()) < 32) {
        out = s | 0xFF000000u;  // a source without alpha lands opaque
    }
    // The old raw value is read again here because its unused bits must survive the write.
    dst.SetRawAt(x, y, raster::KeepUnusedBits(dst.Format(), dst.Encode(out), dst.RawAt(x, y)));
}

// The source coordinate under the centre of destination coordinate i of a
// span scaled from srcLen to dstLen.
std::int32_t Scaled(std::int32_t i, std::int32_t dstStart, std::int32_t dstLen, std::int32_t srcStart,
                    std::int32_t srcLen)
{
    // Works at pixel centres, in 64 bits for the product. Scaling 2 source pixels to 4 gives
    // offsets 0, 0, 1, 1. dstLen must not be 0, and i has to lie inside the destination span.
    const std::int64_t offset = (2 * static_cast<std::int64_t>(i - dstStart) + 1) * srcLen / (2 * dstLen);
    return srcStart + static_cast<std::int32_t>(offset);
}

bool PerPixelCopy(const PixMap& srcPm, PixMap& dstPm, const Rect& srcRect, const Rect& dstRect, const PixelRule& rule,
                  const PixMap* maskPm, const Rect* maskRect, RgnHandle maskRgn)
{
    const PixelMap src = ViewOf(srcPm);
    PixelMap       dst = ViewOf(dstPm);
    PixelMap       mask;
    if (maskPm != nullptr) {
        mask = ViewOf(*maskPm);
        // Only 1 and 8-bit masks have a meaning as weights below.
        if (mask.IsEmpty() || (mask.Bits() != 1 && mask.Bits() != 8))
            return false;
    }
    if (src.IsEmpty() || dst.IsEmpty())
        return false;
    const RECT         sr = Local(srcRect, srcPm);
    const RECT         dr = Local(dstRect, dstPm);
    const RECT         mr = maskPm != nullptr ? Local(*maskRect, *maskPm) : RECT{};
    const std::int32_t dw = dr.right - dr.left;
    const std::int32_t dh = dr.bottom - dr.top;
    // An empty rectangle is a finished copy, not a failure; the test also keeps zero lengths out
    // of Scaled.
    if (dw <= 0 || dh <= 0 || sr.right <= sr.left || sr.bottom <= sr.top)
        return true;
    const Region area = DrawArea(dstPm, maskRgn);
    for (const RECT& band : area.Rects()) {
        // Clipping only picks which destination pixels are visited. The source positions come from
        // the full rectangles, so a clipped copy shows the same pixels as an unclipped one.
        const RECT part = Intersection(band, dr);
        for (std::int32_t y = part.top; y < part.bottom; ++y) {
            const std::int32_t sy = Scaled(y, dr.top, dh, sr.top, sr.bottom - sr.top);
            const std::int32_t my = maskPm != nullptr ? Scaled(y, dr.top, dh, mr.top, mr.bottom - mr.top) : 0;
            for (std::int32_t x = part.left; x < part.right; ++x) {
                const std::int32_t sx = Scaled(x, dr.left, dw, sr.left, sr.right - sr.left);
                // Source positions outside the map leave the destination as it is, instead of
                // being clamped to the edge.
                if (!src.Contains(sx, sy))
                    continue;
                std::uint32_t weight = 255;
                if (maskPm != nullptr) {
                    const std::int32_t mx = Scaled(x, dr.left, dw, mr.left, mr.right - mr.left);
                    if (!mask.Contains(mx, my))
                        continue;
                    const std::uint32_t bits = mask.RawAt(mx, my);
                    // A set bit counts as 255. An 8-bit value is taken raw as the weight, without
                    // going through a palette.
                    weight = mask.Bits() == 1 ? (bits != 0 ? 255 : 0) : bits;
                }
                Apply(rule, src, src.RawAt(sx, sy), dst, x, y, weight);
            }
        }
    }
    return true;
}

// Whether two views share any byte of memory.
bool Overlap(const PixelMap& a, const PixelMap& b)
{
    // Compared as integers, since ordering pointers into different blocks is unspecified. The
    // whole byte range counts, so two side-by-side parts of one buffer overlap even if they share
    // no pixel.
    const auto aStart = reinterpret_cast<std::uintptr_t>(a.Data());
    const auto bStart = reinterpret_cast<std::uintptr_t>(b.Data());
    return aStart < bStart + b.ByteSize() && bStart < aStart + a.ByteSize();
}

// The blend mode of equal sizes between direct-colour maps, a slice of a
// row at a time: decoded, mixed and encoded by the same rules as Apply, so
// each pixel comes out as Apply makes it, its unused bits kept.
void BlendSameSize(const PixelMap& src, PixelMap& dst, const RECT& sr, const RECT& dr, const Region& area,
                   Argb weights)
{
    if ((weights & 0x00FFFFFFu) == 0)
        return;  // every pixel stays as it is
    // Mix's three cases as one product: a weight of 255 takes the source
    // whole (256 / 256) and a weight of 0 the destination whole.
    const auto          share = [](std::uint32_t w) { return w == 255 ? 256u : w; };
    const auto          rest = [](std::uint32_t w) { return w == 0 ? 256u : 255u - w; };
    const std::uint32_t wr = share(raster::RedOf(weights));
    const std::uint32_t wg = share(raster::GreenOf(weights));
    const std::uint32_t wb = share(raster::BlueOf(weights));
    const std::uint32_t ir = rest(raster::RedOf(weights));
    const std::uint32_t ig = rest(raster::GreenOf(weights));
    const std::uint32_t ib = rest(raster::BlueOf(weights));
    const std::uint32_t srcBytes = raster::BytesPerPixel(src.Format());
    const std::uint32_t dstBytes = raster::BytesPerPixel(dst.Format());
    // One 32-bit format on both sides: bytes mixed in place, whole rows.
    const bool               bSame32 = src.Format() == dst.Format() && srcBytes == 4;
    // Keeps the buffers on the stack at a fixed size: a row of 600 pixels is done as 256, 256 and
    // 88.
    constexpr std::int32_t   kSlice = 256;
    std::array<Argb, kSlice> from{};
    std::array<Argb, kSlice> into{};
    // The raw values of a slice before it is written, for a format whose
    // pixels have unused bits (16 bits at most).
    const bool                        bKeep = raster::UnusedBits(dst.Format()) != 0;
    std::array<std::uint16_t, kSlice> before{};
    for (const RECT& band : area.Rects()) {
        const RECT         part = Intersection(band, dr);
        // Limits the columns to those with a source pixel, as the source rectangle may reach past
        // its map. With sr.left -3 and dr.left 10 the first usable column is 13.
        const std::int32_t left = std::max(part.left, dr.left - sr.left);
        const std::int32_t right = std::min(part.right, dr.left - sr.left + src.Width());
        for (std::int32_t y = part.top; y < part.bottom; ++y) {
            const std::int32_t sy = sr.top + (y - dr.top);
            // Rows without a source row are skipped, the vertical counterpart of the column limits
            // above.
            if (sy < 0 || sy >= src.Height())
                continue;
            if (bSame32 && right > left) {
                raster::BlendRow32(dst.Format(), src.Row(sy) + static_cast<std::size_t>(sr.left + (left - dr.left)) * 4,
                                   dst.Row(y) + static_cast<std::size_t>(left) * 4, right - left, weights);
                continue;
            }
            for (std::int32_t x = left; x < right; x += kSlice) {
                const std::int32_t  n = std::min(kSlice, right - x);
                const std::uint8_t* s = src.Row(sy) + static_cast<std::size_t>(sr.left + (x - dr.left)) * srcBytes;
                std::uint8_t*       d = dst.Row(y) + static_cast<std::size_t>(x) * dstBytes;
                raster::DecodeRow(src.Format(), s, from.data(), n);
                raster::DecodeRow(dst.Format(), d, into.data(), n);
                // Has to come before EncodeRow, which writes over these values; for formats
                // without unused bits the loop does not run.
                for (std::int32_t i = 0; bKeep && i < n; ++i)
                    before[static_cast<std::size_t>(i)] = static_cast<std::uint16_t>(raster::ReadRaw(d, i, 16));
                for (std::size_t i = 0; i < static_cast<std::size_t>(n); ++i) {
                    const Argb c = from[i];
                    const Argb o = into[i];
                    // The top byte is the destination's alpha, kept as in Apply. Each pair of
                    // weights adds up to 255 or 256, so no channel spills into the next.
                    into[i] = (o & 0xFF000000u) | (((raster::RedOf(c) * wr + raster::RedOf(o) * ir) >> 8) << 16) |
                              (((raster::GreenOf(c) * wg + raster::GreenOf(o) * ig) >> 8) << 8) |
                              ((raster::BlueOf(c) * wb + raster::BlueOf(o) * ib) >> 8);
                }
                raster::EncodeRow(dst.Format(), into.data(), d, n);
                // Puts the unused bits saved in before back around the newly encoded colours.
                for (std::int32_t i = 0; bKeep && i < n; ++i)
                    raster::WriteRaw(d, i, 16, raster::KeepUnusedBits(dst.Format(), raster::ReadRaw(d, i, 16), before[static_cast<std::size_t>(i)]));
            }
        }
    }
}

}  // namespace

// Coordinates out of 16-bit range are clamped rather than wrapped: 40000 becomes 32767. Note the
// change of order, as Rect starts with top and RECT with left.
Rect QdRectOf(const RECT& rect)
{
    const auto clamp = [](std::int32_t v) { return static_cast<std::int16_t>(std::clamp(v, -32768, 32767)); };
    return Rect{clamp(rect.top), clamp(rect.left), clamp(rect.bottom), clamp(rect.right)};
}

RECT RectOf(const Rect& rect)
{
    return RECT{rect.left, rect.top, rect.right, rect.bottom};
}

bool EmptyRect(const Rect& rect)
{
    return rect.right <= rect.left || rect.bottom <= rect.top;
}

std::uint32_t QtPixelFormatCode(raster::PixelFormat format)
{
    const auto index = static_cast<std::uint32_t>(format);
    return index < raster::kPixelFormatCount ? kQtCodes[index] : 0;
}

raster::PixelFormat PixelFormatFromQt(std::uint32_t code, std::uint32_t pixelSize)
{
    // The search starts at 1, past Undefined, whose code is 0; with both arguments 0 nothing
    // matches and the answer is Undefined.
    const std::uint32_t wanted = code != 0 ? code : pixelSize;
    for (std::uint32_t i = 1; i < raster::kPixelFormatCount; ++i) {
        if (kQtCodes[i] == wanted)
            return static_cast<PixelFormat>(i);
    }
    return PixelFormat::Undefined;
}

// The formats for new pixels of a depth. They differ from what PixelFormatFromQt finds for a bare
// depth: 16 gives RGB_555_LE here but RGB_555_BE there, and 32 gives BGRA_32 against ARGB_32.
raster::PixelFormat DefaultFormatForDepth(std::uint32_t depth)
{
    switch (depth) {
    case 1: return PixelFormat::Indexed_1;
    case 2: return PixelFormat::Indexed_2;
    case 4: return PixelFormat::Indexed_4;
    case 8: return PixelFormat::Indexed_8;
    case 16: return PixelFormat::RGB_555_LE;
    case 24: return PixelFormat::BGR_24;
    case 32: return PixelFormat::BGRA_32;
    default: return PixelFormat::Undefined;
    }
}

void SetScreenPixelFormat(raster::PixelFormat format)
{
    // Read when a world is made with format 0; worlds that already exist keep their format.
    Qd().screenFormat = format;
}

raster::PixelFormat ScreenPixelFormat()
{
    return Qd().screenFormat;
}

OSErr QTNewGWorld(GWorldPtr* world, std::uint32_t pixelFormat, const Rect& bounds, const ColorTable* table,
                  GDHandle device, std::uint32_t flags)
{
    if (world == nullptr)
        return paramErr;
    *world = nullptr;
    const PixelFormat format = pixelFormat == 0 ? Qd().screenFormat : PixelFormatFromQt(pixelFormat, 0);
    if (format == PixelFormat::Undefined || EmptyRect(bounds))
        return paramErr;
    GWorld*     made = NewWorld();
    // The world is already on the list at this point, so a failure has to take it off again
    // through DisposeGWorld.
    const OSErr err = MakePixels(*made, format, bounds, table);
    if (err != noErr) {
        DisposeGWorld(made);
        return err;
    }
    // With noNewDevice the world counts as having no device of its own, and GetGWorldDevice
    // answers the main one.
    made->ownDevice = (flags & noNewDevice) == 0;
    if (!made->ownDevice && device != nullptr)
        made->device = *device;
    *world = made;
    return noErr;
}

// Answers a set of flags, not an error code: 0 when nothing had to change, gwFlagErr on failure,
// otherwise reallocPix with newDepth added when the format changed. The world keeps its address.
std::uint32_t UpdateGWorld(GWorldPtr* world, std::int16_t depth, const Rect& bounds, const ColorTable* table,
                           GDHandle /*device*/, std::uint32_t flags)
{
    if (world == nullptr || *world == nullptr || EmptyRect(bounds))
        return gwFlagErr;
    GWorld&           w = **world;
    const PixelFormat oldFormat = w.pixels.Format();
    PixelFormat       format = oldFormat;
    // A depth of 0, or the present one, keeps the exact format; otherwise a world in a less usual
    // 32-bit layout would be switched to BGRA_32.
    if (depth != 0 && static_cast<std::uint32_t>(depth) != raster::BitsPerPixel(oldFormat))
        format = DefaultFormatForDepth(static_cast<std::uint32_t>(depth));
    if (format == PixelFormat::Undefined)
        return gwFlagErr;
    const Rect old = w.record.bounds;
    if (format == oldFormat && std::memcmp(&old, &bounds, sizeof(Rect)) == 0)
        return 0;
    // Built beside the old world, so that a failure changes nothing and the old pixels can still
    // be copied from.
    GWorld fresh;
    // An unchanged indexed format keeps the world's own table, and the table argument is then not
    // used.
    if (MakePixels(fresh, format, bounds, raster::IsIndexed(format) && format == oldFormat ? &w.table : table) != noErr)
        return gwFlagErr;
    if ((flags & (clipPix | stretchPix)) != 0) {
        const RECT oldRect = RectOf(old);
        const RECT newRect = RectOf(bounds);
        // clipPix keeps the part common to both bounds in place, stretchPix scales all of the old
        // onto all of the new. With columns 0 to 100 becoming 50 to 150, clipping copies 50 to
        // 100, which lands at pixel columns 0 to 50.
        const RECT srcRect = (flags & stretchPix) != 0 ? oldRect : Intersection(oldRect, newRect);
        const RECT dstRect = (flags & stretchPix) != 0 ? newRect : srcRect;
        const auto local = [](const RECT& r, const Rect& origin) {
            return RECT{r.left - origin.left, r.top - origin.top, r.right - origin.left, r.bottom - origin.top};
        };
        if (srcRect.right > srcRect.left && srcRect.bottom > srcRect.top) {
            (void)raster::Blit(fresh.pixels, local(dstRect, bounds), &w.pixels, local(srcRect, old), raster::kRopSrcCopy,
                               raster::Pattern{}, raster::BlitColours{}, nullptr);
        }
    }
    w.pixels = std::move(fresh.pixels);
    w.table = fresh.table;
    w.record = fresh.record;
    // The copied record still points into fresh, which is gone on return, so both pointers are
    // redirected to w. The device's pointer to master was never replaced, so only its type is
    // copied.
    w.record.baseAddr = w.pixels.Data();
    w.record.pmTable = fresh.record.pmTable != nullptr ? &w.table : nullptr;
    w.portRect = bounds;
    w.device.gdType = fresh.device.gdType;
    return reallocPix | (format != oldFormat ? newDepth : 0);
}

void DisposeGWorld(GWorldPtr world)
{
    // Looked up by address and not dereferenced, so a null pointer or a world not on the list does
    // nothing.
    const auto it =
        std::find_if(Qd().worlds.begin(), Qd().worlds.end(), [world](const auto& live) { return live.get() == world; });
    if (it == Qd().worlds.end())
        return;
    // The window entry and the current port are plain pointers, so they are dropped before the
    // world is freed.
    std::erase_if(Qd().windowPorts, [world](const auto& entry) { return entry.second == world; });
    if (Qd().port == world) {
        Qd().port = nullptr;
        Qd().device = &Qd().mainDevice;
    }
    Qd().worlds.erase(it);
}

namespace {

// Points a window port at a window's frame, in place, so that every holder
// of the port keeps a live one. A frame the port cannot show leaves it with
// no pixels (drawing into it does nothing) and answers false.
bool PointPortAt(GWorld& port, raster::PixelMap* frame)
{
    // A record describes rows going down from baseAddr with an unsigned row length, so a bottom-up
    // frame, or one with longer rows than the mask allows, cannot be shown.
    if (frame == nullptr || frame->IsEmpty() || frame->IsBottomUp() || frame->RowBytes() > kRowBytesMask ||
        !port.pixels.Borrow(frame->Data(), frame->ByteSize(), frame->Width(), frame->Height(), frame->RowBytes(),
                            frame->Format(), false)) {
        // Both the view and the record are emptied, as callers may reach the pixels through
        // either.
        port.pixels.Reset();
        port.record.baseAddr = nullptr;
        port.record.bounds = Rect{};
        port.portRect = Rect{};
        return false;
    }
    const PixelFormat format = frame->Format();
    PixMap&           pm = port.record;
    pm.baseAddr = port.pixels.Data();
    pm.rowBytes = static_cast<std::uint16_t>(kPixMapFlag | frame->RowBytes());
    pm.bounds = Rect{0, 0, static_cast<std::int16_t>(frame->Height()), static_cast<std::int16_t>(frame->Width())};
    pm.pixelSize = static_cast<std::int16_t>(raster::BitsPerPixel(format));
    pm.pixelType = static_cast<std::int16_t>(raster::IsDirect(format) ? 16 : 0);
    pm.cmpCount = static_cast<std::int16_t>(raster::IsDirect(format) ? 3 : 1);
    pm.cmpSize = static_cast<std::int16_t>(pm.pixelSize == 16 ? 5 : (pm.pixelSize >= 24 ? 8 : pm.pixelSize));
    pm.pixelFormat = QtPixelFormatCode(format);
    pm.pmTable = nullptr;
    if (raster::IsIndexed(format)) {
        // A new seed each time the port is pointed anew, so that SameTables does not match this
        // palette with an earlier one.
        port.table.ctSeed = Qd().nextSeed++;
        port.table.entries = frame->Palette();
        pm.pmTable = &port.table;
    }
    port.portRect = pm.bounds;
    port.device.gdType = raster::IsIndexed(format) ? clutType : directType;
    port.device.gdPMap = &port.master;
    port.locked = true;
    return true;
}

bool ShowsFrame(const PixelMap& borrowed, const PixelMap* frame)
{
    // Compares address and layout. When they agree the port is left alone, which spares a rebuild
    // and, for indexed frames, a new seed.
    return frame != nullptr && borrowed.Data() == frame->Data() && borrowed.Width() == frame->Width() &&
           borrowed.Height() == frame->Height() && borrowed.RowBytes() == frame->RowBytes() &&
           borrowed.Format() == frame->Format();
}

}  // namespace

namespace {

// Points a window port at its window's surface as the drawing stand-in has
// it now, so that a window resized or destroyed since the last use never
// leaves the port on freed pixels. False, with the port emptied, when the
// window is gone; true for a world that is not a window port. Without
// keepShown the surface need not hold the pixels last shown
// (Gdi::WindowSurfaceToRedraw).
bool Refresh(GWorld& world, bool keepShown = true)
{
    if (world.window == 0)
        return true;
    raster::Gdi&      gdi = raster::GetGdi();
    raster::PixelMap* surface = keepShown ? gdi.WindowSurface(world.window) : gdi.WindowSurfaceToRedraw(world.window);
    // A window that is gone gives a null surface, which fails ShowsFrame and makes PointPortAt
    // empty the port and answer false.
    return ShowsFrame(world.pixels, surface) || PointPortAt(world, surface);
}

// The same for the world whose pixel-map record this is, if any.
void RefreshPixMap(const PixMap* pixMap)
{
    // Without window ports there is nothing to refresh, so the search through the worlds is saved
    // on each copy.
    if (pixMap == nullptr || Qd().windowPorts.empty())
        return;
    if (GWorld* world = GWorldOfPixMap(pixMap))
        (void)Refresh(*world);
}

}  // namespace

// The world's window stays 0, so Refresh never points it anew: the caller must keep the frame
// alive and in place for as long as the port is used. It is not entered in windowPorts either.
GWorldPtr NewWindowPort(raster::PixelMap& frame)
{
    GWorld* made = NewWorld();
    if (!PointPortAt(*made, &frame)) {
        DisposeGWorld(made);
        return nullptr;
    }
    return made;
}

GWorldPtr GetWindowPort(HWND hwnd)
{
    const auto it = Qd().windowPorts.find(hwnd);
    // A window has one port, brought up to date on each call. If the window is gone the answer is
    // null, while the entry and its emptied port stay until disposed of or reset.
    if (it != Qd().windowPorts.end())
        return Refresh(*it->second) ? it->second : nullptr;
    if (hwnd == 0 || raster::GetGdi().WindowSurface(hwnd) == nullptr)
        return nullptr;
    GWorld* port = NewWorld();
    // Has to be set before Refresh, which takes a world with window 0 as needing nothing and would
    // leave the new port without pixels.
    port->window = hwnd;
    if (!Refresh(*port)) {
        DisposeGWorld(port);
        return nullptr;
    }
    // Entered only after the port has pixels, so that a failed attempt leaves no entry behind.
    Qd().windowPorts[hwnd] = port;
    return port;
}

bool SyncWindowPort(GWorldPtr world)
{
    return world != nullptr && Refresh(*world);
}

std::size_t LiveGWorlds()
{
    return Qd().worlds.size();
}

PixMapHandle GetGWorldPixMap(GWorldPtr world)
{
    // The handle is the address of a member of the world, so it ends with the world; UpdateGWorld
    // keeps it valid.
    return world != nullptr ? &world->master : nullptr;
}

GDHandle GetGWorldDevice(GWorldPtr world)
{
    if (world == nullptr)
        return nullptr;
    return world->ownDevice ? &world->device : &Qd().mainDevice;
}

bool LockPixels(PixMapHandle pixMap)
{
    GWorld* world = pixMap != nullptr ? GWorldOfPixMap(*pixMap) : nullptr;
    if (world == nullptr)
        return false;
    // Locking is a flag for GetPixelsState and moves no memory; it does not nest, so a single
    // unlock clears it.
    world->locked = true;
    return true;
}

void UnlockPixels(PixMapHandle pixMap)
{
    if (GWorld* world = pixMap != nullptr ? GWorldOfPixMap(*pixMap) : nullptr)
        world->locked = false;
}

std::uint32_t GetPixelsState(PixMapHandle pixMap)
{
    const GWorld* world = pixMap != nullptr ? GWorldOfPixMap(*pixMap) : nullptr;
    return world != nullptr && world->locked ? pixelsLocked : 0;
}

std::uint8_t* GetPixBaseAddr(PixMapHandle pixMap)
{
    // Refreshed first, because a window's surface may have moved since the last use; an address
    // fetched earlier may be stale after a resize.
    if (pixMap != nullptr)
        RefreshPixMap(*pixMap);
    return pixMap != nullptr && *pixMap != nullptr ? (*pixMap)->baseAddr : nullptr;
}

raster::PixelMap* GWorldPixels(GWorldPtr world)
{
    if (world == nullptr)
        return nullptr;
    (void)Refresh(*world);
    return &world->pixels;
}

raster::PixelMap* GWorldPixelsToRedraw(GWorldPtr world)
{
    // Passes keepShown as false, so the caller must redraw everything and not count on the old
    // content.
    return world != nullptr && Refresh(*world, false) ? &world->pixels : nullptr;
}

void GWorldRedrawn(GWorldPtr world, bool opaque)
{
    if (world != nullptr && world->window != 0)
        raster::GetGdi().RedrewWhole(world->window, opaque);
}

GWorldPtr GWorldOfPixMap(const PixMap* pixMap)
{
    // Matches the address of the record inside a world. A copy of a PixMap belongs to no world,
    // and so is neither refreshed nor locked.
    for (const auto& world : Qd().worlds) {
        if (&world->record == pixMap)
            return world.get();
    }
    return nullptr;
}

void GetGWorld(CGrafPtr* port, GDHandle* device)
{
    if (port != nullptr)
        *port = Qd().port;
    if (device != nullptr)
        *device = Qd().device;
}

void SetGWorld(CGrafPtr port, GDHandle device)
{
    Qd().port = port;
    if (device != nullptr)
        Qd().device = device;
    else
        Qd().device = port != nullptr ? GetGWorldDevice(port) : &Qd().mainDevice;
}

void RGBForeColor(const RGBColor& colour)
{
    if (Qd().port != nullptr)
        Qd().port->fore = colour;
}

void RGBBackColor(const RGBColor& colour)
{
    if (Qd().port != nullptr)
        Qd().port->back = colour;
}

void GetForeColor(RGBColor* colour)
{
    if (colour != nullptr)
        *colour = Qd().port != nullptr ? Qd().port->fore : kRgbBlack;
}

void GetBackColor(RGBColor* colour)
{
    if (colour != nullptr)
        *colour = Qd().port != nullptr ? Qd().port->back : kRgbWhite;
}

void OpColor(const RGBColor& colour)
{
    if (Qd().port != nullptr)
        Qd().port->op = colour;
}

void GetOpColor(RGBColor* colour)
{
    if (colour != nullptr)
        *colour = Qd().port != nullptr ? Qd().port->op : kRgbBlack;
}

namespace {

bool StandardColour(std::int32_t code, RGBColor& colour)
{
    // An unknown code leaves colour untouched and answers false, so that ForeColor and BackColor
    // keep the port's present colour.
    switch (code) {
    case 33: colour = kRgbBlack; return true;
    case 30: colour = kRgbWhite; return true;
    case 205: colour = RGBColor{0xFFFF, 0, 0}; return true;
    case 341: colour = RGBColor{0, 0xFFFF, 0}; return true;
    case 409: colour = RGBColor{0, 0, 0xFFFF}; return true;
    case 273: colour = RGBColor{0, 0xFFFF, 0xFFFF}; return true;
    case 137: colour = RGBColor{0xFFFF, 0, 0xFFFF}; return true;
    case 69: colour = RGBColor{0xFFFF, 0xFFFF, 0}; return true;
    default: return false;
    }
}

// Fills a rectangle of the current port inside its clip, each pixel from
// the pattern: bit 1 the first colour, bit 0 the second.
void FillPort(const Rect& rect, const Pattern& pattern, const RGBColor& on, const RGBColor& off)
{
    GWorld* const port = Qd().port;
    if (port == nullptr || !Refresh(*port))
        return;
    PixelMap&           pixels = port->pixels;
    // Both colours are encoded once, so that the loops only write raw values.
    const std::uint32_t rawOn = pixels.Encode(ArgbOf(on));
    const std::uint32_t rawOff = pixels.Encode(ArgbOf(off));
    const Region        area = DrawArea(port->record, RgnHandle::None);
    const RECT          wanted = Local(rect, port->record);
    // A pattern of one value throughout fills each part in one go.
    const bool allOn = std::all_of(pattern.begin(), pattern.end(), [](std::uint8_t b) { return b == 0xFF; });
    const bool allOff = std::all_of(pattern.begin(), pattern.end(), [](std::uint8_t b) { return b == 0; });
    const bool uniform = rawOn == rawOff || allOn || allOff;
    for (const RECT& band : area.Rects()) {
        const RECT part = Intersection(band, wanted);
        if (uniform) {
            // When the two raw values are equal it does not matter which is taken, so testing
            // allOff is enough.
            raster::FillArea(pixels, part, allOff ? rawOff : rawOn);
            continue;
        }
        for (std::int32_t y = part.top; y < part.bottom; ++y) {
            // The pattern is tied to the pixel coordinates of the map, not to the rectangle, so
            // neighbouring fills join without a seam.
            const std::uint8_t bits = pattern[static_cast<std::size_t>(y & 7)];
            if (rawOn == rawOff || bits == 0xFF || bits == 0) {
                // One value across the row.
                raster::FillRow(pixels.Row(y), part.left, part.right - part.left, pixels.Bits(),
                                bits != 0 ? rawOn : rawOff);
                continue;
            }
            for (std::int32_t x = part.left; x < part.right; ++x)
                pixels.SetRawAt(x, y, ((bits >> (7 - (x & 7))) & 1) != 0 ? rawOn : rawOff);
        }
    }
}

}  // namespace

void ForeColor(std::int32_t standard)
{
    RGBColor colour;
    if (StandardColour(standard, colour))
        RGBForeColor(colour);
}

void BackColor(std::int32_t standard)
{
    RGBColor colour;
    if (StandardColour(standard, colour))
        RGBBackColor(colour);
}

void PenMode(std::int16_t mode)
{
    if (Qd().port != nullptr)
        Qd().port->penMode = mode;
}

std::int16_t GetPenMode()
{
    return Qd().port != nullptr ? Qd().port->penMode : patCopy;
}

void PenPat(const Pattern& pattern)
{
    if (Qd().port != nullptr)
        Qd().port->pen = pattern;
}

void ClipRect(const Rect& rect)
{
    if (Qd().port != nullptr)
        Qd().port->clip.SetRect(RectOf(rect));
}

void SetClip(RgnHandle region)
{
    // An unknown handle gives null and leaves the clip as it is.
    const Region* source = QdRegion(region);
    if (Qd().port != nullptr && source != nullptr)
        Qd().port->clip = *source;
}

void GetClip(RgnHandle region)
{
    Region* target = QdRegion(region);
    if (Qd().port != nullptr && target != nullptr)
        *target = Qd().port->clip;
}

void SetPortBounds(const Rect& rect)
{
    if (Qd().port != nullptr)
        Qd().port->portRect = rect;
}

namespace {

bool SameColour(const RGBColor& a, const RGBColor& b)
{
    return a.red == b.red && a.green == b.green && a.blue == b.blue;
}

// The current port's recording, brought up to the port's colours, pen and
// clip; null when the port records nothing or its clip cannot be recorded
// (the recording then fails).
PortRecording* SyncedRecording()
{
    GWorld* const port = Qd().port;
    if (port == nullptr || !port->recording)
        return nullptr;
    PortRecording& rec = *port->recording;
    // Each piece of state is written only when it differs from what the recording last set, and is
    // noted right after its opcode, so the note always matches the stream.
    if (!SameColour(rec.fore, port->fore)) {
        rec.recorder.RgbForeColor(ArgbOf(port->fore));
        rec.fore = port->fore;
    }
    if (!SameColour(rec.back, port->back)) {
        rec.recorder.RgbBackColor(ArgbOf(port->back));
        rec.back = port->back;
    }
    if (rec.penMode != port->penMode) {
        rec.recorder.PenMode(static_cast<std::uint16_t>(port->penMode));
        rec.penMode = port->penMode;
    }
    if (rec.pen != port->pen) {
        rec.recorder.PenPat(port->pen);
        rec.pen = port->pen;
    }
    if (!(rec.clip == port->clip)) {
        if (!rec.recorder.ClipRegion(port->clip)) {
            // A drawing under the wrong clip would show too much, so the recording is given up
            // instead.
            rec.failed = true;
            return nullptr;
        }
        rec.clip = port->clip;
    }
    return &rec;
}

}  // namespace

void EraseRect(const Rect& rect)
{
    GWorld* const port = Qd().port;
    if (port != nullptr && port->recording) {
        if (PortRecording* rec = SyncedRecording())
            rec->recorder.EraseRect(RectOf(rect));
        // Returns even if the state could not be recorded: a recording port does not change its
        // pixels.
        return;
    }
    if (port != nullptr)
        FillPort(rect, kBlackPattern, port->back, port->back);
}

void PaintRect(const Rect& rect)
{
    GWorld* const port = Qd().port;
    if (port != nullptr && port->recording) {
        if (PortRecording* rec = SyncedRecording())
            rec->recorder.PaintRect(RectOf(rect));
        return;
    }
    if (port != nullptr)
        FillPort(rect, port->pen, port->fore, port->back);
}

bool OpenCPicture(const Rect& frame)
{
    GWorld* const port = Qd().port;
    if (port == nullptr || port->recording)
        return false;
    port->recording = std::make_unique<PortRecording>(RectOf(frame));
    // Gives the port the clip the new picture starts with, so the first drawing needs no clip
    // opcode. The port's earlier clip is not saved here; a caller who needs it must fetch it with
    // GetClip first.
    ClipRect(frame);
    return true;
}

std::vector<std::byte> ClosePicture()
{
    GWorld* const port = Qd().port;
    if (port == nullptr || !port->recording)
        return {};
    // Taken out of the port first, so that the port draws pixels again even when the recording
    // failed.
    const std::unique_ptr<PortRecording> rec = std::move(port->recording);
    std::vector<std::byte>               bytes = rec->recorder.Close();
    if (rec->failed)
        return {};
    return bytes;
}

namespace {

// Records a copy into the current port, which records: the source's pixels
// as direct pixels, inside the mask region too. Only a plain copy can be
// recorded; false, recording nothing, for another mode.
bool RecordCopy(const PixMap& src, const Rect& srcRect, const Rect& dstRect, std::int16_t mode, RgnHandle maskRgn)
{
    GWorld* const port = Qd().port;
    if (mode != srcCopy)
        return false;
    const PixelMap view = ViewOf(src);
    if (view.IsEmpty())
        return false;
    const Region* mask = QdRegion(maskRgn);
    Region        portClip;
    // A picture has no mask argument here, so the mask is recorded as a narrower clip: the port's
    // clip is cut down while the state is synced and then put back. The next drawing finds the
    // clips different and records the wider one again.
    if (mask != nullptr) {
        portClip = port->clip;
        port->clip.Intersect(*mask);
    }
    PortRecording* rec = SyncedRecording();
    if (mask != nullptr)
        port->clip = portClip;
    return rec != nullptr && rec->recorder.DirectBits(view, Local(srcRect, src), RectOf(dstRect));
}

}  // namespace

bool CopyBits(const PixMap* src, PixMap* dst, const Rect& srcRect, const Rect& dstRect, std::int16_t mode,
              RgnHandle maskRgn)
{
    // Dithering is accepted but not acted on: a mode with that flag runs as the mode without it.
    mode = static_cast<std::int16_t>(mode & ~ditherCopy);
    if (src == nullptr || dst == nullptr || (mode != srcCopy && mode != transparent && mode != blend))
        return false;
    // Must come before any view is made, since a refresh can change the record's address, size and
    // format.
    RefreshPixMap(src);
    RefreshPixMap(dst);
    // Only a copy into the recording port itself is recorded; a copy to another map while a
    // picture is open still draws.
    if (Qd().port != nullptr && Qd().port->recording && Qd().port->master == dst)
        return RecordCopy(*src, srcRect, dstRect, mode, maskRgn);
    PixelRule rule;
    rule.mode = mode;
    rule.rawIndices = SameTables(*src, *dst);
    // Direct colour on both sides needs no tables, so the raster core's blit does the copy,
    // scaling included.
    if (mode == srcCopy && src->pixelType != 0 && dst->pixelType != 0) {
        const PixelMap srcView = ViewOf(*src);
        PixelMap       dstView = ViewOf(*dst);
        if (srcView.IsEmpty() || dstView.IsEmpty())
            return false;
        // Copied into a vector of its own because the region is a temporary, while the blit needs
        // the list until it returns.
        const std::vector<RECT> clip = DrawArea(*dst, maskRgn).Rects();
        return raster::Blit(dstView, Local(dstRect, *dst), &srcView, Local(srcRect, *src), raster::kRopSrcCopy,
                            raster::Pattern{}, raster::BlitColours{}, &clip);
    }
    if (mode == transparent) {
        RGBColor back;
        GetBackColor(&back);
        const PixelMap srcView = ViewOf(*src);
        if (srcView.IsEmpty())
            return false;
        rule.keyMask = KeyColourBits(srcView.Format());
        // The background colour is put into the source's format, so each pixel can be compared
        // raw. The mask drops the non-colour bits on both sides, so they cannot prevent a match.
        rule.key = srcView.Encode(ArgbOf(back)) & rule.keyMask;
        const RECT sr = Local(srcRect, *src);
        const RECT dr = Local(dstRect, *dst);
        // Whole pixels can be moved unchanged only with the same format, the same table if there
        // is one, and no scaling; other cases go to PerPixelCopy.
        if (src->pixelFormat == dst->pixelFormat && src->pixelSize >= 8 && (rule.rawIndices || src->pmTable == nullptr) &&
            sr.right - sr.left == dr.right - dr.left && sr.bottom - sr.top == dr.bottom - dr.top) {
            PixelMap dstView = ViewOf(*dst);
            if (dstView.IsEmpty())
                return false;
            KeyedSameFormat(srcView, dstView, sr, dr, DrawArea(*dst, maskRgn), rule.key, rule.keyMask);
            return true;
        }
    }
    if (mode == blend) {
        RGBColor op;
        GetOpColor(&op);
        // The high byte of each 16-bit channel is the weight: 0x8000 gives 128, and 0xFFFF gives
        // 255, the source alone.
        rule.weights = raster::MakeArgb(0, op.red >> 8, op.green >> 8, op.blue >> 8);
        const PixelMap srcView = ViewOf(*src);
        PixelMap       dstView = ViewOf(*dst);
        const RECT     sr = Local(srcRect, *src);
        const RECT     dr = Local(dstRect, *dst);
        // Overlapping maps are left to PerPixelCopy: slices are read before they are written,
        // which would give other pixels than going one at a time.
        if (!srcView.IsEmpty() && !dstView.IsEmpty() && raster::IsDirect(srcView.Format()) &&
            raster::IsDirect(dstView.Format()) && !Overlap(srcView, dstView) && sr.right - sr.left == dr.right - dr.left &&
            sr.bottom - sr.top == dr.bottom - dr.top) {
            if (sr.right > sr.left && sr.bottom > sr.top)
                BlendSameSize(srcView, dstView, sr, dr, DrawArea(*dst, maskRgn), rule.weights);
            return true;
        }
    }
    return PerPixelCopy(*src, *dst, srcRect, dstRect, rule, nullptr, nullptr, maskRgn);
}

DirectCopy DirectCopyBetween(GWorldPtr src, GWorldPtr dst, const Rect& dstRect)
{
    DirectCopy copy;
    // An unset result is the refusal. The clip has to be one rectangle so that the test below can
    // show it holds all of the target; the caller then needs no clipping at the destination.
    if (src == nullptr || dst == nullptr || src == dst || dst->recording || dst->clip.RectCount() != 1)
        return copy;
    const RECT clip = dst->clip.Extents();
    const RECT target = RectOf(dstRect);
    if (target.left < clip.left || target.top < clip.top || target.right > clip.right || target.bottom > clip.bottom ||
        !Refresh(*src) || !Refresh(*dst))
        return copy;
    const PixelFormat format = dst->pixels.Format();
    // Two worlds may show the same window surface, so the data addresses are compared besides the
    // worlds.
    if (src->pixels.Format() != format || !raster::IsDirect(format) || src->pixels.IsEmpty() ||
        dst->pixels.IsEmpty() || src->pixels.Data() == dst->pixels.Data())
        return copy;
    copy.src = &src->pixels;
    copy.dst = &dst->pixels;
    // The origins turn port coordinates into pixel ones: with an origin of 10, column 15 is pixel
    // column 5. The map pointers are good only until either world is refreshed, updated or
    // disposed of.
    copy.srcOrigin = POINT{src->master->bounds.left, src->master->bounds.top};
    copy.dstOrigin = POINT{dst->master->bounds.left, dst->master->bounds.top};
    return copy;
}

bool FillStraight(GWorldPtr world, const Rect& rect, RgnHandle clip, const RGBColor& colour)
{
    const Region* area = QdRegion(clip);
    // The region passed in is the whole clip: the world need not be the current port, and its own
    // clip is not applied. Every refusal comes before the first pixel is written.
    if (world == nullptr || area == nullptr || world->recording || !Refresh(*world))
        return false;
    PixelMap& pixels = world->pixels;
    if (pixels.IsEmpty() || !raster::IsDirect(pixels.Format()))
        return false;
    const std::uint32_t raw = pixels.Encode(ArgbOf(colour));
    const RECT          wanted = Local(rect, world->record);
    const POINT         origin{world->record.bounds.left, world->record.bounds.top};
    for (const RECT& band : area->Rects()) {
        // The region is in port coordinates and is moved band by band, which leaves the caller's
        // region unchanged.
        const RECT local{band.left - origin.x, band.top - origin.y, band.right - origin.x, band.bottom - origin.y};
        raster::FillArea(pixels, Intersection(local, wanted), raw);
    }
    return true;
}

bool CopyDeepMask(const PixMap* src, const PixMap* mask, PixMap* dst, const Rect& srcRect, const Rect& maskRect,
                  const Rect& dstRect, std::int16_t mode, RgnHandle maskRgn)
{
    mode = static_cast<std::int16_t>(mode & ~ditherCopy);
    // Transparent is refused here, unlike in CopyBits: with a mask only the plain copy and the
    // blend are taken.
    if (src == nullptr || dst == nullptr || mask == nullptr || (mode != srcCopy && mode != blend))
        return false;
    RefreshPixMap(src);
    RefreshPixMap(mask);
    RefreshPixMap(dst);
    if (Qd().port != nullptr && Qd().port->recording && Qd().port->master == dst)
        return false;  // a mask cannot be recorded
    PixelRule rule;
    rule.mode = mode;
    rule.rawIndices = SameTables(*src, *dst);
    if (mode == blend) {
        RGBColor op;
        GetOpColor(&op);
        rule.weights = raster::MakeArgb(0, op.red >> 8, op.green >> 8, op.blue >> 8);
    }
    // The mask rectangle is scaled to the destination on its own, so the mask may have another
    // size than the source.
    return PerPixelCopy(*src, *dst, srcRect, dstRect, rule, mask, &maskRect, maskRgn);
}

}  // namespace host
