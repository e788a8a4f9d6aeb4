// Feeds arbitrary bytes to the picture region-record reader and writes what
// it read back: any crash, hang or out-of-bounds read is a find, and so is a
// read region that does not survive its own round trip.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "host/raster/Region.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::span<const std::byte> bytes(reinterpret_cast<const std::byte*>(data), size);
    host::Region                     region;
    std::string                      error;
    if (!host::DecodeQdRegion(bytes, region, error))
        return 0;
    std::vector<std::byte> record;
    if (!host::EncodeQdRegion(region, record))
        return 0;
    host::Region back;
    if (!host::DecodeQdRegion(record, back, error) || !(back == region))
        std::abort();
    return 0;
}
