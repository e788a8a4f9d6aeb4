/*
 * Keeps waiting engine messages in an array whose entries may start some slots into the storage,
 * and holds the two pending requests that live outside the lists. The posting methods build a
 * message and hand it to AddMessage, which places it after the current entry or at the end.
 * InsertAt and DeleteAt move the shorter side of the entries and count the free front slots in
 * m_ulHead; m_Reach and m_Compact give those slots back before a plain-array operation needs them.
 * Dropping undelivered messages pairs m_NewTargets, which collects the elements no controller
 * holds yet, with m_Release, which lets them go afterwards.
 */
#include "engine/kernel/MessageListCLASS.h"

#include <algorithm>
#include <memory>
#include <new>
#include <vector>

#include "engine/kernel/EngineContextCLASS.h"
#include "engine/kernel/EngineControllerCLASS.h"
#include "engine/kernel/EngineElementCLASS.h"
#include "engine/kernel/EngineKernelHostCLASS.h"
#include "lib/core/AssertFailed.h"

namespace {

std::unique_ptr<GameControlMessageCLASS> g_pPendingGameControl;
std::unique_ptr<SwapDiscMessageCLASS>    g_pPendingDiscSwap;

// What a slot past the entries reads: free slots hold null.
MessageCLASS* const g_pFreeSlot = nullptr;

}  // namespace

// Copies the pointers, not the messages, so both lists name the same objects afterwards and just
// one side may delete them. m_ulHead starts at 0 by its initialiser.
MessageListCLASS::MessageListCLASS(const MessageListCLASS& other) : tDynArray<MessageCLASS*>(1, 0, ulDEFAULT_GROW)
{
    *this += other;
}

MessageListCLASS::~MessageListCLASS()
{
    // The array frees the storage from its start.
    m_Compact();
}

MessageListCLASS& MessageListCLASS::operator=(const MessageListCLASS& other)
{
    // Assigning a list to itself would otherwise empty it before the copy.
    if (&other != this) {
        DeleteAll();
        *this += other;
    }
    return *this;
}

ULONG MessageListCLASS::GetCapacity() const
{
    return m_ViewCapacity() + m_ulHead;
}

Boolean MessageListCLASS::SetCapacity(ULONG ulCapacity)
{
    // The plain array knows just the slots from the first entry on, so it must get the storage
    // back from its true start before it resizes.
    m_Compact();
    return ArrayCLASS::SetCapacity(ulCapacity);
}

Boolean MessageListCLASS::InsertAt(ULONG ulIndex, MessageCLASS* const& pMessage)
{
    const ULONG ulCount = GetCount();
    // Example: with 10 entries and index 2, entries 0 and 1 move down one slot and the new one
    // takes the gap, where the plain way would move eight. An index equal to the count is
    // excluded, so an append goes the plain way.
    if (m_ulHead > 0 && ulIndex < ulCount && ulIndex <= ulCount - ulIndex) {
        // Fewer entries before the index than from it: they move down into
        // the last free front slot.
        MessageCLASS* const pNew = pMessage;  // it may lie in a slot that moves
        // One slot before the first entry; m_ulHead > 0 makes sure it belongs to the storage.
        MessageCLASS**      pSlots = GetBufferPtr() - 1;
        std::copy(pSlots + 1, pSlots + 1 + ulIndex, pSlots);
        pSlots[ulIndex] = pNew;
        --m_ulHead;
        // The view now begins one slot earlier, so its capacity grows by one along with the count,
        // and the new entry becomes current.
        m_Adopt(pSlots, m_ViewCapacity() + 1, ulCount + 1, ulIndex);
        return TRUE;
    }
    // A full storage or an index past it takes the free front slots.
    if (ulCount == m_ViewCapacity())
        m_Compact();
    else
        m_Reach(ulIndex);
    return ArrayCLASS::InsertAt(ulIndex, pMessage);
}

Boolean MessageListCLASS::DeleteAt(ULONG ulIndex)
{
    const ULONG ulCount = GetCount();
    if (ulIndex == ulITEM_NOT_FOUND || ulIndex >= ulCount)
        return FALSE;
    // Example: with 10 entries and index 2, two entries move up instead of seven moving down. A
    // single entry gives 0 < 0 and goes the plain way.
    if (ulIndex < ulCount - 1 - ulIndex) {
        // Fewer entries before it than after it: they move up one slot and
        // the first slot becomes a free front slot.
        MessageCLASS** pSlots = GetBufferPtr();
        std::copy_backward(pSlots, pSlots + ulIndex, pSlots + ulIndex + 1);
        // m_Compact relies on this null: it does not clear free front slots itself, though they
        // may end up past the entries.
        pSlots[0] = nullptr;
        const ULONG ulCurr = GetCurrIndex();
        ULONG       ulNewCurr = ulITEM_NOT_FOUND;
        // The current entry stays with the same message: with index 2 deleted, current 5 becomes 4
        // and current 1 stays 1. Deleting the current entry itself leaves none.
        if (ulCurr != ulITEM_NOT_FOUND && ulCurr != ulIndex)
            ulNewCurr = ulCurr > ulIndex ? ulCurr - 1 : ulCurr;
        ++m_ulHead;
        m_Adopt(pSlots + 1, m_ViewCapacity() - 1, ulCount - 1, ulNewCurr);
    } else if (!ArrayCLASS::DeleteAt(ulIndex)) {
        return FALSE;
    }
    if (IsEmpty())
        m_Compact();  // nothing to move
    return TRUE;
}

MessageCLASS* const& MessageListCLASS::PeekAt(ULONG ulIndex) const
{
    // A const read cannot move the entries, so an index that falls in the free slots' share is
    // answered with null. With 3 free front slots and a view of 97, that covers 97 to 99.
    if (m_ulHead > 0 && ulIndex >= m_ViewCapacity() && ulIndex < m_ViewCapacity() + m_ulHead)
        return g_pFreeSlot;
    return ArrayCLASS::PeekAt(ulIndex);
}

MessageCLASS*& MessageListCLASS::PeekAtRef(ULONG ulIndex)
{
    // The caller may write through the reference, so a real slot is needed at that index;
    // g_pFreeSlot would not do.
    m_Reach(ulIndex);
    return ArrayCLASS::PeekAtRef(ulIndex);
}

void MessageListCLASS::SwapAtPos(SeqPos pos1, SeqPos pos2)
{
    // Both positions are turned into indices, which stay valid when the first call moves the
    // entries. After such a move the second call finds m_ulHead at 0 and does nothing.
    m_Reach(SeqIndexCLASS::IndexOf(pos1));
    m_Reach(SeqIndexCLASS::IndexOf(pos2));
    ArrayCLASS::SwapAtPos(pos1, pos2);
}

void MessageListCLASS::m_Reach(ULONG ulIndex)
{
    if (m_ulHead > 0 && ulIndex >= m_ViewCapacity())
        m_Compact();
}

void MessageListCLASS::m_Compact()
{
    if (m_ulHead == 0)
        return;
    MessageCLASS** pEntries = GetBufferPtr();
    MessageCLASS** pSlots = pEntries - m_ulHead;
    const ULONG    ulCount = GetCount();
    const ULONG    ulCapacity = GetCapacity();
    const ULONG    ulCurr = GetCurrIndex();
    std::copy(pEntries, pEntries + ulCount, pSlots);
    // The entries' old slots past their new ones are free now.
    std::fill(pSlots + std::max(ulCount, m_ulHead), pEntries + ulCount, nullptr);
    // Example: 3 free slots and 5 entries in slots 3 to 7 give entries in 0 to 4 and nulls in 5 to
    // 7.
    m_ulHead = 0;
    m_Adopt(pSlots, ulCapacity, ulCount, ulCurr);
}

// Takes charge of the message: a null is refused, and one that cannot be placed is deleted, so a
// caller must not touch the pointer after FALSE. Since the new entry becomes current, B and C
// posted in turn behind a current A wait as A, B, C.
Boolean MessageListCLASS::AddMessage(MessageCLASS* pMessage)
{
    if (pMessage == nullptr)
        return FALSE;
    const Boolean bPlaced = HaveCurr() ? InsertAfterCurr(pMessage) : InsertLast(pMessage);
    if (!bPlaced) {
        // Only a runaway poster fills a list to the array's limit.
        delete pMessage;
        AssertFailed("message list full: message dropped", __FILE__, __LINE__);
        return FALSE;
    }
    return TRUE;  // the inserted entry is current
}

// This method and the posters after it drop the answer because AddMessage has already deleted and
// reported a message it could not place.
void MessageListCLASS::PostObjectMessage(EngineElementCLASS* pTarget)
{
    (void)AddMessage(new MessageType0CLASS(pTarget));
}

void MessageListCLASS::PostType1Message(EngineElementCLASS* pTarget)
{
    (void)AddMessage(new MessageType1CLASS(pTarget));
}

void MessageListCLASS::AddNewLButtonDown(EngineKernelHostCLASS& host, const PointCLASS& ptWindow,
                                         EngineElementCLASS* pTarget)
{
    (void)AddMessage(new LButtonDownMessageCLASS(host, ptWindow, pTarget));
}

void MessageListCLASS::AddNewRButtonDown(EngineKernelHostCLASS& host, const PointCLASS& ptWindow,
                                         EngineElementCLASS* pTarget)
{
    (void)AddMessage(new RButtonDownMessageCLASS(host, ptWindow, pTarget));
}

void MessageListCLASS::AddNewLButtonUp(EngineKernelHostCLASS& host, const PointCLASS& ptWindow,
                                       EngineElementCLASS* pTarget)
{
    (void)AddMessage(new LButtonUpMessageCLASS(host, ptWindow, pTarget));
}

void MessageListCLASS::AddNewMouseMove(EngineKernelHostCLASS& host, const PointCLASS& ptPrevWindow,
                                       const PointCLASS& ptWindow, EngineElementCLASS* pTarget)
{
    (void)AddMessage(new MouseMoveMessageCLASS(host, ptPrevWindow, ptWindow, pTarget));
}

void MessageListCLASS::AddNewKeyPress(ULONG ulKey)
{
    (void)AddMessage(new KeyPressMessageCLASS(ulKey, 0));
}

void MessageListCLASS::AddNewMessageType7(ULONG ulWord1)
{
    (void)AddMessage(new MessageType7CLASS(ulWord1, 0));
}

void MessageListCLASS::AddNewMessage(EngineKernelHostCLASS& host, EngineElementCLASS* pTarget, const PointCLASS& ptPrev,
                                     const PointCLASS& pt, Boolean bInto)
{
    (void)AddMessage(new RollMessageCLASS(host, pTarget, ptPrev, pt, bInto));
}

void MessageListCLASS::AddNewMouseDrag(EngineKernelHostCLASS& host, const PointCLASS& ptPrevWindow,
                                       const PointCLASS& ptWindow)
{
    (void)AddMessage(new MouseDragMessageCLASS(host, ptPrevWindow, ptWindow));
}

void MessageListCLASS::AddNewDrop(EngineElementCLASS* pDropped, EngineElementCLASS* pTarget, const PointCLASS& pt)
{
    (void)AddMessage(new DropMessageCLASS(pDropped, pTarget, pt));
}

void MessageListCLASS::PostType11Message(ULONG ulShow, EngineElementCLASS* pTarget)
{
    (void)AddMessage(new MessageType11CLASS(ulShow, pTarget));
}

void MessageListCLASS::PostType12Message(EngineElementCLASS* pTarget)
{
    (void)AddMessage(new MessageType12CLASS(pTarget));
}

void MessageListCLASS::PostType13Message(EngineElementCLASS* pTarget)
{
    (void)AddMessage(new MessageType13CLASS(pTarget));
}

void MessageListCLASS::PostType14Message(EngineElementCLASS* pTarget)
{
    (void)AddMessage(new MessageType14CLASS(pTarget));
}

void MessageListCLASS::PostType15Message(EngineElementCLASS* pTarget)
{
    (void)AddMessage(new MessageType15CLASS(pTarget));
}

void MessageListCLASS::PostType16Message(ULONG ulSuspend, EngineElementCLASS* pTarget)
{
    (void)AddMessage(new MessageType16CLASS(ulSuspend, pTarget));
}

void MessageListCLASS::PostType17Message(ULONG ulValue, const PointCLASS& pt, EngineElementCLASS* pTarget)
{
    (void)AddMessage(new MessageType17CLASS(ulValue, pt, pTarget));
}

void MessageListCLASS::PostType21Message(ULONG ulRestore)
{
    (void)AddMessage(new MessageType21CLASS(ulRestore));
}

void MessageListCLASS::AddNewMessageType22(ULONG ulWord, EngineElementCLASS* pTarget, BlendFxCLASS* pEffect)
{
    (void)AddMessage(new MessageType22CLASS(ulWord, pTarget, pEffect));
}

void MessageListCLASS::AddNewMessageType23(ULONG ulWord1, EngineElementCLASS* pTarget, ULONG ulWord2)
{
    (void)AddMessage(new MessageType23CLASS(ulWord1, pTarget, ulWord2));
}

void MessageListCLASS::ReduceCapacity()
{
    // Capacity 250 with 40 messages shrinks to 100; with 100 messages, or at capacity 200, it
    // stays.
    if (GetCapacity() > ulSHRINK_ABOVE && GetCount() < ulRECOMMENDED_MAX) {
        if (!SetCapacity(ulRECOMMENDED_MAX))
            AssertFailed("SetCapacity(ulRECOMMENDED_MAX)", __FILE__, __LINE__);
    }
}

void MessageListCLASS::DeleteMessages()
{
    for (ULONG i = 0; i < GetCount(); ++i)
        delete PeekAt(i);
    (void)DeleteAll();
}

MessageListCLASS::NewTargets MessageListCLASS::m_NewTargets(const EngineContextCLASS& context) const
{
    const EngineControllerCLASS* pController = context.Controller();
    NewTargets                   targets;
    for (ULONG i = 0; i < GetCount(); ++i) {
        const MessageCLASS* pMessage = PeekAt(i);
        // A discarded message does not count, which is what lets DiscardWhere see an element drop
        // out between two calls.
        if (pMessage == nullptr || pMessage->IsDiscarded())
            continue;
        const ULONG ulType = pMessage->GetType();
        if (ulType != MsgType_Activate && ulType != MsgType_Start)
            continue;
        EngineElementCLASS* pTarget = pMessage->GetLiveTarget(context);
        if (pTarget == nullptr || (pController != nullptr && pController->Contains(pTarget)))
            continue;
        // An element with both an activation and a start is entered once, so that it is released
        // once.
        const auto known = [pTarget](const auto& target) { return target.first == pTarget; };
        if (std::find_if(targets.begin(), targets.end(), known) == targets.end())
            targets.emplace_back(pTarget, pMessage->GetTargetSerial());
    }
    return targets;
}

void MessageListCLASS::m_Release(const EngineContextCLASS& context, const NewTargets& targets)
{
    for (const auto& [pTarget, ullSerial] : targets) {
        // Asked by serial, since the pointer of a deleted element must not be read.
        if (context.IsLive(ullSerial))
            pTarget->Release();
    }
}

void MessageListCLASS::DeleteUndelivered(EngineContextCLASS& context, const MessageListCLASS* pKeep)
{
    // Collected first: the targets can be read from the messages only while these exist.
    NewTargets owned = m_NewTargets(context);
    if (pKeep != nullptr) {
        // Compared only: what pKeep names is its own to check.
        const auto kept = [pKeep](const auto& target) {
            for (ULONG i = 0; i < pKeep->GetCount(); ++i) {
                if (pKeep->PeekAt(i) != nullptr && pKeep->PeekAt(i)->GetTarget() == target.first)
                    return true;
            }
            return false;
        };
        owned.erase(std::remove_if(owned.begin(), owned.end(), kept), owned.end());
    }
    DeleteMessages();
    m_Release(context, owned);
}

void MessageListCLASS::DiscardWhere(EngineContextCLASS&                                                  context,
                                    const std::function<bool(const MessageCLASS&, EngineElementCLASS&)>& pick)
{
    // The elements to release are the difference of two snapshots. An element whose activation is
    // discarded but whose start still waits appears in both and stays.
    const NewTargets before = m_NewTargets(context);
    for (ULONG i = 0; i < GetCount(); ++i) {
        MessageCLASS* pMessage = PeekAt(i);
        if (pMessage == nullptr || pMessage->IsDiscarded())
            continue;
        EngineElementCLASS* pTarget = pMessage->GetLiveTarget(context);
        if (pTarget != nullptr && pick(*pMessage, *pTarget))
            pMessage->SetDiscarded(TRUE);
    }
    const NewTargets after = m_NewTargets(context);
    NewTargets       dropped;
    for (const auto& target : before) {
        if (std::find(after.begin(), after.end(), target) == after.end())
            dropped.push_back(target);
    }
    m_Release(context, dropped);
}

void MessageListCLASS::PostQuit(ULONG ulCode)
{
    if (!g_pPendingGameControl)
        g_pPendingGameControl.reset(new (std::nothrow) GameControlMessageCLASS(ulCode));
}

void MessageListCLASS::PostResetGame(const FileSpecCLASS& fsNewGame)
{
    if (!g_pPendingGameControl)
        g_pPendingGameControl.reset(new (std::nothrow) GameControlMessageCLASS(fsNewGame));
}

Boolean MessageListCLASS::IsGameControlPending()
{
    return g_pPendingGameControl != nullptr;
}

GameControlMessageCLASS* MessageListCLASS::GetPendingGameControl()
{
    return g_pPendingGameControl.get();
}

void MessageListCLASS::ClearPendingGameControl()
{
    g_pPendingGameControl.reset();
}

void MessageListCLASS::PostSwapDisc(EngineContextCLASS& context, ULONG ulDisc, ULONG ulReset,
                                    const MessageListCLASS& messages, QuorID idNode, QuorID idLocation,
                                    QuorID idViewPoint, QuorID idView)
{
    if (g_pPendingDiscSwap) {
        // What the new request carries on is not the old one's to free.
        MessageListCLASS& lsOld = g_pPendingDiscSwap->GetMessages();
        // Backwards, because DeleteAt shifts the entries behind the removed one. With A, B, C in
        // the old request and B, D in the new, B leaves the old list and A and C are deleted
        // below.
        for (ULONG i = lsOld.GetCount(); i-- > 0;) {
            if (messages.Find(lsOld.PeekAt(i)))
                (void)lsOld.DeleteAt(i);
        }
        lsOld.DeleteUndelivered(context, &messages);
        g_pPendingDiscSwap.reset();
    }
    // The request copies the pointers into a list that owns them, so the caller must give the
    // messages up.
    g_pPendingDiscSwap.reset(new (std::nothrow) SwapDiscMessageCLASS(ulDisc, ulReset, messages, idNode, idLocation,
                                                                     idViewPoint, idView));
}

Boolean MessageListCLASS::IsDiscSwapPending()
{
    return g_pPendingDiscSwap != nullptr;
}

SwapDiscMessageCLASS* MessageListCLASS::GetPendingDiscSwap()
{
    return g_pPendingDiscSwap.get();
}

// Messages still in the request are deleted with it, but their new elements are not released; that
// takes DeleteUndelivered on its list beforehand.
void MessageListCLASS::ClearPendingDiscSwap()
{
    g_pPendingDiscSwap.reset();
}
