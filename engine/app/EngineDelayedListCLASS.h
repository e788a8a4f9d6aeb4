#pragma once

#include <memory>

#include "engine/kernel/MessageListCLASS.h"
#include "lib/platform/TimerCLASS.h"

class EngineContextCLASS;

// One link of a chain of delayed message lists: a one-shot timer that, when
// it fires, hands its list to the timer-record mailbox of the application
// of the context it was made in (which outlives the waiting links); the
// next frame delivers the list and starts the next link's timer. A started
// chain belongs to the waiting links of its context until its last list is
// handed over; DeleteAll, or the context's end, drops the waiting links
// with their lists undelivered. Timer call-backs come on the main thread;
// main thread only.
class EngineDelayedListCLASS final : public TimerCLASS {
public:
    EngineDelayedListCLASS(EngineContextCLASS& context, const MilliSecCLASS& msDelay,
                           std::unique_ptr<OwningMessageListCLASS> pList, std::unique_ptr<EngineDelayedListCLASS> pNext);
    EngineDelayedListCLASS(const EngineDelayedListCLASS&) = delete;
    EngineDelayedListCLASS& operator=(const EngineDelayedListCLASS&) = delete;
    // Deletes the messages it still holds, and the links after it; a new
    // element that one of them would have registered is released.
    ~EngineDelayedListCLASS() override;

    // Starts the chain's first timer; the chain waits among the links of
    // the context it was made in. FALSE when the timer service refuses it,
    // which is told on standard error: the chain is then deleted and
    // nothing is delivered.
    [[nodiscard]] static Boolean StartChain(std::unique_ptr<EngineDelayedListCLASS> pChain);
    // The context's links that wait for their timer (started or about to
    // be).
    static ULONG GetWaitingCount(EngineContextCLASS& context);
    // Drops every waiting link of the context: the end of a game or of the
    // program.
    static void DeleteAll(EngineContextCLASS& context);

    void OnTimer(DWORD dwUserData) override;

private:
    EngineContextCLASS&                     m_context;
    std::unique_ptr<OwningMessageListCLASS> m_pList;
    std::unique_ptr<EngineDelayedListCLASS> m_pNext;
};
