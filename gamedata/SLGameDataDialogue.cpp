// The container's operations on conversations, their lists and idea maps:
// adding and hooking them to idea maps and character views, and deleting
// them with everything they own.

#include "gamedata/SLAssetRefListCLASS.h"
#include "gamedata/SLCharViewCLASS.h"
#include "gamedata/SLConversationListCLASS.h"
#include "gamedata/SLGameDataCLASS.h"
#include "gamedata/SLIdeaMapListCLASS.h"
#include "gamedata/SLTriggerListCLASS.h"
#include "lib/core/AssertFailed.h"
#include "lib/objectdb/CQuorPtr.h"
#include "lib/persist/tPersistentRef.h"

namespace {

// Empties the list (its elements stay in the database) and removes it.
template <class List>
void RemoveEmptiedList(SLGameDataCLASS& gd, List* pList)
{
    if (pList == nullptr)
        return;
    pList->GetStashList().DeleteAll();
    gd.RemoveFromDatabase(pList);
}

}  // namespace

Boolean SLGameDataCLASS::AddSLObject(SLConversationCLASS* pConversation, SLIdeaMapCLASS* pIdeaMap)
{
    if (pConversation == nullptr || pIdeaMap == nullptr || !AddToDatabase(pConversation))
        return FALSE;
    return HookSLObject(pConversation, pIdeaMap);
}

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
    pIdeaMap->SetConversationDbId(pConversation->getID());
    return TRUE;
}

Boolean SLGameDataCLASS::HookSLObject(SLConversationCLASS* pConversation, SLConversationListCLASS* pList,
                                      ULONG ulPosition)
{
    if (pConversation == nullptr || pList == nullptr)
        return FALSE;
    return qfInsertAtPosition(pList->GetStashList(), pConversation, ulPosition);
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
    if (pConversation != nullptr && pList != nullptr)
        (void)qfRemoveFromList(pList->GetStashList(), pConversation);
}

void SLGameDataCLASS::UnhookSLObject(SLConversationListCLASS* pList, SLCharViewCLASS* pCharView)
{
    if (pList != nullptr && pCharView != nullptr)
        pCharView->SetConversationListDbId(0);
}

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

void SLGameDataCLASS::DeleteSLObject(SLConversationCLASS* pConversation)
{
    if (pConversation == nullptr)
        return;
    const CQuorPtr hold(pConversation);
    QuorID         idName = pConversation->GetNameDbId();
    DeleteObjectName(&idName);
    pConversation->SetNameDbId(0);
    for (ULONG ulTag = SLConversationCLASS::Tag_AssetRefList1; ulTag <= SLConversationCLASS::Tag_AssetRefList4;
         ++ulTag) {
        tPersistentRef<SLAssetRefListCLASS> list(pConversation->GetAssetRefList(ulTag, this));
        pConversation->SetAssetRefListDbId(0, ulTag);
        RemoveEmptiedList(*this, list.m_pObject);
    }
    tPersistentRef<SLTriggerListCLASS> triggers(pConversation->GetTriggerList(0, this));
    pConversation->SetTriggerListDbId(0);
    RemoveEmptiedList(*this, triggers.m_pObject);
    m_DeleteReferences(pConversation);
    RemoveFromDatabase(pConversation);
}

void SLGameDataCLASS::DeleteSLObject(SLConversationListCLASS* pList, SLCharViewCLASS* pCharView)
{
    if (pList == nullptr || pCharView == nullptr)
        return;
    const CQuorPtr hold(pList);
    pCharView->SetConversationListDbId(0);
    tStashList<SLConversationCLASS>& conversations = pList->GetStashList();
    if (!conversations.CreateIterator())
        return;
    while (!conversations.IsEmpty()) {
        conversations.GoFirst();
        SLConversationCLASS* pConversation = conversations.GetCurr();
        const CQuorPtr       holdConversation(pConversation);
        const Boolean        bDeleted = conversations.DeleteCurr();
        SL_ASSERT(bDeleted && "itConv.DeleteCurrToNext()");
        if (!bDeleted)
            break;
        DeleteSLObject(pConversation);
    }
    RemoveFromDatabase(pList);
}

Boolean SLGameDataCLASS::AddSLObject(SLIdeaMapCLASS* pIdeaMap, SLCharViewCLASS* pCharView)
{
    if (pIdeaMap == nullptr || pCharView == nullptr || !AddToDatabase(pIdeaMap))
        return FALSE;
    return HookSLObject(pIdeaMap, pCharView);
}

Boolean SLGameDataCLASS::HookSLObject(SLIdeaMapCLASS* pIdeaMap, SLCharViewCLASS* pCharView)
{
    if (pIdeaMap == nullptr || pCharView == nullptr)
        return FALSE;
    tPersistentRef<SLIdeaMapListCLASS> list(pCharView->GetIdeaMapList(this));
    if (list.m_pObject == nullptr) {
        list = tPersistentRef<SLIdeaMapListCLASS>(SLIdeaMapListCLASS::Create());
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
    const Boolean bDeleted = qfRemoveFromList(pList->GetStashList(), pIdeaMap);
    SL_ASSERT(bDeleted && "pstlsIdeaMap->Delete(*pIdeaMapUnhook)");
}

void SLGameDataCLASS::UnhookSLObject(SLIdeaMapCLASS* pIdeaMap, SLCharViewCLASS* pCharView)
{
    if (pIdeaMap == nullptr || pCharView == nullptr)
        return;
    tPersistentRef<SLIdeaMapListCLASS> list(pCharView->GetIdeaMapList(this));
    if (list.m_pObject == nullptr)
        return;
    UnhookSLObject(pIdeaMap, list.m_pObject);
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
    UnhookSLObject(pIdeaMap, pCharView);
    DeleteSLObject(pIdeaMap);
}

void SLGameDataCLASS::DeleteSLObject(SLIdeaMapCLASS* pIdeaMap)
{
    if (pIdeaMap == nullptr)
        return;
    const CQuorPtr                      hold(pIdeaMap);
    tPersistentRef<SLConversationCLASS> conversation(pIdeaMap->GetConversation(this));
    if (conversation.m_pObject != nullptr)
        DeleteSLObject(conversation.m_pObject, pIdeaMap);
    RemoveFromDatabase(pIdeaMap);
}

void SLGameDataCLASS::DeleteSLObject(SLIdeaMapListCLASS* pList, SLCharViewCLASS* pCharView)
{
    if (pList == nullptr || pCharView == nullptr)
        return;
    const CQuorPtr hold(pList);
    pCharView->SetIdeaMapListDbId(0);
    tStashList<SLIdeaMapCLASS>& maps = pList->GetStashList();
    if (!maps.CreateIterator())
        return;
    while (!maps.IsEmpty()) {
        maps.GoFirst();
        SLIdeaMapCLASS* pMap = maps.GetCurr();
        const CQuorPtr  holdMap(pMap);
        const Boolean   bDeleted = maps.DeleteCurr();
        SL_ASSERT(bDeleted && "itIdeaMap.DeleteCurrToNext()");
        if (!bDeleted)
            break;
        DeleteSLObject(pMap);
    }
    RemoveFromDatabase(pList);
}
