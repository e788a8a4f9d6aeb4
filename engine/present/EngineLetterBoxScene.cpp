// The live scene the letterbox asks: the one installed, else one over the
// controller's elements.
#include <memory>

#include "engine/app/EnginePrefCLASS.h"
#include "engine/kernel/EngineContextCLASS.h"
#include "engine/kernel/EngineStateOwnerCLASS.h"
#include "engine/kernel/EngineControllerCLASS.h"
#include "engine/kernel/PlayAssetPass.h"
#include "engine/present/EngineGraphicsCLASS.h"
#include "engine/present/EngineLetterBoxCLASS.h"
#include "engine/present/EnginePlayAssetCLASS.h"
#include "engine/present/EngineSelInvCLASS.h"
#include "engine/present/EngineViewCLASS.h"

namespace {

// What shows or hides every item of the interface inventory; none until
// the screens install it in the context.
struct InventoryShowAllState {
    EngineLetterBoxCLASS::InventoryShowAllFn pfnShowAll = nullptr;
};

EngineLetterBoxCLASS::InventoryShowAllFn& InventoryShowAll(EngineContextCLASS& context)
{
    return context.States().Get<InventoryShowAllState>().pfnShowAll;
}

// The scene as the application's controller holds it, when no other is
// installed: the current view, the play assets and the interface items.
// Tools and evidence icons are not live elements yet, so none is counted.
class ControllerSceneCLASS final : public LetterBoxSceneCLASS {
public:
    explicit ControllerSceneCLASS(EngineContextCLASS& context) : m_Context(context) {}

    Boolean HasCurrView() override { return m_CurrView() != nullptr; }
    ULONG   GetCurrViewId() override
    {
        EngineElementCLASS* pView = m_CurrView();
        return pView != nullptr ? static_cast<ULONG>(pView->GetID()) : 0;
    }
    Boolean IsCurrViewSuspended() override
    {
        EngineElementCLASS* pView = m_CurrView();
        return pView != nullptr && pView->IsSuspended();
    }
    void SuspendCurrView() override
    {
        EngineElementCLASS* pView = m_CurrView();
        if (pView != nullptr)
            pView->SetSuspended(TRUE);
    }
    MediaCLASS* GetCurrViewMovie() override
    {
        auto* pView = dynamic_cast<EngineViewCLASS*>(m_CurrView());
        return pView != nullptr ? pView->GetMedia() : nullptr;
    }
    Boolean IsPlayAssetMedia(MediaCLASS* pMedia) override
    {
        return m_AnyPlayAsset([pMedia](EnginePlayAssetCLASS& play) { return play.GetPlayMedia() == pMedia; });
    }
    // The first play asset that waits for its turn, or a movie clip other
    // than the current one that is not shown yet.
    Boolean IsPlayAssetInFront(MediaCLASS* pmdCurr) override
    {
        Boolean bInFront = FALSE;
        (void)m_AnyPlayAsset([&](EnginePlayAssetCLASS& play) {
            bInFront = play.IsHeld() || (play.IsMovieFormat() && play.GetPlayMedia() != pmdCurr && !play.IsShown());
            return bInFront;
        });
        return bInFront;
    }
    Boolean IsPlayAssetPlaying() override
    {
        return m_AnyPlayAsset([](EnginePlayAssetCLASS& play) { return play.IsPlaying(); });
    }
    void IdlePlayAssets() override
    {
        if (EngineControllerCLASS* pController = m_Controller())
            qfTaskPlayingMovies(*pController, FALSE);
    }
    void StepPlayAssets() override
    {
        (void)m_AnyPlayAsset([](EnginePlayAssetCLASS& play) {
            if (play.IsActive() && !play.IsSuspended())
                play.Update();
            return FALSE;
        });
    }
    ULONG CountInterfaceItems() override
    {
        EngineControllerCLASS* pController = m_Controller();
        return pController != nullptr ? pController->GetList(Kind_InterfaceItem).GetCount() : 0;
    }
    Boolean      IsOnlyTitleLayout() override { return FALSE; }
    LBoxToolType GetToolInHand() override
    {
        const EngineSelInvCLASS* pTool = EngineSelInvCLASS::GetCurrentTool(m_Context);
        if (pTool == nullptr)
            return LBoxToolType::None;
        switch (pTool->GetToolType()) {
        case EngineSelInvCLASS::Type_Binoculars: return LBoxToolType::Binoculars;
        case EngineSelInvCLASS::Type_Camera: return LBoxToolType::Camera;
        case EngineSelInvCLASS::Type_Flashlight: return LBoxToolType::Flashlight;
        case EngineSelInvCLASS::Type_NightVision: return LBoxToolType::NightVision;
        default: return LBoxToolType::Other;
        }
    }
    ULONG   CountKitEvidenceIcons() override { return 0; }
    Boolean IsHoldSet() override { return FALSE; }
    void    ShowInventoryItems(Boolean bShow) override
    {
        if (InventoryShowAll(m_Context) != nullptr)
            InventoryShowAll(m_Context)(m_Context, bShow);
    }
    void    PauseGameTimers(Boolean /*bPause*/) override {}
    Boolean AreTransitionsOn() override
    {
        EnginePrefCLASS* pPref = m_Context.Preferences();
        return pPref != nullptr && pPref->GetTransitions();
    }
    Boolean AreLiveEnvironmentsOn() override
    {
        EnginePrefCLASS* pPref = m_Context.Preferences();
        return pPref != nullptr && pPref->GetLiveEnvironments();
    }

private:
    // TRUE when fn answers TRUE for a live play asset, in list order.
    template <class F>
    Boolean m_AnyPlayAsset(F fn)
    {
        EngineControllerCLASS* pController = m_Controller();
        if (pController == nullptr)
            return FALSE;
        Boolean                            bFound = FALSE;
        EngineControllerCLASS::ElementList playAssets(pController->GetList(Kind_PlayAsset));
        qfEach(playAssets, [&](EngineElementCLASS* pElement) {
            auto* pPlay = dynamic_cast<EnginePlayAssetCLASS*>(pElement);
            bFound = pPlay != nullptr && fn(*pPlay);
            return bFound;
        });
        return bFound;
    }
    EngineControllerCLASS* m_Controller() { return m_Context.Controller(); }
    // The current view, when it wraps a game-data view.
    EngineElementCLASS* m_CurrView()
    {
        EngineControllerCLASS* pController = m_Controller();
        EngineElementCLASS*    pView = pController != nullptr ? pController->GetFirstOfKind(Kind_View) : nullptr;
        return pView != nullptr && pView->GetGameData() != nullptr ? pView : nullptr;
    }

    EngineContextCLASS& m_Context;  // borrowed
};

}  // namespace

LetterBoxSceneCLASS& EngineLetterBoxCLASS::Scene()
{
    if (m_pScene != nullptr)
        return *m_pScene;
    if (m_pControllerScene == nullptr)
        m_pControllerScene = std::make_unique<ControllerSceneCLASS>(m_Gfx.Context());
    return *m_pControllerScene;
}

void EngineLetterBoxCLASS::SetInventoryShowAll(EngineContextCLASS& context, InventoryShowAllFn pfnShowAll)
{
    InventoryShowAll(context) = pfnShowAll;
}
