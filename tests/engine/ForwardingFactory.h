/*
 * Lets a test replace single modules of an existing member factory by delegation: calls arrive
 * through the EngineMemberFactoryCLASS interface and go on to a held Inner, unless a derived class
 * overrides them. Inner needs only the same callable methods.
 */
#pragma once

#include <memory>
#include <utility>

#include "engine/app/EngineModules.h"

namespace apptest {

// A member factory that passes every request to the one it holds; a test
// derives from it and overrides only the modules it makes differently.
template <class Inner>
class ForwardingFactory : public EngineMemberFactoryCLASS {
public:
    // Builds the held factory in place from whatever arguments its own constructor takes, so a
    // derived test factory need not make one first.
    template <class... Args>
    explicit ForwardingFactory(Args&&... args) : m_inner(std::forward<Args>(args)...)
    {
    }
    // Ownership of the made module goes straight through to the caller; the wrapper keeps nothing.
    std::unique_ptr<EngineMessagesCLASS>  MakeEngineController(EngineContextCLASS& context) override { return m_inner.MakeEngineController(context); }
    std::unique_ptr<VarEnAssocCLASS>      MakeVarEnAssoc() override { return m_inner.MakeVarEnAssoc(); }
    std::unique_ptr<FramePassCLASS>       MakeEngineGraphics(EngineContextCLASS& context) override { return m_inner.MakeEngineGraphics(context); }
    std::unique_ptr<GameControlCLASS>     MakeGame() override { return m_inner.MakeGame(); }
    std::unique_ptr<EnginePrefCLASS>      MakeGamePref() override { return m_inner.MakeGamePref(); }
    std::unique_ptr<TextResourceCLASS>    MakeGameText() override { return m_inner.MakeGameText(); }
    std::unique_ptr<TextResourceCLASS>    MakeGameErrorText() override { return m_inner.MakeGameErrorText(); }
    std::unique_ptr<TimedTextSourceCLASS> MakeHeadCreditsController() override
    {
        return m_inner.MakeHeadCreditsController();
    }
    std::unique_ptr<TimedTextSourceCLASS> MakeSubliminalController() override
    {
        return m_inner.MakeSubliminalController();
    }
    std::unique_ptr<AssetVolumeCLASS> MakeAssetVolume() override { return m_inner.MakeAssetVolume(); }
    PresentationMemberFactoryCLASS*   GetPresentation() override { return m_inner.GetPresentation(); }

protected:
    // Protected so that an override can still ask it for the usual module, for example to adjust
    // that before returning it.
    Inner m_inner;
};

}  // namespace apptest
