// Opens arbitrary bytes as a database and walks what it finds (see
// OpenDatabaseWalk.h). Every failure must be a clean object-database error.
#include <unistd.h>

#include <cstdint>
#include <string>

#include "fuzz/OpenDatabaseWalk.h"
#include "lib/objectdb/CQuorClassInfo.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::string path = "/tmp/skyloom-fuzz-" + std::to_string(getpid()) + ".hdb";
    static const bool        registered = [] {
        QuorRegisterBaseClasses();
        return true;
    }();
    (void)registered;
    fuzz::RunWithinBudget([&] { (void)fuzz::OpenAndWalk(path, {data, size}); });
    return 0;
}
