/*
 * Tests the linked list in three layers: the raw node list, the typed list over it, and the list
 * that keeps itself sorted. Most checks follow the current item as well as the contents, because
 * insertions, deletions and splices each have their own effect on it. Ownership is checked by
 * counting live instances, and misuse by counting the reports it raises. The table tests build
 * fresh lists for each row, so their rows don't depend on each other.
 */
#include <gtest/gtest.h>

#include "lib/containers/tSortedList.h"
#include "tests/containers/SeqTestSupport.h"
#include "tests/support/TestSupport.h"

namespace {

using seqsupport::Items;

// Collects the stored words by following the forward links from the head. The backward links
// aren't read, and the walk uses its own pointer rather than the list's current node.
std::vector<std::uintptr_t> Words(const NodeListCLASS& nodes)
{
    std::vector<std::uintptr_t> words;
    for (LinkCLASS* p = nodes.GetHead(); p; p = p->Next())
        words.push_back(p->Data());
    return words;
}

TEST(NodeListTest, NodeAtIndexFromTheNearerEnd)
{
    NodeListCLASS nodes;
    for (SeqWord w = 0; w < 5; ++w)
        nodes.Append(w);
    EXPECT_EQ(nodes.GetNodeAt(0), nodes.GetHead());
    EXPECT_EQ(nodes.GetNodeAt(4), nodes.GetTail());
    EXPECT_EQ(nodes.GetNodeAt(2), nodes.GetHead()->Next()->Next());
    EXPECT_EQ(nodes.GetNodeAt(3), nodes.GetTail()->Prev());
    // With five nodes, index 5 is the first one out of range. It and the largest index both answer
    // null, and a failed GoTo leaves the list without a current node.
    EXPECT_EQ(nodes.GetNodeAt(5), nullptr);
    EXPECT_EQ(nodes.GetNodeAt(0xFFFFFFFF), nullptr);
    EXPECT_EQ(nodes.GoTo(5), nullptr);
    EXPECT_FALSE(nodes.HaveCurr());
}

TEST(NodeListTest, InsertionsAndDeletions)
{
    NodeListCLASS nodes;
    // Inserting beside the current node needs one, so both calls fail on an empty list. InsertAt
    // has no such need: an index beyond the end, such as 5 here or 7 below, places the node last.
    EXPECT_FALSE(nodes.InsertAfterCurr(1));
    EXPECT_FALSE(nodes.InsertBeforeCurr(1));
    EXPECT_TRUE(nodes.InsertAt(5, 1));
    EXPECT_EQ(nodes.GetHead(), nodes.GetTail());
    nodes.Append(2);
    nodes.Append(3);
    EXPECT_TRUE(nodes.InsertAt(7, 4));
    EXPECT_EQ(nodes.GetCurrNode(), nodes.GetTail());
    EXPECT_TRUE(nodes.InsertAt(0, 0));
    EXPECT_EQ(Words(nodes), (std::vector<std::uintptr_t>{0, 1, 2, 3, 4}));
    nodes.GoLast();
    EXPECT_TRUE(nodes.InsertAfterCurr(5));
    EXPECT_EQ(nodes.GetTail()->Data(), 5u);
    // DeleteNode answers the node that followed the deleted one: null after the tail, the second
    // node after the head, and null when given null.
    EXPECT_EQ(nodes.DeleteNode(nodes.GetTail()), nullptr);
    LinkCLASS* pSecond = nodes.GetHead()->Next();
    EXPECT_EQ(nodes.DeleteNode(nodes.GetHead()), pSecond);
    EXPECT_EQ(nodes.DeleteNode(nullptr), nullptr);
    nodes.GoFirst();
    // The list holds 1, 2, 3, 4 with the first node current. Removing index 1 leaves the current
    // node at index 0, whereas DeleteFirst then removes the current node itself and leaves none.
    EXPECT_TRUE(nodes.DeleteAt(1));
    EXPECT_EQ(nodes.GetCurrIndex(), 0u);
    EXPECT_TRUE(nodes.DeleteFirst());
    EXPECT_FALSE(nodes.HaveCurr());
    EXPECT_TRUE(nodes.DeleteAllNodes());
    // The result tells whether something was deleted, so a second call on the emptied list answers
    // false.
    EXPECT_FALSE(nodes.DeleteAllNodes());
    EXPECT_EQ(nodes.GetHead(), nullptr);
}

// The splice moves nodes in constant time: counts add up, this list's
// current node stays, the other list is emptied.
TEST(NodeListTest, MoveAllFromSplices)
{
    NodeListCLASS mine, other;
    for (SeqWord w : {1, 2, 3})
        mine.Append(w);
    mine.GoFirst();
    for (SeqWord w : {4, 5})
        other.Append(w);
    // Taken before the move, because afterwards the other list has no head. Finding this same node
    // behind the third one shows that nodes were relinked and not copied.
    LinkCLASS* pFirstMoved = other.GetHead();
    mine.MoveAllFrom(other);
    EXPECT_EQ(Words(mine), (std::vector<std::uintptr_t>{1, 2, 3, 4, 5}));
    EXPECT_EQ(mine.GetCount(), 5u);
    EXPECT_EQ(mine.GetNodeAt(2)->Next(), pFirstMoved);
    EXPECT_EQ(mine.GetCurrNode(), mine.GetHead());
    EXPECT_TRUE(other.IsEmpty());
    EXPECT_EQ(other.GetHead(), nullptr);
    EXPECT_FALSE(other.HaveCurr());
    // Moving a list into itself or taking from an empty one changes nothing; the count stays 5.
    mine.MoveAllFrom(mine);
    mine.MoveAllFrom(other);
    EXPECT_EQ(mine.GetCount(), 5u);

    NodeListCLASS empty;
    empty.MoveAllFrom(mine);
    EXPECT_EQ(Words(empty), (std::vector<std::uintptr_t>{1, 2, 3, 4, 5}));
    // Filling an empty list by a splice gives it no current node, even though the source had one.
    EXPECT_FALSE(empty.HaveCurr());
}

// An element that counts its live instances.
struct Counted {
    // Shared by every instance in the program, so a test compares it with a value taken at its own
    // start.
    static int s_iLive;
    LONG       lValue = 0;
    Counted() { ++s_iLive; }
    explicit Counted(LONG l) : lValue(l) { ++s_iLive; }
    // Counts copies too. Declaring it also suppresses the implicit move constructor, so passing a
    // temporary on by value still goes through a counted constructor.
    Counted(const Counted& other) : lValue(other.lValue) { ++s_iLive; }
    // Both objects already exist during an assignment, so the live count must not change.
    Counted& operator=(const Counted&) = default;
    ~Counted() { --s_iLive; }
    bool operator==(const Counted& other) const { return lValue == other.lValue; }
    bool operator>(const Counted& other) const { return lValue > other.lValue; }
};
int Counted::s_iLive = 0;

TEST(LinkedListTest, CopyStorageDestroysEachCopyOnce)
{
    static_assert(!tSeqItem<Counted>::bWORD_STORAGE);
    const int iBase = Counted::s_iLive;
    {
        tLinkedList<Counted> list;
        Counted              item(5);
        for (LONG l : {3, 1, 2})
            list.InsertLast(Counted(l));
        EXPECT_EQ(Counted::s_iLive, iBase + 1 + 3 + 1);  // item, three copies, the list's scratch
        item.lValue = 9;
        list.InsertLast(item);
        item.lValue = 10;
        EXPECT_EQ(list.GetLast().lValue, 9);
        // Sort orders 3, 1, 2, 9 into 1, 2, 3, 9. The item 3 must still be at this address
        // afterwards, so the sort relinks records and doesn't copy contents between them.
        const Counted* pStored = &list.GetAtPos(list.GetFirstPos());
        list.Sort();
        EXPECT_EQ(&list.GetAtPos(list.GetPos(Counted(3))), pStored);  // records move by address
        EXPECT_TRUE(list.Delete(Counted(1)));
        // Deleting 1 leaves three stored copies, which with item and the scratch object makes five
        // above the base.
        EXPECT_EQ(Counted::s_iLive, iBase + 1 + 3 + 1);
        list.GetFirstRef() = Counted(7);
        EXPECT_EQ(list.GetFirst().lValue, 7);
        EXPECT_TRUE(list.DeleteAll());
        EXPECT_FALSE(list.DeleteAll());
        EXPECT_EQ(Counted::s_iLive, iBase + 1 + 1);
        // These two items are left in the list on purpose: its destructor has to destroy them for
        // the count to return to the base.
        for (LONG l : {1, 2})
            list.InsertLast(Counted(l));
    }
    EXPECT_EQ(Counted::s_iLive, iBase);
}

TEST(LinkedListTest, WordListNeverFreesWhatItPointsTo)
{
    // The targets live on the stack, so a list that tried to delete what its words point to would
    // fail here.
    LONG               alTargets[3] = {1, 2, 3};
    tLinkedList<LONG*> list;
    for (LONG& l : alTargets)
        list.InsertLast(&l);
    EXPECT_TRUE(list.DeleteAll());
    EXPECT_EQ(alTargets[2], 3);
}

TEST(LinkedListTest, MoveAllFromAndSum)
{
    tLinkedList<LONG> a, b;
    for (LONG l : {1, 2, 3})
        a.InsertLast(l);
    for (LONG l : {4, 5})
        b.InsertLast(l);
    a.GoFirst();
    // The sum is a new list and leaves both operands as they were; the move below still finds 4
    // and 5 in b and gives the same five items.
    tLinkedList<LONG> sum = a + b;
    EXPECT_EQ(Items(sum), (std::vector<LONG>{1, 2, 3, 4, 5}));
    a.MoveAllFrom(b);
    EXPECT_EQ(Items(a), (std::vector<LONG>{1, 2, 3, 4, 5}));
    EXPECT_EQ(a.GetCurrIndex(), 0u);
    EXPECT_TRUE(b.IsEmpty());
    EXPECT_TRUE(a == sum);
}

TEST(LinkedListTest, ReadingAMissingItemIsReported)
{
    tLinkedList<LONG>          list;
    // Collects the reports raised from here on. The three reads answer 0 for the missing item, and
    // the four calls together raise three reports.
    testsupport::ExpectAsserts reports;
    EXPECT_EQ(list.GetCurr(), 0);
    EXPECT_EQ(list.GetAtPos(0), 0);
    EXPECT_EQ(list.PeekAt(3), 0);
    list.SwapAtPos(0, 0);
    EXPECT_EQ(reports.Count(), 3u);
}

// A position of another list is refused: neither list is damaged.
TEST(LinkedListTest, ForeignPositionsAreRefused)
{
    tLinkedList<LONG> a, b;
    for (LONG l : {1, 2, 3}) {
        a.InsertLast(l);
        b.InsertLast(l + 10);
    }
    testsupport::ExpectAsserts reports;
    SeqPos                     foreign = b.GetLastPos();
    // Both calls get a position that belongs to b. The deletion answers the null position, the
    // other call leaves a without a current item, and each raises one report.
    EXPECT_EQ(a.DeleteAtPos(foreign), a.NullPos());
    a.SetCurrPos(foreign);
    EXPECT_FALSE(a.HaveCurr());
    EXPECT_EQ(reports.Count(), 2u);
    EXPECT_EQ(Items(a), (std::vector<LONG>{1, 2, 3}));
    EXPECT_EQ(Items(b), (std::vector<LONG>{11, 12, 13}));
    // The same position is valid in its own list. Null is the answer here because no item follows
    // the last one, not because the call was refused.
    EXPECT_EQ(b.DeleteAtPos(foreign), b.NullPos());
    EXPECT_EQ(b.GetCount(), 2u);
}

// Placement of a new item among equal ones, ascending and descending.
TEST(SortedListTest, PlacementTable)
{
    struct Case {
        ULONG             ulOrder;
        std::vector<LONG> before;
        LONG              lAdded;
        ULONG             ulAt;
    };
    // In ascending order an item not below the last goes to the end, so 3 added to 1, 3, 3 lands
    // at index 3. Otherwise it goes before the first equal item, so 3 added to 1, 3, 3, 5 lands at
    // index 1. In descending order it goes before its equals even at the end: 3 added to 5, 3, 3
    // lands at index 1.
    const Case cases[] = {
        {Sort_OrderAscending, {1, 3, 3}, 3, 3},
        {Sort_OrderAscending, {1, 3, 3, 5}, 3, 1},
        {Sort_OrderAscending, {1, 2, 2, 3}, 2, 1},
        {Sort_OrderAscending, {2, 4, 5}, 4, 1},
        {Sort_OrderAscending, {2, 4, 5}, 5, 3},
        {Sort_OrderAscending, {}, 5, 0},
        {Sort_OrderAscending, {1, 9}, 0, 0},
        {Sort_OrderDescending, {5, 3, 3}, 3, 1},
        {Sort_OrderDescending, {5, 3, 3}, 2, 3},
        {Sort_OrderDescending, {3, 2}, 2, 1},
        {Sort_OrderDescending, {5, 4, 2}, 9, 0},
        {Sort_OrderDescending, {5, 4, 2}, 2, 2},
    };
    for (const Case& c : cases) {
        tSortedList<LONG> list(FALSE, c.ulOrder);
        for (LONG l : c.before)
            list.Add(l);
        // Confirms the starting contents first, since the expected index means nothing if the row
        // was not built as written.
        ASSERT_EQ(Items(list), c.before);
        EXPECT_TRUE(list.Add(c.lAdded));
        // The added item becomes the current one, so the current index tells where it was placed.
        EXPECT_EQ(list.GetCurrIndex(), c.ulAt) << c.lAdded;
        EXPECT_EQ(list.GetCount(), c.before.size() + 1);
        EXPECT_TRUE(list.IsSorted(c.ulOrder));
    }
}

TEST(SortedListTest, InsertionsIgnoreThePlaceAsked)
{
    tSortedList<LONG> list;
    for (LONG l : {-4, 10, 3})
        list.Add(l);
    EXPECT_EQ(Items(list), (std::vector<LONG>{-4, 3, 10}));
    EXPECT_EQ(list.GetCurr(), 3);
    list.InsertFirst(5);
    list.InsertAt(0, 11);
    // The next two insertions need a current item. Its place is then ignored: 4 and -5 both go
    // where the order puts them.
    list.GoFirst();
    list.InsertBeforeCurr(4);
    list.InsertAfterCurr(-5);
    EXPECT_EQ(Items(list), (std::vector<LONG>{-5, -4, 3, 4, 5, 10, 11}));
    // Neither the swap of the two ends nor the request for descending order may leave the list out
    // of its own order.
    list.SwapAtPos(list.GetFirstPos(), list.GetLastPos());
    list.Sort(Sort_OrderDescending);
    EXPECT_TRUE(list.IsSorted());

    tLinkedList<LONG> unsorted;
    for (LONG l : {9, -1, 4})
        unsorted.InsertLast(l);
    list = unsorted;
    EXPECT_EQ(Items(list), (std::vector<LONG>{-1, 4, 9}));

    list += list;  // each item present before the call, once
    EXPECT_EQ(Items(list), (std::vector<LONG>{-1, -1, 4, 4, 9, 9}));

    tSortedList<ULONG> ulist;
    // Compared as signed, this value would be -1 and would come before 0.
    ulist.Add(0xFFFFFFFFu);
    ulist.Add(0);
    EXPECT_EQ(Items(ulist), (std::vector<ULONG>{0, 0xFFFFFFFFu}));
}

TEST(SortedListTest, RefusedReferencesReachOnlyTheSpareItem)
{
    tSortedList<LONG> list;
    EXPECT_EQ(list.GetFirstRef(), 0);  // also on an empty list
    list.Add(1);
    list.Add(9);
    list.GoLast();
    // Each of the three writes lands in the spare item. The read after them gives 0 again, so the
    // spare is cleared before it is handed out. The current index also stays at 1, though the
    // references asked for the first item.
    list.GetFirstRef() = 42;
    list[0] = 43;
    list.GetAtPosRef(list.GetFirstPos()) = 44;
    EXPECT_EQ(list.GetFirstRef(), 0);
    EXPECT_EQ(Items(list), (std::vector<LONG>{1, 9}));
    EXPECT_EQ(list.GetCurrIndex(), 1u);

    tSortedList<LONG> allowed(TRUE);
    allowed.Add(1);
    allowed.Add(9);
    // With references allowed, the write reaches the stored item and the first item becomes
    // current. The value 2 still fits below 9; the order after such a write is the caller's
    // concern.
    allowed.GetFirstRef() = 2;
    EXPECT_EQ(Items(allowed), (std::vector<LONG>{2, 9}));
    EXPECT_EQ(allowed.GetCurrIndex(), 0u);

    // Assignment carries over the permission to hand out references along with the items.
    list = allowed;
    EXPECT_TRUE(list.AllowsRef());
    EXPECT_TRUE(list == allowed);
}

TEST(SortedListTest, MoveAllFromSplicesOrInserts)
{
    struct Case {
        std::vector<LONG> mine;
        std::vector<LONG> other;
        ULONG             ulOtherOrder;
        std::vector<LONG> after;
        bool              bSpliced;
    };
    // A splice is expected when both lists have the same order and the other starts above this
    // list's last item, or this list is empty. 0, 7 must be inserted into 1, 2 one by one because
    // 0 comes first, and 9, 3 because its order is descending.
    const Case cases[] = {
        {{1, 2}, {5, 6}, Sort_OrderAscending, {1, 2, 5, 6}, true},
        {{1, 2}, {0, 7}, Sort_OrderAscending, {0, 1, 2, 7}, false},
        {{}, {3, 4}, Sort_OrderAscending, {3, 4}, true},
        {{2, 4, 4, 5, 7}, {-4, 3, 10}, Sort_OrderAscending, {-4, 2, 3, 4, 4, 5, 7, 10}, false},
        {{1, 10}, {100, 100, 101}, Sort_OrderAscending, {1, 10, 100, 100, 101}, true},
        {{1, 5}, {9, 3}, Sort_OrderDescending, {1, 3, 5, 9}, false},
    };
    for (const Case& c : cases) {
        tSortedList<LONG> mine, other(FALSE, c.ulOtherOrder);
        for (LONG l : c.mine)
            mine.Add(l);
        for (LONG l : c.other)
            other.Add(l);
        mine.GoFirst();
        LinkCLASS* pOtherHead = reinterpret_cast<LinkCLASS*>(other.GetFirstPos());
        mine.MoveAllFrom(other);
        EXPECT_EQ(Items(mine), c.after);
        EXPECT_TRUE(other.IsEmpty());
        if (c.bSpliced) {
            EXPECT_NE(mine.GetPos(c.other.front()), mine.NullPos());
            // The item at index mine.size() is the first one moved. A position is the address of
            // its node, so this proves that the node itself changed lists.
            EXPECT_EQ(reinterpret_cast<LinkCLASS*>(mine.GetPos(c.after[c.mine.size()])), pOtherHead);
        }
    }
    tSortedList<LONG> a, b;
    for (LONG l : {1, 2}) {
        a.Add(l);
        b.Add(l);
    }
    // Two lists with equal contents are left as they are: b keeps both its items, unlike the other
    // lists in the table. Moving a list into itself also changes nothing.
    a.MoveAllFrom(b);
    a.MoveAllFrom(a);
    EXPECT_EQ(a.GetCount(), 2u);
    EXPECT_EQ(b.GetCount(), 2u);
}

}  // namespace
