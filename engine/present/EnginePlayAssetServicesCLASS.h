#pragma once

#include "engine/app/EngineActionServicesCLASS.h"

// The engine actions' play and stop of assets through real play assets;
// every other service keeps its neutral answer. Installed by whoever runs
// the engine (EngineActionServicesCLASS::Install); main thread only.
class EnginePlayAssetServicesCLASS : public EngineActionServicesCLASS {
public:
    // A play asset without owner, skippable, placed at the sound position
    // when one is given.
    EngineElementCLASS* CreatePlayAsset(SLAssetRefCLASS& ref, Boolean bLoop, const PointCLASS* pSoundPosition) override;
    // Clears the loop flag and stops the media; the play asset then ends at
    // the next frame as a finished clip does, so that the asset can be
    // played again.
    void StopPlayAsset(EngineElementCLASS& playAsset) override;
};
