/*
 * Ties a stored location to the live database it names. The database is found or made on demand,
 * opened, and accepted only if its creation time agrees with the remembered stamp when one is
 * required. Searches go through that same path, so an object lookup may create or open a file. The
 * held pointer stands for one reference, which is given back with the release flags when the
 * location lets go.
 */
#include "objectdb/CQuorContainerLocation.h"

#include "objectdb/CQuorDatabase.h"
#include "objectdb/CQuorStream.h"

CQuorContainerLocation::~CQuorContainerLocation()
{
    letGo();
}

void CQuorContainerLocation::letGo()
{
    // The member is cleared before the release, so a nested call to letGo() finds nothing and
    // cannot release twice.
    CQuorDatabase* db = m_pDatabase;
    m_pDatabase = nullptr;
    if (db)
        db->release(USHORT(fReleaseFlags));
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
    // The byte is widened through signed char, so a stored 0xFF comes back as -1 rather than 255.
    fReleaseFlags = SHORT(static_cast<signed char>(stream.readChar(QuorCode("Clos"))));
    fTarget = stream.readIDValue(QuorCode("Targ"));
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
    // The new reference is taken before the old one is dropped; otherwise copying between
    // locations that share a database could free it midway. letGo() must also run before
    // fReleaseFlags is overwritten, since it releases with the old flags.
    CQuorDatabase* taken = location->m_pDatabase;
    if (taken)
        taken->addRef();
    letGo();
    fReleaseFlags = location->fReleaseFlags;
    fTarget = location->fTarget;
    m_pDatabase = taken;
}

CQuorDatabase* CQuorContainerLocation::getDatabase(Boolean create)
{
    if (m_pDatabase)
        return m_pDatabase;
    const std::string path = copyPath();
    // The databases form a ring, so the walk ends on returning to its head. Only an open one with
    // the same path is shared.
    for (CQuorDatabase* db = CQuorDatabase::ringHead(); db != nullptr;) {
        if (db->isOpen() && db->copyFilePath() == path) {
            db->addRef();
            m_pDatabase = db;
            return db;
        }
        db = db->ringNext();
        if (db == CQuorDatabase::ringHead())
            break;
    }
    if (!create)
        return nullptr;
    m_pDatabase = new CQuorDatabase();
    m_pDatabase->setFilePath(path);
    return m_pDatabase;
}

CQuorDatabase* CQuorContainerLocation::openTarget()
{
    CQuorDatabase* db = getDatabase(TRUE);
    if (!db->fileExists()) {
        // A file made just now defines its own stamp, so the comparison below accepts it.
        if (db->create() == noErr)
            fTarget = db->getCreationTime();
    }
    if (!db->isOpen()) {
        // Opening may change the current database, so the scope puts gQuorDatabase back
        // afterwards.
        CQuorCurrentScope keep(gQuorDatabase);
        db->open(kQuorAccessBoth, TRUE);
        // A target of 0 means no stamp is known yet, and the first database opened supplies it.
        if (fTarget == 0)
            fTarget = db->getCreationTime();
    }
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

CQuorPersist* CQuorContainerLocation::findObject(LONG classID, void* key, Boolean flag, LONG a, LONG b, LONG index)
{
    CQuorDatabase* db = openTarget();
    return db ? db->findObject(classID, key, flag, a, b, index) : nullptr;
}
