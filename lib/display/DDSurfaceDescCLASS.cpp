/*
 * Keeps one DirectDraw surface description consistent with its own flag word. Each setter marks
 * its field as valid in dwFlags together with the value, and the getters answer zero for a field
 * that is not marked. SetPrimary starts from Clear, so a size or depth has to be set after it, not
 * before.
 */
#include "lib/display/DDSurfaceDescCLASS.h"

using host::raster::DDSURFACEDESC;

DDSurfaceDescCLASS& DDSurfaceDescCLASS::operator=(const DDSurfaceDescCLASS& ddsd)
{
    if (this != &ddsd)
        m_ddsd = ddsd.m_ddsd;
    return *this;
}

// Both size fields are written by hand: the whole description gets 108 here, while the pixel
// format's size stays 0 until SetBpp fills that part in.
void DDSurfaceDescCLASS::Clear()
{
    m_ddsd = DDSURFACEDESC{};
    m_ddsd.ddpfPixelFormat.dwSize = 0;
    m_ddsd.dwSize = 108;
}

void DDSurfaceDescCLASS::SetPrimary()
{
    Clear();
    m_ddsd.dwFlags = host::raster::DDSD_CAPS | host::raster::DDSD_BACKBUFFERCOUNT;
    m_ddsd.dwCaps = host::raster::DDSCAPS_PRIMARYSURFACE | host::raster::DDSCAPS_FLIP | host::raster::DDSCAPS_COMPLEX;
    m_ddsd.dwBackBufferCount = 1;
}

// The flag word must match a case exactly, not merely contain its bit. DDPF_RGB with
// DDPF_ALPHAPIXELS and a bit count of 32 gives 32; the same word with one more flag gives 0.
ULONG DDSurfaceDescCLASS::BppOf(const host::raster::DDPIXELFORMAT& ddpf)
{
    switch (ddpf.dwFlags) {
    case host::raster::DDPF_PALETTEINDEXED8: return 8;
    case host::raster::DDPF_PALETTEINDEXED4: return 4;
    case host::raster::DDPF_RGB:
    case host::raster::DDPF_RGB | host::raster::DDPF_ALPHAPIXELS: return ddpf.dwRGBBitCount;
    case host::raster::DDPF_PALETTEINDEXED1: return 1;
    case host::raster::DDPF_PALETTEINDEXED2: return 2;
    default: return 0;
    }
}

BppCLASS DDSurfaceDescCLASS::GetBpp() const
{
    return (m_ddsd.dwFlags & host::raster::DDSD_PIXELFORMAT) ? BppCLASS(BppOf(m_ddsd.ddpfPixelFormat)) : BppCLASS(0);
}

void DDSurfaceDescCLASS::SetBpp(const BppCLASS& bpp)
{
    m_ddsd.dwFlags |= host::raster::DDSD_PIXELFORMAT;
    m_ddsd.ddpfPixelFormat.dwSize = 32;
    switch (bpp.GetBits()) {
    case 1: m_ddsd.ddpfPixelFormat.dwFlags = host::raster::DDPF_PALETTEINDEXED1; break;
    case 2: m_ddsd.ddpfPixelFormat.dwFlags = host::raster::DDPF_PALETTEINDEXED2; break;
    case 4: m_ddsd.ddpfPixelFormat.dwFlags = host::raster::DDPF_PALETTEINDEXED4; break;
    case 8: m_ddsd.ddpfPixelFormat.dwFlags = host::raster::DDPF_PALETTEINDEXED8; break;
    case 16:
    case 24:
    case 32:
        m_ddsd.ddpfPixelFormat.dwFlags = host::raster::DDPF_RGB;
        // Only the RGB depths need the bit count, because BppOf reads the palette depths from the
        // flag alone.
        m_ddsd.ddpfPixelFormat.dwRGBBitCount = bpp.GetBits();
        break;
    default: break;  // the flags stay as they were
    }
}

RectCLASS DDSurfaceDescCLASS::GetRect() const
{
    const LONG lWidth = (m_ddsd.dwFlags & host::raster::DDSD_WIDTH) ? static_cast<LONG>(m_ddsd.dwWidth) : 0;
    const LONG lHeight = (m_ddsd.dwFlags & host::raster::DDSD_HEIGHT) ? static_cast<LONG>(m_ddsd.dwHeight) : 0;
    return {0, 0, lWidth, lHeight};
}

// Only the size is kept, not the position: a rectangle from 10,20 to 110,70 comes back from
// GetRect as 0,0,100,50.
void DDSurfaceDescCLASS::SetRect(const RectCLASS& rc)
{
    m_ddsd.dwFlags |= host::raster::DDSD_HEIGHT | host::raster::DDSD_WIDTH;
    m_ddsd.dwHeight = rc.GetHeight();
    m_ddsd.dwWidth = rc.GetWidth();
}
