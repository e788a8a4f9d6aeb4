#pragma once

#include <array>
#include <memory>

#include "lib/containers/tLinkedList.h"
#include "lib/core/RectCLASS.h"
#include "lib/core/RootCLASS.h"
#include "lib/display/BitImageViewPortCLASS.h"
#include "lib/display/BlendFxCLASS.h"
#include "lib/display/ImageLayerCLASS.h"
#include "lib/display/TransparencyCLASS.h"
#include "engine/present/LetterBoxSceneCLASS.h"

class EngineContextCLASS;
class EngineGraphicsCLASS;
class FxCLASS;
class MediaCLASS;

// The letterbox of the engine graphics: its picture in the letterbox layer,
// the choice between letterbox mode and direct mode (the current play asset
// drawing straight into the window), the script tint and the tools' blends,
// the fade and the views' transitions. Owned by the graphics, whose surface,
// window and other layers it draws through. Main thread only.
class EngineLetterBoxCLASS final {
public:
    // The letterbox area of the screen, with and without the caption band.
    static const RectCLASS rcLETTERBOX_CAPTIONED;
    static const RectCLASS rcLETTERBOX;
    // The most frames a fade or a transition runs, whatever its effect says.
    static constexpr ULONG ulMAX_FX_FRAMES = 400;

    // Shows or hides every item of the interface inventory while a movie
    // plays straight on the window, in the graphics' context; installed in
    // the context by the screens (null: none).
    using InventoryShowAllFn = void (*)(EngineContextCLASS& context, Boolean bShow);
    static void SetInventoryShowAll(EngineContextCLASS& context, InventoryShowAllFn pfnShowAll);

    // The graphics (borrowed) owns the letterbox.
    explicit EngineLetterBoxCLASS(EngineGraphicsCLASS& gfx);
    EngineLetterBoxCLASS(const EngineLetterBoxCLASS&) = delete;
    EngineLetterBoxCLASS& operator=(const EngineLetterBoxCLASS&) = delete;
    ~EngineLetterBoxCLASS();

    // Made once by the graphics' Create, blacked out by Clear.
    [[nodiscard]] Boolean Create();
    void                  Clear();
    // Blacks out the band under the movie area.
    void ClearCaptionBand();
    // Takes the picture out of the layer and lets it go with its surface.
    void Shutdown();
    // No mode chosen, as after a failed set-up.
    void ForgetMode() { m_eMode = 2; }
    // Forgets which views were on screen in letterbox mode.
    void ForgetViewIds() { m_lsViewIds.DeleteAll(); }

    // Mode 1 forces letterbox mode; mode 0 takes direct mode when nothing
    // needs the letterbox, so that the current play asset draws straight
    // into the main window.
    void    SetMode(ULONG eMode);
    ULONG   GetMode() const { return m_eMode; }
    Boolean IsNeeded();
    // The blend of the current state on the picture; with bClear and no
    // tool's blend, none at all.
    void SetBlend(Boolean bClear);
    // The script tint: shown from the view's next show on.
    void    SetTint(const RgbColorCLASS& rgb);
    void    ClearTint();
    void    GetTint(RgbColorCLASS& rgb) const;
    Boolean HasTint() const { return m_arrTransBlend[0].GetKind() != 0; }
    // The blend in use: 0 the tint, 1 the night vision's, 2 the binoculars'.
    void  SetBlendState(ULONG eState) { m_eiTransState = eState; }
    ULONG GetBlendState() const { return m_eiTransState; }
    void  SetBinocularsBlend(const TransparencyCLASS& tp) { m_arrTransBlend[2] = tp; }
    void  LoadNightVisionBlend();
    // The effect that blends interface items with the night vision.
    FxCLASS* NightVisionFx() { return &m_fxBlend; }
    // The effect a standard interface item over the letterbox takes: the
    // night vision's blend, or the tint in its colour; null for none.
    FxCLASS* InterfaceItemFx();
    // Fades the letterbox to the colour and back; with bKeep the letterbox is
    // left in the colour. The current view is left suspended.
    void Fade(const RgbColorCLASS& rgb, Boolean bKeep);
    // Puts a view's movie on screen with its transition, or takes it away.
    void ShowView(LetterBoxViewCLASS& view, Boolean bShow);
    // The view movie paused under a play asset, or resumed.
    void SuspendViewMovie(LetterBoxViewCLASS& view, Boolean bSuspend);
    // The picture's window with or without the caption band; a movie in
    // direct mode keeps its place.
    void SetCaptionBand(Boolean bCaptions);
    // The media of the current play asset (not owned; null for none).
    void        SetCurrPlayAssetMedia(MediaCLASS* pMedia) { m_pmdCurrPlayAsset = pMedia; }
    MediaCLASS* GetCurrPlayAssetMedia() const { return m_pmdCurrPlayAsset; }
    // The live scene the letterbox asks (borrowed; null for the one the
    // application's controller holds).
    void                 SetScene(LetterBoxSceneCLASS* pScene) { m_pScene = pScene; }
    LetterBoxSceneCLASS& Scene();
    // The rectangle a movie in direct mode draws itself; empty for none.
    const RectCLASS& GetRedrawRect() const { return m_rcRedraw; }
    // TRUE when the view was on screen in letterbox mode.
    Boolean HasViewId(ULONG ulId);
    // The letterbox picture: made at the first ask and dropped by Shutdown
    // (its surface with it), so that nothing of it outlives the host it was
    // made on.
    BitImageViewPortCLASS& GetBitImageVP();
    // The letterbox picture of the context's graphics; null without one.
    static BitImageViewPortCLASS* LetterBoxOf(const EngineContextCLASS& context);
    ImageLayerCLASS&              Layer() { return m_imlyrLetterBox; }

private:
    // The colour key of the night vision's blend.
    static const RgbColorCLASS rgbNIGHT_VISION_KEY;
    void                       m_AddViewId(ULONG ulId);
    // Runs frames until the effect is done, at most ulMAX_FX_FRAMES; with
    // bDoFrame each is a full frame pass, else a plain render and put.
    ULONG m_RunFx(FxCLASS& fx, Boolean bDoFrame, Boolean bPan);
    void  m_StartViewMovie(LetterBoxViewCLASS& view, MediaCLASS& media, Boolean bDirect);
    void  m_PutRect(const RectCLASS& rc);
    struct Picture;
    Picture& m_Picture();

    EngineGraphicsCLASS&                 m_Gfx;               // borrowed, the owner
    std::unique_ptr<Picture>             m_pPicture;          // made on first use
    std::unique_ptr<LetterBoxSceneCLASS> m_pControllerScene;  // made on first use
    std::array<TransparencyCLASS, 3>     m_arrTransBlend;
    ULONG                                m_eiTransState = 0;
    BlendFxCLASS                         m_fxBlend;
    BlendFxCLASS                         m_fxTint;
    ImageLayerCLASS                      m_imlyrLetterBox;
    ULONG                                m_eMode = 2;  // 0 direct, 1 letterbox, 2 not chosen
    tLinkedList<ULONG>                   m_lsViewIds;
    RectCLASS                            m_rcRedraw;
    MediaCLASS*                          m_pmdCurrPlayAsset = nullptr;  // borrowed
    LetterBoxSceneCLASS*                 m_pScene = nullptr;            // borrowed
    Boolean                              m_bSkipFinalFrame = FALSE;
};
