// The container's operations on interface layouts and their items.

#include "gamedata/SLAssetRefListCLASS.h"
#include "gamedata/SLGameDataCLASS.h"
#include "gamedata/SLIFaceLayoutCLASS.h"
#include "gamedata/SLTriggerListCLASS.h"
#include "lib/core/AssertFailed.h"
#include "lib/objectdb/CQuorPtr.h"
#include "lib/persist/tPersistentRef.h"

Boolean SLGameDataCLASS::AddSLObject(SLIFaceLayoutCLASS* pLayout)
{
    return AddToDatabase(pLayout);
}

Boolean SLGameDataCLASS::AddSLObject(SLInterfaceItemCLASS* pItem, SLIFaceLayoutCLASS* pLayout, ULONG ulPosition)
{
    if (pItem == nullptr || pLayout == nullptr || !AddToDatabase(pItem))
        return FALSE;
    return m_HookSLObject(pItem, pLayout, ulPosition);
}

void SLGameDataCLASS::HookSLObject(SLInterfaceItemCLASS* pItem, SLIFaceLayoutCLASS* pLayout)
{
    if (pItem != nullptr && pLayout != nullptr)
        (void)m_HookSLObject(pItem, pLayout, 0xFFFFFFFFu);
}

Boolean SLGameDataCLASS::m_HookSLObject(SLInterfaceItemCLASS* pItem, SLIFaceLayoutCLASS* pLayout, ULONG ulPosition)
{
    if (pItem == nullptr || pLayout == nullptr)
        return FALSE;
    return qfInsertAtPosition(pLayout->GetStashList(), pItem, ulPosition);
}

void SLGameDataCLASS::UnhookSLObject(SLInterfaceItemCLASS* pItem, SLIFaceLayoutCLASS* pLayout)
{
    if (pItem == nullptr || pLayout == nullptr)
        return;
    const Boolean bDeleted = qfRemoveFromList(pLayout->GetStashList(), pItem);
    SL_ASSERT(bDeleted && "pstlsIItem->Delete(*pIItemUnhook)");
}

void SLGameDataCLASS::DeleteSLObject(SLInterfaceItemCLASS* pItem, SLIFaceLayoutCLASS* pLayout)
{
    if (pItem == nullptr || pLayout == nullptr)
        return;
    const CQuorPtr hold(pItem);
    UnhookSLObject(pItem, pLayout);
    UnhookSLObject(pItem);
    RemoveFromDatabase(pItem);
}

void SLGameDataCLASS::UnhookSLObject(SLInterfaceItemCLASS* pItem)
{
    if (pItem == nullptr)
        return;
    tPersistentRef<SLAssetRefListCLASS> assets(pItem->GetAssetRefList(this));
    if (assets.m_pObject != nullptr) {
        pItem->SetAssetRefListDbId(0);
        assets->GetStashList().DeleteAll();
        RemoveFromDatabase(assets.m_pObject);
    }
    tPersistentRef<SLTriggerListCLASS> triggers(pItem->GetTriggerList(0, this));
    if (triggers.m_pObject != nullptr) {
        pItem->SetTriggerListDbId(0);
        triggers->GetStashList().DeleteAll();
        RemoveFromDatabase(triggers.m_pObject);
    }
    m_DeleteReferences(pItem);
}

void SLGameDataCLASS::DeleteSLObject(SLInterfaceItemCLASS* pItem)
{
    if (pItem == nullptr)
        return;
    const CQuorPtr hold(pItem);
    UnhookSLObject(pItem);
    RemoveFromDatabase(pItem);
}

void SLGameDataCLASS::DeleteSLObject(SLIFaceLayoutCLASS* pLayout)
{
    if (pLayout == nullptr)
        return;
    const CQuorPtr hold(pLayout);
    QuorID         idName = pLayout->GetNameDbId();
    DeleteObjectName(&idName);
    pLayout->SetNameDbId(0);
    tStashList<SLInterfaceItemCLASS>& items = pLayout->GetStashList();
    if (items.CreateIterator()) {
        while (!items.IsEmpty()) {
            items.GoFirst();
            SLInterfaceItemCLASS* pItem = items.GetCurr();
            const CQuorPtr        holdItem(pItem);
            if (!items.DeleteCurr())
                break;
            UnhookSLObject(pItem);
            RemoveFromDatabase(pItem);
        }
    }
    m_DeleteReferences(pLayout);
    DeleteActionsReferencing(pLayout);
    RemoveFromDatabase(pLayout);
}
