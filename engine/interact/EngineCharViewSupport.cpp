/*
 * Picks the cursor for the tool in hand. ChooseToolCursor first works out whether the tool can act
 * on a character, then hands that answer to qfToolCursor, which decides from the current tool mode
 * and, for the gun, also switches the gunsight on.
 */
#include "engine/interact/EngineCharViewSupport.h"

#include "engine/interact/EngineCharViewCLASS.h"
#include "engine/present/EngineGraphicsCLASS.h"
#include "engine/present/EngineSelInvCLASS.h"

namespace charview {

ToolCursor qfToolCursor(const EngineContextCLASS& context, Boolean bCanAct, QuorID& idCursor)
{
    const LONG lMode = EngineSelInvCLASS::GetCurrentToolMode(context);
    // This return leaves idCursor as the caller set it, so its value counts only with the other
    // answers.
    if (lMode == EngineSelInvCLASS::Mode_None || !bCanAct)
        return ToolCursor::None;
    if (lMode == EngineSelInvCLASS::Mode_Gun) {
        if (EngineGraphicsCLASS* pGraphics = context.Graphics())
            pGraphics->SetGunsight(TRUE);
        idCursor = 0;
        return ToolCursor::Chosen;
    }
    const SLInventoryCLASS* pItem = EngineSelInvCLASS::GetSelectedItem(context);
    idCursor = pItem != nullptr ? pItem->GetRolloverCursorDbId() : 0;
    return idCursor != 0 ? ToolCursor::Chosen : ToolCursor::NoAnswer;
}

ToolCursor ChooseToolCursor(const EngineCharViewCLASS& view, const SLCharViewCLASS* pCharView, QuorID& idCursor)
{
    const LONG             lMode = EngineSelInvCLASS::GetCurrentToolMode(view.Context());
    const QuorID           idTriggers = GetTriggerListDbId(pCharView);
    EngineKernelHostCLASS& host = view.Context().KernelHost();
    // Clips count only in item or gun mode, while inventory triggers count in whatever mode is
    // current; with Mode_None the answer is still None.
    const Boolean          bCanAct =
        (view.HasClips(pCharView) && (lMode == EngineSelInvCLASS::Mode_Item || lMode == EngineSelInvCLASS::Mode_Gun)) ||
        EngineObjectCLASS::HasInventoryActions(host, pCharView, idTriggers, SLEventKindCLASS::Event_RollInto) ||
        EngineObjectCLASS::HasInventoryActions(host, pCharView, idTriggers, SLEventKindCLASS::Event_MouseClick);
    return qfToolCursor(view.Context(), bCanAct, idCursor);
}

}  // namespace charview
