#pragma once

#include "host/raster/DirectDraw.h"
#include "lib/core/RectCLASS.h"
#include "lib/core/RootCLASS.h"
#include "lib/imaging/BppCLASS.h"

using host::raster::DDSURFACEDESC;

// A value wrapper of one surface description; a new one describes the
// primary surface with one back buffer, flipping and complex.
class DDSurfaceDescCLASS : public RootCLASS {
public:
    DDSurfaceDescCLASS() { SetPrimary(); }
    DDSurfaceDescCLASS(const DDSurfaceDescCLASS& ddsd) : RootCLASS(), m_ddsd(ddsd.m_ddsd) {}
    DDSurfaceDescCLASS& operator=(const DDSurfaceDescCLASS& ddsd);

    Boolean Test() override { return TRUE; }
    virtual ~DDSurfaceDescCLASS() = default;

    void                 Set(const DDSurfaceDescCLASS& ddsd) { *this = ddsd; }
    void                 Set(const DDSURFACEDESC& ddsd) { m_ddsd = ddsd; }
    DDSURFACEDESC*       GetDesc() { return &m_ddsd; }
    const DDSURFACEDESC* GetDesc() const { return &m_ddsd; }
    void                 Clear();
    void                 SetPrimary();

    // The depth by the pixel-format flags taken as a whole; 0 without a
    // pixel format or for any other flag word.
    BppCLASS  GetBpp() const;
    void      SetBpp(const BppCLASS& bpp);
    RectCLASS GetRect() const;
    void      SetRect(const RectCLASS& rc);

    // The depth a pixel format's flag word and bit count give.
    static ULONG BppOf(const host::raster::DDPIXELFORMAT& ddpf);

private:
    DDSURFACEDESC m_ddsd;
};
