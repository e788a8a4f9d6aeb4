#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/containers/SeqTestSupport.h"

namespace sort_test {

namespace {

using namespace seqsupport;

// An item compared by its number alone; the tag tells equal items apart.
struct Tagged {
    LONG lNumber = 0;
    char cTag = ' ';
    bool operator==(const Tagged& other) const { return lNumber == other.lNumber; }
    bool operator>(const Tagged& other) const { return lNumber > other.lNumber; }
};

// Counts the comparisons a sort asks for.
template <typename Base>
class CompareCounting : public SwapCounting<Base> {
public:
    using SwapCounting<Base>::SwapCounting;
    Boolean IsGreaterItem(const Tagged& a, const Tagged& b) const override
    {
        ++m_ulCompares;
        return Base::IsGreaterItem(a, b);
    }
    Boolean IsEqualItem(const Tagged& a, const Tagged& b) const override
    {
        ++m_ulCompares;
        return Base::IsEqualItem(a, b);
    }
    mutable ULONG m_ulCompares = 0;
};

template <typename Seq>
std::string Tags(const Seq& seq)
{
    std::string tags;
    for (const Tagged& item : Items(seq))
        tags += item.cTag;
    return tags;
}

template <typename Seq>
void CheckSortIsTheStatedQuicksort(Seq& seq)
{
    // Not stable: {2a, 1b, 2c, 1d} becomes {1d, 1b, 2c, 2a} with one exchange.
    for (Tagged item : {Tagged{2, 'a'}, Tagged{1, 'b'}, Tagged{2, 'c'}, Tagged{1, 'd'}})
        seq.InsertLast(item);
    seq.Sort();
    EXPECT_EQ(Tags(seq), "dbca");
    EXPECT_EQ(seq.m_ulSwaps, 1u);

    // Input already in the requested order: n(n-1)/2 comparisons, no exchange.
    seq.DeleteAll();
    for (LONG l = 1; l <= 6; ++l)
        seq.InsertLast(Tagged{l, 'x'});
    seq.m_ulSwaps = 0;
    seq.m_ulCompares = 0;
    seq.Sort();
    EXPECT_EQ(seq.m_ulCompares, 15u);
    EXPECT_EQ(seq.m_ulSwaps, 0u);

    // Two items out of order: three comparisons, one exchange.
    seq.DeleteAll();
    seq.InsertLast(Tagged{2, 'a'});
    seq.InsertLast(Tagged{1, 'b'});
    seq.m_ulSwaps = 0;
    seq.m_ulCompares = 0;
    seq.Sort();
    EXPECT_EQ(Tags(seq), "ba");
    EXPECT_EQ(seq.m_ulCompares, 3u);
    EXPECT_EQ(seq.m_ulSwaps, 1u);
}

// Items 0 .. n-1 in the shape's order.
enum class Shape { Ascending,
                   Descending,
                   AllEqual,
                   UpThenDown,
                   Scattered };

LONG ShapeValue(Shape shape, LONG i, LONG n)
{
    switch (shape) {
    case Shape::Ascending:
        return i;
    case Shape::Descending:
        return n - i;
    case Shape::AllEqual:
        return 7;
    case Shape::UpThenDown:
        return i < n / 2 ? i : n - i;
    case Shape::Scattered:
        return static_cast<LONG>((static_cast<ULONG>(i) * 2654435761u) >> 16);
    }
    return 0;
}

// Sorts n items of every shape both ways and checks the work stays within a
// small multiple of n log2 n.
template <typename Seq, typename... Args>
void CheckSortWorkIsLogLinear(ULONG n, Args... args)
{
    double log2n = 0;
    for (ULONG rest = n; rest > 1; rest >>= 1)
        ++log2n;
    const auto bound = static_cast<ULONG>(3 * n * log2n);
    for (const Shape shape :
         {Shape::Ascending, Shape::Descending, Shape::AllEqual, Shape::UpThenDown, Shape::Scattered}) {
        for (const ULONG order : {Sort_OrderAscending, Sort_OrderDescending}) {
            SCOPED_TRACE(testing::Message() << "shape " << static_cast<int>(shape) << ", order " << order);
            Seq seq(args...);
            for (ULONG i = 0; i < n; ++i)
                ASSERT_TRUE(seq.InsertLast(Tagged{ShapeValue(shape, LONG(i), LONG(n)), 'x'}));
            seq.Sort(order);
            EXPECT_TRUE(seq.IsSorted(order));
            EXPECT_EQ(seq.GetCount(), n);
            EXPECT_LT(seq.m_ulCompares, bound);
            EXPECT_LT(seq.m_ulSwaps, bound);
        }
    }
}

// Sorts indices whose values are settled only when a comparison needs them,
// each time against the sort's guess (a pivot is made to come out as small
// as it can). The order seen stays consistent, so any correct sort ends
// sorted, but a quicksort with no fallback needs quadratic time for it.
template <typename Base>
class Adversary : public SwapCounting<Base> {
public:
    template <typename... Args>
    explicit Adversary(ULONG ulCount, Args... args)
        : SwapCounting<Base>(args...), m_values(ulCount, LONG(ulCount)), m_gas(LONG(ulCount))
    {
        for (ULONG i = 0; i < ulCount; ++i)
            EXPECT_TRUE(this->InsertLast(LONG(i)));
    }
    Boolean IsGreaterItem(const LONG& a, const LONG& b) const override
    {
        ++m_ulCompares;
        if (m_values[a] == m_gas && m_values[b] == m_gas)
            m_values[a == m_candidate ? a : b] = m_solid++;
        if (m_values[a] == m_gas)
            m_candidate = a;
        else if (m_values[b] == m_gas)
            m_candidate = b;
        return m_values[a] > m_values[b];
    }
    mutable ULONG m_ulCompares = 0;

private:
    mutable std::vector<LONG> m_values;
    const LONG                m_gas;
    mutable LONG              m_solid = 0;
    mutable LONG              m_candidate = 0;
};

template <typename Base, typename... Args>
void CheckAdversaryIsSortedInLogLinearWork(ULONG n, Args... args)
{
    Adversary<Base> seq(n, args...);
    seq.Sort();
    EXPECT_TRUE(seq.IsSorted());
    ULONG log2n = 0;
    for (ULONG rest = n; rest > 1; rest >>= 1)
        ++log2n;
    // Partitions until the depth budget runs out, then the heap sort: each
    // about 2 n log2 n comparisons. The quadratic sort took about n^2 / 2.
    EXPECT_LT(seq.m_ulCompares, 6 * n * log2n);
    EXPECT_LT(seq.m_ulSwaps, 6 * n * log2n);
}

TEST(SortTest, EveryInputSortsInLogLinearWork)
{
    CheckSortWorkIsLogLinear<CompareCounting<tLinkedList<Tagged>>>(20000);
    CheckSortWorkIsLogLinear<CompareCounting<tDynArray<Tagged>>>(20000, 1, 0, ulDEFAULT_GROW);
}

TEST(SortTest, AnAdversarysOrderSortsInLogLinearWork)
{
    CheckAdversaryIsSortedInLogLinearWork<tLinkedList<LONG>>(20000);
    CheckAdversaryIsSortedInLogLinearWork<tDynArray<LONG>>(20000, 1, 0, ulDEFAULT_GROW);
}

TEST(SortTest, ListSortsByExchangingWords)
{
    CompareCounting<tLinkedList<Tagged>> list;
    CheckSortIsTheStatedQuicksort(list);
}

TEST(SortTest, ArraySortsByExchangingSlots)
{
    CompareCounting<tDynArray<Tagged>> arr(1, 0, ulDEFAULT_GROW);
    CheckSortIsTheStatedQuicksort(arr);
}

}  // namespace

}  // namespace sort_test
