// The self-test routines of the sequence templates, run by every instance's
// Test. Each exercises its template on integer and on string items.

#include "lib/containers/SelfTests.h"
#include "lib/containers/tDynArray.h"
#include "lib/containers/tLinkedList.h"
#include "lib/containers/tOrderedSeqTest.h"
#include "lib/containers/tSortedList.h"
#include "lib/containers/tStaticArray.h"
#include "lib/core/StrNullCLASS.h"

namespace {

// Each value equals its index and the order is ascending, so a sample's position and its rank are
// the same number.
const LONG alSAMPLES[10] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};

// Ten distinct strings in ascending byte order.
const CHAR* const apszSAMPLES[10] = {"a", "bravo", "c", "delta", "e", "foxtrot", "golf", "h", "i", "juliet"};

// Holds the samples as StrNullCLASS objects, because the check templates take a pointer to items
// of the element type and the literals are plain character pointers.
struct StringSamples {
    StrNullCLASS a[10];
    StringSamples()
    {
        for (int i = 0; i < 10; ++i)
            a[i] = apszSAMPLES[i];
    }
};

// The list checks beyond the shared routine, for one element type.
template <typename T>
void m_ListChecks(const T* a)
{
    tLinkedList<T> listIntA;
    tLinkedList<T> listIntB;
    // The shared routine runs first and leaves its own items in both lists. The checks below
    // therefore compare counts and end items with each other and not with fixed numbers.
    tOrderedSeq<T>::Test(&listIntA, &listIntB, a);
    for (int i = 0; i < 3; ++i)
        listIntA += listIntB;
    // Trimming from the tail limits both lists to 20 items, whatever length the earlier steps gave
    // them. A shorter list is left alone.
    while (listIntA.GetCount() > 20)
        listIntA.DeleteLast();
    while (listIntB.GetCount() > 20)
        listIntB.DeleteLast();

    tLinkedList<T> listTest;
    listTest = listIntA;
    SL_ASSERT(listTest == listIntA);
    // listTest already holds items here, so equality afterwards shows that assignment replaces the
    // old contents and does not add to them.
    listTest = listIntB;
    SL_ASSERT(listTest == listIntB);
    listTest = listIntA + listIntB;
    SL_ASSERT(listTest.GetCount() == listIntA.GetCount() + listIntB.GetCount());
    SL_ASSERT(listTest.IsEqualItem(listTest.GetFirst(), listIntA.GetFirst()));
    SL_ASSERT(listTest.IsEqualItem(listTest.GetLast(), listIntB.GetLast()));
    ULONG ulCount = listTest.GetCount();
    listTest += listIntA;
    SL_ASSERT(listTest.GetCount() == ulCount + listIntA.GetCount());
    ulCount = listTest.GetCount();
    // The count has to be read before the move, since MoveAllFrom leaves listIntB empty.
    ULONG ulMoved = listIntB.GetCount();
    listTest.MoveAllFrom(listIntB);
    SL_ASSERT(listIntB.IsEmpty());
    SL_ASSERT(listTest.GetCount() == ulCount + ulMoved);
}

// tLow must sort before every sample and tHigh after every one, so that the merge at the end has
// items to place at both ends. For the integers these are -4 and 101 around the samples 0 to 9.
template <typename T>
void m_SortedListChecks(const T* a, const T& tLow, const T& tHigh)
{
    tSortedList<T> listStr;
    tSortedList<T> listStrA(TRUE);
    tSortedList<T> listStrB;
    // The indexes are out of order and 4 comes twice, so Add has to find positions in the middle
    // and cope with an equal item.
    for (int k : {5, 4, 2, 7, 4, 0, 9})
        listStr.Add(a[k]);
    SL_ASSERT(listStr.IsSorted());
    listStrA = listStr;
    SL_ASSERT(listStr == listStrA);
    listStrB += listStrA;
    SL_ASSERT(listStrA == listStrB);
    listStrB.DeleteAll();
    listStrB.Add(tHigh);
    listStrB.Add(tHigh);
    listStrB.Add(tLow);
    ULONG ulCount = listStr.GetCount();
    ULONG ulMoved = listStrB.GetCount();
    // Appending one list behind the other would not be enough here: the low item would end up
    // after the larger samples and IsSorted would fail.
    listStr.MoveAllFrom(listStrB);
    SL_ASSERT(listStr.GetCount() == ulCount + ulMoved);
    SL_ASSERT(listStrB.IsEmpty());
    SL_ASSERT(listStr.IsSorted());
}

template <typename T>
void m_StaticArrayChecks(const T* a)
{
    tStaticArray<T, 100> arrA;
    tStaticArray<T, 100> arrB;
    tOrderedSeq<T>::Test(&arrA, &arrB, a);
    SL_ASSERT(arrA.GetCapacity() == 100);
    SL_ASSERT(!arrA.IsGrowable());
    // The shared routine leaves items behind. Emptying the array gives the copy and sum checks a
    // known content of three items, and a sum of six that fits the 100 slots.
    arrA.DeleteAll();
    for (int k : {3, 1, 4})
        arrA.InsertLast(a[k]);
    arrB = arrA;
    SL_ASSERT(arrB == arrA);
    tStaticArray<T, 100> arrSum = arrA + arrB;
    SL_ASSERT(arrSum.GetCount() == arrA.GetCount() + arrB.GetCount());
    SL_ASSERT(arrSum.IsEqualItem(arrSum.GetFirst(), arrA.GetFirst()));
    SL_ASSERT(arrSum.IsEqualItem(arrSum.GetLast(), arrB.GetLast()));
}

// The two starting capacities come from the caller. Some are smaller than the ten samples, such as
// 2 and 1, so the arrays can start out too small for them.
template <typename T>
void m_DynArrayChecks(const T* a, ULONG ulCapacity1, ULONG ulCapacity2)
{
    tDynArray<T> arrA(ulCapacity1, 0, ulDEFAULT_GROW);
    tDynArray<T> arrB(ulCapacity2, 0, ulDEFAULT_GROW);
    tOrderedSeq<T>::Test(&arrA, &arrB, a);
    SL_ASSERT(arrA.IsGrowable());
    SL_ASSERT(arrB.IsGrowable());

    // The sequence goes down, down and up again, and the capacity must match each request exactly,
    // without rounding. Items are not compared here, and the array is emptied afterwards.
    for (ULONG ulCapacity : {9999u, 40u, 1u, 400u}) {
        arrA.SetCapacity(ulCapacity);
        SL_ASSERT(arrA.GetCapacity() == ulCapacity);
    }
    arrA.DeleteAll();
    for (int k : {3, 1, 4})
        arrA.InsertLast(a[k]);
    tDynArray<T> arrCopy(arrA);
    // A copy takes over the growth setting along with the items.
    SL_ASSERT(arrCopy.GetGrowBlocks() == ulDEFAULT_GROW);
    SL_ASSERT(arrCopy == arrA);
    tDynArray<T> arrSum = arrA + arrCopy;
    SL_ASSERT(arrSum.GetCount() == arrA.GetCount() + arrCopy.GetCount());

    // Cutting the capacity to the count leaves no free slot. With growth set to 0 as well, every
    // kind of insertion must answer FALSE and leave the count at 3.
    arrA.SetCapacity(arrA.GetCount());
    SL_ASSERT(arrA.GetCount() == arrA.GetCapacity());
    arrA.SetGrowBlocks(0);
    ULONG ulCount = arrA.GetCount();
    SL_ASSERT(!arrA.InsertFirst(a[0]));
    SL_ASSERT(!arrA.InsertLast(a[0]));
    SL_ASSERT(!arrA.InsertAt(0, a[0]));
    SL_ASSERT(arrA.GetCount() == ulCount);
    // Each round starts with a full array again, so the first insertion can succeed only by
    // growing. The count goes from 3 to 6 and then to 9.
    for (ULONG ulGrow : {1u, ulDEFAULT_GROW}) {
        arrA.SetCapacity(arrA.GetCount());
        arrA.SetGrowBlocks(ulGrow);
        SL_ASSERT(arrA.InsertFirst(a[0]));
        SL_ASSERT(arrA.InsertLast(a[0]));
        SL_ASSERT(arrA.InsertAt(0, a[0]));
    }
    arrA.SetGrowBlocks(1);
    // Index 1234 is far beyond the nine items, so taking the reference must extend the array up to
    // it, even with a growth setting of 1. The later write at 12345 repeats this with the default
    // setting.
    arrA.PeekAtRef(1234) = a[5];
    SL_ASSERT(arrA.GoTo(1234));
    SL_ASSERT(arrA.IsEqualItem(arrA[1234], a[5]));
    arrA.SetGrowBlocks(ulDEFAULT_GROW);
    arrA.PeekAtRef(12345) = a[6];
    SL_ASSERT(arrA.GoTo(12345));
    SL_ASSERT(arrA.IsEqualItem(arrA[12345], a[6]));
}

}  // namespace

Boolean qfLinkedListSelfTest()
{
    StringSamples strings;
    m_ListChecks(alSAMPLES);
    m_ListChecks(strings.a);
    return TRUE;
}

Boolean qfSortedListSelfTest()
{
    StringSamples strings;
    // Spelling out the type makes all three arguments deduce the same T. In the string call below,
    // bare literals would deduce character arrays and not compile.
    m_SortedListChecks(alSAMPLES, LONG{-4}, LONG{101});
    m_SortedListChecks(strings.a, StrNullCLASS(""), StrNullCLASS("zulu"));
    return TRUE;
}

Boolean qfStaticArraySelfTest()
{
    StringSamples strings;
    m_StaticArrayChecks(alSAMPLES);
    m_StaticArrayChecks(strings.a);
    return TRUE;
}

Boolean qfDynArraySelfTest()
{
    StringSamples strings;
    m_DynArrayChecks(alSAMPLES, 50, 2);
    m_DynArrayChecks(strings.a, 1, 12);
    return TRUE;
}

Boolean qfArraySelfTest()
{
    // The shared routine over two arrays on caller blocks of 100 slots.
    LONG alStore1[100] = {10, 9, 8, 7, 6, 5, 4, 3, 2, 1};
    LONG alStore2[100] = {10, 9, 8, 7, 6, 5, 4, 3, 2, 1};
    {
        // The arguments are the caller's block, the count of items already in it and its capacity.
        // The array works directly on the block, so the block must outlive it.
        tArray<LONG> arr1(alStore1, 10, 100);
        tArray<LONG> arr2(alStore2, 10, 100);
        tOrderedSeq<LONG>::Test(&arr1, &arr2, alSAMPLES);
        SL_ASSERT(arr1.GetCapacity() == 100);
    }

    StringSamples strings;
    {
        StrNullCLASS astrStore1[100];
        StrNullCLASS astrStore2[100];
        for (int i = 0; i < 10; ++i)
            astrStore1[i] = astrStore2[i] = apszSAMPLES[i];
        tArray<StrNullCLASS> arr1(astrStore1, 10, 100);
        tArray<StrNullCLASS> arr2(astrStore2, 10, 100);
        tOrderedSeq<StrNullCLASS>::Test(&arr1, &arr2, strings.a);
    }

    // Cursor moves, shifting insertion and deletion, writes through references.
    LONG         alBlock[10] = {10, 9, 8, 7, 6, 5, 4, 3, 2, 1};
    tArray<LONG> arr(alBlock, 2, 10);
    SL_ASSERT(!arr.IsEmpty());
    SL_ASSERT(!arr.HaveCurr());
    SL_ASSERT(arr.GetCount() == 2);
    // Raising the count exposes the 8 and 7 already in the block, giving 10, 9, 8, 7.
    arr.SetCount(4);
    SL_ASSERT(arr.GetCount() == 4 && arr.GetLastIndex() == 3 && arr.GetCapacity() == 10);
    SL_ASSERT(arr.GetFirst() == 10);
    SL_ASSERT(arr.GetLast() == 7);
    // GetFirst, GetLast, GetPrev, GetNext and GetAt also move the cursor. GetLast stopped at index
    // 3, so GetPrev reads index 2 and GetNext returns to index 3.
    SL_ASSERT(arr.GetPrev() == 8);
    SL_ASSERT(arr.GetNext() == 7);
    SL_ASSERT(arr.GetAt(1) == 9);
    arr.InsertAt(0, 11);
    SL_ASSERT(arr.GetFirst() == 11);
    SL_ASSERT(arr.GetNext() == 10);
    SL_ASSERT(arr.GetCount() == 5);
    // The cursor is on the 10 at index 1. Inserting 20 makes it current, so 30 goes before the 20
    // and not before the 10: 11, 10, 30, 20, 9, 8, 7.
    arr.InsertAfterCurr(20);
    arr.InsertBeforeCurr(30);
    arr.InsertLast(1);
    SL_ASSERT(arr.GetCount() == 8);
    // The last two values lie past the count of 8. They are the block's original 2 and 1, which
    // shows that the insertions wrote nothing beyond the items.
    const LONG alExpected[10] = {11, 10, 30, 20, 9, 8, 7, 1, 2, 1};
    for (int i = 0; i < 10; ++i)
        SL_ASSERT(alBlock[i] == alExpected[i]);
    for (ULONG i = 0; i < 8; ++i)
        SL_ASSERT(arr[i] == alExpected[i]);
    arr[0] = 0;
    SL_ASSERT(arr[0] == 0);
    arr[7] = 5555;
    SL_ASSERT(arr[7] == 5555);
    arr.GetFirstRef() = 1;
    arr.GetLastRef() = 30;
    SL_ASSERT(arr[7] == 30);
    // GetLastRef left the cursor on index 7, so this write replaces the 30 there.
    arr.GetCurrRef() = 40;
    SL_ASSERT(arr[0] == 1 && arr[7] == 40);
    // Index 8 equals the count, so taking this reference adds a ninth item.
    arr.GetAtRef(8) = 80;
    SL_ASSERT(arr.GetCount() == 9);
    SL_ASSERT(arr[8] == 80 && arr.GetLast() == 80);
    arr.DeleteAt(0);
    SL_ASSERT(alBlock[0] == 10);
    arr.DeleteLast();
    SL_ASSERT(alBlock[9] == 1);
    // The items are now 10, 30, 20, 9, 8, 7, 40, so the cursor lands on the 9 and deleting it
    // closes the gap.
    arr.GoTo(3);
    arr.DeleteCurr();
    const LONG alAfter[6] = {10, 30, 20, 8, 7, 40};
    SL_ASSERT(arr.GetCount() == 6);
    for (ULONG i = 0; i < 6; ++i)
        SL_ASSERT(arr.PeekAt(i) == alAfter[i]);
    SL_ASSERT(arr.GetLast() == 40);
    ULONG ulIndex = 0;
    for (arr.GoFirst(); arr.HaveCurr(); ++arr, ++ulIndex)
        SL_ASSERT(arr.GetCurr() == arr.PeekAt(ulIndex));
    arr.DeleteAll();
    SL_ASSERT(arr.GetCount() == 0 && arr.IsEmpty());

    // Binary search.
    LONG         alSorted[20] = {1, 2, 3, 4, 6, 8, 9, 12, 15, 20, 22};
    tArray<LONG> arrSorted(alSorted, 11, 20);
    SL_ASSERT(arrSorted.BinaryFind(8) && arrSorted.BinaryFind(1) && !arrSorted.BinaryFind(7));
    SL_ASSERT(arrSorted.BinaryGetPos(4) == 3);
    SL_ASSERT(arrSorted.BinaryGetPos(1) == 0);
    SL_ASSERT(arrSorted.BinaryGetPos(22) == 10);
    LONG         alSame[10] = {4, 4, 4};
    tArray<LONG> arrSame(alSame, 3, 10);
    SL_ASSERT(arrSame.BinaryFind(4) && !arrSame.BinaryFind(2) && !arrSame.BinaryFind(6));
    // With three equal items any index would match; the expected answer is the middle one.
    SL_ASSERT(arrSame.BinaryGetPos(4) == 1);
    LONG         alEmpty[5] = {};
    tArray<LONG> arrEmpty(alEmpty, 0, 5);
    SL_ASSERT(!arrEmpty.BinaryFind(2));
    SL_ASSERT(arrEmpty.BinaryGetPos(7) != 1);
    StrNullCLASS astrSorted[15];
    for (int i = 0; i < 10; ++i)
        astrSorted[i] = apszSAMPLES[i];
    tArray<StrNullCLASS> arrStrings(astrSorted, 10, 15);
    SL_ASSERT(arrStrings.BinaryFind(strings.a[3]) && arrStrings.BinaryFind("a"));
    // This text sorts between "h" and "i", so the search has to fail inside the range and not at
    // an end.
    SL_ASSERT(!arrStrings.BinaryFind("huh?"));
    SL_ASSERT(arrStrings.BinaryGetPos("a") == 0);
    SL_ASSERT(arrStrings.BinaryGetPos(strings.a[9]) == 9);
    SL_ASSERT(arrStrings.BinaryGetPos("h") == 7);
    return TRUE;
}
