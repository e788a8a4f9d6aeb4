/*
 * Takes one message at a time and turns it into handler calls on elements, picking the receiver
 * from the message's target, the key focus or a hit test. Handlers get the main list, and most
 * follow-up work is posted there as new messages instead of being done in place, so an element
 * stays registered until its own release or stop message is dispatched. An element is added to the
 * controller before its first activation or start and leaves through m_LeaveTable once both states
 * are over. The rollover memory carries over from one mouse move to the next and is compared by
 * address and serial together.
 */
#include "engine/kernel/MessageDispatchCLASS.h"

#include "engine/kernel/EngineContextCLASS.h"
#include "engine/kernel/EngineControllerCLASS.h"
#include "engine/kernel/EngineDragItemCLASS.h"
#include "engine/kernel/EngineDraggableCLASS.h"
#include "engine/kernel/EngineElementCLASS.h"
#include "engine/kernel/EngineKernelHostCLASS.h"
#include "engine/kernel/MessageListCLASS.h"

namespace {

// The typed form of a message whose type number was read.
template <class T>
T& qfAs(MessageCLASS& msg)
{
    // The cast is unchecked, so T must be the class whose GetType gives the number the caller has
    // just switched on.
    return static_cast<T&>(msg);
}

// Registers an element that holds neither hold yet.
void qfRegister(EngineControllerCLASS& controller, EngineElementCLASS& element)
{
    // Activation and start both come through here, so an element that is already active and is
    // then started must not be added a second time.
    if (!element.IsStarted() && !element.IsActive()) {
        controller.Add(&element);
        element.OnRegister();
    }
}

}  // namespace

// Runs a single switch on the type number. The target is read without a liveness test in most
// cases, which is why HasLiveTarget has to be asked first. Messages that need a target do nothing
// when it is null.
void MessageDispatchCLASS::DispatchToObjects(EngineControllerCLASS& controller, MessageCLASS& msg,
                                             MessageListCLASS& list)
{
    EngineElementCLASS* pTarget = msg.GetTarget();
    switch (msg.GetType()) {
    case MsgType_Activate:
        if (pTarget != nullptr) {
            qfRegister(controller, *pTarget);
            pTarget->Activate(qfAs<MessageType0CLASS>(msg), list);
        }
        return;
    case MsgType_Release:
        if (pTarget != nullptr) {
            // Focus is dropped before the element can leave the table, so later key messages do
            // not go to an element that has been released.
            if (controller.GetKeyFocus() == pTarget)
                controller.SetKeyFocus(nullptr);
            // Read before Deactivate, whose handler may change the state. An element that was also
            // started stays registered here, and its later stop message takes it out; one that was
            // only active leaves now.
            const Boolean bWasStarted = pTarget->IsStarted();
            pTarget->Deactivate(qfAs<MessageType1CLASS>(msg), list);
            if (!bWasStarted && !pTarget->IsActive())
                m_LeaveTable(controller, pTarget, list);
        }
        return;
    case MsgType_LButtonDown:
    case MsgType_RButtonDown:
    case MsgType_LButtonUp:
        m_Buttons(controller, msg, list);
        return;
    case MsgType_MouseMove:
    case MsgType_MouseDrag:
        m_Moves(controller, msg, list);
        return;
    case MsgType_KeyPress:
        // Key messages carry no target; without a focus element the key is dropped.
        if (EngineElementCLASS* pFocus = controller.GetKeyFocus())
            pFocus->OnKeyPress(qfAs<KeyPressMessageCLASS>(msg), list);
        return;
    case MsgType_KeyMessage:
        if (EngineElementCLASS* pFocus = controller.GetKeyFocus())
            pFocus->OnKeyMessage(qfAs<MessageType7CLASS>(msg), list);
        return;
    case MsgType_Roll:
        // A roll without a target means the pointer came onto empty space, so only the cursor
        // needs refreshing, and not while a drag element exists.
        if (pTarget != nullptr)
            pTarget->OnRollover(qfAs<RollMessageCLASS>(msg), list);
        else if (controller.GetFirstOfKind(Kind_Drag) == nullptr)
            list.PostType17Message(1, qfAs<RollMessageCLASS>(msg).GetPoint(), nullptr);
        return;
    case MsgType_Drop:
        m_Drop(controller, msg, list);
        return;
    case MsgType_Draw:
        if (pTarget != nullptr)
            pTarget->Draw(qfAs<MessageType11CLASS>(msg), list);
        return;
    case MsgType_Start:
        if (pTarget != nullptr) {
            qfRegister(controller, *pTarget);
            pTarget->Start(qfAs<MessageType12CLASS>(msg), list);
        }
        return;
    case MsgType_Stop:
        if (pTarget != nullptr) {
            // Mirrors the release case: an element that was active before the stop keeps its place
            // until it is released.
            const Boolean bWasActive = pTarget->IsActive();
            pTarget->Stop(qfAs<MessageType13CLASS>(msg), list);
            if (!bWasActive && !pTarget->IsStarted())
                m_LeaveTable(controller, pTarget, list);
        }
        return;
    case MsgType_ResponseDone:
        if (pTarget != nullptr)
            pTarget->OnResponseDone(qfAs<MessageType14CLASS>(msg), list);
        return;
    case MsgType_Tick:
        if (pTarget != nullptr)
            pTarget->OnTick(qfAs<MessageType15CLASS>(msg), list);
        return;
    case MsgType_Suspend:
        if (pTarget != nullptr)
            pTarget->Suspend(qfAs<MessageType16CLASS>(msg), list);
        return;
    case MsgType_UpdateCursor:
        m_UpdateCursor(controller, msg, list);
        return;
    case MsgType_Timer:
        // Every live element, kind by kind, each list walked as a copy.
        for (LONG lKind = 0; lKind < LONG(ulENGINE_KINDS); ++lKind) {
            EngineControllerCLASS::ElementList elements(controller.GetList(lKind));
            for (elements.GoFirst(); elements.HaveCurr(); elements.GoNext())
                elements.GetCurr()->OnTimer(qfAs<TimerExpiredMessageCLASS>(msg), list);
        }
        return;
    case MsgType_Restore: {
        EngineKernelHostCLASS& host = KernelHost();
        const Boolean          bRestoring = qfAs<MessageType21CLASS>(msg).GetRestore() != 0;
        // Inventory items are shown only when the new flag is off and the exchange answers true;
        // switching the flag on never shows them.
        if (host.ExchangeRestoring(bRestoring) && !bRestoring)
            host.ShowInventoryItems(list);
        return;
    }
    case MsgType_Effect:
        if (pTarget != nullptr)
            pTarget->ApplyEffect(qfAs<MessageType22CLASS>(msg), list);
        return;
    case MsgType_PlayAssetDone:
        if (pTarget != nullptr)
            pTarget->OnPlayAssetDone(qfAs<MessageType23CLASS>(msg), list);
        return;
    default:
        return;  // 19, 20: pending requests; nothing above 23 exists
    }
}

EngineKernelHostCLASS& MessageDispatchCLASS::KernelHost() const
{
    return m_context.KernelHost();
}

// Liveness is settled by serial before the controller is asked, so a new element at an old address
// does not pass. For example, a stop for a live but unregistered element answers FALSE, while a
// start for the same element answers TRUE.
Boolean MessageDispatchCLASS::HasLiveTarget(const EngineControllerCLASS& controller, const MessageCLASS& msg) const
{
    if (msg.GetTarget() == nullptr)
        return TRUE;
    const EngineElementCLASS* pTarget = msg.GetLiveTarget(m_context);
    if (pTarget == nullptr)
        return FALSE;
    const ULONG ulType = msg.GetType();
    return controller.Contains(pTarget) || ulType == MsgType_Activate || ulType == MsgType_Start;
}

// Null can match too: after a move over nothing the memory holds null and serial 0, and
// SerialOf(nullptr) is 0. After m_LeaveTable the serial is ullGONE, so null no longer matches.
Boolean MessageDispatchCLASS::m_IsRollover(const EngineElementCLASS* pElement) const
{
    return pElement == m_pRollover && MessageCLASS::SerialOf(pElement) == m_ullRolloverSerial;
}

void MessageDispatchCLASS::m_SetRollover(EngineElementCLASS* pElement)
{
    m_pRollover = pElement;
    m_ullRolloverSerial = MessageCLASS::SerialOf(pElement);
    // The kind is stored now because m_Moves needs it to choose a list at a time when the element
    // may no longer exist to be asked.
    m_lRolloverKind = pElement != nullptr ? pElement->GetKind() : lKIND_NONE;
}

// Clears what still points at the element, then unregisters it. Release comes last because it may
// end the element's life, so callers must not touch the element afterwards.
void MessageDispatchCLASS::m_LeaveTable(EngineControllerCLASS& controller, EngineElementCLASS* pElement,
                                        MessageListCLASS& list)
{
    if (controller.GetPressed() == pElement)
        controller.SetPressed(nullptr);
    if (m_IsRollover(pElement)) {
        m_SetRollover(nullptr);
        // Must follow m_SetRollover(nullptr), which stores serial 0; left at 0, a next move over
        // nothing would count as no change and post no roll.
        m_ullRolloverSerial = ullGONE;
    }
    controller.Remove(pElement, &list);
    pElement->Release();
}

// Handles press, right press and release alike up to the choice of element: the message's own
// target, or else whatever the hit test finds for this type at the point.
void MessageDispatchCLASS::m_Buttons(EngineControllerCLASS& controller, MessageCLASS& msg, MessageListCLASS& list)
{
    const ULONG         ulType = msg.GetType();
    const PointCLASS&   pt = static_cast<MouseMessageCLASS&>(msg).GetPoint();
    EngineElementCLASS* pTarget = msg.GetTarget();
    // Done before the target check, so the pressed element is forgotten even when the release was
    // addressed to an element that is gone.
    if (ulType == MsgType_LButtonUp)
        controller.SetPressed(nullptr);
    if (!HasLiveTarget(controller, msg))
        return;
    EngineElementCLASS* pElement = pTarget != nullptr ? pTarget : controller.HitTest(pt, ulType);

    if (ulType == MsgType_LButtonDown) {
        // The press that ends a pause is used up by it; no element sees a click.
        if (controller.IsPaused()) {
            controller.SetPaused(FALSE, list);
            return;
        }
        if (pElement != nullptr) {
            controller.SetPressed(pElement);
            list.PostType17Message(0, pt, pElement);
            pElement->OnClick(qfAs<LButtonDownMessageCLASS>(msg), list);
        }
        list.PostType17Message(1, pt, nullptr);
        return;
    }
    if (ulType == MsgType_RButtonDown) {
        if (pElement != nullptr)
            pElement->OnRightClick(qfAs<RButtonDownMessageCLASS>(msg), list);
        list.PostType17Message(1, pt, nullptr);
        return;
    }
    // While a drag element exists, a release becomes a drop message and OnButtonUp is not called.
    // The element under the point may be null, which makes a drop onto nothing.
    if (EngineElementCLASS* pDrag = controller.GetFirstOfKind(Kind_Drag)) {
        if (EngineElementCLASS* pDragged = qfDraggedElement(pDrag))
            list.AddNewDrop(pDragged, pElement, pt);
        return;
    }
    if (pElement != nullptr)
        pElement->OnButtonUp(qfAs<LButtonUpMessageCLASS>(msg), list);
}

// Sends a move to the element it stays on, or turns a change of element into roll messages. Going
// from A to empty space posts a roll out of A and a roll into null, then remembers null; a further
// move over empty space returns early.
void MessageDispatchCLASS::m_Moves(EngineControllerCLASS& controller, MessageCLASS& msg, MessageListCLASS& list)
{
    const Boolean     bDrag = msg.GetType() == MsgType_MouseDrag;
    const PointCLASS& pt = static_cast<MouseMessageCLASS&>(msg).GetPoint();
    const PointCLASS& ptPrev = bDrag ? qfAs<MouseDragMessageCLASS>(msg).GetPrevPoint()
                                     : qfAs<MouseMoveMessageCLASS>(msg).GetPrevPoint();
    if (bDrag) {
        // Recorded on the drag item so that m_Drop can later tell a real drag from a press and
        // release in place.
        if (auto* pItem = dynamic_cast<EngineDragItemCLASS*>(controller.GetFirstOfKind(Kind_Drag)))
            pItem->SetDragMoved(TRUE);
    }
    EngineElementCLASS* pTarget = bDrag ? nullptr : msg.GetTarget();
    if (pTarget != nullptr && !HasLiveTarget(controller, msg))
        return;
    EngineElementCLASS* pElement = pTarget != nullptr ? pTarget : controller.HitTest(pt, msg.GetType());

    // Play assets get their moves directly and leave the rollover memory as it was, so passing
    // over one posts no rolls.
    if ((pElement != nullptr && pElement->GetKind() == Kind_PlayAsset) || m_IsRollover(pElement)) {
        if (pElement == nullptr)
            return;
        if (bDrag)
            pElement->OnDrag(qfAs<MouseDragMessageCLASS>(msg), list);
        else
            pElement->OnMouseMove(qfAs<MouseMoveMessageCLASS>(msg), list);
        return;
    }
    // Onto another element, or onto nothing: roll out of the old one while
    // it is still live, then into the new one.
    if (m_lRolloverKind != lKIND_NONE && controller.GetList(m_lRolloverKind).Find(m_pRollover) &&
        controller.IsLive(m_pRollover, m_ullRolloverSerial))
        list.AddNewMessage(KernelHost(), m_pRollover, ptPrev, pt, FALSE);
    // Posted after the roll out, so the old element's message is added first. A null element is
    // posted as well, which leads to the cursor refresh in the roll case.
    list.AddNewMessage(KernelHost(), pElement, ptPrev, pt, TRUE);
    m_SetRollover(pElement);
}

// Ends a drag: releases the drag element, hides and releases the dropped one, and tells the
// element underneath. Without a drag element the message is ignored.
void MessageDispatchCLASS::m_Drop(EngineControllerCLASS& controller, MessageCLASS& msg, MessageListCLASS& list)
{
    DropMessageCLASS&   drop = qfAs<DropMessageCLASS>(msg);
    EngineElementCLASS* pDrag = controller.GetFirstOfKind(Kind_Drag);
    if (pDrag == nullptr)
        return;
    // Posted ahead of the checks below, so the drag element goes away even if the dropped element
    // has died meanwhile. Being only queued, the release leaves pDrag usable for qfIsDragMoved
    // further down.
    list.PostType1Message(pDrag);
    EngineElementCLASS* pDropped = drop.GetDropped();
    // The caller's check covers the message's target only, so the dropped element needs its own
    // test by serial and by registration before it is used.
    if (pDropped == nullptr || !m_context.IsLive(drop.GetDroppedSerial()) || !controller.Contains(pDropped))
        return;
    list.PostType11Message(0, pDropped);
    list.PostType1Message(pDropped);
    if (EngineElementCLASS* pUnder = msg.GetTarget()) {
        pUnder->OnDrop(drop, list);
        return;
    }
    // Dropped on nothing: only idea and evidence icons are told that the drag finished, and
    // whether the mouse had moved.
    const LONG lKind = pDropped->GetKind();
    auto*      pDraggable = dynamic_cast<EngineDraggableCLASS*>(pDropped);
    if (pDraggable != nullptr && (lKind == Kind_IdeaIcon || lKind == Kind_EvidenceIcon))
        pDraggable->OnDragFinished(qfIsDragMoved(pDrag), list);
}

void MessageDispatchCLASS::m_UpdateCursor(EngineControllerCLASS& controller, MessageCLASS& msg,
                                          MessageListCLASS& list)
{
    MessageType17CLASS& update = qfAs<MessageType17CLASS>(msg);
    if (EngineElementCLASS* pTarget = msg.GetTarget()) {
        pTarget->UpdateCursor(update, list);
        return;
    }
    // Uses where the cursor is now, not the point stored in the message, since the mouse may have
    // moved while the message waited.
    const PointCLASS pt = KernelHost().GetCursorPosInView();
    if (EngineElementCLASS* pElement = controller.HitTest(pt, MsgType_UpdateCursor)) {
        pElement->UpdateCursor(update, list);
        return;
    }
    // With no element under the cursor, cursor 0 is shown through a posted draw message, if the
    // controller has one.
    if (EngineElementCLASS* pCursor = controller.FindCursor(0))
        list.PostType11Message(1, pCursor);
}
