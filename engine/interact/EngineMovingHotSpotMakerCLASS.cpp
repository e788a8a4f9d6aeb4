#include "engine/interact/EngineMovingHotSpotMakerCLASS.h"

#include "engine/app/EnginePrefCLASS.h"
#include "engine/app/SLEngineAppCLASS.h"
#include "engine/present/EngineInterimContext.h"
#include "engine/interact/EngineMovingHotSpotCLASS.h"

CHAR EngineMovingHotSpotMakerCLASS::GetActionDifficulty()
{
    SLEngineAppCLASS*      pApp = SLEngineAppCLASS::GetEngineApp();
    const EnginePrefCLASS* pPrefs = pApp != nullptr ? pApp->GamePref() : nullptr;
    return pPrefs != nullptr ? pPrefs->GetActionSceneDifficulty() : 0;
}

EngineElementCLASS* EngineMovingHotSpotMakerCLASS::MakeMovingHotSpot(const RectBlockCLASS& block)
{
    return new EngineMovingHotSpotCLASS(EngineInterimContext(), block);
}
