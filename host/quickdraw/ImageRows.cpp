/*
 * Turns decoded image rows into stored target pixels, doing the colour conversion once per source
 * row however many target rows show it. The constructor works out the column mapping and the range
 * of target rows. Each draw call then asks Wants, fills m_raw with target-format values and m_skip
 * with transparency, and walks m_nextY down the target, calling StoreRow for the rows that match.
 * m_nextY and m_band only move forward, so source rows have to arrive in rising order, and
 * SetTable has to come before the index rows that use it.
 */
#include "host/quickdraw/ImageRows.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstring>
#include <type_traits>

#include "host/quickdraw/QuickDrawServices.h"
#include "host/IntMath.h"

namespace host {
namespace {

using raster::Argb;
using raster::PixelFormat;

// Colours as the target stores them, the same values as PixelMap::Encode.
void EncodeLine(const raster::PixelMap& target, std::span<const Argb> colours, std::uint32_t* out)
{
    const PixelFormat format = target.Format();
    const std::size_t n = colours.size();
    switch (format) {
    case PixelFormat::BGRA_32: std::copy(colours.begin(), colours.end(), out); return;
    case PixelFormat::RGB_565_LE:
    case PixelFormat::RGB_565_BE:
        for (std::size_t i = 0; i < n; ++i)
            out[i] = raster::Pack565(colours[i]);
        return;
    case PixelFormat::RGB_555_LE:
    case PixelFormat::RGB_555_BE:
        for (std::size_t i = 0; i < n; ++i)
            out[i] = raster::Pack555(colours[i]);
        return;
    default: break;
    }
    if (raster::IsDirect(format)) {
        for (std::size_t i = 0; i < n; ++i)
            out[i] = raster::EncodeDirect(format, colours[i]);
        return;
    }
    // Indexed and grey targets search their table: runs of one colour ask once.
    for (std::size_t i = 0; i < n; ++i)
        out[i] = (i > 0 && colours[i] == colours[i - 1]) ? out[i - 1] : target.Encode(colours[i]);
}

// Stores one raw pixel of a target of Bits bits per pixel, little-endian as
// the pixel map keeps them.
template <std::uint32_t Bits>
void Put(std::uint8_t* row, std::int32_t x, std::uint32_t raw)
{
    if constexpr (Bits == 32 || Bits == 24 || Bits == 16 || Bits == 8) {
        std::uint8_t* p = row + static_cast<std::size_t>(x) * (Bits / 8);
        for (std::uint32_t i = 0; i < Bits / 8; ++i)
            p[i] = static_cast<std::uint8_t>(raw >> (8 * i));
    } else {
        raster::WriteRaw(row, x, Bits, raw);
    }
}

// Calls body with the target's bits per pixel as a constant.
template <typename Body>
void WithBits(std::uint32_t bits, Body&& body)
{
    switch (bits) {
    case 32: body(std::integral_constant<std::uint32_t, 32>{}); break;
    case 24: body(std::integral_constant<std::uint32_t, 24>{}); break;
    case 16: body(std::integral_constant<std::uint32_t, 16>{}); break;
    case 8: body(std::integral_constant<std::uint32_t, 8>{}); break;
    case 4: body(std::integral_constant<std::uint32_t, 4>{}); break;
    case 2: body(std::integral_constant<std::uint32_t, 2>{}); break;
    case 1: body(std::integral_constant<std::uint32_t, 1>{}); break;
    default: break;
    }
}

}  // namespace

std::uint64_t PictureRowsDecoded()
{
    return GetQuickDrawServices().rowsDecoded.load(std::memory_order_relaxed);
}

void CountPictureRowDecoded()
{
    // Relaxed order is enough because the counter only has to add up across threads; no other data
    // is published through it.
    GetQuickDrawServices().rowsDecoded.fetch_add(1, std::memory_order_relaxed);
}

// Area is in target pixel coordinates, and its columns are used without a check against the
// target's width, so it has to lie within the target.
ImageRowDrawer::ImageRowDrawer(raster::PixelMap& target, const Region& area, const RECT& srcRect,
                               const RECT& dstRect, std::int32_t imageWidth)
    : m_target(target), m_rects(area.Rects()), m_src(srcRect), m_dst(dstRect), m_width(imageWidth)
{
    // Widened to 64 bits because the difference of two far-apart 32-bit edges can overflow.
    const std::int64_t sw = std::int64_t{srcRect.right} - srcRect.left, sh = std::int64_t{srcRect.bottom} - srcRect.top;
    const std::int64_t dw = std::int64_t{dstRect.right} - dstRect.left, dh = std::int64_t{dstRect.bottom} - dstRect.top;
    if (m_rects.empty() || target.IsEmpty() || sw <= 0 || sh <= 0 || dw <= 0 || dh <= 0 || imageWidth <= 0)
        return;  // nothing to draw: IsDone from the start
    std::int32_t right = m_rects.front().right;
    m_areaLeft = m_rects.front().left;
    m_nextY = m_rects.front().top;
    // Rectangles may differ in their left and right edges, so the column map has to span the
    // outermost ones.
    for (const RECT& r : m_rects) {
        m_areaLeft = std::min(m_areaLeft, r.left);
        right = std::max(right, r.right);
        m_areaBottom = std::max(m_areaBottom, r.bottom);
    }
    m_sameWidth = sw == dw;
    if (!m_sameWidth) {
        m_columns.resize(static_cast<std::size_t>(right - m_areaLeft));
        // With a source 4 wide drawn 8 wide from 0, target column 3 takes source column 3 * 4 / 8
        // = 1. At equal widths the map stays empty and StoreRow uses a fixed shift.
        for (std::int32_t x = m_areaLeft; x < right; ++x) {
            const std::int64_t sx = srcRect.left + FloorDiv((std::int64_t{x} - dstRect.left) * sw, dw);
            m_columns[static_cast<std::size_t>(x - m_areaLeft)] =
                sx >= 0 && sx < imageWidth ? static_cast<std::int32_t>(sx) : -1;
        }
    }
    m_raw.resize(static_cast<std::size_t>(imageWidth));
}

// With 2 source rows on 4 target rows, rows 0 and 1 give 0, rows 2 and 3 give 1. The division by
// dh relies on the constructor having refused empty rectangles; callers only get here while
// m_nextY is above m_areaBottom.
std::int32_t ImageRowDrawer::SourceRow(std::int32_t y) const
{
    const std::int64_t sh = std::int64_t{m_src.bottom} - m_src.top, dh = std::int64_t{m_dst.bottom} - m_dst.top;
    const std::int64_t sy = m_src.top + FloorDiv((std::int64_t{y} - m_dst.top) * sh, dh);
    // Clamping keeps extreme results in order, where a plain narrowing could wrap and break the
    // rising sequence Wants depends on.
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(sy, INT32_MIN, INT32_MAX));
}

// Leaves m_nextY alone, so asking is free of side effects. With 4 source rows on 2 target rows,
// the target shows rows 0 and 2, and Wants(1) is false.
bool ImageRowDrawer::Wants(std::int32_t sy) const
{
    // Target rows map to source rows in order, so the first row not drawn
    // yet that maps to sy or beyond decides.
    for (std::int32_t y = m_nextY; y < m_areaBottom; ++y) {
        const std::int32_t s = SourceRow(y);
        if (s >= sy)
            return s == sy;
    }
    return false;
}

void ImageRowDrawer::SetTable(std::span<const Argb> table, std::span<const std::uint8_t> skip)
{
    const std::size_t n = std::min(table.size(), m_tableRaw.size());
    // Entries beyond a short table become raw 0 and not transparent, so nothing lingers from an
    // earlier table.
    m_tableRaw.fill(0);
    m_tableSkip.fill(0);
    EncodeLine(m_target, table.first(n), m_tableRaw.data());
    m_tableKeyed = !skip.empty();
    std::copy_n(skip.begin(), std::min(skip.size(), m_tableSkip.size()), m_tableSkip.begin());
}

void ImageRowDrawer::DrawIndexRow(std::int32_t sy, std::span<const std::uint8_t> indexes)
{
    if (!Wants(sy))
        return;
    const std::size_t n = std::min(indexes.size(), m_raw.size());
    for (std::size_t x = 0; x < n; ++x)
        m_raw[x] = m_tableRaw[indexes[x]];
    if (m_tableKeyed) {
        m_skip.resize(m_raw.size());
        for (std::size_t x = 0; x < n; ++x)
            m_skip[x] = m_tableSkip[indexes[x]];
    }
    // Enlarging stores one source row on several target rows. Target rows whose source row is
    // already past are stepped over and keep their pixels.
    while (m_nextY < m_areaBottom && SourceRow(m_nextY) <= sy) {
        if (SourceRow(m_nextY) == sy)
            StoreRow(m_nextY, m_tableKeyed);
        ++m_nextY;
    }
}

void ImageRowDrawer::DrawColourRow(std::int32_t sy, std::span<const Argb> colours, bool keyed, Argb key)
{
    if (!Wants(sy))
        return;
    const std::span<const Argb> row = colours.first(std::min(colours.size(), m_raw.size()));
    EncodeLine(m_target, row, m_raw.data());
    if (keyed) {
        m_skip.resize(m_raw.size());
        // The key is compared with the colours before encoding, so two colours that merge in a
        // 16-bit target are still told apart.
        for (std::size_t x = 0; x < row.size(); ++x)
            m_skip[x] = raster::SameRgb(row[x], key) ? 1 : 0;
    }
    while (m_nextY < m_areaBottom && SourceRow(m_nextY) <= sy) {
        if (SourceRow(m_nextY) == sy)
            StoreRow(m_nextY, keyed);
        ++m_nextY;
    }
}

void ImageRowDrawer::StoreRow(std::int32_t y, bool keyed)
{
    // Since y never decreases, bands that end at or above it are dropped for good, and the loop
    // below stops at the first rectangle starting under y.
    while (m_band < m_rects.size() && m_rects[m_band].bottom <= y)
        ++m_band;
    std::uint8_t* row = m_target.Row(y);
    if (row == nullptr)
        return;
    const std::uint32_t* raw = m_raw.data();
    const std::uint8_t*  skip = keyed ? m_skip.data() : nullptr;
    // Source column is x + shift. With m_src.left 10, m_dst.left 4 and an image 20 wide, shift is
    // 6 and x is kept within -6 to 13.
    const std::int64_t   shift = std::int64_t{m_src.left} - m_dst.left;
    for (std::size_t i = m_band; i < m_rects.size() && m_rects[i].top <= y; ++i) {
        const RECT& r = m_rects[i];
        WithBits(m_target.Bits(), [&](auto bits) {
            constexpr std::uint32_t kBits = decltype(bits)::value;
            if (!m_sameWidth) {
                for (std::int32_t x = r.left; x < r.right; ++x) {
                    const std::int32_t sx = m_columns[static_cast<std::size_t>(x - m_areaLeft)];
                    if (sx >= 0 && (skip == nullptr || skip[sx] == 0))
                        Put<kBits>(row, x, raw[sx]);
                }
                // Leaves the lambda only; the loop goes on to the next rectangle.
                return;
            }
            // Same width: a straight run of source columns, trimmed to the image.
            const std::int64_t x0 = std::max<std::int64_t>(r.left, -shift);
            const std::int64_t x1 = std::min<std::int64_t>(r.right, m_width - shift);
            if (x0 >= x1)
                return;
            const std::uint32_t* from = raw + (x0 + shift);
            const auto           n = static_cast<std::size_t>(x1 - x0);
            // On a little-endian host the raw words already have the stored byte layout, so an
            // unkeyed run can be copied whole.
            if constexpr (kBits == 32 && std::endian::native == std::endian::little) {
                if (skip == nullptr) {
                    std::memcpy(row + x0 * 4, from, n * 4);
                    return;
                }
            }
            if constexpr (kBits == 16 && std::endian::native == std::endian::little) {
                if (skip == nullptr) {
                    std::uint8_t* out = row + x0 * 2;
                    for (std::size_t k = 0; k < n; ++k) {
                        const auto word = static_cast<std::uint16_t>(from[k]);
                        std::memcpy(out + k * 2, &word, 2);
                    }
                    return;
                }
            }
            const std::uint8_t* skipFrom = skip != nullptr ? skip + (x0 + shift) : nullptr;
            for (std::size_t k = 0; k < n; ++k)
                if (skipFrom == nullptr || skipFrom[k] == 0)
                    Put<kBits>(row, static_cast<std::int32_t>(x0 + static_cast<std::int64_t>(k)), from[k]);
        });
    }
}

}  // namespace host
