#include "lib/persist/DbIteratorCLASS.h"

#include "lib/core/AssertFailed.h"
#include "lib/persist/DatabaseCLASS.h"
#include "lib/persist/DbScopeCLASS.h"
#include "objectdb/CQuorClassDirectory.h"
#include "objectdb/CQuorError.h"
#include "objectdb/CQuorPersist.h"

DbIteratorCLASS::DbIteratorCLASS(LONG classID, CQuorDatabase* database, Boolean includeSubclasses)
{
    if (database)
        Init(classID, database, includeSubclasses);
}

void DbIteratorCLASS::Init(LONG classID, CQuorDatabase* database, Boolean includeSubclasses)
{
    if (database == nullptr)
        return;
    m_pdb = database;
    m_classID = classID;
    m_bSubclasses = includeSubclasses;
    m_bInit = TRUE;
    reset();
}

void DbIteratorCLASS::reset()
{
    m_entries.clear();
    m_index = -1;
    try {
        DbScopeCLASS scope(m_pdb);
        m_entries = QuorListClassObjects(m_classID, m_bSubclasses);
    } catch (const CQuorError&) {
        m_entries.clear();
    }
    m_index = m_entries.empty() ? -1 : 0;
}

ULONG DbIteratorCLASS::GetCount()
{
    if (!m_bInit || m_pdb == nullptr)
        return 0;
    return ULONG(m_pdb->countObjects(m_classID, m_bSubclasses));
}

CQuorPersist* DbIteratorCLASS::GetCurr()
{
    if (!m_bInit || m_index < 0 || m_index >= LONG(m_entries.size()))
        return nullptr;
    return QuorFindObject(m_entries[std::size_t(m_index)].first, m_entries[std::size_t(m_index)].second, m_pdb);
}

Boolean DbIteratorCLASS::HaveCurr()
{
    return m_bInit && m_index >= 0 && m_index < LONG(m_entries.size());
}

void DbIteratorCLASS::GoFirst()
{
    if (m_bInit)
        reset();
}

void DbIteratorCLASS::GoNext()
{
    if (HaveCurr())
        m_index = m_index + 1 < LONG(m_entries.size()) ? m_index + 1 : -1;
}

void DbIteratorCLASS::GoPrev()
{
    if (HaveCurr())
        m_index = m_index - 1;
}

CQuorPersist* DbIteratorCLASS::GetFirst()
{
    GoFirst();
    return GetCurr();
}

CQuorPersist* DbIteratorCLASS::GetNext()
{
    GoNext();
    return GetCurr();
}

CQuorPersist* DbIteratorCLASS::GetPrev()
{
    GoPrev();
    return GetCurr();
}

void DbIteratorCLASS::Leap(ULONG ulIndex)
{
    if (!m_bInit)
        return;
    reset();
    const Boolean leapt = ulIndex < m_entries.size();
    SL_ASSERT(leapt);
    m_index = leapt ? LONG(ulIndex) : -1;
}

CQuorPersist* DbIteratorCLASS::GetAt(ULONG ulIndex)
{
    CQuorPersist* object = GetFirst();
    for (ULONG i = 0; i < ulIndex; ++i) {
        if (object == nullptr)
            return nullptr;
        object->release();
        object = GetNext();
    }
    return object;
}
