// The engine graphics' set-up and shutdown: the main draw surface, the
// letterbox, caption and pause text, the context's dialog text lists, and
// the error shown when the set-up fails.
#include "engine/present/EngineGraphicsCLASS.h"

#include <memory>

#include "engine/app/EngineTexts.h"
#include "engine/app/SLEngineAppCLASS.h"
#include "engine/kernel/EngineContextCLASS.h"
#include "engine/kernel/EngineKernelHostCLASS.h"
#include "engine/kernel/EngineStateOwnerCLASS.h"
#include "host/Dialogs.h"
#include "host/Host.h"
#include "lib/core/AssertFailed.h"
#include "lib/core/StrFormatArgCLASS.h"
#include "lib/display/DlgTextListCLASS.h"
#include "lib/imaging/FontCLASS.h"
#include "lib/platform/PlatformText.h"

// The size of the main surface, and the area in which the pause text is centred.
const RectCLASS EngineGraphicsCLASS::rcSCREEN(0, 0, 640, 480);

namespace {

// The main draw surface's pixel-buffer kind and its no-copy flag.
constexpr ULONG   kulMainSurfaceKind = 6;
constexpr Boolean kbMainSurfaceNoCopy = TRUE;

const RgbColorCLASS rgbPAUSE_TEXT(150, 29, 9);

// The dialog's text lists of a context: made at the first ask and dropped
// by the graphics' Shutdown, so that nothing of them outlives the host they
// were made on.
struct DialogTextLists {
    DlgTextListCLASS dtlTalk;
    DlgTextListCLASS dtlHistory;
};

// Separates two lifetimes: the holder stays among the context's states, while Shutdown drops only
// the lists inside it.
struct DialogTextListsHolder {
    std::unique_ptr<DialogTextLists> pLists;
};

// Each context has its own pair of lists. A call after Shutdown makes a new pair, which has no
// font or colours until InitDialogTextLists sets them.
DialogTextLists& Lists(EngineContextCLASS& context)
{
    std::unique_ptr<DialogTextLists>& pLists = context.States().Get<DialogTextListsHolder>().pLists;
    if (pLists == nullptr)
        pLists = std::make_unique<DialogTextLists>();
    return *pLists;
}

}  // namespace

// The letterbox receives the graphics while the layers and the surface, declared after it, are not
// yet constructed. Its constructor may keep the reference but must not use those members.
EngineGraphicsCLASS::EngineGraphicsCLASS(EngineContextCLASS& context)
    : m_Context(context),
      m_pLetterBox(std::make_unique<EngineLetterBoxCLASS>(*this))
{
    // Loaded here and not in Create, so both cursors outlast a Shutdown and serve a later Create
    // as well.
    Check(m_crsrCrosshair.Load(static_cast<USHORT>(129)) != FALSE, "m_crsrCrosshair.Load(129)");
    Check(m_crsrGunsight.Load(static_cast<USHORT>(132)) != FALSE, "m_crsrGunsight.Load(132)");
}

EngineGraphicsCLASS::~EngineGraphicsCLASS()
{
    // The surface lets go of its layers before Shutdown destroys the texts and lists that some of
    // them show.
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

// The caption and the pause text.
struct EngineGraphicsCLASS::Pictures {
    TextImageCLASS timCaption;
    TextImageCLASS timPause;
};

// A call after Shutdown makes both texts anew and empty; the caption then lacks the font and the
// white colour that Create gives it.
EngineGraphicsCLASS::Pictures& EngineGraphicsCLASS::m_Pictures()
{
    if (m_pPictures == nullptr)
        m_pPictures = std::make_unique<Pictures>();
    return *m_pPictures;
}

TextImageCLASS& EngineGraphicsCLASS::GetCaptionTextImage()
{
    return m_Pictures().timCaption;
}

DlgTextListCLASS& EngineGraphicsCLASS::TalkList(EngineContextCLASS& context)
{
    return Lists(context).dtlTalk;
}

DlgTextListCLASS& EngineGraphicsCLASS::HistoryList(EngineContextCLASS& context)
{
    return Lists(context).dtlHistory;
}

Boolean EngineGraphicsCLASS::Create(WindowCLASS* pWindow)
{
    m_pwndMain = pWindow;
    // Read and cleared at once, so a requested failure affects this call only and the next Create
    // runs normally.
    const SetUpStep eFail = m_eFailStep;
    m_eFailStep = SetUpStep::None;
    // A requested failure is tested first, so the real step is skipped and not undone after
    // success. The same holds for the letterbox and the text lists below.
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
    // The caption font is not a set-up step like the dialog font: a failed load goes to Check,
    // without the clean-up and message of m_FailCreate.
    Check(fnt.Load(FontCLASS::Font_Courier, 14, FALSE, FALSE, 0) != FALSE, "fnt.Load(FontCLASS::Font_Courier,14uL)");
    TextImageCLASS& timCaption = m_Pictures().timCaption;
    timCaption.Recalc(fnt);
    timCaption.SetTextColor(RgbColorCLASS::Rgb_White);
    m_pLetterBox->ForgetViewIds();
    return TRUE;
}

Boolean EngineGraphicsCLASS::m_FailCreate()
{
    // Create comes here from any of its steps, so the clean-up cannot assume how much was made.
    // Shutdown copes with that by testing the pictures and the lists for null.
    RemoveLayers();
    m_dsrfMain.DeleteAllLayers();
    m_dsrfMain.Clear();
    Shutdown();
    m_pLetterBox->ForgetMode();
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

void EngineGraphicsCLASS::ShowPauseText(Boolean bShow)
{
    // Taken out first in either case, so a second show cannot insert the text twice and a hide
    // needs no branch of its own.
    TextImageCLASS& timPause = m_Pictures().timPause;
    (void)m_imlyrPause.Delete(&timPause);
    timPause.SetText(StrCLASS());
    if (bShow) {
        FontCLASS fntPause;
        Check(fntPause.Load(FontCLASS::Font_Helvetica, ulPAUSE_FONT_SIZE, FALSE, FALSE, 0) != FALSE,
              "fntPause.Load(FontCLASS::Font_Helvetica,ulPAUSE_FONT_SIZE)");
        (void)timPause.Load(StrCLASS("Paused"), fntPause);
        timPause.SetTextColor(rgbPAUSE_TEXT);
        // The rectangle is read after the load, when the text has its size. A text of 200 by 60 on
        // the 640 by 480 screen is placed at (220, 210).
        RectCLASS rc = timPause.GetRect();
        rc.CenterOn(rcSCREEN);
        m_imlyrPause.Insert(&timPause, rc.GetUpperLeft());
    }
    // One call serves both cases, because the layer now either holds the text or is empty.
    SyncLayer(&m_imlyrPause, ulPAUSE_Z);
}

void EngineGraphicsCLASS::ApplyClosedCaptioning(Boolean bOn)
{
    m_pLetterBox->SetCaptionBand(bOn);
    ResetIconRows();
    m_IconRows.RelayForCaptions(bOn);
    if (!bOn) {
        // A caption still on show would otherwise stay after its band is gone. Turning captions on
        // inserts nothing here.
        m_imlyrCaption.DeleteAll();
        SyncLayer(&m_imlyrCaption, ulCAPTION_Z);
    }
}

Boolean EngineGraphicsCLASS::InitDialogTextLists()
{
    FontCLASS fnt;
    // Tested before Lists is called, so a failed load does not make the lists.
    if (!fnt.Load(FontCLASS::Font_Courier, 12, FALSE, FALSE, 0))
        return FALSE;
    DialogTextLists& statics = Lists(m_Context);
    statics.dtlTalk.SetFont(fnt);
    statics.dtlHistory.SetFont(fnt);
    statics.dtlTalk.SetTextColor(RgbColorCLASS(205, 205, 205));
    statics.dtlTalk.SetSelTextColor(RgbColorCLASS::Rgb_White);
    statics.dtlHistory.SetTextColor(RgbColorCLASS(46, 107, 140));
    statics.dtlHistory.SetSelTextColor(RgbColorCLASS(65, 140, 175));
    // The lines are drawn straight over the box's picture, without a
    // background of their own.
    statics.dtlTalk.SetOpaqueText(FALSE);
    // Each setting is made on both lists, since each keeps its own; only the colours differ.
    statics.dtlHistory.SetOpaqueText(FALSE);
    statics.dtlTalk.SetSelectable(TRUE);
    statics.dtlHistory.SetSelectable(TRUE);
    return TRUE;
}

void EngineGraphicsCLASS::Shutdown()
{
    // Runs from the destructor as well as after a failed Create, so it may find its work already
    // done; what it resets below is tested for null first.
    m_pLetterBox->Shutdown();
    if (m_pPictures != nullptr) {
        (void)m_imlyrPause.Delete(&m_pPictures->timPause);
        (void)m_imlyrCaption.Delete(&m_pPictures->timCaption);
        // The layers do not own the texts, so both are taken out before they are destroyed.
        m_pPictures.reset();
    }
    // Find is used in place of Lists, which would make the lists only for them to be dropped
    // again.
    DialogTextListsHolder* pHolder = m_Context.States().Find<DialogTextListsHolder>();
    if (pHolder != nullptr && pHolder->pLists != nullptr) {
        // An open dialog box holds the talk and history lists; they go with
        // their text images.
        (void)m_imlyrDialogBox.DeleteList(&pHolder->pLists->dtlTalk);
        (void)m_imlyrDialogBox.DeleteList(&pHolder->pLists->dtlHistory);
        pHolder->pLists.reset();
    }
    m_IconRows.Drop();
}
