#pragma once

#include <cstring>
#include <new>

#include "lib/containers/NodeListCLASS.h"
#include "lib/containers/SelfTests.h"
#include "lib/containers/tOrderedSeq.h"
#include "lib/core/AssertFailed.h"

// The doubly linked sequence: one node per item in its node list. Positions
// are node addresses (null position 0). Items of word types live in the
// node's data word; any other type is kept as the list's own heap copy,
// made on insertion and destroyed exactly once when the item leaves the list.
// The list never owns what a stored pointer points to. Destroyed through its
// own type (no virtual destructor). One thread at a time.
template <typename T>
class tLinkedList : public tOrderedSeq<T> {
public:
    tLinkedList() = default;
    tLinkedList(const tLinkedList& other) : tOrderedSeq<T>() { *this += other; }
    ~tLinkedList() { m_FreeAll(); }

    tLinkedList& operator=(const tLinkedList& other)
    {
        tOrderedSeq<T>::operator=(other);
        return *this;
    }
    using tOrderedSeq<T>::operator=;

    Boolean Test() override { return qfLinkedListSelfTest(); }

    Boolean IsEmpty() const override { return m_nodes.IsEmpty(); }
    ULONG   GetCount() const override { return m_nodes.GetCount(); }
    Boolean Add(const T& item) override { return this->InsertLast(item); }
    Boolean DeleteAll() override;

    SeqWord  CopyItem(const T& item) override;
    void     FreeItem(SeqWord word) override;
    const T& GetItemValue(const SeqWord* pWord) const override;
    T&       GetItemRef(SeqWord* pWord) override;

    Boolean HaveCurr() const override { return m_nodes.HaveCurr(); }
    void    GoFirst() override { m_nodes.GoFirst(); }
    void    GoLast() override { m_nodes.GoLast(); }
    Boolean GoNext() override { return m_nodes.GoNext() != nullptr; }
    Boolean GoPrev() override { return m_nodes.GoPrev() != nullptr; }
    Boolean GoTo(ULONG ulIndex) override { return m_nodes.GoTo(ulIndex) != nullptr; }

    const T& GetCurr() const override { return m_Value(m_nodes.GetCurrNode()); }
    T&       GetCurrRef() override { return m_Ref(m_nodes.GetCurrNode()); }
    ULONG    GetCurrIndex() const override { return m_nodes.GetCurrIndex(); }

    Boolean InsertFirst(const T& item) override
    {
        return m_Insert(item, [this](SeqWord w) { return m_nodes.Prepend(w); });
    }
    Boolean InsertLast(const T& item) override
    {
        return m_Insert(item, [this](SeqWord w) { return m_nodes.Append(w); });
    }
    Boolean InsertAfterCurr(const T& item) override
    {
        if (!m_nodes.HaveCurr())
            return FALSE;
        return m_Insert(item, [this](SeqWord w) { return m_nodes.InsertAfterCurr(w); });
    }
    Boolean InsertBeforeCurr(const T& item) override
    {
        if (!m_nodes.HaveCurr())
            return FALSE;
        return m_Insert(item, [this](SeqWord w) { return m_nodes.InsertBeforeCurr(w); });
    }
    Boolean InsertAt(ULONG ulIndex, const T& item) override
    {
        return m_Insert(item, [this, ulIndex](SeqWord w) { return m_nodes.InsertAt(ulIndex, w); });
    }

    Boolean DeleteFirst() override { return m_DeleteNode(m_nodes.GetHead()); }
    Boolean DeleteLast() override { return m_DeleteNode(m_nodes.GetTail()); }
    Boolean DeleteCurr() override { return m_DeleteNode(m_nodes.GetCurrNode()); }
    Boolean DeleteAt(ULONG ulIndex) override { return m_DeleteNode(m_nodes.GetNodeAt(ulIndex)); }

    SeqPos NullPos() const override { return 0; }
    SeqPos GetFirstPos() const override { return m_Pos(m_nodes.GetHead()); }
    SeqPos GetLastPos() const override { return m_Pos(m_nodes.GetTail()); }
    SeqPos GetCurrPos() const override { return m_Pos(m_nodes.GetCurrNode()); }
    SeqPos GetNextPos(SeqPos pos) const override { return m_Pos(NodeListCLASS::GetNextNode(m_Node(pos))); }
    SeqPos GetPrevPos(SeqPos pos) const override { return m_Pos(NodeListCLASS::GetPrevNode(m_Node(pos))); }

    const T& GetAtPos(SeqPos pos) const override { return m_Value(m_Node(pos)); }
    T&       GetAtPosRef(SeqPos pos) override { return m_Ref(m_Node(pos)); }
    const T& PeekAt(ULONG ulIndex) const override { return m_Value(m_nodes.GetNodeAt(ulIndex)); }
    T&       PeekAtRef(ULONG ulIndex) override { return m_Ref(m_nodes.GetNodeAt(ulIndex)); }

    // Exchanges the two nodes' data words: no item is copied and no hook runs.
    void SwapAtPos(SeqPos pos1, SeqPos pos2) override { NodeListCLASS::SwapData(m_Node(pos1), m_Node(pos2)); }
    // A position of another list is reported and leaves no current item.
    void SetCurrPos(SeqPos pos) override;

    // Deletes the item at a position of this list; answers the position that
    // followed it. A position of another list is reported and deletes nothing.
    SeqPos DeleteAtPos(SeqPos pos) override;

    // Moves every item of the other list onto the end of this one by
    // relinking its nodes; nothing is copied or freed.
    void MoveAllFrom(tLinkedList& other) { m_nodes.MoveAllFrom(other.m_nodes); }

    friend tLinkedList operator+(const tLinkedList& a, const tOrderedSeq<T>& b)
    {
        tLinkedList sum(a);
        sum += b;
        return sum;
    }

protected:
    NodeListCLASS&       m_Nodes() { return m_nodes; }
    const NodeListCLASS& m_Nodes() const { return m_nodes; }

    // Stores a copy of the item in a node made by pfnLink; on a failed
    // allocation the list is unchanged and the copy freed again.
    template <typename F>
    Boolean m_Insert(const T& item, F pfnLink);

    static LinkCLASS* m_Node(SeqPos pos) { return reinterpret_cast<LinkCLASS*>(pos); }
    static SeqPos     m_Pos(LinkCLASS* pNode) { return reinterpret_cast<SeqPos>(pNode); }

    const T& m_Value(LinkCLASS* pNode) const
    {
        if (!pNode)
            return m_Missing();
        return this->GetItemValue(&pNode->Data());
    }
    T& m_Ref(LinkCLASS* pNode)
    {
        if (!pNode)
            return m_Missing();
        return this->GetItemRef(&pNode->Data());
    }

    // What a read of an item that does not exist answers: a default element
    // of this list's own, after a report.
    T& m_Missing() const
    {
        AssertFailed("the item read exists", __FILE__, __LINE__);
        m_scratch = T();
        return m_scratch;
    }

private:
    using Item = tSeqItem<T>;

    Boolean m_DeleteNode(LinkCLASS* pNode);

    void m_FreeAll();

    NodeListCLASS m_nodes;
    mutable T     m_scratch{};
};

template <typename T>
Boolean tLinkedList<T>::DeleteAll()
{
    Boolean bWasFull = !m_nodes.IsEmpty();
    while (!m_nodes.IsEmpty())
        this->DeleteLast();
    return bWasFull;
}

template <typename T>
SeqWord tLinkedList<T>::CopyItem(const T& item)
{
    if constexpr (Item::bWORD_STORAGE) {
        SeqWord word = 0;
        std::memcpy(&word, &item, sizeof(T));  // NOLINT(bugprone-sizeof-expression): pointers are stored as words
        return word;
    } else {
        // The list's own copy, of exactly type T; 0 when no memory is left.
        static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);
        void* pMemory = ::operator new(sizeof(T), std::nothrow);
        if (!pMemory)
            return 0;
        try {
            return reinterpret_cast<SeqWord>(::new (pMemory) T(item));
        } catch (...) {
            ::operator delete(pMemory);
            throw;
        }
    }
}

template <typename T>
void tLinkedList<T>::FreeItem(SeqWord word)
{
    if constexpr (!Item::bWORD_STORAGE) {
        if (T* pItem = reinterpret_cast<T*>(word)) {
            pItem->T::~T();  // the copy is exactly a T: no virtual call needed
            ::operator delete(pItem);
        }
    }
}

template <typename T>
const T& tLinkedList<T>::GetItemValue(const SeqWord* pWord) const
{
    if constexpr (Item::bWORD_STORAGE)
        return *reinterpret_cast<const T*>(pWord);
    else
        return *reinterpret_cast<const T*>(*pWord);
}

template <typename T>
T& tLinkedList<T>::GetItemRef(SeqWord* pWord)
{
    if constexpr (Item::bWORD_STORAGE)
        return *reinterpret_cast<T*>(pWord);
    else
        return *reinterpret_cast<T*>(*pWord);
}

template <typename T>
void tLinkedList<T>::SetCurrPos(SeqPos pos)
{
    LinkCLASS* pNode = m_Node(pos);
    if (pNode && !m_nodes.Owns(pNode)) {
        AssertFailed("the position is one of this list's", __FILE__, __LINE__);
        pNode = nullptr;
    }
    m_nodes.SetCurrNode(pNode);
}

template <typename T>
SeqPos tLinkedList<T>::DeleteAtPos(SeqPos pos)
{
    LinkCLASS* pNode = m_Node(pos);
    if (!pNode)
        return 0;
    if (!m_nodes.Owns(pNode)) {
        AssertFailed("the position is one of this list's", __FILE__, __LINE__);
        return 0;
    }
    this->FreeItem(pNode->Data());
    return m_Pos(m_nodes.DeleteNode(pNode));
}

template <typename T>
template <typename F>
Boolean tLinkedList<T>::m_Insert(const T& item, F pfnLink)
{
    SeqWord word = this->CopyItem(item);
    if constexpr (!Item::bWORD_STORAGE)
        if (word == 0)
            return FALSE;
    if (!pfnLink(word)) {
        this->FreeItem(word);
        return FALSE;
    }
    return TRUE;
}

template <typename T>
Boolean tLinkedList<T>::m_DeleteNode(LinkCLASS* pNode)
{
    if (!pNode)
        return FALSE;
    this->FreeItem(pNode->Data());
    m_nodes.DeleteNode(pNode);
    return TRUE;
}

template <typename T>
void tLinkedList<T>::m_FreeAll()
{
    while (LinkCLASS* pTail = m_nodes.GetTail()) {
        FreeItem(pTail->Data());
        m_nodes.DeleteNode(pTail);
    }
}
