#pragma once

#include "lib/objectdb/CQuorFileFormat.h"
#include "lib/objectdb/CQuorNode.h"
#include "lib/objectdb/CQuorSelect.h"

class CQuorDatabase;

// A leaf of the free list: up to 32 free blocks (position, length), sorted by
// position, never overlapping or touching. Lengths are multiples of 8.
//
// Stored record: base part, count u16, then count × (position, length),
// each as an ID (the format's ID size); the block holds 32 entries.
class CQuorFreeList final : public CQuorNode {
public:
    struct Entry {
        ULONG position = 0;
        ULONG length = 0;
    };

    CQuorFreeList();

    LONG       getClassID() const override { return kQuorClassFreeList; }
    void*      getEntry(LONG index) override { return &m_entries[index]; }
    void       setEntry(LONG index, const void* source, Boolean copy) override;
    CQuorNode* search(CQuorSelect* select, LONG& index, SHORT& code, SHORT& code2) override;
    ULONG      entryFileSize(const CQuorFileFormat& format) const override { return 2 * format.fIDSize; }
    void       readEntry(LONG index, CQuorStream& stream) override;
    void       writeEntry(LONG index, CQuorStream& stream) override;
    void       checkEntries(CQuorStream& stream) override;

    const Entry& entry(LONG index) const { return m_entries[index]; }
    Entry&       entry(LONG index) { return m_entries[index]; }

private:
    Entry m_entries[kQuorNodeCapacity];
};

// The key handed to the free-list search when a block is given back.
class CQuorFreeKey final : public CQuorSelect {
public:
    CQuorFreeKey(ULONG position, ULONG length) : m_position(position), m_length(length) { fTag = QuorCode("mard"); }
    SHORT compare(CQuorNode*, LONG, SHORT& code) override { return code = kQuorSelectNone; }

    ULONG m_position;
    ULONG m_length;
};

extern Boolean gQuorFreeListBusy;

// File-space allocation on the current database.
ULONG QuorAllocateSpace(LONG length);
void  QuorFreeSpace(ULONG position, LONG length);
ULONG QuorFindFreeBlock(LONG length, ULONG limit, Boolean exact);
void  QuorDeferFreeSpace(CQuorDatabase* database, ULONG position, LONG length);

// Writes the current database's free list for its commit; with relocate its
// nodes first move into lower free blocks, all of them before any is written,
// so that what is written is the list as it stands. Answers whether a node
// moved.
Boolean QuorCommitFreeList(CQuorStream& stream, Boolean force, Boolean relocate);
