#include "engine/present/EngineGraphicsCLASS.h"

#include <vector>

#include "engine/app/EngineTexts.h"
#include "engine/app/SLEngineAppCLASS.h"
#include "engine/app/SystemBoxCLASS.h"
#include "engine/kernel/EngineContextCLASS.h"
#include "engine/kernel/EngineControllerCLASS.h"
#include "engine/kernel/EngineElementCLASS.h"
#include "engine/kernel/EngineKernelHostCLASS.h"
#include "engine/present/EnginePlayAssetLinksCLASS.h"
#include "engine/present/EngineVideoText.h"
#include "host/Dialogs.h"
#include "host/Host.h"
#include "lib/core/AssertFailed.h"
#include "lib/core/StrFormatArgCLASS.h"
#include "lib/display/DlgTextListCLASS.h"
#include "lib/imaging/DcCLASS.h"
#include "lib/imaging/FontCLASS.h"
#include "lib/platform/PlatformText.h"
#include "lib/platform/WindowCLASS.h"

const RectCLASS EngineGraphicsCLASS::rcSCREEN(0, 0, 640, 480);
const RectCLASS EngineGraphicsCLASS::rcLETTERBOX_CAPTIONED(20, 90, 620, 350);
const RectCLASS EngineGraphicsCLASS::rcLETTERBOX(20, 90, 620, 330);

namespace {

// The main draw surface's pixel-buffer kind and its no-copy flag.
constexpr ULONG   kulMainSurfaceKind = 6;
constexpr Boolean kbMainSurfaceNoCopy = TRUE;
// The letterbox's own surface is an off-screen graphics world.
constexpr ULONG kulLetterBoxKind = 1;

const RgbColorCLASS rgbNIGHT_VISION_KEY(0, 150, 100);
const RgbColorCLASS rgbPAUSE_TEXT(150, 29, 9);

// The graphics module's statics: one letterbox, caption and pause text for
// the whole program.
struct GraphicsStatics {
    BitSurfaceCLASS       bsrfLetterBox;
    BitImageViewPortCLASS bvpLetterBox;
    TextImageCLASS        timCaption;
    TextImageCLASS        timPause;
    DlgTextListCLASS      dtlTalk;
    DlgTextListCLASS      dtlHistory;
};

// Made on first use and dropped by Shutdown, so that nothing of them
// outlives the host they were made on.
std::unique_ptr<GraphicsStatics>& StaticsHolder()
{
    static std::unique_ptr<GraphicsStatics> s_pStatics;
    return s_pStatics;
}

GraphicsStatics& Statics()
{
    std::unique_ptr<GraphicsStatics>& pStatics = StaticsHolder();
    if (pStatics == nullptr)
        pStatics = std::make_unique<GraphicsStatics>();
    return *pStatics;
}

// Blacks out the whole letterbox surface, caption band included.
Boolean BlackOut(BitImageViewPortCLASS& bvp)
{
    return bvp.Color(RgbColorCLASS::Rgb_Black, bvp.GetFullRect());
}

// Each icon row: its gap, anchor and direction, and its start point with
// its preference off and on; row 0 follows the rollover-text preference,
// the others the closed-captioning one (rows 4 and 6 do not move).
struct IconRowLayout {
    ULONG      ulGap;
    ULONG      ulAnchor;
    ULONG      ulDirection;
    PointCLASS ptOff;
    PointCLASS ptOn;
};
const IconRowLayout kIconRows[EngineGraphicsCLASS::ulICON_ROWS] = {
    {5, 0, 2, {20, 80}, {20, 74}},       // idea icons
    {20, 1, 3, {520, 340}, {520, 351}},  // action icons
    {5, 1, 2, {10, 420}, {10, 425}},     // interface inventory
    {20, 1, 2, {180, 340}, {180, 351}},  // emotion icons
    {5, 0, 2, {20, 390}, {20, 390}},     // evidence icons
    {5, 0, 1, {10, 418}, {10, 422}},     // evidence icons, second row
    {5, 1, 2, {530, 48}, {530, 48}},     // hint icons
};

}  // namespace

EngineGraphicsCLASS::EngineGraphicsCLASS(EngineContextCLASS& context)
    : m_Context(context),
      m_pPlayAssetLinks(std::make_unique<EnginePlayAssetLinksCLASS>(context)),
      m_fxLBoxBlend(RectCLASS(), rgbNIGHT_VISION_KEY),
      m_fxLBoxTint(RectCLASS(), RgbColorCLASS(RgbColorCLASS::Rgb_Black))
{
    Check(m_crsrCrosshair.Load(static_cast<USHORT>(129)) != FALSE, "m_crsrCrosshair.Load(129)");
    Check(m_crsrGunsight.Load(static_cast<USHORT>(132)) != FALSE, "m_crsrGunsight.Load(132)");
}

EngineGraphicsCLASS::~EngineGraphicsCLASS()
{
    m_dsrfMain.DeleteAllLayers();
    Shutdown();
}

EnginePrefCLASS* EngineGraphicsCLASS::m_Prefs() const
{
    return m_Context.Preferences();
}

PointCLASS EngineGraphicsCLASS::m_ViewOrigin() const
{
    return m_Context.KernelHost().GetViewOrigin();
}

BitImageViewPortCLASS& EngineGraphicsCLASS::GetLetterBoxBitImageVP()
{
    return Statics().bvpLetterBox;
}

TextImageCLASS& EngineGraphicsCLASS::GetCaptionTextImage()
{
    return Statics().timCaption;
}

DlgTextListCLASS& EngineGraphicsCLASS::TalkList()
{
    return Statics().dtlTalk;
}

DlgTextListCLASS& EngineGraphicsCLASS::HistoryList()
{
    return Statics().dtlHistory;
}

Boolean EngineGraphicsCLASS::Create(WindowCLASS* pWindow)
{
    m_pwndMain = pWindow;
    const SetUpStep eFail = m_eFailStep;
    m_eFailStep = SetUpStep::None;
    if (eFail == SetUpStep::DrawSurface ||
        !m_dsrfMain.Create(rcSCREEN, BppCLASS(BppCLASS::Bits_UseScreenDepth), RgbColorCLASS::Rgb_Black,
                           kulMainSurfaceKind, kbMainSurfaceNoCopy))
        return m_FailCreate();
    if (!m_dsrfMain.InsertLayer(&m_imlyrCursor, ZOrderCLASS(ulCURSOR_Z)))
        return m_FailCreate();
    InsertLayers();
    InitIconRows();
    if (eFail == SetUpStep::LetterBox || !CreateLetterBox())
        return m_FailCreate();
    // Without the dialog font the conversations could not be shown: the
    // player is told, as for the other set-up failures.
    if (eFail == SetUpStep::DialogTextLists || !InitDialogTextLists())
        return m_FailCreate();
    FontCLASS fnt;
    Check(fnt.Load(FontCLASS::Font_Courier, 14, FALSE, FALSE, 0) != FALSE, "fnt.Load(FontCLASS::Font_Courier,14uL)");
    TextImageCLASS& timCaption = Statics().timCaption;
    timCaption.Recalc(fnt);
    timCaption.SetTextColor(RgbColorCLASS::Rgb_White);
    m_lsLBoxViewIds.DeleteAll();
    return TRUE;
}

Boolean EngineGraphicsCLASS::m_FailCreate()
{
    RemoveLayers();
    m_dsrfMain.DeleteAllLayers();
    m_dsrfMain.Clear();
    Shutdown();
    m_eLBoxMode = 2;
    SLEngineAppCLASS* pApp = m_Context.App();
    const StrCLASS    scText =
        qfLibraryText(pApp != nullptr ? pApp->GameErrorText() : nullptr, ulSETUP_ERROR_TEXT, StrCLASS(pszENGINE_NAME));
    host::MessageBoxRequest request;
    request.text = qfToStd(scText);
    request.caption = qfBoxCaption();
    request.style = ulSETUP_ERROR_STYLE;
    (void)host::GetDialogs().ShowMessageBox(request);
    return FALSE;
}

void EngineGraphicsCLASS::m_InsertLayer(LayerCLASS* pLayer, ULONG ulZ, const CHAR* pszWhat)
{
    Check(m_dsrfMain.InsertLayer(pLayer, ZOrderCLASS(ulZ)) != FALSE, pszWhat);
}

void EngineGraphicsCLASS::m_DeleteLayer(LayerCLASS* pLayer, const CHAR* pszWhat)
{
    Check(m_dsrfMain.DeleteLayer(pLayer) != FALSE, pszWhat);
}

void EngineGraphicsCLASS::InsertLayers()
{
    if (m_bShowRectTracker && !m_dsrfMain.IsLayerInserted(&m_imlyrRectTracker))
        m_InsertLayer(&m_imlyrRectTracker, ulRECT_TRACKER_Z, "m_dsrfMain.InsertLayer(&m_imlyrRectTracker,ulRECT_TRACKER_Z)");
    if (!m_dsrfMain.IsLayerInserted(&m_imlyrLetterBox))
        m_InsertLayer(&m_imlyrLetterBox, ulVIEW_Z, "m_dsrfMain.InsertLayer(&m_imlyrLetterBox,ulVIEW_Z)");
    SyncLayer(&m_imlyrPlayAsset, ulPLAYASSET_Z);
    SyncLayer(&m_imlyrIdeaIcons, ulIDEAICONS_Z);
    SyncLayer(&m_imlyrActionIcons, ulACTIONICONS_Z);
    SyncLayer(&m_imlyrInventory, ulINVENTORY_Z);
    SyncLayer(&m_imlyrEmotionIcons, ulEMOTIONICONS_Z);
    SyncLayer(&m_imlyrEvidenceIcons, ulEVIDENCEICONS_Z);
    SyncLayer(&m_imlyrToolView, m_ulToolViewZ);
    SyncLayer(&m_imlyrGSIcons, ulGSICONS_Z);
    SyncLayer(&m_imlyrInterface, ulINTERFACE_Z);
    SyncLayer(&m_imlyrTimedText, ulTIMEDTEXT_Z);
    SyncLayer(&m_imlyrDialogBox, ulDIALOGBOX_Z);
    SyncLayer(&m_imlyrCaption, ulCAPTION_Z);
}

void EngineGraphicsCLASS::RemoveLayers()
{
    for (LayerCLASS* pLayer : std::initializer_list<LayerCLASS*>{
             &m_imlyrRectTracker, &m_imlyrLetterBox, &m_imlyrPlayAsset, &m_imlyrIdeaIcons, &m_imlyrActionIcons,
             &m_imlyrInventory, &m_imlyrEmotionIcons, &m_imlyrEvidenceIcons, &m_imlyrToolView, &m_imlyrGSIcons,
             &m_imlyrInterface, &m_imlyrTimedText, &m_imlyrDialogBox, &m_imlyrCaption}) {
        if (m_dsrfMain.IsLayerInserted(pLayer))
            (void)m_dsrfMain.DeleteLayer(pLayer);
    }
}

void EngineGraphicsCLASS::SyncLayer(LayerCLASS* pLayer, ULONG ulZ)
{
    if (pLayer == nullptr)
        return;
    const Boolean bInserted = m_dsrfMain.IsLayerInserted(pLayer);
    if (pLayer->GetCount() != 0 && !bInserted)
        m_InsertLayer(pLayer, ulZ, "m_dsrfMain.InsertLayer(pLayer,ulZ)");
    else if (pLayer->GetCount() == 0 && bInserted)
        m_DeleteLayer(pLayer, "m_dsrfMain.DeleteLayer(pLayer)");
}

void EngineGraphicsCLASS::m_StepKind(LONG lKind)
{
    EngineControllerCLASS* pController = m_Context.Controller();
    if (pController == nullptr)
        return;
    // A step may add or remove elements: walk a copy, and step only those
    // still live.
    std::vector<EngineElementCLASS*>    elements;
    EngineControllerCLASS::ElementList& list = pController->GetList(lKind);
    for (list.GoFirst(); list.HaveCurr(); list.GoNext())
        elements.push_back(list.GetCurr());
    if (lKind == Kind_View && elements.size() > 1)
        elements.erase(elements.begin() + 1, elements.end());
    for (EngineElementCLASS* pElement : elements) {
        if (pController->Contains(pElement) && pElement->IsShown() && !pElement->IsSuspended())
            pElement->Update();
    }
}

void EngineGraphicsCLASS::StepVideoText()
{
    EngineVideoText::Step(m_Context);
}

void EngineGraphicsCLASS::DoFrame()
{
    for (LONG lKind : {Kind_InterfaceItem, Kind_View, Kind_PlayAsset, Kind_ClippedSprite, Kind_ActionIcon,
                       Kind_EmotionIcon})
        m_StepKind(lKind);
    if (m_pwndMain != nullptr && m_dsrfMain.IsLoaded()) {
        RectCLASS rcDest(rcSCREEN);
        rcDest.Offset(m_ViewOrigin());
        (void)m_dsrfMain.RenderAndDraw(*m_pwndMain, rcSCREEN, rcDest, TRUE);
    }
    m_Context.KernelHost().TaskPlayingMovies(TRUE);
    if (m_imlyrCursor.GetCount() == 0 && !CursorCLASS::IsShown())
        (void)CursorCLASS::Show(TRUE);
}

LLONG EngineGraphicsCLASS::MsUntilNextFrame()
{
    // A playing movie needs its frames drawn and its end noticed on time;
    // one display refresh at 60 Hz is fine enough for either.
    constexpr LLONG      llREFRESH_MS = 16;
    LetterBoxSceneCLASS& scene = m_Scene();
    MediaCLASS*          pViewMovie = scene.GetCurrViewMovie();
    const Boolean        bViewPlaying = pViewMovie != nullptr && !scene.IsCurrViewSuspended() && pViewMovie->IsPlaying();
    return bViewPlaying || scene.IsPlayAssetPlaying() ? llREFRESH_MS : -1;
}

void EngineGraphicsCLASS::Paint(DcCLASS& dc, const RectCLASS& rcUpdate)
{
    if (!m_dsrfMain.IsLoaded())
        return;
    m_dsrfMain.Invalidate();
    if (!m_dsrfMain.Render())
        return;
    BitSurfaceCLASS  bsrfWindow(dc.GetHDC(), FALSE, FALSE);
    const PointCLASS ptOrigin = m_ViewOrigin();
    RectCLASS        rcSource(rcUpdate);
    rcSource.Offset(PointCLASS(-ptOrigin.X(), -ptOrigin.Y()));
    (void)rcSource.Intersect(rcSCREEN);
    RectCLASS rcScreenInWindow(rcSCREEN);
    rcScreenInWindow.Offset(ptOrigin);
    RectCLASS rcDest(rcUpdate);
    (void)rcDest.Intersect(rcScreenInWindow);
    if (!rcSource.IsEmpty())
        (void)m_dsrfMain.Draw(bsrfWindow, rcSource, rcDest, ClipCLASS());
}

void EngineGraphicsCLASS::ShowPhoto(EnginePhotoViewCLASS* pPhoto, Boolean bShow)
{
    if (pPhoto == nullptr || (pPhoto->IsShown() != FALSE) == (bShow != FALSE))
        return;
    pPhoto->SetShown(bShow);
    if (bShow) {
        m_imlyrPhoto.Insert(pPhoto->GetPhotoImage(), pPhoto->GetPhotoPos());
        if (!m_dsrfMain.IsLayerInserted(&m_imlyrPhoto))
            m_InsertLayer(&m_imlyrPhoto, pPhoto->GetPhotoZ(), "m_dsrfMain.InsertLayer(&m_imlyrPhoto,zPhotos)");
    } else {
        (void)m_imlyrPhoto.Delete(pPhoto->GetPhotoImage());
        if (m_imlyrPhoto.GetCount() == 0 && m_dsrfMain.IsLayerInserted(&m_imlyrPhoto))
            m_DeleteLayer(&m_imlyrPhoto, "m_dsrfMain.DeleteLayer(&m_imlyrPhoto)");
    }
}

void EngineGraphicsCLASS::ShowSystemBox(SystemBoxCLASS* pBox, Boolean bShow)
{
    if (pBox == nullptr || (pBox->IsShown() != FALSE) == (bShow != FALSE))
        return;
    pBox->SetShown(bShow);
    if (bShow) {
        SetLetterBoxMode(1);
        if (pBox->GetBox() != nullptr)
            m_imlyrSysBox.Insert(pBox->GetBox(), pBox->GetBoxPoint());
        const std::pair<MediaCLASS*, PointCLASS> buttons[] = {
            {pBox->GetButton1(), pBox->GetButton1Point()},
            {pBox->GetButton2(), pBox->GetButton2Point()},
            {pBox->GetButton3(), pBox->GetButton3Point()},
        };
        for (const auto& [pButton, pt] : buttons) {
            if (pButton != nullptr)
                m_imlyrSysButtons.Insert(pButton, pt);
        }
        if (!pBox->GetText().IsEmpty())
            m_imlyrSysButtons.Insert(&pBox->GetTextImage(), pBox->GetTextPoint());
        m_InsertLayer(&m_imlyrSysBox, ulSYSBOX_Z, "m_dsrfMain.InsertLayer(&m_imlyrSysBox,ulSYSBOX_Z)");
        m_InsertLayer(&m_imlyrSysButtons, ulSYSBUTTONS_Z, "m_dsrfMain.InsertLayer(&m_imlyrSysButtons,ulSYSBUTTONS_Z)");
    } else {
        m_imlyrSysBox.DeleteAll();
        m_imlyrSysButtons.DeleteAll();
        m_DeleteLayer(&m_imlyrSysBox, "m_dsrfMain.DeleteLayer(&m_imlyrSysBox)");
        m_DeleteLayer(&m_imlyrSysButtons, "m_dsrfMain.DeleteLayer(&m_imlyrSysButtons)");
    }
}

void EngineGraphicsCLASS::ShowPauseText(Boolean bShow)
{
    TextImageCLASS& timPause = Statics().timPause;
    (void)m_imlyrPause.Delete(&timPause);
    timPause.SetText(StrCLASS());
    if (bShow) {
        FontCLASS fntPause;
        Check(fntPause.Load(FontCLASS::Font_Helvetica, ulPAUSE_FONT_SIZE, FALSE, FALSE, 0) != FALSE,
              "fntPause.Load(FontCLASS::Font_Helvetica,ulPAUSE_FONT_SIZE)");
        (void)timPause.Load(StrCLASS("Paused"), fntPause);
        timPause.SetTextColor(rgbPAUSE_TEXT);
        RectCLASS rc = timPause.GetRect();
        rc.CenterOn(rcSCREEN);
        m_imlyrPause.Insert(&timPause, rc.GetUpperLeft());
    }
    SyncLayer(&m_imlyrPause, ulPAUSE_Z);
}

void EngineGraphicsCLASS::ShowRectTracker()
{
    m_bShowRectTracker = !m_bShowRectTracker;
    if (m_bShowRectTracker)
        m_InsertLayer(&m_imlyrRectTracker, ulRECT_TRACKER_Z, "m_dsrfMain.InsertLayer(&m_imlyrRectTracker,ulRECT_TRACKER_Z)");
    else
        m_DeleteLayer(&m_imlyrRectTracker, "m_dsrfMain.DeleteLayer(&m_imlyrRectTracker)");
}

void EngineGraphicsCLASS::m_SyncToolView(ULONG ulZ)
{
    // A layer already on the surface stays at the z of the tool that put it
    // there; an empty one goes, and the next tool brings its own z.
    if (!m_dsrfMain.IsLayerInserted(&m_imlyrToolView) && m_imlyrToolView.GetCount() != 0)
        m_ulToolViewZ = ulZ;
    SyncLayer(&m_imlyrToolView, m_ulToolViewZ);
    if (m_imlyrToolView.GetCount() == 0)
        m_ulToolViewZ = ulTOOLVIEW_Z;
}

void EngineGraphicsCLASS::m_PutToolPicture(EngineToolViewCLASS& tool, Boolean bShow)
{
    tool.SetShown(bShow);
    if (bShow) {
        SetLetterBoxMode(1);
        tool.AddPicture(m_imlyrToolView);
    } else {
        tool.RemovePicture(m_imlyrToolView);
    }
}

void EngineGraphicsCLASS::ShowCameraView(EngineToolViewCLASS* pTool, Boolean bShow)
{
    if (pTool == nullptr || (pTool->IsShown() != FALSE) == (bShow != FALSE))
        return;
    m_PutToolPicture(*pTool, bShow);
    m_SyncToolView(ulTOOLVIEW_Z);
}

void EngineGraphicsCLASS::ShowFlashlightView(EngineToolViewCLASS* pTool, Boolean bShow)
{
    if (pTool == nullptr)
        return;
    m_PutToolPicture(*pTool, bShow);
    m_SyncToolView(ulTOOLVIEW_Z);
}

void EngineGraphicsCLASS::ShowBinocularsView(EngineToolViewCLASS* pTool, Boolean bShow)
{
    if (pTool == nullptr)
        return;
    m_PutToolPicture(*pTool, bShow);
    m_eiLBoxTransState = bShow ? 2 : 0;
    const TransparencyCLASS* pBlend = bShow ? pTool->GetBlendTransparency() : nullptr;
    if (pBlend != nullptr && pBlend->GetKind() != 0)
        m_arrTransLBoxBlend[2] = *pBlend;
    SetLetterBoxBlend(FALSE);
    m_SyncToolView(ulBINOCULARS_Z);
}

void EngineGraphicsCLASS::ShowNightVisionView(EngineToolViewCLASS* pTool, Boolean bShow)
{
    if (pTool == nullptr)
        return;
    m_PutToolPicture(*pTool, bShow);
    m_eiLBoxTransState = bShow ? 1 : 0;
    if (bShow)
        m_arrTransLBoxBlend[1].LoadColorKey(rgbNIGHT_VISION_KEY);
    // The standard interface items are blended with the letterbox.
    SetInterfaceItemsFx(bShow, &m_fxLBoxBlend);
    SetLetterBoxBlend(FALSE);
    m_SyncToolView(ulNIGHTVISION_Z);
}

void EngineGraphicsCLASS::ShowGunView(EngineToolViewCLASS* pTool, Boolean bShow)
{
    if (pTool != nullptr)
        pTool->SetShown(bShow);
}

void EngineGraphicsCLASS::ShowRectIcon(EngineToolViewCLASS* pTool, Boolean bShow)
{
    if (pTool != nullptr)
        pTool->SetShown(bShow);
}

void EngineGraphicsCLASS::ShowEvidenceKitIcon(EngineToolViewCLASS* pTool, Boolean bShow)
{
    if (pTool != nullptr)
        pTool->SetShown(bShow);
}

Boolean EngineGraphicsCLASS::CreateLetterBox()
{
    GraphicsStatics& statics = Statics();
    RectCLASS        rcSurface(rcLETTERBOX_CAPTIONED);
    rcSurface.MoveToOrigin();
    if (!statics.bsrfLetterBox.Create(rcSurface, kulLetterBoxKind, BppCLASS(BppCLASS::Bits_UseScreenDepth)))
        return FALSE;
    if (!statics.bvpLetterBox.Load(statics.bsrfLetterBox)) {
        statics.bsrfLetterBox.Unload();
        return FALSE;
    }
    EnginePrefCLASS* pPref = m_Prefs();
    RectCLASS        rcWindow(pPref != nullptr && pPref->GetClosedCaptioning() ? rcLETTERBOX_CAPTIONED : rcLETTERBOX);
    rcWindow.MoveToOrigin();
    (void)statics.bvpLetterBox.SetRect(rcWindow);
    Check(BlackOut(statics.bvpLetterBox) != FALSE, "m_bvpLetterBox.Color(RgbColorCLASS::Rgb_Black)");
    if (!m_imlyrLetterBox.Contains(&statics.bvpLetterBox))
        m_imlyrLetterBox.Insert(&statics.bvpLetterBox, rcLETTERBOX_CAPTIONED.GetUpperLeft());
    SetLetterBoxMode(1);
    return TRUE;
}

void EngineGraphicsCLASS::ClearLetterBox()
{
    BitImageViewPortCLASS& bvp = Statics().bvpLetterBox;
    (void)m_imlyrLetterBox.AddFx(&bvp, nullptr);
    Check(BlackOut(bvp) != FALSE, "m_bvpLetterBox.Color(RgbColorCLASS::Rgb_Black)");
}

void EngineGraphicsCLASS::InitIconRows()
{
    for (ULONG ul = 0; ul < ulICON_ROWS; ++ul) {
        if (m_arrIconRows[ul] == nullptr)
            m_arrIconRows[ul] = std::make_unique<IconRowCLASS>();
        IconRowCLASS& row = *m_arrIconRows[ul];
        row = IconRowCLASS();  // empty: no icon placed yet
        row.m_ulGap = kIconRows[ul].ulGap;
        row.m_ulAnchor = kIconRows[ul].ulAnchor;
        row.m_ulDirection = kIconRows[ul].ulDirection;
    }
    ResetIconRows();
}

void EngineGraphicsCLASS::ResetIconRows()
{
    EnginePrefCLASS* pPref = m_Prefs();
    const Boolean    bRollover = pPref != nullptr && pPref->GetRolloverText();
    const Boolean    bCaptions = pPref != nullptr && pPref->GetClosedCaptioning();
    for (ULONG ul = 0; ul < ulICON_ROWS; ++ul) {
        if (m_arrIconRows[ul] == nullptr)
            continue;
        const Boolean bOn = ul == 0 ? bRollover : bCaptions;
        m_arrIconRows[ul]->m_ptOrigin = bOn ? kIconRows[ul].ptOn : kIconRows[ul].ptOff;
        m_arrIconRows[ul]->m_ptNext = m_arrIconRows[ul]->m_ptOrigin;
    }
}

const IconRowCLASS* EngineGraphicsCLASS::GetIconRow(ULONG ulRow) const
{
    return ulRow < ulICON_ROWS ? m_arrIconRows[ulRow].get() : nullptr;
}

void EngineGraphicsCLASS::ClearCaptionBand()
{
    // The band below the movie area, in letterbox coordinates.
    const RectCLASS rcBand(0, 240, 600, 260);
    (void)Statics().bvpLetterBox.Color(RgbColorCLASS::Rgb_Black, rcBand);
}

Boolean EngineGraphicsCLASS::InitDialogTextLists()
{
    FontCLASS fnt;
    if (!fnt.Load(FontCLASS::Font_Courier, 12, FALSE, FALSE, 0))
        return FALSE;
    GraphicsStatics& statics = Statics();
    statics.dtlTalk.SetFont(fnt);
    statics.dtlHistory.SetFont(fnt);
    statics.dtlTalk.SetTextColor(RgbColorCLASS(205, 205, 205));
    statics.dtlTalk.SetSelTextColor(RgbColorCLASS::Rgb_White);
    statics.dtlHistory.SetTextColor(RgbColorCLASS(46, 107, 140));
    statics.dtlHistory.SetSelTextColor(RgbColorCLASS(65, 140, 175));
    // The lines are drawn straight over the box's picture, without a
    // background of their own.
    statics.dtlTalk.SetOpaqueText(FALSE);
    statics.dtlHistory.SetOpaqueText(FALSE);
    statics.dtlTalk.SetSelectable(TRUE);
    statics.dtlHistory.SetSelectable(TRUE);
    return TRUE;
}

void EngineGraphicsCLASS::Shutdown()
{
    std::unique_ptr<GraphicsStatics>& pStatics = StaticsHolder();
    if (pStatics != nullptr) {
        (void)m_imlyrLetterBox.Delete(&pStatics->bvpLetterBox);
        (void)m_imlyrPause.Delete(&pStatics->timPause);
        (void)m_imlyrCaption.Delete(&pStatics->timCaption);
        // An open dialog box holds the talk and history lists.
        (void)m_imlyrDialogBox.DeleteList(&pStatics->dtlTalk);
        (void)m_imlyrDialogBox.DeleteList(&pStatics->dtlHistory);
        // The text lists go with their text images, the letterbox with its
        // surface.
        pStatics->bvpLetterBox.Unload();
        pStatics->bsrfLetterBox.Unload();
        pStatics.reset();
    }
    for (auto& pRow : m_arrIconRows)
        pRow.reset();
}
