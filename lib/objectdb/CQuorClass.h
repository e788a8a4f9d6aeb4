#pragma once

#include "lib/objectdb/CQuorLocationRef.h"
#include "lib/objectdb/CQuorNode.h"
#include "lib/objectdb/CQuorPtr.h"

class CQuorClassInfo;
class CQuorClassTable;
class CQuorDatabase;
class CQuorSelect;

// A leaf of the class directory: up to 16 class entries in ascending class-ID
// order. Each entry counts the objects stored of exactly its class, names the
// root of its subclass list and describes up to six indexes (descriptor 0 is
// always the class's own ID index). The node caches the roots of the subclass
// lists and index trees it names, one reference each, as their owner, and
// the recorded and home locations once loaded, one reference each.
//
// Stored class entry (versions in brackets):
//   temporary-class flag     Boolean
//   recorded-location ID     4   [0x501+]
//   home-location ID         4   [0x501+]
//   subclass count           1 raw byte
//   descriptor count         1 raw byte
//   padding                  1   [0x200 only]
//   class ID                 4
//   object count             long
//   subclass-list root       ID
//   spare position           ID  (0x200: a long, dropped)
//   descriptors: from 0x300 as many as the count, in 0x200 always 4:
//     index class ID         4
//     root position          ID
//     padding                4   [0x200 only]
//     declaring class ID     4   [0x301+; older: the entry's class]
//     key tag                4   [0x400+; older: 'null']
// The block is sized for 16 entries of D descriptors (4 before 0x400, 6 after).
class CQuorClass final : public CQuorNode {
public:
    static constexpr ULONG kCapacity = 16;
    static constexpr int   kMaxDescriptors = 6;

    struct IndexDesc {
        LONG       indexClass = 0;
        LONG       declaringClass = 0;
        ULONG      rootPosition = 0;
        ULONG      keyTag = kQuorNullTag;
        CQuorNode* root = nullptr;
        SHORT      shareCount = -1;
        BYTE       disabled = 0;
    };
    struct Entry {
        LONG                    classID = 0;
        LONG                    objectCount = 0;
        BYTE                    temporary = 0;
        QuorID                  recordedLocation = 0;
        QuorID                  homeLocation = 0;
        CQuorContainerLocation* recordedObject = nullptr;  // loaded recorded location
        CQuorContainerLocation* homeObject = nullptr;      // loaded home location
        BYTE                    subclassCount = 0;
        ULONG                   subclassRoot = 0;
        CQuorNode*              subclassCache = nullptr;
        BYTE                    descCount = 0;
        IndexDesc               desc[kMaxDescriptors];
        ULONG                   spare = 0;
    };

    CQuorClass();
    ~CQuorClass() override;

    LONG           getClassID() const override { return kQuorClassDirectory; }
    CQuorDatabase* getDatabase() const override { return m_pDatabase; }
    ULONG          getFileLength(const CQuorFileFormat& format) const override;
    Boolean        commit(CQuorStream& stream, Boolean force, Boolean relocate, Boolean deep) override;
    void           readObject(CQuorStream& stream, ULONG tag) override;
    void           writeObject(CQuorStream& stream, ULONG tag) override;
    void           childReleased(CQuorPersist* child) override;
    void           detachChild(LONG index) override;
    Boolean        replaceChild(CQuorPersist* oldChild, CQuorPersist* newChild) override;
    // Rewrites the subclass lists, the index trees and the node for another
    // layout; answers the node's new position or 0. Raises kQuorErrNoDescriptor when an
    // inherited index meets a layout without declaring classes.
    ULONG   reformat(const CQuorFileFormat& oldFormat, const CQuorFileFormat& newFormat) override;
    Boolean purgeObject(LLONG& request) override;
    LONG    apply(QuorApplyFn function, LONG a, LONG b, LONG c) override;
    Boolean revert() override;
    void*   getEntry(LONG index) override { return &m_entries[index]; }
    Boolean getEntryValue(LONG index, ULONG tag, ULONG type, CQuorValue& out) override;
    Boolean getEntryLong(LONG index, ULONG tag, Boolean asUnsigned, LONG& out) override;
    ULONG   getCapacity() const override { return kCapacity; }
    LONG    discardTemporary(Boolean all) override;
    void    entryPlaced(LONG index) override;
    void    setEntry(LONG index, const void* source, Boolean copy) override;
    ULONG   entryFileSize(const CQuorFileFormat& format) const override;
    void    readEntry(LONG index, CQuorStream& stream) override;
    void    writeEntry(LONG index, CQuorStream& stream) override;
    void    checkEntries(CQuorStream& stream) override;

    Entry&       entry(LONG e) { return m_entries[e]; }
    const Entry& entry(LONG e) const { return m_entries[e]; }

    // The index root of descriptor d of entry e: cached, read, or (create)
    // made empty with a file block. Null when there is none.
    CQuorNode* getIndexRoot(LONG e, LONG d, Boolean create);
    void       setIndexRoot(LONG e, LONG d, CQuorNode* root, Boolean keepEmpty);
    CQuorNode* getSubclassRoot(LONG e, Boolean create);
    void       setSubclassRoot(LONG e, CQuorNode* root);
    LONG       findDesc(LONG e, LONG indexClass, ULONG tag) const;
    // The location where entry e's objects were stored, and where new ones go.
    CQuorLocationRef recordedRef(LONG e) { return {m_entries[e].recordedObject, m_entries[e].recordedLocation, this}; }
    CQuorLocationRef homeRef(LONG e) { return {m_entries[e].homeObject, m_entries[e].homeLocation, this}; }

    // The number of classes whose objects the tree of descriptor d holds,
    // counted again when not known. Descriptor 0 always belongs to one class.
    SHORT getShareCount(LONG e, LONG d);
    void  recountShares(LONG e);
    // The descriptor of entry e that serves the selection best, and its
    // declaring class. searched lists the declaring classes whose shared
    // trees a find has searched already (null outside a find): a choice
    // among them is not made. Answers whether a choice was made.
    Boolean chooseIndex(LONG e, CQuorClassTable* searched, CQuorSelect* selection, LONG& descriptor,
                        LONG& declaringClass);

    // Fixed part and per-descriptor part of a stored entry.
    static ULONG entryFixedSize(const CQuorFileFormat& format);
    static ULONG descriptorSize(const CQuorFileFormat& format);

private:
    // Lets go of every cached index root, location and subclass list; a
    // location whose ID changed marks the owner changed (none while dying).
    void releaseCaches(CQuorPersist* owner);

    CQuorDatabase* m_pDatabase;
    Entry          m_entries[kCapacity];
};

// The class directory of the current database.
// The entry of a class: the leaf (held by the caller's pointer) and position.
CQuorPtr QuorFindClassEntry(LONG classID, LONG& position, Boolean createRoot);
// The directory root: cached, read from the header position, or made.
CQuorNode* QuorGetClassRoot(Boolean create);
Boolean    QuorAddClass(CQuorClassInfo& info);
// Objects stored of a class (with its subclasses); -1 without an entry.
LONG QuorCountObjects(LONG classID, Boolean withSubclasses);
// Visitors answer nonzero to end the walk; that value is the walk's answer.
using QuorClassVisitor = LONG (*)(CQuorClass* node, LONG position, LONG parentClass, void* context);
LONG QuorVisitClasses(LONG startClass, LONG parentClass, Boolean forward, Boolean withSubclasses,
                      QuorClassVisitor visitor, void* context);
LONG QuorVisitSubclasses(CQuorNode* root, Boolean forward, LONG startAfter, LONG parentClass,
                         QuorClassVisitor visitor, void* context);
void QuorAddSubclass(CQuorClass& node, LONG position, LONG subclassID);
void QuorSetClassFlag(LONG classID, BYTE flag);
// The share count of a class's descriptor with that index class and key tag
// (counted again when not known); 0 when there is no such descriptor.
SHORT QuorGetShareCount(LONG classID, LONG indexClass, ULONG keyTag);
// The class to which a search over a shared tree is restricted: the lowest
// common ancestor, within startClass and its subclasses, of the classes that
// inherit the index from declaringClass, found by walking until shareCount
// of them were met. 0 when none was found.
LONG QuorFindPathClass(LONG startClass, LONG declaringClass, LONG indexClass, ULONG keyTag, SHORT shareCount);
// Brings a class's descriptors (and, when asked, its descendants') in line
// with the registered indexes: drops trees that are no longer registered and
// builds the new ones. Answers whether anything changed; raises kQuorErrNoDescriptor for an
// inherited index in a layout older than 0x301.
Boolean QuorUpdateClassIndexes(LONG classID, Boolean withSubclasses);
// Checks and repairs the indexes of the whole hierarchy from class 1 of the
// current database; answers whether anything changed. Every directory node
// of the hierarchy stays loaded until the update has run.
Boolean QuorCheckClassIndexes();
