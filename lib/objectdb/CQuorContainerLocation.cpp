#include "lib/objectdb/CQuorContainerLocation.h"

#include <algorithm>
#include <vector>

#include "lib/objectdb/CQuorDatabase.h"
#include "lib/objectdb/CQuorError.h"
#include "lib/objectdb/CQuorIDSelect.h"
#include "lib/objectdb/CQuorPtr.h"
#include "lib/objectdb/CQuorStream.h"

namespace {

// A database that a location opened on its own has no other holder: the
// last location to let go commits, closes and deletes it.
constexpr USHORT kOwnDatabaseRelease = kQuorReleaseClose | kQuorReleaseDelete | kQuorReleaseCommit;

// The locations that hold a database, so that a database deleted by its
// owner is not released again later. Never destroyed: locations may outlive
// static destruction.
std::vector<CQuorContainerLocation*>& holders()
{
    static auto* list = new std::vector<CQuorContainerLocation*>();
    return *list;
}

}  // namespace

CQuorContainerLocation::~CQuorContainerLocation()
{
    letGo();
}

void CQuorContainerLocation::holdDatabase(CQuorDatabase* database)
{
    m_pDatabase = database;
    if (database)
        holders().push_back(this);
}

void CQuorContainerLocation::letGo()
{
    CQuorDatabase* db = m_pDatabase;
    if (db == nullptr)
        return;
    m_pDatabase = nullptr;
    std::erase(holders(), this);
    db->release(USHORT(fReleaseFlags));
}

void CQuorContainerLocation::forgetDatabase(CQuorDatabase* database)
{
    std::erase_if(holders(), [database](CQuorContainerLocation* location) {
        if (location->m_pDatabase != database)
            return false;
        location->m_pDatabase = nullptr;
        return true;
    });
}

CQuorContainerLocation* CQuorContainerLocation::storeLocationOf(CQuorDatabase& database, CQuorDatabase* in)
{
    CQuorContainerLocation* location = database.getLocation();
    if (location == nullptr)
        QuorReraise(kQuorErrNotFound, "Database has no location!");
    // The equal stored location is of the same class as this one.
    return static_cast<CQuorContainerLocation*>(location->storeInDatabase(in));
}

ULONG CQuorContainerLocation::getFileLength(const CQuorFileFormat& format) const
{
    return CQuorLocation::getFileLength(format) + 8;
}

void CQuorContainerLocation::readObject(CQuorStream& stream, ULONG tag)
{
    CQuorLocation::readObject(stream, tag);
    fRequired = stream.readBoolean(QuorCode("Requ"));
    fPrompt = stream.readBoolean(QuorCode("Prom"));
    fReleaseFlags = SHORT(static_cast<signed char>(stream.readChar(QuorCode("Clos"))));
    fTarget = stream.readIDValue(QuorCode("Targ"));
    m_fromFile = TRUE;
}

void CQuorContainerLocation::writeObject(CQuorStream& stream, ULONG tag)
{
    CQuorLocation::writeObject(stream, tag);
    stream.writeBoolean(fRequired, QuorCode("Requ"));
    stream.writeBoolean(fPrompt, QuorCode("Prom"));
    stream.writeChar(fReleaseFlags, QuorCode("Clos"));
    stream.writeIDValue(fTarget, QuorCode("Targ"));
}

void CQuorContainerLocation::copyFrom(const CQuorPersist& other)
{
    CQuorLocation::copyFrom(other);
    const auto* location = dynamic_cast<const CQuorContainerLocation*>(&other);
    if (location == nullptr)
        return;
    fRequired = location->fRequired;
    fPrompt = location->fPrompt;
    CQuorDatabase* taken = location->m_pDatabase;
    if (taken)
        taken->addRef();
    letGo();
    fReleaseFlags = location->fReleaseFlags;
    fTarget = location->fTarget;
    m_fromFile = location->m_fromFile;
    holdDatabase(taken);
}

CQuorDatabase* CQuorContainerLocation::getDatabase(Boolean create)
{
    if (m_pDatabase)
        return m_pDatabase;
    if (CQuorDatabase* open = CQuorDatabase::findOpenDatabase(*this)) {
        holdDatabase(open);
        return open;
    }
    if (!create)
        return nullptr;
    auto* db = new CQuorDatabase();
    db->setReleaseFlags(kOwnDatabaseRelease, 0);
    holdDatabase(db);
    db->setFilePath(copyPath());
    return db;
}

CQuorDatabase* CQuorContainerLocation::openTarget()
{
    // Opening may purge memory, and a purge may let go of this location.
    CQuorPtr       self(this);
    CQuorDatabase* db = getDatabase(TRUE);
    const ULONG    before = fTarget;
    if (!db->isOpen()) {
        if (!db->fileExists()) {
            // A database this location reached before is gone, and making an
            // empty one in its place would only hide that; a path read from
            // a file makes no new files either.
            if (fTarget != 0 || m_fromFile) {
                letGo();
                return nullptr;
            }
            if (db->create() == noErr)
                fTarget = db->getCreationTime();
        }
        SHORT err = noErr;
        {
            CQuorCurrentScope keep(gQuorDatabase);
            err = db->open(kQuorAccessBoth, TRUE);
        }
        if (err != noErr) {
            letGo();
            return nullptr;
        }
        if (fTarget == 0)
            fTarget = db->getCreationTime();
    }
    if (fTarget != before && hasRecord())
        setDirty(kChanged);
    if (fRequired && fTarget != db->getCreationTime()) {
        // A declined choice of another location ends the attempt.
        if (!fPrompt || !chooseLocation(copyName() + " has an incorrect database ID. Please choose another.") ||
            fTarget != db->getCreationTime()) {
            letGo();
            return nullptr;
        }
    }
    return db;
}

CQuorPersist* CQuorContainerLocation::findObject(LONG classID, void* key, Boolean flag, QuorFindCallback a,
                                                 QuorObjectList* b, LONG index)
{
    CQuorDatabase* db = openTarget();
    return db ? db->findObject(classID, key, flag, a, b, index) : nullptr;
}

CQuorPersist* CQuorContainerLocation::findObjectByID(LONG classID, QuorID objectID, Boolean flag)
{
    CQuorIDSelect key(objectID);
    return findObject(classID, &key, flag, nullptr, nullptr, -1);
}
