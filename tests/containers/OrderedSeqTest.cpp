#include <gtest/gtest.h>

#include "lib/containers/tOrderedSeqTest.h"
#include "tests/containers/SeqTestSupport.h"
#include "tests/support/TestSupport.h"

// The behaviour every sequence shares, run over each kind of sequence.
namespace {

using namespace seqsupport;

template <typename Kind>
class OrderedSeqTest : public ::testing::Test {
protected:
    using Seq = typename Kind::Seq;
    using T = LONG;

    // Fills a new sequence with the given items.
    std::unique_ptr<Seq> Filled(std::initializer_list<T> items)
    {
        auto seq = m_kind.Make();
        for (T item : items)
            EXPECT_TRUE(seq->InsertLast(item));
        return seq;
    }

    Kind                     m_kind;
    testsupport::ScopedHost  m_host;
};

using Kinds = ::testing::Types<ListKind<LONG>, CallerBlockKind<LONG>, FixedKind<LONG>, GrowingKind<LONG>>;
TYPED_TEST_SUITE(OrderedSeqTest, Kinds);

const LONG kSamples[10] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};

TYPED_TEST(OrderedSeqTest, SharedRoutinePassesWithoutReports)
{
    auto s = this->m_kind.Make();
    auto c = this->m_kind.Make();
    EXPECT_TRUE(tOrderedSeq<LONG>::Test(s.get(), c.get(), kSamples));
    // A sequence that already holds items gives the same outcome.
    s->InsertLast(5);
    EXPECT_TRUE(tOrderedSeq<LONG>::Test(s.get(), c.get(), kSamples));
}

// The insertion scenario: exact order and current item after each step.
TYPED_TEST(OrderedSeqTest, InsertionsPlaceItemsAndMoveTheCurrentItem)
{
    auto s = this->m_kind.Make();
    struct Step {
        std::function<void(tOrderedSeq<LONG>&)> act;
        std::vector<LONG>                         items;
        ULONG                                     ulCurr;
    };
    const Step steps[] = {
        {[](auto& q) { q.InsertAt(0, 2); }, {2}, 0},
        {[](auto& q) { q.InsertAt(0, 8); }, {8, 2}, 0},
        {[](auto& q) { q.InsertFirst(4); }, {4, 8, 2}, 0},
        {[](auto& q) { q.InsertLast(0); }, {4, 8, 2, 0}, 3},
        {[](auto& q) { q.InsertAfterCurr(3); }, {4, 8, 2, 0, 3}, 4},
        {[](auto& q) { q.GoTo(0); q.InsertAfterCurr(2); }, {4, 2, 8, 2, 0, 3}, 1},
        {[](auto& q) { q.InsertBeforeCurr(9); }, {4, 9, 2, 8, 2, 0, 3}, 1},
        {[](auto& q) { q.InsertLast(6); q.InsertLast(7); }, {4, 9, 2, 8, 2, 0, 3, 6, 7}, 8},
        {[](auto& q) { q.InsertAt(5, 2); q.InsertAt(6, 9); }, {4, 9, 2, 8, 2, 2, 9, 0, 3, 6, 7}, 6},
        {[](auto& q) { q.InsertBeforeCurr(5); q.InsertBeforeCurr(1); },
         {4, 9, 2, 8, 2, 2, 1, 5, 9, 0, 3, 6, 7}, 6},
        {[](auto& q) { EXPECT_EQ(q.GetNext(), 5); EXPECT_EQ(q.GetPrev(), 1); EXPECT_EQ(q.GetAt(9), 0); },
         {4, 9, 2, 8, 2, 2, 1, 5, 9, 0, 3, 6, 7}, 9},
        {[](auto& q) { q.GoLast(); q.DeleteFirst(); }, {9, 2, 8, 2, 2, 1, 5, 9, 0, 3, 6, 7}, 11},
        {[](auto& q) { q.GoLast(); q.DeleteLast(); }, {9, 2, 8, 2, 2, 1, 5, 9, 0, 3, 6}, ulITEM_NOT_FOUND},
        {[](auto& q) { q.GoTo(5); q.DeleteAt(2); }, {9, 2, 2, 2, 1, 5, 9, 0, 3, 6}, 4},
        {[](auto& q) { q.DeleteCurr(); }, {9, 2, 2, 2, 5, 9, 0, 3, 6}, ulITEM_NOT_FOUND},
        {[](auto& q) { q.GoFirst(); q.DeleteCurrToNext(); }, {2, 2, 2, 5, 9, 0, 3, 6}, 0},
        {[](auto& q) { q.DeleteCurrToPrev(); }, {2, 2, 5, 9, 0, 3, 6}, ulITEM_NOT_FOUND},
        {[](auto& q) { q.GoLast(); q.DeleteCurrToPrev(); }, {2, 2, 5, 9, 0, 3}, 5},
        {[](auto& q) { EXPECT_TRUE(q.DeleteEvery(2)); EXPECT_FALSE(q.Delete(2)); }, {5, 9, 0, 3}, 3},
    };
    for (const Step& step : steps) {
        step.act(*s);
        EXPECT_EQ(Items(*s), step.items);
        EXPECT_EQ(s->GetCurrIndex(), step.ulCurr);
    }
}

TYPED_TEST(OrderedSeqTest, EmptySequenceAnswersNothingFound)
{
    auto s = this->m_kind.Make();
    EXPECT_TRUE(s->IsEmpty());
    EXPECT_FALSE(s->Find(1));
    EXPECT_EQ(s->GetPos(1), s->NullPos());
    EXPECT_EQ(s->GetIndex(1), ulITEM_NOT_FOUND);
    EXPECT_FALSE(s->Delete(1));
    EXPECT_FALSE(s->DeleteAll());
    EXPECT_FALSE(s->DeleteFirst());
    EXPECT_FALSE(s->DeleteLast());
    EXPECT_FALSE(s->DeleteCurr());
    EXPECT_FALSE(s->DeleteAt(0));
    EXPECT_FALSE(s->DeleteCurrToNext());
    EXPECT_FALSE(s->InsertAfterCurr(1));
    EXPECT_FALSE(s->InsertBeforeCurr(1));
    EXPECT_EQ(s->DeleteAtPos(s->NullPos()), s->NullPos());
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
            s->InsertLast(item);
        s->m_ulSwaps = 0;
        s->Sort(c.ulOrder);
        EXPECT_EQ(Items(*s), c.sorted);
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
    const Case cases[] = {
        {{}, true, true},         {{4}, true, true},         {{1, 2}, true, false},
        {{2, 1}, false, true},    {{1, 2, 2, 3}, true, false}, {{3, 2, 2, 1}, false, true},
        {{1, 3, 2}, false, false}, {{5, 5}, true, true},
    };
    for (const Case& c : cases) {
        auto s = this->m_kind.Make();
        for (LONG item : c.items)
            s->InsertLast(item);
        EXPECT_EQ(s->IsSorted(Sort_OrderAscending), c.bAscending);
        EXPECT_EQ(s->IsSorted(Sort_OrderDescending), c.bDescending);
    }
}

TYPED_TEST(OrderedSeqTest, SortKeepsTheCurrentPosition)
{
    auto s = this->Filled({3, 1, 2});
    s->GoTo(1);
    SeqPos pos = s->GetCurrPos();
    s->Sort();
    EXPECT_EQ(s->GetCurrPos(), pos);
    EXPECT_EQ(s->GetCurr(), 2);
}

// A sequence appended to itself gains each earlier item once.
TYPED_TEST(OrderedSeqTest, AppendingToItselfEnds)
{
    auto s = this->m_kind.Make();
    for (LONG i = 0; i < 50; ++i)
        s->InsertLast(i);
    *s += *s;
    ASSERT_EQ(s->GetCount(), 100u);
    for (ULONG i = 0; i < 50; ++i)
        EXPECT_EQ(s->PeekAt(i), s->PeekAt(i + 50));
}

// Lists and arrays of one element type compare, assign and append across kinds.
TYPED_TEST(OrderedSeqTest, WorksAcrossKinds)
{
    auto         s = this->Filled({4, 8, 2});
    tLinkedList<LONG> list;
    list = *s;
    EXPECT_TRUE(list == *s);
    EXPECT_TRUE(*s == list);
    list.InsertLast(1);
    EXPECT_FALSE(*s == list);
    *s += list;
    EXPECT_EQ(Items(*s), (std::vector<LONG>{4, 8, 2, 4, 8, 2, 1}));
    EXPECT_EQ(s->GetCurr(), 1);
    *s = *s;
    EXPECT_EQ(s->GetCount(), 7u);
    tLinkedList<LONG> empty;
    *s = empty;
    EXPECT_TRUE(s->IsEmpty());
    EXPECT_FALSE(s->HaveCurr());
}

TYPED_TEST(OrderedSeqTest, PostfixStepAnswersTheItemLeft)
{
    auto s = this->Filled({1, 2});
    s->GoLast();
    EXPECT_EQ((*s)++, 2);
    EXPECT_FALSE(s->HaveCurr());
    s->GoFirst();
    EXPECT_EQ((*s)--, 1);
    EXPECT_FALSE(s->HaveCurr());
    const tOrderedSeq<LONG>& view = *s;
    EXPECT_EQ(view[1], 2);
    EXPECT_FALSE(s->HaveCurr());
    EXPECT_EQ((*s)[1], 2);
    EXPECT_EQ(s->GetCurrIndex(), 1u);
}

}  // namespace
