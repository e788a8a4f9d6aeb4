#pragma once

#include "engine/present/IFaceItemEntryCLASS.h"
#include "lib/containers/tSortedList.h"
#include "lib/core/Types.h"

// The engine interface items of one shown layout, front-most first: an
// item is placed after every entry of a smaller or equal depth when its
// depth is not below the last entry's, else before the first entry whose
// depth is not smaller. The layout owns the list; the items are the
// controller's, and the list never deletes one. Main thread only.
class IFaceItemListCLASS {
public:
    IFaceItemListCLASS() = default;
    IFaceItemListCLASS(const IFaceItemListCLASS&) = delete;
    IFaceItemListCLASS& operator=(const IFaceItemListCLASS&) = delete;

    // Adds an entry for the item; a null item adds nothing.
    void AddItem(EngineInterfaceItemCLASS* pItem);

    // Deletes the first entry of the item; FALSE when none has it (or the
    // item is null).
    Boolean RemoveItem(const EngineInterfaceItemCLASS* pItem);

    ULONG GetCount() const { return m_slsItems.GetCount(); }
    // The item of the entry at the index, front-most first; null past the
    // last entry.
    EngineInterfaceItemCLASS* GetItem(ULONG ulIndex) const;
    // Calls fn on each item in order until it answers TRUE.
    template <class F>
    void ForEach(F fn) const
    {
        for (SeqPos pos = m_slsItems.GetFirstPos(); pos != m_slsItems.NullPos(); pos = m_slsItems.GetNextPos(pos))
            if (fn(m_slsItems.GetAtPos(pos).GetItem()))
                return;
    }

private:
    tSortedList<IFaceItemEntryCLASS> m_slsItems{FALSE, Sort_OrderAscending};
};
