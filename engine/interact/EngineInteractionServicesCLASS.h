#pragma once

#include "engine/present/EnginePresentationServicesCLASS.h"

// The presentation's engine-action services with the engine classes the
// player interacts with: character views, explorables, conversations,
// icons and cursors. The interaction factory makes it; main thread only.
class EngineInteractionServicesCLASS : public EnginePresentationServicesCLASS {
public:
    using EnginePresentationServicesCLASS::EnginePresentationServicesCLASS;
};
