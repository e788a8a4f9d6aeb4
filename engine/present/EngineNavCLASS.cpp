/*
 * Makes a game-data navigation link something the player can point at and click. The hot spot,
 * looked up from the link whenever it is needed, supplies the outline, the hot rectangle, the
 * cursor and the kind of transition. A click follows the link's destination view up to its node
 * and, if the checks pass, hands the whole chain to qfChangePlace with a callback that builds the
 * new view.
 */
#include "engine/present/EngineNavCLASS.h"

#include "engine/app/NavCursorTable.h"
#include "engine/kernel/EngineContextCLASS.h"
#include "engine/kernel/EngineControllerCLASS.h"
#include "engine/kernel/EngineKernelHostCLASS.h"
#include "engine/kernel/MessageListCLASS.h"
#include "engine/app/EnginePlaceChange.h"
#include "engine/present/EngineViewCLASS.h"
#include "gamedata/SLCursorCLASS.h"
#include "gamedata/SLHotSpotCLASS.h"
#include "gamedata/SLLocationCLASS.h"
#include "gamedata/SLNavCLASS.h"
#include "gamedata/SLNodeCLASS.h"
#include "gamedata/SLViewCLASS.h"
#include "gamedata/SLViewPointCLASS.h"
#include "lib/persist/tPersistentRef.h"

namespace {

// The game-data object an element wraps; none for a missing element.
CQuorPersist* DataOf(const EngineElementCLASS* pElement)
{
    return pElement != nullptr ? pElement->GetGameData() : nullptr;
}

Boolean IsObjectEnabled(EngineKernelHostCLASS& host, const CQuorPersist& object)
{
    return host.IsEnabledByClass(object.getClassID(), object.getID());
}

}  // namespace

EngineNavCLASS::EngineNavCLASS(EngineContextCLASS& context, SLNavCLASS* pNav) : EngineOutlinedObjectCLASS(context)
{
    // A null link is accepted: the trigger list id is then 0, and the lookup below finds no hot
    // spot, so no outline is set.
    SetData(pNav, pNav != nullptr ? pNav->GetTriggerListDbId() : 0);
    tPersistentRef<SLHotSpotCLASS> hotSpot(m_HotSpot());
    if (hotSpot.m_pObject == nullptr)
        return;
    SetOutline(hotSpot->GetRect());
}

SLHotSpotCLASS* EngineNavCLASS::m_HotSpot() const
{
    // The cast gives null both for missing data and for data of another class, so callers must
    // test the result.
    const auto* pNav = dynamic_cast<const SLNavCLASS*>(GetGameData());
    return pNav != nullptr ? pNav->GetHotSpot() : nullptr;
}

// Turns the hot spot's cursor into the transition code given to the new view: 1 for left, 2 for
// right, 3 for forward, and 0 for no cursor or one not listed here.
ULONG EngineNavCLASS::GetTransitionCode(QuorID idCursor)
{
    if (idCursor == 0)
        return 0;
    if (idCursor == GetNavCursorId(NavCursor_Left))
        return 1;
    if (idCursor == GetNavCursorId(NavCursor_Right))
        return 2;
    if (idCursor == GetNavCursorId(NavCursor_Forward))
        return 3;
    return 0;
}

void EngineNavCLASS::OnRollover(RollMessageCLASS& msg, MessageListCLASS& list)
{
    // While a drag element is live the rollover is swallowed; without a controller it still
    // reaches the base class.
    EngineControllerCLASS* pController = Context().Controller();
    if (pController == nullptr || pController->GetFirstOfKind(Kind_Drag) == nullptr)
        EngineObjectCLASS::OnRollover(msg, list);
}

void EngineNavCLASS::UpdateCursor(MessageType17CLASS& msg, MessageListCLASS& list)
{
    tPersistentRef<SLHotSpotCLASS> hotSpot(m_HotSpot());
    if (hotSpot.m_pObject == nullptr)
        return;
    tPersistentRef<SLCursorCLASS> cursor(hotSpot->GetCursor());
    EngineControllerCLASS*        pController = Context().Controller();
    if (cursor.m_pObject != nullptr && pController != nullptr)
        pController->ShowCursorObject(msg.GetValue() != 0 ? TRUE : FALSE, cursor->getID(), list);
}

// On FALSE the caller's rectangle is left untouched.
Boolean EngineNavCLASS::GetHotRect(RectCLASS& rc) const
{
    tPersistentRef<SLHotSpotCLASS> hotSpot(m_HotSpot());
    if (hotSpot.m_pObject == nullptr)
        return FALSE;
    rc = hotSpot->GetRect();
    return TRUE;
}

void EngineNavCLASS::OnClick(LButtonDownMessageCLASS& msg, MessageListCLASS& list)
{
    // Copied before the base handler receives the message, for use in the new view below.
    const PointCLASS ptClick = msg.GetPoint();
    EngineObjectCLASS::OnClick(msg, list);
    EngineControllerCLASS* pController = Context().Controller();
    const auto*            pNav = dynamic_cast<const SLNavCLASS*>(GetGameData());
    if (pController == nullptr || pNav == nullptr)
        return;
    // May be null; DataOf then yields null, which cannot equal the non-null destination node, so
    // the place stays unchanged.
    EngineElementCLASS* pCurNode = pController->GetFirstOfKind(Kind_Node);

    // The destination and the parents the live node and location gave it.
    tPersistentRef<SLViewCLASS> view(pNav->GetDestView());
    if (view.m_pObject == nullptr)
        return;
    // A gap at any level leaves pNode null, so past the next check all four objects are known to
    // exist.
    SLViewPointCLASS* pViewPoint = view->GetViewPoint();
    SLLocationCLASS*  pLocation = pViewPoint != nullptr ? pViewPoint->GetLocation() : nullptr;
    SLNodeCLASS*      pNode = pLocation != nullptr ? pLocation->GetNode() : nullptr;
    if (pNode == nullptr)
        return;
    // One disabled object among the four is enough to drop the click.
    for (const CQuorPersist* pPlace : {static_cast<CQuorPersist*>(pNode), static_cast<CQuorPersist*>(pLocation),
                                       static_cast<CQuorPersist*>(pViewPoint), static_cast<CQuorPersist*>(view.m_pObject)})
        if (!IsObjectEnabled(Context().KernelHost(), *pPlace))
            return;
    // A link never leaves the node.
    if (DataOf(pCurNode) != pNode)
        return;
    (void)qfChangePlace(
        Context(), *pController, pNode, pLocation, pViewPoint, view.m_pObject, [&]() -> EngineElementCLASS* {
            // The new view turns or moves in by the clicked hot spot's cursor.
            tPersistentRef<SLHotSpotCLASS> hotSpot(m_HotSpot());
            // Without a hot spot the view gets a default rectangle and transition 0.
            RectCLASS                      rcHotSpot;
            ULONG                          ulTransition = 0;
            if (hotSpot.m_pObject != nullptr) {
                rcHotSpot = hotSpot->GetRect();
                ulTransition = GetTransitionCode(hotSpot->GetCursorDbId());
            }
            // The callback captures locals by reference, so it must not run after OnClick returns.
            return new EngineViewCLASS(Context(), view.m_pObject, ulTransition, rcHotSpot, ptClick);
        },
        list);
}
