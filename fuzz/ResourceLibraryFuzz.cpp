// Feeds arbitrary bytes to the resource-library reader and reads every text
// id of the first blocks back: any crash, hang or out-of-bounds read is a find.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "host/ResourceLibrary.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::vector<std::byte> bytes(reinterpret_cast<const std::byte*>(data),
                                 reinterpret_cast<const std::byte*>(data) + size);
    std::string            error;
    auto                   library = host::ResourceLibrary::FromBytes(std::move(bytes), error);
    if (library) {
        std::string text;
        for (std::uint32_t id = 0; id < 64; ++id)
            (void)library->LoadText(id, text);
        std::span<const std::byte> raw;
        (void)library->Find(host::ResourceKey::Id(10), host::ResourceKey::Id(1), raw);
    }
    return 0;
}
