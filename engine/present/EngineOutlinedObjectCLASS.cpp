/*
 * Keeps a hot area's outline as an origin-based tracker plus a separate corner point, and gives
 * both to the context's graphics to show or hide it. Activation merely posts a draw; Draw, Suspend
 * and Deactivate reach the graphics themselves, after the base class has handled the message.
 */
#include "engine/present/EngineOutlinedObjectCLASS.h"

#include "engine/kernel/EngineContextCLASS.h"
#include "engine/kernel/MessageListCLASS.h"
#include "engine/present/EngineGraphicsCLASS.h"

void EngineOutlinedObjectCLASS::SetOutline(const RectCLASS& rc)
{
    RectCLASS rcOutline(rc);
    // The corner is read before MoveToOrigin shifts the copy, or the place would be lost.
    m_ptOutline = rcOutline.GetUpperLeft();
    (void)m_rtrkOutline.SetRect(rcOutline.MoveToOrigin());
}

void EngineOutlinedObjectCLASS::m_ShowOutline(Boolean bShow)
{
    if (EngineGraphicsCLASS* pGraphics = Context().Graphics())
        pGraphics->ShowOutline(&m_rtrkOutline, bShow, m_ptOutline);
}

void EngineOutlinedObjectCLASS::Activate(MessageType0CLASS& msg, MessageListCLASS& list)
{
    EngineObjectCLASS::Activate(msg, list);
    list.PostType11Message(1, this);
}

void EngineOutlinedObjectCLASS::Deactivate(MessageType1CLASS& msg, MessageListCLASS& list)
{
    EngineObjectCLASS::Deactivate(msg, list);
    m_ShowOutline(FALSE);
}

void EngineOutlinedObjectCLASS::Suspend(MessageType16CLASS& msg, MessageListCLASS& list)
{
    EngineObjectCLASS::Suspend(msg, list);
    m_ShowOutline(IsSuspended() ? FALSE : TRUE);
}

void EngineOutlinedObjectCLASS::Draw(MessageType11CLASS& msg, MessageListCLASS& list)
{
    EngineObjectCLASS::Draw(msg, list);
    m_ShowOutline(msg.GetWord() != 0 ? TRUE : FALSE);
}
