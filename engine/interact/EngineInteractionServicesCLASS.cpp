#include "engine/interact/EngineInteractionServicesCLASS.h"

#include "engine/interact/EngineIdeaTakerCLASS.h"
#include "engine/kernel/EngineControllerCLASS.h"
#include "engine/kernel/EngineKernelHostCLASS.h"

EnableStepObjectsCLASS* EngineInteractionServicesCLASS::GetEnableStepObjects()
{
    return dynamic_cast<EngineInteractionServicesCLASS*>(&EngineActionServicesCLASS::Get());
}

Boolean EngineInteractionServicesCLASS::CanTakeIdeaIcon(EngineElementCLASS& convList, EngineElementCLASS& ideaIcon)
{
    EngineControllerCLASS* pController = EngineKernelHostCLASS::Get().GetEngineController();
    EngineElementCLASS*    pElement = pController != nullptr ? pController->FindCharViewOfConvList(convList) : nullptr;
    auto*                  pCharView = dynamic_cast<EngineIdeaTakerCLASS*>(pElement);
    return pCharView != nullptr ? pCharView->HasIdeaConversation(ideaIcon) : FALSE;
}
