#include "engine/app/SLEngineAppCLASS.h"

#include "engine/app/EngineMainWindowCLASS.h"
#include "host/Host.h"
#include "lib/core/AssertFailed.h"
#include "lib/media/QtCLASS.h"

SLEngineAppCLASS::SLEngineAppCLASS(const StrCLASS& scName) : ApplicationCLASS(scName)
{
    QuorSetApp(this);
    SetSaveGameExtension(StrCLASS(".sl"));
    m_pPreviousKernelHost = EngineKernelHostCLASS::Install(&m_KernelHost);
}

SLEngineAppCLASS::~SLEngineAppCLASS()
{
    if (&EngineKernelHostCLASS::Get() == &m_KernelHost)
        EngineKernelHostCLASS::Install(m_pPreviousKernelHost);
    QtCLASS::Terminate();
}

PointCLASS SLEngineAppCLASS::KernelHost::GetViewOrigin()
{
    return PointCLASS(m_app.m_iViewOriginX, m_app.m_iViewOriginY);
}

EngineControllerCLASS* SLEngineAppCLASS::KernelHost::GetEngineController()
{
    return m_app.m_pEngineController != nullptr ? m_app.m_pEngineController->GetController() : nullptr;
}

SLEngineAppCLASS* SLEngineAppCLASS::GetEngineApp()
{
    return dynamic_cast<SLEngineAppCLASS*>(ApplicationCLASS::GetAppPtr());
}

Boolean SLEngineAppCLASS::CreateMembers()
{
    if (m_pFactory == nullptr)
        return FALSE;
    // Every module is tried, also after one fails, so that ReleaseMembers
    // finds whatever exists.
    EngineMemberFactoryCLASS& factory = *m_pFactory;
    m_pEngineController = factory.MakeEngineController();
    m_pVarEnAssoc = factory.MakeVarEnAssoc();
    m_pEngineGraphics = factory.MakeEngineGraphics();
    m_pGame = factory.MakeGame();
    m_pGamePref = factory.MakeGamePref();
    m_pGameText = factory.MakeGameText();
    m_pGameErrorText = factory.MakeGameErrorText();
    m_pHeadCreditsController = factory.MakeHeadCreditsController();
    m_pSubliminalController = factory.MakeSubliminalController();
    m_pAssetVolume = factory.MakeAssetVolume();
    if (m_pAssetVolume != nullptr) {
        m_pAssetVolume->SetErrorTexts(m_pGameErrorText.get());
        if (m_pGamePref != nullptr)
            m_pGamePref->SetAssetVolume(m_pAssetVolume.get());
    }
    return m_pEngineController != nullptr && m_pVarEnAssoc != nullptr && m_pEngineGraphics != nullptr &&
           m_pGame != nullptr && m_pGamePref != nullptr && m_pGameText != nullptr && m_pGameErrorText != nullptr &&
           m_pHeadCreditsController != nullptr && m_pSubliminalController != nullptr && m_pAssetVolume != nullptr;
}

void SLEngineAppCLASS::ReleaseMembers()
{
    m_pEngineController.reset();
    m_pVarEnAssoc.reset();
    m_pEngineGraphics.reset();
    m_pGame.reset();
    if (m_pGamePref != nullptr)
        m_pGamePref->SetAssetVolume(nullptr);
    m_pGamePref.reset();
    m_pGameText.reset();
    m_pGameErrorText.reset();
    m_pAssetVolume.reset();
    m_pHeadCreditsController.reset();
    m_pSubliminalController.reset();
}

Boolean SLEngineAppCLASS::InitInstance()
{
    if (!CreateMembers())
        return FALSE;
    m_apMainWindow.Reset(new EngineMainWindowCLASS(), FALSE);
    WindowCLASS* pWindow = m_apMainWindow.GetPtr();
    if (!pWindow->Register(m_scModuleTitle) || !pWindow->Create())
        return FALSE;
    pWindow->Show(host::SW_SHOWNORMAL);
    return TRUE;
}

void SLEngineAppCLASS::ExitInstance()
{
    ReleaseMembers();
}

INT SLEngineAppCLASS::Run()
{
    host::Windowing& wm = host::GetWindowing();
    for (;;) {
        host::MSG msg;
        if (wm.PeekMessage(msg, 0, 0, 0, host::PM_REMOVE)) {
            if (msg.message == host::WM_QUIT)
                return static_cast<INT>(static_cast<std::intptr_t>(msg.wParam));
            wm.TranslateMessage(msg);
            wm.DispatchMessage(msg);
        } else {
            // Nothing queued: sleep until input, a timer or the next frame
            // instead of stepping frames that have nothing to do.
            const LLONG llDue = MsUntilWorkDue();
            if (llDue != 0)
                wm.WaitForInput(llDue);
        }
        Idle();
    }
}

LLONG SLEngineAppCLASS::MsUntilWorkDue()
{
    if (!m_qActionTimerIds.empty())
        return 0;
    LLONG llDue = -1;
    auto  earlier = [&llDue](LLONG llMs) {
        if (llMs >= 0 && (llDue < 0 || llMs < llDue))
            llDue = llMs;
    };
    if (m_pEngineController != nullptr) {
        if (m_pEngineController->HasMessages() || m_pEngineController->IsGameControlPending() ||
            m_pEngineController->IsDiscSwapPending())
            return 0;
    }
    if (m_pEngineGraphics != nullptr)
        earlier(m_pEngineGraphics->MsUntilNextFrame());
    for (TimedTextSourceCLASS* pSource : {m_pHeadCreditsController.get(), m_pSubliminalController.get()}) {
        if (pSource != nullptr && pSource->IsActive())
            earlier(pSource->MsUntilDue());
    }
    return llDue;
}

void SLEngineAppCLASS::Idle()
{
    EngineMessagesCLASS* pMessages = m_pEngineController.get();
    if (pMessages == nullptr)
        return;
    // Expired game timers, in the order they fired.
    while (!m_qActionTimerIds.empty()) {
        const LONG lTimerId = m_qActionTimerIds.front();
        m_qActionTimerIds.pop_front();
        pMessages->PostTimerExpired(lTimerId);
        if (m_pActionTimers != nullptr)
            m_pActionTimers->RemoveExpiredOneShot(lTimerId);
    }
    pMessages->MoveInputToMain();
    if (!pMessages->IsGameControlPending()) {
        pMessages->TaskPlayingMovies();
        if (m_bVideoText && !pMessages->HasMessages() && m_pEngineGraphics != nullptr)
            m_pEngineGraphics->StepVideoText();
    }
    // A timed-text source that cannot add what is due is switched off.
    for (TimedTextSourceCLASS* pSource : {m_pHeadCreditsController.get(), m_pSubliminalController.get()}) {
        if (pSource != nullptr && pSource->IsActive() && !pSource->AddTimerMessages())
            pSource->SetActive(FALSE);
    }
    pMessages->ProcessMessages();
    // A frame with a pending disc swap or game control draws nothing.
    if (pMessages->IsDiscSwapPending()) {
        pMessages->ProcessDiscSwap();
        pMessages->ProcessMessages();
        return;
    }
    if (pMessages->IsGameControlPending()) {
        if (m_pGame != nullptr)
            m_pGame->ResetGame();
        pMessages->ProcessMessages();
        return;
    }
    if (m_pEngineGraphics != nullptr)
        m_pEngineGraphics->DoFrame();
}

void SLEngineAppCLASS::SetViewOrigin(LONG iX, LONG iY)
{
    m_iViewOriginX = iX;
    m_iViewOriginY = iY;
}

void SLEngineAppCLASS::m_QueueInput(const EngineInputCLASS& input)
{
    if (m_pEngineController != nullptr)
        m_pEngineController->QueueInput(input);
}

void SLEngineAppCLASS::m_PostMouse(ULONG ulType, const PointCLASS& ptPrevious, const PointCLASS& ptCurrent)
{
    EngineInputCLASS input;
    input.m_ulType = ulType;
    input.m_ptPoint = ptCurrent;
    input.m_ptPrevious = ptPrevious;
    m_QueueInput(input);
}

void SLEngineAppCLASS::PostLButtonDown(const PointCLASS& pt)
{
    m_PostMouse(2, pt, pt);
}

void SLEngineAppCLASS::PostRButtonDown(const PointCLASS& pt)
{
    m_PostMouse(3, pt, pt);
}

void SLEngineAppCLASS::PostLButtonUp(const PointCLASS& pt)
{
    m_PostMouse(4, pt, pt);
}

void SLEngineAppCLASS::PostMouseMove(const PointCLASS& ptPrevious, const PointCLASS& ptCurrent)
{
    m_PostMouse(5, ptPrevious, ptCurrent);
}

void SLEngineAppCLASS::PostMouseDrag(const PointCLASS& ptPrevious, const PointCLASS& ptCurrent)
{
    m_PostMouse(9, ptPrevious, ptCurrent);
}

void SLEngineAppCLASS::HandleKey(UINT uVirtKey, UINT uChar)
{
    if (m_pEngineController == nullptr)
        return;
    // While paused a key only resumes; its character, if any, comes next.
    if (m_pEngineController->IsPaused()) {
        m_pEngineController->Resume();
        return;
    }
    EngineInputCLASS input;
    input.m_ulType = 6;
    if (uVirtKey == 0) {
        input.m_uChar = uChar;
        m_QueueInput(input);
        return;
    }
    switch (uVirtKey) {
    case host::VK_LEFT:
    case host::VK_RIGHT:
    case host::VK_UP:
    case host::VK_DOWN: {
        static constexpr ULONG kDirections[] = {0, 2, 1, 3};  // left, up, right, down
        if (m_pKeyNavigation != nullptr)
            m_pKeyNavigation->NavigateByKey(kDirections[uVirtKey - host::VK_LEFT]);
        return;
    }
    default:
        break;
    }
    // Keys that also arrive as characters, and the shift keys, give nothing.
    const bool bIgnored = uVirtKey == 8 || uVirtKey == 9 || uVirtKey == 13 || uVirtKey == 16 || uVirtKey == 20 ||
                          uVirtKey == 27 || uVirtKey == 32 || (uVirtKey >= '0' && uVirtKey <= '9') ||
                          (uVirtKey >= 'A' && uVirtKey <= 'Z') || (uVirtKey >= 96 && uVirtKey <= 105) ||
                          uVirtKey == 109 || uVirtKey >= 128;
    if (bIgnored)
        return;
    input.m_uVirtKey = uVirtKey;
    m_QueueInput(input);
}

void SLEngineAppCLASS::HandleSystemKey(UINT uVirtKey)
{
    if (m_pSystemKeys != nullptr)
        m_pSystemKeys->HandleSystemKey(uVirtKey);
}

Boolean SLEngineAppCLASS::Test()
{
    return TRUE;
}

INT qfRunApplication(ApplicationCLASS& app, const StartInfoCLASS& info)
{
    INT iExitCode = 0;
    if (app.Startup(info) && app.InitInstance())
        iExitCode = app.Run();
    app.ExitInstance();
    app.Terminate();
    return iExitCode;
}
