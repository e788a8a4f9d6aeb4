#pragma once

#include <span>
#include <vector>

#include "host/raster/PixelMap.h"
#include "lib/core/Types.h"

class ResourceTypeCLASS;

// The pixel map of a device-independent bitmap: its layout read from a
// BITMAPINFO (header, masks, colour table), the colour table as colours,
// and an owned copy of packed pixels. Shared by the DIB and device-bitmap
// classes.

// Undefined for a header the raster core cannot draw.
host::raster::PixelFormat qfDibRasterFormat(std::span<const BYTE> info);
// The colour table of an indexed header (at most 256 colours).
std::vector<host::raster::Argb> qfDibColours(std::span<const BYTE> info);
// An owned map of the header's size and layout holding the pixels (a short
// block leaves the rest zero); FALSE for a header it cannot describe.
Boolean qfDibToPixelMap(std::span<const BYTE> info, std::span<const BYTE> bits, host::raster::PixelMap& map);
// The bytes of a resource of the application's module; FALSE when there
// is none. They stay valid while the module's library is open.
Boolean qfFindResourceBytes(ULONG ulResourceId, const ResourceTypeCLASS& rtType, std::span<const BYTE>& data);
