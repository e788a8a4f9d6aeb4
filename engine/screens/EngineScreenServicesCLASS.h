#pragma once

#include "engine/interact/EngineInteractionServicesCLASS.h"

// The interaction's engine-action services with the interface screens and
// the inventory tools. The screens' factory makes them; main thread only.
class EngineScreenServicesCLASS final : public EngineInteractionServicesCLASS {
public:
    using EngineInteractionServicesCLASS::EngineInteractionServicesCLASS;
};
