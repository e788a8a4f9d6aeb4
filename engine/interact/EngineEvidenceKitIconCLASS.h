#pragma once

#include "engine/present/EngineIconRectCLASS.h"
#include "engine/present/EngineIconViewCLASS.h"

// The evidence kit (kind 19): the pop-up group of the kit's evidence icons
// over an inventory item. It opens as the 2-pixel strip above the item,
// grows over the icons it shows, and closes when the mouse leaves it or an
// icon of it is clicked. ShowKit makes it; ownership as for every element.
// Main thread only.
class EngineEvidenceKitIconCLASS final : public EngineIconRectCLASS, public EngineIconGroupViewCLASS {
public:
    EngineEvidenceKitIconCLASS(EngineContextCLASS& context, const RectCLASS& rc) : EngineIconRectCLASS(context, rc, FALSE) {}

    // Opens the kit over the rectangle (an open kit closes first), or
    // closes the open kit.
    static void ShowKit(EngineContextCLASS& context, Boolean bOpen, const RectCLASS& rc, MessageListCLASS& list);

    Boolean Test() override { return TRUE; }
    LONG    GetKind() const override { return Kind_EvidenceKit; }
    // Rolling out of the kit's rectangle closes it.
    void OnRollover(RollMessageCLASS& msg, MessageListCLASS& list) override;
    // The kit's icons appear or disappear.
    void                Draw(MessageType11CLASS& msg, MessageListCLASS& list) override;
    LONG                GetMemberKind() const override { return Kind_EvidenceIcon; }
    EngineElementCLASS* GetRolloverTarget() override;
    // The first inventory item whose centre lies between the kit's left and
    // right edges loses its glow and label.
    void UnglowItemBelow();

    // EngineIconGroupViewCLASS
    RectCLASS GetGroupRect() const override { return GetRect(); }
    void      SetGroupRect(const RectCLASS& rc) override { SetRect(rc); }
};
