// The container's operations on asset references and their lists: lists
// made on an owner's first hook and deleted when emptied, insertion at a
// position, the deletion of a reference with every reference to it, and
// the parking of orphaned lists.

#include "gamedata/SLActionCLASS.h"
#include "gamedata/SLActionRefListCLASS.h"
#include "gamedata/SLAssetRefCLASS.h"
#include "gamedata/SLAssetRefListCLASS.h"
#include "gamedata/SLCharViewCLASS.h"
#include "gamedata/SLConversationCLASS.h"
#include "gamedata/SLCursorCLASS.h"
#include "gamedata/SLGameDataWalk.h"
#include "gamedata/SLIconCLASS.h"
#include "gamedata/SLInterfaceItemCLASS.h"
#include "gamedata/SLLocationCLASS.h"
#include "gamedata/SLTitleCLASS.h"
#include "gamedata/SLViewCLASS.h"
#include "gamedata/SLViewPointCLASS.h"
#include "lib/core/AssertFailed.h"

namespace {

// The owner's list id field, per owner type; icons choose by tag.
QuorID ListId(const SLTitleCLASS& owner, ULONG)
{
    return owner.GetStartAssetRefListDbId();
}
// Getter and setter form a pair chosen by owner type, with 0 standing for no list. An owner with a
// single list ignores the tag. Declare the overloads for a new owner type above the templates
// further down, because name lookup inside those templates relies on what is declared before them.
void SetListId(SLTitleCLASS& owner, ULONG, QuorID idList)
{
    owner.SetStartAssetRefListDbId(idList);
}
QuorID ListId(const SLLocationCLASS& owner, ULONG)
{
    return owner.GetAssetRefListDbId();
}
void SetListId(SLLocationCLASS& owner, ULONG, QuorID idList)
{
    owner.SetAssetRefListDbId(idList);
}
QuorID ListId(const SLViewCLASS& owner, ULONG)
{
    return owner.GetAssetRefListDbId();
}
void SetListId(SLViewCLASS& owner, ULONG, QuorID idList)
{
    owner.SetAssetRefListDbId(idList);
}
QuorID ListId(const SLCharViewCLASS& owner, ULONG)
{
    return owner.GetAssetRefListDbId();
}
void SetListId(SLCharViewCLASS& owner, ULONG, QuorID idList)
{
    owner.SetAssetRefListDbId(idList);
}
QuorID ListId(const SLCursorCLASS& owner, ULONG)
{
    return owner.GetAssetRefListId();
}
void SetListId(SLCursorCLASS& owner, ULONG, QuorID idList)
{
    owner.SetAssetRefListId(idList);
}
// An Asset or 3D Sound action's list is its asset-list operand; hooking a
// list makes the action an Asset action, unhooking keeps a 3D Sound one.
QuorID ListId(const SLActionCLASS& owner, ULONG)
{
    // The operand is read only for the two action types that carry a list. Any other type reports
    // 0, so UnhookRef leaves such an action alone.
    const ULONG ulType = owner.GetActionType();
    if (ulType != SLActionCLASS::ActionType_Asset && ulType != SLActionCLASS::ActionType_3DSound)
        return 0;
    const SLOperandCLASS operand = owner.GetAssetList();
    // The operand's value counts as a list id only when its kind says so; a value of another kind
    // would otherwise be looked up as a list.
    return operand.GetKind() == SLOperandCLASS::Kind_AssetRefList ? operand.GetValue() : 0;
}
void SetListId(SLActionCLASS& owner, ULONG, QuorID idList)
{
    // The second argument of the clearing call is worked out from the type the action has before
    // the call, so a 3D Sound action passes TRUE and any other type FALSE.
    if (idList != 0)
        owner.SetAssetList(SLOperandCLASS(idList, SLOperandCLASS::Kind_AssetRefList), FALSE);
    else
        owner.SetAssetList(SLOperandCLASS(), owner.GetActionType() == SLActionCLASS::ActionType_3DSound);
}
// Three tags select the three list fields, and they are not consecutive: 104 falls to the default
// and reads as no list.
QuorID ListId(const SLIconCLASS& owner, ULONG ulTag)
{
    switch (ulTag) {
    case 102:
        return owner.GetAssetRefList1DbId();
    case 103:
        return owner.GetAssetRefList2DbId();
    case 105:
        return owner.GetAssetRefList3DbId();
    default:
        return 0;
    }
}
void SetListId(SLIconCLASS& owner, ULONG ulTag, QuorID idList)
{
    // An unknown tag writes nothing, matching the 0 that ListId returns for it. The templates
    // below test IsListTag before they write.
    if (ulTag == 102)
        owner.SetAssetRefList1DbId(idList);
    else if (ulTag == 103)
        owner.SetAssetRefList2DbId(idList);
    else if (ulTag == 105)
        owner.SetAssetRefList3DbId(idList);
}

QuorID ListId(const SLInterfaceItemCLASS& owner, ULONG)
{
    return owner.GetAssetRefListDbId();
}
void SetListId(SLInterfaceItemCLASS& owner, ULONG, QuorID idList)
{
    owner.SetAssetRefListDbId(idList);
}
QuorID ListId(const SLConversationCLASS& owner, ULONG ulTag)
{
    // The tag goes through unchecked here; its range is tested by IsListTag.
    return owner.GetAssetRefListDbId(ulTag);
}
void SetListId(SLConversationCLASS& owner, ULONG ulTag, QuorID idList)
{
    // The setter takes the id first and the tag second, the reverse of SetListId's own order.
    owner.SetAssetRefListDbId(idList, ulTag);
}

// Fallback for owners with one list, which accept any tag. Icons and conversations have plain
// overloads below, and overload resolution prefers those to the template.
template <class Owner>
Boolean IsListTag(const Owner&, ULONG)
{
    return TRUE;
}
Boolean IsListTag(const SLIconCLASS&, ULONG ulTag)
{
    // These values must stay in step with ListId, SetListId and kIconListTags. A tag accepted here
    // but unknown to SetListId would report a hook that stored nothing.
    return ulTag == 102 || ulTag == 103 || ulTag == 105;
}
Boolean IsListTag(const SLConversationCLASS&, ULONG ulTag)
{
    // The range test needs the four conversation tags to be consecutive, as does the loop over
    // them when a reference is deleted.
    return ulTag >= SLConversationCLASS::Tag_AssetRefList1 && ulTag <= SLConversationCLASS::Tag_AssetRefList4;
}

// The tags visited when a reference is deleted. A list field left out here would keep its entries
// for the deleted reference.
constexpr ULONG kIconListTags[] = {102, 103, 105};
// The classes whose objects are walked as SLIconCLASS. The walk takes one class id at a time, so
// an icon class missing here is not swept when a reference is deleted.
constexpr LONG  kIconClasses[] = {kSLActionIconClass, kSLEmotionIconClass, kSLEvidenceIconClass, kSLIdeaIconClass,
                                  kSLInventoryClass};

// Stores the list's id in the owner's field and nothing more. A list the field named before is
// neither emptied nor deleted, and the new one is not added to the database here.
template <class Owner>
Boolean HookList(SLAssetRefListCLASS* pList, Owner* pOwner, ULONG ulTag)
{
    if (pList == nullptr || pOwner == nullptr || !IsListTag(*pOwner, ulTag))
        return FALSE;
    SetListId(*pOwner, ulTag, pList->getID());
    return TRUE;
}

template <class Owner>
Boolean AddList(SLGameDataCLASS& gameData, SLAssetRefListCLASS* pList, Owner* pOwner, ULONG ulTag)
{
    // Adding comes before hooking, so the owner's field never receives the id of a list that
    // failed to be added.
    if (pList == nullptr || !gameData.AddToDatabase(pList)) {
        AssertFailed("m_AddSLObject(pARefListAdd)", __FILE__, __LINE__);
        return FALSE;
    }
    // FALSE from this point means a null owner or a tag it does not accept; by then the list is
    // already in the database.
    return HookList(pList, pOwner, ulTag);
}

// Clears the owner's field whatever id it holds: the list is only tested for null, not compared
// with the field. Callers must pass the list that belongs to this owner and tag. The list itself
// stays in the database.
template <class Owner>
void UnhookList(SLAssetRefListCLASS* pList, Owner* pOwner, ULONG ulTag)
{
    if (pList != nullptr && pOwner != nullptr && IsListTag(*pOwner, ulTag))
        SetListId(*pOwner, ulTag, 0);
}

template <class Owner>
void DeleteList(SLGameDataCLASS& gameData, SLAssetRefListCLASS* pList, Owner* pOwner, ULONG ulTag)
{
    if (pList == nullptr)
        return;
    // The owner lets go of the id before the list is removed. With a null owner or a tag it does
    // not accept, this step does nothing and the list is still deleted.
    UnhookList(pList, pOwner, ulTag);
    gameData.DeleteSLObject(pList);
}

// Puts a reference in the owner's list, making that list first if there is none. The result is
// that of the final Add, and no check is made here for a reference the list already holds.
template <class Owner>
Boolean HookRef(SLGameDataCLASS& gameData, SLAssetRefCLASS* pAssetRef, Owner* pOwner, ULONG ulTag)
{
    if (pAssetRef == nullptr || pOwner == nullptr || !IsListTag(*pOwner, ulTag))
        return FALSE;
    tPersistentRef<SLAssetRefListCLASS> list(qfFindAssetRefList(ListId(*pOwner, ulTag), &gameData, "asset list id"));
    // This is reached both by an owner without a list and by one whose id no longer names a list;
    // in the second case the stale id is overwritten with the new one.
    if (list.m_pObject == nullptr) {
        list = tPersistentRef<SLAssetRefListCLASS>(SLAssetRefListCLASS::Create());
        // The result of Create is not tested separately, because AddList turns a null list into an
        // assertion and FALSE.
        if (!AddList(gameData, list.m_pObject, pOwner, ulTag))
            return FALSE;
    }
    return list->GetStashList().Add(pAssetRef);
}

// Takes the reference out of the owner's list (every entry of it with
// bEvery), and deletes the list when it is left empty. An id that names
// no list is cleared.
template <class Owner>
void UnhookRef(SLGameDataCLASS& gameData, QuorID idAssetRef, Owner& owner, ULONG ulTag, Boolean bEvery)
{
    const QuorID idList = ListId(owner, ulTag);
    if (idList == 0)
        return;
    tPersistentRef<SLAssetRefListCLASS> list(qfFindAssetRefList(idList, &gameData, "asset list id"));
    if (list.m_pObject == nullptr) {
        // Clearing the field spares later calls the failed lookup, and lets the owner read as
        // having no list.
        SetListId(owner, ulTag, 0);
        return;
    }
    // The removal runs at least once, and bEvery decides whether it repeats until nothing is
    // found. With entries 7, 9, 7 and the id 7, TRUE leaves only 9, while FALSE takes out a single
    // 7.
    while (qfListRemove(list->GetStashList(), idAssetRef) && bEvery) {
    }
    // The test does not depend on a removal having happened, so a list that was already empty is
    // deleted as well.
    if (list->GetStashList().IsEmpty())
        DeleteList(gameData, list.m_pObject, &owner, ulTag);
}

// Removes the reference from the lists of every owner of the class.
template <class Owner>
void UnhookFromAll(SLGameDataCLASS& gameData, QuorID idAssetRef, LONG classID)
{
    // The tag is fixed at 0, which suits only owners with one list. An icon would read as having
    // no list under tag 0, so icons and conversations get loops of their own in DeleteSLObject.
    // The callback can delete lists during the walk, but not the owners being walked.
    qfForEachObject<Owner>(&gameData, classID,
                           [&](Owner& owner) { UnhookRef(gameData, idAssetRef, owner, 0, TRUE); });
}

}  // namespace

Boolean SLGameDataCLASS::AddSLObject(SLAssetRefCLASS* pAssetRef)
{
    // The reference is stored without an owner; it joins a list only through one of the
    // HookSLObject overloads.
    return AddToDatabase(pAssetRef);
}

Boolean SLGameDataCLASS::AddSLObject(SLAssetRefListCLASS* pList)
{
    return AddToDatabase(pList);
}

Boolean SLGameDataCLASS::HookSLObject(SLAssetRefCLASS* pAssetRef, SLAssetRefListCLASS* pList, ULONG ulPosition)
{
    if (pAssetRef == nullptr || pList == nullptr)
        return FALSE;
    // Positions beyond the largest positive LONG all become -1 instead of assorted negative
    // numbers: 2 stays 2, while 0xFFFFFFFF and 0x80000000 both give -1.
    const LONG lIndex = ulPosition > ULONG(0x7FFFFFFF) ? -1 : LONG(ulPosition);
    return qfListInsert(pList->GetStashList(), pAssetRef, lIndex);
}

// Works on the list directly and does not know its owner, so a list that ends up empty is kept.
// The overloads that take an owner go through UnhookRef, which deletes it.
void SLGameDataCLASS::UnhookSLObject(SLAssetRefCLASS* pAssetRef, SLAssetRefListCLASS* pList)
{
    if (pAssetRef != nullptr && pList != nullptr)
        qfListRemove(pList->GetStashList(), pAssetRef->getID());
}

// Empties the list and removes it from the database, but touches no owner. An owner that still
// holds the id keeps it until UnhookRef or HookRef finds that it names nothing, so prefer the
// overloads that take the owner.
void SLGameDataCLASS::DeleteSLObject(SLAssetRefListCLASS* pList)
{
    if (pList == nullptr)
        return;
    qfListClear(pList->GetStashList());
    RemoveFromDatabase(pList);
}

// Deletes a reference in a fixed order: note the actions that refer to it, take it out of the
// owners' lists, delete what it owns and what points to it, then remove the object itself.
void SLGameDataCLASS::DeleteSLObject(SLAssetRefCLASS* pAssetRef)
{
    if (pAssetRef == nullptr)
        return;
    const QuorID         idAssetRef = pAssetRef->getID();
    // The actions are gathered before the sweep because the sweep can change them: an action whose
    // list becomes empty loses its list operand, and with it the link to this reference.
    SLActionRefListCLASS actions;
    (void)FindActionsReferencing(pAssetRef, actions);
    // Each sweep takes out every entry of the reference, and a list emptied by it is deleted and
    // its owner's field cleared. A new owner type with asset lists needs its own line here.
    UnhookFromAll<SLCursorCLASS>(*this, idAssetRef, kSLCursorClass);
    UnhookFromAll<SLInterfaceItemCLASS>(*this, idAssetRef, kSLInterfaceItemClass);
    UnhookFromAll<SLLocationCLASS>(*this, idAssetRef, kSLLocationClass);
    UnhookFromAll<SLViewCLASS>(*this, idAssetRef, kSLViewClass);
    UnhookFromAll<SLCharViewCLASS>(*this, idAssetRef, kSLCharViewClass);
    UnhookFromAll<SLActionCLASS>(*this, idAssetRef, kSLActionClass);
    UnhookFromAll<SLTitleCLASS>(*this, idAssetRef, kSLTitleClass);
    // Each icon is tried with all three tags, since one reference may sit in several of its lists.
    for (const LONG classID : kIconClasses)
        qfForEachObject<SLIconCLASS>(this, classID, [&](SLIconCLASS& icon) {
            for (const ULONG ulTag : kIconListTags)
                UnhookRef(*this, idAssetRef, icon, ulTag, TRUE);
        });
    // A conversation has four lists, so the single-tag helper does not fit; both ends of the tag
    // range are included.
    qfForEachObject<SLConversationCLASS>(this, kSLConversationClass, [&](SLConversationCLASS& conversation) {
        for (ULONG ulTag = SLConversationCLASS::Tag_AssetRefList1; ulTag <= SLConversationCLASS::Tag_AssetRefList4;
             ++ulTag)
            UnhookRef(*this, idAssetRef, conversation, ulTag, TRUE);
    });
    // The name and the trigger list go while the reference still exists, because both calls work
    // from the object.
    qfDeleteName(*this, *pAssetRef);
    qfDeleteOwnedTriggerList(*this, *pAssetRef);
    m_DeleteReferences(pAssetRef);
    // Uses the set collected at the start, not a fresh search, which would run after the lists
    // have changed.
    DeleteActions(actions);
    // Comes last because the steps above still use the object.
    RemoveFromDatabase(pAssetRef);
}

Boolean SLGameDataCLASS::AddSLObject(SLAssetRefListCLASS* pList, SLTitleCLASS* pOwner)
{
    // The 0 is only a filler for the tag that the shared helper expects; a title has one list and
    // ignores it.
    return AddList(*this, pList, pOwner, 0);
}

Boolean SLGameDataCLASS::HookSLObject(SLAssetRefListCLASS* pList, SLTitleCLASS* pOwner)
{
    // Replaces whatever id the title held, so a previous list has to be deleted or hooked
    // elsewhere by the caller.
    return HookList(pList, pOwner, 0);
}

void SLGameDataCLASS::DeleteSLObject(SLAssetRefListCLASS* pList, SLTitleCLASS* pOwner)
{
    DeleteList(*this, pList, pOwner, 0);
}

Boolean SLGameDataCLASS::HookSLObject(SLAssetRefCLASS* pAssetRef, SLTitleCLASS* pOwner)
{
    return HookRef(*this, pAssetRef, pOwner, 0);
}

// Takes out one entry, unlike the deletion of a reference, which removes all of them. If that was
// the last entry, the list is deleted and the title's field returns to 0.
void SLGameDataCLASS::UnhookSLObject(SLAssetRefCLASS* pAssetRef, SLTitleCLASS* pOwner)
{
    // Null is ruled out here because UnhookRef takes the id and the owner by reference and tests
    // neither.
    if (pAssetRef != nullptr && pOwner != nullptr)
        UnhookRef(*this, pAssetRef->getID(), *pOwner, 0, FALSE);
}

Boolean SLGameDataCLASS::AddSLObject(SLAssetRefListCLASS* pList, SLLocationCLASS* pOwner)
{
    // The list must not be null: AddList asserts on that before it looks at the owner.
    return AddList(*this, pList, pOwner, 0);
}

Boolean SLGameDataCLASS::HookSLObject(SLAssetRefListCLASS* pList, SLLocationCLASS* pOwner)
{
    return HookList(pList, pOwner, 0);
}

void SLGameDataCLASS::DeleteSLObject(SLAssetRefListCLASS* pList, SLLocationCLASS* pOwner)
{
    DeleteList(*this, pList, pOwner, 0);
}

// The caller need not create a list first; the location gets one with its first reference.
Boolean SLGameDataCLASS::HookSLObject(SLAssetRefCLASS* pAssetRef, SLLocationCLASS* pOwner)
{
    return HookRef(*this, pAssetRef, pOwner, 0);
}

void SLGameDataCLASS::UnhookSLObject(SLAssetRefCLASS* pAssetRef, SLLocationCLASS* pOwner)
{
    if (pAssetRef != nullptr && pOwner != nullptr)
        UnhookRef(*this, pAssetRef->getID(), *pOwner, 0, FALSE);
}

Boolean SLGameDataCLASS::AddSLObject(SLAssetRefListCLASS* pList, SLViewCLASS* pOwner)
{
    return AddList(*this, pList, pOwner, 0);
}

Boolean SLGameDataCLASS::HookSLObject(SLAssetRefListCLASS* pList, SLViewCLASS* pOwner)
{
    return HookList(pList, pOwner, 0);
}

// A null list leaves the view's field as it is; a null view still lets the list be deleted.
void SLGameDataCLASS::DeleteSLObject(SLAssetRefListCLASS* pList, SLViewCLASS* pOwner)
{
    DeleteList(*this, pList, pOwner, 0);
}

Boolean SLGameDataCLASS::HookSLObject(SLAssetRefCLASS* pAssetRef, SLViewCLASS* pOwner)
{
    return HookRef(*this, pAssetRef, pOwner, 0);
}

void SLGameDataCLASS::UnhookSLObject(SLAssetRefCLASS* pAssetRef, SLViewCLASS* pOwner)
{
    if (pAssetRef != nullptr && pOwner != nullptr)
        UnhookRef(*this, pAssetRef->getID(), *pOwner, 0, FALSE);
}

Boolean SLGameDataCLASS::AddSLObject(SLAssetRefListCLASS* pList, SLCharViewCLASS* pOwner)
{
    return AddList(*this, pList, pOwner, 0);
}

Boolean SLGameDataCLASS::HookSLObject(SLAssetRefListCLASS* pList, SLCharViewCLASS* pOwner)
{
    return HookList(pList, pOwner, 0);
}

void SLGameDataCLASS::DeleteSLObject(SLAssetRefListCLASS* pList, SLCharViewCLASS* pOwner)
{
    // Clears the field of this one owner only. Another owner holding the same list id would keep
    // it until its next hook or unhook of a reference.
    DeleteList(*this, pList, pOwner, 0);
}

Boolean SLGameDataCLASS::HookSLObject(SLAssetRefCLASS* pAssetRef, SLCharViewCLASS* pOwner)
{
    return HookRef(*this, pAssetRef, pOwner, 0);
}

void SLGameDataCLASS::UnhookSLObject(SLAssetRefCLASS* pAssetRef, SLCharViewCLASS* pOwner)
{
    if (pAssetRef != nullptr && pOwner != nullptr)
        UnhookRef(*this, pAssetRef->getID(), *pOwner, 0, FALSE);
}

Boolean SLGameDataCLASS::AddSLObject(SLAssetRefListCLASS* pList, SLCursorCLASS* pOwner)
{
    return AddList(*this, pList, pOwner, 0);
}

Boolean SLGameDataCLASS::HookSLObject(SLAssetRefListCLASS* pList, SLCursorCLASS* pOwner)
{
    return HookList(pList, pOwner, 0);
}

void SLGameDataCLASS::DeleteSLObject(SLAssetRefListCLASS* pList, SLCursorCLASS* pOwner)
{
    DeleteList(*this, pList, pOwner, 0);
}

Boolean SLGameDataCLASS::HookSLObject(SLAssetRefCLASS* pAssetRef, SLCursorCLASS* pOwner)
{
    return HookRef(*this, pAssetRef, pOwner, 0);
}

// Besides taking out one entry, this can end the cursor's list: when no entry remains, the list is
// deleted and the id cleared.
void SLGameDataCLASS::UnhookSLObject(SLAssetRefCLASS* pAssetRef, SLCursorCLASS* pOwner)
{
    if (pAssetRef != nullptr && pOwner != nullptr)
        UnhookRef(*this, pAssetRef->getID(), *pOwner, 0, FALSE);
}

// Hooking the added list also rewrites the action's operand, and so can change the action's type;
// see SetListId for actions.
Boolean SLGameDataCLASS::AddSLObject(SLAssetRefListCLASS* pList, SLActionCLASS* pOwner)
{
    return AddList(*this, pList, pOwner, 0);
}

Boolean SLGameDataCLASS::HookSLObject(SLAssetRefListCLASS* pList, SLActionCLASS* pOwner)
{
    return HookList(pList, pOwner, 0);
}

// Resets the operand but leaves the list in the database, for a caller that means to hook it
// elsewhere or delete it later.
void SLGameDataCLASS::UnhookSLObject(SLAssetRefListCLASS* pList, SLActionCLASS* pOwner)
{
    UnhookList(pList, pOwner, 0);
}

void SLGameDataCLASS::DeleteSLObject(SLAssetRefListCLASS* pList, SLActionCLASS* pOwner)
{
    DeleteList(*this, pList, pOwner, 0);
}

// An action that already has a list gains an entry and its operand is not rewritten. Only when a
// new list has to be made does SetListId run and affect the type.
Boolean SLGameDataCLASS::HookSLObject(SLAssetRefCLASS* pAssetRef, SLActionCLASS* pOwner)
{
    return HookRef(*this, pAssetRef, pOwner, 0);
}

// Has no effect on an action that is neither Asset nor 3D Sound, since its list id reads as 0.
void SLGameDataCLASS::UnhookSLObject(SLAssetRefCLASS* pAssetRef, SLActionCLASS* pOwner)
{
    if (pAssetRef != nullptr && pOwner != nullptr)
        UnhookRef(*this, pAssetRef->getID(), *pOwner, 0, FALSE);
}

Boolean SLGameDataCLASS::AddSLObject(SLAssetRefListCLASS* pList, SLInterfaceItemCLASS* pOwner)
{
    return AddList(*this, pList, pOwner, 0);
}

Boolean SLGameDataCLASS::HookSLObject(SLAssetRefListCLASS* pList, SLInterfaceItemCLASS* pOwner)
{
    return HookList(pList, pOwner, 0);
}

// The item must be the owner of this list, because its field is cleared without a comparison.
void SLGameDataCLASS::UnhookSLObject(SLAssetRefListCLASS* pList, SLInterfaceItemCLASS* pOwner)
{
    UnhookList(pList, pOwner, 0);
}

void SLGameDataCLASS::DeleteSLObject(SLAssetRefListCLASS* pList, SLInterfaceItemCLASS* pOwner)
{
    DeleteList(*this, pList, pOwner, 0);
}

Boolean SLGameDataCLASS::HookSLObject(SLAssetRefCLASS* pAssetRef, SLInterfaceItemCLASS* pOwner)
{
    return HookRef(*this, pAssetRef, pOwner, 0);
}

void SLGameDataCLASS::UnhookSLObject(SLAssetRefCLASS* pAssetRef, SLInterfaceItemCLASS* pOwner)
{
    // For an interface item the tag test resolves to the general template and is TRUE, so this
    // acts like the overloads without it.
    if (pAssetRef != nullptr && pOwner != nullptr && IsListTag(*pOwner, 0))
        UnhookRef(*this, pAssetRef->getID(), *pOwner, 0, FALSE);
}

// The tag picks one of the four lists. A tag outside the range gives FALSE, but only after the
// list has been added to the database.
Boolean SLGameDataCLASS::AddSLObject(SLAssetRefListCLASS* pList, SLConversationCLASS* pOwner, ULONG ulTag)
{
    return AddList(*this, pList, pOwner, ulTag);
}

Boolean SLGameDataCLASS::HookSLObject(SLAssetRefListCLASS* pList, SLConversationCLASS* pOwner, ULONG ulTag)
{
    return HookList(pList, pOwner, ulTag);
}

void SLGameDataCLASS::UnhookSLObject(SLAssetRefListCLASS* pList, SLConversationCLASS* pOwner, ULONG ulTag)
{
    UnhookList(pList, pOwner, ulTag);
}

// The tag must be the one the list is hooked under. With another valid tag the wrong field is
// cleared, and the field that names the list keeps its id.
void SLGameDataCLASS::DeleteSLObject(SLAssetRefListCLASS* pList, SLConversationCLASS* pOwner, ULONG ulTag)
{
    DeleteList(*this, pList, pOwner, ulTag);
}

Boolean SLGameDataCLASS::HookSLObject(SLAssetRefCLASS* pAssetRef, SLConversationCLASS* pOwner, ULONG ulTag)
{
    return HookRef(*this, pAssetRef, pOwner, ulTag);
}

void SLGameDataCLASS::UnhookSLObject(SLAssetRefCLASS* pAssetRef, SLConversationCLASS* pOwner, ULONG ulTag)
{
    // The tag is tested before the call because UnhookRef hands it to the conversation's getter
    // unchecked.
    if (pAssetRef != nullptr && pOwner != nullptr && IsListTag(*pOwner, ulTag))
        UnhookRef(*this, pAssetRef->getID(), *pOwner, ulTag, FALSE);
}

// A cursor's image list is not unhooked on its own: only deleted.
void SLGameDataCLASS::UnhookSLObject(SLAssetRefListCLASS* pList, SLTitleCLASS* pOwner)
{
    UnhookList(pList, pOwner, 0);
}

void SLGameDataCLASS::UnhookSLObject(SLAssetRefListCLASS* pList, SLLocationCLASS* pOwner)
{
    UnhookList(pList, pOwner, 0);
}

void SLGameDataCLASS::UnhookSLObject(SLAssetRefListCLASS* pList, SLViewCLASS* pOwner)
{
    UnhookList(pList, pOwner, 0);
}

void SLGameDataCLASS::UnhookSLObject(SLAssetRefListCLASS* pList, SLCharViewCLASS* pOwner)
{
    UnhookList(pList, pOwner, 0);
}

// Accepts the tags 102, 103 and 105; with any other the list is added but hooked to nothing, and
// the result is FALSE.
Boolean SLGameDataCLASS::AddSLObject(SLAssetRefListCLASS* pList, SLIconCLASS* pOwner, ULONG ulTag)
{
    return AddList(*this, pList, pOwner, ulTag);
}

Boolean SLGameDataCLASS::HookSLObject(SLAssetRefListCLASS* pList, SLIconCLASS* pOwner, ULONG ulTag)
{
    return HookList(pList, pOwner, ulTag);
}

void SLGameDataCLASS::UnhookSLObject(SLAssetRefListCLASS* pList, SLIconCLASS* pOwner, ULONG ulTag)
{
    UnhookList(pList, pOwner, ulTag);
}

void SLGameDataCLASS::DeleteSLObject(SLAssetRefListCLASS* pList, SLIconCLASS* pOwner, ULONG ulTag)
{
    DeleteList(*this, pList, pOwner, ulTag);
}

// Each tag has a list of its own, made on its first reference, so the same reference can be hooked
// under several tags.
Boolean SLGameDataCLASS::HookSLObject(SLAssetRefCLASS* pAssetRef, SLIconCLASS* pOwner, ULONG ulTag)
{
    return HookRef(*this, pAssetRef, pOwner, ulTag);
}

void SLGameDataCLASS::UnhookSLObject(SLAssetRefCLASS* pAssetRef, SLIconCLASS* pOwner, ULONG ulTag)
{
    if (pAssetRef != nullptr && pOwner != nullptr && IsListTag(*pOwner, ulTag))
        UnhookRef(*this, pAssetRef->getID(), *pOwner, ulTag, FALSE);
}

// Keeps an ownerless list reachable by making a view to hold it, placed under a filler view point
// obtained for the node. One view is made per call, since a view has room for one list.
void SLGameDataCLASS::HookOrphanedAssetRefList(SLAssetRefListCLASS* pList, SLNodeCLASS* pNode)
{
    if (pList == nullptr || pNode == nullptr)
        return;
    tPersistentRef<SLViewPointCLASS> filler(m_OrphanFiller(pNode, "Orphaned Asset Lists",
                                                           "See View asset lists to find orphaned asset lists."));
    // Without a filler there is nowhere to put the view, so the list stays as it was and nothing
    // is reported.
    if (filler.m_pObject == nullptr)
        return;
    tPersistentRef<SLViewCLASS> view(SLViewCLASS::Create());
    if (view.m_pObject == nullptr || !AddSLObject(view.m_pObject, filler.m_pObject)) {
        AssertFailed("AddSLObject(pView,pViewPointFiller)", __FILE__, __LINE__);
        AssertFailed("m_HookSLObject(parlOrphan,pView)", __FILE__, __LINE__);
        return;
    }
    // The list's id goes into the name to tell the parked lists apart: id 42 gives "Asset List #
    // 42".
    view->SetName(StrCLASS("Asset List # ") + StrCLASS(ULONG(pList->getID())), this);
    view->SetDescription("", this);
    // Written directly instead of through HookSLObject; the view was just created, so no earlier
    // list is displaced.
    view->SetAssetRefListDbId(pList->getID());
}
