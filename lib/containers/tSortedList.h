#pragma once

#include "lib/containers/tLinkedList.h"

// A linked list that keeps its items in order, ascending or descending, by
// placing every new item itself: every insertion is an ordered insertion,
// SwapAtPos and Sort do nothing. With references refused (the default) the
// writable accessors answer a spare item of this list, reset to the default
// value at each hand-out, so a write never reaches an item. Deletable through
// its own type's pointer. One thread at a time.
template <typename T>
class tSortedList : public tLinkedList<T> {
public:
    explicit tSortedList(Boolean bAllowRef = FALSE, ULONG ulOrder = Sort_OrderAscending)
        : m_bAllowRef(bAllowRef), m_ulOrder(ulOrder)
    {
    }
    tSortedList(const tSortedList& other) : Base(), m_bAllowRef(other.m_bAllowRef), m_ulOrder(other.m_ulOrder)
    {
        *this += other;
    }
    virtual ~tSortedList()
    {
        while (!this->IsEmpty())
            this->DeleteLast();
    }

    // From another sorted list: takes its settings and its items.
    tSortedList& operator=(const tSortedList& other);
    // From any sequence: keeps this list's settings and places each item.
    using tOrderedSeq<T>::operator=;

    Boolean Test() override { return qfSortedListSelfTest(); }

    Boolean AllowsRef() const { return m_bAllowRef; }
    ULONG   GetOrder() const { return m_ulOrder; }

    // Ordered insertion. Ascending: an item greater than or equal to the last
    // goes last; otherwise before the first item it is not greater than.
    // Descending: an item the last is greater than goes last; otherwise before
    // the first item that is not greater than it. The new item is current.
    Boolean Add(const T& item) override;

    Boolean InsertFirst(const T& item) override { return this->Add(item); }
    Boolean InsertLast(const T& item) override { return this->Add(item); }
    Boolean InsertAfterCurr(const T& item) override { return this->Add(item); }
    Boolean InsertBeforeCurr(const T& item) override { return this->Add(item); }
    Boolean InsertAt(ULONG /*ulIndex*/, const T& item) override { return this->Add(item); }

    T& GetFirstRef() override { return m_bAllowRef ? Base::GetFirstRef() : m_Spare(); }
    T& GetLastRef() override { return m_bAllowRef ? Base::GetLastRef() : m_Spare(); }
    T& GetNextRef() override { return m_bAllowRef ? Base::GetNextRef() : m_Spare(); }
    T& GetPrevRef() override { return m_bAllowRef ? Base::GetPrevRef() : m_Spare(); }
    T& GetCurrRef() override { return m_bAllowRef ? Base::GetCurrRef() : m_Spare(); }
    T& GetAtRef(ULONG ulIndex) override { return m_bAllowRef ? Base::GetAtRef(ulIndex) : m_Spare(); }
    T& GetAtPosRef(SeqPos pos) override { return m_bAllowRef ? Base::GetAtPosRef(pos) : m_Spare(); }
    T& PeekAtRef(ULONG ulIndex) override { return m_bAllowRef ? Base::PeekAtRef(ulIndex) : m_Spare(); }

    void SwapAtPos(SeqPos, SeqPos) override {}
    void Sort(ULONG = Sort_OrderAscending) override {}

    // Takes every item of the other list, which ends empty. When both lists
    // share the order and the other's items all belong after this list's,
    // its nodes are spliced on in constant time; otherwise each item is
    // placed by Add. Nothing moves when the other is empty or equal to this.
    tSortedList& MoveAllFrom(tSortedList& other);

    friend tSortedList operator+(const tSortedList& a, const tOrderedSeq<T>& b)
    {
        tSortedList sum(a);
        sum += b;
        return sum;
    }

private:
    using Base = tLinkedList<T>;

    T& m_Spare()
    {
        m_spare = T();
        return m_spare;
    }

    Boolean m_bAllowRef;
    ULONG   m_ulOrder;
    T       m_spare{};
};

template <typename T>
tSortedList<T>& tSortedList<T>::operator=(const tSortedList& other)
{
    if (&other != this) {
        m_bAllowRef = other.m_bAllowRef;
        m_ulOrder = other.m_ulOrder;
        this->DeleteAll();
        *this += other;
    }
    return *this;
}

template <typename T>
Boolean tSortedList<T>::Add(const T& item)
{
    NodeListCLASS& nodes = this->m_Nodes();
    if (nodes.IsEmpty())
        return this->m_Insert(item, [&nodes](SeqWord w) { return nodes.Prepend(w); });
    LinkCLASS* pTail = nodes.GetTail();
    const T&   last = this->GetItemValue(&pTail->Data());
    const bool bAscending = m_ulOrder == Sort_OrderAscending;
    if (bAscending ? (this->IsGreaterItem(item, last) || this->IsEqualItem(item, last))
                   : this->IsGreaterItem(last, item))
        return this->m_Insert(item, [&nodes](SeqWord w) { return nodes.Append(w); });
    LinkCLASS* pNode = nodes.GetHead();
    while (pNode != pTail) {
        const T& curr = this->GetItemValue(&pNode->Data());
        if (!(bAscending ? this->IsGreaterItem(item, curr) : this->IsGreaterItem(curr, item)))
            break;
        pNode = pNode->Next();
    }
    nodes.SetCurrNode(pNode);
    return this->m_Insert(item, [&nodes](SeqWord w) { return nodes.InsertBeforeCurr(w); });
}

template <typename T>
tSortedList<T>& tSortedList<T>::MoveAllFrom(tSortedList& other)
{
    if (other.IsEmpty() || other == *this)
        return *this;
    Boolean bSplice = (m_ulOrder == Sort_OrderAscending) == (other.m_ulOrder == Sort_OrderAscending);
    if (bSplice && !this->IsEmpty()) {
        const T& last = this->GetItemValue(&this->m_Nodes().GetTail()->Data());
        const T& first = other.GetItemValue(&other.m_Nodes().GetHead()->Data());
        bSplice = m_ulOrder == Sort_OrderAscending ? !this->IsGreaterItem(last, first)
                                                   : (this->IsGreaterItem(last, first) || this->IsEqualItem(last, first));
    }
    if (bSplice) {
        Base::MoveAllFrom(other);
        return *this;
    }
    for (SeqPos pos = other.GetFirstPos(); pos != other.NullPos(); pos = other.GetNextPos(pos))
        if (!this->InsertLast(other.GetAtPos(pos)))
            break;
    other.DeleteAll();
    return *this;
}
