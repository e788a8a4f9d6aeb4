/*
 * Looks up roles behind a context by dynamic_cast, so an object of another class gives null or
 * FALSE.
 */
#include "engine/interact/EngineInteractionServicesCLASS.h"

#include "engine/app/EngineActionServicesCLASS.h"
#include "engine/interact/EngineIdeaTakerCLASS.h"
#include "engine/kernel/EngineContextCLASS.h"
#include "engine/kernel/EngineControllerCLASS.h"

EnableStepObjectsCLASS* EngineInteractionServicesCLASS::GetEnableStepObjects(const EngineContextCLASS& context)
{
    return dynamic_cast<EngineInteractionServicesCLASS*>(&context.ActionServices());
}

// A cast of null stays null, so a missing controller, a list without a character view and a view
// that takes no ideas all end in the same FALSE.
Boolean EngineInteractionServicesCLASS::CanTakeIdeaIcon(EngineElementCLASS& convList, EngineElementCLASS& ideaIcon)
{
    EngineControllerCLASS* pController = convList.Context().Controller();
    EngineElementCLASS*    pElement = pController != nullptr ? pController->FindCharViewOfConvList(convList) : nullptr;
    auto*                  pCharView = dynamic_cast<EngineIdeaTakerCLASS*>(pElement);
    return pCharView != nullptr ? pCharView->HasIdeaConversation(ideaIcon) : FALSE;
}
