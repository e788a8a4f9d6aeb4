#pragma once

#include "lib/objectdb/CQuorIterator.h"
#include "lib/objectdb/CQuorLocationRef.h"
#include "lib/objectdb/CQuorPersist.h"

#include <memory>

class CQuorNode;
class CQuorPartIterator;
class CQuorSelect;

// A collection that belongs to one stored object (its owner): a tree of its
// own, by default of ID-list leaves, whose entries stand for other objects.
// Embedded in the owner, whose record stores it; the owner forwards its
// record operations and replaceChild here. Holds one reference on the cached
// target; the target's fParent is the owner. Every change of a stored field
// marks the owner changed. When the entries' objects live in another
// database, the part keeps the stored location that leads there (one
// reference while loaded) and finds them through it. Single-threaded.
//
// Stored form (versions in brackets):
//   entry count       long 'QPTc'
//   target position   ID
//   target class      4 'QPTl'       [class-ID flag: all]
//   key tag           4 'QPlt'       [key-type flag: 0x400+]
//   indexed class     4 'QPTo'       [third flag: 0x301+]
//   unsorted          Boolean 'QPrn' [0x500+]
//   duplicates        Boolean 'QPdu' [0x500+]
//   location ID       4 'ID  '       [0x501+]
// 12, 12, 16, 20, 22, 26 bytes for 0x200 … 0x501.
class CQuorPartRef {
public:
    static constexpr BYTE kHeld = 0x01;
    static constexpr BYTE kDuplicates = 0x02;
    static constexpr BYTE kUnsorted = 0x04;

    CQuorPartRef(CQuorPersist* owner, LONG targetClass, ULONG keyTag, LONG indexedClass, Boolean duplicates,
                 Boolean unsorted);
    ~CQuorPartRef();
    CQuorPartRef(const CQuorPartRef&) = delete;
    CQuorPartRef& operator=(const CQuorPartRef&) = delete;

    LONG   getListCount() const { return m_count; }
    ULONG  getTargetPosition() const { return m_targetPosition; }
    LONG   getTargetClass() const { return m_targetClass; }
    ULONG  getKeyTag() const { return m_keyTag; }
    LONG   getIndexedClass() const { return m_indexedClass; }
    QuorID getLocationID() const { return m_locationID; }
    // The database whose objects the entries name: the one the part's
    // location leads to (opened when needed; without open, only when it is
    // in memory, as the context of work on the tree alone), else the
    // owner's. Null when the location cannot be found or its database
    // cannot be reached.
    CQuorDatabase* sourceDatabase(Boolean open);
    Boolean        isUnsorted() const { return (m_flags & kUnsorted) != 0; }
    Boolean        allowsDuplicates() const { return (m_flags & kDuplicates) != 0; }
    CQuorNode*     getCachedTarget() const { return m_pTarget; }
    CQuorPersist*  getOwner() const { return m_pOwner; }
    // The database in which the entries' objects are looked up: the one the
    // part's location leads to (opened when needed), else the owner's.
    // Raises kQuorErrNotFound when the location leads nowhere, rather than looking in
    // the wrong database.
    CQuorDatabase* getSourceDatabase();

    // The target node: cached, read from its position, or (create) made.
    CQuorNode* getTarget(Boolean create);
    void       addObject(CQuorPersist* object);
    // Unsorted parts: inserts at list position n (0 … count); FALSE outside.
    Boolean insertAt(LONG n, CQuorPersist* object);
    // Removes the entry at list position n; FALSE outside.
    Boolean removeAt(LONG n);
    // Inserts at an index of a leaf of the part's tree (without a target: at
    // 0 of a new one), giving an unstored object a record first when the
    // leaf is stored and lists objects it does not own.
    void insertObject(CQuorPersist* object, CQuorNode* leaf, LONG index);
    // Removes the entry at a leaf position.
    void removeEntry(CQuorNode* leaf, LONG index, CQuorPersist* object);
    // A new iterator over the list, made with the owner's database current.
    std::unique_ptr<CQuorPartIterator> createIterator(CQuorSelect* select, Boolean forward);
    void                               removeObject(CQuorPersist* object);
    void                               removeAll();
    // Runs the function over the entries in list order, with the part's
    // context current; answers the first nonzero answer, else 0.
    LONG forEach(QuorIterateFn function, void* argument);
    // The target tree's apply when the target is cached or the low 16 bits
    // of b ask for loading; else 0.
    LONG apply(QuorApplyFn function, LONG a, LONG b, LONG c);
    // The ID at list position n (0 outside), and the object it names
    // (borrowed; null when it cannot be found).
    QuorID        getIDAt(LONG n);
    CQuorPersist* getObjectAt(LONG n);
    // The first list position holding that ID, or -1.
    LONG findID(QuorID id);

    void    allocateTarget();
    void    freeTarget();
    Boolean commitTarget(CQuorStream& stream, Boolean force, Boolean relocate, Boolean deep);
    // Gives the target the block its record needs under the new format.
    void    reallocateTarget(const CQuorFileFormat& oldFormat, const CQuorFileFormat& newFormat);
    Boolean replaceTarget(CQuorPersist* oldNode, CQuorPersist* newNode);
    void    releaseCache();
    // TRUE when the cached target was let go (or none is cached). A target
    // without a record holds the only copy of the list and is kept.
    Boolean purge(LLONG& request);
    // Whether purge could let the target go (TRUE with none cached).
    Boolean canPurge() const;
    void    copyFrom(CQuorPartRef& other);
    void    setHeld(Boolean on) { m_flags = BYTE(on ? m_flags | kHeld : m_flags & ~kHeld); }
    // Give an unused part its target class and key tag, or its indexed
    // class; the owner is marked changed.
    void setTarget(LONG targetClass, ULONG keyTag)
    {
        m_targetClass = targetClass;
        m_keyTag = storedKeyTag(targetClass, keyTag);
        changed();
    }
    // The key tag a part of that target class keeps: "ID  " for an ID list
    // given "null".
    static ULONG storedKeyTag(LONG targetClass, ULONG keyTag)
    {
        return targetClass == kQuorClassIDList && keyTag == kQuorNullTag ? QuorCode("ID  ") : keyTag;
    }
    void setIndexedClass(LONG classID)
    {
        m_indexedClass = classID;
        changed();
    }

    void         readObject(CQuorStream& stream, ULONG tag);
    void         writeObject(CQuorStream& stream, ULONG tag);
    ULONG        getFileLength(const CQuorFileFormat& format) const;
    static ULONG storedLength(const CQuorFileFormat& format);

private:
    void             changed();
    void             takeRoot(CQuorNode* node);
    CQuorDatabase*   database() const;
    CQuorLocationRef location() { return {m_pLocation, m_locationID, m_pOwner}; }
    // Entries about to be loaded: their database becomes the source
    // database of the part's context (getSourceDatabase).
    void checkSource();
    // The part's entries come from that database: its location, stored in
    // the owner's database, becomes the part's (none for the owner's own).
    void adoptLocationOf(CQuorDatabase* from);
    // The leaf holding entry n of the tree and the entry's index in it; a
    // tree with fewer entries than the part's count is a corrupt file.
    CQuorNode* leafAt(CQuorNode* target, LONG n, LONG& index) const;

    BYTE                    m_flags;
    ULONG                   m_typeTag = QuorCode("part");
    LONG                    m_indexedClass;
    LONG                    m_count = 0;
    ULONG                   m_targetPosition = 0;
    LONG                    m_targetClass;
    ULONG                   m_keyTag;
    QuorID                  m_locationID = 0;
    CQuorContainerLocation* m_pLocation = nullptr;
    CQuorNode*              m_pTarget = nullptr;
    CQuorPersist*           m_pOwner;
};

// The plain stored object that holds one part (class 10): base record, then
// the part reference.
class CQuorPartMgr final : public CQuorPersist {
public:
    CQuorPartMgr();
    CQuorPartMgr(LONG targetClass, ULONG keyTag, LONG indexedClass);

    LONG    getClassID() const override { return kQuorClassPartMgr; }
    ULONG   getFileLength(const CQuorFileFormat& format) const override;
    Boolean commit(CQuorStream& stream, Boolean force, Boolean relocate, Boolean deep) override;
    void    readObject(CQuorStream& stream, ULONG tag) override;
    void    writeObject(CQuorStream& stream, ULONG tag) override;
    LONG    apply(QuorApplyFn function, LONG a, LONG b, LONG c) override;
    Boolean replaceChild(CQuorPersist* oldChild, CQuorPersist* newChild) override;
    void    allocateFileSpace() override;
    void    freeFileSpace() override;
    Boolean revert() override;
    void    setID(QuorID id) override;
    void    copyFrom(const CQuorPersist& other) override;
    ULONG   reformat(const CQuorFileFormat& oldFormat, const CQuorFileFormat& newFormat) override;
    Boolean canPurge() const override;
    Boolean purgeObject(LLONG& request) override;

    CQuorPartRef& part() { return m_part; }

private:
    CQuorPartRef m_part;
};

void QuorRegisterPartManager();
