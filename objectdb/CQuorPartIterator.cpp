#include "objectdb/CQuorPartIterator.h"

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

Boolean CQuorPartIterator::leap(LONG count)
{
    if (!hasCurrent())
        return FALSE;
    const LLONG target = LLONG(m_index) + count;
    if (target < 0 || target >= m_part.getListCount()) {
        m_index = -1;
        return FALSE;
    }
    m_index = LONG(target);
    return TRUE;
}

CQuorPersist* CQuorPartIterator::currentObject()
{
    return hasCurrent() ? m_part.getObjectAt(m_index) : nullptr;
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
