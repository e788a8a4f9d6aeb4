#pragma once

#include <array>
#include <memory>
#include <utility>
#include <vector>

#include "engine/app/EngineModules.h"
#include "lib/containers/tDynArray.h"
#include "lib/containers/tLinkedList.h"
#include "lib/core/PointCLASS.h"
#include "lib/core/RectCLASS.h"
#include "lib/core/RootCLASS.h"
#include "lib/display/BitImageViewPortCLASS.h"
#include "lib/display/BlendFxCLASS.h"
#include "lib/display/DialogLayerCLASS.h"
#include "lib/display/DrawSurfaceCLASS.h"
#include "lib/display/ImageLayerCLASS.h"
#include "lib/display/TextImageCLASS.h"
#include "lib/display/TransparencyCLASS.h"
#include "lib/platform/CursorCLASS.h"
#include "engine/present/EngineIconRowsCLASS.h"
#include "engine/present/EngineIconViewCLASS.h"
#include "engine/present/EngineLetterBoxCLASS.h"
#include "engine/present/EnginePhotoViewCLASS.h"
#include "engine/present/EnginePlayAssetScreenCLASS.h"
#include "engine/present/EngineToolViewCLASS.h"

class DlgTextListCLASS;
class EngineContextCLASS;
class EngineElementCLASS;
class EngineCursorCLASS;
class EnginePlayAssetCLASS;
class EngineTextElementCLASS;
class FxCLASS;
class MediaCLASS;
class MessageListCLASS;
class SystemBoxCLASS;
class WindowCLASS;

// The engine graphics: the main draw surface, every layer the engine puts
// on it at its fixed z order, the letterbox, the two system cursors and the
// per-frame pass. Owned by the application from start-up to exit; the
// layers never own the media they show. Main thread only.
class EngineGraphicsCLASS final : public RootCLASS, public FramePassCLASS {
public:
    // Z orders of the layers; smaller ones are in front.
    static constexpr ULONG ulCURSOR_Z = 0x10;
    static constexpr ULONG ulPAUSE_Z = 0x11;
    static constexpr ULONG ulSYSBUTTONS_Z = 0x12;
    static constexpr ULONG ulSYSBOX_Z = 0x13;
    static constexpr ULONG ulPLAYASSET_Z = 0x16;
    static constexpr ULONG ulTOOLVIEW_Z = 0x18;  // camera and flashlight
    static constexpr ULONG ulSUBLIMINAL_Z = 0x80380;
    static constexpr ULONG ulCAPTION_Z = 0x80385;
    static constexpr ULONG ulTIMEDTEXT_Z = 0x80390;
    static constexpr ULONG ulHISTORYPATCH_Z = 0x803FF;
    static constexpr ULONG ulDIALOGBOX_Z = 0x80400;
    static constexpr ULONG ulIDEAICONS_Z = 0x80402;
    static constexpr ULONG ulGSICONS_Z = 0x80403;
    static constexpr ULONG ulACTIONICONS_Z = 0x80405;
    static constexpr ULONG ulEMOTIONICONS_Z = 0x80410;
    static constexpr ULONG ulINVENTORY_Z = 0x80411;
    static constexpr ULONG ulEVIDENCEICONS_Z = 0x80440;
    static constexpr ULONG ulRECT_TRACKER_Z = 0x80600;
    static constexpr ULONG ulINTERFACE_Z = 0x80800;
    static constexpr ULONG ulNIGHTVISION_Z = 0x81001;
    static constexpr ULONG ulBINOCULARS_Z = 0x81002;
    static constexpr ULONG ulVIEW_Z = 0x81003;

    static constexpr ULONG ulPAUSE_FONT_SIZE = 64;
    // The error text shown when the graphics cannot be set up.
    static constexpr ULONG ulSETUP_ERROR_TEXT = 16;
    static constexpr ULONG ulSETUP_ERROR_STYLE = 0x10;

    // The screen.
    static const RectCLASS rcSCREEN;

    // Set-up steps a test can make fail.
    enum class SetUpStep { None,
                           DrawSurface,
                           LetterBox,
                           DialogTextLists };

    // The context (borrowed) outlives the graphics; the graphics asks it
    // for the preferences, the live elements and the view origin, and
    // hands it to the play assets' links it makes.
    explicit EngineGraphicsCLASS(EngineContextCLASS& context);
    EngineGraphicsCLASS(const EngineGraphicsCLASS&) = delete;
    EngineGraphicsCLASS& operator=(const EngineGraphicsCLASS&) = delete;

    Boolean             Test() override { return TRUE; }
    EngineContextCLASS& Context() const { return m_Context; }
    // The play assets' media on screen, their links and their sounds'
    // listener.
    EnginePlayAssetScreenCLASS& PlayAssets() { return m_PlayAssets; }
    // The letterbox, its modes, blends and the views' transitions.
    EngineLetterBoxCLASS&       LetterBox() { return *m_pLetterBox; }
    const EngineLetterBoxCLASS& LetterBox() const { return *m_pLetterBox; }
    // The main window the graphics was set up on (borrowed; null before).
    WindowCLASS* MainWindow() const { return m_pwndMain; }

    // The graphics' operations of the letterbox, the icon rows and the play
    // assets, each handed over to the part that does it.
    [[nodiscard]] Boolean CreateLetterBox() { return m_pLetterBox->Create(); }
    void                  ClearLetterBox() { m_pLetterBox->Clear(); }
    void                  SetLetterBoxMode(ULONG eMode) { m_pLetterBox->SetMode(eMode); }
    Boolean               NeedsLetterBox() { return m_pLetterBox->IsNeeded(); }
    void                  SetLetterBoxBlend(Boolean bClear) { m_pLetterBox->SetBlend(bClear); }
    void                  SetLetterBoxTint(const RgbColorCLASS& rgb) { m_pLetterBox->SetTint(rgb); }
    void                  ClearLetterBoxTint() { m_pLetterBox->ClearTint(); }
    void                  GetLetterBoxTint(RgbColorCLASS& rgb) const { m_pLetterBox->GetTint(rgb); }
    Boolean               HasLetterBoxTint() const { return m_pLetterBox->HasTint(); }
    void                  FadeLetterBox(const RgbColorCLASS& rgb, Boolean bKeep) { m_pLetterBox->Fade(rgb, bKeep); }
    void                  InitIconRows() { m_IconRows.Init(); }
    void                  ResetIconRows() { m_IconRows.Reset(); }
    void                  RelayIconRow(LONG lKind, MessageListCLASS& list) { m_IconRows.RelayRow(lKind, list); }
    void                  ShowPlayAsset(EnginePlayAssetCLASS* pPlayAsset, Boolean bStart) { m_PlayAssets.Show(pPlayAsset, bStart); }
    // Takes every layer off the surface and lets the letterbox go.
    ~EngineGraphicsCLASS() override;

    // Sets the graphics up on the window. A step that fails shows error text
    // 16 once and answers FALSE, with nothing left made: no surface, no
    // layer on it, no letterbox.
    [[nodiscard]] Boolean Create(WindowCLASS* pWindow) override;
    Boolean               IsCreated() { return m_dsrfMain.IsLoaded(); }
    void                  InsertLayers() override;
    void                  RemoveLayers();
    // Puts the layer on the surface at the z order while it holds items and
    // takes it off when it holds none; a null layer is ignored.
    void SyncLayer(LayerCLASS* pLayer, ULONG ulZ);

    // FramePassCLASS
    void DoFrame() override;
    void StepVideoText() override;
    // While a movie plays (the view's or a clip), the next display refresh;
    // else nothing is due (-1).
    LLONG MsUntilNextFrame() override;
    void  Paint(DcCLASS& dc, const RectCLASS& rcUpdate) override;

    // Show and hide operations.
    void    ShowPhoto(EnginePhotoViewCLASS* pPhoto, Boolean bShow);
    void    ShowSystemBox(SystemBoxCLASS* pBox, Boolean bShow);
    void    ShowPauseText(Boolean bShow);
    void    ShowRectTracker();
    Boolean IsRectTrackerShown() const { return m_bShowRectTracker; }
    // Outlines of hot spots: the image goes into the rectangle-tracker
    // layer at the point (once; a second show moves it) while bShow and the
    // rectangle-tracker display is on; otherwise it is taken out of that
    // layer. A null image is ignored.
    void    ShowOutline(MediaCLASS* pOutline, Boolean bShow, const PointCLASS& pt);
    void    ShowFrameRate(Boolean bShow) { m_dsrfMain.ShowFrameRate(bShow); }
    Boolean IsFrameRateShown() const { return m_dsrfMain.IsShowingFrameRate(); }
    // The engine cursor: a cursor with a picture becomes the only picture of
    // the cursor layer, following the mouse, while the system cursor hides;
    // hiding it, or showing the default cursor, takes it out (the default
    // cursor empties the layer) and makes the gunsight (with the gunsight
    // on) or the crosshair the system cursor. A null cursor is ignored.
    void    ShowCursor(EngineCursorCLASS* pCursor, Boolean bShow);
    void    SetGunsight(Boolean bGunsight) { m_bGunsight = bGunsight; }
    Boolean IsGunsight() const { return m_bGunsight; }
    void    ShowCameraView(EngineToolViewCLASS* pTool, Boolean bShow);
    void    ShowFlashlightView(EngineToolViewCLASS* pTool, Boolean bShow);
    void    ShowBinocularsView(EngineToolViewCLASS* pTool, Boolean bShow);
    void    ShowNightVisionView(EngineToolViewCLASS* pTool, Boolean bShow);
    // Tools that draw nothing through the graphics: only the flag is kept.
    void ShowGunView(EngineToolViewCLASS* pTool, Boolean bShow);
    void ShowRectIcon(EngineToolViewCLASS* pTool, Boolean bShow);
    void ShowEvidenceKitIcon(EngineToolViewCLASS* pTool, Boolean bShow);
    // A text element in the timed-text layer; nothing when it already is
    // in the state asked for.
    void ShowTimedText(EngineTextElementCLASS* pText, Boolean bShow);
    // Flashes a subliminal text on the window for the preferences' display
    // time and restores what was under it; never over a direct movie.
    void ShowSubliminal(EngineTextElementCLASS* pText, Boolean bShow);

    // Lays the letterbox and the icon rows out with or without the caption
    // band; without it the caption layer is emptied.
    void ApplyClosedCaptioning(Boolean bOn);
    // The caption: made at the first ask and dropped by Shutdown, so that
    // nothing of it outlives the host it was made on.
    TextImageCLASS& GetCaptionTextImage();
    // The dialog's talk and history lists of the context, likewise dropped
    // by Shutdown.
    static DlgTextListCLASS& TalkList(EngineContextCLASS& context);
    static DlgTextListCLASS& HistoryList(EngineContextCLASS& context);

    // Layout, painting and shutdown.
    [[nodiscard]] Boolean InitDialogTextLists();
    void                  Shutdown() override;
    // Renders the whole game picture and puts it into the main window at
    // the view origin.
    void RenderScreen() { m_PutScreen(); }
    void RedrawScreen() override { m_PutScreen(); }
    // Renders the main surface and puts its rectangle rc into the main
    // window at rcWindow moved by the view origin; bValidate as for the
    // surface's own render-and-draw.
    void RedrawArea(const RectCLASS& rc, const RectCLASS& rcWindow, Boolean bValidate);

    // The icon rows, which put the icons into the icon layers below.
    EngineIconRowsCLASS& IconRows() { return m_IconRows; }

    // The layers, for the show operations built on them and for tests.
    DrawSurfaceCLASS&  GetDrawSurface() { return m_dsrfMain; }
    DialogLayerCLASS&  DialogBoxLayer() { return m_imlyrDialogBox; }
    ImageLayerCLASS&   IdeaIconsLayer() { return m_imlyrIdeaIcons; }
    ImageLayerCLASS&   ActionIconsLayer() { return m_imlyrActionIcons; }
    ImageLayerCLASS&   InventoryLayer() { return m_imlyrInventory; }
    ImageLayerCLASS&   EmotionIconsLayer() { return m_imlyrEmotionIcons; }
    ImageLayerCLASS&   EvidenceIconsLayer() { return m_imlyrEvidenceIcons; }
    ImageLayerCLASS&   CursorLayer() { return m_imlyrCursor; }
    ImageLayerCLASS&   ToolViewLayer() { return m_imlyrToolView; }
    DialogLayerCLASS&  ScrollTextLayer() { return m_imlyrScrollText; }
    ImageLayerCLASS&   PhotoLayer() { return m_imlyrPhoto; }
    ImageLayerCLASS&   GSIconsLayer() { return m_imlyrGSIcons; }
    ImageLayerCLASS&   SysBoxLayer() { return m_imlyrSysBox; }
    ImageLayerCLASS&   SysButtonsLayer() { return m_imlyrSysButtons; }
    ImageLayerCLASS&   TimedTextLayer() { return m_imlyrTimedText; }
    ImageLayerCLASS&   InterfaceLayer() { return m_imlyrInterface; }
    ImageLayerCLASS&   CaptionLayer() { return m_imlyrCaption; }
    ImageLayerCLASS&   PauseLayer() { return m_imlyrPause; }
    ImageLayerCLASS&   RectTrackerLayer() { return m_imlyrRectTracker; }
    ULONG              GetToolViewZ() const { return m_ulToolViewZ; }
    const CursorCLASS& GetCrosshair() const { return m_crsrCrosshair; }
    const CursorCLASS& GetGunsight() const { return m_crsrGunsight; }

    // Interface items, the dialog box and the scroll text. Each is handed
    // the element concerned; an element of another class is ignored.
    //
    // Puts the item's content into the interface layer of its z order (a
    // layer of its own for a z other than the standard one, made on the
    // first show there and destroyed when its last picture goes), or takes
    // it out. A second show of a shown item adds nothing.
    void ShowInterfaceItem(EngineElementCLASS* pItem, Boolean bShow);
    // Puts the effect on the standard-z items' pictures, or takes every
    // effect off them; nothing without an effect.
    void SetInterfaceItemsFx(Boolean bOn, FxCLASS* pFx);
    // The conversation list's dialog box with the talk and history lists.
    void    ShowDialogBox(EngineElementCLASS* pConvList, Boolean bShow);
    void    ShowHistoryPatch(Boolean bShow);
    Boolean IsInCloseBox(const PointCLASS& pt);
    // The open dialog box: the point in its talk graphic's rectangle; in the
    // history tab's strip (FALSE while the talk graphic is not loaded); in
    // that strip while the history is the current list, where a click has
    // nothing more to do; the line under the point: a press may switch the
    // tab, a release picks the pressed line, any other query only looks.
    Boolean IsInDialogBox(const PointCLASS& pt) override;
    Boolean IsInDialogTab(const PointCLASS& pt);
    Boolean IsInDialogHistory(const PointCLASS& pt) override;
    QuorID  GetDialogEntryAt(EngineKernelHostCLASS::DialogQuery query, const PointCLASS& pt) override;
    // The scroll text's list over its interface item, at the item's z
    // order (just in front of it when that z is taken).
    void ShowScrollText(EngineElementCLASS* pScrollText, Boolean bShow);
    // The list when the scroll-text layer holds it; else null.
    DlgTextListCLASS* GetScrollTextList(DlgTextListCLASS* pList);
    // Interface item and scroll-text queries.
    //
    // The id of the scroll-text line under the point (game-view
    // coordinates); 0 when no line is there.
    DWORD HitTestScrollText(const PointCLASS& pt);
    // The interface layer that holds an item's picture: the standard one
    // when it does, else the first layer of another z order that does;
    // null for none or a null picture.
    ImageLayerCLASS* GetInterfaceItemLayer(MediaCLASS* pPicture);
    // The interface layer of a z order other than the standard one; null
    // when there is none.
    ImageLayerCLASS* GetInterfaceLayer(ULONG ulZ);
    // The layer that shows elements of the object's kind: views and play
    // assets the letterbox, interface items the layer holding their
    // picture, the icon rows, cursor, photo and Gleamsense icons each their
    // own, and the timed texts one shared layer; null for other kinds.
    ImageLayerCLASS* GetObjectLayer(EngineElementCLASS& object);
    ImageLayerCLASS& HistoryPatchLayer() { return m_imlyrHistoryPatch; }
    // The interface layers of other z orders than the standard one, each
    // with the z order it was made for.
    using InterfaceLayerList = std::vector<std::pair<ULONG, std::unique_ptr<ImageLayerCLASS>>>;
    // Layout of the dialog box, relative to the conversation list's position.
    static const RectCLASS rcDIALOG_TEXT;
    static const RectCLASS rcTALK_TAB;
    static const RectCLASS rcHISTORY_TAB;
    static const RectCLASS rcCLOSE_BOX;

    // Makes the set-up step fail on the next Create (tests only).
    void FailSetUpStep(SetUpStep eStep) { m_eFailStep = eStep; }

private:
    // Undoes whatever Create made and shows error text 16; FALSE.
    Boolean m_FailCreate();
    void    m_InsertLayer(LayerCLASS* pLayer, ULONG ulZ, const CHAR* pszWhat);
    void    m_DeleteLayer(LayerCLASS* pLayer, const CHAR* pszWhat);
    // Steps the shown, unsuspended elements of a kind, over a copy of its list.
    void             m_StepKind(LONG lKind);
    EnginePrefCLASS* m_Prefs() const;
    PointCLASS       m_ViewOrigin() const;
    // Marks the tool shown or hidden and puts its picture into the tool-view
    // layer (in letterbox mode) or takes it out.
    void m_PutToolPicture(EngineToolViewCLASS& tool, Boolean bShow);
    // A tool's letterbox state and picture, then the tool-view layer's sync
    // at the tool's z order.
    void m_SyncToolView(ULONG ulZ);
    // The interface drawing's helpers.
    ImageLayerCLASS* m_MakeInterfaceLayer(ULONG ulZ);
    void             m_DropInterfaceLayer(ImageLayerCLASS* pLayer);
    // Renders the whole screen into the window at once.
    void m_PutScreen();
    void m_PutRect(const RectCLASS& rc) { RedrawArea(rc, rc, TRUE); }
    struct Pictures;
    Pictures& m_Pictures();

    EngineContextCLASS&                   m_Context;    // borrowed
    std::unique_ptr<Pictures>             m_pPictures;  // made on first use
    std::unique_ptr<EngineLetterBoxCLASS> m_pLetterBox;
    DialogLayerCLASS                      m_imlyrDialogBox;
    ImageLayerCLASS                       m_imlyrHistoryPatch;
    ImageLayerCLASS                       m_imlyrIdeaIcons;
    ImageLayerCLASS                       m_imlyrActionIcons;
    ImageLayerCLASS                       m_imlyrInventory;
    ImageLayerCLASS                       m_imlyrEmotionIcons;
    ImageLayerCLASS                       m_imlyrEvidenceIcons;
    ImageLayerCLASS                       m_imlyrCursor;
    InterfaceLayerList                    m_lsInterfaceLayers;
    ImageLayerCLASS                       m_imlyrToolView;
    DialogLayerCLASS                      m_imlyrScrollText;
    ImageLayerCLASS                       m_imlyrPhoto;
    ImageLayerCLASS                       m_imlyrGSIcons;
    ImageLayerCLASS                       m_imlyrSysBox;
    ImageLayerCLASS                       m_imlyrSysButtons;
    ImageLayerCLASS                       m_imlyrTimedText;
    ImageLayerCLASS                       m_imlyrInterface;
    ImageLayerCLASS                       m_imlyrCaption;
    ImageLayerCLASS                       m_imlyrPause;
    ImageLayerCLASS                       m_imlyrRectTracker;
    Boolean                               m_bShowRectTracker = FALSE;
    DrawSurfaceCLASS                      m_dsrfMain;
    WindowCLASS*                          m_pwndMain = nullptr;  // borrowed
    Boolean                               m_bGunsight = FALSE;
    CursorCLASS                           m_crsrCrosshair;
    CursorCLASS                           m_crsrGunsight;
    // The z order of the tool in hand, so that a display rebuild puts the
    // tool-view layer back where the tool put it.
    ULONG     m_ulToolViewZ = ulTOOLVIEW_Z;
    SetUpStep m_eFailStep = SetUpStep::None;

    // Last, so that they go first: they borrow the graphics.
    EngineIconRowsCLASS        m_IconRows{*this};
    EnginePlayAssetScreenCLASS m_PlayAssets{*this};
};
