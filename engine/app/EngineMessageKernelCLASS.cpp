#include "engine/app/EngineMessageKernelCLASS.h"

#include "engine/kernel/EngineContextCLASS.h"
#include "engine/kernel/EngineElementCLASS.h"
#include "engine/kernel/EngineKernelHostCLASS.h"
#include "engine/kernel/MessageBlocking.h"
#include "engine/kernel/MessageCLASS.h"

namespace {

Boolean IsPlayAsset(const EngineElementCLASS* pTarget)
{
    return pTarget != nullptr && pTarget->GetKind() == Kind_PlayAsset;
}

Boolean IsHeld(const EngineContextCLASS& context, const MessageCLASS& message)
{
    // A discarded message, or one whose target was deleted, waits for
    // nothing: the next pass deletes it. Only a live target is read.
    const EngineElementCLASS* pTarget = message.GetLiveTarget(context);
    if (message.IsDiscarded() || (message.GetTarget() != nullptr && pTarget == nullptr))
        return FALSE;
    if (IsMessageBlocked(message))
        return TRUE;
    // A suspended play asset is shown once it resumes or a disc swap comes.
    return message.GetType() == MsgType_Draw && IsPlayAsset(pTarget) && !MessageListCLASS::IsGameControlPending() &&
           pTarget->IsSuspended() && !MessageListCLASS::IsDiscSwapPending();
}

}  // namespace

EngineMessageKernelCLASS::EngineMessageKernelCLASS(EngineKernelHostCLASS& host, EngineContextCLASS& context)
    : m_pController(std::make_unique<EngineControllerCLASS>(host)), m_Dispatch(context)
{
}

EngineMessageKernelCLASS::~EngineMessageKernelCLASS() = default;

void EngineMessageKernelCLASS::DropUndelivered()
{
    EngineContextCLASS& context = m_Dispatch.Context();
    m_lsInput.DeleteUndelivered(context);
    m_lsMessages.DeleteUndelivered(context);
    // The place a pending disc swap would go to is never reached: its
    // messages and the elements they carry go too.
    if (SwapDiscMessageCLASS* pSwap = MessageListCLASS::GetPendingDiscSwap()) {
        pSwap->GetMessages().DeleteUndelivered(context);
        MessageListCLASS::ClearPendingDiscSwap();
    }
}

void EngineMessageKernelCLASS::m_Append(MessageListCLASS& list, MessageCLASS* pMessage)
{
    // Appended at the end, which stays current, so that what is posted
    // between passes keeps its order.
    if (!list.InsertLast(pMessage)) {
        delete pMessage;
        return;
    }
    list.GoLast();
}

void EngineMessageKernelCLASS::QueueInput(const EngineInputCLASS& input)
{
    EngineKernelHostCLASS& host = m_Dispatch.KernelHost();
    MessageCLASS*          pMessage = nullptr;
    switch (input.m_ulType) {
    case MsgType_LButtonDown: pMessage = new LButtonDownMessageCLASS(host, input.m_ptPoint, nullptr); break;
    case MsgType_RButtonDown: pMessage = new RButtonDownMessageCLASS(host, input.m_ptPoint, nullptr); break;
    case MsgType_LButtonUp: pMessage = new LButtonUpMessageCLASS(host, input.m_ptPoint, nullptr); break;
    case MsgType_MouseMove:
        pMessage = new MouseMoveMessageCLASS(host, input.m_ptPrevious, input.m_ptPoint, nullptr);
        break;
    case MsgType_MouseDrag: pMessage = new MouseDragMessageCLASS(host, input.m_ptPrevious, input.m_ptPoint); break;
    case MsgType_KeyPress:
        pMessage = new KeyPressMessageCLASS(input.m_uVirtKey, static_cast<std::int8_t>(input.m_uChar));
        break;
    default: return;
    }
    m_Append(m_lsInput, pMessage);
}

void EngineMessageKernelCLASS::PostTimerExpired(LONG lTimerId)
{
    m_Append(m_lsMessages, new TimerExpiredMessageCLASS(static_cast<ULONG>(lTimerId)));
}

void EngineMessageKernelCLASS::MoveInputToMain()
{
    for (ULONG i = 0; i < m_lsInput.GetCount(); ++i)
        m_Append(m_lsMessages, m_lsInput.PeekAt(i));
    (void)m_lsInput.DeleteAll();
}

void EngineMessageKernelCLASS::AppendMessages(MessageListCLASS& list)
{
    for (ULONG i = 0; i < list.GetCount(); ++i)
        m_Append(m_lsMessages, list.PeekAt(i));
    (void)list.DeleteAll();
}

Boolean EngineMessageKernelCLASS::HasMessages()
{
    if (!m_lsInput.IsEmpty())
        return TRUE;
    // Held messages wait for something else to happen first.
    for (ULONG i = 0; i < m_lsMessages.GetCount(); ++i) {
        if (!IsHeld(m_Dispatch.Context(), *m_lsMessages.PeekAt(i)))
            return TRUE;
    }
    return FALSE;
}

void EngineMessageKernelCLASS::ProcessMessages()
{
    ProcessList(m_Dispatch, *m_pController, m_lsMessages);
}

void EngineMessageKernelCLASS::ProcessList(MessageDispatchCLASS& dispatch, EngineControllerCLASS& controller,
                                           MessageListCLASS& list)
{
    if (list.IsEmpty())
        return;
    list.GoFirst();
    EngineKernelHostCLASS& host = dispatch.KernelHost();
    while (list.HaveCurr()) {
        host.TaskPlayingMovies(TRUE);
        MessageCLASS* pMessage = list.GetCurr();
        const ULONG   ulType = pMessage->GetType();
        // A released target's memory is gone, or holds a later element: its
        // messages are never delivered.
        if (pMessage->IsDiscarded() || !dispatch.HasLiveTarget(controller, *pMessage)) {
            (void)list.DeleteCurrToNext();
            delete pMessage;
            continue;
        }
        EngineElementCLASS* pTarget = pMessage->GetTarget();
        if (IsHeld(dispatch.Context(), *pMessage)) {
            list.GoNext();
            continue;
        }
        // While a game control is pending no play asset is shown.
        const Boolean bDropped =
            ulType == MsgType_Draw && IsPlayAsset(pTarget) && MessageListCLASS::IsGameControlPending();
        if (!bDropped && !IsMessageSuppressed(*pMessage)) {
            const ULONG ulIndex = list.GetCurrIndex();
            dispatch.DispatchToObjects(controller, *pMessage, list);
            (void)list.GoTo(ulIndex);
        }
        (void)list.DeleteCurr();
        delete pMessage;
        list.GoFirst();
    }
    if (!list.IsEmpty())
        list.GoLast();
    list.ReduceCapacity();
    host.StartPendingPlayAssets();
}

void EngineMessageKernelCLASS::TaskPlayingMovies()
{
    m_Dispatch.KernelHost().TaskPlayingMovies(TRUE);
}

Boolean EngineMessageKernelCLASS::IsGameControlPending()
{
    return MessageListCLASS::IsGameControlPending();
}

Boolean EngineMessageKernelCLASS::IsDiscSwapPending()
{
    return MessageListCLASS::IsDiscSwapPending();
}

Boolean EngineMessageKernelCLASS::ReleaseForDiscSwap()
{
    // The swap waits for every queued message, held ones included.
    if (!m_lsMessages.IsEmpty())
        return FALSE;
    // The play assets and clipped sprites go first; the swap is tried again
    // once their releases were delivered.
    for (LONG lKind : {static_cast<LONG>(Kind_PlayAsset), static_cast<LONG>(Kind_ClippedSprite)}) {
        EngineControllerCLASS::ElementList live(m_pController->GetList(lKind));
        if (live.IsEmpty())
            continue;
        for (live.GoFirst(); live.HaveCurr(); live.GoNext()) {
            if (live.GetCurr()->IsActive())
                m_lsMessages.PostType1Message(live.GetCurr());
        }
        return FALSE;
    }
    return TRUE;
}

Boolean EngineMessageKernelCLASS::IsPaused()
{
    return m_pController->IsPaused();
}

void EngineMessageKernelCLASS::Resume()
{
    m_pController->SetPaused(FALSE, m_lsMessages);
}
