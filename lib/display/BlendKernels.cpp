#include "lib/display/BlendKernels.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "host/raster/Blit.h"
#include "host/raster/BlitLevel.h"

using host::RECT;

namespace {

using Format = PixelFormatCLASS::Format;

// The pixel layouts the kernels know. The two 5-5-5 layouts read and mix
// alike, as one little-endian word; they differ only in where the unused
// bit they keep lies (Rgb555Be: the top bit of the first byte).
enum class Layout { Rgb555,
                    Rgb555Be,
                    Rgb565,
                    Rgb24,
                    Bgr24,
                    Argb32,
                    Abgr32,
                    Bgra32,
                    Rgba32,
                    None };
constexpr std::size_t kLayoutCount = 9;

Layout LayoutOf(Format eFormat)
{
    switch (eFormat) {
    case PixelFormatCLASS::RGB_555_BE: return Layout::Rgb555Be;
    case PixelFormatCLASS::RGB_555_LE: return Layout::Rgb555;
    case PixelFormatCLASS::RGB_565_BE:
    case PixelFormatCLASS::RGB_565_LE: return Layout::Rgb565;
    case PixelFormatCLASS::RGB_24: return Layout::Rgb24;
    case PixelFormatCLASS::BGR_24: return Layout::Bgr24;
    case PixelFormatCLASS::ARGB_32: return Layout::Argb32;
    case PixelFormatCLASS::ABGR_32: return Layout::Abgr32;
    case PixelFormatCLASS::BGRA_32: return Layout::Bgra32;
    case PixelFormatCLASS::RGBA_32: return Layout::Rgba32;
    default: return Layout::None;
    }
}

// Byte positions of red, green and blue in the byte layouts.
struct BytePos {
    std::size_t r;
    std::size_t g;
    std::size_t b;
};
constexpr BytePos PosOf(Layout layout)
{
    switch (layout) {
    case Layout::Rgb24: return {0, 1, 2};
    case Layout::Bgr24: return {2, 1, 0};
    case Layout::Argb32: return {1, 2, 3};
    case Layout::Abgr32: return {3, 2, 1};
    case Layout::Bgra32: return {2, 1, 0};
    case Layout::Rgba32: return {0, 1, 2};
    default: return {0, 0, 0};
    }
}

struct Rgb {
    ULONG r;
    ULONG g;
    ULONG b;
};

template <Layout L>
constexpr bool kIs555 = L == Layout::Rgb555 || L == Layout::Rgb555Be;

template <Layout L>
constexpr bool kIs16 = kIs555<L> || L == Layout::Rgb565;

// The format of a 5-5-5 layout, whose unused bit it keeps.
template <Layout L>
constexpr auto kFormat555 = L == Layout::Rgb555Be ? host::raster::PixelFormat::RGB_555_BE
                                                  : host::raster::PixelFormat::RGB_555_LE;

template <Layout L>
Rgb Decode(const BYTE* p)
{
    if constexpr (kIs16<L>) {
        const ULONG v = p[0] | (static_cast<ULONG>(p[1]) << 8);
        if constexpr (kIs555<L>)
            return {((v >> 10) & 31) << 3, ((v >> 5) & 31) << 3, (v & 31) << 3};
        else
            return {((v >> 11) & 31) << 3, ((v >> 5) & 63) << 2, (v & 31) << 3};
    } else {
        constexpr BytePos pos = PosOf(L);
        return {p[pos.r], p[pos.g], p[pos.b]};
    }
}

// Writes a colour over a destination pixel. The unused bit of a 5-5-5
// pixel is not the colour's: it keeps what the pixel had, where its byte
// order holds it, as a 32-bit pixel keeps its alpha byte.
template <Layout L>
void Encode(const Rgb& c, BYTE* p)
{
    if constexpr (kIs16<L>) {
        ULONG v = 0;
        if constexpr (kIs555<L>) {
            const ULONG old = p[0] | (static_cast<ULONG>(p[1]) << 8);
            v = host::raster::KeepUnusedBits(kFormat555<L>, ((c.r >> 3) << 10) | ((c.g >> 3) << 5) | (c.b >> 3), old);
        } else
            v = ((c.r >> 3) << 11) | ((c.g >> 2) << 5) | (c.b >> 3);
        p[0] = static_cast<BYTE>(v);
        p[1] = static_cast<BYTE>(v >> 8);
    } else {
        constexpr BytePos pos = PosOf(L);
        p[pos.r] = static_cast<BYTE>(c.r);
        p[pos.g] = static_cast<BYTE>(c.g);
        p[pos.b] = static_cast<BYTE>(c.b);
    }
}

template <Layout S, Layout D>
void BlendPixel(const BYTE* pbySrc, BYTE* pbyDst, ULONG ulW, ULONG ulIW)
{
    if (ulW == 0)
        return;  // the pixel stays as it is, every bit of it
    const Rgb s = Decode<S>(pbySrc);
    if (ulW == 255) {
        Encode<D>(s, pbyDst);
        return;
    }
    const Rgb d = Decode<D>(pbyDst);
    Encode<D>(Rgb{(s.r * ulW + d.r * ulIW) >> 8, (s.g * ulW + d.g * ulIW) >> 8, (s.b * ulW + d.b * ulIW) >> 8}, pbyDst);
}

template <Layout S, std::size_t... D>
constexpr std::array<BlendPixelFn, kLayoutCount> RowOf(std::index_sequence<D...>)
{
    return {&BlendPixel<S, static_cast<Layout>(D)>...};
}

template <std::size_t... S>
constexpr std::array<std::array<BlendPixelFn, kLayoutCount>, kLayoutCount> TableOf(std::index_sequence<S...>)
{
    return {RowOf<static_cast<Layout>(S)>(std::make_index_sequence<kLayoutCount>{})...};
}

constexpr auto kKernels = TableOf(std::make_index_sequence<kLayoutCount>{});

ULONG BitsOf(Format eFormat)
{
    return host::raster::BitsPerPixel(static_cast<host::raster::PixelFormat>(eFormat));
}

ULONG BytesOf(Format eFormat)
{
    return host::raster::BytesPerPixel(static_cast<host::raster::PixelFormat>(eFormat));
}

enum class Weight { Constant,
                    Mask,
                    SourceAlpha };

RECT Cut(const RECT& a, const RECT& b)
{
    return RECT{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                std::min(a.bottom, b.bottom)};
}

bool Empty(const RECT& rc)
{
    return rc.right <= rc.left || rc.bottom <= rc.top;
}

// Blends the pixels of one rectangle of destination coordinates (inside
// the walk's rectangle) with the weight source W, through the walk's kernel
// pixel by pixel: for kernels and walks the row loops below do not know.
template <Weight W>
void BlendSpan(const BlendWalkCLASS& walk, const RECT& rc)
{
    const LONG dx = rc.left - walk.rcDst.left;
    for (LONG y = rc.top; y < rc.bottom; ++y) {
        const auto  row = static_cast<std::size_t>(y - walk.rcDst.top);
        const BYTE* pbySrc = walk.pbySrc + row * walk.ulSrcRowBytes + static_cast<std::size_t>(dx) * walk.ulSrcBytes;
        BYTE*       pbyDst = walk.pbyDst + row * walk.ulDstRowBytes + static_cast<std::size_t>(dx) * walk.ulDstBytes;
        const BYTE* pbyMask = W == Weight::Mask ? walk.pbyMask + row * walk.ulMaskRowBytes + dx : nullptr;
        for (LONG x = rc.left; x < rc.right; ++x) {
            ULONG ulW = walk.ulWeight;
            if constexpr (W == Weight::Mask)
                ulW = *pbyMask++;
            else if constexpr (W == Weight::SourceAlpha)
                ulW = pbySrc[walk.lAlphaOffset];
            walk.pfnKernel(pbySrc, pbyDst, ulW, 255 - ulW);
            pbySrc += walk.ulSrcBytes;
            pbyDst += walk.ulDstBytes;
        }
    }
}

// Row loops, one per kernel and weight source, that give every pixel the
// bytes its kernel gives it. The kernel's three cases (keep, copy, mix) fold
// into one product: the source's share is 256 at weight 255 and the
// destination's share 256 at weight 0, and (c * 256) >> 8 is c itself.
constexpr ULONG SourceShare(ULONG w)
{
    return w == 255 ? 256 : w;
}

constexpr ULONG DestShare(ULONG w)
{
    return w == 0 ? 256 : 255 - w;
}

template <Layout L>
constexpr std::size_t kBytesOf = kIs16<L>                                   ? 2
                                 : L == Layout::Rgb24 || L == Layout::Bgr24 ? 3
                                                                            : 4;

// The alpha byte of a 32-bit layout; -1 without one.
template <Layout L>
constexpr LONG kAlphaAt = L == Layout::Argb32 || L == Layout::Abgr32   ? 0
                          : L == Layout::Bgra32 || L == Layout::Rgba32 ? 3
                                                                       : -1;

// A 32-bit pixel as one value with byte 0 lowest, whatever the machine's order.
ULONG Load32(const BYTE* p)
{
    if constexpr (std::endian::native == std::endian::little) {
        std::uint32_t v = 0;
        std::memcpy(&v, p, 4);
        return v;
    } else {
        return p[0] | (static_cast<ULONG>(p[1]) << 8) | (static_cast<ULONG>(p[2]) << 16) |
               (static_cast<ULONG>(p[3]) << 24);
    }
}

void Store32(BYTE* p, ULONG v)
{
    if constexpr (std::endian::native == std::endian::little) {
        const auto w = static_cast<std::uint32_t>(v);
        std::memcpy(p, &w, 4);
    } else {
        p[0] = static_cast<BYTE>(v);
        p[1] = static_cast<BYTE>(v >> 8);
        p[2] = static_cast<BYTE>(v >> 16);
        p[3] = static_cast<BYTE>(v >> 24);
    }
}

// Two 32-bit pixels of one layout mixed channel by channel, two channels per
// product: each 16-bit field holds at most 255 * 256, so none carries into
// the next. The alpha byte (alphaMask) stays the destination's.
ULONG MixSame32(ULONG s, ULONG d, ULONG ws, ULONG wd, ULONG alphaMask)
{
    const ULONG even = ((((s & 0x00FF00FFu) * ws + (d & 0x00FF00FFu) * wd) >> 8) & 0x00FF00FFu);
    const ULONG odd = ((((s >> 8) & 0x00FF00FFu) * ws + ((d >> 8) & 0x00FF00FFu) * wd) & 0xFF00FF00u);
    return ((even | odd) & ~alphaMask) | (d & alphaMask);
}

// The weight of pixel i of a row for the weight sources that vary.
template <Layout S, Weight W>
ULONG RowWeight(const BYTE* pbySrc, const BYTE* pbyMask, std::size_t i)
{
    if constexpr (W == Weight::Mask)
        return pbyMask[i];
    else
        return pbySrc[i * kBytesOf<S> + static_cast<std::size_t>(kAlphaAt<S>)];
}

// n pixels at weight 255: the source colour in the destination's layout.
template <Layout S, Layout D>
void CopyRow(const BYTE* pbySrc, BYTE* pbyDst, std::size_t n)
{
    if constexpr (S == D && (S == Layout::Rgb565 || S == Layout::Rgb24 || S == Layout::Bgr24)) {
        // The layout holds exactly what it decodes to.
        std::memcpy(pbyDst, pbySrc, n * kBytesOf<S>);
    } else if constexpr (S == D && kBytesOf<S> == 4) {
        constexpr ULONG alphaMask = 0xFFu << (8 * kAlphaAt<S>);
        for (std::size_t i = 0; i < n; ++i)
            Store32(pbyDst + 4 * i, (Load32(pbySrc + 4 * i) & ~alphaMask) | (Load32(pbyDst + 4 * i) & alphaMask));
    } else {
        for (std::size_t i = 0; i < n; ++i)
            Encode<D>(Decode<S>(pbySrc + i * kBytesOf<S>), pbyDst + i * kBytesOf<D>);
    }
}

#if defined(__SSE2__)
// The shares of weights w (one per lane, 0 to 255): 256 for the source at
// 255, 256 for the destination at 0, else w and 255 - w.
void SharesOf(__m128i w, __m128i& ws, __m128i& wd)
{
    const __m128i k255 = _mm_set1_epi16(255);
    ws = _mm_sub_epi16(w, _mm_cmpeq_epi16(w, k255));  // cmpeq gives -1 where true
    wd = _mm_sub_epi16(_mm_sub_epi16(k255, w), _mm_cmpeq_epi16(w, _mm_setzero_si128()));
}

// Four 32-bit pixels at a time at one weight for every pixel: each byte
// widened to a 16-bit lane, with the alpha lanes at the shares 0 and 256,
// which keep the destination's byte, so no byte needs replacing afterwards.
template <LONG A>
std::size_t MixSame32ConstantVector(const BYTE* pbySrc, BYTE* pbyDst, std::size_t n, ULONG ulWeight)
{
    std::array<SHORT, 8> src{};
    std::array<SHORT, 8> dst{};
    for (std::size_t lane = 0; lane < 8; ++lane) {
        const bool bAlpha = static_cast<LONG>(lane % 4) == A;
        src[lane] = static_cast<SHORT>(bAlpha ? 0 : SourceShare(ulWeight));
        dst[lane] = static_cast<SHORT>(bAlpha ? 256 : DestShare(ulWeight));
    }
    const __m128i ws = _mm_setr_epi16(src[0], src[1], src[2], src[3], src[4], src[5], src[6], src[7]);
    const __m128i wd = _mm_setr_epi16(dst[0], dst[1], dst[2], dst[3], dst[4], dst[5], dst[6], dst[7]);
    const __m128i zero = _mm_setzero_si128();
    const auto    mix = [&](__m128i c, __m128i o) {
        return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(c, ws), _mm_mullo_epi16(o, wd)), 8);
    };
    std::size_t i = 0;
    for (; i + 4 <= n; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pbySrc + 4 * i));
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pbyDst + 4 * i));
        const __m128i lo = mix(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero));
        const __m128i hi = mix(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(pbyDst + 4 * i), _mm_packus_epi16(lo, hi));
    }
    return i;
}

// Four 32-bit pixels at a time, each at its own weight: the even bytes of
// each pixel in one vector of 16-bit lanes and the odd bytes in another,
// each lane one channel, with the same products as MixSame32. A lane's sum stays below 65536, so its
// high byte is the mixed channel: the odd bytes need no shift back. Every
// pixel's weight sits in both of its lanes; the alpha byte is mixed too and
// then replaced by the destination's.
template <LONG A, Weight W>
std::size_t MixSame32Vector(const BYTE* pbySrc, BYTE* pbyDst, const BYTE* pbyMask, std::size_t n)
{
    const __m128i low = _mm_set1_epi16(0x00FF);
    const __m128i high = _mm_set1_epi16(static_cast<SHORT>(0xFF00));
    const __m128i alpha = _mm_set1_epi32(static_cast<int>(0xFFu << (8 * A)));
    __m128i       ws = _mm_setzero_si128();
    __m128i       wd = ws;
    std::size_t   i = 0;
    for (; i + 4 <= n; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pbySrc + 4 * i));
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pbyDst + 4 * i));
        if constexpr (W == Weight::SourceAlpha) {
            const __m128i a = A == 0 ? _mm_and_si128(s, _mm_set1_epi32(0xFF)) : _mm_srli_epi32(s, 24);
            SharesOf(_mm_or_si128(a, _mm_slli_epi32(a, 16)), ws, wd);
        } else if constexpr (W == Weight::Mask) {
            int iMask = 0;
            std::memcpy(&iMask, pbyMask + i, 4);
            const __m128i m = _mm_unpacklo_epi8(_mm_cvtsi32_si128(iMask), _mm_setzero_si128());
            SharesOf(_mm_unpacklo_epi16(m, m), ws, wd);
        }
        const __m128i even = _mm_srli_epi16(
            _mm_add_epi16(_mm_mullo_epi16(_mm_and_si128(s, low), ws), _mm_mullo_epi16(_mm_and_si128(d, low), wd)), 8);
        const __m128i odd = _mm_and_si128(
            _mm_add_epi16(_mm_mullo_epi16(_mm_srli_epi16(s, 8), ws), _mm_mullo_epi16(_mm_srli_epi16(d, 8), wd)), high);
        const __m128i mixed = _mm_or_si128(even, odd);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(pbyDst + 4 * i),
                         _mm_or_si128(_mm_andnot_si128(alpha, mixed), _mm_and_si128(alpha, d)));
    }
    return i;
}

// Eight pixels of a 32-bit layout S into 5-6-5 words at a time, a channel of
// eight pixels in each vector: the kernel's arithmetic in 16-bit lanes. A
// 5-6-5 word decodes and encodes back to itself, so weight 0 needs no care.
template <Layout S, Weight W>
std::size_t Mix32To565Vector(const BYTE* pbySrc, BYTE* pbyDst, const BYTE* pbyMask, std::size_t n, ULONG ulWeight)
{
    constexpr BytePos pos = PosOf(S);
    const __m128i     zero = _mm_setzero_si128();
    const __m128i     byteMask = _mm_set1_epi32(0xFF);
    const __m128i     k255 = _mm_set1_epi16(255);
    const auto        channel = [&](__m128i a, __m128i b, std::size_t at) {
        // Byte at of each pixel, eight pixels as 16-bit lanes.
        const int shift = static_cast<int>(8 * at);
        return _mm_packs_epi32(_mm_and_si128(_mm_srli_epi32(a, shift), byteMask),
                                      _mm_and_si128(_mm_srli_epi32(b, shift), byteMask));
    };
    const auto shares = [&](__m128i w, __m128i& ws, __m128i& wd) {
        ws = _mm_sub_epi16(w, _mm_cmpeq_epi16(w, k255));
        wd = _mm_sub_epi16(_mm_sub_epi16(k255, w), _mm_cmpeq_epi16(w, zero));
    };
    __m128i wsConst = zero;
    __m128i wdConst = zero;
    if constexpr (W == Weight::Constant)
        shares(_mm_set1_epi16(static_cast<SHORT>(ulWeight)), wsConst, wdConst);
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pbySrc + 4 * i));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pbySrc + 4 * i + 16));
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pbyDst + 2 * i));
        __m128i       ws = wsConst;
        __m128i       wd = wdConst;
        if constexpr (W == Weight::SourceAlpha) {
            shares(channel(a, b, static_cast<std::size_t>(kAlphaAt<S>)), ws, wd);
        } else if constexpr (W == Weight::Mask) {
            const __m128i m = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(pbyMask + i));
            shares(_mm_unpacklo_epi8(m, zero), ws, wd);
        }
        const auto mix = [&](__m128i c, __m128i o) {
            return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(c, ws), _mm_mullo_epi16(o, wd)), 8);
        };
        const __m128i r = mix(channel(a, b, pos.r), _mm_slli_epi16(_mm_srli_epi16(v, 11), 3));
        const __m128i g = mix(channel(a, b, pos.g), _mm_slli_epi16(_mm_and_si128(_mm_srli_epi16(v, 5), _mm_set1_epi16(63)), 2));
        const __m128i bl = mix(channel(a, b, pos.b), _mm_slli_epi16(_mm_and_si128(v, _mm_set1_epi16(31)), 3));
        const __m128i out = _mm_or_si128(_mm_or_si128(_mm_slli_epi16(_mm_srli_epi16(r, 3), 11),
                                                      _mm_slli_epi16(_mm_srli_epi16(g, 2), 5)),
                                         _mm_srli_epi16(bl, 3));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(pbyDst + 2 * i), out);
    }
    return i;
}
#endif

// n pixels of one 32-bit layout with alpha byte A, mixed at their weights;
// by vectors when V.
template <LONG A, Weight W, bool V>
void MixSame32Row(const BYTE* pbySrc, BYTE* pbyDst, const BYTE* pbyMask, std::size_t n, ULONG ulWeight)
{
    std::size_t i = 0;
#if defined(__SSE2__)
    if constexpr (V && W == Weight::Constant)
        i = MixSame32ConstantVector<A>(pbySrc, pbyDst, n, ulWeight);
    else if constexpr (V)
        i = MixSame32Vector<A, W>(pbySrc, pbyDst, pbyMask, n);
#endif
    constexpr ULONG alphaMask = 0xFFu << (8 * A);
    for (; i < n; ++i) {
        ULONG ulW = ulWeight;
        if constexpr (W == Weight::Mask)
            ulW = pbyMask[i];
        else if constexpr (W == Weight::SourceAlpha)
            ulW = pbySrc[4 * i + A];
        Store32(pbyDst + 4 * i, MixSame32(Load32(pbySrc + 4 * i), Load32(pbyDst + 4 * i), SourceShare(ulW),
                                          DestShare(ulW), alphaMask));
    }
}

// Whether the row loops of a pair have vector steps.
template <Layout S, Layout D>
constexpr bool kHasVectorRows = kBytesOf<S> == 4 && (S == D || D == Layout::Rgb565);

// n pixels mixed at one weight below 255, or at each pixel's own weight;
// by vectors when V.
template <Layout S, Layout D, Weight W, bool V>
void MixRow(const BYTE* pbySrc, BYTE* pbyDst, const BYTE* pbyMask, std::size_t n, ULONG ulWeight)
{
    if constexpr (S == D && kBytesOf<S> == 4) {
        MixSame32Row<kAlphaAt<S>, W, V>(pbySrc, pbyDst, pbyMask, n, ulWeight);
        return;
    }
    std::size_t i = 0;
#if defined(__SSE2__)
    if constexpr (V && kBytesOf<S> == 4 && D == Layout::Rgb565)
        i = Mix32To565Vector<S, W>(pbySrc, pbyDst, pbyMask, n, ulWeight);
#endif
    for (; i < n; ++i) {
        ULONG ulW = ulWeight;
        if constexpr (W != Weight::Constant)
            ulW = RowWeight<S, W>(pbySrc, pbyMask, i);
        // The colour of a big-endian 5-5-5 pixel, read as a little-endian
        // word, leaves out a bit of the pixel (its second byte's top), so
        // mixing does not give the pixel back at weight 0: it is skipped.
        if constexpr (D == Layout::Rgb555Be) {
            if (ulW == 0)
                continue;
        }
        const ULONG ws = SourceShare(ulW);
        const ULONG wd = DestShare(ulW);
        const BYTE* ps = pbySrc + i * kBytesOf<S>;
        BYTE*       pd = pbyDst + i * kBytesOf<D>;
        {
            const Rgb c = Decode<S>(ps);
            const Rgb o = Decode<D>(pd);
            Encode<D>(Rgb{(c.r * ws + o.r * wd) >> 8, (c.g * ws + o.g * wd) >> 8, (c.b * ws + o.b * wd) >> 8}, pd);
        }
    }
}

// The rows of one rectangle of the walk, with the kernel of the layouts S
// and D, by vectors when V.
template <Layout S, Layout D, Weight W, bool V>
void LayoutRows(const BlendWalkCLASS& walk, const RECT& rc)
{
    const LONG        dx = rc.left - walk.rcDst.left;
    const std::size_t n = static_cast<std::size_t>(rc.right - rc.left);
    for (LONG y = rc.top; y < rc.bottom; ++y) {
        const auto  row = static_cast<std::size_t>(y - walk.rcDst.top);
        const BYTE* pbySrc = walk.pbySrc + row * walk.ulSrcRowBytes + static_cast<std::size_t>(dx) * kBytesOf<S>;
        BYTE*       pbyDst = walk.pbyDst + row * walk.ulDstRowBytes + static_cast<std::size_t>(dx) * kBytesOf<D>;
        const BYTE* pbyMask = W == Weight::Mask ? walk.pbyMask + row * walk.ulMaskRowBytes + dx : nullptr;
        if (W == Weight::Constant && walk.ulWeight == 255)
            CopyRow<S, D>(pbySrc, pbyDst, n);
        else
            MixRow<S, D, W, V>(pbySrc, pbyDst, pbyMask, n, walk.ulWeight);
    }
}

// One rectangle of the walk, by the row loops of the kernel level.
template <Layout S, Layout D, Weight W>
void LayoutSpan(const BlendWalkCLASS& walk, const RECT& rc)
{
    // Weight 0 keeps every pixel as it is.
    if (W == Weight::Constant && walk.ulWeight == 0)
        return;
    if constexpr (kHasVectorRows<S, D>) {
        if (host::raster::KernelLevel() >= host::raster::CpuLevel::Sse2) {
            LayoutRows<S, D, W, true>(walk, rc);
            return;
        }
    }
    LayoutRows<S, D, W, false>(walk, rc);
}

using SpanFn = void (*)(const BlendWalkCLASS& walk, const RECT& rc);

template <Weight W, Layout S, std::size_t... D>
constexpr std::array<SpanFn, kLayoutCount> SpanRowOf(std::index_sequence<D...>)
{
    return {&LayoutSpan<S, static_cast<Layout>(D), W>...};
}

template <Weight W, std::size_t... S>
constexpr std::array<std::array<SpanFn, kLayoutCount>, kLayoutCount> SpanTableOf(std::index_sequence<S...>)
{
    return {SpanRowOf<W, static_cast<Layout>(S)>(std::make_index_sequence<kLayoutCount>{})...};
}

constexpr auto kConstantSpans = SpanTableOf<Weight::Constant>(std::make_index_sequence<kLayoutCount>{});
constexpr auto kMaskSpans = SpanTableOf<Weight::Mask>(std::make_index_sequence<kLayoutCount>{});
constexpr auto kAlphaSpans = SpanTableOf<Weight::SourceAlpha>(std::make_index_sequence<kLayoutCount>{});

template <std::size_t... L>
constexpr std::array<LONG, kLayoutCount> AlphaOffsetsOf(std::index_sequence<L...>)
{
    return {kAlphaAt<static_cast<Layout>(L)>...};
}

template <std::size_t... L>
constexpr std::array<ULONG, kLayoutCount> PixelBytesOf(std::index_sequence<L...>)
{
    return {static_cast<ULONG>(kBytesOf<static_cast<Layout>(L)>)...};
}

constexpr auto kAlphaOffsets = AlphaOffsetsOf(std::make_index_sequence<kLayoutCount>{});
constexpr auto kPixelBytes = PixelBytesOf(std::make_index_sequence<kLayoutCount>{});

// The row loop for a walk: chosen by the layouts of its kernel; the
// kernel-by-kernel span for a kernel of no known pair, a constant weight
// past 255, an alpha byte other than the layout's, or pixel sizes other
// than the layouts'.
// Whether the walk's source and destination pixels share memory: those
// keep the order of the pixel-by-pixel walk, which reads pixels it wrote.
bool Overlaps(const BlendWalkCLASS& walk)
{
    if (Empty(walk.rcDst))
        return false;
    const auto rows = static_cast<std::size_t>(walk.rcDst.bottom - walk.rcDst.top);
    const auto cols = static_cast<std::size_t>(walk.rcDst.right - walk.rcDst.left);
    const auto srcFirst = reinterpret_cast<std::uintptr_t>(walk.pbySrc);
    const auto dstFirst = reinterpret_cast<std::uintptr_t>(walk.pbyDst);
    const auto srcEnd = srcFirst + (rows - 1) * walk.ulSrcRowBytes + cols * walk.ulSrcBytes;
    const auto dstEnd = dstFirst + (rows - 1) * walk.ulDstRowBytes + cols * walk.ulDstBytes;
    return srcFirst < dstEnd && dstFirst < srcEnd;
}

template <Weight W>
SpanFn SpanFor(const BlendWalkCLASS& walk)
{
    if (Overlaps(walk))
        return &BlendSpan<W>;
    for (std::size_t s = 0; s < kLayoutCount; ++s) {
        for (std::size_t d = 0; d < kLayoutCount; ++d) {
            if (kKernels[s][d] != walk.pfnKernel)
                continue;
            const bool bSizes = walk.ulSrcBytes == kPixelBytes[s] && walk.ulDstBytes == kPixelBytes[d];
            if constexpr (W == Weight::Constant) {
                if (bSizes && walk.ulWeight <= 255)
                    return kConstantSpans[s][d];
            } else if constexpr (W == Weight::Mask) {
                if (bSizes)
                    return kMaskSpans[s][d];
            } else {
                if (bSizes && walk.lAlphaOffset == kAlphaOffsets[s])
                    return kAlphaSpans[s][d];
            }
            return &BlendSpan<W>;
        }
    }
    return &BlendSpan<W>;
}

bool Usable(const BlendWalkCLASS& walk, Weight eWeight)
{
    if (walk.pfnKernel == nullptr)
        return false;
    if (eWeight == Weight::SourceAlpha && (walk.lAlphaOffset < 0 || walk.lAlphaOffset > 3))
        return false;
    return eWeight != Weight::Mask || walk.pbyMask != nullptr;
}

// The rectangular walk: every pixel of the walk's rectangle inside the
// region's bounding box.
template <Weight W>
Boolean RectWalk(const BlendWalkCLASS& walk)
{
    if (!Usable(walk, W))
        return FALSE;
    const RECT rc = walk.pRegion != nullptr ? Cut(walk.rcDst, walk.pRegion->Extents()) : walk.rcDst;
    if (!Empty(rc))
        SpanFor<W>(walk)(walk, rc);
    return TRUE;
}

// The exact walk: only the pixels inside the region.
template <Weight W>
Boolean RgnWalk(const BlendWalkCLASS& walk)
{
    if (!Usable(walk, W))
        return FALSE;
    if (walk.pRegion == nullptr)
        return RectWalk<W>(walk);
    const SpanFn pfnSpan = SpanFor<W>(walk);
    for (const RECT& band : walk.pRegion->Rects()) {
        const RECT rc = Cut(walk.rcDst, band);
        if (!Empty(rc))
            pfnSpan(walk, rc);
    }
    return TRUE;
}

}  // namespace

BlendPixelFn qfGetBlendKernel(PixelFormatCLASS::Format eSrc, PixelFormatCLASS::Format eDst)
{
    const Layout s = LayoutOf(eSrc);
    const Layout d = LayoutOf(eDst);
    if (s == Layout::None || d == Layout::None)
        return nullptr;
    return kKernels[static_cast<std::size_t>(s)][static_cast<std::size_t>(d)];
}

Boolean qfDecodeBlendPixel(PixelFormatCLASS::Format eFormat, const BYTE* pbyPixel, ULONG& ulRed, ULONG& ulGreen,
                           ULONG& ulBlue)
{
    Rgb c{};
    switch (LayoutOf(eFormat)) {
    case Layout::Rgb555:
    case Layout::Rgb555Be: c = Decode<Layout::Rgb555>(pbyPixel); break;
    case Layout::Rgb565: c = Decode<Layout::Rgb565>(pbyPixel); break;
    case Layout::Rgb24: c = Decode<Layout::Rgb24>(pbyPixel); break;
    case Layout::Bgr24: c = Decode<Layout::Bgr24>(pbyPixel); break;
    case Layout::Argb32: c = Decode<Layout::Argb32>(pbyPixel); break;
    case Layout::Abgr32: c = Decode<Layout::Abgr32>(pbyPixel); break;
    case Layout::Bgra32: c = Decode<Layout::Bgra32>(pbyPixel); break;
    case Layout::Rgba32: c = Decode<Layout::Rgba32>(pbyPixel); break;
    case Layout::None: return FALSE;
    }
    ulRed = c.r;
    ulGreen = c.g;
    ulBlue = c.b;
    return TRUE;
}

LONG qfAlphaByteOffset(PixelFormatCLASS::Format eFormat)
{
    switch (eFormat) {
    case PixelFormatCLASS::ARGB_32:
    case PixelFormatCLASS::ABGR_32: return 0;
    case PixelFormatCLASS::BGRA_32:
    case PixelFormatCLASS::RGBA_32: return 3;
    default: return -1;
    }
}

BYTE qfAlphaRampValue(LONG lStep, LONG lSteps, BYTE byStart, BYTE byEnd)
{
    if (lSteps == 0)
        return byStart;
    const LONG lValue = lStep * (static_cast<LONG>(byEnd) - static_cast<LONG>(byStart)) / lSteps + byStart;
    return static_cast<BYTE>(lValue & 0xFF);
}

Boolean BlendRectConstant(const BlendWalkCLASS& walk)
{
    return RectWalk<Weight::Constant>(walk);
}

Boolean BlendRectMask(const BlendWalkCLASS& walk)
{
    return RectWalk<Weight::Mask>(walk);
}

Boolean BlendRectSourceAlpha(const BlendWalkCLASS& walk)
{
    return RectWalk<Weight::SourceAlpha>(walk);
}

Boolean BlendRgnConstant(const BlendWalkCLASS& walk)
{
    return RgnWalk<Weight::Constant>(walk);
}

Boolean BlendRgnMask(const BlendWalkCLASS& walk)
{
    return RgnWalk<Weight::Mask>(walk);
}

Boolean BlendRgnSourceAlpha(const BlendWalkCLASS& walk)
{
    return RgnWalk<Weight::SourceAlpha>(walk);
}

Boolean qfAlphaBlend(const BlendMapCLASS& src, BlendMapCLASS& dst, const RECT& rcSrc, const RECT& rcDst,
                     const BlendMapCLASS* pMask, const RECT* prcMask, const host::Region* pRegion, BYTE byLevel)
{
    const LONG lWidth = rcDst.right - rcDst.left;
    const LONG lHeight = rcDst.bottom - rcDst.top;
    if (rcSrc.right - rcSrc.left != lWidth || rcSrc.bottom - rcSrc.top != lHeight)
        return FALSE;
    const Weight   eWeight = byLevel != 0 ? Weight::Constant : (pMask != nullptr ? Weight::Mask : Weight::SourceAlpha);
    BlendWalkCLASS walk;
    walk.pfnKernel = qfGetBlendKernel(src.eFormat, dst.eFormat);
    walk.lAlphaOffset = qfAlphaByteOffset(src.eFormat);
    if (walk.pfnKernel == nullptr || src.pbyBase == nullptr || dst.pbyBase == nullptr)
        return FALSE;
    if (eWeight == Weight::SourceAlpha && walk.lAlphaOffset < 0)
        return FALSE;
    if (eWeight == Weight::Mask &&
        (prcMask == nullptr || pMask->pbyBase == nullptr || BitsOf(pMask->eFormat) != 8 ||
         prcMask->right - prcMask->left != lWidth || prcMask->bottom - prcMask->top != lHeight))
        return FALSE;
    if (lWidth <= 0 || lHeight <= 0)
        return TRUE;

    // Cut the destination rectangle to every map, each side moving the
    // matching sides of the source and mask rectangles alike.
    RECT rc = Cut(rcDst, RECT{0, 0, dst.lWidth, dst.lHeight});
    rc = Cut(rc, RECT{rcDst.left - rcSrc.left, rcDst.top - rcSrc.top, rcDst.left - rcSrc.left + src.lWidth,
                      rcDst.top - rcSrc.top + src.lHeight});
    if (eWeight == Weight::Mask) {
        rc = Cut(rc, RECT{rcDst.left - prcMask->left, rcDst.top - prcMask->top,
                          rcDst.left - prcMask->left + pMask->lWidth, rcDst.top - prcMask->top + pMask->lHeight});
    }
    host::Region area(rc);
    if (pRegion != nullptr)
        area.Intersect(*pRegion);
    if (area.IsEmpty())
        return TRUE;

    const ULONG ulSrcBytes = BytesOf(src.eFormat);
    const ULONG ulDstBytes = BytesOf(dst.eFormat);
    const auto  at = [](const BlendMapCLASS& map, LONG x, LONG y, ULONG ulBytes) {
        return map.pbyBase + static_cast<std::size_t>(y) * map.ulRowBytes + static_cast<std::size_t>(x) * ulBytes;
    };
    walk.rcDst = rc;
    walk.pbyDst = at(dst, rc.left, rc.top, ulDstBytes);
    walk.pbySrc = at(src, rc.left - rcDst.left + rcSrc.left, rc.top - rcDst.top + rcSrc.top, ulSrcBytes);
    walk.ulSrcRowBytes = src.ulRowBytes;
    walk.ulDstRowBytes = dst.ulRowBytes;
    walk.ulSrcBytes = ulSrcBytes;
    walk.ulDstBytes = ulDstBytes;
    walk.ulWeight = byLevel;
    walk.pRegion = &area;
    if (eWeight == Weight::Mask) {
        walk.pbyMask = at(*pMask, rc.left - rcDst.left + prcMask->left, rc.top - rcDst.top + prcMask->top, 1);
        walk.ulMaskRowBytes = pMask->ulRowBytes;
    }
    const bool bRect = area.RectCount() == 1;
    switch (eWeight) {
    case Weight::Constant: return bRect ? BlendRectConstant(walk) : BlendRgnConstant(walk);
    case Weight::Mask: return bRect ? BlendRectMask(walk) : BlendRgnMask(walk);
    case Weight::SourceAlpha: return bRect ? BlendRectSourceAlpha(walk) : BlendRgnSourceAlpha(walk);
    }
    return FALSE;
}
