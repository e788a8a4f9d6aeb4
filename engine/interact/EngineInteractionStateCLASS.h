#pragma once

#include <array>
#include <memory>
#include <optional>

#include "gamedata/SLActionListCLASS.h"
#include "gamedata/SLIconCLASS.h"
#include "gamedata/SLTriggerCLASS.h"
#include "lib/display/MediaCLASS.h"
#include "lib/imaging/FontCLASS.h"
#include "lib/persist/tPersistentRef.h"

// What the interaction keeps for a run beside its elements: the icons'
// label fonts, the hint icon's state, the dialog box's graphics, the
// evidence icons' display flag and the registered gun cursor. The engine
// context owns it (Interaction(), made at the first ask), so it goes with
// the context's states at exit; a test may put a stand-in in with the
// context's Use. Main thread only.
class EngineInteractionStateCLASS {
public:
    static constexpr ULONG ulDIALOG_GRAPHICS = 7;
    using DialogAssetIds = std::array<QuorID, ulDIALOG_GRAPHICS>;

    // The hint state. The cursor is a position in the held list; it is
    // dropped whenever the list is, so it never refers to a list let go.
    struct HintState {
        tPersistentRef<SLIconCLASS>       icon;
        tPersistentRef<SLTriggerCLASS>    trigger;
        tPersistentRef<SLActionListCLASS> actions;
        std::optional<ULONG>              cursor;
        LONG                              lGlowView = 0;
        Boolean                           bForcedGlow = FALSE;
    };

    // The dialog graphics and the ids they are loaded from.
    struct DialogGraphics {
        DialogAssetIds                                             ids{};
        DialogAssetIds                                             loaded{};  // the id each holds
        std::array<std::unique_ptr<MediaCLASS>, ulDIALOG_GRAPHICS> media;
    };

    FontCLASS      fntLabel9;  // the label fonts, loaded on first use
    FontCLASS      fntLabel12;
    HintState      hint;
    DialogGraphics dialog;
    Boolean        bEvidenceDisplayed = FALSE;  // an evidence icon outside the kit is shown
    QuorID         idGunCursor = 0;             // the cursor the shootout shows; 0: none
};
