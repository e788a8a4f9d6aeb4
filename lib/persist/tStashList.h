#pragma once

#include <memory>

#include "lib/core/AssertFailed.h"
#include "lib/core/RootCLASS.h"
#include "lib/persist/DbScopeCLASS.h"
#include "objectdb/CQuorPtr.h"
#include "objectdb/CQuorPartIterator.h"
#include "objectdb/CQuorPartRef.h"

// An ordered list of stored objects that belongs to one stored object, its
// owner: a part reference of the owner to an ID list in the owner's
// database, walked by a part iterator made on demand. Elements are held by
// ID and found in the database when asked for; indexes and positions are the
// same numbers; the list has a current element (the iterator's entry).
// Embedded in its owner, which forwards its record operations here.
// Single-threaded.
template <class T>
class tStashList : public RootCLASS {
public:
    static constexpr ULONG ulNULL_PLIST_ITEM = 0xFFFFFFFFu;
    static constexpr ULONG ulITEM_NOT_FOUND  = 0xFFFFFFFFu;

    tStashList(CQuorPersist* owner, Boolean unsorted)
        : m_partList(owner, kQuorClassIDList, kQuorNullTag, kQuorClassPersist, FALSE, unsorted), m_pOwner(owner)
    {
    }
    virtual ~tStashList() = default;
    tStashList(const tStashList&) = delete;
    tStashList& operator=(const tStashList&) = delete;

    Boolean Test() override { return TRUE; }

    // Iterator.
    Boolean CreateIterator()
    {
        if (!m_pIterator) {
            DbScopeCLASS scope(database());
            m_pIterator = std::make_unique<CQuorPartIterator>(m_partList);
            m_pIterator->reset();
        }
        return m_pIterator != nullptr;
    }
    void    DeleteIterator() { m_pIterator.reset(); }
    Boolean HasIterator() const { return m_pIterator != nullptr; }
    Boolean SetCurrIndex(ULONG index)
    {
        if (index != ulITEM_NOT_FOUND && index < GetCount() && !IsEmpty()) {
            GoTo(index);
            return TRUE;
        }
        ClearCurr();
        return FALSE;
    }
    void ClearCurr()
    {
        if (m_pIterator)
            m_pIterator->setIndex(-1);
    }

    // Counting.
    Boolean IsEmpty() const { return GetCount() == 0; }
    ULONG   GetCount() const { return ULONG(m_partList.getListCount()); }

    // Current element.
    Boolean HaveCurr() const { return m_pIterator && m_pIterator->hasCurrent(); }
    void    GoFirst()
    {
        if (m_pIterator)
            m_pIterator->reset();
    }
    void GoLast()
    {
        if (!m_pIterator)
            return;
        const LONG count = m_partList.getListCount();
        GoFirst();
        if (count > 1) {
            const Boolean leapt = m_pIterator->leap(count - 1);
            SL_ASSERT(leapt == TRUE);
        }
    }
    void GoNext()
    {
        if (HaveCurr())
            m_pIterator->next();
    }
    void GoPrev()
    {
        if (HaveCurr())
            m_pIterator->previous();
    }
    void GoTo(ULONG index)
    {
        if (!m_pIterator)
            return;
        if (index < GetCount()) {
            GoFirst();
            if (index > 0) {
                const Boolean leapt = m_pIterator->leap(LONG(index));
                SL_ASSERT(leapt);
            }
        } else {
            ClearCurr();
        }
    }
    T* GetCurr()
    {
        if (!HaveCurr())
            return nullptr;
        DbScopeCLASS scope(database());
        return dynamic_cast<T*>(m_pIterator->currentObject());
    }
    T*    GetCurrRef() { return GetCurr(); }
    ULONG GetCurrIndex() const { return HaveCurr() ? ULONG(m_pIterator->currentIndex()) : ulITEM_NOT_FOUND; }

    // Inserting.
    Boolean Add(T* item)
    {
        if (item == nullptr)
            return FALSE;
        {
            DbScopeCLASS scope(database());
            m_partList.addObject(item);
        }
        if (m_pIterator)
            GoLast();
        return TRUE;
    }
    Boolean InsertAfterCurr(T* item) { return insertNextTo(item, TRUE); }
    Boolean InsertBeforeCurr(T* item) { return insertNextTo(item, FALSE); }
    Boolean InsertFirst(T* item)
    {
        GoFirst();
        return InsertBeforeCurr(item);
    }
    Boolean Append(T* item)
    {
        GoLast();
        return InsertAfterCurr(item);
    }
    Boolean InsertAt(ULONG index, T* item)
    {
        if (index == 0) {
            GoFirst();
            return InsertBeforeCurr(item);
        }
        GoTo(index - 1);
        return InsertAfterCurr(item);
    }

    // Deleting.
    Boolean DeleteCurr()
    {
        if (!HaveCurr())
            return FALSE;
        {
            DbScopeCLASS scope(database());
            m_pIterator->removeCurrent();
        }
        ClearCurr();
        return TRUE;
    }
    Boolean DeleteAt(ULONG index)
    {
        Boolean result = FALSE;
        ULONG   saved = GetCurrIndex();
        if (index >= GetCount())
            return FALSE;
        GoTo(index);
        if (HaveCurr()) {
            DeleteCurr();
            result = TRUE;
        }
        if (saved == index)
            return result;
        if (saved > index)
            saved = saved - 1;
        restoreCurrent(saved);
        return result;
    }
    Boolean DeleteFirst() { return DeleteAt(0); }
    Boolean DeleteLast() { return DeleteAt(GetLastPos()); }
    // Makes the iterator when there is none, so that it always ends.
    Boolean DeleteAll()
    {
        const Boolean hadAny = !IsEmpty();
        if (!CreateIterator())
            return FALSE;
        GoFirst();
        while (!IsEmpty())
            if (!DeleteFirst())
                return hadAny;
        return hadAny;
    }
    ULONG DeleteAtPos(ULONG pos)
    {
        DeleteAt(pos);
        if (IsEmpty() || pos > GetLastPos())
            return NullPos();
        return pos;
    }

    // Positions.
    ULONG NullPos() const { return ulNULL_PLIST_ITEM; }
    ULONG GetFirstPos() const { return IsEmpty() ? NullPos() : 0; }
    ULONG GetLastPos() const { return IsEmpty() ? NullPos() : GetCount() - 1; }
    ULONG GetCurrPos() const { return GetCurrIndex() == ulITEM_NOT_FOUND ? NullPos() : GetCurrIndex(); }
    ULONG GetNextPos(ULONG pos) const
    {
        if (pos == NullPos() || IsEmpty() || pos >= GetCount() - 1)
            return NullPos();
        return pos + 1;
    }
    ULONG GetPrevPos(ULONG pos) const { return pos == NullPos() || pos == 0 ? NullPos() : pos - 1; }
    void  SetCurrPos(ULONG pos) { GoTo(pos); }
    T*    GetAtPos(ULONG pos)
    {
        const ULONG saved = GetCurrIndex();
        GoTo(pos);
        T* item = pos < GetCount() ? GetCurr() : nullptr;
        restoreCurrent(saved);
        return item;
    }
    T*   GetAtPosRef(ULONG pos) { return GetAtPos(pos); }
    T*   GetAtIndex(ULONG index) { return GetAtPos(index); }
    T*   GetAtIndexRef(ULONG index) { return GetAtPos(index); }
    // Exchanges two elements; does nothing unless both positions are inside
    // the list, so that no element is lost.
    void SwapPos(ULONG a, ULONG b)
    {
        const ULONG saved = GetCurrPos();
        if (a == b || a >= GetCount() || b >= GetCount())
            return;
        const ULONG lo = a < b ? a : b;
        const ULONG hi = a < b ? b : a;
        T* low = GetAtIndex(lo);
        T* high = GetAtIndex(hi);
        if (low == nullptr || high == nullptr)
            return;
        // Both stay alive while they are out of the list.
        CQuorPtr holdLow(low);
        CQuorPtr holdHigh(high);
        DeleteAt(hi);
        DeleteAt(lo);
        InsertAt(lo, high);
        InsertAt(hi, low);
        restoreCurrent(saved);
    }

    // Comparison and search (elements match by object ID).
    Boolean IsEqualItem(const T* a, const T* b) const
    {
        return a != nullptr && b != nullptr && a->getID() == b->getID();
    }
    Boolean IsGreaterItem(const T* a, const T* b) const
    {
        if constexpr (requires { a->IsGreaterThan(*b); })
            return a != nullptr && b != nullptr && a->IsGreaterThan(*b);
        else
            return FALSE;
    }
    ULONG GetIndex(const T* item)
    {
        if (item == nullptr)
            return ulITEM_NOT_FOUND;
        DbScopeCLASS scope(database());
        const LONG at = m_partList.findID(item->getID());
        return at < 0 ? ulITEM_NOT_FOUND : ULONG(at);
    }
    Boolean Find(const T* item) { return GetIndex(item) != ulITEM_NOT_FOUND; }
    Boolean Delete(const T* item)
    {
        const ULONG at = GetIndex(item);
        return at != ulITEM_NOT_FOUND && DeleteAt(at);
    }

    // The owner's record operations.
    CQuorPartRef&       GetPartRef() { return m_partList; }
    const CQuorPartRef& GetPartRef() const { return m_partList; }

private:
    CQuorDatabase* database() const { return m_pOwner ? m_pOwner->getDatabase() : nullptr; }
    void restoreCurrent(ULONG saved)
    {
        if (saved != ulITEM_NOT_FOUND && saved < GetCount() && !IsEmpty())
            GoTo(saved);
        else
            ClearCurr();
    }
    Boolean insertNextTo(T* item, Boolean after)
    {
        if (item == nullptr || !m_pIterator)
            return FALSE;
        const Boolean hadCurrent = HaveCurr();
        {
            DbScopeCLASS scope(database());
            if (!m_pIterator->insertAt(item, after))
                return FALSE;
        }
        // On no current element the entry goes to the end and becomes current.
        if (!hadCurrent)
            GoLast();
        else if (after)
            GoNext();
        else
            GoPrev();
        return TRUE;
    }

    CQuorPartRef                       m_partList;
    std::unique_ptr<CQuorPartIterator> m_pIterator;
    CQuorPersist*                      m_pOwner;
};
