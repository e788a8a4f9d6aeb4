#include "engine/present/EngineIconRectCLASS.h"

#include "engine/kernel/EngineControllerCLASS.h"
#include "engine/kernel/EngineKernelHostCLASS.h"
#include "engine/kernel/MessageListCLASS.h"

void EngineIconRectCLASS::OnRollover(RollMessageCLASS& msg, MessageListCLASS& list)
{
    EngineControllerCLASS* pController = EngineKernelHostCLASS::Get().GetEngineController();
    if (pController != nullptr && pController->GetFirstOfKind(Kind_Drag) != nullptr)
        return;
    EngineElementCLASS::OnRollover(msg, list);
    if (m_bNoRolloverShow)
        return;
    // A roll between this element and one lying on its rectangle does not
    // cross the rectangle's edge.
    RectCLASS rc;
    (void)GetScreenRect(rc);
    const Boolean bInto = msg.IsInto() != FALSE ? TRUE : FALSE;
    if (rc.IsPtInRect(bInto ? msg.GetPrevPoint() : msg.GetPoint()))
        return;
    if (EngineElementCLASS* pTarget = GetRolloverTarget())
        list.PostType11Message(bInto ? 1 : 0, pTarget);
}

Boolean EngineIconRectCLASS::GetScreenRect(RectCLASS& rc) const
{
    rc = m_rcScreen;
    return TRUE;
}
