#include "engine/functions/IconFunctions.h"

#include "engine/app/EngineActionServicesCLASS.h"
#include "engine/app/VarEnAssocCLASS.h"
#include "engine/interact/EngineEmotionIconCLASS.h"
#include "engine/interact/EngineEvidenceIconCLASS.h"
#include "engine/interact/EngineEvidenceKitIconCLASS.h"
#include "engine/interact/EngineGSIconCLASS.h"
#include "engine/kernel/EngineControllerCLASS.h"
#include "engine/kernel/EngineKernelHostCLASS.h"
#include "engine/kernel/MessageListCLASS.h"
#include "engine/present/EngineLiveElements.h"
#include "engine/present/EngineSelInvCLASS.h"
#include "gamedata/GameDataClassIDs.h"
#include "gamedata/SLGameDataCLASS.h"
#include "gamedata/SLIconCLASS.h"
#include "lib/persist/tPersistentRef.h"

// The play of an asset at a point and the clearing of every icon are not
// built yet: until they are, these bodies do nothing.

namespace {

constexpr CHAR chVERTICAL = 'V';

EngineControllerCLASS* Controller() { return EngineKernelHostCLASS::Get().GetEngineController(); }

}  // namespace

void DispEvIconsImpl(ULONG ulShow, MessageListCLASS& list, SLActionCLASS& /*action*/)
{
    ForEachLive<EngineElementCLASS>(Kind_EvidenceIcon, [&list](EngineElementCLASS& icon) {
        if (icon.GetKitState() == 1 && icon.IsShown())
            list.PostType11Message(0, &icon);
    });
    EngineEvidenceIconCLASS::SetDisplayed(ulShow != 0 ? TRUE : FALSE);
    EngineEvidenceIconCLASS::ShowByKitState(ulShow != 0 ? 1 : 0, 0, list);
}

void EnableKitIconImpl(ULONG ulEvidenceId, MessageListCLASS& list, SLActionCLASS& /*action*/)
{
    if (VarEnAssocCLASS* pState = EngineActionServicesCLASS::Get().GetEnableState()) {
        if (EnableRecordCLASS* pRecord = pState->LookupByClass(kSLEvidenceIconClass, ulEvidenceId))
            pRecord->SetEnabled(TRUE);
    }
    tPersistentRef<SLIconCLASS> icon(FindSLObject<SLIconCLASS>(kSLEvidenceIconClass, ulEvidenceId));
    if (icon.m_pObject != nullptr)
        list.PostObjectMessage(new EngineEvidenceIconCLASS(icon.m_pObject, 1));
}

void EvKitIconClickImpl(MessageListCLASS& list, SLActionCLASS& /*action*/)
{
    EngineEvidenceKitIconCLASS::ShowKit(FALSE, RectCLASS(), list);
    EngineControllerCLASS* pController = Controller();
    if (EngineKernelHostCLASS::Get().GetInventoryPref() == chVERTICAL || pController == nullptr)
        return;
    if (EngineElementCLASS* pPanel = pController->GetFirstOfKind(Kind_InventoryPanel))
        list.PostType11Message(0, pPanel);
    const CQuorPersist* pInHand = EngineSelInvCLASS::GetSelectedItem();
    ForEachLive<EngineElementCLASS>(Kind_InterfaceInv, [&](EngineElementCLASS& item) {
        if (item.GetGameData() != pInHand && item.IsShown())
            list.PostType11Message(0, &item);
    });
}

void NukeAllIconsImpl(MessageListCLASS&, SLActionCLASS&) {}

void PlayAssetAtImpl(ULONG, ULONG, ULONG, MessageListCLASS&, SLActionCLASS&) {}

void PreloadEmIconImpl(ULONG ulIconId, MessageListCLASS& list, SLActionCLASS& /*action*/)
{
    EngineEmotionIconCLASS::Preload(ulIconId, list);
}

void RollOnEvKitImpl(ULONG ulItemId, ULONG ulOn, MessageListCLASS& list, SLActionCLASS& /*action*/)
{
    const CQuorPersist* pInHand = EngineSelInvCLASS::GetSelectedItem();
    if (pInHand != nullptr && pInHand->getID() == ulItemId)
        return;
    RectCLASS rcBase;
    Boolean   bFound = FALSE;
    ForEachLive<EngineElementCLASS>(Kind_InterfaceInv, [&](EngineElementCLASS& item) {
        if (!bFound && item.GetGameData() != nullptr && item.GetID() == ulItemId)
            bFound = item.GetIconRect(rcBase);
    });
    if (ulOn != 0) {
        EngineEvidenceKitIconCLASS::ShowKit(TRUE, rcBase, list);
        return;
    }
    EngineControllerCLASS* pController = Controller();
    auto*                  pKit = pController != nullptr ? dynamic_cast<EngineEvidenceKitIconCLASS*>(pController->GetFirstOfKind(Kind_EvidenceKit))
                                                         : nullptr;
    // While the mouse is inside the kit, rolling off the item keeps it open.
    if (pKit != nullptr && !pKit->GetRect().IsPtInRect(EngineKernelHostCLASS::Get().GetCursorPosInView()))
        EngineEvidenceKitIconCLASS::ShowKit(FALSE, rcBase, list);
}

void SetGSGlowImpl(ULONG ulValue, MessageListCLASS& list, SLActionCLASS& /*action*/)
{
    EngineGSIconCLASS::SetGlow(static_cast<LONG>(ulValue), list);
}
