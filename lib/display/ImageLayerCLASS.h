#pragma once

#include <vector>

#include "lib/containers/tLinkedList.h"
#include "lib/core/SizeCLASS.h"
#include "lib/display/LayerCLASS.h"
#include "lib/display/LayerItemCLASS.h"

// The ordinary layer: media placed at points, each optionally through an
// effect. The list order is the drawing order; a new item goes first, so it
// is drawn beneath the items already there. The layer is opaque while an
// item covers the whole screen (see LayerItemCLASS::IsOpaqueCover).
class ImageLayerCLASS : public LayerCLASS {
public:
    ImageLayerCLASS() = default;
    ImageLayerCLASS(const ImageLayerCLASS&) = delete;
    ImageLayerCLASS& operator=(const ImageLayerCLASS&) = delete;

    Boolean Test() override;
    ~ImageLayerCLASS() override;

    void      AddDirty(const RectCLASS& rc) override;
    void      Validate() override;
    Boolean   GetDirtyClip(ClipCLASS& clip) override;
    Boolean   GetArea(ClipCLASS& clip) override;
    Boolean   IsOpaque() override { return m_bOpaque; }
    Boolean   SetOpaque(Boolean bOpaque) override;
    ClipCLASS GetClip() override { return ClipCLASS(); }
    Boolean   Delete(MediaCLASS* pMedia, const PointCLASS& pt) override;
    Boolean   Delete(MediaCLASS* pMedia) override;
    ULONG     GetCount() override { return m_lsItems.GetCount(); }
    ULONG     GetKBytes() override;
    void      Update(const MilliSecCLASS& msNow) override;
    void      Draw(DrawSurfaceCLASS* pSurface, const ClipCLASS& clip) override;
    // The rectangles of the items that cover theirs (LayerItemCLASS::CoversRect).
    Boolean GetCover(const BitSurfaceCLASS& bsrfDest, std::vector<RectCLASS>& arrRects) override;
    // The same for the items that meet the area only.
    Boolean GetCover(const BitSurfaceCLASS& bsrfDest, const RectCLASS& rcArea, std::vector<RectCLASS>& arrRects);

    void     Insert(MediaCLASS* pMedia, const PointCLASS& pt, FxCLASS* pFx = nullptr);
    Boolean  SetPos(MediaCLASS* pMedia, const PointCLASS& ptNew);
    Boolean  SetPos(MediaCLASS* pMedia, const PointCLASS& ptNew, const PointCLASS& ptOld);
    FxCLASS* GetFx(MediaCLASS* pMedia);
    Boolean  AddFx(MediaCLASS* pMedia, FxCLASS* pFx);
    Boolean  Contains(MediaCLASS* pMedia);
    void     DeleteAll();
    // The rectangle of the one item showing the media; empty, with *pbUnique
    // FALSE, when no item or more than one shows it.
    RectCLASS  GetRect(MediaCLASS* pMedia, Boolean* pbUnique = nullptr);
    PointCLASS GetPos(MediaCLASS* pMedia, Boolean* pbUnique = nullptr);

    // The screen size that an opaque item must cover.
    static const SizeCLASS szFULL_SCREEN;

private:
    // Moves the items of the media (only those at *pptOld when given).
    Boolean m_Move(MediaCLASS* pMedia, const PointCLASS& ptNew, const PointCLASS* pptOld);
    // Removes the items of the media (only those at *ppt when given).
    Boolean m_Delete(MediaCLASS* pMedia, const PointCLASS* ppt);
    // The covering items' rectangles (only of those meeting *prcArea when
    // given).
    Boolean m_GetCover(const BitSurfaceCLASS& bsrfDest, const RectCLASS* prcArea, std::vector<RectCLASS>& arrRects);

    // Where the items lie, found once and kept while nothing in the layer
    // changes (no item added, moved, removed or dirty): each item's
    // rectangle, in list order, and whether it covers it on a destination
    // of the kind the places were found for.
    struct Place {
        RectCLASS rc;
        RectCLASS rcSource;  // LayerItemCLASS::GetSrcRect
        Boolean   bCovers = FALSE;
        Boolean   bInside = FALSE;  // LayerItemCLASS::DrawsInsideRect
    };
    const std::vector<Place>& m_Places(const BitSurfaceCLASS& bsrfDest);
    void                      m_ForgetPlaces() { m_ulPlacesDest = 0; }

    tLinkedList<LayerItemCLASS> m_lsItems;
    ClipCLASS                   m_clipDirty;
    Boolean                     m_bDirtyArea = FALSE;  // m_clipDirty holds an area
    Boolean                     m_bOpaque = FALSE;
    std::vector<Place>          m_arrPlaces;
    ULONG                       m_ulPlacesDest = 0;  // the destination's kind; 0: not known
};
