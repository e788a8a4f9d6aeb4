#pragma once

#include "engine/interact/EngineIconCLASS.h"

// An emotion icon (kind 15): like the action icons, in a row of its own; a
// click on one takes all of them away. The enable action and "PreloadEmIcon"
// make it; ownership as for every element. Main thread only.
class EngineEmotionIconCLASS final : public EngineIconCLASS {
public:
    using EngineIconCLASS::EngineIconCLASS;

    // Makes and posts the emotion icon of the id unless a live one wraps it
    // already; nothing when the game data has no such icon.
    static void Preload(QuorID idIcon, MessageListCLASS& list);

    Boolean    Test() override { return TRUE; }
    LONG       GetKind() const override { return Kind_EmotionIcon; }
    void       Deactivate(MessageType1CLASS& msg, MessageListCLASS& list) override;
    void       OnClick(LButtonDownMessageCLASS& msg, MessageListCLASS& list) override;
    void       Draw(MessageType11CLASS& msg, MessageListCLASS& list) override;
    FontCLASS& GetFont(FontCLASS& fnt) override;
    void       Place(EngineGraphicsCLASS& graphics, Boolean bShow) override;
};
