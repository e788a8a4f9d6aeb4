/*
 * Keeps a list of placed media, reports which area of it must be redrawn and draws it in list
 * order. Inserting, moving and deleting go through AddDirty, which collects the rectangles and
 * drops the cached places. Drawing and the cover query both read that cache, which is refilled on
 * demand for one kind of destination at a time. Validate belongs after drawing, since it throws
 * the collected dirty area away. Loops with GoFirst and GoNext share the list's single cursor and
 * must not be nested; loops by SeqPos leave it alone.
 */
#include "lib/display/ImageLayerCLASS.h"

#include "lib/core/AssertFailed.h"
#include "lib/display/BitImageCLASS.h"
#include "lib/display/DrawSurfaceCLASS.h"
#include "lib/display/MediaCLASS.h"

const SizeCLASS ImageLayerCLASS::szFULL_SCREEN(640, 480);

ImageLayerCLASS::~ImageLayerCLASS()
{
    m_clipDirty.Clear();
    m_lsItems.DeleteAll();
}

namespace {

// The kind of a destination as far as an item covering its rectangle on it
// goes; never 0.
ULONG qfDestKind(const BitSurfaceCLASS& bsrf)
{
    if (!bsrf.IsCreated())
        return 1;
    // The surface type lies above the low eight bits and the depth within them, so different pairs
    // give different numbers: type 1 at 16 bits gives 2 + 256 + 16 = 274. Starting at 2 keeps
    // clear of 0 (not known) and 1 (not created).
    return 2 + (static_cast<ULONG>(bsrf.GetSurfaceType()) << 8) + bsrf.GetBpp().GetBits();
}

}  // namespace

void ImageLayerCLASS::AddDirty(const RectCLASS& rc)
{
    // Done even for an empty rectangle: an item without area needs no redrawing, but adding or
    // removing it still changes the list that the places mirror.
    m_ForgetPlaces();
    if (!rc.IsEmpty()) {
        m_clipDirty.Add(rc);
        m_bDirtyArea = TRUE;
    }
}

void ImageLayerCLASS::Validate()
{
    // An item made clean here may have changed since the places were found
    // without anyone having asked for the dirty area.
    if (m_bDirtyArea) {
        m_ForgetPlaces();
        m_clipDirty.Clear();
        m_bDirtyArea = FALSE;
    }
    for (m_lsItems.GoFirst(); m_lsItems.HaveCurr(); m_lsItems.GoNext()) {
        const LayerItemCLASS& item = m_lsItems.GetCurr();
        // The item is asked before its Validate wipes the answer. Once the places are forgotten,
        // the first test spares the question for the items that follow.
        if (m_ulPlacesDest != 0 && item.IsDirty())
            m_ForgetPlaces();
        item.Validate();
    }
}

Boolean ImageLayerCLASS::GetDirtyClip(ClipCLASS& clip)
{
    Boolean bDirty = FALSE;
    if (m_bDirtyArea) {
        clip.Add(m_clipDirty);
        bDirty = TRUE;
    }
    // The loop doesn't stop at the first dirty item, because each one has to add its own area to
    // the clip.
    for (m_lsItems.GoFirst(); m_lsItems.HaveCurr(); m_lsItems.GoNext())
        if (m_lsItems.GetCurr().GetDirtyClip(clip))
            bDirty = TRUE;
    if (bDirty)
        m_ForgetPlaces();
    return bDirty;
}

const std::vector<ImageLayerCLASS::Place>& ImageLayerCLASS::m_Places(const BitSurfaceCLASS& bsrfDest)
{
    const ULONG ulDest = qfDestKind(bsrfDest);
    // The count is compared as well as the kind because Draw indexes the places by list position,
    // so there must be exactly one for each item.
    if (ulDest == m_ulPlacesDest && m_arrPlaces.size() == m_lsItems.GetCount())
        return m_arrPlaces;
    m_arrPlaces.clear();
    for (SeqPos pos = m_lsItems.GetFirstPos(); pos != m_lsItems.NullPos(); pos = m_lsItems.GetNextPos(pos)) {
        const LayerItemCLASS& item = m_lsItems.GetAtPos(pos);
        m_arrPlaces.push_back(Place{item.GetRect(), item.GetSrcRect(), item.CoversRect(bsrfDest), item.DrawsInsideRect()});
    }
    m_ulPlacesDest = ulDest;
    return m_arrPlaces;
}

Boolean ImageLayerCLASS::GetArea(ClipCLASS& clip)
{
    Boolean bAny = FALSE;
    for (m_lsItems.GoFirst(); m_lsItems.HaveCurr(); m_lsItems.GoNext()) {
        const RectCLASS rc = m_lsItems.GetCurr().GetRect();
        // Empty rectangles are left out, so TRUE means that some area was really added.
        if (!rc.IsEmpty()) {
            clip.Add(rc);
            bAny = TRUE;
        }
    }
    return bAny;
}

Boolean ImageLayerCLASS::SetOpaque(Boolean bOpaque)
{
    m_bOpaque = bOpaque;
    return TRUE;
}

Boolean ImageLayerCLASS::m_Delete(MediaCLASS* pMedia, const PointCLASS* ppt)
{
    if (!pMedia)
        return FALSE;
    Boolean bRemoved = FALSE;
    m_lsItems.GoFirst();
    while (m_lsItems.HaveCurr()) {
        const LayerItemCLASS& item = m_lsItems.GetCurr();
        if (item.GetMedia() != pMedia || (ppt && item.GetPos() != *ppt)) {
            m_lsItems.GoNext();
            continue;
        }
        // The rectangle is marked while the item still exists, since item refers into the list.
        // DeleteCurrToNext then steps to the next item itself, which is why GoNext is called only
        // for items that are kept.
        AddDirty(item.GetRect());
        if (item.IsOpaqueCover(item.GetFx()))
            SetOpaque(FALSE);
        m_lsItems.DeleteCurrToNext();
        bRemoved = TRUE;
    }
    return bRemoved;
}

Boolean ImageLayerCLASS::Delete(MediaCLASS* pMedia, const PointCLASS& pt)
{
    return m_Delete(pMedia, &pt);
}

Boolean ImageLayerCLASS::Delete(MediaCLASS* pMedia)
{
    return m_Delete(pMedia, nullptr);
}

ULONG ImageLayerCLASS::GetKBytes()
{
    ULONG ulKBytes = 0;
    for (m_lsItems.GoFirst(); m_lsItems.HaveCurr(); m_lsItems.GoNext())
        ulKBytes += m_lsItems.GetCurr().GetKBytes();
    return ulKBytes;
}

void ImageLayerCLASS::Update(const MilliSecCLASS& msNow)
{
    for (SeqPos pos = m_lsItems.GetFirstPos(); pos != m_lsItems.NullPos(); pos = m_lsItems.GetNextPos(pos))
        m_lsItems.GetAtPos(pos).Update(msNow);
}

void ImageLayerCLASS::Draw(DrawSurfaceCLASS* pSurface, const ClipCLASS& clip)
{
    if (!pSurface)
        return;
    BitSurfaceCLASS& bsrf = pSurface->GetBitSurface();
    // An item that draws only inside its rectangle and misses the clip's
    // bounds is passed over without a call down the drawing chain.
    const Boolean             bClipped = !clip.IsNull();
    // These are only the outer bounds of the clip. With clip parts (0, 0, 10, 10) and (90, 90,
    // 100, 100) the bounds are (0, 0, 100, 100), so an item at (40, 40, 50, 50) is still drawn,
    // and the clip handed to it does the exact cutting. With a null clip no item is passed over.
    const RectCLASS           rcBounds = bClipped ? clip.GetRegion().GetBoundRect() : RectCLASS();
    const std::vector<Place>& arrPlaces = m_Places(bsrf);
    std::size_t               i = 0;
    // i advances together with pos, also when an item is passed over, which keeps arrPlaces[i]
    // matched to its item.
    for (SeqPos pos = m_lsItems.GetFirstPos(); pos != m_lsItems.NullPos(); pos = m_lsItems.GetNextPos(pos), ++i) {
        const LayerItemCLASS& item = m_lsItems.GetAtPos(pos);
        const Place&          place = arrPlaces[i];
        if (bClipped && place.bInside && (place.rc & rcBounds).IsEmpty())
            continue;
        // A plain picture or text is drawn at the place found for it; an
        // item through an effect is asked again.
        if (place.bInside)
            item.Draw(bsrf, place.rcSource, place.rc, clip);
        else
            item.Draw(bsrf, item.GetSrcRect(), item.GetRect(), clip);
    }
}

Boolean ImageLayerCLASS::GetCover(const BitSurfaceCLASS& bsrfDest, std::vector<RectCLASS>& arrRects)
{
    return m_GetCover(bsrfDest, nullptr, arrRects);
}

Boolean ImageLayerCLASS::GetCover(const BitSurfaceCLASS& bsrfDest, const RectCLASS& rcArea,
                                  std::vector<RectCLASS>& arrRects)
{
    return m_GetCover(bsrfDest, &rcArea, arrRects);
}

Boolean ImageLayerCLASS::m_GetCover(const BitSurfaceCLASS& bsrfDest, const RectCLASS* prcArea,
                                    std::vector<RectCLASS>& arrRects)
{
    Boolean bAny = FALSE;
    // Asking for cover fills the same cache that Draw uses, so a Draw that follows on the same
    // kind of destination finds the places ready if nothing has changed.
    for (const Place& place : m_Places(bsrfDest)) {
        if (place.bCovers && (prcArea == nullptr || !(place.rc & *prcArea).IsEmpty())) {
            arrRects.push_back(place.rc);
            bAny = TRUE;
        }
    }
    return bAny;
}

void ImageLayerCLASS::Insert(MediaCLASS* pMedia, const PointCLASS& pt, FxCLASS* pFx)
{
    if (!pMedia)
        return;
    const LayerItemCLASS item(pMedia, pt, pFx);
    // When the list doesn't take the item, nothing is marked and the opacity stays as it was.
    if (!m_lsItems.InsertFirst(item))
        return;
    AddDirty(item.GetRect());
    if (item.IsOpaqueCover(pFx))
        SetOpaque(TRUE);
}

Boolean ImageLayerCLASS::m_Move(MediaCLASS* pMedia, const PointCLASS& ptNew, const PointCLASS* pptOld)
{
    Boolean bMoved = FALSE;
    for (m_lsItems.GoFirst(); m_lsItems.HaveCurr(); m_lsItems.GoNext()) {
        LayerItemCLASS& item = m_lsItems.GetCurrRef();
        // Items already at the new point are skipped, so a move that changes nothing marks nothing
        // and answers FALSE.
        if (item.GetMedia() != pMedia || item.GetPos() == ptNew || (pptOld && item.GetPos() != *pptOld))
            continue;
        // The area left and the area entered both need redrawing, so one rectangle is marked
        // before SetPos and one after. A 50 by 50 picture going from (10, 10) to (20, 20) marks
        // (10, 10, 60, 60) and (20, 20, 70, 70).
        AddDirty(item.GetRect());
        if (item.IsOpaqueCover(item.GetFx()))
            SetOpaque(FALSE);
        item.SetPos(ptNew);
        AddDirty(item.GetRect());
        if (item.IsOpaqueCover(item.GetFx()))
            SetOpaque(TRUE);
        bMoved = TRUE;
    }
    return bMoved;
}

Boolean ImageLayerCLASS::SetPos(MediaCLASS* pMedia, const PointCLASS& ptNew)
{
    return m_Move(pMedia, ptNew, nullptr);
}

Boolean ImageLayerCLASS::SetPos(MediaCLASS* pMedia, const PointCLASS& ptNew, const PointCLASS& ptOld)
{
    return m_Move(pMedia, ptNew, &ptOld);
}

FxCLASS* ImageLayerCLASS::GetFx(MediaCLASS* pMedia)
{
    // When several items show the media, the first in the list answers, which is the one inserted
    // last.
    for (m_lsItems.GoFirst(); m_lsItems.HaveCurr(); m_lsItems.GoNext())
        if (m_lsItems.GetCurr().GetMedia() == pMedia)
            return m_lsItems.GetCurr().GetFx();
    return nullptr;
}

Boolean ImageLayerCLASS::AddFx(MediaCLASS* pMedia, FxCLASS* pFx)
{
    if (!pMedia)
        return FALSE;
    Boolean bFound = FALSE;
    for (m_lsItems.GoFirst(); m_lsItems.HaveCurr(); m_lsItems.GoNext()) {
        LayerItemCLASS& item = m_lsItems.GetCurrRef();
        if (item.GetMedia() != pMedia)
            continue;
        item.SetFx(pFx);
        SetOpaque(item.IsOpaqueCover(pFx));
        // An effect can change whether an item covers its rectangle or draws only inside it, and
        // both answers are kept in the places.
        m_ForgetPlaces();
        bFound = TRUE;
    }
    return bFound;
}

Boolean ImageLayerCLASS::Contains(MediaCLASS* pMedia)
{
    for (SeqPos pos = m_lsItems.GetFirstPos(); pos != m_lsItems.NullPos(); pos = m_lsItems.GetNextPos(pos))
        if (m_lsItems.GetAtPos(pos).GetMedia() == pMedia)
            return TRUE;
    return FALSE;
}

void ImageLayerCLASS::DeleteAll()
{
    m_lsItems.GoFirst();
    while (m_lsItems.HaveCurr()) {
        // Marking each rectangle before its item goes lets whatever lies behind be redrawn there.
        AddDirty(m_lsItems.GetCurr().GetRect());
        m_lsItems.DeleteCurrToNext();
    }
    SetOpaque(FALSE);
}

RectCLASS ImageLayerCLASS::GetRect(MediaCLASS* pMedia, Boolean* pbUnique)
{
    RectCLASS rc;
    ULONG     ulFound = 0;
    if (pMedia) {
        for (m_lsItems.GoFirst(); m_lsItems.HaveCurr(); m_lsItems.GoNext()) {
            if (m_lsItems.GetCurr().GetMedia() != pMedia)
                continue;
            // Only the first rectangle is kept, but counting goes on: media shown at (100, 100)
            // and again at (200, 200) ends with ulFound 2, hence an empty result and FALSE.
            if (++ulFound == 1)
                rc = m_lsItems.GetCurr().GetRect();
        }
    }
    if (pbUnique)
        *pbUnique = ulFound == 1;
    return ulFound == 1 ? rc : RectCLASS();
}

PointCLASS ImageLayerCLASS::GetPos(MediaCLASS* pMedia, Boolean* pbUnique)
{
    // Without a unique item this is the corner of an empty rectangle, which an item can also have
    // as its real position; only *pbUnique tells the two apart.
    return GetRect(pMedia, pbUnique).GetUpperLeft();
}

Boolean ImageLayerCLASS::Test()
{
    const RectCLASS  rcSurface(0, 0, 250, 250);
    DrawSurfaceCLASS dsrf;
    SL_ASSERT(dsrf.Create(rcSurface));
    BitImageCLASS bimgBack;
    SL_ASSERT(bimgBack.LoadColor(RgbColorCLASS(0, 0, 0), rcSurface));
    BitImageCLASS bimgFront;
    SL_ASSERT(bimgFront.LoadColor(RgbColorCLASS(255, 255, 255), RectCLASS(0, 0, 50, 50)));
    ImageLayerCLASS ilBack;
    ImageLayerCLASS ilFront;
    ilBack.Insert(&bimgBack, PointCLASS());
    ilFront.Insert(&bimgFront, PointCLASS(10, 10));
    ZOrderCLASS zBack;
    zBack.SetBackMost();
    SL_ASSERT(dsrf.InsertLayer(&ilBack, zBack));
    SL_ASSERT(dsrf.InsertLayer(&ilFront, ZOrderCLASS()));
    SL_ASSERT(ilFront.SetPos(&bimgFront, PointCLASS(20, 20)));
    // Naming the old point makes this succeed only if the move before it really put the picture at
    // (20, 20).
    SL_ASSERT(ilFront.SetPos(&bimgFront, PointCLASS(30, 30), PointCLASS(20, 20)));
    SL_ASSERT(dsrf.Render());
    dsrf.Validate();
    ClipCLASS clipFront;
    SL_ASSERT(!bimgFront.IsDirty() && !ilFront.GetDirtyClip(clipFront));

    BitImageCLASS bimgDots[3];
    Boolean       bUnique = FALSE;
    for (LONG i = 0; i < 3; ++i) {
        SL_ASSERT(bimgDots[i].LoadColor(RgbColorCLASS(0, 0, 0), RectCLASS(0, 0, 5, 5)));
        ilFront.Insert(&bimgDots[i], PointCLASS(100 + i * 10, 100));
        SL_ASSERT(ilFront.GetPos(&bimgDots[i], &bUnique) == PointCLASS(100 + i * 10, 100) && bUnique);
        SL_ASSERT(ilFront.GetRect(&bimgDots[i]) == RectCLASS(100 + i * 10, 100, 105 + i * 10, 105));
    }
    // A second placing of the same media, so that the lookups below have no unique item to answer
    // with.
    ilFront.Insert(&bimgDots[0], PointCLASS(200, 200));
    SL_ASSERT(ilFront.GetRect(&bimgDots[0], &bUnique).IsEmpty() && !bUnique);
    SL_ASSERT(ilFront.GetPos(&bimgDots[0], &bUnique) == PointCLASS() && !bUnique);
    SL_ASSERT(dsrf.Render());
    dsrf.Validate();
    for (BitImageCLASS& bimg : bimgDots)
        SL_ASSERT(!bimg.IsDirty());
    // Locals are destroyed in reverse order, so both layers go before dsrf. Taking them out first
    // leaves it no pointers to destroyed layers.
    dsrf.DeleteAllLayers();
    return TRUE;
}
