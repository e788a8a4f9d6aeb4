#pragma once

#include "lib/core/Types.h"

class EngineControllerCLASS;
class EngineElementCLASS;
class MessageCLASS;
class MessageListCLASS;

// Delivers one message by its type: decides which elements receive it and
// calls their handlers with the message and the main list, registering an
// element with the controller at its first activation or start and taking
// it out (discarding its queued messages, then Release) once it is neither
// active nor started. Mouse messages without a target go to the element
// under their point, and moves turn into roll-into and roll-out-of
// messages. Keeps the rollover state between messages; the application
// owns one for the run. Main thread only.
class MessageDispatchCLASS final {
public:
    MessageDispatchCLASS() = default;
    MessageDispatchCLASS(const MessageDispatchCLASS&) = delete;
    MessageDispatchCLASS& operator=(const MessageDispatchCLASS&) = delete;

    // Types 19 and 20 (held as pending requests) and types above 23 are not
    // delivered here. The caller has checked that a target other than that
    // of an activation or start is still live.
    void DispatchToObjects(EngineControllerCLASS& controller, MessageCLASS& msg, MessageListCLASS& list);

private:
    void m_LeaveTable(EngineControllerCLASS& controller, EngineElementCLASS* pElement, MessageListCLASS& list);
    void m_Buttons(EngineControllerCLASS& controller, MessageCLASS& msg, MessageListCLASS& list);
    void m_Moves(EngineControllerCLASS& controller, MessageCLASS& msg, MessageListCLASS& list);
    void m_Drop(EngineControllerCLASS& controller, MessageCLASS& msg, MessageListCLASS& list);
    void m_UpdateCursor(EngineControllerCLASS& controller, MessageCLASS& msg, MessageListCLASS& list);

    EngineElementCLASS* m_pRollover = nullptr;  // compared only, never used once it left
    LONG                m_lRolloverKind = 40;   // no element
};
