#pragma once

#include "engine/app/EngineModules.h"

// Makes the moving hot spots of a hot movie's blocks, sized by the
// action-scene difficulty of the preferences. The interaction factory owns
// one and hands it to the application. Main thread only.
class EngineMovingHotSpotMakerCLASS final : public MovingHotSpotMakerCLASS {
public:
    // The preferences' action-scene difficulty; 0 (the blocks as they are)
    // without an application or preferences.
    CHAR GetActionDifficulty() override;
    // A new moving hot spot of the block for the caller to post.
    EngineElementCLASS* MakeMovingHotSpot(const RectBlockCLASS& block) override;
};
