#pragma once

#include <vector>

#include "lib/containers/tCollection.h"

// The ordered-sequence interface: items reached by index, by position and
// through one current item. Every derived operation below calls the
// primitives through the operation table, so a container's own primitives
// (a sorted list's Add, an array's PeekAtRef) govern them all.
//
// A reference answered for an item stays usable until the sequence changes.
// Reading an item that does not exist (no current item, a null or foreign
// position, an index outside the storage) reports to AssertFailed and answers
// a scratch element; nothing outside the storage is touched.
template <typename T>
class tOrderedSeq : public tCollection<T> {
public:
    using tCollection<T>::Test;

    // The behaviour every sequence must show, checked on s (room for 100
    // items) with c (room for 50) as a second sequence and a[0..9] as ten
    // distinct ascending samples. Each failed check goes to AssertFailed;
    // answers TRUE. Defined in tOrderedSeqTest.h.
    static Boolean Test(tOrderedSeq* s, tOrderedSeq* c, const T* a);

    // Index access: the writable form moves the current item, the read-only
    // form does not.
    virtual T&       operator[](ULONG ulIndex) { return GetAtRef(ulIndex); }
    virtual const T& operator[](ULONG ulIndex) const { return PeekAt(ulIndex); }

    // Postfix forms answer the item that was current before the step.
    virtual const T& operator++(int)
    {
        const T& item = GetCurr();
        GoNext();
        return item;
    }
    virtual void     operator++() { GoNext(); }
    virtual const T& operator--(int)
    {
        const T& item = GetCurr();
        GoPrev();
        return item;
    }
    virtual void operator--() { GoPrev(); }

    // Replaces every item by copies of the other's items (nothing when the
    // other is this sequence). A refused insertion ends the copy.
    virtual tOrderedSeq& operator=(const tOrderedSeq& other);

    // Appends copies of the other's items in its order, stopping at the first
    // refused insertion. Appending a sequence to itself appends each item that
    // was there before the call once.
    virtual tOrderedSeq& operator+=(const tOrderedSeq& other);

    virtual Boolean HaveCurr() const = 0;
    virtual void    GoFirst() = 0;
    virtual void    GoLast() = 0;
    virtual Boolean GoNext() = 0;  // TRUE while an item is current afterwards
    virtual Boolean GoPrev() = 0;
    virtual Boolean GoTo(ULONG ulIndex) = 0;

    virtual const T& GetFirst()
    {
        GoFirst();
        return GetCurr();
    }
    virtual T& GetFirstRef()
    {
        GoFirst();
        return GetCurrRef();
    }
    virtual const T& GetLast()
    {
        GoLast();
        return GetCurr();
    }
    virtual T& GetLastRef()
    {
        GoLast();
        return GetCurrRef();
    }
    virtual const T& GetNext()
    {
        GoNext();
        return GetCurr();
    }
    virtual T& GetNextRef()
    {
        GoNext();
        return GetCurrRef();
    }
    virtual const T& GetPrev()
    {
        GoPrev();
        return GetCurr();
    }
    virtual T& GetPrevRef()
    {
        GoPrev();
        return GetCurrRef();
    }

    virtual const T& GetCurr() const = 0;
    virtual T&       GetCurrRef() = 0;

    virtual const T& GetAt(ULONG ulIndex)
    {
        GoTo(ulIndex);
        return GetCurr();
    }
    virtual T& GetAtRef(ULONG ulIndex)
    {
        GoTo(ulIndex);
        return GetCurrRef();
    }

    virtual ULONG GetCurrIndex() const = 0;

    virtual Boolean InsertFirst(const T& item) = 0;
    virtual Boolean InsertLast(const T& item) = 0;
    virtual Boolean InsertAfterCurr(const T& item) = 0;
    virtual Boolean InsertBeforeCurr(const T& item) = 0;
    virtual Boolean InsertAt(ULONG ulIndex, const T& item) = 0;

    virtual Boolean DeleteFirst() = 0;
    virtual Boolean DeleteLast() = 0;
    virtual Boolean DeleteCurr() = 0;

    // Deletes the current item and makes its successor current (none after
    // the last); FALSE without a current item.
    virtual Boolean DeleteCurrToNext();
    virtual Boolean DeleteCurrToPrev();

    virtual Boolean DeleteAt(ULONG ulIndex) = 0;

    virtual SeqPos   NullPos() const = 0;
    virtual SeqPos   GetFirstPos() const = 0;
    virtual SeqPos   GetLastPos() const = 0;
    virtual SeqPos   GetCurrPos() const = 0;
    virtual SeqPos   GetNextPos(SeqPos pos) const = 0;
    virtual SeqPos   GetPrevPos(SeqPos pos) const = 0;
    virtual const T& GetAtPos(SeqPos pos) const = 0;
    virtual T&       GetAtPosRef(SeqPos pos) = 0;
    virtual const T& PeekAt(ULONG ulIndex) const = 0;
    virtual T&       PeekAtRef(ULONG ulIndex) = 0;
    virtual void     SwapAtPos(SeqPos pos1, SeqPos pos2) = 0;
    virtual void     SetCurrPos(SeqPos pos) = 0;
    virtual SeqPos   DeleteAtPos(SeqPos pos) = 0;

    // Counts first, then the items pairwise by this sequence's IsEqualItem,
    // each sequence walked by its own positions.
    virtual Boolean operator==(const tOrderedSeq& other) const;

    virtual Boolean Find(const T& item) const { return GetPos(item) != NullPos(); }

    // First position from the front whose item equals the searched one (the
    // searched item is IsEqualItem's first argument).
    virtual SeqPos GetPos(const T& item) const;

    virtual ULONG GetIndex(const T& item) const;

    virtual Boolean Delete(const T& item);

    virtual Boolean DeleteEvery(const T& item);

    // In-place quicksort through positions and SwapAtPos, recursion into the
    // smaller part. A range of up to kSortSmallRange items is partitioned
    // around its last item; a longer one around the median of nine items
    // spread over it. A range still unsorted after twice the base-2
    // logarithm of its count in passes is heap-sorted, so that every input
    // costs O(n log n) comparisons and exchanges. Not stable. The current
    // position is kept.
    virtual void Sort(ULONG ulOrder = Sort_OrderAscending);

    virtual Boolean IsSorted(ULONG ulOrder = Sort_OrderAscending) const;

    virtual Boolean IsEqualItem(const T& a, const T& b) const { return tSeqItem<T>::IsEqual(a, b); }
    virtual Boolean IsGreaterItem(const T& a, const T& b) const { return tSeqItem<T>::IsGreater(a, b); }

    // Sorts the ulCount items from posFirst to posLast (positions of this
    // sequence) in place, as Sort does. The count bounds every walk.
    void SortRange(SeqPos posFirst, SeqPos posLast, ULONG ulCount, ULONG ulOrder);

    // The longest range sorted by partitions around its last item alone.
    static constexpr ULONG kSortSmallRange = 16;

protected:
    tOrderedSeq() = default;
    tOrderedSeq(const tOrderedSeq&) = default;
    ~tOrderedSeq() = default;

private:
    // Whether a belongs before b in the order: ascending, a is not greater;
    // descending, a is greater or equal (equality asked only when needed).
    Boolean m_StaysLeft(const T& a, const T& b, ULONG ulOrder) const
    {
        if (ulOrder == Sort_OrderAscending)
            return !IsGreaterItem(a, b);
        return IsGreaterItem(a, b) || IsEqualItem(a, b);
    }

    // Whether a belongs strictly before b in the order.
    Boolean m_GoesBefore(const T& a, const T& b, ULONG ulOrder) const { return !m_StaysLeft(b, a, ulOrder); }

    SeqPos m_Advance(SeqPos pos, ULONG ulSteps) const
    {
        while (ulSteps-- > 0)
            pos = GetNextPos(pos);
        return pos;
    }

    SeqPos m_Retreat(SeqPos pos, ULONG ulSteps) const
    {
        while (ulSteps-- > 0)
            pos = GetPrevPos(pos);
        return pos;
    }

    // The position of the middle one of three items in the order.
    SeqPos m_Median(SeqPos posA, SeqPos posB, SeqPos posC, ULONG ulOrder) const
    {
        const T& a = GetAtPos(posA);
        const T& b = GetAtPos(posB);
        const T& c = GetAtPos(posC);
        if (m_StaysLeft(a, b, ulOrder)) {
            if (m_StaysLeft(b, c, ulOrder))
                return posB;
            return m_StaysLeft(a, c, ulOrder) ? posC : posA;
        }
        if (m_StaysLeft(a, c, ulOrder))
            return posA;
        return m_StaysLeft(b, c, ulOrder) ? posC : posB;
    }

    // A range sorted with ulDepth partition passes left before the heap sort.
    void m_SortRange(SeqPos posFirst, SeqPos posLast, ULONG ulCount, ULONG ulOrder, ULONG ulDepth);
    // Sorts a short range by passes that partition around its last item.
    void m_SortSmallRange(SeqPos posFirst, SeqPos posLast, ULONG ulCount, ULONG ulOrder);
    // Moves the median of nine items spread over the range (the first, the
    // middle and the last among them) to the last position, then partitions
    // around it: items before it go left, items after it right, and an item
    // equal to it stops both scans, so that runs of equal items split evenly.
    // Answers the pivot's final position; *pulLeft is the number of items
    // left of it.
    SeqPos m_PartitionAtMedian(SeqPos posFirst, SeqPos posLast, ULONG ulCount, ULONG ulOrder, ULONG* pulLeft);
    // Heap sort of a range, through a table of its positions (the one
    // allocation of a sort, made only when the depth budget runs out).
    void m_HeapSortRange(SeqPos posFirst, ULONG ulCount, ULONG ulOrder);
};

template <typename T>
tOrderedSeq<T>& tOrderedSeq<T>::operator=(const tOrderedSeq& other)
{
    if (&other == this)
        return *this;
    this->DeleteAll();
    return *this += other;
}

template <typename T>
tOrderedSeq<T>& tOrderedSeq<T>::operator+=(const tOrderedSeq& other)
{
    if (&other == this) {
        // The positions of the items present now stay valid while items
        // are added (nodes stay, indices below the count stay).
        std::vector<SeqPos> positions;
        for (SeqPos pos = GetFirstPos(); pos != NullPos(); pos = GetNextPos(pos))
            positions.push_back(pos);
        for (SeqPos pos : positions)
            if (!InsertLast(GetAtPos(pos)))
                break;
        return *this;
    }
    for (SeqPos pos = other.GetFirstPos(); pos != other.NullPos(); pos = other.GetNextPos(pos))
        if (!InsertLast(other.GetAtPos(pos)))
            break;
    return *this;
}

template <typename T>
Boolean tOrderedSeq<T>::DeleteCurrToNext()
{
    SeqPos pos = GetCurrPos();
    GoNext();
    DeleteAtPos(pos);
    return pos != NullPos();
}

template <typename T>
Boolean tOrderedSeq<T>::DeleteCurrToPrev()
{
    SeqPos pos = GetCurrPos();
    GoPrev();
    DeleteAtPos(pos);
    return pos != NullPos();
}

template <typename T>
Boolean tOrderedSeq<T>::operator==(const tOrderedSeq& other) const
{
    if (other.GetCount() != this->GetCount())
        return FALSE;
    SeqPos pos = GetFirstPos();
    SeqPos posOther = other.GetFirstPos();
    while (pos != NullPos()) {
        if (!IsEqualItem(GetAtPos(pos), other.GetAtPos(posOther)))
            return FALSE;
        pos = GetNextPos(pos);
        posOther = other.GetNextPos(posOther);
    }
    return TRUE;
}

template <typename T>
SeqPos tOrderedSeq<T>::GetPos(const T& item) const
{
    if (this->IsEmpty())
        return NullPos();
    for (SeqPos pos = GetFirstPos(); pos != NullPos(); pos = GetNextPos(pos))
        if (IsEqualItem(item, GetAtPos(pos)))
            return pos;
    return NullPos();
}

template <typename T>
ULONG tOrderedSeq<T>::GetIndex(const T& item) const
{
    if (this->IsEmpty())
        return ulITEM_NOT_FOUND;
    ULONG ulIndex = 0;
    for (SeqPos pos = GetFirstPos(); pos != NullPos(); pos = GetNextPos(pos), ++ulIndex)
        if (IsEqualItem(item, GetAtPos(pos)))
            return ulIndex;
    return ulITEM_NOT_FOUND;
}

template <typename T>
Boolean tOrderedSeq<T>::Delete(const T& item)
{
    ULONG ulIndex = GetIndex(item);
    if (ulIndex == ulITEM_NOT_FOUND)
        return FALSE;
    return DeleteAt(ulIndex);
}

template <typename T>
Boolean tOrderedSeq<T>::DeleteEvery(const T& item)
{
    Boolean bDeleted = Delete(item);
    if (bDeleted)
        while (Delete(item)) {
        }
    return bDeleted;
}

template <typename T>
void tOrderedSeq<T>::Sort(ULONG ulOrder)
{
    ULONG  ulCount = this->GetCount();
    SeqPos posLast = GetLastPos();
    SeqPos posFirst = GetFirstPos();
    if (ulCount < 2)
        return;
    SortRange(posFirst, posLast, ulCount, ulOrder);
}

template <typename T>
Boolean tOrderedSeq<T>::IsSorted(ULONG ulOrder) const
{
    if (this->GetCount() < 2)
        return TRUE;
    SeqPos posEarlier = GetFirstPos();
    for (SeqPos posLater = GetNextPos(posEarlier); posLater != NullPos();
         posEarlier = posLater, posLater = GetNextPos(posLater)) {
        const T& earlier = GetAtPos(posEarlier);
        const T& later = GetAtPos(posLater);
        if (ulOrder == Sort_OrderAscending) {
            if (IsGreaterItem(earlier, later))
                return FALSE;
        } else if (!IsEqualItem(earlier, later) && !IsGreaterItem(earlier, later)) {
            return FALSE;
        }
    }
    return TRUE;
}

template <typename T>
void tOrderedSeq<T>::SortRange(SeqPos posFirst, SeqPos posLast, ULONG ulCount, ULONG ulOrder)
{
    ULONG ulDepth = 0;
    for (ULONG ulRest = ulCount; ulRest > 1; ulRest >>= 1)
        ulDepth += 2;
    m_SortRange(posFirst, posLast, ulCount, ulOrder, ulDepth);
}

template <typename T>
void tOrderedSeq<T>::m_SortRange(SeqPos posFirst, SeqPos posLast, ULONG ulCount, ULONG ulOrder, ULONG ulDepth)
{
    while (ulCount > kSortSmallRange) {
        if (ulDepth == 0) {
            m_HeapSortRange(posFirst, ulCount, ulOrder);
            return;
        }
        --ulDepth;
        ULONG        ulLeft = 0;
        const SeqPos posPivot = m_PartitionAtMedian(posFirst, posLast, ulCount, ulOrder, &ulLeft);
        // The pivot stands where it belongs and joins neither part.
        const ULONG ulRight = ulCount - ulLeft - 1;
        if (ulRight < ulLeft) {
            if (ulRight > 1)
                m_SortRange(GetNextPos(posPivot), posLast, ulRight, ulOrder, ulDepth);
            posLast = GetPrevPos(posPivot);
            ulCount = ulLeft;
        } else {
            if (ulLeft > 1)
                m_SortRange(posFirst, GetPrevPos(posPivot), ulLeft, ulOrder, ulDepth);
            posFirst = GetNextPos(posPivot);
            ulCount = ulRight;
        }
    }
    if (ulCount > 1)
        m_SortSmallRange(posFirst, posLast, ulCount, ulOrder);
}

template <typename T>
SeqPos tOrderedSeq<T>::m_PartitionAtMedian(SeqPos posFirst, SeqPos posLast, ULONG ulCount, ULONG ulOrder,
                                           ULONG* pulLeft)
{
    // The median of the medians of three spread triples.
    const ULONG  ulStep = ulCount / 8;
    const SeqPos posMid = m_Advance(posFirst, ulCount / 2);
    const SeqPos posLow = m_Median(posFirst, m_Advance(posFirst, ulStep), m_Advance(posFirst, 2 * ulStep), ulOrder);
    const SeqPos posCentre = m_Median(m_Retreat(posMid, ulStep), posMid, m_Advance(posMid, ulStep), ulOrder);
    const SeqPos posHigh = m_Median(m_Retreat(posLast, 2 * ulStep), m_Retreat(posLast, ulStep), posLast, ulOrder);
    const SeqPos posMedian = m_Median(posLow, posCentre, posHigh, ulOrder);
    if (posMedian != posLast)
        SwapAtPos(posMedian, posLast);
    const ULONG ulLastIndex = ulCount - 1;
    SeqPos      posL = posFirst;
    ULONG       i = 0;
    SeqPos      posR = GetPrevPos(posLast);
    ULONG       j = ulCount - 2;
    for (;;) {
        while (i < ulLastIndex && m_GoesBefore(GetAtPos(posL), GetAtPos(posLast), ulOrder)) {
            ++i;
            posL = GetNextPos(posL);
        }
        while (j > i && m_GoesBefore(GetAtPos(posLast), GetAtPos(posR), ulOrder)) {
            --j;
            posR = GetPrevPos(posR);
        }
        if (j <= i)
            break;
        SwapAtPos(posL, posR);
        ++i;
        posL = GetNextPos(posL);
        --j;
        posR = GetPrevPos(posR);
    }
    // Everything before L belongs left of the pivot, everything from L on
    // (up to the pivot) right of it.
    if (posL != posLast)
        SwapAtPos(posL, posLast);
    *pulLeft = i;
    return posL;
}

template <typename T>
void tOrderedSeq<T>::m_HeapSortRange(SeqPos posFirst, ULONG ulCount, ULONG ulOrder)
{
    std::vector<SeqPos> positions;
    positions.reserve(ulCount);
    for (SeqPos pos = posFirst; positions.size() < ulCount; pos = GetNextPos(pos))
        positions.push_back(pos);
    const auto goesBefore = [&](std::size_t a, std::size_t b) {
        return m_GoesBefore(GetAtPos(positions[a]), GetAtPos(positions[b]), ulOrder);
    };
    // The item that goes last sits at the root.
    const auto siftDown = [&](std::size_t root, std::size_t end) {
        for (std::size_t child = 2 * root + 1; child < end; child = 2 * root + 1) {
            if (child + 1 < end && goesBefore(child, child + 1))
                ++child;
            if (!goesBefore(root, child))
                return;
            SwapAtPos(positions[root], positions[child]);
            root = child;
        }
    };
    for (std::size_t k = ulCount / 2; k-- > 0;)
        siftDown(k, ulCount);
    for (std::size_t end = ulCount - 1; end > 0; --end) {
        SwapAtPos(positions[0], positions[end]);
        siftDown(0, end);
    }
}

template <typename T>
void tOrderedSeq<T>::m_SortSmallRange(SeqPos posFirst, SeqPos posLast, ULONG ulCount, ULONG ulOrder)
{
    while (ulCount > 1) {
        const SeqPos posPivot = posLast;
        ULONG        i = 0;
        ULONG        j = ulCount - 1;
        SeqPos       posL = posFirst;
        SeqPos       posR = posPivot;
        while (i < j) {
            while (m_StaysLeft(GetAtPos(posL), GetAtPos(posPivot), ulOrder)) {
                ++i;
                posL = GetNextPos(posL);
                if (i >= j)
                    goto partitioned;
            }
            while (m_StaysLeft(GetAtPos(posPivot), GetAtPos(posR), ulOrder)) {
                --j;
                posR = GetPrevPos(posR);
                if (j <= i)
                    goto partitioned;
            }
            SwapAtPos(posL, posR);
        }
    partitioned:
        if (posL != posPivot)
            SwapAtPos(posL, posPivot);
        const ULONG ulRight = ulCount - i;
        if (ulRight < i) {
            if (ulRight > 1)
                m_SortSmallRange(posL, m_Advance(posL, ulRight - 1), ulRight, ulOrder);
            posLast = GetPrevPos(posL);
            ulCount = i;
        } else {
            if (i > 1)
                m_SortSmallRange(posFirst, m_Advance(posFirst, i - 1), i, ulOrder);
            posFirst = posL;
            ulCount = ulRight;
        }
    }
}
