#pragma once

#include "engine/interact/EngineIconCLASS.h"

// Sets the enable record of the game-data object (by its class) to
// disabled; nothing without an enable state or a record.
void DisableEnableRecord(LONG lClassID, QuorID id);
// Hides and removes every live element of the kind, in list order.
void RemoveAllOfKind(LONG lKind, MessageListCLASS& list);

// An action icon (kind 14): one of the choices a scene offers. A click on
// any of them fires its triggers and takes the whole set away; a removed
// icon's enable record is disabled so that a restored game does not bring
// it back. The enable action makes it; ownership as for every element.
// Main thread only.
class EngineActionIconCLASS final : public EngineIconCLASS {
public:
    using EngineIconCLASS::EngineIconCLASS;

    Boolean    Test() override { return TRUE; }
    LONG       GetKind() const override { return Kind_ActionIcon; }
    void       Activate(MessageType0CLASS& msg, MessageListCLASS& list) override;
    void       Deactivate(MessageType1CLASS& msg, MessageListCLASS& list) override;
    void       OnClick(LButtonDownMessageCLASS& msg, MessageListCLASS& list) override;
    void       Draw(MessageType11CLASS& msg, MessageListCLASS& list) override;
    FontCLASS& GetFont(FontCLASS& fnt) override;
    void       Place(EngineGraphicsCLASS& graphics, Boolean bShow) override;
};
