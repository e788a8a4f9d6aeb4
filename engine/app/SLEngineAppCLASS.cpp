// The engine application's wiring: its construction, the modules made
// through the factory, and the presentation's services put into the
// engine context while the modules live.
#include "engine/app/SLEngineAppCLASS.h"

#include "engine/app/EngineActionServicesCLASS.h"
#include "engine/app/SystemBoxCLASS.h"
#include "lib/media/QtCLASS.h"

SLEngineAppCLASS::SLEngineAppCLASS(const StrCLASS& scName)
    : ApplicationCLASS(scName)
{
    QuorSetApp(this);
    SetSaveGameExtension(StrCLASS(".sl"));
}

SLEngineAppCLASS::~SLEngineAppCLASS()
{
    // Done here while m_Context is still alive. It is declared after the action services and the
    // system box host, so plain member destruction would delete it before them.
    m_ReleasePresentationServices();
    QtCLASS::Terminate();
}

SLEngineAppCLASS* SLEngineAppCLASS::GetEngineApp()
{
    // The cast answers null both when there is no application and when the application is of
    // another class.
    return dynamic_cast<SLEngineAppCLASS*>(ApplicationCLASS::GetAppPtr());
}

Boolean SLEngineAppCLASS::CreateMembers()
{
    if (m_pFactory == nullptr)
        return FALSE;
    // Every module is tried, also after one fails, so that ReleaseMembers
    // finds whatever exists.
    EngineMemberFactoryCLASS& factory = *m_pFactory;
    m_pEngineController = factory.MakeEngineController(m_Context);
    m_pVarEnAssoc = factory.MakeVarEnAssoc();
    m_pEngineGraphics = factory.MakeEngineGraphics(m_Context);
    m_pGame = factory.MakeGame();
    m_pGamePref = factory.MakeGamePref();
    m_pGameText = factory.MakeGameText();
    m_pGameErrorText = factory.MakeGameErrorText();
    m_pHeadCreditsController = factory.MakeHeadCreditsController();
    m_pSubliminalController = factory.MakeSubliminalController();
    m_pAssetVolume = factory.MakeAssetVolume();
    if (m_pAssetVolume != nullptr) {
        m_pAssetVolume->SetErrorTexts(m_pGameErrorText.get());
        m_pAssetVolume->SetSystemBoxContext(&m_Context);
        // A disc request installed beforehand wins; the asset volume only fills an empty hook.
        // ReleaseMembers compares the pointers to tell the two cases apart.
        if (m_Hooks.pDiscRequest == nullptr)
            m_Hooks.pDiscRequest = m_pAssetVolume.get();
        if (m_pGamePref != nullptr)
            m_pGamePref->SetAssetVolume(m_pAssetVolume.get());
    }
    // These uses are held only while the modules live, and ReleaseMembers ends them before it
    // deletes what they point to.
    m_ContextUses.assetVolume.emplace(m_Context.Use(m_pAssetVolume.get()));
    m_ContextUses.preferences.emplace(m_Context.Use(m_pGamePref.get()));
    m_ContextUses.gameText.emplace(m_Context.Use(m_pGameText.get()));
    // Hooks set before the preferences existed reach them here; later changes go through
    // SetGleamsenseIcons and SetTranslucentMedia.
    if (m_pGamePref != nullptr) {
        m_pGamePref->SetGleamsenseIcons(m_Hooks.pGleamsenseIcons);
        m_pGamePref->SetTranslucentMedia(m_Hooks.pTranslucentMedia);
    }
    if (PresentationMemberFactoryCLASS* pPresentation = factory.GetPresentation()) {
        m_pActionServices = pPresentation->MakeActionServices(m_Context);
        // When no action services are made, the context keeps the neutral ones it was constructed
        // with.
        if (m_pActionServices != nullptr)
            m_ContextUses.services.emplace(m_Context.Use(*m_pActionServices));
        if (m_pEngineGraphics != nullptr)
            m_ContextUses.graphics.emplace(m_Context.Use(pPresentation->GraphicsOf(*m_pEngineGraphics)));
        if (m_pEngineGraphics != nullptr)
            m_pSystemBoxHost = pPresentation->MakeSystemBoxHost(*m_pEngineGraphics);
        if (m_pSystemBoxHost != nullptr)
            m_ContextUses.systemBoxHost.emplace(SystemBoxCLASS::UseHost(m_Context, m_pSystemBoxHost.get()));
        if (m_pEngineGraphics != nullptr)
            m_pPresentationKeys = pPresentation->MakeSystemKeys(*m_pEngineGraphics);
        // From here on, the presentation fills only the hooks that are still empty. The system
        // keys are owned by m_pPresentationKeys even when another hook is in use; the other hooks
        // are borrowed from the presentation.
        if (m_Hooks.pSystemKeys == nullptr)
            m_Hooks.pSystemKeys = m_pPresentationKeys.get();
        if (m_Hooks.pKeyNavigation == nullptr)
            m_Hooks.pKeyNavigation = pPresentation->GetKeyNavigation();
        if (m_Hooks.pHotSpotMaker == nullptr)
            m_Hooks.pHotSpotMaker = pPresentation->GetMovingHotSpotMaker();
        if (m_Hooks.pPresentationReset == nullptr)
            m_Hooks.pPresentationReset = pPresentation->GetPresentationReset();
        if (m_Hooks.pPhotoStore == nullptr)
            m_Hooks.pPhotoStore = pPresentation->GetPhotoStore();
        if (m_Hooks.pDiscSwapSteps == nullptr)
            m_Hooks.pDiscSwapSteps = pPresentation->GetDiscSwapSteps();
    }
    // Only the modules count. With all of them made the answer is TRUE even if there is no
    // presentation or it made no services.
    return m_pEngineController != nullptr && m_pVarEnAssoc != nullptr && m_pEngineGraphics != nullptr &&
           m_pGame != nullptr && m_pGamePref != nullptr && m_pGameText != nullptr && m_pGameErrorText != nullptr &&
           m_pHeadCreditsController != nullptr && m_pSubliminalController != nullptr && m_pAssetVolume != nullptr;
}

// Runs from both ReleaseMembers and the destructor, so it has to work a second time, when the
// pointers and uses are already empty.
void SLEngineAppCLASS::m_ReleasePresentationServices()
{
    if (m_pPresentationKeys != nullptr) {
        // Compared before the reset, while the pointer still identifies the presentation's keys;
        // keys installed by someone else stay in the hook.
        if (m_Hooks.pSystemKeys == m_pPresentationKeys.get())
            m_Hooks.pSystemKeys = nullptr;
        m_pPresentationKeys.reset();
    }
    PresentationMemberFactoryCLASS* pPresentation = m_pFactory != nullptr ? m_pFactory->GetPresentation() : nullptr;
    // A borrowed hook is recognised by asking the presentation again, so its getters must give the
    // same pointers as they did in CreateMembers. A hook that points elsewhere is left alone.
    if (pPresentation != nullptr && m_Hooks.pKeyNavigation == pPresentation->GetKeyNavigation())
        m_Hooks.pKeyNavigation = nullptr;
    if (pPresentation != nullptr && m_Hooks.pHotSpotMaker == pPresentation->GetMovingHotSpotMaker())
        m_Hooks.pHotSpotMaker = nullptr;
    if (pPresentation != nullptr && m_Hooks.pPresentationReset == pPresentation->GetPresentationReset())
        m_Hooks.pPresentationReset = nullptr;
    if (pPresentation != nullptr && m_Hooks.pPhotoStore == pPresentation->GetPhotoStore())
        m_Hooks.pPhotoStore = nullptr;
    if (pPresentation != nullptr && m_Hooks.pDiscSwapSteps == pPresentation->GetDiscSwapSteps())
        m_Hooks.pDiscSwapSteps = nullptr;
    // Uses end in the reverse of the order CreateMembers began them, each before its object is
    // deleted. The graphics use must also end before ReleaseMembers deletes m_pEngineGraphics,
    // from which it was obtained.
    m_ContextUses.systemBoxHost.reset();
    m_pSystemBoxHost.reset();
    m_ContextUses.graphics.reset();
    m_ContextUses.services.reset();
    m_pActionServices.reset();
}

void SLEngineAppCLASS::ReleaseMembers()
{
    // The presentation's services go first: they use the modules.
    m_ReleasePresentationServices();
    m_ContextUses.gameText.reset();
    m_ContextUses.preferences.reset();
    m_ContextUses.assetVolume.reset();
    m_pEngineController.reset();
    m_pVarEnAssoc.reset();
    m_pEngineGraphics.reset();
    m_pGame.reset();
    // The preferences were given the asset volume's pointer in CreateMembers, so it is taken back
    // while both still exist.
    if (m_pGamePref != nullptr)
        m_pGamePref->SetAssetVolume(nullptr);
    // Must precede the reset of m_pAssetVolume, since afterwards the hook would dangle and could
    // no longer be matched.
    if (m_Hooks.pDiscRequest != nullptr && m_Hooks.pDiscRequest == m_pAssetVolume.get())
        m_Hooks.pDiscRequest = nullptr;
    m_pGamePref.reset();
    m_pGameText.reset();
    m_pGameErrorText.reset();
    m_pAssetVolume.reset();
    m_pHeadCreditsController.reset();
    m_pSubliminalController.reset();
}

void SLEngineAppCLASS::PurgePresentationCaches(Boolean bAll)
{
    if (m_pFactory != nullptr && m_pFactory->GetPresentation() != nullptr)
        m_pFactory->GetPresentation()->PurgeCaches(bAll);
}

void SLEngineAppCLASS::SetGleamsenseIcons(GleamsenseIconsCLASS* pIcons)
{
    // Stored even when there are no preferences yet, so that CreateMembers can hand it on. Writing
    // the hook directly through Hooks() once the preferences exist would not reach them.
    m_Hooks.pGleamsenseIcons = pIcons;
    if (m_pGamePref != nullptr)
        m_pGamePref->SetGleamsenseIcons(pIcons);
}

void SLEngineAppCLASS::SetTranslucentMedia(TranslucentMediaCLASS* pMedia)
{
    m_Hooks.pTranslucentMedia = pMedia;
    if (m_pGamePref != nullptr)
        m_pGamePref->SetTranslucentMedia(pMedia);
}

void SLEngineAppCLASS::SetViewOrigin(LONG iX, LONG iY)
{
    m_iViewOriginX = iX;
    m_iViewOriginY = iY;
}

Boolean SLEngineAppCLASS::Test()
{
    return TRUE;
}
