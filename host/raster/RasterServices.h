#pragma once

#include <memory>

#include "host/raster/DirectDraw.h"
#include "host/raster/Gdi.h"
#include "host/raster/RegionHandles.h"

namespace host::raster {

class SystemPaletteObject;

// The raster layer's process-wide state in one object: the drawing
// stand-in, the display device, the region handles and the system palette
// of the palette device. Made on first use, when it registers its reset with
// the host's access point, so that host::ResetServices puts all of it back to
// its defaults. Main thread only.
struct RasterServices {
    std::unique_ptr<Gdi>               gdi;            // made on first use (GetGdi)
    std::unique_ptr<DisplayDevice>     display;        // made on first use (GetDisplayDevice)
    RegionTable                        regions;        // both kinds of region handle
    std::weak_ptr<SystemPaletteObject> systemPalette;  // an object of gdi while that lives
};

RasterServices& GetRasterServices();

// The drawing stand-in, the display device and every region back to their
// defaults; region numbers keep counting up, so that a handle kept from
// before finds nothing. host::ResetServices calls it.
void ResetRasterServices();

}  // namespace host::raster
