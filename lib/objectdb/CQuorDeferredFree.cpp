/*
 * Counts itself as a pending task of its database when made; run takes that count back, then frees
 * the block with the same database current.
 */
#include "lib/objectdb/CQuorDeferredFree.h"

#include "lib/objectdb/CQuorDatabase.h"
#include "lib/objectdb/CQuorFreeList.h"

CQuorDeferredFree::CQuorDeferredFree(CQuorDatabase* database, ULONG position, LONG length)
    : m_length(length), m_position(position), m_pDatabase(database)
{
    if (database)
        database->addPendingTask();
}

Boolean CQuorDeferredFree::run(LONG)
{
    if (m_pDatabase) {
        m_pDatabase->donePendingTask();
        CQuorCurrentScope current(m_pDatabase);
        QuorFreeSpace(m_position, m_length);
    }
    return TRUE;
}
