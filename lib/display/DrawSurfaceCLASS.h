#pragma once

#include <vector>

#include "lib/containers/tDynArray.h"
#include "lib/containers/tLinkedList.h"
#include "lib/display/BitSurfaceCLASS.h"
#include "lib/display/ImageCLASS.h"
#include "lib/display/LayerEntryCLASS.h"
#include "lib/display/TextImageCLASS.h"
#include "lib/imaging/RgbColorCLASS.h"
#include "lib/platform/WinDefs.h"

class WindowCLASS;

// The compositor: an image whose pixels live in an off-screen surface and
// are drawn from a stack of layers, back to front. Each pass redraws only
// the area that became dirty, starts at the front-most opaque layer, fills
// the background where no opaque layer covers, and the dirty area is then
// copied to a window. A pass whose copy would land on the same place of a
// window of the surface's size and pixel format composes straight on the
// window's pixels instead, which then hold the composition until the
// off-screen surface is next used. Layers are not owned. Main thread only.
class DrawSurfaceCLASS : public ImageCLASS {
public:
    explicit DrawSurfaceCLASS(Boolean bShowFrameRate = FALSE);
    DrawSurfaceCLASS(const DrawSurfaceCLASS&) = delete;
    DrawSurfaceCLASS& operator=(const DrawSurfaceCLASS&) = delete;
    ~DrawSurfaceCLASS() override;

    // Media operations, in slot order.
    Boolean Test() override;
    Boolean LoadResource(ULONG ulResourceId, const ResourceTypeCLASS& rtType) override;
    Boolean Load(const FileSpecCLASS& fsFile) override;
    Boolean SupportsLoad() override { return FALSE; }
    void    Unload() override {}
    Boolean IsLoaded() override { return m_bsrfOffscreen.IsCreated(); }
    using ImageCLASS::Invalidate;
    void        Invalidate(const RectCLASS& rc) override;
    void        Invalidate() override;
    Boolean     IsDirty() override { return !m_clipDraw.IsEmpty(); }
    void        Validate() override;
    RegionCLASS GetDirtyRegion() override { return m_clipDraw.GetRegion(); }
    Boolean     GetDirtyClip(ClipCLASS& clip) override;
    RectCLASS   GetRect() override { return m_bsrfOffscreen.GetRect(); }
    Boolean     SetRect(const RectCLASS& rc) override;
    BppCLASS    GetBpp() override { return m_bsrfOffscreen.GetBpp(); }
    Boolean     SetBpp(const BppCLASS& bpp) override;
    Boolean     HasBitSurface() override { return TRUE; }
    // The surface being composed on during a pass, else the off-screen one.
    BitSurfaceCLASS& GetBitSurface() override;
    ULONG            GetKBytes() override;
    Boolean          GetImage(BitImageCLASS& bimgDest, const MediaTimeCLASS& mtTime) override;
    using ImageCLASS::Draw;
    // Copies the dirty area (or all of it when the sizes differ) and validates.
    Boolean Draw(BitSurfaceCLASS& bsrfDest, const RectCLASS& rcSource, const RectCLASS& rcDest,
                 const ClipCLASS& clip) override;
    Boolean Load(FileCLASS& file, ULONG ulExtra, PixBufType eType) override;
    Boolean Load(const FileSpecCLASS& fsFile, PixBufType eType) override;

    // Creates the off-screen surface; on success the whole rectangle is to
    // be drawn and the background colour is stored.
    Boolean Create(const RectCLASS& rc, const BppCLASS& bpp = BppCLASS::Bits_UseScreenDepth,
                   const RgbColorCLASS& rgbBackground = RgbColorCLASS(), ULONG ulKind = PixBuf_Default,
                   Boolean bNoCopy = FALSE);
    // Back to an empty draw surface: no surface, no layers, overlay off,
    // background filling on; the no-fill area and the colour are kept.
    void    Clear();
    Boolean Refresh() { return Render(); }

    Boolean     InsertLayer(LayerCLASS* pLayer, const ZOrderCLASS& z);
    Boolean     DeleteLayer(LayerCLASS* pLayer);
    Boolean     SetLayerZOrder(LayerCLASS* pLayer, const ZOrderCLASS& z);
    ZOrderCLASS GetLayerZOrder(LayerCLASS* pLayer);
    Boolean     IsLayerInserted(LayerCLASS* pLayer);
    Boolean     DeleteLayers(const ZOrderCLASS& zLow, const ZOrderCLASS& zHigh);
    void        DeleteAllLayers();
    Boolean     Delete(MediaCLASS* pMedia);
    Boolean     Delete(MediaCLASS* pMedia, const PointCLASS& pt);
    void        UpdateLayers(const MilliSecCLASS& msNow);
    Boolean     GatherDirty();
    ULONG       GetItemCount();
    ULONG       GetLayersKBytes();

    // One pass: composes the dirty area into the off-screen surface.
    Boolean Render();
    // A pass, then the composed area into the window's client area.
    Boolean RenderAndDraw(WindowCLASS& wnd, Boolean bValidate = TRUE);
    Boolean RenderAndDraw(WindowCLASS& wnd, const RectCLASS& rcSource, const RectCLASS& rcDest,
                          Boolean bValidate = TRUE);
    Boolean Draw(WindowCLASS& wnd, Boolean bValidate);

    Boolean AddRestrictRect(const RectCLASS& rc);
    Boolean RemoveRestrictRect(const RectCLASS& rc);
    void    ClearRestrict() { m_clipRestrict.Clear(); }
    Boolean AddExcludeRect(const RectCLASS& rc);
    Boolean RemoveExcludeRect(const RectCLASS& rc);
    Boolean AddNoFillRect(const RectCLASS& rc);
    Boolean RemoveNoFillRect(const RectCLASS& rc);
    void    ClearNoFill() { m_clipNoFill.Clear(); }

    RgbColorCLASS GetBackgroundColor() const { return m_rgbBackground; }
    void          SetFillBackground(Boolean bFill) { m_bFillBackground = bFill; }
    Boolean       IsFillBackground() const { return m_bFillBackground; }

    void    ShowFrameRate(Boolean bShow);
    Boolean IsShowingFrameRate() const { return m_ulLastFrameTick != 0; }

private:
    // The pass itself, on m_Target().
    Boolean          m_Render();
    BitSurfaceCLASS& m_Target() { return m_pbsrfTarget != nullptr ? *m_pbsrfTarget : m_bsrfOffscreen; }
    // The port of the window's pixels when they lie as the off-screen
    // surface's do (the same size at the origin, the same direct format),
    // so that a pass can compose straight on them; null otherwise.
    host::GWorldPtr m_WindowPort(HWND hwnd);
    // Brings the last composition back into the off-screen surface from the
    // window it was composed on; when that window is gone, the whole
    // surface is to be composed again.
    void m_TakeBackComposition();
    // Tells the drawing stand-in that the pass drew on the window inside its
    // draw area only.
    void m_NameDrawn(HWND hwnd);
    // The area where the background is not filled in this pass: the
    // no-fill area and the layers' cover meeting the draw area's bounds
    // (rcDraw); null when there is none, or when one cover holds the whole
    // draw area (bCovered, nothing to fill).
    const ClipCLASS* m_GetNoFillArea(const RectCLASS& rcDraw, ClipCLASS& clipCombined, Boolean& bCovered);
    // Copies the draw area from the off-screen surface through pfnBlast.
    template <typename Blast>
    Boolean m_Blit(const RectCLASS& rcSource, const RectCLASS& rcDest, Boolean bValidate, Blast blast);
    // Puts the current entry of the layer list on the layer; FALSE when absent.
    Boolean m_Find(LayerCLASS* pLayer);
    // Inserts an entry where its depth belongs in the back-to-front order.
    Boolean m_Place(const LayerEntryCLASS& entry);
    // Removes the layer entries in the range (every entry when pzLow is null).
    Boolean m_DeleteRange(const ZOrderCLASS* pzLow, const ZOrderCLASS* pzHigh);
    void    m_DrawFrameRate(const MilliSecCLASS& msNow);

    // The intervals the frame rate averages.
    static constexpr ULONG kulFrameSamples = 20;

    BitSurfaceCLASS              m_bsrfOffscreen;
    BitSurfaceCLASS*             m_pbsrfTarget = nullptr;  // the window's pixels during a pass on them
    HWND                         m_hwndComposed = 0;       // the window holding the last composition, if any
    tLinkedList<LayerEntryCLASS> m_lsLayers;
    ClipCLASS                    m_clipDraw;
    ClipCLASS                    m_clipRestrict;
    ClipCLASS                    m_clipExclude;
    ClipCLASS                    m_clipNoFill;
    std::vector<RectCLASS>       m_arrCover;      // the layers' cover in this pass
    std::vector<RectCLASS>       m_arrCoverKept;  // the cover m_clipCover was made of
    ClipCLASS                    m_clipCover;
    RgbColorCLASS                m_rgbBackground;
    Boolean                      m_bFillBackground = TRUE;
    ULONG                        m_ulLastFrameTick = 0;
    TextImageCLASS               m_timFrameRate;
    tDynArray<ULONG>             m_arrRenderTime;
};
