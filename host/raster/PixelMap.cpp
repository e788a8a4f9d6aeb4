/*
 * Stores raster images in any of the known pixel formats and converts between raw pixel values and
 * 0xAARRGGBB colours. A map gets its pixels from Create, which allocates zeroed memory, or Borrow,
 * which points at the caller's; both reset the map first, so a failed call leaves it empty.
 * GetPixel and SetPixel check bounds, then combine raw access (ReadRaw, WriteRaw) with Decode and
 * Encode, which choose between palette, gray and direct colour. The raw routines check nothing and
 * rely on the caller for a valid position.
 */
#include "host/raster/PixelMap.h"

#include <cstring>
#include <utility>

namespace host::raster {

std::uint32_t BitsPerPixel(PixelFormat format)
{
    switch (format) {
    case PixelFormat::Indexed_1:
    case PixelFormat::Gray_1: return 1;
    case PixelFormat::Indexed_2:
    case PixelFormat::Gray_2: return 2;
    case PixelFormat::Indexed_4:
    case PixelFormat::Gray_4: return 4;
    case PixelFormat::Indexed_8:
    case PixelFormat::Gray_8: return 8;
    case PixelFormat::RGB_555_BE:
    case PixelFormat::RGB_565_BE:
    case PixelFormat::RGB_555_LE:
    case PixelFormat::RGB_565_LE: return 16;
    case PixelFormat::RGB_24:
    case PixelFormat::BGR_24: return 24;
    case PixelFormat::ARGB_32:
    case PixelFormat::ABGR_32:
    case PixelFormat::BGRA_32:
    case PixelFormat::RGBA_32: return 32;
    case PixelFormat::Undefined: return 0;
    }
    // Reached by values outside the enumeration, which a cast from a stored number can produce.
    return 0;
}

std::uint32_t BytesPerPixel(PixelFormat format)
{
    const std::uint32_t bits = BitsPerPixel(format);
    return bits == 0 ? 0 : (bits <= 8 ? 1 : bits / 8);
}

bool IsIndexed(PixelFormat format)
{
    // This test and the two after it rely on the enumerators of each family being consecutive; a
    // format added out of order would be misclassified.
    return format >= PixelFormat::Indexed_1 && format <= PixelFormat::Indexed_8;
}

bool IsGray(PixelFormat format)
{
    return format >= PixelFormat::Gray_1 && format <= PixelFormat::Gray_8;
}

bool IsDirect(PixelFormat format)
{
    return format >= PixelFormat::RGB_555_BE && format <= PixelFormat::RGBA_32;
}

bool IsKnown(PixelFormat format)
{
    // Undefined is 0 and so counts as known, which is why SizeAllowed rejects it separately.
    return static_cast<std::uint32_t>(format) < kPixelFormatCount;
}

std::uint64_t RowBytesFor(std::uint64_t width, std::uint32_t bits, std::uint32_t align)
{
    // Zero is treated as 1 to avoid dividing by zero below.
    if (align == 0)
        align = 1;
    // Bits are rounded up to whole bytes, then bytes to the alignment: 5 pixels of 24 bits take 15
    // bytes, or 16 when aligned to 4.
    const std::uint64_t bytes = (width * bits + 7) / 8;
    return (bytes + align - 1) / align * align;
}

std::uint32_t ReadRaw(const std::uint8_t* row, std::int32_t x, std::uint32_t bits)
{
    const auto ux = static_cast<std::uint32_t>(x);
    switch (bits) {
    // Below 8 bits the leftmost pixel sits in the highest bits: at 1 bit, x 10 is byte 1 shifted
    // by 5; at 4 bits, even x is the upper half.
    case 1: return (row[ux >> 3] >> (7 - (ux & 7))) & 1u;
    case 2: return (row[ux >> 2] >> (6 - 2 * (ux & 3))) & 3u;
    case 4: return (row[ux >> 1] >> ((ux & 1) != 0 ? 0 : 4)) & 15u;
    case 8: return row[ux];
    case 16: {
        // The index is widened before scaling, and the value is assembled byte by byte, so neither
        // the row's alignment nor the machine's byte order matters.
        const std::uint8_t* p = row + 2 * static_cast<std::size_t>(ux);
        return p[0] | (static_cast<std::uint32_t>(p[1]) << 8);
    }
    case 24: {
        const std::uint8_t* p = row + 3 * static_cast<std::size_t>(ux);
        return p[0] | (static_cast<std::uint32_t>(p[1]) << 8) | (static_cast<std::uint32_t>(p[2]) << 16);
    }
    case 32: {
        const std::uint8_t* p = row + 4 * static_cast<std::size_t>(ux);
        return p[0] | (static_cast<std::uint32_t>(p[1]) << 8) | (static_cast<std::uint32_t>(p[2]) << 16) |
               (static_cast<std::uint32_t>(p[3]) << 24);
    }
    default: return 0;
    }
}

void WriteRaw(std::uint8_t* row, std::int32_t x, std::uint32_t bits, std::uint32_t raw)
{
    const auto ux = static_cast<std::uint32_t>(x);
    switch (bits) {
    case 1: {
        const unsigned shift = 7 - (ux & 7);
        // The field is cleared before the masked value is merged in, so the other pixels in the
        // byte survive and excess bits of raw are dropped.
        row[ux >> 3] = static_cast<std::uint8_t>((row[ux >> 3] & ~(1u << shift)) | ((raw & 1u) << shift));
        break;
    }
    case 2: {
        const unsigned shift = 6 - 2 * (ux & 3);
        row[ux >> 2] = static_cast<std::uint8_t>((row[ux >> 2] & ~(3u << shift)) | ((raw & 3u) << shift));
        break;
    }
    case 4: {
        const unsigned shift = (ux & 1) != 0 ? 0 : 4;
        row[ux >> 1] = static_cast<std::uint8_t>((row[ux >> 1] & ~(15u << shift)) | ((raw & 15u) << shift));
        break;
    }
    case 8: row[ux] = static_cast<std::uint8_t>(raw); break;
    case 16:
    case 24:
    case 32: {
        // Little-endian, one byte per eight bits.
        const std::size_t bytes = bits / 8;
        std::uint8_t*     p = row + bytes * static_cast<std::size_t>(ux);
        for (std::size_t i = 0; i < bytes; ++i)
            p[i] = static_cast<std::uint8_t>(raw >> (8 * i));
        break;
    }
    default: break;
    }
}

// Compares squared distances over red, green and blue, ignoring alpha. Ties go to the lowest
// index, and an empty palette yields 0.
std::uint32_t NearestIndex(const std::vector<Argb>& palette, Argb colour)
{
    std::uint32_t best = 0;
    std::uint32_t bestDistance = 0xFFFFFFFFu;
    for (std::uint32_t i = 0; i < palette.size(); ++i) {
        const int           dr = static_cast<int>(RedOf(palette[i])) - static_cast<int>(RedOf(colour));
        const int           dg = static_cast<int>(GreenOf(palette[i])) - static_cast<int>(GreenOf(colour));
        const int           db = static_cast<int>(BlueOf(palette[i])) - static_cast<int>(BlueOf(colour));
        // At most 3 * 255 * 255 = 195075, so neither the int sum nor the comparison can overflow.
        const std::uint32_t distance = static_cast<std::uint32_t>(dr * dr + dg * dg + db * db);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = i;
            if (distance == 0)
                break;
        }
    }
    return best;
}

PixelMap::PixelMap(PixelMap&& other) noexcept
{
    *this = std::move(other);
}

PixelMap& PixelMap::operator=(PixelMap&& other) noexcept
{
    if (this != &other) {
        m_owned = std::move(other.m_owned);
        // Pixels are not copied: the pointer is taken over along with the owning block, or alone
        // when the memory is borrowed.
        m_bits = other.m_bits;
        m_size = other.m_size;
        m_width = other.m_width;
        m_height = other.m_height;
        m_rowBytes = other.m_rowBytes;
        m_format = other.m_format;
        m_bottomUp = other.m_bottomUp;
        m_palette = std::move(other.m_palette);
        other.m_bits = nullptr;
        // Leaves the source a valid empty map, with no size or format describing pixels it no
        // longer has.
        other.Reset();
    }
    return *this;
}

namespace {

bool SizeAllowed(std::int32_t width, std::int32_t height, PixelFormat format)
{
    return width >= 1 && height >= 1 && width <= kMaxMapSide && height <= kMaxMapSide &&
           format != PixelFormat::Undefined && IsKnown(format);
}

std::vector<Argb> DefaultPalette(PixelFormat format)
{
    // Entry 0 is black and entry 1 white, which IsMonochrome recognises. Other indexed formats
    // start without a palette, so their pixels decode to black until SetPalette is called.
    if (format == PixelFormat::Indexed_1)
        return {0x00000000u, 0x00FFFFFFu};
    return {};
}

}  // namespace

bool PixelMap::Create(std::int32_t width, std::int32_t height, PixelFormat format, bool bottomUp, std::uint32_t align)
{
    Reset();
    if (!SizeAllowed(width, height, format) || (align != 1 && align != 2 && align != 4))
        return false;
    const std::uint64_t rowBytes = RowBytesFor(static_cast<std::uint64_t>(width), BitsPerPixel(format), align);
    const std::uint64_t total = rowBytes * static_cast<std::uint64_t>(height);
    // The total is computed in 64 bits and checked before anything is allocated or narrowed to the
    // fields' types.
    if (total > kMaxMapBytes)
        return false;
    m_owned = PixelBlock::Zeroed(static_cast<std::size_t>(total));
    m_bits = m_owned.Data();
    m_size = static_cast<std::size_t>(total);
    m_width = width;
    m_height = height;
    m_rowBytes = static_cast<std::uint32_t>(rowBytes);
    m_format = format;
    m_bottomUp = bottomUp;
    m_palette = DefaultPalette(format);
    return true;
}

// The caller keeps ownership, so the memory must outlive this map and any map it is moved into.
bool PixelMap::Borrow(std::uint8_t* bits, std::size_t size, std::int32_t width, std::int32_t height,
                      std::uint32_t rowBytes, PixelFormat format, bool bottomUp)
{
    Reset();
    if (bits == nullptr || !SizeAllowed(width, height, format))
        return false;
    const std::uint64_t needRow = RowBytesFor(static_cast<std::uint64_t>(width), BitsPerPixel(format), 1);
    // The last row needs only its pixels, not its padding: 10 pixels of 24 bits in 32-byte rows, 3
    // high, need 2 * 32 + 30 = 94 bytes.
    const std::uint64_t total = static_cast<std::uint64_t>(rowBytes) * static_cast<std::uint64_t>(height - 1) + needRow;
    if (rowBytes < needRow || total > size)
        return false;
    m_bits = bits;
    m_size = size;
    m_width = width;
    m_height = height;
    m_rowBytes = rowBytes;
    m_format = format;
    m_bottomUp = bottomUp;
    m_palette = DefaultPalette(format);
    return true;
}

PixelMap PixelMap::Clone() const
{
    PixelMap copy;
    if (IsEmpty())
        return copy;
    // The copy owns its pixels even when this map only borrows them, so it may outlive the
    // original memory.
    copy.m_owned = PixelBlock::CopyOf(m_bits, m_size);
    copy.m_bits = copy.m_owned.Data();
    copy.m_size = m_size;
    copy.m_width = m_width;
    copy.m_height = m_height;
    copy.m_rowBytes = m_rowBytes;
    copy.m_format = m_format;
    copy.m_bottomUp = m_bottomUp;
    copy.m_palette = m_palette;
    return copy;
}

void PixelMap::Reset()
{
    m_owned.Free();
    m_bits = nullptr;
    m_size = 0;
    m_width = 0;
    m_height = 0;
    m_rowBytes = 0;
    m_format = PixelFormat::Undefined;
    m_bottomUp = false;
    m_palette.clear();
}

void PixelMap::SetPalette(std::vector<Argb> palette)
{
    // Surplus entries are cut off rather than refused, and the size is not matched to the format:
    // Decode treats indices beyond the end as black.
    if (palette.size() > kMaxPaletteEntries)
        palette.resize(kMaxPaletteEntries);
    m_palette = std::move(palette);
}

bool PixelMap::IsMonochrome() const
{
    if (m_format != PixelFormat::Indexed_1)
        return false;
    // Order matters: a white-then-black palette does not count. Alpha is ignored.
    return m_palette.empty() ||
           (m_palette.size() == 2 && SameRgb(m_palette[0], 0) && SameRgb(m_palette[1], 0x00FFFFFFu));
}

std::uint32_t PixelMap::RawAt(std::int32_t x, std::int32_t y) const
{
    return ReadRaw(Row(y), x, Bits());
}

void PixelMap::SetRawAt(std::int32_t x, std::int32_t y, std::uint32_t raw)
{
    WriteRaw(Row(y), x, Bits(), raw);
}

// Colours from palette and gray formats come back with alpha 0.
Argb PixelMap::Decode(std::uint32_t raw) const
{
    if (IsIndexed(m_format)) {
        if (m_format == PixelFormat::Indexed_1 && m_palette.empty())
            return raw != 0 ? 0x00FFFFFFu : 0;
        return raw < m_palette.size() ? (m_palette[raw] & 0x00FFFFFFu) : 0;
    }
    if (IsGray(m_format)) {
        const std::uint32_t top = (1u << Bits()) - 1;
        // Stretches the level to the full byte: at 4 bits top is 15, so raw 7 becomes 7 * 255 / 15
        // = 119.
        const std::uint32_t level = (raw & top) * 255 / top;
        return MakeArgb(0, level, level, level);
    }
    return DecodeDirect(m_format, raw);
}

std::uint32_t PixelMap::Encode(Argb colour) const
{
    if (IsIndexed(m_format)) {
        // Without a palette, a channel sum of 384 divides black from white: gray 128 gives exactly
        // 384 and becomes 1, gray 127 gives 381 and becomes 0.
        if (m_format == PixelFormat::Indexed_1 && m_palette.empty())
            return (RedOf(colour) + GreenOf(colour) + BlueOf(colour)) >= 384 ? 1 : 0;
        return NearestIndex(m_palette, colour);
    }
    if (IsGray(m_format)) {
        const std::uint32_t top = (1u << Bits()) - 1;
        const std::uint32_t luma = (RedOf(colour) * 30 + GreenOf(colour) * 59 + BlueOf(colour) * 11) / 100;
        // Adding 127 rounds to the nearest level. Pure red has luma 76, which at 4 bits gives (76
        // * 15 + 127) / 255 = 4.
        return (luma * top + 127) / 255;
    }
    return EncodeDirect(m_format, colour);
}

bool PixelMap::GetPixel(std::int32_t x, std::int32_t y, Argb& colour) const
{
    // Set first, so the caller gets 0 rather than an old value when the call fails.
    colour = 0;
    if (IsEmpty() || !Contains(x, y))
        return false;
    colour = Decode(RawAt(x, y));
    return true;
}

bool PixelMap::SetPixel(std::int32_t x, std::int32_t y, Argb colour)
{
    if (IsEmpty() || !Contains(x, y))
        return false;
    // The colour is reduced to what the format can hold, so GetPixel may return a different one
    // afterwards.
    SetRawAt(x, y, Encode(colour));
    return true;
}

}  // namespace host::raster
