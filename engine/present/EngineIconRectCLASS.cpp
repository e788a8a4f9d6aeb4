/*
 * Turns mouse rolls and draw messages on a screen rectangle into type-11 messages for other
 * elements. A roll across the edge posts one for the roll-over target, while a draw message is
 * passed on to the live elements of the member kind. Both paths ask the controller for a drag item
 * first.
 */
#include "engine/present/EngineIconRectCLASS.h"

#include "engine/kernel/EngineContextCLASS.h"
#include "engine/kernel/EngineControllerCLASS.h"
#include "engine/kernel/EngineDragItemCLASS.h"
#include "engine/kernel/EngineKernelHostCLASS.h"
#include "engine/kernel/MessageListCLASS.h"

void EngineIconRectCLASS::OnRollover(RollMessageCLASS& msg, MessageListCLASS& list)
{
    EngineControllerCLASS* pController = Context().Controller();
    if (pController != nullptr && pController->GetFirstOfKind(Kind_Drag) != nullptr)
        return;
    EngineElementCLASS::OnRollover(msg, list);
    // A roll between this element and one lying on its rectangle does not
    // cross the rectangle's edge.
    if (!HasMouseLeft(msg))
        return;
    if (EngineElementCLASS* pTarget = GetRolloverTarget())
        list.PostType11Message(msg.IsInto() != FALSE ? 1 : 0, pTarget);
}

Boolean EngineIconRectCLASS::HasMouseLeft(const RollMessageCLASS& msg) const
{
    if (m_bNoRolloverShow)
        return FALSE;
    // Rolling in tests the point the mouse came from, rolling out the point it reached; if that
    // point lies inside the rectangle, no edge was crossed.
    return m_rcScreen.IsPtInRect(msg.IsInto() != FALSE ? msg.GetPrevPoint() : msg.GetPoint()) ? FALSE : TRUE;
}

void EngineIconRectCLASS::Draw(MessageType11CLASS& msg, MessageListCLASS& list)
{
    EngineControllerCLASS* pController = Context().Controller();
    if (pController == nullptr || GetMemberKind() == lKIND_NONE)
        return;
    // Any nonzero word counts as show, so a word of 5 reaches the members as 1.
    const ULONG                        ulWord = msg.GetWord() != 0 ? 1 : 0;
    EngineElementCLASS*                pDrag = pController->GetFirstOfKind(Kind_Drag);
    EngineElementCLASS*                pCarried = qfDraggedElement(pDrag);
    EngineControllerCLASS::ElementList members(pController->GetList(GetMemberKind()));
    qfEach(members, [&](EngineElementCLASS* pMember) {
        if (ulWord != 0 || pMember != pCarried)
            list.PostType11Message(ulWord, pMember);
        return FALSE;
    });
}

Boolean EngineIconRectCLASS::GetScreenRect(RectCLASS& rc) const
{
    rc = m_rcScreen;
    return TRUE;
}
