// Opens arbitrary bytes as a database and runs the class-directory walk of
// ClassDirectoryWalk.h on it. Every failure must be a clean object-database
// error.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "fuzz/ClassDirectoryWalk.h"
#include "lib/persist/StashTestCLASS.h"
#include "lib/persist/tPersistentFundamental.h"
#include "lib/objectdb/QuorAppBaseCLASS.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::string path = "/tmp/skyloom-dirfuzz-" + std::to_string(getpid()) + ".hdb";
    static const bool        registered = [] {
        QuorRegisterBaseClasses();
        RegisterLibraryPersistentClasses();
        StashTestCLASS::Register();
        tPersistentFundamental<LONG>::Register("PersistentLong");
        return true;
    }();
    (void)registered;
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    fuzz::RunWithinBudget([&] { (void)classdirwalk::walkFile(path); });
    std::remove(path.c_str());
    return 0;
}
