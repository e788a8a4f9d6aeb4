/*
 * Holds the raster layer's shared state in one static object whose parts are made on demand, and
 * drops them together through the host's service reset or one at a time.
 */
#include "host/raster/RasterServices.h"

#include "host/Host.h"
#include "host/LiveObjects.h"

namespace host::raster {

namespace {

void PresentChangedPictures(Windowing& windowing)
{
    // Looks the Gdi up without making one, so presenting after a reset does nothing.
    if (const std::unique_ptr<Gdi>& gdi = GetRasterServices().gdi)
        gdi->PresentChanged(windowing);
}

}  // namespace

RasterServices& GetRasterServices()
{
    // The initialiser runs once, so the reset and the live count are registered a single time,
    // before any part exists.
    static RasterServices services = [] {
        RegisterServiceReset(&ResetRasterServices);
        RegisterLiveObjects("region handles", &LiveRegionHandles);
        return RasterServices{};
    }();
    return services;
}

void ResetRasterServices()
{
    RasterServices& services = GetRasterServices();
    services.display.reset();
    services.gdi.reset();
    services.regions.entries.clear();
}

Gdi& GetGdi()
{
    std::unique_ptr<Gdi>& gdi = GetRasterServices().gdi;
    if (!gdi) {
        gdi = std::make_unique<Gdi>();
        SetPicturePresenter(&PresentChangedPictures);
    }
    return *gdi;
}

void ResetGdi()
{
    GetRasterServices().gdi.reset();
}

DisplayDevice& GetDisplayDevice()
{
    std::unique_ptr<DisplayDevice>& device = GetRasterServices().display;
    if (!device)
        device = std::make_unique<DisplayDevice>();
    return *device;
}

void ResetDisplayDevice()
{
    RasterServices& services = GetRasterServices();
    services.display.reset();
    // The Gdi stays alive here, so its screen pixels are emptied separately.
    if (services.gdi)
        services.gdi->ScreenPixels() = PixelMap{};
}

}  // namespace host::raster
