#pragma once

#include "lib/objectdb/CQuorBlobData.h"
#include "lib/objectdb/CQuorPersist.h"

// A run of bytes of any length inside a stored object (its owner): the
// owner's record keeps only the position and size, the bytes live in their
// own block and are read on first use. A member of its owner, which calls
// the record operations from its own. Never stored on its own.
class BlobCLASS : public CQuorPersist {
public:
    BlobCLASS();
    explicit BlobCLASS(CQuorPersist* owner);
    // Takes over bytes from AllocBuffer.
    BlobCLASS(void* bytes, LONG size, CQuorPersist* owner);
    BlobCLASS(const BlobCLASS& other);
    BlobCLASS& operator=(const BlobCLASS& other);
    ~BlobCLASS() override = default;

    Boolean Test() override;

    static void* AllocBuffer(LONG size);
    const void*  GetBlobData();
    LONG         GetBlobSize() const { return LONG(m_data.getSize()); }
    // Takes over bytes from AllocBuffer; marks the owner changed.
    void SetBlobData(void* bytes, LONG size);

    LONG    GetBlobFileLength(const CQuorFileFormat* format) const;
    void    ReadBlobData(CQuorStream* stream, ULONG tag, CQuorPersist* owner);
    void    WriteBlobData(CQuorStream* stream, ULONG tag);
    Boolean CommitBlobData(CQuorStream* stream, Boolean force, Boolean relocate);
    void    SetBlobDirty();
    void    FreeBlobSpace();

private:
    void copyBytesFrom(BlobCLASS& other);

    CQuorBlobData m_data;
};
