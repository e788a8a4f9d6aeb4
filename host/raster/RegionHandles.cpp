/*
 * Keeps the regions of two handle kinds in one table owned by the raster services, each entry
 * tagged with its kind. The create, look-up and delete functions only fix the kind and leave the
 * table work to Add, Find and Remove. A handle of the wrong kind is treated like an unknown one.
 */
#include "host/raster/RegionHandles.h"

#include "host/raster/RasterServices.h"

namespace host {

namespace {

using Kind = RegionTable::Kind;

RegionTable& Regions()
{
    return raster::GetRasterServices().regions;
}

// Both kinds draw on one counter: 0x40000 may be a Gdi region and 0x40004 a Qd one, but no number
// is both.
std::uintptr_t Add(Kind kind, const Region& region)
{
    RegionTable&         table = Regions();
    const std::uintptr_t handle = table.next;
    table.next += 4;
    table.entries.emplace(handle, RegionTable::Entry{kind, region});
    return handle;
}

// The pointer leads into a map node, so it holds while other handles come and go, until this one
// is removed.
Region* Find(Kind kind, std::uintptr_t handle)
{
    auto& entries = Regions().entries;
    auto  it = entries.find(handle);
    return it != entries.end() && it->second.kind == kind ? &it->second.region : nullptr;
}

bool Remove(Kind kind, std::uintptr_t handle)
{
    auto& entries = Regions().entries;
    auto  it = entries.find(handle);
    if (it == entries.end() || it->second.kind != kind)
        return false;
    entries.erase(it);
    return true;
}

}  // namespace

HRGN CreateGdiRegion(const Region& region)
{
    return Add(Kind::Gdi, region);
}

Region* GdiRegion(HRGN handle)
{
    return Find(Kind::Gdi, handle);
}

bool DeleteGdiRegion(HRGN handle)
{
    return Remove(Kind::Gdi, handle);
}

bool IsGdiRegion(std::uintptr_t handle)
{
    return Find(Kind::Gdi, handle) != nullptr;
}

RgnHandle NewQdRegion()
{
    return static_cast<RgnHandle>(Add(Kind::Qd, Region()));
}

Region* QdRegion(RgnHandle handle)
{
    return Find(Kind::Qd, static_cast<std::uintptr_t>(handle));
}

bool DisposeQdRegion(RgnHandle handle)
{
    return Remove(Kind::Qd, static_cast<std::uintptr_t>(handle));
}

std::size_t LiveRegionHandles()
{
    return Regions().entries.size();
}

}  // namespace host
