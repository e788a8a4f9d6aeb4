/*
 * Steps through the stored objects of a class by forwarding to an index iterator that the database
 * makes. The Go methods only move; the matching Get methods move and then fetch through GetCurr,
 * which adds the caller's reference. Until Init has been given a database there is no index
 * iterator, and the methods then do nothing or answer 0, FALSE or null.
 */
#include "lib/persist/DbIteratorCLASS.h"

#include "lib/core/AssertFailed.h"
#include "lib/objectdb/CQuorPersist.h"

namespace {
CQuorPersist* counted(CQuorPersist* object)
{
    // The added reference is the caller's to release; null passes through unchanged.
    if (object)
        object->addRef();
    return object;
}
}  // namespace

DbIteratorCLASS::DbIteratorCLASS(LONG classID, CQuorDatabase* database, Boolean includeSubclasses) : m_pdb(database)
{
    if (database)
        Init(classID, database, includeSubclasses);
}

void DbIteratorCLASS::Init(LONG classID, CQuorDatabase* database, Boolean includeSubclasses)
{
    if (database == nullptr)
        return;
    m_pdb = database;
    // The old iterator goes before the new one is made, so if createIterator throws, none is left
    // over from the previous class or database.
    m_pdbIterator.reset();
    m_pdbIterator = database->createIterator(classID, includeSubclasses, nullptr, TRUE, TRUE);
}

ULONG DbIteratorCLASS::GetCount()
{
    if (!m_pdbIterator || m_pdb == nullptr)
        return 0;
    // The database does the counting, with the class and subclass setting taken from the iterator,
    // so the walk keeps its place. A negative count is answered as 0.
    const LONG count = m_pdb->countObjects(m_pdbIterator->getClassID(), m_pdbIterator->includesSubclasses());
    return count > 0 ? ULONG(count) : 0;
}

CQuorPersist* DbIteratorCLASS::GetCurr()
{
    return m_pdbIterator ? counted(m_pdbIterator->currentObject()) : nullptr;
}

Boolean DbIteratorCLASS::HaveCurr()
{
    return m_pdbIterator && m_pdbIterator->currentObject() != nullptr;
}

void DbIteratorCLASS::GoFirst()
{
    if (m_pdbIterator)
        m_pdbIterator->reset();
}

void DbIteratorCLASS::GoNext()
{
    if (m_pdbIterator)
        m_pdbIterator->nextObject();
}

void DbIteratorCLASS::GoPrev()
{
    if (m_pdbIterator)
        m_pdbIterator->previousObject();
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
    if (!m_pdbIterator)
        return;
    // Going back to the start first makes the index count from the first object, not from the
    // current one.
    m_pdbIterator->reset();
    // Reported with the text of the check; the iterator stays where the
    // leap left it.
    if (!m_pdbIterator->leap((LONG)ulIndex))
        AssertFailed("m_pdbIterator->leap((LONG)ulIndex)", __FILE__, __LINE__);
}

CQuorPersist* DbIteratorCLASS::GetAt(ULONG ulIndex)
{
    // Walks from the start and moves the current position. GetAt(2) fetches three objects,
    // releases the first two and hands out the third; a walk that ends early gives null with
    // nothing left to release.
    CQuorPersist* object = GetFirst();
    for (ULONG i = 0; i < ulIndex; ++i) {
        if (object == nullptr)
            return nullptr;
        object->release();
        object = GetNext();
    }
    return object;
}
