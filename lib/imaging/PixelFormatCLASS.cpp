/*
 * Turns descriptions of a surface (a QuickTime format code, a DirectDraw pixel format, a bitmap
 * header's bit count and masks) into one layout value, and turns that value back into a depth, a
 * QuickTime code or a raster layout. DirectDraw masks are looked up in the tables below; the
 * outward conversions go through GetRasterFormat, which filters out values beyond the known
 * layouts. The screen's format is class-wide state: the first usable answer is cached until
 * ForgetScreenFormat clears it.
 */
#include "lib/imaging/PixelFormatCLASS.h"

#include "host/quickdraw/QuickDraw.h"
#include "lib/core/AssertFailed.h"

namespace {

struct MaskRule {
    DWORD                    red;
    DWORD                    green;
    DWORD                    blue;
    PixelFormatCLASS::Format format;
};

constexpr MaskRule k16BitMasks[] = {
    {0xF800, 0x07E0, 0x001F, PixelFormatCLASS::RGB_565_LE},
    {0x001F, 0x07E0, 0xF800, PixelFormatCLASS::RGB_565_BE},
    {0x7C00, 0x03E0, 0x001F, PixelFormatCLASS::RGB_555_LE},
    {0x001F, 0x03E0, 0x7C00, PixelFormatCLASS::RGB_555_BE},
};

// A mask gives the place in the little-endian pixel value, the format name the byte order in
// memory: red 0xFF0000 is the third byte and blue 0xFF the first, hence BGRA.
constexpr MaskRule k32BitMasks[] = {
    {0xFF0000, 0xFF00, 0xFF, PixelFormatCLASS::BGRA_32},
    {0xFF, 0xFF00, 0xFF0000, PixelFormatCLASS::RGBA_32},
    {0xFF000000, 0xFF0000, 0xFF00, PixelFormatCLASS::ABGR_32},
    {0xFF00, 0xFF0000, 0xFF000000, PixelFormatCLASS::ARGB_32},
};

constexpr MaskRule k24BitMasks[] = {
    {0xFF0000, 0xFF00, 0xFF, PixelFormatCLASS::BGR_24},
    {0xFF, 0xFF00, 0xFF0000, PixelFormatCLASS::RGB_24},
};

// All three masks must match exactly; a set that is not in the table gives Undefined, not the
// nearest layout.
template <std::size_t N>
PixelFormatCLASS::Format ByMasks(const MaskRule (&rules)[N], DWORD red, DWORD green, DWORD blue)
{
    for (const MaskRule& rule : rules) {
        if (rule.red == red && rule.green == green && rule.blue == blue)
            return rule.format;
    }
    return PixelFormatCLASS::Undefined;
}

PixelFormatCLASS::ScreenFormatFn g_pfnScreenFormat = nullptr;
// Undefined doubles as the mark for "not asked yet".
PixelFormatCLASS::Format         g_eScreenFormat = PixelFormatCLASS::Undefined;

}  // namespace

// The cast relies on Format having the same numbers as the raster core's layouts.
PixelFormatCLASS::PixelFormatCLASS(ULONG ulQtPixelFormat, USHORT usPixelSize)
    : m_eFormat(static_cast<Format>(host::PixelFormatFromQt(ulQtPixelFormat, usPixelSize)))
{
}

PixelFormatCLASS::PixelFormatCLASS(const DDPIXELFORMAT& ddpf)
{
    const DWORD dwBits = ddpf.dwRGBBitCount;
    switch (dwBits) {
    case 1:
    case 2:
    case 4:
    case 8: {
        // The step is the base-2 logarithm of the depth, added to the first indexed or grey
        // format. This needs each family to be numbered in a row by depth: 4 bits with DDPF_ALPHA
        // give Gray_1 + 2, which is Gray_4.
        const ULONG ulStep = dwBits == 1 ? 0 : (dwBits == 2 ? 1 : (dwBits == 4 ? 2 : 3));
        const ULONG ulBase = (ddpf.dwFlags & DDPF_ALPHA) != 0 ? Gray_1 : Indexed_1;
        m_eFormat = static_cast<Format>(ulBase + ulStep);
        break;
    }
    case 16: m_eFormat = ByMasks(k16BitMasks, ddpf.dwRBitMask, ddpf.dwGBitMask, ddpf.dwBBitMask); break;
    case 24:
        // BGR_24 and BGRA_32 have the same colour masks, so the masks alone cannot tell them
        // apart; the alpha flag picks the table.
        m_eFormat = (ddpf.dwFlags & DDPF_ALPHAPIXELS) != 0
                        ? ByMasks(k32BitMasks, ddpf.dwRBitMask, ddpf.dwGBitMask, ddpf.dwBBitMask)
                        : ByMasks(k24BitMasks, ddpf.dwRBitMask, ddpf.dwGBitMask, ddpf.dwBBitMask);
        break;
    case 32: m_eFormat = ByMasks(k32BitMasks, ddpf.dwRBitMask, ddpf.dwGBitMask, ddpf.dwBBitMask); break;
    default: m_eFormat = Undefined; break;
    }
}

PixelFormatCLASS& PixelFormatCLASS::operator=(const PixelFormatCLASS& pf)
{
    if (this != &pf)
        m_eFormat = pf.m_eFormat;
    return *this;
}

BppCLASS PixelFormatCLASS::GetBpp() const
{
    return BppCLASS(host::raster::BitsPerPixel(GetRasterFormat()));
}

ULONG PixelFormatCLASS::GetQtPixelFormat() const
{
    return host::QtPixelFormatCode(GetRasterFormat());
}

host::raster::PixelFormat PixelFormatCLASS::GetRasterFormat() const
{
    // SetFormat and the casts can store any number, so one outside the raster core's range is
    // passed on as Undefined.
    return m_eFormat < ulFORMAT_COUNT ? static_cast<host::raster::PixelFormat>(m_eFormat)
                                      : host::raster::PixelFormat::Undefined;
}

PixelFormatCLASS PixelFormatCLASS::FromRaster(host::raster::PixelFormat eFormat)
{
    const auto ulValue = static_cast<ULONG>(eFormat);
    return PixelFormatCLASS(ulValue < ulFORMAT_COUNT ? static_cast<Format>(ulValue) : Undefined);
}

void PixelFormatCLASS::SetScreenFormatQuery(ScreenFormatFn pfnQuery)
{
    // The cache is left alone: a format already found stays in use until ForgetScreenFormat. A
    // null query brings back the rule based on the screen's depth.
    g_pfnScreenFormat = pfnQuery;
}

PixelFormatCLASS PixelFormatCLASS::GetScreenFormat()
{
    // An Undefined answer is not kept, so the next call asks again.
    if (g_eScreenFormat == Undefined) {
        const PixelFormatCLASS pf = g_pfnScreenFormat != nullptr ? g_pfnScreenFormat()
                                                                 : BppCLASS(BppCLASS::GetScreenDepth()).GetPixelFormat();
        g_eScreenFormat = pf.GetFormat();
    }
    return PixelFormatCLASS(g_eScreenFormat);
}

void PixelFormatCLASS::ForgetScreenFormat()
{
    g_eScreenFormat = Undefined;
}

PixelFormatCLASS qfDibPixelFormat(ULONG ulBitCount, ULONG ulRedMask, ULONG ulGreenMask, ULONG ulBlueMask)
{
    switch (ulBitCount) {
    case 1: return PixelFormatCLASS::Indexed_1;
    case 2: return PixelFormatCLASS::Indexed_2;
    case 4: return PixelFormatCLASS::Indexed_4;
    case 8: return PixelFormatCLASS::Indexed_8;
    // Only this depth looks at the masks; the others are decided by the bit count alone.
    case 16:
        if (ulRedMask == 0x7C00 && ulGreenMask == 0x03E0 && ulBlueMask == 0x001F)
            return PixelFormatCLASS::RGB_555_LE;
        if (ulRedMask == 0xF800 && ulGreenMask == 0x07E0 && ulBlueMask == 0x001F)
            return PixelFormatCLASS::RGB_565_LE;
        return PixelFormatCLASS::Undefined;
    case 24: return PixelFormatCLASS::BGR_24;
    case 32: return PixelFormatCLASS::BGRA_32;
    default: return PixelFormatCLASS::Undefined;
    }
}

Boolean PixelFormatCLASS::Test()
{
    DDPIXELFORMAT ddpf{32, DDPF_RGB, 0, 16, 0xF800, 0x07E0, 0x001F, 0};
    SL_ASSERT(PixelFormatCLASS(ddpf) == RGB_565_LE);
    ddpf.dwRBitMask = 0x7C00;
    ddpf.dwGBitMask = 0x03E0;
    SL_ASSERT(PixelFormatCLASS(ddpf) == RGB_555_LE);
    // The masks still describe a 555 layout, but the bit count is judged first and 15 is not among
    // its cases.
    ddpf.dwRGBBitCount = 15;
    SL_ASSERT(PixelFormatCLASS(ddpf) == Undefined);
    // With a format code of 0 the pixel size decides the layout.
    SL_ASSERT(PixelFormatCLASS(0, 16) == RGB_555_BE);
    SL_ASSERT(PixelFormatCLASS(0x4C353535, 32) == RGB_555_LE);
    SL_ASSERT(PixelFormatCLASS(RGB_555_LE).GetQtPixelFormat() == 0x4C353535);
    SL_ASSERT(PixelFormatCLASS(RGB_555_LE).GetBpp() == BppCLASS(16));
    SL_ASSERT(PixelFormatCLASS().GetBpp() == BppCLASS() && PixelFormatCLASS().GetQtPixelFormat() == 0);
    return TRUE;
}
