#pragma once

#include "lib/objectdb/CQuorFileFormat.h"
#include "lib/objectdb/CQuorNode.h"

// A leaf of an ID list: up to 32 object IDs in list order, duplicates
// allowed. Holds no references: the listed objects live in their classes'
// ID indexes and are found by ID in gQuorSourceDatabase (or the current
// database), as objects of class gQuorIndexedClass or its subclasses.
//
// Stored entry: the object ID (4 bytes). Block: 136 bytes in the current format.
class CQuorIDList final : public CQuorNode {
public:
    CQuorIDList() = default;

    LONG    getClassID() const override { return kQuorClassIDList; }
    LONG    importEntry(LONG index, CQuorStream& stream, LONG mode) override;
    void    exportEntry(LONG index, CQuorStream& stream) override;
    void*   getEntry(LONG index) override { return &m_ids[index]; }
    Boolean getEntryValue(LONG index, ULONG tag, ULONG type, CQuorValue& out) override;
    // Borrowed: the reference the find gave is dropped before answering.
    CQuorPersist* getObject(LONG index) override;
    CQuorNode*    insertObject(LONG index, CQuorPersist* object) override;
    void          setEntry(LONG index, const void* source, Boolean copy) override;
    ULONG         entryFileSize(const CQuorFileFormat& format) const override { return format.fClassIDWidth; }
    void          readEntry(LONG index, CQuorStream& stream) override;
    void          writeEntry(LONG index, CQuorStream& stream) override;

    QuorID getID(LONG index) const { return m_ids[index]; }

private:
    QuorID m_ids[kQuorNodeCapacity] = {};
};

// A leaf of a class's subclass list: up to 8 class IDs in the order they were
// first entered. Stored entry: the class ID (4 bytes); block 40 bytes.
class CQuorSubclass final : public CQuorNode {
public:
    static constexpr ULONG kCapacity = 8;

    CQuorSubclass() = default;

    LONG    getClassID() const override { return kQuorClassSubclass; }
    ULONG   getCapacity() const override { return kCapacity; }
    void*   getEntry(LONG index) override { return &m_ids[index]; }
    Boolean getEntryValue(LONG index, ULONG tag, ULONG type, CQuorValue& out) override;
    void    setEntry(LONG index, const void* source, Boolean copy) override;
    ULONG   entryFileSize(const CQuorFileFormat& format) const override { return format.fClassIDWidth; }
    void    readEntry(LONG index, CQuorStream& stream) override;
    void    writeEntry(LONG index, CQuorStream& stream) override;
    void    checkEntries(CQuorStream& stream) override;

    LONG getSubclass(LONG index) const { return LONG(m_ids[index]); }

private:
    QuorID m_ids[kCapacity] = {};
};

// The leaf and index of list position n (0-based) in a tree whose leaves are
// reached through inner nodes; uses the entry counts of whole subtrees.
// Answers null when n is outside the tree. gQuorLeafClass must be set.
CQuorNode* QuorLocatePosition(CQuorNode* root, LONG n, LONG& index);
// The list position of entry index of leaf (the entries of all leaves before it added).
LONG QuorPositionOf(CQuorNode* leaf, LONG index);

// Gives a detached node's file space back (when it has any) and drops the
// caller's reference to it, also when freeing the space fails.
void QuorFreeAndRelease(CQuorNode* node);
