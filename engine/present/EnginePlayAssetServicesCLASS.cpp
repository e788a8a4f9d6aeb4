/*
 * Makes play assets without an owner for the engine's actions and ends them early. A stop queues
 * the play asset's end rather than deleting it, so the element still exists when StopPlayAsset
 * returns.
 */
#include "engine/present/EnginePlayAssetServicesCLASS.h"

#include "engine/present/EnginePlayAssetCLASS.h"

EngineElementCLASS* EnginePlayAssetServicesCLASS::CreatePlayAsset(SLAssetRefCLASS& ref, Boolean bLoop,
                                                                  const PointCLASS* pSoundPosition)
{
    return new EnginePlayAssetCLASS(nullptr, &ref, bLoop, TRUE, pSoundPosition);
}

void EnginePlayAssetServicesCLASS::StopPlayAsset(EngineElementCLASS& playAsset)
{
    auto* pPlay = dynamic_cast<EnginePlayAssetCLASS*>(&playAsset);
    if (pPlay == nullptr)
        return;
    pPlay->SetLoop(FALSE);
    pPlay->StopMedia(FALSE);
    EnginePlayAssetCLASS::Links().QueuePlayAssetDone(pPlay);
}
