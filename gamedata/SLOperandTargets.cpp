// The operand kinds that name objects of the asset and icon classes: an
// asset-reference list (class 54) and an inventory item (class 75).

#include "gamedata/SLOperandCLASS.h"

#include "gamedata/SLGameDataCLASS.h"

CQuorPersist* SLOperandCLASS::GetAssetRefList(SLGameDataCLASS* pGameData) const
{
    return SLGameDataCLASS::FindObject(kSLAssetRefListClass, m_ulValue, pGameData);
}

CQuorPersist* SLOperandCLASS::GetFirstAssetRef(SLGameDataCLASS* /*pGameData*/) const
{
    return nullptr;
}

CQuorPersist* SLOperandCLASS::GetInventory(SLGameDataCLASS* pGameData) const
{
    return SLGameDataCLASS::FindObject(kSLInventoryClass, m_ulValue, pGameData);
}

StrNullCLASS SLOperandCLASS::m_AssetRefListText() const
{
    return StrNullCLASS();
}

StrNullCLASS SLOperandCLASS::m_InventoryText() const
{
    return StrNullCLASS();
}
