#pragma once

#include <string>

#include "lib/objectdb/CQuorDatabase.h"

class CQuorPersist;

// The library's database file: a database named by a full path that Open
// makes usable: created and opened when it is not open, else saved in place
// (its own file) or into a newly named file, which it then works on. Owned
// by its creator. Single-threaded.
class DatabaseCLASS : public CQuorDatabase {
public:
    DatabaseCLASS() = default;
    // Names the file; nothing is created or opened.
    explicit DatabaseCLASS(const std::string& fullPath);

    Boolean Test() override { return TRUE; }
    // FALSE when the file cannot be created, opened or written (a failed or
    // refused commit included); the database is left as the failing call
    // left it.
    [[nodiscard]] virtual Boolean Open(const std::string& fullPath);
};

// Names the database's file by a full path shorter than 256 characters;
// answers FALSE (and names nothing) for a longer one.
Boolean SetFileLocationFromSpec(CQuorDatabase* database, const std::string& fullPath);

// The object of that class with that ID, with one reference for the caller;
// null for a null database, class ID 0, ID 0, an object that is not there or
// a damaged file (the error is left in gQuorErrorCode).
CQuorPersist* QuorFindObject(LONG classID, QuorID id, CQuorDatabase* database);

// Registers the ID list (11) and the persistent list (30), and makes the
// object database serve the core classes' stored fields.
void RegisterLibraryPersistentClasses();
