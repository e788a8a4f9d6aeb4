/*
 * Common machinery of B+tree nodes: it finds the place of a key, inserts and deletes entries,
 * splits full nodes, merges or removes thin ones, and reads and writes the stored record.
 * Subclasses supply the entry array through getEntry, setEntry, readEntry and writeEntry. A change
 * in one node can climb through its parents up to the root, so insertEntry answers the new root
 * when the tree has grown. Nodes read by QuorLoadNode are listed by database and position, which
 * lets it refuse to load the same block twice.
 */
#include "lib/objectdb/CQuorPtr.h"
#include "lib/objectdb/CQuorNode.h"

#include <map>
#include <utility>

#include "lib/objectdb/CQuorBufferStream.h"
#include "lib/objectdb/CQuorClassInfo.h"
#include "lib/objectdb/CQuorDatabase.h"
#include "lib/objectdb/CQuorError.h"
#include "lib/objectdb/CQuorFileFormat.h"
#include "lib/objectdb/CQuorInode.h"
#include "lib/objectdb/CQuorIterator.h"
#include "lib/objectdb/CQuorSelect.h"

LONG gQuorLeafClass = 0;

namespace {
constexpr ULONG kCountTag = QuorCode("QNcn");
constexpr ULONG kEntryTag = QuorCode("QNet");

// Every node read from a file and still in memory, by database and position.
// A node leaves it when it dies; one that moved stays listed under its old
// position until then, which the lookup ignores.
std::map<std::pair<const CQuorDatabase*, ULONG>, CQuorNode*>& loadedNodes()
{
    static std::map<std::pair<const CQuorDatabase*, ULONG>, CQuorNode*> nodes;
    return nodes;
}
}  // namespace

CQuorNode::~CQuorNode()
{
    if (m_pLoadedFrom == nullptr)
        return;
    auto&      nodes = loadedNodes();
    // The listing may belong to another node by now: after this one moved away, its old position
    // could be loaded again, and markLoaded then replaced the pointer.
    const auto it = nodes.find({m_pLoadedFrom, m_loadedAt});
    if (it != nodes.end() && it->second == this)
        nodes.erase(it);
}

void CQuorNode::markLoaded(const CQuorDatabase& db)
{
    m_pLoadedFrom = &db;
    m_loadedAt = getMark();
    loadedNodes()[{m_pLoadedFrom, m_loadedAt}] = this;
}

CQuorNode* CQuorNode::loadedAt(const CQuorDatabase& db, ULONG position)
{
    const auto& nodes = loadedNodes();
    const auto  it = nodes.find({&db, position});
    return it != nodes.end() && it->second->getMark() == position ? it->second : nullptr;
}

// The block has room for getCapacity entries whatever m_count is, so it need not grow as the node
// fills. For 32 entries of 8 bytes that is 256 bytes plus 2 for the count, on top of the base
// part.
ULONG CQuorNode::getFileLength(const CQuorFileFormat& format) const
{
    return CQuorPersist::getFileLength(format) + 2 + getCapacity() * entryFileSize(format);
}

ULONG CQuorNode::getTag(LONG& index) const
{
    const ULONG tag = CQuorPersist::getTag(index);
    if (tag != kQuorNullTag)
        return tag;
    if (index == 0)
        return kCountTag;
    if (index == 1)
        return kEntryTag;
    index -= 2;
    return kQuorNullTag;
}

Boolean CQuorNode::getTagName(ULONG tag, std::string& name) const
{
    if (tag == kCountTag) {
        name = "fCount";
        return TRUE;
    }
    if (tag == kEntryTag) {
        name = "fEntry";
        return TRUE;
    }
    return CQuorPersist::getTagName(tag, name);
}

ULONG CQuorNode::getTagType(ULONG tag) const
{
    if (tag == kCountTag)
        return QuorCode("long");
    if (tag == kEntryTag)
        return QuorCode("ptr ");
    return CQuorPersist::getTagType(tag);
}

Boolean CQuorNode::getValue(ULONG tag, ULONG type, CQuorValue& out) const
{
    if (tag == kCountTag) {
        out = QuorConvertValue(CQuorValue::ofInteger(QuorCode("long"), m_count), type);
        return TRUE;
    }
    if (tag == kEntryTag) {
        out = QuorConvertValue(CQuorValue::ofPointer(const_cast<CQuorNode*>(this)->getEntry(0)), type);
        return TRUE;
    }
    return CQuorPersist::getValue(tag, type, out);
}

Boolean CQuorNode::setValue(ULONG tag, ULONG type, const CQuorValue& in)
{
    if (tag == kCountTag) {
        const CQuorValue n = QuorConvertValue(in, QuorCode("shor"));
        if (n.integer >= 0 && ULONG(n.integer) <= getCapacity())
            setCount(LONG(n.integer));
        return TRUE;
    }
    (void)type;
    return CQuorPersist::setValue(tag, type, in);
}

void CQuorNode::readObject(CQuorStream& stream, ULONG tag)
{
    CQuorPersist::readObject(stream, tag);
    const ULONG  at = stream.getMark();
    const USHORT count = stream.readUShort(kCountTag);
    // Tested before the count is narrowed to BYTE, where 300 would turn into 44, and before
    // entries are read into slots that do not exist.
    if (count > getCapacity())
        QuorCorrupt("node count", at, count, "at most the node's capacity");
    m_count = BYTE(count);
    m_purgeCursor = 0;
    for (LONG i = 0; i < m_count; ++i)
        readEntry(i, stream);
    checkEntries(stream);
}

void CQuorNode::writeObject(CQuorStream& stream, ULONG tag)
{
    CQuorPersist::writeObject(stream, tag);
    stream.writeUShort(m_count, kCountTag);
    for (LONG i = 0; i < m_count; ++i)
        writeEntry(i, stream);
}

void CQuorNode::allocateFileSpace()
{
    // A node takes no object ID, because its fID field already holds the tree kind or the index in
    // the parent.
    allocateFileSpaceWithoutID();
}

void CQuorNode::moveTo(ULONG position)
{
    CQuorPersist::moveTo(position);
    // Only a root with a record and no owner goes on: the database is told of it again now that
    // its block lies elsewhere.
    if (!isRoot() || fParent != nullptr || !hasRecord())
        return;
    CQuorDatabase* db = gQuorDatabase;
    if (db == nullptr)
        return;
    if (treeKind() == kQuorClassDirectory)
        db->setClassRoot(this, FALSE);
    else if (treeKind() == kQuorClassFreeList)
        db->setFreeList(this);
}

LONG CQuorNode::importEntry(LONG, CQuorStream&, LONG)
{
    return 0;
}

void CQuorNode::exportEntry(LONG, CQuorStream&) {}

CQuorNode* CQuorNode::removeEntry(LONG index)
{
    return deleteEntry(index);
}

CQuorNode* CQuorNode::removeEntryAndObject(LONG index, CQuorPersist* object)
{
    // Keeps the node alive while removeEntry may empty and release it. Below, indexOf is asked
    // before detachChild unlinks the object, and the entry's reference is dropped after the last
    // use of the object.
    CQuorPtr hold(this);
    if (object != nullptr && ownsObjects()) {
        // Only a reference that the entry itself holds is dropped.
        const Boolean held = indexOf(object) == index;
        detachChild(index);
        if (object->getParent() == nullptr && object->hasRecord())
            object->freeFileSpace();
        if (held)
            object->release();
    }
    return removeEntry(index);
}

LONG CQuorNode::indexOf(CQuorPersist*)
{
    return -1;
}

Boolean CQuorNode::getEntryValue(LONG index, ULONG tag, ULONG type, CQuorValue& out)
{
    CQuorPersist* object = getObject(index);
    return object ? object->getValue(tag, type, out) : FALSE;
}

Boolean CQuorNode::getEntryLong(LONG index, ULONG tag, Boolean asUnsigned, LONG& out)
{
    CQuorValue value;
    if (!getEntryValue(index, tag, asUnsigned ? QuorCode("ul~g") : QuorCode("long"), value))
        return FALSE;
    out = LONG(value.integer);
    return TRUE;
}

CQuorNode* CQuorNode::parentNode() const
{
    // The fParent of a root is its owner, which need not be a node, so the cast is made for other
    // nodes only.
    return isRoot() ? nullptr : static_cast<CQuorNode*>(fParent);
}

CQuorNode* CQuorNode::nextLeaf()
{
    CQuorNode* parent = parentNode();
    if (parent == nullptr)
        return nullptr;
    CQuorNode* next = parent->getNextChild(indexInParent());
    if (next && !next->isLeaf())
        next = next->firstLeaf();
    return next;
}

CQuorNode* CQuorNode::previousLeaf()
{
    CQuorNode* parent = parentNode();
    if (parent == nullptr)
        return nullptr;
    CQuorNode* prev = parent->getPreviousChild(indexInParent());
    if (prev && !prev->isLeaf())
        prev = prev->lastLeaf();
    return prev;
}

void CQuorLeafWalk::count(const CQuorNode& leaf)
{
    const CQuorDatabase* db = leaf.getDatabase();
    if (!leaf.hasRecord() || db == nullptr)
        return;
    // In a file of 4096 bytes the limit is 512, so the 513th counted leaf raises.
    if (++m_steps > db->getLength() / 8)
        QuorCorrupt("leaf walk", leaf.getMark(), m_steps, "fewer leaves than the file has room for (no cycle, no shared child)");
}

CQuorNode* CQuorLeafWalk::next(CQuorNode* leaf)
{
    CQuorNode* next = leaf->nextLeaf();
    if (next != nullptr)
        count(*next);
    return next;
}

CQuorNode* CQuorLeafWalk::previous(CQuorNode* leaf)
{
    CQuorNode* previous = leaf->previousLeaf();
    if (previous != nullptr)
        count(*previous);
    return previous;
}

void CQuorNode::setCount(LONG n)
{
    m_count = BYTE(n);
    if (m_purgeCursor >= n)
        m_purgeCursor = 0;
    setDirty(kChanged);
}

void CQuorNode::moveEntries(CQuorNode& from, LONG i, CQuorNode& to, LONG j, LONG n)
{
    if (n <= 0)
        return;
    CQuorIterator::entriesMoved(from, i, to, j, n);
    // Shifting up inside one node must start at the last entry. Moving entries 1 and 2 to places 2
    // and 3 copies 2 to 3, then 1 to 2; from the front, entry 1 would overwrite entry 2 before
    // that was copied.
    if (&from == &to && j > i) {
        for (LONG k = n - 1; k >= 0; --k) {
            to.setEntry(j + k, from.getEntry(i + k), TRUE);
            to.entryPlaced(j + k);
        }
    } else {
        for (LONG k = 0; k < n; ++k) {
            to.setEntry(j + k, from.getEntry(i + k), TRUE);
            to.entryPlaced(j + k);
        }
    }
}

// A compare answering kQuorSelectAfter means that the wanted place lies to the right of the entry.
// The first and last entries are tried before the binary search; index ends at the match or at the
// place where a new entry belongs. Without a selector entry 0 counts as the match, and an empty
// node answers null.
CQuorNode* CQuorNode::search(CQuorSelect* select, LONG& index, SHORT& code, SHORT& code2)
{
    index = 0;
    if (m_count == 0) {
        code = code2 = kQuorSelectAfter;
        return nullptr;
    }
    if (select == nullptr) {
        code = code2 = kQuorSelectMatch;
    } else {
        code2 = select->compare(this, 0, code);
    }
    if (code != kQuorSelectAfter)
        return this;
    if (m_count == 1) {
        index = 1;
        return this;
    }
    SHORT last = 0;
    index = m_count - 1;
    select->compare(this, index, last);
    if (last == kQuorSelectMatch) {
        code = kQuorSelectMatch;
        return this;
    }
    if (last != kQuorSelectBefore) {
        code = last;
        index = m_count;
        return this;
    }
    code = code2 = kQuorSelectNone;
    if (m_count == 2) {
        index = 1;
        return this;
    }
    // Entry 0 is known to lie before the wanted place and the last entry after it. For 35 among
    // 10, 20, 30, 40, 50, low and high start at 1 and 4; probing 30 makes low 3, probing 40 makes
    // high 3, and index 3 is answered with code still kQuorSelectNone.
    LONG  low = 1;
    LONG  high = m_count - 1;
    SHORT local = 0;
    while (low < high) {
        const LONG middle = (low + high) / 2;
        index = middle;
        select->compare(this, middle, local);
        if (local == kQuorSelectNone)
            return this;
        if (local == kQuorSelectMatch) {
            code = code2 = kQuorSelectMatch;
            return this;
        }
        if (local == kQuorSelectAfter)
            low = middle + 1;
        else
            high = middle;
    }
    index = low;
    return this;
}

// Answers null while the root stays the same, else the new root, which the caller must use from
// then on.
CQuorNode* CQuorNode::insertEntry(LONG index, const void* entry, Boolean copy)
{
    CQuorPtr    self(this);
    CQuorNode*  target = this;
    CQuorNode*  newRoot = nullptr;
    const ULONG capacity = getCapacity();
    if (ULONG(m_count) >= capacity) {
        // Blocks for the new nodes may come from the free list, which can be this very tree. The
        // node is then busy during the allocation, and its count is tested again afterwards.
        const Boolean freeListTree = gQuorLeafClass == kQuorClassFreeList;
        const Boolean wasBusy = isBusy();
        if (freeListTree)
            setBusy(TRUE);
        CQuorInode* grown = nullptr;
        if (isRoot()) {
            // The new root takes over the owner and the tree kind in fID. This node becomes its
            // child, so its own fID turns into the index 0.
            grown = new CQuorInode();
            if (hasRecord())
                grown->CQuorNode::allocateFileSpace();
            grown->setParent(fParent);
            grown->setIDField(fID);
            grown->setDirty(kChanged);
            fID = 0;
            setFlag(fRootBit, FALSE);
            fParent = nullptr;
            // The owner's reference on this node passes to the new inode's
            // entry; the new inode's own reference goes to the owner.
            grown->insertObject(0, this);
            grown->setFlag(fRootBit, TRUE);
            newRoot = grown;
        }
        // Appending moves nothing, so ascending keys leave full nodes behind. Otherwise half the
        // entries move: of 32, entries 16 to 31 go to the sibling, and an insertion at 20 lands at
        // its index 4.
        LONG       split = index == m_count ? m_count : (m_count + 1) / 2;
        CQuorNode* sibling = QuorCreateNode(getClassID());
        QuorFailNil(sibling);
        sibling->setFlag(fRootBit, FALSE);
        sibling->setFlag(fLeafBit, isLeaf());
        if (hasRecord())
            sibling->CQuorNode::allocateFileSpace();
        if (freeListTree && !wasBusy)
            setBusy(FALSE);
        if (ULONG(m_count) >= capacity) {
            CQuorNode* parent = parentNode();
            // The parent may be full and split in turn, in which case the root can change higher
            // up.
            CQuorNode* grownAbove = parent->insertObject(indexInParent() + 1, sibling);
            if (grownAbove)
                newRoot = grownAbove;
            const LONG moving = m_count - split;
            moveEntries(*this, split, *sibling, 0, moving);
            sibling->setCount(moving);
            setCount(split);
            if (index >= split) {
                target = sibling;
                index -= split;
            }
        } else {
            // The free list changed under the split: the node has room now.
            sibling->setCount(0);
            sibling->CQuorPersist::freeFileSpace();
            sibling->release();
            // Takes the growth back: this node regains owner, tree kind and root flag. The parent
            // is set once more after detachChild, which unlinks the child.
            if (grown) {
                grown->setCount(0);
                grown->CQuorPersist::freeFileSpace();
                fParent = grown->getParent();
                fID = grown->getID();
                setFlag(fRootBit, TRUE);
                grown->detachChild(0);
                fParent = grown->getParent();
                grown->release();
                newRoot = nullptr;
            }
        }
    }
    CQuorNode& t = *target;
    const LONG oldCount = t.m_count;
    t.m_count = BYTE(oldCount + 1);
    moveEntries(t, index, t, index + 1, oldCount - index);
    t.setEntry(index, entry, copy);
    t.entryPlaced(index);
    if (m_count > 1 && m_purgeCursor >= index && m_purgeCursor < m_count - 1)
        ++m_purgeCursor;
    t.setDirty(kChanged);
    return newRoot;
}

// Whatever refers to the root lets go of it before its block is given back: the owner if there is
// one, else the database for a free list or a class directory.
void CQuorNode::releaseEmptyRoot()
{
    CQuorDatabase* db = gQuorDatabase;
    const LONG     kind = treeKind();
    if (fParent == nullptr && db && kind == kQuorClassFreeList)
        db->setFreeList(nullptr);
    else if (fParent == nullptr && db && kind == kQuorClassDirectory)
        db->setClassRoot(nullptr, FALSE);
    else if (fParent)
        fParent->replaceChild(this, nullptr);
    CQuorPersist::freeFileSpace();
    release();
}

CQuorNode* CQuorNode::collapseIfInner()
{
    if (isLeaf() || m_count > 1)
        return nullptr;
    return static_cast<CQuorInode*>(this)->collapse();
}

CQuorNode* CQuorNode::deleteEntry(LONG index)
{
    CQuorPtr self(this);
    if (isLeaf() && m_pIterators)
        CQuorIterator::entryLeaving(*this, index);
    {
        const Boolean wasBusy = isBusy();
        // While a node is busy, a deletion in one of its children skips the merge below, so its
        // entries are not regrouped in the middle of the shift.
        setBusy(TRUE);
        moveEntries(*this, index + 1, *this, index, m_count - index - 1);
        setCount(m_count - 1);
        if (m_purgeCursor >= index && m_purgeCursor > 0)
            --m_purgeCursor;
        if (!wasBusy)
            setBusy(FALSE);
    }
    CQuorNode* parent = parentNode();
    // With capacity 32, a node left with 15 entries is offered for merging and one with 16 is not.
    // An empty node is taken out of its parent further down instead.
    if (parent && m_count > 0 && ULONG(m_count) < (getCapacity() + 1) / 2 && !parent->isBusy())
        static_cast<CQuorInode*>(parent)->merge(indexInParent());
    // An fID of -1 marks a node already on its way out of its parent, which must not be collapsed
    // as well.
    if (!isLeaf() && m_count <= 1 && LONG(fID) != -1)
        return collapseIfInner();
    parent = parentNode();
    if (m_count == 0 && !isRoot() && parent) {
        CQuorNode* answer = nullptr;
        const LONG at = indexInParent();
        // The index was saved first because this mark overwrites it. The parent's removal can
        // empty the parent too and so climb towards the root. The block is given back only after
        // the parent has dropped its entry.
        fID = QuorID(-1);
        try {
            answer = parent->removeEntry(at);
        } catch (...) {
            fParent = nullptr;
            release();
            throw;
        }
        fParent = nullptr;
        CQuorPersist::freeFileSpace();
        release();
        return answer;
    }
    if (m_count == 0 && isRoot()) {
        releaseEmptyRoot();
        return nullptr;
    }
    setDirty(kChanged);
    return nullptr;
}

CQuorNode* QuorCreateNode(LONG classId)
{
    CQuorPersist* object = classId == kQuorClassInode ? new CQuorInode() : CQuorPersist::createObject(classId);
    if (object == nullptr)
        return nullptr;
    // An object that is no node, or that reports another class ID than the one asked for, is
    // released before null is answered.
    auto* node = dynamic_cast<CQuorNode*>(object);
    if (node == nullptr || node->getClassID() != classId) {
        object->release();
        return nullptr;
    }
    return node;
}

void QuorCheckIndexClass(LONG classId, const CHAR* field, ULLONG offset)
{
    const CQuorClassInfo* info = CQuorClassInfo::getClassInfo(classId);
    Boolean               leafNode = FALSE;
    if (info != nullptr && info->fKeyFunction != nullptr) {
        // A trial node is made only to ask whether the class is a leaf.
        if (CQuorNode* node = QuorCreateNode(classId)) {
            leafNode = node->isLeaf();
            node->release();
        }
    }
    if (!leafNode)
        QuorCorrupt(field, offset, classId, "an index node class");
}

CQuorNode* QuorLoadNode(LONG classId, ULONG position, CQuorPersist* owner, QuorID id)
{
    CQuorDatabase*     db = gQuorDatabase;
    CQuorBufferStream* stream = db ? db->getStream() : nullptr;
    if (stream == nullptr)
        QuorFail(kQuorErrNotFound);
    // Tested before the stream is moved there: 264 is a multiple of 8 and passes, 260 is not and
    // raises.
    if (position < kQuorHeaderSize || position % 8 != 0 || position >= stream->getPhysicalEnd())
        QuorCorrupt("node position", position, position, "a multiple of 8 inside [256, file length)");
    if (CQuorNode::loadedAt(*db, position) != nullptr)
        QuorCorrupt("node position", position, position, "a node is reached from one place only (no cycle, no shared child)");
    stream->fill(position, 0);
    BYTE flags[2] = {};
    stream->readBytes(flags, 2, kQuorNullTag);
    // The class must be known before the object can be created, so the flag bytes are read ahead
    // of the record.
    const LONG loadClass = (flags[0] & 0x80) ? classId : kQuorClassInode;
    CQuorNode* node = QuorCreateNode(loadClass);
    if (node != nullptr && loadClass != kQuorClassInode && !node->isLeaf()) {
        node->release();
        node = nullptr;
    }
    if (node == nullptr)
        QuorCorrupt("node class", position, loadClass, "a leaf node class of the tree, or an inner node");
    node->setMark(position);
    node->setParent(owner);
    node->setIDField(id);
    // If reading fails, the unfinished node is unlinked from its owner and released before the
    // error goes on.
    try {
        node->readObject(*stream, QuorCode("obj "));
    } catch (...) {
        node->setParent(nullptr);
        node->release();
        throw;
    }
    if (node->isLeaf() != (loadClass != kQuorClassInode)) {
        node->setParent(nullptr);
        node->release();
        QuorCorrupt("node flags", position, flags[0], "the leaf flag agrees with the stored bit 7");
    }
    // Listed last, so loadedAt never finds a node that failed one of the checks above.
    node->markLoaded(*db);
    return node;
}
