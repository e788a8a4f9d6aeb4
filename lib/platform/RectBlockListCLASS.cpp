/*
 * Keeps timed rectangle blocks in ascending order of start and then end time on top of a general
 * linked list. Add finds the place for one block, while operator+= and TakeAll append in bulk and
 * sort once afterwards. Inherited calls such as InsertLast and plain assignment can leave the list
 * unsorted, which is why Add checks the order before it searches.
 */
#include "lib/platform/RectBlockListCLASS.h"

#include "lib/core/AssertFailed.h"

RectBlockListCLASS::RectBlockListCLASS(const RectBlockCLASS& block)
{
    // A null block is refused by Add, so it gives an empty list.
    Add(block);
}

RectBlockListCLASS::~RectBlockListCLASS() = default;

RectBlockListCLASS& RectBlockListCLASS::operator=(const RectBlockListCLASS& other)
{
    // Without this test, assigning a list to itself would empty the source before it is copied.
    if (&other != this) {
        DeleteAll();
        // The base version is named on purpose: the override in this class would sort, and an
        // assignment keeps the other list's order.
        tLinkedList<RectBlockCLASS>::operator+=(other);
    }
    return *this;
}

RectBlockListCLASS& RectBlockListCLASS::operator=(const RectBlockCLASS& block)
{
    DeleteAll();
    Add(block);
    return *this;
}

Boolean RectBlockListCLASS::Add(const RectBlockCLASS& block)
{
    if (block.IsNull())
        return FALSE;
    // The search below stops at the first greater block, which is the right place only in a sorted
    // list.
    if (!IsSorted(Sort_OrderAscending))
        Sort(Sort_OrderAscending);
    ULONG ulIndex = 0;
    for (SeqPos pos = GetFirstPos(); pos != NullPos(); pos = GetNextPos(pos), ++ulIndex) {
        // Blocks that tie are passed over, so a new one lands after them. With 100-150, 200-300
        // and 500-600 in the list, 200-250 stops at index 1 and goes in there.
        if (GetAtPos(pos) > block) {
            if (!(ulIndex == 0 ? InsertFirst(block) : InsertAt(ulIndex, block)))
                return FALSE;
            // The new block has taken over index ulIndex from the block it was compared with.
            GoTo(ulIndex);
            return TRUE;
        }
    }
    if (!InsertLast(block))
        return FALSE;
    GoLast();
    return TRUE;
}

Boolean RectBlockListCLASS::DeleteAll()
{
    return tLinkedList<RectBlockCLASS>::DeleteAll();
}

Boolean RectBlockListCLASS::Delete(const RectBlockCLASS& block)
{
    // The match needs all fields equal, id and rectangle included, not just the same times.
    SeqPos pos = GetPos(block);
    if (pos == NullPos())
        return FALSE;
    DeleteAtPos(pos);
    return TRUE;
}

RectBlockListCLASS& RectBlockListCLASS::operator+=(const tOrderedSeq<RectBlockCLASS>& other)
{
    tLinkedList<RectBlockCLASS>::operator+=(other);
    Sort(Sort_OrderAscending);
    return *this;
}

void RectBlockListCLASS::TakeAll(RectBlockListCLASS& other)
{
    if (&other == this)
        return;
    // The current position is saved and set back around the move, so that taking over the blocks
    // does not change which one is current.
    SeqPos posCurr = GetCurrPos();
    MoveAllFrom(other);
    SetCurrPos(posCurr);
    Sort(Sort_OrderAscending);
}

// Fixed checks of the sorted insertion and the refusal of the null block.
Boolean RectBlockListCLASS::Test()
{
    SelfCheckCLASS     check;
    RectBlockListCLASS list;
    const RectCLASS    rc(0, 0, 10, 10);
    check(!list.Add(RectBlockCLASS()), "the null block is refused");
    const RectBlockCLASS a(1, rc, 200, 300), b(2, rc, 100, 150), c(3, rc, 500, 600), d(4, rc, 200, 250);
    for (const RectBlockCLASS* p : {&a, &b, &c, &d, &a})
        check(list.Add(*p), "a block is added");
    // b starts first; d and both copies of a start at 200, where d ends earlier; c starts last.
    const RectBlockCLASS* apExpected[] = {&b, &d, &a, &a, &c};
    ULONG                 ulIndex = 0;
    for (SeqPos pos = list.GetFirstPos(); pos != list.NullPos() && ulIndex < 5; pos = list.GetNextPos(pos))
        check(list.GetAtPos(pos) == *apExpected[ulIndex++], "sorted by start, then end, equals after");
    check(list.GetCount() == 5, "five blocks");
    check(list.Delete(a) && list.Delete(a) && !list.Delete(a), "Delete finds each copy once");
    check(list.DeleteAll() && list.IsEmpty(), "DeleteAll empties");
    return check.Ok();
}
