// The container's operations on interface layouts and their items.

#include "gamedata/SLActionRefListCLASS.h"
#include "gamedata/SLAssetRefListCLASS.h"
#include "gamedata/SLGameDataCLASS.h"
#include "gamedata/SLGameDataWalk.h"
#include "gamedata/SLIFaceLayoutCLASS.h"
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
    // All ones as the position appends the item at the end of the layout.
    if (pItem != nullptr && pLayout != nullptr)
        (void)m_HookSLObject(pItem, pLayout, 0xFFFFFFFFu);
}

Boolean SLGameDataCLASS::m_HookSLObject(SLInterfaceItemCLASS* pItem, SLIFaceLayoutCLASS* pLayout, ULONG ulPosition)
{
    if (pItem == nullptr || pLayout == nullptr)
        return FALSE;
    // A position above 0x7FFFFFFF does not fit a LONG and becomes -1, which appends; 0 to
    // 0x7FFFFFFF pass as they are.
    return qfListInsert(pLayout->GetStashList(), pItem, ulPosition > ULONG(0x7FFFFFFF) ? -1 : LONG(ulPosition));
}

void SLGameDataCLASS::UnhookSLObject(SLInterfaceItemCLASS* pItem, SLIFaceLayoutCLASS* pLayout)
{
    if (pItem == nullptr || pLayout == nullptr)
        return;
    const Boolean bRemoved = qfListRemove(pLayout->GetStashList(), pItem->getID());
    SL_ASSERT(bRemoved && "pstlsIItem->Delete(*pIItemUnhook)");
}

void SLGameDataCLASS::DeleteSLObject(SLInterfaceItemCLASS* pItem, SLIFaceLayoutCLASS* pLayout)
{
    if (pItem == nullptr || pLayout == nullptr)
        return;
    const CQuorPtr hold(pItem);
    // The item is first taken out of the layout, then stripped of its own parts, and leaves the
    // database last, since the earlier steps still use the object.
    UnhookSLObject(pItem, pLayout);
    UnhookSLObject(pItem);
    RemoveFromDatabase(pItem);
}

void SLGameDataCLASS::UnhookSLObject(SLInterfaceItemCLASS* pItem)
{
    if (pItem == nullptr)
        return;
    // The list is fetched while the item still has its id; the id is then cleared so that the item
    // does not name a list being deleted.
    tPersistentRef<SLAssetRefListCLASS> assets(pItem->GetAssetRefList(this));
    pItem->SetAssetRefListDbId(0);
    DeleteSLObject(assets.m_pObject);
    qfDeleteOwnedTriggerList(*this, *pItem);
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
    // The actions that refer to the layout are collected while it still exists. A caller that
    // already has them uses the overload taking the list.
    SLActionRefListCLASS actions;
    (void)FindActionsReferencing(pLayout, actions);
    DeleteSLObject(pLayout, actions);
}

void SLGameDataCLASS::DeleteSLObject(SLIFaceLayoutCLASS* pLayout, SLActionRefListCLASS& actions)
{
    if (pLayout == nullptr)
        return;
    const CQuorPtr hold(pLayout);
    DeleteIFaceLayoutParts(pLayout, actions);
    RemoveFromDatabase(pLayout);
}

// Takes down everything belonging to the layout but leaves the layout itself in the database;
// DeleteSLObject adds that last step.
void SLGameDataCLASS::DeleteIFaceLayoutParts(SLIFaceLayoutCLASS* pLayout, SLActionRefListCLASS& actions)
{
    if (pLayout == nullptr)
        return;
    const CQuorPtr hold(pLayout);
    qfDeleteName(*this, *pLayout);
    tStashList<SLInterfaceItemCLASS>& items = pLayout->GetStashList();
    while (!items.IsEmpty()) {
        const QuorID idItem = qfListFirstId(items);
        // Each pass must shorten the list, so a failed removal ends the loop instead of meeting
        // the same id again.
        if (!qfListRemove(items, idItem))
            break;
        tPersistentRef<SLInterfaceItemCLASS> item(
            FindSLObject<SLInterfaceItemCLASS>(kSLInterfaceItemClass, idItem, this));
        // An entry whose object cannot be found has already left the list, and nothing more is
        // needed.
        if (item.m_pObject == nullptr)
            continue;
        // The item is already out of the layout, so the overload that takes the layout would fail
        // its assertion here.
        UnhookSLObject(item.m_pObject);
        RemoveFromDatabase(item.m_pObject);
    }
    m_DeleteReferences(pLayout);
    DeleteActions(actions);
}
