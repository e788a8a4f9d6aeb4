#pragma once

#include "lib/core/BlobDataLinkCLASS.h"
#include "lib/objectdb/CQuorBlobData.h"

// The object database's side of the core classes' blob holder: a blob kept
// for a database rather than for an owner object (a string's text). Made
// through BlobDataLinkCLASS::Make once QuorRegisterBlobLink has run; owned
// by the string that made it.
class CQuorBlobLink final : public BlobDataLinkCLASS {
public:
    explicit CQuorBlobLink(CQuorDatabase* database) : m_pDatabase(database), m_blob(database) {}

    const BYTE* getData() override { return m_blob.getData(); }
    ULONG       getSize() override { return m_blob.getData() ? m_blob.getSize() : 0; }
    void        setDataCopy(const BYTE* bytes, ULONG size) override;
    void        readObject(CQuorStream* stream, ULONG tag) override;
    void        writeObject(CQuorStream* stream, ULONG tag) override;
    Boolean     relocate(Boolean load, Boolean move) override;
    void        allocate() override { m_blob.allocate(); }
    void        freeSpace() override { m_blob.freeSpace(); }

    CQuorBlobData& blob() { return m_blob; }

private:
    CQuorDatabase* m_pDatabase;
    CQuorBlobData  m_blob;
};

// Makes the core classes' blob holders come from the object database.
void QuorRegisterBlobLink();
