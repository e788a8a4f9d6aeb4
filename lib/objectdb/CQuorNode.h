#pragma once

#include "lib/objectdb/CQuorPersist.h"

class CQuorDatabase;
class CQuorSelect;

// The class id of the leaf nodes of the tree being worked on; inner nodes
// load their leaf children as objects of this class. Saved and restored by
// every operation that sets it.
extern LONG gQuorLeafClass;

// Levels a tree may have; a deeper one read from a file is damaged.
constexpr int kQuorMaxTreeDepth = 16;

// A node of a keyless B+tree: a persistent object holding up to getCapacity
// entries whose layout belongs to the node class. The root's ID field holds
// the tree kind, other nodes' their index in the parent. A parent holds one
// reference on every cached child. Single-threaded; fBusy guards re-entry.
//
// Stored record: base part, count u16 'QNcn', then count entries; the block
// is sized for a full node.
class CQuorNode : public CQuorPersist {
public:
    CQuorNode() = default;
    ~CQuorNode() override;

    ULONG   getFileLength(const CQuorFileFormat& format) const override;
    ULONG   getTag(LONG& index) const override;
    Boolean getTagName(ULONG tag, std::string& name) const override;
    ULONG   getTagType(ULONG tag) const override;
    Boolean getValue(ULONG tag, ULONG type, CQuorValue& out) const override;
    Boolean setValue(ULONG tag, ULONG type, const CQuorValue& in) override;
    void    readObject(CQuorStream& stream, ULONG tag) override;
    void    writeObject(CQuorStream& stream, ULONG tag) override;
    void    allocateFileSpace() override;
    void    moveTo(ULONG position) override;

    virtual LONG       importEntry(LONG index, CQuorStream& stream, LONG mode);
    virtual void       exportEntry(LONG index, CQuorStream& stream);
    virtual CQuorNode* removeEntry(LONG index);
    virtual CQuorNode* search(CQuorSelect* select, LONG& index, SHORT& code, SHORT& code2);
    virtual LONG       indexOf(CQuorPersist* object);
    virtual LONG       getCount() const { return m_count; }
    virtual LONG       getEntryCount() { return m_count; }
    virtual void*      getEntry(LONG index) = 0;
    virtual Boolean    getEntryValue(LONG index, ULONG tag, ULONG type, CQuorValue& out);
    // An entry's field as a 32-bit integer of the signed or unsigned kind, as
    // getEntryValue would convert it; nodes that keep the field in the entry
    // answer it without building a value.
    virtual Boolean       getEntryLong(LONG index, ULONG tag, Boolean asUnsigned, LONG& out);
    virtual CQuorNode*    firstLeaf() { return this; }
    virtual CQuorNode*    lastLeaf() { return this; }
    virtual ULONG         getCapacity() const { return kQuorNodeCapacity; }
    virtual CQuorNode*    getNextChild(LONG) { return nullptr; }
    virtual CQuorPersist* getObject(LONG) { return nullptr; }
    virtual CQuorNode*    getPreviousChild(LONG) { return nullptr; }
    virtual CQuorNode*    insertEntry(LONG index, const void* entry, Boolean copy);
    virtual LONG          reserved45() { return 0; }
    virtual CQuorNode*    insertObject(LONG, CQuorPersist*) { return nullptr; }
    virtual Boolean       ownsObjects() const { return FALSE; }
    virtual CQuorNode*    deleteEntry(LONG index);
    virtual LONG          discardTemporary(Boolean) { return 0; }
    virtual void          setCount(LONG n);
    virtual void          entryPlaced(LONG) {}
    virtual void          setEntry(LONG index, const void* source, Boolean copy) = 0;

    // Stored size of one entry, and its reading and writing.
    virtual ULONG entryFileSize(const CQuorFileFormat& format) const = 0;
    virtual void  readEntry(LONG index, CQuorStream& stream) = 0;
    virtual void  writeEntry(LONG index, CQuorStream& stream) = 0;
    // Checks the entries just read from the file; raises kQuorErrNotDatabase when one is bad.
    virtual void checkEntries(CQuorStream&) {}

    // Removes entry index; when the node owns its entries' objects, the
    // entry's cached object (object) is detached first, its block given back
    // when nothing else owns it, and the entry's reference dropped. Answers
    // removeEntry's answer.
    CQuorNode* removeEntryAndObject(LONG index, CQuorPersist* object);
    CQuorNode* nextLeaf();
    CQuorNode* previousLeaf();
    CQuorNode* parentNode() const;
    LONG       indexInParent() const { return LONG(fID); }
    LONG       treeKind() const { return LONG(fID); }
    // Head of the list of iterators standing on this node.
    void*&      iteratorList() { return m_pIterators; }
    static void moveEntries(CQuorNode& from, LONG i, CQuorNode& to, LONG j, LONG n);

    // Lists the node, just read from db at its mark, as in memory.
    void markLoaded(const CQuorDatabase& db);
    // The node read from db that is in memory at position, or null.
    static CQuorNode* loadedAt(const CQuorDatabase& db, ULONG position);

protected:
    CQuorNode* collapseIfInner();
    void       releaseEmptyRoot();

    void* m_pIterators = nullptr;
    BYTE  m_purgeCursor = 0;
    BYTE  m_count = 0;

private:
    const CQuorDatabase* m_pLoadedFrom = nullptr;  // set while listed as read from a file
    ULONG                m_loadedAt = 0;
};

// Counts the leaves that one walk through a tree meets in one direction. A
// file of length L holds fewer than L / 8 nodes, so a walk that meets more
// has met one twice (a cycle, or a shared child loaded again after a purge).
// Leaves made in memory, without a record, are not counted. A local of the
// walk.
class CQuorLeafWalk {
public:
    // The leaf after (before) leaf, or null; counted. Raises
    // kQuorErrNotDatabase when the walk has met more leaves than the file holds.
    CQuorNode* next(CQuorNode* leaf);
    CQuorNode* previous(CQuorNode* leaf);
    // Counts a leaf the walk has moved onto; raises as next does.
    void count(const CQuorNode& leaf);
    void restart() { m_steps = 0; }

private:
    ULONG m_steps = 0;
};

// Reads the node stored at position: a leaf of classId when the first stored
// flag byte has bit 7 set, else an inner node. Answers it with one reference;
// raises kQuorErrNotDatabase for a position outside the file, for a classId that names no
// leaf node class, and for a position whose node is already in memory (a
// cycle, or a child reached from two places).
CQuorNode* QuorLoadNode(LONG classId, ULONG position, CQuorPersist* owner, QuorID id);

// A new empty node of a registered node class, with one reference; null when
// the class has no factory or its objects are not nodes.
CQuorNode* QuorCreateNode(LONG classId);

// Checks a tree's leaf class named by the file (an index descriptor, a part
// reference): it must be an index node class, a registered leaf node class
// with a key function. Raises kQuorErrNotDatabase naming the field otherwise.
void QuorCheckIndexClass(LONG classId, const CHAR* field, ULLONG offset);
