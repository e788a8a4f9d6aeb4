// The container's operations on cursors, default cursors and icons: a
// cursor hooked into each kind of holder (default-cursor slots, hot-spot
// stashes, icon fields) and cleared from them, idea icons in idea maps, and
// the deletions that clear every reference first.

#include "gamedata/SLAssetRefListCLASS.h"
#include "gamedata/SLCharViewCLASS.h"
#include "gamedata/SLCursorCLASS.h"
#include "gamedata/SLDefaultCursorsCLASS.h"
#include "gamedata/SLExplorableCLASS.h"
#include "gamedata/SLGameDataWalk.h"
#include "gamedata/SLHotSpotCLASS.h"
#include "gamedata/SLIconCLASS.h"
#include "gamedata/SLIdeaMapCLASS.h"
#include "gamedata/SLInterfaceItemCLASS.h"

namespace {

// The object walk takes one class id at a time, so a search over icons has to run once for each
// entry here. An icon class left out of the table would keep the id of a cursor that has been
// deleted.
constexpr LONG kIconClasses[] = {kSLActionIconClass, kSLEmotionIconClass, kSLEvidenceIconClass, kSLIdeaIconClass,
                                 kSLInventoryClass};

// The icon's cursor field of the tag: 104, any other tag meaning 107.
QuorID IconCursorId(const SLIconCLASS& icon, ULONG ulTag)
{
    // An unknown tag is not refused here but falls through to the second field, so a tag from a
    // caller has to be checked before it gets this far, as HookSLObject does.
    return ulTag == SLIconCLASS::Tag_IconRolloverCursorId ? icon.GetIconRolloverCursorDbId()
                                                          : icon.GetRolloverCursorDbId();
}
void SetIconCursorId(SLIconCLASS& icon, ULONG ulTag, QuorID idCursor)
{
    if (ulTag == SLIconCLASS::Tag_IconRolloverCursorId)
        icon.SetIconRolloverCursorDbId(idCursor);
    else
        icon.SetRolloverCursorDbId(idCursor);
}

// Clears the stash cursor of the owner, or of every owner of the class
// whose stash names the cursor.
template <class Owner>
void ClearStashCursor(SLGameDataCLASS& gameData, const SLCursorCLASS& cursor, Owner* pOwner, LONG classID)
{
    // A given owner is cleared outright, without comparing its stash with the cursor. Only the
    // walk below compares ids, so that owners showing another cursor keep it.
    if (pOwner != nullptr) {
        pOwner->GetHotSpotStash().SetCursorDbId(0, pOwner);
        return;
    }
    // The owner is passed to SetCursorDbId along with the id because the stash is embedded in it
    // and is no database object of its own.
    qfForEachObject<Owner>(&gameData, classID, [&](Owner& owner) {
        if (owner.GetHotSpotStash().GetCursorDbId() == cursor.getID())
            owner.GetHotSpotStash().SetCursorDbId(0, &owner);
    });
}

// The list of the icon's tag, deleted with the icon.
void DeleteIconList(SLGameDataCLASS& gameData, SLIconCLASS& icon, QuorID idList, ULONG ulTag,
                    void (SLIconCLASS::*pfnSetId)(QuorID))
{
    // Three cases: a list that is found is deleted through the overload that knows the icon and
    // tag; a nonzero id that finds no list is only reset to 0 through the setter; an id of 0 needs
    // nothing.
    tPersistentRef<SLAssetRefListCLASS> list(qfFindAssetRefList(idList, &gameData, "icon asset list id"));
    if (list.m_pObject != nullptr)
        gameData.DeleteSLObject(list.m_pObject, &icon, ulTag);
    else if (idList != 0)
        (icon.*pfnSetId)(0);
}

}  // namespace

Boolean SLGameDataCLASS::AddSLObject(SLCursorCLASS* pCursor)
{
    return AddToDatabase(pCursor);
}

Boolean SLGameDataCLASS::AddSLObject(SLDefaultCursorsCLASS* pDefaults)
{
    return AddToDatabase(pDefaults);
}

Boolean SLGameDataCLASS::AddSLObject(SLIconCLASS* pIcon)
{
    return AddToDatabase(pIcon);
}

// The result is that of SetCursorId, so a slot it refuses comes back as FALSE. The hooks for hot
// spots, stashes and icons return TRUE once their pointers, and for icons the tag, have passed.
Boolean SLGameDataCLASS::HookSLObject(SLCursorCLASS* pCursor, SLDefaultCursorsCLASS* pDefaults, ULONG ulSlot)
{
    if (pCursor == nullptr || pDefaults == nullptr)
        return FALSE;
    return pDefaults->SetCursorId(ulSlot, pCursor->getID());
}

void SLGameDataCLASS::UnhookSLObject(SLCursorCLASS* pCursor, SLDefaultCursorsCLASS* pDefaults, ULONG ulSlot)
{
    if (pCursor == nullptr)
        return;
    if (pDefaults != nullptr) {
        pDefaults->SetCursorId(ulSlot, 0);
        return;
    }
    // Without a holder every default-cursors object is visited. The value 2 addresses no single
    // slot: it hands the cursor itself to ClearCursor, and this is the form DeleteSLObject uses.
    qfForEachObject<SLDefaultCursorsCLASS>(this, kSLDefaultCursorsClass, [&](SLDefaultCursorsCLASS& defaults) {
        if (ulSlot == 2)
            defaults.ClearCursor(pCursor);
        else
            defaults.SetCursorId(ulSlot, 0);
    });
}

Boolean SLGameDataCLASS::HookSLObject(SLCursorCLASS* pCursor, SLHotSpotCLASS* pHotSpot)
{
    if (pCursor == nullptr || pHotSpot == nullptr)
        return FALSE;
    pHotSpot->GetHotSpotStash().SetCursorDbId(pCursor->getID(), pHotSpot);
    return TRUE;
}

// A null hot spot means all of them: the helper then walks the hot-spot class and clears the
// stashes that name this cursor. The overloads for character views and explorables work the same
// way.
void SLGameDataCLASS::UnhookSLObject(SLCursorCLASS* pCursor, SLHotSpotCLASS* pHotSpot)
{
    if (pCursor != nullptr)
        ClearStashCursor(*this, *pCursor, pHotSpot, kSLHotSpotClass);
}

Boolean SLGameDataCLASS::HookSLObject(SLCursorCLASS* pCursor, SLHotSpotStashCLASS* pStash, CQuorPersist* pOwner)
{
    if (pCursor == nullptr || pStash == nullptr)
        return FALSE;
    pStash->SetCursorDbId(pCursor->getID(), pOwner);
    return TRUE;
}

// Unlike the overloads that take an owner object, this one has no search form: a null stash makes
// the call do nothing.
void SLGameDataCLASS::UnhookSLObject(SLCursorCLASS* pCursor, SLHotSpotStashCLASS* pStash, CQuorPersist* pOwner)
{
    if (pCursor != nullptr && pStash != nullptr)
        pStash->SetCursorDbId(0, pOwner);
}

Boolean SLGameDataCLASS::HookSLObject(SLCursorCLASS* pCursor, SLIconCLASS* pIcon, ULONG ulTag)
{
    // The tag is checked here because SetIconCursorId would write any unknown tag to the second
    // field. Tags 104 and 107 pass, while 105, which belongs to an asset list, returns FALSE and
    // leaves the icon unchanged.
    if (pCursor == nullptr || pIcon == nullptr ||
        (ulTag != SLIconCLASS::Tag_IconRolloverCursorId && ulTag != SLIconCLASS::Tag_RolloverCursorId))
        return FALSE;
    SetIconCursorId(*pIcon, ulTag, pCursor->getID());
    return TRUE;
}

void SLGameDataCLASS::UnhookSLObject(SLCursorCLASS* pCursor, SLIconCLASS* pIcon, ULONG ulTag)
{
    if (pCursor == nullptr)
        return;
    if (pIcon != nullptr) {
        SetIconCursorId(*pIcon, ulTag, 0);
        return;
    }
    // One call covers one cursor field only. An icon naming the cursor in both fields needs a call
    // for each tag, which is why DeleteSLObject makes two.
    for (const LONG classID : kIconClasses)
        qfForEachObject<SLIconCLASS>(this, classID, [&](SLIconCLASS& icon) {
            if (IconCursorId(icon, ulTag) == pCursor->getID())
                SetIconCursorId(icon, ulTag, 0);
        });
}

void SLGameDataCLASS::UnhookSLObject(SLCursorCLASS* pCursor, SLCharViewCLASS* pCharView)
{
    if (pCursor != nullptr)
        ClearStashCursor(*this, *pCursor, pCharView, kSLCharViewClass);
}

void SLGameDataCLASS::UnhookSLObject(SLCursorCLASS* pCursor, SLExplorableCLASS* pExplorable)
{
    if (pCursor != nullptr)
        ClearStashCursor(*this, *pCursor, pExplorable, kSLExplorableClass);
}

// Releases what belongs to the cursor itself: its name, its image list and the references to it.
// The objects that show the cursor are not searched here; DeleteSLObject does that first.
void SLGameDataCLASS::UnhookSLObject(SLCursorCLASS* pCursor)
{
    if (pCursor == nullptr)
        return;
    qfDeleteName(*this, *pCursor);
    tPersistentRef<SLAssetRefListCLASS> images(pCursor->GetAssetRefList(this));
    // A list id that no longer finds a list is set back to 0, so the cursor does not keep naming
    // an object that is gone.
    if (images.m_pObject != nullptr)
        DeleteSLObject(images.m_pObject, pCursor);
    else if (pCursor->GetAssetRefListId() != 0)
        pCursor->SetAssetRefListId(0);
    m_DeleteReferences(pCursor);
}

// The holders are cleared first, while the cursor still exists, because each walk compares against
// its id. Its own name and images follow, and the database entry goes last. A new kind of holder
// needs its own call in this sequence.
void SLGameDataCLASS::DeleteSLObject(SLCursorCLASS* pCursor)
{
    if (pCursor == nullptr)
        return;
    // The typed null selects the overload, and with it the class that is searched; a bare nullptr
    // would be ambiguous between them.
    UnhookSLObject(pCursor, static_cast<SLDefaultCursorsCLASS*>(nullptr), 2);
    UnhookSLObject(pCursor, static_cast<SLHotSpotCLASS*>(nullptr));
    UnhookSLObject(pCursor, static_cast<SLIconCLASS*>(nullptr), SLIconCLASS::Tag_IconRolloverCursorId);
    UnhookSLObject(pCursor, static_cast<SLIconCLASS*>(nullptr), SLIconCLASS::Tag_RolloverCursorId);
    UnhookSLObject(pCursor, static_cast<SLCharViewCLASS*>(nullptr));
    UnhookSLObject(pCursor, static_cast<SLExplorableCLASS*>(nullptr));
    // Interface items embed a stash as well; none keeps the deleted cursor.
    ClearStashCursor(*this, *pCursor, static_cast<SLInterfaceItemCLASS*>(nullptr), kSLInterfaceItemClass);
    UnhookSLObject(pCursor);
    RemoveFromDatabase(pCursor);
}

void SLGameDataCLASS::UnhookSLObject(SLDefaultCursorsCLASS* pDefaults)
{
    if (pDefaults == nullptr)
        return;
    // Only the two slots are emptied. The cursors they named stay in the database, since other
    // holders may use them.
    pDefaults->SetCursorId(SLDefaultCursorsCLASS::Default_CursorCharacter, 0);
    pDefaults->SetCursorId(SLDefaultCursorsCLASS::Default_CursorExplorable, 0);
}

void SLGameDataCLASS::DeleteSLObject(SLDefaultCursorsCLASS* pDefaults)
{
    if (pDefaults == nullptr)
        return;
    UnhookSLObject(pDefaults);
    RemoveFromDatabase(pDefaults);
}

// Asset lists and triggers are deleted with the icon, but the two cursor fields are merely set to
// 0, because a cursor can be shared by several holders.
void SLGameDataCLASS::UnhookSLObject(SLIconCLASS* pIcon)
{
    if (pIcon == nullptr)
        return;
    qfDeleteName(*this, *pIcon);
    // The setter passed along has to match the tag and the id read beside it, since the helper
    // uses it to reset an id whose list cannot be found.
    DeleteIconList(*this, *pIcon, pIcon->GetAssetRefList1DbId(), 102, &SLIconCLASS::SetAssetRefList1DbId);
    DeleteIconList(*this, *pIcon, pIcon->GetAssetRefList2DbId(), 103, &SLIconCLASS::SetAssetRefList2DbId);
    pIcon->SetIconRolloverCursorDbId(0);
    pIcon->SetRolloverCursorDbId(0);
    DeleteIconList(*this, *pIcon, pIcon->GetAssetRefList3DbId(), 105, &SLIconCLASS::SetAssetRefList3DbId);
    qfDeleteOwnedTriggerList(*this, *pIcon);
    m_DeleteReferences(pIcon);
}

Boolean SLGameDataCLASS::HookSLObject(SLIconCLASS* pIdeaIcon, SLIdeaMapCLASS* pIdeaMap)
{
    // SLIconCLASS serves several class ids, so the pointer type alone does not prove an idea icon;
    // the class id is tested as well.
    if (pIdeaIcon == nullptr || pIdeaMap == nullptr || pIdeaIcon->getClassID() != kSLIdeaIconClass)
        return FALSE;
    pIdeaMap->SetIdeaIconDbId(pIdeaIcon->getID());
    return TRUE;
}

void SLGameDataCLASS::UnhookSLObject(SLIconCLASS* pIdeaIcon, SLIdeaMapCLASS* pIdeaMap)
{
    if (pIdeaIcon == nullptr)
        return;
    if (pIdeaMap != nullptr) {
        pIdeaMap->SetIdeaIconDbId(0);
        return;
    }
    // Without a map, all idea maps are searched and only those naming this icon are reset. A map
    // given by the caller is reset without that comparison.
    qfForEachObject<SLIdeaMapCLASS>(this, kSLIdeaMapClass, [&](SLIdeaMapCLASS& ideaMap) {
        if (ideaMap.GetIdeaIconDbId() == pIdeaIcon->getID())
            ideaMap.SetIdeaIconDbId(0);
    });
}

void SLGameDataCLASS::DeleteSLObject(SLIconCLASS* pIcon)
{
    if (pIcon == nullptr)
        return;
    // HookSLObject lets only idea icons into idea maps, so the search through the maps is skipped
    // for the other icon classes.
    if (pIcon->getClassID() == kSLIdeaIconClass)
        UnhookSLObject(pIcon, static_cast<SLIdeaMapCLASS*>(nullptr));
    UnhookSLObject(pIcon);
    RemoveFromDatabase(pIcon);
}
