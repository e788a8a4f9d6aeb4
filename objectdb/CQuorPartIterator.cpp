#include "objectdb/CQuorPartIterator.h"

#include "objectdb/CQuorNode.h"
#include "objectdb/CQuorPartRef.h"

void CQuorPartIterator::reset()
{
    m_index = m_part.getListCount() > 0 ? 0 : -1;
}

Boolean CQuorPartIterator::hasCurrent() const
{
    return m_index >= 0 && m_index < m_part.getListCount();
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
    return !m_leaf.isNull() && m_generation == m_part.getGeneration() && m_target == m_part.getCachedTarget();
}

CQuorNode* CQuorPartIterator::cachedLeaf()
{
    if (!(cacheHolds() && m_leafPosition == m_index)) {
        m_leaf = nullptr;
        LONG index = 0;
        CQuorNode* leaf = m_part.locate(m_index, index);
        m_leaf = leaf;
        m_leafIndex = index;
        m_leafPosition = m_index;
        m_generation = m_part.getGeneration();
        m_target = m_part.getCachedTarget();
    }
    return static_cast<CQuorNode*>(m_leaf.get());
}

Boolean CQuorPartIterator::leap(LONG count)
{
    if (!hasCurrent())
        return FALSE;
    const LLONG target = LLONG(m_index) + count;
    if (target < 0 || target >= m_part.getListCount()) {
        m_index = -1;
        return FALSE;
    }
    // A single step follows the cached leaf instead of walking from the root.
    if ((count == 1 || count == -1) && cacheHolds() && m_leafPosition == m_index) {
        auto* leaf = static_cast<CQuorNode*>(m_leaf.get());
        LONG  index = m_leafIndex + count;
        if (index < 0 || index >= leaf->getCount()) {
            leaf = count > 0 ? m_part.nextLeafOf(leaf) : m_part.previousLeafOf(leaf);
            index = leaf && count < 0 ? leaf->getCount() - 1 : 0;
        }
        if (leaf != nullptr && index >= 0 && index < leaf->getCount()) {
            m_leaf = leaf;
            m_leafIndex = index;
            m_leafPosition = LONG(target);
        } else {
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
    return leaf ? m_part.objectIn(leaf, m_leafIndex) : nullptr;
}

QuorID CQuorPartIterator::currentID()
{
    return hasCurrent() ? m_part.getIDAt(m_index) : 0;
}

Boolean CQuorPartIterator::insertAt(CQuorPersist* object, Boolean after)
{
    if (object == nullptr)
        return FALSE;
    if (!hasCurrent())
        return m_part.insertAt(m_part.getListCount(), object);
    const LONG at = after ? m_index + 1 : m_index;
    if (!m_part.insertAt(at, object))
        return FALSE;
    if (!after)
        ++m_index;
    return TRUE;
}

Boolean CQuorPartIterator::removeCurrent()
{
    if (!hasCurrent())
        return FALSE;
    const Boolean removed = m_part.removeAt(m_index);
    m_index = -1;
    return removed;
}
