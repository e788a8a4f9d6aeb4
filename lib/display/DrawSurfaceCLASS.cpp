/*
 * Composes a stack of layers into one picture and shows only what changed. Invalidations and layer
 * changes collect in m_clipDraw; a pass updates the layers, merges their dirty areas into it,
 * trims it, fills the background and draws the layers inside it. m_Blit or the direct window path
 * then brings that area out, and validation empties it. While m_hwndComposed is set, the newest
 * pixels lie in that window, so code that needs the off-screen surface calls m_TakeBackComposition
 * first. The layer list has one shared cursor, which m_Find leaves on its result.
 */
#include "lib/display/DrawSurfaceCLASS.h"

#include <algorithm>
#include <optional>

#include "host/quickdraw/QuickDraw.h"
#include "host/raster/Gdi.h"
#include "host/raster/RegionHandles.h"
#include "lib/core/AssertFailed.h"
#include "lib/core/MilliSecCLASS.h"
#include "lib/core/SysTickCLASS.h"
#include "lib/display/BitImageCLASS.h"
#include "lib/display/GWorldCLASS.h"
#include "lib/display/ImageLayerCLASS.h"
#include "lib/display/TransparencyCLASS.h"
#include "lib/platform/WindowCLASS.h"

namespace {

// A clip with no area is kept as a present, empty region: a null clip
// would let a drawing through everywhere.
void qfKeepPresent(ClipCLASS& clip)
{
    if (clip.IsEmpty())
        clip.MakeEmpty();
}

}  // namespace

DrawSurfaceCLASS::DrawSurfaceCLASS(Boolean bShowFrameRate) : m_arrRenderTime(kulFrameSamples, 0, ulDEFAULT_GROW)
{
    ShowFrameRate(bShowFrameRate);
}

DrawSurfaceCLASS::~DrawSurfaceCLASS()
{
    Clear();
}

Boolean DrawSurfaceCLASS::LoadResource(ULONG /*ulResourceId*/, const ResourceTypeCLASS& /*rtType*/)
{
    return FALSE;
}

Boolean DrawSurfaceCLASS::Load(const FileSpecCLASS& /*fsFile*/)
{
    return FALSE;
}

Boolean DrawSurfaceCLASS::Load(FileCLASS& /*file*/, ULONG /*ulExtra*/, PixBufType /*eType*/)
{
    return FALSE;
}

Boolean DrawSurfaceCLASS::Load(const FileSpecCLASS& /*fsFile*/, PixBufType /*eType*/)
{
    return FALSE;
}

void DrawSurfaceCLASS::Invalidate(const RectCLASS& rc)
{
    // An empty rectangle leaves the pending area untouched, so a caller such as
    // ShowFrameRate(FALSE) can pass the text's rectangle without testing it.
    if (!rc.IsEmpty())
        m_clipDraw.Add(rc);
}

void DrawSurfaceCLASS::Invalidate()
{
    Invalidate(GetRect());
}

void DrawSurfaceCLASS::Validate()
{
    // The layers keep dirty areas of their own. Clearing only m_clipDraw would let GatherDirty
    // bring the same areas back in the next pass.
    m_clipDraw.Clear();
    for (m_lsLayers.GoFirst(); m_lsLayers.HaveCurr(); m_lsLayers.GoNext())
        m_lsLayers.GetCurr().GetLayer()->Validate();
}

Boolean DrawSurfaceCLASS::GetDirtyClip(ClipCLASS& clip)
{
    if (m_clipDraw.IsEmpty())
        return FALSE;
    // Adds to the caller's clip and leaves what it already holds. Only the area gathered so far is
    // reported; the layers are not asked here.
    clip.Add(m_clipDraw);
    return TRUE;
}

ULONG DrawSurfaceCLASS::GetKBytes()
{
    return m_bsrfOffscreen.IsCreated() ? m_bsrfOffscreen.GetKBytes() : 0;
}

Boolean DrawSurfaceCLASS::SetRect(const RectCLASS& rc)
{
    // Must come before the size changes: m_WindowPort compares the window with the off-screen
    // surface, and after a resize the two would no longer match, so the composition would be lost
    // and everything redrawn. SetBpp has the same order for the pixel format.
    m_TakeBackComposition();
    return m_bsrfOffscreen.SetRect(rc);
}

Boolean DrawSurfaceCLASS::SetBpp(const BppCLASS& bpp)
{
    m_TakeBackComposition();
    return m_bsrfOffscreen.SetBpp(bpp);
}

BitSurfaceCLASS& DrawSurfaceCLASS::GetBitSurface()
{
    // During a pass on a window this is the window's surface. Otherwise the composition is brought
    // back first, since the caller may read or change pixels that are still only in the window.
    if (m_pbsrfTarget != nullptr)
        return *m_pbsrfTarget;
    m_TakeBackComposition();
    return m_bsrfOffscreen;
}

Boolean DrawSurfaceCLASS::GetImage(BitImageCLASS& bimgDest, const MediaTimeCLASS& mtTime)
{
    // There is one picture and no timeline, so a time other than 0 fails and leaves bimgDest
    // alone.
    if (mtTime.GetValue() != 0)
        return FALSE;
    m_TakeBackComposition();
    bimgDest = BitImageCLASS(m_bsrfOffscreen);
    return TRUE;
}

Boolean DrawSurfaceCLASS::Draw(BitSurfaceCLASS& bsrfDest, const RectCLASS& rcSource, const RectCLASS& rcDest,
                               const ClipCLASS& /*clip*/)
{
    // The clip argument has no effect; the pending area decides what is copied. As the copy
    // validates, a second call of equal sizes with nothing invalidated in between copies nothing.
    m_TakeBackComposition();
    return m_Blit(rcSource, rcDest, TRUE, [&](const ClipCLASS& clipCopy) {
        return m_bsrfOffscreen.BlastTo(bsrfDest, rcSource, rcDest, clipCopy, TransparencyCLASS());
    });
}

Boolean DrawSurfaceCLASS::Create(const RectCLASS& rc, const BppCLASS& bpp, const RgbColorCLASS& rgbBackground,
                                 ULONG ulKind, Boolean bNoCopy)
{
    // The old composition is dropped, not taken back: the new surface starts with its whole
    // rectangle pending, so nothing of the old picture is needed.
    m_hwndComposed = 0;
    if (!m_bsrfOffscreen.Create(rc, ulKind, bpp, PixelFormatCLASS::Undefined, 0, bNoCopy))
        return FALSE;
    Invalidate(rc);
    m_rgbBackground = rgbBackground;
    return TRUE;
}

void DrawSurfaceCLASS::Clear()
{
    // Has to run before m_clipDraw is cleared, because switching the overlay off invalidates the
    // text's rectangle and would otherwise leave an area pending.
    ShowFrameRate(FALSE);
    m_hwndComposed = 0;
    m_bsrfOffscreen = BitSurfaceCLASS();
    m_lsLayers.DeleteAll();
    m_clipDraw.Clear();
    m_clipRestrict.Clear();
    m_clipExclude.Clear();
    m_bFillBackground = TRUE;
}

Boolean DrawSurfaceCLASS::m_Find(LayerCLASS* pLayer)
{
    // On success the cursor stays on the entry, and callers go on to read or delete the current
    // one. Another walk over the list in between would make them act on the wrong entry.
    for (m_lsLayers.GoFirst(); m_lsLayers.HaveCurr(); m_lsLayers.GoNext())
        if (m_lsLayers.GetCurr().GetLayer() == pLayer)
            return TRUE;
    return FALSE;
}

Boolean DrawSurfaceCLASS::m_Place(const LayerEntryCLASS& entry)
{
    // Stops at the first entry in front of the new one. With A and C in the list and B between
    // them in depth, the walk passes A, stops at C and inserts B before it; an entry with nothing
    // in front of it goes last.
    for (m_lsLayers.GoFirst(); m_lsLayers.HaveCurr(); m_lsLayers.GoNext())
        if (m_lsLayers.GetCurr().GetZOrder().IsInFrontOf(entry.GetZOrder()))
            return m_lsLayers.InsertBeforeCurr(entry);
    return m_lsLayers.InsertLast(entry);
}

Boolean DrawSurfaceCLASS::InsertLayer(LayerCLASS* pLayer, const ZOrderCLASS& z)
{
    if (!pLayer)
        return FALSE;
    // A layer can be in the list once and a depth can be held by one layer, so either duplicate is
    // refused before anything is changed.
    for (m_lsLayers.GoFirst(); m_lsLayers.HaveCurr(); m_lsLayers.GoNext()) {
        const LayerEntryCLASS& entry = m_lsLayers.GetCurr();
        if (entry.GetLayer() == pLayer || entry.GetZOrder() == z)
            return FALSE;
    }
    pLayer->GetArea(m_clipDraw);
    return m_Place(LayerEntryCLASS(pLayer, z));
}

Boolean DrawSurfaceCLASS::DeleteLayer(LayerCLASS* pLayer)
{
    if (!pLayer || !m_Find(pLayer))
        return FALSE;
    // Both areas are taken while the entry still exists: the place the layer covers must show what
    // is behind it, and changes it has not yet had painted would be forgotten with it.
    pLayer->GetArea(m_clipDraw);
    pLayer->GetDirtyClip(m_clipDraw);
    return m_lsLayers.DeleteCurr();
}

Boolean DrawSurfaceCLASS::SetLayerZOrder(LayerCLASS* pLayer, const ZOrderCLASS& z)
{
    if (!pLayer)
        return FALSE;
    // The layer's own entry is tested too, so asking for the depth it already has returns FALSE.
    // This walk moves the cursor, which is why m_Find comes after it.
    for (m_lsLayers.GoFirst(); m_lsLayers.HaveCurr(); m_lsLayers.GoNext())
        if (m_lsLayers.GetCurr().GetZOrder() == z)
            return FALSE;
    if (!m_Find(pLayer))
        return FALSE;
    // The layer's area alone is enough here: it stays in the list, and the next GatherDirty asks
    // it for its dirty area.
    pLayer->GetArea(m_clipDraw);
    m_lsLayers.DeleteCurr();
    return m_Place(LayerEntryCLASS(pLayer, z));
}

ZOrderCLASS DrawSurfaceCLASS::GetLayerZOrder(LayerCLASS* pLayer)
{
    return pLayer && m_Find(pLayer) ? m_lsLayers.GetCurr().GetZOrder() : ZOrderCLASS();
}

Boolean DrawSurfaceCLASS::IsLayerInserted(LayerCLASS* pLayer)
{
    return pLayer && m_Find(pLayer);
}

Boolean DrawSurfaceCLASS::m_DeleteRange(const ZOrderCLASS* pzLow, const ZOrderCLASS* pzHigh)
{
    Boolean bRemoved = FALSE;
    m_lsLayers.GoFirst();
    while (m_lsLayers.HaveCurr()) {
        const LayerEntryCLASS& entry = m_lsLayers.GetCurr();
        // pzHigh is read only when pzLow is given, so DeleteAllLayers can pass null for both.
        if (pzLow && !entry.GetZOrder().IsInRange(*pzLow, *pzHigh)) {
            m_lsLayers.GoNext();
            continue;
        }
        entry.GetArea(m_clipDraw);
        entry.GetDirtyClip(m_clipDraw);
        // Deleting moves the cursor to the following entry, so a GoNext here would skip one. The
        // entry reference must not be used after this.
        m_lsLayers.DeleteCurrToNext();
        bRemoved = TRUE;
    }
    return bRemoved;
}

Boolean DrawSurfaceCLASS::DeleteLayers(const ZOrderCLASS& zLow, const ZOrderCLASS& zHigh)
{
    return m_DeleteRange(&zLow, &zHigh);
}

void DrawSurfaceCLASS::DeleteAllLayers()
{
    m_DeleteRange(nullptr, nullptr);
}

Boolean DrawSurfaceCLASS::Delete(MediaCLASS* pMedia)
{
    Boolean bAny = FALSE;
    // Goes on after a hit, since the same media may sit in more than one layer.
    for (m_lsLayers.GoFirst(); m_lsLayers.HaveCurr(); m_lsLayers.GoNext())
        if (m_lsLayers.GetCurr().Delete(pMedia))
            bAny = TRUE;
    return bAny;
}

Boolean DrawSurfaceCLASS::Delete(MediaCLASS* pMedia, const PointCLASS& pt)
{
    Boolean bAny = FALSE;
    for (m_lsLayers.GoFirst(); m_lsLayers.HaveCurr(); m_lsLayers.GoNext())
        if (m_lsLayers.GetCurr().Delete(pMedia, pt))
            bAny = TRUE;
    return bAny;
}

void DrawSurfaceCLASS::UpdateLayers(const MilliSecCLASS& msNow)
{
    for (m_lsLayers.GoFirst(); m_lsLayers.HaveCurr(); m_lsLayers.GoNext())
        m_lsLayers.GetCurr().GetLayer()->Update(msNow);
}

Boolean DrawSurfaceCLASS::GatherDirty()
{
    Boolean bDirty = !m_clipDraw.IsEmpty();
    // Each layer is asked even once something is known to be dirty, because the call also merges
    // that layer's area into m_clipDraw.
    for (m_lsLayers.GoFirst(); m_lsLayers.HaveCurr(); m_lsLayers.GoNext())
        if (m_lsLayers.GetCurr().GetDirtyClip(m_clipDraw))
            bDirty = TRUE;
    return bDirty;
}

ULONG DrawSurfaceCLASS::GetItemCount()
{
    ULONG ulCount = 0;
    for (m_lsLayers.GoFirst(); m_lsLayers.HaveCurr(); m_lsLayers.GoNext())
        ulCount += m_lsLayers.GetCurr().GetCount();
    return ulCount;
}

ULONG DrawSurfaceCLASS::GetLayersKBytes()
{
    ULONG ulKBytes = 0;
    for (m_lsLayers.GoFirst(); m_lsLayers.HaveCurr(); m_lsLayers.GoNext())
        ulKBytes += m_lsLayers.GetCurr().GetKBytes();
    return ulKBytes;
}

Boolean DrawSurfaceCLASS::Render()
{
    // A pass repaints only the dirty area, so the rest of the off-screen surface must already hold
    // the last composition.
    m_TakeBackComposition();
    return m_Render();
}

Boolean DrawSurfaceCLASS::m_Render()
{
    const MilliSecCLASS msNow = SysTickCLASS::GetMilliSecNow();
    // Updating comes before gathering so that what a layer changes now is painted in this same
    // pass. One time value serves all layers and the frame rate.
    UpdateLayers(msNow);
    const Boolean bDirty = GatherDirty();
    if (!bDirty && !IsShowingFrameRate())
        return FALSE;
    // An empty restriction means no limit. Exclusion is applied second and so wins: restricted to
    // x 0 to 100 with 40 to 60 excluded, 0 to 40 and 60 to 100 are left.
    if (!m_clipRestrict.IsEmpty())
        m_clipDraw.Intersect(m_clipRestrict);
    if (!m_clipExclude.IsEmpty())
        m_clipDraw.Subtract(m_clipExclude);
    // A draw area inside the surface stays as it is; its bounds are read
    // once for the pass.
    RectCLASS rcDraw = m_clipDraw.GetRegion().GetBoundRect();
    if (rcDraw.IsEmpty() || !rcDraw.IsInsideOf(GetRect())) {
        m_clipDraw.Intersect(GetRect());
        // With the frame rate shown the pass goes on even when nothing is dirty. The layers then
        // get a present, empty clip and paint nothing, where a null one would have them paint
        // everything.
        qfKeepPresent(m_clipDraw);
        rcDraw = m_clipDraw.GetRegion().GetBoundRect();
    }
    if (rcDraw.IsEmpty() && !IsShowingFrameRate())
        return FALSE;
    // Without layers not even the background is filled, and the area stays pending for a later
    // pass.
    if (m_lsLayers.IsEmpty())
        return FALSE;

    // The front-most opaque layer hides everything behind it.
    ULONG ulFirst = m_lsLayers.GetCount();
    // Counts down from the front. With four layers and the one at index 2 opaque, ulFirst goes 4,
    // 3, 2 and stops, so 2 and 3 are drawn. It ends at 0 when no layer is opaque; above 0, an
    // opaque layer replaces the fill.
    for (m_lsLayers.GoLast(); m_lsLayers.HaveCurr(); m_lsLayers.GoPrev()) {
        --ulFirst;
        if (m_lsLayers.GetCurr().IsOpaque())
            break;
    }
    if (m_bFillBackground && ulFirst == 0) {
        ClipCLASS        clipCombined;
        Boolean          bCovered = FALSE;
        const ClipCLASS* pclipNoFill = m_GetNoFillArea(rcDraw, clipCombined, bCovered);
        // A null area alone is ambiguous: it means fill everything or fill nothing, and bCovered
        // tells which.
        if (pclipNoFill == nullptr && !bCovered) {
            Check(m_Target().Color(m_rgbBackground, GetRect(), m_clipDraw),
                  "m_bsrfOffscreen.Color(m_rgbBackground,GetRect(), m_clipDraw)");
        } else if (!bCovered) {
            // Where the covers hide the whole draw area there is nothing to
            // fill.
            ClipCLASS clipBackground(m_clipDraw);
            clipBackground.Subtract(*pclipNoFill);
            if (!clipBackground.IsEmpty())
                Check(m_Target().Color(m_rgbBackground, GetRect(), clipBackground),
                      "m_bsrfOffscreen.Color(m_rgbBackground,GetRect(), clipBackground)");
        }
    }
    ULONG ulIndex = 0;
    // Hidden layers are skipped only for drawing; they were updated and asked for dirty areas
    // above, so they are current when uncovered.
    for (m_lsLayers.GoFirst(); m_lsLayers.HaveCurr(); m_lsLayers.GoNext(), ++ulIndex)
        if (ulIndex >= ulFirst)
            m_lsLayers.GetCurr().GetLayer()->Draw(this, m_clipDraw);
    // Last, so that the text lies over the layers. It adds its rectangle to m_clipDraw, which
    // carries it into the copy that follows.
    if (IsShowingFrameRate())
        m_DrawFrameRate(msNow);
    return TRUE;
}

const ClipCLASS* DrawSurfaceCLASS::m_GetNoFillArea(const RectCLASS& rcDraw, ClipCLASS& clipCombined, Boolean& bCovered)
{
    // Where a layer certainly paints every pixel, the fill would only be
    // painted over. The cover's region is made again only when its
    // rectangles change, which in a running game is seldom. Only the covers
    // that meet the draw area change what is filled: the others are not
    // asked about and stay out of the region, so that a cover moving
    // elsewhere does not make it again.
    m_arrCover.clear();
    for (m_lsLayers.GoFirst(); m_lsLayers.HaveCurr(); m_lsLayers.GoNext()) {
        LayerCLASS* pLayer = m_lsLayers.GetCurr().GetLayer();
        if (auto* pImages = dynamic_cast<ImageLayerCLASS*>(pLayer))
            (void)pImages->GetCover(m_Target(), rcDraw, m_arrCover);
        else
            (void)pLayer->GetCover(m_Target(), m_arrCover);
    }
    // Needed for the layers asked without rcDraw, which may report covers anywhere. For a draw
    // area from 0 to 100, a cover from 200 to 300 is dropped.
    std::erase_if(m_arrCover, [&](const RectCLASS& rc) { return (rc & rcDraw).IsEmpty(); });
    // One cover holding the whole draw area leaves nothing to fill.
    bCovered = std::any_of(m_arrCover.begin(), m_arrCover.end(), [&](const RectCLASS& rc) { return rcDraw.IsInsideOf(rc); });
    // Returns before the kept list is touched, so m_clipCover and m_arrCoverKept still belong
    // together in the next pass.
    if (bCovered)
        return nullptr;
    if (m_arrCover != m_arrCoverKept) {
        m_clipCover.Clear();
        for (const RectCLASS& rc : m_arrCover)
            if (!rc.IsEmpty())
                m_clipCover.Add(rc);
        m_arrCoverKept = m_arrCover;
    }
    // The result points at a member where one area suffices and saves a copy. Only a real union
    // uses clipCombined, which the caller owns so that the pointer outlives this call.
    if (m_clipCover.IsEmpty())
        return m_clipNoFill.IsEmpty() ? nullptr : &m_clipNoFill;
    if (m_clipNoFill.IsEmpty())
        return &m_clipCover;
    clipCombined = m_clipNoFill;
    clipCombined.Add(m_clipCover);
    return &clipCombined;
}

template <typename Blast>
Boolean DrawSurfaceCLASS::m_Blit(const RectCLASS& rcSource, const RectCLASS& rcDest, Boolean bValidate, Blast blast)
{
    // The draw area in destination coordinates; when the sizes differ the
    // whole rectangle is copied.
    ClipCLASS clipCopy(m_clipDraw);
    // Shifts the pending area by the distance between the rectangles: a source at (0, 0) going to
    // (20, 10) turns a dirty spot at (5, 5) into (25, 15). A scaled copy has no such single shift.
    if (rcSource.GetSize() == rcDest.GetSize()) {
        const PointCLASS ptOffset(rcDest.Left() - rcSource.Left(), rcDest.Top() - rcSource.Top());
        if (ptOffset != PointCLASS())
            clipCopy.Offset(ptOffset);
        qfKeepPresent(clipCopy);
    } else {
        clipCopy = ClipCLASS(rcDest);
    }
    // The clip is a copy made beforehand, because Validate empties m_clipDraw. Passing FALSE for
    // bValidate leaves the area pending, so it can be copied again elsewhere.
    const Boolean bCopied = blast(clipCopy);
    if (bValidate)
        Validate();
    return bCopied;
}

host::GWorldPtr DrawSurfaceCLASS::m_WindowPort(HWND hwnd)
{
    const GWorldCLASS* pgwOffscreen = m_bsrfOffscreen.GetGWorld();
    const RectCLASS    rc = GetRect();
    // The surface must start at the origin, so that its coordinates are also the window's and
    // layers can draw there without a shift.
    if (hwnd == 0 || pgwOffscreen == nullptr || rc.Left() != 0 || rc.Top() != 0)
        return nullptr;
    const host::GWorldPtr               pPort = host::GetWindowPort(hwnd);
    const host::raster::PixelMap* const pWindow = pPort != nullptr ? host::GWorldPixels(pPort) : nullptr;
    const host::raster::PixelMap* const pOffscreen = host::GWorldPixels(pgwOffscreen->GetGWorldPtr());
    // Equal formats are not enough: pixels that index a palette could stand for other colours in
    // the window, so only direct formats pass.
    if (pWindow == nullptr || pOffscreen == nullptr || pWindow->Width() != pOffscreen->Width() ||
        pWindow->Height() != pOffscreen->Height() || pWindow->Format() != pOffscreen->Format() ||
        !host::raster::IsDirect(pWindow->Format()))
        return nullptr;
    return pPort;
}

void DrawSurfaceCLASS::m_NameDrawn(HWND hwnd)
{
    // The rectangles are read from the form the area is held in, without
    // making the other.
    host::raster::Gdi&  gdi = host::raster::GetGdi();
    const RegionCLASS&  rgnDraw = m_clipDraw.GetRegion();
    const host::Region* pRegion = nullptr;
    if (!m_clipDraw.IsNull() && rgnDraw.GetCurrentForm() == RegionCLASS::Current_Qtml)
        pRegion = host::QdRegion(rgnDraw.GetQtmlRgn());
    if (!m_clipDraw.IsNull() && pRegion == nullptr)
        pRegion = host::GdiRegion(rgnDraw.GetHRGN());
    // With no region to read, the window is named without rectangles.
    if (pRegion == nullptr) {
        gdi.MarkChanged(hwnd);
        return;
    }
    for (const host::RECT& rc : pRegion->Rects())
        gdi.MarkChanged(hwnd, rc);
}

void DrawSurfaceCLASS::m_TakeBackComposition()
{
    if (m_hwndComposed == 0)
        return;
    // The port is looked up afresh because the window may have closed or changed size since. If a
    // 640 by 480 surface finds its window now 800 by 600, the port is null and the whole surface
    // is invalidated.
    const host::GWorldPtr pPort = m_WindowPort(m_hwndComposed);
    m_hwndComposed = 0;
    const RectCLASS rc = GetRect();
    // The null clip is meant here: all pixels are wanted, not just the dirty ones.
    if (pPort == nullptr ||
        !BitSurfaceCLASS(pPort, FALSE, FALSE).BlastTo(m_bsrfOffscreen, rc, rc, ClipCLASS(), TransparencyCLASS()))
        Invalidate();
}

Boolean DrawSurfaceCLASS::Draw(WindowCLASS& wnd, Boolean bValidate)
{
    m_TakeBackComposition();
    if (!wnd.GetHWND())
        return FALSE;
    RectCLASS rc = GetRect();
    // Limits the copy to what both have: a 300 by 300 surface in a 250 by 250 client area copies
    // 250 by 250. Source and destination are the same rectangle, so nothing is shifted or scaled.
    rc.Intersect(wnd.GetClientRect());
    return m_Blit(rc, rc, bValidate, [&](const ClipCLASS& clipCopy) {
        return m_bsrfOffscreen.BlastTo(wnd, rc, rc, clipCopy, TransparencyCLASS());
    });
}

Boolean DrawSurfaceCLASS::RenderAndDraw(WindowCLASS& wnd, Boolean bValidate)
{
    return Render() && Draw(wnd, bValidate);
}

Boolean DrawSurfaceCLASS::RenderAndDraw(WindowCLASS& wnd, const RectCLASS& rcSource, const RectCLASS& rcDest,
                                        Boolean bValidate)
{
    // The whole surface onto the same place of a window that lies like it:
    // composed straight on the window's pixels, with nothing to copy. The
    // pass draws only inside its draw area, which is what the window shows
    // anew.
    if (m_hwndComposed != 0 && m_hwndComposed != wnd.GetHWND())
        m_TakeBackComposition();
    std::optional<host::raster::Gdi::NamedChanges> named;
    if (rcSource == GetRect() && rcDest == rcSource && wnd.GetHWND())
        named.emplace(host::raster::GetGdi(), wnd.GetHWND());
    const host::GWorldPtr pPort = named ? m_WindowPort(wnd.GetHWND()) : nullptr;
    if (pPort == nullptr)
        named.reset();
    if (pPort != nullptr) {
        BitSurfaceCLASS bsrfWindow(pPort, FALSE, FALSE);
        m_pbsrfTarget = &bsrfWindow;
        const Boolean bRendered = m_Render();
        // bsrfWindow ends with this block, so the pointer is reset before any return; left set,
        // GetBitSurface would hand out a dead surface.
        m_pbsrfTarget = nullptr;
        // A pass that returns FALSE has drawn nothing, so m_hwndComposed still tells the truth and
        // is left as it was.
        if (!bRendered)
            return FALSE;
        // Reads m_clipDraw, so it must come before Validate empties it.
        m_NameDrawn(wnd.GetHWND());
        m_hwndComposed = wnd.GetHWND();
        if (bValidate)
            Validate();
        return TRUE;
    }
    if (!Render() || !wnd.GetHWND())
        return FALSE;
    // What was composed outside the source rectangle has not reached the
    // window: it stays to be drawn by a later pass.
    ClipCLASS clipLeft(m_clipDraw);
    clipLeft.Subtract(rcSource);
    const Boolean bCopied = m_Blit(rcSource, rcDest, bValidate, [&](const ClipCLASS& clipCopy) {
        return m_bsrfOffscreen.BlastTo(wnd, rcSource, rcDest, clipCopy, TransparencyCLASS());
    });
    if (bValidate && !clipLeft.IsEmpty())
        m_clipDraw = clipLeft;
    return bCopied;
}

Boolean DrawSurfaceCLASS::AddRestrictRect(const RectCLASS& rc)
{
    m_clipRestrict.Add(rc);
    return TRUE;
}

Boolean DrawSurfaceCLASS::RemoveRestrictRect(const RectCLASS& rc)
{
    // Taking away the last rectangle leaves the restriction empty, which m_Render reads as no
    // limit at all.
    m_clipRestrict.Subtract(rc);
    return TRUE;
}

Boolean DrawSurfaceCLASS::AddExcludeRect(const RectCLASS& rc)
{
    m_clipExclude.Add(rc);
    return TRUE;
}

Boolean DrawSurfaceCLASS::RemoveExcludeRect(const RectCLASS& rc)
{
    m_clipExclude.Subtract(rc);
    return TRUE;
}

Boolean DrawSurfaceCLASS::AddNoFillRect(const RectCLASS& rc)
{
    // Affects only the background fill; layers still draw there. Nothing is invalidated, so after
    // a removal the background returns only when that place next becomes dirty.
    m_clipNoFill.Add(rc);
    return TRUE;
}

Boolean DrawSurfaceCLASS::RemoveNoFillRect(const RectCLASS& rc)
{
    m_clipNoFill.Subtract(rc);
    return TRUE;
}
