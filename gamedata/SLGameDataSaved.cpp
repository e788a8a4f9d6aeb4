// The container's operations on the saved state: the game state and the
// list objects whose ids it keeps, the history's entries and photos.

#include "gamedata/SLAssetRefCLASS.h"
#include "gamedata/SLConversationHistoryCLASS.h"
#include "gamedata/SLEmailCLASS.h"
#include "gamedata/SLGameDataCLASS.h"
#include "gamedata/SLGameStateCLASS.h"
#include "gamedata/SLPDANotesCLASS.h"
#include "gamedata/SLPhotoCLASS.h"
#include "lib/persist/tPersistentRef.h"

namespace {

// The game-state field that keeps the id of each list object.
void SetStateId(SLGameStateCLASS& state, const SLConversationHistoryCLASS*, QuorID id)
{
    // The unnamed pointer is never read: its type alone picks the overload and with it the field,
    // so the templates below need no switch on the class.
    state.SetConversationHistoryDbId(id);
}
void SetStateId(SLGameStateCLASS& state, const SLPDANotesCLASS*, QuorID id)
{
    state.SetPDANotesDbId(id);
}
void SetStateId(SLGameStateCLASS& state, const SLEmailCLASS*, QuorID id)
{
    state.SetEmailDbId(id);
}
void SetStateId(SLGameStateCLASS& state, const SLEmailReadCLASS*, QuorID id)
{
    // Each e-mail list is a type of its own, so the read and pending lists cannot land in the
    // field of the plain one.
    state.SetEmailReadDbId(id);
}
void SetStateId(SLGameStateCLASS& state, const SLEmailPendingCLASS*, QuorID id)
{
    state.SetEmailPendingDbId(id);
}

// Both pointers are tested before the add, so without a state nothing enters the database. The id
// is read only after the add has succeeded, because the state must keep the id under which the
// database holds the object. A refused add leaves the state's field as it was.
template <class T>
Boolean AddStateObject(SLGameDataCLASS& gd, T* pObject, SLGameStateCLASS* pState)
{
    if (pObject == nullptr || pState == nullptr || !gd.AddToDatabase(pObject))
        return FALSE;
    SetStateId(*pState, pObject, pObject->getID());
    return TRUE;
}

// Records an object without adding it, so it should already have its database id: an id of 0 would
// store the same value that unhooking writes. An id already in the field is replaced, and the
// object it named is not deleted.
template <class T>
Boolean HookStateObject(T* pObject, SLGameStateCLASS* pState)
{
    if (pObject == nullptr || pState == nullptr)
        return FALSE;
    SetStateId(*pState, pObject, pObject->getID());
    return TRUE;
}

// Sets the field of the object's type to 0 without comparing ids, so the object passed must be the
// one the state names. The object stays in the database and can be hooked again.
template <class T>
void UnhookStateObject(T* pObject, SLGameStateCLASS* pState)
{
    if (pObject != nullptr && pState != nullptr)
        SetStateId(*pState, pObject, 0);
}

template <class T>
void DeleteStateObject(SLGameDataCLASS& gd, T* pObject, SLGameStateCLASS* pState)
{
    if (pObject == nullptr)
        return;
    // The id is cleared before the removal, so the state does not name an object that is gone.
    // Without a state the object is still removed.
    if (pState != nullptr)
        SetStateId(*pState, pObject, 0);
    gd.RemoveFromDatabase(pObject);
}

}  // namespace

Boolean SLGameDataCLASS::AddSLObject(SLGameStateCLASS* pState)
{
    return AddToDatabase(pState);
}

void SLGameDataCLASS::DeleteSLObject(SLGameStateCLASS* pState)
{
    if (pState == nullptr)
        return;
    // The history goes before the state: its id is read from the state and the nested delete
    // clears that field, so the state must still be there. The ref keeps hold of the history while
    // it is being deleted.
    tPersistentRef<SLConversationHistoryCLASS> history(pState->GetConversationHistory(this));
    if (history.m_pObject != nullptr)
        DeleteSLObject(history.m_pObject, pState);
    RemoveFromDatabase(pState);
}

Boolean SLGameDataCLASS::AddSLObject(SLConversationHistoryCLASS* pHistory, SLGameStateCLASS* pState)
{
    return AddStateObject(*this, pHistory, pState);
}

Boolean SLGameDataCLASS::HookSLObject(SLConversationHistoryCLASS* pHistory, SLGameStateCLASS* pState)
{
    return HookStateObject(pHistory, pState);
}

void SLGameDataCLASS::UnhookSLObject(SLConversationHistoryCLASS* pHistory, SLGameStateCLASS* pState)
{
    UnhookStateObject(pHistory, pState);
}

void SLGameDataCLASS::DeleteSLObject(SLConversationHistoryCLASS* pHistory, SLGameStateCLASS* pState)
{
    DeleteStateObject(*this, pHistory, pState);
}

Boolean SLGameDataCLASS::AddSLObject(SLPDANotesCLASS* pNotes, SLGameStateCLASS* pState)
{
    return AddStateObject(*this, pNotes, pState);
}

Boolean SLGameDataCLASS::HookSLObject(SLPDANotesCLASS* pNotes, SLGameStateCLASS* pState)
{
    return HookStateObject(pNotes, pState);
}

void SLGameDataCLASS::UnhookSLObject(SLPDANotesCLASS* pNotes, SLGameStateCLASS* pState)
{
    UnhookStateObject(pNotes, pState);
}

void SLGameDataCLASS::DeleteSLObject(SLPDANotesCLASS* pNotes, SLGameStateCLASS* pState)
{
    DeleteStateObject(*this, pNotes, pState);
}

Boolean SLGameDataCLASS::HookSLObject(SLAssetRefCLASS* pAssetRef, SLPDANotesCLASS* pNotes)
{
    if (pAssetRef == nullptr || pNotes == nullptr)
        return FALSE;
    // TRUE means that both pointers were given and the call was made; it tells nothing about what
    // the notes did with the reference.
    pNotes->AddAssetRef(pAssetRef);
    return TRUE;
}

// kClassID is deduced from the list's type, and the same type then picks the state's field in
// SetStateId.
template <LONG kClassID>
Boolean SLGameDataCLASS::AddSLObject(tSLEmailListCLASS<kClassID>* pList, SLGameStateCLASS* pState)
{
    return AddStateObject(*this, pList, pState);
}

template <LONG kClassID>
Boolean SLGameDataCLASS::HookSLObject(tSLEmailListCLASS<kClassID>* pList, SLGameStateCLASS* pState)
{
    return HookStateObject(pList, pState);
}

template <LONG kClassID>
void SLGameDataCLASS::UnhookSLObject(tSLEmailListCLASS<kClassID>* pList, SLGameStateCLASS* pState)
{
    UnhookStateObject(pList, pState);
}

template <LONG kClassID>
void SLGameDataCLASS::DeleteSLObject(tSLEmailListCLASS<kClassID>* pList, SLGameStateCLASS* pState)
{
    DeleteStateObject(*this, pList, pState);
}

template <LONG kClassID>
Boolean SLGameDataCLASS::HookSLObject(SLAssetRefCLASS* pAssetRef, tSLEmailListCLASS<kClassID>* pList)
{
    if (pAssetRef == nullptr || pList == nullptr)
        return FALSE;
    pList->AddAssetRef(pAssetRef);
    return TRUE;
}

// Takes the reference out of the list only; the reference object is not removed from the database
// here. TRUE does not tell whether the list held it.
template <LONG kClassID>
Boolean SLGameDataCLASS::UnhookSLObject(SLAssetRefCLASS* pAssetRef, tSLEmailListCLASS<kClassID>* pList)
{
    if (pAssetRef == nullptr || pList == nullptr)
        return FALSE;
    pList->RemoveAssetRef(pAssetRef);
    return TRUE;
}

// The template bodies stand in this source file, so other sources can link only to the instances
// made here. A further e-mail list class needs its own line below and its own SetStateId overload;
// without the line its callers fail to link.
#define SL_EMAIL_LIST_OPERATIONS(kClassID)                                                             \
    template Boolean SLGameDataCLASS::AddSLObject(tSLEmailListCLASS<kClassID>*, SLGameStateCLASS*);    \
    template Boolean SLGameDataCLASS::HookSLObject(tSLEmailListCLASS<kClassID>*, SLGameStateCLASS*);   \
    template void    SLGameDataCLASS::UnhookSLObject(tSLEmailListCLASS<kClassID>*, SLGameStateCLASS*); \
    template void    SLGameDataCLASS::DeleteSLObject(tSLEmailListCLASS<kClassID>*, SLGameStateCLASS*); \
    template Boolean SLGameDataCLASS::HookSLObject(SLAssetRefCLASS*, tSLEmailListCLASS<kClassID>*);    \
    template Boolean SLGameDataCLASS::UnhookSLObject(SLAssetRefCLASS*, tSLEmailListCLASS<kClassID>*);
SL_EMAIL_LIST_OPERATIONS(kSLEmailClass)
SL_EMAIL_LIST_OPERATIONS(kSLEmailReadClass)
SL_EMAIL_LIST_OPERATIONS(kSLEmailPendingClass)
#undef SL_EMAIL_LIST_OPERATIONS

Boolean SLGameDataCLASS::AddToHistory(const SLConvHistEntryCLASS& entry, SLConversationHistoryCLASS* pHistory)
{
    if (pHistory == nullptr)
        return FALSE;
    // The entry goes straight into the history object; no game state takes part, so the history
    // need not be hooked to one.
    pHistory->AddEntry(entry);
    return TRUE;
}

// A null history is passed over silently, as there is no result to tell the caller.
void SLGameDataCLASS::RemoveFromHistory(const SLConvHistEntryCLASS& entry, SLConversationHistoryCLASS* pHistory)
{
    if (pHistory != nullptr)
        pHistory->RemoveEntry(entry);
}

Boolean SLGameDataCLASS::AddSLObject(SLPhotoCLASS* pPhoto)
{
    // No list or state field takes the photo's id here, and the state's photo count is not changed
    // either; that goes through SetPhotoCount.
    return AddToDatabase(pPhoto);
}

void SLGameDataCLASS::DeleteSLObject(SLPhotoCLASS* pPhoto)
{
    // Again only the database is touched, so a caller that keeps a photo count has to bring it up
    // to date itself.
    RemoveFromDatabase(pPhoto);
}
