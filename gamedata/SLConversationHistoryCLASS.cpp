/*
 * Keeps the heard conversations sorted by id and mirrors their ids in the stored block. AddEntry
 * and RemoveEntry change the list first and refresh the block afterwards, so the two stay in step.
 * FindEntry gives access to the list's own entry; a play count changed through it needs no
 * refresh, because the block holds ids alone.
 */
#include "gamedata/SLConversationHistoryCLASS.h"

#include "gamedata/GameDataRegistry.h"
#include "gamedata/SLConversationCLASS.h"
#include "lib/core/AssertFailed.h"

void SLConvHistEntryCLASS::AddPlay()
{
    // Tested before the increment because the count is a BYTE: 255 plus one would wrap to 0.
    if (m_byPlayCount < byMAX_PLAY_COUNT)
        ++m_byPlayCount;
}

SLConversationHistoryCLASS::SLConversationHistoryCLASS()
{
    // Entries are changed in place through FindEntry.
    m_ids = tSortedList<SLConvHistEntryCLASS>(TRUE, Sort_OrderAscending);
}

SLConversationHistoryCLASS* SLConversationHistoryCLASS::Create()
{
    return SLNewObject<SLConversationHistoryCLASS>();
}

void SLConversationHistoryCLASS::AddEntry(const SLConvHistEntryCLASS& entry)
{
    GetStashList().Add(entry);
    UpdateStore();
}

void SLConversationHistoryCLASS::RemoveEntry(const SLConvHistEntryCLASS& entry)
{
    GetStashList().Delete(entry);
    UpdateStore();
}

SLConvHistEntryCLASS* SLConversationHistoryCLASS::FindEntry(const SLConversationCLASS* pConversation)
{
    if (pConversation == nullptr)
        return nullptr;
    tSortedList<SLConvHistEntryCLASS>& entries = GetStashList();
    // Entries compare by id alone, so the count of 1 in this search key has no effect on the
    // result.
    const SeqPos                       pos = entries.GetPos(SLConvHistEntryCLASS(pConversation->getID(), 1));
    return pos == entries.NullPos() ? nullptr : &entries.GetAtPosRef(pos);
}

Boolean SLConversationHistoryCLASS::IsInHistory(const SLConversationCLASS* pConversation)
{
    return FindEntry(pConversation) != nullptr;
}

Boolean SLConversationHistoryCLASS::Test()
{
    SLConversationHistoryCLASS* pHistory = Create();
    if (pHistory == nullptr)
        return FALSE;
    for (const QuorID id : {QuorID(30), QuorID(10), QuorID(20)})
        pHistory->AddEntry(SLConvHistEntryCLASS(id, 1));
    const BYTE* pBytes = pHistory->GetStoreBytes();
    // Three ids of 4 bytes make 12. Added as 30, 10, 20 they are stored ascending, low byte first,
    // so bytes 0, 4 and 8 hold 10, 20 and 30.
    SL_ASSERT(pHistory->GetStoreSize() == 12 && pBytes != nullptr && pBytes[0] == 10 && pBytes[4] == 20 &&
              pBytes[8] == 30);
    SLConvHistEntryCLASS entry(10, 254);
    entry.AddPlay();
    entry.AddPlay();
    SL_ASSERT(entry.GetPlayCount() == SLConvHistEntryCLASS::byMAX_PLAY_COUNT);
    pHistory->release();
    return TRUE;
}
