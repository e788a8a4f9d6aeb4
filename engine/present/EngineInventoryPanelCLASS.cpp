/*
 * Answers the mouse crossing the inventory panel and passes showing or hiding on to the
 * inventory's items. Both paths ask the links installed in the context about the tool mode or the
 * item in hand. The items are changed through messages posted into the caller's list, while the
 * panel's own shown word is set at once.
 */
#include "engine/present/EngineInventoryPanelCLASS.h"

#include <vector>

#include "engine/kernel/EngineContextCLASS.h"
#include "engine/kernel/EngineControllerCLASS.h"
#include "engine/kernel/EngineKernelHostCLASS.h"
#include "engine/kernel/InventoryHover.h"
#include "engine/kernel/MessageListCLASS.h"

namespace {

constexpr CHAR chVERTICAL = 'V';

}  // namespace

const RectCLASS EngineInventoryPanelCLASS::rcPANEL(0, 420, 640, 480);

Boolean EngineInventoryPanelCLASS::IsVerticalInventory(EngineContextCLASS& context)
{
    return context.KernelHost().GetInventoryPref() == chVERTICAL ? TRUE : FALSE;
}

InventoryPanelLinksCLASS& InventoryPanelLinksCLASS::Get(EngineContextCLASS& context)
{
    // The installed links stand in for the context's own neutral ones.
    return context.States().Get<InventoryPanelLinksCLASS>();
}

tContextUse<InventoryPanelLinksCLASS> InventoryPanelLinksCLASS::Install(EngineContextCLASS&       context,
                                                                        InventoryPanelLinksCLASS* pLinks)
{
    return context.States().Use<InventoryPanelLinksCLASS>(pLinks);
}

void EngineInventoryPanelCLASS::OnRollover(RollMessageCLASS& msg, MessageListCLASS& list)
{
    if (qfGetInventoryHover(Context()) == 0)
        return;
    const Boolean             bInto = msg.IsInto() != FALSE ? TRUE : FALSE;
    InventoryPanelLinksCLASS& links = InventoryPanelLinksCLASS::Get(Context());
    // Without a tool mode only the dimming changes: coming in passes FALSE and going out passes
    // TRUE, and then the base handles the message.
    if (links.GetCurrentToolMode(*this) == InventoryPanelLinksCLASS::lNO_TOOL_MODE) {
        if (IsVerticalInventory(Context()))
            DimInventoryItems(Context(), bInto ? FALSE : TRUE, list);
    } else {
        // Going out with a tool mode current ends here, so the base's roll-over does not run
        // either.
        if (!bInto)
            return;
        RectCLASS rc;
        (void)GetScreenRect(rc);
        if (!rc.IsPtInRect(msg.GetPoint())) {
            links.Deselect(*this, list);
            if (IsVerticalInventory(Context()))
                DimInventoryItems(Context(), FALSE, list);
        }
    }
    EngineIconRectCLASS::OnRollover(msg, list);
}

void EngineInventoryPanelCLASS::Draw(MessageType11CLASS& msg, MessageListCLASS& list)
{
    const Boolean          bShow = msg.GetWord() != 0 ? TRUE : FALSE;
    EngineControllerCLASS* pController = Context().Controller();
    if (pController != nullptr) {
        InventoryPanelLinksCLASS&          links = InventoryPanelLinksCLASS::Get(Context());
        EngineControllerCLASS::ElementList items(pController->GetList(Kind_InterfaceInv));
        qfEach(items, [&](EngineElementCLASS* pItem) {
            // When showing, the links are not asked at all. When hiding, an item that wraps the
            // one in hand gets no message and so keeps its state.
            if (bShow || !links.IsItemInHand(*pItem))
                list.PostType11Message(bShow ? 1 : 0, pItem);
            return FALSE;
        });
    }
    // Outside the controller test, so the panel's word follows the message even when there are no
    // items to tell.
    SetShownIfChanged(*this, bShow);
}

EngineElementCLASS* EngineInventoryPanelCLASS::GetRolloverTarget()
{
    EngineControllerCLASS* pController = Context().Controller();
    return pController != nullptr ? pController->GetFirstOfKind(Kind_InventoryPanel) : nullptr;
}

void SetShownIfChanged(EngineElementCLASS& element, Boolean bShown)
{
    if (element.IsShown() != bShown)
        element.SetShown(bShown);
}
