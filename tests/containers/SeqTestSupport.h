#pragma once

#include <memory>
#include <vector>

#include "lib/containers/tDynArray.h"
#include "lib/containers/tLinkedList.h"
#include "lib/containers/tStaticArray.h"

namespace seqsupport {

// The items of a sequence, walked by position.
template <typename T>
std::vector<T> Items(const tOrderedSeq<T>& seq)
{
    std::vector<T> items;
    for (SeqPos pos = seq.GetFirstPos(); pos != seq.NullPos(); pos = seq.GetNextPos(pos))
        items.push_back(seq.GetAtPos(pos));
    return items;
}

// Counts the exchanges a sequence makes.
template <typename Base>
class SwapCounting : public Base {
public:
    using Base::Base;
    using Base::operator=;
    // Virtual, as the kinds below delete their sequences through this type.
    virtual ~SwapCounting() = default;
    void SwapAtPos(SeqPos pos1, SeqPos pos2) override
    {
        ++m_ulSwaps;
        Base::SwapAtPos(pos1, pos2);
    }
    ULONG m_ulSwaps = 0;
};

// Sequence kinds for typed tests: each makes sequences with room for at least
// 100 items.
template <typename T>
struct ListKind {
    using Item = T;
    using Seq = SwapCounting<tLinkedList<T>>;
    std::unique_ptr<Seq> Make() { return std::make_unique<Seq>(); }
};

template <typename T>
struct CallerBlockKind {
    using Item = T;
    using Seq = SwapCounting<tArray<T>>;
    std::vector<std::unique_ptr<T[]>> blocks;
    std::unique_ptr<Seq>              Make()
    {
        blocks.push_back(std::make_unique<T[]>(100));
        return std::make_unique<Seq>(blocks.back().get(), 0, 100);
    }
};

template <typename T>
struct FixedKind {
    using Item = T;
    using Seq = SwapCounting<tStaticArray<T, 100>>;
    std::unique_ptr<Seq> Make() { return std::make_unique<Seq>(); }
};

template <typename T>
struct GrowingKind {
    using Item = T;
    using Seq = SwapCounting<tDynArray<T>>;
    std::unique_ptr<Seq> Make() { return std::make_unique<Seq>(1, 0, ulDEFAULT_GROW); }
};

}  // namespace seqsupport
