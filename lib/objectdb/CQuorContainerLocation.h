#pragma once

#include "lib/objectdb/CQuorLocation.h"

class CQuorBufferStream;
class CQuorDatabase;

// A location that names a database: the creation stamp that identifies it,
// whether that stamp is required, and how to let go of the database it holds
// (one reference while held).
//
// Stored after the location part: required (Boolean), prompt (Boolean),
// release flags (low byte), target stamp (4 bytes); counted as 8 bytes, of
// which the last is never written.
class CQuorContainerLocation : public CQuorLocation {
public:
    CQuorContainerLocation() = default;
    ~CQuorContainerLocation() override;

    LONG  getClassID() const override { return kQuorClassContainerLoc; }
    ULONG getFileLength(const CQuorFileFormat& format) const override;
    void  readObject(CQuorStream& stream, ULONG tag) override;
    void  writeObject(CQuorStream& stream, ULONG tag) override;
    void  copyFrom(const CQuorPersist& other) override;

    virtual void               createFile(ULONG creator) = 0;
    virtual Boolean            exists() = 0;
    virtual CQuorPersist*      findObject(LONG classID, void* key, Boolean flag, QuorFindCallback a,
                                          QuorObjectList* b, LONG index);
    virtual std::string        copyPath() = 0;
    virtual CQuorBufferStream* makeStream(CQuorDatabase& database) = 0;
    virtual void               deleteFile() = 0;

    // The database held, or an open one at the same location, or (create) a
    // new one; null otherwise.
    using CQuorPersist::getDatabase;
    CQuorDatabase* getDatabase(Boolean create);
    // Opens the target database; null when its stamp differs from a required
    // target (also when a prompt for another location is declined), when it
    // cannot be opened, or when its file is missing and the location has
    // reached its database before or was read from a file (no empty file is
    // made in its place).
    CQuorDatabase* openTarget();
    // findObject with an ID key for the object ID; null when not found.
    CQuorPersist* findObjectByID(LONG classID, QuorID objectID, Boolean flag);
    void          letGo();

    // The database's location stored in another database (the equal stored
    // location, or a clone added), with one reference for the caller. Raises
    // kQuorErrNotFound when the database has no location.
    static CQuorContainerLocation* storeLocationOf(CQuorDatabase& database, CQuorDatabase* in);
    // Locations stop naming a database that is being destroyed.
    static void forgetDatabase(CQuorDatabase* database);

    Boolean        fRequired = TRUE;
    Boolean        fPrompt = FALSE;
    SHORT          fReleaseFlags = 0;
    ULONG          fTarget = 0;
    CQuorDatabase* m_pDatabase = nullptr;

private:
    // Read from a database file (or copied from such a location): it opens
    // only a database that exists, never makes a file where a file says.
    Boolean m_fromFile = FALSE;

    void holdDatabase(CQuorDatabase* database);
};
