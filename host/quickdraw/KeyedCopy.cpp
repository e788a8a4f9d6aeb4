#include "host/quickdraw/KeyedCopy.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <type_traits>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "host/raster/BlitLevel.h"

namespace host {

namespace {

using raster::CpuLevel;
using raster::PixelFormat;
using raster::PixelMap;

// One row of a keyed copy with pixels of Bytes bytes.
template <std::uint32_t Bytes>
void KeyedRow(const std::uint8_t* s, std::uint8_t* d, std::int32_t count, std::uint32_t key, std::uint32_t keyMask)
{
    using Word = std::conditional_t<Bytes == 1, std::uint8_t, std::conditional_t<Bytes == 2, std::uint16_t, std::uint32_t>>;
    const auto wordKey = static_cast<Word>(key);
    const auto wordMask = static_cast<Word>(keyMask);
    for (std::int32_t i = 0; i < count; ++i, s += Bytes, d += Bytes) {
        Word raw = 0;
        Word old = 0;
        std::memcpy(&raw, s, Bytes);
        std::memcpy(&old, d, Bytes);
        // A select by masks rather than a branch (keys fall at random in
        // pictures), which the vectoriser can also take.
        const auto keyed = static_cast<Word>(Word{0} - static_cast<Word>(static_cast<Word>(raw & wordMask) == wordKey));
        const auto out = static_cast<Word>((raw & static_cast<Word>(~keyed)) | (old & keyed));
        std::memcpy(d, &out, Bytes);
    }
}

#if defined(__x86_64__)
// The row of 32-bit pixels built for 256-bit vectors.
__attribute__((target("avx2"), flatten)) void KeyedRowWide32(const std::uint8_t* s, std::uint8_t* d, std::int32_t count,
                                                             std::uint32_t key, std::uint32_t keyMask)
{
    KeyedRow<4>(s, d, count, key, keyMask);
}

// The same with masked stores of 16 pixels: the pixels that are not the key
// are stored straight from the source, and the destination is neither read
// nor rewritten. The last pixels of the row go through masked loads, which
// touch nothing past the row.
__attribute__((target("avx512f"))) void KeyedRowMasked32(const std::uint8_t* s, std::uint8_t* d, std::int32_t count,
                                                         std::uint32_t key, std::uint32_t keyMask)
{
    const __m512i wordKey = _mm512_set1_epi32(static_cast<int>(key));
    const __m512i wordMask = _mm512_set1_epi32(static_cast<int>(keyMask));
    std::int32_t  i = 0;
    for (; i + 16 <= count; i += 16, s += 64, d += 64) {
        const __m512i   raw = _mm512_loadu_si512(s);
        const __mmask16 shown = _mm512_cmpneq_epi32_mask(_mm512_and_si512(raw, wordMask), wordKey);
        _mm512_mask_storeu_epi32(d, shown, raw);
    }
    if (i < count) {
        const auto      tail = static_cast<__mmask16>((1u << static_cast<unsigned>(count - i)) - 1u);
        const __m512i   raw = _mm512_maskz_loadu_epi32(tail, s);
        const __mmask16 shown = _mm512_mask_cmpneq_epi32_mask(tail, _mm512_and_si512(raw, wordMask), wordKey);
        _mm512_mask_storeu_epi32(d, shown, raw);
    }
}
#endif

// One row of 32-bit pixels by the path of the kernel level; the build's
// plain loop, which the compiler may vectorise for the baseline, below AVX2.
void KeyedRow32(const std::uint8_t* s, std::uint8_t* d, std::int32_t count, std::uint32_t key, std::uint32_t keyMask)
{
#if defined(__x86_64__)
    switch (raster::KernelLevel()) {
    case CpuLevel::Avx512: KeyedRowMasked32(s, d, count, key, keyMask); return;
    case CpuLevel::Avx2: KeyedRowWide32(s, d, count, key, keyMask); return;
    default: break;
    }
#endif
    KeyedRow<4>(s, d, count, key, keyMask);
}

}  // namespace

raster::Argb ArgbOf(const RGBColor& c)
{
    return raster::MakeArgb(0xFF, c.red >> 8, c.green >> 8, c.blue >> 8);
}

std::uint32_t KeyColourBits(PixelFormat format)
{
    switch (format) {
    case PixelFormat::ARGB_32:
    case PixelFormat::ABGR_32: return 0xFFFFFF00u;
    case PixelFormat::BGRA_32:
    case PixelFormat::RGBA_32: return 0x00FFFFFFu;
    default: return 0xFFFFFFFFu;
    }
}

void KeyedCopyRow(const std::uint8_t* s, std::uint8_t* d, std::int32_t count, std::uint32_t bytes, std::uint32_t key,
                  std::uint32_t keyMask)
{
    switch (bytes) {
    case 1: KeyedRow<1>(s, d, count, key, keyMask); break;
    case 2: KeyedRow<2>(s, d, count, key, keyMask); break;
    case 3: KeyedRow<3>(s, d, count, key, keyMask); break;
    default: KeyedRow32(s, d, count, key, keyMask); break;
    }
}

void KeyedSameFormat(const PixelMap& src, PixelMap& dst, const RECT& sr, const RECT& dr, const Region& area,
                     std::uint32_t key, std::uint32_t keyMask)
{
    const std::uint32_t bytes = raster::BytesPerPixel(dst.Format());
    for (const RECT& band : area.Rects()) {
        const RECT         part = IntersectRect(band, dr);
        const std::int32_t left = std::max(part.left, dr.left + std::max(0, -sr.left));
        const std::int32_t right = std::min(part.right, dr.left + (src.Width() - sr.left));
        if (right <= left)
            continue;
        for (std::int32_t y = part.top; y < part.bottom; ++y) {
            const std::int32_t sy = sr.top + (y - dr.top);
            if (sy < 0 || sy >= src.Height())
                continue;
            const std::uint8_t* s = src.Row(sy) + static_cast<std::size_t>(sr.left + (left - dr.left)) * bytes;
            std::uint8_t*       d = dst.Row(y) + static_cast<std::size_t>(left) * bytes;
            KeyedCopyRow(s, d, right - left, bytes, key, keyMask);
        }
    }
}

void CopySameFormat(const raster::PixelMap& src, raster::PixelMap& dst, const RECT& r, std::int32_t sx,
                    std::int32_t sy, const RGBColor* key)
{
    if (r.right <= r.left || r.bottom <= r.top)
        return;
    const std::uint32_t bytes = raster::BytesPerPixel(dst.Format());
    const std::int32_t  count = r.right - r.left;
    // The rows are reached by stepping the maps' strides from the first.
    const auto stride = [](const raster::PixelMap& map) {
        const auto step = static_cast<std::ptrdiff_t>(map.RowBytes());
        return map.IsBottomUp() ? -step : step;
    };
    const std::ptrdiff_t srcStep = stride(src);
    const std::ptrdiff_t dstStep = stride(dst);
    const std::uint8_t*  s = src.Row(sy) + static_cast<std::size_t>(sx) * bytes;
    std::uint8_t*        d = dst.Row(r.top) + static_cast<std::size_t>(r.left) * bytes;
    if (key == nullptr) {
        const std::size_t width = static_cast<std::size_t>(count) * bytes;
        for (std::int32_t y = r.top; y < r.bottom; ++y, s += srcStep, d += dstStep)
            std::memcpy(d, s, width);
        return;
    }
    const std::uint32_t keyMask = KeyColourBits(src.Format());
    const std::uint32_t keyRaw = src.Encode(ArgbOf(*key)) & keyMask;
    for (std::int32_t y = r.top; y < r.bottom; ++y, s += srcStep, d += dstStep)
        KeyedCopyRow(s, d, count, bytes, keyRaw, keyMask);
}

}  // namespace host
