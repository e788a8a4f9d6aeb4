#pragma once

#include "engine/interact/EngineChoiceIconCLASS.h"

// An action icon (kind 14): one of the choices a scene offers, shown as
// soon as it is activated. The enable action makes it; ownership as for
// every element. Main thread only.
class EngineActionIconCLASS final : public EngineChoiceIconCLASS {
public:
    using EngineChoiceIconCLASS::EngineChoiceIconCLASS;

    Boolean    Test() override { return TRUE; }
    LONG       GetKind() const override { return Kind_ActionIcon; }
    void       Activate(MessageType0CLASS& msg, MessageListCLASS& list) override;
    FontCLASS& GetFont(FontCLASS& fnt) override;
    void       Place(EngineGraphicsCLASS& graphics, Boolean bShow) override;
};
