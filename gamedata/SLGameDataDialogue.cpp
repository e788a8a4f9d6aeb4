// The container's operations on conversations, their lists and idea maps:
// adding and hooking them to idea maps and character views, and deleting
// them with everything they own.

#include "gamedata/SLAssetRefListCLASS.h"
#include "gamedata/SLCharViewCLASS.h"
#include "gamedata/SLConversationListCLASS.h"
#include "gamedata/SLGameDataCLASS.h"
#include "gamedata/SLGameDataWalk.h"
#include "gamedata/SLIdeaMapListCLASS.h"
#include "lib/core/AssertFailed.h"
#include "lib/objectdb/CQuorPtr.h"
#include "lib/persist/tPersistentRef.h"

namespace {

// A position from the callers (all ones appends) as a list index.
LONG ListIndex(ULONG ulPosition)
{
    // Positions up to 0x7FFFFFFF fit a LONG and pass unchanged, so 3 stays 3. Anything above
    // becomes -1, the append index: 0xFFFFFFFF gives -1, and so does 0x80000000.
    return ulPosition > ULONG(0x7FFFFFFF) ? -1 : LONG(ulPosition);
}

// Takes every entry out of the list from the first and deletes the object
// it names (an entry naming nothing is only taken out); then removes the
// list.
template <class T, class List>
void DeleteListAndEntries(SLGameDataCLASS& gd, List& list, LONG classID, const CHAR* pszAssertion)
{
    // The hold lasts to the end of the function, so it spans the nested deletions and the final
    // removal of the list.
    const CQuorPtr hold(&list);
    while (!list.GetStashList().IsEmpty()) {
        // The entry leaves the list before its object is deleted, so the list does not name a
        // deleted object in between. With entries 7 and 9, the first pass removes and deletes 7,
        // the second 9, and the empty list ends the loop.
        const QuorID  id = qfListFirstId(list.GetStashList());
        const Boolean bRemoved = qfListRemove(list.GetStashList(), id);
        // The removal is done outside the macro and only its result is tested there. The text is a
        // non-null literal from the caller, so it never changes the condition.
        SL_ASSERT(bRemoved && pszAssertion);
        // Without this exit a failed removal would leave the same first id in place and the loop
        // would run forever.
        if (!bRemoved)
            break;
        tPersistentRef<T> entry(FindSLObject<T>(classID, id, &gd));
        // The type T picks the overload: a conversation takes its asset lists and triggers along,
        // an idea map its conversation.
        if (entry.m_pObject != nullptr)
            gd.DeleteSLObject(entry.m_pObject);
    }
    gd.RemoveFromDatabase(&list);
}

}  // namespace

Boolean SLGameDataCLASS::AddSLObject(SLConversationCLASS* pConversation, SLIdeaMapCLASS* pIdeaMap)
{
    // The conversation enters the database before the hook stores its id in the map, so the map
    // never gets the id of an object whose add failed.
    if (pConversation == nullptr || pIdeaMap == nullptr || !AddToDatabase(pConversation))
        return FALSE;
    return HookSLObject(pConversation, pIdeaMap);
}

// FALSE can come from a null argument, a failed add or a failed insertion into the list; the
// caller cannot tell them apart by the result.
Boolean SLGameDataCLASS::AddSLObject(SLConversationCLASS* pConversation, SLConversationListCLASS* pList,
                                     ULONG ulPosition)
{
    if (pConversation == nullptr || pList == nullptr || !AddToDatabase(pConversation))
        return FALSE;
    return HookSLObject(pConversation, pList, ulPosition);
}

Boolean SLGameDataCLASS::AddSLObject(SLConversationListCLASS* pList, SLCharViewCLASS* pCharView)
{
    if (pList == nullptr || pCharView == nullptr || !AddToDatabase(pList))
        return FALSE;
    return HookSLObject(pList, pCharView);
}

Boolean SLGameDataCLASS::HookSLObject(SLConversationCLASS* pConversation, SLIdeaMapCLASS* pIdeaMap)
{
    if (pConversation == nullptr || pIdeaMap == nullptr)
        return FALSE;
    // The id simply replaces the one the map held before; a conversation named by the old id is
    // not deleted here.
    pIdeaMap->SetConversationDbId(pConversation->getID());
    return TRUE;
}

Boolean SLGameDataCLASS::HookSLObject(SLConversationCLASS* pConversation, SLConversationListCLASS* pList,
                                      ULONG ulPosition)
{
    if (pConversation == nullptr || pList == nullptr)
        return FALSE;
    return qfListInsert(pList->GetStashList(), pConversation, ListIndex(ulPosition));
}

Boolean SLGameDataCLASS::HookSLObject(SLConversationListCLASS* pList, SLCharViewCLASS* pCharView)
{
    if (pList == nullptr || pCharView == nullptr)
        return FALSE;
    pCharView->SetConversationListDbId(pList->getID());
    return TRUE;
}

void SLGameDataCLASS::UnhookSLObject(SLConversationCLASS* pConversation, SLIdeaMapCLASS* pIdeaMap)
{
    if (pConversation != nullptr && pIdeaMap != nullptr)
        pIdeaMap->SetConversationDbId(0);
}

void SLGameDataCLASS::UnhookSLObject(SLConversationCLASS* pConversation, SLConversationListCLASS* pList)
{
    // The result is dropped on purpose: a conversation that is not in the list is no error here,
    // whereas the idea-map counterpart asserts.
    if (pConversation != nullptr && pList != nullptr)
        (void)qfListRemove(pList->GetStashList(), pConversation->getID());
}

void SLGameDataCLASS::UnhookSLObject(SLConversationListCLASS* pList, SLCharViewCLASS* pCharView)
{
    if (pList != nullptr && pCharView != nullptr)
        pCharView->SetConversationListDbId(0);
}

// The map's link is set to 0 first, so the map does not name the conversation while its parts are
// being taken down.
void SLGameDataCLASS::DeleteSLObject(SLConversationCLASS* pConversation, SLIdeaMapCLASS* pIdeaMap)
{
    if (pConversation == nullptr || pIdeaMap == nullptr)
        return;
    pIdeaMap->SetConversationDbId(0);
    DeleteSLObject(pConversation);
}

void SLGameDataCLASS::DeleteSLObject(SLConversationCLASS* pConversation, SLConversationListCLASS* pList)
{
    if (pConversation == nullptr || pList == nullptr)
        return;
    UnhookSLObject(pConversation, pList);
    DeleteSLObject(pConversation);
}

// Deletes the conversation with its name, its four asset lists and its triggers. It does not look
// for idea maps or conversation lists that name it; the overloads with a holder cut that link
// before calling this one.
void SLGameDataCLASS::DeleteSLObject(SLConversationCLASS* pConversation)
{
    if (pConversation == nullptr)
        return;
    const CQuorPtr hold(pConversation);
    qfDeleteName(*this, *pConversation);
    // The loop counts through the tags, so Tag_AssetRefList1 to Tag_AssetRefList4 have to stay
    // consecutive and in ascending order.
    for (ULONG ulTag = SLConversationCLASS::Tag_AssetRefList1; ulTag <= SLConversationCLASS::Tag_AssetRefList4;
         ++ulTag) {
        // The list is fetched before its id is set to 0, because afterwards the conversation could
        // no longer lead to it.
        tPersistentRef<SLAssetRefListCLASS> list(pConversation->GetAssetRefList(ulTag, this));
        pConversation->SetAssetRefListDbId(0, ulTag);
        DeleteSLObject(list.m_pObject);
    }
    qfDeleteOwnedTriggerList(*this, *pConversation);
    m_DeleteReferences(pConversation);
    RemoveFromDatabase(pConversation);
}

void SLGameDataCLASS::DeleteSLObject(SLConversationListCLASS* pList, SLCharViewCLASS* pCharView)
{
    if (pList == nullptr || pCharView == nullptr)
        return;
    // The view lets go of the list before the entries are deleted, so it never points at a list
    // that is half emptied or gone.
    pCharView->SetConversationListDbId(0);
    DeleteListAndEntries<SLConversationCLASS>(*this, *pList, kSLConversationClass, "itConv.DeleteCurrToNext()");
}

Boolean SLGameDataCLASS::AddSLObject(SLIdeaMapCLASS* pIdeaMap, SLCharViewCLASS* pCharView)
{
    if (pIdeaMap == nullptr || pCharView == nullptr || !AddToDatabase(pIdeaMap))
        return FALSE;
    return HookSLObject(pIdeaMap, pCharView);
}

// Creates the view's idea-map list on demand: the first map hooked to a view without a list brings
// one into being, and later maps join it. UnhookSLObject for the same pair removes the list again
// when it runs empty.
Boolean SLGameDataCLASS::HookSLObject(SLIdeaMapCLASS* pIdeaMap, SLCharViewCLASS* pCharView)
{
    if (pIdeaMap == nullptr || pCharView == nullptr)
        return FALSE;
    tPersistentRef<SLIdeaMapListCLASS> list(pCharView->GetIdeaMapList(this));
    if (list.m_pObject == nullptr) {
        list = SLIdeaMapListCLASS::Create();
        // The new list has to be in the database before the view stores its id; if creation or
        // adding fails, the view keeps its old value.
        if (list.m_pObject == nullptr || !AddToDatabase(list.m_pObject))
            return FALSE;
        pCharView->SetIdeaMapListDbId(list->getID());
    }
    return list->GetStashList().Add(pIdeaMap);
}

Boolean SLGameDataCLASS::AddSLObject(SLIdeaMapListCLASS* pList, SLCharViewCLASS* pCharView)
{
    if (pList == nullptr || pCharView == nullptr || !AddToDatabase(pList))
        return FALSE;
    return HookSLObject(pList, pCharView);
}

Boolean SLGameDataCLASS::HookSLObject(SLIdeaMapListCLASS* pList, SLCharViewCLASS* pCharView)
{
    if (pList == nullptr || pCharView == nullptr)
        return FALSE;
    pCharView->SetIdeaMapListDbId(pList->getID());
    return TRUE;
}

Boolean SLGameDataCLASS::HookSLObject(SLIdeaMapCLASS* pIdeaMap, SLIdeaMapListCLASS* pList)
{
    if (pIdeaMap == nullptr || pList == nullptr)
        return FALSE;
    return pList->GetStashList().Add(pIdeaMap);
}

void SLGameDataCLASS::UnhookSLObject(SLIdeaMapCLASS* pIdeaMap, SLIdeaMapListCLASS* pList)
{
    if (pIdeaMap == nullptr || pList == nullptr)
        return;
    // The removal stays outside the assertion, which expects the map to be in the list; callers
    // should pass the list that really holds it.
    const Boolean bRemoved = qfListRemove(pList->GetStashList(), pIdeaMap->getID());
    SL_ASSERT(bRemoved && "pstlsIdeaMap->Delete(*pIdeaMapUnhook)");
}

void SLGameDataCLASS::UnhookSLObject(SLIdeaMapCLASS* pIdeaMap, SLCharViewCLASS* pCharView)
{
    if (pIdeaMap == nullptr || pCharView == nullptr)
        return;
    tPersistentRef<SLIdeaMapListCLASS> list(pCharView->GetIdeaMapList(this));
    if (list.m_pObject == nullptr)
        return;
    UnhookSLObject(pIdeaMap, list.m_pObject);
    // With two maps in the list, unhooking one leaves the list in place; unhooking the other
    // empties it, so the view's id goes to 0 and the list leaves the database.
    if (list->GetStashList().IsEmpty()) {
        pCharView->SetIdeaMapListDbId(0);
        RemoveFromDatabase(list.m_pObject);
    }
}

void SLGameDataCLASS::UnhookSLObject(SLIdeaMapListCLASS* pList, SLCharViewCLASS* pCharView)
{
    if (pList != nullptr && pCharView != nullptr)
        pCharView->SetIdeaMapListDbId(0);
}

void SLGameDataCLASS::DeleteSLObject(SLIdeaMapCLASS* pIdeaMap, SLCharViewCLASS* pCharView)
{
    if (pIdeaMap == nullptr || pCharView == nullptr)
        return;
    // Unhooking comes first because it needs the map's id to find the entry in the list. It may
    // also remove the view's list if this was the last map.
    UnhookSLObject(pIdeaMap, pCharView);
    DeleteSLObject(pIdeaMap);
}

void SLGameDataCLASS::DeleteSLObject(SLIdeaMapCLASS* pIdeaMap)
{
    if (pIdeaMap == nullptr)
        return;
    const CQuorPtr                      hold(pIdeaMap);
    tPersistentRef<SLConversationCLASS> conversation(pIdeaMap->GetConversation(this));
    // The conversation belongs to the map and goes with it. The overload with the map is used
    // because it also clears the map's link.
    if (conversation.m_pObject != nullptr)
        DeleteSLObject(conversation.m_pObject, pIdeaMap);
    m_DeleteReferences(pIdeaMap);
    RemoveFromDatabase(pIdeaMap);
}

void SLGameDataCLASS::DeleteSLObject(SLIdeaMapListCLASS* pList, SLCharViewCLASS* pCharView)
{
    if (pList == nullptr || pCharView == nullptr)
        return;
    // The link is cleared before the list is worked off. Each map in it is then deleted by the
    // overload above, which takes the map's conversation along.
    pCharView->SetIdeaMapListDbId(0);
    DeleteListAndEntries<SLIdeaMapCLASS>(*this, *pList, kSLIdeaMapClass, "itIdeaMap.DeleteCurrToNext()");
}
