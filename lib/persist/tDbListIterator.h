#pragma once

#include "lib/core/AssertFailed.h"
#include "lib/core/RootCLASS.h"
#include "lib/persist/DbScopeCLASS.h"
#include "lib/persist/tStashList.h"

// Walks one stash list through the list's own part iterator (made here when
// the list has none, and then deleted again at the end). Hands each element
// out with one reference for the caller. Usually a local. Single-threaded.
template <class T>
class tDbListIterator : public RootCLASS {
public:
    explicit tDbListIterator(tStashList<T>* list) : m_pstashList(list)
    {
        if (list == nullptr)
            return;
        if (!list->HasIterator()) {
            const Boolean made = list->CreateIterator();
            SL_ASSERT(made);
            m_bOwnsIterator = TRUE;
        }
    }
    virtual ~tDbListIterator()
    {
        if (m_pstashList && m_bOwnsIterator)
            m_pstashList->DeleteIterator();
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

private:
    tStashList<T>* m_pstashList;
    Boolean        m_bOwnsIterator = FALSE;
};
