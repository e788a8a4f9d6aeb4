/*
 * Implements the inner nodes of an object tree, whose entries each pair a child's file position
 * with a pointer that stays null until the child is loaded. Descents, searches and structural
 * changes reach a child through one loading step, which needs gQuorLeafClass set to the kind of
 * the tree beforehand. While a child is in memory its own mark is authoritative, and the stored
 * position is brought up to date when the child moves or leaves. An entry owns one reference on
 * its loaded child, and the child's ID repeats its index here, so moving an entry means
 * renumbering the child.
 */
#include "lib/objectdb/CQuorInode.h"
#include "lib/objectdb/CQuorPtr.h"

#include "lib/objectdb/CQuorClassInfo.h"
#include "lib/objectdb/CQuorDatabase.h"
#include "lib/objectdb/CQuorError.h"
#include "lib/objectdb/CQuorFileFormat.h"
#include "lib/objectdb/CQuorSelect.h"
#include "lib/objectdb/CQuorStream.h"
#include "lib/objectdb/QuorMemory.h"

CQuorInode::CQuorInode()
{
    setFlag(fLeafBit, FALSE);
}

CQuorInode::~CQuorInode()
{
    // The pointer and the child's parent link are cleared before the release, so neither side can
    // reach the other while this node goes away. A child held elsewhere lives on without a parent.
    for (LONG i = 0; i < m_count; ++i) {
        CQuorNode* child = m_entries[i].child;
        m_entries[i].child = nullptr;
        if (child) {
            child->setParent(nullptr);
            child->release();
        }
    }
}

ULONG CQuorInode::entryFileSize(const CQuorFileFormat& format) const
{
    // Must agree with what readEntry and writeEntry transfer. With an fIDSize of 4 an entry takes
    // 8 bytes at version 0x200 and 4 at 0x201.
    return format.fIDSize + (format.fVersion <= 0x200 ? 4 : 0);
}

void CQuorInode::readEntry(LONG index, CQuorStream& stream)
{
    m_entries[index].position = stream.readULong(QuorCode("QNet"));
    const CQuorFileFormat* format = stream.getReadFormat();
    if (format && format->fIDSize > 4)
        (void)stream.readULong(QuorCode("QNet"));
    if (format && format->fVersion <= 0x200)
        (void)stream.readLong(QuorCode("QNet"));
    m_entries[index].child = nullptr;
}

void CQuorInode::writeEntry(LONG index, CQuorStream& stream)
{
    const Entry& e = m_entries[index];
    // A loaded child may have moved since its position was noted, so its mark wins. Children
    // therefore need their file space before this node is written.
    const ULONG  position = e.child ? e.child->getMark() : e.position;
    stream.writeULong(position, QuorCode("QNet"));
    const CQuorFileFormat* format = stream.getWriteFormat();
    if (format && format->fIDSize > 4)
        stream.writeULong(0, QuorCode("QNet"));
    if (format && format->fVersion <= 0x200)
        stream.writeLong(0, QuorCode("QNet"));
}

void CQuorInode::checkEntries(CQuorStream& stream)
{
    // An emptied root is released, never stored, so even a root has children.
    if (m_count == 0)
        QuorCorrupt("inner node count", fMark + 6, 0, "a stored inner node has children");
    for (LONG i = 0; i < m_count; ++i) {
        const ULONG p = m_entries[i].position;
        if (p < kQuorHeaderSize || p % 8 != 0 || p == fMark)
            QuorCorrupt("inner node child position", fMark + 8 + 4 * i, p, "a multiple of 8 after the header, not the node itself");
    }
    (void)stream;
}

CQuorNode* CQuorInode::loadChild(LONG index)
{
    Entry& e = m_entries[index];
    if (e.child)
        return e.child;
    // A child that names this node, an ancestor or any other node in memory
    // is refused by the loader; the depth bound keeps every walk shallow.
    int depth = 0;
    for (CQuorPersist* up = this; up != nullptr; up = up->getParent()) {
        if (++depth > kQuorMaxTreeDepth)
            QuorCorrupt("tree depth", fMark, depth, "at most 16 levels");
        // A root's parent is its owner, such as a class directory entry's node, which lies outside
        // this tree. The climb has to stop here, or it would count and cast objects that are not
        // levels of the tree.
        if (static_cast<CQuorNode*>(up)->isRoot())
            break;
    }
    e.child = QuorLoadNode(gQuorLeafClass, e.position, this, QuorID(index));
    // Only the top node carries the root flag; on a child it would end the climb above too early.
    e.child->setFlag(fRootBit, FALSE);
    return e.child;
}

CQuorPersist* CQuorInode::getObject(LONG index)
{
    if (index < 0 || index >= m_count)
        return nullptr;
    return loadChild(index);
}

void CQuorInode::childReleased(CQuorPersist* child)
{
    for (LONG i = 0; i < m_count; ++i)
        if (m_entries[i].child == child) {
            // The entry falls back to the file position, from which loadChild can fetch the child
            // again. A mark of 0 means the child has no place in the file, so the former position
            // is kept.
            m_entries[i].position = child->getMark() ? child->getMark() : m_entries[i].position;
            m_entries[i].child = nullptr;
        }
    CQuorNode::childReleased(child);
}

void CQuorInode::detachChild(LONG index)
{
    // The bound is the capacity, not m_count, so an entry beyond the current count can be detached
    // too. Nothing is released: the reference the entry held is left to the caller.
    if (index < 0 || index >= LONG(kQuorNodeCapacity))
        return;
    if (CQuorNode* child = m_entries[index].child)
        child->setParent(nullptr);
    m_entries[index].child = nullptr;
}

void CQuorInode::setEntry(LONG index, const void* source, Boolean)
{
    // A plain copy that takes no reference; the reference travels with the pointer, so the source
    // entry must not release it as well.
    m_entries[index] = *static_cast<const Entry*>(source);
}

void CQuorInode::entryPlaced(LONG index)
{
    // Loads the child if need be, because its ID must follow the entry: a child moved from index 3
    // to 4 gets ID 4, which indexOf later reads back.
    CQuorNode* child = loadChild(index);
    child->setParent(this);
    child->setIDField(QuorID(index));
    child->setDirty(kChanged);
}

CQuorNode* CQuorInode::insertObject(LONG index, CQuorPersist* object)
{
    Entry e;
    e.child = static_cast<CQuorNode*>(object);
    // The mark may still be 0 for a child without file space; writeEntry takes the final one
    // through the pointer.
    e.position = object->getMark();
    return insertEntry(index, &e, TRUE);
}

LONG CQuorInode::indexOf(CQuorPersist* object)
{
    // Trusts the ID without searching the entries, so the answer means something only for a child
    // of this node.
    return object ? LONG(object->getID()) : -1;
}

LONG CQuorInode::getEntryCount()
{
    // The entries of the whole subtree.
    LONG total = 0;
    for (LONG i = 0; i < m_count; ++i)
        if (CQuorNode* child = loadChild(i))
            total += child->getEntryCount();
    return total;
}

CQuorNode* CQuorInode::firstLeaf()
{
    if (m_count == 0)
        return nullptr;
    CQuorNode* child = loadChild(0);
    return child->isLeaf() ? child : child->firstLeaf();
}

CQuorNode* CQuorInode::lastLeaf()
{
    if (m_count == 0)
        return nullptr;
    CQuorNode* child = loadChild(m_count - 1);
    return child->isLeaf() ? child : child->lastLeaf();
}

CQuorNode* CQuorInode::getNextChild(LONG index)
{
    // An index of -1 answers the first child.
    if (index + 1 < m_count && index + 1 >= 0)
        return loadChild(index + 1);
    CQuorNode* parent = parentNode();
    if (parent == nullptr)
        return nullptr;
    // Past the last entry the walk continues on the same level: the parent supplies the node to
    // the right, climbing further if it ends there too, and that node's first child is the answer.
    // A node at index 2 of its parent thus goes on with entry 0 of child 3. At the right edge of
    // the tree the answer is null.
    CQuorNode* next = parent->getNextChild(indexInParent());
    if (next && !next->isLeaf() && next->getCount() > 0)
        return static_cast<CQuorInode*>(next)->loadChild(0);
    return nullptr;
}

CQuorNode* CQuorInode::getPreviousChild(LONG index)
{
    // An index equal to m_count answers the last child, the mirror of -1 in getNextChild.
    if (index > 0 && index <= m_count)
        return loadChild(index - 1);
    CQuorNode* parent = parentNode();
    if (parent == nullptr)
        return nullptr;
    CQuorNode* prev = parent->getPreviousChild(indexInParent());
    if (prev && !prev->isLeaf() && prev->getCount() > 0)
        return static_cast<CQuorInode*>(prev)->loadChild(prev->getCount() - 1);
    return nullptr;
}

CQuorNode* CQuorInode::search(CQuorSelect* select, LONG& index, SHORT& code, SHORT& code2)
{
    if (m_count == 0) {
        index = 0;
        // Answering After makes a calling search move on to the children behind this empty node.
        code = code2 = kQuorSelectAfter;
        return nullptr;
    }
    CQuorPtr self(this);
    auto     searchChild = [&](LONG i, LONG& idx, SHORT& c, SHORT& c2) -> CQuorNode* {
        CQuorPtr hold(loadChild(i));
        return static_cast<CQuorNode*>(hold.get())->search(select, idx, c, c2);
    };
    // The two outer children are asked first. If the target lies outside their range, the
    // direction code goes back to the caller, whose own search can then turn to a neighbouring
    // subtree.
    CQuorNode* result = searchChild(0, index, code, code2);
    if (code != kQuorSelectAfter || m_count == 1)
        return result;
    result = searchChild(m_count - 1, index, code, code2);
    if (code == kQuorSelectMatch || code == kQuorSelectNone)
        return result;
    if (code != kQuorSelectBefore) {
        // Behind the last child, the insertion point is the end of the node found, and the After
        // code stays for the caller.
        index = result ? result->getCount() : 0;
        return result;
    }
    // The target lies behind the first child and before the last, so the answer is inside this
    // subtree. With only two children it is the place the last child reported.
    code = code2 = kQuorSelectNone;
    if (m_count < 3)
        return result;
    // Halves the range between the outer children, rounding up. With 6 children it covers 1 to 4
    // and asks 3 first; on Before it asks 2, and on After there the range is empty, leaving the
    // end of the node found under child 2 as insertion point.
    LONG low = 1;
    LONG high = m_count - 2;
    while (low <= high) {
        const LONG middle = low + (high - low + 1) / 2;
        LONG       idx = 0;
        SHORT      c = 0;
        SHORT      c2 = 0;
        CQuorNode* r = searchChild(middle, idx, c, c2);
        result = r;
        index = idx;
        if (c == kQuorSelectNone)
            return r;
        if (c == kQuorSelectMatch) {
            code = kQuorSelectMatch;
            code2 = c2;
            return r;
        }
        // The children's direction codes stay local: the answer is an
        // insertion point inside this subtree (codes 0), and a direction code
        // would send the caller's own search past it.
        if (c == kQuorSelectAfter) {
            index = r ? r->getCount() : 0;
            low = middle + 1;
        } else {
            index = 0;
            high = middle - 1;
        }
    }
    return result;
}

void CQuorInode::merge(LONG k)
{
    CQuorPtr   self(this);
    CQuorPtr   childHold(loadChild(k));
    CQuorNode* child = static_cast<CQuorNode*>(childHold.get());
    for (LONG direction : {-1L, 1L}) {
        for (;;) {
            const LONG n = k + direction;
            if (n < 0 || n >= m_count)
                break;
            CQuorPtr   neighbourHold(loadChild(n));
            CQuorNode* neighbour = static_cast<CQuorNode*>(neighbourHold.get());
            // Entries can be joined only between nodes of one class, and only if they fit
            // together: counts of 20 and 30 need a capacity of at least 50.
            if (neighbour->getClassID() != child->getClassID() || neighbour->isBusy() ||
                ULONG(neighbour->getCount() + child->getCount()) > child->getCapacity())
                break;
            const LONG nc = neighbour->getCount();
            const LONG cc = child->getCount();
            if (direction < 0) {
                // The child's own entries move up first to make room. With 3 entries on the left
                // and 5 here, 0 to 4 go to 3 to 7 before the neighbour's fill 0 to 2; the other
                // order would overwrite them.
                CQuorNode::moveEntries(*child, 0, *child, nc, cc);
                CQuorNode::moveEntries(*neighbour, 0, *child, 0, nc);
            } else {
                CQuorNode::moveEntries(*neighbour, 0, *child, cc, nc);
            }
            child->setCount(cc + nc);
            // The moved entries now belong to the child; a count of 0 keeps the neighbour's
            // destruction from releasing them.
            neighbour->setCount(0);
            // Saved because removing the entry may collapse this node into its only remaining
            // child, after which its own count says nothing about the merge.
            const LONG countBefore = m_count;
            neighbour->setIDField(QuorID(-1));
            CQuorNode* answer = removeEntry(n);
            if (answer && answer->getParent() == nullptr && answer->treeKind() == kQuorClassFreeList && gQuorDatabase)
                gQuorDatabase->setFreeList(answer);
            // Removing a left neighbour shifts the child down, for example from index 3 to 2, so
            // the index is read afresh.
            k = child->indexInParent();
            neighbour->setParent(nullptr);
            // The qualified call gives back only the neighbour's own block, not the nodes its
            // entries used to name.
            neighbour->CQuorPersist::freeFileSpace();
            neighbour->release();  // the reference this node's entry held
            if (countBefore <= 2 || child->isRoot())
                return;
        }
    }
}

CQuorNode* CQuorInode::collapse()
{
    CQuorPtr       self(this);
    CQuorDatabase* db = gQuorDatabase;
    CQuorNode*     answer = nullptr;
    CQuorNode*     parent = parentNode();
    const LONG     myIndex = indexInParent();
    CQuorNode*     only = m_count == 1 ? loadChild(0) : nullptr;
    if (!isRoot()) {
        if (only == nullptr) {
            fID = QuorID(-1);
            answer = parent->removeEntry(myIndex);
        } else {
            // The only child takes this node's place in the parent, and the reference moves with
            // the pointer. If the parent itself has just one entry, it collapses in turn.
            CQuorInode* p = static_cast<CQuorInode*>(parent);
            p->m_entries[myIndex].child = only;
            p->m_entries[myIndex].position = only->getMark();
            m_entries[0].child = nullptr;
            only->setParent(p);
            only->setIDField(QuorID(myIndex));
            only->setDirty(kChanged);
            p->setDirty(kChanged);
            if (p->getCount() == 1)
                answer = p->collapse();
        }
    } else if (only == nullptr) {
        setCount(0);
        fID = QuorID(-1);
        releaseEmptyRoot();
        return nullptr;
    } else {
        m_entries[0].child = nullptr;
        const LONG    kind = treeKind();
        CQuorPersist* owner = fParent;
        only->setParent(owner);
        // A root's ID is the kind of its tree, not an index.
        only->setIDField(QuorID(kind));
        only->setFlag(fRootBit, TRUE);
        only->setDirty(kChanged);
        if (owner) {
            owner->replaceChild(this, only);
        } else if (kind == kQuorClassFreeList && db) {
            db->setFreeList(only);
        } else if (kind == kQuorClassDirectory && db) {
            db->setClassRoot(only, FALSE);
        } else {
            // No owner or database slot records this root, so the caller has to store the answer
            // as the new one.
            answer = only;
            if (!only->isLeaf() && only->getCount() == 1) {
                if (CQuorNode* further = static_cast<CQuorInode*>(only)->collapse())
                    answer = further;
            }
        }
    }
    // With the count at 0 the destructor leaves the handed-over child alone. The local reference
    // in self keeps the node alive past the release below until the method returns.
    m_count = 0;
    fID = QuorID(-1);
    fParent = nullptr;
    CQuorPersist::freeFileSpace();
    release();
    return answer;
}

Boolean CQuorInode::commit(CQuorStream& stream, Boolean force, Boolean relocate, Boolean deep)
{
    // An ID of -1 marks a node already taken out of its tree; writing it would store a node that
    // nothing refers to.
    if (isBusy() || LONG(fID) == -1)
        return FALSE;
    Boolean moved = FALSE;
    // Children go first, so that this node is written with their final positions.
    if (deep) {
        for (LONG i = 0; i < m_count; ++i) {
            CQuorNode* child = m_entries[i].child;
            if (child == nullptr && force)
                child = loadChild(i);
            if (child == nullptr)
                continue;
            CQuorPtr    hold(child);
            const ULONG before = child->getMark();
            // The commit stands left of the || so that it still runs once an earlier child has
            // moved.
            moved = child->commit(stream, force, relocate, deep) || moved;
            // The entries are checked again because committing the child may have changed them.
            if (i < m_count && m_entries[i].child == child && child->getMark() != before)
                noteChildPosition(i);
        }
    }
    return CQuorPersist::commit(stream, force, relocate, deep) || moved;
}

void CQuorInode::noteChildPosition(LONG index)
{
    if (index < 0 || index >= m_count || m_entries[index].child == nullptr)
        return;
    m_entries[index].position = m_entries[index].child->getMark();
    setDirty(kChanged);
}

void CQuorInode::allocateFileSpace()
{
    CQuorNode::allocateFileSpace();
    for (LONG i = 0; i < m_count; ++i)
        if (CQuorNode* child = m_entries[i].child) {
            // Children not in memory keep the place their entry already names.
            child->allocateFileSpace();
            m_entries[i].position = child->getMark();
        }
}

void CQuorInode::freeFileSpace()
{
    for (LONG i = 0; i < m_count; ++i)
        if (CQuorNode* child = loadChild(i))
            child->freeFileSpace();
    CQuorPersist::freeFileSpace();
}

ULONG CQuorInode::reformat(const CQuorFileFormat& oldFormat, const CQuorFileFormat& newFormat)
{
    for (LONG i = 0; i < m_count; ++i) {
        CQuorNode*  child = loadChild(i);
        const ULONG position = child->reformat(oldFormat, newFormat);
        // An answer of 0 leaves the stored position as it is. Children are converted before this
        // node, so it goes out with their new positions.
        if (position != 0) {
            m_entries[i].position = position;
            setDirty(kChanged);
        }
    }
    return CQuorPersist::reformat(oldFormat, newFormat);
}

Boolean CQuorInode::purgeObject(LLONG& request)
{
    if (isBusy() || LONG(fID) == -1)
        return FALSE;
    Boolean allGone = TRUE;
    // Round robin from the cursor, one child after another; the cursor stays
    // on the last child asked, so repeated purges spread over all of them.
    const LONG start = m_purgeCursor < m_count ? m_purgeCursor : 0;
    for (LONG step = 0; step < m_count && request > 0; ++step) {
        const LONG i = (start + step) % m_count;
        CQuorNode* child = m_entries[i].child;
        if (child && !child->purgeObject(request))
            allGone = FALSE;
        m_purgeCursor = BYTE(i);
    }
    // The loop above may stop early once the request is met, so children it never asked are looked
    // for here. A node with a child in memory must stay, as that child points to it as parent.
    for (LONG i = 0; i < m_count; ++i)
        if (m_entries[i].child)
            allGone = FALSE;
    if (allGone && gQuorPurgeLevel > 2)
        return CQuorPersist::purgeObject(request);
    return FALSE;
}

LONG CQuorInode::apply(QuorApplyFn function, LONG a, LONG b, LONG c)
{
    for (LONG i = 0; i < m_count; ++i) {
        CQuorNode* child = m_entries[i].child;
        // Only the low 16 bits of b decide whether children are loaded for the walk: 1 loads them,
        // 0x10000 does not.
        if (child == nullptr && SHORT(b) != 0)
            child = loadChild(i);
        if (child)
            if (LONG answer = child->apply(function, a, b, c))
                return answer;
    }
    // The node itself comes after its children, and only if none of them ended the walk with a
    // nonzero answer.
    return CQuorPersist::apply(function, a, b, c);
}

LONG CQuorInode::discardTemporary(Boolean all)
{
    LONG answer = 0;
    for (LONG i = 0; i < m_count; ++i)
        answer = loadChild(i)->discardTemporary(all);
    return answer;
}
