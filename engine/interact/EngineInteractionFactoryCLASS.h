#pragma once

#include "engine/present/EnginePresentationFactoryCLASS.h"

// The presentation's member factory together with the interaction's engine
// classes: its action services make character views, conversations, icons
// and cursors. The program hands it to the engine's member factory, which
// owns it. Main thread only.
class EngineInteractionFactoryCLASS final : public EnginePresentationFactoryCLASS {
public:
    using EnginePresentationFactoryCLASS::EnginePresentationFactoryCLASS;

    std::unique_ptr<EngineActionServicesCLASS> MakeActionServices() override;
    // The presentation's statics, then the icons' label fonts and the hint
    // state.
    void ReleaseStatics() override;
};
