#pragma once

#include "lib/objectdb/CQuorNode.h"

// The inner node of every tree: up to 32 child positions with their cached
// children. Holds one reference on each cached child.
class CQuorInode final : public CQuorNode {
public:
    struct Entry {
        ULONG      position = 0;
        CQuorNode* child = nullptr;
    };

    CQuorInode();
    ~CQuorInode() override;

    LONG    getClassID() const override { return kQuorClassInode; }
    Boolean commit(CQuorStream& stream, Boolean force, Boolean relocate, Boolean deep) override;
    void    childReleased(CQuorPersist* child) override;
    void    detachChild(LONG index) override;
    void    allocateFileSpace() override;
    void    freeFileSpace() override;
    ULONG   reformat(const CQuorFileFormat& oldFormat, const CQuorFileFormat& newFormat) override;
    Boolean purgeObject(LLONG& request) override;
    LONG    apply(QuorApplyFn function, LONG a, LONG b, LONG c) override;

    CQuorNode*    search(CQuorSelect* select, LONG& index, SHORT& code, SHORT& code2) override;
    LONG          indexOf(CQuorPersist* object) override;
    LONG          getEntryCount() override;
    void*         getEntry(LONG index) override { return &m_entries[index]; }
    CQuorNode*    firstLeaf() override;
    CQuorNode*    lastLeaf() override;
    CQuorNode*    getNextChild(LONG index) override;
    CQuorPersist* getObject(LONG index) override;
    CQuorNode*    getPreviousChild(LONG index) override;
    CQuorNode*    insertObject(LONG index, CQuorPersist* object) override;
    LONG          discardTemporary(Boolean all) override;
    void          entryPlaced(LONG index) override;
    void          setEntry(LONG index, const void* source, Boolean copy) override;
    ULONG         entryFileSize(const CQuorFileFormat& format) const override;
    void          readEntry(LONG index, CQuorStream& stream) override;
    void          writeEntry(LONG index, CQuorStream& stream) override;
    void          checkEntries(CQuorStream& stream) override;

    // Merges the underflowing child at index k into a neighbour.
    void merge(LONG k);
    // Replaces this inner node, left with at most one child; answers a new
    // root for a tree without an owner object, else null.
    CQuorNode* collapse();
    CQuorNode* childAt(LONG index) const { return m_entries[index].child; }
    // Takes the new file position of the cached child at index, which has
    // moved, into its entry and marks this node changed.
    void noteChildPosition(LONG index);

private:
    CQuorNode* loadChild(LONG index);

    Entry m_entries[kQuorNodeCapacity];
};
