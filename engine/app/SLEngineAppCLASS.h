#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/app/AssetVolumeCLASS.h"
#include "engine/app/EngineAppHooksCLASS.h"
#include "engine/app/EngineActionServicesCLASS.h"
#include "engine/app/EngineGameStateCLASS.h"
#include "engine/app/EngineHotSpotRequestsCLASS.h"
#include "engine/app/EngineModules.h"
#include "engine/app/EnginePrefCLASS.h"
#include "engine/app/EngineStartupRecord.h"
#include "engine/app/EngineTimerRecordCLASS.h"
#include "engine/kernel/EngineContextCLASS.h"
#include "engine/kernel/EngineKernelHostCLASS.h"
#include "engine/kernel/MessageListCLASS.h"
#include "lib/core/StrCLASS.h"
#include "lib/display/ScreenCLASS.h"
#include "lib/objectdb/QuorAppCLASS.h"
#include "lib/platform/ApplicationCLASS.h"
#include "lib/platform/RectBlockCLASS.h"

class CQuorError;
class FileSpecCLASS;
class QtCLASS;
class QtHotCLASS;
class SLAssetRefCLASS;
class SLCursorCLASS;
class SLGameDataCLASS;
class TimerCLASS;
struct QtHotCallBackCLASS;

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
    // The engine context the application hands its factories and, through
    // them, every element; it holds the modules while they exist.
    EngineContextCLASS& Context() { return m_Context; }

    // The factory CreateMembers makes the modules with; none installed, no
    // module can be made.
    void SetMemberFactory(std::unique_ptr<EngineMemberFactoryCLASS> pFactory) { m_pFactory = std::move(pFactory); }
    // TRUE when all ten modules exist; a module that cannot be made leaves
    // the others made.
    Boolean CreateMembers();
    // Deletes every module that exists.
    void ReleaseMembers();
    // The presentation's asset caches: the movies nothing uses are let go
    // of; with bAll (a game reset) the picture-flic files are closed too.
    void PurgePresentationCaches(Boolean bAll);

    EngineMessagesCLASS* EngineController() const { return m_pEngineController.get(); }
    VarEnAssocCLASS*     VarEnAssoc() const { return m_pVarEnAssoc.get(); }
    FramePassCLASS*      EngineGraphics() const { return m_pEngineGraphics.get(); }
    GameControlCLASS*    Game() const { return m_pGame.get(); }
    EnginePrefCLASS*     GamePref() const { return m_pGamePref.get(); }
    TextResourceCLASS*   GameText() const { return m_pGameText.get(); }
    TextResourceCLASS*   GameErrorText() const { return m_pGameErrorText.get(); }
    AssetVolumeCLASS*    AssetVolume() const { return m_pAssetVolume.get(); }
    // The maker of moving hot spots; null without one.
    MovingHotSpotMakerCLASS* GetMovingHotSpotMaker() const { return m_Hooks.pHotSpotMaker; }
    // The engine object over the working game's game state; for the whole
    // run.
    EngineGameStateCLASS& EngineGameState() { return m_EngineGameState; }
    TimedTextSourceCLASS* HeadCreditsController() const { return m_pHeadCreditsController.get(); }
    TimedTextSourceCLASS* SubliminalController() const { return m_pSubliminalController.get(); }
    ScreenCLASS&          Screen() { return m_Screen; }
    LONG                  GetViewOriginX() const { return m_iViewOriginX; }
    LONG                  GetViewOriginY() const { return m_iViewOriginY; }
    void                  SetViewOrigin(LONG iX, LONG iY);
    Boolean               IsGameOpen() const { return m_bGameOpen; }
    // Play cannot go on with a file of the title or of the game that cannot
    // be read: says so once, naming the file, and ends the main loop with
    // iEXIT_UNPLAYABLE. Nothing more is stepped after it.
    void StopPlay(const FileSpecCLASS& fs);
    // The same for a database error, naming the file it was raised on as
    // the player knows it (see EngineGameCLASS::GetFileToName).
    void    StopPlay(const CQuorError& error);
    Boolean IsPlayStopped() const { return m_bPlayStopped; }
    void    SetVideoText(Boolean bOn) { m_bVideoText = bOn; }
    // The installed title's folder, which start-up takes for the program's
    // folder, and the per-user folder the engine writes into; both in
    // drive-letter form ("G:\\"). Set before start-up.
    void SetFolders(const StrCLASS& scGameFolder, const StrCLASS& scDataFolder)
    {
        m_scGameFolder = scGameFolder;
        m_scDataFolder = scDataFolder;
    }
    StrCLASS GetGameFolder() const { return m_scGameFolder; }
    StrCLASS GetDataFolder() const { return m_scDataFolder; }

    // The modules beside the engine it calls through, filled in in one
    // place by whoever wires the application; the setters and answers
    // below are the same hooks.
    EngineAppHooksCLASS&       Hooks() { return m_Hooks; }
    const EngineAppHooksCLASS& Hooks() const { return m_Hooks; }
    // Hooks that later modules fill in; borrowed, null when absent.
    void SetActionTimerList(ActionTimerListCLASS* pList) { m_Hooks.pActionTimers = pList; }
    void SetSystemKeys(SystemKeysCLASS* pKeys) { m_Hooks.pSystemKeys = pKeys; }
    void SetKeyNavigation(KeyNavigationCLASS* pNav) { m_Hooks.pKeyNavigation = pNav; }
    // Without a disc request every disc counts as in.
    void SetDiscRequest(DiscRequestCLASS* pRequest) { m_Hooks.pDiscRequest = pRequest; }
    void SetDiscSwapSteps(DiscSwapStepsCLASS* pSteps) { m_Hooks.pDiscSwapSteps = pSteps; }
    void SetMovingHotSpotMaker(MovingHotSpotMakerCLASS* pMaker) { m_Hooks.pHotSpotMaker = pMaker; }
    void SetConversationHistory(ConversationHistoryCLASS* pHistory) { m_Hooks.pConversationHistory = pHistory; }
    void SetPhotoStore(PhotoStoreCLASS* pStore) { m_Hooks.pPhotoStore = pStore; }
    void SetPresentationReset(PresentationResetCLASS* pReset) { m_Hooks.pPresentationReset = pReset; }
    // The presentation the preferences apply the Gleamsense icon and the
    // translucency to; handed on to the preferences.
    void                    SetGleamsenseIcons(GleamsenseIconsCLASS* pIcons);
    void                    SetTranslucentMedia(TranslucentMediaCLASS* pMedia);
    PhotoStoreCLASS*        PhotoStore() const { return m_Hooks.pPhotoStore; }
    PresentationResetCLASS* PresentationReset() const { return m_Hooks.pPresentationReset; }

    // The arrow keys' navigation: the one set, else the presentation's
    // while the modules live; null when none.
    KeyNavigationCLASS* KeyNavigation() const { return m_Hooks.pKeyNavigation; }

    // Makes the engine follow the preferences: the Gleamsense icon, the
    // volumes, the closed captions, the translucency, the text tracks'
    // quality and the inventory, posting into the list.
    void ApplyPreferences(EnginePrefCLASS* pPrefs, MessageListCLASS& list);
    // Stores the registration state the exit tests (0 at start-up, 5 once
    // a game was reset), then runs the title's "RegPreferences" script
    // calls of its start-up triggers; TRUE when at least one ran.
    Boolean RegPreferences(EnginePrefCLASS* pPrefs, ULONG ulState);

    // Start-up, shutdown and the start movies.
    //
    // The start-up (InitInstance runs it) over the game folder SetFolders
    // gave; TRUE when the main loop may run. Without a game folder only the
    // modules, the main window and the graphics (a bare engine for tools
    // and tests).
    Boolean Init();
    // Undoes what this run's start-up did, step by step, from its record.
    void                       Exit();
    const EngineStartupRecord& GetStartupRecord() const { return m_Startup; }
    // The single-copy lock the program took for this run, held until the
    // exit; set before start-up. Without one nothing keeps another
    // process's copy out.
    void SetInstanceLock(std::unique_ptr<host::InstanceLock> pLock) { m_Startup.pLock = std::move(pLock); }
    // The program's own font-smoothing setting (never the desktop's).
    static Boolean GetFontSmoothing();
    static void    SetFontSmoothing(Boolean bOn);
    // The folder missing game fonts are copied into: "Fonts" below the data
    // folder (the system's font folders are never written).
    StrCLASS GetFontsFolder() const;
    // TRUE when another copy runs in this process (a main window of the
    // class), which is then brought to the front; FALSE at once while the
    // single-copy lock is held.
    Boolean IsOtherInstanceRunning(const StrCLASS& scClassName);
    Boolean SetWorkingFolder(const StrCLASS& scFolder);
    // Error text 16 when the window cannot be made.
    Boolean CreateMainWindow();
    Boolean IsDiscPresent(const StrCLASS& scLabel);
    // Each shows its message when the library cannot be opened.
    Boolean LoadErrorTextDll();
    Boolean LoadGameTextDll();
    ULONG   GetPhysicalMemoryKB();
    // The display and the game area's origin; FALSE (text 1 or 2 shown)
    // when the screen cannot hold the game.
    Boolean SetUpDisplay();
    void    CreateEngineCursors();
    void    PlayStartMovie();
    // Plays the movie to its end or until a click; FALSE when no further
    // start movie is to play (Alt+X, or a stream that did not start).
    Boolean WaitForClick(QtCLASS* pMovie);
    void    FireTitleActivationTriggers();
    Boolean IsObjectEnabled(LONG lClassID, QuorID id);
    // The asset delivery (0 to 3; 0 when the try has none) and directory (0
    // to 2; 3 when none) of a try (1, 2, ...), as start-up's streaming
    // answer set them, and whether each asset keeps its own instead.
    ULONG   GetDeliveryChoice(ULONG ulTry) const;
    ULONG   GetDirectoryChoice(ULONG ulTry) const;
    Boolean UseAssetDelivery() const { return m_bUseAssetDelivery; }
    ULONG   GetDeliveryOrder() const { return m_ulDeliveryOrder; }
    ULONG   GetDirectoryOrder() const { return m_ulDirectoryOrder; }
    // The delivery and directory an asset is taken from: for each try the
    // application's choice, or the asset's own when there is no application
    // or it keeps the assets' own; the first the asset offers wins, else the
    // last try's (a directory of 3 when that try has none).
    struct AssetSourceCLASS {
        ULONG ulDelivery = 0;
        ULONG ulDirectory = 0;
    };
    static AssetSourceCLASS ChooseAssetSourceOf(const SLAssetRefCLASS& asset, const SLEngineAppCLASS* pApp);
    // Stores the delivery and directory the asset is taken from.
    void ChooseAssetSource(SLAssetRefCLASS& asset) const;
    // The address of a streamed asset: scheme, server, directory and file,
    // with forward slashes.
    static StrCLASS MakeAssetAddress(const SLAssetRefCLASS& asset, ULONG ulDelivery, ULONG ulDirectory);
    // The start movies that were started, by file or address, in order.
    const std::vector<StrCLASS>& GetPlayedStartMovies() const { return m_lsPlayedStartMovies; }
    // Tells the player that a streamed asset could not be opened and that
    // no installed copy stands in for it: the movie service's text of the
    // error (0: no movie found), once per address for the run, so that a
    // place visited again plays on without asking again.
    void ReportStreamFailure(const StrCLASS& scAddress, LONG lError);

    static constexpr ULONG  ulMIN_MEMORY_KB = 15360;
    static constexpr ULONG  ulMIN_DISK_KB = 375;
    static constexpr ULONG  ulHIGHEST_PROBED_DISC = 6;
    static constexpr USHORT usGAME_CURSOR = 129;
    static constexpr ULONG  msCLICK_POLL_INTERVAL = 200;
    static constexpr UINT   uSTOP_ALL_KEY = 0x58;  // with Alt

    // Call-back entry points. Each deposit waits, unbounded and in order,
    // for the next Idle, which turns it into messages; none is dropped.
    //
    // A play asset's movie finished: a type-15 message for it, when it is
    // still live then.
    void QueuePlayAssetDone(EngineElementCLASS* pPlayAsset)
    {
        m_qPlayAssetDone.push_back({pPlayAsset, pPlayAsset != nullptr ? pPlayAsset->GetSerial() : 0});
    }
    void QueueTimerRecord(EngineTimerRecordCLASS record) { m_qTimerRecords.push_back(std::move(record)); }
    // A game timer expired: a timer-expired message with the id.
    void  QueueActionTimer(LONG lTimerId) { m_qActionTimerIds.push_back(lTimerId); }
    ULONG GetQueuedActionTimers() const { return static_cast<ULONG>(m_qActionTimerIds.size()); }
    // A stopped game timer: its expiries not yet turned into messages are
    // withdrawn; the others keep their order.
    void RemoveFiredTimer(LONG lTimerId) { std::erase(m_qActionTimerIds, lTimerId); }
    // A rectangle block of a movie with moving hot spots begins or ends; the
    // block is copied, so the record need not outlive the call.
    void QueueHotSpotBlockStart(const QtHotCallBackCLASS* pRecord);
    void QueueHotSpotBlockEnd(const QtHotCallBackCLASS* pRecord);
    // Removes the waiting requests of the movie; null removes all.
    void  CancelHotSpotRequests(const QtHotCLASS* pMovie);
    ULONG GetQueuedHotSpotRequests() const { return m_HotSpotRequests.GetCount(); }

    // Turns the waiting hot-spot requests into moving hot spots: a begun
    // block makes one, sized by the action-scene difficulty, an ended block
    // releases the one made for it. An end whose hot spot is not live yet
    // waits for a later frame.
    void ProcessHotSpotRequests();
    // Acts on the pending disc swap once the kernel lets it: asks for the
    // disc and goes on by the answer, then clears the request.
    void ProcessDiscSwap();

    // TRUE when the game is quiet enough to be saved or left.
    Boolean IsAtRest();
    // TRUE when a play asset that is not suspended shows a picture whose
    // movie has not finished.
    Boolean IsStillPictureShown();
    // The live conversations that are neither in the conversation history
    // nor disabled.
    ULONG CountOpenConversations();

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

    // System keys, engine-wide suspend and preference toggles.
    //
    // Posts a suspend (TRUE) or resume message to every live element but
    // the cursors, the tool-mode elements, the play assets and the clipped
    // sprites; suspends every play asset, or resumes only the suspended
    // ones; and stops or starts again the game timers and the timed texts'.
    // Nothing is posted without a controller.
    void SuspendAll(EngineControllerCLASS* pController, Boolean bSuspend, MessageListCLASS& list);
    // The media and the layout follow the preferences' closed captioning
    // and game volume; nothing without preferences.
    void ApplyClosedCaptioning(EnginePrefCLASS* pPrefs, MessageListCLASS& list);
    void ApplyGameVolume(EnginePrefCLASS* pPrefs);
    // Set once the game's databases are open: Alt+C waits for it.
    void SetGameOpen(Boolean bOpen) { m_bGameOpen = bOpen; }
    // The presentation's side of the system keys: the one installed, else
    // the presentation's own; null when there is none.
    SystemKeysCLASS* SystemKeys() const { return m_Hooks.pSystemKeys; }

private:
    // What the kernel asks of the application while it lives.
    class KernelHost final : public EngineKernelHostCLASS {
    public:
        explicit KernelHost(SLEngineAppCLASS& app) : m_app(app) {}
        PointCLASS             GetViewOrigin() override;
        EngineControllerCLASS* GetEngineController() override;
        Boolean                IsEnabledByClass(LONG lClassID, QuorID id) override;
        SLAssetRefCLASS*       FirstEnabledAssetRef(SLAssetRefListCLASS& list) override;
        EngineElementCLASS*    CreateEngineAction(SLActionCLASS* pAction, SLTriggerCLASS* pTrigger) override;
        SLVariableCLASS*       GetInventoryUseVariable() override;
        Boolean                IsRestoring() override;
        LONG                   GetTriggerMode() override;
        Boolean                ExchangeRestoring(Boolean bRestoring) override;
        PointCLASS             GetCursorPosInView() override;
        // The presentation's engine asset reference; null without one.
        EngineElementCLASS* CreateAssetRef(SLAssetRefCLASS* pRef, Boolean bFlag) override;
        // The presentation's engine cursor; null without one.
        EngineElementCLASS* CreateCursor(SLCursorCLASS* pCursor) override;
        // The passes over the live play assets.
        void TaskPlayingMovies(Boolean bAll) override;
        void StartPendingPlayAssets() override;
        void ShowPauseText(Boolean bShow) override;
        void SuspendAll(Boolean bSuspend, MessageListCLASS& list) override;
        // The dialog box's queries, answered by the graphics.
        Boolean IsInDialogBox(const PointCLASS& pt) override;
        Boolean IsInDialogHistory(const PointCLASS& pt) override;
        QuorID  GetDialogEntryAt(DialogQuery query, const PointCLASS& pt) override;

    private:
        SLEngineAppCLASS& m_app;
    };

    // Takes the presentation's action services out of the context, puts
    // the previous system box host back and deletes the presentation's.
    void m_ReleasePresentationServices();
    void m_QueueHotSpotRequest(const QtHotCallBackCLASS* pRecord, Boolean bStart);
    // Answers whether the request was acted on (and leaves the queue).
    Boolean m_ProcessHotSpotRequest(const EngineHotSpotRequestsCLASS::Request& request);
    void    m_PostAndProcess(MessageListCLASS& list);
    void    m_QueueInput(const EngineInputCLASS& input);
    void    m_PostMouse(ULONG ulType, const PointCLASS& ptPrevious, const PointCLASS& ptCurrent);
    // Start-up's own steps.
    Boolean          m_InitBare();
    Boolean          m_InstallGameFonts();
    void             m_ShowStartupText(const StrCLASS& scText);
    Boolean          m_AskStartupQuestion(const StrCLASS& scText);
    SLGameDataCLASS* m_GetGameData();  // null until the game is open
    // Loads the start movie from its chosen source, naming the file or
    // address; FALSE when it cannot be had.
    Boolean m_LoadStartMovie(SLAssetRefCLASS& asset, std::unique_ptr<QtCLASS>& pMovie, StrCLASS& scSource);
    // The system keys' commands that change the game's state.
    void m_SetGameVolumeKey(UINT uDigit);
    void m_TogglePause();
    void m_Quit();
    void m_ShowStatus();

    EngineGameStateCLASS                      m_EngineGameState{m_Context};  // outlives the game that wraps through it
    std::unique_ptr<EngineMemberFactoryCLASS> m_pFactory;
    std::unique_ptr<EngineMessagesCLASS>      m_pEngineController;
    std::unique_ptr<VarEnAssocCLASS>          m_pVarEnAssoc;
    std::unique_ptr<FramePassCLASS>           m_pEngineGraphics;
    std::unique_ptr<GameControlCLASS>         m_pGame;
    std::unique_ptr<EnginePrefCLASS>          m_pGamePref;
    std::unique_ptr<TextResourceCLASS>        m_pGameText;
    std::unique_ptr<TextResourceCLASS>        m_pGameErrorText;
    std::unique_ptr<AssetVolumeCLASS>         m_pAssetVolume;
    std::unique_ptr<TimedTextSourceCLASS>     m_pHeadCreditsController;
    std::unique_ptr<TimedTextSourceCLASS>     m_pSubliminalController;
    // The presentation's action services (put into the context) and system
    // box host (installed over the previous one) while the modules live.
    std::unique_ptr<EngineActionServicesCLASS> m_pActionServices;
    std::unique_ptr<SystemBoxHostCLASS>        m_pSystemBoxHost;
    ScreenCLASS                                m_Screen;
    StrCLASS                                   m_scGameFolder;
    StrCLASS                                   m_scDataFolder;
    Boolean                                    m_bVideoText = FALSE;
    LONG                                       m_iViewOriginX = 0;
    LONG                                       m_iViewOriginY = 0;
    Boolean                                    m_bGameOpen = FALSE;
    Boolean                                    m_bPlayStopped = FALSE;
    // The finished play assets with their serials, compared with the live
    // ones only: an element made later at a released one's address has
    // another serial.
    std::deque<std::pair<EngineElementCLASS*, ULLONG>> m_qPlayAssetDone;
    std::deque<EngineTimerRecordCLASS>                 m_qTimerRecords;
    std::deque<LONG>                                   m_qActionTimerIds;  // unbounded: no expiry is lost
    EngineHotSpotRequestsCLASS                         m_HotSpotRequests;
    EngineAppHooksCLASS                                m_Hooks;
    std::unique_ptr<SystemKeysCLASS>                   m_pPresentationKeys;  // the presentation's, while the modules live
    // Start-up's record and choices (see Init).
    EngineStartupRecord   m_Startup;
    ULONG                 m_ulDirectoryOrder = 0;
    ULONG                 m_ulDeliveryOrder = 0;
    Boolean               m_bUseAssetDelivery = TRUE;
    std::vector<StrCLASS> m_lsPlayedStartMovies;
    std::set<std::string> m_setReportedStreams;  // the addresses already reported
    KernelHost            m_KernelHost{*this};
    // The context, with the neutral action services until the
    // presentation's are made, and what the application put into it.
    EngineActionServicesCLASS m_NeutralServices{m_Context};
    EngineContextCLASS        m_Context{m_KernelHost, m_NeutralServices};
    struct ContextUses {
        std::optional<tContextUse<EngineActionServicesCLASS>> services;
        std::optional<tContextUse<EngineGraphicsCLASS>>       graphics;
        std::optional<tContextUse<AssetVolumeCLASS>>          assetVolume;
        std::optional<tContextUse<EnginePrefCLASS>>           preferences;
        std::optional<tContextUse<TextResourceCLASS>>         gameText;
        std::optional<tContextUse<SystemBoxHostCLASS>>        systemBoxHost;
    };
    tContextUse<SLEngineAppCLASS>     m_UseApp{m_Context.Use(this)};
    tContextUse<EngineGameStateCLASS> m_UseGameState{m_Context.Use(&m_EngineGameState)};
    ContextUses                       m_ContextUses;  // while the modules live
};

// The mouse position in the game area: the main window's client point less
// the game area's origin the application keeps (none without one).
PointCLASS GetCursorPosInView(const SLEngineAppCLASS* pApp);

// The exit code of a run whose title cannot be played: start-up failed
// (after saying why) or play stopped on a file it cannot read.
inline constexpr INT iEXIT_UNPLAYABLE = 3;

// The program entry's sequence: start-up, InitInstance, Run only when both
// succeed, ExitInstance and Terminate always. Answers Run's exit code,
// iEXIT_UNPLAYABLE when InitInstance failed, or 0 when Startup did.
INT qfRunApplication(ApplicationCLASS& app, const StartInfoCLASS& info);
