/*
 * Goes through a character view's conversation list, either to find one that is enabled or to fill
 * the stock reply slots from the first. Lists are held by reference for the length of the call and
 * read by id, and objects are loaded only where their contents are needed.
 */
#include "gamedata/SLStockReplies.h"

#include "gamedata/SLAssetRefListCLASS.h"
#include "gamedata/SLCharViewCLASS.h"
#include "gamedata/SLConversationListCLASS.h"
#include "lib/core/AssetFormatCLASS.h"
#include "lib/persist/tPersistentRef.h"

Boolean qfHasEnabledConversation(const SLCharViewCLASS* pCharView, const SLEnableStateINTF& enabled,
                                 SLGameDataCLASS* pgd)
{
    if (pCharView == nullptr)
        return FALSE;
    tPersistentRef<SLConversationListCLASS> list(pCharView->GetConversationList(pgd));
    if (list.m_pObject == nullptr)
        return FALSE;
    CQuorPartRef& ids = list->GetStashList().GetPartRef();
    const LONG    lCount = ids.getListCount();
    // Only ids are passed on, so no conversation is loaded, and the first enabled one ends the
    // search.
    for (LONG i = 0; i < lCount; ++i)
        if (enabled.IsEnabled(SLEnableStateINTF::lKIND_CONVERSATION, ids.getIDAt(i)))
            return TRUE;
    return FALSE;
}

void qfSetupStockReplies(SLStockRepliesINTF& replies, const SLCharViewCLASS* pCharView,
                         const SLEnableStateINTF& enabled, SLGameDataCLASS* pgd)
{
    if (pCharView == nullptr)
        return;
    tPersistentRef<SLConversationListCLASS> list(pCharView->GetConversationList(pgd));
    if (list.m_pObject == nullptr || list->GetStashList().GetPartRef().getListCount() <= 0)
        return;
    const QuorID                        idFirst = list->GetStashList().GetPartRef().getIDAt(0);
    tPersistentRef<SLConversationCLASS> first(
        FindSLObject<SLConversationCLASS>(kSLConversationClass, idFirst, qfGameDataOr(pgd)));
    // On this return, as on the two above, the flag and the slots keep what they held; nothing is
    // cleared.
    if (first.m_pObject == nullptr ||
        enabled.IsEnabled(SLEnableStateINTF::lKIND_CONVERSATION, first->getID()) ||
        first->GetAssetRefList1DbId() != 0)
        return;
    // Set before the fourth list is looked up, so without that list the flag is TRUE while no slot
    // is written, not even 7 and 8.
    replies.SetHasStockReplies(TRUE);
    tPersistentRef<SLAssetRefListCLASS> stock(first->GetAssetRefList(SLConversationCLASS::Tag_AssetRefList4, pgd));
    if (stock.m_pObject == nullptr)
        return;
    CQuorPartRef& ids = stock->GetStashList().GetPartRef();
    const LONG    lCount = ids.getListCount();
    // The slot number is the list position, so a skipped entry leaves a gap: with a Text asset at
    // 1, entries 0 and 2 still go to slots 0 and 2. Entries from position 7 on are ignored.
    for (LONG i = 0; i < lCount && ULONG(i) < SLStockRepliesINTF::ulLIST_SLOTS; ++i) {
        tPersistentRef<SLAssetRefCLASS> asset(
            FindSLObject<SLAssetRefCLASS>(kSLAssetRefClass, ids.getIDAt(i), qfGameDataOr(pgd)));
        if (asset.m_pObject != nullptr && asset->GetType() != AssetFormatCLASS::AType_Text)
            replies.SetReplySlot(ULONG(i), asset.m_pObject);
    }
    const QuorID aidFixed[] = {SLStockRepliesINTF::idFIXED_REPLY_1, SLStockRepliesINTF::idFIXED_REPLY_2};
    for (ULONG i = 0; i < 2; ++i) {
        tPersistentRef<SLAssetRefCLASS> asset(
            FindSLObject<SLAssetRefCLASS>(kSLAssetRefClass, aidFixed[i], qfGameDataOr(pgd)));
        // The slots are 7 + 0 and 7 + 1. Unlike in the loop above, an asset that is not found is
        // passed on as null and empties its slot.
        replies.SetReplySlot(SLStockRepliesINTF::ulLIST_SLOTS + i, asset.m_pObject);
    }
}
