/*
 * Reads the action-scene difficulty from the context's preferences at each call, so a changed
 * setting shows at once, and makes hot spots that are left for the caller to post.
 */
#include "engine/interact/EngineMovingHotSpotMakerCLASS.h"

#include "engine/app/EnginePrefCLASS.h"
#include "engine/interact/EngineMovingHotSpotCLASS.h"
#include "engine/kernel/EngineContextCLASS.h"

CHAR EngineMovingHotSpotMakerCLASS::GetActionDifficulty()
{
    const EnginePrefCLASS* pPrefs = m_Context.Preferences();
    return pPrefs != nullptr ? pPrefs->GetActionSceneDifficulty() : 0;
}

EngineElementCLASS* EngineMovingHotSpotMakerCLASS::MakeMovingHotSpot(const RectBlockCLASS& block)
{
    return new EngineMovingHotSpotCLASS(m_Context, block);
}
