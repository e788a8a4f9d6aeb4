/*
 * Carries out script requests on evidence icons, the evidence kit, inventory items, the hint icon
 * and play assets. Elements already live are reached by kind through ForEachLive or the context's
 * controller, while new ones are built from game data that FindSLObject looks up by class and id.
 * Changes go out through the caller's message list, either posted here or by the element class
 * that receives the list. An absent controller or an unknown id skips the step that needs it, and
 * nothing is reported to the script. The calling action is accepted but not used.
 */
#include "engine/functions/IconFunctions.h"

#include <array>

#include "engine/app/EngineActionServicesCLASS.h"
#include "engine/app/EngineQueries.h"
#include "engine/app/VarEnAssocCLASS.h"
#include "engine/interact/EngineEmotionIconCLASS.h"
#include "engine/interact/EngineEvidenceIconCLASS.h"
#include "engine/interact/EngineEvidenceKitIconCLASS.h"
#include "engine/interact/EngineGSIconCLASS.h"
#include "engine/kernel/EngineContextCLASS.h"
#include "engine/kernel/EngineControllerCLASS.h"
#include "engine/kernel/EngineIconStateCLASS.h"
#include "engine/kernel/EngineKernelHostCLASS.h"
#include "engine/kernel/MessageListCLASS.h"
#include "engine/present/EngineLiveElements.h"
#include "engine/present/EnginePlayAssetCLASS.h"
#include "engine/present/EngineSelInvCLASS.h"
#include "gamedata/GameDataClassIDs.h"
#include "gamedata/SLAssetRefCLASS.h"
#include "gamedata/SLGameDataCLASS.h"
#include "gamedata/SLIconCLASS.h"
#include "lib/persist/tPersistentRef.h"

namespace {

// Value of GetInventoryPref for which EvKitIconClickImpl stops after the kit itself, leaving the
// inventory panel and its items as they are.
constexpr CHAR chVERTICAL = 'V';
// The kinds "NukeAllIcons" clears, in order: action, idea and emotion
// icons, the tool in hand, the inventory items, evidence, the hint icon
// and the interface layouts.
constexpr std::array<LONG, 8> alNUKED_KINDS = {Kind_ActionIcon, Kind_IdeaIcon, Kind_EmotionIcon, Kind_SelInv,
                                               Kind_InterfaceInv, Kind_EvidenceIcon, Kind_GSIcon, Kind_IFaceLayout};

}  // namespace

// Handles the icons on screen first, then stores the new display flag, then has the icon class
// bring icons up by kit state. Any nonzero ulShow counts as on: 5 stores TRUE and asks for kit
// state 1, while 0 stores FALSE and asks for kit state 0.
void DispEvIconsImpl(ULONG ulShow, EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& /*action*/)
{
    // Picks out shown icons of kit state 1 only; other evidence icons get no message from this
    // loop.
    ForEachLive<EngineElementCLASS>(context, Kind_EvidenceIcon, [&list](EngineElementCLASS& icon) {
        if (qfKitState(&icon) == 1 && icon.IsShown())
            list.PostType11Message(0, &icon);
    });
    EngineEvidenceIconCLASS::SetDisplayed(context, ulShow != 0 ? TRUE : FALSE);
    EngineEvidenceIconCLASS::ShowByKitState(context, ulShow != 0 ? 1 : 0, 0, list);
}

// Two independent steps: marking the evidence as enabled in the enable state, and posting its
// icon. A missing enable state or record does not keep the icon from being posted, and missing
// icon data does not undo the mark.
void EnableKitIconImpl(ULONG ulEvidenceId, EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& /*action*/)
{
    if (VarEnAssocCLASS* pState = context.ActionServices().GetEnableState()) {
        if (EnableRecordCLASS* pRecord = pState->LookupByClass(kSLEvidenceIconClass, ulEvidenceId))
            pRecord->SetEnabled(TRUE);
    }
    tPersistentRef<SLIconCLASS> icon(FindSLObject<SLIconCLASS>(kSLEvidenceIconClass, ulEvidenceId));
    // The new icon is handed over to the list with kit state 1; no pointer to it is kept here.
    if (icon.m_pObject != nullptr)
        list.PostObjectMessage(new EngineEvidenceIconCLASS(context, icon.m_pObject, 1));
}

// Closes the kit in every case, before the inventory preference or the controller is looked at.
// Only then, for a non-vertical preference, are the panel and the shown inventory items sent a
// type 11 message with 0.
void EvKitIconClickImpl(EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& /*action*/)
{
    EngineEvidenceKitIconCLASS::ShowKit(context, FALSE, RectCLASS(), list);
    EngineControllerCLASS* pController = context.Controller();
    if (context.KernelHost().GetInventoryPref() == chVERTICAL || pController == nullptr)
        return;
    if (EngineElementCLASS* pPanel = pController->GetFirstOfKind(Kind_InventoryPanel))
        list.PostType11Message(0, pPanel);
    const CQuorPersist* pInHand = EngineSelInvCLASS::GetSelectedItem(context);
    ForEachLive<EngineElementCLASS>(context, Kind_InterfaceInv, [&](EngineElementCLASS& item) {
        // The item in hand is left out by comparing game data pointers, not ids. With nothing in
        // hand pInHand is null, so each shown item that has game data gets the message.
        if (item.GetGameData() != pInHand && item.IsShown())
            list.PostType11Message(0, &item);
    });
}

void NukeAllIconsImpl(EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& /*action*/)
{
    EngineControllerCLASS* pController = context.Controller();
    if (pController == nullptr)
        return;
    // Kinds are cleared in array order; a kind added to alNUKED_KINDS is cleared without further
    // change here.
    for (LONG lKind : alNUKED_KINDS)
        qfClearList(*pController, lKind, list);
}

// Posts a play asset at a given point unless the id is unknown or the controller already has a
// play asset of that id. Without a controller the duplicate check is skipped and the asset is
// still posted.
void PlayAssetAtImpl(ULONG ulAssetId, ULONG ulX, ULONG ulY, EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& /*action*/)
{
    tPersistentRef<SLAssetRefCLASS> asset(FindSLObject<SLAssetRefCLASS>(kSLAssetRefClass, ulAssetId));
    if (asset.m_pObject == nullptr)
        return;
    EngineControllerCLASS* pController = context.Controller();
    if (pController != nullptr && pController->FindPlayAsset(ulAssetId) != nullptr)
        return;
    // The script hands over unsigned numbers; the cast brings back negative positions, so with
    // 32-bit types 0xFFFFFFF6 becomes -10. The constructor below gets this local's address, which
    // is valid only until the function returns.
    const PointCLASS pt(static_cast<LONG>(ulX), static_cast<LONG>(ulY));
    list.PostObjectMessage(new EnginePlayAssetCLASS(context, nullptr, asset.m_pObject, FALSE, FALSE, &pt));
}

void PreloadEmIconImpl(ULONG ulIconId, EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& /*action*/)
{
    EngineEmotionIconCLASS::Preload(context, ulIconId, list);
}

// Opens the kit beside the item the mouse rolled onto, or closes it on rolling off. The item in
// hand is ignored for both, so the kit stays as it is.
void RollOnEvKitImpl(ULONG ulItemId, ULONG ulOn, EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& /*action*/)
{
    const CQuorPersist* pInHand = EngineSelInvCLASS::GetSelectedItem(context);
    if (pInHand != nullptr && pInHand->getID() == ulItemId)
        return;
    RectCLASS rcBase;
    Boolean   bFound = FALSE;
    ForEachLive<EngineElementCLASS>(context, Kind_InterfaceInv, [&](EngineElementCLASS& item) {
        // The walk cannot stop early, so bFound makes later items pass untouched. It takes
        // qfIconRect's answer, so a matching item without a rectangle lets the next match be
        // tried.
        if (!bFound && item.GetGameData() != nullptr && item.GetID() == ulItemId)
            bFound = qfIconRect(&item, rcBase);
    });
    if (ulOn != 0) {
        EngineEvidenceKitIconCLASS::ShowKit(context, TRUE, rcBase, list);
        return;
    }
    // No controller, no kit element or one of another class gives a null pKit, and rolling off
    // then does nothing.
    EngineControllerCLASS* pController = context.Controller();
    auto*                  pKit = pController != nullptr ? dynamic_cast<EngineEvidenceKitIconCLASS*>(pController->GetFirstOfKind(Kind_EvidenceKit))
                                                         : nullptr;
    // While the mouse is inside the kit, rolling off the item keeps it open.
    if (pKit != nullptr && !pKit->GetRect().IsPtInRect(context.KernelHost().GetCursorPosInView()))
        EngineEvidenceKitIconCLASS::ShowKit(context, FALSE, rcBase, list);
}

void SetGSGlowImpl(ULONG ulValue, EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& /*action*/)
{
    EngineGSIconCLASS::SetGlow(context, static_cast<LONG>(ulValue), list);
}
