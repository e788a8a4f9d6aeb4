// The live node, location and view point, and the neighbouring-view lookup.

#include <array>

#include "engine/app/EngineLocationCLASS.h"
#include "engine/app/EngineNodeCLASS.h"
#include "engine/app/EngineViewPointCLASS.h"
#include "engine/kernel/EngineKernelHostCLASS.h"
#include "gamedata/SLCursorCLASS.h"
#include "gamedata/SLHotSpotCLASS.h"
#include "gamedata/SLLocationCLASS.h"
#include "gamedata/SLNavCLASS.h"
#include "gamedata/SLNav_ListCLASS.h"
#include "gamedata/SLNodeCLASS.h"
#include "gamedata/SLViewCLASS.h"
#include "gamedata/SLViewPointCLASS.h"
#include "lib/persist/tDbListIterator.h"
#include "lib/persist/tPersistentRef.h"

namespace {

// Calls f with each element of the owner's list, in order, each held for
// the call.
template <class T, class Owner, class F>
void ForEachChild(Owner& owner, F f)
{
    tDbListIterator<T> it(&owner.GetStashList());
    for (T* pChild = it.First(); pChild != nullptr; pChild = it.Next()) {
        // The reference spans the call, so the child stays alive until f returns, whatever f lets
        // go of.
        tPersistentRef<T> child(pChild);
        f(*pChild);
    }
}

// The order is left, right, forward. The ids start at zero, which FindLinkedView takes as no
// cursor, so lookups find nothing until qfSetNavCursorIds has run.
std::array<QuorID, 3> g_aNavCursorIds{};

}  // namespace

EngineNodeCLASS::EngineNodeCLASS(SLNodeCLASS* pNode)
{
    SetData(pNode, pNode != nullptr ? pNode->GetTriggerListDbId() : 0);
}

SLNodeCLASS* EngineNodeCLASS::GetNode() const
{
    return dynamic_cast<SLNodeCLASS*>(GetGameData());
}

void EngineNodeCLASS::Activate(MessageType0CLASS& msg, MessageListCLASS& list)
{
    EngineObjectCLASS::Activate(msg, list);
    m_LinkLocations(GetNode());
}

void EngineNodeCLASS::Stop(MessageType13CLASS& msg, MessageListCLASS& list)
{
    EngineElementCLASS::Stop(msg, list);
    // Null clears the links made in Activate, so the locations do not go on pointing at a node
    // that has stopped.
    m_LinkLocations(nullptr);
}

void EngineNodeCLASS::m_LinkLocations(SLNodeCLASS* pParent)
{
    if (SLNodeCLASS* pNode = GetNode())
        ForEachChild<SLLocationCLASS>(*pNode, [&](SLLocationCLASS& location) { location.SetNode(pParent); });
}

EngineLocationCLASS::EngineLocationCLASS(SLLocationCLASS* pLocation)
{
    SetData(pLocation, pLocation != nullptr ? pLocation->GetTriggerListDbId() : 0);
}

SLLocationCLASS* EngineLocationCLASS::GetLocation() const
{
    return dynamic_cast<SLLocationCLASS*>(GetGameData());
}

void EngineLocationCLASS::Activate(MessageType0CLASS& msg, MessageListCLASS& list)
{
    EngineObjectCLASS::Activate(msg, list);
    m_LinkViewPoints(TRUE);
}

void EngineLocationCLASS::Deactivate(MessageType1CLASS& msg, MessageListCLASS& list)
{
    EngineObjectCLASS::Deactivate(msg, list);
    // A location drops its links on deactivation, whereas EngineNodeCLASS keeps its own until
    // Stop.
    m_LinkViewPoints(FALSE);
}

// Walks two levels, the view points and their views, in one pass for both directions. When
// linking, a view point gets its location before its views are pointed at it; when unlinking, its
// views are cleared first and its own link last.
void EngineLocationCLASS::m_LinkViewPoints(Boolean bLink)
{
    SLLocationCLASS* pLocation = GetLocation();
    if (pLocation == nullptr)
        return;
    ForEachChild<SLViewPointCLASS>(*pLocation, [&](SLViewPointCLASS& viewPoint) {
        if (bLink)
            viewPoint.SetLocation(pLocation);
        ForEachChild<SLViewCLASS>(viewPoint, [&](SLViewCLASS& view) { view.SetViewPoint(bLink ? &viewPoint : nullptr); });
        if (!bLink)
            viewPoint.SetLocation(nullptr);
    });
}

EngineViewPointCLASS::EngineViewPointCLASS(SLViewPointCLASS* pViewPoint)
{
    SetData(pViewPoint, pViewPoint != nullptr ? pViewPoint->GetTriggerListDbId() : 0);
}

void qfSetNavCursorIds(QuorID idLeft, QuorID idRight, QuorID idForward)
{
    g_aNavCursorIds = {idLeft, idRight, idForward};
}

QuorID qfGetNavCursorId(ULONG ulIndex)
{
    // An index past the third gives 0, the same value as an id that was not set.
    return ulIndex < g_aNavCursorIds.size() ? g_aNavCursorIds[ulIndex] : 0;
}

namespace {

// The destination view of the view's first enabled link whose hot-spot
// cursor has the id, with one reference; for a turn (bTurn) only a
// destination that has a forward link of its own counts, and the answer is
// that link's destination. Null when none.
SLViewCLASS* FindLinkedView(SLViewCLASS& view, QuorID idCursor, Boolean bTurn)
{
    tPersistentRef<SLNav_ListCLASS> navs(view.GetNavList());
    // Zero stands for an unset or out-of-range id, so it is refused before any link is compared.
    if (navs.m_pObject == nullptr || idCursor == 0)
        return nullptr;
    EngineKernelHostCLASS&      host = EngineKernelHostCLASS::Get();
    tDbListIterator<SLNavCLASS> it(&navs->GetStashList());
    for (SLNavCLASS* pNav = it.First(); pNav != nullptr; pNav = it.Next()) {
        tPersistentRef<SLNavCLASS> nav(pNav);
        if (!host.IsEnabledByClass(kSLNavClass, pNav->getID()))
            continue;
        tPersistentRef<SLHotSpotCLASS> hotSpot(pNav->GetHotSpot());
        if (hotSpot.m_pObject == nullptr)
            continue;
        tPersistentRef<SLCursorCLASS> cursor(hotSpot->GetCursor());
        if (cursor.m_pObject == nullptr || cursor->getID() != idCursor)
            continue;
        tPersistentRef<SLViewCLASS> dest(pNav->GetDestView());
        if (dest.m_pObject == nullptr)
            continue;
        if (!bTurn) {
            // dest drops its own reference at the end of the scope, so the caller's has to be
            // added first.
            dest->addRef();
            return dest.m_pObject;
        }
        // For a turn, the second step looks from the destination along index 2, the forward
        // cursor. It passes FALSE, so the search goes one level deeper and no further, even when
        // links form a circle. A destination without a forward link does not end the search: the
        // next matching link is tried.
        if (SLViewCLASS* pAhead = FindLinkedView(*dest.m_pObject, qfGetNavCursorId(2), FALSE))
            return pAhead;
    }
    return nullptr;
}

}  // namespace

SLViewPointCLASS* qfFindNeighbourViewPoint(const EngineElementCLASS* pEngineView, LONG lDirection)
{
    SLViewCLASS* pView = pEngineView != nullptr ? dynamic_cast<SLViewCLASS*>(pEngineView->GetGameData()) : nullptr;
    if (pView == nullptr || lDirection < NavDir_Left || lDirection > NavDir_Forward)
        return nullptr;
    // A direction is one above its index in the id table: 3 reads index 2, the forward id.
    const QuorID                idCursor = qfGetNavCursorId(ULONG(lDirection - 1));
    // found takes over the reference that FindLinkedView returned and drops it on each way out.
    tPersistentRef<SLViewCLASS> found(FindLinkedView(*pView, idCursor, lDirection != NavDir_Forward));
    if (found.m_pObject == nullptr)
        return nullptr;
    SLViewPointCLASS* pViewPoint = found->GetViewPoint();
    // The view point needs a reference of its own before found lets the view go; the caller has to
    // release it.
    if (pViewPoint != nullptr)
        pViewPoint->addRef();
    return pViewPoint;
}
