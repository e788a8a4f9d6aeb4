// Owner lookups: from an object to the object whose list holds it, through
// the run-time owner reference when the engine has set one, else by a scan
// of the owner class; and the first enable record targeting an object and
// the first variable it owns.

#include "gamedata/SLCharViewListCLASS.h"
#include "gamedata/SLConversationCLASS.h"
#include "gamedata/SLConversationListCLASS.h"
#include "gamedata/SLEnabledCLASS.h"
#include "gamedata/SLExplorableListCLASS.h"
#include "gamedata/SLGameDataWalk.h"
#include "gamedata/SLIFaceLayoutCLASS.h"
#include "gamedata/SLInterfaceItemCLASS.h"
#include "gamedata/SLLocationCLASS.h"
#include "gamedata/SLNav_ListCLASS.h"
#include "gamedata/SLNodeCLASS.h"
#include "gamedata/SLVariableCLASS.h"
#include "gamedata/SLViewCLASS.h"
#include "gamedata/SLViewPointCLASS.h"

namespace {

// The first owner of the class (in scan order) whose list, as answered by
// holds, holds the id; with one reference, or null.
template <class Owner, class Holds>
Owner* ScanForOwner(SLGameDataCLASS& gameData, LONG ownerClassID, Holds holds)
{
    for (const QuorID idOwner : qfObjectIds(&gameData, ownerClassID)) {
        Owner* pOwner = FindSLObject<Owner>(ownerClassID, idOwner, &gameData);
        // An id whose object cannot be found is passed over, not treated as the end of the scan.
        if (pOwner == nullptr)
            continue;
        if (holds(*pOwner))
            return pOwner;
        // FindSLObject hands out a reference, so each owner that does not match gives it back
        // here; the match keeps it for the caller.
        pOwner->release();
    }
    return nullptr;
}

// The run-time owner with a reference for the caller, else the scan over
// the owners' own lists.
template <class Owner>
Owner* FindListOwner(SLGameDataCLASS& gameData, Owner* pRunTime, LONG ownerClassID, QuorID id)
{
    // The run-time pointer is borrowed, so it gets a reference of its own; the scan's result
    // already carries one. Callers can then release the owner the same way whichever path found
    // it.
    if (pRunTime != nullptr) {
        pRunTime->addRef();
        return pRunTime;
    }
    // findID gives a position, with 0 for the first entry, so a hit is tested with >= 0 and not
    // with a plain truth test.
    return ScanForOwner<Owner>(gameData, ownerClassID,
                               [&](Owner& owner) { return owner.GetStashList().GetPartRef().findID(id) >= 0; });
}

// The view whose list of that kind holds the id.
template <class List>
SLViewCLASS* FindOwnerView(SLGameDataCLASS& gameData, QuorID id, List* (SLViewCLASS::*pfnList)(SLGameDataCLASS*) const)
{
    // A view holds its links, explorables and character views in separate list objects, so pfnList
    // fetches the list first. The list's reference ends with each test, and only the matching
    // view's reference leaves the function.
    return ScanForOwner<SLViewCLASS>(gameData, kSLViewClass, [&](SLViewCLASS& view) {
        tPersistentRef<List> list((view.*pfnList)(&gameData));
        return list.m_pObject != nullptr && list->GetStashList().GetPartRef().findID(id) >= 0;
    });
}

// Turns a class and id into the owner's id, with T choosing the FindOwner overload. The answer is
// 0 for another class, for an id that names no object and for an object no owner holds; asking
// GetViewOwnerDbId about kSLNodeClass gives 0 without a lookup.
template <class T, class Owner>
QuorID OwnerId(SLGameDataCLASS& gameData, LONG classID, QuorID id, LONG expectedClassID)
{
    if (classID != expectedClassID)
        return 0;
    tPersistentRef<T> object(FindSLObject<T>(classID, id, &gameData));
    if (object.m_pObject == nullptr)
        return 0;
    tPersistentRef<Owner> owner(gameData.FindOwner(object.m_pObject));
    return owner.m_pObject != nullptr ? owner->getID() : 0;
}

}  // namespace

// The caller gets a reference to the returned node and has to release it, as with the other
// FindOwner overloads.
SLNodeCLASS* SLGameDataCLASS::FindOwner(SLLocationCLASS* pLocation)
{
    if (pLocation == nullptr)
        return nullptr;
    return FindListOwner(*this, pLocation->GetNode(), kSLNodeClass, pLocation->getID());
}

SLLocationCLASS* SLGameDataCLASS::FindOwner(SLViewPointCLASS* pViewPoint)
{
    if (pViewPoint == nullptr)
        return nullptr;
    return FindListOwner(*this, pViewPoint->GetLocation(), kSLLocationClass, pViewPoint->getID());
}

SLViewPointCLASS* SLGameDataCLASS::FindOwner(SLViewCLASS* pView)
{
    if (pView == nullptr)
        return nullptr;
    return FindListOwner(*this, pView->GetViewPoint(), kSLViewPointClass, pView->getID());
}

// No run-time owner is consulted for a link, so each call walks the views until one list holds it,
// loading objects as it goes.
SLViewCLASS* SLGameDataCLASS::FindOwner(SLNavCLASS* pNav)
{
    return pNav != nullptr ? FindOwnerView(*this, pNav->getID(), &SLViewCLASS::GetNavList) : nullptr;
}

SLViewCLASS* SLGameDataCLASS::FindOwner(SLExplorableCLASS* pExplorable)
{
    return pExplorable != nullptr ? FindOwnerView(*this, pExplorable->getID(), &SLViewCLASS::GetExplorableList)
                                  : nullptr;
}

SLViewCLASS* SLGameDataCLASS::FindOwner(SLCharViewCLASS* pCharView)
{
    return pCharView != nullptr ? FindOwnerView(*this, pCharView->getID(), &SLViewCLASS::GetCharViewList) : nullptr;
}

// Takes the run-time owner first, like FindListOwner, but cannot use that helper for the scan: a
// character view reaches its conversations through a separate list object, not its own
// GetStashList.
SLCharViewCLASS* SLGameDataCLASS::FindOwner(SLConversationCLASS* pConversation)
{
    if (pConversation == nullptr)
        return nullptr;
    if (SLCharViewCLASS* pOwner = pConversation->GetOwnerCharView()) {
        pOwner->addRef();
        return pOwner;
    }
    const QuorID id = pConversation->getID();
    return ScanForOwner<SLCharViewCLASS>(*this, kSLCharViewClass, [&](SLCharViewCLASS& charView) {
        tPersistentRef<SLConversationListCLASS> list(charView.GetConversationList(this));
        return list.m_pObject != nullptr && list->GetStashList().GetPartRef().findID(id) >= 0;
    });
}

SLIFaceLayoutCLASS* SLGameDataCLASS::FindOwner(SLInterfaceItemCLASS* pItem)
{
    if (pItem == nullptr)
        return nullptr;
    // The null run-time owner forces the scan; Owner has to be spelled out because nullptr gives
    // the template no type to deduce.
    return FindListOwner<SLIFaceLayoutCLASS>(*this, nullptr, kSLIFaceLayoutClass, pItem->getID());
}

QuorID SLGameDataCLASS::GetLocationOwnerDbId(LONG classID, QuorID id)
{
    return OwnerId<SLLocationCLASS, SLNodeCLASS>(*this, classID, id, kSLLocationClass);
}

QuorID SLGameDataCLASS::GetViewPointOwnerDbId(LONG classID, QuorID id)
{
    return OwnerId<SLViewPointCLASS, SLLocationCLASS>(*this, classID, id, kSLViewPointClass);
}

QuorID SLGameDataCLASS::GetViewOwnerDbId(LONG classID, QuorID id)
{
    return OwnerId<SLViewCLASS, SLViewPointCLASS>(*this, classID, id, kSLViewClass);
}

QuorID SLGameDataCLASS::GetOwnerViewDbId(LONG classID, QuorID id)
{
    switch (classID) {
    case kSLCharViewClass:
        return OwnerId<SLCharViewCLASS, SLViewCLASS>(*this, classID, id, kSLCharViewClass);
    case kSLNavClass:
        return OwnerId<SLNavCLASS, SLViewCLASS>(*this, classID, id, kSLNavClass);
    case kSLExplorableClass:
        return OwnerId<SLExplorableCLASS, SLViewCLASS>(*this, classID, id, kSLExplorableClass);
    default:
        return 0;
    }
}

// ScanForOwner serves here as a plain first-match search: the record itself is returned, with a
// reference, when both its target class and target id agree with pObject.
SLEnabledCLASS* SLGameDataCLASS::FindEnabled(const CQuorPersist* pObject)
{
    if (pObject == nullptr)
        return nullptr;
    return ScanForOwner<SLEnabledCLASS>(*this, kSLEnabledClass, [&](SLEnabledCLASS& record) {
        return record.GetTargetClassId() == pObject->getClassID() && record.GetTargetDbId() == pObject->getID();
    });
}

// A null pObject is fine: FindEnabled answers null and the result is 0.
QuorID SLGameDataCLASS::GetEnabledDbId(const CQuorPersist* pObject)
{
    tPersistentRef<SLEnabledCLASS> record(FindEnabled(pObject));
    return record.m_pObject != nullptr ? record->getID() : 0;
}

// Returns the first variable in scan order even if pObject owns several; DeleteVariables is the
// one that visits them all.
SLVariableCLASS* SLGameDataCLASS::FindVariable(const CQuorPersist* pObject)
{
    if (pObject == nullptr)
        return nullptr;
    return ScanForOwner<SLVariableCLASS>(*this, kSLVariableClass, [&](SLVariableCLASS& variable) {
        return variable.GetOwnerClassId() == pObject->getClassID() && variable.GetOwnerId() == pObject->getID();
    });
}

QuorID SLGameDataCLASS::GetVariableDbId(const CQuorPersist* pObject)
{
    tPersistentRef<SLVariableCLASS> variable(FindVariable(pObject));
    return variable.m_pObject != nullptr ? variable->getID() : 0;
}
