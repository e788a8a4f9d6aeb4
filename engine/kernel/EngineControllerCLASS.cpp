/*
 * Keeps the elements filed by kind and answers which one a mouse message belongs to. Add and
 * Remove keep two records in step, the list of each kind and a count of entries per element;
 * Contains and IsLive read the count, the finders walk the lists. HitTest puts a fixed series of
 * questions to those lists, front to back, and the first active element offered settles the
 * answer. Pausing, dimming and showing a cursor change no list here: they post messages to the
 * caller's list or go through the host. An element must be taken out with Remove while it can
 * still be read, since Remove asks it for its kind.
 */
#include "engine/kernel/EngineControllerCLASS.h"

#include "engine/kernel/EngineHotAreaCLASS.h"
#include "engine/kernel/EngineIconStateCLASS.h"
#include "engine/kernel/EngineItemLayoutCLASS.h"
#include "engine/kernel/EngineKernelHostCLASS.h"
#include "engine/kernel/EngineLayout.h"
#include "engine/kernel/EngineMediaPlayerCLASS.h"
#include "engine/kernel/EngineScreenAreaCLASS.h"
#include "engine/kernel/EngineToolModeCLASS.h"
#include "engine/kernel/EngineViewPictureCLASS.h"
#include "engine/kernel/MessageListCLASS.h"
#include "gamedata/GameDataClassIDs.h"
#include "gamedata/SLCharViewCLASS.h"
#include "gamedata/SLCursorCLASS.h"
#include "gamedata/SLGameDataCLASS.h"
#include "lib/persist/tPersistentRef.h"

const RgbColorCLASS EngineControllerCLASS::rgbDIM(60, 60, 60, 0);

namespace {

// The kinds DimAll dims, in order.
constexpr LONG alDIMMED_KINDS[] = {Kind_View, Kind_IdeaIcon, Kind_ActionIcon, Kind_EmotionIcon,
                                   Kind_EvidenceIcon, Kind_InterfaceItem, Kind_GSIcon, Kind_InterfaceInv,
                                   Kind_PlayAsset};

// The tool modes that the hit test finds before everything else but the
// layouts, and the one it finds in the view band.
Boolean qfIsFrontToolMode(LONG lMode)
{
    // Mode 7 is not among these: HitTest asks for it separately, in the view band.
    return lMode == 1 || lMode == 2 || lMode == 5 || lMode == 6;
}
// Tried in step 9 after the character views, explorables and links, so an active one of those
// under the point wins over the tool.
constexpr LONG lVIEW_TOOL_MODE = 7;

// A view picture this high covers the hint icon.
constexpr LONG lTALL_PICTURE = 400;

}  // namespace

EngineControllerCLASS::~EngineControllerCLASS()
{
    for (ElementList& list : m_lsKind)
        (void)list.DeleteAll();
}

EngineControllerCLASS::ElementList& EngineControllerCLASS::GetList(LONG lKind)
{
    // The spare list is emptied at every such call, so entries a caller put in it earlier do not
    // come back as elements of a bad kind.
    if (lKind < 0 || lKind >= LONG(ulENGINE_KINDS)) {
        (void)m_lsNone.DeleteAll();
        return m_lsNone;
    }
    return m_lsKind[lKind];
}

EngineElementCLASS* EngineControllerCLASS::GetFirstOfKind(LONG lKind)
{
    // Going through GetList makes a kind out of range answer null here too.
    ElementList& list = GetList(lKind);
    const SeqPos pos = list.GetFirstPos();
    return pos != list.NullPos() ? list.GetAtPos(pos) : nullptr;
}

Boolean EngineControllerCLASS::Contains(const EngineElementCLASS* pElement) const
{
    // Looks the address up without reading the element, so a pointer to a deleted element may be
    // asked about.
    return pElement != nullptr && m_live.contains(pElement);
}

Boolean EngineControllerCLASS::IsLive(const EngineElementCLASS* pElement, ULLONG ullSerial) const
{
    // Only a registered element is read: the address of one that left may
    // hold nothing.
    return Contains(pElement) && pElement->GetSerial() == ullSerial;
}

void EngineControllerCLASS::Add(EngineElementCLASS* pElement)
{
    if (pElement == nullptr)
        return;
    const LONG lKind = pElement->GetKind();
    if (lKind < 0 || lKind >= LONG(ulENGINE_KINDS))
        return;  // an element of no kind cannot be filed
    // Counted only when the list took the entry, so the count stays equal to the number of list
    // entries. A first entry starts from the zero that the map makes for a new key.
    if (m_lsKind[lKind].InsertLast(pElement))
        ++m_live[pElement];
}

void EngineControllerCLASS::Remove(EngineElementCLASS* pElement, MessageListCLASS* pList)
{
    if (pElement == nullptr)
        return;
    // Messages are marked, not taken out, so the indexes hold during the walk. This happens even
    // when the element turns out not to be filed, because the list check comes afterwards.
    if (pList != nullptr) {
        for (ULONG i = 0; i < pList->GetCount(); ++i) {
            MessageCLASS* pMessage = pList->PeekAt(i);
            if (pMessage != nullptr && pMessage->GetTarget() == pElement)
                pMessage->SetDiscarded(TRUE);
        }
    }
    // The kind is asked anew, so it must still be the one the element had at Add; otherwise the
    // entry is not found and the count stays as it was.
    const LONG lKind = pElement->GetKind();
    if (lKind < 0 || lKind >= LONG(ulENGINE_KINDS) || !m_lsKind[lKind].Delete(pElement))
        return;
    auto it = m_live.find(pElement);
    // An element added twice has count 2: the first Remove brings it to 1 and returns, leaving it
    // live with its focus and pressed state; the second brings it to 0 and goes on to clear them.
    if (it == m_live.end() || --it->second != 0)
        return;
    m_live.erase(it);
    // The focus and the pressed element are kept across frames: they never
    // name an element that left.
    if (m_pKeyFocus == pElement)
        m_pKeyFocus = nullptr;
    if (m_pPressed == pElement)
        m_pPressed = nullptr;
}

void EngineControllerCLASS::ReleaseAll()
{
    // Each list is walked as a copy; an element that left while another
    // was released is skipped.
    for (LONG lKind = 0; lKind < LONG(ulENGINE_KINDS); ++lKind) {
        // Remove below shortens the member list, and Release may run code that changes it further,
        // so positions in the member list could not be relied on.
        const ElementList live(m_lsKind[lKind]);
        for (SeqPos pos = live.GetFirstPos(); pos != live.NullPos(); pos = live.GetNextPos(pos)) {
            EngineElementCLASS* pElement = live.GetAtPos(pos);
            if (!Contains(pElement))
                continue;
            // Taken out before Release, since Remove reads the element and it may be gone
            // afterwards. With no message list given, messages that still name the element are not
            // discarded here.
            Remove(pElement, nullptr);
            pElement->Release();
        }
    }
}

void EngineControllerCLASS::SetPaused(Boolean bPaused, MessageListCLASS& list)
{
    EngineKernelHostCLASS& host = m_host;
    if (bPaused) {
        // Id 0 asks for the default cursor; without one nothing is posted, and the pause goes on.
        if (EngineElementCLASS* pCursor = FindCursor(0))
            list.PostType11Message(1, pCursor);
        DimAll(TRUE, list);
        host.ShowPauseText(TRUE);
        host.SuspendAll(TRUE, list);
        // Set after the other steps, so code they call still reads the old state from IsPaused. A
        // second call with the same value is not filtered out and repeats all the steps.
        m_bPaused = TRUE;
        return;
    }
    DimAll(FALSE, list);
    host.SuspendAll(FALSE, list);
    host.ShowPauseText(FALSE);
    // With no target named, this asks for a cursor update at the place where the cursor rests now,
    // after the undimming and resuming above.
    list.PostType17Message(1, host.GetCursorPosInView(), nullptr);
    m_bPaused = FALSE;
}

void EngineControllerCLASS::DimAll(Boolean bDimmed, MessageListCLASS& list, Boolean bInvInsidePanel)
{
    EngineKernelHostCLASS& host = m_host;
    for (const LONG lKind : alDIMMED_KINDS) {
        if (!bDimmed && lKind == Kind_InterfaceInv && host.GetInventoryPref() == 'V') {
            // The inventory stays dimmed while the cursor rests on its panel
            // (or, asked so, while it is off the panel).
            RectCLASS           rc;
            EngineElementCLASS* pPanel = GetFirstOfKind(Kind_InventoryPanel);
            // False when there is no panel, when it has no screen rectangle, or when the cursor is
            // elsewhere. Without a panel the test below never skips, so the items are undimmed.
            const Boolean       bInside =
                pPanel != nullptr && qfScreenRect(pPanel, rc) && rc.IsPtInRect(host.GetCursorPosInView());
            // With the cursor on the panel bInside is TRUE: the default FALSE differs, so the kind
            // is skipped and stays dimmed, while a caller passing TRUE gets it undimmed. Off the
            // panel the two outcomes swap. The flag is brought to TRUE or FALSE first, so any
            // nonzero value compares alike.
            if (pPanel != nullptr && bInside != (bInvInsidePanel ? TRUE : FALSE))
                continue;
        }
        // A copy: dimming posts messages only, but the walk must not see
        // the list change under it.
        ElementList copy(m_lsKind[lKind]);
        qfEach(copy, [&](EngineElementCLASS* pElement) {
            pElement->SetDimmed(bDimmed, rgbDIM, list);
            return FALSE;
        });
    }
}

template <class GetRect>
EngineElementCLASS* EngineControllerCLASS::m_FirstAt(LONG lKind, const PointCLASS& pt, GetRect getRect,
                                                     Boolean& bFound)
{
    // An element without a rectangle is passed over, unlike in m_FirstHotAt, where it ends the
    // walk. The first rectangle that holds the point wins whether or not its element is active,
    // unless the getter itself refuses inactive ones.
    EngineElementCLASS* pFound = nullptr;
    bFound = FALSE;
    qfEach(m_lsKind[lKind], [&](EngineElementCLASS* pElement) {
        RectCLASS rc;
        if (!getRect(*pElement, rc))
            return FALSE;
        if (!rc.IsPtInRect(pt))
            return FALSE;
        pFound = pElement;
        bFound = TRUE;
        return TRUE;
    });
    return pFound;
}

EngineElementCLASS* EngineControllerCLASS::m_HitLayouts(const PointCLASS& pt, Boolean bInterfaceZ, Boolean& bFound)
{
    bFound = FALSE;
    ElementList& list = m_lsKind[Kind_IFaceLayout];
    // Walked backwards, so the layout registered last is asked first. Layouts of the other depth,
    // and entries that are no item layout, are passed over.
    for (SeqPos pos = list.GetLastPos(); pos != list.NullPos(); pos = list.GetPrevPos(pos)) {
        const auto* pLayout = dynamic_cast<const EngineItemLayoutCLASS*>(list.GetAtPos(pos));
        if (pLayout == nullptr || pLayout->UsesInterfaceZ() != bInterfaceZ)
            continue;
        Boolean             bHit = FALSE;
        ULONG               ulBestZ = 0;
        EngineElementCLASS* pBest = nullptr;
        const ULONG         ulCount = pLayout->GetLayoutItemCount();
        for (ULONG i = 0; i < ulCount; ++i) {
            RectCLASS           rc;
            ULONG               ulZ = 0;
            EngineElementCLASS* pItem = nullptr;
            if (!pLayout->GetLayoutItem(i, rc, ulZ, pItem) || !rc.IsPtInRect(pt))
                continue;
            // The front-most item: the smallest z, the first on a tie.
            if (!bHit || ulZ < ulBestZ) {
                bHit = TRUE;
                ulBestZ = ulZ;
                pBest = pItem;
            }
        }
        // One hit settles this source, so layouts registered earlier are not asked, even when the
        // item names no element. HitTest then goes on to its next source.
        if (bHit) {
            // An item without an element ends this source with no candidate.
            bFound = pBest != nullptr;
            return pBest;
        }
    }
    return nullptr;
}

EngineElementCLASS* EngineControllerCLASS::m_HitDialog(const PointCLASS& pt, ULONG ulType, Boolean& bFound)
{
    using Query = EngineKernelHostCLASS::DialogQuery;
    bFound = FALSE;
    EngineKernelHostCLASS& host = m_host;
    EngineElementCLASS*    pDialog = GetFirstOfKind(Kind_ConvList);
    if (pDialog == nullptr || !pDialog->IsShown())
        return nullptr;
    QuorID idEntry = 0;
    // Asked before the box tests, but the answer counts only when the point is in the dialog box
    // and outside its history, as the next test returns otherwise.
    if (ulType == MsgType_LButtonUp)
        idEntry = host.GetDialogEntryAt(Query::ResponseList, pt);
    if (!host.IsInDialogBox(pt) || host.IsInDialogHistory(pt))
        return nullptr;
    // A press looks for tabs and responses; moves, right clicks and the remaining types look for
    // responses only. A release keeps the entry found above.
    if (ulType == MsgType_LButtonDown)
        idEntry = host.GetDialogEntryAt(Query::TabAndResponse, pt);
    else if (ulType != MsgType_LButtonUp)
        idEntry = host.GetDialogEntryAt(Query::Response, pt);
    if (idEntry != 0) {
        EngineElementCLASS* pConversation = nullptr;
        Boolean             bEnded = FALSE;
        qfEach(m_lsKind[Kind_Conversation], [&](EngineElementCLASS* pElement) {
            // A conversation without data met before a match ends the source with no candidate at
            // all, not even the dialog. If the match comes first, it is never reached.
            if (!pElement->HasData()) {
                bEnded = TRUE;
                return TRUE;
            }
            if (pElement->GetID() != idEntry)
                return FALSE;
            pConversation = pElement;
            return TRUE;
        });
        if (bEnded)
            return nullptr;
        if (pConversation != nullptr) {
            bFound = TRUE;
            return pConversation;
        }
    }
    // Inside the box but on no entry, or on one that no live conversation has, the dialog itself
    // takes the point, so it still covers what lies behind it.
    bFound = TRUE;
    return pDialog;
}

EngineElementCLASS* EngineControllerCLASS::HitTest(const PointCLASS& pt, ULONG ulType)
{
    // Each source proposes at most one candidate; an inactive one is passed
    // over, an active one ends the test (null when it is suspended, so a
    // suspended element hides everything behind it).
    EngineElementCLASS* pResult = nullptr;
    Boolean             bDone = FALSE;
    auto                offer = [&](EngineElementCLASS* pCandidate, Boolean bFound) {
        // A source counts only if its candidate is active; bDone, not pResult, tells that the test
        // is over, because a suspended candidate leaves pResult null.
        if (!bDone && bFound && pCandidate != nullptr && pCandidate->IsActive()) {
            bDone = TRUE;
            pResult = pCandidate->IsSuspended() ? nullptr : pCandidate;
        }
        return bDone;
    };
    const auto iconRect = [](const EngineElementCLASS& e, RectCLASS& rc) { return qfIconRect(&e, rc); };
    Boolean    bFound = FALSE;

    // 1. The layouts drawn above the interface depth, last registered first.
    EngineElementCLASS* pCandidate = m_HitLayouts(pt, FALSE, bFound);
    if (offer(pCandidate, bFound))
        return pResult;

    // 2. The current tool mode, for the modes that sit in front.
    if (EngineElementCLASS* pTool = GetFirstOfKind(Kind_SelInv)) {
        RectCLASS rc;
        if (qfIsFrontToolMode(qfToolMode(pTool)) && qfScreenRect(pTool, rc) && rc.IsPtInRect(pt) &&
            offer(pTool, TRUE))
            return pResult;
    }

    // 3. The evidence icons inside the open kit, else the kit itself.
    pCandidate = m_FirstAt(
        Kind_EvidenceIcon, pt,
        [](const EngineElementCLASS& e, RectCLASS& rc) { return qfKitState(&e) == 1 && qfIconRect(&e, rc); },
        bFound);
    // The kit is tried only when no icon holds the point. An inactive icon there still counts as
    // found, so the kit is not offered in its place.
    if (!bFound) {
        EngineElementCLASS* pKit = GetFirstOfKind(Kind_EvidenceKit);
        RectCLASS           rc;
        bFound = pKit != nullptr && qfScreenRect(pKit, rc) && rc.IsPtInRect(pt);
        pCandidate = pKit;
    }
    if (offer(pCandidate, bFound))
        return pResult;

    // 4. The conversation dialog.
    pCandidate = m_HitDialog(pt, ulType, bFound);
    if (offer(pCandidate, bFound))
        return pResult;

    // 5. Moving hot spots, in the view's own coordinates; never for a right
    // click.
    if (ulType != MsgType_RButtonDown) {
        // Moves the point to the view's origin: with an inset of left 10 and top 20, (110, 120)
        // would become (100, 100).
        const PointCLASS ptView(pt.X() - rcVIEW_INSET.Left(), pt.Y() - rcVIEW_INSET.Top());
        pCandidate = m_FirstAt(
            Kind_MovingHotSpot, ptView, [](const EngineElementCLASS& e, RectCLASS& rc) { return qfHotRect(&e, rc); },
            bFound);
        if (offer(pCandidate, bFound))
            return pResult;
    }

    // 6. Play assets that are active and on screen.
    pCandidate = m_FirstAt(
        Kind_PlayAsset, pt,
        [](const EngineElementCLASS& e, RectCLASS& rc) { return e.IsActive() && e.IsShown() && qfScreenRect(&e, rc); },
        bFound);
    // The getter refuses inactive assets, so one of them does not stop the walk from reaching an
    // active asset later in the list.
    if (offer(pCandidate, bFound))
        return pResult;

    // 7. The layouts drawn at the interface depth.
    pCandidate = m_HitLayouts(pt, TRUE, bFound);
    if (offer(pCandidate, bFound))
        return pResult;

    // The three bands exclude each other and each one returns, so a point gets just one of steps
    // 8, 9 and 10. A y equal to lVIEW_TOP belongs to the view, one equal to lVIEW_BOTTOM to the
    // part below.
    if (pt.Y() < lVIEW_TOP) {
        // 8. Above the view: the hint icon, then the idea icons or the
        // rectangle icon.
        const auto* pView = dynamic_cast<const EngineViewPictureCLASS*>(GetFirstOfKind(Kind_View));
        // Only a height of exactly lTALL_PICTURE keeps the hint out; with no view picture it is
        // offered.
        if (pView == nullptr || pView->GetPictureHeight() != lTALL_PICTURE) {
            EngineElementCLASS* pHint = GetFirstOfKind(Kind_GSIcon);
            RectCLASS           rc;
            if (pHint != nullptr && qfIconRect(pHint, rc) && rc.IsPtInRect(pt) && offer(pHint, TRUE))
                return pResult;
        }
        pCandidate = m_FirstAt(Kind_IdeaIcon, pt, iconRect, bFound);
        if (!bFound) {
            EngineElementCLASS* pRectIcon = GetFirstOfKind(Kind_RectIcon);
            RectCLASS           rc;
            bFound = pRectIcon != nullptr && qfScreenRect(pRectIcon, rc) && rc.IsPtInRect(pt);
            pCandidate = pRectIcon;
        }
        // The answer of offer is not needed at the end of a band: pResult is null unless an
        // active, unsuspended element was taken.
        offer(pCandidate, bFound);
        return pResult;
    }
    if (pt.Y() < lVIEW_BOTTOM) {
        // 9. In the view: character views, explorables and links by their
        // hot areas (one without a hot area ends its walk), then the tool
        // mode that works in the view.
        for (EngineElementCLASS* pFound :
             {m_FirstHotAt(Kind_CharView, pt), m_FirstHotAt(Kind_Explorable, pt), FindNavAt(pt)})
            if (offer(pFound, pFound != nullptr))
                return pResult;
        pCandidate = m_FirstAt(
            Kind_SelInv, pt,
            [](const EngineElementCLASS& e, RectCLASS& rc) {
                return qfToolMode(&e) == lVIEW_TOOL_MODE && qfScreenRect(&e, rc);
            },
            bFound);
        offer(pCandidate, bFound);
        return pResult;
    }
    // 10. Below the view: the icons, then the inventory items or their panel.
    pCandidate = m_FirstAt(Kind_ActionIcon, pt, iconRect, bFound);
    if (offer(pCandidate, bFound))
        return pResult;
    // The counterpart of step 3: icons count here in kit state 0, there in state 1, so an icon is
    // found in one of the two places at most.
    pCandidate = m_FirstAt(
        Kind_EvidenceIcon, pt,
        [](const EngineElementCLASS& e, RectCLASS& rc) { return qfKitState(&e) == 0 && qfIconRect(&e, rc); },
        bFound);
    if (offer(pCandidate, bFound))
        return pResult;
    pCandidate = m_FirstAt(Kind_EmotionIcon, pt, iconRect, bFound);
    if (offer(pCandidate, bFound))
        return pResult;
    pCandidate = m_FirstAt(Kind_InterfaceInv, pt, iconRect, bFound);
    if (!bFound) {
        EngineElementCLASS* pPanel = GetFirstOfKind(Kind_InventoryPanel);
        RectCLASS           rc;
        bFound = pPanel != nullptr && qfScreenRect(pPanel, rc) && rc.IsPtInRect(pt);
        pCandidate = pPanel;
    }
    offer(pCandidate, bFound);
    return pResult;
}

EngineElementCLASS* EngineControllerCLASS::FindCursor(QuorID idCursor)
{
    EngineElementCLASS* pFound = nullptr;
    qfEach(m_lsKind[Kind_Cursor], [&](EngineElementCLASS* pElement) {
        if (pElement->GetID() != idCursor)
            return FALSE;
        pFound = pElement;
        return TRUE;
    });
    return pFound;
}

EngineElementCLASS* EngineControllerCLASS::FindCharViewOfConvList(const EngineElementCLASS& convList)
{
    const QuorID        idList = convList.GetID();
    EngineElementCLASS* pFound = nullptr;
    qfEach(m_lsKind[Kind_CharView], [&](EngineElementCLASS* pElement) {
        // Game data that is no character view gives null and is passed over. A list id of 0
        // matches nothing, so it cannot pair with a view that has no conversation list.
        const auto* pCharView = dynamic_cast<const SLCharViewCLASS*>(pElement->GetGameData());
        if (pCharView == nullptr || idList == 0 || pCharView->GetConversationListDbId() != idList)
            return FALSE;
        pFound = pElement;
        return TRUE;
    });
    return pFound;
}

void EngineControllerCLASS::ShowCursorObject(Boolean bShow, QuorID idCursor, MessageListCLASS& list)
{
    EngineElementCLASS* pCursor = FindCursor(idCursor);
    if (!bShow) {
        if (pCursor != nullptr)
            list.PostType11Message(0, pCursor);
        // Hiding never makes a cursor; one that is not live needs no message.
        return;
    }
    if (pCursor == nullptr) {
        // Keeps hold of the game-data cursor while the host makes an element from it.
        tPersistentRef<SLCursorCLASS> ref(FindSLObject<SLCursorCLASS>(kSLCursorClass, idCursor));
        if (ref.m_pObject == nullptr)
            return;
        pCursor = m_host.CreateCursor(ref.m_pObject);
        if (pCursor == nullptr)
            return;
        // The new cursor's own message goes in ahead of the type 11 message that names it. Add is
        // not called here, so FindCursor answers the new element only once it has been filed.
        list.PostObjectMessage(pCursor);
    }
    list.PostType11Message(1, pCursor);
}

EngineElementCLASS* EngineControllerCLASS::m_FindByAsset(LONG lKind, QuorID idAssetRef)
{
    EngineElementCLASS* pFound = nullptr;
    qfEach(m_lsKind[lKind], [&](EngineElementCLASS* pElement) {
        if (qfAssetRefID(*pElement) != idAssetRef)
            return FALSE;
        pFound = pElement;
        return TRUE;
    });
    return pFound;
}

EngineElementCLASS* EngineControllerCLASS::m_FirstHotAt(LONG lKind, const PointCLASS& pt)
{
    EngineElementCLASS* pFound = nullptr;
    qfEach(m_lsKind[lKind], [&](EngineElementCLASS* pElement) {
        RectCLASS rc;
        // TRUE stops qfEach with pFound still null. If the second of three elements has no hot
        // area, the third is never tried, even when it holds the point.
        if (!qfHotRect(pElement, rc))
            return TRUE;
        if (!rc.IsPtInRect(pt))
            return FALSE;
        pFound = pElement;
        return TRUE;
    });
    return pFound;
}

EngineElementCLASS* EngineControllerCLASS::FindNavAt(const PointCLASS& pt)
{
    return m_FirstHotAt(Kind_Nav, pt);
}

EngineElementCLASS* EngineControllerCLASS::FindPlayAsset(QuorID idAssetRef)
{
    return m_FindByAsset(Kind_PlayAsset, idAssetRef);
}

EngineElementCLASS* EngineControllerCLASS::FindAssetRef(QuorID idAssetRef)
{
    return m_FindByAsset(Kind_AssetRef, idAssetRef);
}
