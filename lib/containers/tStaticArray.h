#pragma once

#include "lib/containers/tArray.h"

// An array whose N slots lie inside the object: it never allocates and its
// capacity is N for life. Slots are value-initialised when it is built; it
// deletes its items from the last before its slots are destroyed. Copies are
// made item by item (a copy of a longer sequence keeps the first N).
template <typename T, ULONG N>
class tStaticArray : public tArray<T> {
    static_assert(N > 0, "a fixed array holds at least one slot");

public:
    // The first ulCount slots (at most N) are taken as items.
    explicit tStaticArray(ULONG ulCount = 0) : tArray<T>(m_aItems, ulCount < N ? ulCount : N, N) {}
    tStaticArray(const tStaticArray& other) : tArray<T>(m_aItems, 0, N) { *this += other; }
    ~tStaticArray() override
    {
        while (!this->IsEmpty())
            this->DeleteAt(this->GetLastIndex());
    }

    tStaticArray& operator=(const tStaticArray& other)
    {
        tOrderedSeq<T>::operator=(other);
        return *this;
    }
    using tOrderedSeq<T>::operator=;

    Boolean Test() override { return qfStaticArraySelfTest(); }

    // A copy of a followed by b's items while they fit.
    friend tStaticArray operator+(const tStaticArray& a, const tOrderedSeq<T>& b)
    {
        tStaticArray sum(a);
        sum += b;
        return sum;
    }

private:
    T m_aItems[N]{};
};
