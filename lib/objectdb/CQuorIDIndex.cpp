/*
 * Keeps the leaves of ID index trees, which map ascending object IDs to record positions and
 * loaded objects, along with one process-wide table of the objects loaded through class indexes.
 * getObject fills an entry on demand, from its record through QuorLoadObject or, when the entry
 * has no position, from the source database. The table is changed in cache alone, so an entry's
 * object pointer and its table slot stay in step. commit, allocateFileSpace and reformat copy
 * positions from the objects back into the entries. The current database and gQuorIndexedClass
 * must be set before an object is loaded.
 */
#include "lib/objectdb/CQuorIDIndex.h"

#include <cstdint>
#include <vector>

#include "lib/objectdb/CQuorBufferStream.h"
#include "lib/objectdb/CQuorClassInfo.h"
#include "lib/objectdb/CQuorDatabase.h"
#include "lib/objectdb/CQuorError.h"
#include "lib/objectdb/CQuorFileFormat.h"
#include "lib/objectdb/CQuorIDSelect.h"
#include "lib/objectdb/CQuorLoadedTable.h"
#include "lib/objectdb/CQuorPtr.h"
#include "lib/objectdb/QuorMemory.h"
#include "lib/objectdb/QuorSearchContext.h"

namespace {
// One table for the process, made before main: a find reaches it without
// the check a function-local static needs.
CQuorLoadedTable gLoaded;

CQuorLoadedTable& loaded()
{
    return gLoaded;
}
}  // namespace

// Null does not prove that the object is unloaded: a slot that two classes have shared answers
// null too, even after one of them has left it.
CQuorPersist* QuorFindLoadedByID(const CQuorDatabase* database, QuorID id)
{
    const CQuorLoaded* slot = loaded().find(database, id);
    return slot == nullptr || slot->count != 1 ? nullptr : slot->object;
}

CQuorPersist* QuorFindLoaded(const CQuorDatabase* database, LONG classID, QuorID id)
{
    const CQuorLoaded* slot = loaded().find(database, id);
    return slot == nullptr || slot->count != 1 || slot->classID != classID ? nullptr : slot->object;
}

// A slot shared by several entries has no single object, so its tuple carries class 0 and a null
// object.
std::vector<std::tuple<LONG, QuorID, CQuorPersist*>> QuorListLoaded(const CQuorDatabase* database)
{
    std::vector<std::tuple<LONG, QuorID, CQuorPersist*>> list;
    loaded().forEach([&](const CQuorLoaded& slot) {
        if (slot.database == database)
            list.emplace_back(slot.classID, slot.id, slot.object);
    });
    return list;
}

// Only a TRUE answer is remembered. A leaf that has no parent yet answers FALSE and may be hung
// into a class index later, so the walk is repeated until it succeeds.
Boolean CQuorIDIndex::inClassIndex()
{
    // Up through the tree's nodes to the class directory entry that holds the
    // root; a part tree's root has its owner object above it instead. A leaf
    // of a class index stays one.
    if (m_inClassIndex)
        return TRUE;
    for (const CQuorPersist* p = getParent(); p != nullptr; p = p->getParent()) {
        if (p->getClassID() == kQuorClassDirectory)
            return m_inClassIndex = TRUE;
        if (dynamic_cast<const CQuorNode*>(p) == nullptr)
            return FALSE;
    }
    return FALSE;
}

// Changes neither reference counts nor parents; callers do both. The table key is stored in the
// entry, so the slot is still found after e.id has changed.
void CQuorIDIndex::cache(Entry& e, CQuorPersist* object)
{
    if (e.object == object)
        return;
    CQuorLoadedTable& table = loaded();
    if (e.object != nullptr && e.loadedClass != 0) {
        if (CQuorLoaded* slot = table.find(m_pHome, e.loadedID); slot != nullptr) {
            // If classes A and B both load ID 7, the count is 2 and the slot's object is null.
            // Dropping one leaves count 1, but the slot cannot tell which object remains, so it
            // stays null until the last entry goes and the slot is erased.
            if (--slot->count == 0)
                table.erase(*slot);
            else
                slot->object = nullptr, slot->classID = 0;
        }
    }
    e.object = object;
    e.loadedClass = 0;
    if (object != nullptr && inClassIndex()) {
        e.loadedClass = object->getClassID();
        e.loadedID = object->getID();
        CQuorLoaded& slot = table.findOrAdd(m_pHome, e.loadedID);
        if (slot.count++ == 0)
            slot.object = object, slot.classID = e.loadedClass;
        else
            slot.object = nullptr, slot.classID = 0;
    }
}

CQuorPersist* QuorLoadObject(ULONG position, CQuorPersist* owner, QuorID id)
{
    CQuorDatabase*     db = gQuorDatabase;
    CQuorBufferStream* stream = db ? db->getStream() : nullptr;
    if (stream == nullptr)
        QuorFail(kQuorErrNotFound);
    // Checked before the read, so that a damaged position is reported as such. For example, 260 is
    // refused because 260 % 8 is 4, while 264 passes if the file reaches beyond it.
    if (position < kQuorHeaderSize || position % 8 != 0 || position >= stream->getPhysicalEnd())
        QuorCorrupt("object position", position, position, "a multiple of 8 inside [256, file length)");
    CQuorPersist* object = CQuorPersist::createObject(gQuorIndexedClass);
    if (object == nullptr)
        QuorCorrupt("object class", position, gQuorIndexedClass, "a registered class with a factory");
    object->setMark(position);
    object->setParent(owner);
    object->setIDField(id);
    try {
        stream->fill(position, 0);
        object->readObject(*stream, QuorCode("obj "));
    } catch (...) {
        // The owner and position were set before the read, so both are taken back before the
        // half-read object is released.
        object->setParent(nullptr);
        object->setMark(0);
        object->release();
        throw;
    }
    return object;
}

// The home database is fixed here and becomes part of each table key, so the right database must
// be current when a leaf is made.
CQuorIDIndex::CQuorIDIndex() : m_pHome(gQuorDatabase) {}

CQuorIDIndex::~CQuorIDIndex()
{
    for (LONG i = 0; i < m_count; ++i)
        unload(i);
}

// The table slot goes first, because the release may destroy the object and a lookup must not find
// it afterwards. The parent is cleared only if this leaf is the owner; an object from another
// database keeps its own.
void CQuorIDIndex::unload(LONG index)
{
    Entry&        e = m_entries[index];
    CQuorPersist* object = e.object;
    if (object == nullptr)
        return;
    cache(e, nullptr);
    if (e.position != 0 && object->getParent() == this)
        object->setParent(nullptr);
    object->release();
}

// Objects are committed before the leaf. If one moves, say from 1024 to 512, its entry takes the
// new position and the leaf becomes dirty in time for its own commit below. Entries without a
// position are skipped, and unloaded objects are read in only when force is set.
Boolean CQuorIDIndex::commit(CQuorStream& stream, Boolean force, Boolean relocate, Boolean deep)
{
    if (isBusy())
        return FALSE;
    Boolean wrote = FALSE;
    if (deep) {
        for (LONG i = 0; i < m_count; ++i) {
            Entry& e = m_entries[i];
            if (e.position == 0)
                continue;
            if (e.object == nullptr && force)
                getObject(i);
            if (e.object == nullptr)
                continue;
            CQuorPtr hold(e.object);
            if (e.object->commit(stream, force, relocate, deep))
                wrote = TRUE;
            if (e.object->getMark() != e.position) {
                e.position = e.object->getMark();
                setDirty(kChanged);
                wrote = TRUE;
            }
        }
    }
    return CQuorNode::commit(stream, force, relocate, deep) || wrote;
}

// Forgets the child in the entry and in the table, but does not release it.
void CQuorIDIndex::childReleased(CQuorPersist* child)
{
    for (LONG i = 0; i < m_count; ++i)
        if (m_entries[i].object == child)
            cache(m_entries[i], nullptr);
    CQuorNode::childReleased(child);
}

// The parent link is cleared when the entry and the leaf both have a record or both have none. The
// entry's reference is not released here.
void CQuorIDIndex::detachChild(LONG index)
{
    Entry& e = m_entries[index];
    if (e.object == nullptr)
        return;
    if ((e.position != 0) == hasRecord())
        e.object->setParent(nullptr);
    cache(e, nullptr);
}

// The leaf takes its space first, then each cached object without a record gets one, and its
// position is copied into the entry. Objects that already have a record are left alone.
void CQuorIDIndex::allocateFileSpace()
{
    CQuorNode::allocateFileSpace();
    for (LONG i = 0; i < m_count; ++i) {
        Entry& e = m_entries[i];
        if (e.object && !e.object->hasRecord()) {
            e.object->setParent(this);
            e.object->allocateFileSpace();
            e.position = e.object->getMark();
        }
    }
}

// Each stored object is loaded first, because its space is freed through the object itself. The
// entry's position then becomes 0, so that it no longer points at freed space.
void CQuorIDIndex::freeFileSpace()
{
    for (LONG i = 0; i < m_count; ++i) {
        Entry& e = m_entries[i];
        if (e.position == 0)
            continue;
        CQuorPersist* object = getObject(i);
        if (object && object->hasRecord())
            object->freeFileSpace();
        e.position = 0;
    }
    CQuorPersist::freeFileSpace();
}

// The first nonzero answer ends the walk, and the leaf itself comes last. Unloaded objects are
// read in only if the low 16 bits of b are nonzero: 1 loads them, 0x10000 does not.
LONG CQuorIDIndex::apply(QuorApplyFn function, LONG a, LONG b, LONG c)
{
    for (LONG i = 0; i < m_count; ++i) {
        CQuorPersist* object = m_entries[i].object;
        if (object == nullptr && SHORT(b) != 0)
            object = getObject(i);
        if (object)
            if (LONG answer = object->apply(function, a, b, c))
                return answer;
    }
    return CQuorPersist::apply(function, a, b, c);
}

// An object answers its new position, or 0 if the entry can stay as it is. Objects go first, so
// the entries are up to date when the leaf itself is reformatted.
ULONG CQuorIDIndex::reformat(const CQuorFileFormat& oldFormat, const CQuorFileFormat& newFormat)
{
    Boolean changed = FALSE;
    for (LONG i = 0; i < m_count; ++i) {
        if (m_entries[i].position == 0)
            continue;
        CQuorPersist* object = getObject(i);
        const ULONG   position = object ? object->reformat(oldFormat, newFormat) : 0;
        if (position != 0) {
            m_entries[i].position = position;
            changed = TRUE;
        }
    }
    if (changed)
        setDirty(kChanged);
    return CQuorPersist::reformat(oldFormat, newFormat);
}

// writeEntry comes before the ID test because it may take the ID over from the cached object. An
// entry with ID 0 ends after its stored part, which is where importEntry stops as well.
void CQuorIDIndex::exportEntry(LONG index, CQuorStream& stream)
{
    writeEntry(index, stream);
    if (m_entries[index].id == 0)
        return;
    CQuorPtr object(getObject(index));
    stream.writeLong(object->getClassID(), QuorCode("clas"));
    object->writeObject(stream, kQuorAllTag);
}

LONG CQuorIDIndex::importEntry(LONG index, CQuorStream& stream, LONG mode)
{
    // The position read with the entry is dropped, since the object gets new space in this
    // database.
    const QuorID id = readStoredEntry(stream).id;
    if (id == 0)
        return -1;
    const LONG            classID = stream.readLong(QuorCode("clas"));
    const CQuorClassInfo* info = CQuorClassInfo::getClassInfo(classID);
    if (info == nullptr || info->fFactory == nullptr)
        QuorFail(kQuorErrIDIndex);
    CQuorPersist* object = CQuorPersist::createObject(classID);
    QuorFailNil(object);
    CQuorPtr hold(this);
    try {
        object->setIDField(id);
        object->readObject(stream, kQuorAllTag);
        // Replacing in place does not check the order, so the new ID must fit between its
        // neighbours. The old object is loaded if necessary to free its record. The entry takes
        // over the reference from createObject, hence no release on this path.
        if (mode == 2 && index >= 0 && index < m_count) {
            Entry& old = m_entries[index];
            if (old.position != 0)
                if (CQuorPersist* previous = getObject(index))
                    if (previous->hasRecord())
                        previous->freeFileSpace();
            unload(index);
            object->setParent(this);
            object->allocateFileSpace();
            old.id = id;
            old.position = object->getMark();
            cache(old, object);
            setDirty(kChanged);
            return index;
        }
        // With IDs 3, 5, 8, 9 and ID 8 imported at index 1, the loop removes 5, finds index 1
        // again, removes the old 8 and stops at 9. The new object then goes in at index 1, giving
        // 3, 8, 9.
        if (index > 0 && index < m_count) {
            while (index < m_count && m_entries[index].id <= id) {
                const QuorID removed = m_entries[index].id;
                removeEntryAndObject(index, getObject(index));
                // A merge can move this node's entries: find the place again.
                index = 0;
                while (index < m_count && m_entries[index].id < removed)
                    ++index;
            }
        }
        object->setParent(this);
        object->allocateFileSpace();
        // If the insert hands back a node, that node takes this leaf's place in its owner.
        if (CQuorNode* root = insertObject(index, object))
            if (CQuorPersist* owner = root->getParent())
                owner->replaceChild(this, root);
    } catch (...) {
        object->setParent(nullptr);
        object->release();
        throw;
    }
    object->release();  // the entry holds its own reference
    return index;
}

Boolean CQuorIDIndex::purgeObject(LLONG& request)
{
    if (isBusy())
        return FALSE;
    // An entry that keeps its object does not stop the others.
    // Round robin from the cursor; the cursor stays where the pass stopped.
    Boolean    kept = FALSE;
    // With 5 entries and the cursor at 3, the pass visits 3, 4, 0, 1, 2. A cursor beyond a count
    // that has since shrunk starts again at 0.
    const LONG start = m_purgeCursor < m_count ? m_purgeCursor : 0;
    for (LONG step = 0; step < m_count; ++step) {
        const LONG i = (start + step) % m_count;
        m_purgeCursor = BYTE(i);
        Entry& e = m_entries[i];
        if (e.object == nullptr)
            continue;
        if (e.position == 0 && e.object->getParent() != nullptr && e.object->getParent() != this) {
            // An object stored in another database: only this entry's
            // reference goes; its own database keeps it.
            CQuorPersist* foreign = e.object;
            e.id = foreign->getID();
            cache(e, nullptr);
            foreign->release();
            continue;
        }
        if (!e.object->canPurge()) {
            kept = TRUE;
            continue;
        }
        CQuorPersist* object = e.object;
        // The object leaves the table and loses its parent before the purge, because a successful
        // purge may destroy it. If it refuses, both links are restored.
        cache(e, nullptr);
        object->setParent(nullptr);
        if (!object->purgeObject(request)) {
            object->setParent(this);
            cache(e, object);
            kept = TRUE;
            continue;
        }
        // Enough has been freed, so the leaf itself stays. Below, it goes only if no entry kept
        // its object and the purge level is above 1.
        if (request <= 0)
            return FALSE;
    }
    if (kept || gQuorPurgeLevel <= 1)
        return FALSE;
    return CQuorPersist::purgeObject(request);
}

LONG CQuorIDIndex::indexOf(CQuorPersist* object)
{
    for (LONG i = 0; i < m_count; ++i)
        if (m_entries[i].object == object)
            return i;
    return -1;
}

// The ID is answered without loading the object. asUnsigned has no effect on it, so an ID of
// 0x80000000 or more comes out negative.
Boolean CQuorIDIndex::getEntryLong(LONG index, ULONG tag, Boolean asUnsigned, LONG& out)
{
    if (tag != QuorCode("ID  "))
        return CQuorNode::getEntryLong(index, tag, asUnsigned, out);
    out = LONG(m_entries[index].id);
    return TRUE;
}

Boolean CQuorIDIndex::getEntryValue(LONG index, ULONG tag, ULONG type, CQuorValue& out)
{
    if (tag == QuorCode("ID  ")) {
        // Searches by ID ask for this on every probe: answer the integer
        // kinds directly.
        if (type == QuorCode("ul~g") || type == QuorCode("long")) {
            // ID 0xFFFFFFFE is answered as 4294967294 for "ul~g" and as -2 for "long".
            const ULONG id = m_entries[index].id;
            out = CQuorValue::ofInteger(type, type == QuorCode("long") ? LLONG(LONG(id)) : LLONG(id));
            return TRUE;
        }
        out = QuorConvertValue(CQuorValue::ofInteger(QuorCode("ul~g"), m_entries[index].id), type);
        if (type == QuorCode("long"))
            out.integer = LONG(m_entries[index].id);
        return TRUE;
    }
    CQuorPersist* object = getObject(index);
    return object ? object->getValue(tag, type, out) : FALSE;
}

// The answer is borrowed: the entry keeps the reference, and the caller must not release it. An
// index outside the node gives null, but an object that cannot be found raises an error.
CQuorPersist* CQuorIDIndex::getObject(LONG index)
{
    if (index < 0 || index >= m_count)
        return nullptr;
    Entry& e = m_entries[index];
    if (e.object)
        return e.object;
    if (e.position != 0) {
        cache(e, QuorLoadObject(e.position, this, e.id));
        return e.object;
    }
    // Without a position the object can only come from another database. The reference that
    // findObject returns stays with the entry.
    CQuorDatabase* source = gQuorSourceDatabase;
    if (source == nullptr || source == gQuorDatabase)
        QuorFail(kQuorErrNotFound);
    CQuorIDSelect key(e.id);
    CQuorPersist* found = source->findObject(gQuorIndexedClass, &key, TRUE, nullptr, nullptr, -1);
    if (found == nullptr)
        QuorFail(kQuorErrNotFound);
    cache(e, found);
    return found;
}

CQuorNode* CQuorIDIndex::insertObject(LONG index, CQuorPersist* object)
{
    CQuorGlobalScope<LONG> leaf(gQuorLeafClass, kQuorClassIDIndex);
    // This reference is for the entry; the caller keeps its own.
    object->addRef();
    try {
        if (hasRecord() && !object->hasRecord()) {
            object->setParent(this);
            object->allocateFileSpace();
        }
    } catch (...) {
        object->setParent(nullptr);
        object->release();
        throw;
    }
    Entry e;
    e.id = object->getID();
    // An object of another database gets position 0, because its mark is a place in that other
    // file.
    e.position = object->getDatabase() == gQuorDatabase ? object->getMark() : 0;
    // The table is updated through this local entry. insertEntry then copies the entry with its
    // stored key, so the slot stays valid wherever the entry lands.
    cache(e, object);
    try {
        return insertEntry(index, &e, FALSE);
    } catch (...) {
        cache(e, nullptr);
        throw;
    }
}

// An entry that has moved here from another node brings its object along, so the object's owner
// has to become this leaf.
void CQuorIDIndex::entryPlaced(LONG index)
{
    Entry& e = m_entries[index];
    if (e.object && e.position != 0)
        e.object->setParent(this);
}

void CQuorIDIndex::setEntry(LONG index, const void* source, Boolean)
{
    // Entries move between nodes by value: the reference moves with them.
    m_entries[index] = *static_cast<const Entry*>(source);
}

ULONG CQuorIDIndex::entryFileSize(const CQuorFileFormat& format) const
{
    return format.fIDSize + format.fClassIDWidth;
}

CQuorIDIndex::Entry CQuorIDIndex::readStoredEntry(CQuorStream& stream)
{
    Entry e;
    // The position is read even when it is not used, to keep the stream in step. From an in-memory
    // stream it becomes 0, as it names no place in this file.
    e.position = QuorReadID(stream, QuorCode("mard"));
    if (stream.isInMemory())
        e.position = 0;
    e.id = stream.readIDValue(kQuorNullTag);
    return e;
}

// Overwrites the whole entry, cached pointer included, without a release, so the entry must not
// hold an object.
void CQuorIDIndex::readEntry(LONG index, CQuorStream& stream)
{
    m_entries[index] = readStoredEntry(stream);
}

void CQuorIDIndex::writeEntry(LONG index, CQuorStream& stream)
{
    // Without a position the cached object decides the ID, so it is refreshed before writing. Only
    // a buffered stream gets the real position; others get 0.
    Entry& e = m_entries[index];
    if (e.object && e.position == 0)
        e.id = e.object->getID();
    QuorWriteID(stream, stream.isBuffered() ? e.position : 0, QuorCode("mard"));
    stream.writeIDValue(e.id, kQuorNullTag);
}

void CQuorIDIndex::checkEntries(CQuorStream& stream)
{
    const ULONG end = stream.getLength();
    for (LONG i = 0; i < m_count; ++i) {
        const Entry& e = m_entries[i];
        if (e.position != 0 && (e.position < kQuorHeaderSize || e.position % 8 != 0 || e.position >= end))
            QuorCorrupt("ID index entry position", getMark(), e.position, "0 or a multiple of 8 inside [256, file length)");
        if (e.id == 0)
            QuorCorrupt("ID index entry ID", getMark(), 0, "a nonzero object ID");
        // Equal IDs fail too: 5 followed by 5 is reported just like 5 followed by 4.
        if (i > 0 && e.id <= m_entries[i - 1].id)
            QuorCorrupt("ID index entry order", getMark(), e.id, "IDs in ascending order");
    }
}
