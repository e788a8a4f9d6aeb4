/*
 * Keeps a cursor as a list position, m_index, with -1 for no entry, and asks the part for whatever
 * stands there. The part holds the iterator from construction to destruction and calls back when
 * entries come or go, which keeps m_index on the same entry. The leaf cache is a shortcut beside
 * that position: when it cannot be trusted, the next object lookup finds the leaf again through
 * the part.
 */
#include "objectdb/CQuorPartIterator.h"

#include "objectdb/CQuorNode.h"
#include "objectdb/CQuorPartRef.h"

CQuorPartIterator::CQuorPartIterator(CQuorPartRef& part) : m_pPart(&part)
{
    m_pPart->attach(this);
}

CQuorPartIterator::~CQuorPartIterator()
{
    // After partGone there is nothing left to detach from.
    if (m_pPart)
        m_pPart->detach(this);
}

void CQuorPartIterator::partGone()
{
    m_pPart = nullptr;
    m_index = -1;
    m_leaf = nullptr;
}

void CQuorPartIterator::entryInserted(LONG n)
{
    // An insertion at the cursor's own position pushes its entry up: with m_index 3 and n 3, the
    // entry is now at 4.
    if (m_index >= 0 && n <= m_index)
        ++m_index;
}

void CQuorPartIterator::entryRemoved(LONG n)
{
    if (m_index == n)
        m_index = -1;
    else if (m_index > n)
        --m_index;
}

void CQuorPartIterator::reset()
{
    m_index = m_pPart && m_pPart->getListCount() > 0 ? 0 : -1;
}

Boolean CQuorPartIterator::hasCurrent() const
{
    return m_pPart && m_index >= 0 && m_index < m_pPart->getListCount();
}

Boolean CQuorPartIterator::next()
{
    return leap(1);
}

Boolean CQuorPartIterator::previous()
{
    return leap(-1);
}

Boolean CQuorPartIterator::cacheHolds() const
{
    // The leaf test comes first because partGone clears the leaf along with m_pPart, which the
    // later tests dereference.
    return !m_leaf.isNull() && m_generation == m_pPart->getGeneration() && m_target == m_pPart->getCachedTarget();
}

CQuorNode* CQuorPartIterator::cachedLeaf()
{
    if (!(cacheHolds() && m_leafPosition == m_index)) {
        m_leaf = nullptr;
        LONG index = 0;
        CQuorNode* leaf = m_pPart->locate(m_index, index);
        m_leaf = leaf;
        m_leafIndex = index;
        m_leafPosition = m_index;
        // Stamped after locate, so the cache is tied to the part's state once the walk is done.
        m_generation = m_pPart->getGeneration();
        m_target = m_pPart->getCachedTarget();
    }
    return static_cast<CQuorNode*>(m_leaf.get());
}

Boolean CQuorPartIterator::leap(LONG count)
{
    if (!hasCurrent())
        return FALSE;
    // Summed in 64 bits, so a large count cannot overflow before the range check.
    const LLONG target = LLONG(m_index) + count;
    if (target < 0 || target >= m_pPart->getListCount()) {
        m_index = -1;
        return FALSE;
    }
    // A single step follows the cached leaf instead of walking from the root.
    if ((count == 1 || count == -1) && cacheHolds() && m_leafPosition == m_index) {
        auto* leaf = static_cast<CQuorNode*>(m_leaf.get());
        LONG  index = m_leafIndex + count;
        if (index < 0 || index >= leaf->getCount()) {
            leaf = count > 0 ? m_pPart->nextLeafOf(leaf) : m_pPart->previousLeafOf(leaf);
            // Going back enters the previous leaf at its last entry, going forward enters the next
            // at 0.
            index = leaf && count < 0 ? leaf->getCount() - 1 : 0;
        }
        if (leaf != nullptr && index >= 0 && index < leaf->getCount()) {
            m_leaf = leaf;
            m_leafIndex = index;
            m_leafPosition = LONG(target);
        } else {
            // Without a usable neighbour the cache is dropped, but the move still succeeds and
            // cachedLeaf looks the entry up later.
            m_leaf = nullptr;
        }
    }
    m_index = LONG(target);
    return TRUE;
}

CQuorPersist* CQuorPartIterator::currentObject()
{
    if (!hasCurrent())
        return nullptr;
    CQuorNode* leaf = cachedLeaf();
    return leaf ? m_pPart->objectIn(leaf, m_leafIndex) : nullptr;
}

QuorID CQuorPartIterator::currentID()
{
    return hasCurrent() ? m_pPart->getIDAt(m_index) : 0;
}

Boolean CQuorPartIterator::insertAt(CQuorPersist* object, Boolean after)
{
    if (object == nullptr || m_pPart == nullptr)
        return FALSE;
    if (!hasCurrent())
        return m_pPart->insertAt(m_pPart->getListCount(), object);
    // The part moves every iterator, this one included, past the new entry
    // when it goes in before theirs.
    return m_pPart->insertAt(after ? m_index + 1 : m_index, object);
}

Boolean CQuorPartIterator::removeCurrent()
{
    if (!hasCurrent())
        return FALSE;
    const Boolean removed = m_pPart->removeAt(m_index);
    // The position is cleared even when the part refused the removal.
    m_index = -1;
    return removed;
}
