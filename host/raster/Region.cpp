/*
 * Wraps a pixman region, kept in raw storage inside each Region, as a value type with set
 * operations, and converts it to and from a big-endian record of rows. Geometry goes through
 * pixman, which keeps its boxes sorted in bands: boxes of one band share top and bottom and run
 * left to right. The encoder relies on that order to write, for each row, just the points where
 * the spans change. The decoder replays those changes into rectangles and builds the region from
 * them with FromRects. Right and bottom edges are exclusive throughout.
 */
#include "host/raster/Region.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <utility>

#include <pixman.h>

#include "host/ByteReader.h"
#include "host/ByteWriter.h"

namespace host {

namespace {

// The pixman region kept in a Region's storage.
pixman_region32_t* Native(std::byte* storage)
{
    // The storage is declared as bytes, while the live object in it is the pixman region the
    // constructor placed there; launder makes the cast pointer refer to that object.
    return std::launder(reinterpret_cast<pixman_region32_t*>(storage));
}

const pixman_region32_t* Native(const std::byte* storage)
{
    return std::launder(reinterpret_cast<const pixman_region32_t*>(storage));
}

pixman_box32_t PixmanBox(const RECT& rect)
{
    return {rect.left, rect.top, rect.right, rect.bottom};
}

// Inverted boxes count as empty too. Callers test this before handing a box to pixman, which
// expects left below right and top below bottom.
bool IsEmptyBox(const RECT& rect)
{
    return rect.right <= rect.left || rect.bottom <= rect.top;
}

}  // namespace

// The other constructors delegate here, so a live pixman region exists before they copy, swap or
// set anything. The assertion ties the storage to the size and alignment of pixman's type; without
// it a mismatch would overrun the member.
Region::Region()
{
    static_assert(sizeof(pixman_region32_t) == sizeof(m_region) && alignof(pixman_region32_t) <= alignof(void*));
    pixman_region32_init(::new (static_cast<void*>(m_region)) pixman_region32_t);
}

Region::Region(const RECT& rect) : Region()
{
    SetRect(rect);
}

Region::Region(const Region& other) : Region()
{
    pixman_region32_copy(Native(m_region), Native(other.m_region));
}

// Swapping with a freshly made empty region leaves the source empty and still fit for use and
// destruction.
Region::Region(Region&& other) noexcept : Region()
{
    std::swap(*Native(m_region), *Native(other.m_region));
}

Region& Region::operator=(const Region& other)
{
    if (this != &other)
        pixman_region32_copy(Native(m_region), Native(other.m_region));
    return *this;
}

// The old contents pass to the other region, which frees them when it is destroyed or changed.
// Nothing is allocated, and moving a region onto itself changes nothing.
Region& Region::operator=(Region&& other) noexcept
{
    std::swap(*Native(m_region), *Native(other.m_region));
    return *this;
}

Region::~Region()
{
    pixman_region32_fini(Native(m_region));
}

// Boxes may come in any order and may overlap; pixman sorts and merges them. Empty ones are
// dropped first, and a list with nothing left gives an empty region.
Region Region::FromRects(std::span<const RECT> rects)
{
    std::vector<pixman_box32_t> boxes;
    boxes.reserve(rects.size());
    for (const RECT& rect : rects)
        if (!IsEmptyBox(rect))
            boxes.push_back(PixmanBox(rect));
    Region region;
    // pixman's init calls overwrite the structure without freeing what it held, so the old state
    // is finished first. When building from the boxes fails, a plain init leaves a valid empty
    // region for the destructor.
    pixman_region32_fini(Native(region.m_region));
    if (!pixman_region32_init_rects(Native(region.m_region), boxes.data(), static_cast<int>(boxes.size())))
        pixman_region32_init(Native(region.m_region));
    return region;
}

// Builds the ellipse one pixel row at a time, taking the width at the row's centre. For a box of
// 0,0 to 4,4, row 0 has dy = -0.75 and half about 1.32, so it spans 1 to 3; rows 1 and 2 span 0 to
// 4 and row 3 repeats row 0.
Region Region::Ellipse(const RECT& rect)
{
    constexpr std::int32_t kLow = -32768;
    constexpr std::int32_t kHigh = 32767;
    // The clamp bounds the loop to at most 65535 rows, however large the box asked for.
    const RECT             r{std::clamp(rect.left, kLow, kHigh), std::clamp(rect.top, kLow, kHigh),
                 std::clamp(rect.right, kLow, kHigh), std::clamp(rect.bottom, kLow, kHigh)};
    if (IsEmptyBox(r))
        return Region();
    const double      cx = (static_cast<double>(r.left) + r.right) / 2.0;
    const double      cy = (static_cast<double>(r.top) + r.bottom) / 2.0;
    const double      a = (static_cast<double>(r.right) - r.left) / 2.0;
    const double      b = (static_cast<double>(r.bottom) - r.top) / 2.0;
    std::vector<RECT> rows;
    for (std::int32_t y = r.top; y < r.bottom; ++y) {
        const double dy = (y + 0.5 - cy) / b;
        // The max guards the square root against a value just below zero from rounding.
        const double half = a * std::sqrt(std::max(0.0, 1.0 - dy * dy));
        const auto   left = static_cast<std::int32_t>(std::lround(cx - half));
        const auto   right = static_cast<std::int32_t>(std::lround(cx + half));
        // Near the tips of a narrow ellipse both edges can round to the same column; such a row
        // has no pixels.
        if (right <= left)
            continue;
        // Rows with equal edges grow the previous rectangle downwards, which keeps the list short.
        // In the 4 by 4 case, rows 1 and 2 become one rectangle.
        if (!rows.empty() && rows.back().bottom == y && rows.back().left == left && rows.back().right == right)
            rows.back().bottom = y + 1;
        else
            rows.push_back({left, y, right, y + 1});
    }
    return FromRects(rows);
}

void Region::Clear()
{
    pixman_region32_clear(Native(m_region));
}

void Region::SetRect(const RECT& rect)
{
    if (IsEmptyBox(rect)) {
        Clear();
        return;
    }
    pixman_region32_fini(Native(m_region));
    const pixman_box32_t box = PixmanBox(rect);
    if (!pixman_region32_init_rects(Native(m_region), &box, 1))
        pixman_region32_init(Native(m_region));
}

bool Region::IsEmpty() const
{
    return !pixman_region32_not_empty(Native(m_region));
}

// An empty region gives 0,0,0,0 whatever box pixman still holds for it; EncodeQdRegion writes that
// as the bounds of an empty region.
RECT Region::Extents() const
{
    if (IsEmpty())
        return {};
    const pixman_box32_t& e = Native(m_region)->extents;
    return {e.x1, e.y1, e.x2, e.y2};
}

// Keeps pixman's order, top to bottom and then left to right, which EncodeQdRegion needs to gather
// a band from neighbouring entries.
std::vector<RECT> Region::Rects() const
{
    int                   count = 0;
    const pixman_box32_t* boxes = pixman_region32_rectangles(Native(m_region), &count);
    std::vector<RECT>     rects;
    rects.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        rects.push_back({boxes[i].x1, boxes[i].y1, boxes[i].x2, boxes[i].y2});
    return rects;
}

std::size_t Region::RectCount() const
{
    return static_cast<std::size_t>(pixman_region32_n_rects(Native(m_region)));
}

bool Region::Contains(std::int32_t x, std::int32_t y) const
{
    return pixman_region32_contains_point(Native(m_region), x, y, nullptr) != 0;
}

bool Region::Overlaps(const RECT& rect) const
{
    if (IsEmptyBox(rect))
        return false;
    const pixman_box32_t box = PixmanBox(rect);
    // A partial overlap counts as well as full containment; touching edges do not, as they share
    // no pixel.
    return pixman_region32_contains_rectangle(Native(m_region), &box) != PIXMAN_REGION_OUT;
}

bool Region::operator==(const Region& other) const
{
    return pixman_region32_equal(Native(m_region), Native(other.m_region)) != 0;
}

void Region::Union(const Region& other)
{
    pixman_region32_union(Native(m_region), Native(m_region), Native(other.m_region));
}

void Region::Union(const RECT& rect)
{
    // The sides are subtracted as unsigned because a width can exceed the signed range: from
    // -2000000000 to 2000000000 is 4000000000. An inverted box has to be skipped first, or its
    // negative width would wrap to a huge one.
    if (!IsEmptyBox(rect))
        pixman_region32_union_rect(Native(m_region), Native(m_region), rect.left, rect.top,
                                   static_cast<unsigned>(rect.right) - static_cast<unsigned>(rect.left),
                                   static_cast<unsigned>(rect.bottom) - static_cast<unsigned>(rect.top));
}

void Region::Intersect(const Region& other)
{
    pixman_region32_intersect(Native(m_region), Native(m_region), Native(other.m_region));
}

void Region::Subtract(const Region& other)
{
    pixman_region32_subtract(Native(m_region), Native(m_region), Native(other.m_region));
}

void Region::Offset(std::int32_t dx, std::int32_t dy)
{
    // Coordinates that would leave the 32-bit range are cut at its edge.
    if (IsEmpty())
        return;
    // Tested on the extents in 64 bits: when the outer box fits after the move, so does each
    // rectangle inside it.
    const RECT e = Extents();
    const auto fits = [](std::int64_t low, std::int64_t high) {
        return low >= INT32_MIN && high <= INT32_MAX;
    };
    if (fits(std::int64_t{e.left} + dx, std::int64_t{e.right} + dx) &&
        fits(std::int64_t{e.top} + dy, std::int64_t{e.bottom} + dy)) {
        pixman_region32_translate(Native(m_region), dx, dy);
        return;
    }
    // Each edge is clamped by itself, so a rectangle pushed wholly past the limit ends up with
    // equal edges and FromRects drops it. One cut by the limit keeps the part that still fits.
    std::vector<RECT> moved;
    for (const RECT& r : Rects()) {
        const auto clampX = [dx](std::int32_t v) {
            return static_cast<std::int32_t>(std::clamp<std::int64_t>(std::int64_t{v} + dx, INT32_MIN, INT32_MAX));
        };
        const auto clampY = [dy](std::int32_t v) {
            return static_cast<std::int32_t>(std::clamp<std::int64_t>(std::int64_t{v} + dy, INT32_MIN, INT32_MAX));
        };
        moved.push_back({clampX(r.left), clampY(r.top), clampX(r.right), clampY(r.bottom)});
    }
    *this = FromRects(moved);
}

// Region records

namespace {

constexpr std::uint16_t kRecordEnd = 0x7FFF;
constexpr std::int32_t  kQdLow = -32768;
constexpr std::int32_t  kQdHigh = 32766;  // 0x7FFF is the end mark
constexpr std::size_t   kRecordHeader = 10;
constexpr std::size_t   kRecordMax = 0xFFFF;

// A coordinate or mark as a big-endian 16-bit word (two's complement).
void PutWord(std::vector<std::byte>& out, std::int32_t value)
{
    AppendBE(out, static_cast<std::uint16_t>(value));
}

// The points where the spans of two rows differ: the boundaries of both,
// with a point met twice dropped (the parity of the points left of any x is
// unchanged).
std::vector<std::int32_t> Toggles(const std::vector<std::int32_t>& a, const std::vector<std::int32_t>& b)
{
    std::vector<std::int32_t> all(a);
    all.insert(all.end(), b.begin(), b.end());
    std::sort(all.begin(), all.end());
    std::vector<std::int32_t> out;
    // Equal points are taken as a run, and a run of odd length leaves one point. Spans 0 to 10 and
    // 0 to 20 give 0, 0, 10, 20 and so the toggles 10, 20. Two lists of even length give a result
    // of even length, so spans stay in pairs.
    for (std::size_t i = 0; i < all.size();) {
        std::size_t j = i;
        while (j < all.size() && all[j] == all[i])
            ++j;
        if ((j - i) % 2 == 1)
            out.push_back(all[i]);
        i = j;
    }
    return out;
}

}  // namespace

// Writes the size, the box as top, left, bottom, right, and for anything but a single rectangle or
// an empty region the rows and a closing end mark. The output is built aside, so on FALSE, when it
// would pass what the 16-bit size can hold, the caller's record is left empty.
bool EncodeQdRegion(const Region& source, std::vector<std::byte>& record)
{
    record.clear();
    // A rectangle may reach 0x7FFF (the record holds only its box); the
    // rows of a complex region stop short of it, as it marks their ends.
    Region region(source);
    region.Intersect(Region(RECT{kQdLow, kQdLow, kQdHigh + 1, kQdHigh + 1}));
    if (region.RectCount() > 1)
        region.Intersect(Region(RECT{kQdLow, kQdLow, kQdHigh, kQdHigh}));
    const RECT              bounds = region.Extents();
    std::vector<std::byte>  out;
    // Read after both clips: the second can reduce a complex region to one rectangle, which then
    // needs no rows.
    const std::vector<RECT> rects = region.Rects();
    // Room for the size word, filled in once the length is known.
    out.resize(2);
    PutWord(out, bounds.top);
    PutWord(out, bounds.left);
    PutWord(out, bounds.bottom);
    PutWord(out, bounds.right);
    if (rects.size() > 1) {
        // Walk the bands; a band's row starts where its spans differ from
        // the row above, and the last band closes at its bottom.
        std::vector<std::int32_t> above;
        std::int32_t              aboveBottom = 0;
        // A row that changes nothing is left out, since the spans above simply continue through
        // it.
        const auto                emit = [&](std::int32_t y, const std::vector<std::int32_t>& toggles) {
            if (toggles.empty())
                return;
            PutWord(out, y);
            for (std::int32_t x : toggles)
                PutWord(out, x);
            PutWord(out, kRecordEnd);
        };
        // With 0,0 to 10,5 above 0,5 to 20,10 the rows are y 0 with 0, 10; y 5 with 10, 20; and y
        // 10 with 0, 20. Each takes 8 bytes, so the record has 10 + 24 + 2 = 36.
        for (std::size_t i = 0; i < rects.size();) {
            const std::int32_t        top = rects[i].top;
            const std::int32_t        bottom = rects[i].bottom;
            std::vector<std::int32_t> band;
            for (; i < rects.size() && rects[i].top == top; ++i) {
                band.push_back(rects[i].left);
                band.push_back(rects[i].right);
            }
            // Over a gap the band above must be closed at its own bottom, or its spans would run
            // on down to the next band. The next band then starts against an empty row and lists
            // all its points.
            if (!above.empty() && aboveBottom != top) {
                emit(aboveBottom, above);
                above.clear();
            }
            emit(top, Toggles(above, band));
            above = std::move(band);
            aboveBottom = bottom;
            // Stops as soon as the record is too long instead of walking the remaining bands.
            if (out.size() > kRecordMax)
                return false;
        }
        emit(aboveBottom, above);
        PutWord(out, kRecordEnd);
    }
    if (out.size() > kRecordMax)
        return false;
    PutBE(out, 0, static_cast<std::uint16_t>(out.size()));
    record = std::move(out);
    return true;
}

// Rebuilds the spans of each row by applying its toggles to those of the row before. The region is
// assigned only on success; on FALSE it keeps its value and error tells what was wrong and at
// which offset.
bool DecodeQdRegion(std::span<const std::byte> bytes, Region& region, std::string& error)
{
    constexpr const char* kFormat = "region record";
    ByteReader            reader(bytes);
    std::uint16_t         size = 0;
    if (!reader.U16BE(size) || size < kRecordHeader || size > bytes.size()) {
        error = FormatError(kFormat, "size", 0, size, "must be at least 10 and within the bytes given");
        return false;
    }
    // Reading is confined to the record's own size, so bytes that follow it in the span are never
    // taken for rows.
    ByteReader    record(bytes.first(size));
    std::uint16_t words[5] = {};
    for (std::uint16_t& w : words)
        (void)record.U16BE(w);  // the header fits: size >= 10
    const auto signedWord = [](std::uint16_t w) { return static_cast<std::int32_t>(static_cast<std::int16_t>(w)); };
    // The words are size, top, left, bottom, right, so they are reordered to the left, top, right,
    // bottom of RECT.
    const RECT bounds{signedWord(words[2]), signedWord(words[1]), signedWord(words[4]), signedWord(words[3])};
    if (size == kRecordHeader) {
        region = Region(bounds);
        return true;
    }
    if (size % 2 != 0) {
        error = FormatError(kFormat, "size", 0, size, "must be even");
        return false;
    }
    std::vector<std::int32_t> spans;  // boundaries of the current row
    std::vector<RECT>         rects;
    std::int32_t              rowY = 0;
    bool                      haveRow = false;
    for (;;) {
        std::uint16_t word = 0;
        const auto    offset = record.Offset();
        if (!record.U16BE(word)) {
            error = FormatError(kFormat, "row", offset, 0, "the record ends without its end mark");
            return false;
        }
        if (word == kRecordEnd)
            break;
        const std::int32_t y = signedWord(word);
        // Rising rows give each rectangle a height above zero and leave no two rows at one y.
        if (haveRow && y <= rowY) {
            error = FormatError(kFormat, "row y", offset, y, "rows must rise");
            return false;
        }
        // A row's spans reach down to the next row, so they become rectangles once that row's y is
        // known. In the 36-byte example, reading y 5 yields 0,0 to 10,5, and reading y 10 yields
        // 0,5 to 20,10.
        if (haveRow) {
            for (std::size_t i = 0; i + 1 < spans.size(); i += 2) {
                // Checked before each addition, so a small record whose many spans repeat over
                // many rows cannot grow the list past the limit.
                if (rects.size() >= kMaxQdRegionRects) {
                    error = FormatError(kFormat, "rectangles", offset, static_cast<std::int64_t>(rects.size()),
                                        "more than the limit of rectangles");
                    return false;
                }
                rects.push_back({spans[i], rowY, spans[i + 1], y});
            }
        }
        std::vector<std::int32_t> toggles;
        for (;;) {
            const auto pointOffset = record.Offset();
            if (!record.U16BE(word)) {
                error = FormatError(kFormat, "row", pointOffset, y, "the row ends without its end mark");
                return false;
            }
            if (word == kRecordEnd)
                break;
            const std::int32_t x = signedWord(word);
            if (!toggles.empty() && x <= toggles.back()) {
                error = FormatError(kFormat, "x", pointOffset, x, "points in a row must rise");
                return false;
            }
            toggles.push_back(x);
        }
        // An odd count would leave a span without a right edge, and the pairing above depends on
        // even lists.
        if (toggles.size() % 2 != 0) {
            error = FormatError(kFormat, "row points", offset, static_cast<std::int64_t>(toggles.size()),
                                "a row holds pairs of points");
            return false;
        }
        spans = Toggles(spans, toggles);
        rowY = y;
        haveRow = true;
    }
    // Spans still open have no bottom edge. In the example, the row at y 10 toggles 0 and 20 away
    // and leaves none.
    if (!spans.empty()) {
        error = FormatError(kFormat, "rows", record.Offset(), static_cast<std::int64_t>(spans.size()),
                            "the last row must close every span");
        return false;
    }
    region = Region::FromRects(rects);
    return true;
}

}  // namespace host
