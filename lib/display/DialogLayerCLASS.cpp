/*
 * Holds pointers to the hosted lists and passes work on by two routes: GetCurrent for what
 * concerns the current list alone, m_ForEach for what concerns the lists as a group. When another
 * list becomes current, its area and that of the old one both go into m_clipDirty, which Validate
 * clears. A held scroll passes through three hands: the list starts the timer on a press,
 * OnScrollTimer moves m_eScrollState on, and Update reads that state and scrolls. A timer tick by
 * itself moves no line.
 */
#include "lib/display/DialogLayerCLASS.h"

#include "lib/core/AssertFailed.h"
#include "lib/display/DrawSurfaceCLASS.h"

const MilliSecCLASS DialogLayerCLASS::msSCROLL_INITIAL_WAIT(500);
const MilliSecCLASS DialogLayerCLASS::msSCROLL_LINE_WAIT(75);
const MilliSecCLASS DialogLayerCLASS::msSCROLL_PAGE_WAIT(125);

DialogLayerCLASS::ScrollTimerCLASS::ScrollTimerCLASS(DialogLayerCLASS* pLayer)
    : TimerCLASS(msSCROLL_INITIAL_WAIT, TRUE), m_pLayer(pLayer)
{
}

void DialogLayerCLASS::ScrollTimerCLASS::OnTimer(DWORD /*dwUserData*/)
{
    if (m_pLayer)
        m_pLayer->OnScrollTimer();
}

DialogLayerCLASS::DialogLayerCLASS()
{
    m_SetUpTimer();
}

// Delegates first, so that the timer is set up before the list goes in and becomes current.
DialogLayerCLASS::DialogLayerCLASS(DlgTextListCLASS* pList) : DialogLayerCLASS()
{
    Insert(pList, Insert_First, 0);
}

void DialogLayerCLASS::m_SetUpTimer()
{
    m_tmrScroll.SetPeriodic(TRUE);
    Check(m_tmrScroll.SetDuration(msSCROLL_INITIAL_WAIT), "m_tmrScroll.SetDuration(msSCROLL_INITIAL_WAIT)");
    m_tmrScroll.SetResolution(msSCROLL_LINE_WAIT);
}

// Const although the operation may change the lists: the array holds pointers, so only the array
// itself is fixed here. The operation must not remove lists, since the loop goes by index and
// would skip one.
template <typename Fn>
void DialogLayerCLASS::m_ForEach(Fn fn) const
{
    // Slots left empty by an insertion past the end hold no list.
    for (ULONG i = 0; i < m_lsLists.GetCount(); ++i)
        if (DlgTextListCLASS* pList = m_lsLists.PeekAt(i))
            fn(*pList);
}

// A null pointer adds nothing, so callers can pass GetCurrent() or a peeked slot without a test of
// their own.
void DialogLayerCLASS::m_AddListArea(const DlgTextListCLASS* pList)
{
    if (pList)
        pList->GetArea(m_clipDirty);
}

void DialogLayerCLASS::AddDirty(const RectCLASS& rc)
{
    if (!rc.IsEmpty())
        m_clipDirty.Add(rc);
}

void DialogLayerCLASS::Validate()
{
    m_ForEach([](DlgTextListCLASS& list) { list.Validate(); });
    m_clipDirty.Clear();
}

Boolean DialogLayerCLASS::GetDirtyClip(ClipCLASS& clip)
{
    Boolean bAny = FALSE;
    if (!m_clipDirty.IsEmpty()) {
        clip.Add(m_clipDirty);
        bAny = TRUE;
    }
    // The call stands to the left of ||, so a list still adds its part when bAny is already TRUE;
    // the other way round, collecting would stop after the first hit.
    m_ForEach([&](DlgTextListCLASS& list) { bAny = list.GetDirtyClip(clip) || bAny; });
    return bAny;
}

Boolean DialogLayerCLASS::GetArea(ClipCLASS& clip)
{
    Boolean bAny = FALSE;
    m_ForEach([&](DlgTextListCLASS& list) { bAny = list.GetArea(clip) || bAny; });
    return bAny;
}

ULONG DialogLayerCLASS::GetCount()
{
    ULONG ulCount = 0;
    // Two lists of 3 and 4 lines, one of them with a background, count as 3 + 1 + 4 = 8.
    m_ForEach([&](DlgTextListCLASS& list) { ulCount += list.GetLineCount() + (list.HasBackground() ? 1 : 0); });
    return ulCount;
}

ULONG DialogLayerCLASS::GetKBytes()
{
    ULONG ulKBytes = 0;
    m_ForEach([&](DlgTextListCLASS& list) { ulKBytes += list.GetKBytes(); });
    return ulKBytes;
}

// The lists get the time first, then a held scroll takes at most one step. The else matters:
// m_StartScroll takes a step itself and sets ScrollState_Repeat, so a separate test of that state
// would scroll twice in one update.
void DialogLayerCLASS::Update(const MilliSecCLASS& msNow)
{
    m_ForEach([&](DlgTextListCLASS& list) { list.Update(msNow); });
    if (m_eScrollState == ScrollState_Due)
        m_StartScroll();
    else if (m_eScrollState == ScrollState_Repeat)
        ScrollStep();
}

// The current list is drawn last, so it covers the other backgrounds where they overlap. Without a
// current list nothing is drawn, not even the backgrounds.
void DialogLayerCLASS::Draw(DrawSurfaceCLASS* pSurface, const ClipCLASS& clip)
{
    DlgTextListCLASS* pCurrent = GetCurrent();
    if (!pSurface || !pCurrent)
        return;
    BitSurfaceCLASS& bsrf = pSurface->GetBitSurface();
    m_ForEach([&](DlgTextListCLASS& list) {
        if (&list != pCurrent)
            list.GetBackground().Draw(bsrf, clip);
    });
    pCurrent->Draw(bsrf, clip);
}

ULONG DialogLayerCLASS::OnMouseMove(const PointCLASS& pt)
{
    DlgTextListCLASS* pCurrent = GetCurrent();
    if (!pCurrent)
        return ulITEM_NOT_FOUND;
    const ULONG ulIndex = pCurrent->OnMouseMove(pt, *this, m_ulHover);
    // Off the lines the old index stays and is passed to the list again on the next move; setting
    // the normal colours twice gives the same result.
    if (ulIndex != ulITEM_NOT_FOUND)
        m_ulHover = ulIndex;
    return ulIndex;
}

// Only Insert_At reads ulIndex. The current list's area is marked before the insertion and again
// after it, because a different list is current by then and the old one shrinks to its background.
Boolean DialogLayerCLASS::Insert(DlgTextListCLASS* pList, ULONG eMode, ULONG ulIndex)
{
    if (!pList)
        return FALSE;
    m_AddListArea(GetCurrent());
    Boolean bDone = FALSE;
    switch (eMode) {
    case Insert_First:
        bDone = m_lsLists.InsertFirst(pList);
        break;
    case Insert_Last:
        bDone = m_lsLists.InsertLast(pList);
        break;
    case Insert_Before:
        bDone = m_lsLists.InsertBeforeCurr(pList);
        break;
    case Insert_After:
        bDone = m_lsLists.InsertAfterCurr(pList);
        break;
    case Insert_At:
        bDone = m_lsLists.InsertAt(ulIndex, pList);
        break;
    default:
        return FALSE;
    }
    m_AddListArea(GetCurrent());
    return bDone;
}

// Areas are marked while the list is still in the array, as its index no longer names it
// afterwards. With three lists and the last one current, removing index 1 marks lists 2 and 1,
// then makes list 0 current and marks that.
Boolean DialogLayerCLASS::m_Remove(ULONG ulIndex)
{
    if (ulIndex >= m_lsLists.GetCount())
        return FALSE;
    m_AddListArea(GetCurrent());
    // The removed list's background disappears as well.
    m_AddListArea(m_lsLists.PeekAt(ulIndex));
    if (!m_lsLists.DeleteAt(ulIndex))
        return FALSE;
    m_lsLists.GoFirst();
    m_AddListArea(GetCurrent());
    return TRUE;
}

Boolean DialogLayerCLASS::DeleteCurrent()
{
    return m_lsLists.HaveCurr() && m_Remove(m_lsLists.GetCurrIndex());
}

Boolean DialogLayerCLASS::DeleteAt(ULONG ulIndex)
{
    return m_Remove(ulIndex);
}

Boolean DialogLayerCLASS::DeleteList(DlgTextListCLASS* pList)
{
    const ULONG ulIndex = GetIndex(pList);
    return ulIndex != ulITEM_NOT_FOUND && m_Remove(ulIndex);
}

Boolean DialogLayerCLASS::DeleteAll()
{
    Boolean bAny = FALSE;
    while (m_lsLists.GetCount() != 0) {
        m_AddListArea(m_lsLists.PeekAt(0));
        // A failed removal ends the loop, which would otherwise run on with a count that no longer
        // falls.
        if (!m_lsLists.DeleteAt(0))
            break;
        bAny = TRUE;
    }
    m_ulHover = ulITEM_NOT_FOUND;
    return bAny;
}

DlgTextListCLASS* DialogLayerCLASS::GetCurrent() const
{
    return m_lsLists.HaveCurr() ? m_lsLists.GetCurr() : nullptr;
}

ULONG DialogLayerCLASS::GetIndex(DlgTextListCLASS* pList) const
{
    if (!pList)
        return ulITEM_NOT_FOUND;
    for (ULONG i = 0; i < m_lsLists.GetCount(); ++i)
        if (m_lsLists.PeekAt(i) == pList)
            return i;
    return ulITEM_NOT_FOUND;
}

DlgTextListCLASS* DialogLayerCLASS::GetAt(ULONG ulIndex) const
{
    return ulIndex < m_lsLists.GetCount() ? m_lsLists.PeekAt(ulIndex) : nullptr;
}

ULONG DialogLayerCLASS::GetCurrentLineCount() const
{
    const DlgTextListCLASS* pCurrent = GetCurrent();
    return pCurrent ? pCurrent->GetLineCount() : 0;
}

// ulHow picks the target: 0 first, 1 last, 2 previous, 3 next, 4 the given index. A target outside
// the array leaves the focus alone: with three lists, mode 3 at index 2 and mode 4 with index 5
// change nothing.
void DialogLayerCLASS::m_MoveCurrent(ULONG ulHow, ULONG ulIndex)
{
    // Has to come before ulLast is taken: with a count of 0 the unsigned subtraction would wrap.
    if (m_lsLists.GetCount() == 0 || !m_lsLists.HaveCurr())
        return;
    const ULONG ulCurr = m_lsLists.GetCurrIndex();
    const ULONG ulLast = m_lsLists.GetCount() - 1;
    ULONG       ulTarget = ulCurr;
    switch (ulHow) {
    case 0:
        ulTarget = 0;
        break;
    case 1:
        ulTarget = ulLast;
        break;
    case 2:
        ulTarget = ulCurr == 0 ? ulCurr : ulCurr - 1;
        break;
    case 3:
        ulTarget = ulCurr == ulLast ? ulCurr : ulCurr + 1;
        break;
    case 4:
        ulTarget = ulIndex <= ulLast ? ulIndex : ulCurr;
        break;
    default:
        break;
    }
    if (ulTarget == ulCurr)
        return;
    m_AddListArea(GetCurrent());
    m_lsLists.GoTo(ulTarget);
    m_AddListArea(GetCurrent());
    // The hover is a line index in the list that was current and would name an unrelated line in
    // the new one.
    m_ulHover = ulITEM_NOT_FOUND;
}

void DialogLayerCLASS::InvalidateCurrent()
{
    m_AddListArea(GetCurrent());
}

void DialogLayerCLASS::LineUp()
{
    if (DlgTextListCLASS* pCurrent = GetCurrent())
        pCurrent->LineUp();
}

void DialogLayerCLASS::LineDown()
{
    if (DlgTextListCLASS* pCurrent = GetCurrent())
        pCurrent->LineDown();
}

void DialogLayerCLASS::PageUp()
{
    if (DlgTextListCLASS* pCurrent = GetCurrent())
        pCurrent->PageUp();
}

void DialogLayerCLASS::PageDown()
{
    if (DlgTextListCLASS* pCurrent = GetCurrent())
        pCurrent->PageDown();
}

void DialogLayerCLASS::Home()
{
    if (DlgTextListCLASS* pCurrent = GetCurrent())
        pCurrent->Home();
}

void DialogLayerCLASS::End()
{
    if (DlgTextListCLASS* pCurrent = GetCurrent())
        pCurrent->End();
}

// TRUE says that the key is one handled here, even if no list is current and nothing moves.
Boolean DialogLayerCLASS::OnKey(Boolean bDown, ULONG ulVirtualKey)
{
    if (!bDown)
        return FALSE;
    switch (ulVirtualKey) {
    case Key_PageUp:
        PageUp();
        return TRUE;
    case Key_PageDown:
        PageDown();
        return TRUE;
    case Key_End:
        End();
        return TRUE;
    case Key_Home:
        Home();
        return TRUE;
    case Key_Up:
        LineUp();
        return TRUE;
    case Key_Down:
        LineDown();
        return TRUE;
    default:
        return FALSE;
    }
}

void DialogLayerCLASS::ScrollStep()
{
    DlgTextListCLASS* pCurrent = GetCurrent();
    if (!pCurrent)
        return;
    switch (pCurrent->GetScrollMode()) {
    case DlgTextListCLASS::Scroll_LineUp:
        pCurrent->LineUp();
        break;
    case DlgTextListCLASS::Scroll_LineDown:
        pCurrent->LineDown();
        break;
    case DlgTextListCLASS::Scroll_PageUp:
        pCurrent->PageUp();
        break;
    case DlgTextListCLASS::Scroll_PageDown:
        pCurrent->PageDown();
        break;
    default:
        break;
    }
}

void DialogLayerCLASS::m_StartScroll()
{
    DlgTextListCLASS* pCurrent = GetCurrent();
    const ULONG       eMode = pCurrent ? pCurrent->GetScrollMode() : ULONG{DlgTextListCLASS::Scroll_None};
    MilliSecCLASS     msScrollNormalWait;
    if (eMode == DlgTextListCLASS::Scroll_LineUp || eMode == DlgTextListCLASS::Scroll_LineDown) {
        msScrollNormalWait = msSCROLL_LINE_WAIT;
    } else if (eMode == DlgTextListCLASS::Scroll_PageUp || eMode == DlgTextListCLASS::Scroll_PageDown) {
        msScrollNormalWait = msSCROLL_PAGE_WAIT;
    } else {
        // Nothing repeats without a list or while the thumb is dragged.
        StopScroll();
        return;
    }
    ScrollStep();
    Check(m_tmrScroll.SetDuration(msScrollNormalWait), "m_tmrScroll.SetDuration(msScrollNormalWait)");
    // Stopped and started again, so that a new event begins with the duration just set.
    m_tmrScroll.Kill();
    Check(m_tmrScroll.Start(), "m_tmrScroll.Start()");
    // From here Update takes a step on each call and further ticks leave the state alone, so the
    // wait sets the timer's period, not the pace of the steps.
    m_eScrollState = ScrollState_Repeat;
}

// The current list gets the press first. If it reports no line, the first list in order whose
// rectangle holds the point becomes current. Such a press only moves the focus: the line under the
// point in the new list is not reported.
ULONG DialogLayerCLASS::OnMouseDown(const PointCLASS& pt, DWORD* pdwId)
{
    DlgTextListCLASS* pCurrent = GetCurrent();
    if (!pCurrent)
        return ulITEM_NOT_FOUND;
    const ULONG ulIndex = pCurrent->OnMouseDown(pt, *this, pdwId);
    if (ulIndex != ulITEM_NOT_FOUND)
        return ulIndex;
    for (ULONG i = 0; i < m_lsLists.GetCount(); ++i) {
        const DlgTextListCLASS* pList = m_lsLists.PeekAt(i);
        if (pList && pList->GetRect().IsPtInRect(pt)) {
            m_MoveCurrent(4, i);
            break;
        }
    }
    return ulITEM_NOT_FOUND;
}

ULONG DialogLayerCLASS::OnMouseUp(const PointCLASS& pt, DWORD* pdwId)
{
    DlgTextListCLASS* pCurrent = GetCurrent();
    return pCurrent ? pCurrent->OnMouseUp(pt, *this, pdwId) : ulITEM_NOT_FOUND;
}

Boolean DialogLayerCLASS::StartTimer()
{
    return m_tmrScroll.Start();
}

// The state has to go back to idle along with the timer, or Update would scroll on without any
// tick. The duration stays as it is, which is why the end of a held scroll also calls
// ResetScrollWait.
void DialogLayerCLASS::StopScroll()
{
    m_eScrollState = ScrollState_Idle;
    m_tmrScroll.Kill();
}

void DialogLayerCLASS::ResetScrollWait()
{
    Check(m_tmrScroll.SetDuration(msSCROLL_INITIAL_WAIT), "m_tmrScroll.SetDuration(msSCROLL_INITIAL_WAIT)");
}

void DialogLayerCLASS::ResetScroll()
{
    m_ulHover = ulITEM_NOT_FOUND;
    m_SetUpTimer();
    m_eScrollState = ScrollState_Idle;
}

// Adding 1 leads from Idle (0) to Due (1) and from Due to Repeat (2). Two ticks with no update
// between them pass over m_StartScroll, and Update then goes straight to ScrollStep.
void DialogLayerCLASS::OnScrollTimer()
{
    m_eScrollState = m_eScrollState == ScrollState_Idle || m_eScrollState == ScrollState_Due ? m_eScrollState + 1
                     : m_eScrollState == ScrollState_Repeat                                  ? ULONG{ScrollState_Repeat}
                                                                                             : ULONG{ScrollState_Due};
}

// The layer keeps none of these values, here or in the setters below: they reach the lists hosted
// at this moment, and a list inserted later keeps its own.
void DialogLayerCLASS::SetScrollArrows(MediaCLASS* pimgUp, const PointCLASS& ptUp, MediaCLASS* pimgDown,
                                       const PointCLASS& ptDown, MediaCLASS* pimgUpPressed,
                                       MediaCLASS* pimgDownPressed)
{
    m_ForEach([&](DlgTextListCLASS& list) {
        list.SetScrollArrows(pimgUp, ptUp, pimgDown, ptDown, pimgUpPressed, pimgDownPressed);
    });
}

void DialogLayerCLASS::SetScrollBar(MediaCLASS* pimgTrack, const PointCLASS& pt, MediaCLASS* pimgThumb)
{
    m_ForEach([&](DlgTextListCLASS& list) { list.SetScrollBar(pimgTrack, pt, pimgThumb); });
}

void DialogLayerCLASS::SetFont(const FontCLASS& fnt)
{
    m_ForEach([&](DlgTextListCLASS& list) { list.SetFont(fnt); });
}

void DialogLayerCLASS::SetColors(const RgbColorCLASS& rgbText, const RgbColorCLASS& rgbBack,
                                 const RgbColorCLASS& rgbSelText, const RgbColorCLASS& rgbSelBack)
{
    m_ForEach([&](DlgTextListCLASS& list) { list.SetColors(rgbText, rgbBack, rgbSelText, rgbSelBack); });
}

void DialogLayerCLASS::SetTextColor(const RgbColorCLASS& rgb)
{
    m_ForEach([&](DlgTextListCLASS& list) { list.SetTextColor(rgb); });
}

void DialogLayerCLASS::SetBackColor(const RgbColorCLASS& rgb)
{
    m_ForEach([&](DlgTextListCLASS& list) { list.SetBackColor(rgb); });
}

void DialogLayerCLASS::SetSelTextColor(const RgbColorCLASS& rgb)
{
    m_ForEach([&](DlgTextListCLASS& list) { list.SetSelTextColor(rgb); });
}

void DialogLayerCLASS::SetSelBackColor(const RgbColorCLASS& rgb)
{
    m_ForEach([&](DlgTextListCLASS& list) { list.SetSelBackColor(rgb); });
}

void DialogLayerCLASS::SetOpaqueText(Boolean bOpaque)
{
    m_ForEach([&](DlgTextListCLASS& list) { list.SetOpaqueText(bOpaque); });
}

void DialogLayerCLASS::SetSelectable(Boolean bSelectable)
{
    m_ForEach([&](DlgTextListCLASS& list) { list.SetSelectable(bSelectable); });
}
