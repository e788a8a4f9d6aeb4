#pragma once

#include "host/raster/DirectDraw.h"
#include "lib/imaging/DcCLASS.h"

class DDrawSurfaceCLASS;

// The device context of a display-interface surface for the life of this
// object; while it lives the surface is drawn on through the context only.
class DDrawDcCLASS final : public DcCLASS {
public:
    explicit DDrawDcCLASS(DDrawSurfaceCLASS& dds);
    ~DDrawDcCLASS() override;

    Boolean Test() override { return TRUE; }

private:
    host::raster::DirectDrawSurface* m_pdds = nullptr;
};
