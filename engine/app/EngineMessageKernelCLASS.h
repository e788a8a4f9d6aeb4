#pragma once

#include <memory>

#include "engine/app/EngineModules.h"
#include "engine/kernel/EngineControllerCLASS.h"
#include "engine/kernel/MessageDispatchCLASS.h"
#include "engine/kernel/MessageListCLASS.h"

// The application's message kernel: the engine controller, the main and
// input message lists and the delivery of the main list. The lists own
// their messages until they are taken out; the leftovers are deleted with
// the kernel. Owned by the application; main thread only.
class EngineMessageKernelCLASS final : public EngineMessagesCLASS {
public:
    // The controller asks the host; the dispatcher and every check of a
    // waiting message's target ask the context. Both are only kept here
    // (they may be made after the kernel) and outlive it.
    EngineMessageKernelCLASS(EngineKernelHostCLASS& host, EngineContextCLASS& context);
    EngineMessageKernelCLASS(const EngineMessageKernelCLASS&) = delete;
    EngineMessageKernelCLASS& operator=(const EngineMessageKernelCLASS&) = delete;
    ~EngineMessageKernelCLASS() override;

    void    QueueInput(const EngineInputCLASS& input) override;
    void    PostTimerExpired(LONG lTimerId) override;
    void    MoveInputToMain() override;
    void    AppendMessages(MessageListCLASS& list) override;
    Boolean HasMessages() override;
    // Delivers the main list: discarded messages and messages for released
    // targets are deleted undelivered, held ones keep their place, switched-off
    // input is deleted, and after every delivery the walk starts again at the
    // front, so that what a delivery posts comes before older messages. A
    // pass over a list that held messages ends by starting the play assets
    // whose start is pending.
    void                   ProcessMessages() override;
    void                   TaskPlayingMovies() override;
    Boolean                IsGameControlPending() override;
    Boolean                IsDiscSwapPending() override;
    Boolean                ReleaseForDiscSwap() override;
    Boolean                IsPaused() override;
    void                   Resume() override;
    void                   DropUndelivered() override;
    EngineControllerCLASS* GetController() override { return m_pController.get(); }

    MessageListCLASS& MessageList() { return m_lsMessages; }
    MessageListCLASS& InputList() { return m_lsInput; }

    // The walk of ProcessMessages over any list, delivering through the
    // dispatcher to the controller's elements; tests and benchmarks drive it
    // with their own.
    static void ProcessList(MessageDispatchCLASS& dispatch, EngineControllerCLASS& controller, MessageListCLASS& list);

private:
    void m_Append(MessageListCLASS& list, MessageCLASS* pMessage);

    std::unique_ptr<EngineControllerCLASS> m_pController;
    MessageDispatchCLASS                   m_Dispatch;
    OwningMessageListCLASS                 m_lsMessages;
    OwningMessageListCLASS                 m_lsInput;
};
