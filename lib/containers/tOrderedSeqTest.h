/*
 * Drives the sequence s through insertion, search, walking, copying, deletion and sorting in
 * numbered steps, with c as a second sequence to copy into and restore from. The steps build on
 * each other: many checks name exact indexes that follow from the calls before them, so an added
 * or reordered call shifts later expectations. The thirteen items of step 6 are saved in c by step
 * 9 and brought back in steps 12, 17 and 18, until step 22 overwrites c. A failed check is
 * reported through SL_ASSERT, and the run goes on if the report returns.
 */
#pragma once

#include "lib/containers/tOrderedSeq.h"
#include "lib/core/AssertFailed.h"
#include "lib/core/RandomRangeCLASS.h"

// Both sequences lose their former contents. The array a must hold ten samples, a[0] to a[9]; s
// must take 100 items in step 21 and c 50 in step 22. Items have to stay where they are inserted,
// and writes through the references have to reach them. The result is TRUE on every path, so
// failed checks show only in the reports.
template <typename T>
Boolean tOrderedSeq<T>::Test(tOrderedSeq* s, tOrderedSeq* c, const T* a)
{
    // The last index of the thirteen items, not their count: the count is ulMAX_SEQ + 1 until step
    // 10 deletes one.
    constexpr ULONG ulMAX_SEQ = 12;
    SL_ASSERT(a != nullptr);
    SL_ASSERT(s != nullptr && c != nullptr && s != c);
    // SL_ASSERT can return after its report, so bad arguments need this exit of their own before
    // anything is dereferenced.
    if (!a || !s || !c || s == c)
        return TRUE;
    // Items are compared by the sequence's own rule, so T needs no operator== for this test.
    auto eq = [s](const T& x, const T& y) { return s->IsEqualItem(x, y); };

    // 1. Empty.
    s->DeleteAll();
    SL_ASSERT(s->IsEmpty());
    SL_ASSERT(!s->IsFull());
    SL_ASSERT(s->GetCount() == 0);
    SL_ASSERT(!s->HaveCurr());
    SL_ASSERT(!s->Find(a[1]));
    SL_ASSERT(!s->Find(a[2]));
    SL_ASSERT(s->IsSorted());
    // Sorting and clearing must both accept a sequence that is already empty.
    s->Sort();
    s->DeleteAll();
    SL_ASSERT(s->GetIndex(a[0]) == ulITEM_NOT_FOUND);
    SL_ASSERT(s->GetPos(a[0]) == s->NullPos());
    SL_ASSERT(s->GetFirstPos() == s->NullPos());
    SL_ASSERT(s->GetLastPos() == s->NullPos());
    SL_ASSERT(s->GetCurrPos() == s->NullPos());

    // 2. Assigning the empty sequence.
    *c = *s;
    SL_ASSERT(c->IsEmpty());

    // 3. One item.
    s->InsertAt(0, a[2]);
    SL_ASSERT(s->GetCount() == 1);
    SL_ASSERT(s->Find(a[2]));
    SL_ASSERT(s->GetIndex(a[2]) == 0);
    SL_ASSERT(s->GetPos(a[2]) == s->GetFirstPos());
    SL_ASSERT(s->HaveCurr());
    SL_ASSERT(eq(s->GetCurr(), a[2]));
    SL_ASSERT(s->GetCurrIndex() == 0);
    SL_ASSERT(eq(s->GetFirst(), a[2]));
    SL_ASSERT(eq(s->GetLast(), a[2]));
    SL_ASSERT(eq((*s)[0], a[2]));

    // 4. Insertions at both ends.
    s->GoFirst();
    s->GoLast();
    s->GoTo(0);
    // The order grows from 2 to 8 2, then 4 8 2, then 4 8 2 0 (numbers are indexes into a). Each
    // insertion makes the new item current, which the checks between them rely on.
    s->InsertAt(0, a[8]);
    SL_ASSERT(eq(s->GetCurr(), a[8]));
    s->InsertFirst(a[4]);
    SL_ASSERT(eq(s->GetCurr(), a[4]));
    s->InsertLast(a[0]);
    SL_ASSERT(s->GetCount() == 4);
    SL_ASSERT(s->Find(a[2]));
    SL_ASSERT(s->GetIndex(a[2]) == 2);
    SL_ASSERT(eq(s->GetCurr(), a[0]));
    SL_ASSERT(s->GetCurrIndex() == 3);
    SL_ASSERT(eq(s->GetAt(0), a[4]));
    SL_ASSERT(eq(s->GetFirst(), a[4]));
    SL_ASSERT(eq(s->GetLast(), a[0]));

    // 5. Insertions beside the current item.
    s->GetLast();
    s->InsertAfterCurr(a[3]);
    s->GoTo(0);
    SL_ASSERT(eq(s->GetCurr(), a[4]));
    s->InsertAfterCurr(a[2]);
    // PeekAt reads without moving the current position, unlike GetAt, so the current index is
    // still 1 here and the next insertion lands before a[2].
    SL_ASSERT(eq(s->PeekAt(1), a[2]) && s->GetCurrIndex() == 1);
    s->InsertBeforeCurr(a[9]);
    SL_ASSERT(eq(s->PeekAt(1), a[9]));
    SL_ASSERT(s->GetCount() == 7);

    // 6. Thirteen items.
    s->InsertLast(a[6]);
    s->InsertLast(a[7]);
    // Nine items stand here: 4 9 2 8 2 0 3 6 7. The two indexed insertions put 2 and 9 ahead of
    // the 0, and the 9 becomes current; then 5 goes before the 9 and 1 before the 5.
    s->InsertAt(5, a[2]);
    s->InsertAt(6, a[9]);
    s->InsertBeforeCurr(a[5]);
    s->InsertBeforeCurr(a[1]);
    SL_ASSERT(s->GetCount() == ulMAX_SEQ + 1);
    SL_ASSERT(eq(s->GetCurr(), a[1]));
    SL_ASSERT(eq(s->GetNext(), a[5]));
    SL_ASSERT(eq(s->GetPrev(), a[1]));
    SL_ASSERT(eq(s->GetAt(9), a[0]));
    SL_ASSERT(eq(s->GetCurr(), a[0]));
    const int aiOrder[ulMAX_SEQ + 1] = {4, 9, 2, 8, 2, 2, 1, 5, 9, 0, 3, 6, 7};
    for (ULONG i = 0; i <= ulMAX_SEQ; ++i)
        SL_ASSERT(eq(s->GetAt(i), a[aiOrder[i]]));
    SL_ASSERT(eq(s->GetFirst(), a[4]));
    SL_ASSERT(eq(s->GetLast(), a[7]));
    SL_ASSERT(eq(s->GetAtPos(s->GetFirstPos()), a[4]));
    SL_ASSERT(eq(s->GetAtPos(s->GetLastPos()), a[7]));

    // 7. Reads and searches of every sample.
    for (ULONG i = 0; i < 10; ++i) {
        s->GoTo(i);
        T tCurr(s->GetCurr());
        T tAt(s->GetAt(i));
        T tPeek(s->PeekAt(i));
        SL_ASSERT(eq(tCurr, tAt) && eq(tAt, tPeek));
        SL_ASSERT(s->GetIndex(a[i]) < ulMAX_SEQ + 1);
        SL_ASSERT(s->Find(a[i]));
    }

    // 8. Walks in both directions.
    ULONG i = 0;
    // Stepping past the last item must leave the null position, which is what ends this walk. The
    // next one is bounded by the count and reads through the const operator[] instead.
    for (s->GoFirst(); s->GetCurrPos() != s->NullPos(); ++(*s), ++i)
        SL_ASSERT(eq(s->GetCurr(), (*s)[i]));
    i = 0;
    for (s->GoFirst(); i < s->GetCount(); ++(*s), ++i) {
        const tOrderedSeq& view = *s;
        SL_ASSERT(eq(s->GetCurr(), view[i]));
    }
    if (!s->IsEmpty()) {
        i = s->GetCount() - 1;
        // After index 0 the unsigned i wraps round, but the position is null by then and the loop
        // ends before i is used again.
        for (s->GoLast(); s->GetCurrPos() != s->NullPos(); --(*s), --i) {
            const tOrderedSeq& view = *s;
            SL_ASSERT(eq(s->GetCurr(), view[i]));
        }
        i = s->GetCount() - 1;
        // The bound must be i >= 1, as an unsigned i >= 0 would always hold; item 0 was compared
        // by the walk above.
        for (s->GoLast(); i >= 1; --(*s), --i) {
            const tOrderedSeq& view = *s;
            SL_ASSERT(eq(s->GetCurr(), view[i]));
        }
    }

    // 9. Copy.
    *c = *s;
    for (i = 0; i < s->GetCount(); ++i) {
        T tS(s->GetAt(i));
        T tC(c->GetAt(i));
        SL_ASSERT(eq(tS, tC));
    }

    // 10. Deletions.
    s->GoLast();
    s->DeleteFirst();
    // Deleting another item leaves the current one in place, whereas deleting the current item, as
    // below, leaves none.
    SL_ASSERT(s->HaveCurr() && s->GetCurrPos() == s->GetLastPos());
    SL_ASSERT(s->GetCount() == ulMAX_SEQ);
    SL_ASSERT(!s->IsEmpty());
    SL_ASSERT(eq(s->GetFirst(), a[9]));
    s->GoLast();
    s->DeleteLast();
    SL_ASSERT(!s->HaveCurr());
    s->GoFirst();
    s->DeleteFirst();
    SL_ASSERT(s->GetCurrPos() == s->NullPos());
    s->GoLast();
    s->DeleteCurr();
    // Nine items are left, 2 8 2 2 1 5 9 0 3, so this removes the 1. The four DeleteAt(4) calls
    // then take 5, 9, 0 and 3, each moving up into index 4, and leave 2 8 2 2.
    s->GoTo(4);
    s->DeleteCurr();
    SL_ASSERT(s->GetCount() == 8);
    SL_ASSERT(s->DeleteAt(4));
    SL_ASSERT(s->DeleteAt(4));
    SL_ASSERT(s->GetCount() == 6);
    SL_ASSERT(s->DeleteAt(4));
    SL_ASSERT(s->DeleteAt(4));
    SL_ASSERT(s->GetCount() == 4);
    SL_ASSERT(eq(s->GetFirst(), s->GetLast()));
    s->DeleteFirst();
    s->DeleteFirst();
    s->DeleteFirst();
    SL_ASSERT(s->GetCount() == 1);
    SL_ASSERT(s->Find(a[2]));
    SL_ASSERT(eq(s->GetFirst(), s->GetLast()));
    s->DeleteAll();
    SL_ASSERT(s->IsEmpty());

    // 11. A single item deleted each way.
    s->InsertFirst(a[2]);
    s->DeleteFirst();
    s->InsertFirst(a[2]);
    s->DeleteLast();
    s->InsertFirst(a[2]);
    s->DeleteCurr();
    s->InsertFirst(a[2]);
    SL_ASSERT(s->DeleteAt(0));
    SL_ASSERT(s->IsEmpty());

    // 12. Positions and references.
    *s = *c;
    i = 0;
    for (SeqPos pos = s->GetFirstPos(); pos != s->NullPos(); pos = s->GetNextPos(pos), ++i)
        SL_ASSERT(eq(s->GetAtPos(pos), c->GetAt(i)));
    // The write makes the first item equal to the last, a[7], and leaves it current.
    s->GetFirstRef() = a[7];
    SL_ASSERT(eq(s->GetCurr(), a[7]));
    SL_ASSERT(eq(s->GetFirst(), s->GetLast()));
    s->GetLastRef() = a[9];
    SL_ASSERT(eq(s->GetCurr(), a[9]));
    s->GetAtRef(4) = a[1];
    SL_ASSERT(eq(s->GetCurr(), a[1]));
    s->GoTo(11);
    s->GetCurrRef() = a[5];
    s->GetLastRef() = a[4];
    // The ends hold a[7] and a[4] here; the swap puts both back where c has them.
    s->SwapAtPos(s->GetFirstPos(), s->GetLastPos());
    SL_ASSERT(eq(s->GetFirst(), a[4]));
    SL_ASSERT(eq(s->GetLast(), a[7]));
    SL_ASSERT(eq(s->GetAt(11), a[5]));
    s->GetAtRef(10) = a[6];
    s->GetAtRef(11) = a[3];
    {
        SeqPos pos = s->GetLastPos();
        T      tCopy(s->GetAtPos(pos));
        s->GetAtPosRef(pos) = tCopy;
        SeqPos posPrev = s->GetPrevPos(pos);
        T      tPrev(s->GetAtPos(posPrev));
        s->GetAtPosRef(posPrev) = tPrev;
        // Indexes 10 and 11 were filled crosswise with a[6] and a[3], so swapping these neighbours
        // restores 3 6. The writes after it finish the repair, so that s equals c again.
        s->SwapAtPos(s->GetPrevPos(posPrev), posPrev);
    }
    s->GetAtRef(4) = a[2];
    (*s)[0] = a[7];
    SL_ASSERT(eq((*s)[0], a[7]));
    (*s)[0] = a[4];
    (*s)[10] = a[4];
    (*s)[10] = a[3];
    (*s)[12] = a[7];
    SL_ASSERT(*s == *c);

    // 13. Current position.
    s->SetCurrPos(s->GetFirstPos());
    SL_ASSERT(eq(s->GetCurr(), s->PeekAt(0)));
    s->SetCurrPos(s->GetLastPos());
    SL_ASSERT(eq(s->GetCurr(), s->PeekAt(s->GetCount() - 1)));

    // 14. Sorting both ways.
    SL_ASSERT(!s->IsSorted(Sort_OrderAscending));
    s->Sort(Sort_OrderAscending);
    SL_ASSERT(s->IsSorted(Sort_OrderAscending));
    s->Sort(Sort_OrderDescending);
    SL_ASSERT(s->IsSorted(Sort_OrderDescending));
    s->Sort(Sort_OrderAscending);
    SL_ASSERT(s->IsSorted(Sort_OrderAscending));

    // 15. Ten items inserted at the front.
    s->DeleteAll();
    // Front insertion reverses the list, giving 8 6 4 2 0 9 7 5 3 1: two falling runs to sort.
    for (int k : {1, 3, 5, 7, 9, 0, 2, 4, 6, 8})
        s->InsertFirst(a[k]);
    s->Sort();
    SL_ASSERT(s->IsSorted());

    // 16. Fifty equal items.
    s->DeleteAll();
    for (i = 0; i < 50; ++i)
        s->InsertLast(a[8]);
    s->Sort();
    SL_ASSERT(s->IsSorted());

    // 17, 18. The smallest at the end, the largest at the front.
    *s = *c;
    s->Sort();
    s->DeleteLast();
    s->InsertLast(a[0]);
    s->Sort();
    SL_ASSERT(s->IsSorted());
    *s = *c;
    s->Sort();
    s->DeleteLast();
    s->InsertFirst(a[9]);
    s->Sort();
    SL_ASSERT(s->IsSorted());

    // 19, 20. Runs of duplicates.
    s->DeleteAll();
    for (int k : {0, 0, 1, 2, 1, 2, 3, 4, 3, 4, 5, 6, 5, 6, 7, 8, 7, 8})
        s->InsertFirst(a[k]);
    s->Sort();
    SL_ASSERT(s->IsSorted());
    s->DeleteAll();
    for (int k : {1, 2, 1, 2, 3, 2, 3, 4, 3, 4, 5, 4, 5, 6, 5, 6, 7, 6, 7, 8, 7})
        s->InsertLast(a[k]);
    s->Sort();
    SL_ASSERT(s->IsSorted());

    // 21. Random contents.
    s->DeleteAll();
    RandomRangeCLASS random(1, 10);
    // A divisor from 1 to 10 avoids division by zero and keeps the remainder within a: i = 57
    // gives 7 for 10 and 0 for 1.
    for (i = 0; i < 100; ++i)
        s->InsertLast(a[i % static_cast<ULONG>(random.Generate())]);
    s->Sort();
    SL_ASSERT(s->IsSorted());

    // 22. A sequence appended to its copy.
    for (i = 0; i < 50; ++i)
        s->DeleteLast();
    *c = *s;
    *s += *c;
    // The 50 remaining items were appended once more through c, so item i must reappear at i + 50.
    for (i = 0; i < 50; ++i) {
        T tLow(s->GetAt(i));
        T tHigh(s->GetAt(i + 50));
        SL_ASSERT(eq(tLow, tHigh));
    }

    // 23. Deleting by position.
    SL_ASSERT(s->DeleteAtPos(s->GetLastPos()) == s->NullPos());
    // The walk continues from the position each deletion answers, since the deleted one is gone;
    // null means nothing follows.
    for (SeqPos pos = s->DeleteAtPos(s->GetFirstPos()); pos != s->NullPos(); pos = s->DeleteAtPos(pos)) {
    }
    SL_ASSERT(s->IsEmpty());

    // 24. Deleting while moving on.
    s->DeleteAll();
    for (int k : {0, 1, 6, 2, 3, 9, 4, 5, 7, 8})
        s->InsertLast(a[k]);
    s->GoFirst();
    s->DeleteCurrToNext();
    SL_ASSERT(s->HaveCurr() && eq(s->GetCurr(), a[1]));
    // The current a[1] is first by now, so there is no previous item to move to and no current
    // item remains.
    s->DeleteCurrToPrev();
    SL_ASSERT(!s->HaveCurr());
    s->GoLast();
    s->DeleteCurrToNext();
    SL_ASSERT(!s->HaveCurr());
    s->GoLast();
    s->DeleteCurrToPrev();
    SL_ASSERT(s->HaveCurr() && eq(s->GetCurr(), a[5]));
    s->GoFirst();
    while (s->HaveCurr())
        s->DeleteCurrToNext();
    SL_ASSERT(s->IsEmpty());
    return TRUE;
}
