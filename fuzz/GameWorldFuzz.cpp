// Opens arbitrary bytes as a static and a dynamic game database through the
// game-data container and walks the world (see GameWorldWalk.h). Every
// failure must be a clean refusal: no crash, hang or leak.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "fuzz/GameWorldWalk.h"
#include "lib/objectdb/CQuorClassInfo.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::string folder = "/tmp/skyloom-worldfuzz-" + std::to_string(getpid());
    static const bool        registered = [] {
        std::filesystem::create_directories(folder);
        QuorRegisterBaseClasses();
        RegisterGameDataClasses();
        return true;
    }();
    (void)registered;
    fuzz::RunWithinBudget([&] { (void)gameworldwalk::walkPair(folder, {data, size}); });
    return 0;
}
