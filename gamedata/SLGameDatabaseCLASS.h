#pragma once

#include <string>

#include "lib/persist/DatabaseCLASS.h"
#include "lib/platform/FileSpecCLASS.h"

// One game database file, static or dynamic. Adds to the library's database
// file the game data's first object ID: every object the database numbers
// gets an ID of at least 256, also after the database was reset or closed
// (IDs 0 to 255 are never given out). Held by value by its container.
// Single-threaded.
class SLGameDatabaseCLASS final : public DatabaseCLASS {
public:
    static constexpr QuorID kFirstObjectID = 256;

    SLGameDatabaseCLASS();
    explicit SLGameDatabaseCLASS(const std::string& fullPath);
    ~SLGameDatabaseCLASS() override = default;

    Boolean Test() override { return TRUE; }
    // The library's close, then the fields reset with the first ID 256.
    SHORT close(Boolean abandon) override;

    // Opens the file with the access value, a missing or empty file taken as
    // a new database; answers the object database's error code (0 on
    // success).
    SHORT OpenFile(ULONG access);
    // Resets the fields of a closed database (first ID 256).
    void Reset();
    // The path of the database's file; empty when it has none.
    void GetFileSpec(FileSpecCLASS& fsOut);
};
