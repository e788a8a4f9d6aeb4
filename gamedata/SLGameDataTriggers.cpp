// The container's operations on the trigger lists of the owner types:
// adding a trigger to an owner (the list made on first use), deleting it
// (the list deleted when left empty), hooking and unhooking triggers in a
// list, emptying a list, and parking an orphaned list.

#include "gamedata/SLActionListCLASS.h"
#include "gamedata/SLAssetRefCLASS.h"
#include "gamedata/SLCharViewCLASS.h"
#include "gamedata/SLConversationCLASS.h"
#include "gamedata/SLExplorableCLASS.h"
#include "gamedata/SLGameDataWalk.h"
#include "gamedata/SLIconCLASS.h"
#include "gamedata/SLInterfaceItemCLASS.h"
#include "gamedata/SLLocationCLASS.h"
#include "gamedata/SLNavCLASS.h"
#include "gamedata/SLNodeCLASS.h"
#include "gamedata/SLTitleCLASS.h"
#include "gamedata/SLTriggerCLASS.h"
#include "gamedata/SLViewCLASS.h"
#include "gamedata/SLViewPointCLASS.h"
#include "lib/core/AssertFailed.h"

namespace {

// Appends the trigger to the owner's list of the tag, making the list when
// the owner has none. A tag the owner keeps no list under answers FALSE.
template <class Owner>
Boolean AddTriggerList(SLTriggerCLASS* pTrigger, Owner* pOwner, ULONG ulTag, SLGameDataCLASS& gameData)
{
    if (pTrigger == nullptr || pOwner == nullptr)
        return FALSE;
    // A null result, whatever its cause, leads to a new list whose id replaces the one the owner
    // kept under the tag.
    tPersistentRef<SLTriggerListCLASS> list(pOwner->GetTriggerList(ulTag, &gameData));
    if (list.m_pObject == nullptr) {
        list = tPersistentRef<SLTriggerListCLASS>(SLTriggerListCLASS::Create());
        // The list enters the database before the owner hears of it, because the owner keeps
        // nothing but its id.
        if (list.m_pObject == nullptr || !gameData.AddToDatabase(list.m_pObject)) {
            AssertFailed("AddTriggerList(pTriggerList,pTyHookTo,iTag,gameData)", __FILE__, __LINE__);
            return FALSE;
        }
        pOwner->SetTriggerListDbId(list->getID(), ulTag);
        // The setter gives no answer, so reading the id back is how a tag without a list is found
        // out. If the new list has id 300 and the owner does not answer 300 for the tag, list 300
        // is taken out of the database again and the add fails.
        if (pOwner->GetTriggerListDbId(ulTag) != list->getID()) {
            gameData.RemoveFromDatabase(list.m_pObject);
            return FALSE;
        }
    }
    // Whether the trigger is already in the list is not checked here; the caller must not add it
    // twice unless two entries are wanted.
    return list->GetStashList().Add(pTrigger);
}

// Takes the trigger out of the owner's list of the tag; a list left empty
// is deleted and the owner's id cleared.
template <class Owner>
void UnhookTriggerList(SLTriggerCLASS* pTrigger, Owner* pOwner, ULONG ulTag, SLGameDataCLASS& gameData)
{
    if (pTrigger == nullptr || pOwner == nullptr)
        return;
    tPersistentRef<SLTriggerListCLASS> list(pOwner->GetTriggerList(ulTag, &gameData));
    if (list.m_pObject == nullptr)
        return;
    // The search goes by id, so the trigger needs the id it had when it was added. An id of 0 is
    // refused like one the list does not hold.
    if (!qfListRemove(list->GetStashList(), pTrigger->getID()))
        AssertFailed("pstlsTrigger->Delete(*pTriggerUnhook)", __FILE__, __LINE__);
    // With triggers 300 and 301 in the list, taking out 300 keeps the list. Taking out 301 as well
    // empties it: the owner's id becomes 0, the list is removed, and the next add under the tag
    // makes a new one.
    if (list->GetStashList().IsEmpty())
        qfDeleteOwnedTriggerList(gameData, *pOwner, ulTag);
}

// The trigger goes into the database before it goes into the list, since lists name their entries
// by id.
template <class Owner>
Boolean AddTrigger(SLGameDataCLASS& gameData, SLTriggerCLASS* pTrigger, Owner* pOwner, ULONG ulTag)
{
    if (pTrigger == nullptr || pOwner == nullptr || !gameData.AddToDatabase(pTrigger))
        return FALSE;
    return AddTriggerList(pTrigger, pOwner, ulTag, gameData);
}

// Works from the outside in: the owner's list lets go of the trigger, then its action list is
// deleted, then the trigger itself. With a null owner the first step does nothing and the trigger
// is deleted all the same.
template <class Owner>
void DeleteTrigger(SLGameDataCLASS& gameData, SLTriggerCLASS* pTrigger, Owner* pOwner, ULONG ulTag)
{
    if (pTrigger == nullptr)
        return;
    UnhookTriggerList(pTrigger, pOwner, ulTag, gameData);
    // The action list is reached through the trigger, so it has to be fetched and deleted while
    // the trigger is still in the database.
    tPersistentRef<SLActionListCLASS> actions(pTrigger->GetActionList(&gameData));
    if (actions.m_pObject != nullptr)
        gameData.DeleteSLObject(actions.m_pObject, pTrigger);
    gameData.RemoveFromDatabase(pTrigger);
}

}  // namespace

// This pair and those below differ in the owner's type alone. An owner type must offer
// GetTriggerList, GetTriggerListDbId and SetTriggerListDbId, each taking a tag, or the templates
// above do not compile for it.
Boolean SLGameDataCLASS::AddSLObject(SLTriggerCLASS* pTrigger, SLTitleCLASS* pOwner, ULONG ulTag)
{
    return AddTrigger(*this, pTrigger, pOwner, ulTag);
}

void SLGameDataCLASS::DeleteSLObject(SLTriggerCLASS* pTrigger, SLTitleCLASS* pOwner, ULONG ulTag)
{
    DeleteTrigger(*this, pTrigger, pOwner, ulTag);
}

Boolean SLGameDataCLASS::AddSLObject(SLTriggerCLASS* pTrigger, SLNodeCLASS* pOwner, ULONG ulTag)
{
    return AddTrigger(*this, pTrigger, pOwner, ulTag);
}

// The tag must be the one used for the add. With another tag the trigger is looked for in another
// list, and its id would stay behind in the first one after the trigger is gone.
void SLGameDataCLASS::DeleteSLObject(SLTriggerCLASS* pTrigger, SLNodeCLASS* pOwner, ULONG ulTag)
{
    DeleteTrigger(*this, pTrigger, pOwner, ulTag);
}

Boolean SLGameDataCLASS::AddSLObject(SLTriggerCLASS* pTrigger, SLLocationCLASS* pOwner, ULONG ulTag)
{
    return AddTrigger(*this, pTrigger, pOwner, ulTag);
}

void SLGameDataCLASS::DeleteSLObject(SLTriggerCLASS* pTrigger, SLLocationCLASS* pOwner, ULONG ulTag)
{
    DeleteTrigger(*this, pTrigger, pOwner, ulTag);
}

// The trigger and a list made for it both go into this container, so the owner should belong to
// the same one for its ids to be found.
Boolean SLGameDataCLASS::AddSLObject(SLTriggerCLASS* pTrigger, SLViewPointCLASS* pOwner, ULONG ulTag)
{
    return AddTrigger(*this, pTrigger, pOwner, ulTag);
}

void SLGameDataCLASS::DeleteSLObject(SLTriggerCLASS* pTrigger, SLViewPointCLASS* pOwner, ULONG ulTag)
{
    DeleteTrigger(*this, pTrigger, pOwner, ulTag);
}

Boolean SLGameDataCLASS::AddSLObject(SLTriggerCLASS* pTrigger, SLViewCLASS* pOwner, ULONG ulTag)
{
    return AddTrigger(*this, pTrigger, pOwner, ulTag);
}

void SLGameDataCLASS::DeleteSLObject(SLTriggerCLASS* pTrigger, SLViewCLASS* pOwner, ULONG ulTag)
{
    DeleteTrigger(*this, pTrigger, pOwner, ulTag);
}

Boolean SLGameDataCLASS::AddSLObject(SLTriggerCLASS* pTrigger, SLCharViewCLASS* pOwner, ULONG ulTag)
{
    return AddTrigger(*this, pTrigger, pOwner, ulTag);
}

void SLGameDataCLASS::DeleteSLObject(SLTriggerCLASS* pTrigger, SLCharViewCLASS* pOwner, ULONG ulTag)
{
    DeleteTrigger(*this, pTrigger, pOwner, ulTag);
}

Boolean SLGameDataCLASS::AddSLObject(SLTriggerCLASS* pTrigger, SLNavCLASS* pOwner, ULONG ulTag)
{
    return AddTrigger(*this, pTrigger, pOwner, ulTag);
}

void SLGameDataCLASS::DeleteSLObject(SLTriggerCLASS* pTrigger, SLNavCLASS* pOwner, ULONG ulTag)
{
    DeleteTrigger(*this, pTrigger, pOwner, ulTag);
}

// An asset reference is an owner here, with trigger lists of its own; hooking the reference into
// notes or an e-mail list is a separate operation.
Boolean SLGameDataCLASS::AddSLObject(SLTriggerCLASS* pTrigger, SLAssetRefCLASS* pOwner, ULONG ulTag)
{
    return AddTrigger(*this, pTrigger, pOwner, ulTag);
}

void SLGameDataCLASS::DeleteSLObject(SLTriggerCLASS* pTrigger, SLAssetRefCLASS* pOwner, ULONG ulTag)
{
    DeleteTrigger(*this, pTrigger, pOwner, ulTag);
}

Boolean SLGameDataCLASS::AddSLObject(SLTriggerCLASS* pTrigger, SLExplorableCLASS* pOwner, ULONG ulTag)
{
    return AddTrigger(*this, pTrigger, pOwner, ulTag);
}

void SLGameDataCLASS::DeleteSLObject(SLTriggerCLASS* pTrigger, SLExplorableCLASS* pOwner, ULONG ulTag)
{
    DeleteTrigger(*this, pTrigger, pOwner, ulTag);
}

Boolean SLGameDataCLASS::AddSLObject(SLTriggerCLASS* pTrigger, SLIconCLASS* pOwner, ULONG ulTag)
{
    return AddTrigger(*this, pTrigger, pOwner, ulTag);
}

void SLGameDataCLASS::DeleteSLObject(SLTriggerCLASS* pTrigger, SLIconCLASS* pOwner, ULONG ulTag)
{
    DeleteTrigger(*this, pTrigger, pOwner, ulTag);
}

Boolean SLGameDataCLASS::AddSLObject(SLTriggerCLASS* pTrigger, SLConversationCLASS* pOwner, ULONG ulTag)
{
    return AddTrigger(*this, pTrigger, pOwner, ulTag);
}

void SLGameDataCLASS::DeleteSLObject(SLTriggerCLASS* pTrigger, SLConversationCLASS* pOwner, ULONG ulTag)
{
    DeleteTrigger(*this, pTrigger, pOwner, ulTag);
}

Boolean SLGameDataCLASS::AddSLObject(SLTriggerCLASS* pTrigger, SLInterfaceItemCLASS* pOwner, ULONG ulTag)
{
    return AddTrigger(*this, pTrigger, pOwner, ulTag);
}

void SLGameDataCLASS::DeleteSLObject(SLTriggerCLASS* pTrigger, SLInterfaceItemCLASS* pOwner, ULONG ulTag)
{
    DeleteTrigger(*this, pTrigger, pOwner, ulTag);
}

// Puts a trigger into a list the caller already has. Unlike AddSLObject it neither adds the
// trigger to the database nor makes a list.
Boolean SLGameDataCLASS::HookSLObject(SLTriggerCLASS* pTrigger, SLTriggerListCLASS* pList)
{
    if (pTrigger == nullptr || pList == nullptr)
        return FALSE;
    return pList->GetStashList().Add(pTrigger);
}

// A list left empty stays, because no owner is known here whose id could be cleared. Where an
// owner is at hand, DeleteSLObject with its tag cleans up both.
void SLGameDataCLASS::UnhookSLObject(SLTriggerCLASS* pTrigger, SLTriggerListCLASS* pList)
{
    if (pTrigger == nullptr || pList == nullptr)
        return;
    if (!qfListRemove(pList->GetStashList(), pTrigger->getID()))
        AssertFailed("pstlsTrigger->Delete(*pTriggerUnhook)", __FILE__, __LINE__);
}

// Takes out the entries and leaves the list object in the database. qfDeleteOwnedTriggerList calls
// this first and then removes the list itself; a direct caller has to do that second step.
void SLGameDataCLASS::DeleteSLObject(SLTriggerListCLASS* pList)
{
    if (pList == nullptr)
        return;
    // An entry that cannot be removed, such as one with id 0, ends the clearing, so the loop
    // cannot run forever.
    qfListClear(pList->GetStashList());
}

// Gives a list without an owner a new view point to hang on, inside a location under the node, so
// that the list can be reached again.
void SLGameDataCLASS::HookOrphanedTriggerList(SLTriggerListCLASS* pList, SLNodeCLASS* pNode)
{
    if (pList == nullptr || pNode == nullptr)
        return;
    Boolean                          bMade = FALSE;
    tPersistentRef<SLLocationCLASS>  location(m_OrphanLocation(
         pNode, "Orphaned Trigger Lists", "See ViewPoint trigger lists to find orphaned trigger lists.", &bMade));
    tPersistentRef<SLViewPointCLASS> viewPoint(SLViewPointCLASS::Create());
    // The tests run from left to right, so the add sees only objects that exist. The view point
    // must be in the database before it is named and given the list.
    if (location.m_pObject == nullptr || viewPoint.m_pObject == nullptr ||
        !AddSLObject(viewPoint.m_pObject, location.m_pObject)) {
        AssertFailed("AddSLObject(pViewPoint,pLoc)", __FILE__, __LINE__);
        return;
    }
    // The list's id goes into the name, which tells the parked lists apart, as each gets its own
    // view point.
    viewPoint->SetName(StrCLASS("Trigger List # ") + StrCLASS(ULONG(pList->getID())), this);
    // Only the id is stored: the list is neither copied nor changed, and its triggers stay in it.
    viewPoint->SetTriggerListDbId(pList->getID());
}
