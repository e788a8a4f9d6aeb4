#pragma once

#include "engine/interact/EngineChoiceIconCLASS.h"

// An emotion icon (kind 15): like the action icons, in a row of its own. The enable action and "PreloadEmIcon"
// make it; ownership as for every element. Main thread only.
class EngineEmotionIconCLASS final : public EngineChoiceIconCLASS {
public:
    using EngineChoiceIconCLASS::EngineChoiceIconCLASS;

    // Makes and posts the emotion icon of the id unless a live one wraps it
    // already; nothing when the game data has no such icon.
    static void Preload(EngineContextCLASS& context, QuorID idIcon, MessageListCLASS& list);

    Boolean    Test() override { return TRUE; }
    LONG       GetKind() const override { return Kind_EmotionIcon; }
    FontCLASS& GetFont(FontCLASS& fnt) override;
    void       Place(EngineGraphicsCLASS& graphics, Boolean bShow) override;
};
