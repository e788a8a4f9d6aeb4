#pragma once

#include <tuple>
#include <vector>

#include "lib/objectdb/CQuorNode.h"

class CQuorDatabase;

// A leaf of a class's ID index: up to 32 entries (ID, cached object, record
// position) in ascending ID order. The leaf is the owner (fParent) of every
// cached object that has a record, and each entry holds one reference on its
// cached object. The class of the objects is gQuorIndexedClass, which the
// caller sets.
//
// Stored entry: position (ID size), then the object ID (4 bytes). The block
// holds 32 entries: 264 bytes in the current format.
class CQuorIDIndex final : public CQuorNode {
public:
    struct Entry {
        QuorID        id = 0;
        CQuorPersist* object = nullptr;
        ULONG         position = 0;
        // The key under which object stands in the loaded object index
        // (class 0: it does not).
        LONG   loadedClass = 0;
        QuorID loadedID = 0;
    };

    CQuorIDIndex();
    ~CQuorIDIndex() override;

    LONG    getClassID() const override { return kQuorClassIDIndex; }
    Boolean commit(CQuorStream& stream, Boolean force, Boolean relocate, Boolean deep) override;
    LONG    apply(QuorApplyFn function, LONG a, LONG b, LONG c) override;
    void    childReleased(CQuorPersist* child) override;
    void    detachChild(LONG index) override;
    void    allocateFileSpace() override;
    void    freeFileSpace() override;
    ULONG   reformat(const CQuorFileFormat& oldFormat, const CQuorFileFormat& newFormat) override;
    Boolean purgeObject(LLONG& request) override;
    // Export stream, per entry: the stored entry (position, ID), then for a
    // nonzero ID the object's class ID (long) and the object's record
    // written with the tag "all " (no positioning). Importing reads the same;
    // mode 2 replaces the entry at index; otherwise the object goes in at
    // index, after the entries standing there (for an index above 0 inside
    // the node) whose IDs are not above its ID are taken out. Answers the index of the imported entry, or -1 for an entry
    // without an ID. Raises kQuorErrIDIndex for an unregistered class.
    LONG          importEntry(LONG index, CQuorStream& stream, LONG mode) override;
    void          exportEntry(LONG index, CQuorStream& stream) override;
    LONG          indexOf(CQuorPersist* object) override;
    void*         getEntry(LONG index) override { return &m_entries[index]; }
    Boolean       getEntryValue(LONG index, ULONG tag, ULONG type, CQuorValue& out) override;
    Boolean       getEntryLong(LONG index, ULONG tag, Boolean asUnsigned, LONG& out) override;
    CQuorPersist* getObject(LONG index) override;
    CQuorNode*    insertObject(LONG index, CQuorPersist* object) override;
    Boolean       ownsObjects() const override { return TRUE; }
    void          entryPlaced(LONG index) override;
    void          setEntry(LONG index, const void* source, Boolean copy) override;
    ULONG         entryFileSize(const CQuorFileFormat& format) const override;
    void          readEntry(LONG index, CQuorStream& stream) override;
    void          writeEntry(LONG index, CQuorStream& stream) override;
    void          checkEntries(CQuorStream& stream) override;

    const Entry& entry(LONG index) const { return m_entries[index]; }
    // Drops the cached object of an entry (one reference), keeping the entry.
    void unload(LONG index);

private:
    static Entry readStoredEntry(CQuorStream& stream);
    // The entry's cached object becomes object (null: none), and the loaded
    // object index follows.
    void cache(Entry& e, CQuorPersist* object);
    // TRUE when this leaf belongs to a class's ID index (not a part tree).
    Boolean inClassIndex();

    Entry m_entries[kQuorNodeCapacity];
    // The database whose tree holds this node: the one current when it was
    // made or read.
    CQuorDatabase* m_pHome;
    Boolean        m_inClassIndex = FALSE;
};

// The loaded object index: every object that an ID index entry of a
// database's trees holds now, by (class, ID), so that finding a loaded object
// needs no tree search. Not owning; the entries keep it in step.
CQuorPersist* QuorFindLoaded(const CQuorDatabase* database, LONG classID, QuorID id);
// The loaded object of a database with that ID when one class alone holds
// it, or null.
CQuorPersist* QuorFindLoadedByID(const CQuorDatabase* database, QuorID id);
// The loaded objects of a database as (class, ID, object), in no order.
std::vector<std::tuple<LONG, QuorID, CQuorPersist*>> QuorListLoaded(const CQuorDatabase* database);

// Loads a stored object of class gQuorIndexedClass from its record at a
// position of the current database; raises kQuorErrNotDatabase for a bad position or an
// unregistered class. Answers it with one reference.
CQuorPersist* QuorLoadObject(ULONG position, CQuorPersist* owner, QuorID id);
