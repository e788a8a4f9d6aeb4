#pragma once

#include <cstddef>
#include <new>

#include "lib/containers/tArray.h"

// An array that owns its slots on the heap and enlarges them when an index
// needs room. Grow blocks: 0 never grows, ulDEFAULT_GROW grows by count/8
// held between 4 and 1024, any other value by that many slots; a growth
// reaches at least the needed capacity. A full array that cannot grow
// refuses every insertion (nothing is dropped). Slots are value-initialised;
// SetCapacity may shrink (items past the new capacity are dropped).
template <typename T>
class tDynArray : public tArray<T> {
public:
    // The most slots a growable array takes; a request beyond it (an index
    // gone wrong) is refused instead of exhausting memory.
    static constexpr ULONG ulMAX_CAPACITY = 1u << 24;

    tDynArray(ULONG ulCapacity, ULONG ulCount, ULONG ulGrowBlocks)
        : tDynArray(m_NewSlots(ulCapacity), ulCapacity, ulCount, ulGrowBlocks)
    {
    }
    // A copy of the other's items in storage of its capacity; the grow
    // blocks are the argument's, not the other's.
    tDynArray(const tDynArray& other, ULONG ulGrowBlocks = ulDEFAULT_GROW)
        : tDynArray(other.GetCapacity(), 0, ulGrowBlocks)
    {
        *this += other;
    }
    ~tDynArray() override { delete[] this->GetBufferPtr(); }

    tDynArray& operator=(const tDynArray& other)
    {
        tOrderedSeq<T>::operator=(other);
        return *this;
    }
    using tOrderedSeq<T>::operator=;

    Boolean Test() override { return qfDynArraySelfTest(); }

    Boolean IsGrowable() const override { return m_ulGrowBlocks != 0; }

    // Replaces the slots by n new ones holding the first min(n, count) items;
    // the current index survives when it is below that. FALSE for the
    // present capacity or when the slots cannot be allocated.
    Boolean SetCapacity(ULONG ulCapacity) override;

    Boolean GoTo(ULONG ulIndex) override;

    Boolean InsertAt(ULONG ulIndex, const T& item) override;

    T& PeekAtRef(ULONG ulIndex) override
    {
        if (ulIndex >= this->GetCapacity())
            m_MakeRoom(ulIndex);
        return tArray<T>::PeekAtRef(ulIndex);
    }

    // Makes the slots hold at least ulNeeded items by the growth rule.
    Boolean Grow(ULONG ulNeeded)
    {
        if (ulNeeded <= this->GetCapacity())
            return TRUE;
        return m_MakeRoom(ulNeeded - 1);
    }

    ULONG GetGrowBlocks() const { return m_ulGrowBlocks; }
    void  SetGrowBlocks(ULONG ulGrowBlocks) { m_ulGrowBlocks = ulGrowBlocks; }

    friend tDynArray operator+(const tDynArray& a, const tOrderedSeq<T>& b)
    {
        tDynArray sum(a);
        sum += b;
        return sum;
    }

private:
    tDynArray(T* pSlots, ULONG ulCapacity, ULONG ulCount, ULONG ulGrowBlocks)
        : tArray<T>(pSlots, ulCount, ulCapacity), m_ulGrowBlocks(ulGrowBlocks)
    {
        if (this->GetBufferPtr() != pSlots)
            delete[] pSlots;  // refused by the array: no slots after all
    }

    // Null when n slots cannot be allocated.
    static T* m_NewSlots(ULONG ulCapacity)
    {
        // T may be a pointer type: the size of the slot is meant.
        if (ulCapacity == 0 || ulCapacity > ulMAX_CAPACITY ||
            ulCapacity > PTRDIFF_MAX / sizeof(T))  // NOLINT(bugprone-sizeof-expression)
            return nullptr;
        return new (std::nothrow) T[ulCapacity]();
    }

    // Room for the index ulIndex: TRUE when the capacity now exceeds it.
    Boolean m_MakeRoom(ULONG ulIndex);

    ULONG m_ulGrowBlocks;
};

template <typename T>
Boolean tDynArray<T>::SetCapacity(ULONG ulCapacity)
{
    if (ulCapacity == this->GetCapacity())
        return FALSE;
    T* pNew = m_NewSlots(ulCapacity);
    if (!pNew)
        return FALSE;
    T*    pOld = this->GetBufferPtr();
    ULONG ulKept = ulCapacity < this->GetCount() ? ulCapacity : this->GetCount();
    for (ULONG i = 0; i < ulKept; ++i)
        pNew[i] = pOld[i];
    ULONG ulCurr = this->GetCurrIndex();
    this->m_Adopt(pNew, ulCapacity, ulKept, ulCurr);
    delete[] pOld;
    return TRUE;
}

template <typename T>
Boolean tDynArray<T>::GoTo(ULONG ulIndex)
{
    if (ulIndex >= this->GetCapacity() && !m_MakeRoom(ulIndex)) {
        this->m_ClearCurr();
        return FALSE;
    }
    return tArray<T>::GoTo(ulIndex);
}

template <typename T>
Boolean tDynArray<T>::InsertAt(ULONG ulIndex, const T& item)
{
    if (this->m_Holds(item) && (ulIndex >= this->GetCapacity() || this->GetCount() == this->GetCapacity())) {
        const T copy(item);  // growing frees the slots the item lies in
        return InsertAt(ulIndex, copy);
    }
    ULONG ulCapacity = this->GetCapacity();
    if (ulIndex >= ulCapacity) {
        if (!m_MakeRoom(ulIndex))
            return FALSE;
    } else if (this->GetCount() == ulCapacity) {
        if (!m_MakeRoom(ulCapacity))
            return FALSE;
    }
    return tArray<T>::InsertAt(ulIndex, item);
}

template <typename T>
Boolean tDynArray<T>::m_MakeRoom(ULONG ulIndex)
{
    if (m_ulGrowBlocks == 0 || ulIndex >= ulMAX_CAPACITY)
        return FALSE;
    ULLONG ullStep = m_ulGrowBlocks;
    if (m_ulGrowBlocks == ulDEFAULT_GROW) {
        ullStep = this->GetCount() / 8;
        ullStep = ullStep < 4 ? 4 : (ullStep > 1024 ? 1024 : ullStep);
    }
    ULLONG ullCapacity = ULLONG{this->GetCapacity()} + ullStep;
    if (ullCapacity < ULLONG{ulIndex} + 1)
        ullCapacity = ULLONG{ulIndex} + 1;
    if (ullCapacity > ulMAX_CAPACITY)
        ullCapacity = ulMAX_CAPACITY;
    this->SetCapacity(static_cast<ULONG>(ullCapacity));
    return ulIndex < this->GetCapacity();
}
