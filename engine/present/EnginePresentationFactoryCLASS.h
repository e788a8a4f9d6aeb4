#pragma once

#include <memory>

#include "engine/app/EngineModules.h"
#include "engine/present/EngineKeyNavigationCLASS.h"

class InterfaceLayoutMakerCLASS;

// The presentation's member factory: the engine graphics and the head-credits
// and subliminal controllers over the running application, the
// presentation's action services, the system box's host, the engine asset
// references the kernel starts, the arrow keys' navigation, and the
// clearing of the asset caches (the context keeps them). The program
// hands it to the engine's member factory, which owns it. Main thread only.
class EnginePresentationFactoryCLASS : public PresentationMemberFactoryCLASS {
public:
    // The maker of interface layouts (borrowed, alive while the factory
    // is); null: the services make no layouts.
    explicit EnginePresentationFactoryCLASS(InterfaceLayoutMakerCLASS* pLayoutMaker = nullptr)
        : m_pLayoutMaker(pLayoutMaker)
    {
    }

    std::unique_ptr<FramePassCLASS>            MakeEngineGraphics(EngineContextCLASS& context) override;
    std::unique_ptr<TimedTextSourceCLASS>      MakeHeadCreditsController(EngineContextCLASS& context) override;
    std::unique_ptr<TimedTextSourceCLASS>      MakeSubliminalController(EngineContextCLASS& context) override;
    std::unique_ptr<EngineActionServicesCLASS> MakeActionServices(EngineContextCLASS& context) override;
    EngineGraphicsCLASS*                       GraphicsOf(FramePassCLASS& graphics) override;
    // Null for graphics that are not the engine graphics.
    std::unique_ptr<SystemBoxHostCLASS> MakeSystemBoxHost(FramePassCLASS& graphics) override;
    EngineElementCLASS*                 CreateAssetRef(SLAssetRefCLASS* pRef, Boolean bFlag) override;
    void                                PurgeCaches(Boolean bAll) override;

    // The system keys' presentation side; null for graphics that are not the
    // engine graphics.
    std::unique_ptr<SystemKeysCLASS> MakeSystemKeys(FramePassCLASS& graphics) override;

    // Start-up's cursors; null before the factory was handed a context.
    void                PreloadCursors(LONG lAssetId) override;
    EngineElementCLASS* CreateStandingCursor() override;
    EngineElementCLASS* CreateCursor(SLCursorCLASS* pCursor) override;

    // The factory's own key navigation, made at the first ask over the
    // context the factory's elements are given, for as long as the factory
    // lives; null before the factory was handed a context.
    KeyNavigationCLASS* GetKeyNavigation() override;

protected:
    InterfaceLayoutMakerCLASS* GetLayoutMaker() const { return m_pLayoutMaker; }
    // Keeps the context the factory's elements are given (a factory that
    // makes its own action services hands it here).
    void UseContext(EngineContextCLASS& context) { m_pContext = &context; }

private:
    // The context the application handed with the graphics and the action
    // services, which the elements the factory makes are given; borrowed,
    // it outlives the factory's use; null before either was made.
    EngineContextCLASS*                       m_pContext = nullptr;
    std::unique_ptr<EngineKeyNavigationCLASS> m_pKeyNavigation;
    InterfaceLayoutMakerCLASS*                m_pLayoutMaker;
};
