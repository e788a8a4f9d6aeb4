#include "host/raster/Blit.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstring>
#include <type_traits>
#include <cwchar>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "host/raster/BlitLevel.h"
#include "host/IntMath.h"

namespace host::raster {

std::uint32_t ApplyRop3(std::uint8_t rop, std::uint32_t p, std::uint32_t s, std::uint32_t d)
{
    switch (rop) {
    case kRopBlack: return 0;
    case kRopNotSrcCopy: return ~s;
    case kRopDstInvert: return ~d;
    case kRopPatInvert: return p ^ d;
    case kRopSrcInvert: return s ^ d;
    case kRopSrcAnd: return s & d;
    case kRopDest: return d;
    case kRopSrcCopy: return s;
    case kRopSrcPaint: return s | d;
    case kRopPatCopy: return p;
    case kRopWhite: return 0xFFFFFFFFu;
    default: break;
    }
    std::uint32_t result = 0;
    for (unsigned i = 0; i < 8; ++i) {
        if (((rop >> i) & 1u) != 0)
            result |= ((i & 4u) != 0 ? p : ~p) & ((i & 2u) != 0 ? s : ~s) & ((i & 1u) != 0 ? d : ~d);
    }
    return result;
}

namespace {

std::uint32_t RawMask(std::uint32_t bits)
{
    return bits >= 32 ? 0xFFFFFFFFu : (1u << bits) - 1;
}

// Turns stored values of one map into stored values of another by the rules
// at the top of Blit.h.
class Translator {
public:
    Translator() = default;
    Translator(const PixelMap& from, const PixelMap& to, Argb fromBackground, const BlitColours& colours)
        : m_from(&from), m_to(&to)
    {
        const PixelFormat fromFormat = from.Format();
        const PixelFormat toFormat = to.Format();
        if (fromFormat == toFormat && (IsDirect(fromFormat) || fromFormat == PixelFormat::Indexed_1 || !to.IsMonochrome())) {
            m_mode = Mode::Identity;
        } else if (from.IsMonochrome() && toFormat != PixelFormat::Indexed_1) {
            m_mode = Mode::Table;
            m_table.assign(kTableSize, 0);
            m_table[0] = to.Encode(colours.destText);
            m_table[1] = to.Encode(colours.destBackground);
        } else if (to.IsMonochrome() && fromFormat != PixelFormat::Indexed_1) {
            m_mode = Mode::ToMono;
            m_key = from.Decode(from.Encode(fromBackground));
            if (IsDirect(fromFormat)) {
                m_mode = Mode::ToMonoDirect;
                m_rgbMask = EncodeDirect(fromFormat, 0x00FFFFFFu);
                m_keyRaw = from.Encode(fromBackground) & m_rgbMask;
            }
        } else if (from.Bits() <= 8) {
            m_mode = Mode::Table;
            m_table.assign(kTableSize, 0);
            const std::uint32_t count = 1u << from.Bits();
            for (std::uint32_t i = 0; i < count; ++i)
                m_table[i] = to.Encode(from.Decode(i));
        } else if (IsDirect(toFormat)) {
            m_mode = Mode::Direct;
        } else {
            m_mode = Mode::Generic;
        }
    }

    bool IsIdentity() const { return m_mode == Mode::Identity; }
    bool IsToMonoDirect() const { return m_mode == Mode::ToMonoDirect; }
    bool IsDirectPair() const { return m_mode == Mode::Direct || (m_mode == Mode::Identity && IsDirect(m_from->Format())); }

    std::uint32_t operator()(std::uint32_t raw)
    {
        switch (m_mode) {
        case Mode::Identity: return raw;
        case Mode::Table: return m_table[raw & 0xFFu];
        case Mode::ToMono: return SameRgb(m_from->Decode(raw), m_key) ? 1u : 0u;
        case Mode::ToMonoDirect: return (raw & m_rgbMask) == m_keyRaw ? 1u : 0u;
        case Mode::Direct: return EncodeDirect(m_to->Format(), DecodeDirect(m_from->Format(), raw));
        case Mode::Generic:
            if (!m_haveLast || raw != m_lastRaw) {
                m_lastRaw = raw;
                m_lastOut = m_to->Encode(m_from->Decode(raw));
                m_haveLast = true;
            }
            return m_lastOut;
        }
        return 0;
    }

private:
    enum class Mode { Identity,
                      Table,
                      ToMono,
                      ToMonoDirect,
                      Direct,
                      Generic };
    // The entries of a table: every value of a source of up to 8 bits.
    static constexpr std::size_t kTableSize = 256;

    const PixelMap* m_from = nullptr;
    const PixelMap* m_to = nullptr;
    Mode            m_mode = Mode::Identity;
    // Made only in the table modes, so that the common copies neither clear
    // nor move it on every blit.
    std::vector<std::uint32_t> m_table;
    Argb                       m_key = 0;
    std::uint32_t              m_rgbMask = 0;
    std::uint32_t              m_keyRaw = 0;
    bool                       m_haveLast = false;
    std::uint32_t              m_lastRaw = 0;
    std::uint32_t              m_lastOut = 0;
};

// The stored pattern value at each destination pixel.
class PatternSource {
public:
    PatternSource(const Pattern& pattern, const PixelMap& dst, const BlitColours& colours)
        : m_pattern(pattern)
    {
        if (pattern.kind == Pattern::Kind::Solid)
            m_solid = dst.Encode(pattern.colour);
        else if (pattern.kind == Pattern::Kind::Map && pattern.map != nullptr && !pattern.map->IsEmpty()) {
            m_translator = Translator(*pattern.map, dst, colours.destBackground, colours);
            m_hasMap = true;
        }
    }
    bool IsUsable() const
    {
        return m_pattern.kind == Pattern::Kind::Solid || m_hasMap;
    }
    std::uint32_t At(std::int32_t x, std::int32_t y)
    {
        if (!m_hasMap)
            return m_solid;
        const PixelMap&    map = *m_pattern.map;
        const std::int32_t px = ((x % map.Width()) + map.Width()) % map.Width();
        const std::int32_t py = ((y % map.Height()) + map.Height()) % map.Height();
        return m_translator(map.RawAt(px, py));
    }

private:
    const Pattern& m_pattern;
    std::uint32_t  m_solid = 0;
    bool           m_hasMap = false;
    Translator     m_translator;
};

RECT Intersect(const RECT& a, const RECT& b)
{
    return IntersectRect(a, b);
}

// Where a map lies when its pixel (0, 0) goes to origin + offset. The
// coordinates are added in 64 bits and brought back into 32 bits, so that
// rectangles near the limits of the range cannot overflow.
RECT Placed(const RECT& origin, std::int32_t offsetX, std::int32_t offsetY, const PixelMap& map)
{
    const std::int64_t left = static_cast<std::int64_t>(origin.left) - offsetX;
    const std::int64_t top = static_cast<std::int64_t>(origin.top) - offsetY;
    return RECT{Clamp32(left), Clamp32(top), Clamp32(left + map.Width()), Clamp32(top + map.Height())};
}

// The source coordinate of a destination coordinate in a copy of equal
// sizes; -1 (outside every map) when it does not fit in 32 bits.
std::int32_t Across(std::int32_t at, std::int32_t dstStart, std::int32_t srcStart)
{
    const std::int64_t v = static_cast<std::int64_t>(at) - dstStart + srcStart;
    return v < INT32_MIN || v > INT32_MAX ? -1 : static_cast<std::int32_t>(v);
}

// Copies the rows of r in one go when they span both maps whole and each
// map keeps them as one unpadded block in the same order, with the source's
// rows from sy on; false (nothing copied) otherwise.
bool CopyBlock(PixelMap& dst, const PixelMap& src, const RECT& r, std::int32_t sx, std::int32_t sy)
{
    const std::int64_t rows = static_cast<std::int64_t>(r.bottom) - r.top;
    const auto         rowBytes = static_cast<std::uint64_t>(dst.Width()) * (dst.Bits() / 8);
    if (r.left != 0 || sx != 0 || r.right != dst.Width() || src.Width() != dst.Width() || src.Bits() != dst.Bits() ||
        dst.RowBytes() != rowBytes || src.RowBytes() != rowBytes || src.IsBottomUp() != dst.IsBottomUp() || sy < 0 ||
        sy + rows > src.Height())
        return false;
    // The lowest address holds the top row, or the bottom row of bottom-up maps.
    const std::int32_t dstFirst = dst.IsBottomUp() ? r.bottom - 1 : r.top;
    const auto         srcFirst = static_cast<std::int32_t>(dst.IsBottomUp() ? sy + rows - 1 : sy);
    std::memcpy(dst.Row(dstFirst), src.Row(srcFirst), static_cast<std::size_t>(rowBytes * static_cast<std::uint64_t>(rows)));
    return true;
}

// Copies the rows of r from the source's (sx, sy) on, both maps of one
// depth of whole bytes: one block when the rows lie end to end in both
// maps, else a row at a time, stepping by the maps' row strides; false
// (nothing copied) when the area is not wholly inside both maps.
bool CopyRows(PixelMap& dst, const PixelMap& src, const RECT& r, std::int32_t sx, std::int32_t sy)
{
    if (CopyBlock(dst, src, r, sx, sy))
        return true;
    const std::int64_t rows = static_cast<std::int64_t>(r.bottom) - r.top;
    const std::int64_t columns = static_cast<std::int64_t>(r.right) - r.left;
    if (rows <= 0 || columns <= 0 || r.left < 0 || r.top < 0 || r.right > dst.Width() || r.bottom > dst.Height() ||
        sx < 0 || sy < 0 || sx + columns > src.Width() || sy + rows > src.Height() || src.Bits() != dst.Bits())
        return false;
    const std::size_t   bytes = dst.Bits() / 8;
    const std::size_t   width = static_cast<std::size_t>(r.right - r.left) * bytes;
    const std::int64_t  dstStep = dst.IsBottomUp() ? -static_cast<std::int64_t>(dst.RowBytes()) : dst.RowBytes();
    const std::int64_t  srcStep = src.IsBottomUp() ? -static_cast<std::int64_t>(src.RowBytes()) : src.RowBytes();
    std::uint8_t*       d = dst.Row(r.top) + static_cast<std::size_t>(r.left) * bytes;
    const std::uint8_t* s = src.Row(sy) + static_cast<std::size_t>(sx) * bytes;
    for (std::int32_t y = r.top; y < r.bottom; ++y, d += dstStep, s += srcStep)
        std::memcpy(d, s, width);
    return true;
}

// The destination rectangles a blit may touch: the target within the map,
// cut by each clip rectangle.
std::vector<RECT> TargetRects(const RECT& target, const PixelMap& dst, const ClipRects* clip)
{
    std::vector<RECT> out;
    const RECT        inMap = Intersect(target, dst.Bounds());
    if (IsEmptyRect(inMap))
        return out;
    if (clip == nullptr) {
        out.push_back(inMap);
        return out;
    }
    for (const RECT& c : *clip) {
        const RECT r = Intersect(inMap, c);
        if (!IsEmptyRect(r))
            out.push_back(r);
    }
    return out;
}

// Source column of a destination column in a stretch: the source pixel under
// the destination pixel's centre.
std::int64_t StretchMap(std::int64_t offset, std::int64_t srcExtent, std::int64_t dstExtent)
{
    return ((2 * offset + 1) * srcExtent) / (2 * dstExtent);
}

// Rewrites n little-endian 16-bit pixels through map.
template <class Map>
void MapWords(const std::uint8_t* src, std::uint8_t* dst, std::size_t n, Map map)
{
    for (std::size_t i = 0; i < n; ++i, src += 2, dst += 2) {
        const std::uint32_t out = map(src[0] | (static_cast<std::uint32_t>(src[1]) << 8));
        dst[0] = static_cast<std::uint8_t>(out);
        dst[1] = static_cast<std::uint8_t>(out >> 8);
    }
}

// Bytes of one pixel of a direct-colour format; 0 for the others.
constexpr std::uint32_t DirectBytes(PixelFormat format)
{
    switch (format) {
    case PixelFormat::RGB_555_BE:
    case PixelFormat::RGB_565_BE:
    case PixelFormat::RGB_555_LE:
    case PixelFormat::RGB_565_LE: return 2;
    case PixelFormat::RGB_24:
    case PixelFormat::BGR_24: return 3;
    case PixelFormat::ARGB_32:
    case PixelFormat::ABGR_32:
    case PixelFormat::BGRA_32:
    case PixelFormat::RGBA_32: return 4;
    default: return 0;
    }
}

// A raw value of Bytes little-endian bytes, as ReadRaw and WriteRaw store it.
template <std::uint32_t Bytes>
std::uint32_t LoadRaw(const std::uint8_t* p)
{
    std::uint32_t raw = 0;
    for (std::uint32_t i = 0; i < Bytes; ++i)
        raw |= static_cast<std::uint32_t>(p[i]) << (8 * i);
    return raw;
}

template <std::uint32_t Bytes>
void StoreRaw(std::uint8_t* p, std::uint32_t raw)
{
    for (std::uint32_t i = 0; i < Bytes; ++i)
        p[i] = static_cast<std::uint8_t>(raw >> (8 * i));
}

// Row loops for one format known at compile time, so that the layout's
// switch folds away and the loop body is straight code.
template <PixelFormat F>
void DecodeRowAs(const std::uint8_t* src, Argb* colours, std::size_t n)
{
    constexpr std::uint32_t bytes = DirectBytes(F);
    for (std::size_t i = 0; i < n; ++i)
        colours[i] = DecodeDirect(F, LoadRaw<bytes>(src + i * bytes));
}

template <PixelFormat F>
void EncodeRowAs(const Argb* colours, std::uint8_t* dst, std::size_t n)
{
    constexpr std::uint32_t bytes = DirectBytes(F);
    for (std::size_t i = 0; i < n; ++i)
        StoreRaw<bytes>(dst + i * bytes, EncodeDirect(F, colours[i]));
}

// Calls fn with a direct-colour format as a type (the big- and
// little-endian 16-bit names share a layout); false for other formats.
template <class Fn>
bool WithDirectFormat(PixelFormat format, Fn fn)
{
    using F = PixelFormat;
    switch (format) {
    case F::RGB_555_BE:
    case F::RGB_555_LE: fn(std::integral_constant<F, F::RGB_555_LE>{}); return true;
    case F::RGB_565_BE:
    case F::RGB_565_LE: fn(std::integral_constant<F, F::RGB_565_LE>{}); return true;
    case F::RGB_24: fn(std::integral_constant<F, F::RGB_24>{}); return true;
    case F::BGR_24: fn(std::integral_constant<F, F::BGR_24>{}); return true;
    case F::ARGB_32: fn(std::integral_constant<F, F::ARGB_32>{}); return true;
    case F::ABGR_32: fn(std::integral_constant<F, F::ABGR_32>{}); return true;
    case F::BGRA_32: fn(std::integral_constant<F, F::BGRA_32>{}); return true;
    case F::RGBA_32: fn(std::integral_constant<F, F::RGBA_32>{}); return true;
    default: return false;
    }
}

// n pixels of Bytes bytes set to one value. Whole words go one per pixel,
// a loop the compiler turns into wide stores; three-byte pixels go by a
// block of 16 pixels built once and stored by copies of a fixed size.
template <std::uint32_t Bytes>
void FillWords(std::uint8_t* p, std::size_t n, std::uint32_t raw)
{
    if constexpr (Bytes != 3 && std::endian::native == std::endian::little) {
        // Whole words, stored in the order StoreRaw gives on this machine.
        using Word = std::conditional_t<Bytes == 2, std::uint16_t, std::uint32_t>;
        const auto word = static_cast<Word>(raw);
        for (std::size_t i = 0; i < n; ++i)
            std::memcpy(p + i * Bytes, &word, Bytes);
    } else {
        constexpr std::size_t                     kPixels = 16;
        std::array<std::uint8_t, kPixels * Bytes> block{};
        for (std::size_t i = 0; i < kPixels; ++i)
            StoreRaw<Bytes>(block.data() + i * Bytes, raw);
        std::size_t i = 0;
        for (; i + kPixels <= n; i += kPixels)
            std::memcpy(p + i * Bytes, block.data(), block.size());
        std::memcpy(p + i * Bytes, block.data(), (n - i) * Bytes);
    }
}

// n 32-bit pixels set to one value. The C library's wide-character fill
// is the same operation on 32-bit units, and it picks the widest stores
// the processor has, which a build for the baseline instruction set cannot
// name.
void FillLong32(std::uint8_t* p, std::size_t n, std::uint32_t raw)
{
    if constexpr (sizeof(wchar_t) == 4 && std::endian::native == std::endian::little) {
        if (reinterpret_cast<std::uintptr_t>(p) % alignof(wchar_t) == 0) {
            (void)std::wmemset(reinterpret_cast<wchar_t*>(p), static_cast<wchar_t>(raw), n);
            return;
        }
    }
    FillWords<4>(p, n, raw);
}

// n 16-bit pixels set to one value: two at a time through the 32-bit fill
// once the address is a whole word.
void FillShort16(std::uint8_t* p, std::size_t n, std::uint32_t raw)
{
    if constexpr (std::endian::native != std::endian::little) {
        FillWords<2>(p, n, raw);
        return;
    }
    const auto half = static_cast<std::uint16_t>(raw);
    if (n > 0 && reinterpret_cast<std::uintptr_t>(p) % 4 != 0) {
        std::memcpy(p, &half, 2);
        p += 2;
        --n;
    }
    FillLong32(p, n / 2, half | (static_cast<std::uint32_t>(half) << 16));
    if (n % 2 != 0)
        std::memcpy(p + (n - 1) * 2, &half, 2);
}

#if defined(__SSE2__)
// Eight BGRA pixels into 5-6-5 words at a time, by the same masks and
// shifts as the pixel loop in ConvertRow; the count done.
std::size_t Bgra32To565Vector(const std::uint8_t* src, std::uint8_t* dst, std::size_t n)
{
    const auto words = [](__m128i p) {
        const __m128i w = _mm_or_si128(_mm_or_si128(_mm_and_si128(_mm_srli_epi32(p, 8), _mm_set1_epi32(0xF800)),
                                                    _mm_and_si128(_mm_srli_epi32(p, 5), _mm_set1_epi32(0x07E0))),
                                       _mm_and_si128(_mm_srli_epi32(p, 3), _mm_set1_epi32(0x001F)));
        // Sign-extended from 16 bits, so that the saturating pack keeps every word.
        return _mm_srai_epi32(_mm_slli_epi32(w, 16), 16);
    };
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + 4 * i));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + 4 * i + 16));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + 2 * i), _mm_packs_epi32(words(a), words(b)));
    }
    return i;
}
#endif

}  // namespace

void DecodeRow(PixelFormat format, const std::uint8_t* src, Argb* colours, std::int32_t count)
{
    const auto n = static_cast<std::size_t>(count > 0 ? count : 0);
    if (!WithDirectFormat(format, [&](auto f) { DecodeRowAs<decltype(f)::value>(src, colours, n); }))
        std::fill_n(colours, n, Argb{0});
}

void EncodeRow(PixelFormat format, const Argb* colours, std::uint8_t* dst, std::int32_t count)
{
    const auto n = static_cast<std::size_t>(count > 0 ? count : 0);
    (void)WithDirectFormat(format, [&](auto f) { EncodeRowAs<decltype(f)::value>(colours, dst, n); });
}

void FillRow(std::uint8_t* row, std::int32_t left, std::int32_t count, std::uint32_t bits, std::uint32_t raw)
{
    if (count <= 0)
        return;
    const auto    n = static_cast<std::size_t>(count);
    std::uint8_t* p = row + static_cast<std::size_t>(left) * (bits / 8);
    switch (bits) {
    case 8: std::memset(p, static_cast<int>(raw & 0xFFu), n); return;
    case 16: FillShort16(p, n, raw); return;
    case 24: FillWords<3>(p, n, raw); return;
    case 32: FillLong32(p, n, raw); return;
    default:
        for (std::int32_t x = left; x < left + count; ++x)
            WriteRaw(row, x, bits, raw);
        return;
    }
}

void FillArea(PixelMap& map, const RECT& rect, std::uint32_t raw)
{
    const RECT r = IntersectRect(rect, map.Bounds());
    if (IsEmptyRect(r))
        return;
    const std::uint32_t bits = map.Bits();
    const auto          rows = static_cast<std::uint64_t>(r.bottom) - static_cast<std::uint64_t>(r.top);
    const auto          width = static_cast<std::uint64_t>(map.Width());
    // Whole rows of a map without row padding lie end to end: one run.
    if (bits >= 8 && r.left == 0 && r.right == map.Width() && map.RowBytes() == width * (bits / 8) &&
        rows * width <= static_cast<std::uint64_t>(INT32_MAX)) {
        // The lowest address holds the top row, or the bottom row of bottom-up maps.
        FillRow(map.Row(map.IsBottomUp() ? r.bottom - 1 : r.top), 0, static_cast<std::int32_t>(rows * width), bits, raw);
        return;
    }
    // Else row by row, stepping the row stride, with the store loop for the
    // depth chosen once.
    const auto           count = static_cast<std::size_t>(r.right - r.left);
    const auto           stride = static_cast<std::ptrdiff_t>(map.RowBytes());
    const std::ptrdiff_t step = map.IsBottomUp() ? -stride : stride;
    std::uint8_t*        p = map.Row(r.top) + static_cast<std::size_t>(r.left) * (bits / 8);
    const auto           eachRow = [&](auto fill) {
        for (std::int32_t y = r.top; y < r.bottom; ++y, p += step)
            fill(p, count, raw);
    };
    switch (bits) {
    case 16: eachRow(FillShort16); return;
    case 32: eachRow(FillLong32); return;
    default:
        for (std::int32_t y = r.top; y < r.bottom; ++y)
            FillRow(map.Row(y), r.left, r.right - r.left, bits, raw);
        return;
    }
}

void ConvertRow(PixelFormat from, const std::uint8_t* src, PixelFormat to, std::uint8_t* dst, std::int32_t count)
{
    const auto n = static_cast<std::size_t>(count > 0 ? count : 0);
    if (from == to) {
        std::memmove(dst, src, n * BytesPerPixel(from));
        return;
    }
    const bool from555 = from == PixelFormat::RGB_555_LE || from == PixelFormat::RGB_555_BE;
    const bool from565 = from == PixelFormat::RGB_565_LE || from == PixelFormat::RGB_565_BE;
    const bool to555 = to == PixelFormat::RGB_555_LE || to == PixelFormat::RGB_555_BE;
    const bool to565 = to == PixelFormat::RGB_565_LE || to == PixelFormat::RGB_565_BE;
    if ((from555 && to555) || (from565 && to565)) {
        std::memmove(dst, src, n * 2);
        return;
    }
    if (from == PixelFormat::BGRA_32 && to565) {
        std::size_t i = 0;
#if defined(__SSE2__)
        if (KernelLevel() >= CpuLevel::Sse2) {
            i = Bgra32To565Vector(src, dst, n);
            src += 4 * i;
            dst += 2 * i;
        }
#endif
        for (; i < n; ++i, src += 4, dst += 2) {
            const std::uint32_t w = ((src[2] & 0xF8u) << 8) | ((src[1] & 0xFCu) << 3) | (src[0] >> 3);
            dst[0] = static_cast<std::uint8_t>(w);
            dst[1] = static_cast<std::uint8_t>(w >> 8);
        }
        return;
    }
    if (from555 && to565) {
        MapWords(src, dst, n, [](std::uint32_t w) {
            const std::uint32_t g = (w >> 5) & 31u;
            return ((w & 0x7C00u) << 1) | ((g == 31u ? 63u : g << 1) << 5) | (w & 31u);
        });
        return;
    }
    if (from565 && to555) {
        MapWords(src, dst, n,
                 [](std::uint32_t w) { return ((w >> 1) & 0x7C00u) | (((w >> 6) & 31u) << 5) | (w & 31u); });
        return;
    }
    if (from == PixelFormat::BGR_24 && to == PixelFormat::BGRA_32) {
        for (std::size_t i = 0; i < n; ++i, src += 3, dst += 4) {
            dst[0] = src[0];
            dst[1] = src[1];
            dst[2] = src[2];
            dst[3] = 0;
        }
        return;
    }
    if (from == PixelFormat::BGRA_32 && to == PixelFormat::BGR_24) {
        for (std::size_t i = 0; i < n; ++i, src += 4, dst += 3) {
            dst[0] = src[0];
            dst[1] = src[1];
            dst[2] = src[2];
        }
        return;
    }
    const std::uint32_t fromBytes = DirectBytes(from);
    const std::uint32_t toBytes = DirectBytes(to);
    if (fromBytes != 0 && toBytes != 0) {
        // Through colours, a slice that stays in the cache at a time.
        constexpr std::size_t    kSlice = 256;
        std::array<Argb, kSlice> colours{};
        for (std::size_t i = 0; i < n; i += kSlice) {
            const auto k = static_cast<std::int32_t>(std::min(kSlice, n - i));
            DecodeRow(from, src + i * fromBytes, colours.data(), k);
            EncodeRow(to, colours.data(), dst + i * toBytes, k);
        }
        return;
    }
    const std::uint32_t fromBits = BitsPerPixel(from);
    const std::uint32_t toBits = BitsPerPixel(to);
    for (std::int32_t i = 0; i < count; ++i)
        WriteRaw(dst, i, toBits, EncodeDirect(to, DecodeDirect(from, ReadRaw(src, i, fromBits))));
}

bool Blit(PixelMap& dst, const RECT& dstRect, const PixelMap* src, const RECT& srcRect, std::uint8_t rop,
          const Pattern& pattern, const BlitColours& colours, const ClipRects* clip)
{
    if (dst.IsEmpty())
        return false;
    const bool usesSource = RopUsesSource(rop);
    const bool usesPattern = RopUsesPattern(rop);
    if (usesSource && (src == nullptr || src->IsEmpty()))
        return false;
    PatternSource patternSource(pattern, dst, colours);
    if (usesPattern && !patternSource.IsUsable())
        return false;

    const std::int64_t dstW = static_cast<std::int64_t>(dstRect.right) - dstRect.left;
    const std::int64_t dstH = static_cast<std::int64_t>(dstRect.bottom) - dstRect.top;
    const std::int64_t srcW = static_cast<std::int64_t>(srcRect.right) - srcRect.left;
    const std::int64_t srcH = static_cast<std::int64_t>(srcRect.bottom) - srcRect.top;
    if (dstW <= 0 || dstH <= 0 || (usesSource && (srcW <= 0 || srcH <= 0)))
        return true;

    // A source that is the destination is read from a copy, so that
    // overlapping areas read the old pixels.
    PixelMap        copy;
    const PixelMap* from = usesSource ? src : nullptr;
    if (from == &dst) {
        copy = dst.Clone();
        from = &copy;
    }
    const bool stretch = usesSource && (srcW != dstW || srcH != dstH);

    RECT target = dstRect;
    if (usesSource && !stretch) {
        // Keep the source inside its map.
        target = Intersect(target, Placed(dstRect, srcRect.left, srcRect.top, *from));
    }
    const std::vector<RECT> rects = TargetRects(target, dst, clip);
    if (rects.empty())
        return true;

    Translator translator;
    if (from != nullptr)
        translator = Translator(*from, dst, colours.sourceBackground, colours);
    const std::uint32_t       dstBits = dst.Bits();
    const std::uint32_t       mask = RawMask(dstBits);
    const std::uint32_t       srcBits = from != nullptr ? from->Bits() : 0;
    const bool                plainCopy = rop == kRopSrcCopy && !stretch && from != nullptr && dstBits >= 8;
    std::vector<std::int32_t> columns;

    for (const RECT& r : rects) {
        if (rop == kRopPatCopy && pattern.kind == Pattern::Kind::Solid) {
            FillArea(dst, r, patternSource.At(r.left, r.top) & mask);
            continue;
        }
        if (plainCopy && translator.IsIdentity() &&
            CopyRows(dst, *from, r, Across(r.left, dstRect.left, srcRect.left), Across(r.top, dstRect.top, srcRect.top)))
            continue;
        if (stretch) {
            columns.resize(static_cast<std::size_t>(r.right - r.left));
            for (std::int32_t x = r.left; x < r.right; ++x)
                columns[static_cast<std::size_t>(x - r.left)] =
                    Clamp32(srcRect.left + StretchMap(static_cast<std::int64_t>(x) - dstRect.left, srcW, dstW));
        }
        for (std::int32_t y = r.top; y < r.bottom; ++y) {
            std::uint8_t*       drow = dst.Row(y);
            const std::uint8_t* srow = nullptr;
            std::int32_t        sy = 0;
            if (from != nullptr) {
                sy = stretch ? Clamp32(srcRect.top + StretchMap(static_cast<std::int64_t>(y) - dstRect.top, srcH, dstH))
                             : Across(y, dstRect.top, srcRect.top);
                srow = from->Row(sy);
                if (srow == nullptr)
                    continue;
            }
            if (rop == kRopSrcCopy && !stretch && from != nullptr && dstBits == 1 && translator.IsToMonoDirect()) {
                // Colour to one bit, a row at a time.
                std::int32_t sx = Across(r.left, dstRect.left, srcRect.left);
                for (std::int32_t x = r.left; x < r.right; ++x, ++sx) {
                    const auto     ux = static_cast<std::uint32_t>(x);
                    const unsigned shift = 7 - (ux & 7);
                    const auto     bit = translator(ReadRaw(srow, sx, srcBits));
                    drow[ux >> 3] = static_cast<std::uint8_t>((drow[ux >> 3] & ~(1u << shift)) | (bit << shift));
                }
                continue;
            }
            if (plainCopy) {
                const std::int32_t sx = Across(r.left, dstRect.left, srcRect.left);
                if (translator.IsIdentity()) {
                    const std::uint32_t bytes = dstBits / 8;
                    std::memcpy(drow + static_cast<std::size_t>(r.left) * bytes, srow + static_cast<std::size_t>(sx) * bytes,
                                static_cast<std::size_t>(r.right - r.left) * bytes);
                    continue;
                }
                if (translator.IsDirectPair()) {
                    ConvertRow(from->Format(), srow + static_cast<std::size_t>(sx) * (srcBits / 8), dst.Format(),
                               drow + static_cast<std::size_t>(r.left) * (dstBits / 8), r.right - r.left);
                    continue;
                }
            }
            for (std::int32_t x = r.left; x < r.right; ++x) {
                std::uint32_t s = 0;
                if (from != nullptr) {
                    const std::int32_t sx = stretch ? columns[static_cast<std::size_t>(x - r.left)] : Across(x, dstRect.left, srcRect.left);
                    if (sx < 0 || sx >= from->Width())
                        continue;
                    s = translator(ReadRaw(srow, sx, srcBits));
                }
                if (rop == kRopSrcCopy) {
                    WriteRaw(drow, x, dstBits, s & mask);
                    continue;
                }
                const std::uint32_t p = usesPattern ? patternSource.At(x, y) : 0;
                const std::uint32_t d = ReadRaw(drow, x, dstBits);
                WriteRaw(drow, x, dstBits, ApplyRop3(rop, p, s, d) & mask);
            }
        }
    }
    return true;
}

bool MaskBlit(PixelMap& dst, const RECT& dstRect, const PixelMap& src, POINT srcOrigin, const PixelMap& mask,
              POINT maskOrigin, std::uint8_t ropFore, std::uint8_t ropBack, const Pattern& pattern,
              const BlitColours& colours, const ClipRects* clip)
{
    if (dst.IsEmpty() || src.IsEmpty() || mask.IsEmpty() || mask.Bits() != 1)
        return false;
    PatternSource patternSource(pattern, dst, colours);
    if ((RopUsesPattern(ropFore) || RopUsesPattern(ropBack)) && !patternSource.IsUsable())
        return false;
    if (IsEmptyRect(dstRect))
        return true;

    PixelMap        copy;
    const PixelMap* from = &src;
    if (from == &dst) {
        copy = dst.Clone();
        from = &copy;
    }
    RECT target = dstRect;
    target = Intersect(target, Placed(dstRect, srcOrigin.x, srcOrigin.y, *from));
    target = Intersect(target, Placed(dstRect, maskOrigin.x, maskOrigin.y, mask));
    const std::vector<RECT> rects = TargetRects(target, dst, clip);

    Translator          translator(*from, dst, colours.sourceBackground, colours);
    const std::uint32_t dstBits = dst.Bits();
    const std::uint32_t bitsMask = RawMask(dstBits);
    // The masked copy (destination where the mask is 1, source where it is
    // 0) of whole-byte pixels copies the source pixels themselves.
    const bool maskedCopy = ropFore == kRopDest && ropBack == kRopSrcCopy && dstBits >= 8 && translator.IsIdentity();
    for (const RECT& r : rects) {
        for (std::int32_t y = r.top; y < r.bottom; ++y) {
            std::uint8_t*       drow = dst.Row(y);
            const std::uint8_t* srow = from->Row(Across(y, dstRect.top, srcOrigin.y));
            const std::uint8_t* mrow = mask.Row(Across(y, dstRect.top, maskOrigin.y));
            if (maskedCopy) {
                const std::size_t bytes = dstBits / 8;
                for (std::int32_t x = r.left; x < r.right; ++x) {
                    const auto mx = static_cast<std::uint32_t>(Across(x, dstRect.left, maskOrigin.x));
                    if (((mrow[mx >> 3] >> (7 - (mx & 7))) & 1u) == 0) {
                        const auto sx = static_cast<std::size_t>(Across(x, dstRect.left, srcOrigin.x));
                        std::memcpy(drow + static_cast<std::size_t>(x) * bytes, srow + sx * bytes, bytes);
                    }
                }
                continue;
            }
            for (std::int32_t x = r.left; x < r.right; ++x) {
                const std::uint8_t  rop = ReadRaw(mrow, Across(x, dstRect.left, maskOrigin.x), 1) != 0 ? ropFore : ropBack;
                const std::uint32_t s = translator(ReadRaw(srow, Across(x, dstRect.left, srcOrigin.x), from->Bits()));
                const std::uint32_t p = RopUsesPattern(rop) ? patternSource.At(x, y) : 0;
                const std::uint32_t d = ReadRaw(drow, x, dstBits);
                WriteRaw(drow, x, dstBits, ApplyRop3(rop, p, s, d) & bitsMask);
            }
        }
    }
    return true;
}

namespace {

// The shares of the four bytes of a pixel of a 32-bit format in a blend at
// per-channel weights: the source's and the destination's, out of 256. A
// weight of 255 gives the source 256 and 0 gives the destination 256, so
// (s * src + d * dst) >> 8 folds copy, keep and mix into one product; the
// alpha byte keeps the destination's. False for other formats.
struct ByteShares {
    std::array<std::uint16_t, 4> src{};
    std::array<std::uint16_t, 4> dst{};
};

bool SharesOf32(PixelFormat format, Argb weights, ByteShares& shares)
{
    // The channel of each byte: the shift of its weight, or -1 for alpha.
    constexpr int      kAlpha = -1;
    std::array<int, 4> channels{};
    switch (format) {
    case PixelFormat::ARGB_32: channels = {kAlpha, 16, 8, 0}; break;
    case PixelFormat::ABGR_32: channels = {kAlpha, 0, 8, 16}; break;
    case PixelFormat::BGRA_32: channels = {0, 8, 16, kAlpha}; break;
    case PixelFormat::RGBA_32: channels = {16, 8, 0, kAlpha}; break;
    default: return false;
    }
    for (std::size_t i = 0; i < 4; ++i) {
        if (channels[i] == kAlpha) {
            shares.src[i] = 0;
            shares.dst[i] = 256;
            continue;
        }
        const std::uint32_t w = (weights >> channels[i]) & 0xFFu;
        shares.src[i] = static_cast<std::uint16_t>(w == 255 ? 256 : w);
        shares.dst[i] = static_cast<std::uint16_t>(w == 0 ? 256 : 255 - w);
    }
    return true;
}

void BlendBytes(const std::uint8_t* src, std::uint8_t* dst, std::size_t n, const ByteShares& shares)
{
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t b = 0; b < 4; ++b)
            dst[4 * i + b] = static_cast<std::uint8_t>(
                (src[4 * i + b] * std::uint32_t{shares.src[b]} + dst[4 * i + b] * std::uint32_t{shares.dst[b]}) >> 8);
}

#if defined(__SSE2__)
// Four pixels at a time, one byte in each 16-bit lane: every product and
// their sum stay below 65536 (the two shares add up to 255 or 256).
std::size_t BlendBytesVector(const std::uint8_t* src, std::uint8_t* dst, std::size_t n, const ByteShares& shares)
{
    const auto lanes = [](const std::array<std::uint16_t, 4>& s) {
        return _mm_setr_epi16(static_cast<short>(s[0]), static_cast<short>(s[1]), static_cast<short>(s[2]),
                              static_cast<short>(s[3]), static_cast<short>(s[0]), static_cast<short>(s[1]),
                              static_cast<short>(s[2]), static_cast<short>(s[3]));
    };
    const __m128i ws = lanes(shares.src);
    const __m128i wd = lanes(shares.dst);
    const __m128i zero = _mm_setzero_si128();
    std::size_t   i = 0;
    for (; i + 4 <= n; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + 4 * i));
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + 4 * i));
        const __m128i lo = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(s, zero), ws),
                                                        _mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), wd)),
                                          8);
        const __m128i hi = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(s, zero), ws),
                                                        _mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), wd)),
                                          8);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + 4 * i), _mm_packus_epi16(lo, hi));
    }
    return i;
}
#endif

}  // namespace

void BlendRow32(PixelFormat format, const std::uint8_t* src, std::uint8_t* dst, std::int32_t count, Argb weights)
{
    ByteShares shares;
    if (count <= 0 || !SharesOf32(format, weights, shares))
        return;
    const auto  n = static_cast<std::size_t>(count);
    std::size_t i = 0;
#if defined(__SSE2__)
    if (KernelLevel() >= CpuLevel::Sse2)
        i = BlendBytesVector(src, dst, n, shares);
#endif
    BlendBytes(src + 4 * i, dst + 4 * i, n - i, shares);
}

void BlendRow32Scalar(PixelFormat format, const std::uint8_t* src, std::uint8_t* dst, std::int32_t count, Argb weights)
{
    ByteShares shares;
    if (count > 0 && SharesOf32(format, weights, shares))
        BlendBytes(src, dst, static_cast<std::size_t>(count), shares);
}

}  // namespace host::raster
