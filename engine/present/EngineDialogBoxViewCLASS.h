#pragma once

#include "lib/core/PointCLASS.h"
#include "lib/core/Types.h"

class MediaCLASS;

// The conversation list (kind 7) as the graphics draws its dialog box: the
// box's position, its seven dialog graphics, the two tab indices in the
// dialog layer, the tab to remember at closing, and what it lists. The
// conversation list's element class implements it beside the element root.
// Main thread only.
class EngineDialogBoxViewCLASS {
public:
    // The dialog graphics, by number.
    enum DialogGraphic : ULONG {
        Graphic_TalkTab = 1,     // the talk list's background
        Graphic_HistoryTab = 2,  // the history list's background
        Graphic_PairFirst = 3,   // the pair both lists place at one point
        Graphic_PairSecond = 4,
        Graphic_Upper = 5,         // the lists' upper picture
        Graphic_Lower = 6,         // the lists' lower picture
        Graphic_HistoryPatch = 7,  // drawn over the talk tab while it is empty
    };

    virtual ~EngineDialogBoxViewCLASS() = default;
    virtual PointCLASS GetBoxPosition() const = 0;
    // The graphic of the number; null when it is not loaded.
    virtual MediaCLASS* GetDialogGraphic(ULONG ulGraphic) = 0;
    virtual ULONG       GetTalkTabIndex() const { return 0; }
    virtual ULONG       GetHistoryTabIndex() const { return 1; }
    // The tab that was current when the box closed.
    virtual void SetCurrentTab(ULONG ulIndex) = 0;
    // The live conversations listed in the box, and those of them not yet
    // in the game's history and enabled.
    virtual ULONG CountListedConversations() = 0;
    virtual ULONG CountUnaskedConversations() = 0;
};
