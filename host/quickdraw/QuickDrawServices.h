#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "host/quickdraw/QuickDraw.h"

namespace host {

// A relocatable memory block behind a handle (Handles.h).
struct HandleBlock {
    std::vector<std::uint8_t> bytes;
    bool                      locked = false;
};

// The picture interface's process-wide state in one object: every live
// graphics world (window ports among them), the current port and device,
// the screen's format for worlds that name none, the colour-table seeds,
// the memory handles and the count of picture rows decoded. Made on first
// use, when it registers its reset with the host's access point. Main thread
// only (the row count excepted).
struct QuickDrawServices {
    QuickDrawServices();
    QuickDrawServices(const QuickDrawServices&) = delete;
    QuickDrawServices& operator=(const QuickDrawServices&) = delete;
    ~QuickDrawServices();

    // Disposes every world and memory block and goes back to the defaults.
    // Handle numbers keep counting up, so that a handle kept from before
    // finds nothing.
    void Reset();

    std::vector<std::unique_ptr<GWorld>>  worlds;  // every live world, owned here
    GDevice                               mainDevice;
    CGrafPtr                              port = nullptr;
    GDHandle                              device = &mainDevice;
    raster::PixelFormat                   screenFormat = raster::PixelFormat::BGRA_32;
    std::uint32_t                         nextSeed = 1024;
    std::map<HWND, GWorld*>               windowPorts;
    std::map<std::uintptr_t, HandleBlock> blocks;
    std::uintptr_t                        nextHandle = 1;
    std::atomic<std::uint64_t>            rowsDecoded{0};  // for tests and benchmarks
};

QuickDrawServices& GetQuickDrawServices();

// host::ResetServices calls it.
void ResetQuickDrawServices();

}  // namespace host
