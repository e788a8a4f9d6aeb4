// The operand kinds that name objects of the asset and icon classes: an
// asset-reference list (class 54) and an inventory item (class 75).

#include "gamedata/SLOperandCLASS.h"

#include "gamedata/SLAssetRefListCLASS.h"
#include "gamedata/SLGameDataCLASS.h"
#include "gamedata/SLIconCLASS.h"
#include "gamedata/SLWorldSupport.h"
#include "lib/persist/tPersistentRef.h"

namespace {

// The name of the list's element at the index; empty when it is missing.
StrNullCLASS NameAt(tStashList<SLAssetRefCLASS>& list, ULONG ulIndex)
{
    const SLAssetRefCLASS* pRef = list.GetAtIndex(ulIndex);
    return pRef ? pRef->GetName() : StrNullCLASS();
}

}  // namespace

SLAssetRefListCLASS* SLOperandCLASS::GetAssetRefList(SLGameDataCLASS* pGameData) const
{
    if (m_ulKind != Kind_AssetRefList)
        return FindSLObject<SLAssetRefListCLASS>(kSLAssetRefListClass, m_ulValue, pGameData);
    return qfFindWorldObject<SLAssetRefListCLASS>(kSLAssetRefListClass, m_ulValue, pGameData, "operand asset-list ID");
}

SLAssetRefCLASS* SLOperandCLASS::GetFirstAssetRef(SLGameDataCLASS* pGameData) const
{
    const tPersistentRef<SLAssetRefListCLASS> list(GetAssetRefList(pGameData));
    return list.m_pObject ? list->GetFirstAssetRef() : nullptr;
}

SLInventoryCLASS* SLOperandCLASS::GetInventory(SLGameDataCLASS* pGameData) const
{
    if (m_ulKind != Kind_Inventory)
        return FindSLObject<SLInventoryCLASS>(kSLInventoryClass, m_ulValue, pGameData);
    return qfFindWorldObject<SLInventoryCLASS>(kSLInventoryClass, m_ulValue, pGameData, "operand inventory ID");
}

StrNullCLASS SLOperandCLASS::m_AssetRefListText() const
{
    const tPersistentRef<SLAssetRefListCLASS> list(GetAssetRefList(nullptr));
    if (list.m_pObject == nullptr)
        return StrNullCLASS();
    tStashList<SLAssetRefCLASS>& refs = list->GetStashList();
    const ULONG                  ulCount = refs.GetCount();
    if (ulCount == 0)
        return StrNullCLASS();
    // Reading by position needs the list's walker; one made here goes again.
    const Boolean bHadIterator = refs.HasIterator();
    if (!bHadIterator && !refs.CreateIterator())
        return StrNullCLASS();
    StrNullCLASS strText = NameAt(refs, 0);
    if (ulCount > 1) {
        strText += " ... ";
        strText += NameAt(refs, ulCount - 1);
    }
    if (!bHadIterator)
        refs.DeleteIterator();
    return strText;
}

StrNullCLASS SLOperandCLASS::m_InventoryText() const
{
    const tPersistentRef<SLInventoryCLASS> item(GetInventory(nullptr));
    return item.m_pObject ? item->GetName() : StrNullCLASS();
}
