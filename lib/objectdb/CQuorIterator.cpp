/*
 * Walks the leaf entries of one tree of index nodes, tests each entry with an optional select, and
 * keeps iterators valid while the tree changes. Single moves pass through move or step to
 * filteredStep, which repeats rawStep and judge until an entry is accepted or an end is reached.
 * Changes of node go through setNode, which holds the reference on the node and links the iterator
 * into that node's list; entriesMoved, entryLeaving and treeGoing find the affected iterators by
 * that list. An entry is current only while m_state is kOnEntry and m_matched is set.
 */
#include "lib/objectdb/CQuorIterator.h"

#include <optional>
#include <vector>

#include "lib/objectdb/CQuorDatabase.h"
#include "lib/objectdb/CQuorInode.h"
#include "lib/objectdb/CQuorNode.h"
#include "lib/objectdb/CQuorSelect.h"
#include "lib/objectdb/QuorSearchContext.h"

namespace {
ULONG gIteratorSerial = 0;

CQuorIterator*& headOf(CQuorNode& node)
{
    return reinterpret_cast<CQuorIterator*&>(node.iteratorList());
}

CQuorNode* rootOf(CQuorNode* node)
{
    while (node && !node->isRoot() && node->parentNode())
        node = node->parentNode();
    return node;
}
}  // namespace

CQuorDatabaseContext::CQuorDatabaseContext(CQuorDatabase* database, CQuorDatabase* source)
    : m_database(gQuorDatabase, database ? database : gQuorDatabase), m_source(gQuorSourceDatabase, source)
{
}

CQuorTreeContext::CQuorTreeContext(LONG indexedClass, LONG leafClass, ULONG keyTag)
    : m_indexed(gQuorIndexedClass, indexedClass), m_leaf(gQuorLeafClass, leafClass), m_key(gQuorKeyTag, keyTag)
{
}

// The virtual reset called here runs this class's version even when a derived iterator is being
// built. Without doReset, m_matched stays FALSE, so hasCurrent answers FALSE until a move or reset
// finds a wanted entry.
CQuorIterator::CQuorIterator(CQuorDatabase* database, CQuorNode* node, CQuorSelect* select, Boolean forward,
                             Boolean doReset)
    : m_forward(forward), m_serial(++gIteratorSerial), m_select(select), m_database(database)
{
    setNode(node, 0);
    if (doReset)
        reset();
}

CQuorIterator::~CQuorIterator()
{
    setNode(nullptr, 0);
}

CQuorNode* CQuorIterator::node() const
{
    return static_cast<CQuorNode*>(m_node.get());
}

// A target that is an inner node is exchanged for its edge leaf, and the given index is then
// replaced. A non-null target leaves m_state and m_matched as they were, so callers that need
// other values set them afterwards.
void CQuorIterator::setNode(CQuorNode* target, LONG index)
{
    if (target && !target->isLeaf()) {
        CQuorGlobalScope<LONG> kind(gQuorLeafClass, rootOf(target)->treeKind());
        CQuorNode*             leaf = m_forward ? target->firstLeaf() : target->lastLeaf();
        if (leaf && leaf != target) {
            target = leaf;
            index = m_forward ? 0 : leaf->getCount() - 1;
        }
    }
    CQuorNode* current = node();
    if (target != current) {
        // The iterator must leave the old node's list while m_node still holds its reference,
        // since the assignment below may free that node. A null m_prevOnNode marks the first in
        // the list, in which case the node's head has to change.
        if (current) {
            if (m_prevOnNode)
                m_prevOnNode->m_nextOnNode = m_nextOnNode;
            else
                headOf(*current) = m_nextOnNode;
            if (m_nextOnNode)
                m_nextOnNode->m_prevOnNode = m_prevOnNode;
            m_nextOnNode = m_prevOnNode = nullptr;
        }
        m_node = target;
        if (target) {
            CQuorIterator*& head = headOf(*target);
            m_nextOnNode = head;
            if (head)
                head->m_prevOnNode = this;
            head = this;
        }
    }
    if (target == nullptr) {
        m_state = kNoNode;
        index = 0;
        m_leafWalk.restart();
        m_leafWay = 0;
    }
    m_index = index;
}

// Only the sign of n counts. At an end of the tree, or before an empty neighbour leaf, the
// position stays and only m_state changes: index 2 of a last leaf with 3 entries and n = 1 stays
// at 2, with kPastEnd for a forward iterator and kBeforeStart for a reverse one.
void CQuorIterator::rawStep(LONG n)
{
    CQuorNode* leaf = node();
    if (leaf == nullptr)
        return;
    if (n > 0) {
        if (m_index < leaf->getCount() - 1) {
            ++m_index;
            return;
        }
        if (CQuorNode* next = leaf->nextLeaf(); next && next->getCount() > 0) {
            countLeafStep(*next, n);
            setNode(next, 0);
            return;
        }
        m_state = m_forward ? kPastEnd : kBeforeStart;
    } else {
        if (m_index > 0) {
            --m_index;
            return;
        }
        if (CQuorNode* prev = leaf->previousLeaf(); prev && prev->getCount() > 0) {
            countLeafStep(*prev, n);
            setNode(prev, prev->getCount() - 1);
            return;
        }
        m_state = m_forward ? kBeforeStart : kPastEnd;
    }
}

void CQuorIterator::countLeafStep(CQuorNode& leaf, LONG n)
{
    const LONG way = n > 0 ? 1 : -1;
    if (way != m_leafWay) {
        m_leafWay = way;
        m_leafWalk.restart();
    }
    m_leafWalk.count(leaf);
}

void CQuorIterator::abandon()
{
    setNode(nullptr, 0);
    m_state = kNoNode;
    m_matched = FALSE;
}

Boolean CQuorIterator::judge(SHORT& where)
{
    CQuorNode* leaf = node();
    if (leaf == nullptr || m_index < 0 || m_index >= leaf->getCount())
        return FALSE;
    where = 2;
    return m_select == nullptr || m_select->compare(leaf, m_index, where) == kQuorSelectMatch;
}

// Steps once and then on over rejected entries. If the first step already meets the tree's end,
// m_matched keeps its old value, which is how move later knows that the iterator still stands on a
// wanted entry.
Boolean CQuorIterator::filteredStep(LONG n)
{
    if (node() == nullptr) {
        m_state = kNoNode;
        return FALSE;
    }
    // This reference keeps the starting leaf alive while the steps move m_node away from it,
    // because the position may have to be put back there.
    const CQuorPtr from(node());
    const LONG     fromIndex = m_index;
    if (m_state == kOnEntry)
        rawStep(n);
    while (m_state == kOnEntry) {
        if (node()->getCount() == 0) {
            m_matched = FALSE;
            break;
        }
        // In keyed mode a rejection with 2 goes on either way, 1 only toward higher indexes and 4
        // only toward lower ones; any other pairing ends the walk.
        SHORT where = 2;
        if (judge(where)) {
            m_matched = TRUE;
            break;
        }
        // Keyed mode goes on while the select's steering code says that
        // wanted entries lie further on in the direction of the move.
        if (m_scan || where == 2 || (n > 0 && where == 1) || (n <= 0 && where == 4)) {
            rawStep(n);
            continue;
        }
        // The entry lies outside the select's range.
        m_state = (n > 0) == (m_forward != FALSE) ? kPastEnd : kBeforeStart;
        // Unlike at the tree's end, the position stays on the rejected entry, so a move back finds
        // m_matched FALSE and looks for a wanted entry with scanStep.
        m_matched = FALSE;
        return FALSE;
    }
    // Running out of the tree after passing rejected entries leaves the
    // iterator where the step began, as a move that finds nothing does.
    if (m_state != kOnEntry && (node() != from.get() || m_index != fromIndex))
        setNode(static_cast<CQuorNode*>(from.get()), fromIndex);
    return m_matched && m_state == kOnEntry;
}

Boolean CQuorIterator::step(LONG n)
{
    return filteredStep(n);
}

// Coming back from outside the range may pass entries at which keyed mode would stop, so the step
// runs in scan mode. The old mode is put back on a throw too.
void CQuorIterator::scanStep(LONG n, Boolean within)
{
    const Boolean scan = m_scan;
    m_scan = TRUE;
    try {
        if (within)
            filteredStep(n);
        else
            step(n);
    } catch (...) {
        m_scan = scan;
        throw;
    }
    m_scan = scan;
}

void* CQuorIterator::move(Boolean inOrder, Boolean within)
{
    const LONG n = (inOrder != FALSE) == (m_forward != FALSE) ? 1 : -1;
    if (m_state == (inOrder ? kBeforeStart : kPastEnd)) {
        // Still on the entry where it left the range when that one is wanted.
        m_state = kOnEntry;
        // With m_matched still set no step is made: after next has run off the last entry,
        // previous answers that same entry first.
        if (!m_matched)
            scanStep(n, within);
    } else if (m_state == kOnEntry) {
        if (within)
            filteredStep(n);
        else
            step(n);
    } else {
        return nullptr;
    }
    return hasCurrent() ? node()->getEntry(m_index) : nullptr;
}

void* CQuorIterator::moveNext()
{
    return move(TRUE, FALSE);
}

void* CQuorIterator::movePrevious()
{
    return move(FALSE, FALSE);
}

void* CQuorIterator::next()
{
    CQuorDatabaseContext context(m_database, m_sourceDatabase);
    return guarded([this] { return moveNext(); });
}

void* CQuorIterator::previous()
{
    CQuorDatabaseContext context(m_database, m_sourceDatabase);
    return guarded([this] { return movePrevious(); });
}

Boolean CQuorIterator::hasCurrent()
{
    CQuorNode* leaf = node();
    return leaf && m_matched && m_state == kOnEntry && m_index >= 0 && m_index < leaf->getCount() &&
           leaf->getEntry(m_index) != nullptr;
}

CQuorPersist* CQuorIterator::currentObject()
{
    CQuorDatabaseContext context(m_database, m_sourceDatabase);
    return guarded([this] { return hasCurrent() ? node()->getObject(m_index) : nullptr; });
}

CQuorPersist* CQuorIterator::nextObject()
{
    return next() ? currentObject() : nullptr;
}

CQuorPersist* CQuorIterator::previousObject()
{
    previous();
    return currentObject();
}

Boolean CQuorIterator::nextIndex(Boolean)
{
    return FALSE;
}

void CQuorIterator::rootReplaced(CQuorNode*, CQuorNode*) {}

CQuorNode* CQuorIterator::insert(CQuorPersist* object)
{
    CQuorDatabaseContext context(m_database, m_sourceDatabase);
    CQuorNode*           leaf = node();
    if (leaf == nullptr || object == nullptr)
        return nullptr;
    // The insertion may carry this iterator over to another leaf and so drop its reference; hold
    // keeps the leaf alive until its own method returns.
    CQuorPtr   hold(leaf);
    const LONG at = m_index + 1 < leaf->getCount() ? m_index + 1 : leaf->getCount();
    return leaf->insertObject(at, object);
}

CQuorNode* CQuorIterator::removeCurrent()
{
    CQuorDatabaseContext context(m_database, m_sourceDatabase);
    CQuorNode*           leaf = node();
    if (leaf == nullptr || !m_matched || m_index < 0 || m_index >= leaf->getCount())
        return nullptr;
    CQuorPtr hold(leaf);
    return leaf->removeEntry(m_index);
}

LONG CQuorIterator::forEach(QuorIterateFn function, void* argument)
{
    CQuorDatabaseContext context(m_database, m_sourceDatabase);
    if (node() == nullptr || function == nullptr)
        return 0;
    if (m_state == kBeforeStart)
        guarded([this] { return moveNext(); });
    while (m_state == kOnEntry) {
        if (hasCurrent())
            if (const LONG answer = function(node(), m_index, 0, argument))
                return answer;
        guarded([this] { return step(m_forward ? 1 : -1); });
    }
    return 0;
}

// Among keys 3, 5, 5, 5, 7 with only 5 wanted, a forward keyed search landing at index 2 goes back
// to 1, then meets 3 outside the range at index 0, and the scan step returns to index 1. When the
// run begins the tree, the walk back ends on its first entry with m_matched still set and no
// return is needed.
void CQuorIterator::settle(Boolean towardHigher)
{
    if (node() == nullptr) {
        m_matched = FALSE;
        return;
    }
    m_state = kOnEntry;
    // One move against the direction, in tree order.
    const LONG s = towardHigher ? -1 : 1;
    SHORT      where = 2;
    if (m_scan) {
        m_matched = judge(where);
        if (!m_matched)
            filteredStep(-s);
        return;
    }
    // The search may land inside a run of equal keys: walk back to its first.
    m_matched = judge(where);
    while (filteredStep(s)) {
    }
    m_state = kOnEntry;
    if (!m_matched)
        scanStep(-s, TRUE);
}

CQuorNode* CQuorIterator::search(CQuorNode* root, LONG& index, SHORT& code)
{
    code = kQuorSelectNone;
    index = 0;
    // The search looks for equality; the select's own mask decides afterwards
    // whether the entry found lies in its range.
    std::optional<CQuorGlobalScope<ULONG>> mask;
    ULONG                                  wanted = kQuorMaskEqual;
    if (m_select) {
        CQuorSelect* primary = m_select->getPrimary();
        if (primary && primary->fMask != kQuorMaskEqual) {
            // The mask is read before the scope overwrites it, since the test after the search
            // needs the original.
            wanted = primary->fMask;
            mask.emplace(primary->fMask, kQuorMaskEqual);
        }
    }
    SHORT      code2 = kQuorSelectNone;
    CQuorNode* leaf = root->search(m_select, index, code, code2);
    if (mask) {
        mask.reset();
        if (code != kQuorSelectMatch && (ULONG(code) & wanted) != 0)
            code = kQuorSelectMatch;
    }
    // A search may answer the place behind the last entry: index 4 of 4 entries becomes 3. An
    // empty leaf gives -1 here, which the next check raises to 0.
    if (leaf && index >= leaf->getCount())
        index = leaf->getCount() - 1;
    if (index < 0)
        index = 0;
    return leaf;
}

CQuorNode* CQuorIterator::treeRoot() const
{
    return rootOf(node());
}

void CQuorIterator::reset()
{
    guarded([this] {
        if (!positionFirst())
            return;
        while (!m_matched && nextIndex(m_forward)) {
        }
    });
}

Boolean CQuorIterator::positionFirst()
{
    CQuorNode* root = rootOf(node());
    if (root == nullptr) {
        m_scan = FALSE;
        return FALSE;
    }
    // Detaching below gives up the iterator's own reference, so the root is held until a new leaf
    // has been found and attached.
    CQuorPtr               hold(root);
    CQuorGlobalScope<LONG> kind(gQuorLeafClass, root->treeKind());
    setNode(nullptr, 0);
    m_state = kOnEntry;
    m_matched = FALSE;
    if (m_scan) {
        CQuorNode* leaf = m_forward ? root->firstLeaf() : root->lastLeaf();
        if (leaf == nullptr) {
            setNode(root, 0);
            m_state = kOnEntry;
            return TRUE;
        }
        setNode(leaf, m_forward || leaf->getCount() == 0 ? 0 : leaf->getCount() - 1);
        settle(m_forward);
        return TRUE;
    }
    LONG  index = 0;
    SHORT code = kQuorSelectNone;
    if (CQuorNode* leaf = search(root, index, code)) {
        setNode(leaf, index);
        m_state = kOnEntry;
        // Other codes mean that nothing wanted was found: the iterator stays where the search
        // landed with m_matched FALSE, and reset goes on to nextIndex.
        if (code == kQuorSelectMatch || code == kQuorSelectNone)
            settle(m_forward);
    }
    return TRUE;
}

LONG CQuorIterator::jump(LONG n)
{
    return guarded([this, n] { return jumpInTree(n); });
}

LONG CQuorIterator::jumpInTree(LONG n)
{
    CQuorNode* leaf = node();
    if (leaf == nullptr) {
        m_state = kNoNode;
        return n;
    }
    const LONG count = leaf->getCount();
    // With 10 entries at index 7, n = 2 lands on 9 within the leaf. n = 3 leaves it with rest 0,
    // the first entry beyond, and n = -8 likewise gives -8 + 7 + 1 = 0, the last entry of the leaf
    // before.
    if ((n > 0 && n < count - m_index) || (n <= 0 && m_index + n >= 0)) {
        m_index += n;
        return 0;
    }
    // The rest counts the moves after the first entry beyond this leaf.
    LLONG rest = n > 0 ? LLONG(n) - (count - m_index) : LLONG(n) + m_index + 1;
    // Climb, taking whole neighbouring subtrees of each parent by their entry
    // counts, then descend into the subtree that holds the target.
    const LONG way = n > 0 ? 1 : -1;
    // With rest 12 a subtree of 10 entries is passed and leaves rest 2, which a following one of 5
    // covers; downward, rest is zero or negative and works the same way.
    auto       covers = [&](CQuorNode* subtree, LONG& size) {
        size = subtree->getEntryCount();
        return n > 0 ? rest < size : -rest < size;
    };
    CQuorNode* child = leaf;
    for (CQuorNode* parent = leaf->parentNode(); parent; child = parent, parent = parent->parentNode()) {
        for (LONG k = child->indexInParent() + way; k >= 0 && k < parent->getCount(); k += way) {
            auto* sibling = static_cast<CQuorNode*>(parent->getObject(k));
            LONG  size = 0;
            if (sibling == nullptr)
                break;
            if (!covers(sibling, size)) {
                rest += n > 0 ? -size : size;
                continue;
            }
            while (sibling && !sibling->isLeaf()) {
                CQuorNode* inner = nullptr;
                for (LONG j = n > 0 ? 0 : sibling->getCount() - 1; j >= 0 && j < sibling->getCount(); j += way) {
                    inner = static_cast<CQuorNode*>(sibling->getObject(j));
                    if (inner == nullptr || covers(inner, size))
                        break;
                    rest += n > 0 ? -size : size;
                    inner = nullptr;
                }
                sibling = inner;
            }
            if (sibling == nullptr)
                break;
            // In a leaf of 6 entries rest 2 gives index 2, while going down rest -2 gives 6 - 1 -
            // 2 = 3.
            setNode(sibling, n > 0 ? LONG(rest) : sibling->getCount() - 1 + LONG(rest));
            return 0;
        }
    }
    m_state = n > 0 ? (m_forward ? kPastEnd : kBeforeStart) : (m_forward ? kBeforeStart : kPastEnd);
    return LONG(rest);
}

Boolean CQuorIterator::leap(LONG n)
{
    CQuorDatabaseContext context(m_database, m_sourceDatabase);
    return guarded([this, n] { return leapInOrder(n); });
}

Boolean CQuorIterator::leapInOrder(LONG n)
{
    if (n == 0)
        return TRUE;
    if (m_select == nullptr || m_select->matchesAll())
        return jump(m_forward ? n : -n) == 0;
    // An iterator beyond an end re-enters it first; that counts as no move.
    if (m_state == kBeforeStart && n > 0)
        moveNext();
    else if (m_state == kPastEnd && n < 0)
        movePrevious();
    const LONG one = (n > 0) == (m_forward != FALSE) ? 1 : -1;
    while (n != 0 && m_state == kOnEntry) {
        if (!step(one))
            break;
        n += n > 0 ? -1 : 1;
    }
    return n == 0;
}

void CQuorIterator::entriesMoved(CQuorNode& from, LONG i, CQuorNode& to, LONG j, LONG n)
{
    // Collected first, because setNode takes an iterator out of the very list being walked. Moving
    // 16 entries from i = 16 to j = 0 takes an iterator at 20 to 4; its state and match stay.
    std::vector<CQuorIterator*> moving;
    for (CQuorIterator* it = headOf(from); it; it = it->m_nextOnNode)
        if (it->m_index >= i && it->m_index < i + n)
            moving.push_back(it);
    for (CQuorIterator* it : moving)
        it->setNode(&to, it->m_index - i + j);
}

Boolean CQuorIterator::moveOffEntry()
{
    CQuorNode* const leaf = node();
    const LONG       index = m_index;
    const Boolean    wasMatched = m_matched;
    auto             still = [&] { return node() == leaf && m_index == index; };
    // To the following wanted entry, or, at the end, to the preceding one
    // (the first move back only re-enters the range on the same entry).
    move(TRUE, TRUE);
    // At the last of three wanted entries the move onward changes only the state; the first move
    // back re-enters index 2 and the second reaches index 1. An iterator without a match needs
    // just one, since re-entry already searches on.
    if (still()) {
        if (wasMatched)
            move(FALSE, TRUE);
        move(FALSE, TRUE);
    }
    // No other wanted entry was found, so any neighbour will do: the iterator must not stand on an
    // entry about to be deleted, and m_matched FALSE keeps hasCurrent from offering the neighbour.
    if (still()) {
        m_state = kOnEntry;
        rawStep(m_forward ? 1 : -1);
        if (still()) {
            m_state = kOnEntry;
            rawStep(m_forward ? -1 : 1);
        }
        m_matched = FALSE;
        // The only entry of the tree: the iterator cannot leave it.
        return still();
    }
    // An iterator that had no current entry must not gain one through the removal.
    if (!wasMatched)
        m_matched = FALSE;
    return FALSE;
}

void CQuorIterator::entryLeaving(CQuorNode& leaf, LONG index)
{
    std::vector<CQuorIterator*> standing;
    for (CQuorIterator* it = headOf(leaf); it; it = it->m_nextOnNode)
        if (it->m_index == index)
            standing.push_back(it);
    Boolean stuck = FALSE;
    for (CQuorIterator* it : standing)
        if (it->moveOffEntry())
            stuck = TRUE;
    if (!stuck)
        return;
    // The last entry of the tree goes: every iterator of the leaf detaches.
    while (CQuorIterator* it = headOf(leaf))
        it->setNode(nullptr, 0);
}

void CQuorIterator::treeGoing(CQuorNode& root)
{
    if (root.isLeaf()) {
        while (CQuorIterator* it = headOf(root))
            it->setNode(nullptr, 0);
        return;
    }
    // Only loaded children can hold iterators: an iterator keeps its leaf loaded.
    auto& inner = static_cast<CQuorInode&>(root);
    // childAt answers the cached child without loading it, so nothing is read from the file for a
    // tree that is going.
    for (LONG k = 0; k < inner.getCount(); ++k)
        if (CQuorNode* child = inner.childAt(k))
            treeGoing(*child);
}
