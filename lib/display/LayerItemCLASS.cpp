/*
 * Ties a media and an optional effect to a position and answers a layer's questions about them:
 * where the item lies, what changed and how it is drawn. Media and effect report their areas
 * relative to the item's place, and m_ptPos shifts these into the layer. Update advances both, the
 * dirty queries tell what to redraw, Draw paints, and Validate then clears the changes. Without a
 * media the queries answer FALSE, zero or empty, even when an effect is set.
 */
#include "lib/display/LayerItemCLASS.h"

#include <typeinfo>

#include "lib/display/BitImageCLASS.h"
#include "lib/display/BitImageViewPortCLASS.h"
#include "lib/display/FxCLASS.h"
#include "lib/display/ImageLayerCLASS.h"
#include "lib/display/MediaCLASS.h"
#include "lib/display/TextImageCLASS.h"
#include "lib/display/TransparencyCLASS.h"

void LayerItemCLASS::SetFx(FxCLASS* pFx)
{
    m_pFx = pFx;
    // What was drawn so far used the old effect, so the whole media has to be drawn again.
    if (m_pMedia)
        m_pMedia->Invalidate();
}

RectCLASS LayerItemCLASS::GetRect() const
{
    if (!m_pMedia)
        return RectCLASS();
    RectCLASS rc = m_pMedia->GetDrawRect();
    rc.Offset(m_ptPos);
    return rc;
}

RectCLASS LayerItemCLASS::GetSrcRect() const
{
    return m_pMedia ? m_pMedia->GetRect() : RectCLASS();
}

Boolean LayerItemCLASS::IsDirty() const
{
    if (!m_pMedia)
        return FALSE;
    return m_pMedia->IsDirty() || (m_pFx && m_pFx->IsDirty());
}

RegionCLASS LayerItemCLASS::GetDirtyRegion() const
{
    if (!IsDirty())
        return RegionCLASS(RectCLASS());
    // An unmoved item without effect can hand on the media's region as it is. IsDirty has already
    // ruled out a null media.
    if (m_ptPos == PointCLASS() && !m_pFx)
        return m_pMedia->GetDirtyRegion();
    RegionCLASS rgn = m_pMedia->GetDirtyRegion();
    if (m_pFx)
        rgn.Add(m_pFx->GetDirtyRegion());
    // Both regions are joined first and shifted once: a change at (5, 5) of an item at (100, 50)
    // ends up at (105, 55).
    rgn.Offset(m_ptPos);
    return rgn;
}

Boolean LayerItemCLASS::GetDirtyClip(ClipCLASS& clip) const
{
    if (!IsDirty())
        return FALSE;
    if (m_ptPos == PointCLASS() && !m_pFx)
        return m_pMedia->GetDirtyClip(clip);
    clip.Add(ClipCLASS(GetDirtyRegion()));
    return TRUE;
}

void LayerItemCLASS::Validate() const
{
    if (m_pMedia)
        m_pMedia->Validate();
    if (m_pFx)
        m_pFx->Validate();
}

void LayerItemCLASS::Update(const MilliSecCLASS& msNow) const
{
    if (!m_pMedia)
        return;
    m_pMedia->Idle(msNow);
    if (m_pFx)
        m_pFx->Step(msNow);
}

Boolean LayerItemCLASS::Draw(BitSurfaceCLASS& bsrfDest, const ClipCLASS& clip) const
{
    return Draw(bsrfDest, GetSrcRect(), GetRect(), clip);
}

Boolean LayerItemCLASS::Draw(BitSurfaceCLASS& bsrfDest, const RectCLASS& rcSource, const RectCLASS& rcDest,
                             const ClipCLASS& clip) const
{
    if (!m_pMedia || !m_pMedia->IsLoaded())
        return FALSE;
    // A finished effect stays attached but is passed over, and the media draws itself directly.
    if (m_pFx && !m_pFx->IsDone())
        return m_pFx->Apply(*m_pMedia, bsrfDest, rcSource, rcDest, clip);
    return m_pMedia->Draw(bsrfDest, rcSource, rcDest, clip);
}

Boolean LayerItemCLASS::DrawsInsideRect() const
{
    // Pictures and texts, drawn through no effect, write no pixel outside
    // the item's rectangle and change nothing else when they draw.
    if (!m_pMedia || m_pFx)
        return FALSE;
    // Exact types are compared, so a derived class, which may draw differently, does not pass. The
    // null test must come first: typeid throws on a dereferenced null pointer.
    const std::type_info& type = typeid(*m_pMedia);
    return type == typeid(BitImageCLASS) || type == typeid(BitImageViewPortCLASS) || type == typeid(TextImageCLASS);
}

// The effect tested is the argument, not m_pFx, so the caller chooses which one counts.
Boolean LayerItemCLASS::IsOpaqueCover(const FxCLASS* pFx) const
{
    if (!m_pMedia || pFx)
        return FALSE;
    const RectCLASS  rc = GetRect();
    const SizeCLASS& szScreen = ImageLayerCLASS::szFULL_SCREEN;
    if (rc.GetUpperLeft() != PointCLASS() || rc.Right() < szScreen.Width() || rc.Bottom() < szScreen.Height())
        return FALSE;
    return m_pMedia->GetTransparency().GetKind() == TransparencyCLASS::Trans_None;
}

Boolean LayerItemCLASS::CoversRect(const BitSurfaceCLASS& bsrfDest) const
{
    if (!m_pMedia || m_pFx)
        return FALSE;
    // The two plain picture kinds are told by their exact type, which is
    // quicker to ask than the cast.
    const std::type_info& type = typeid(*m_pMedia);
    auto*                 pbimg = type == typeid(BitImageCLASS) || type == typeid(BitImageViewPortCLASS)
                                      ? static_cast<BitImageCLASS*>(m_pMedia)
                                      : dynamic_cast<BitImageCLASS*>(m_pMedia);
    // Equal source and destination sizes mean that the picture is drawn unscaled.
    return pbimg != nullptr && pbimg->CoversDrawRect(bsrfDest) && GetSrcRect().GetSize() == GetRect().GetSize();
}

ULONG LayerItemCLASS::GetKBytes() const
{
    return m_pMedia ? m_pMedia->GetKBytes() : 0;
}

BppCLASS LayerItemCLASS::GetBpp() const
{
    return m_pMedia ? m_pMedia->GetBpp() : BppCLASS();
}

void LayerItemCLASS::Invalidate() const
{
    if (m_pMedia)
        m_pMedia->Invalidate();
}

// The rectangle is passed on unshifted, so it is in the media's coordinates, not the layer's.
void LayerItemCLASS::Invalidate(const RectCLASS& rc) const
{
    if (m_pMedia)
        m_pMedia->Invalidate(rc);
}
