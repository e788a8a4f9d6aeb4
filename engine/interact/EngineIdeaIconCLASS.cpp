/*
 * Shows or hides the idea icons as a set and decides what follows when a dragged one is let go. A
 * click in the base class hides the dialog box and starts the drag; OnDragFinished then either
 * hands the idea to the character or brings the box back.
 */
#include "engine/interact/EngineIdeaIconCLASS.h"

#include "engine/interact/EngineIdeaTakerCLASS.h"
#include "engine/kernel/EngineContextCLASS.h"
#include "engine/kernel/EngineControllerCLASS.h"
#include "engine/kernel/MessageListCLASS.h"
#include "engine/present/EngineGraphicsCLASS.h"
#include "engine/present/EngineIconRectCLASS.h"
#include "engine/present/EngineLiveElements.h"

void EngineIdeaIconCLASS::ShowAll(EngineContextCLASS& context, Boolean bShow)
{
    ForEachLive<EngineIdeaIconCLASS>(context, Kind_IdeaIcon, [bShow](EngineIdeaIconCLASS& icon) {
        // Both sides are reduced to true or false first, so two different non-zero values do not
        // count as a change.
        if ((icon.IsShown() != FALSE) != (bShow != FALSE))
            icon.PlaceIcon(bShow);
    });
}

void EngineIdeaIconCLASS::OnDragFinished(Boolean bRefused, MessageListCLASS& list)
{
    PostHideAndRemove(*this, list);
    EngineControllerCLASS* pController = Context().Controller();
    EngineElementCLASS*    pBox = pController != nullptr ? pController->GetFirstOfKind(Kind_ConvList) : nullptr;
    if (pBox == nullptr)
        return;
    auto* pCharView = dynamic_cast<EngineIdeaTakerCLASS*>(pController->FindCharViewOfConvList(*pBox));
    // All three conditions must hold for the idea to be taken. A refused drag, or a view that
    // takes no ideas, falls through to showing the box.
    if (!bRefused && pCharView != nullptr && pCharView->HasIdeaConversation(*this)) {
        pCharView->DropIdeaIcon(*this, list);
        return;
    }
    if (!pBox->IsShown())
        list.PostType11Message(1, pBox);
}

EngineIconRectCLASS* EngineIdeaIconCLASS::GetGroupIcon()
{
    EngineControllerCLASS* pController = Context().Controller();
    return pController != nullptr ? dynamic_cast<EngineIconRectCLASS*>(pController->GetFirstOfKind(Kind_RectIcon))
                                  : nullptr;
}

void EngineIdeaIconCLASS::Place(EngineGraphicsCLASS& graphics, Boolean bShow)
{
    graphics.IconRows().ShowIdeaIcon(this, bShow);
}
