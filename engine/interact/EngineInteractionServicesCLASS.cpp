#include "engine/interact/EngineInteractionServicesCLASS.h"

#include "engine/app/EngineActionServicesCLASS.h"
#include "engine/kernel/EngineContextCLASS.h"
#include "engine/kernel/EngineControllerCLASS.h"

EnableStepObjectsCLASS* EngineInteractionServicesCLASS::GetEnableStepObjects()
{
    return dynamic_cast<EngineInteractionServicesCLASS*>(&EngineActionServicesCLASS::Get());
}

Boolean EngineInteractionServicesCLASS::CanTakeIdeaIcon(EngineElementCLASS& convList, EngineElementCLASS& ideaIcon)
{
    EngineControllerCLASS* pController = convList.Context().Controller();
    EngineElementCLASS*    pCharView = pController != nullptr ? pController->FindCharViewOfConvList(convList) : nullptr;
    return pCharView != nullptr ? pCharView->HasIdeaConversation(ideaIcon) : FALSE;
}
