#pragma once

#include <cstddef>
#include <cstdint>
#include <map>

#include "host/raster/Region.h"

namespace host {

using HRGN = std::uintptr_t;                         // a region of the drawing interface, 0 for none
enum class RgnHandle : std::uintptr_t { None = 0 };  // a region of the picture interface

// What a region query answers about the region's shape.
inline constexpr int RGN_ERROR = 0;
inline constexpr int NULLREGION = 1;
inline constexpr int SIMPLEREGION = 2;
inline constexpr int COMPLEXREGION = 3;

// The live regions behind handles, kept by the raster layer's services
// (RasterServices.h). Handles count up from a base of their own, so that
// they differ from the window manager's handles and are never reused within
// a run.
struct RegionTable {
    enum class Kind { Gdi,
                      Qd };
    struct Entry {
        Kind   kind;
        Region region;
    };

    std::map<std::uintptr_t, Entry> entries;
    std::uintptr_t                  next = 0x40000;
};

// The process's region objects behind handles, in two kinds that are never
// mixed: drawing-interface regions (HRGN) and picture-interface regions
// (RgnHandle). A handle names its region until it is deleted; a deleted or
// foreign handle finds nothing. Main thread only.

HRGN    CreateGdiRegion(const Region& region);
Region* GdiRegion(HRGN handle);              // null when not a live HRGN
bool    DeleteGdiRegion(HRGN handle);        // false when not a live HRGN
bool    IsGdiRegion(std::uintptr_t handle);  // a live HRGN

RgnHandle NewQdRegion();                      // empty
Region*   QdRegion(RgnHandle handle);         // null when not a live RgnHandle
bool      DisposeQdRegion(RgnHandle handle);  // false when not a live RgnHandle

// How many region handles of both kinds are alive (tests find leaks with it).
std::size_t LiveRegionHandles();

}  // namespace host
