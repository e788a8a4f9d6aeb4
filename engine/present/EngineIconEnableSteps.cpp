// The enable steps of idea icons, evidence icons and inventory items: the
// engine objects they make, show, hide or select when the game data enables
// them.

#include "engine/present/EngineIconEnableSteps.h"

#include <memory>
#include <vector>

#include "engine/app/EngineActionServicesCLASS.h"
#include "engine/app/EngineDelayedListCLASS.h"
#include "engine/app/VarEnAssocCLASS.h"
#include "engine/kernel/EngineContextCLASS.h"
#include "engine/kernel/EngineControllerCLASS.h"
#include "engine/kernel/EngineElementCLASS.h"
#include "engine/kernel/EngineIconStateCLASS.h"
#include "engine/kernel/EngineKernelHostCLASS.h"
#include "engine/kernel/EngineLayout.h"
#include "engine/kernel/MessageListCLASS.h"
#include "engine/present/EngineInventoryPanelCLASS.h"
#include "gamedata/GameDataClassIDs.h"
#include "gamedata/SLIconCLASS.h"
#include "gamedata/SLObjectWalk.h"
#include "gamedata/SLWorldSupport.h"

namespace {

// Words of a type-11 message.
constexpr ULONG ulSHOW = 1;
constexpr ULONG ulHIDE = 0;
// The inventory preference's letter of a horizontal panel, which closes
// again (a vertical one keeps its items, dimmed).
constexpr CHAR chHORIZONTAL_INVENTORY = 'H';

// A copy of the kind's live elements, so that posting cannot disturb the
// walk.
std::vector<EngineElementCLASS*> LiveOfKind(EngineControllerCLASS& controller, LONG lKind)
{
    std::vector<EngineElementCLASS*>    elements;
    EngineControllerCLASS::ElementList& list = controller.GetList(lKind);
    for (ULONG i = 0; i < list.GetCount(); ++i)
        elements.push_back(list.GetAt(i));
    return elements;
}

// Activates the new inventory item and shows it, dimmed under the vertical
// inventory.
void PostNewInventoryItem(EngineContextCLASS& context, EngineElementCLASS& item, MessageListCLASS& list)
{
    list.PostObjectMessage(&item);
    list.PostType11Message(ulSHOW, &item);
    if (EngineInventoryPanelCLASS::IsVerticalInventory(context))
        item.SetDimmed(TRUE, rgbINTERFACE_GREY, list);
}

}  // namespace

void EnableIdeaIcon(EngineContextCLASS& context, QuorID idIdeaIcon, MessageListCLASS& list, EnableStepObjectsCLASS& objects)
{
    tPersistentRef<SLIconCLASS> icon(
        qfFindWorldObject<SLIconCLASS>(kSLIdeaIconClass, idIdeaIcon, nullptr, "idea icon id"));
    EngineControllerCLASS* pController = context.Controller();
    if (icon.m_pObject == nullptr || pController == nullptr)
        return;
    // The open dialog box: the current conversation list.
    EngineElementCLASS* pConvList = pController->GetFirstOfKind(Kind_ConvList);
    if (pConvList == nullptr || !pController->Contains(pConvList))
        return;
    EngineElementCLASS* pIcon = objects.CreateIdeaIcon(*icon.m_pObject);
    if (pIcon == nullptr)
        return;
    if (objects.CanTakeIdeaIcon(*pConvList, *pIcon)) {
        list.PostObjectMessage(pIcon);
        list.PostType11Message(ulSHOW, pIcon);
    } else {
        pIcon->Release();
    }
}

void SelectIdeaIcon(EngineContextCLASS& context, QuorID idIdeaIcon, MessageListCLASS& list)
{
    EngineControllerCLASS* pController = context.Controller();
    if (pController == nullptr)
        return;
    const std::vector<EngineElementCLASS*> icons = LiveOfKind(*pController, Kind_IdeaIcon);
    for (EngineElementCLASS* pIcon : icons) {
        if (pIcon->GetID() != idIdeaIcon)
            continue;
        if (!pController->Contains(pIcon)) {
            list.PostType1Message(pIcon);
            return;
        }
        list.PostType11Message(ulHIDE, pIcon);
        list.PostType1Message(pIcon);
    }
    for (EngineElementCLASS* pIcon : icons) {
        if (pIcon->GetID() != idIdeaIcon)
            list.PostType11Message(ulSHOW, pIcon);
    }
}

void SelectEvidenceIcon(EngineContextCLASS& context, QuorID idEvidenceIcon, MessageListCLASS& list)
{
    EngineControllerCLASS* pController = context.Controller();
    if (pController == nullptr)
        return;
    const std::vector<EngineElementCLASS*> icons = LiveOfKind(*pController, Kind_EvidenceIcon);
    EngineElementCLASS*                    pSelected = nullptr;
    for (EngineElementCLASS* pIcon : icons) {
        if (pIcon->GetID() == idEvidenceIcon) {
            pSelected = pIcon;
            break;
        }
    }
    if (pSelected == nullptr)
        return;
    if (qfKitState(pSelected) == 1 || !pController->Contains(pSelected)) {
        list.PostType1Message(pSelected);
        return;
    }
    // The row empties, loses the selected icon and is laid out again.
    for (EngineElementCLASS* pIcon : icons) {
        if (qfKitState(pIcon) == 0)
            list.PostType11Message(ulHIDE, pIcon);
    }
    list.PostType1Message(pSelected);
    for (EngineElementCLASS* pIcon : icons) {
        if (qfKitState(pIcon) == 0 && pIcon != pSelected)
            list.PostType11Message(ulSHOW, pIcon);
    }
}

void ShowInventoryItem(EngineContextCLASS& context, EngineElementCLASS* pItem, EngineElementCLASS* pHolder, MessageListCLASS& list,
                       EnableStepObjectsCLASS& objects)
{
    EngineControllerCLASS* pController = context.Controller();
    if (pItem == nullptr)
        return;
    if (pHolder == nullptr || pController == nullptr) {
        // Nothing will show it: the new item is not kept.
        if (pController == nullptr || !pController->Contains(pItem))
            pItem->Release();
        return;
    }
    if (pItem->GetID() == idWHOLE_INVENTORY_ITEM) {
        ShowWholeInventory(context, *pItem, *pHolder, list, objects);
        return;
    }
    // The holder is always in the controller; it is open while it shows
    // its items.
    if (pHolder->IsShown()) {
        list.PostObjectMessage(pItem);
        list.PostType11Message(ulSHOW, pItem);
        return;
    }
    // The inventory opens now, the new item comes a moment later and the
    // inventory closes again after a while.
    for (EngineElementCLASS* pOther : LiveOfKind(*pController, Kind_InterfaceInv))
        list.PostType11Message(ulHIDE, pOther);
    list.PostType11Message(ulSHOW, pHolder);
    auto pShowItem = std::make_unique<OwningMessageListCLASS>();
    pShowItem->PostObjectMessage(pItem);
    pShowItem->PostType11Message(ulSHOW, pItem);
    auto pClose = std::make_unique<OwningMessageListCLASS>();
    pClose->PostType11Message(ulHIDE, pHolder);
    auto pCloseLink = std::make_unique<EngineDelayedListCLASS>(context, MilliSecCLASS(ulINVENTORY_CLOSE_DELAY_MS),
                                                               std::move(pClose), nullptr);
    auto pItemLink = std::make_unique<EngineDelayedListCLASS>(context, MilliSecCLASS(ulNEW_ITEM_DELAY_MS),
                                                              std::move(pShowItem), std::move(pCloseLink));
    (void)EngineDelayedListCLASS::StartChain(std::move(pItemLink));
}

void ShowWholeInventory(EngineContextCLASS& context, EngineElementCLASS& item, EngineElementCLASS& holder, MessageListCLASS& list,
                        EnableStepObjectsCLASS& objects)
{
    EngineControllerCLASS* pController = context.Controller();
    if (pController == nullptr)
        return;
    objects.DeselectInventory(holder, list);
    for (EngineElementCLASS* pOther : LiveOfKind(*pController, Kind_InterfaceInv)) {
        list.PostType11Message(ulHIDE, pOther);
        list.PostType1Message(pOther);
    }
    PostNewInventoryItem(context, item, list);
    VarEnAssocCLASS* pState = context.ActionServices().GetEnableState();
    qfForEachObject<SLIconCLASS>(nullptr, kSLInventoryClass, [&](SLIconCLASS& stored) {
        const QuorID id = stored.getID();
        if (id == idWHOLE_INVENTORY_ITEM ||
            (pState != nullptr && !pState->IsEnabled(VarEnAssocCLASS::Index_Inventory, id)))
            return;
        if (EngineElementCLASS* pNew = objects.CreateInterfaceInv(stored))
            PostNewInventoryItem(context, *pNew, list);
    });
    if (context.KernelHost().GetInventoryPref() == chHORIZONTAL_INVENTORY)
        list.PostType11Message(ulHIDE, &holder);
}
