/*
 * Compares the live view, view point and location with the wanted ones and posts the messages that
 * exchange the differing levels. The comparisons are finished before anything is posted, and the
 * releases are queued ahead of the new elements, so an old level gets its release before its
 * successor is announced.
 */
#include "engine/present/EnginePlaceChange.h"

#include "engine/app/EngineLocationCLASS.h"
#include "engine/app/EngineViewPointCLASS.h"
#include "engine/kernel/EngineControllerCLASS.h"
#include "engine/kernel/MessageListCLASS.h"
#include "gamedata/SLLocationCLASS.h"
#include "gamedata/SLViewCLASS.h"
#include "gamedata/SLViewPointCLASS.h"

namespace {

// The game-data object an element wraps; none for a missing element.
CQuorPersist* DataOf(const EngineElementCLASS* pElement)
{
    return pElement != nullptr ? pElement->GetGameData() : nullptr;
}

}  // namespace

EngineElementCLASS* qfChangePlace(EngineContextCLASS& context, EngineControllerCLASS& controller, SLLocationCLASS* pLocation,
                                  SLViewPointCLASS* pViewPoint, SLViewCLASS* pView,
                                  const std::function<EngineElementCLASS*()>& makeView, MessageListCLASS& list)
{
    EngineElementCLASS* pCurView = controller.GetFirstOfKind(Kind_View);
    EngineElementCLASS* pCurViewPoint = controller.GetFirstOfKind(Kind_ViewPoint);
    EngineElementCLASS* pCurLocation = controller.GetFirstOfKind(Kind_Location);
    // A missing element counts as null data: with no live view and a null pView the view is
    // unchanged, while a live view and a null pView make a change.
    const Boolean       bView = DataOf(pCurView) != pView;
    const Boolean       bViewPoint = DataOf(pCurViewPoint) != pViewPoint;
    const Boolean       bLocation = DataOf(pCurLocation) != pLocation;

    if (bView && pCurView != nullptr)
        list.PostType1Message(pCurView);
    if (bViewPoint && pCurViewPoint != nullptr)
        list.PostType1Message(pCurViewPoint);
    if (bLocation && pCurLocation != nullptr)
        list.PostType1Message(pCurLocation);

    if (bLocation)
        list.PostObjectMessage(new EngineLocationCLASS(context, pLocation));
    if (bViewPoint)
        list.PostObjectMessage(new EngineViewPointCLASS(context, pViewPoint));
    // The maker is not called for an unchanged view, so it can safely do costly work.
    if (!bView)
        return nullptr;
    EngineElementCLASS* pNewView = makeView();
    if (pNewView != nullptr)
        list.PostObjectMessage(pNewView);
    return pNewView;
}
