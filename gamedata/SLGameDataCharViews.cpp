// The container's operations on characters, character views, explorables
// and the views' lists of them: a view's list is made with its first
// element and deleted with its last; a deleted character view or explorable
// takes what it owns along.

#include "gamedata/SLAssetRefListCLASS.h"
#include "gamedata/SLCharViewCLASS.h"
#include "gamedata/SLCharViewListCLASS.h"
#include "gamedata/SLCharacterCLASS.h"
#include "gamedata/SLConversationListCLASS.h"
#include "gamedata/SLExplorableCLASS.h"
#include "gamedata/SLExplorableListCLASS.h"
#include "gamedata/SLGameDataWalk.h"
#include "gamedata/SLIdeaMapListCLASS.h"
#include "gamedata/SLPlayerCLASS.h"
#include "gamedata/SLViewCLASS.h"
#include "lib/core/AssertFailed.h"

namespace {

// The view's list of character views.
struct CharViews {
    using Item = SLCharViewCLASS;
    using List = SLCharViewListCLASS;
    // DeleteElements looks each list entry up under this class id, so it has to match Item.
    static constexpr LONG        kItemClass = kSLCharViewClass;
    // Expression text handed to AssertFailed when an element can't be taken out of its list.
    static constexpr const CHAR* kRefused = "pstlsCharInView->Delete(*pCharInViewUnhook)";
    // AddToView and DeleteFromView read a null result as "this view has no list".
    static List*                 Get(const SLViewCLASS& view, SLGameDataCLASS* pgd) { return view.GetCharViewList(pgd); }
    // An id of 0 detaches the view from its list; the list object itself is not touched here.
    static void                  Set(SLViewCLASS& view, QuorID idList) { view.SetCharViewListDbId(idList); }
};

// The view's list of explorables.
struct Explorables {
    using Item = SLExplorableCLASS;
    using List = SLExplorableListCLASS;
    static constexpr LONG        kItemClass = kSLExplorableClass;
    static constexpr const CHAR* kRefused = "pstlsExpl->Delete(*pExplUnhook)";
    static List*                 Get(const SLViewCLASS& view, SLGameDataCLASS* pgd) { return view.GetExplorableList(pgd); }
    static void                  Set(SLViewCLASS& view, QuorID idList) { view.SetExplorableListDbId(idList); }
};

// What a character view owns: its character reference, lists and trigger
// list; then its enable records and variables.
void DeleteOwned(SLGameDataCLASS& gameData, SLCharViewCLASS& charView)
{
    // Only the reference is cleared. The character stays in the database, since other character
    // views may name it too.
    charView.SetCharacterDbId(0);
    tPersistentRef<SLIdeaMapListCLASS> ideaMaps(charView.GetIdeaMapList(&gameData));
    if (ideaMaps.m_pObject != nullptr)
        gameData.DeleteSLObject(ideaMaps.m_pObject, &charView);
    // Runs whether or not a list was found, so an id that no longer resolves to an object is
    // cleared as well. The asset and conversation ids below follow the same pattern.
    charView.SetIdeaMapListDbId(0);
    tPersistentRef<SLAssetRefListCLASS> assets(
        qfFindAssetRefList(charView.GetAssetRefListDbId(), &gameData, "character view asset list id"));
    if (assets.m_pObject != nullptr)
        gameData.DeleteSLObject(assets.m_pObject, &charView);
    charView.SetAssetRefListDbId(0);
    tPersistentRef<SLConversationListCLASS> conversations(charView.GetConversationList(&gameData));
    if (conversations.m_pObject != nullptr)
        gameData.DeleteSLObject(conversations.m_pObject, &charView);
    charView.SetConversationListDbId(0);
    qfDeleteOwnedTriggerList(gameData, charView);
    gameData.m_DeleteReferences(&charView);
}

// What an explorable owns: its trigger list; then its enable records and
// variables.
void DeleteOwned(SLGameDataCLASS& gameData, SLExplorableCLASS& explorable)
{
    qfDeleteOwnedTriggerList(gameData, explorable);
    gameData.m_DeleteReferences(&explorable);
}

// Puts an element into a list without storing it in the database; the AddSLObject overloads store
// it first. K can't be deduced from the nested Item and List types, so each call has to name it,
// as in HookItem<CharViews>.
template <class K>
Boolean HookItem(typename K::Item* pItem, typename K::List* pList)
{
    if (pItem == nullptr || pList == nullptr)
        return FALSE;
    return pList->GetStashList().Add(pItem);
}

// Takes the element's id out of the list and leaves the object in the database. A null element or
// list is silently ignored, while an element that the list fails to remove raises the assertion.
template <class K>
void UnhookItem(typename K::Item* pItem, typename K::List* pList)
{
    if (pItem == nullptr || pList == nullptr)
        return;
    if (!qfListRemove(pList->GetStashList(), pItem->getID()))
        AssertFailed(K::kRefused, __FILE__, __LINE__);
}

// Deletes an element in three steps: out of the list, then what it owns, then the object itself.
// With a null list the first step does nothing and the element is still deleted. The list stays
// even when this was its last element; DeleteFromView handles that case.
template <class K>
void DeleteItem(SLGameDataCLASS& gameData, typename K::Item* pItem, typename K::List* pList)
{
    if (pItem == nullptr)
        return;
    UnhookItem<K>(pItem, pList);
    // The overload is chosen by the element's type. A further traits struct would need its own
    // DeleteOwned declared above these templates.
    DeleteOwned(gameData, *pItem);
    gameData.RemoveFromDatabase(pItem);
}

// Stores a new list and points the view at it. The view's id is written only after the database
// has accepted the list, so a failure leaves the view as it was.
template <class K>
Boolean AddListToView(SLGameDataCLASS& gameData, typename K::List* pList, SLViewCLASS* pView)
{
    if (pList == nullptr || pView == nullptr || !gameData.AddToDatabase(pList))
        return FALSE;
    K::Set(*pView, pList->getID());
    return TRUE;
}

// Stores an element and enters it in the view's list, creating that list on first use. For a view
// without a list, the first call creates one and sets its id in the view; a second call finds it
// through K::Get and only adds the element.
template <class K>
Boolean AddToView(SLGameDataCLASS& gameData, typename K::Item* pItem, SLViewCLASS* pView)
{
    if (pItem == nullptr || pView == nullptr)
        return FALSE;
    tPersistentRef<typename K::List> list(K::Get(*pView, &gameData));
    if (list.m_pObject == nullptr) {
        list = tPersistentRef<typename K::List>(K::List::Create());
        if (!AddListToView<K>(gameData, list.m_pObject, pView))
            return FALSE;
    }
    // The left side runs first, so an element the database refuses never gets an entry in the
    // list.
    return gameData.AddToDatabase(pItem) && list->GetStashList().Add(pItem);
}

// Deletes every element of the list, each with what it owns. An entry that
// names nothing is dropped.
template <class K>
void DeleteElements(SLGameDataCLASS& gameData, typename K::List& list)
{
    auto& entries = list.GetStashList();
    // Each pass takes out the first entry before anything else, which is what makes the loop end.
    // With ids 7 and 9, where 9 names nothing, 7 is removed and its object deleted, then 9 is
    // removed and reported, and the list is empty.
    while (!entries.IsEmpty()) {
        const QuorID idItem = qfListFirstId(entries);
        if (!qfListRemove(entries, idItem)) {
            AssertFailed(K::kRefused, __FILE__, __LINE__);
            // Going on would fetch the same first entry again and never finish.
            return;
        }
        tPersistentRef<typename K::Item> item(FindSLObject<typename K::Item>(K::kItemClass, idItem, &gameData));
        if (item.m_pObject == nullptr) {
            qfReportDanglingId(K::kItemClass, idItem, &gameData, "view list entry");
            continue;
        }
        DeleteOwned(gameData, *item.m_pObject);
        gameData.RemoveFromDatabase(item.m_pObject);
    }
}

// Deletes a list with all its elements. The view may be null, and then no view's id is cleared. If
// given, it must be the view that holds this list, because its id is set to 0 without a
// comparison.
template <class K>
void DeleteList(SLGameDataCLASS& gameData, typename K::List* pList, SLViewCLASS* pView)
{
    if (pList == nullptr)
        return;
    // Detached first, so the view no longer names the list while its elements are being deleted.
    if (pView != nullptr)
        K::Set(*pView, 0);
    DeleteElements<K>(gameData, *pList);
    gameData.RemoveFromDatabase(pList);
}

// Deletes an element through its view and drops the list once it is empty. From a list of two, the
// first call leaves a list of one; the second empties it, deletes it and sets the view's list id
// to 0. A view without a list leaves the element untouched.
template <class K>
void DeleteFromView(SLGameDataCLASS& gameData, typename K::Item* pItem, SLViewCLASS* pView)
{
    if (pItem == nullptr || pView == nullptr)
        return;
    tPersistentRef<typename K::List> list(K::Get(*pView, &gameData));
    if (list.m_pObject == nullptr)
        return;
    DeleteItem<K>(gameData, pItem, list.m_pObject);
    if (list->GetStashList().IsEmpty())
        DeleteList<K>(gameData, list.m_pObject, pView);
}

}  // namespace

// --- characters and the player -------------------------------------------------------

Boolean SLGameDataCLASS::AddSLObject(SLCharacterCLASS* pCharacter)
{
    return AddToDatabase(pCharacter);
}

// Points the character view at the character by id; any id it held before is overwritten.
Boolean SLGameDataCLASS::HookSLObject(SLCharacterCLASS* pCharacter, SLCharViewCLASS* pCharView)
{
    if (pCharacter == nullptr || pCharView == nullptr)
        return FALSE;
    pCharView->SetCharacterDbId(pCharacter->getID());
    return TRUE;
}

// Clears whatever character id the view holds, without checking that it is this character's.
void SLGameDataCLASS::UnhookSLObject(SLCharacterCLASS* pCharacter, SLCharViewCLASS* pCharView)
{
    if (pCharacter != nullptr && pCharView != nullptr)
        pCharView->SetCharacterDbId(0);
}

// Unlike the overload with a character view, this one detaches the character from its own name and
// references, and leaves alone the character views that name it.
void SLGameDataCLASS::UnhookSLObject(SLCharacterCLASS* pCharacter)
{
    if (pCharacter == nullptr)
        return;
    qfDeleteName(*this, *pCharacter);
    m_DeleteReferences(pCharacter);
}

// Deletes the character together with each character view that shows it. The views go first, while
// the character is still in the database, and its name, references and the object follow.
void SLGameDataCLASS::DeleteSLObject(SLCharacterCLASS* pCharacter)
{
    if (pCharacter == nullptr)
        return;
    const QuorID idCharacter = pCharacter->getID();
    qfForEachObject<SLViewCLASS>(this, kSLViewClass, [&](SLViewCLASS& view) {
        tPersistentRef<SLCharViewListCLASS> list(view.GetCharViewList(this));
        if (list.m_pObject == nullptr)
            return;
        auto& entries = list->GetStashList();
        // The index advances only past entries that stay, because a deletion moves the next entry
        // into the current place. With A, B and C, where A and B show the character, both are
        // deleted at index 0, and C is then passed over.
        for (LONG i = 0; i < LONG(entries.GetCount());) {
            tPersistentRef<SLCharViewCLASS> charView(
                FindSLObject<SLCharViewCLASS>(kSLCharViewClass, entries.GetPartRef().getIDAt(i), this));
            // This calls the overload taking the list, which keeps the list alive while entries
            // still refers to it. An entry that names no object is skipped and stays, so it also
            // keeps the list from counting as empty.
            if (charView.m_pObject != nullptr && charView->GetCharacterDbId() == idCharacter)
                DeleteSLObject(charView.m_pObject, list.m_pObject);
            else
                ++i;
        }
        // The empty list is removed only after the loop has finished with it.
        if (entries.IsEmpty())
            DeleteSLObject(list.m_pObject, &view);
    });
    UnhookSLObject(pCharacter);
    RemoveFromDatabase(pCharacter);
}

Boolean SLGameDataCLASS::AddSLObject(SLPlayerCLASS* pPlayer)
{
    return AddToDatabase(pPlayer);
}

void SLGameDataCLASS::UnhookSLObject(SLPlayerCLASS* pPlayer)
{
    if (pPlayer == nullptr)
        return;
    qfDeleteName(*this, *pPlayer);
    m_DeleteReferences(pPlayer);
}

// Name and references are removed before the player object itself. No view lists are searched, in
// contrast to deleting a character.
void SLGameDataCLASS::DeleteSLObject(SLPlayerCLASS* pPlayer)
{
    if (pPlayer == nullptr)
        return;
    UnhookSLObject(pPlayer);
    RemoveFromDatabase(pPlayer);
}

// --- character views and explorables ---------------------------------------------------

Boolean SLGameDataCLASS::AddSLObject(SLCharViewCLASS* pCharView, SLViewCLASS* pView)
{
    return AddToView<CharViews>(*this, pCharView, pView);
}

// Both pointers are tested before the database is touched, so a null list doesn't leave a stored
// character view that belongs to no list.
Boolean SLGameDataCLASS::AddSLObject(SLCharViewCLASS* pCharView, SLCharViewListCLASS* pList)
{
    return pCharView != nullptr && pList != nullptr && AddToDatabase(pCharView) && HookItem<CharViews>(pCharView, pList);
}

Boolean SLGameDataCLASS::HookSLObject(SLCharViewCLASS* pCharView, SLCharViewListCLASS* pList)
{
    return HookItem<CharViews>(pCharView, pList);
}

void SLGameDataCLASS::UnhookSLObject(SLCharViewCLASS* pCharView, SLCharViewListCLASS* pList)
{
    UnhookItem<CharViews>(pCharView, pList);
}

// May delete the view's list too, so a list pointer the caller holds can be stale afterwards. The
// overload taking a list leaves the list in place.
void SLGameDataCLASS::DeleteSLObject(SLCharViewCLASS* pCharView, SLViewCLASS* pView)
{
    DeleteFromView<CharViews>(*this, pCharView, pView);
}

void SLGameDataCLASS::DeleteSLObject(SLCharViewCLASS* pCharView, SLCharViewListCLASS* pList)
{
    DeleteItem<CharViews>(*this, pCharView, pList);
}

Boolean SLGameDataCLASS::AddSLObject(SLCharViewListCLASS* pList, SLViewCLASS* pView)
{
    return AddListToView<CharViews>(*this, pList, pView);
}

// For a list that is already stored: only the view's id changes. A list the view named before is
// neither deleted nor emptied.
Boolean SLGameDataCLASS::HookSLObject(SLCharViewListCLASS* pList, SLViewCLASS* pView)
{
    if (pList == nullptr || pView == nullptr)
        return FALSE;
    CharViews::Set(*pView, pList->getID());
    return TRUE;
}

// The list and its elements remain in the database, so the list can be hooked again;
// DeleteSLObject removes them.
void SLGameDataCLASS::UnhookSLObject(SLCharViewListCLASS* pList, SLViewCLASS* pView)
{
    if (pList != nullptr && pView != nullptr)
        CharViews::Set(*pView, 0);
}

void SLGameDataCLASS::DeleteSLObject(SLCharViewListCLASS* pList, SLViewCLASS* pView)
{
    DeleteList<CharViews>(*this, pList, pView);
}

Boolean SLGameDataCLASS::AddSLObject(SLExplorableCLASS* pExplorable, SLViewCLASS* pView)
{
    return AddToView<Explorables>(*this, pExplorable, pView);
}

// Fails without storing anything if either pointer is null; otherwise the explorable is stored
// first and then entered in the list.
Boolean SLGameDataCLASS::AddSLObject(SLExplorableCLASS* pExplorable, SLExplorableListCLASS* pList)
{
    return pExplorable != nullptr && pList != nullptr && AddToDatabase(pExplorable) && HookItem<Explorables>(pExplorable, pList);
}

Boolean SLGameDataCLASS::HookSLObject(SLExplorableCLASS* pExplorable, SLExplorableListCLASS* pList)
{
    return HookItem<Explorables>(pExplorable, pList);
}

void SLGameDataCLASS::UnhookSLObject(SLExplorableCLASS* pExplorable, SLExplorableListCLASS* pList)
{
    UnhookItem<Explorables>(pExplorable, pList);
}

// As with character views, removing the last explorable also deletes the list and clears the
// view's id.
void SLGameDataCLASS::DeleteSLObject(SLExplorableCLASS* pExplorable, SLViewCLASS* pView)
{
    DeleteFromView<Explorables>(*this, pExplorable, pView);
}

// The list survives even when this empties it, so a caller that wants it gone deletes it
// separately.
void SLGameDataCLASS::DeleteSLObject(SLExplorableCLASS* pExplorable, SLExplorableListCLASS* pList)
{
    DeleteItem<Explorables>(*this, pExplorable, pList);
}

Boolean SLGameDataCLASS::AddSLObject(SLExplorableListCLASS* pList, SLViewCLASS* pView)
{
    return AddListToView<Explorables>(*this, pList, pView);
}

// Expects a list that is already in the database, since nothing is stored here.
Boolean SLGameDataCLASS::HookSLObject(SLExplorableListCLASS* pList, SLViewCLASS* pView)
{
    if (pList == nullptr || pView == nullptr)
        return FALSE;
    Explorables::Set(*pView, pList->getID());
    return TRUE;
}

void SLGameDataCLASS::UnhookSLObject(SLExplorableListCLASS* pList, SLViewCLASS* pView)
{
    if (pList != nullptr && pView != nullptr)
        Explorables::Set(*pView, 0);
}

// Takes the explorables in the list along, each with its trigger list and references.
void SLGameDataCLASS::DeleteSLObject(SLExplorableListCLASS* pList, SLViewCLASS* pView)
{
    DeleteList<Explorables>(*this, pList, pView);
}
