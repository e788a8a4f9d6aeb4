#pragma once

#include "engine/interact/EngineIconCLASS.h"

// Sets the enable record of the game-data object (by its class) in the
// context's enable state to disabled; nothing without an enable state or a
// record.
void DisableEnableRecord(EngineContextCLASS& context, LONG lClassID, QuorID id);
// Hides and removes every live element of the kind, in list order.
void RemoveAllOfKind(EngineContextCLASS& context, LONG lKind, MessageListCLASS& list);

// What action and emotion icons share: they are the choices of a scene, so
// a click on any of them fires its triggers and takes every icon of its
// kind away, and a removed icon's enable record is disabled so that a
// restored game does not bring it back. Ownership as for every element;
// main thread only.
class EngineChoiceIconCLASS : public EngineIconCLASS {
public:
    using EngineIconCLASS::EngineIconCLASS;

    Boolean Test() override { return TRUE; }
    void    Deactivate(MessageType1CLASS& msg, MessageListCLASS& list) override;
    void    OnClick(LButtonDownMessageCLASS& msg, MessageListCLASS& list) override;
};
