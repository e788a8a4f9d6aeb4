// The bodies of the script functions that take tools and inventory items in
// hand, open the interface inventory, take a photo and register the camera's
// and the gun's assets.
#include "engine/functions/AssetFunctions.h"
#include "engine/functions/InventoryFunctions.h"
#include "engine/kernel/EngineContextCLASS.h"
#include "engine/interact/EngineMovingHotSpotCLASS.h"
#include "engine/kernel/EngineControllerCLASS.h"
#include "engine/kernel/EngineIconStateCLASS.h"
#include "engine/kernel/EngineLayout.h"
#include "engine/kernel/MessageListCLASS.h"
#include "engine/present/EngineAssetRefCLASS.h"
#include "engine/present/EngineInventoryPanelCLASS.h"
#include "engine/present/EngineSelInvCLASS.h"
#include "engine/screens/EngineInterfaceInvCLASS.h"
#include "engine/screens/EngineSelCameraInvCLASS.h"
#include "engine/screens/EngineSelGunInvCLASS.h"
#include "engine/screens/EngineSelPlainInvCLASS.h"
#include "engine/screens/EngineToolSwitch.h"
#include "gamedata/SLAssetRefCLASS.h"
#include "gamedata/SLGameDataCLASS.h"
#include "lib/core/AssetFormatCLASS.h"

void OnInvClickImpl(EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& /*action*/)
{
    // The tool is passed as a factory, so none is built unless qfSwitchTool calls it. The lambda
    // captures the context by reference and must not be kept beyond this call.
    qfSwitchTool(
        context, EngineSelInvCLASS::Mode_Item, [&context] { return new EngineSelPlainInvCLASS(context); }, list);
}

void OnCameraClickImpl(EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& /*action*/)
{
    qfSwitchTool(
        context, EngineSelInvCLASS::Mode_Camera, [&context] { return new EngineSelCameraInvCLASS(context, TRUE); }, list);
}

void OnGunClickImpl(EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& /*action*/)
{
    qfSwitchTool(
        context, EngineSelInvCLASS::Mode_Gun, [&context] { return new EngineSelGunInvCLASS(context); }, list);
}

void OnIntInvClickImpl(EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& /*action*/)
{
    EngineControllerCLASS* pController = context.Controller();
    if (pController == nullptr)
        return;
    // Puts away the tool in hand before the inventory opens. The type 11 message with 0 is posted
    // only for a shown tool, the type 1 message in either case and after it.
    if (EngineSelInvCLASS* pTool = EngineSelInvCLASS::GetCurrentTool(context)) {
        if (pTool->IsShown())
            list.PostType11Message(0, pTool);
        list.PostType1Message(pTool);
    }
    // The two layouts are prepared differently: the other one is refreshed as a whole, while the
    // vertical one has its existing items dimmed one by one.
    if (!EngineInventoryPanelCLASS::IsVerticalInventory(context)) {
        EngineInterfaceInvCLASS::Refresh(context, TRUE, list);
    } else {
        EngineControllerCLASS::ElementList items(pController->GetList(Kind_InterfaceInv));
        qfEach(items, [&](EngineElementCLASS* pItem) {
            pItem->SetDimmed(TRUE, rgbINTERFACE_GREY, list);
            // Only the item that wraps the current selection loses its glow and rollover text.
            // This has to happen before SelectItem clears the selection below, or no item would
            // match any more.
            if (EngineInterfaceInvCLASS::WrapsSelectedItem(*pItem)) {
                qfGlow(pItem, FALSE);
                // An element that is not an icon has no rollover text to hide, and the graphics
                // object may be absent, so both are tested.
                if (auto* pIcon = dynamic_cast<EngineIconCLASS*>(pItem); pIcon != nullptr)
                    if (EngineGraphicsCLASS* pGraphics = context.Graphics())
                        pGraphics->IconRows().ShowRolloverText(pIcon, FALSE);
            }
            // FALSE keeps the walk going, so every item is dimmed and not just those up to the
            // selected one.
            return FALSE;
        });
    }
    // Cleared only after the loop, which still needs the old selection, and before the inventory
    // is shown.
    EngineSelInvCLASS::SelectItem(context, nullptr, list);
    EngineInterfaceInvCLASS::Show(context, list);
}

void SelectInvImpl(ULONG ulId, EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& /*action*/)
{
    EngineControllerCLASS* pController = context.Controller();
    if (pController == nullptr)
        return;
    EngineElementCLASS* pItem = nullptr;
    // Stops at the first element with the id: TRUE ends the walk, so a later duplicate is not
    // looked at.
    qfEach(pController->GetList(Kind_InterfaceInv), [&](EngineElementCLASS* pElement) {
        if (pElement->GetID() != ulId)
            return FALSE;
        pItem = pElement;
        return TRUE;
    });
    EngineElementCLASS* pPanel = pController->GetFirstOfKind(Kind_InventoryPanel);
    // Both are required before anything changes; an unknown id leaves the current tool and the
    // panel as they are.
    if (pItem == nullptr || pPanel == nullptr)
        return;
    // The tool in hand is given up first, so that the press posted below starts from an empty
    // hand.
    if (EngineSelInvCLASS::GetCurrentTool(context) != nullptr)
        EngineInterfaceInvCLASS::Deselect(context, pPanel, list);
    if (!pPanel->IsShown())
        list.PostType11Message(1, pPanel);
    // Undoes the dimming that OnIntInvClickImpl applies to all items of the vertical layout.
    if (EngineInventoryPanelCLASS::IsVerticalInventory(context))
        pItem->SetDimmed(FALSE, rgbINTERFACE_GREY, list);
    // Selects by posting a left button press aimed at the item, so the script takes the same path
    // as a mouse click. The item is named outright, which is why the point can be (0, 0).
    list.AddNewLButtonDown(context.KernelHost(), PointCLASS(0, 0), pItem);
}

void DeselectInvImpl(ULONG ulId, EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& /*action*/)
{
    const SLInventoryCLASS* pSelected = EngineSelInvCLASS::GetSelectedItem(context);
    const QuorID            idSelected = pSelected != nullptr ? pSelected->getID() : 0;
    // An id of 0 means whatever is selected. With item 7 selected, 0 and 7 go on and 9 returns;
    // with nothing selected idSelected is 0, so any other id returns.
    if (ulId != 0 && ulId != idSelected)
        return;
    EngineControllerCLASS* pController = context.Controller();
    // Deselect is called even without a controller, and then gets a null panel.
    EngineInterfaceInvCLASS::Deselect(context,
                                      pController != nullptr ? pController->GetFirstOfKind(Kind_InventoryPanel) : nullptr, list);
}

void TakePhotoImpl(ULONG ulAsset, EngineContextCLASS& context, MessageListCLASS& /*list*/, SLActionCLASS& /*action*/)
{
    const ULONG ulTaken = EngineSelCameraInvCLASS::GetPhotosTaken(context);
    // Once the game's quota is used up the call does nothing, and the script gets no sign of it.
    if (ulTaken >= EngineSelCameraInvCLASS::ulPHOTOS_PER_GAME)
        return;
    // The reference holds the asset until the function returns, covering both the file lookup and
    // AddPhoto.
    tPersistentRef<SLAssetRefCLASS> asset(FindSLObject<SLAssetRefCLASS>(kSLAssetRefClass, ulAsset));
    if (asset.m_pObject == nullptr)
        return;
    ULONG               ulStartMs = 0;
    const FileSpecCLASS fsAsset = EngineAssetRefCLASS::FindAssetFile(context, asset.m_pObject, &ulStartMs, nullptr);
    // The start time counts only for a picture taken out of a flic; for other formats it is
    // dropped and 0 is passed.
    const ULONG         ulTime = asset->GetAssetFormat() == AssetFormatCLASS::AForm_PicFlic ? ulStartMs : 0;
    // The count rises only when the photo was added, so a failed attempt uses up none of the
    // quota: after 4 photos a failure leaves 4 and a success stores 5.
    if (EngineSelCameraInvCLASS::AddPhoto(context, *asset.m_pObject, fsAsset, EngineSelCameraInvCLASS::rcSCRIPT_PHOTO, ulTime))
        EngineSelCameraInvCLASS::SetPhotosTaken(context, ulTaken + 1);
}

void RegCameraAssImpl(ULONG ulViewfinder, ULONG ulShutter, ULONG ulEmpty, EngineContextCLASS& context,
                      MessageListCLASS& /*list*/, SLActionCLASS& /*action*/)
{
    EngineSelCameraInvCLASS::RegAssets(context, ulViewfinder, ulShutter, ulEmpty);
}

// The first two numbers are ignored but keep their places, so that the cursor and the shot stay
// third and fourth in the script's argument list.
void RegGunAssImpl(ULONG, ULONG, ULONG ulCursor, ULONG ulShot, EngineContextCLASS& context, MessageListCLASS& /*list*/,
                   SLActionCLASS& /*action*/)
{
    EngineMovingHotSpotCLASS::RegGunAsset(context, ulCursor);
    EngineSelGunInvCLASS::RegShotAsset(context, ulShot);
}
