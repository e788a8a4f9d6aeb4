#pragma once

#include "engine/interact/EngineIconCLASS.h"
#include "engine/kernel/EngineDraggableCLASS.h"

// An idea icon (kind 12) in the idea-icon strip: a click picks it up, and
// dropped on a character with an idea map for it, it starts that
// conversation; dropped anywhere else it goes. The enable steps make it;
// ownership as for every element. Main thread only.
class EngineIdeaIconCLASS final : public EngineIconCLASS, public EngineDraggableCLASS {
public:
    // Can be picked up.
    EngineIdeaIconCLASS(EngineContextCLASS& context, SLIconCLASS* pIcon) : EngineIconCLASS(context, pIcon) { SetPickUp(TRUE); }

    // Every live idea icon placed (bShow) or taken off the screen, unless it
    // already is.
    static void ShowAll(EngineContextCLASS& context, Boolean bShow);

    Boolean Test() override { return TRUE; }
    LONG    GetKind() const override { return Kind_IdeaIcon; }
    // The drag ended (bRefused: it moved onto nothing that takes it): the
    // icon goes; the open dialog box's character takes the idea when it has
    // a conversation for it, else the box shows again.
    void                 OnDragFinished(Boolean bRefused, MessageListCLASS& list) override;
    EngineIconRectCLASS* GetGroupIcon() override;
    void                 Place(EngineGraphicsCLASS& graphics, Boolean bShow) override;
};
