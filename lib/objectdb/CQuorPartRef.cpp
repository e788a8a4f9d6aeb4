/*
 * Keeps an ordered list of objects for one owner as a tree of nodes, with its count, root position
 * and classes stored in the owner's record. Operations on the entries set the part's global
 * context, fetch the root through getTarget, find a leaf and an index, and leave the change to the
 * node. A node may hand back a new root, which takeRoot must install before the operation ends.
 * The owner class at the end forwards its record operations, and it commits the part before itself
 * because writing the tree can change the position its own record holds.
 */
#include "lib/objectdb/CQuorPartRef.h"

#include <algorithm>
#include <memory>

#include "lib/objectdb/CQuorClassInfo.h"
#include "lib/objectdb/CQuorContainerLocation.h"
#include "lib/objectdb/CQuorDatabase.h"
#include "lib/objectdb/CQuorError.h"
#include "lib/objectdb/CQuorFileFormat.h"
#include "lib/objectdb/CQuorIDList.h"
#include "lib/objectdb/CQuorNode.h"
#include "lib/objectdb/CQuorPartIterator.h"
#include "lib/objectdb/CQuorSelect.h"
#include "lib/objectdb/CQuorStream.h"
#include "lib/objectdb/CQuorPtr.h"
#include "lib/objectdb/QuorMemory.h"
#include "lib/objectdb/QuorSearchContext.h"

namespace {
constexpr ULONG kIDTag = QuorCode("ID  ");

// The context a part's tree operations need, restored on every way out.
class PartScope {
public:
    PartScope(CQuorDatabase* db, LONG targetClass, ULONG keyTag, LONG indexedClass, CQuorDatabase* source)
        : m_db(db),
          m_leaf(gQuorLeafClass, targetClass),
          m_key(gQuorKeyTag, keyTag),
          m_indexed(gQuorIndexedClass, indexedClass),
          m_source(gQuorSourceDatabase, source)
    {
    }

private:
    CQuorCurrentScope                m_db;
    CQuorGlobalScope<LONG>           m_leaf;
    CQuorGlobalScope<ULONG>          m_key;
    CQuorGlobalScope<LONG>           m_indexed;
    CQuorGlobalScope<CQuorDatabase*> m_source;
};

// Answers null when the index class has no key function; addObject then appends the object instead
// of searching for its place.
std::unique_ptr<CQuorSelect> makeKey(LONG indexClass, CQuorPersist& object)
{
    CQuorClassInfo* info = CQuorClassInfo::getClassInfo(indexClass);
    if (info == nullptr || info->fKeyFunction == nullptr)
        return nullptr;
    return std::unique_ptr<CQuorSelect>(static_cast<CQuorSelect*>(info->fKeyFunction(QuorCode("ngky"), &object, nullptr)));
}

// The node classes readObject accepts as the target of a stored part.
Boolean isPartNodeClass(LONG classID)
{
    return classID == kQuorClassIDList || classID == kQuorClassIDIndex || classID == kQuorClassLongIndex ||
           classID == kQuorClassULongIndex;
}
}  // namespace

#define QUOR_PART_SCOPE() \
    PartScope scope(database(), m_targetClass, m_keyTag, m_indexedClass, sourceDatabase(FALSE))

CQuorPartRef::CQuorPartRef(CQuorPersist* owner, LONG targetClass, ULONG keyTag, LONG indexedClass,
                           Boolean duplicates, Boolean unsorted)
    : m_flags(BYTE((duplicates ? kDuplicates : 0) | (unsorted ? kUnsorted : 0))),
      m_indexedClass(indexedClass),
      m_targetClass(targetClass),
      m_keyTag(storedKeyTag(targetClass, keyTag)),
      m_pOwner(owner)
{
}

CQuorPartRef::~CQuorPartRef()
{
    if (CQuorNode* target = m_pTarget) {
        // The node may outlive the part through other references, so it must not keep a parent
        // pointer to an owner that is going away.
        m_pTarget = nullptr;
        target->setParent(nullptr);
        target->release();
    }
    // Built with a null owner, unlike location(), because an embedded part is destroyed together
    // with its owner.
    CQuorLocationRef(m_pLocation, m_locationID, nullptr).release();
}

CQuorDatabase* CQuorPartRef::database() const
{
    return m_pOwner ? m_pOwner->getDatabase() : gQuorDatabase;
}

CQuorDatabase* CQuorPartRef::sourceDatabase(Boolean open)
{
    CQuorDatabase* own = database();
    if (location().isEmpty())
        return own;
    CQuorContainerLocation* found = location().resolve(own ? own : gQuorDatabase);
    if (found == nullptr)
        return nullptr;
    return open ? found->openTarget() : found->getDatabase(FALSE);
}

CQuorDatabase* CQuorPartRef::getSourceDatabase()
{
    CQuorDatabase* source = sourceDatabase(TRUE);
    // Null raises only when a location is set. A part without one passes on its owner's database,
    // even if that is null.
    if (source == nullptr && !location().isEmpty())
        QuorReraise(kQuorErrNotFound, "Part database not found!");
    return source;
}

// Call this inside a part scope, after the scope is made. Without one, the assignment would
// outlast the operation and later work would look up objects in this part's database.
void CQuorPartRef::checkSource()
{
    // Restored with the rest of the part's context.
    if (!location().isEmpty())
        gQuorSourceDatabase = getSourceDatabase();
}

void CQuorPartRef::adoptLocationOf(CQuorDatabase* from)
{
    if (from == nullptr)
        return;
    if (from->getLocation() == nullptr)
        location().clear();
    else
        location().leadTo(from, database());
}

void CQuorPartRef::changed()
{
    if (m_pOwner)
        m_pOwner->setDirty(CQuorPersist::kChanged);
}

void CQuorPartRef::takeRoot(CQuorNode* node)
{
    // The reference on the old root passed to the new root's entry; the new
    // root's own reference becomes the cache's.
    node->setIDField(QuorID(m_targetClass));
    node->setParent(m_pOwner);
    m_pTarget = node;
    // The stored position follows the root's mark. If the mark changes later, commitTarget notices
    // the difference and updates the position.
    m_targetPosition = node->getMark();
    changed();
}

CQuorNode* CQuorPartRef::getTarget(Boolean create)
{
    if (m_pTarget)
        return m_pTarget;
    QUOR_PART_SCOPE();
    // Position 0 with nothing cached means the part has no tree yet, so a caller that only reads
    // gets null and must treat the list as empty.
    if (m_targetPosition == 0 && !create)
        return nullptr;
    QuorCheckIndexClass(m_targetClass, "part reference target class", m_pOwner ? m_pOwner->getMark() : 0);
    if (m_targetPosition != 0) {
        m_pTarget = QuorLoadNode(m_targetClass, m_targetPosition, m_pOwner, QuorID(m_targetClass));
        // A root whatever its stored flags say: its parent is the owner, not a node.
        m_pTarget->setFlag(CQuorPersist::fRootBit, TRUE);
        return m_pTarget;
    }
    CQuorNode* node = QuorCreateNode(m_targetClass);
    QuorFailNil(node);
    // A new tree is a single node, so its root is also its leaf.
    node->setFlag(CQuorPersist::fLeafBit, TRUE);
    node->setParent(m_pOwner);
    node->setIDField(QuorID(m_targetClass));
    // A stored owner needs a target position it can record, so the root gets its space at once.
    // For an owner without a record this waits until allocateTarget.
    if (m_pOwner && m_pOwner->hasRecord()) {
        try {
            node->allocateFileSpace();
        } catch (...) {
            // The part's fields are still untouched here, so after a failure it simply has no
            // target and a later call can try again.
            node->setParent(nullptr);
            node->release();
            throw;
        }
    }
    m_pTarget = node;
    m_targetPosition = node->getMark();
    changed();
    return node;
}

void CQuorPartRef::addObject(CQuorPersist* object)
{
    if (object == nullptr)
        return;
    // Only the first entry chooses the source database, because the part has one location for all
    // its entries. The owner's database is made current so that the comparison is against it.
    if (m_count == 0) {
        CQuorCurrentScope current(database());
        if (object->getDatabase() != gQuorDatabase)
            adoptLocationOf(object->getDatabase());
    }
    if (isUnsorted()) {
        // Without a key order the object goes last, at the position just past the final entry.
        insertAt(m_count, object);
        return;
    }
    QUOR_PART_SCOPE();
    checkSource();
    CQuorNode* target = getTarget(TRUE);
    // Keeps the root alive through the insert, even if another node takes its place as the part's
    // target.
    CQuorPtr   hold(target);
    CQuorNode* last = target->lastLeaf();
    // An unstored object gets its record before makeKey runs, so the key is built from the object
    // as it will be listed.
    if (!object->hasRecord() && last->hasRecord() && !last->ownsObjects())
        database()->addObject(object);
    std::unique_ptr<CQuorSelect> key = makeKey(m_targetClass, *object);
    // The end of the last leaf is the place used when there is no key; a search overwrites both
    // leaf and index.
    LONG                         index = last->getCount();
    CQuorNode*                   leaf = last;
    if (key) {
        SHORT code = kQuorSelectNone;
        SHORT code2 = kQuorSelectNone;
        leaf = target->search(key.get(), index, code, code2);
        if (leaf == nullptr) {
            leaf = target;
            index = 0;
        }
        // The duplicate is dropped silently: the count stays as it was and the caller gets no sign
        // of it.
        if (code == kQuorSelectMatch && !allowsDuplicates())
            return;
    }
    if (CQuorNode* grown = leaf->insertObject(index, object))
        takeRoot(grown);
    // Counted only after the node has taken the entry, so an exception from the insert leaves the
    // count unchanged.
    ++m_count;
    changed();
}

Boolean CQuorPartRef::insertAt(LONG n, CQuorPersist* object)
{
    if (object == nullptr || n < 0 || n > m_count)
        return FALSE;
    QUOR_PART_SCOPE();
    checkSource();
    CQuorNode* target = getTarget(TRUE);
    CQuorPtr   hold(target);
    LONG       index = 0;
    CQuorNode* leaf = nullptr;
    // The end is handled apart because no entry there can be located. With 5 entries, n = 5
    // appends, n = 2 goes in front of the present entry 2, and n = 6 has already been refused.
    if (n == m_count) {
        leaf = target->lastLeaf();
        index = leaf ? leaf->getCount() : 0;
        if (leaf == nullptr)
            QuorCorrupt("part entry count", m_pOwner ? m_pOwner->getMark() : 0, m_count, "the entries of the part's tree");
    } else {
        leaf = leafAt(target, n, index);
    }
    insertObject(object, leaf, index);
    return TRUE;
}

// Places the object exactly where the caller says and does not compare keys, so in a sorted part
// the caller answers for the order.
void CQuorPartRef::insertObject(CQuorPersist* object, CQuorNode* leaf, LONG index)
{
    if (object == nullptr)
        return;
    QUOR_PART_SCOPE();
    CQuorNode* target = getTarget(TRUE);
    CQuorPtr   hold(target);
    if (leaf == nullptr) {
        leaf = target->firstLeaf();
        index = 0;
    }
    CQuorPtr holdLeaf(leaf);
    if (!object->hasRecord() && leaf->hasRecord() && !leaf->ownsObjects())
        database()->addObject(object);
    // An index past the end is cut back to the end: index 9 in a leaf of 4 entries inserts at 4.
    if (CQuorNode* grown = leaf->insertObject(index < leaf->getCount() ? index : leaf->getCount(), object))
        takeRoot(grown);
    ++m_count;
    changed();
}

CQuorNode* CQuorPartRef::leafAt(CQuorNode* target, LONG n, LONG& index) const
{
    CQuorNode* leaf = QuorLocatePosition(target, n, index);
    if (leaf == nullptr)
        QuorCorrupt("part entry count", m_pOwner ? m_pOwner->getMark() : 0, m_count, "the entries of the part's tree");
    return leaf;
}

Boolean CQuorPartRef::removeAt(LONG n)
{
    if (n < 0 || n >= m_count)
        return FALSE;
    QUOR_PART_SCOPE();
    CQuorNode* target = getTarget(FALSE);
    if (target == nullptr)
        return FALSE;
    CQuorPtr   hold(target);
    LONG       index = 0;
    CQuorNode* leaf = leafAt(target, n, index);
    // No object is passed because the parameter only keeps a reference during the removal, and
    // null is enough here.
    removeEntry(leaf, index, nullptr);
    return TRUE;
}

void CQuorPartRef::removeEntry(CQuorNode* leaf, LONG index, CQuorPersist* object)
{
    if (leaf == nullptr || index < 0 || index >= leaf->getCount())
        return;
    QUOR_PART_SCOPE();
    CQuorPtr   holdObject(object);
    CQuorPtr   holdLeaf(leaf);
    // The node gets the object along with the entry only when the leaf owns its objects; otherwise
    // just the entry goes. Like an insert, a removal can hand back a new root.
    CQuorNode* grown = leaf->removeEntryAndObject(index, leaf->ownsObjects() ? leaf->getObject(index) : nullptr);
    --m_count;
    if (grown) {
        takeRoot(grown);
    } else if (m_count <= 0 && m_pTarget != nullptr && m_pTarget->getCount() == 0) {
        CQuorNode* empty = m_pTarget;
        // The last entry is gone, so the tree goes as well. The part lets go of the node first, so
        // that nothing run by the freeing can reach it through the part.
        m_pTarget = nullptr;
        m_targetPosition = 0;
        empty->setParent(nullptr);
        QuorFreeAndRelease(empty);
    }
    if (m_count <= 0) {
        // Also lifts a count that fell below 0. With the location cleared, the next object added
        // to the empty part chooses the source database afresh.
        m_count = 0;
        location().clear();
    }
    changed();
}

LONG CQuorPartRef::forEach(QuorIterateFn function, void* argument)
{
    if (function == nullptr)
        return 0;
    // The temporary iterator lives until the call returns, and its reference on the owner keeps
    // this part alive while the function runs.
    return createIterator(nullptr, TRUE)->forEach(function, argument);
}

LONG CQuorPartRef::apply(QuorApplyFn function, LONG a, LONG b, LONG c)
{
    if (m_pTarget == nullptr && (b & 0xFFFF) == 0)
        return 0;
    QUOR_PART_SCOPE();
    // Holds the root while the function runs over the tree.
    const CQuorPtr target(getTarget(FALSE));
    return target.isNull() ? 0 : target->apply(function, a, b, c);
}

std::unique_ptr<CQuorPartIterator> CQuorPartRef::createIterator(CQuorSelect* select, Boolean forward)
{
    CQuorCurrentScope current(database());
    return std::make_unique<CQuorPartIterator>(database(), *this, select, forward, TRUE);
}

QuorID CQuorPartRef::getIDAt(LONG n)
{
    if (n < 0 || n >= m_count)
        return 0;
    // The ID is read from the entry itself, so checkSource is left out and the database holding
    // the object need not be opened.
    QUOR_PART_SCOPE();
    CQuorNode* target = getTarget(FALSE);
    if (target == nullptr)
        return 0;
    CQuorPtr   hold(target);
    LONG       index = 0;
    CQuorNode* leaf = leafAt(target, n, index);
    CQuorValue value;
    if (!leaf->getEntryValue(index, kIDTag, QuorCode("ul~g"), value))
        return 0;
    return QuorID(value.integer);
}

CQuorPersist* CQuorPartRef::getObjectAt(LONG n)
{
    if (n < 0 || n >= m_count)
        return nullptr;
    QUOR_PART_SCOPE();
    // Must come before the object is fetched, since its ID has a meaning only in the database the
    // entries come from.
    checkSource();
    CQuorNode* target = getTarget(FALSE);
    if (target == nullptr)
        return nullptr;
    CQuorPtr   hold(target);
    LONG       index = 0;
    CQuorNode* leaf = leafAt(target, n, index);
    return leaf->getObject(index);
}

LONG CQuorPartRef::findID(QuorID id)
{
    QUOR_PART_SCOPE();
    CQuorNode* target = getTarget(FALSE);
    if (target == nullptr)
        return -1;
    CQuorPtr      hold(target);
    LONG          position = 0;
    CQuorLeafWalk leaves;
    // A linear search in list order, with position running on across leaves. A match at index 1 of
    // the second leaf, after a first leaf of 3 entries, answers 3 + 1 = 4.
    for (CQuorNode* leaf = target->firstLeaf(); leaf != nullptr; leaf = leaves.next(leaf)) {
        for (LONG i = 0; i < leaf->getCount(); ++i, ++position) {
            CQuorValue value;
            if (leaf->getEntryValue(i, kIDTag, QuorCode("ul~g"), value) && QuorID(value.integer) == id)
                return position;
        }
    }
    return -1;
}

void CQuorPartRef::removeObject(CQuorPersist* object)
{
    if (object == nullptr)
        return;
    // The object is matched by ID and only its first entry goes, so in a part that allows
    // duplicates later entries for it remain.
    const LONG position = findID(object->getID());
    if (position >= 0)
        removeAt(position);
    if (m_count == 0)
        location().clear();
}

void CQuorPartRef::removeAll()
{
    {
        QUOR_PART_SCOPE();
        // A tree that is stored but not cached is loaded here, because freeing it needs the node.
        if (CQuorNode* target = getTarget(FALSE)) {
            // Called while the tree is still whole and still the part's target.
            CQuorIterator::treeGoing(*target);
            m_pTarget = nullptr;
            target->setParent(nullptr);
            QuorFreeAndRelease(target);
        }
    }
    m_targetPosition = 0;
    m_count = 0;
    location().clear();
    changed();
}

void CQuorPartRef::allocateTarget()
{
    // The held flag is set while the owner's ID changes, and it keeps the tree's space untouched
    // during that time.
    if ((m_flags & kHeld) || m_pTarget == nullptr)
        return;
    {
        QUOR_PART_SCOPE();
        if (!m_pTarget->hasRecord())
            m_pTarget->allocateFileSpace();
        m_targetPosition = m_pTarget->getMark();
    }
    location().keepInLine(database());
}

void CQuorPartRef::freeTarget()
{
    if (m_flags & kHeld)
        return;
    // A part with entries but no location takes on that of the current database, so its IDs can
    // still be traced to the right objects after the owner's space is freed.
    if (m_count > 0 && location().isEmpty())
        adoptLocationOf(gQuorDatabase);
    else
        location().keepInLine(database());
    QUOR_PART_SCOPE();
    // The tree is loaded before its space goes and then stays cached, so the list lives on in
    // memory. Position 0 keeps the part from pointing at freed space.
    if (CQuorNode* target = getTarget(FALSE)) {
        if (target->hasRecord())
            target->freeFileSpace();
    }
    m_targetPosition = 0;
}

Boolean CQuorPartRef::commitTarget(CQuorStream& stream, Boolean force, Boolean relocate, Boolean deep)
{
    // A tree that is not cached has no changes to write, so it is loaded only for a forced commit.
    if (m_pTarget == nullptr && !(force && m_targetPosition != 0))
        return FALSE;
    QUOR_PART_SCOPE();
    CQuorNode* target = getTarget(FALSE);
    if (target == nullptr)
        return FALSE;
    CQuorPtr hold(target);
    Boolean  wrote = target->commit(stream, force, relocate, deep);
    // The commit may have moved the root. The owner's record holds the old position then, so the
    // owner is marked changed and the answer is TRUE whatever the node reported.
    if (target->getMark() != m_targetPosition) {
        m_targetPosition = target->getMark();
        changed();
        wrote = TRUE;
    }
    return wrote;
}

void CQuorPartRef::reallocateTarget(const CQuorFileFormat& oldFormat, const CQuorFileFormat& newFormat)
{
    QUOR_PART_SCOPE();
    const CQuorPtr target(getTarget(FALSE));
    // Position 0 means there was no target or no new place for it, and the part's field stays as
    // it is.
    const ULONG    position = target.isNull() ? 0 : target->reformat(oldFormat, newFormat);
    if (position != 0) {
        m_targetPosition = position;
        changed();
    }
}

Boolean CQuorPartRef::replaceTarget(CQuorPersist* oldNode, CQuorPersist* newNode)
{
    // FALSE tells the owner that the node is not this part's root, so it can try its other
    // children.
    if (oldNode == nullptr || oldNode != m_pTarget)
        return FALSE;
    if (newNode) {
        takeRoot(static_cast<CQuorNode*>(newNode));
    } else {
        oldNode->setParent(nullptr);
        m_pTarget = nullptr;
        m_targetPosition = 0;
        changed();
    }
    return TRUE;
}

void CQuorPartRef::releaseCache()
{
    // The target position is kept, so the next getTarget reads the tree from the file again.
    // Changes held only in the cached root are not written here.
    if (CQuorNode* target = m_pTarget) {
        m_pTarget = nullptr;
        target->setParent(nullptr);
        target->release();
    }
    CQuorLocationRef(m_pLocation, m_locationID, nullptr).clear();
}

Boolean CQuorPartRef::canPurge() const
{
    return m_pTarget == nullptr || (m_pTarget->hasRecord() && m_pTarget->canPurge());
}

Boolean CQuorPartRef::purge(LLONG& request)
{
    // Memory is short for long: the loaded location goes too.
    if (request > 0 && QuorMemoryStaysShort())
        location().release();
    CQuorNode* target = m_pTarget;
    if (target == nullptr)
        return TRUE;
    if (!canPurge())
        return FALSE;
    QUOR_PART_SCOPE();
    // The node is unlinked before the purge, since a successful one may destroy it. If it refuses,
    // the same node is linked back; otherwise the target position lets getTarget load it again.
    m_pTarget = nullptr;
    target->setParent(nullptr);
    if (!target->purgeObject(request)) {
        target->setParent(m_pOwner);
        m_pTarget = target;
        return FALSE;
    }
    return TRUE;
}

void CQuorPartRef::copyFrom(CQuorPartRef& other)
{
    removeAll();
    m_targetClass = other.m_targetClass;
    m_indexedClass = other.m_indexedClass;
    m_keyTag = other.m_keyTag;
    if (CQuorContainerLocation* theirs = other.location().resolve(other.database())) {
        // Their location is resolved through their own database, and set then makes it this
        // part's.
        location().set(theirs);
    } else if (m_locationID != other.m_locationID) {
        // A location that cannot be resolved is carried over by its bare ID, so the copy still
        // refers to it.
        location().release();
        m_locationID = other.m_locationID;
        changed();
    }
    // Objects that cannot be found are skipped: 5 entries with one missing give a copy of 4. Using
    // insertAt keeps the list order and, unlike addObject, never replaces the location just set.
    const LONG n = other.getListCount();
    for (LONG i = 0; i < n; ++i)
        if (CQuorPersist* object = other.getObjectAt(i))
            insertAt(m_count, object);
}

ULONG CQuorPartRef::storedLength(const CQuorFileFormat& f)
{
    // The sum has to agree with what writeObject writes under the same format. With 4-byte IDs and
    // widths, version 0x501 and all three flags, it is 8 + 4 + 4 + 4 + 2 + 4 = 26.
    ULONG n = f.fIDSize + 4;
    if (f.fPartClassID)
        n += f.fClassIDWidth;
    if (f.fPartThird)
        n += f.fClassIDWidth;
    if (f.fPartKeyType)
        n += f.fKeyTypeWidth;
    if (f.fVersion >= 0x500)
        n += 2;
    if (f.fVersion >= 0x501)
        n += f.fClassIDWidth;
    return n;
}

ULONG CQuorPartRef::getFileLength(const CQuorFileFormat& format) const
{
    return storedLength(format);
}

void CQuorPartRef::readObject(CQuorStream& stream, ULONG)
{
    const CQuorFileFormat* f = stream.getReadFormat();
    const ULONG            at = stream.getMark();
    // The old tree must go before the fields are overwritten, or getTarget would go on answering
    // with it.
    releaseCache();
    m_count = stream.readLong(QuorCode("QPTc"));
    m_targetPosition = QuorReadID(stream, kQuorNullTag);
    // A field the format lacks gets a fixed default, while a null format reads the full 0x501
    // layout.
    m_targetClass = (f == nullptr || f->fPartClassID) ? LONG(stream.readIDValue(QuorCode("QPTl"))) : kQuorClassIDList;
    m_keyTag = (f == nullptr || f->fPartKeyType) ? stream.readType(QuorCode("QPlt")) : kQuorNullTag;
    m_indexedClass = (f == nullptr || f->fPartThird) ? LONG(stream.readIDValue(QuorCode("QPTo"))) : kQuorClassPersist;
    const ULONG v = f ? f->fVersion : 0x501;
    if (v >= 0x500) {
        const Boolean unsorted = stream.readBoolean(QuorCode("QPrn"));
        const Boolean duplicates = stream.readBoolean(QuorCode("QPdu"));
        // The held flag is a state of the running program and not part of the record, so it
        // survives the read.
        m_flags = BYTE((m_flags & kHeld) | (unsorted ? kUnsorted : 0) | (duplicates ? kDuplicates : 0));
    }
    if (v >= 0x501) {
        CQuorLocationRef(m_pLocation, m_locationID, nullptr).release();
        m_locationID = stream.readIDValue(kIDTag);
    }
    if (m_count < 0)
        QuorCorrupt("part entry count", at, m_count, "not negative");
    // Zero means no target. Otherwise, in a file of 1000 bytes, 264 passes, 260 fails as no
    // multiple of 8, and 1000 fails for lying at the end. The offsets reported with these errors
    // count the fields before: 4 for the entry count, 8 with the position.
    if (m_targetPosition != 0 &&
        (m_targetPosition < kQuorHeaderSize || m_targetPosition % 8 != 0 || m_targetPosition >= stream.getLength()))
        QuorCorrupt("part target position", at + 4, m_targetPosition, "0 or a multiple of 8 inside [256, file length)");
    if (!isPartNodeClass(m_targetClass))
        QuorCorrupt("part target class", at + 8, m_targetClass, "an index or ID-list node class");
    if (m_count > 0 && m_targetPosition == 0)
        QuorCorrupt("part target position", at + 4, 0, "a target for a part with entries");
}

void CQuorPartRef::writeObject(CQuorStream& stream, ULONG)
{
    // Fields, order and version tests mirror readObject; a change in one needs the same change in
    // the other and in storedLength.
    const CQuorFileFormat* f = stream.getWriteFormat();
    stream.writeLong(m_count, QuorCode("QPTc"));
    QuorWriteID(stream, m_targetPosition, kQuorNullTag);
    if (f == nullptr || f->fPartClassID)
        stream.writeIDValue(QuorID(m_targetClass), QuorCode("QPTl"));
    if (f == nullptr || f->fPartKeyType) {
        stream.writeType(storedKeyTag(m_targetClass, m_keyTag), QuorCode("QPlt"));
    }
    if (f == nullptr || f->fPartThird)
        stream.writeIDValue(QuorID(m_indexedClass), QuorCode("QPTo"));
    const ULONG v = f ? f->fVersion : 0x501;
    if (v >= 0x500) {
        stream.writeBoolean(isUnsorted(), QuorCode("QPrn"));
        stream.writeBoolean(allowsDuplicates(), QuorCode("QPdu"));
    }
    if (v >= 0x501) {
        location().makeCurrent();
        stream.writeIDValue(m_locationID, kIDTag);
    }
}

// ---------------------------------------------------------------------------

CQuorPartMgr::CQuorPartMgr() : m_part(this, kQuorClassIDList, kQuorNullTag, kQuorClassPersist, FALSE, FALSE) {}

CQuorPartMgr::CQuorPartMgr(LONG targetClass, ULONG keyTag, LONG indexedClass)
    : m_part(this, targetClass, keyTag, indexedClass, FALSE, FALSE)
{
}

ULONG CQuorPartMgr::getFileLength(const CQuorFileFormat& format) const
{
    return CQuorPersist::getFileLength(format) + m_part.getFileLength(format);
}

Boolean CQuorPartMgr::commit(CQuorStream& stream, Boolean force, Boolean relocate, Boolean deep)
{
    const Boolean part = m_part.commitTarget(stream, force, relocate, deep);
    // The base commit stands first in the expression because a TRUE part on the left would skip
    // it, and the owner's record would not be written.
    return CQuorPersist::commit(stream, force, relocate, deep) || part;
}

void CQuorPartMgr::readObject(CQuorStream& stream, ULONG tag)
{
    CQuorPersist::readObject(stream, tag);
    m_part.readObject(stream, QuorCode("part"));
}

void CQuorPartMgr::writeObject(CQuorStream& stream, ULONG tag)
{
    CQuorPersist::writeObject(stream, tag);
    m_part.writeObject(stream, QuorCode("part"));
}

LONG CQuorPartMgr::apply(QuorApplyFn function, LONG a, LONG b, LONG c)
{
    // A nonzero answer from the part's tree ends the walk before the owner itself is visited.
    if (const LONG answer = m_part.apply(function, a, b, c))
        return answer;
    return CQuorPersist::apply(function, a, b, c);
}

Boolean CQuorPartMgr::replaceChild(CQuorPersist* oldChild, CQuorPersist* newChild)
{
    return m_part.replaceTarget(oldChild, newChild) || CQuorPersist::replaceChild(oldChild, newChild);
}

void CQuorPartMgr::allocateFileSpace()
{
    CQuorPersist::allocateFileSpace();
    m_part.allocateTarget();
}

void CQuorPartMgr::freeFileSpace()
{
    // The reverse order of allocateFileSpace: the tree's space is freed while the owner still has
    // its own.
    m_part.freeTarget();
    CQuorPersist::freeFileSpace();
}

Boolean CQuorPartMgr::revert()
{
    // Dropping the cached tree makes the next access load it from the position the part holds
    // after the revert.
    m_part.releaseCache();
    return CQuorPersist::revert();
}

void CQuorPartMgr::setID(QuorID id)
{
    const Boolean held = hasRecord();
    // If the base call frees or allocates the owner's space on the way, the held flag makes
    // freeTarget and allocateTarget do nothing, so the tree stays where it is. The flag is cleared
    // on both ways out.
    if (held)
        m_part.setHeld(TRUE);
    try {
        CQuorPersist::setID(id);
    } catch (...) {
        m_part.setHeld(FALSE);
        throw;
    }
    if (held)
        m_part.setHeld(FALSE);
}

void CQuorPartMgr::copyFrom(const CQuorPersist& other)
{
    CQuorPersist::copyFrom(other);
    // Copying from itself is ruled out because the part's copyFrom starts with removeAll and would
    // empty its own source. The cast is needed since reading the other list may load its nodes.
    if (auto* source = dynamic_cast<const CQuorPartMgr*>(&other); source != nullptr && source != this)
        m_part.copyFrom(const_cast<CQuorPartMgr*>(source)->m_part);
}

ULONG CQuorPartMgr::reformat(const CQuorFileFormat& oldFormat, const CQuorFileFormat& newFormat)
{
    // Done first, so that any new target position is in the part before the owner is reformatted.
    m_part.reallocateTarget(oldFormat, newFormat);
    return CQuorPersist::reformat(oldFormat, newFormat);
}

Boolean CQuorPartMgr::canPurge() const
{
    return m_part.canPurge() && CQuorPersist::canPurge();
}

Boolean CQuorPartMgr::purgeObject(LLONG& request)
{
    // The owner stays in memory as long as its part cannot let its tree go. If the part succeeds
    // and the base then refuses, the tree is loaded again on its next use.
    if (!m_part.purge(request))
        return FALSE;
    return CQuorPersist::purgeObject(request);
}

namespace {
CQuorPersist* makePartMgr()
{
    // The part starts as an empty ID list; reading a record then replaces its classes and key tag.
    return new CQuorPartMgr();
}
}  // namespace

void QuorRegisterPartManager()
{
    new CQuorClassInfo(kQuorClassPartMgr, kQuorClassPersist, "CQuorPartMgr", makePartMgr, nullptr, kQuorNullTag);
}
