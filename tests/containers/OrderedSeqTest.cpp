/*
 * Runs one set of behaviour tests over five kinds of sequence, so lists and arrays must agree on
 * contents, current item and results. Each test asks its kind for a new sequence, acts on it
 * through the shared interface and compares it with a table or literal list of numbers. A helper
 * turns those numbers into the element type, which lets the same tables serve number and string
 * sequences.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>

#include "lib/containers/tOrderedSeqTest.h"
#include "lib/core/StrNullCLASS.h"
#include "tests/containers/SeqTestSupport.h"
#include "tests/support/TestSupport.h"

namespace ordered_seq_test {

// The behaviour every sequence shares, run over each kind of sequence.
namespace {

using namespace seqsupport;

// A Kind supplies the sequence type, the item type and Make, which builds an empty sequence. Tests
// hold their sequences in local variables, so these are destroyed before the kind and the host in
// this fixture.
template <typename Kind>
class OrderedSeqTest : public ::testing::Test {
protected:
    using Seq = typename Kind::Seq;
    using T = typename Kind::Item;

public:
    // The item standing for a number: the number itself, or for strings a
    // text that sorts as the number does.
    static T V(LONG l)
    {
        if constexpr (std::is_same_v<T, LONG>) {
            return l;
        } else {
            // Adding 10000 and padding to five digits makes text order match number order: -3
            // becomes n09997 and 2 becomes n10002. This holds from -10000 to 89999; beyond that a
            // minus sign or a sixth digit breaks the match.
            char acText[16];
            std::snprintf(acText, sizeof acText, "n%05d", static_cast<int>(l + 10000));
            return T(acText);
        }
    }
    static std::vector<T> Vs(const std::vector<LONG>& numbers)
    {
        std::vector<T> items;
        for (LONG l : numbers)
            items.push_back(V(l));
        return items;
    }

protected:
    // Fills a new sequence with the given items.
    std::unique_ptr<Seq> Filled(std::initializer_list<LONG> items)
    {
        // An EXPECT check is needed here, since a failed ASSERT returns without a value and can't
        // be used in a function that has a result. The last item inserted ends up current.
        auto seq = m_kind.Make();
        for (LONG l : items)
            EXPECT_TRUE(seq->InsertLast(V(l)));
        return seq;
    }

    Kind                    m_kind;
    testsupport::ScopedHost m_host;
};

using Kinds = ::testing::Types<ListKind<LONG>, ListKind<StrNullCLASS>, CallerBlockKind<LONG>, FixedKind<LONG>,
                               GrowingKind<LONG>>;
// Each test below is instantiated once for every entry of Kinds. The fixture is a dependent base
// there, which is why tests reach its members through this-> or TestFixture.
TYPED_TEST_SUITE(OrderedSeqTest, Kinds);

TYPED_TEST(OrderedSeqTest, SharedRoutinePassesWithoutReports)
{
    auto s = this->m_kind.Make();
    auto c = this->m_kind.Make();
    using T = typename TestFixture::T;
    // Ten distinct samples in ascending order, handed over as a bare pointer, so the routine
    // cannot check how many there are.
    std::vector<T> samples = TestFixture::Vs({0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
    EXPECT_TRUE(tOrderedSeq<T>::Test(s.get(), c.get(), samples.data()));
    // A sequence that already holds items gives the same outcome.
    s->InsertLast(samples[5]);
    EXPECT_TRUE(tOrderedSeq<T>::Test(s.get(), c.get(), samples.data()));
}

// The insertion scenario: exact order and current item after each step.
TYPED_TEST(OrderedSeqTest, InsertionsPlaceItemsAndMoveTheCurrentItem)
{
    // One sequence runs through all the steps, so each row starts from the contents and current
    // item that the row before it left. A row can't be moved or removed alone.
    auto s = this->m_kind.Make();
    struct Step {
        std::function<void(tOrderedSeq<typename TestFixture::T>&)> act;
        std::vector<LONG>                                          items;
        ULONG                                                      ulCurr;
    };
    // An inserted item becomes current. A deletion elsewhere keeps the current item and only
    // shifts its index: with index 5 current, deleting index 2 gives 4. Deleting the current item
    // leaves none, unless the call names a neighbour to move to and that neighbour exists. So
    // DeleteCurrToPrev on the first item ends with no current item, and on the last of seven it
    // ends at index 5.
    const Step steps[] = {
        {[](auto& q) { q.InsertAt(0, TestFixture::V(2)); }, {2}, 0},
        {[](auto& q) { q.InsertAt(0, TestFixture::V(8)); }, {8, 2}, 0},
        {[](auto& q) { q.InsertFirst(TestFixture::V(4)); }, {4, 8, 2}, 0},
        {[](auto& q) { q.InsertLast(TestFixture::V(0)); }, {4, 8, 2, 0}, 3},
        {[](auto& q) { q.InsertAfterCurr(TestFixture::V(3)); }, {4, 8, 2, 0, 3}, 4},
        {[](auto& q) { q.GoTo(0); q.InsertAfterCurr(TestFixture::V(2)); }, {4, 2, 8, 2, 0, 3}, 1},
        {[](auto& q) { q.InsertBeforeCurr(TestFixture::V(9)); }, {4, 9, 2, 8, 2, 0, 3}, 1},
        {[](auto& q) { q.InsertLast(TestFixture::V(6)); q.InsertLast(TestFixture::V(7)); }, {4, 9, 2, 8, 2, 0, 3, 6, 7}, 8},
        {[](auto& q) { q.InsertAt(5, TestFixture::V(2)); q.InsertAt(6, TestFixture::V(9)); }, {4, 9, 2, 8, 2, 2, 9, 0, 3, 6, 7}, 6},
        {[](auto& q) { q.InsertBeforeCurr(TestFixture::V(5)); q.InsertBeforeCurr(TestFixture::V(1)); },
         {4, 9, 2, 8, 2, 2, 1, 5, 9, 0, 3, 6, 7},
         6},
        {[](auto& q) { EXPECT_TRUE(q.GetNext() == TestFixture::V(5)); EXPECT_TRUE(q.GetPrev() == TestFixture::V(1)); EXPECT_TRUE(q.GetAt(9) == TestFixture::V(0)); },
         {4, 9, 2, 8, 2, 2, 1, 5, 9, 0, 3, 6, 7},
         9},
        {[](auto& q) { q.GoLast(); q.DeleteFirst(); }, {9, 2, 8, 2, 2, 1, 5, 9, 0, 3, 6, 7}, 11},
        {[](auto& q) { q.GoLast(); q.DeleteLast(); }, {9, 2, 8, 2, 2, 1, 5, 9, 0, 3, 6}, ulITEM_NOT_FOUND},
        {[](auto& q) { q.GoTo(5); q.DeleteAt(2); }, {9, 2, 2, 2, 1, 5, 9, 0, 3, 6}, 4},
        {[](auto& q) { q.DeleteCurr(); }, {9, 2, 2, 2, 5, 9, 0, 3, 6}, ulITEM_NOT_FOUND},
        {[](auto& q) { q.GoFirst(); q.DeleteCurrToNext(); }, {2, 2, 2, 5, 9, 0, 3, 6}, 0},
        {[](auto& q) { q.DeleteCurrToPrev(); }, {2, 2, 5, 9, 0, 3, 6}, ulITEM_NOT_FOUND},
        {[](auto& q) { q.GoLast(); q.DeleteCurrToPrev(); }, {2, 2, 5, 9, 0, 3}, 5},
        {[](auto& q) { EXPECT_TRUE(q.DeleteEvery(TestFixture::V(2))); EXPECT_FALSE(q.Delete(TestFixture::V(2))); }, {5, 9, 0, 3}, 3},
    };
    for (const Step& step : steps) {
        step.act(*s);
        // The contents are read before the current index is checked, so Items must not move the
        // current item.
        EXPECT_TRUE(Items(*s) == TestFixture::Vs(step.items));
        EXPECT_EQ(s->GetCurrIndex(), step.ulCurr);
    }
}

TYPED_TEST(OrderedSeqTest, EmptySequenceAnswersNothingFound)
{
    auto s = this->m_kind.Make();
    EXPECT_TRUE(s->IsEmpty());
    EXPECT_FALSE(s->Find(TestFixture::V(1)));
    EXPECT_EQ(s->GetPos(TestFixture::V(1)), s->NullPos());
    EXPECT_EQ(s->GetIndex(TestFixture::V(1)), ulITEM_NOT_FOUND);
    EXPECT_FALSE(s->Delete(TestFixture::V(1)));
    EXPECT_FALSE(s->DeleteAll());
    EXPECT_FALSE(s->DeleteFirst());
    EXPECT_FALSE(s->DeleteLast());
    EXPECT_FALSE(s->DeleteCurr());
    EXPECT_FALSE(s->DeleteAt(0));
    EXPECT_FALSE(s->DeleteCurrToNext());
    // There is no current item to insert beside, so both calls fail and the sequence is still
    // empty for the checks that follow.
    EXPECT_FALSE(s->InsertAfterCurr(TestFixture::V(1)));
    EXPECT_FALSE(s->InsertBeforeCurr(TestFixture::V(1)));
    EXPECT_EQ(s->DeleteAtPos(s->NullPos()), s->NullPos());
    // With no neighbouring items to compare, both orders hold.
    EXPECT_TRUE(s->IsSorted(Sort_OrderAscending));
    EXPECT_TRUE(s->IsSorted(Sort_OrderDescending));
}

// Exchanges and results of the quicksort.
TYPED_TEST(OrderedSeqTest, SortMakesTheStatedExchanges)
{
    struct Case {
        std::vector<LONG> items;
        ULONG             ulOrder;
        std::vector<LONG> sorted;
        ULONG             ulSwaps;
    };
    // Exchange counts are exact for the small rows: 5, 4, 3, 2, 1 needs two, swapping 5 with 1 and
    // 4 with 2, and equal items are not exchanged at all. ULONG(-1) marks rows whose count is not
    // checked. The row with order 7 shows that a value other than the two named orders sorts as
    // descending.
    const Case cases[] = {
        {{}, Sort_OrderAscending, {}, 0},
        {{7}, Sort_OrderAscending, {7}, 0},
        {{3, 1, 2}, Sort_OrderAscending, {1, 2, 3}, 2},
        {{3, 1, 2}, Sort_OrderDescending, {3, 2, 1}, 1},
        {{1, 2, 3, 4, 5}, Sort_OrderAscending, {1, 2, 3, 4, 5}, 0},
        {{5, 4, 3, 2, 1}, Sort_OrderDescending, {5, 4, 3, 2, 1}, 0},
        {{5, 4, 3, 2, 1}, Sort_OrderAscending, {1, 2, 3, 4, 5}, 2},
        {{2, 2, 2, 2}, Sort_OrderAscending, {2, 2, 2, 2}, 0},
        {{2, 2, 2, 2}, Sort_OrderDescending, {2, 2, 2, 2}, 0},
        {{9, 1, 8, 2, 7, 3}, Sort_OrderAscending, {1, 2, 3, 7, 8, 9}, ULONG(-1)},
        {{9, 1, 8, 2, 7, 3}, Sort_OrderDescending, {9, 8, 7, 3, 2, 1}, ULONG(-1)},
        {{9, 1, 8, 2, 7, 3}, 7, {9, 8, 7, 3, 2, 1}, ULONG(-1)},
        {{-1, 2, -3}, Sort_OrderAscending, {-3, -1, 2}, ULONG(-1)},
    };
    for (const Case& c : cases) {
        auto s = this->m_kind.Make();
        for (LONG item : c.items)
            s->InsertLast(TestFixture::V(item));
        // Cleared after the filling, so that the count covers the sort alone.
        s->m_ulSwaps = 0;
        s->Sort(c.ulOrder);
        EXPECT_TRUE(Items(*s) == TestFixture::Vs(c.sorted));
        if (c.ulSwaps != ULONG(-1)) {
            EXPECT_EQ(s->m_ulSwaps, c.ulSwaps);
        }
        EXPECT_TRUE(s->IsSorted(c.ulOrder));
    }
}

TYPED_TEST(OrderedSeqTest, IsSortedTable)
{
    struct Case {
        std::vector<LONG> items;
        bool              bAscending;
        bool              bDescending;
    };
    // Equal neighbours break neither order: 1, 2, 2, 3 is ascending, and 5, 5 is both. 1, 3, 2 is
    // neither.
    const Case cases[] = {
        {{}, true, true},
        {{4}, true, true},
        {{1, 2}, true, false},
        {{2, 1}, false, true},
        {{1, 2, 2, 3}, true, false},
        {{3, 2, 2, 1}, false, true},
        {{1, 3, 2}, false, false},
        {{5, 5}, true, true},
    };
    for (const Case& c : cases) {
        auto s = this->m_kind.Make();
        for (LONG item : c.items)
            s->InsertLast(TestFixture::V(item));
        EXPECT_EQ(s->IsSorted(Sort_OrderAscending), c.bAscending);
        EXPECT_EQ(s->IsSorted(Sort_OrderDescending), c.bDescending);
    }
}

TYPED_TEST(OrderedSeqTest, SortKeepsTheCurrentPosition)
{
    auto s = this->Filled({3, 1, 2});
    s->GoTo(1);
    // The position stays, not the item: index 1 holds 1 before the sort and 2 after it, and the
    // current position is the same for both.
    SeqPos pos = s->GetCurrPos();
    s->Sort();
    EXPECT_EQ(s->GetCurrPos(), pos);
    EXPECT_TRUE(s->GetCurr() == TestFixture::V(2));
}

// A sequence appended to itself gains each earlier item once.
TYPED_TEST(OrderedSeqTest, AppendingToItselfEnds)
{
    auto s = this->m_kind.Make();
    // Every kind must have room for 100 items, or this test fails for it.
    for (LONG i = 0; i < 50; ++i)
        s->InsertLast(TestFixture::V(i));
    *s += *s;
    // Has to stop the test on failure, because the loop below reads up to index 99.
    ASSERT_EQ(s->GetCount(), 100u);
    for (ULONG i = 0; i < 50; ++i)
        EXPECT_TRUE(s->PeekAt(i) == s->PeekAt(i + 50));
}

// Lists and arrays of one element type compare, assign and append across kinds.
TYPED_TEST(OrderedSeqTest, WorksAcrossKinds)
{
    using T = typename TestFixture::T;
    auto           s = this->Filled({4, 8, 2});
    tDynArray<T>   arr(1, 0, ulDEFAULT_GROW);
    tLinkedList<T> list;
    // Assignment, comparison and appending go through the shared interface, so the two sides may
    // be of different kinds. Equality needs the same length too: the extra 1 added to the list
    // below makes the two differ.
    list = *s;
    arr = list;
    EXPECT_TRUE(list == *s);
    EXPECT_TRUE(*s == list);
    EXPECT_TRUE(arr == *s);
    list.InsertLast(TestFixture::V(1));
    EXPECT_FALSE(*s == list);
    *s += list;
    EXPECT_TRUE(Items(*s) == TestFixture::Vs({4, 8, 2, 4, 8, 2, 1}));
    // Appending leaves the last appended item current. Assigning a sequence to itself must not
    // empty it first, so all seven items remain.
    EXPECT_TRUE(s->GetCurr() == TestFixture::V(1));
    *s = *s;
    EXPECT_EQ(s->GetCount(), 7u);
    tLinkedList<T> empty;
    *s = empty;
    EXPECT_TRUE(s->IsEmpty());
    EXPECT_FALSE(s->HaveCurr());
}

TYPED_TEST(OrderedSeqTest, PostfixStepAnswersTheItemLeft)
{
    auto s = this->Filled({1, 2});
    s->GoLast();
    // The step answers the item it leaves. Going past either end leaves no current item rather
    // than wrapping or staying.
    EXPECT_TRUE((*s)++ == TestFixture::V(2));
    EXPECT_FALSE(s->HaveCurr());
    s->GoFirst();
    EXPECT_TRUE((*s)-- == TestFixture::V(1));
    EXPECT_FALSE(s->HaveCurr());
    // Indexing through a const view only reads, so there is still no current item. The same index
    // on the non-const sequence makes that item current.
    const tOrderedSeq<typename TestFixture::T>& view = *s;
    EXPECT_TRUE(view[1] == TestFixture::V(2));
    EXPECT_FALSE(s->HaveCurr());
    EXPECT_TRUE((*s)[1] == TestFixture::V(2));
    EXPECT_EQ(s->GetCurrIndex(), 1u);
}

}  // namespace

}  // namespace ordered_seq_test
