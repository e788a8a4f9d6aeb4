#pragma once

#include "engine/kernel/EngineElementCLASS.h"
#include "lib/core/Types.h"

class EngineContextCLASS;
class EngineControllerCLASS;
class EngineKernelHostCLASS;
class MessageCLASS;
class MessageListCLASS;

// Delivers one message by its type: decides which elements receive it and
// calls their handlers with the message and the main list, registering an
// element with the controller at its first activation or start and taking
// it out (discarding its queued messages, then Release) once it is neither
// active nor started. Mouse messages without a target go to the element
// under their point, and moves turn into roll-into and roll-out-of
// messages. Keeps the rollover state between messages; the application
// owns one for the run. Every element it remembers or meets in a message is
// told apart from a later one at the same address by its serial, looked up
// in the live table of the engine context its maker hands it (which
// outlives it); it asks that context's kernel host. Main thread only.
class MessageDispatchCLASS final {
public:
    explicit MessageDispatchCLASS(EngineContextCLASS& context) : m_context(context) {}
    MessageDispatchCLASS(const MessageDispatchCLASS&) = delete;
    MessageDispatchCLASS& operator=(const MessageDispatchCLASS&) = delete;

    // Types 19 and 20 (held as pending requests) and types above 23 are not
    // delivered here. The caller has checked the target (HasLiveTarget).
    void DispatchToObjects(EngineControllerCLASS& controller, MessageCLASS& msg, MessageListCLASS& list);

    // The check before anything reads a message's target: TRUE without a
    // target, or when the element the message was posted for lives and the
    // controller holds it. An activation or start may also reach an element
    // not yet registered, which its creator keeps until then.
    Boolean HasLiveTarget(const EngineControllerCLASS& controller, const MessageCLASS& msg) const;
    // The context it was handed, and that context's kernel host.
    EngineContextCLASS&    Context() const { return m_context; }
    EngineKernelHostCLASS& KernelHost() const;

private:
    // Whether the element is the remembered rollover element.
    Boolean m_IsRollover(const EngineElementCLASS* pElement) const;
    void    m_SetRollover(EngineElementCLASS* pElement);

    void m_LeaveTable(EngineControllerCLASS& controller, EngineElementCLASS* pElement, MessageListCLASS& list);
    void m_Buttons(EngineControllerCLASS& controller, MessageCLASS& msg, MessageListCLASS& list);
    void m_Moves(EngineControllerCLASS& controller, MessageCLASS& msg, MessageListCLASS& list);
    void m_Drop(EngineControllerCLASS& controller, MessageCLASS& msg, MessageListCLASS& list);
    void m_UpdateCursor(EngineControllerCLASS& controller, MessageCLASS& msg, MessageListCLASS& list);

    // The element the mouse was last over (compared only), its serial and
    // its kind (lKIND_NONE for none). Once the element has left, the memory
    // holds no address and a serial no element has, so that the next move
    // counts as onto another element, nothing included.
    static constexpr ULLONG ullGONE = ~ULLONG(0);
    EngineContextCLASS&     m_context;  // borrowed
    EngineElementCLASS*     m_pRollover = nullptr;
    ULLONG                  m_ullRolloverSerial = 0;
    LONG                    m_lRolloverKind = lKIND_NONE;
};
