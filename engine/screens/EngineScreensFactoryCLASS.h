#pragma once

#include "engine/interact/EngineInteractionFactoryCLASS.h"

// The interaction's member factory together with the interface screens and
// the inventory tools: its action services make the interface inventory's
// items and the tools (and release the screens' state at their end). The
// program hands it to the engine's member factory, which owns it. Main
// thread only.
class EngineScreensFactoryCLASS final : public EngineInteractionFactoryCLASS {
public:
    using EngineInteractionFactoryCLASS::EngineInteractionFactoryCLASS;

    // The photo viewer stores the photos' pictures before a save and in the
    // idle step.
    PhotoStoreCLASS* GetPhotoStore() override { return &m_PhotoStore; }
    // The presentation's saved state with the flashlight's properties.
    PresentationResetCLASS* GetPresentationReset() override { return &m_State; }
    // After a disc swap that goes on or ends the game, the interface
    // inventory and the hint icon come back.
    DiscSwapStepsCLASS* GetDiscSwapSteps() override { return &m_DiscSwapSteps; }

protected:
    std::unique_ptr<EngineActionServicesCLASS> MakeServices(EngineContextCLASS& context) override;

private:
    class PhotoStore final : public PhotoStoreCLASS {
    public:
        void StorePhotos() override;
    };

    class DiscSwapSteps final : public DiscSwapStepsCLASS {
    public:
        void RestoreInterface(EngineContextCLASS& context, MessageListCLASS& list) override;
    };

    // The record's first three bytes: the flashlight's mask-only flag, its
    // letter-O flag and its base level.
    class State final : public EnginePresentationStateCLASS {
    protected:
        void SaveToolBytes(SLGameStateCLASS::DisplayState& record) override;
        void RestoreToolBytes(const SLGameStateCLASS::DisplayState& record) override;
    };

    PhotoStore    m_PhotoStore;
    DiscSwapSteps m_DiscSwapSteps;
    State         m_State;
};
