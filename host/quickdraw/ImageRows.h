#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "host/WinDefs.h"
#include "host/raster/PixelMap.h"
#include "host/raster/Region.h"

// Draws an image into a pixel map row by row, as its rows are decoded, so
// that no whole decoded copy of the image is kept: each source row is
// encoded once in the target's format and stored on every target row it
// lands on (nearest neighbour), inside an area. Rows must come top to
// bottom. Borrows the target for its lifetime; one thread.

namespace host {

// Source rows unpacked into pixels by picture drawing since the program
// started, over every thread: the measure of decoding work.
[[nodiscard]] std::uint64_t PictureRowsDecoded();
void                        CountPictureRowDecoded();

class ImageRowDrawer {
public:
    // srcRect (image coordinates, of an image imageWidth wide) maps onto
    // dstRect of the target; only pixels inside area are written.
    ImageRowDrawer(raster::PixelMap& target, const Region& area, const RECT& srcRect, const RECT& dstRect,
                   std::int32_t imageWidth);

    // Whether any row is still to be drawn; a caller may stop decoding.
    [[nodiscard]] bool IsDone() const { return m_nextY >= m_areaBottom; }
    // Whether source row sy lands on the target at all.
    [[nodiscard]] bool Wants(std::int32_t sy) const;

    // Colour table of indexed rows (up to 256 entries) and which entries
    // are transparent (none when skip is empty).
    void SetTable(std::span<const raster::Argb> table, std::span<const std::uint8_t> skip);
    // One row of colour indexes, one byte each, below the table's size.
    void DrawIndexRow(std::int32_t sy, std::span<const std::uint8_t> indexes);
    // One row of colours; with keyed, those of key's RGB are transparent.
    void DrawColourRow(std::int32_t sy, std::span<const raster::Argb> colours, bool keyed, raster::Argb key);

private:
    std::int32_t SourceRow(std::int32_t y) const;
    // Stores the encoded row m_raw (and m_skip when keyed) on target row y.
    void StoreRow(std::int32_t y, bool keyed);

    raster::PixelMap&              m_target;
    std::vector<RECT>              m_rects;  // of the area, in bands
    std::size_t                    m_band = 0;
    std::int32_t                   m_nextY = 0;
    std::int32_t                   m_areaBottom = 0;
    std::int32_t                   m_areaLeft = 0;
    RECT                           m_src{};
    RECT                           m_dst{};
    std::int32_t                   m_width = 0;
    bool                           m_sameWidth = false;
    std::vector<std::int32_t>      m_columns;  // source column of each area column; -1 outside the image
    std::vector<std::uint32_t>     m_raw;      // the current row in the target's format
    std::vector<std::uint8_t>      m_skip;     // the current row's transparent pixels
    std::array<std::uint32_t, 256> m_tableRaw{};
    std::array<std::uint8_t, 256>  m_tableSkip{};
    bool                           m_tableKeyed = false;
};

}  // namespace host
