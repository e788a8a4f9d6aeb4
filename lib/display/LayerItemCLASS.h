#pragma once

#include "lib/core/PointCLASS.h"
#include "lib/core/RectCLASS.h"
#include "lib/core/RootCLASS.h"
#include "lib/imaging/BppCLASS.h"
#include "lib/platform/RegionCLASS.h"

class BitSurfaceCLASS;
class FxCLASS;
class MediaCLASS;
class MilliSecCLASS;

// One entry of an image layer: a media shown at a position, optionally
// through an effect. Neither the media nor the effect is owned; items are
// values and copy both pointers.
class LayerItemCLASS : public RootCLASS {
public:
    LayerItemCLASS() = default;
    LayerItemCLASS(MediaCLASS* pMedia, const PointCLASS& pt, FxCLASS* pFx = nullptr)
        : m_pMedia(pMedia), m_ptPos(pt), m_pFx(pFx)
    {
    }
    LayerItemCLASS(const LayerItemCLASS& item) = default;
    LayerItemCLASS& operator=(const LayerItemCLASS& item) = default;
    Boolean         Test() override { return TRUE; }
    virtual ~LayerItemCLASS() = default;

    // Same media and position; the effect takes no part.
    Boolean operator==(const LayerItemCLASS& item) const { return m_pMedia == item.m_pMedia && m_ptPos == item.m_ptPos; }
    Boolean operator!=(const LayerItemCLASS& item) const { return !(*this == item); }
    // Orders items from left to right by their horizontal position.
    Boolean operator>(const LayerItemCLASS& item) const { return m_ptPos.X() > item.m_ptPos.X(); }

    MediaCLASS*       GetMedia() const { return m_pMedia; }
    const PointCLASS& GetPos() const { return m_ptPos; }
    LONG              GetX() const { return m_ptPos.X(); }
    LONG              GetY() const { return m_ptPos.Y(); }
    void              SetPos(const PointCLASS& pt) { m_ptPos = pt; }
    FxCLASS*          GetFx() const { return m_pFx; }
    // Stores the effect and invalidates the whole media.
    void SetFx(FxCLASS* pFx);

    // The media's draw rectangle moved by the position; empty without media.
    RectCLASS GetRect() const;
    // The media's own rectangle; empty without media.
    RectCLASS GetSrcRect() const;

    Boolean     IsDirty() const;
    RegionCLASS GetDirtyRegion() const;
    Boolean     GetDirtyClip(ClipCLASS& clip) const;
    void        Validate() const;
    void        Update(const MilliSecCLASS& msNow) const;
    Boolean     Draw(BitSurfaceCLASS& bsrfDest, const ClipCLASS& clip) const;
    Boolean     Draw(BitSurfaceCLASS& bsrfDest, const RectCLASS& rcSource, const RectCLASS& rcDest,
                     const ClipCLASS& clip) const;
    // TRUE when drawing the item writes no pixel outside its rectangle and
    // changes nothing else: a picture or a text through no effect.
    Boolean DrawsInsideRect() const;
    // TRUE when the item at its place hides the whole 640 by 480 screen:
    // at (0, 0), at least that large, no effect and no transparency.
    Boolean IsOpaqueCover(const FxCLASS* pFx) const;
    // TRUE only when drawing the item into the destination certainly paints
    // every pixel of its rectangle there (within the clip): no effect, and
    // a bit image that covers its rectangle, drawn at its own size.
    Boolean CoversRect(const BitSurfaceCLASS& bsrfDest) const;

    ULONG    GetKBytes() const;
    BppCLASS GetBpp() const;
    void     Invalidate() const;
    void     Invalidate(const RectCLASS& rc) const;

private:
    MediaCLASS* m_pMedia = nullptr;
    PointCLASS  m_ptPos;
    FxCLASS*    m_pFx = nullptr;
};
