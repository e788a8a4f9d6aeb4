/*
 * Keeps class IDs with use counts in a small array searched from the front; addClass only counts a
 * class that append has listed before, and removeClass drops a pair once its uses run out.
 */
#include "lib/objectdb/CQuorClassTable.h"

LONG CQuorClassTable::find(LONG classID) const
{
    for (LONG i = 0; i < m_count; ++i)
        if (m_pairs[i].classID == classID)
            return i;
    return -1;
}

Boolean CQuorClassTable::addClass(LONG classID)
{
    const LONG i = find(classID);
    if (i < 0)
        return TRUE;
    ++m_pairs[i].useCount;
    return FALSE;
}

Boolean CQuorClassTable::removeClass(LONG classID)
{
    const LONG i = find(classID);
    if (i < 0)
        return TRUE;
    // A count of 2 becomes 1 and the pair stays; the next call reaches 0 and removes it.
    if (--m_pairs[i].useCount > 0)
        return FALSE;
    // The pair that ran out goes, whatever its place; the later pairs keep
    // their order.
    for (LONG j = i; j + 1 < m_count; ++j)
        m_pairs[j] = m_pairs[j + 1];
    --m_count;
    return TRUE;
}

Boolean CQuorClassTable::append(LONG classID)
{
    if (m_count >= kCapacity)
        return FALSE;
    m_pairs[m_count++] = Pair{classID, 1};
    return TRUE;
}

SHORT CQuorClassTable::useCount(LONG classID) const
{
    const LONG i = find(classID);
    return i < 0 ? SHORT(0) : m_pairs[i].useCount;
}
