/*
 * Changes the tool in hand through posted messages, while the mode and the selected item's id are
 * stored at once. The order matters to the maker function, which runs last and so finds the new
 * mode already set.
 */
#include "engine/screens/EngineToolSwitch.h"

#include "engine/kernel/EngineContextCLASS.h"
#include "engine/kernel/MessageListCLASS.h"
#include "engine/present/EngineSelInvCLASS.h"
#include "engine/screens/EngineInterfaceInvCLASS.h"

void qfSwitchTool(EngineContextCLASS& context, LONG lMode, const std::function<EngineSelInvCLASS*()>& makeTool, MessageListCLASS& list)
{
    // Items are let through even when the mode is equal, because the mode alone does not tell one
    // item from another.
    if (lMode != EngineSelInvCLASS::Mode_Item && EngineSelInvCLASS::GetCurrentToolMode(context) == lMode)
        return;
    EngineInterfaceInvCLASS::Refresh(context, FALSE, list);
    if (EngineSelInvCLASS* pOld = EngineSelInvCLASS::GetCurrentTool(context)) {
        if (pOld->IsShown())
            list.PostType11Message(0, pOld);
        list.PostType1Message(pOld);
    }
    EngineSelInvCLASS::SetToolMode(context, lMode);
    if (const SLInventoryCLASS* pItem = EngineSelInvCLASS::GetSelectedItem(context))
        EngineSelInvCLASS::StoreItemId(context, pItem->getID());
    if (EngineSelInvCLASS* pTool = makeTool())
        list.PostObjectMessage(pTool);
}
