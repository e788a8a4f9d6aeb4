#pragma once

#include "lib/containers/SelfTests.h"
#include "lib/containers/SeqIndexCLASS.h"
#include "lib/containers/tOrderedSeq.h"
#include "lib/core/AssertFailed.h"

// The array sequence over a block of slots its owner supplies and keeps: the
// array only assigns to slots, never allocates, frees or enlarges them.
// Positions are indices (null position all bits set). An insertion below the
// count of a full array drops the last item and succeeds; one at or past the
// capacity is refused. A vacated slot receives T(). Nothing outside the
// slots is ever read or written: an index at or past the capacity reports to
// AssertFailed and reaches a scratch element instead. One thread at a time.
template <typename T>
class tArray : public tOrderedSeq<T> {
public:
    // Adopts the block when it is not null, the capacity is above 0 and the
    // count is at most the capacity; otherwise the array has no slots.
    tArray(T* pData, ULONG ulCount, ULONG ulCapacity);
    virtual ~tArray() = default;
    tArray(const tArray&) = delete;

    tArray& operator=(const tArray& other)
    {
        tOrderedSeq<T>::operator=(other);
        return *this;
    }
    using tOrderedSeq<T>::operator=;

    Boolean Test() override { return qfArraySelfTest(); }

    Boolean IsEmpty() const override { return m_cursor.IsEmpty(); }
    Boolean IsFull() const override { return this->IsGrowable() ? FALSE : m_cursor.GetCount() == m_ulCapacity; }
    ULONG   GetCount() const override { return m_cursor.GetCount(); }
    Boolean IsGrowable() const override { return FALSE; }
    ULONG   GetCapacity() const override { return m_ulCapacity; }
    Boolean Add(const T& item) override { return this->InsertLast(item); }
    Boolean DeleteAll() override;

    Boolean HaveCurr() const override { return m_cursor.HaveCurr(); }
    void    GoFirst() override { m_cursor.GoFirst(); }
    void    GoLast() override { m_cursor.GoLast(); }
    Boolean GoNext() override
    {
        m_cursor.GoNext();
        return m_cursor.HaveCurr();
    }
    Boolean GoPrev() override
    {
        m_cursor.GoPrev();
        return m_cursor.HaveCurr();
    }
    Boolean GoTo(ULONG ulIndex) override
    {
        m_cursor.SetCurr(ulIndex);
        return m_cursor.HaveCurr();
    }

    const T& GetCurr() const override { return PeekAt(m_cursor.GetCurrIndex()); }
    T&       GetCurrRef() override
    {
        if (!m_cursor.HaveCurr())
            return m_Missing();
        return m_pData[m_cursor.GetCurrIndex()];
    }

    // The slot's reference (extending the count to the index), then the
    // index becomes current.
    T& GetAtRef(ULONG ulIndex) override
    {
        T& item = this->PeekAtRef(ulIndex);
        this->GoTo(ulIndex);
        return item;
    }

    ULONG GetCurrIndex() const override { return m_cursor.GetCurrIndex(); }

    Boolean InsertFirst(const T& item) override { return this->InsertAt(0, item); }
    Boolean InsertLast(const T& item) override { return this->InsertAt(m_cursor.GetCount(), item); }
    Boolean InsertAfterCurr(const T& item) override
    {
        if (!m_cursor.HaveCurr())
            return FALSE;
        return this->InsertAt(m_cursor.GetCurrIndex() + 1, item);
    }
    Boolean InsertBeforeCurr(const T& item) override
    {
        if (!m_cursor.HaveCurr())
            return FALSE;
        return this->InsertAt(m_cursor.GetCurrIndex(), item);
    }

    // At or past the capacity: FALSE. Past the count: the count becomes
    // index + 1 and the slots between keep what they hold. Otherwise the
    // items from the index move up one slot (a full array drops its last).
    Boolean InsertAt(ULONG ulIndex, const T& item) override;

    Boolean DeleteFirst() override { return this->DeleteAt(0); }
    Boolean DeleteLast() override { return this->DeleteAt(m_cursor.GetLastIndex()); }
    Boolean DeleteCurr() override
    {
        if (!m_cursor.HaveCurr())
            return FALSE;
        return this->DeleteAt(m_cursor.GetCurrIndex());
    }

    // Closes the gap; the vacated last slot receives T(). The current item
    // stays the same item, or there is none when it was deleted.
    Boolean DeleteAt(ULONG ulIndex) override;

    SeqPos NullPos() const override { return ARRAY_NULL_POS; }
    SeqPos GetFirstPos() const override { return m_cursor.GetFirstPos(); }
    SeqPos GetLastPos() const override { return m_cursor.GetLastPos(); }
    SeqPos GetCurrPos() const override { return SeqIndexCLASS::PosOf(m_cursor.GetCurrIndex()); }
    SeqPos GetNextPos(SeqPos pos) const override { return m_cursor.GetNextPos(pos); }
    SeqPos GetPrevPos(SeqPos pos) const override { return m_cursor.GetPrevPos(pos); }

    const T& GetAtPos(SeqPos pos) const override { return PeekAt(SeqIndexCLASS::IndexOf(pos)); }
    T&       GetAtPosRef(SeqPos pos) override { return this->PeekAtRef(SeqIndexCLASS::IndexOf(pos)); }

    // Reads the slot, also past the count; the current item does not move.
    const T& PeekAt(ULONG ulIndex) const override
    {
        if (ulIndex >= m_ulCapacity)
            return m_Missing();
        return m_pData[ulIndex];
    }

    // The slot's reference; an index at or past the count first extends the
    // count to index + 1. The current item does not move.
    T& PeekAtRef(ULONG ulIndex) override;

    void SwapAtPos(SeqPos pos1, SeqPos pos2) override;

    void SetCurrPos(SeqPos pos) override { this->GoTo(SeqIndexCLASS::IndexOf(pos)); }

    // Answers the position again when an item now stands there, else null.
    SeqPos DeleteAtPos(SeqPos pos) override;

    // Adopts items the owner placed in the slots. A count above the capacity
    // is a caller's error: it is reported and held at the capacity.
    void  SetCount(ULONG ulCount);
    ULONG GetLastIndex() const { return m_cursor.GetLastIndex(); }

    // The first slot, for an owner that fills slots directly.
    T* GetBufferPtr() const { return m_pData; }

    // Binary search of an array sorted ascending, by the element type's own
    // == and >: the first equal item that halving meets, or the null position.
    SeqPos  BinaryGetPos(const T& item) const;
    Boolean BinaryFind(const T& item) const { return BinaryGetPos(item) != ARRAY_NULL_POS; }

protected:
    // Replaces the slots (a growable array's new storage) with the given count
    // and current index.
    void m_Adopt(T* pData, ULONG ulCapacity, ULONG ulCount, ULONG ulCurr);

    void m_ClearCurr() { m_cursor.SetCurr(ulITEM_NOT_FOUND); }

    // Whether an item lies in this array's own slots.
    Boolean m_Holds(const T& item) const
    {
        return m_pData && &item >= m_pData && &item < m_pData + m_ulCapacity;
    }

    T& m_Missing() const
    {
        AssertFailed("index below the capacity and an item current", __FILE__, __LINE__);
        m_scratch = T();
        return m_scratch;
    }

private:
    Boolean m_InsertAt(ULONG ulIndex, const T& item);

    SeqIndexCLASS m_cursor;
    T*            m_pData = nullptr;  // not owned by this level
    ULONG         m_ulCapacity = 0;
    mutable T     m_scratch{};
};

template <typename T>
tArray<T>::tArray(T* pData, ULONG ulCount, ULONG ulCapacity)
{
    if (pData && ulCapacity > 0 && ulCount <= ulCapacity) {
        m_pData = pData;
        m_ulCapacity = ulCapacity;
        m_cursor.SetCount(ulCount);
    }
}

template <typename T>
Boolean tArray<T>::DeleteAll()
{
    Boolean bWasFull = !m_cursor.IsEmpty();
    while (!m_cursor.IsEmpty())
        this->DeleteAt(m_cursor.GetLastIndex());
    return bWasFull;
}

template <typename T>
Boolean tArray<T>::InsertAt(ULONG ulIndex, const T& item)
{
    if (ulIndex >= m_ulCapacity)
        return FALSE;
    if (m_Holds(item)) {
        const T copy(item);  // the shift below may overwrite the item
        return m_InsertAt(ulIndex, copy);
    }
    return m_InsertAt(ulIndex, item);
}

template <typename T>
Boolean tArray<T>::DeleteAt(ULONG ulIndex)
{
    ULONG ulCount = m_cursor.GetCount();
    if (ulIndex == ulITEM_NOT_FOUND || ulIndex >= ulCount)
        return FALSE;
    for (ULONG i = ulIndex; i + 1 < ulCount; ++i)
        m_pData[i] = m_pData[i + 1];
    m_pData[ulCount - 1] = T();
    ULONG ulCurr = m_cursor.GetCurrIndex();
    if (ulCurr == ulIndex)
        m_cursor.SetCurr(ulITEM_NOT_FOUND);
    m_cursor.SetCount(ulCount - 1);
    if (ulCurr != ulITEM_NOT_FOUND && ulCurr > ulIndex)
        m_cursor.SetCurr(ulCurr - 1);
    return TRUE;
}

template <typename T>
T& tArray<T>::PeekAtRef(ULONG ulIndex)
{
    if (ulIndex >= m_ulCapacity)
        return m_Missing();
    if (ulIndex >= m_cursor.GetCount())
        m_cursor.SetCount(ulIndex + 1);
    return m_pData[ulIndex];
}

template <typename T>
void tArray<T>::SwapAtPos(SeqPos pos1, SeqPos pos2)
{
    if (pos1 == pos2)
        return;
    ULONG ul1 = SeqIndexCLASS::IndexOf(pos1);
    ULONG ul2 = SeqIndexCLASS::IndexOf(pos2);
    if (ul1 >= m_ulCapacity || ul2 >= m_ulCapacity) {
        m_Missing();
        return;
    }
    T item(m_pData[ul1]);
    m_pData[ul1] = m_pData[ul2];
    m_pData[ul2] = item;
}

template <typename T>
SeqPos tArray<T>::DeleteAtPos(SeqPos pos)
{
    ULONG ulIndex = SeqIndexCLASS::IndexOf(pos);
    if (!this->DeleteAt(ulIndex) || ulIndex >= m_cursor.GetCount())
        return ARRAY_NULL_POS;
    return pos;
}

template <typename T>
void tArray<T>::SetCount(ULONG ulCount)
{
    if (ulCount > m_ulCapacity) {
        AssertFailed("ulCount <= GetCapacity()", __FILE__, __LINE__);
        ulCount = m_ulCapacity;
    }
    m_cursor.SetCount(ulCount);
}

template <typename T>
SeqPos tArray<T>::BinaryGetPos(const T& item) const
{
    using Item = tSeqItem<T>;
    if (m_cursor.IsEmpty())
        return ARRAY_NULL_POS;
    ULONG ulFirst = 0;
    ULONG ulLast = m_cursor.GetCount() - 1;
    if (Item::IsGreater(m_pData[ulFirst], item) || Item::IsGreater(item, m_pData[ulLast]))
        return ARRAY_NULL_POS;
    while (ulFirst != ulITEM_NOT_FOUND && ulFirst <= ulLast) {
        ULONG ulMid = ulFirst + (ulLast - ulFirst) / 2;
        if (Item::IsEqual(item, m_pData[ulMid]))
            return ulMid;
        if (Item::IsGreater(item, m_pData[ulMid])) {
            ulFirst = SeqIndexCLASS::IndexOf(m_cursor.GetNextPos(ulMid));
        } else {
            if (ulLast == ulFirst)
                break;
            ulLast = ulMid;
        }
    }
    return ARRAY_NULL_POS;
}

template <typename T>
void tArray<T>::m_Adopt(T* pData, ULONG ulCapacity, ULONG ulCount, ULONG ulCurr)
{
    m_pData = pData;
    m_ulCapacity = ulCapacity;
    m_cursor.SetCurr(ulITEM_NOT_FOUND);
    m_cursor.SetCount(ulCount);
    m_cursor.SetCurr(ulCurr);
}

template <typename T>
Boolean tArray<T>::m_InsertAt(ULONG ulIndex, const T& item)
{
    ULONG ulCount = m_cursor.GetCount();
    if (ulIndex >= ulCount) {
        m_cursor.SetCount(ulIndex + 1);
    } else {
        if (ulCount < m_ulCapacity)
            m_cursor.SetCount(++ulCount);
        for (ULONG i = ulCount - 1; i > ulIndex; --i)
            m_pData[i] = m_pData[i - 1];
    }
    m_pData[ulIndex] = item;
    m_cursor.SetCurr(ulIndex);
    return TRUE;
}
