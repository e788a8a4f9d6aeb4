// The container's operations on the title, the places below it (nodes,
// locations, view points, views) and the navigation links of views: adding
// and hooking at a position, unhooking, the level-by-level deletion, the
// title's start place and the parking of orphaned views and links.

#include "gamedata/SLAssetRefListCLASS.h"
#include "gamedata/SLCharViewListCLASS.h"
#include "gamedata/SLExplorableListCLASS.h"
#include "gamedata/SLGameDataWalk.h"
#include "gamedata/SLHotSpotCLASS.h"
#include "gamedata/SLHotSpotListCLASS.h"
#include "gamedata/SLLocationCLASS.h"
#include "gamedata/SLNavCLASS.h"
#include "gamedata/SLNav_ListCLASS.h"
#include "gamedata/SLNodeCLASS.h"
#include "gamedata/SLTitleCLASS.h"
#include "gamedata/SLViewCLASS.h"
#include "gamedata/SLViewPointCLASS.h"
#include "lib/core/AssertFailed.h"

namespace {

// A child already listed is refused and keeps its position, so moving one means unhooking it first
// and hooking it again at the new index. The database is not touched.
template <class Child, class Owner>
Boolean HookChild(Child* pChild, Owner* pOwner, LONG lIndex)
{
    if (pChild == nullptr || pOwner == nullptr)
        return FALSE;
    auto& list = pOwner->GetStashList();
    if (list.GetPartRef().findID(pChild->getID()) >= 0)
        return FALSE;
    return qfListInsert(list, pChild, lIndex);
}

// The child is stored before it is listed, so the owner's list does not name one the database
// refused.
template <class Child, class Owner>
Boolean AddChild(SLGameDataCLASS& gameData, Child* pChild, Owner* pOwner)
{
    if (pChild == nullptr || pOwner == nullptr || !gameData.AddToDatabase(pChild))
        return FALSE;
    return HookChild(pChild, pOwner, -1);
}

// Null arguments pass silently, but a child that the owner's list does not hold is reported
// through AssertFailed, with pszRefused as the text.
template <class Child, class Owner>
void UnhookChild(Child* pChild, Owner* pOwner, const CHAR* pszRefused)
{
    if (pChild == nullptr || pOwner == nullptr)
        return;
    if (!qfListRemove(pOwner->GetStashList(), pChild->getID()))
        AssertFailed(pszRefused, __FILE__, __LINE__);
}

// Deletes the owner's children from the first until the list is empty. An
// entry naming no child is reported and dropped, and so is one that the
// child's deletion left in place, so the walk always ends.
template <class Child, class Owner>
void DeleteChildren(SLGameDataCLASS& gameData, Owner& owner, LONG classID)
{
    auto& list = owner.GetStashList();
    while (!list.IsEmpty()) {
        // The count taken before each round shows whether the round made progress. From 3 entries,
        // a deletion that unhooks its child leaves 2 and nothing more is needed; a count still at
        // 3 means the entry has to be removed by id below.
        const ULONG           ulCount = list.GetCount();
        const QuorID          idChild = qfListFirstId(list);
        tPersistentRef<Child> child(FindSLObject<Child>(classID, idChild, &gameData));
        if (child.m_pObject == nullptr)
            qfReportDanglingId(classID, idChild, &gameData, "list entry");
        else
            gameData.DeleteSLObject(child.m_pObject, &owner);
        if (list.GetCount() >= ulCount)
            qfListRemove(list, idChild);
    }
}

// What a node, location or view point holds: name, asset list (locations),
// trigger list, children, then the reference upkeep.
template <class Child, class Place>
void UnhookPlace(SLGameDataCLASS& gameData, Place* pPlace, LONG childClassID)
{
    if (pPlace == nullptr)
        return;
    qfDeleteName(gameData, *pPlace);
    // Of the three kinds of place handled here, locations alone have an asset list; the
    // compile-time test keeps these calls out of the node and view point versions, whose classes
    // need not offer them.
    if constexpr (std::is_same_v<Place, SLLocationCLASS>) {
        tPersistentRef<SLAssetRefListCLASS> assets(pPlace->GetAssetRefList(&gameData));
        if (assets.m_pObject != nullptr)
            gameData.DeleteSLObject(assets.m_pObject, pPlace);
        else if (pPlace->GetAssetRefListDbId() != 0)
            pPlace->SetAssetRefListDbId(0);
    }
    qfDeleteOwnedTriggerList(gameData, *pPlace);
    // This is where the deletion descends: each child goes through DeletePlace, which empties it
    // in turn through the one-argument UnhookSLObject. A node thus loses its locations, their view
    // points and their views before it is removed itself.
    DeleteChildren<Child>(gameData, *pPlace, childClassID);
    gameData.m_DeleteReferences(pPlace);
}

// A title whose start place names a deleted place keeps no such id.
void ClearStartPlace(SLGameDataCLASS& gameData, const CQuorPersist& place)
{
    // Ids are compared within their own class: deleting location 40 clears a start location of 40
    // but leaves a start node of 40 alone. The other levels of the start place stay as they are.
    const QuorID idPlace = place.getID();
    const LONG   classID = place.getClassID();
    qfForEachObject<SLTitleCLASS>(&gameData, kSLTitleClass, [&](SLTitleCLASS& title) {
        if (classID == kSLNodeClass && title.GetStartNodeDbId() == idPlace)
            title.SetStartNodeDbId(0);
        if (classID == kSLLocationClass && title.GetStartLocationDbId() == idPlace)
            title.SetStartLocationDbId(0);
        if (classID == kSLViewPointClass && title.GetStartViewPointDbId() == idPlace)
            title.SetStartViewPointDbId(0);
        if (classID == kSLViewClass && title.GetStartViewDbId() == idPlace)
            title.SetStartViewDbId(0);
    });
}

// The order matters: leaving the owner's list first lets DeleteChildren see its count drop, the
// contents go next while the place still exists, and the database entry goes last. With a null
// owner the list step is skipped.
template <class Child, class Owner>
void DeletePlace(SLGameDataCLASS& gameData, Child* pChild, Owner* pOwner, const CHAR* pszRefused)
{
    if (pChild == nullptr)
        return;
    ClearStartPlace(gameData, *pChild);
    UnhookChild(pChild, pOwner, pszRefused);
    // The one-argument overload empties the place, where the two-argument one only takes it out of
    // its owner's list.
    gameData.UnhookSLObject(pChild);
    gameData.RemoveFromDatabase(pChild);
}

}  // namespace

// --- title -------------------------------------------------------------------

Boolean SLGameDataCLASS::AddSLObject(SLTitleCLASS* pTitle)
{
    return AddToDatabase(pTitle);
}

// A title is deleted without an owner, so the steps of DeletePlace are spelled out here with no
// unhook. The nodes go while the title is still stored, and their deletion clears the start ids
// that named them or places below them.
void SLGameDataCLASS::DeleteSLObject(SLTitleCLASS* pTitle)
{
    if (pTitle == nullptr)
        return;
    qfDeleteName(*this, *pTitle);
    qfDeleteOwnedTriggerList(*this, *pTitle, SLTitleCLASS::Tag_TriggerListId);
    qfDeleteOwnedTriggerList(*this, *pTitle, SLTitleCLASS::Tag_StartupTriggerListId);
    DeleteChildren<SLNodeCLASS>(*this, *pTitle, kSLNodeClass);
    m_DeleteReferences(pTitle);
    tPersistentRef<SLAssetRefListCLASS> assets(pTitle->GetStartAssetRefList(this));
    if (assets.m_pObject != nullptr)
        DeleteSLObject(assets.m_pObject, pTitle);
    RemoveFromDatabase(pTitle);
}

// --- places ------------------------------------------------------------------

Boolean SLGameDataCLASS::AddSLObject(SLNodeCLASS* pNode, SLTitleCLASS* pTitle)
{
    return AddChild(*this, pNode, pTitle);
}

Boolean SLGameDataCLASS::AddSLObject(SLLocationCLASS* pLocation, SLNodeCLASS* pNode)
{
    return AddChild(*this, pLocation, pNode);
}

Boolean SLGameDataCLASS::AddSLObject(SLViewPointCLASS* pViewPoint, SLLocationCLASS* pLocation)
{
    return AddChild(*this, pViewPoint, pLocation);
}

Boolean SLGameDataCLASS::AddSLObject(SLViewCLASS* pView, SLViewPointCLASS* pViewPoint)
{
    return AddChild(*this, pView, pViewPoint);
}

Boolean SLGameDataCLASS::HookSLObject(SLNodeCLASS* pNode, SLTitleCLASS* pTitle, LONG lIndex)
{
    return HookChild(pNode, pTitle, lIndex);
}

Boolean SLGameDataCLASS::HookSLObject(SLLocationCLASS* pLocation, SLNodeCLASS* pNode, LONG lIndex)
{
    return HookChild(pLocation, pNode, lIndex);
}

Boolean SLGameDataCLASS::HookSLObject(SLViewPointCLASS* pViewPoint, SLLocationCLASS* pLocation, LONG lIndex)
{
    return HookChild(pViewPoint, pLocation, lIndex);
}

Boolean SLGameDataCLASS::HookSLObject(SLViewCLASS* pView, SLViewPointCLASS* pViewPoint, LONG lIndex)
{
    return HookChild(pView, pViewPoint, lIndex);
}

// The node stays in the database with everything below it, so it can be hooked again elsewhere.
void SLGameDataCLASS::UnhookSLObject(SLNodeCLASS* pNode, SLTitleCLASS* pTitle)
{
    UnhookChild(pNode, pTitle, "pstlsNode->Delete(*pNodeUnhook)");
}

void SLGameDataCLASS::UnhookSLObject(SLLocationCLASS* pLocation, SLNodeCLASS* pNode)
{
    UnhookChild(pLocation, pNode, "pstlsLoc->Delete(*pLocUnhook)");
}

void SLGameDataCLASS::UnhookSLObject(SLViewPointCLASS* pViewPoint, SLLocationCLASS* pLocation)
{
    UnhookChild(pViewPoint, pLocation, "pstlsViewPt->Delete(*pViewPtUnhook)");
}

void SLGameDataCLASS::UnhookSLObject(SLViewCLASS* pView, SLViewPointCLASS* pViewPoint)
{
    UnhookChild(pView, pViewPoint, "pstlsView->Delete(*pViewUnhook)");
}

// Strips the node of its contents but neither removes it from the database nor takes it out of a
// title's list; DeletePlace does both around this call.
void SLGameDataCLASS::UnhookSLObject(SLNodeCLASS* pNode)
{
    UnhookPlace<SLLocationCLASS>(*this, pNode, kSLLocationClass);
}

void SLGameDataCLASS::UnhookSLObject(SLLocationCLASS* pLocation)
{
    UnhookPlace<SLViewPointCLASS>(*this, pLocation, kSLViewPointClass);
}

void SLGameDataCLASS::UnhookSLObject(SLViewPointCLASS* pViewPoint)
{
    UnhookPlace<SLViewCLASS>(*this, pViewPoint, kSLViewClass);
}

void SLGameDataCLASS::UnhookSLObject(SLViewCLASS* pView)
{
    if (pView == nullptr)
        return;
    // One field serves as direction or name id: values up to and including lDIRECTION_LAST are
    // directions and own nothing, larger ones name an object that has to be deleted.
    if (pView->GetNameDbId() > SLViewCLASS::lDIRECTION_LAST) {
        // DeleteObjectName zeroes only this copy, so the view's own field is reset separately by
        // SetDirection.
        QuorID idName = QuorID(pView->GetNameDbId());
        DeleteObjectName(&idName);
        pView->SetDirection(0);
    }
    tPersistentRef<SLAssetRefListCLASS> assets(pView->GetAssetRefList(this));
    if (assets.m_pObject != nullptr)
        DeleteSLObject(assets.m_pObject, pView);
    tPersistentRef<SLCharViewListCLASS> charViews(pView->GetCharViewList(this));
    if (charViews.m_pObject != nullptr)
        DeleteSLObject(charViews.m_pObject, pView);
    // Deleting the link list also deletes the links in it, with their trigger lists and the hot
    // spots they do not share.
    tPersistentRef<SLNav_ListCLASS> navs(pView->GetNavList(this));
    if (navs.m_pObject != nullptr)
        DeleteSLObject(navs.m_pObject, pView);
    tPersistentRef<SLExplorableListCLASS> explorables(pView->GetExplorableList(this));
    if (explorables.m_pObject != nullptr)
        DeleteSLObject(explorables.m_pObject, pView);
    // Ids that named nothing are cleared as well.
    pView->SetAssetRefListDbId(0);
    pView->SetCharViewListDbId(0);
    pView->SetNavListDbId(0);
    pView->SetExplorableListDbId(0);
    qfDeleteOwnedTriggerList(*this, *pView);
    m_DeleteReferences(pView);
    // Actions naming a view are removed here as well, a step UnhookPlace does not have for the
    // other places.
    DeleteActionsReferencing(pView);
}

void SLGameDataCLASS::DeleteSLObject(SLNodeCLASS* pNode, SLTitleCLASS* pTitle)
{
    DeletePlace(*this, pNode, pTitle, "pstlsNode->Delete(*pNodeUnhook)");
}

void SLGameDataCLASS::DeleteSLObject(SLLocationCLASS* pLocation, SLNodeCLASS* pNode)
{
    DeletePlace(*this, pLocation, pNode, "pstlsLoc->Delete(*pLocUnhook)");
}

void SLGameDataCLASS::DeleteSLObject(SLViewPointCLASS* pViewPoint, SLLocationCLASS* pLocation)
{
    DeletePlace(*this, pViewPoint, pLocation, "pstlsViewPt->Delete(*pViewPtUnhook)");
}

void SLGameDataCLASS::DeleteSLObject(SLViewCLASS* pView, SLViewPointCLASS* pViewPoint)
{
    if (pView == nullptr)
        return;
    // The id is saved first because the links are matched against it after the view has left the
    // database.
    const QuorID idView = pView->getID();
    DeletePlace(*this, pView, pViewPoint, "pstlsView->Delete(*pViewUnhook)");
    // Links of any view that lead to the deleted one go, and the link lists
    // this empties.
    qfForEachObject<SLViewCLASS>(this, kSLViewClass, [&](SLViewCLASS& view) {
        tPersistentRef<SLNav_ListCLASS> navs(view.GetNavList(this));
        if (navs.m_pObject == nullptr)
            return;
        auto& list = navs->GetStashList();
        // The index moves on only when the entry stays, since a deletion shifts the next one into
        // its place. With entries A, B, C and B leading to the deleted view, B goes at 1, C is
        // tested at 1 next, and the loop ends at 2.
        for (LONG i = 0; i < LONG(list.GetCount());) {
            tPersistentRef<SLNavCLASS> nav(FindSLObject<SLNavCLASS>(kSLNavClass, list.GetPartRef().getIDAt(i), this));
            // The overload taking the list leaves the list object in place; the one taking a view
            // would delete it with its last link, under the running loop.
            if (nav.m_pObject != nullptr && nav->GetDestViewDbId() == idView)
                DeleteSLObject(nav.m_pObject, navs.m_pObject);
            else
                ++i;
        }
        if (list.IsEmpty())
            DeleteSLObject(navs.m_pObject, &view);
    });
}

// --- start place ---------------------------------------------------------------

Boolean SLGameDataCLASS::HookSLObject(SLNodeCLASS* pNode, SLLocationCLASS* pLocation, SLViewPointCLASS* pViewPoint,
                                      SLViewCLASS* pView, SLTitleCLASS* pTitle)
{
    if (pTitle == nullptr)
        return FALSE;
    // All four levels are rewritten together and a null sets 0, so passing node 3 alone leaves 3,
    // 0, 0, 0 whatever was stored before.
    pTitle->SetStartNodeDbId(pNode ? pNode->getID() : 0);
    pTitle->SetStartLocationDbId(pLocation ? pLocation->getID() : 0);
    pTitle->SetStartViewPointDbId(pViewPoint ? pViewPoint->getID() : 0);
    pTitle->SetStartViewDbId(pView ? pView->getID() : 0);
    return TRUE;
}

void SLGameDataCLASS::UnhookSLObject(SLNodeCLASS* pNode, SLLocationCLASS* pLocation, SLViewPointCLASS* pViewPoint,
                                     SLViewCLASS* pView, SLTitleCLASS* pTitle)
{
    if (pTitle == nullptr)
        return;
    // The pointers act as switches here: a non-null one clears its level without comparing ids,
    // and a null one leaves the level unchanged, unlike in the hook above.
    if (pNode)
        pTitle->SetStartNodeDbId(0);
    if (pLocation)
        pTitle->SetStartLocationDbId(0);
    if (pViewPoint)
        pTitle->SetStartViewPointDbId(0);
    if (pView)
        pTitle->SetStartViewDbId(0);
}

// --- navigation links ------------------------------------------------------------

Boolean SLGameDataCLASS::AddSLObject(SLNavCLASS* pNav, SLViewCLASS* pView)
{
    if (pNav == nullptr || pView == nullptr)
        return FALSE;
    tPersistentRef<SLNav_ListCLASS> navs(pView->GetNavList(this));
    // The first link of a view brings its list into being; AddSLObject stores the list and writes
    // its id into the view, so the next link finds it.
    if (navs.m_pObject == nullptr) {
        navs = tPersistentRef<SLNav_ListCLASS>(SLNav_ListCLASS::Create());
        if (!AddSLObject(navs.m_pObject, pView))
            return FALSE;
    }
    return AddToDatabase(pNav) && navs->GetStashList().Add(pNav);
}

Boolean SLGameDataCLASS::AddSLObject(SLNav_ListCLASS* pNavList, SLViewCLASS* pView)
{
    if (pNavList == nullptr || pView == nullptr || !AddToDatabase(pNavList))
        return FALSE;
    pView->SetNavListDbId(pNavList->getID());
    return TRUE;
}

Boolean SLGameDataCLASS::HookSLObject(SLNavCLASS* pNav, SLNav_ListCLASS* pNavList)
{
    if (pNav == nullptr || pNavList == nullptr)
        return FALSE;
    return pNavList->GetStashList().Add(pNav);
}

Boolean SLGameDataCLASS::HookSLObject(SLNav_ListCLASS* pNavList, SLViewCLASS* pView)
{
    if (pNavList == nullptr || pView == nullptr)
        return FALSE;
    pView->SetNavListDbId(pNavList->getID());
    return TRUE;
}

void SLGameDataCLASS::UnhookSLObject(SLNavCLASS* pNav, SLNav_ListCLASS* pNavList)
{
    UnhookChild(pNav, pNavList, "pstlsNav->Delete(*pNavUnhook)");
}

void SLGameDataCLASS::UnhookSLObject(SLNav_ListCLASS* pNavList, SLViewCLASS* pView)
{
    if (pNavList != nullptr && pView != nullptr)
        pView->SetNavListDbId(0);
}

void SLGameDataCLASS::UnhookSLObject(SLNavCLASS* pNav)
{
    if (pNav == nullptr)
        return;
    const QuorID idHotSpot = pNav->GetHotSpotDbId();
    if (idHotSpot != 0) {
        Boolean bShared = FALSE;
        qfForEachObject<SLStdHotSpotListCLASS>(this, kSLStdHotSpotListClass, [&](SLStdHotSpotListCLASS& list) {
            // A hot spot that sits in any standard list counts as shared: the link then just drops
            // its id, and only a hot spot outside those lists is deleted with the link.
            bShared = bShared || list.GetStashList().GetPartRef().findID(idHotSpot) >= 0;
        });
        tPersistentRef<SLHotSpotCLASS> hotSpot(FindSLObject<SLHotSpotCLASS>(kSLHotSpotClass, idHotSpot, this));
        if (bShared || hotSpot.m_pObject == nullptr)
            pNav->SetHotSpotDbId(0);
        else
            DeleteSLObject(hotSpot.m_pObject, pNav);
    }
    qfDeleteOwnedTriggerList(*this, *pNav);
    // The destination view is only pointed at, so the id is dropped and the view itself stays.
    pNav->SetDestViewDbId(0);
    m_DeleteReferences(pNav);
}

void SLGameDataCLASS::UnhookSLObject(SLNav_ListCLASS* pNavList)
{
    if (pNavList == nullptr)
        return;
    auto& list = pNavList->GetStashList();
    while (!list.IsEmpty()) {
        const QuorID idNav = qfListFirstId(list);
        // The entry leaves the list before its object is looked up, so a dangling id cannot hold
        // up the loop.
        if (!qfListRemove(list, idNav)) {
            AssertFailed("pstlsNav->Delete(*pNavUnhook)", __FILE__, __LINE__);
            // A refused removal would leave the list as long as before and the loop without an
            // end.
            break;
        }
        tPersistentRef<SLNavCLASS> nav(FindSLObject<SLNavCLASS>(kSLNavClass, idNav, this));
        if (nav.m_pObject == nullptr) {
            qfReportDanglingId(kSLNavClass, idNav, this, "link-list entry");
            continue;
        }
        // DeleteSLObject for a link is not used here: the entry is already gone from the list, and
        // its unhook step would report that as a failure.
        UnhookSLObject(nav.m_pObject);
        RemoveFromDatabase(nav.m_pObject);
    }
}

void SLGameDataCLASS::DeleteSLObject(SLNavCLASS* pNav, SLViewCLASS* pView)
{
    if (pNav == nullptr || pView == nullptr)
        return;
    tPersistentRef<SLNav_ListCLASS> navs(pView->GetNavList(this));
    if (navs.m_pObject == nullptr)
        return;
    DeleteSLObject(pNav, navs.m_pObject);
    // The last link takes the list with it, which also sets the view's list id back to 0.
    if (navs->GetStashList().IsEmpty())
        DeleteSLObject(navs.m_pObject, pView);
}

void SLGameDataCLASS::DeleteSLObject(SLNavCLASS* pNav, SLNav_ListCLASS* pNavList)
{
    if (pNav == nullptr)
        return;
    // With a null list this step does nothing, and the link is still emptied and removed.
    UnhookSLObject(pNav, pNavList);
    UnhookSLObject(pNav);
    RemoveFromDatabase(pNav);
}

void SLGameDataCLASS::DeleteSLObject(SLNav_ListCLASS* pNavList, SLViewCLASS* pView)
{
    if (pNavList == nullptr)
        return;
    if (pView != nullptr)
        pView->SetNavListDbId(0);
    UnhookSLObject(pNavList);
    RemoveFromDatabase(pNavList);
}

// --- parking orphans -----------------------------------------------------------

SLLocationCLASS* SLGameDataCLASS::m_OrphanLocation(SLNodeCLASS* pNode, const CHAR* pszName,
                                                   const CHAR* pszDescription, Boolean* pbMade)
{
    *pbMade = FALSE;
    auto& locations = pNode->GetStashList();
    // The location is recognised by its name alone, so the scan compares names until one equals
    // pszName. If it is renamed, the next orphan gets a new one.
    for (LONG i = 0; i < LONG(locations.GetCount()); ++i) {
        SLLocationCLASS* pLocation =
            FindSLObject<SLLocationCLASS>(kSLLocationClass, locations.GetPartRef().getIDAt(i), this);
        if (pLocation == nullptr)
            continue;
        if (pLocation->GetName(this) == StrNullCLASS(pszName))
            return pLocation;
        pLocation->release();
    }
    SLLocationCLASS* pLocation = SLLocationCLASS::Create();
    if (pLocation == nullptr || !AddSLObject(pLocation, pNode)) {
        AssertFailed("AddSLObject(pLoc,pNode)", __FILE__, __LINE__);
        if (pLocation != nullptr)
            pLocation->release();
        return nullptr;
    }
    pLocation->SetName(pszName, this);
    pLocation->SetDescription(pszDescription, this);
    *pbMade = TRUE;
    return pLocation;
}

SLViewPointCLASS* SLGameDataCLASS::m_OrphanFiller(SLNodeCLASS* pNode, const CHAR* pszName,
                                                  const CHAR* pszDescription)
{
    Boolean                         bMade = FALSE;
    tPersistentRef<SLLocationCLASS> location(m_OrphanLocation(pNode, pszName, pszDescription, &bMade));
    if (location.m_pObject == nullptr)
        return nullptr;
    // A location that already existed is taken to have its filler as first view point. If that id
    // names nothing the result is null, which both callers test.
    if (!bMade)
        return FindSLObject<SLViewPointCLASS>(kSLViewPointClass, qfListFirstId(location->GetStashList()), this);
    SLViewPointCLASS* pFiller = SLViewPointCLASS::Create();
    if (pFiller == nullptr || !AddSLObject(pFiller, location.m_pObject)) {
        AssertFailed("AddSLObject(pViewPointFiller,pLoc)", __FILE__, __LINE__);
        if (pFiller != nullptr)
            pFiller->release();
        return nullptr;
    }
    pFiller->SetName("Filler", this);
    pFiller->SetDescription("", this);
    return pFiller;
}

void SLGameDataCLASS::HookOrphanedView(SLViewCLASS* pView, SLNodeCLASS* pNode)
{
    if (pView == nullptr || pNode == nullptr)
        return;
    tPersistentRef<SLViewPointCLASS> filler(
        m_OrphanFiller(pNode, "Orphaned Views", "Each view is an orphaned view."));
    // All orphaned views gather under one filler. The view is only listed, not stored, so it has
    // to be in the database already.
    if (filler.m_pObject == nullptr || !filler->GetStashList().Add(pView))
        AssertFailed("HookSLObject(pViewOrphan,pViewPointFiller)", __FILE__, __LINE__);
}

void SLGameDataCLASS::HookOrphanedNav(SLNavCLASS* pNav, SLNodeCLASS* pNode)
{
    if (pNav == nullptr || pNode == nullptr)
        return;
    tPersistentRef<SLViewPointCLASS> filler(
        m_OrphanFiller(pNode, "Orphaned Navs", "See Navs under each view object to find orphaned navs."));
    if (filler.m_pObject == nullptr)
        return;
    // A link can only hang in a view's list, so each orphan gets a view of its own under the
    // shared filler.
    tPersistentRef<SLViewCLASS> view(SLViewCLASS::Create());
    if (view.m_pObject == nullptr || !AddSLObject(view.m_pObject, filler.m_pObject)) {
        AssertFailed("AddSLObject(pView,pViewPointFiller)", __FILE__, __LINE__);
        return;
    }
    // Link 12 gets a view named Nav # 12.
    view->SetName(StrCLASS("Nav # ") + StrCLASS(ULONG(pNav->getID())), this);
    view->SetDescription("", this);
    tPersistentRef<SLNav_ListCLASS> navs(SLNav_ListCLASS::Create());
    if (navs.m_pObject == nullptr || !AddToDatabase(navs.m_pObject) || !HookSLObject(navs.m_pObject, view.m_pObject)) {
        AssertFailed("m_AddSLObject(pNavList,pView)", __FILE__, __LINE__);
        return;
    }
    if (!navs->GetStashList().Add(pNav))
        AssertFailed("m_HookSLObject(pNavOrphan,pNavList)", __FILE__, __LINE__);
}
