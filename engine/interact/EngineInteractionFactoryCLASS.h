#pragma once

#include <optional>

#include "engine/interact/EngineMovingHotSpotMakerCLASS.h"
#include "engine/interact/EnginePresentationStateCLASS.h"
#include "engine/present/EnginePresentationFactoryCLASS.h"

// The presentation's member factory together with the interaction's engine
// classes: its action services make character views, conversations, icons
// and cursors, and its maker makes the moving hot spots of hot movies. The
// program hands it to the engine's member factory, which owns it. Main
// thread only.
class EngineInteractionFactoryCLASS : public EnginePresentationFactoryCLASS {
public:
    using EnginePresentationFactoryCLASS::EnginePresentationFactoryCLASS;

    // Installs the dialog box's resume hook, makes the maker of moving hot
    // spots over the context and hands it to the presentation's state, then
    // makes the services (which own the interaction's run state).
    std::unique_ptr<EngineActionServicesCLASS> MakeActionServices(EngineContextCLASS& context) final;

    // The factory's own maker of moving hot spots; null until the services
    // are made.
    MovingHotSpotMakerCLASS* GetMovingHotSpotMaker() override { return m_HotSpotMaker ? &*m_HotSpotMaker : nullptr; }
    // A game reset clears the letterbox's tint and the hint icon's list and
    // glow; a save keeps them with the rest of the presentation's state.
    PresentationResetCLASS* GetPresentationReset() override { return &m_State; }

protected:
    // The action services themselves; a factory of more engine classes makes
    // its own.
    virtual std::unique_ptr<EngineActionServicesCLASS> MakeServices(EngineContextCLASS& context);

private:
    std::optional<EngineMovingHotSpotMakerCLASS> m_HotSpotMaker;
    EnginePresentationStateCLASS                 m_State;
};
