#pragma once

#include <memory>

#include "lib/containers/tOrderedSeq.h"
#include "lib/core/AssertFailed.h"
#include "lib/persist/DbScopeCLASS.h"
#include "lib/objectdb/CQuorPartIterator.h"
#include "lib/objectdb/CQuorPartRef.h"
#include "lib/objectdb/CQuorPtr.h"

// The stash-list self-test that every instance's Test runs: a test record's
// list of stored long values in the current database. Each failed check goes
// to the assertion handler; answers FALSE only when the database fails.
Boolean qfStashListSelfTest();

// An ordered list of stored objects that belongs to one stored object, its
// owner: a part reference of the owner to an ID list in the owner's
// database, walked by a part iterator made on demand. Elements are held by
// ID and found in the database when asked for; indexes and positions are the
// same numbers; the list has a current element (the iterator's entry).
// Embedded in its owner, which forwards its record operations here. Items
// are element pointers (null when there is none); a reference answered for
// one stays usable until the next fetch. Single-threaded.
template <class T>
class tStashList : public tOrderedSeq<T*> {
public:
    using Item = T*;
    static constexpr SeqPos ulNULL_PLIST_ITEM = ~SeqPos{0};

    tStashList(CQuorPersist* owner, Boolean unsorted)
        : m_partList(owner, kQuorClassIDList, kQuorNullTag, kQuorClassPersist, FALSE, unsorted), m_pOwner(owner)
    {
    }
    virtual ~tStashList() = default;
    tStashList(const tStashList&) = delete;
    tStashList& operator=(const tStashList&) = delete;

    Boolean Test() override { return qfStashListSelfTest(); }

    // Iterator.
    Boolean CreateIterator()
    {
        if (!m_pIterator) {
            DbScopeCLASS scope(database());
            // The list's own iterator lives inside the owner and ends with
            // it, so it holds no reference on the owner.
            m_pIterator = std::make_unique<CQuorPartIterator>(database(), m_partList, nullptr, TRUE, TRUE, FALSE);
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
    // Moves the iterator to the first entry and one back, onto no entry.
    void ClearCurr()
    {
        if (!m_pIterator)
            return;
        DbScopeCLASS scope(database());
        m_pIterator->reset();
        if (m_pIterator->hasCurrent())
            m_pIterator->previous();
    }

    // Counting.
    Boolean IsEmpty() const override { return GetCount() == 0; }
    ULONG   GetCount() const override { return ULONG(m_partList.getListCount()); }

    // Current element.
    Boolean HaveCurr() const override
    {
        if (!m_pIterator)
            return FALSE;
        DbScopeCLASS scope(database());
        return m_pIterator->hasCurrent();
    }
    void GoFirst() override
    {
        if (m_pIterator)
            m_pIterator->reset();
    }
    void GoLast() override
    {
        if (!m_pIterator)
            return;
        const LONG count = m_partList.getListCount();
        GoFirst();
        if (count > 1 && !m_pIterator->leap(count - 1))
            SL_ASSERT(m_pIterator->leap(m_partList.getListCount() - 1) == ((Boolean)1));
    }
    Boolean GoNext() override
    {
        if (HaveCurr())
            m_pIterator->next();
        return HaveCurr();
    }
    Boolean GoPrev() override
    {
        if (HaveCurr())
            m_pIterator->previous();
        return HaveCurr();
    }
    Boolean GoTo(ULONG index) override
    {
        if (!m_pIterator)
            return FALSE;
        if (index < GetCount()) {
            GoFirst();
            if (index > 0 && !m_pIterator->leap(LONG(index)))
                SL_ASSERT(m_pIterator->leap((LONG)index));
        } else {
            ClearCurr();
        }
        return HaveCurr();
    }
    const Item& GetCurr() const override
    {
        m_item = nullptr;
        if (HaveCurr()) {
            DbScopeCLASS scope(database());
            m_item = dynamic_cast<T*>(m_pIterator->currentObject());
        }
        return m_item;
    }
    Item& GetCurrRef() override { return const_cast<Item&>(GetCurr()); }
    ULONG GetCurrIndex() const override
    {
        if (!HaveCurr())
            return ulITEM_NOT_FOUND;
        DbScopeCLASS scope(database());
        return ULONG(m_pIterator->currentIndex());
    }

    // Inserting (FALSE, changing nothing, for a null element).
    Boolean Add(const Item& item) override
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
    Boolean InsertAfterCurr(const Item& item) override { return insertNextTo(item, TRUE); }
    Boolean InsertBeforeCurr(const Item& item) override { return insertNextTo(item, FALSE); }
    Boolean InsertFirst(const Item& item) override
    {
        GoFirst();
        return InsertBeforeCurr(item);
    }
    Boolean InsertLast(const Item& item) override { return Append(item); }
    Boolean Append(const Item& item)
    {
        GoLast();
        return InsertAfterCurr(item);
    }
    Boolean InsertAt(ULONG index, const Item& item) override
    {
        if (index == 0) {
            GoFirst();
            return InsertBeforeCurr(item);
        }
        GoTo(index - 1);
        return InsertAfterCurr(item);
    }

    // Deleting.
    Boolean DeleteCurr() override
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
    Boolean DeleteAt(ULONG index) override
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
    Boolean DeleteFirst() override { return DeleteAt(0); }
    Boolean DeleteLast() override { return DeleteAt(ULONG(GetLastPos())); }
    // Makes the iterator when there is none, so that it always ends.
    Boolean DeleteAll() override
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
    SeqPos DeleteAtPos(SeqPos pos) override
    {
        DeleteAt(ULONG(pos));
        if (IsEmpty() || pos > GetLastPos())
            return NullPos();
        return pos;
    }

    // Positions (the same numbers as indexes).
    SeqPos NullPos() const override { return ulNULL_PLIST_ITEM; }
    SeqPos GetFirstPos() const override { return IsEmpty() ? NullPos() : 0; }
    SeqPos GetLastPos() const override { return IsEmpty() ? NullPos() : GetCount() - 1; }
    SeqPos GetCurrPos() const override
    {
        return GetCurrIndex() == ulITEM_NOT_FOUND ? NullPos() : SeqPos(GetCurrIndex());
    }
    SeqPos GetNextPos(SeqPos pos) const override
    {
        if (pos == NullPos() || IsEmpty() || pos >= GetCount() - 1)
            return NullPos();
        return pos + 1;
    }
    SeqPos GetPrevPos(SeqPos pos) const override { return pos == NullPos() || pos == 0 ? NullPos() : pos - 1; }
    void   SetCurrPos(SeqPos pos) override { GoTo(pos >= GetCount() ? ULONG(GetCount()) : ULONG(pos)); }
    // The element at a position, the current element kept.
    const Item& GetAtPos(SeqPos pos) const override
    {
        auto*       self = const_cast<tStashList*>(this);
        const ULONG saved = GetCurrIndex();
        Item        item = nullptr;
        if (pos < GetCount()) {
            self->GoTo(ULONG(pos));
            item = GetCurr();
        }
        self->restoreCurrent(saved);
        m_item = item;
        return m_item;
    }
    Item&       GetAtPosRef(SeqPos pos) override { return const_cast<Item&>(GetAtPos(pos)); }
    const Item& PeekAt(ULONG index) const override { return GetAtPos(index); }
    Item&       PeekAtRef(ULONG index) override { return GetAtPosRef(index); }
    Item        GetAtIndex(ULONG index) { return GetAtPos(index); }
    // Exchanges two elements; does nothing unless both positions are inside
    // the list, so that no element is lost.
    void SwapAtPos(SeqPos a, SeqPos b) override
    {
        const SeqPos saved = GetCurrPos();
        if (a == b || a >= GetCount() || b >= GetCount())
            return;
        const ULONG lo = ULONG(a < b ? a : b);
        const ULONG hi = ULONG(a < b ? b : a);
        Item        low = GetAtIndex(lo);
        Item        high = GetAtIndex(hi);
        if (low == nullptr || high == nullptr)
            return;
        // Both stay alive while they are out of the list.
        CQuorPtr holdLow(low);
        CQuorPtr holdHigh(high);
        DeleteAt(hi);
        DeleteAt(lo);
        InsertAt(lo, high);
        InsertAt(hi, low);
        restoreCurrent(saved == NullPos() ? ulITEM_NOT_FOUND : ULONG(saved));
    }
    void SwapPos(SeqPos a, SeqPos b) { SwapAtPos(a, b); }

    // Elements are the same item when they have the same object ID.
    Boolean IsEqualItem(const Item& a, const Item& b) const override
    {
        return a != nullptr && b != nullptr && a->getID() == b->getID();
    }
    Boolean IsGreaterItem(const Item& a, const Item& b) const override
    {
        if constexpr (requires { a->IsGreaterThan(*b); })
            return a != nullptr && b != nullptr && a->IsGreaterThan(*b);
        else
            return FALSE;
    }

    // The owner's record operations.
    CQuorPartRef&       GetPartRef() { return m_partList; }
    const CQuorPartRef& GetPartRef() const { return m_partList; }

private:
    CQuorDatabase* database() const { return m_pOwner ? m_pOwner->getDatabase() : nullptr; }
    void           restoreCurrent(ULONG saved)
    {
        if (saved != ulITEM_NOT_FOUND && saved < GetCount() && !IsEmpty())
            GoTo(saved);
        else
            ClearCurr();
    }
    Boolean insertNextTo(const Item& item, Boolean after)
    {
        if (item == nullptr || !m_pIterator)
            return FALSE;
        const Boolean hadCurrent = HaveCurr();
        {
            DbScopeCLASS scope(database());
            if (hadCurrent)
                m_pIterator->insertAt(item, !after);
            else
                m_partList.insertAt(m_partList.getListCount(), item);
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
    mutable Item                       m_item = nullptr;
};
