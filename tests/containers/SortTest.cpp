#include <gtest/gtest.h>

#include <string>

#include "tests/containers/SeqTestSupport.h"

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
