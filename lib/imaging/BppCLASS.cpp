/*
 * Maps a bit depth to its colour count and pixel format, and turns the two symbolic depths into
 * real ones. Resolve comes before the other questions, since the symbolic values 33 and 34 would
 * give a colour count of 0 and an undefined format. The screen depth query is one pointer shared
 * by all objects.
 */
#include "lib/imaging/BppCLASS.h"

#include "host/raster/Gdi.h"
#include "lib/core/AssertFailed.h"
#include "lib/imaging/PixelFormatCLASS.h"

namespace {

BppCLASS::ScreenDepthFn g_pfnScreenDepth = nullptr;

}  // namespace

BppCLASS& BppCLASS::operator=(const BppCLASS& bpp)
{
    if (this != &bpp)
        m_ulBits = bpp.m_ulBits;
    return *this;
}

BppCLASS& BppCLASS::operator=(ULONG ulBits)
{
    m_ulBits = ulBits;
    return *this;
}

ULONG BppCLASS::GetColorCount() const
{
    // Shifting a 32-bit value by 32 or more is undefined, hence the test; 24 bits give 16777216.
    return m_ulBits >= 32 ? 0 : (1u << m_ulBits);
}

PixelFormatCLASS BppCLASS::GetPixelFormat() const
{
    switch (m_ulBits) {
    case 1: return PixelFormatCLASS::Indexed_1;
    case 2: return PixelFormatCLASS::Indexed_2;
    case 4: return PixelFormatCLASS::Indexed_4;
    case 8: return PixelFormatCLASS::Indexed_8;
    case 16: return PixelFormatCLASS::RGB_555_LE;
    case 24: return PixelFormatCLASS::BGR_24;
    case 32: return PixelFormatCLASS::BGRA_32;
    default: return PixelFormatCLASS::Undefined;
    }
}

BppCLASS BppCLASS::Resolve(const BppCLASS& bppCurrent) const
{
    if (m_ulBits == Bits_UseScreenDepth)
        return BppCLASS(GetScreenDepth());
    // The current depth is returned as it is, so the caller has to pass a real one.
    if (m_ulBits == Bits_UseCurrentDepth)
        return bppCurrent;
    return *this;
}

void BppCLASS::SetScreenDepthQuery(ScreenDepthFn pfnQuery)
{
    // Passing nullptr brings back the drawing interface's own depth.
    g_pfnScreenDepth = pfnQuery;
}

ULONG BppCLASS::GetScreenDepth()
{
    if (g_pfnScreenDepth != nullptr)
        return g_pfnScreenDepth();
    return host::raster::BitsPerPixel(host::raster::GetGdi().ScreenFormat());
}

Boolean BppCLASS::Test()
{
    SL_ASSERT(BppCLASS(Bits_16) > BppCLASS());
    SL_ASSERT(BppCLASS() <= BppCLASS());
    SL_ASSERT(BppCLASS(Bits_16) < BppCLASS(Bits_24));
    SL_ASSERT(BppCLASS(Bits_16).GetColorCount() == 65536);
    SL_ASSERT(BppCLASS(Bits_8).GetColorCount() == 256);
    SL_ASSERT(BppCLASS(Bits_32).GetColorCount() == 0);
    SL_ASSERT(BppCLASS(Bits_UseCurrentDepth).Resolve(BppCLASS()) == BppCLASS());
    SL_ASSERT(BppCLASS(Bits_8).Resolve(BppCLASS(Bits_24)) == BppCLASS(Bits_8));
    SL_ASSERT(BppCLASS(Bits_16).GetPixelFormat() == PixelFormatCLASS::RGB_555_LE);
    return TRUE;
}
