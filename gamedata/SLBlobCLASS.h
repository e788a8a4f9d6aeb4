#pragma once

#include "gamedata/GameDataClassIDs.h"
#include "lib/objectdb/CQuorPersist.h"
#include "lib/persist/BlobCLASS.h"

// The value of a blob variable, a block of raw bytes (class 67, dynamic
// database). Made by Create or by the registry when read; counted.
// Single-threaded.
//
// Record after the base part:
//   101 bytes (blob: block position, length)
class SLBlobCLASS final : public CQuorPersist {
public:
    SLBlobCLASS();
    // A copy of the bytes.
    SLBlobCLASS(const void* pBytes, LONG lSize);

    Boolean Test() override;
    LONG    getClassID() const override { return kSLBlobClass; }
    ULONG   getFileLength(const CQuorFileFormat& format) const override;
    Boolean commit(CQuorStream& stream, Boolean force, Boolean relocate, Boolean deep) override;
    void    readObject(CQuorStream& stream, ULONG tag) override;
    void    writeObject(CQuorStream& stream, ULONG tag) override;
    void    allocateFileSpace() override;
    void    freeFileSpace() override;

    // Null when no memory can be had within the budget.
    static SLBlobCLASS* Create();

    // The bytes, read from the file on first use; null when there are none.
    const void* GetBlobData() { return m_blob.GetBlobData(); }
    LONG        GetBlobSize() const { return m_blob.GetBlobSize(); }
    // Replaces the bytes with a copy; FALSE (nothing changed) when no memory
    // can be had.
    Boolean SetBlobData(const void* pBytes, LONG lSize);

private:
    friend class SLFieldWalk;

    // The record after the base part, in stored order.
    template <class V, class Self>
    static void WalkFields(V& v, Self& self);

    BlobCLASS m_blob;
};
