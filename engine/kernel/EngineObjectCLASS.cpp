/*
 * Ties engine elements to game data: an element holds a game-data object and its triggers, filed
 * by event kind, and turns incoming messages into posted actions. SetData loads the triggers and,
 * for timer triggers, also their actions and timer ids. The message handlers run the base handler
 * first and then m_Fire, which takes the event parameters from the message and lets FireTriggers
 * post engine actions. The actions are performed later, when their messages are delivered. The
 * inventory methods instead pick only actions whose condition matches the selected-item variable.
 */
#include "engine/kernel/EngineObjectCLASS.h"

#include <vector>

#include "engine/kernel/EngineContextCLASS.h"
#include "engine/kernel/EngineKernelHostCLASS.h"
#include "engine/kernel/MessageListCLASS.h"
#include "gamedata/GameDataClassIDs.h"
#include "gamedata/SLActionCLASS.h"
#include "gamedata/SLActionListCLASS.h"
#include "gamedata/SLGameDataCLASS.h"
#include "gamedata/SLGameDataReport.h"
#include "gamedata/SLOperandCLASS.h"
#include "gamedata/SLTriggerCLASS.h"
#include "gamedata/SLTriggerListCLASS.h"
#include "gamedata/SLVariableCLASS.h"
#include "lib/core/StrCLASS.h"
#include "lib/persist/tDbListIterator.h"

namespace {

// The "C++ Function" action type.
constexpr ULONG ulFUNCTION_ACTION = 5;

// The trigger modes of the game state while a saved position is rebuilt:
// every activation fires, or only those of the place's own elements.
constexpr LONG lMODE_FIRE_ALL = 0;
constexpr LONG lMODE_FIRE_PLACES = 2;

// In mode 2 a view (kind 4) fires its activation triggers during a restore, while a title (kind 0)
// or an idea icon (kind 12) stays silent.
Boolean qfFiresInPlaceMode(LONG lKind)
{
    return lKind == Kind_ViewPoint || lKind == Kind_View || lKind == Kind_Nav || lKind == Kind_CharView ||
           lKind == Kind_Explorable;
}

// Walks a stored list of T in order, handing fn each element with a
// reference for the duration of the call; an entry that names no T is
// reported under the field name and skipped. The walk takes at most the
// list's count of steps.
template <class T, class F>
void qfWalk(EngineKernelHostCLASS& host, tStashList<T>& stash, const CHAR* pszField, F fn)
{
    qfWalkStoredList(stash, [&](T* pItem, ULONG ulIndex) {
        host.TaskPlayingMovies(TRUE);
        if (pItem == nullptr)
            qfReportBadGameData(pszField, LLONG(ulIndex), "the entry names no object of its class");
        else
            fn(*pItem);
        return false;
    });
}

// Whether one operand names the variable and the variable's value equals
// the other operand's (the condition's operator is not looked at).
Boolean qfUsesItem(const SLOperandCLASS& operandVar, const SLOperandCLASS& operandValue, SLVariableCLASS& variable,
                   SLTriggerCLASS& trigger)
{
    return operandVar.GetKind() == SLOperandCLASS::Kind_Variable && operandVar.GetValue() == variable.getID() &&
           variable.IsEqual(operandValue, &trigger);
}

// The actions of the triggers that use the selected inventory item, each
// with a reference, in order; each taken action gets its trigger as its
// current trigger.
std::vector<tPersistentRef<SLActionCLASS>> qfCollectInventoryActions(EngineKernelHostCLASS&              host,
                                                                     const std::vector<SLTriggerCLASS*>& triggers)
{
    std::vector<tPersistentRef<SLActionCLASS>> taken;
    SLVariableCLASS*                           pVariable = host.GetInventoryUseVariable();
    if (pVariable == nullptr)
        return taken;
    for (SLTriggerCLASS* pTrigger : triggers) {
        tPersistentRef<SLActionListCLASS> actions(pTrigger->GetActionList(SLGameDataCLASS::GetCurrent()));
        if (actions.m_pObject == nullptr)
            continue;
        qfWalk(host, actions->GetStashList(), "action list entry", [&](SLActionCLASS& action) {
            if (!action.HasCondition())
                return;
            const SLOperandCLASS operand1 = action.GetConditionOperand1();
            const SLOperandCLASS operand2 = action.GetConditionOperand2();
            // The variable may stand on either side of the condition. While it holds 5, a
            // condition on the variable and 5 matches in both orders; one on the variable and 8 is
            // passed over.
            if (!qfUsesItem(operand1, operand2, *pVariable, *pTrigger) &&
                !qfUsesItem(operand2, operand1, *pVariable, *pTrigger))
                return;
            // RunInventoryActions reads this trigger back from the action when it posts it.
            if (action.GetArguments() != pTrigger)
                action.SetArguments(pTrigger);
            // This reference passes to the entry in taken, which keeps the action alive after the
            // walk and its action list are done.
            action.addRef();
            taken.emplace_back(&action);
        });
    }
    return taken;
}

}  // namespace

EngineKernelHostCLASS& EngineObjectCLASS::m_KernelHost() const
{
    return Context().KernelHost();
}

EngineObjectCLASS::~EngineObjectCLASS()
{
    // The lists hold plain pointers with one counted reference each, so m_DropTriggers must empty
    // them; destroying the lists alone would not release the objects.
    m_DropTriggers();
    m_slsTimerIDs.DeleteAll();
    m_refData.Release();
}

QuorID EngineObjectCLASS::GetID() const
{
    return m_refData.m_pObject != nullptr ? m_refData.m_pObject->getID() : 0;
}

LONG EngineObjectCLASS::GetClassID() const
{
    return m_refData.m_pObject != nullptr ? m_refData.m_pObject->getClassID() : 0;
}

Boolean EngineObjectCLASS::IsEnabled()
{
    if (m_refData.m_pObject == nullptr)
        return FALSE;
    return m_KernelHost().IsEnabledByClass(GetClassID(), GetID());
}

void EngineObjectCLASS::SetData(CQuorPersist* pObject, QuorID idTriggerList)
{
    // The old triggers go before the new object comes in, so the lists do not mix the two. The
    // reference added below is the one m_refData keeps and the destructor releases. A null object
    // is accepted, and its triggers are still loaded when the list id is not 0.
    m_DropTriggers();
    if (pObject != nullptr)
        pObject->addRef();
    m_refData = pObject;
    LoadTriggers(idTriggerList);
}

void EngineObjectCLASS::m_DropTriggers()
{
    for (TriggerList& triggers : m_lsTriggers) {
        for (triggers.GoFirst(); triggers.HaveCurr();) {
            // The pointer is read before its entry is deleted. Deleting also moves on to the next
            // entry, so the loop needs no GoNext. The release gives back the reference
            // LoadTriggers took.
            SLTriggerCLASS* pTrigger = triggers.GetCurr();
            (void)triggers.DeleteCurrToNext();
            if (pTrigger != nullptr)
                pTrigger->release();
        }
    }
    for (m_lsTimerActions.GoFirst(); m_lsTimerActions.HaveCurr();) {
        SLActionCLASS* pAction = m_lsTimerActions.GetCurr();
        (void)m_lsTimerActions.DeleteCurrToNext();
        if (pAction != nullptr)
            pAction->release();
    }
}

void EngineObjectCLASS::LoadTriggers(QuorID idTriggerList)
{
    if (idTriggerList == 0)
        return;
    tPersistentRef<SLTriggerListCLASS> list(FindSLObject<SLTriggerListCLASS>(kSLTriggerListClass, idTriggerList));
    if (list.m_pObject == nullptr) {
        qfReportBadGameData("trigger list id", LLONG(idTriggerList), "names no trigger list");
        return;
    }
    qfWalk(m_KernelHost(), list->GetStashList(), "trigger list entry", [&](SLTriggerCLASS& trigger) {
        const BYTE byKind = trigger.GetEventType();
        // The kind becomes the index into m_lsTriggers, so a value such as 12 is reported and
        // skipped rather than stored.
        if (byKind >= SLEventKindCLASS::Event_Count) {
            qfReportBadGameData("trigger event kind", byKind, "lies outside 0 to 11");
            return;
        }
        // The stored pointer needs a reference of its own, because the walk's reference lasts only
        // for this call. A failed insertion gives it back, and the trigger's timer actions are
        // then not gathered either.
        trigger.addRef();
        if (!m_lsTriggers[byKind].InsertLast(&trigger)) {
            trigger.release();
            return;
        }
        m_AddTimerActions(trigger);
    });
}

// Gathers timer actions at load time: they go into m_lsTimerActions in load order, and the timers
// their conditions name go into m_slsTimerIDs, which OnTimer checks. Triggers of other kinds have
// their action lists read when they fire.
void EngineObjectCLASS::m_AddTimerActions(SLTriggerCLASS& trigger)
{
    if (trigger.GetEventType() != SLEventKindCLASS::Event_TimerExpiration)
        return;
    tPersistentRef<SLActionListCLASS> actions(trigger.GetActionList(SLGameDataCLASS::GetCurrent()));
    if (actions.m_pObject == nullptr)
        return;
    qfWalk(m_KernelHost(), actions->GetStashList(), "action list entry", [&](SLActionCLASS& action) {
        action.addRef();
        if (!m_lsTimerActions.InsertLast(&action)) {
            action.release();
            return;
        }
        m_RegisterTimerID(trigger, action);
    });
}

void EngineObjectCLASS::m_RegisterTimerID(SLTriggerCLASS& trigger, const SLActionCLASS& action)
{
    if (!action.HasCondition())
        return;
    const SLOperandCLASS operand1 = action.GetConditionOperand1();
    const SLOperandCLASS operand2 = action.GetConditionOperand2();
    // The operand compared with the event's timer id names the timer.
    const SLOperandCLASS* pTimer = nullptr;
    // A condition that compares the event parameter with 30 registers timer 30, whichever side the
    // 30 is on. If both operands are event parameters, the first test wins and the second operand
    // is resolved.
    if (operand1.GetKind() == SLOperandCLASS::Kind_EventParam)
        pTimer = &operand2;
    else if (operand2.GetKind() == SLOperandCLASS::Kind_EventParam)
        pTimer = &operand1;
    if (pTimer == nullptr)
        return;
    StrCLASS    strText;
    Boolean     bIsText = FALSE;
    // Resolved once, at load: a later change of the operand's value does not alter the registered
    // id.
    const ULONG ulTimerID = pTimer->Resolve(strText, bIsText, &trigger);
    if (!m_slsTimerIDs.Find(ulTimerID))
        (void)m_slsTimerIDs.Add(ulTimerID);
}

void EngineObjectCLASS::m_PostAction(MessageListCLASS& list, SLActionCLASS* pAction, SLTriggerCLASS* pTrigger)
{
    if (EngineElementCLASS* pEngineAction = m_KernelHost().CreateEngineAction(pAction, pTrigger))
        list.PostObjectMessage(pEngineAction);
}

void EngineObjectCLASS::FireTriggers(MessageListCLASS& list, const SLEventParamsCLASS& params, LONG lKind)
{
    if (lKind < 0 || lKind >= SLEventKindCLASS::Event_Count)
        return;
    // A copy: the posts below may lead nowhere near this list, but the walk
    // must not depend on that.
    TriggerList triggers(m_lsTriggers[lKind]);
    for (triggers.GoFirst(); triggers.HaveCurr(); triggers.GoNext()) {
        SLTriggerCLASS* pTrigger = triggers.GetCurr();
        if (pTrigger == nullptr)
            continue;
        // The trigger carries the event to its actions, so its parameters are set before any
        // engine action is made for it.
        pTrigger->SetEventParams(params);
        pTrigger->ClearLocals();
        // Timer triggers post the actions gathered at load instead of reading their action list
        // again. The walk uses a copy for the same reason as the one above.
        if (lKind == SLEventKindCLASS::Event_TimerExpiration) {
            ActionList actions(m_lsTimerActions);
            for (actions.GoFirst(); actions.HaveCurr(); actions.GoNext())
                m_PostAction(list, actions.GetCurr(), pTrigger);
            continue;
        }
        tPersistentRef<SLActionListCLASS> actions(pTrigger->GetActionList(SLGameDataCLASS::GetCurrent()));
        if (actions.m_pObject == nullptr)
            continue;
        qfWalk(m_KernelHost(), actions->GetStashList(), "action list entry",
               [&](SLActionCLASS& action) { m_PostAction(list, &action, pTrigger); });
    }
}

// Finds the first function action with the given name among the triggers of one event kind. The
// caller receives a reference and must release it. Null means no match, no data object, a kind
// outside 0 to 11 or a null name.
SLActionCLASS* EngineObjectCLASS::FindFunctionAction(LONG lKind, const CHAR* pszFunction)
{
    if (m_refData.m_pObject == nullptr || lKind < 0 || lKind >= SLEventKindCLASS::Event_Count ||
        pszFunction == nullptr)
        return nullptr;
    SLActionCLASS* pFound = nullptr;
    TriggerList&   triggers = m_lsTriggers[lKind];
    for (SeqPos pos = triggers.GetFirstPos(); pos != triggers.NullPos() && pFound == nullptr;
         pos = triggers.GetNextPos(pos)) {
        SLTriggerCLASS* pTrigger = triggers.GetAtPos(pos);
        if (pTrigger == nullptr)
            continue;
        tPersistentRef<SLActionListCLASS> actions(pTrigger->GetActionList(SLGameDataCLASS::GetCurrent()));
        if (actions.m_pObject == nullptr)
            continue;
        qfWalk(m_KernelHost(), actions->GetStashList(), "action list entry", [&](SLActionCLASS& action) {
            // The walk goes on to the remaining entries after a match, so the null test keeps the
            // first one and prevents a second addRef.
            if (pFound == nullptr && action.GetActionType() == ulFUNCTION_ACTION &&
                StrCLASS(action.GetFunctionName()) == StrCLASS(pszFunction)) {
                action.addRef();
                pFound = &action;
            }
        });
    }
    return pFound;
}

void EngineObjectCLASS::m_Fire(const MessageCLASS& msg, MessageListCLASS& list, LONG lKind)
{
    SLEventParamsCLASS params;
    FireTriggers(list, msg.GetEventParams(params), lKind);
}

void EngineObjectCLASS::Activate(MessageType0CLASS& msg, MessageListCLASS& list)
{
    EngineElementCLASS::Activate(msg, list);
    EngineKernelHostCLASS& host = m_KernelHost();
    Boolean                bFire = TRUE;
    // Outside a restore the activation triggers fire. During one, mode 0 fires them for every
    // element, mode 2 only for the kinds in qfFiresInPlaceMode, and another value, such as the
    // host's default 1, for none. The base activation has already run in each case.
    if (host.IsRestoring()) {
        const LONG lMode = host.GetTriggerMode();
        bFire = lMode == lMODE_FIRE_ALL || (lMode == lMODE_FIRE_PLACES && qfFiresInPlaceMode(GetKind()));
    }
    if (bFire)
        m_Fire(msg, list, SLEventKindCLASS::Event_ObjectActivation);
}

void EngineObjectCLASS::Deactivate(MessageType1CLASS& msg, MessageListCLASS& list)
{
    EngineElementCLASS::Deactivate(msg, list);
    // While a game control is pending the element still deactivates, but its deactivation triggers
    // do not fire.
    if (!MessageListCLASS::IsGameControlPending())
        m_Fire(msg, list, SLEventKindCLASS::Event_ObjectDeactivation);
}

void EngineObjectCLASS::OnClick(LButtonDownMessageCLASS& msg, MessageListCLASS& list)
{
    EngineElementCLASS::OnClick(msg, list);
    m_Fire(msg, list, SLEventKindCLASS::Event_MouseClick);
}

void EngineObjectCLASS::OnRightClick(RButtonDownMessageCLASS& msg, MessageListCLASS& list)
{
    EngineElementCLASS::OnRightClick(msg, list);
    m_Fire(msg, list, SLEventKindCLASS::Event_MouseDoubleClick);
}

void EngineObjectCLASS::OnMouseMove(MouseMoveMessageCLASS& msg, MessageListCLASS& list)
{
    EngineElementCLASS::OnMouseMove(msg, list);
    m_Fire(msg, list, SLEventKindCLASS::Event_MouseMove);
}

void EngineObjectCLASS::OnRollover(RollMessageCLASS& msg, MessageListCLASS& list)
{
    EngineElementCLASS::OnRollover(msg, list);
    m_Fire(msg, list, msg.IsInto() ? SLEventKindCLASS::Event_RollInto : SLEventKindCLASS::Event_RollOutOf);
}

void EngineObjectCLASS::OnDrop(DropMessageCLASS& msg, MessageListCLASS& list)
{
    EngineElementCLASS::OnDrop(msg, list);
    m_Fire(msg, list, SLEventKindCLASS::Event_Drop);
}

void EngineObjectCLASS::OnKeyPress(KeyPressMessageCLASS& msg, MessageListCLASS& list)
{
    EngineElementCLASS::OnKeyPress(msg, list);
    m_Fire(msg, list, SLEventKindCLASS::Event_KeyPress);
}

void EngineObjectCLASS::OnKeyMessage(MessageType7CLASS& msg, MessageListCLASS& list)
{
    EngineElementCLASS::OnKeyMessage(msg, list);
    // Fires the same event kind as OnKeyPress, so one key trigger answers both message types.
    m_Fire(msg, list, SLEventKindCLASS::Event_KeyPress);
}

void EngineObjectCLASS::OnTimer(TimerExpiredMessageCLASS& msg, MessageListCLASS& list)
{
    // FireTriggers does not look at the timer id, so without this test the expiry of any timer
    // would post this element's timer actions. The base handler is skipped for unknown timers as
    // well.
    if (!m_slsTimerIDs.Find(msg.GetTimerID()))
        return;
    EngineElementCLASS::OnTimer(msg, list);
    m_Fire(msg, list, SLEventKindCLASS::Event_TimerExpiration);
}

// Answers from a stored trigger list, so no element needs to have loaded it. It picks the triggers
// of the kind and lets qfCollectInventoryActions test their conditions. Nothing is posted, but
// matching actions do get their current trigger set.
Boolean EngineObjectCLASS::HasInventoryActions(EngineKernelHostCLASS& host, const CQuorPersist* pObject,
                                               QuorID idTriggerList, LONG lKind)
{
    if (pObject == nullptr || idTriggerList == 0 || lKind < 0 || lKind >= SLEventKindCLASS::Event_Count)
        return FALSE;
    tPersistentRef<SLTriggerListCLASS> list(FindSLObject<SLTriggerListCLASS>(kSLTriggerListClass, idTriggerList));
    if (list.m_pObject == nullptr)
        return FALSE;
    // The pointers in triggers are borrowed; held keeps their references until the actions have
    // been collected.
    std::vector<tPersistentRef<SLTriggerCLASS>> held;
    std::vector<SLTriggerCLASS*>                triggers;
    qfWalk(host, list->GetStashList(), "trigger list entry", [&](SLTriggerCLASS& trigger) {
        if (trigger.GetEventType() != lKind)
            return;
        trigger.addRef();
        held.emplace_back(&trigger);
        triggers.push_back(&trigger);
    });
    return !qfCollectInventoryActions(host, triggers).empty();
}

Boolean EngineObjectCLASS::RunInventoryActions(MessageListCLASS& list, LONG lKind, const SLEventParamsCLASS& params)
{
    if (lKind < 0 || lKind >= SLEventKindCLASS::Event_Count)
        return FALSE;
    std::vector<SLTriggerCLASS*> triggers;
    TriggerList&                 own = m_lsTriggers[lKind];
    for (SeqPos pos = own.GetFirstPos(); pos != own.NullPos(); pos = own.GetNextPos(pos))
        if (SLTriggerCLASS* pTrigger = own.GetAtPos(pos))
            triggers.push_back(pTrigger);
    for (tPersistentRef<SLActionCLASS>& action : qfCollectInventoryActions(m_KernelHost(), triggers)) {
        SLTriggerCLASS* pTrigger = action->GetArguments();
        // A missing trigger ends the run with FALSE, although the actions before this one are
        // already posted.
        if (pTrigger == nullptr)
            return FALSE;
        pTrigger->SetEventParams(params);
        m_PostAction(list, action.m_pObject, pTrigger);
    }
    // TRUE does not mean that something was posted: with no matching action the loop body does not
    // run. HasInventoryActions tells whether there are any.
    return TRUE;
}
