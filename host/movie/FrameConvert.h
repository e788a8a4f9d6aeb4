#pragma once

// Decoded frames converted straight into a pixel map's own format, without
// the scaler, where a direct conversion exists: packed RGB frames (24-bit,
// 32-bit with alpha first, 15-bit) and 8-bit indexed ones into 32-bit,
// 24-bit and 16-bit maps, and planar YUV frames into 32-bit and 16-bit ones.
// A frame need not be converted whole: the packets of the lossless
// run-length codec say which pixels they change, and only those are written
// when the map still holds the frame before.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "host/raster/PixelMap.h"

struct AVFrame;

namespace host::movie {

// The pixels changed since some earlier frame, as one span of columns a row
// (the union of the changes, so it may hold more than changed), or the whole
// frame. Kept by a track's reader; its storage is reused from frame to frame.
class FrameChanges {
public:
    // Nothing changed, in a frame of height rows.
    void Clear(std::int32_t height);
    void MarkAll() { m_all = true; }
    bool All() const { return m_all; }
    bool None() const { return !m_all && m_top >= m_bottom; }
    // Adds [left, right) of a row inside the frame (a row outside marks the
    // whole frame); ignores empty spans.
    void Add(std::int32_t row, std::int32_t left, std::int32_t right)
    {
        if (m_all || left >= right)
            return;
        if (row < 0 || static_cast<std::size_t>(row) >= m_spans.size()) {
            m_all = true;
            return;
        }
        Span& span = m_spans[static_cast<std::size_t>(row)];
        if (span.left >= span.right) {
            span = Span{left, right};
        } else {
            span.left = std::min(span.left, left);
            span.right = std::max(span.right, right);
        }
        if (m_top >= m_bottom) {
            m_top = row;
            m_bottom = row + 1;
        } else {
            m_top = std::min(m_top, row);
            m_bottom = std::max(m_bottom, row + 1);
        }
    }
    void Merge(const FrameChanges& other);
    // Merges other, then clears it for a frame of height rows; the spans
    // move rather than copy when nothing is here yet.
    void Take(FrameChanges& other, std::int32_t height);

    // The rows [Top, Bottom) hold every change; a row's span may be empty.
    std::int32_t Top() const { return m_top; }
    std::int32_t Bottom() const { return m_bottom; }
    std::int32_t Left(std::int32_t row) const { return m_spans[static_cast<std::size_t>(row)].left; }
    std::int32_t Right(std::int32_t row) const { return m_spans[static_cast<std::size_t>(row)].right; }

private:
    struct Span {
        std::int32_t left = 0;
        std::int32_t right = 0;  // empty when right <= left
    };

    bool              m_all = true;
    std::int32_t      m_top = 0;
    std::int32_t      m_bottom = 0;
    std::vector<Span> m_spans;  // one a row
};

// Adds to changes what one packet of the lossless run-length codec changes
// in a frame of width x height pixels of depth bits (16, 24 or 32 read
// pixel by pixel; other depths, or a packet that breaks the codec's rules,
// mark the whole frame).
void AddRunLengthChanges(const std::uint8_t* data, std::size_t size, std::int32_t width, std::int32_t height,
                         std::int32_t depth, FrameChanges& changes);

// Converts the frame into the area of out, which has the frame's size: every
// pixel, or with changes (not all) only the pixels they hold. scratch keeps
// 32-bit rows between calls for the conversions that go by way of them.
// False, writing nothing, when the frame's layout or the map's format has
// no direct conversion, or the sizes differ.
[[nodiscard]] bool ConvertFrame(const AVFrame& frame, raster::PixelMap& out, const RECT& area,
                                const FrameChanges* changes, raster::PixelMap& scratch);

// Converts into the area of out, which holds the frame before it, the pixels
// one packet of the run-length codec changed, from the frame decoded from
// it, a line at a time as the packet is read. False when the packet breaks
// the codec's rules, its depth is not read pixel by pixel, or the frame's
// layout or the map's format has no direct conversion: then some of the
// pixels or none were written, and the frame is to be converted whole.
[[nodiscard]] bool ConvertRunLengthChanges(const AVFrame& frame, raster::PixelMap& out, const RECT& area,
                                           const std::uint8_t* packet, std::size_t size, std::int32_t depth);

}  // namespace host::movie
