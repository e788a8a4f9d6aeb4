// The drawing calls: blits, fills, frames, rectangles and single pixels.
#include <algorithm>

#include "host/raster/Gdi.h"
#include "host/IntMath.h"

namespace host::raster {

namespace {

// The gap of a dashed pen: so many pixels drawn, then so many left.
constexpr int kDashOn = 18;
constexpr int kDashOff = 6;

// Coordinates are added in 64 bits and brought back into 32 bits, so that
// rectangles near the limits of the range cannot overflow.
RECT Extent(POINT at, std::int32_t width, std::int32_t height)
{
    // A negative width or height is kept and gives a right or bottom edge below the left or top
    // one.
    return RECT{at.x, at.y, Clamp32(static_cast<std::int64_t>(at.x) + width), Clamp32(static_cast<std::int64_t>(at.y) + height)};
}

// Sorts the corners, so 30,5,10,25 becomes 10,5,30,25.
RECT Normalised(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom)
{
    return RECT{std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)};
}

// The clip of a context as the blits take it.
struct ClipArg {
    ClipRects        rects;
    bool             clipped = false;
    // The pointer leads into this object, so the ClipArg must be a local that lives until the blit
    // returns. Null means unclipped, which keeps a clip without rectangles distinct from no clip.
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

}  // namespace

// ---------------------------------------------------------------------------
// Drawing

POINT Gdi::ToDevice(const DcState& dc, std::int32_t x, std::int32_t y) const
{
    // The cast widens the whole sum to 64 bits. With x 5, window origin 2 and viewport origin 10,
    // the device x is 13.
    return POINT{Clamp32(static_cast<std::int64_t>(x) - dc.windowOrg.x + dc.viewportOrg.x),
                 Clamp32(static_cast<std::int64_t>(y) - dc.windowOrg.y + dc.viewportOrg.y)};
}

// Both corners are only shifted, so a reversed rectangle stays reversed; callers that need sorted
// edges sort them first.
RECT Gdi::ToDevice(const DcState& dc, const RECT& rect) const
{
    const POINT a = ToDevice(dc, rect.left, rect.top);
    const POINT b = ToDevice(dc, rect.right, rect.bottom);
    return RECT{a.x, a.y, b.x, b.y};
}

Argb Gdi::ResolveColour(HDC hdc, COLORREF colour)
{
    // A top byte of 0x01 makes the low 16 bits an index into the target's palette: 0x01000005 is
    // entry 5. An index past the end, or a context without pixels, gives 0. Other forms go to
    // ColourOf.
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
    // Either context may be missing, as when a blit needs no source; its colours then keep their
    // defaults.
    if (const DcState* s = Dc(src))
        colours.sourceBackground = ResolveColour(src, s->bkColor);
    if (const DcState* d = Dc(dest)) {
        colours.destBackground = ResolveColour(dest, d->bkColor);
        colours.destText = ResolveColour(dest, d->textColor);
    }
    return colours;
}

// For hatched and pattern brushes the result points at the brush object's own pixels, so the brush
// has to live until the painting is done. An unknown brush or another style leaves the kind as
// Pattern sets it.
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
        // The palette is rewritten on every call because it depends on the context: entry 0 is the
        // background, entry 1 the line colour. The brush has just one pattern map, so a Pattern
        // obtained earlier from it shows the latest colours as well.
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

// Shared last step of the calls that paint without a source. The rectangle must already be in
// device coordinates, and rop is the 8-bit ternary code, not the full 32-bit one.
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
    // Equal source and destination sizes make this a stretch by one.
    return StretchBlt(dest, x, y, width, height, src, srcX, srcY, width, height, rop);
}

bool Gdi::StretchBlt(HDC dest, std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height, HDC src,
                     std::int32_t srcX, std::int32_t srcY, std::int32_t srcWidth, std::int32_t srcHeight,
                     std::uint32_t rop)
{
    DcState*           d = Dc(dest);
    // The ternary code is bits 16-23, so SRCCOPY, 0x00CC0020, gives 0xCC.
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
    // The source is looked up only when the operation reads it, so PATCOPY or BLACKNESS works with
    // a source handle of 0.
    if (RopUsesSource(rop3)) {
        DcState* s = Dc(src);
        source = Target(src, RECT{});  // only read
        if (s == nullptr || source == nullptr)
            return false;
        // The source position goes through the source context's origins, not the destination's.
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
    // Without a mask the foreground operation applies everywhere, and the background code in the
    // top byte is dropped.
    if (mask == 0)
        return BitBlt(dest, x, y, width, height, src, srcX, srcY, rop4 & 0x00FFFFFFu);
    DcState* d = Dc(dest);
    DcState* s = Dc(src);
    // Unlike StretchBlt, this requires a source context even when neither operation reads one.
    if (d == nullptr || s == nullptr)
        return false;
    const POINT     at = ToDevice(*d, x, y);
    PixelMap*       target = Target(dest, Extent(at, width, height));
    const PixelMap* source = Target(src, RECT{});  // only read
    const PixelMap* maskPixels = BitmapPixels(mask);
    // The mask has to be a bitmap of one bit per pixel, as each bit picks one of the two
    // operations.
    if (target == nullptr || source == nullptr || maskPixels == nullptr || maskPixels->Bits() != 1)
        return false;
    // MakeRop4(SRCCOPY, PATCOPY) is 0xF0CC0020, which splits into 0xCC for mask 1 and 0xF0 for
    // mask 0.
    const auto        fore = static_cast<std::uint8_t>(rop4 >> 16);
    const auto        back = static_cast<std::uint8_t>(rop4 >> 24);
    const POINT       from = ToDevice(*s, srcX, srcY);
    // One brush pattern serves both operations, so it is built if either needs it.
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
    // There is no source to give, so operations that read one are refused.
    if (dc == nullptr || RopUsesSource(rop3))
        return false;
    const POINT at = ToDevice(*dc, x, y);
    return PaintRect(hdc, Extent(at, width, height), BrushPattern(hdc, dc->brush), rop3);
}

bool Gdi::FillRect(HDC hdc, const RECT& rect, HBRUSH brush)
{
    DcState* dc = Dc(hdc);
    // An unknown brush is a failure, while a hollow one below counts as success.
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
    // The call stands before ok, so a failed edge does not stop the remaining ones from being
    // painted. For 10,10,20,15 the edges are rows 10 and 14 and columns 10 and 19. Corners are
    // painted twice, which changes nothing with a plain pattern copy.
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
    // The operation needs only the destination, so an empty pattern is enough.
    return PaintRect(hdc, ToDevice(*dc, rect), Pattern{}, kRopDstInvert);
}

bool Gdi::Rectangle(HDC hdc, std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom)
{
    // Ellipse sizes of 0 give zero radii, which RoundRect treats as square corners.
    return RoundRect(hdc, left, top, right, bottom, 0, 0);
}

bool Gdi::RoundRect(HDC hdc, std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom,
                    std::int32_t ellipseWidth, std::int32_t ellipseHeight)
{
    DcState*        dc = Dc(hdc);
    const PixelMap* target = Target(hdc);
    if (dc == nullptr || target == nullptr)
        return false;
    // Corners are sorted before conversion, so they may be given in any order.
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
    // The ellipse is limited to the shape and halved: on a width of 10, an ellipse width of 30
    // gives a radius of 5, and a negative one gives 0. The corner boxes therefore cannot overlap.
    const std::int64_t a = std::min<std::int64_t>(std::max(ellipseWidth, 0), width) / 2;
    const std::int64_t b = std::min<std::int64_t>(std::max(ellipseHeight, 0), height) / 2;
    const auto         inside = [&](std::int64_t x, std::int64_t y) {
        if (x < r.left || x >= r.right || y < r.top || y >= r.bottom)
            return false;
        // Also keeps the division below from dividing by zero.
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
        // Outside the corner boxes dx or dy is 0 and the test passes. With both radii 4 and the
        // corner at (0, 0), pixel (0, 0) has distances 3.5 and 3.5 and sums to 1.53, so it is
        // outside; pixel (1, 1) has 2.5 and 2.5 and sums to 0.78, so it is inside.
        return (dx * dx) / (fa * fa) + (dy * dy) / (fb * fb) <= 1.0;
    };
    // The shape is convex: a pixel is at least the pen's width inside when
    // the pixels that far away along both axes are inside.
    const std::int64_t penWidth = hasPen ? std::max<std::int64_t>(1, pen->logPen.lopnWidth.x) : 0;
    const auto         inset = [&](std::int64_t x, std::int64_t y) {
        return inside(x - penWidth, y) && inside(x + penWidth, y) && inside(x, y - penWidth) && inside(x, y + penWidth);
    };
    // The context's drawing mode applies to brush and pen alike. Under a mode such as R2_XORPEN a
    // pixel painted twice would cancel out, so the walk below must visit each pixel no more than
    // once.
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
            // A run collects neighbouring pixels of one sort, outline or interior, and ends where
            // the sort changes or the shape stops.
            const bool   edge = hasPen && !inset(x, y);
            std::int32_t end = x + 1;
            while (end < area.right && inside(end, y) && (hasPen && !inset(end, y)) == edge)
                ++end;
            if (edge) {
                for (std::int32_t px = x; px < end; ++px) {
                    // Measured from the unclipped corner r, so the dashes do not shift when part
                    // of the shape is off the target. The cycle is 24 pixels: distance 40 leaves
                    // 16 and is drawn, distance 42 leaves 18 and is skipped.
                    const std::int64_t along = (static_cast<std::int64_t>(px) - r.left) + (static_cast<std::int64_t>(y) - r.top);
                    if (pen->logPen.lopnStyle == PS_DASH && along % (kDashOn + kDashOff) >= kDashOn)
                        continue;
                    PaintRect(hdc, RECT{px, y, px + 1, y + 1}, penPattern, rop);
                }
            } else if (brush.kind != Pattern::Kind::None) {
                PaintRect(hdc, RECT{x, y, end, y + 1}, brush, rop);
            }
            // Continuing at the end of the run keeps the runs from overlapping.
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
    // A pixel off the target is reported as failure here; one that is on the target but outside
    // the clip still goes on to PaintRect.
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
    // A pixel outside the clip reads as CLR_INVALID even though the target has a colour there.
    if (dc->clip && !dc->clip->Contains(p.x, p.y))
        return CLR_INVALID;
    Argb colour = 0;
    if (!target->GetPixel(p.x, p.y, colour))
        return CLR_INVALID;
    return ColorRefOf(colour);
}

}  // namespace host::raster
