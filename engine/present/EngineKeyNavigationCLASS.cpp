/*
 * Turns an arrow key into a click on one live element. Explorables are tried first and navigation
 * links only when no explorable fits; Choose filters the elements of a kind and keeps the better
 * one through a Pick function. The chosen element's OnClick gets the caller's message list. When
 * nothing fits, a beep plays from a holder kept in the context's states, which RegisterNavBeep
 * fills and ReleaseNavBeep empties.
 */
#include "engine/present/EngineKeyNavigationCLASS.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <utility>

#include "engine/app/EngineActionServicesCLASS.h"
#include "engine/app/NavCursorTable.h"
#include "engine/app/SLEngineAppCLASS.h"
#include "engine/kernel/EngineAssetStart.h"
#include "engine/kernel/EngineContextCLASS.h"
#include "engine/kernel/EngineControllerCLASS.h"
#include "engine/kernel/EngineKernelHostCLASS.h"
#include "engine/kernel/EngineToolModeCLASS.h"
#include "engine/kernel/MessageListCLASS.h"
#include "engine/present/EngineAssetRefCLASS.h"
#include "engine/present/EngineGraphicsCLASS.h"
#include "engine/present/EnginePresentIDs.h"
#include "gamedata/GameDataClassIDs.h"
#include "gamedata/SLAssetRefCLASS.h"
#include "gamedata/SLExplorableCLASS.h"
#include "gamedata/SLGameDataCLASS.h"
#include "gamedata/SLHotSpotCLASS.h"
#include "gamedata/SLNavCLASS.h"
#include "lib/persist/tPersistentRef.h"

// The beep of a context, with the one reference it holds; let go of with
// the context.
class EngineNavBeepCLASS final {
public:
    // The beep's movie goes back to the context's movie cache: asked for
    // now, the cache is made first and goes after the beep.
    explicit EngineNavBeepCLASS(EngineContextCLASS& context) { (void)EngineAssetRefCLASS::GetMovieCache(context); }
    // The holder owns one reference; a copy would release it a second time.
    EngineNavBeepCLASS(const EngineNavBeepCLASS&) = delete;
    EngineNavBeepCLASS& operator=(const EngineNavBeepCLASS&) = delete;
    // No list is at hand here, so the reference is dropped without posting a deactivation or a
    // stop.
    ~EngineNavBeepCLASS()
    {
        if (pBeep != nullptr)
            pBeep->Release();
    }

    // Returns the slot itself, so that RegisterNavBeep can store through it. Readers get null when
    // no beep is registered.
    static EngineAssetRefCLASS*& Of(EngineContextCLASS& context)
    {
        return context.States().Get<EngineNavBeepCLASS>().pBeep;
    }

    EngineAssetRefCLASS* pBeep = nullptr;  // null when none
};

namespace {

// The wanted cursor of a direction: the table's entries 0 to 3.
QuorID WantedCursor(ULONG ulDirection)
{
    // The bound keeps the lookup within the four directions; a larger number gives 0 without
    // reading the table.
    return ulDirection <= NavCursor_Down ? GetNavCursorId(ulDirection) : 0;
}

SLExplorableCLASS* ExplorableOf(const EngineElementCLASS* pElement)
{
    // Null comes back for a null element, for one without game data and for game data of another
    // class, so callers need a single test.
    return pElement != nullptr ? dynamic_cast<SLExplorableCLASS*>(pElement->GetGameData()) : nullptr;
}

SLNavCLASS* NavOf(const EngineElementCLASS* pElement)
{
    return pElement != nullptr ? dynamic_cast<SLNavCLASS*>(pElement->GetGameData()) : nullptr;
}

// The better of the two by their hot-spot rectangles (from getRect, FALSE
// when a side has none); a side without one loses.
template <class GetRect>
EngineElementCLASS* Pick(ULONG ulDirection, EngineElementCLASS* pCurrent, EngineElementCLASS* pCandidate,
                         GetRect getRect)
{
    // The first candidate is taken without looking at its rectangle, so a sole candidate wins even
    // if it has none.
    if (pCurrent == nullptr)
        return pCandidate;
    if (pCandidate == nullptr)
        return pCurrent;
    RectCLASS     rcCurrent;
    RectCLASS     rcCandidate;
    const Boolean bCurrent = getRect(*pCurrent, rcCurrent);
    const Boolean bCandidate = getRect(*pCandidate, rcCandidate);
    // With only one rectangle its owner wins. With neither, bCurrent is FALSE and the later
    // candidate is returned.
    if (!bCurrent || !bCandidate)
        return bCurrent ? pCurrent : pCandidate;
    // The current choice stays only when it is strictly better. Two centres both 40 from the
    // screen's centre are a tie, so the element later in the list wins.
    return IsBetterForDirection(ulDirection, rcCurrent, rcCandidate) ? pCurrent : pCandidate;
}

Boolean ExplorableRect(const EngineElementCLASS& element, RectCLASS& rc)
{
    SLExplorableCLASS* pExplorable = ExplorableOf(&element);
    if (pExplorable == nullptr)
        return FALSE;
    rc = pExplorable->GetHotSpotStash().GetRect();
    return TRUE;
}

Boolean NavRect(const EngineElementCLASS& element, RectCLASS& rc)
{
    const SLNavCLASS* pNav = NavOf(&element);
    if (pNav == nullptr)
        return FALSE;
    tPersistentRef<SLHotSpotCLASS> hotSpot(pNav->GetHotSpot());
    if (hotSpot.m_pObject == nullptr)
        return FALSE;
    rc = hotSpot->GetRect();
    return TRUE;
}

// The choice among the kind's live elements that are candidates, over a
// copy of the kind's list.
template <class IsCandidate, class PickFn>
EngineElementCLASS* Choose(EngineControllerCLASS& controller, LONG lKind, ULONG ulDirection,
                           IsCandidate isCandidate, PickFn pick)
{
    // Walking moves a list's current position, so the copy leaves the controller's own list where
    // it was.
    EngineControllerCLASS::ElementList elements(controller.GetList(lKind));
    EngineElementCLASS*                pChoice = nullptr;
    for (elements.GoFirst(); elements.HaveCurr(); elements.GoNext())
        if (isCandidate(*elements.GetCurr()))
            pChoice = pick(ulDirection, pChoice, elements.GetCurr());
    return pChoice;
}

}  // namespace

void EngineKeyNavigationCLASS::NavigateByKey(ULONG ulDirection)
{
    SLEngineAppCLASS*    pApp = m_context.App();
    EngineMessagesCLASS* pMessages = pApp != nullptr ? pApp->EngineController() : nullptr;
    if (pMessages == nullptr)
        return;
    // The messages are gathered here and appended in one go. The leading :: is needed below
    // because the bare name would find this method and hide the free function.
    MessageListCLASS list;
    ::NavigateByKey(m_context, ulDirection, list);
    pMessages->AppendMessages(list);
}

void EngineKeyNavigationCLASS::ReleaseNavBeep(MessageListCLASS& list)
{
    ::ReleaseNavBeep(m_context, &list);
}

void NavigateByKey(EngineContextCLASS& context, ULONG ulDirection, MessageListCLASS& list)
{
    EngineControllerCLASS* pController = context.Controller();
    if (pController == nullptr)
        return;
    EngineElementCLASS* pTool = pController->GetFirstOfKind(Kind_SelInv);
    // Tested before the layouts, so binoculars beep even while a layout blocks navigation. A
    // blocked key, by contrast, returns without a sound.
    if (qfToolMode(pTool) == lBINOCULARS_TOOL_MODE) {
        PlayNavBeep(context, list);
        return;
    }
    if (IsKeyNavigationBlocked(context))
        return;
    // The down arrow's entry is 0, so it takes the hot spots that name no
    // cursor: a view's way back, which shows no arrow of its own.
    const QuorID           idWanted = WantedCursor(ulDirection);
    EngineKernelHostCLASS& host = context.KernelHost();
    // An explorable must be enabled in the kernel host and its stashed hot spot must carry the
    // wanted cursor. Elements of this kind with other game data are passed over.
    EngineElementCLASS*    pChoice = Choose(
           *pController, Kind_Explorable, ulDirection,
           [&](const EngineElementCLASS& element) {
            SLExplorableCLASS* pExplorable = ExplorableOf(&element);
            return pExplorable != nullptr && host.IsEnabledByClass(kSLExplorableClass, pExplorable->getID()) &&
                   pExplorable->GetHotSpotStash().GetCursorDbId() == idWanted;
        },
           PickExplorable);
    // Links are a fallback and are never weighed against explorables: one fitting explorable wins
    // even if a link lies further in the key's direction.
    if (pChoice == nullptr) {
        pChoice = Choose(
            *pController, Kind_Nav, ulDirection,
            [&](const EngineElementCLASS& element) {
                const SLNavCLASS* pNav = NavOf(&element);
                if (pNav == nullptr || !host.IsEnabledByClass(kSLNavClass, pNav->getID()))
                    return false;
                // The cursor belongs to the hot spot, so a link without one cannot be a candidate,
                // not even for the down arrow's 0.
                tPersistentRef<SLHotSpotCLASS> hotSpot(pNav->GetHotSpot());
                return hotSpot.m_pObject != nullptr && hotSpot->GetCursorDbId() == idWanted;
            },
            PickNav);
    }
    if (pChoice == nullptr) {
        PlayNavBeep(context, list);
        return;
    }
    // The click lands where the cursor is, as a press of the mouse would.
    const PointCLASS        ptView = host.GetCursorPosInView();
    // The cursor position is relative to the view, while the message is given the sum with the
    // view's origin: (100, 50) with an origin of (20, 90) becomes (120, 140).
    const PointCLASS        ptOrigin = host.GetViewOrigin();
    LButtonDownMessageCLASS msg(host, PointCLASS(ptView.X() + ptOrigin.X(), ptView.Y() + ptOrigin.Y()), pChoice);
    pChoice->OnClick(msg, list);
}

Boolean IsKeyNavigationBlocked(EngineContextCLASS& context)
{
    EngineControllerCLASS* pController = context.Controller();
    if (pController == nullptr)
        return FALSE;
    EngineControllerCLASS::ElementList layouts(pController->GetList(Kind_IFaceLayout));
    if (layouts.IsEmpty())
        return FALSE;
    if (layouts.GetCount() > 1)
        return TRUE;
    // Exactly one layout is left at this point, so index 0 exists. The search returns the end when
    // the id is not listed, and that means blocked.
    const QuorID id = layouts.GetAt(0)->GetID();
    return std::find(std::begin(aidKEY_NAVIGATION_LAYOUTS), std::end(aidKEY_NAVIGATION_LAYOUTS), id) ==
                   std::end(aidKEY_NAVIGATION_LAYOUTS)
               ? TRUE
               : FALSE;
}

EngineElementCLASS* PickExplorable(ULONG ulDirection, EngineElementCLASS* pCurrent, EngineElementCLASS* pCandidate)
{
    return Pick(ulDirection, pCurrent, pCandidate, ExplorableRect);
}

EngineElementCLASS* PickNav(ULONG ulDirection, EngineElementCLASS* pCurrent, EngineElementCLASS* pCandidate)
{
    return Pick(ulDirection, pCurrent, pCandidate, NavRect);
}

Boolean IsBetterForDirection(ULONG ulDirection, const RectCLASS& a, const RectCLASS& b)
{
    switch (ulDirection) {
    case 0:
        return a.IsLeftOf(b);
    case 1:
        return a.IsRightOf(b);
    // Up and down share one measure; they differ only in the cursor that NavigateByKey looks for.
    case 2:
    case 3: {
        // Distances from the screen's centre, in 64 bits so that far-off
        // rectangles cannot wrap.
        const PointCLASS ptScreen = EngineGraphicsCLASS::rcSCREEN.GetCenter();
        auto             distance = [&](const RectCLASS& rc) {
            const PointCLASS pt = rc.GetCenter();
            // Horizontal and vertical distances are added: a centre 30 across and 40 down counts
            // 70 and beats one 80 across on the same height.
            return std::llabs(LLONG(pt.X()) - ptScreen.X()) + std::llabs(LLONG(pt.Y()) - ptScreen.Y());
        };
        return distance(a) < distance(b) ? TRUE : FALSE;
    }
    // Neither side is better for an unknown direction, so Pick moves on to the later candidate.
    default:
        return FALSE;
    }
}

void RegisterNavBeep(EngineContextCLASS& context, QuorID idAsset, MessageListCLASS& list)
{
    tPersistentRef<SLAssetRefCLASS> ref(FindSLObject<SLAssetRefCLASS>(kSLAssetRefClass, idAsset));
    if (ref.m_pObject == nullptr)
        return;
    // The cast gives null when nothing was started or the element is of another class. The old
    // beep is let go of even then, which leaves none registered.
    auto* pBeep = dynamic_cast<EngineAssetRefCLASS*>(StartAssetRef(context, ref.m_pObject, list, FALSE));
    // The null list means the replaced beep is only released, with no messages posted for it.
    ReleaseNavBeep(context, nullptr);
    EngineNavBeepCLASS::Of(context) = pBeep;
    // This is the holder's own reference, given back by ReleaseNavBeep or by the holder's
    // destructor.
    if (pBeep != nullptr)
        pBeep->AddRef();
}

void ReleaseNavBeep(EngineContextCLASS& context, MessageListCLASS* pList)
{
    // Find, unlike the Get in Of, may return null, so a release does not need a holder to exist.
    EngineNavBeepCLASS*  pHolder = context.States().Find<EngineNavBeepCLASS>();
    // The slot is emptied before the reference is dropped, so neither a second call nor the
    // holder's destructor can release it again.
    EngineAssetRefCLASS* pBeep = pHolder != nullptr ? std::exchange(pHolder->pBeep, nullptr) : nullptr;
    if (pBeep == nullptr)
        return;
    // Messages go only to a beep the controller holds: delivery drops them
    // for any other, and the beep may be gone before they would arrive.
    EngineControllerCLASS* pController = context.Controller();
    if (pList != nullptr && pController != nullptr && pController->Contains(pBeep)) {
        pList->PostType1Message(pBeep);
        pList->PostType13Message(pBeep);
    }
    // Released last, because the controller test and the posts above still use the pointer.
    pBeep->Release();
}

void PlayNavBeep(EngineContextCLASS& context, MessageListCLASS& list)
{
    EngineAssetRefCLASS* pBeep = EngineNavBeepCLASS::Of(context);
    if (pBeep == nullptr)
        return;
    SLAssetRefCLASS*       pRef = pBeep->GetAsset();
    EngineControllerCLASS* pController = context.Controller();
    if (pRef == nullptr)
        return;
    // Looked up by the asset's id, so a beep still sounding from the last key is ended before the
    // new one is posted. Rapid keys therefore do not pile up beeps.
    if (EngineElementCLASS* pPlaying = pController != nullptr ? pController->FindPlayAsset(pRef->getID()) : nullptr)
        list.PostType1Message(pPlaying);
    if (EngineElementCLASS* pPlay = context.ActionServices().CreatePlayAsset(*pRef, FALSE, nullptr))
        list.PostObjectMessage(pPlay);
}

EngineElementCLASS* GetNavBeep(EngineContextCLASS& context)
{
    return EngineNavBeepCLASS::Of(context);
}
