#pragma once

#include "engine/present/EngineIconRectCLASS.h"

// The idea-icon strip (kind 13) above the view: the group of the idea
// icons, which stays open whatever the mouse does. The game reset makes
// it; ownership as for every element. Main thread only.
class EngineRectIconCLASS final : public EngineIconRectCLASS {
public:
    static const RectCLASS rcSTRIP;

    explicit EngineRectIconCLASS(EngineContextCLASS& context) : EngineIconRectCLASS(context, rcSTRIP, TRUE) {}

    Boolean Test() override { return TRUE; }
    LONG    GetKind() const override { return Kind_RectIcon; }
    // The group's draw, then the graphics records the strip's shown word.
    void                Draw(MessageType11CLASS& msg, MessageListCLASS& list) override;
    LONG                GetMemberKind() const override { return Kind_IdeaIcon; }
    EngineElementCLASS* GetRolloverTarget() override;
};

// The graphics' record of a group's shown word (the kit's or the strip's);
// the word alone without a graphics.
void RecordGroupShown(EngineElementCLASS& group, Boolean bShow);
