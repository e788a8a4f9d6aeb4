/*
 * Opens, draws and closes the pop-up kit of evidence icons. ShowKit posts a new kit and a draw
 * message for it, and Draw passes that show or hide on to the icons of kit state 1. Rolling out of
 * the kit ends it and then puts the inventory display right. No pointer to the open kit is kept
 * here: it is looked up by kind through the controller. The inventory panel's no-rollover flag is
 * set when a kit opens, and the closing paths clear it in the horizontal layout alone.
 */
#include "engine/interact/EngineEvidenceKitIconCLASS.h"

#include "engine/interact/EngineEvidenceIconCLASS.h"
#include "engine/interact/EngineRectIconCLASS.h"
#include "engine/kernel/EngineContextCLASS.h"
#include "engine/kernel/EngineControllerCLASS.h"
#include "engine/kernel/EngineKernelHostCLASS.h"
#include "engine/kernel/MessageListCLASS.h"
#include "engine/present/EngineGraphicsCLASS.h"
#include "engine/present/EngineLiveElements.h"

namespace {

constexpr CHAR chHORIZONTAL = 'H';
// The kit opens as a strip this high above the item.
constexpr LONG lKIT_STRIP_HEIGHT = 2;

// Null without a controller, without a panel, or when the panel is of another class, so callers
// test the result.
EngineIconRectCLASS* Panel(const EngineContextCLASS& context)
{
    EngineControllerCLASS* pController = context.Controller();
    return pController != nullptr ? dynamic_cast<EngineIconRectCLASS*>(pController->GetFirstOfKind(Kind_InventoryPanel))
                                  : nullptr;
}

Boolean IsHorizontalInventory(const EngineContextCLASS& context)
{
    return context.KernelHost().GetInventoryPref() == chHORIZONTAL;
}

// Hides and removes the open kits.
void CloseOpenKits(EngineContextCLASS& context, MessageListCLASS& list)
{
    ForEachLive<EngineElementCLASS>(context, Kind_EvidenceKit, [&list](EngineElementCLASS& kit) { PostHideAndRemove(kit, list); });
}

}  // namespace

void EngineEvidenceKitIconCLASS::ShowKit(EngineContextCLASS& context, Boolean bOpen, const RectCLASS& rc,
                                         MessageListCLASS& list)
{
    EngineControllerCLASS* pController = context.Controller();
    EngineIconRectCLASS*   pPanel = Panel(context);
    if (!bOpen) {
        // With no kit open the panel's flag is left as it is.
        if (pController == nullptr || pController->GetFirstOfKind(Kind_EvidenceKit) == nullptr)
            return;
        if (pPanel != nullptr && IsHorizontalInventory(context))
            pPanel->SetNoRolloverShow(FALSE);
        CloseOpenKits(context, list);
        return;
    }
    // A second kit would never be closed: the open one goes first.
    CloseOpenKits(context, list);
    // The origin is the item's own corner, not the strip's, and is in place before the draw
    // message is posted.
    if (EngineGraphicsCLASS* pGraphics = context.Graphics())
        pGraphics->IconRows().SetKitOrigin(rc.GetUpperLeft());
    // An item with top 400 gets a strip from 398 to 400 with the item's left and right edges.
    auto* pKit = new EngineEvidenceKitIconCLASS(
        context, RectCLASS(rc.Left(), rc.Top() - lKIT_STRIP_HEIGHT, rc.Right(), rc.Top()));
    // The kit is handed over before the message that draws it.
    list.PostObjectMessage(pKit);
    list.PostType11Message(1, pKit);
    if (pPanel != nullptr)
        pPanel->SetNoRolloverShow(TRUE);
}

void EngineEvidenceKitIconCLASS::OnRollover(RollMessageCLASS& msg, MessageListCLASS& list)
{
    EngineControllerCLASS* pController = Context().Controller();
    // While an icon is dragged the kit stays open, even when the mouse leaves it.
    if (pController == nullptr || pController->GetFirstOfKind(Kind_Drag) != nullptr)
        return;
    if (msg.IsInto() != FALSE || !HasMouseLeft(msg))
        return;
    if (EngineElementCLASS* pKit = pController->GetFirstOfKind(Kind_EvidenceKit))
        PostHideAndRemove(*pKit, list);
    EngineEvidenceIconCLASS::ShowByKitState(Context(), 0, 1, list);
    EngineIconRectCLASS* pPanel = Panel(Context());
    if (pPanel == nullptr)
        return;
    const Boolean bHorizontal = IsHorizontalInventory(Context());
    if (bHorizontal)
        pPanel->SetNoRolloverShow(FALSE);
    // The horizontal layout has just cleared the flag, so this step serves the other layouts.
    if (pPanel->IsNoRolloverShow())
        UnglowItemBelow();
    // Back over the panel, the inventory needs no hiding or redrawing.
    if (pPanel->GetRect().IsPtInRect(msg.GetPoint()))
        return;
    if (bHorizontal) {
        list.PostType11Message(0, pPanel);
        return;
    }
    ForEachLive<EngineElementCLASS>(Context(), Kind_InterfaceInv, [&list](EngineElementCLASS& item) {
        list.PostType11Message(1, &item);
    });
}

void EngineEvidenceKitIconCLASS::Draw(MessageType11CLASS& msg, MessageListCLASS& list)
{
    const Boolean bShow = msg.GetWord() != 0 ? TRUE : FALSE;
    EngineEvidenceIconCLASS::ShowByKitState(Context(), bShow ? 1 : 0, 1, list);
    RecordGroupShown(*this, bShow);
}

EngineElementCLASS* EngineEvidenceKitIconCLASS::GetRolloverTarget()
{
    EngineControllerCLASS* pController = Context().Controller();
    return pController != nullptr ? pController->GetFirstOfKind(Kind_EvidenceKit) : nullptr;
}

void EngineEvidenceKitIconCLASS::UnglowItemBelow()
{
    const RectCLASS      rcKit = GetRect();
    EngineGraphicsCLASS* pGraphics = Context().Graphics();
    // The walk goes on after a match, so this flag makes it skip the remaining items.
    Boolean              bDone = FALSE;
    ForEachLive<EngineElementCLASS>(Context(), Kind_InterfaceInv, [&](EngineElementCLASS& item) {
        RectCLASS rcItem;
        if (bDone || !qfIconRect(&item, rcItem))
            return;
        const LONG lCenter = rcItem.GetCenter().X();
        // Both edges are excluded: with a kit from 100 to 140, a centre at 120 matches and one at
        // 140 does not.
        if (lCenter <= rcKit.Left() || lCenter >= rcKit.Right())
            return;
        bDone = TRUE;
        qfGlow(&item, FALSE);
        if (auto* pView = dynamic_cast<EngineIconViewCLASS*>(&item); pView != nullptr && pGraphics != nullptr)
            pGraphics->IconRows().ShowRolloverText(pView, FALSE);
    });
}
