#pragma once

#include <cstdint>
#include <memory>

#include "host/Host.h"
#include "host/Machine.h"
#include "host/raster/DirectDraw.h"
#include "host/raster/Gdi.h"
#include "lib/display/ScreenCLASS.h"

namespace bench {

// A fresh headless display at 640 x 480 x 32 on a machine of the family
// with the display interface and 64 MB of memory, before an application
// starts on it.
inline void UseFreshDisplay()
{
    host::raster::ResetGdi();
    host::raster::ResetDisplayDevice();
    ScreenCLASS::ForgetBpp();
    auto machine = std::make_unique<host::FixedMachine>();
    machine->version.platformId = 2;
    machine->memory.totalPhys = std::uint64_t{64} << 20;  // enough for the start-up's check
    host::InstallMachine(std::move(machine));
}

// The host's services and the display put back once everything on them is
// gone.
inline void ResetHost()
{
    host::ResetServices();
    host::raster::ResetDisplayDevice();
    host::raster::ResetGdi();
}

}  // namespace bench
