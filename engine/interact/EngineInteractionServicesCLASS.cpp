#include "engine/interact/EngineInteractionServicesCLASS.h"

#include "engine/kernel/EngineControllerCLASS.h"
#include "engine/kernel/EngineKernelHostCLASS.h"

EnableStepObjectsCLASS* EngineInteractionServicesCLASS::GetEnableStepObjects()
{
    return dynamic_cast<EngineInteractionServicesCLASS*>(&EngineActionServicesCLASS::Get());
}

Boolean EngineInteractionServicesCLASS::CanTakeIdeaIcon(EngineElementCLASS& convList, EngineElementCLASS& ideaIcon)
{
    EngineControllerCLASS* pController = EngineKernelHostCLASS::Get().GetEngineController();
    EngineElementCLASS*    pCharView = pController != nullptr ? pController->FindCharViewOfConvList(convList) : nullptr;
    return pCharView != nullptr ? pCharView->HasIdeaConversation(ideaIcon) : FALSE;
}
