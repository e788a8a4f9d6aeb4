#pragma once

#include "lib/objectdb/CQuorPersist.h"

class CQuorDatabase;

// Where a database file lives, as a stored object: a type code after the
// base part. The concrete kind is the file location.
class CQuorLocation : public CQuorPersist {
public:
    LONG  getClassID() const override { return kQuorClassLocation; }
    ULONG getFileLength(const CQuorFileFormat& format) const override;
    void  readObject(CQuorStream& stream, ULONG tag) override;
    void  writeObject(CQuorStream& stream, ULONG tag) override;
    void  copyFrom(const CQuorPersist& other) override;

    virtual Boolean     chooseLocation(const std::string& message) = 0;
    virtual std::string copyName() = 0;
    virtual Boolean     isSameLocation(CQuorLocation& other) = 0;

    // This location when it is stored in the database, else the first
    // location stored there that is the same; one reference for the caller,
    // or null.
    CQuorLocation* findInDatabase(CQuorDatabase* database);
    // findInDatabase, else a clone added to the database (just a clone
    // without a database); one reference for the caller.
    CQuorLocation* storeInDatabase(CQuorDatabase* database);

    ULONG fType = 0;
};
