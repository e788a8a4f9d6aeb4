#pragma once

#include <deque>
#include <memory>

#include "engine/app/AssetVolumeCLASS.h"
#include "engine/app/EngineModules.h"
#include "engine/app/EnginePrefCLASS.h"
#include "engine/kernel/EngineKernelHostCLASS.h"
#include "lib/core/StrCLASS.h"
#include "lib/display/ScreenCLASS.h"
#include "lib/objectdb/QuorAppCLASS.h"
#include "lib/platform/ApplicationCLASS.h"

// The engine application: the one application object of the program. It
// owns the engine modules (made by CreateMembers through the installed
// factory, deleted by ReleaseMembers), the screen, and the call-back
// mailboxes the per-frame step turns into messages. Its loop pumps the
// host's messages, runs Idle every pass and waits when nothing is due.
// Constructed once by the program; main thread only, call-backs included.
class SLEngineAppCLASS : public ApplicationCLASS, public QuorAppCLASS {
public:
    explicit SLEngineAppCLASS(const StrCLASS& scName);
    SLEngineAppCLASS(const SLEngineAppCLASS&) = delete;
    SLEngineAppCLASS& operator=(const SLEngineAppCLASS&) = delete;

    Boolean Test() override;
    // Shuts the movie layer down before the base deletes the main window.
    ~SLEngineAppCLASS() override;
    Boolean InitInstance() override;
    INT     Run() override;
    void    Idle() override;
    void    ExitInstance() override;

    static SLEngineAppCLASS* GetEngineApp();

    // The factory CreateMembers makes the modules with; none installed, no
    // module can be made.
    void SetMemberFactory(std::unique_ptr<EngineMemberFactoryCLASS> pFactory) { m_pFactory = std::move(pFactory); }
    // TRUE when all ten modules exist; a module that cannot be made leaves
    // the others made.
    Boolean CreateMembers();
    // Deletes every module that exists.
    void ReleaseMembers();

    EngineMessagesCLASS*  EngineController() const { return m_pEngineController.get(); }
    EngineModuleCLASS*    VarEnAssoc() const { return m_pVarEnAssoc.get(); }
    FramePassCLASS*       EngineGraphics() const { return m_pEngineGraphics.get(); }
    GameControlCLASS*     Game() const { return m_pGame.get(); }
    EnginePrefCLASS*      GamePref() const { return m_pGamePref.get(); }
    TextResourceCLASS*    GameText() const { return m_pGameText.get(); }
    TextResourceCLASS*    GameErrorText() const { return m_pGameErrorText.get(); }
    AssetVolumeCLASS*     AssetVolume() const { return m_pAssetVolume.get(); }
    TimedTextSourceCLASS* HeadCreditsController() const { return m_pHeadCreditsController.get(); }
    TimedTextSourceCLASS* SubliminalController() const { return m_pSubliminalController.get(); }
    ScreenCLASS&          Screen() { return m_Screen; }
    LONG                  GetViewOriginX() const { return m_iViewOriginX; }
    LONG                  GetViewOriginY() const { return m_iViewOriginY; }
    void                  SetViewOrigin(LONG iX, LONG iY);
    Boolean               IsGameOpen() const { return m_bGameOpen; }
    void                  SetVideoText(Boolean bOn) { m_bVideoText = bOn; }

    // Hooks that later modules fill in; borrowed, null when absent.
    void SetActionTimerList(ActionTimerListCLASS* pList) { m_pActionTimers = pList; }
    void SetSystemKeys(SystemKeysCLASS* pKeys) { m_pSystemKeys = pKeys; }
    void SetKeyNavigation(KeyNavigationCLASS* pNav) { m_pKeyNavigation = pNav; }

    // Call-back entry point of the game timers: the id becomes a timer-expired
    // message at the next Idle. Every deposit is kept.
    void  QueueActionTimer(LONG lTimerId) { m_qActionTimerIds.push_back(lTimerId); }
    ULONG GetQueuedActionTimers() const { return static_cast<ULONG>(m_qActionTimerIds.size()); }

    // Milliseconds until Idle has work: 0 now, -1 nothing until input.
    LLONG MsUntilWorkDue();

    // The input path of the main window; points are window client points.
    void HandleKey(UINT uVirtKey, UINT uChar);
    void HandleSystemKey(UINT uVirtKey);
    void PostLButtonDown(const PointCLASS& pt);
    void PostLButtonUp(const PointCLASS& pt);
    void PostRButtonDown(const PointCLASS& pt);
    void PostMouseMove(const PointCLASS& ptPrevious, const PointCLASS& ptCurrent);
    void PostMouseDrag(const PointCLASS& ptPrevious, const PointCLASS& ptCurrent);

private:
    // What the kernel asks of the application while it lives.
    class KernelHost final : public EngineKernelHostCLASS {
    public:
        explicit KernelHost(SLEngineAppCLASS& app) : m_app(app) {}
        PointCLASS             GetViewOrigin() override;
        EngineControllerCLASS* GetEngineController() override;

    private:
        SLEngineAppCLASS& m_app;
    };

    void m_QueueInput(const EngineInputCLASS& input);
    void m_PostMouse(ULONG ulType, const PointCLASS& ptPrevious, const PointCLASS& ptCurrent);

    std::unique_ptr<EngineMemberFactoryCLASS> m_pFactory;
    std::unique_ptr<EngineMessagesCLASS>      m_pEngineController;
    std::unique_ptr<EngineModuleCLASS>        m_pVarEnAssoc;
    std::unique_ptr<FramePassCLASS>           m_pEngineGraphics;
    std::unique_ptr<GameControlCLASS>         m_pGame;
    std::unique_ptr<EnginePrefCLASS>          m_pGamePref;
    std::unique_ptr<TextResourceCLASS>        m_pGameText;
    std::unique_ptr<TextResourceCLASS>        m_pGameErrorText;
    std::unique_ptr<AssetVolumeCLASS>         m_pAssetVolume;
    std::unique_ptr<TimedTextSourceCLASS>     m_pHeadCreditsController;
    std::unique_ptr<TimedTextSourceCLASS>     m_pSubliminalController;
    ScreenCLASS                               m_Screen;
    Boolean                                   m_bVideoText = FALSE;
    LONG                                      m_iViewOriginX = 0;
    LONG                                      m_iViewOriginY = 0;
    Boolean                                   m_bGameOpen = FALSE;
    std::deque<LONG>                          m_qActionTimerIds;  // unbounded: no expiry is lost
    ActionTimerListCLASS*                     m_pActionTimers = nullptr;
    SystemKeysCLASS*                          m_pSystemKeys = nullptr;
    KeyNavigationCLASS*                       m_pKeyNavigation = nullptr;
    KernelHost                                m_KernelHost{*this};
    EngineKernelHostCLASS*                    m_pPreviousKernelHost = nullptr;
};

// The program entry's sequence: start-up, InitInstance, Run only when both
// succeed, ExitInstance and Terminate always. Answers Run's exit code, or 0
// when Run did not run.
INT qfRunApplication(ApplicationCLASS& app, const StartInfoCLASS& info);
