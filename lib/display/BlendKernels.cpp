#include "lib/display/BlendKernels.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

using host::RECT;

namespace {

using Format = PixelFormatCLASS::Format;

// The eight pixel layouts the kernels know.
enum class Layout { Rgb555,
                    Rgb565,
                    Rgb24,
                    Bgr24,
                    Argb32,
                    Abgr32,
                    Bgra32,
                    Rgba32,
                    None };
constexpr std::size_t kLayoutCount = 8;

Layout LayoutOf(Format eFormat)
{
    switch (eFormat) {
    case PixelFormatCLASS::RGB_555_BE:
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
Rgb Decode(const BYTE* p)
{
    if constexpr (L == Layout::Rgb555 || L == Layout::Rgb565) {
        const ULONG v = p[0] | (static_cast<ULONG>(p[1]) << 8);
        if constexpr (L == Layout::Rgb555)
            return {((v >> 10) & 31) << 3, ((v >> 5) & 31) << 3, (v & 31) << 3};
        else
            return {((v >> 11) & 31) << 3, ((v >> 5) & 63) << 2, (v & 31) << 3};
    } else {
        constexpr BytePos pos = PosOf(L);
        return {p[pos.r], p[pos.g], p[pos.b]};
    }
}

template <Layout L>
void Encode(const Rgb& c, BYTE* p)
{
    if constexpr (L == Layout::Rgb555 || L == Layout::Rgb565) {
        ULONG v = 0;
        if constexpr (L == Layout::Rgb555)
            v = ((c.r >> 3) << 10) | ((c.g >> 3) << 5) | (c.b >> 3);
        else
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
        return;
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

// Blends the pixels of one rectangle of destination coordinates (inside
// the walk's rectangle) with the weight source W.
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

RECT Cut(const RECT& a, const RECT& b)
{
    return RECT{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                std::min(a.bottom, b.bottom)};
}

bool Empty(const RECT& rc)
{
    return rc.right <= rc.left || rc.bottom <= rc.top;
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
        BlendSpan<W>(walk, rc);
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
    for (const RECT& band : walk.pRegion->Rects()) {
        const RECT rc = Cut(walk.rcDst, band);
        if (!Empty(rc))
            BlendSpan<W>(walk, rc);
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
    case Layout::Rgb555: c = Decode<Layout::Rgb555>(pbyPixel); break;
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
