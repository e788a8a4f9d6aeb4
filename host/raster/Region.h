#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "host/WinDefs.h"

namespace host {

// An area of the plane as banded rectangles with 32-bit coordinates, over
// pixman's regions. A value: copies are deep, moves are cheap. Rectangles
// whose right or bottom edge is not beyond the left or top edge are empty.
// One thread at a time per object.
class Region {
public:
    Region();
    explicit Region(const RECT& rect);
    Region(const Region& other);
    Region(Region&& other) noexcept;
    Region& operator=(const Region& other);
    Region& operator=(Region&& other) noexcept;
    ~Region();

    // The union of the rectangles; empty ones are skipped.
    static Region FromRects(std::span<const RECT> rects);
    // The oval inscribed in the rectangle, one span per row sampled at the
    // row's centre; coordinates are cut to the 16-bit range first, so the
    // work is bounded.
    static Region Ellipse(const RECT& rect);

    void Clear();
    void SetRect(const RECT& rect);

    bool              IsEmpty() const;
    RECT              Extents() const;  // (0, 0, 0, 0) when empty
    std::vector<RECT> Rects() const;    // bands top to bottom, left to right
    std::size_t       RectCount() const;
    bool              Contains(std::int32_t x, std::int32_t y) const;
    bool              Overlaps(const RECT& rect) const;  // any part of the rectangle inside
    bool              operator==(const Region& other) const;

    void Union(const Region& other);
    void Union(const RECT& rect);
    void Intersect(const Region& other);
    void Subtract(const Region& other);
    void Offset(std::int32_t dx, std::int32_t dy);

private:
    // pixman's region lives in place here, so that its header stays behind
    // Region.cpp (which checks that it fits): the extents and a data pointer.
    alignas(void*) std::byte m_region[4 * sizeof(std::int32_t) + sizeof(void*)];
};

// The region record of the picture format, all fields big-endian 16-bit:
//
//   offset  size  field     rule
//   0       2     size      bytes of the whole record, 10 or more, even
//   2       8     bounds    top, left, bottom, right
//   10      ...   rows      only when size > 10: per changing row its y,
//                           then the x inversion points in rising pairs,
//                           ended by 0x7FFF; the rows rise; 0x7FFF ends
//
// Each row's points toggle, from that row down, whether the spans between
// them are inside; a record of 10 bytes is its bounding rectangle.
// Coordinates outside the 16-bit range are clamped on writing.

// The record of the region; false (and no bytes) when it would exceed the
// record's 16-bit size.
[[nodiscard]] bool EncodeQdRegion(const Region& source, std::vector<std::byte>& record);

// Reads a record; false with a message naming the field and the rule when
// the bytes are not a well-formed record. At most kMaxQdRegionRects
// rectangles are built.
inline constexpr std::size_t kMaxQdRegionRects = 1u << 20;
[[nodiscard]] bool           DecodeQdRegion(std::span<const std::byte> bytes, Region& region, std::string& error);

}  // namespace host
