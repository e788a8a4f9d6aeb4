#include "host/movie/PlanarYuv.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define SKYLOOM_YUV_AVX2 1
#endif

namespace host::movie {
namespace {

// The matrix in 1/8192 units. Samples (less their offsets) are shifted left
// by 7 and multiplied keeping the high 16 bits of the product, so every term
// carries 4 fraction bits and no sum leaves 16 bits: the vector loop and the
// pixel-at-a-time tail compute the same values.
struct Matrix {
    std::int16_t yOffset;  // subtracted from luma before the gain
    std::int16_t y;        // luma gain
    std::int16_t vr;       // red from V
    std::int16_t ug;       // green from U
    std::int16_t vg;       // green from V
    std::int16_t ub;       // blue from U
};
constexpr Matrix kVideoRange{16, 9539, 13075, -3209, -6660, 16525};
constexpr Matrix kFullRange{0, 8192, 11485, -2819, -5850, 14516};

// The high half of a 16 x 16-bit product, as the vector instruction takes it.
constexpr std::int32_t MulHigh(std::int32_t a, std::int32_t b)
{
    return (a * b) >> 16;
}

constexpr std::uint8_t ToByte(std::int32_t value)
{
    return static_cast<std::uint8_t>(std::clamp((value + 8) >> 4, 0, 255));
}

// One row's planes; u and v are the chroma row the luma row uses.
struct Row {
    const std::uint8_t* y;
    const std::uint8_t* u;
    const std::uint8_t* v;
    std::uint8_t*       out;
};

#if defined(__SSE2__)
// Eight chroma samples for pixels x..x+7: each sample repeated across its
// block.
inline __m128i LoadChroma(const std::uint8_t* plane, std::int32_t x, std::int32_t shift)
{
    if (shift == 0)
        return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(plane + x));
    if (shift == 1) {
        std::int32_t four = 0;
        std::memcpy(&four, plane + (x >> 1), sizeof four);
        const __m128i c = _mm_cvtsi32_si128(four);
        return _mm_unpacklo_epi8(c, c);
    }
    std::uint16_t two = 0;
    std::memcpy(&two, plane + (x >> 2), sizeof two);
    const __m128i c = _mm_cvtsi32_si128(two);
    const __m128i pairs = _mm_unpacklo_epi8(c, c);
    return _mm_unpacklo_epi16(pairs, pairs);
}
#endif

#if defined(SKYLOOM_YUV_AVX2)
constexpr std::int32_t kStrip = 256;  // columns whose chroma terms are worked out at once

// Sixteen chroma samples for pixels x..x+15, each repeated across its block.
__attribute__((target("avx2"))) inline __m128i LoadChroma16(const std::uint8_t* plane, std::int32_t x,
                                                            std::int32_t shift)
{
    if (shift == 0)
        return _mm_loadu_si128(reinterpret_cast<const __m128i*>(plane + x));
    if (shift == 1) {
        const __m128i c = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(plane + (x >> 1)));
        return _mm_unpacklo_epi8(c, c);
    }
    std::int32_t four = 0;
    std::memcpy(&four, plane + (x >> 2), sizeof four);
    const __m128i c = _mm_cvtsi32_si128(four);
    const __m128i pairs = _mm_unpacklo_epi8(c, c);
    return _mm_unpacklo_epi16(pairs, pairs);
}

// The chroma terms of sixteen samples u and v (widened to 16 bits):
// chroma's part of red, green and blue, rounding included.
struct ChromaTerms {
    __m256i r;
    __m256i g;
    __m256i b;
};
__attribute__((target("avx2"))) inline ChromaTerms Terms(const Matrix& m, __m256i u8, __m256i v8)
{
    const __m256i half = _mm256_set1_epi16(128);
    const __m256i round = _mm256_set1_epi16(8);
    const __m256i u = _mm256_slli_epi16(_mm256_sub_epi16(u8, half), 7);
    const __m256i v = _mm256_slli_epi16(_mm256_sub_epi16(v8, half), 7);
    return ChromaTerms{
        _mm256_add_epi16(_mm256_mulhi_epi16(v, _mm256_set1_epi16(m.vr)), round),
        _mm256_add_epi16(_mm256_add_epi16(_mm256_mulhi_epi16(u, _mm256_set1_epi16(m.ug)),
                                          _mm256_mulhi_epi16(v, _mm256_set1_epi16(m.vg))),
                         round),
        _mm256_add_epi16(_mm256_mulhi_epi16(u, _mm256_set1_epi16(m.ub)), round)};
}

// Sixteen values each twice, in order: the first eight then the last eight.
// Unpacking works inside 128-bit halves, so the middle quarters are swapped
// first.
struct Doubled {
    __m256i first;
    __m256i second;
};
__attribute__((target("avx2"))) inline Doubled Double(__m256i values)
{
    const __m256i ordered = _mm256_permute4x64_epi64(values, 0xD8);
    return Doubled{_mm256_unpacklo_epi16(ordered, ordered), _mm256_unpackhi_epi16(ordered, ordered)};
}

// Stores sixteen values each repeated 1 << shift times (shift 0 to 2) at out.
__attribute__((target("avx2"))) inline void StoreRepeated(__m256i values, std::int32_t shift, std::int16_t* out)
{
    auto* at = reinterpret_cast<__m256i*>(out);
    if (shift == 0) {
        _mm256_store_si256(at, values);
        return;
    }
    const Doubled twice = Double(values);
    if (shift == 1) {
        _mm256_store_si256(at, twice.first);
        _mm256_store_si256(at + 1, twice.second);
        return;
    }
    const Doubled low = Double(twice.first);
    const Doubled high = Double(twice.second);
    _mm256_store_si256(at, low.first);
    _mm256_store_si256(at + 1, low.second);
    _mm256_store_si256(at + 2, high.first);
    _mm256_store_si256(at + 3, high.second);
}

// Chroma's part of each channel, rounding included, for pixels x..x+n-1
// of a row (x and n multiples of 16), each value repeated across its block.
// Sixteen samples are worked out at once while their blocks fit in the
// columns; the rest sixteen pixels at a time, so that no sample past the
// columns' last block is read.
__attribute__((target("avx2"))) void ExpandChroma(const Matrix& m, const std::uint8_t* uRow, const std::uint8_t* vRow,
                                                  std::int32_t x, std::int32_t n, std::int32_t shiftX,
                                                  std::int16_t (&terms)[3][kStrip])
{
    const std::int32_t group = 16 << shiftX;  // pixels of sixteen samples
    std::int32_t       i = 0;
    for (; i + group <= n; i += group) {
        const auto*       u = reinterpret_cast<const __m128i*>(uRow + ((x + i) >> shiftX));
        const auto*       v = reinterpret_cast<const __m128i*>(vRow + ((x + i) >> shiftX));
        const ChromaTerms t = Terms(m, _mm256_cvtepu8_epi16(_mm_loadu_si128(u)), _mm256_cvtepu8_epi16(_mm_loadu_si128(v)));
        StoreRepeated(t.r, shiftX, &terms[0][i]);
        StoreRepeated(t.g, shiftX, &terms[1][i]);
        StoreRepeated(t.b, shiftX, &terms[2][i]);
    }
    for (; i < n; i += 16) {
        const ChromaTerms t = Terms(m, _mm256_cvtepu8_epi16(LoadChroma16(uRow, x + i, shiftX)),
                                    _mm256_cvtepu8_epi16(LoadChroma16(vRow, x + i, shiftX)));
        _mm256_store_si256(reinterpret_cast<__m256i*>(&terms[0][i]), t.r);
        _mm256_store_si256(reinterpret_cast<__m256i*>(&terms[1][i]), t.g);
        _mm256_store_si256(reinterpret_cast<__m256i*>(&terms[2][i]), t.b);
    }
}

// Pixels x..x+n-1 of a luma row with the chroma terms of its block row,
// sixteen at a time.
template <int R, int G, int B, int A>
__attribute__((target("avx2"))) void ApplyLuma(const Matrix& m, const std::uint8_t* yRow, std::int32_t x, std::int32_t n,
                                               const std::int16_t (&terms)[3][kStrip], std::uint8_t* out)
{
    const __m256i yOffset = _mm256_set1_epi16(m.yOffset);
    const __m256i gainY = _mm256_set1_epi16(m.y);
    for (std::int32_t i = 0; i < n; i += 16) {
        const __m256i y16 = _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(yRow + x + i)));
        const __m256i y = _mm256_mulhi_epi16(_mm256_slli_epi16(_mm256_sub_epi16(y16, yOffset), 7), gainY);
        const __m256i r = _mm256_srai_epi16(_mm256_add_epi16(y, _mm256_load_si256(reinterpret_cast<const __m256i*>(&terms[0][i]))), 4);
        const __m256i g = _mm256_srai_epi16(_mm256_add_epi16(y, _mm256_load_si256(reinterpret_cast<const __m256i*>(&terms[1][i]))), 4);
        const __m256i b = _mm256_srai_epi16(_mm256_add_epi16(y, _mm256_load_si256(reinterpret_cast<const __m256i*>(&terms[2][i]))), 4);
        // Each 128-bit half holds eight pixels' channels, and interleaving
        // stays inside the halves: pairs of channels are packed together,
        // then woven, and each half is stored where its pixels go.
        __m256i channels[4];
        channels[R] = r;
        channels[G] = g;
        channels[B] = b;
        channels[A] = _mm256_set1_epi16(255);
        const __m256i even = _mm256_packus_epi16(channels[0], channels[2]);  // bytes 0 then 2 of eight pixels
        const __m256i odd = _mm256_packus_epi16(channels[1], channels[3]);   // bytes 1 then 3
        const __m256i low = _mm256_unpacklo_epi8(even, odd);
        const __m256i high = _mm256_unpackhi_epi8(even, odd);
        const __m256i first = _mm256_unpacklo_epi16(low, high);   // pixels 0-3 and 8-11
        const __m256i second = _mm256_unpackhi_epi16(low, high);  // pixels 4-7 and 12-15
        auto*         at = reinterpret_cast<__m128i*>(out + static_cast<std::ptrdiff_t>(x + i) * 4);
        _mm_storeu_si128(at, _mm256_castsi256_si128(first));
        _mm_storeu_si128(at + 1, _mm256_castsi256_si128(second));
        _mm_storeu_si128(at + 2, _mm256_extracti128_si256(first, 1));
        _mm_storeu_si128(at + 3, _mm256_extracti128_si256(second, 1));
    }
}

template <int R, int G, int B, int A>
void ConvertRow(const Matrix& m, const Row& row, std::int32_t x, std::int32_t width, std::int32_t shiftX);

// The picture for processors with 256-bit integer vectors, when it is at
// least sixteen columns wide: in strips, each block row's chroma worked out
// once for all the luma rows that share it; the columns past the last whole
// sixteen go with the last strip, while its rows are at hand. Answers the
// columns done.
template <int R, int G, int B, int A>
std::int32_t ConvertWide(const YuvPlanes& p, const Matrix& m, std::uint8_t* out, std::ptrdiff_t outStride)
{
    alignas(32) std::int16_t terms[3][kStrip];
    const std::int32_t       wide = p.width & ~15;
    const std::int32_t       rowsPerBlock = 1 << p.chromaShiftY;
    if (wide == 0)
        return 0;
    for (std::int32_t x = 0; x < wide; x += kStrip) {
        const std::int32_t n = std::min(kStrip, wide - x);
        const bool         last = x + n == wide;
        for (std::int32_t top = 0; top < p.height; top += rowsPerBlock) {
            const std::ptrdiff_t c = top >> p.chromaShiftY;
            const std::uint8_t*  u = p.u + c * p.uStride;
            const std::uint8_t*  v = p.v + c * p.vStride;
            ExpandChroma(m, u, v, x, n, p.chromaShiftX, terms);
            for (std::int32_t y = top; y < std::min(p.height, top + rowsPerBlock); ++y) {
                const Row row{p.y + y * p.yStride, u, v, out + y * outStride};
                ApplyLuma<R, G, B, A>(m, row.y, x, n, terms, row.out);
                if (last && wide < p.width)
                    ConvertRow<R, G, B, A>(m, row, wide, p.width, p.chromaShiftX);
            }
        }
    }
    return p.width;
}

// True when the processor has 256-bit integer vectors; asked once.
bool Wide()
{
    static const bool wide = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2") != 0;
    }();
    return wide;
}
#endif

// Converts one row from column x on, eight at a time where vectors serve;
// R, G, B and A are the channels' byte places.
template <int R, int G, int B, int A>
void ConvertRow(const Matrix& m, const Row& row, std::int32_t x, std::int32_t width, std::int32_t shiftX)
{
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i yOffset = _mm_set1_epi16(m.yOffset);
    const __m128i half = _mm_set1_epi16(128);
    const __m128i gainY = _mm_set1_epi16(m.y);
    const __m128i vr = _mm_set1_epi16(m.vr);
    const __m128i ug = _mm_set1_epi16(m.ug);
    const __m128i vg = _mm_set1_epi16(m.vg);
    const __m128i ub = _mm_set1_epi16(m.ub);
    const __m128i round = _mm_set1_epi16(8);
    for (; x + 8 <= width; x += 8) {
        const __m128i y8 = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(row.y + x));
        const __m128i y = _mm_mulhi_epi16(_mm_slli_epi16(_mm_sub_epi16(_mm_unpacklo_epi8(y8, zero), yOffset), 7), gainY);
        const __m128i u = _mm_slli_epi16(_mm_sub_epi16(_mm_unpacklo_epi8(LoadChroma(row.u, x, shiftX), zero), half), 7);
        const __m128i v = _mm_slli_epi16(_mm_sub_epi16(_mm_unpacklo_epi8(LoadChroma(row.v, x, shiftX), zero), half), 7);
        const __m128i r = _mm_srai_epi16(_mm_add_epi16(_mm_add_epi16(y, _mm_mulhi_epi16(v, vr)), round), 4);
        const __m128i g = _mm_srai_epi16(
            _mm_add_epi16(_mm_add_epi16(_mm_add_epi16(y, _mm_mulhi_epi16(u, ug)), _mm_mulhi_epi16(v, vg)), round), 4);
        const __m128i b = _mm_srai_epi16(_mm_add_epi16(_mm_add_epi16(y, _mm_mulhi_epi16(u, ub)), round), 4);
        __m128i       bytes[4];
        bytes[R] = _mm_packus_epi16(r, r);
        bytes[G] = _mm_packus_epi16(g, g);
        bytes[B] = _mm_packus_epi16(b, b);
        bytes[A] = _mm_set1_epi8(-1);
        const __m128i low = _mm_unpacklo_epi8(bytes[0], bytes[1]);
        const __m128i high = _mm_unpacklo_epi8(bytes[2], bytes[3]);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(row.out + static_cast<std::ptrdiff_t>(x) * 4),
                         _mm_unpacklo_epi16(low, high));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(row.out + static_cast<std::ptrdiff_t>(x) * 4 + 16),
                         _mm_unpackhi_epi16(low, high));
    }
#endif
    for (; x < width; ++x) {
        const std::int32_t y = MulHigh((row.y[x] - m.yOffset) * 128, m.y);
        const std::int32_t u = (row.u[x >> shiftX] - 128) * 128;
        const std::int32_t v = (row.v[x >> shiftX] - 128) * 128;
        std::uint8_t*      pixel = row.out + static_cast<std::ptrdiff_t>(x) * 4;
        pixel[R] = ToByte(y + MulHigh(v, m.vr));
        pixel[G] = ToByte(y + MulHigh(u, m.ug) + MulHigh(v, m.vg));
        pixel[B] = ToByte(y + MulHigh(u, m.ub));
        pixel[A] = 255;
    }
}

template <int R, int G, int B, int A>
void ConvertRows(const YuvPlanes& p, const Matrix& m, std::uint8_t* out, std::ptrdiff_t outStride)
{
    std::int32_t done = 0;
#if defined(SKYLOOM_YUV_AVX2)
    if (Wide())
        done = ConvertWide<R, G, B, A>(p, m, out, outStride);
#endif
    if (done == p.width)
        return;
    for (std::int32_t y = 0; y < p.height; ++y) {
        const std::ptrdiff_t c = y >> p.chromaShiftY;
        const Row            row{p.y + y * p.yStride, p.u + c * p.uStride, p.v + c * p.vStride, out + y * outStride};
        ConvertRow<R, G, B, A>(m, row, done, p.width, p.chromaShiftX);
    }
}

constexpr bool Is(const RgbLayout& l, int r, int g, int b, int a)
{
    return l.red == r && l.green == g && l.blue == b && l.alpha == a;
}

}  // namespace

bool ConvertPlanarYuv(const YuvPlanes& planes, const RgbLayout& layout, std::uint8_t* out, std::ptrdiff_t outStride)
{
    if (planes.y == nullptr || planes.u == nullptr || planes.v == nullptr || out == nullptr || planes.width <= 0 ||
        planes.height <= 0 || planes.chromaShiftX < 0 || planes.chromaShiftX > 2 || planes.chromaShiftY < 0 ||
        planes.chromaShiftY > 2)
        return false;
    const Matrix& m = planes.fullRange ? kFullRange : kVideoRange;
    if (Is(layout, 2, 1, 0, 3))
        ConvertRows<2, 1, 0, 3>(planes, m, out, outStride);
    else if (Is(layout, 0, 1, 2, 3))
        ConvertRows<0, 1, 2, 3>(planes, m, out, outStride);
    else if (Is(layout, 1, 2, 3, 0))
        ConvertRows<1, 2, 3, 0>(planes, m, out, outStride);
    else if (Is(layout, 3, 2, 1, 0))
        ConvertRows<3, 2, 1, 0>(planes, m, out, outStride);
    else
        return false;
    return true;
}

}  // namespace host::movie
