#include "host/movie/FrameConvert.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

extern "C" {
#include <libavutil/frame.h>
#include <libavutil/pixfmt.h>
}

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define SKYLOOM_FRAME_SSSE3 1
#endif

#include "host/movie/PlanarYuv.h"

namespace host::movie {

void FrameChanges::Clear(std::int32_t height)
{
    const auto rows = static_cast<std::size_t>(std::max(height, 0));
    if (m_spans.size() == rows) {
        // Spans are only ever set inside [top, bottom).
        if (m_top < m_bottom)
            std::fill(m_spans.begin() + m_top, m_spans.begin() + m_bottom, Span{});
    } else {
        m_spans.assign(rows, Span{});
    }
    m_all = false;
    m_top = 0;
    m_bottom = 0;
}

void FrameChanges::Merge(const FrameChanges& other)
{
    if (m_all)
        return;
    if (other.m_all || other.m_spans.size() != m_spans.size()) {
        m_all = other.m_all || !other.None();
        return;
    }
    if (None()) {
        // Nothing here yet: the other's spans as they are.
        std::copy(other.m_spans.begin() + other.m_top, other.m_spans.begin() + std::max(other.m_top, other.m_bottom),
                  m_spans.begin() + other.m_top);
        m_top = other.m_top;
        m_bottom = other.m_bottom;
        return;
    }
    for (std::int32_t row = other.m_top; row < other.m_bottom; ++row)
        Add(row, other.Left(row), other.Right(row));
}

void FrameChanges::Take(FrameChanges& other, std::int32_t height)
{
    if (None() && !other.m_all && other.m_spans.size() == m_spans.size()) {
        // The spans here, all empty, go to the other in exchange.
        std::swap(m_spans, other.m_spans);
        m_top = std::exchange(other.m_top, 0);
        m_bottom = std::exchange(other.m_bottom, 0);
    } else {
        Merge(other);
    }
    other.Clear(height);
}

namespace {

// A packet of the lossless run-length codec (big-endian fields):
//   offset  size  field
//   0       4     chunk size and flags (not needed here)
//   4       2     header: with 0x0008 the next fields say which lines change;
//                 otherwise every line does
//   6       2     first line changed
//   8       2     unused
//   10      2     lines changed
//   12      2     unused
// Then each changed line: a byte, one more than the pixels to skip; then
// codes (signed bytes) up to -1: 0 is followed by a byte, one more than the
// pixels to skip; below -1 one pixel repeated -code times; above 0 that many
// pixels given. A packet shorter than 8 bytes changes nothing.

// The span each line of a packet writes, from data + at on, for pixels of
// PixelBytes bytes, handed to row(line, left, right) once the line is read.
// False when the packet breaks the codec's rules. A run's place is checked
// against the line once the line is read: a run outside it makes the line's
// span reach outside too.
template <std::size_t PixelBytes, typename Row>
bool ReadLines(const std::uint8_t* data, std::size_t size, std::size_t at, std::int32_t first, std::int32_t lines,
               std::int32_t width, Row row)
{
    const std::uint8_t*       p = data + at;
    const std::uint8_t* const end = data + size;
    for (std::int32_t line = first; line < first + lines; ++line) {
        if (p >= end || *p == 0)
            return false;
        std::int32_t x = *p++ - 1;  // the next pixel written
        std::int32_t left = width;
        std::int32_t right = 0;
        for (;;) {
            if (p >= end)
                return false;
            const std::int32_t code = static_cast<std::int8_t>(*p++);
            if (static_cast<std::uint32_t>(code + 1) <= 1u) {
                if (code < 0)
                    break;  // -1 ends the line
                if (p >= end)
                    return false;
                x += *p++ - 1;  // 0: a skip
                continue;
            }
            const std::int32_t count = code < 0 ? -code : code;
            const std::size_t  given = code < 0 ? PixelBytes : static_cast<std::size_t>(count) * PixelBytes;
            if (given > static_cast<std::size_t>(end - p))
                return false;
            p += given;
            left = std::min(left, x);
            x += count;
            right = std::max(right, x);
        }
        if (left < 0 || right > width)
            return false;  // a pixel outside its line
        if (left < right)
            row(line, left, right);
    }
    return true;
}

// Reads a packet of a frame of width x height pixels of depth bits, handing
// each line's span to row. False when the packet breaks the codec's rules or
// the depth is not read pixel by pixel; true, reading nothing, for a packet
// of no change.
template <typename Row>
bool ReadRunLengthPacket(const std::uint8_t* data, std::size_t size, std::int32_t width, std::int32_t height,
                         std::int32_t depth, Row row)
{
    constexpr std::size_t   kNoChange = 8;
    constexpr std::uint16_t kLinesGiven = 0x0008;
    if (data != nullptr && size < kNoChange)
        return true;
    if (data == nullptr || (depth != 16 && depth != 24 && depth != 32) || width <= 0 || height <= 0)
        return false;
    std::size_t  at = 6;
    const auto   u16 = [data](std::size_t offset) { return static_cast<std::int32_t>((data[offset] << 8) | data[offset + 1]); };
    std::int32_t first = 0;
    std::int32_t lines = height;
    if ((u16(4) & kLinesGiven) != 0) {
        if (size < 14)
            return false;
        first = u16(6);
        lines = u16(10);
        at = 14;
    }
    if (first + lines > height)
        return false;
    return depth == 16   ? ReadLines<2>(data, size, at, first, lines, width, row)
           : depth == 24 ? ReadLines<3>(data, size, at, first, lines, width, row)
                         : ReadLines<4>(data, size, at, first, lines, width, row);
}

}  // namespace

void AddRunLengthChanges(const std::uint8_t* data, std::size_t size, std::int32_t width, std::int32_t height,
                         std::int32_t depth, FrameChanges& changes)
{
    if (changes.All())
        return;
    if (!ReadRunLengthPacket(data, size, width, height, depth,
                             [&changes](std::int32_t line, std::int32_t left, std::int32_t right) { changes.Add(line, left, right); }))
        changes.MarkAll();
}

namespace {

// What a frame's pixels are read as.
enum class Source { Rgb24,
                    Argb,
                    Rgb555,
                    Indexed8,
                    Bgra };

// What a map's pixels are written as, with the byte places of a 32-bit
// layout's channels.
struct Target {
    enum Kind { Bits32,
                Rgb24,
                Bgr24,
                Rgb555,
                Rgb565,
                None } kind = None;
    std::array<std::uint8_t, 4> place{};  // red, green, blue, alpha
};

Target TargetOf(raster::PixelFormat format)
{
    using raster::PixelFormat;
    switch (format) {
    case PixelFormat::BGRA_32: return Target{Target::Bits32, {2, 1, 0, 3}};
    case PixelFormat::RGBA_32: return Target{Target::Bits32, {0, 1, 2, 3}};
    case PixelFormat::ARGB_32: return Target{Target::Bits32, {1, 2, 3, 0}};
    case PixelFormat::ABGR_32: return Target{Target::Bits32, {3, 2, 1, 0}};
    case PixelFormat::RGB_24: return Target{Target::Rgb24, {}};
    case PixelFormat::BGR_24: return Target{Target::Bgr24, {}};
    // The 16-bit maps hold little-endian words whatever their name says.
    case PixelFormat::RGB_555_LE:
    case PixelFormat::RGB_555_BE: return Target{Target::Rgb555, {}};
    case PixelFormat::RGB_565_LE:
    case PixelFormat::RGB_565_BE: return Target{Target::Rgb565, {}};
    default: return Target{};
    }
}

constexpr std::int32_t BytesOf(Source source)
{
    switch (source) {
    case Source::Rgb24: return 3;
    case Source::Rgb555: return 2;
    case Source::Indexed8: return 1;
    default: return 4;
    }
}

constexpr std::int32_t BytesOf(Target::Kind kind)
{
    switch (kind) {
    case Target::Bits32: return 4;
    case Target::Rgb24:
    case Target::Bgr24: return 3;
    default: return 2;
    }
}

constexpr std::uint32_t Widen5(std::uint32_t v) { return (v << 3) | (v >> 2); }

// One source pixel as 0xAARRGGBB; the 15-bit one widened by repeating its
// top bits, as the scaler widens it.
template <Source S>
inline std::uint32_t Read(const std::uint8_t* p, const std::uint32_t* table)
{
    if constexpr (S == Source::Rgb24) {
        return 0xFF000000u | (std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) | p[2];
    } else if constexpr (S == Source::Argb) {
        return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
    } else if constexpr (S == Source::Rgb555) {
        const std::uint32_t v = p[0] | (std::uint32_t{p[1]} << 8);
        return 0xFF000000u | (Widen5((v >> 10) & 31u) << 16) | (Widen5((v >> 5) & 31u) << 8) | Widen5(v & 31u);
    } else if constexpr (S == Source::Indexed8) {
        return table[*p];
    } else {
        return (std::uint32_t{p[3]} << 24) | (std::uint32_t{p[2]} << 16) | (std::uint32_t{p[1]} << 8) | p[0];
    }
}

// One pixel, 0xAARRGGBB, stored in the target's format.
template <Target::Kind K>
inline void Write(std::uint32_t c, std::uint8_t* out, const Target& target)
{
    const auto red = static_cast<std::uint8_t>(c >> 16);
    const auto green = static_cast<std::uint8_t>(c >> 8);
    const auto blue = static_cast<std::uint8_t>(c);
    if constexpr (K == Target::Bits32) {
        out[target.place[0]] = red;
        out[target.place[1]] = green;
        out[target.place[2]] = blue;
        out[target.place[3]] = static_cast<std::uint8_t>(c >> 24);
    } else if constexpr (K == Target::Rgb24) {
        out[0] = red;
        out[1] = green;
        out[2] = blue;
    } else if constexpr (K == Target::Bgr24) {
        out[0] = blue;
        out[1] = green;
        out[2] = red;
    } else {
        const std::uint16_t word = K == Target::Rgb555 ? raster::Pack555(c) : raster::Pack565(c);
        out[0] = static_cast<std::uint8_t>(word);
        out[1] = static_cast<std::uint8_t>(word >> 8);
    }
}

template <Source S, Target::Kind K>
void ConvertRun(const std::uint8_t* in, std::uint8_t* out, std::int32_t count, const Target& target,
                const std::uint32_t* table)
{
    constexpr std::int32_t kIn = BytesOf(S);
    constexpr std::int32_t kOut = BytesOf(K);
    for (std::int32_t x = 0; x < count; ++x, in += kIn, out += kOut) {
        if constexpr (S == Source::Rgb555 && K == Target::Rgb555) {
            out[0] = in[0];  // the same word, its spare bit kept
            out[1] = in[1];
        } else if constexpr (S == Source::Rgb555 && K == Target::Rgb565) {
            // Green moves up a bit with a zero below it, as the scaler moves it.
            const std::uint32_t v = in[0] | (std::uint32_t{in[1]} << 8);
            const std::uint32_t word = ((v & 0x7FE0u) << 1) | (v & 0x1Fu);
            out[0] = static_cast<std::uint8_t>(word);
            out[1] = static_cast<std::uint8_t>(word >> 8);
        } else {
            Write<K>(Read<S>(in, table), out, target);
        }
    }
}

#if defined(SKYLOOM_FRAME_SSSE3)
bool HasShuffle()
{
    static const bool has = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("ssse3") != 0;
    }();
    return has;
}

// The byte shuffle that takes four source pixels of inBytes bytes, the
// first at byte skip (red, green and blue, after alpha when channels is 4),
// to four 32-bit pixels of the target's layout; a missing alpha is zero
// here and set afterwards.
__m128i ShuffleOf(const Target& target, std::int32_t inBytes, std::int32_t channels, std::int32_t skip = 0)
{
    alignas(16) std::array<std::int8_t, 16> mask{};
    for (std::int32_t i = 0; i < 4; ++i) {
        const std::int32_t base = skip + i * inBytes;
        const std::int32_t red = channels == 3 ? base : base + 1;
        mask[static_cast<std::size_t>(4 * i + target.place[0])] = static_cast<std::int8_t>(red);
        mask[static_cast<std::size_t>(4 * i + target.place[1])] = static_cast<std::int8_t>(red + 1);
        mask[static_cast<std::size_t>(4 * i + target.place[2])] = static_cast<std::int8_t>(red + 2);
        mask[static_cast<std::size_t>(4 * i + target.place[3])] = static_cast<std::int8_t>(channels == 3 ? -128 : base);
    }
    return _mm_load_si128(reinterpret_cast<const __m128i*>(mask.data()));
}

bool HasWide()
{
    static const bool has = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2") != 0;
    }();
    return has;
}

// The shuffles that take 24-bit pixels to 32-bit ones: four from the
// start of 16 bytes, four from 4 bytes on, and the opaque alpha.
struct Shuffle24 {
    __m128i direct;
    __m128i skipped;
    __m128i alpha;
};

// Four 24-bit pixels to 32-bit ones, from the 16 bytes at from.
__attribute__((target("ssse3"))) inline void Put4(const std::uint8_t* from, std::uint8_t* to, __m128i mask,
                                                  __m128i alpha)
{
    const __m128i pixels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to), _mm_or_si128(_mm_shuffle_epi8(pixels, mask), alpha));
}

// 6 to 12 24-bit pixels to 32-bit ones, four at a time, every load inside
// the run: the first four from its start, the next four (of more than
// eight) from 4 bytes before them, the last four from 16 bytes that end
// with them.
__attribute__((target("ssse3"))) inline void Rgb24To32Short(const std::uint8_t* in, std::uint8_t* out, std::int32_t count,
                                                            const Shuffle24& s)
{
    Put4(in, out, s.direct, s.alpha);
    if (count > 8)
        Put4(in + 8, out + 16, s.skipped, s.alpha);
    Put4(in + static_cast<std::ptrdiff_t>(count) * 3 - 16, out + static_cast<std::ptrdiff_t>(count - 4) * 4, s.skipped,
         s.alpha);
}

// Eight 24-bit pixels to 32-bit ones from one vector whose halves hold four
// apiece where mask says.
__attribute__((target("avx2"))) inline void Put8(__m256i pixels, std::uint8_t* to, __m256i mask, __m256i alpha)
{
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(to), _mm256_or_si256(_mm256_shuffle_epi8(pixels, mask), alpha));
}

// 24-bit pixels to 32-bit ones, at least eleven, eight at a time, each
// vector from a single load inside the run: the first and the last eight
// from 32 bytes that start or end with them, their words then moved to
// give each half four pixels; those between from 4 bytes before their
// first, where the half of four ends. The last eight may overlap those
// before.
__attribute__((target("avx2"))) inline void Rgb24To32Wide(const std::uint8_t* in, std::uint8_t* out, std::int32_t count,
                                                          const Shuffle24& s)
{
    const __m256i direct = _mm256_broadcastsi128_si256(s.direct);
    const __m256i between = _mm256_inserti128_si256(_mm256_castsi128_si256(s.skipped), s.direct, 1);
    const __m256i alpha = _mm256_broadcastsi128_si256(s.alpha);
    const __m256i first = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in));
    Put8(_mm256_permutevar8x32_epi32(first, _mm256_setr_epi32(0, 1, 2, 3, 3, 4, 5, 6)), out, direct, alpha);
    std::int32_t x = 8;
    for (; x + 10 <= count; x += 8) {
        const __m256i pixels = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + static_cast<std::ptrdiff_t>(x) * 3 - 4));
        Put8(pixels, out + static_cast<std::ptrdiff_t>(x) * 4, between, alpha);
    }
    if (count - x > 8)  // one pixel more than the last eight hold
        Put4(in + static_cast<std::ptrdiff_t>(x) * 3 - 4, out + static_cast<std::ptrdiff_t>(x) * 4, s.skipped, s.alpha);
    const __m256i last = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + static_cast<std::ptrdiff_t>(count) * 3 - 32));
    Put8(_mm256_permutevar8x32_epi32(last, _mm256_setr_epi32(2, 3, 4, 5, 5, 6, 7, 7)),
         out + static_cast<std::ptrdiff_t>(count - 8) * 4, direct, alpha);
}

// 24-bit pixels to 32-bit ones, sixteen at a time, the last sixteen
// overlapping those before; answers how many it did (all, or none of fewer
// than sixteen).
__attribute__((target("ssse3"))) std::int32_t Rgb24To32(const std::uint8_t* in, std::uint8_t* out, std::int32_t count,
                                                        __m128i shuffle, __m128i alpha)
{
    if (count < 16)
        return 0;
    std::int32_t x = 0;
    while (x < count) {
        const std::int32_t  at = std::min(x, count - 16);
        const std::uint8_t* from = in + static_cast<std::ptrdiff_t>(at) * 3;
        std::uint8_t*       to = out + static_cast<std::ptrdiff_t>(at) * 4;
        const __m128i       a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
        const __m128i       b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + 16));
        const __m128i       c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + 32));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to), _mm_or_si128(_mm_shuffle_epi8(a, shuffle), alpha));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + 16),
                         _mm_or_si128(_mm_shuffle_epi8(_mm_alignr_epi8(b, a, 12), shuffle), alpha));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + 32),
                         _mm_or_si128(_mm_shuffle_epi8(_mm_alignr_epi8(c, b, 8), shuffle), alpha));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + 48),
                         _mm_or_si128(_mm_shuffle_epi8(_mm_srli_si128(c, 4), shuffle), alpha));
        x = at + 16;
    }
    return count;
}

// 32-bit pixels to another 32-bit layout, four at a time.
__attribute__((target("ssse3"))) std::int32_t Argb32To32(const std::uint8_t* in, std::uint8_t* out, std::int32_t count,
                                                         __m128i shuffle)
{
    std::int32_t x = 0;
    for (; x + 4 <= count; x += 4, in += 16, out += 16)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out),
                         _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(in)), shuffle));
    return x;
}
#endif

// The rows and spans to write: all of them, or the changes.
template <typename Run>
void ForEachSpan(std::int32_t width, std::int32_t height, const FrameChanges* changes, Run run)
{
    if (changes == nullptr || changes->All()) {
        for (std::int32_t y = 0; y < height; ++y)
            run(y, 0, width);
        return;
    }
    for (std::int32_t y = std::max(changes->Top(), 0); y < std::min(changes->Bottom(), height); ++y) {
        const std::int32_t left = std::max(changes->Left(y), 0);
        const std::int32_t right = std::min(changes->Right(y), width);
        if (left < right)
            run(y, left, right);
    }
}

// Converts the spans walk hands over (it calls its argument with a row, a
// left and a right, and answers whether it read them all).
template <Source S, typename Walk>
bool ConvertSpans(const std::uint8_t* plane, std::ptrdiff_t stride, raster::PixelMap& out, const RECT& area,
                  const Target& target, const std::uint32_t* table, Walk walk)
{
    constexpr std::int32_t kIn = BytesOf(S);
    const std::int32_t     outBytes = BytesOf(target.kind);
#if defined(SKYLOOM_FRAME_SSSE3)
    const bool                               shuffled = (S == Source::Rgb24 || S == Source::Argb) && target.kind == Target::Bits32 && HasShuffle();
    const __m128i                            shuffle = shuffled ? ShuffleOf(target, kIn, S == Source::Rgb24 ? 3 : 4) : _mm_setzero_si128();
    alignas(16) std::array<std::uint8_t, 16> opaque{};
    for (std::size_t i = 0; i < 4; ++i)
        opaque[4 * i + target.place[3]] = 0xFF;
    const __m128i   alpha = _mm_load_si128(reinterpret_cast<const __m128i*>(opaque.data()));
    const bool      wide = S == Source::Rgb24 && shuffled && HasWide();
    const Shuffle24 shuffle24{shuffle, S == Source::Rgb24 && shuffled ? ShuffleOf(target, 3, 3, 4) : shuffle, alpha};
#endif
    return walk([&](std::int32_t y, std::int32_t left, std::int32_t right) {
        std::uint8_t* row = out.Row(area.top + y);
        if (row == nullptr)
            return;  // a row outside the map: the area was checked, so none is
        const std::uint8_t* in = plane + y * stride + static_cast<std::ptrdiff_t>(left) * kIn;
        std::uint8_t*       to = row + static_cast<std::ptrdiff_t>(area.left + left) * outBytes;
        std::int32_t        count = right - left;
#if defined(SKYLOOM_FRAME_SSSE3)
        if (S == Source::Rgb24 && shuffled && count >= 6 && (count <= 12 || wide)) {
            if (count <= 12)
                Rgb24To32Short(in, to, count, shuffle24);
            else
                Rgb24To32Wide(in, to, count, shuffle24);
            count = 0;
        } else if (shuffled) {
            const std::int32_t done = S == Source::Rgb24 ? Rgb24To32(in, to, count, shuffle, alpha)
                                                         : Argb32To32(in, to, count, shuffle);
            in += static_cast<std::ptrdiff_t>(done) * kIn;
            to += static_cast<std::ptrdiff_t>(done) * 4;
            count -= done;
        }
#endif
        switch (target.kind) {
        case Target::Bits32: ConvertRun<S, Target::Bits32>(in, to, count, target, table); break;
        case Target::Rgb24: ConvertRun<S, Target::Rgb24>(in, to, count, target, table); break;
        case Target::Bgr24: ConvertRun<S, Target::Bgr24>(in, to, count, target, table); break;
        case Target::Rgb555: ConvertRun<S, Target::Rgb555>(in, to, count, target, table); break;
        case Target::Rgb565: ConvertRun<S, Target::Rgb565>(in, to, count, target, table); break;
        case Target::None: break;
        }
    });
}

template <Source S>
void ConvertPacked(const std::uint8_t* plane, std::ptrdiff_t stride, std::int32_t width, std::int32_t height,
                   raster::PixelMap& out, const RECT& area, const Target& target, const FrameChanges* changes,
                   const std::uint32_t* table)
{
    (void)ConvertSpans<S>(plane, stride, out, area, target, table, [&](auto span) {
        ForEachSpan(width, height, changes, span);
        return true;
    });
}

// The chroma block and range of the planar 8-bit YUV layouts; false for
// other layouts.
bool PlanarYuvOf(AVPixelFormat format, YuvPlanes& planes)
{
    struct Layout {
        AVPixelFormat format;
        std::int32_t  shiftX;
        std::int32_t  shiftY;
        bool          fullRange;
    };
    static constexpr std::array<Layout, 11> kLayouts{{
        {AV_PIX_FMT_YUV410P, 2, 2, false},
        {AV_PIX_FMT_YUV411P, 2, 0, false},
        {AV_PIX_FMT_YUV420P, 1, 1, false},
        {AV_PIX_FMT_YUV422P, 1, 0, false},
        {AV_PIX_FMT_YUV440P, 0, 1, false},
        {AV_PIX_FMT_YUV444P, 0, 0, false},
        {AV_PIX_FMT_YUVJ411P, 2, 0, true},
        {AV_PIX_FMT_YUVJ420P, 1, 1, true},
        {AV_PIX_FMT_YUVJ422P, 1, 0, true},
        {AV_PIX_FMT_YUVJ440P, 0, 1, true},
        {AV_PIX_FMT_YUVJ444P, 0, 0, true},
    }};
    const auto*                             found = std::find_if(kLayouts.begin(), kLayouts.end(), [format](const Layout& l) { return l.format == format; });
    if (found == kLayouts.end())
        return false;
    planes.chromaShiftX = found->shiftX;
    planes.chromaShiftY = found->shiftY;
    planes.fullRange = found->fullRange;
    return true;
}

// A planar YUV frame whole: into a 32-bit map directly, into a 16-bit one
// by way of 32-bit rows. Other maps keep the scaler.
bool ConvertYuv(const AVFrame& frame, YuvPlanes planes, raster::PixelMap& out, const RECT& area, const Target& target,
                raster::PixelMap& scratch)
{
    planes.y = frame.data[0];
    planes.u = frame.data[1];
    planes.v = frame.data[2];
    planes.yStride = frame.linesize[0];
    planes.uStride = frame.linesize[1];
    planes.vStride = frame.linesize[2];
    planes.width = frame.width;
    planes.height = frame.height;
    if (target.kind == Target::Bits32) {
        const RgbLayout      layout{target.place[0], target.place[1], target.place[2], target.place[3]};
        std::uint8_t*        first = out.Row(area.top) + static_cast<std::ptrdiff_t>(area.left) * 4;
        const std::ptrdiff_t stride = frame.height > 1 ? out.Row(area.top + 1) - out.Row(area.top) : 0;
        return ConvertPlanarYuv(planes, layout, first, stride);
    }
    if (target.kind != Target::Rgb555 && target.kind != Target::Rgb565)
        return false;
    if (scratch.Width() != frame.width || scratch.Height() != frame.height || scratch.Format() != raster::PixelFormat::BGRA_32) {
        scratch.Reset();
        if (!scratch.Create(frame.width, frame.height, raster::PixelFormat::BGRA_32))
            return false;
    }
    if (!ConvertPlanarYuv(planes, RgbLayout{}, scratch.Data(), static_cast<std::ptrdiff_t>(scratch.RowBytes())))
        return false;
    ConvertPacked<Source::Bgra>(scratch.Data(), static_cast<std::ptrdiff_t>(scratch.RowBytes()), frame.width,
                                frame.height, out, area, target, nullptr, nullptr);
    return true;
}

}  // namespace

bool ConvertFrame(const AVFrame& frame, raster::PixelMap& out, const RECT& area, const FrameChanges* changes,
                  raster::PixelMap& scratch)
{
    const Target target = TargetOf(out.Format());
    if (target.kind == Target::None || frame.width != area.right - area.left || frame.height != area.bottom - area.top ||
        frame.data[0] == nullptr)
        return false;
    if (changes != nullptr && changes->None())
        return true;  // nothing changed
    const auto         format = static_cast<AVPixelFormat>(frame.format);
    const auto         plane = frame.data[0];
    const auto         stride = static_cast<std::ptrdiff_t>(frame.linesize[0]);
    const std::int32_t width = frame.width;
    const std::int32_t height = frame.height;
    switch (format) {
    case AV_PIX_FMT_RGB24: ConvertPacked<Source::Rgb24>(plane, stride, width, height, out, area, target, changes, nullptr); return true;
    case AV_PIX_FMT_ARGB: ConvertPacked<Source::Argb>(plane, stride, width, height, out, area, target, changes, nullptr); return true;
    case AV_PIX_FMT_RGB555LE: ConvertPacked<Source::Rgb555>(plane, stride, width, height, out, area, target, changes, nullptr); return true;
    case AV_PIX_FMT_PAL8: {
        if (frame.data[1] == nullptr)
            return false;
        std::array<std::uint32_t, 256> table{};
        std::memcpy(table.data(), frame.data[1], sizeof table);  // native-endian 0xAARRGGBB entries
        ConvertPacked<Source::Indexed8>(plane, stride, width, height, out, area, target, changes, table.data());
        return true;
    }
    default: break;
    }
    YuvPlanes planes;
    return PlanarYuvOf(format, planes) && ConvertYuv(frame, planes, out, area, target, scratch);
}

namespace {

#if defined(SKYLOOM_FRAME_SSSE3)
// Converts each line a run-length packet of 24-bit pixels changes, as it
// is read, into the 32-bit rows from first on, step bytes apart. The walk
// through the packet is built for 32-byte vectors as a whole, with every
// call inlined, so that each line's conversion is made in place.
struct RunLengthLines24 {
    const std::uint8_t* plane;
    std::ptrdiff_t      stride;
    std::uint8_t*       first;
    std::ptrdiff_t      step;
    const Target&       target;
    const Shuffle24&    shuffle;

    __attribute__((target("avx2"))) void operator()(std::int32_t y, std::int32_t left, std::int32_t right) const
    {
        const std::uint8_t* in = plane + y * stride + static_cast<std::ptrdiff_t>(left) * 3;
        std::uint8_t*       to = first + y * step + static_cast<std::ptrdiff_t>(left) * 4;
        const std::int32_t  count = right - left;
        if (count > 12)
            Rgb24To32Wide(in, to, count, shuffle);
        else if (count >= 6)
            Rgb24To32Short(in, to, count, shuffle);
        else
            ConvertRun<Source::Rgb24, Target::Bits32>(in, to, count, target, nullptr);
    }
};

__attribute__((target("avx2"), flatten)) bool ConvertRunLength24Wide(const AVFrame& frame, raster::PixelMap& out, const RECT& area,
                                                                     const Target& target, const std::uint8_t* packet,
                                                                     std::size_t size)
{
    if (area.left < 0 || area.top < 0 || area.right > out.Width() || area.bottom > out.Height())
        return false;
    alignas(16) std::array<std::uint8_t, 16> opaque{};
    for (std::size_t i = 0; i < 4; ++i)
        opaque[4 * i + target.place[3]] = 0xFF;
    const Shuffle24      shuffle{ShuffleOf(target, 3, 3), ShuffleOf(target, 3, 3, 4),
                            _mm_load_si128(reinterpret_cast<const __m128i*>(opaque.data()))};
    std::uint8_t* const  first = out.Row(area.top) + static_cast<std::ptrdiff_t>(area.left) * 4;
    const std::ptrdiff_t step = frame.height > 1 ? out.Row(area.top + 1) - out.Row(area.top) : 0;
    return ReadRunLengthPacket(packet, size, frame.width, frame.height, 24,
                               RunLengthLines24{frame.data[0], frame.linesize[0], first, step, target, shuffle});
}
#endif

}  // namespace

bool ConvertRunLengthChanges(const AVFrame& frame, raster::PixelMap& out, const RECT& area, const std::uint8_t* packet,
                             std::size_t size, std::int32_t depth)
{
    const Target target = TargetOf(out.Format());
    if (target.kind == Target::None || frame.width != area.right - area.left || frame.height != area.bottom - area.top ||
        frame.data[0] == nullptr)
        return false;
#if defined(SKYLOOM_FRAME_SSSE3)
    if (frame.format == AV_PIX_FMT_RGB24 && depth == 24 && target.kind == Target::Bits32 && HasShuffle() && HasWide())
        return ConvertRunLength24Wide(frame, out, area, target, packet, size);
#endif
    const auto plane = frame.data[0];
    const auto stride = static_cast<std::ptrdiff_t>(frame.linesize[0]);
    // Each line is converted as soon as it is read: the walk through the
    // packet waits on its own loads, the conversion on its stores.
    const auto walk = [&](auto span) { return ReadRunLengthPacket(packet, size, frame.width, frame.height, depth, span); };
    switch (static_cast<AVPixelFormat>(frame.format)) {
    case AV_PIX_FMT_RGB24: return depth == 24 && ConvertSpans<Source::Rgb24>(plane, stride, out, area, target, nullptr, walk);
    case AV_PIX_FMT_ARGB: return depth == 32 && ConvertSpans<Source::Argb>(plane, stride, out, area, target, nullptr, walk);
    case AV_PIX_FMT_RGB555LE: return depth == 16 && ConvertSpans<Source::Rgb555>(plane, stride, out, area, target, nullptr, walk);
    default: return false;
    }
}

}  // namespace host::movie
