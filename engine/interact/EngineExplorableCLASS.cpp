/*
 * Turns an explorable's game data into a live element that the mouse can roll over and click. The
 * constructor hands over the data and its triggers, and the later calls fetch the explorable back
 * from there, doing nothing or answering FALSE when it is absent.
 */
#include "engine/interact/EngineExplorableCLASS.h"

#include "engine/interact/EngineCharViewSupport.h"
#include "engine/kernel/MessageListCLASS.h"
#include "gamedata/SLExplorableCLASS.h"

using namespace charview;

EngineExplorableCLASS::EngineExplorableCLASS(EngineContextCLASS& context, SLExplorableCLASS* pExplorable)
    : EngineOutlinedObjectCLASS(context)
{
    SetData(pExplorable, GetTriggerListDbId(pExplorable));
    // Standard colour 3.
    SetOutlineColor(RgbColorCLASS(0, 0, 255));
    // The outline copies the rectangle once, here, whereas GetHotRect reads it from the game data
    // at each call.
    if (pExplorable != nullptr)
        SetOutline(pExplorable->GetHotSpotStash().GetRect());
}

SLExplorableCLASS* EngineExplorableCLASS::m_Explorable() const
{
    return dynamic_cast<SLExplorableCLASS*>(GetGameData());
}

Boolean EngineExplorableCLASS::GetHotRect(RectCLASS& rc) const
{
    SLExplorableCLASS* pExplorable = m_Explorable();
    if (pExplorable == nullptr)
        return FALSE;
    rc = pExplorable->GetHotSpotStash().GetRect();
    return TRUE;
}

void EngineExplorableCLASS::OnRollover(RollMessageCLASS& msg, MessageListCLASS& list)
{
    if (FirstOfKind(Context(), Kind_Drag) == nullptr)
        EngineObjectCLASS::OnRollover(msg, list);
}

void EngineExplorableCLASS::UpdateCursor(MessageType17CLASS& msg, MessageListCLASS& list)
{
    SLExplorableCLASS* pExplorable = m_Explorable();
    if (pExplorable == nullptr)
        return;
    QuorID           idCursor = 0;
    const ToolCursor eTool = qfToolCursor(
        Context(), HasInventoryActions(Context().KernelHost(), pExplorable, GetTriggerListDbId(pExplorable), SLEventKindCLASS::Event_MouseClick), idCursor);
    // NoAnswer leaves the cursor alone, None falls back to the hot spot's cursor, and for other
    // answers the id filled in by qfToolCursor stands.
    if (eTool == ToolCursor::NoAnswer)
        return;
    if (eTool == ToolCursor::None)
        idCursor = pExplorable->GetHotSpotStash().GetCursorDbId();
    if (EngineControllerCLASS* pController = Context().Controller())
        pController->ShowCursorObject(msg.GetValue() != 0 ? TRUE : FALSE, idCursor, list);
}
