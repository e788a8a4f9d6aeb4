#pragma once

#include <memory>

#include "engine/app/VarEnAssocCLASS.h"
#include "engine/kernel/EngineKernelHostCLASS.h"
#include "lib/core/PointCLASS.h"
#include "lib/core/Types.h"
#include "lib/objectdb/QuorTypes.h"
#include "lib/platform/FileSpecCLASS.h"
#include "lib/platform/TextResourceCLASS.h"

class AssetVolumeCLASS;
class EngineActionServicesCLASS;
class DcCLASS;
class EngineContextCLASS;
class EngineControllerCLASS;
class EngineGraphicsCLASS;
class EngineElementCLASS;
class EnginePrefCLASS;
class MediaCLASS;
class MessageListCLASS;
class PresentationMemberFactoryCLASS;
class RectBlockCLASS;
class RectCLASS;
class SLAssetRefCLASS;
class SLCursorCLASS;
class SLGameStateCLASS;
class SystemBoxHostCLASS;
class TransparencyCLASS;
class WindowCLASS;

// The small interfaces through which the application object reaches the
// engine modules it owns. Each is filled in by the module that implements
// it; the application knows no more of them than this. Main thread only.

// One mouse or key input of the main window, at window client points; the
// message kernel turns it into its engine message, relative to the view.
struct EngineInputCLASS {
    ULONG      m_ulType = 0;  // the engine message type: 2, 3, 4, 5, 6 or 9
    PointCLASS m_ptPoint;     // current point (types 2 to 5 and 9)
    PointCLASS m_ptPrevious;  // previous point (types 5 and 9)
    UINT       m_uVirtKey = 0;
    UINT       m_uChar = 0;
};

// What the per-frame step and the input path need of the message kernel:
// the main and input message lists, the pending requests, delivery and the
// controller's pause.
class EngineMessagesCLASS {
public:
    virtual ~EngineMessagesCLASS() = default;
    // Appends an input message at the end of the input list.
    virtual void QueueInput(const EngineInputCLASS& input) = 0;
    // Appends a timer-expired message (type 18) with the id to the main list.
    virtual void PostTimerExpired(LONG lTimerId) = 0;
    // Moves the input list, in order, to the end of the main list.
    virtual void MoveInputToMain() = 0;
    // Moves the list's messages, in order, to the end of the main list; the
    // list is left empty.
    virtual void    AppendMessages(MessageListCLASS& list) = 0;
    virtual Boolean HasMessages() = 0;  // the main or input list holds any
    virtual void    ProcessMessages() = 0;
    virtual void    TaskPlayingMovies() = 0;
    virtual Boolean IsGameControlPending() = 0;
    virtual Boolean IsDiscSwapPending() = 0;
    // The kernel's share of a pending disc swap: TRUE when nothing holds it
    // back any more (the main list is empty and no play asset or clipped
    // sprite is live); otherwise posts the releases of those that are active
    // and answers FALSE.
    virtual Boolean ReleaseForDiscSwap() = 0;
    virtual Boolean IsPaused() = 0;
    virtual void    Resume() = 0;  // unpauses, posting into the main list
    // Deletes the messages still waiting, and the elements an activation or
    // start among them would have registered: the run ends without them.
    virtual void DropUndelivered() {}
    // The table of live elements; null when the kernel keeps none.
    virtual EngineControllerCLASS* GetController() { return nullptr; }
};

// The engine graphics' per-frame pass.
class FramePassCLASS {
public:
    virtual ~FramePassCLASS() = default;
    // Sets the graphics up on the main window once it exists; FALSE (the
    // player already told) ends the start-up.
    [[nodiscard]] virtual Boolean Create(WindowCLASS* /*pWindow*/) { return TRUE; }
    virtual void                  DoFrame() = 0;
    virtual void                  StepVideoText() = 0;
    // Milliseconds until the next frame is due: 0 now, -1 none until input.
    virtual LLONG MsUntilNextFrame() = 0;
    // Copies the rectangle of the composed game picture into the window
    // being painted.
    virtual void Paint(DcCLASS& /*dc*/, const RectCLASS& /*rc*/) {}

    // Start-up and exit.
    //
    // Puts the standing layers on the main surface (again).
    virtual void InsertLayers() {}
    // Lets the graphics' module state go at exit.
    virtual void Shutdown() {}
    // Draws the whole game picture into the main window at the view origin,
    // over what a start movie left there.
    virtual void RedrawScreen() {}

    // The conversation dialog box on the frame (view coordinates): whether
    // the point lies in the box, or on the history's tab while the history
    // is on screen; and the object id of the line under the point for the
    // query (0 for none).
    virtual Boolean IsInDialogBox(const PointCLASS& /*pt*/) { return FALSE; }
    virtual Boolean IsInDialogHistory(const PointCLASS& /*pt*/) { return FALSE; }
    virtual QuorID  GetDialogEntryAt(EngineKernelHostCLASS::DialogQuery /*query*/, const PointCLASS& /*pt*/)
    {
        return 0;
    }
};

// The game object: acts on a pending quit or reset.
class GameControlCLASS {
public:
    virtual ~GameControlCLASS() = default;
    virtual void ResetGame() = 0;
    // The working game file, which a reset starts again from; empty when
    // no game is open.
    virtual FileSpecCLASS GetDynamicDbSpec() { return {}; }
};

// A source of timed text (the head credits, the subliminal texts) that adds
// its due messages to the main list while it is active.
class TimedTextSourceCLASS {
public:
    virtual ~TimedTextSourceCLASS() = default;
    virtual Boolean IsActive() = 0;
    virtual void    SetActive(Boolean bActive) = 0;
    // FALSE when the source could not add what was due.
    virtual Boolean AddTimerMessages() = 0;
    virtual LLONG   MsUntilDue() = 0;  // -1: nothing is due
    // Kills the source's timers while they run; a game reset stops it
    // before the new game starts.
    virtual void Stop() {}
    // Starts the source again from its first text: shown when bShow, else
    // left off.
    virtual void Restart(Boolean /*bShow*/) {}
    // The engine-wide suspend: an active source's timers stop (bSuspend) or
    // run again; an inactive one is left alone.
    virtual void SuspendTimers(Boolean /*bSuspend*/) {}
    // The number of the current text while the source is active, else -1;
    // a saved position switches the source on at that text.
    virtual LONG GetPosition() { return -1; }
    virtual void RestorePosition(LONG /*lPosition*/) {}
};

// What a game reset puts back in the presentation besides the timed
// texts (the letterbox tint and the Gleamsense icon's glow), and what a
// save keeps of it and a saved game's start restores beside the place, the
// lists and the timers.
class PresentationResetCLASS {
public:
    virtual ~PresentationResetCLASS() = default;
    virtual void ClearLetterBoxTint() = 0;
    virtual void ClearGleamsenseGlow() = 0;
    virtual void SavePresentation(SLGameStateCLASS& /*state*/) {}
    // Queues what it restores into the start list.
    virtual void RestorePresentation(SLGameStateCLASS& /*state*/, MessageListCLASS& /*start*/) {}
};

// The photo viewer's store of its photo images into the running game,
// before a save and before a disc is asked for.
class PhotoStoreCLASS {
public:
    virtual ~PhotoStoreCLASS() = default;
    virtual void StorePhotos() = 0;
};

// Engine modules the application only owns for now: the game state.
class EngineModuleCLASS {
public:
    virtual ~EngineModuleCLASS() = default;
};

// The engine action's list of running game timers.
class ActionTimerListCLASS {
public:
    virtual ~ActionTimerListCLASS() = default;
    // Removes the first entry with the id that belongs to a one-shot timer;
    // entries of periodic timers stay.
    virtual void RemoveExpiredOneShot(LONG lTimerId) = 0;
};

// System keys, engine-wide suspend and preference toggles: the
// presentation's side. The application answers the Alt keys itself and
// hands this the part of a command that draws (Shift+F the frame rate,
// Shift+H the rectangle tracker, the quit key's last screen), the pause
// text, and the media and layout that follow the preferences. The neutral
// answers do nothing.
class SystemKeysCLASS {
public:
    virtual ~SystemKeysCLASS() = default;
    // The presentation's part of the Alt-key command; other keys do nothing.
    virtual void HandleSystemKey(UINT uVirtKey) = 0;
    virtual void ShowPauseText(Boolean /*bShow*/) {}
    // Every engine asset reference's media takes its volume from the
    // preferences again, and every positioned sound of a play asset.
    virtual void ApplyGameVolume() {}
    // The caption tracks of the live movie references are shown or hidden,
    // and the letterbox and the icon rows are laid out for the setting.
    virtual void ApplyClosedCaptioning(Boolean /*bOn*/) {}
    // The text tracks of the live movie references are drawn at the high
    // or the normal quality.
    virtual void SetTextTrackQuality(Boolean /*bHigh*/) {}
    // The inventory items are laid out and shown afresh, posting into the
    // list.
    virtual void RefreshInventory(MessageListCLASS& /*list*/) {}
    // The value of subliminal variable 1, 2 or 3; 0 when it is missing.
    virtual LONG GetSubliminalVariable(ULONG /*ulIndex*/) { return 0; }
};

// Moves through the view with the arrow keys: direction 0 left, 1 right,
// 2 up, 3 down.
class KeyNavigationCLASS {
public:
    virtual ~KeyNavigationCLASS() = default;
    virtual void NavigateByKey(ULONG ulDirection) = 0;
    // On a quit: lets go of the navigation beep, posting its release into
    // the list.
    virtual void ReleaseNavBeep(MessageListCLASS& /*list*/) {}
};

// The asset volume's disc request.
class DiscRequestCLASS {
public:
    virtual ~DiscRequestCLASS() = default;
    // Makes the disc the one in use, asking the player for it when it is
    // not in a drive (bWait: keep testing a while after the player says it
    // is in). 2: the disc is in and set; 3: the player gives up; 4: the
    // player's third answer, nothing set.
    virtual ULONG RequestDisc(ULONG ulDisc, Boolean bWait) = 0;
    virtual void  SetDisc(ULONG ulDisc) = 0;
};

// What the presentation does around a disc swap; the neutral answers do
// nothing.
class DiscSwapStepsCLASS {
public:
    virtual ~DiscSwapStepsCLASS() = default;
    // Before the disc is asked for, after the photos were stored and the
    // presentation's media cache let go of the movies nothing uses.
    virtual void BeforeDiscRequest() {}
    // Play goes on or ends after the swap: the interface inventory and the
    // hint icon the swap took away come back, posting into the list.
    virtual void RestoreInterface(EngineContextCLASS& /*context*/, MessageListCLASS& /*list*/) {}
};

// Makes the moving hot spots (kind 29) of movies whose rectangle blocks
// come on screen, and answers the action-scene difficulty that sizes them.
class MovingHotSpotMakerCLASS {
public:
    virtual ~MovingHotSpotMakerCLASS() = default;
    // 'H' shrinks the hot spots, 'E' grows them; anything else keeps them.
    virtual CHAR GetActionDifficulty() { return 0; }
    // A new moving hot spot for the block (its rectangle already sized);
    // null when none can be made.
    virtual EngineElementCLASS* MakeMovingHotSpot(const RectBlockCLASS& /*block*/) { return nullptr; }
};

// The engine game state's conversation history.
class ConversationHistoryCLASS {
public:
    virtual ~ConversationHistoryCLASS() = default;
    // TRUE when the history holds the conversation with the object id.
    virtual Boolean IsInConversationHistory(QuorID /*idConversation*/) { return FALSE; }
};

// What showing or hiding the Gleamsense hint icon needs of the
// presentation: the icon's maker and the graphics' list of dimmed items.
class GleamsenseIconsCLASS {
public:
    virtual ~GleamsenseIconsCLASS() = default;
    // A new hint icon (kind 34) for the caller to post; null when none can
    // be made.
    virtual EngineElementCLASS* CreateGleamsenseIcon() = 0;
    // FALSE while the graphics keeps no list of dimmed items.
    virtual Boolean HasDimmedItems() = 0;
    virtual Boolean IsDimmedItem(EngineElementCLASS& icon) = 0;
    // TRUE when a hint can be given here and now.
    virtual Boolean IsGleamsenseAvailable() = 0;
};

// The media that the translucency preference draws translucent: the
// cursors' pictures and the talk and history texts.
class TranslucentMediaCLASS {
public:
    virtual ~TranslucentMediaCLASS() = default;
    // The media of the asset reference the cursor element holds, with the
    // transparency the presentation draws it with for that reference's
    // game-data object, translucent or not; null when the reference, its
    // media or its object is missing.
    virtual MediaCLASS* GetCursorMedia(EngineElementCLASS& cursor, Boolean bTranslucent, TransparencyCLASS& trans) = 0;
    // The talk and history media; null when there is none.
    virtual MediaCLASS* GetTalkMedia() = 0;
    virtual MediaCLASS* GetHistoryMedia() = 0;
};

// Makes the ten modules the application owns. Each answers null when its
// module cannot be made. The program installs one before start-up.
class EngineMemberFactoryCLASS {
public:
    virtual ~EngineMemberFactoryCLASS() = default;
    // The message kernel and the graphics are handed the application's
    // context (it outlives them).
    virtual std::unique_ptr<EngineMessagesCLASS>  MakeEngineController(EngineContextCLASS& context) = 0;
    virtual std::unique_ptr<VarEnAssocCLASS>      MakeVarEnAssoc() = 0;
    virtual std::unique_ptr<FramePassCLASS>       MakeEngineGraphics(EngineContextCLASS& context) = 0;
    virtual std::unique_ptr<GameControlCLASS>     MakeGame() = 0;
    virtual std::unique_ptr<EnginePrefCLASS>      MakeGamePref() = 0;
    virtual std::unique_ptr<TextResourceCLASS>    MakeGameText() = 0;
    virtual std::unique_ptr<TextResourceCLASS>    MakeGameErrorText() = 0;
    virtual std::unique_ptr<TimedTextSourceCLASS> MakeHeadCreditsController() = 0;
    virtual std::unique_ptr<TimedTextSourceCLASS> MakeSubliminalController() = 0;
    virtual std::unique_ptr<AssetVolumeCLASS>     MakeAssetVolume() = 0;
    // The presentation's factory, which the application also asks for the
    // presentation's services over the run; null: none.
    virtual PresentationMemberFactoryCLASS* GetPresentation() { return nullptr; }
};

// Makes the presentation's members for the engine's member factory: the
// engine graphics and the two timed-text controllers (handed the
// application's context, which outlives them). Each answers null
// when its member cannot be made. The program hands one to the engine's
// member factory, which owns it.
class PresentationMemberFactoryCLASS {
public:
    virtual ~PresentationMemberFactoryCLASS() = default;
    virtual std::unique_ptr<FramePassCLASS>       MakeEngineGraphics(EngineContextCLASS& context) = 0;
    virtual std::unique_ptr<TimedTextSourceCLASS> MakeHeadCreditsController(EngineContextCLASS& context) = 0;
    virtual std::unique_ptr<TimedTextSourceCLASS> MakeSubliminalController(EngineContextCLASS& context) = 0;

    // What the application installs and calls of the presentation over the
    // run; the neutral answers make nothing and do nothing.
    //
    // The engine actions' services of the presentation, handed the context
    // they give the elements they make (it outlives them); null: the
    // neutral ones stay.
    virtual std::unique_ptr<EngineActionServicesCLASS> MakeActionServices(EngineContextCLASS& context);
    // The system box's host over the graphics this factory made (borrowed,
    // outlives the host); null: none.
    virtual std::unique_ptr<SystemBoxHostCLASS> MakeSystemBoxHost(FramePassCLASS& graphics);
    // The presentation's side of the system keys over the graphics this
    // factory made (borrowed, outlives it); null: none.
    virtual std::unique_ptr<SystemKeysCLASS> MakeSystemKeys(FramePassCLASS& graphics);
    // The presentation's graphics behind the frame pass this factory made;
    // null when it is not theirs.
    virtual EngineGraphicsCLASS* GraphicsOf(FramePassCLASS& /*graphics*/) { return nullptr; }
    // A new engine asset reference (kind 28) that plays the game-data
    // asset reference, into the letterbox when bFlag; null when none can be
    // made.
    virtual EngineElementCLASS* CreateAssetRef(SLAssetRefCLASS* /*pRef*/, Boolean /*bFlag*/) { return nullptr; }
    // The asset references' file caches: the movies nothing uses are let
    // go of; with bAll (a game reset) the picture-flic files are closed too.
    virtual void PurgeCaches(Boolean /*bAll*/) {}
    // The arrow keys' navigation the application uses unless one was set;
    // borrowed, it lives as long as the factory. Null: none.
    virtual KeyNavigationCLASS* GetKeyNavigation() { return nullptr; }
    // The maker of moving hot spots the application uses unless one was
    // set; borrowed, it lives as long as the factory. Null: none.
    virtual MovingHotSpotMakerCLASS* GetMovingHotSpotMaker() { return nullptr; }
    // What a game reset clears of the presentation (borrowed, alive while
    // the factory is); null: none.
    virtual PresentationResetCLASS* GetPresentationReset() { return nullptr; }
    // The photo viewer's store of photo pictures (borrowed, alive while the
    // factory is); null: none.
    virtual PhotoStoreCLASS* GetPhotoStore() { return nullptr; }
    // What the presentation does around a disc swap (borrowed, alive while
    // the factory is); null: none.
    virtual DiscSwapStepsCLASS* GetDiscSwapSteps() { return nullptr; }

    // Start-up's cursors.
    //
    // Keeps the cursor images of the asset reference (by id) ready.
    virtual void PreloadCursors(LONG /*lAssetId*/) {}
    // A new standing engine cursor (kind 21, marker 1) for the caller to
    // post; null when none can be made.
    virtual EngineElementCLASS* CreateStandingCursor() { return nullptr; }
    // A new engine cursor (kind 21, permanent word 0) for the game-data
    // cursor, for the caller to post; null when none can be made.
    virtual EngineElementCLASS* CreateCursor(SLCursorCLASS* /*pCursor*/) { return nullptr; }
};

// The navigation cursor table's loading at start-up, from the default
// cursors and hot spots of the game data.
class NavCursorTableCLASS {
public:
    // Null-safe: does nothing before the game data is open.
    static void Load();
};
