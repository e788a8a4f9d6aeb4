#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "host/WinDefs.h"
#include "host/raster/PixelFormat.h"
#include "host/raster/PixelMemory.h"

namespace host::raster {

// Limits on a pixel map, so that sizes from files or callers cannot ask for
// absurd amounts of memory: each side and the total bytes.
inline constexpr std::int32_t  kMaxMapSide = 32767;
inline constexpr std::uint64_t kMaxMapBytes = 256ull * 1024 * 1024;
inline constexpr std::uint32_t kMaxPaletteEntries = 256;

// Pixels of one format in memory: width, height, bytes from row to row, the
// order of the rows (the first row in memory is the bottom row when
// bottom-up) and, for indexed formats, a colour table. Rows are addressed in
// picture order: row 0 is the top row whatever the memory order. Sub-byte
// pixels are packed with the leftmost pixel in the high bits. The pixels are
// owned, or borrowed from a caller that keeps them alive longer than the map.
// Not copyable (a copy would alias borrowed pixels); Clone makes an owned
// copy. Main thread only.
class PixelMap {
public:
    PixelMap() = default;
    PixelMap(PixelMap&&) noexcept;
    PixelMap& operator=(PixelMap&&) noexcept;
    PixelMap(const PixelMap&) = delete;
    PixelMap& operator=(const PixelMap&) = delete;
    ~PixelMap() = default;

    // Owned, zeroed pixels with rows filled out to align bytes (1, 2 or 4).
    // FALSE, leaving the map empty, for a side below 1 or above the limit, an
    // unknown or undefined format, or more bytes than the limit.
    [[nodiscard]] bool Create(std::int32_t width, std::int32_t height, PixelFormat format, bool bottomUp = false,
                              std::uint32_t align = 4);
    // Borrowed pixels of size bytes; FALSE when rowBytes is shorter than a
    // row or the rows do not fit in size, or as Create refuses.
    [[nodiscard]] bool Borrow(std::uint8_t* bits, std::size_t size, std::int32_t width, std::int32_t height,
                              std::uint32_t rowBytes, PixelFormat format, bool bottomUp);
    // An owned copy of the pixels and colour table.
    [[nodiscard]] PixelMap Clone() const;
    void                   Reset();

    bool          IsEmpty() const { return m_bits == nullptr; }
    std::int32_t  Width() const { return m_width; }
    std::int32_t  Height() const { return m_height; }
    std::uint32_t RowBytes() const { return m_rowBytes; }
    PixelFormat   Format() const { return m_format; }
    std::uint32_t Bits() const { return BitsPerPixel(m_format); }
    bool          IsBottomUp() const { return m_bottomUp; }
    bool          IsOwner() const { return !m_owned.Empty(); }
    RECT          Bounds() const { return RECT{0, 0, m_width, m_height}; }
    bool          Contains(std::int32_t x, std::int32_t y) const { return x >= 0 && y >= 0 && x < m_width && y < m_height; }

    std::uint8_t*       Data() { return m_bits; }
    const std::uint8_t* Data() const { return m_bits; }
    std::size_t         ByteSize() const { return m_size; }
    // The first byte of picture row y; null outside the map. Inline: the
    // pixel loops ask for it once per row.
    std::uint8_t* Row(std::int32_t y)
    {
        if (m_bits == nullptr || y < 0 || y >= m_height)
            return nullptr;
        const std::int32_t r = m_bottomUp ? m_height - 1 - y : y;
        return m_bits + static_cast<std::size_t>(r) * m_rowBytes;
    }
    const std::uint8_t* Row(std::int32_t y) const { return const_cast<PixelMap*>(this)->Row(y); }

    // The colour table of an indexed map (at most 256 entries). A new 1-bit
    // map has black and white; other indexed maps start without entries.
    const std::vector<Argb>& Palette() const { return m_palette; }
    void                     SetPalette(std::vector<Argb> palette);
    // A 1-bit map whose table is black then white (or empty): blits treat it
    // as a monochrome device bitmap.
    bool IsMonochrome() const;

    // Raw pixel values: the index, grey level or packed colour as stored
    // (24-bit pixels as byte 0 | byte 1 << 8 | byte 2 << 16). Unchecked:
    // the caller keeps the point inside.
    std::uint32_t RawAt(std::int32_t x, std::int32_t y) const;
    void          SetRawAt(std::int32_t x, std::int32_t y, std::uint32_t raw);

    // Colour of a raw value and raw value of a colour in this map's format
    // (indexed formats through the colour table, nearest entry; an index
    // past the table reads as black).
    Argb          Decode(std::uint32_t raw) const;
    std::uint32_t Encode(Argb colour) const;

    // Checked pixel access: FALSE (and black) outside the map or when empty.
    bool GetPixel(std::int32_t x, std::int32_t y, Argb& colour) const;
    bool SetPixel(std::int32_t x, std::int32_t y, Argb colour);

private:
    PixelBlock        m_owned;
    std::uint8_t*     m_bits = nullptr;
    std::size_t       m_size = 0;
    std::int32_t      m_width = 0;
    std::int32_t      m_height = 0;
    std::uint32_t     m_rowBytes = 0;
    PixelFormat       m_format = PixelFormat::Undefined;
    bool              m_bottomUp = false;
    std::vector<Argb> m_palette;
};

// Raw pixel of a row at column x for a depth of bits (1, 2, 4, 8, 16, 24, 32).
std::uint32_t ReadRaw(const std::uint8_t* row, std::int32_t x, std::uint32_t bits);
void          WriteRaw(std::uint8_t* row, std::int32_t x, std::uint32_t bits, std::uint32_t raw);
// The entry of a colour table nearest to a colour (squared RGB distance;
// the first of equals). 0 for an empty table.
std::uint32_t NearestIndex(const std::vector<Argb>& palette, Argb colour);

}  // namespace host::raster
