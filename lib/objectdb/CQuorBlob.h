/*
 * Gives a run of bytes an identity in the database: the base class supplies the record, ID and
 * state, the embedded blob the bytes, which callers reach through blob().
 */
#pragma once

#include "lib/objectdb/CQuorBlobData.h"
#include "lib/objectdb/CQuorPersist.h"

// The plain stored object that consists of one blob.
class CQuorBlob final : public CQuorPersist {
public:
    // The blob keeps this pointer to find the database and to mark this object changed when its
    // bytes change.
    CQuorBlob() : m_blob(this) {}

    LONG    getClassID() const override { return kQuorClassBlob; }
    ULONG   getFileLength(const CQuorFileFormat& format) const override;
    Boolean commit(CQuorStream& stream, Boolean force, Boolean relocate, Boolean deep) override;
    void    readObject(CQuorStream& stream, ULONG tag) override;
    void    writeObject(CQuorStream& stream, ULONG tag) override;
    void    allocateFileSpace() override;
    void    freeFileSpace() override;
    Boolean revert() override;
    void    setID(QuorID id) override;
    void    copyFrom(const CQuorPersist& other) override;
    Boolean canPurge() const override;
    Boolean purgeObject(LLONG& request) override;

    CQuorBlobData& blob() { return m_blob; }

private:
    CQuorBlobData m_blob;
};
