/*
 * Walks the entries of a tree leaf by leaf in either direction, stopping at those its select
 * accepts. Each iterator is linked into a list kept by the node it stands on, and setNode() is the
 * one place that changes those links. Stepping moves the raw position and then tests the select,
 * while jumps use subtree counts to pass over whole branches. When entries move or leave, the
 * node's list is used to find and shift the iterators on them. The state tells whether the
 * position is on an entry, off one of the ends, or without a node.
 */
#include "objectdb/CQuorIterator.h"

#include <vector>

#include "objectdb/CQuorNode.h"
#include "objectdb/CQuorSelect.h"
#include "objectdb/QuorSearchContext.h"

namespace {
ULONG gIteratorSerial = 0;

CQuorIterator*& headOf(CQuorNode& node)
{
    return reinterpret_cast<CQuorIterator*&>(node.iteratorList());
}

// Stops at a node without a parent even if it is not marked as root, so a detached subtree yields
// its own top.
CQuorNode* rootOf(CQuorNode* node)
{
    while (node && !node->isRoot() && node->parentNode())
        node = node->parentNode();
    return node;
}
}  // namespace

CQuorIterator::CQuorIterator(CQuorNode* node, CQuorSelect* select, Boolean forward, Boolean doReset)
    : m_forward(forward), m_serial(++gIteratorSerial), m_select(select)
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

void CQuorIterator::setNode(CQuorNode* target, LONG index)
{
    // An iterator stands on leaves, so an inner node is replaced by its first or last leaf
    // according to direction, and the index passed in is then discarded.
    if (target && !target->isLeaf()) {
        CQuorNode* leaf = m_forward ? target->firstLeaf() : target->lastLeaf();
        if (leaf && leaf != target) {
            target = leaf;
            index = m_forward ? 0 : leaf->getCount() - 1;
        }
    }
    CQuorNode* current = node();
    if (target != current) {
        // Unlinking must use the old node's list before m_node changes. An iterator without a
        // predecessor is the head, so the node's head pointer is what has to be updated.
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
    }
    m_index = index;
}

// Only the sign of n counts; the move is one entry. When there is no neighbour, the index stays on
// the edge entry and just the state changes. Which end that is depends on direction: running off
// the right is past the end for a forward iterator and before the start for a backward one.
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
            setNode(prev, prev->getCount() - 1);
            return;
        }
        m_state = m_forward ? kBeforeStart : kPastEnd;
    }
}

Boolean CQuorIterator::step(LONG n)
{
    if (node() == nullptr) {
        m_state = kNoNode;
        return FALSE;
    }
    if (m_state == kOnEntry)
        rawStep(n);
    while (m_state == kOnEntry) {
        // With no select any entry will do, and an empty node has nothing to compare, so both end
        // the loop here.
        if (m_select == nullptr || node()->getCount() == 0) {
            m_matched = node()->getCount() > 0;
            break;
        }
        SHORT where = 2;
        // Only the answer 2 is a match. Anything else moves one entry further, so a select without
        // matches scans to the end of the tree.
        if (m_select->compare(node(), m_index, where) == 2) {
            m_matched = TRUE;
            break;
        }
        rawStep(n);
    }
    return m_matched && m_state == kOnEntry;
}

void* CQuorIterator::next()
{
    const LONG n = m_forward ? 1 : -1;
    // The index still stands on the edge entry. If that entry is marked as matched it is returned
    // without a step, as stepping first would skip it.
    if (m_state == kBeforeStart) {
        m_state = kOnEntry;
        if (!m_matched)
            step(n);
    } else if (m_state == kOnEntry) {
        step(n);
    } else {
        return nullptr;
    }
    return hasCurrent() ? node()->getEntry(m_index) : nullptr;
}

void* CQuorIterator::previous()
{
    const LONG n = m_forward ? -1 : 1;
    // Coming back from past the end works like next() at the start: a matched edge entry is
    // returned again before any step.
    if (m_state == kPastEnd) {
        m_state = kOnEntry;
        if (!m_matched)
            step(n);
    } else if (m_state == kOnEntry) {
        step(n);
    } else {
        return nullptr;
    }
    return hasCurrent() ? node()->getEntry(m_index) : nullptr;
}

Boolean CQuorIterator::hasCurrent()
{
    CQuorNode* leaf = node();
    // The index is tested against the current count because entries may have gone since the last
    // step.
    return leaf && m_matched && m_state == kOnEntry && m_index >= 0 && m_index < leaf->getCount();
}

CQuorPersist* CQuorIterator::currentObject()
{
    return hasCurrent() ? node()->getObject(m_index) : nullptr;
}

void CQuorIterator::settle()
{
    CQuorNode* leaf = node();
    if (leaf == nullptr || leaf->getCount() == 0) {
        m_matched = FALSE;
        return;
    }
    m_state = kOnEntry;
    SHORT where = 2;
    if (m_select == nullptr || m_select->compare(leaf, m_index, where) == 2) {
        m_matched = TRUE;
        return;
    }
    // Cleared first because step() only ever sets the mark, apart from the empty case; a stale
    // TRUE would make a failed search look like a match.
    m_matched = FALSE;
    step(m_forward ? 1 : -1);
}

void CQuorIterator::reset()
{
    CQuorNode* root = rootOf(node());
    if (root == nullptr) {
        m_scan = FALSE;
        return;
    }
    // Keeps the root alive while the iterator gives up its node two lines below.
    CQuorPtr hold(root);
    CQuorGlobalScope<LONG> kind(gQuorLeafClass, root->treeKind());
    setNode(nullptr, 0);
    // Detaching has just set the state to no node, and setNode() does not undo that when a node is
    // given again.
    m_state = kOnEntry;
    CQuorNode* leaf = m_forward ? root->firstLeaf() : root->lastLeaf();
    if (leaf == nullptr) {
        setNode(root, 0);
        m_matched = FALSE;
        return;
    }
    setNode(leaf, m_forward ? 0 : leaf->getCount() - 1);
    settle();
}

// Moves by position alone and ignores the select, so leap() uses it only when every entry matches.
LONG CQuorIterator::jump(LONG n)
{
    CQuorNode* leaf = node();
    if (leaf == nullptr) {
        m_state = kNoNode;
        return n;
    }
    const LONG count = leaf->getCount();
    // Stays in the leaf when the target lies inside it; n of 0 falls under the second half.
    if ((n > 0 && n < count - m_index) || (n <= 0 && m_index + n >= 0)) {
        m_index += n;
        return 0;
    }
    // The rest counts the moves after the first entry beyond this leaf.
    LLONG rest = n > 0 ? LLONG(n) - (count - m_index) : LLONG(n) + m_index + 1;
    // Climb, taking whole neighbouring subtrees of each parent by their entry
    // counts, then descend into the subtree that holds the target.
    const LONG way = n > 0 ? 1 : -1;
    // With 5 entries, index 3 and n of 4, rest is 4 - (5 - 3) = 2, which is index 2 of the next
    // leaf. Backward, rest is 0 or negative and counts from the last entry, so a subtree covers it
    // when -rest is below its size.
    auto covers = [&](CQuorNode* subtree, LONG& size) {
        size = subtree->getEntryCount();
        return n > 0 ? rest < size : -rest < size;
    };
    CQuorNode* child = leaf;
    for (CQuorNode* parent = leaf->parentNode(); parent; child = parent, parent = parent->parentNode()) {
        for (LONG k = child->indexInParent() + way; k >= 0 && k < parent->getCount(); k += way) {
            auto* sibling = static_cast<CQuorNode*>(parent->getObject(k));
            LONG size = 0;
            if (sibling == nullptr)
                break;
            if (!covers(sibling, size)) {
                // Passing over a subtree uses up its entries: with rest 8 and a size of 5, rest
                // becomes 3.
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
                    // Reset so that a loop which runs out of children leaves null and ends the
                    // descent.
                    inner = nullptr;
                }
                sibling = inner;
            }
            if (sibling == nullptr)
                break;
            setNode(sibling, n > 0 ? LONG(rest) : sibling->getCount() - 1 + LONG(rest));
            return 0;
        }
    }
    m_state = n > 0 ? (m_forward ? kPastEnd : kBeforeStart) : (m_forward ? kBeforeStart : kPastEnd);
    return LONG(rest);
}

Boolean CQuorIterator::leap(LONG n)
{
    if (n == 0)
        return TRUE;
    if (m_select == nullptr || m_select->matchesAll())
        return jump(m_forward ? n : -n) == 0;
    if (m_state == kBeforeStart && n > 0)
        next();
    else if (m_state == kPastEnd && n < 0)
        previous();
    // Combines the sign of n with the iterator's direction: a backward iterator leaping by a
    // positive n steps by -1 in tree order.
    const LONG one = (n > 0) == (m_forward != FALSE) ? 1 : -1;
    while (n != 0 && m_state == kOnEntry) {
        if (!step(one))
            break;
        // Brings n one closer to 0 for each match reached, so a leftover means the tree ended
        // first.
        n += n > 0 ? -1 : 1;
    }
    return n == 0;
}

void CQuorIterator::entriesMoved(CQuorNode& from, LONG i, CQuorNode& to, LONG j, LONG n)
{
    // The iterators are collected first because setNode() relinks them, which would break a walk
    // along the list. With i of 4, n of 3 and j of 0, an iterator at index 5 lands on index 1.
    std::vector<CQuorIterator*> moving;
    for (CQuorIterator* it = headOf(from); it; it = it->m_nextOnNode)
        if (it->m_index >= i && it->m_index < i + n)
            moving.push_back(it);
    for (CQuorIterator* it : moving)
        it->setNode(&to, it->m_index - i + j);
}

// Tries the neighbour in the iterator's own direction, then the other one. TRUE means that there
// was neither, so the entry is the last in the tree.
Boolean CQuorIterator::moveOffEntry()
{
    CQuorNode* const leaf = node();
    const LONG index = m_index;
    const USHORT state = m_state;
    // The state is set to on entry for the trial, so that any other value afterwards shows that
    // rawStep() ran off an end.
    m_state = kOnEntry;
    rawStep(m_forward ? 1 : -1);
    if (m_state != kOnEntry) {
        m_state = kOnEntry;
        rawStep(m_forward ? -1 : 1);
    }
    if (node() == leaf && m_index == index) {
        m_matched = FALSE;
        return TRUE;
    }
    // When it went to the following entry of this leaf, the removal's shift
    // carries it back to the removed entry's place.
    m_state = state;
    return FALSE;
}

// Must run while the entry is still in place, since moving off it relies on the present indexes
// and neighbours. The list is copied first because an iterator may move to another leaf.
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
