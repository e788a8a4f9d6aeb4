/*
 * Suspends or resumes the timers of the application's two timed text sources, passing over one
 * that is missing or inactive.
 */
#include "engine/screens/EngineTimedTexts.h"

#include "engine/app/SLEngineAppCLASS.h"

void qfTimedTextsOn(Boolean bOn)
{
    SLEngineAppCLASS* pApp = SLEngineAppCLASS::GetEngineApp();
    if (pApp == nullptr)
        return;
    for (TimedTextSourceCLASS* pSource : {pApp->HeadCreditsController(), pApp->SubliminalController()})
        if (pSource != nullptr && pSource->IsActive())
            pSource->SuspendTimers(bOn ? FALSE : TRUE);
}
