// The container's operations on actions, action lists, standard actions and
// the standard action list, the gathering and deletion of the actions that
// name an object, and the enable records with their clean-up.

#include <algorithm>
#include <vector>

#include "gamedata/SLActionCLASS.h"
#include "gamedata/SLActionListCLASS.h"
#include "gamedata/SLActionRefListCLASS.h"
#include "gamedata/SLEnabledCLASS.h"
#include "gamedata/SLGameDataCLASS.h"
#include "gamedata/SLGameDataWalk.h"
#include "gamedata/SLObjectWalk.h"
#include "gamedata/SLStdActionCLASS.h"
#include "gamedata/SLTriggerCLASS.h"
#include "gamedata/SLWorldSupport.h"
#include "lib/core/AssertFailed.h"

namespace {

// Runs f with the list's iterator, made for the call (and deleted again)
// when the list has none.
template <class T, class F>
Boolean WithIterator(tStashList<T>& list, F f)
{
    // Remembers whether the caller already had an iterator, so that only one made here is deleted
    // afterwards.
    const Boolean bHad = list.HasIterator();
    if (!list.CreateIterator()) {
        Check(false, "m_pstashList->CreateIterator()");
        return FALSE;
    }
    const Boolean bResult = f();
    if (!bHad)
        list.DeleteIterator();
    return bResult;
}

// Deletes the first element with the id; FALSE when the list has none.
template <class T>
Boolean RemoveId(tStashList<T>& list, QuorID id)
{
    // The index is looked up afresh on each call, since an earlier removal may have shifted the
    // elements. A CQuorError counts as nothing removed.
    try {
        return WithIterator(list, [&] {
            const LONG lIndex = list.GetPartRef().findID(id);
            return lIndex >= 0 && list.DeleteAt(ULONG(lIndex));
        });
    } catch (const CQuorError&) {
        return FALSE;
    }
}

// Deletes every element with the id; FALSE when the list had none.
template <class T>
Boolean RemoveEveryId(tStashList<T>& list, QuorID id)
{
    // Repeats until RemoveId finds nothing more. For id 7 in a list 7, 9, 7, two calls succeed,
    // the third fails and the answer is TRUE.
    Boolean bAny = FALSE;
    while (RemoveId(list, id))
        bAny = TRUE;
    return bAny;
}

Boolean ListHolds(SLActionListCLASS& list, QuorID id)
{
    // A list whose lookup throws counts as not holding the id, so one such list does not break off
    // a caller's walk.
    try {
        return list.GetStashList().GetPartRef().findID(id) >= 0;
    } catch (const CQuorError&) {
        return FALSE;
    }
}

}  // namespace

// ---------------------------------------------------------------- adding

Boolean SLGameDataCLASS::AddSLObject(SLActionCLASS* pAction, SLActionListCLASS* pList, LONG lPosition)
{
    if (pAction == nullptr || pList == nullptr || !AddToDatabase(pAction))
        return FALSE;
    return HookSLObject(pAction, pList, lPosition);
}

Boolean SLGameDataCLASS::AddSLObject(SLActionCLASS* pAction, SLStdActionCLASS* pStdAction)
{
    if (pAction == nullptr || pStdAction == nullptr || !AddToDatabase(pAction))
        return FALSE;
    // The id is taken only after the add has succeeded, so a failed add leaves the standard action
    // naming what it named before.
    pStdAction->SetActionId(pAction->getID());
    return TRUE;
}

Boolean SLGameDataCLASS::AddSLObject(SLActionListCLASS* pList, SLTriggerCLASS* pTrigger)
{
    if (pList == nullptr || pTrigger == nullptr || !AddToDatabase(pList))
        return FALSE;
    pTrigger->SetActionListId(pList->getID());
    return TRUE;
}

// Gives the caller a reference of its own, which the caller must release; the callers below hand
// it to a tPersistentRef. Null means that there is no list and none was asked for, or that
// creating or adding one failed.
SLStdActionListCLASS* SLGameDataCLASS::GetStdActionList(Boolean bCreate)
{
    SLStdActionListCLASS* pFound = nullptr;
    qfForEachObject<SLStdActionListCLASS>(this, kSLStdActionListClass, [&](SLStdActionListCLASS& list) {
        // The walk goes on after a hit, so this test keeps the first list and takes just one extra
        // reference.
        if (pFound == nullptr) {
            list.addRef();
            pFound = &list;
        }
    });
    if (pFound != nullptr || !bCreate)
        return pFound;
    SLStdActionListCLASS* pList = SLStdActionListCLASS::Create();
    // On a failed add the new list has no other user, so its reference is given back here.
    if (pList != nullptr && !AddToDatabase(pList)) {
        pList->release();
        return nullptr;
    }
    return pList;
}

Boolean SLGameDataCLASS::AddSLObject(SLStdActionCLASS* pStdAction)
{
    if (pStdAction == nullptr)
        return FALSE;
    // TRUE creates the standard action list on first use, so the first standard action needs no
    // separate set-up.
    tPersistentRef<SLStdActionListCLASS> list(GetStdActionList(TRUE));
    if (list.m_pObject == nullptr || !AddToDatabase(pStdAction))
        return FALSE;
    return list->GetStashList().Add(pStdAction);
}

Boolean SLGameDataCLASS::AddSLObject(SLActionCLASS* pAction)
{
    return pAction != nullptr && AddToDatabase(pAction);
}

// ---------------------------------------------------------------- hooking

Boolean SLGameDataCLASS::HookSLObject(SLActionCLASS* pAction, SLActionListCLASS* pList, LONG lPosition)
{
    if (pAction == nullptr || pList == nullptr)
        return FALSE;
    // An error while inserting becomes FALSE, so callers have a single kind of failure to handle.
    try {
        return qfListInsert(pList->GetStashList(), pAction, lPosition);
    } catch (const CQuorError&) {
        return FALSE;
    }
}

Boolean SLGameDataCLASS::HookSLObject(SLStdActionCLASS* pStdAction, SLActionListCLASS* pList, LONG lPosition)
{
    if (pStdAction == nullptr || pList == nullptr)
        return FALSE;
    // The list receives the action that the standard action names, not the standard action itself.
    // An action can therefore be held by lists and by a standard action at once, which is why the
    // deleting code looks at both.
    tPersistentRef<SLActionCLASS> action(pStdAction->GetAction(this));
    return action.m_pObject != nullptr && HookSLObject(action.m_pObject, pList, lPosition);
}

Boolean SLGameDataCLASS::HookSLObject(SLActionCLASS* pAction, SLStdActionCLASS* pStdAction)
{
    if (pAction == nullptr || pStdAction == nullptr)
        return FALSE;
    pStdAction->SetActionId(pAction->getID());
    return TRUE;
}

Boolean SLGameDataCLASS::HookSLObject(SLActionListCLASS* pList, SLTriggerCLASS* pTrigger)
{
    if (pList == nullptr || pTrigger == nullptr)
        return FALSE;
    pTrigger->SetActionListId(pList->getID());
    return TRUE;
}

Boolean SLGameDataCLASS::HookSLObject(SLStdActionCLASS* pStdAction, SLStdActionListCLASS* pStdList)
{
    if (pStdAction == nullptr || pStdList == nullptr)
        return FALSE;
    return pStdList->GetStashList().Add(pStdAction);
}

// ---------------------------------------------------------------- unhooking

void SLGameDataCLASS::UnhookSLObject(SLActionCLASS* pAction, SLActionListCLASS* pList)
{
    if (pAction == nullptr || pList == nullptr)
        return;
    // RemoveId takes out one entry only, so an action listed twice stays in the list once. Finding
    // no entry at all is passed to Check as a failure.
    Check(RemoveId(pList->GetStashList(), pAction->getID()), "pstlsAction->Delete(*pActionUnhook)");
}

void SLGameDataCLASS::UnhookSLObject(SLStdActionCLASS* pStdAction, SLActionListCLASS* pList)
{
    // An action id of 0 means that the standard action names no action, so there is nothing to
    // look for in the list.
    if (pStdAction == nullptr || pList == nullptr || pStdAction->GetActionId() == 0)
        return;
    Check(RemoveId(pList->GetStashList(), pStdAction->GetActionId()), "pstlsAction->Delete(*pAction)");
}

void SLGameDataCLASS::UnhookSLObject(SLActionCLASS* pAction, SLStdActionCLASS* pStdAction)
{
    if (pAction == nullptr || pStdAction == nullptr)
        return;
    // Only the link is cut; the action itself stays in the database.
    pStdAction->SetActionId(0);
}

void SLGameDataCLASS::UnhookSLObject(SLActionListCLASS* pList, SLTriggerCLASS* pTrigger)
{
    if (pList == nullptr || pTrigger == nullptr)
        return;
    pTrigger->SetActionListId(0);
}

void SLGameDataCLASS::UnhookSLObject(SLStdActionCLASS* pStdAction, SLStdActionListCLASS* pStdList)
{
    if (pStdAction == nullptr || pStdList == nullptr)
        return;
    Check(RemoveId(pStdList->GetStashList(), pStdAction->getID()), "pstlsStdAction->Delete(*pStdActionUnhook)");
}

// Actions own no enable records or variables, so the reference upkeep of an
// action has nothing to clear.
void SLGameDataCLASS::UnhookSLObject(SLActionCLASS* /*pAction*/) {}

// ---------------------------------------------------------------- deleting

void SLGameDataCLASS::DeleteSLObject(SLActionCLASS* pAction, SLActionListCLASS* pList, Boolean bDeleteEmptyList,
                                     SLTriggerCLASS* pTrigger)
{
    if (pAction == nullptr || pList == nullptr)
        return;
    const QuorID idAction = pAction->getID();
    UnhookSLObject(pAction, pList);
    // An action another list still holds only leaves this one.
    Boolean bListed = FALSE;
    // This walk runs after the unhooking and does not leave out pList. If pList held the action
    // twice, the entry that remains still counts as a holder and the action is kept.
    qfForEachObject<SLActionListCLASS>(this, kSLActionListClass, [&](SLActionListCLASS& other) {
        bListed = bListed || other.GetStashList().GetPartRef().findID(idAction) >= 0;
    });
    if (!bListed)
        (void)pAction->DeleteAssetList(this);
    // Starts from the result of the first walk, so either an action list or a standard action is
    // enough to keep the action in the database.
    Boolean bHeld = bListed;
    qfForEachObject<SLStdActionCLASS>(this, kSLStdActionClass, [&](SLStdActionCLASS& stdAction) {
        bHeld = bHeld || stdAction.GetActionId() == idAction;
    });
    if (!bHeld) {
        UnhookSLObject(pAction);
        RemoveFromDatabase(pAction);
    }
    // An empty list is deleted only when its trigger is known, because the trigger's list id has
    // to be cleared along with it.
    if (bDeleteEmptyList && pTrigger != nullptr && pList->GetStashList().IsEmpty())
        DeleteSLObject(pList, pTrigger);
}

void SLGameDataCLASS::DeleteSLObject(SLActionListCLASS* pList, SLTriggerCLASS* pTrigger)
{
    if (pList == nullptr)
        return;
    if (pTrigger != nullptr)
        pTrigger->SetActionListId(0);
    // The actions go while the list still exists, because their ids are read from it.
    DeleteListActions(pList);
    RemoveFromDatabase(pList);
}

void SLGameDataCLASS::DeleteListActions(SLActionListCLASS* pList)
{
    if (pList == nullptr)
        return;
    tStashList<SLActionCLASS>& actions = pList->GetStashList();
    // Each pass removes the first entry (an entry that no longer loads is
    // reported and dropped from the list alone); a pass that removes
    // nothing ends the walk.
    while (!actions.IsEmpty()) {
        // The count before the pass is the measure of progress: if it was 3 and is still 3
        // afterwards, the loop would meet the same first entry for ever.
        const ULONG ulCount = actions.GetCount();
        QuorID      idFirst = 0;
        try {
            // Reads position 0 on each pass, as removals move the rest forward. With ids 4, 9, 4
            // the first pass only unlists action 4, because the list still holds it; the last pass
            // can then delete it.
            idFirst = actions.GetPartRef().getIDAt(0);
        } catch (const CQuorError&) {
            return;
        }
        // The reference keeps the action object alive while DeleteSLObject takes it out of the
        // list and perhaps out of the database.
        tPersistentRef<SLActionCLASS> action(qfFindWorldObject<SLActionCLASS>(kSLActionClass, idFirst, this, "action id"));
        if (action.m_pObject != nullptr)
            DeleteSLObject(action.m_pObject, pList);
        else
            (void)RemoveId(actions, idFirst);
        if (actions.GetCount() >= ulCount)
            return;
    }
}

void SLGameDataCLASS::DeleteSLObject(SLStdActionCLASS* pStdAction)
{
    if (pStdAction == nullptr)
        return;
    tPersistentRef<SLStdActionListCLASS> stdList(GetStdActionList(FALSE));
    // Without a standard action list nothing is deleted, not even the standard action itself.
    if (stdList.m_pObject == nullptr)
        return;
    UnhookSLObject(pStdAction, stdList.m_pObject);
    // Read before DeleteStdActionParts, which sets this id to 0. The action lists are cleared of
    // it first, because that call then deletes the action without asking who still holds it.
    const QuorID idAction = pStdAction->GetActionId();
    if (idAction != 0)
        qfForEachObject<SLActionListCLASS>(this, kSLActionListClass,
                                           [&](SLActionListCLASS& list) { (void)RemoveEveryId(list.GetStashList(), idAction); });
    DeleteStdActionParts(pStdAction);
    RemoveFromDatabase(pStdAction);
}

void SLGameDataCLASS::DeleteStdActionParts(SLStdActionCLASS* pStdAction)
{
    if (pStdAction == nullptr)
        return;
    // DeleteObjectName works on a local copy through its address, and whatever it leaves there is
    // written back as the name id.
    QuorID idName = pStdAction->GetNameDbId();
    DeleteObjectName(&idName);
    pStdAction->SetNameDbId(idName);
    // Resolved before the id is cleared, since the id is what leads to the action; the reference
    // then carries it through the deletion.
    tPersistentRef<SLActionCLASS> action(pStdAction->GetAction(this));
    if (action.m_pObject != nullptr) {
        pStdAction->SetActionId(0);
        DeleteSLObject(action.m_pObject);
    }
}

void SLGameDataCLASS::DeleteSLObject(SLStdActionListCLASS* pStdList)
{
    if (pStdList == nullptr)
        return;
    tStashList<SLStdActionCLASS>& stdActions = pStdList->GetStashList();
    // An error while reading the ids ends the walk early, and the list is still removed from the
    // database below.
    try {
        while (!stdActions.IsEmpty()) {
            // Kept so that the test after the deletion can tell whether this same entry is still
            // in front. DeleteSLObject unhooks from the list that GetStdActionList finds, which
            // need not be this one.
            const QuorID                     idFirst = stdActions.GetPartRef().getIDAt(0);
            tPersistentRef<SLStdActionCLASS> stdAction(FindSLObject<SLStdActionCLASS>(kSLStdActionClass, idFirst, this));
            if (stdAction.m_pObject != nullptr)
                DeleteSLObject(stdAction.m_pObject);
            // A standard action that no longer loads, or one that another
            // standard action list held, leaves this list here.
            if (!stdActions.IsEmpty() && stdActions.GetPartRef().getIDAt(0) == idFirst && !RemoveId(stdActions, idFirst))
                break;
        }
    } catch (const CQuorError&) {
    }
    RemoveFromDatabase(pStdList);
}

// Deletes without looking for holders, so the caller must first have removed the action from lists
// and standard actions, or have checked that none holds it.
void SLGameDataCLASS::DeleteSLObject(SLActionCLASS* pAction)
{
    if (pAction == nullptr)
        return;
    UnhookSLObject(pAction);
    RemoveFromDatabase(pAction);
}

// ---------------------------------------------------------------- referring actions

Boolean SLGameDataCLASS::FindActionsReferencing(const CQuorPersist* pObject, SLActionRefListCLASS& actions)
{
    if (pObject == nullptr)
        return FALSE;
    // The search starts from triggers, so an action held only by a standard action, or by a list
    // that no trigger names, is not found. An action shared by two triggers gives two entries, one
    // for each trigger.
    qfForEachObject<SLTriggerCLASS>(this, kSLTriggerClass, [&](SLTriggerCLASS& trigger) {
        tPersistentRef<SLActionListCLASS> list(trigger.GetActionList(this));
        if (list.m_pObject == nullptr)
            return;
        // The ids are copied out before any action is loaded, so the loop below does not depend on
        // the list part. If reading fails midway, the ids gathered so far are still used.
        std::vector<QuorID> ids;
        try {
            CQuorPartRef& part = list->GetStashList().GetPartRef();
            for (LONG i = 0; i < part.getListCount(); ++i)
                ids.push_back(part.getIDAt(i));
        } catch (const CQuorError&) {
        }
        for (const QuorID id : ids) {
            tPersistentRef<SLActionCLASS> action(FindSLObject<SLActionCLASS>(kSLActionClass, id, this));
            if (action.m_pObject == nullptr || !action->RefersTo(pObject, this))
                continue;
            // The tPersistentRef in the entry takes over one reference, and the walk's own must
            // stay untouched, so an extra one is added for it.
            trigger.addRef();
            const SLActionRefCLASS entry{action, tPersistentRef<SLTriggerCLASS>(&trigger)};
            // An action that stands twice in one trigger's list would give the same pair again,
            // and Find keeps the second out.
            if (!actions.Find(entry))
                (void)actions.InsertLast(entry);
        }
    });
    // The answer covers the whole list passed in, so a caller that wants to know about this object
    // alone must pass an empty one.
    return !actions.IsEmpty();
}

Boolean SLGameDataCLASS::IsReferencedByAction(const CQuorPersist* pObject)
{
    SLActionRefListCLASS actions;
    return FindActionsReferencing(pObject, actions);
}

// Works in two passes: the first takes the actions out of their triggers' lists, the second
// removes from the database those that nothing holds any more. The plain pointers in taken are
// valid only while the entries of the list passed in hold their references, so it must not be
// emptied in between.
void SLGameDataCLASS::DeleteActions(SLActionRefListCLASS& actions)
{
    std::vector<SLActionCLASS*> taken;  // each action once, held by the list's entries
    for (SeqPos pos = actions.GetFirstPos(); pos != actions.NullPos(); pos = actions.GetNextPos(pos)) {
        const SLActionRefCLASS& entry = actions.GetAtPos(pos);
        SLActionCLASS*          pAction = entry.action.m_pObject;
        SLTriggerCLASS*         pTrigger = entry.trigger.m_pObject;
        if (pAction == nullptr || pTrigger == nullptr)
            continue;
        tPersistentRef<SLActionListCLASS> list(pTrigger->GetActionList(this));
        if (list.m_pObject == nullptr)
            continue;
        // An action shared by several triggers comes up once for each, but its assets must be
        // deleted only once.
        if (std::find(taken.begin(), taken.end(), pAction) == taken.end()) {
            taken.push_back(pAction);
            (void)pAction->DeleteAssetList(this);
        }
        (void)RemoveEveryId(list->GetStashList(), pAction->getID());
        // A list emptied by the removal goes too, and passing the trigger clears the id that named
        // it.
        if (list->GetStashList().IsEmpty())
            DeleteSLObject(list.m_pObject, pTrigger);
    }
    // Removed from the database once, when nothing holds it any more.
    for (SLActionCLASS* pAction : taken) {
        // Holders are looked for only after all entries have been worked through. Take action 7 in
        // the lists of two triggers: both lists have lost it by now, so it is removed here once,
        // unless a standard action or some further list still names it.
        const QuorID idAction = pAction->getID();
        Boolean      bHeld = FALSE;
        qfForEachObject<SLStdActionCLASS>(this, kSLStdActionClass, [&](SLStdActionCLASS& stdAction) {
            bHeld = bHeld || stdAction.GetActionId() == idAction;
        });
        qfForEachObject<SLActionListCLASS>(this, kSLActionListClass,
                                           [&](SLActionListCLASS& list) { bHeld = bHeld || ListHolds(list, idAction); });
        if (!bHeld)
            DeleteSLObject(pAction);
    }
}

void SLGameDataCLASS::DeleteActionsReferencing(const CQuorPersist* pObject)
{
    SLActionRefListCLASS actions;
    if (FindActionsReferencing(pObject, actions))
        DeleteActions(actions);
}

// ---------------------------------------------------------------- enable records

Boolean SLGameDataCLASS::AddSLObject(SLEnabledCLASS* pEnabled, const CQuorPersist* pTarget)
{
    if (pEnabled == nullptr || pTarget == nullptr || !AddToDatabase(pEnabled))
        return FALSE;
    // Set only after the add has succeeded, so a record that was refused keeps its old target.
    pEnabled->SetTarget(pTarget);
    return TRUE;
}

Boolean SLGameDataCLASS::HookSLObject(SLEnabledCLASS* pEnabled, const CQuorPersist* pTarget)
{
    if (pEnabled == nullptr || pTarget == nullptr)
        return FALSE;
    pEnabled->SetTarget(pTarget);
    return TRUE;
}

// Works in two ways. Given a record, it deletes that record and the actions that refer to it, and
// ignores pTarget. Given only a target, it finds the records made for that target and calls itself
// for each.
void SLGameDataCLASS::DeleteSLObject(SLEnabledCLASS* pEnabled, const CQuorPersist* pTarget)
{
    if (pEnabled != nullptr) {
        // Gathered while the record is still in the database, since the search asks each action
        // whether it refers to this object.
        SLActionRefListCLASS actions;
        (void)FindActionsReferencing(pEnabled, actions);
        DeleteEnableActions(pEnabled, actions);
        RemoveFromDatabase(pEnabled);
        return;
    }
    // Targets of other classes are left alone, which also spares the walk over the enable records.
    if (pTarget == nullptr || !SLEnabledCLASS::IsCleanedUpClass(pTarget->getClassID()))
        return;
    // Gathered first, deleted after the walk.
    std::vector<QuorID> records;
    qfForEachObject<SLEnabledCLASS>(this, kSLEnabledClass, [&](SLEnabledCLASS& record) {
        // Class and id must both match, as a record names its target by the two together.
        if (record.GetTargetClassId() == pTarget->getClassID() && record.GetTargetDbId() == pTarget->getID())
            records.push_back(record.getID());
    });
    for (const QuorID id : records) {
        // Loaded again by id, because the walk kept only ids; a record that can no longer be found
        // is passed over.
        tPersistentRef<SLEnabledCLASS> record(FindSLObject<SLEnabledCLASS>(kSLEnabledClass, id, this));
        if (record.m_pObject != nullptr)
            DeleteSLObject(record.m_pObject, nullptr);
    }
}

void SLGameDataCLASS::DeleteEnableActions(SLEnabledCLASS* pEnabled, SLActionRefListCLASS& actions)
{
    if (pEnabled != nullptr)
        DeleteActions(actions);
}
