#pragma once

#include "objectdb/CQuorLocation.h"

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

    LONG    getClassID() const override { return kQuorClassContainerLoc; }
    ULONG   getFileLength(const CQuorFileFormat& format) const override;
    void    readObject(CQuorStream& stream, ULONG tag) override;
    void    writeObject(CQuorStream& stream, ULONG tag) override;
    void    copyFrom(const CQuorPersist& other) override;

    virtual void               createFile(ULONG creator) = 0;
    virtual Boolean            exists() = 0;
    virtual CQuorPersist*      findObject(LONG classID, void* key, Boolean flag, LONG a, LONG b, LONG index);
    virtual std::string        copyPath() = 0;
    virtual CQuorBufferStream* makeStream(CQuorDatabase& database) = 0;
    virtual void               deleteFile() = 0;

    // The database held, or an open one at the same location, or (create) a
    // new one; null otherwise.
    using CQuorPersist::getDatabase;
    CQuorDatabase* getDatabase(Boolean create);
    // Opens the target database; null when its stamp differs from a required
    // target (also when a prompt for another location is declined).
    CQuorDatabase* openTarget();
    void           letGo();

    Boolean        fRequired     = TRUE;
    Boolean        fPrompt       = FALSE;
    SHORT          fReleaseFlags = 0;
    ULONG          fTarget       = 0;
    CQuorDatabase* m_pDatabase   = nullptr;
};
