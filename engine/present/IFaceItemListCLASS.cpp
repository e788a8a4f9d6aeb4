/*
 * Keeps a layout's interface items ordered by depth and finds them by index or pointer. The
 * comparison operators read each item's depth anew, so an item has to outlive its entry.
 */
#include "engine/present/IFaceItemListCLASS.h"

#include "engine/present/EngineInterfaceItemCLASS.h"
#include "lib/display/ZOrderCLASS.h"

namespace {

ULONG ItemZ(const EngineInterfaceItemCLASS* pItem) { return pItem != nullptr ? pItem->GetItemZOrder() : 0; }

}  // namespace

// Equal means the same depth, not the same item: two different items at depth 5 compare equal.
Boolean IFaceItemEntryCLASS::operator==(const IFaceItemEntryCLASS& other) const
{
    return ZOrderCLASS(ItemZ(m_pItem)) == ZOrderCLASS(ItemZ(other.m_pItem));
}

Boolean IFaceItemEntryCLASS::operator>(const IFaceItemEntryCLASS& other) const
{
    return ZOrderCLASS(ItemZ(m_pItem)) > ZOrderCLASS(ItemZ(other.m_pItem));
}

void IFaceItemListCLASS::AddItem(EngineInterfaceItemCLASS* pItem)
{
    if (pItem == nullptr)
        return;
    const IFaceItemEntryCLASS entry(pItem);
    (void)m_slsItems.Add(entry);
}

EngineInterfaceItemCLASS* IFaceItemListCLASS::GetItem(ULONG ulIndex) const
{
    if (ulIndex >= m_slsItems.GetCount())
        return nullptr;
    return m_slsItems.PeekAt(ulIndex).GetItem();
}

Boolean IFaceItemListCLASS::RemoveItem(const EngineInterfaceItemCLASS* pItem)
{
    if (pItem == nullptr)
        return FALSE;
    // Searches by pointer, since entries of equal depth cannot be told apart by comparison. It
    // returns right after deleting, as the position is then no longer valid, so one call removes
    // one entry.
    for (SeqPos pos = m_slsItems.GetFirstPos(); pos != m_slsItems.NullPos(); pos = m_slsItems.GetNextPos(pos)) {
        if (m_slsItems.GetAtPos(pos).GetItem() == pItem) {
            (void)m_slsItems.DeleteAtPos(pos);
            return TRUE;
        }
    }
    return FALSE;
}
