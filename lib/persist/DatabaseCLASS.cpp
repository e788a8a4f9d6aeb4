/*
 * Names a database's file, opens or saves the database, and looks up stored objects by class and
 * ID. Open passes its path through SetFileLocationFromSpec first, so a refused path ends the call
 * before anything is created or saved. A CQuorError thrown by the database calls in Open and
 * QuorFindObject is caught there and comes back as FALSE or null.
 */
#include "lib/persist/DatabaseCLASS.h"

#include "lib/core/AssertFailed.h"
#include "lib/persist/PersistentListCLASS.h"
#include "lib/persist/QuorCoreLinks.h"
#include "lib/objectdb/CQuorClassDirectory.h"
#include "lib/objectdb/CQuorClassInfo.h"
#include "lib/objectdb/CQuorError.h"
#include "lib/objectdb/CQuorIDSelect.h"
#include "lib/objectdb/CQuorPersist.h"

namespace {
constexpr std::size_t kMaxPathChars = 255;
}  // namespace

// A refused path goes unreported here, and the database then simply has no file named by this
// call.
DatabaseCLASS::DatabaseCLASS(const std::string& fullPath)
{
    (void)SetFileLocationFromSpec(this, fullPath);
}

Boolean SetFileLocationFromSpec(CQuorDatabase* database, const std::string& fullPath)
{
    // A path of 255 characters passes and one of 256 is refused. A zero character inside the path
    // is refused too.
    if (database == nullptr || fullPath.size() > kMaxPathChars || fullPath.find('\0') != std::string::npos)
        return FALSE;
    database->setFilePath(fullPath);
    return TRUE;
}

Boolean DatabaseCLASS::Open(const std::string& fullPath)
{
    if (!SetFileLocationFromSpec(this, fullPath))
        return FALSE;
    try {
        if (!isOpen() || getTargetStream() != getStream()) {
            SHORT err = create();
            if (err == noErr)
                err = open(kQuorAccessBoth, TRUE);
            if (err != noErr) {
                // Reached only with an error, so this check always fails and reports it before
                // FALSE goes back.
                SL_ASSERT(err == noErr);
                return FALSE;
            }
        }
        // A save that could not be written is a failed save.
        return commit(FALSE, TRUE, FALSE);
    } catch (const CQuorError&) {
        return FALSE;
    }
}

CQuorPersist* QuorFindObject(LONG classID, QuorID id, CQuorDatabase* database)
{
    if (database == nullptr || classID == 0 || id == 0)
        return nullptr;
    CQuorIDSelect key(id);
    try {
        return database->findObject(classID, &key, FALSE, nullptr, nullptr, -1);
    } catch (const CQuorError&) {
        // A damaged file: the error code and text stay in gQuorErrorCode and
        // gQuorErrorInfo.
        return nullptr;
    }
}

void RegisterLibraryPersistentClasses()
{
    // The index classes come first because PersistentListCLASS::Register looks up the ID list's
    // existing entry to reuse its factory.
    QuorRegisterIndexClasses();
    PersistentListCLASS::Register();
    QuorRegisterCoreLinks();
}
