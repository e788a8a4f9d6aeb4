#include "engine/interact/EngineExplorableCLASS.h"

#include "engine/interact/EngineCharViewSupport.h"
#include "engine/kernel/MessageListCLASS.h"
#include "engine/present/EngineGraphicsCLASS.h"
#include "engine/present/EngineViewCLASS.h"
#include "gamedata/SLExplorableCLASS.h"

using namespace charview;

EngineExplorableCLASS::EngineExplorableCLASS(SLExplorableCLASS* pExplorable)
{
    SetData(pExplorable, GetTriggerListDbId(pExplorable));
    // Standard colour 3.
    m_rtrkOutline.SetColor(RgbColorCLASS(0, 0, 255));
    if (pExplorable == nullptr)
        return;
    RectCLASS rc(pExplorable->GetHotSpotStash().GetRect());
    m_ptOutline = rc.GetUpperLeft();
    (void)m_rtrkOutline.SetRect(rc.MoveToOrigin());
}

SLExplorableCLASS* EngineExplorableCLASS::m_Explorable() const
{
    return dynamic_cast<SLExplorableCLASS*>(GetGameData());
}

void EngineExplorableCLASS::m_ShowOutline(Boolean bShow, const PointCLASS& pt)
{
    if (EngineGraphicsCLASS* pGraphics = EngineViewCLASS::GetGraphicsForViews())
        pGraphics->ShowOutline(&m_rtrkOutline, bShow, pt);
}

Boolean EngineExplorableCLASS::GetHotRect(RectCLASS& rc) const
{
    SLExplorableCLASS* pExplorable = m_Explorable();
    if (pExplorable == nullptr)
        return FALSE;
    rc = pExplorable->GetHotSpotStash().GetRect();
    return TRUE;
}

void EngineExplorableCLASS::Activate(MessageType0CLASS& msg, MessageListCLASS& list)
{
    EngineObjectCLASS::Activate(msg, list);
    list.PostType11Message(1, this);
}

void EngineExplorableCLASS::Deactivate(MessageType1CLASS& msg, MessageListCLASS& list)
{
    EngineObjectCLASS::Deactivate(msg, list);
    m_ShowOutline(FALSE, PointCLASS(0, 0));
}

void EngineExplorableCLASS::Draw(MessageType11CLASS& msg, MessageListCLASS& list)
{
    EngineObjectCLASS::Draw(msg, list);
    m_ShowOutline(msg.GetWord() != 0 ? TRUE : FALSE, m_ptOutline);
}

void EngineExplorableCLASS::Suspend(MessageType16CLASS& msg, MessageListCLASS& list)
{
    EngineObjectCLASS::Suspend(msg, list);
    m_ShowOutline(IsSuspended() ? FALSE : TRUE, m_ptOutline);
}

void EngineExplorableCLASS::OnRollover(RollMessageCLASS& msg, MessageListCLASS& list)
{
    if (FirstOfKind(Kind_Drag) == nullptr)
        EngineObjectCLASS::OnRollover(msg, list);
}

void EngineExplorableCLASS::UpdateCursor(MessageType17CLASS& msg, MessageListCLASS& list)
{
    SLExplorableCLASS* pExplorable = m_Explorable();
    if (pExplorable == nullptr)
        return;
    QuorID           idCursor = 0;
    const ToolCursor eTool = qfToolCursor(
        HasInventoryActions(pExplorable, GetTriggerListDbId(pExplorable), SLEventKindCLASS::Event_MouseClick), idCursor);
    if (eTool == ToolCursor::NoAnswer)
        return;
    if (eTool == ToolCursor::None)
        idCursor = pExplorable->GetHotSpotStash().GetCursorDbId();
    if (EngineControllerCLASS* pController = Controller())
        pController->ShowCursorObject(msg.GetValue() != 0 ? TRUE : FALSE, idCursor, list);
}
