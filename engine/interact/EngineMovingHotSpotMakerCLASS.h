#pragma once

#include "engine/app/EngineModules.h"

class EngineContextCLASS;

// Makes the moving hot spots of a hot movie's blocks, sized by the
// action-scene difficulty of the preferences, in the context it is given
// (borrowed; it outlives the maker). The interaction factory makes one
// with the context it makes the services with and hands it to the
// application. Main thread only.
class EngineMovingHotSpotMakerCLASS final : public MovingHotSpotMakerCLASS {
public:
    explicit EngineMovingHotSpotMakerCLASS(EngineContextCLASS& context) : m_Context(context) {}

    // The context's preferences' action-scene difficulty; 0 (the blocks as
    // they are) without preferences.
    CHAR GetActionDifficulty() override;
    // A new moving hot spot of the block for the caller to post.
    EngineElementCLASS* MakeMovingHotSpot(const RectBlockCLASS& block) override;

private:
    EngineContextCLASS& m_Context;
};
