/*
 * Ties the sprite of a carried idea icon to the mouse for as long as the drag item is active.
 * Activate and Deactivate both find the sprite through m_IdeaSprite, which relies on
 * GetDraggedElement, so an icon deleted during the drag leaves them with nothing to do.
 */
#include "engine/interact/EngineDragCLASS.h"

#include "engine/interact/EngineIconCLASS.h"
#include "engine/kernel/EngineContextCLASS.h"
#include "engine/kernel/EngineControllerCLASS.h"
#include "engine/kernel/EngineKernelHostCLASS.h"

EngineElementCLASS* EngineDragCLASS::GetDraggedElement() const
{
    // The serial is tested before the pointer is handed out, as the pointer alone cannot show that
    // its element was deleted.
    return m_pDragged != nullptr && Context().IsLive(m_ullDraggedSerial) ? m_pDragged : nullptr;
}

PlacedSpriteCLASS* EngineDragCLASS::m_IdeaSprite() const
{
    // The icon may have gone before its drag item: only a registered one
    // counts.
    EngineElementCLASS*    pDragged = GetDraggedElement();
    EngineControllerCLASS* pController = Context().Controller();
    if (pDragged == nullptr || pController == nullptr || !pController->Contains(pDragged) ||
        pDragged->GetKind() != Kind_IdeaIcon)
        return nullptr;
    auto* pIcon = dynamic_cast<EngineIconCLASS*>(pDragged);
    return pIcon != nullptr ? dynamic_cast<PlacedSpriteCLASS*>(pIcon->GetSprite()) : nullptr;
}

void EngineDragCLASS::Activate(MessageType0CLASS& msg, MessageListCLASS& list)
{
    EngineElementCLASS::Activate(msg, list);
    if (PlacedSpriteCLASS* pSprite = m_IdeaSprite()) {
        const PointCLASS ptOrigin = Context().KernelHost().GetViewOrigin();
        // A grab at (40, 300) with the view origin at (0, 20) puts the sprite at (40, 320).
        pSprite->SetPosition(PointCLASS(m_ptGrab.X() + ptOrigin.X(), m_ptGrab.Y() + ptOrigin.Y()));
        pSprite->SetFlagWord(TRUE);
    }
}

void EngineDragCLASS::Deactivate(MessageType1CLASS& msg, MessageListCLASS& list)
{
    EngineElementCLASS::Deactivate(msg, list);
    if (PlacedSpriteCLASS* pSprite = m_IdeaSprite())
        pSprite->SetFlagWord(FALSE);
}
