#pragma once

#include "objectdb/CQuorPersist.h"

// Where a database file lives, as a stored object: a type code after the
// base part. The concrete kind is the file location.
class CQuorLocation : public CQuorPersist {
public:
    LONG    getClassID() const override { return kQuorClassLocation; }
    ULONG   getFileLength(const CQuorFileFormat& format) const override;
    void    readObject(CQuorStream& stream, ULONG tag) override;
    void    writeObject(CQuorStream& stream, ULONG tag) override;
    void    copyFrom(const CQuorPersist& other) override;

    virtual Boolean     chooseLocation(const std::string& message) = 0;
    virtual std::string copyName() = 0;
    virtual Boolean     isSameLocation(CQuorLocation& other) = 0;

    ULONG fType = 0;
};
