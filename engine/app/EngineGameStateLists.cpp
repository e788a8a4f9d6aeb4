/*
 * Keeps the game state's mail, note and conversation lists by hooking asset references to list
 * objects or unhooking them. Most methods find the reference by id, get the list from the wrapped
 * state and let the game data join the two, with HookTo as the shared path for the mail lists.
 * Nothing here calls CommitDynamicDb; SaveState does that.
 */
#include "engine/app/EngineGameStateCLASS.h"

#include "gamedata/SLAssetRefCLASS.h"
#include "gamedata/SLConversationHistoryCLASS.h"
#include "gamedata/SLConversationCLASS.h"
#include "gamedata/SLEmailCLASS.h"
#include "gamedata/SLGameDataCLASS.h"
#include "gamedata/SLGameStateCLASS.h"
#include "gamedata/SLPDANotesCLASS.h"
#include "lib/persist/tPersistentRef.h"

namespace {

// Hooks the reference to the list the getter takes from the game state.
template <class GetList>
Boolean HookTo(SLGameStateCLASS* pState, SLGameDataCLASS* pGameData, SLAssetRefCLASS* pRef, GetList getList)
{
    // These tests come before getList runs, so the getters may use the state and the game data
    // without testing them again.
    if (pState == nullptr || pRef == nullptr || pGameData == nullptr)
        return FALSE;
    // Each getter returns a holder of its own list class, hence the template. The holder stays in
    // scope until the hook has been made.
    auto list = getList(*pState);
    if (list.m_pObject == nullptr)
        return FALSE;
    return pGameData->HookSLObject(pRef, list.m_pObject);
}

tPersistentRef<SLAssetRefCLASS> FindRef(QuorID id, SLGameDataCLASS* pGameData)
{
    return tPersistentRef<SLAssetRefCLASS>(FindSLObject<SLAssetRefCLASS>(kSLAssetRefClass, id, pGameData));
}

}  // namespace

Boolean EngineGameStateCLASS::AddToEmail(QuorID idEmail)
{
    // The holder must outlive the HookTo call, which receives only the raw pointer.
    auto ref = FindRef(idEmail, m_pGameData);
    return HookTo(GetState(), m_pGameData, ref.m_pObject, [this](SLGameStateCLASS& state) {
        return tPersistentRef<SLEmailCLASS>(state.GetEmail(m_pGameData));
    });
}

Boolean EngineGameStateCLASS::MarkEmailRead(QuorID idEmail)
{
    auto ref = FindRef(idEmail, m_pGameData);
    // Reading a mail only adds it to the read list. The mail list and the pending list are left as
    // they are, so a pending mail needs RemoveFromEmailPending as well.
    return HookTo(GetState(), m_pGameData, ref.m_pObject, [this](SLGameStateCLASS& state) {
        return tPersistentRef<SLEmailReadCLASS>(state.GetEmailRead(m_pGameData));
    });
}

Boolean EngineGameStateCLASS::AddPendingEmail(SLAssetRefCLASS* pAssetRef)
{
    return HookTo(GetState(), m_pGameData, pAssetRef, [this](SLGameStateCLASS& state) {
        return tPersistentRef<SLEmailPendingCLASS>(state.GetEmailPending(m_pGameData));
    });
}

Boolean EngineGameStateCLASS::AddToPDANotes(QuorID idNote)
{
    SLGameStateCLASS* pState = GetState();
    auto              ref = FindRef(idNote, m_pGameData);
    if (pState == nullptr || ref.m_pObject == nullptr || m_pGameData == nullptr)
        return FALSE;
    tPersistentRef<SLPDANotesCLASS> notes(pState->GetPDANotes(m_pGameData));
    if (notes.m_pObject == nullptr)
        return FALSE;
    // A note enabled again stays one line of its day.
    tSortedList<LONG>& ids = notes->GetStashList();
    // A note already listed answers TRUE without a second hook: with 12 and 40 in the list, adding
    // 40 changes nothing and still succeeds.
    for (SeqPos pos = ids.GetFirstPos(); pos != ids.NullPos(); pos = ids.GetNextPos(pos))
        if (QuorID(ids.GetAtPos(pos)) == idNote)
            return TRUE;
    return m_pGameData->HookSLObject(ref.m_pObject, notes.m_pObject);
}

Boolean EngineGameStateCLASS::RemoveFromEmailPending(QuorID idEmail)
{
    SLGameStateCLASS* pState = GetState();
    auto              ref = FindRef(idEmail, m_pGameData);
    if (pState == nullptr || ref.m_pObject == nullptr || m_pGameData == nullptr)
        return FALSE;
    tPersistentRef<SLEmailPendingCLASS> pending(pState->GetEmailPending(m_pGameData));
    // A missing list answers FALSE before the unhook is tried; otherwise the answer is that of the
    // unhook.
    return pending.m_pObject != nullptr && m_pGameData->UnhookSLObject(ref.m_pObject, pending.m_pObject);
}

Boolean EngineGameStateCLASS::AddToConversationHistory(const SLConversationCLASS& conversation)
{
    tPersistentRef<SLConversationHistoryCLASS> history(GetConversationHistory());
    if (history.m_pObject == nullptr || m_pGameData == nullptr)
        return FALSE;
    // No search for an earlier entry is made here; FindHistoryEntry answers whether the
    // conversation already has one.
    return m_pGameData->AddToHistory(SLConvHistEntryCLASS(conversation.getID(), 1), history.m_pObject);
}
