// Opens arbitrary bytes as a database and walks its class directory: every
// class entry and its subclasses, every object of every class through its
// ID index and again through a class iterator, every persistent list and its
// elements, every stored query run, a query over every long index, and a
// function applied through the whole directory. Every failure must be a
// clean object-database error.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "fuzz/ClassDirectoryWalk.h"
#include "lib/persist/StashTestCLASS.h"
#include "lib/persist/tPersistentFundamental.h"
#include "objectdb/QuorAppBaseCLASS.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::string path = "/tmp/skyloom-dirfuzz-" + std::to_string(getpid()) + ".hdb";
    static const bool registered = [] {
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
    (void)classdirwalk::walkFile(path);
    std::remove(path.c_str());
    return 0;
}
