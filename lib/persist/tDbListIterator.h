#pragma once

#include "lib/core/AssertFailed.h"
#include "lib/core/RootCLASS.h"
#include "lib/persist/DbScopeCLASS.h"
#include "lib/persist/tPersistentRef.h"
#include "lib/persist/tStashList.h"

// Walks one stash list through the list's own part iterator (made here when
// the list has none, and then deleted again at the end). Hands each element
// out with one reference for the caller. Usually a local. Single-threaded.
template <class T>
class tDbListIterator : public RootCLASS {
public:
    explicit tDbListIterator(tStashList<T>* list) : m_pstashList(list) { MakeIterator(); }
    virtual ~tDbListIterator()
    {
        ReleaseIterator();
        m_pstashList = nullptr;
    }
    tDbListIterator(const tDbListIterator&) = delete;
    tDbListIterator& operator=(const tDbListIterator&) = delete;

    Boolean Test() override { return TRUE; }

    T* GetCurr()
    {
        if (m_pstashList == nullptr || !m_pstashList->HaveCurr())
            return nullptr;
        T* item = m_pstashList->GetCurr();
        if (item)
            item->addRef();
        return item;
    }
    T* First()
    {
        if (m_pstashList == nullptr)
            return nullptr;
        m_pstashList->GoFirst();
        return GetCurr();
    }
    T* Next()
    {
        if (m_pstashList == nullptr)
            return nullptr;
        m_pstashList->GoNext();
        return GetCurr();
    }

    // The current element leaves the list and the next one becomes current;
    // FALSE when there was no current element.
    Boolean DeleteCurrToNext() { return m_pstashList != nullptr && m_pstashList->DeleteCurrToNext(); }
    // Binds the iterator to another list, letting go of the first.
    void Rebind(tStashList<T>* list)
    {
        ReleaseIterator();
        m_pstashList = list;
        m_bOwnsIterator = FALSE;
        MakeIterator();
    }
    // Deletes the list's part iterator when this iterator made it.
    void ReleaseIterator()
    {
        if (m_pstashList && m_bOwnsIterator)
            m_pstashList->DeleteIterator();
        m_bOwnsIterator = FALSE;
    }

private:
    // Gives the list a part iterator when it has none; this iterator then
    // owns it, whether or not it could be made.
    void MakeIterator()
    {
        if (m_pstashList == nullptr || m_pstashList->HasIterator())
            return;
        if (!m_pstashList->CreateIterator())
            AssertFailed("m_pstashList->CreateIterator()", __FILE__, __LINE__);
        m_bOwnsIterator = TRUE;
    }

    tStashList<T>* m_pstashList;
    Boolean        m_bOwnsIterator = FALSE;
};

// Hands f each entry of a stored list in order, held for the call (null
// for an entry that names no T), until f answers true. The walk takes at
// most the list's stored count of steps, also when its tree holds more
// entries; every element fetched is given back, the one past the last step
// too.
template <class T, class F>
void qfWalkStoredList(tStashList<T>& stash, F f)
{
    tDbListIterator<T> it(&stash);
    const ULONG        ulCount = stash.GetCount();
    tPersistentRef<T>  item(it.First());
    for (ULONG ulIndex = 0; stash.HaveCurr() && ulIndex < ulCount; ++ulIndex) {
        if (f(item.m_pObject, ulIndex))
            return;
        item = it.Next();
    }
}
