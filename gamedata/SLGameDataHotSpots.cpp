// The container's operations on hot spots, standard hot-spot lists and
// default hot spots, and the copying of stashes into the objects that embed
// one. A deleted standard hot spot leaves each link that used it a private
// copy.

#include "gamedata/SLCharViewCLASS.h"
#include "gamedata/SLDefaultHotSpotsCLASS.h"
#include "gamedata/SLExplorableCLASS.h"
#include "gamedata/SLGameDataWalk.h"
#include "gamedata/SLHotSpotCLASS.h"
#include "gamedata/SLHotSpotListCLASS.h"
#include "gamedata/SLInterfaceItemCLASS.h"
#include "gamedata/SLNavCLASS.h"
#include "lib/core/AssertFailed.h"

namespace {

// Expects the hot spot to be in the list and reports a failed assertion if the removal finds
// nothing.
void RemoveFromStdList(SLStdHotSpotListCLASS& list, QuorID idHotSpot)
{
    if (!qfListRemove(list.GetStashList(), idHotSpot))
        AssertFailed("pstlsHotSpot->Delete(*pHotSpotUnhook)", __FILE__, __LINE__);
}

// Default hot spots keep no slot naming a deleted hot spot.
void ClearDefaultSlots(SLGameDataCLASS& gameData, QuorID idHotSpot)
{
    // A hot spot may fill several slots, so all slots of every default-hot-spots object are
    // compared. When hot spot 5 is deleted, a slot holding 5 becomes 0 and one holding 8 stays.
    qfForEachObject<SLDefaultHotSpotsCLASS>(&gameData, kSLDefaultHotSpotsClass, [&](SLDefaultHotSpotsCLASS& defaults) {
        for (ULONG ulSlot = 0; ulSlot < SLDefaultHotSpotsCLASS::ulSLOT_COUNT; ++ulSlot)
            if (defaults.GetHotSpotDbId(ulSlot) == idHotSpot)
                defaults.SetHotSpotDbId(ulSlot, 0);
    });
}

}  // namespace

Boolean SLGameDataCLASS::AddSLObject(SLDefaultHotSpotsCLASS* pDefaults)
{
    return AddToDatabase(pDefaults);
}

Boolean SLGameDataCLASS::AddSLObject(SLHotSpotCLASS* pHotSpot)
{
    return AddToDatabase(pHotSpot);
}

Boolean SLGameDataCLASS::AddSLObject(SLStdHotSpotListCLASS* pList)
{
    return AddToDatabase(pList);
}

// The link receives the id only after the add has succeeded. An id it held before is overwritten,
// and the hot spot named by it is not deleted.
Boolean SLGameDataCLASS::AddSLObject(SLHotSpotCLASS* pHotSpot, SLNavCLASS* pNav)
{
    if (pHotSpot == nullptr || pNav == nullptr || !AddToDatabase(pHotSpot))
        return FALSE;
    pNav->SetHotSpotDbId(pHotSpot->getID());
    return TRUE;
}

Boolean SLGameDataCLASS::AddSLObject(SLHotSpotCLASS* pHotSpot, SLStdHotSpotListCLASS* pList)
{
    if (pHotSpot == nullptr || pList == nullptr || !AddToDatabase(pHotSpot))
        return FALSE;
    return HookSLObject(pHotSpot, pList);
}

Boolean SLGameDataCLASS::HookSLObject(SLHotSpotCLASS* pHotSpot, SLDefaultHotSpotsCLASS* pDefaults, ULONG ulSlot)
{
    if (pHotSpot == nullptr || pDefaults == nullptr)
        return FALSE;
    return pDefaults->SetHotSpotDbId(ulSlot, pHotSpot->getID());
}

Boolean SLGameDataCLASS::HookSLObject(SLHotSpotCLASS* pHotSpot, SLStdHotSpotListCLASS* pList)
{
    if (pHotSpot == nullptr || pList == nullptr)
        return FALSE;
    return pList->GetStashList().Add(pHotSpot);
}

Boolean SLGameDataCLASS::HookSLObject(SLHotSpotCLASS* pHotSpot, SLNavCLASS* pNav)
{
    if (pHotSpot == nullptr || pNav == nullptr)
        return FALSE;
    pNav->SetHotSpotDbId(pHotSpot->getID());
    return TRUE;
}

// The stash is handed over by content and not by id, so no hot-spot object is involved and the
// explorable does not depend on where the stash came from. Character views and interface items are
// served the same way.
Boolean SLGameDataCLASS::HookSLObject(const SLHotSpotStashCLASS& stash, SLExplorableCLASS* pExplorable)
{
    if (pExplorable == nullptr)
        return FALSE;
    pExplorable->SetHotSpotStash(stash);
    return TRUE;
}

Boolean SLGameDataCLASS::HookSLObject(const SLHotSpotStashCLASS& stash, SLCharViewCLASS* pCharView)
{
    if (pCharView == nullptr)
        return FALSE;
    pCharView->SetHotSpotStash(stash);
    return TRUE;
}

Boolean SLGameDataCLASS::HookSLObject(const SLHotSpotStashCLASS& stash, SLInterfaceItemCLASS* pItem)
{
    if (pItem == nullptr)
        return FALSE;
    pItem->SetHotSpotStash(stash);
    return TRUE;
}

// The stash argument only selects the overload. The item gets a default-constructed stash, which
// replaces its whole content and not just the cursor.
void SLGameDataCLASS::UnhookSLObject(const SLHotSpotStashCLASS& /*stash*/, SLInterfaceItemCLASS* pItem)
{
    if (pItem != nullptr)
        pItem->SetHotSpotStash(SLHotSpotStashCLASS());
}

void SLGameDataCLASS::UnhookSLObject(SLHotSpotCLASS* pHotSpot, SLStdHotSpotListCLASS* pList)
{
    if (pHotSpot == nullptr)
        return;
    // With a list given, only that list is touched; a null list stands for all standard lists in
    // the database.
    if (pList != nullptr) {
        RemoveFromStdList(*pList, pHotSpot->getID());
        return;
    }
    qfForEachObject<SLStdHotSpotListCLASS>(this, kSLStdHotSpotListClass, [&](SLStdHotSpotListCLASS& list) {
        RemoveFromStdList(list, pHotSpot->getID());
    });
}

void SLGameDataCLASS::UnhookSLObject(SLHotSpotCLASS* pHotSpot, SLDefaultHotSpotsCLASS* pDefaults, ULONG ulSlot)
{
    if (pHotSpot == nullptr)
        return;
    if (pDefaults != nullptr) {
        pDefaults->SetHotSpotDbId(ulSlot, 0);
        return;
    }
    qfForEachObject<SLDefaultHotSpotsCLASS>(this, kSLDefaultHotSpotsClass, [&](SLDefaultHotSpotsCLASS& defaults) {
        defaults.SetHotSpotDbId(ulSlot, 0);
    });
}

void SLGameDataCLASS::UnhookSLObject(SLHotSpotCLASS* pHotSpot, SLNavCLASS* pNav)
{
    if (pHotSpot != nullptr && pNav != nullptr)
        pNav->SetHotSpotDbId(0);
}

void SLGameDataCLASS::UnhookSLObject(const SLHotSpotStashCLASS& /*stash*/, SLExplorableCLASS* pExplorable)
{
    if (pExplorable != nullptr)
        pExplorable->SetHotSpotStash(SLHotSpotStashCLASS());
}

void SLGameDataCLASS::UnhookSLObject(const SLHotSpotStashCLASS& /*stash*/, SLCharViewCLASS* pCharView)
{
    if (pCharView != nullptr)
        pCharView->SetHotSpotStash(SLHotSpotStashCLASS());
}

// Empties each slot but deletes no hot spot; the objects the slots named stay in the database.
void SLGameDataCLASS::UnhookSLObject(SLDefaultHotSpotsCLASS* pDefaults)
{
    if (pDefaults == nullptr)
        return;
    for (ULONG ulSlot = 0; ulSlot < SLDefaultHotSpotsCLASS::ulSLOT_COUNT; ++ulSlot)
        pDefaults->SetHotSpotDbId(ulSlot, 0);
}

// Removes the name only. Links, lists and default slots that hold the id are left to the
// DeleteSLObject overloads, which clear them before calling this.
void SLGameDataCLASS::UnhookSLObject(SLHotSpotCLASS* pHotSpot)
{
    if (pHotSpot != nullptr)
        qfDeleteName(*this, *pHotSpot);
}

void SLGameDataCLASS::UnhookSLObject(SLStdHotSpotListCLASS* pList)
{
    // Only the entries go. The hot spots they named are not deleted, and neither are they when the
    // list itself is deleted.
    if (pList != nullptr)
        qfListClear(pList->GetStashList());
}

void SLGameDataCLASS::DeleteSLObject(SLDefaultHotSpotsCLASS* pDefaults)
{
    if (pDefaults == nullptr)
        return;
    UnhookSLObject(pDefaults);
    RemoveFromDatabase(pDefaults);
}

// For a hot spot private to one link. Only the given link is reset; the other links are not
// searched, so a hot spot shared through a standard list belongs in the overload below. A null
// link is allowed and skips the reset.
void SLGameDataCLASS::DeleteSLObject(SLHotSpotCLASS* pHotSpot, SLNavCLASS* pNav)
{
    if (pHotSpot == nullptr)
        return;
    if (pNav != nullptr)
        pNav->SetHotSpotDbId(0);
    ClearDefaultSlots(*this, pHotSpot->getID());
    UnhookSLObject(pHotSpot);
    RemoveFromDatabase(pHotSpot);
}

// Each link using the hot spot gets a copy before the original goes. If links A and B both name
// hot spot 40, they end up with two new hot spots of their own, and a link naming 41 is left
// alone. The original has to live through the walk, because its stash is the source of every copy.
void SLGameDataCLASS::DeleteSLObject(SLHotSpotCLASS* pHotSpot, SLStdHotSpotListCLASS* pList)
{
    if (pHotSpot == nullptr)
        return;
    UnhookSLObject(pHotSpot, pList);
    const QuorID idHotSpot = pHotSpot->getID();
    qfForEachObject<SLNavCLASS>(this, kSLNavClass, [&](SLNavCLASS& nav) {
        // Returning leaves only the lambda for this link; the walk goes on with the next one.
        if (nav.GetHotSpotDbId() != idHotSpot)
            return;
        // The link is reset before the copy is attempted, so if creating or adding fails it holds
        // 0 and not the id of the deleted hot spot.
        nav.SetHotSpotDbId(0);
        tPersistentRef<SLHotSpotCLASS> copy(SLHotSpotCLASS::Create());
        if (copy.m_pObject == nullptr) {
            AssertFailed("AddSLObject(pNewHotSpot,pNav)", __FILE__, __LINE__);
            return;
        }
        // Only the stash is carried over; the name of the original is not copied and is deleted
        // with it below.
        copy->GetHotSpotStash() = pHotSpot->GetHotSpotStash();
        // This overload both adds the copy to the database and writes its new id into the link.
        if (!AddSLObject(copy.m_pObject, &nav))
            AssertFailed("AddSLObject(pNewHotSpot,pNav)", __FILE__, __LINE__);
    });
    // Default slots get no copy, unlike links: a slot that named the hot spot is simply emptied.
    ClearDefaultSlots(*this, idHotSpot);
    UnhookSLObject(pHotSpot);
    RemoveFromDatabase(pHotSpot);
}

void SLGameDataCLASS::DeleteSLObject(SLStdHotSpotListCLASS* pList)
{
    if (pList == nullptr)
        return;
    // The list is emptied before it is removed, so deleting a standard list leaves its hot spots
    // in the database.
    UnhookSLObject(pList);
    RemoveFromDatabase(pList);
}
