#pragma once

#include <memory>

#include "lib/core/PointCLASS.h"
#include "lib/core/Types.h"
#include "lib/platform/TextResourceCLASS.h"

class AssetVolumeCLASS;
class EngineControllerCLASS;
class EnginePrefCLASS;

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
    virtual void    MoveInputToMain() = 0;
    virtual Boolean HasMessages() = 0;  // the main or input list holds any
    virtual void    ProcessMessages() = 0;
    virtual void    TaskPlayingMovies() = 0;
    virtual Boolean IsGameControlPending() = 0;
    virtual Boolean IsDiscSwapPending() = 0;
    virtual void    ProcessDiscSwap() = 0;
    virtual Boolean IsPaused() = 0;
    virtual void    Resume() = 0;  // unpauses, posting into the main list
    // The table of live elements; null when the kernel keeps none.
    virtual EngineControllerCLASS* GetController() { return nullptr; }
};

// The engine graphics' per-frame pass.
class FramePassCLASS {
public:
    virtual ~FramePassCLASS() = default;
    virtual void DoFrame() = 0;
    virtual void StepVideoText() = 0;
    // Milliseconds until the next frame is due: 0 now, -1 none until input.
    virtual LLONG MsUntilNextFrame() = 0;
};

// The game object: acts on a pending quit or reset.
class GameControlCLASS {
public:
    virtual ~GameControlCLASS() = default;
    virtual void ResetGame() = 0;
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
};

// Engine modules the application only owns for now: the run-time enable
// state and the game state.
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

// Handles the Alt-key commands.
class SystemKeysCLASS {
public:
    virtual ~SystemKeysCLASS() = default;
    virtual void HandleSystemKey(UINT uVirtKey) = 0;
};

// Moves through the view with the arrow keys: direction 0 left, 1 right,
// 2 up, 3 down.
class KeyNavigationCLASS {
public:
    virtual ~KeyNavigationCLASS() = default;
    virtual void NavigateByKey(ULONG ulDirection) = 0;
};

// Makes the ten modules the application owns. Each answers null when its
// module cannot be made. The program installs one before start-up.
class EngineMemberFactoryCLASS {
public:
    virtual ~EngineMemberFactoryCLASS() = default;
    virtual std::unique_ptr<EngineMessagesCLASS>  MakeEngineController() = 0;
    virtual std::unique_ptr<EngineModuleCLASS>    MakeVarEnAssoc() = 0;
    virtual std::unique_ptr<FramePassCLASS>       MakeEngineGraphics() = 0;
    virtual std::unique_ptr<GameControlCLASS>     MakeGame() = 0;
    virtual std::unique_ptr<EnginePrefCLASS>      MakeGamePref() = 0;
    virtual std::unique_ptr<TextResourceCLASS>    MakeGameText() = 0;
    virtual std::unique_ptr<TextResourceCLASS>    MakeGameErrorText() = 0;
    virtual std::unique_ptr<TimedTextSourceCLASS> MakeHeadCreditsController() = 0;
    virtual std::unique_ptr<TimedTextSourceCLASS> MakeSubliminalController() = 0;
    virtual std::unique_ptr<AssetVolumeCLASS>     MakeAssetVolume() = 0;
};
