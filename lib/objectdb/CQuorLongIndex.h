#pragma once

#include "lib/objectdb/CQuorIDSelect.h"
#include "lib/objectdb/CQuorFileFormat.h"
#include "lib/objectdb/CQuorNode.h"

// A leaf of a long (class -7) or unsigned-long (class -8) index: up to 32
// entries (object ID, key) ordered by key, then by ID. The key is the value
// of the field gQuorKeyTag of the object. Holds no objects: they are found by
// ID in gQuorSourceDatabase or the current database, as class gQuorIndexedClass.
//
// Stored entry: object ID (4 bytes), key (4 bytes). Block: 264 bytes.
class CQuorLongIndex : public CQuorNode {
public:
    struct Entry {
        QuorID id = 0;
        LONG   key = 0;
    };

    explicit CQuorLongIndex(Boolean isUnsigned = FALSE) : m_unsigned(isUnsigned) {}

    LONG          getClassID() const override { return m_unsigned ? kQuorClassULongIndex : kQuorClassLongIndex; }
    LONG          importEntry(LONG index, CQuorStream& stream, LONG mode) override;
    void          exportEntry(LONG index, CQuorStream& stream) override;
    void*         getEntry(LONG index) override { return &m_entries[index]; }
    Boolean       getEntryValue(LONG index, ULONG tag, ULONG type, CQuorValue& out) override;
    Boolean       getEntryLong(LONG index, ULONG tag, Boolean asUnsigned, LONG& out) override;
    CQuorPersist* getObject(LONG index) override;
    CQuorNode*    insertObject(LONG index, CQuorPersist* object) override;
    void          setEntry(LONG index, const void* source, Boolean copy) override;
    ULONG         entryFileSize(const CQuorFileFormat& format) const override { return format.fClassIDWidth + 4; }
    void          readEntry(LONG index, CQuorStream& stream) override;
    void          writeEntry(LONG index, CQuorStream& stream) override;

    const Entry& entry(LONG index) const { return m_entries[index]; }

private:
    Boolean m_unsigned;
    Entry   m_entries[kQuorNodeCapacity];
};

class CQuorULongSelect final : public CQuorLongSelect {
public:
    CQuorULongSelect(ULONG tag, ULONG key) : CQuorLongSelect(tag, LONG(key), TRUE) {}
};

// The key of one object's entry in a long index: its key value, then its ID,
// so that equal keys are told apart.
class CQuorLongIndexKey final : public CQuorSelect {
public:
    CQuorLongIndexKey(ULONG tag, LONG key, QuorID id, Boolean isUnsigned);
    SHORT compare(CQuorNode* node, LONG index, SHORT& code) override;

    CQuorLongSelect m_key;
    CQuorIDSelect   m_id;
};

// Key functions of the two index classes ("ngky", "ncsp").
void* QuorLongIndexKey(ULONG request, void* a, void* b);
void* QuorULongIndexKey(ULONG request, void* a, void* b);
