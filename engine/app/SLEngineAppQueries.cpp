// The engine application's questions about the state of play.
#include "engine/app/EngineQueries.h"
#include "engine/app/SLEngineAppCLASS.h"
#include "engine/kernel/EngineControllerCLASS.h"

// Rest depends on the head credits as well as on the kernel's elements.
Boolean SLEngineAppCLASS::IsAtRest()
{
    EngineControllerCLASS* pController =
        m_pEngineController != nullptr ? m_pEngineController->GetController() : nullptr;
    if (pController == nullptr) {
        // An empty controller stands in for the missing one, so the credits are still asked about
        // and can still deny rest.
        EngineControllerCLASS none(m_Context.KernelHost());
        return qfIsAtRest(none, m_pHeadCreditsController.get());
    }
    return qfIsAtRest(*pController, m_pHeadCreditsController.get());
}

// Without a controller no picture counts as shown.
Boolean SLEngineAppCLASS::IsStillPictureShown()
{
    EngineControllerCLASS* pController =
        m_pEngineController != nullptr ? m_pEngineController->GetController() : nullptr;
    return pController != nullptr && qfIsStillPictureShown(*pController);
}

// The conversation history hook is passed on as it is, even when null; without a controller the
// count is 0.
ULONG SLEngineAppCLASS::CountOpenConversations()
{
    EngineControllerCLASS* pController =
        m_pEngineController != nullptr ? m_pEngineController->GetController() : nullptr;
    return pController != nullptr ? qfCountOpenConversations(m_Context.KernelHost(), *pController, m_Hooks.pConversationHistory) : 0;
}
