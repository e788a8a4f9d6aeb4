/*
 * Keeps the carried items on the screen in step with the enabled inventory, the item in hand and
 * the horizontal or vertical layout. The statics walk a copy of the live items and post show, hide
 * and dim messages to the caller's list; ShowAll can also work without a list, straight on the
 * graphics. Out of use, items are hidden in the horizontal layout and dimmed in the vertical one.
 * A click runs Deselect first and then selects the new item, and that order matters because
 * Deselect clears the selection.
 */
#include "engine/screens/EngineInterfaceInvCLASS.h"

#include <vector>

#include "engine/app/EngineActionServicesCLASS.h"
#include "engine/app/VarEnAssocCLASS.h"
#include "engine/interact/EngineConvListCLASS.h"
#include "engine/interact/EngineEvidenceKitIconCLASS.h"
#include "engine/kernel/EngineContextCLASS.h"
#include "engine/kernel/EngineControllerCLASS.h"
#include "engine/kernel/EngineIconStateCLASS.h"
#include "engine/kernel/EngineKernelHostCLASS.h"
#include "engine/kernel/EngineLayout.h"
#include "engine/kernel/EngineScreenAreaCLASS.h"
#include "engine/kernel/MessageListCLASS.h"
#include "engine/present/EngineGraphicsCLASS.h"
#include "engine/present/EngineInventoryPanelCLASS.h"
#include "engine/present/EngineSelInvCLASS.h"
#include "gamedata/GameDataClassIDs.h"
#include "gamedata/SLObjectWalk.h"

namespace {

// The first argument of a type 11 message, which shows or hides the element given with it.
constexpr ULONG ulSHOW = 1;
constexpr ULONG ulHIDE = 0;

// The last value given to ShowAll, for as long as the context lives.
struct ShowAllState {
    // Starting at TRUE makes a first ShowAll with TRUE return at once, while a first one with
    // FALSE hides the items.
    Boolean bShowAll = TRUE;
};

Boolean& ShowAllValue(EngineContextCLASS& context)
{
    return context.States().Get<ShowAllState>().bShowAll;
}

EngineControllerCLASS* Controller(EngineContextCLASS& context)
{
    return context.Controller();
}

EngineIconRectCLASS* Panel(EngineContextCLASS& context)
{
    EngineControllerCLASS* pController = Controller(context);
    // A missing controller, a missing panel and an element of another class all give null, so
    // callers have one case to test.
    return pController != nullptr ? dynamic_cast<EngineIconRectCLASS*>(pController->GetFirstOfKind(Kind_InventoryPanel))
                                  : nullptr;
}

Boolean IsHorizontal(EngineContextCLASS& context)
{
    return EngineInventoryPanelCLASS::IsVerticalInventory(context) ? FALSE : TRUE;
}

// A copy of the live items, so that posting cannot disturb a walk.
std::vector<EngineElementCLASS*> LiveItems(EngineContextCLASS& context)
{
    std::vector<EngineElementCLASS*> items;
    if (EngineControllerCLASS* pController = Controller(context))
        qfEach(pController->GetList(Kind_InterfaceInv), [&](EngineElementCLASS* pItem) {
            items.push_back(pItem);
            return FALSE;
        });
    return items;
}

void Dim(EngineElementCLASS& item, MessageListCLASS& list)
{
    item.SetDimmed(TRUE, rgbINTERFACE_GREY, list);
}

// The inventory panel's view of the items and the tools.
class PanelLinks final : public InventoryPanelLinksCLASS {
public:
    // The context comes from the element passed in, so the links hold no state of their own.
    LONG GetCurrentToolMode(EngineElementCLASS& panel) override { return EngineSelInvCLASS::GetCurrentToolMode(panel.Context()); }
    void Deselect(EngineElementCLASS& panel, MessageListCLASS& list) override
    {
        EngineInterfaceInvCLASS::Deselect(panel.Context(), &panel, list);
    }
    Boolean IsItemInHand(EngineElementCLASS& item) override { return EngineInterfaceInvCLASS::WrapsSelectedItem(item); }
};

}  // namespace

Boolean EngineInterfaceInvCLASS::WrapsSelectedItem(const EngineElementCLASS& item)
{
    // The match is by id, since the element on the screen and the selected game-data item are
    // different objects. With nothing selected, no item matches.
    const SLInventoryCLASS* pSelected = EngineSelInvCLASS::GetSelectedItem(item.Context());
    return pSelected != nullptr && item.GetID() == pSelected->getID() ? TRUE : FALSE;
}

std::unique_ptr<InventoryPanelLinksCLASS> EngineInterfaceInvCLASS::MakePanelLinks()
{
    return std::make_unique<PanelLinks>();
}

Boolean EngineInterfaceInvCLASS::GetShowAll(EngineContextCLASS& context)
{
    return ShowAllValue(context);
}

void EngineInterfaceInvCLASS::SetShowAll(EngineContextCLASS& context, Boolean bShow)
{
    ShowAllValue(context) = bShow != FALSE ? TRUE : FALSE;
}

void EngineInterfaceInvCLASS::ShowAll(EngineContextCLASS& context, Boolean bShow, MessageListCLASS* pList)
{
    // Any nonzero value becomes TRUE before the comparison; otherwise a 2 against a stored TRUE
    // would count as a change.
    bShow = bShow != FALSE ? TRUE : FALSE;
    if (bShow == ShowAllValue(context))
        return;
    ShowAllValue(context) = bShow;
    const Boolean bVertical = IsHorizontal(context) ? FALSE : TRUE;
    // In the horizontal layout, turning the state on only stores it. Hiding goes on in both
    // layouts, so past this point a TRUE bShow means the vertical layout.
    if (bShow && !bVertical)
        return;
    for (EngineElementCLASS* pItem : LiveItems(context)) {
        if (pItem->IsShown() == bShow)
            continue;
        if (pList == nullptr) {
            // An element that is not an inventory item, or that has no graphics, is passed over.
            // The last argument of ShowInventoryIcon is TRUE in the same case in which the list
            // path below dims the item.
            auto*                pIcon = dynamic_cast<EngineInterfaceInvCLASS*>(pItem);
            EngineGraphicsCLASS* pGraphics = pIcon != nullptr ? pIcon->GetGraphics() : nullptr;
            if (pIcon != nullptr && pGraphics != nullptr)
                pGraphics->IconRows().ShowInventoryIcon(pIcon, bShow, bShow && bVertical ? TRUE : FALSE);
            continue;
        }
        pList->PostType11Message(bShow ? ulSHOW : ulHIDE, pItem);
        if (bShow && bVertical)
            Dim(*pItem, *pList);
    }
}

void EngineInterfaceInvCLASS::Show(EngineContextCLASS& context, MessageListCLASS& list)
{
    const std::vector<EngineElementCLASS*> items = LiveItems(context);
    if (items.empty())
        return;
    VarEnAssocCLASS*    pState = context.ActionServices().GetEnableState();
    std::vector<QuorID> enabled;
    qfForEachObject<SLIconCLASS>(nullptr, kSLInventoryClass, [&](SLIconCLASS& icon) {
        // Without an enable state every inventory icon counts as enabled.
        if (pState == nullptr || pState->IsEnabled(VarEnAssocCLASS::Index_Inventory, icon.getID()))
            enabled.push_back(icon.getID());
    });
    // Equal counts end the call before any id is compared: 5 enabled icons and 5 live items add
    // nothing.
    if (enabled.size() == items.size())
        return;
    const Boolean bVertical = IsHorizontal(context) ? FALSE : TRUE;
    for (QuorID id : enabled) {
        Boolean bLive = FALSE;
        // The search uses the copy taken at the start, which does not hold the items made in this
        // loop.
        for (EngineElementCLASS* pItem : items)
            bLive = bLive || pItem->GetID() == id;
        if (bLive)
            continue;
        tPersistentRef<SLIconCLASS> icon(FindSLObject<SLIconCLASS>(kSLInventoryClass, id));
        if (icon.m_pObject == nullptr)
            continue;
        auto* pNew = new EngineInterfaceInvCLASS(context, icon.m_pObject);
        // The new item is posted ahead of the messages that show and dim it. In the horizontal
        // layout it gets no show message here.
        list.PostObjectMessage(pNew);
        if (bVertical) {
            list.PostType11Message(ulSHOW, pNew);
            Dim(*pNew, list);
        }
    }
}

void EngineInterfaceInvCLASS::Deselect(EngineContextCLASS& context, EngineElementCLASS* pPanel, MessageListCLASS& list)
{
    EngineSelInvCLASS* pTool = EngineSelInvCLASS::GetCurrentTool(context);
    if (pTool == nullptr)
        return;
    auto*         pRectPanel = dynamic_cast<EngineIconRectCLASS*>(pPanel);
    const Boolean bHorizontal = IsHorizontal(context);
    // A tool can be current with no item selected; then only the tool itself is put away below.
    if (EngineSelInvCLASS::GetSelectedItem(context) != nullptr) {
        for (EngineElementCLASS* pItem : LiveItems(context)) {
            if (!WrapsSelectedItem(*pItem))
                continue;
            qfGlow(pItem, FALSE);
            // The horizontal layout hides the item only when a panel was given and its
            // no-rollover-show flag is off. With a null panel the item loses its glow but stays
            // shown.
            if (pItem->IsShown() && pRectPanel != nullptr && !pRectPanel->IsNoRolloverShow() && bHorizontal)
                list.PostType11Message(ulHIDE, pItem);
            if (!bHorizontal)
                Dim(*pItem, list);
        }
    }
    if (pTool->IsShown())
        list.PostType11Message(ulHIDE, pTool);
    // Follows the hide, in the same order in which RemoveItem takes an item away.
    list.PostType1Message(pTool);
    // The selection is cleared last because the loop above finds the item in hand through it.
    EngineSelInvCLASS::SelectItem(context, nullptr, list);
}

void EngineInterfaceInvCLASS::Refresh(EngineContextCLASS& context, Boolean bIncludeSelected, MessageListCLASS& list)
{
    EngineIconRectCLASS* pPanel = Panel(context);
    if (pPanel == nullptr)
        return;
    const Boolean bHorizontal = IsHorizontal(context);
    Boolean       bHide = FALSE;
    // Three cases follow from this test: a horizontal panel without the flag is hidden together
    // with its items, a horizontal panel with the flag leaves the items as they are, and the
    // vertical layout dims them.
    if (!pPanel->IsNoRolloverShow() && bHorizontal) {
        list.PostType11Message(ulHIDE, pPanel);
        bHide = TRUE;
    }
    for (EngineElementCLASS* pItem : LiveItems(context)) {
        if (!bIncludeSelected && WrapsSelectedItem(*pItem))
            continue;
        if (bHide)
            list.PostType11Message(ulHIDE, pItem);
        else if (!bHorizontal)
            Dim(*pItem, list);
    }
}

void EngineInterfaceInvCLASS::RemoveItem(EngineContextCLASS& context, SLIconCLASS* pIcon, MessageListCLASS& list)
{
    if (pIcon == nullptr)
        return;
    // Both passes below use this one copy, so they see the same items whatever is posted in
    // between.
    const std::vector<EngineElementCLASS*> items = LiveItems(context);
    const Boolean                          bVertical = IsHorizontal(context) ? FALSE : TRUE;
    const QuorID                           idIcon = pIcon->getID();
    for (EngineElementCLASS* pItem : items) {
        if (pItem->GetID() != idIcon) {
            // The vertical layout hides the other items here and shows them again in the second
            // pass. Removing 2 from 1, 2, 3 hides 1, takes 2 away, hides 3, and then shows and
            // dims 1 and 3.
            if (bVertical && pItem->IsShown())
                list.PostType11Message(ulHIDE, pItem);
            continue;
        }
        const SLInventoryCLASS* pSelected = EngineSelInvCLASS::GetSelectedItem(context);
        // An item in hand is put back before it is taken away, so that no selection or tool is
        // left for an item that is gone. A null panel is fine for Deselect.
        if (pSelected != nullptr && pSelected->getID() == idIcon) {
            Deselect(context, Panel(context), list);
            list.PostType17Message(1, context.KernelHost().GetCursorPosInView(), nullptr);
        }
        if (pItem->IsShown())
            list.PostType11Message(ulHIDE, pItem);
        list.PostType1Message(pItem);
    }
    if (!bVertical)
        return;
    for (EngineElementCLASS* pItem : items) {
        if (pItem->GetID() == idIcon)
            continue;
        list.PostType11Message(ulSHOW, pItem);
        Dim(*pItem, list);
    }
}

void EngineInterfaceInvCLASS::OnClick(LButtonDownMessageCLASS& msg, MessageListCLASS& list)
{
    if (WrapsSelectedItem(*this))
        return;
    EngineConvListCLASS::Close(Context(), list);
    EngineIconRectCLASS* pPanel = Panel(Context());
    if (pPanel == nullptr)
        return;
    // The old item goes back before the new one is selected; the other way round, Deselect would
    // clear the new selection.
    Deselect(Context(), pPanel, list);
    // An icon that is not an SLInventoryCLASS is passed on as null, the same value Deselect uses
    // to select nothing.
    EngineSelInvCLASS::SelectItem(Context(), dynamic_cast<SLInventoryCLASS*>(GetIcon()), list);
    EngineIconCLASS::OnClick(msg, list);
}

void EngineInterfaceInvCLASS::OnRightClick(RButtonDownMessageCLASS& msg, MessageListCLASS& list)
{
    EngineObjectCLASS::OnRightClick(msg, list);
    EngineConvListCLASS::Close(Context(), list);
    EngineEvidenceKitIconCLASS::ShowKit(Context(), FALSE, RectCLASS(), list);
    EngineIconRectCLASS* pPanel = Panel(Context());
    if (pPanel == nullptr)
        return;
    // The horizontal layout hides only the panel here. The vertical one hides nothing and dims
    // every item, the one in hand included.
    if (IsHorizontal(Context())) {
        if (pPanel->IsShown())
            list.PostType11Message(ulHIDE, pPanel);
        return;
    }
    for (EngineElementCLASS* pItem : LiveItems(Context()))
        Dim(*pItem, list);
    ShowRolloverText(FALSE);
}

void EngineInterfaceInvCLASS::OnRollover(RollMessageCLASS& msg, MessageListCLASS& list)
{
    EngineControllerCLASS* pController = Controller(Context());
    EngineElementCLASS*    pKit = pController != nullptr ? pController->GetFirstOfKind(Kind_EvidenceKit) : nullptr;
    // Only a roll out of the item while an evidence kit is live comes in here. If the pointer has
    // moved onto the kit, the call ends without the base's handling. Anywhere else the panel's
    // no-rollover-show flag is turned off, which lets Deselect and Refresh hide items again.
    if (pKit != nullptr && !msg.IsInto()) {
        RectCLASS rcKit;
        if (qfScreenRect(pKit, rcKit) && rcKit.IsPtInRect(msg.GetPoint()))
            return;
        EngineIconRectCLASS* pPanel = Panel(Context());
        if (pPanel != nullptr && IsHorizontal(Context()))
            pPanel->SetNoRolloverShow(FALSE);
    }
    EngineIconCLASS::OnRollover(msg, list);
    // Done after the base's handling, so that the item in hand ends up glowing on rolls in and out
    // alike.
    if (WrapsSelectedItem(*this))
        Glow(TRUE);
}

void EngineInterfaceInvCLASS::Place(EngineGraphicsCLASS& graphics, Boolean bShow)
{
    // Only ShowAll in the vertical layout passes TRUE as the last argument; placing a single item
    // does not.
    graphics.IconRows().ShowInventoryIcon(this, bShow, FALSE);
}

EngineIconRectCLASS* EngineInterfaceInvCLASS::GetGroupIcon()
{
    return Panel(Context());
}
