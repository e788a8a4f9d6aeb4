#pragma once

#include "lib/core/PointCLASS.h"
#include "lib/core/Types.h"
#include "lib/objectdb/QuorTypes.h"

class EngineControllerCLASS;
class EngineElementCLASS;
class MessageListCLASS;
class SLActionCLASS;
class SLAssetRefCLASS;
class SLAssetRefListCLASS;
class SLCursorCLASS;
class SLTriggerCLASS;
class SLVariableCLASS;

// What the kernel asks of the application and of the engine classes built
// above it: the view origin, the controller, the game state's restore flag
// and trigger mode, the run-time enable state, the cursor, the pause text,
// the engine-wide suspend, the inventory preference, the conversation
// dialog's graphics and the making of engine actions. The application owns
// one and hands it to the engine through its context; the answers below
// are the neutral ones. Main thread only.
class EngineKernelHostCLASS {
public:
    // Which graphics query of the conversation dialog finds the entry under
    // a point: the response list (left-button release), the tabs and
    // responses (left-button press) or the responses (every other type).
    enum class DialogQuery { ResponseList,
                             TabAndResponse,
                             Response };

    virtual ~EngineKernelHostCLASS() = default;

    // The game area's origin in the main window, which mouse messages
    // subtract from window points.
    virtual PointCLASS GetViewOrigin() { return {}; }
    // The table of live elements; null before the application made it.
    virtual EngineControllerCLASS* GetEngineController() { return nullptr; }
    // Gives the playing media a time slice during long walks.
    virtual void TaskPlayingMovies(Boolean /*bForce*/) {}
    // Starts the play assets whose start is pending; after every message
    // pass, so that what the pass showed starts together.
    virtual void StartPendingPlayAssets() {}

    // The engine game state's restore flag (set while a saved position is
    // rebuilt) and the game-data game state's trigger mode (1 without one).
    virtual Boolean IsRestoring() { return FALSE; }
    virtual LONG    GetTriggerMode() { return 1; }
    // Stores a new restore flag; answers the old one.
    virtual Boolean ExchangeRestoring(Boolean bRestoring) { return bRestoring; }
    // Shows the interface's inventory items once a restore has ended.
    virtual void ShowInventoryItems(MessageListCLASS& /*list*/) {}

    // The run-time enable state of a game-data object.
    virtual Boolean IsEnabledByClass(LONG /*lClassID*/, QuorID /*id*/) { return TRUE; }

    // The cursor position in view coordinates.
    virtual PointCLASS GetCursorPosInView() { return {}; }
    // Shows or removes the pause text.
    virtual void ShowPauseText(Boolean /*bShow*/) {}
    // Posts suspend (TRUE) or resume (FALSE) messages to the live elements.
    virtual void SuspendAll(Boolean /*bSuspend*/, MessageListCLASS& /*list*/) {}
    // The inventory preference's letter ('V' keeps the inventory items
    // dimmed while the cursor is over the inventory panel).
    virtual CHAR GetInventoryPref() { return 0; }

    // The conversation dialog: whether the point lies in its box, whether
    // its history is on screen with the point in the history area, and the
    // object id of the entry under the point (0 when none).
    virtual Boolean IsInDialogBox(const PointCLASS& /*pt*/) { return FALSE; }
    virtual Boolean IsInDialogHistory(const PointCLASS& /*pt*/) { return FALSE; }
    virtual QuorID  GetDialogEntryAt(DialogQuery /*query*/, const PointCLASS& /*pt*/) { return 0; }

    // A new engine action (kind 23) that performs the action for the
    // trigger when its activation message is delivered; null when none can
    // be made (the action is then not posted).
    virtual EngineElementCLASS* CreateEngineAction(SLActionCLASS* /*pAction*/, SLTriggerCLASS* /*pTrigger*/)
    {
        return nullptr;
    }
    // The tool modes' selected-item variable while the current tool mode
    // is not the one that uses none (7); null otherwise. Borrowed.
    virtual SLVariableCLASS* GetInventoryUseVariable() { return nullptr; }
    // A new engine asset reference (kind 28) that plays the game-data asset
    // reference; null when none can be made.
    virtual EngineElementCLASS* CreateAssetRef(SLAssetRefCLASS* /*pRef*/, Boolean /*bFlag*/) { return nullptr; }
    // A new engine cursor (kind 21) for the game-data cursor; null when
    // none can be made.
    virtual EngineElementCLASS* CreateCursor(SLCursorCLASS* /*pCursor*/) { return nullptr; }
    // The list's first enabled asset reference with a reference for the
    // caller, or null; without the run-time enable state every reference is
    // enabled, so the first one.
    virtual SLAssetRefCLASS* FirstEnabledAssetRef(SLAssetRefListCLASS& list);
};
