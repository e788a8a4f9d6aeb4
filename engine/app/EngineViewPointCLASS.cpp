// The live view point, and the lookup of the view point a turn or a step
// forward leads to.

#include "engine/app/EngineViewPointCLASS.h"

#include "engine/app/NavCursorTable.h"
#include "engine/kernel/EngineKernelHostCLASS.h"
#include "gamedata/SLCursorCLASS.h"
#include "gamedata/SLHotSpotCLASS.h"
#include "gamedata/SLNavCLASS.h"
#include "gamedata/SLNav_ListCLASS.h"
#include "gamedata/SLViewCLASS.h"
#include "gamedata/SLViewPointCLASS.h"
#include "lib/persist/tDbListIterator.h"
#include "lib/persist/tPersistentRef.h"

EngineViewPointCLASS::EngineViewPointCLASS(EngineContextCLASS& context, SLViewPointCLASS* pViewPoint) : EngineObjectCLASS(context)
{
    SetData(pViewPoint, pViewPoint != nullptr ? pViewPoint->GetTriggerListDbId() : 0);
}

namespace {

// The destination view of the view's first enabled link whose hot-spot
// cursor has the id, with one reference; for a turn (bTurn) only a
// destination that has a forward link of its own counts, and the answer is
// that link's destination. Null when none.
SLViewCLASS* FindLinkedView(EngineKernelHostCLASS& host, SLViewCLASS& view, QuorID idCursor, Boolean bTurn)
{
    tPersistentRef<SLNav_ListCLASS> navs(view.GetNavList());
    if (navs.m_pObject == nullptr || idCursor == 0)
        return nullptr;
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
            dest->addRef();
            return dest.m_pObject;
        }
        if (SLViewCLASS* pAhead = FindLinkedView(host, *dest.m_pObject, GetNavCursorId(NavCursor_Forward), FALSE))
            return pAhead;
    }
    return nullptr;
}

}  // namespace

SLViewPointCLASS* qfFindNeighbourViewPoint(EngineKernelHostCLASS& host, const EngineElementCLASS* pEngineView,
                                           LONG lDirection)
{
    SLViewCLASS* pView = pEngineView != nullptr ? dynamic_cast<SLViewCLASS*>(pEngineView->GetGameData()) : nullptr;
    if (pView == nullptr || lDirection < NavDir_Left || lDirection > NavDir_Forward)
        return nullptr;
    const QuorID                idCursor = GetNavCursorId(ULONG(lDirection - 1));
    tPersistentRef<SLViewCLASS> found(FindLinkedView(host, *pView, idCursor, lDirection != NavDir_Forward));
    if (found.m_pObject == nullptr)
        return nullptr;
    SLViewPointCLASS* pViewPoint = found->GetViewPoint();
    if (pViewPoint != nullptr)
        pViewPoint->addRef();
    return pViewPoint;
}
