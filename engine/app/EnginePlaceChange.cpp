/*
 * Compares the four live place elements with the wanted targets, then queues the releases and the
 * replacements on the message list. A change is carried downwards through four flags, so a level's
 * flag is set whenever the one above it is. The same flags then drive both halves, the releases
 * from the bottom up and the creation from the top down.
 */
#include "engine/app/EnginePlaceChange.h"

#include <utility>

#include "engine/app/EngineLocationCLASS.h"
#include "engine/app/EngineNodeCLASS.h"
#include "engine/app/EngineViewPointCLASS.h"
#include "engine/kernel/EngineControllerCLASS.h"
#include "engine/kernel/MessageListCLASS.h"
#include "gamedata/SLLocationCLASS.h"
#include "gamedata/SLNodeCLASS.h"
#include "gamedata/SLViewCLASS.h"
#include "gamedata/SLViewPointCLASS.h"

namespace {

// The game-data object an element wraps; none for a missing element.
CQuorPersist* DataOf(const EngineElementCLASS* pElement)
{
    return pElement != nullptr ? pElement->GetGameData() : nullptr;
}

}  // namespace

EngineElementCLASS* qfChangePlace(EngineContextCLASS& context, EngineControllerCLASS& controller, SLNodeCLASS* pNode,
                                  SLLocationCLASS* pLocation, SLViewPointCLASS* pViewPoint, SLViewCLASS* pView,
                                  const std::function<EngineElementCLASS*()>& makeView, MessageListCLASS& list)
{
    EngineElementCLASS* pCurNode = controller.GetFirstOfKind(Kind_Node);
    EngineElementCLASS* pCurLocation = controller.GetFirstOfKind(Kind_Location);
    EngineElementCLASS* pCurViewPoint = controller.GetFirstOfKind(Kind_ViewPoint);
    EngineElementCLASS* pCurView = controller.GetFirstOfKind(Kind_View);
    // A level that changes takes every level below it along: children
    // belong to the parent they were made under.
    const Boolean bNode = DataOf(pCurNode) != pNode;
    // With the same node but another location, bNode is FALSE and the other three flags are TRUE,
    // so the view point is replaced even if its object equals the target.
    const Boolean bLocation = bNode || DataOf(pCurLocation) != pLocation;
    const Boolean bViewPoint = bLocation || DataOf(pCurViewPoint) != pViewPoint;
    const Boolean bView = bViewPoint || DataOf(pCurView) != pView;

    const std::pair<Boolean, EngineElementCLASS*> releases[] = {
        {bView, pCurView}, {bViewPoint, pCurViewPoint}, {bLocation, pCurLocation}, {bNode, pCurNode}};
    for (const auto& [bChanges, pElement] : releases)
        if (bChanges && pElement != nullptr)
            list.PostType1Message(pElement);

    if (bNode)
        list.PostObjectMessage(new EngineNodeCLASS(context, pNode));
    // A changed level gets a new element even when its target is null; that element then wraps no
    // object.
    if (bLocation)
        list.PostObjectMessage(new EngineLocationCLASS(context, pLocation));
    if (bViewPoint)
        list.PostObjectMessage(new EngineViewPointCLASS(context, pViewPoint));
    // An unchanged view means that the maker is not called at all.
    if (!bView)
        return nullptr;
    EngineElementCLASS* pNewView = makeView();
    if (pNewView != nullptr)
        list.PostObjectMessage(pNewView);
    return pNewView;
}
