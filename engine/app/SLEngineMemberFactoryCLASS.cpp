/*
 * Builds the engine's modules for the application and hands each one to the caller as a
 * unique_ptr. Two things are shared between the calls: a borrowed pointer to the message kernel,
 * and the links object that the game is given. MakeEngineController therefore has to run before
 * MakeGame if the game is to be attached to the kernel's controller and message list. Graphics and
 * timed text are passed on to the presentation's factory when there is one; otherwise the quiet
 * classes below are used.
 */
#include "engine/app/SLEngineMemberFactoryCLASS.h"

#include "engine/app/AssetVolumeCLASS.h"
#include "engine/app/EngineGameCLASS.h"
#include "engine/app/EngineMessageKernelCLASS.h"
#include "engine/app/EnginePrefCLASS.h"
#include "engine/app/SLEngineAppCLASS.h"
#include "engine/app/VarEnAssocCLASS.h"

namespace {

// The folder the engine writes the working copy and the saves into: the
// title's own folder on the per-user data drive.
constexpr const CHAR* kDataFolder = "C:\\Nightfold";

// Without the presentation: a pass that draws nothing, a controller that is
// never on.
class QuietFramePass final : public FramePassCLASS {
public:
    void  DoFrame() override {}
    void  StepVideoText() override {}
    LLONG MsUntilNextFrame() override { return -1; }
};

class QuietTimedText final : public TimedTextSourceCLASS {
public:
    Boolean IsActive() override { return FALSE; }
    // The request is dropped, so IsActive still answers FALSE after SetActive(TRUE).
    void    SetActive(Boolean /*bActive*/) override {}
    Boolean AddTimerMessages() override { return TRUE; }
    LLONG   MsUntilDue() override { return -1; }
};

}  // namespace

SLEngineMemberFactoryCLASS::SLEngineMemberFactoryCLASS(SLEngineAppCLASS&                               app,
                                                       std::unique_ptr<PresentationMemberFactoryCLASS> pPresentation)
    : m_app(app), m_pPresentation(std::move(pPresentation)), m_links(app)
{
}

std::unique_ptr<EngineMessagesCLASS> SLEngineMemberFactoryCLASS::MakeEngineController(EngineContextCLASS& context)
{
    auto pKernel = std::make_unique<EngineMessageKernelCLASS>(context.KernelHost(), context);
    // Only a borrowed pointer is kept, because the caller gets the ownership. It is good only
    // while that kernel lives, and a further call replaces it.
    m_pKernel = pKernel.get();
    return pKernel;
}

std::unique_ptr<VarEnAssocCLASS> SLEngineMemberFactoryCLASS::MakeVarEnAssoc()
{
    return std::make_unique<VarEnAssocCLASS>();
}

std::unique_ptr<FramePassCLASS> SLEngineMemberFactoryCLASS::MakeEngineGraphics(EngineContextCLASS& context)
{
    if (m_pPresentation != nullptr)
        return m_pPresentation->MakeEngineGraphics(context);
    return std::make_unique<QuietFramePass>();
}

std::unique_ptr<GameControlCLASS> SLEngineMemberFactoryCLASS::MakeGame()
{
    // The game gets the address of m_links, a member of this factory, so the factory must stay
    // alive for as long as the game uses its links.
    auto pGame = std::make_unique<EngineGameCLASS>(m_app.Context(), m_app.EngineGameState(), &m_links);
    pGame->SetFolders(StrCLASS(), StrCLASS(kDataFolder));
    // With no kernel made yet the game is still returned, but without a controller or message
    // list.
    if (m_pKernel != nullptr)
        pGame->Attach(m_pKernel->GetController(), &m_pKernel->MessageList());
    return pGame;
}

std::unique_ptr<EnginePrefCLASS> SLEngineMemberFactoryCLASS::MakeGamePref()
{
    return std::make_unique<EnginePrefCLASS>();
}

std::unique_ptr<TextResourceCLASS> SLEngineMemberFactoryCLASS::MakeGameText()
{
    return std::make_unique<TextResourceCLASS>();
}

std::unique_ptr<TextResourceCLASS> SLEngineMemberFactoryCLASS::MakeGameErrorText()
{
    return std::make_unique<TextResourceCLASS>();
}

std::unique_ptr<TimedTextSourceCLASS> SLEngineMemberFactoryCLASS::MakeHeadCreditsController()
{
    if (m_pPresentation != nullptr)
        return m_pPresentation->MakeHeadCreditsController(m_app.Context());
    return std::make_unique<QuietTimedText>();
}

std::unique_ptr<TimedTextSourceCLASS> SLEngineMemberFactoryCLASS::MakeSubliminalController()
{
    if (m_pPresentation != nullptr)
        return m_pPresentation->MakeSubliminalController(m_app.Context());
    return std::make_unique<QuietTimedText>();
}

std::unique_ptr<AssetVolumeCLASS> SLEngineMemberFactoryCLASS::MakeAssetVolume()
{
    return std::make_unique<AssetVolumeCLASS>();
}
