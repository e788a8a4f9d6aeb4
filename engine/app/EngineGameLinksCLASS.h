#pragma once

#include <span>
#include <vector>

#include "lib/containers/PlayAssetRecord.h"
#include "lib/containers/TimerRecord.h"
#include "lib/core/StrCLASS.h"
#include "lib/core/StrFormatArgCLASS.h"
#include "lib/core/Types.h"
#include "lib/objectdb/QuorTypes.h"

class CQuorPersist;
class EngineElementCLASS;
class FileSpecCLASS;
class MessageListCLASS;
class SLAssetRefCLASS;
class SLGameStateCLASS;
class TextResourceCLASS;

// One running Timer-action timer as the save reads it.
struct RunningTimerCLASS {
    ULONG   ulTimerId = 0;  // the id the Timer action gave it
    Boolean bPeriodic = FALSE;
    Boolean bRunning = FALSE;
    ULONG   ulRemainingMs = 0;  // while running
    ULONG   ulDurationMs = 0;   // the full duration, or the period
    ULONG   ulResolutionMs = 1;
};

// What the game object, the engine game state and the engine title ask of
// the modules built beside them: the run-time enable state, the
// preferences, the numbered texts and their boxes, the asset volume, the
// action timers, the graphics and controllers that a reset stops, and the
// makers of the engine objects that play starts with. Every answer here is
// the neutral one (nothing to do, nothing made); the program installs the
// real links. Borrowed by the game object; main thread only.
class EngineGameLinksCLASS {
public:
    virtual ~EngineGameLinksCLASS() = default;

    // The run-time enable state: loaded from the working database, closed
    // before it closes, its changed records written back before a save;
    // whether it holds the object disabled (no record: enabled).
    virtual Boolean InitEnableState() { return TRUE; }
    virtual void    CloseEnableState() {}
    virtual void    SaveEnableRecords() {}
    virtual Boolean IsHeldDisabled(LONG /*lClassID*/, QuorID /*id*/) { return FALSE; }

    // The preferences: written by a save; the preference registrations
    // with the registration state; the inventory letter; applied to the
    // engine at the start of play.
    virtual void WritePrefFile() {}
    virtual void RegPreferences(ULONG /*ulState*/) {}
    virtual CHAR GetInventoryPref() { return 0; }
    virtual void ApplyPreferences(MessageListCLASS& /*list*/) {}

    // The library of the numbered error texts; none by default (the texts
    // are then empty).
    virtual TextResourceCLASS* ErrorLibrary() { return nullptr; }
    // The numbered error text formatted with up to two "%s" arguments.
    virtual StrCLASS ErrorText(ULONG ulNumber, const StrCLASS& scArg1, const StrCLASS& scArg2);
    // The same with the arguments as given, in order (numbers too).
    virtual StrCLASS FormatErrorText(ULONG ulNumber, std::span<const StrFormatArgCLASS> args);
    // Shows a text in the platform's message box with the style.
    virtual void GameMessageBox(const StrCLASS& /*scText*/, ULONG /*ulStyle*/) {}
    // Shows a text in the system box with one button of the kind; when the
    // box cannot be shown, in the platform's message box.
    virtual void SystemBox(const StrCLASS& scText, ULONG /*ulButtonKind*/) { GameMessageBox(scText, 0); }

    // Play cannot go on with the file (a database that cannot be read or
    // written): the application says so and ends the run.
    virtual void StopPlay(const FileSpecCLASS& /*fs*/) {}

    // The disc in use (1 to 7; any other value is not stored), and the
    // installed game folder (drive-letter form; empty: the current folder).
    virtual ULONG    GetDisc() { return 0; }
    virtual StrCLASS GetGameFolder() { return StrCLASS(); }

    // The Timer-action timers: read for a save, deleted (and their list
    // emptied) by a reset.
    virtual void GetRunningTimers(std::vector<RunningTimerCLASS>& /*timers*/) {}
    virtual void DeleteActionTimers() {}

    // The photo viewer stores its photos into the game before a save.
    virtual void StorePhotos() {}
    // What a save stores of the presentation besides the place, the lists
    // and the timers: the hint ids and glow, the head-credits position, the
    // flashlight and tint record, the conversation owner.
    virtual void SavePresentation(SLGameStateCLASS& /*state*/) {}
    // A play asset's record {asset-reference id, time, looping}; FALSE when
    // it plays nothing that can be saved.
    virtual Boolean GetPlayAssetRecord(EngineElementCLASS& /*playAsset*/, PlayAssetRecord& /*record*/)
    {
        return FALSE;
    }
    // The current view's movie record; FALSE without one ({0, 0, 0} is
    // stored).
    virtual Boolean GetViewMovieRecord(EngineElementCLASS& /*view*/, PlayAssetRecord& /*record*/) { return FALSE; }

    // A reset: every call stops the video text and the timed-text
    // controllers; phase 1 clears the letter box and the caption layer,
    // and on a quit lets go of the navigation beep and the hint; the
    // inventory is deselected; the arrow cursor comes back on a quit.
    virtual void StopVideoText() {}
    virtual void StopTimedText() {}
    virtual void ClearLetterBoxAndCaptions() {}
    virtual void ReleaseQuitHolds(MessageListCLASS& /*list*/) {}
    virtual void DeselectInventory(MessageListCLASS& /*list*/) {}
    virtual void ShowArrowCursor() {}
    // Phase 2: the media and picture-flic caches are purged; a quit closes
    // the main window; the reset of the shoot-out, the head credits
    // (restarted when the new game begins), the tint and the hint glow; one
    // frame is drawn at the end.
    virtual void PurgeCaches() {}
    virtual void CloseMainWindow() {}
    virtual void ResetPresentation(Boolean /*bNewGame*/) {}
    virtual void DoFrame() {}

    // Makers of the engine objects play starts with; null when none can be
    // made (the object is then left out). The reset's rectangle icon and
    // inventory panel; the place objects of kinds 1 to 4 for their
    // game-data objects (a view with the time its movie starts at,
    // 0xFFFFFFFF for its beginning); a play asset for a saved record; an
    // engine action running a saved timer; the engine object of an
    // inventory item (16), emotion icon (15) or action icon (14).
    virtual EngineElementCLASS* CreateRectIcon() { return nullptr; }
    virtual EngineElementCLASS* CreateInventoryPanel(Boolean /*bNoRolloverShow*/) { return nullptr; }
    virtual EngineElementCLASS* CreatePlaceObject(LONG /*lKind*/, CQuorPersist& /*object*/, ULONG /*ulMovieMs*/)
    {
        return nullptr;
    }
    virtual EngineElementCLASS* CreatePlayAsset(SLAssetRefCLASS& /*ref*/, const PlayAssetRecord& /*record*/)
    {
        return nullptr;
    }
    virtual EngineElementCLASS* CreateTimerAction(const TimerRecord& /*record*/) { return nullptr; }
    virtual EngineElementCLASS* CreateGameObjectElement(LONG /*lKind*/, CQuorPersist& /*object*/) { return nullptr; }
    // The rest of a saved presentation, queued in the start list: the
    // interface screen, evidence, hint, head credits, flashlight and tint,
    // the open conversation.
    virtual void RestorePresentation(SLGameStateCLASS& /*state*/, MessageListCLASS& /*start*/) {}
};
