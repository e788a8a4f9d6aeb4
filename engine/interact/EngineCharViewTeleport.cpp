// The character teleport: a click on a character jumps to the view where
// the same character stands elsewhere in the node.

#include "engine/interact/EngineCharViewCLASS.h"
#include "engine/interact/EngineCharViewSupport.h"
#include "engine/kernel/EngineHotAreaCLASS.h"
#include "engine/kernel/MessageListCLASS.h"
#include "engine/app/EnginePlaceChange.h"
#include "engine/present/EngineViewCLASS.h"
#include "gamedata/SLActionCLASS.h"
#include "gamedata/SLCharViewListCLASS.h"
#include "gamedata/SLEventKindCLASS.h"
#include "gamedata/SLLocationCLASS.h"
#include "gamedata/SLNodeCLASS.h"
#include "gamedata/SLViewCLASS.h"
#include "gamedata/SLViewPointCLASS.h"

using namespace charview;

namespace {

// The action's argument that names the target view.
constexpr ULONG ulVIEW_ARGUMENT = 5;

}  // namespace

// Returns the target with a reference the caller must release, or null when there is no teleport
// action, no matching character or no permission to talk.
SLCharViewCLASS* EngineCharViewCLASS::GetTeleportTarget(const PointCLASS& pt)
{
    tPersistentRef<SLActionCLASS> action;
    // Event kinds are tried in ascending order and the search stops at the first action found, so
    // the lowest kind wins when several carry a teleport.
    for (LONG lKind = 0; lKind < SLEventKindCLASS::Event_Count && action.m_pObject == nullptr; ++lKind)
        action = FindFunctionAction(lKind, pszTELEPORT_FUNCTION);
    if (action.m_pObject == nullptr)
        return nullptr;
    tPersistentRef<SLCharViewCLASS> target(
        FindTeleportTarget(Context(), pt, QuorID(action->GetFunctionArg(ulVIEW_ARGUMENT).GetValue())));
    // A target that fails m_CanTalk counts as no target here; Teleport does not make this test and
    // goes by FindTeleportTarget alone.
    if (target.m_pObject == nullptr || !m_CanTalk(target.m_pObject))
        return nullptr;
    // The local reference gives up its count when the method returns, so one more is taken for the
    // caller.
    target->addRef();
    return target.m_pObject;
}

void EngineCharViewCLASS::Teleport(EngineContextCLASS& context, const SLEventKindCLASS& horizontal,
                                   const SLEventKindCLASS& vertical, QuorID idNode, QuorID idLocation,
                                   QuorID idViewPoint, QuorID idView, MessageListCLASS& list, SLActionCLASS& action)
{
    // The click position is read out of the trigger that carries the event's values; without a
    // trigger there is no point to search at.
    const SLTriggerCLASS* pTrigger = action.GetArguments();
    if (pTrigger == nullptr)
        return;
    // Event parameters are unsigned words; a coordinate may be negative.
    const PointCLASS                pt(LONG(horizontal.GetValue(pTrigger)), LONG(vertical.GetValue(pTrigger)));
    tPersistentRef<SLCharViewCLASS> target(FindTeleportTarget(context, pt, idView));
    if (target.m_pObject != nullptr)
        TeleportTo(context, *target.m_pObject, idNode, idLocation, idViewPoint, idView, list);
}

// Works in two stages: the live character views tell which character lies under the point, then
// the target view's stored list is searched for that same character. The result carries a
// reference for the caller.
SLCharViewCLASS* EngineCharViewCLASS::FindTeleportTarget(const EngineContextCLASS& context, const PointCLASS& pt,
                                                         QuorID idView)
{
    tPersistentRef<SLViewCLASS> view(FindSLObject<SLViewCLASS>(kSLViewClass, idView));
    EngineControllerCLASS*      pController = context.Controller();
    if (view.m_pObject == nullptr || pController == nullptr)
        return nullptr;
    QuorID idCharacter = 0;
    // TRUE ends the walk, so the first live character view in list order whose hot rectangle holds
    // the point decides. One with character id 0 is passed over, since 0 stands for "nothing hit"
    // below.
    qfEach(pController->GetList(Kind_CharView), [&](EngineElementCLASS* pElement) {
        RectCLASS   rc;
        const auto* pCharView = dynamic_cast<const SLCharViewCLASS*>(pElement->GetGameData());
        if (pCharView == nullptr || pCharView->GetCharacterDbId() == 0 || !qfHotRect(pElement, rc) ||
            !rc.IsPtInRect(pt))
            return FALSE;
        idCharacter = pCharView->GetCharacterDbId();
        return TRUE;
    });
    if (idCharacter == 0)
        return nullptr;
    tPersistentRef<SLCharViewListCLASS> charViews(view->GetCharViewList());
    if (charViews.m_pObject == nullptr)
        return nullptr;
    EngineKernelHostCLASS& host = context.KernelHost();
    SLCharViewCLASS*       pFound = nullptr;
    qfWalkStoredList(charViews->GetStashList(), [&](SLCharViewCLASS* pItem, ULONG) {
        // The run-time enable state is asked, so a disabled entry is passed over and a later
        // enabled one of the same character can still match.
        if (pItem == nullptr || pItem->GetCharacterDbId() != idCharacter ||
            !host.IsEnabledByClass(kSLCharViewClass, pItem->getID()))
            return false;
        // The walk holds the item only for the duration of the call, so a reference is taken
        // before the pointer is kept for the return.
        pItem->addRef();
        pFound = pItem;
        return true;
    });
    return pFound;
}

// Changes place only when all four objects are found and the given node is the current one;
// otherwise it returns without posting anything.
void EngineCharViewCLASS::TeleportTo(EngineContextCLASS& context, const SLCharViewCLASS& target, QuorID idNode, QuorID idLocation,
                                     QuorID idViewPoint, QuorID idView, MessageListCLASS& list)
{
    tPersistentRef<SLViewCLASS>      view(FindSLObject<SLViewCLASS>(kSLViewClass, idView));
    tPersistentRef<SLViewPointCLASS> viewPoint(FindSLObject<SLViewPointCLASS>(kSLViewPointClass, idViewPoint));
    tPersistentRef<SLLocationCLASS>  location(FindSLObject<SLLocationCLASS>(kSLLocationClass, idLocation));
    tPersistentRef<SLNodeCLASS>      node(FindSLObject<SLNodeCLASS>(kSLNodeClass, idNode));
    EngineControllerCLASS*           pController = context.Controller();
    if (view.m_pObject == nullptr || viewPoint.m_pObject == nullptr || location.m_pObject == nullptr ||
        node.m_pObject == nullptr || pController == nullptr)
        return;
    // The teleport never leaves the node.
    EngineElementCLASS* pCurNode = pController->GetFirstOfKind(Kind_Node);
    // Compares object addresses, not ids, so it depends on FindSLObject giving the same instance
    // that the live node wraps.
    if (pCurNode == nullptr || pCurNode->GetGameData() != node.m_pObject)
        return;
    const QuorID idTarget = target.getID();
    (void)qfChangePlace(
        context, *pController, node.m_pObject, location.m_pObject, viewPoint.m_pObject, view.m_pObject,
        [&]() -> EngineElementCLASS* {
            // The new view is told which character view the player arrives at before it is handed
            // over for the place change. A failed Make is passed on as null. The lambda captures
            // locals by reference, so it must not be kept after this method returns.
            EngineViewCLASS* pView =
                EngineViewCLASS::Make(context, *view.m_pObject, EngineViewCLASS::ulNO_START_TIME);
            if (pView != nullptr)
                pView->SetArrivalCharView(ULONG(idTarget));
            return pView;
        },
        list);
}
