// The shell both fuzz walks share: open a database file for writing, walk it,
// close it, with the caller's current database back afterwards.
#pragma once

#include <string>

#include "lib/objectdb/CQuorDatabase.h"
#include "lib/objectdb/CQuorError.h"
#include "lib/objectdb/CQuorFileStream.h"

namespace fuzz {

// Opens the file at path as a Database, runs walk(db) when it opened, and
// closes it. Answers the open's error, else the code of the database error
// that ended the walk, else noErr; closed receives the close's result (noErr
// when nothing was opened).
template <class Database, class Walk>
SHORT OpenWalkClose(const std::string& path, Walk&& walk, SHORT& closed)
{
    closed = noErr;
    // The open makes the database current; the caller's comes back after.
    CQuorCurrentScope current(gQuorDatabase);
    Database          db;
    db.setFilePath(path);
    // The file is scratch: its commits need not wait for the disk, whose
    // speed is no part of the walk's time.
    if (auto* stream = dynamic_cast<CQuorFileStream*>(db.getTargetStream()))
        stream->setSynced(FALSE);
    SHORT result = db.open(kQuorAccessBoth, FALSE);
    if (result != noErr)
        return result;
    try {
        walk(db);
    } catch (const CQuorError& error) {
        result = error.code();
    }
    closed = db.close(TRUE);
    return result;
}

}  // namespace fuzz
