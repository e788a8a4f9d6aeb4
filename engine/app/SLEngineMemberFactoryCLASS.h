#pragma once

#include <memory>

#include "engine/app/EngineGameAppLinksCLASS.h"
#include "engine/app/EngineModules.h"

class EngineMessageKernelCLASS;
class SLEngineAppCLASS;

// The engine's member factory: the application's real modules, the
// message kernel, the run-time enable state, the game object (over the
// application's engine game state, with its links to the other modules),
// the preferences, the two text libraries and the asset volume. The
// graphics and the timed-text controllers come from the presentation's
// factory when one is given; without it the graphics pass draws nothing
// and the controllers stay off. The program installs it before start-up;
// the application owns it. Main thread only.
class SLEngineMemberFactoryCLASS final : public EngineMemberFactoryCLASS {
public:
    // The presentation's factory makes the graphics and the two
    // controllers; null: none.
    SLEngineMemberFactoryCLASS(SLEngineAppCLASS& app, std::unique_ptr<PresentationMemberFactoryCLASS> pPresentation);

    std::unique_ptr<EngineMessagesCLASS>  MakeEngineController(EngineContextCLASS& context) override;
    std::unique_ptr<VarEnAssocCLASS>      MakeVarEnAssoc() override;
    std::unique_ptr<FramePassCLASS>       MakeEngineGraphics(EngineContextCLASS& context) override;
    std::unique_ptr<GameControlCLASS>     MakeGame() override;
    std::unique_ptr<EnginePrefCLASS>      MakeGamePref() override;
    std::unique_ptr<TextResourceCLASS>    MakeGameText() override;
    std::unique_ptr<TextResourceCLASS>    MakeGameErrorText() override;
    std::unique_ptr<TimedTextSourceCLASS> MakeHeadCreditsController() override;
    std::unique_ptr<TimedTextSourceCLASS> MakeSubliminalController() override;
    std::unique_ptr<AssetVolumeCLASS>     MakeAssetVolume() override;
    PresentationMemberFactoryCLASS*       GetPresentation() override { return m_pPresentation.get(); }

    EngineGameLinksCLASS& Links() { return m_links; }

private:
    SLEngineAppCLASS&                               m_app;
    std::unique_ptr<PresentationMemberFactoryCLASS> m_pPresentation;
    EngineGameAppLinksCLASS                         m_links;
    EngineMessageKernelCLASS*                       m_pKernel = nullptr;  // the one made, borrowed
};
