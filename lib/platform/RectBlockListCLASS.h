#pragma once

#include "lib/containers/tLinkedList.h"
#include "lib/platform/RectBlockCLASS.h"

// A movie's hot-spot blocks, ascending by start time, then end time. The
// list keeps its own copies of the blocks and frees them. Add inserts sorted
// (a block goes after the blocks it equals in order) and refuses the null
// block. Positions stay valid while the list does not change. One thread at
// a time.
class RectBlockListCLASS : public tLinkedList<RectBlockCLASS> {
public:
    RectBlockListCLASS() = default;
    explicit RectBlockListCLASS(const RectBlockCLASS& block);
    RectBlockListCLASS(const RectBlockListCLASS& other) = default;

    // Empties this list (unless it is the other) and appends copies of the
    // other's blocks in the other's order.
    RectBlockListCLASS& operator=(const RectBlockListCLASS& other);
    // Empties the list, then Add of the block.
    RectBlockListCLASS&                operator=(const RectBlockCLASS& block);
    using tLinkedList<RectBlockCLASS>::operator=;

    Boolean Test() override;
    // Sorted insertion of a copy; FALSE for the null block or when no memory
    // is left, the list unchanged. The new block becomes the current one.
    Boolean Add(const RectBlockCLASS& block) override;
    Boolean DeleteAll() override;
    // Deletes the first block equal to the argument; FALSE when there is none.
    Boolean Delete(const RectBlockCLASS& block) override;
    virtual ~RectBlockListCLASS();

    // Appends copies of the other's blocks in its order, stopping at the first
    // refused append, then sorts the whole list ascending.
    RectBlockListCLASS& operator+=(const tOrderedSeq<RectBlockCLASS>& other) override;
    RectBlockListCLASS& operator|=(const tOrderedSeq<RectBlockCLASS>& other) { return *this += other; }

    // Moves every block of the other list onto the end of this one (the other
    // is left empty, this list's current block unchanged), then sorts.
    void TakeAll(RectBlockListCLASS& other);

    // TRUE when both lists hold equal blocks in the same order.
    Boolean operator==(const RectBlockListCLASS& other) const { return tLinkedList<RectBlockCLASS>::operator==(other); }
    // TRUE when this list holds more blocks than the other.
    Boolean operator>(const RectBlockListCLASS& other) const { return GetCount() > other.GetCount(); }
};
