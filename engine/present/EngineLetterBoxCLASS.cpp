// The letterbox of the engine graphics: its picture, direct and letterbox
// mode, tints, blends, the fade and the view transitions.
#include "engine/present/EngineLetterBoxCLASS.h"

#include <memory>

#include "engine/app/EnginePrefCLASS.h"
#include "engine/kernel/EngineContextCLASS.h"
#include "engine/kernel/EngineKernelHostCLASS.h"
#include "engine/present/EngineGraphicsCLASS.h"
#include "lib/core/AssertFailed.h"
#include "lib/core/MediaTimeCLASS.h"
#include "lib/display/BitImageCLASS.h"
#include "lib/display/FadeFxCLASS.h"
#include "lib/display/ForwardMotionFxCLASS.h"
#include "lib/display/MediaCLASS.h"
#include "lib/display/PanMotionFxCLASS.h"
#include "lib/platform/WindowCLASS.h"

namespace {

// The fade and the transitions: their two durations, and the fade's steps
// and strength.
constexpr ULONG kulFxDuration1 = 500;
constexpr ULONG kulFxDuration2 = 1000;
constexpr ULONG kulFadeSteps = 8;
constexpr ULONG kulFadePercent = 100;
// The pan gives the interface back from this frame on.
constexpr ULONG kulPanInterfaceFrame = 5;
// A selection this short shows a still.
constexpr ULONG kulStillSelectionMs = 100;
// The size of a full-size movie that keeps its own place on the window.
constexpr ULONG kulFullMovieWidth = 600;
constexpr ULONG kulFullMovieHeight = 400;
// The movie area in letterbox coordinates, without the caption band; both pictures of a transition
// have this size.
const RectCLASS kRcView(0, 0, 600, 240);

// The letterbox window: the caption band shows only with captions on.
RectCLASS LetterBoxWindow(Boolean bCaptions)
{
    // Moved to the origin, the window is 600 by 260 with captions and 600 by 240 without.
    RectCLASS rc(bCaptions ? EngineLetterBoxCLASS::rcLETTERBOX_CAPTIONED : EngineLetterBoxCLASS::rcLETTERBOX);
    rc.MoveToOrigin();
    return rc;
}

// The letterbox's own surface is an off-screen graphics world.
constexpr ULONG kulLetterBoxKind = 1;

// Blacks out the whole letterbox surface, caption band included.
Boolean BlackOut(BitImageViewPortCLASS& bvp)
{
    // The full rectangle is needed because SetRect may have narrowed the viewport's window to
    // leave the caption band out.
    return bvp.Color(RgbColorCLASS::Rgb_Black, bvp.GetFullRect());
}

PointCLASS ViewOrigin(EngineGraphicsCLASS& gfx)
{
    return gfx.Context().KernelHost().GetViewOrigin();
}

// A media's rectangle in screen coordinates, for the view origin.
RectCLASS LessOrigin(RectCLASS rc, const PointCLASS& ptOrigin)
{
    // The reverse of adding the view origin to a rectangle: with an origin of x 80, a media at x
    // 100 lies at x 20 on the screen surface.
    rc.Offset(PointCLASS(-ptOrigin.X(), -ptOrigin.Y()));
    return rc;
}

void Redraw(MediaCLASS& media)
{
    media.Invalidate();
    media.Idle(MilliSecCLASS(0));
}

}  // namespace

// Both rectangles share their upper left corner and width. Only the bottom differs, by the 20 rows
// of the caption band.
const RectCLASS EngineLetterBoxCLASS::rcLETTERBOX_CAPTIONED(20, 90, 620, 350);
const RectCLASS EngineLetterBoxCLASS::rcLETTERBOX(20, 90, 620, 330);

const RgbColorCLASS EngineLetterBoxCLASS::rgbNIGHT_VISION_KEY(0, 150, 100);

// The picture over the letterbox's surface, the surface's only holder: a
// second holder would make the first colouring copy the whole surface into
// a new one for the picture and leave the first unread.
struct EngineLetterBoxCLASS::Picture {
    BitImageViewPortCLASS bvpLetterBox;
};

// The tint effect's black only fills the place until InterfaceItemFx loads the current tint colour
// into it.
EngineLetterBoxCLASS::EngineLetterBoxCLASS(EngineGraphicsCLASS& gfx)
    : m_Gfx(gfx),
      m_fxBlend(RectCLASS(), rgbNIGHT_VISION_KEY),
      m_fxTint(RectCLASS(), RgbColorCLASS(RgbColorCLASS::Rgb_Black))
{
}

// Defined here, where Picture is a complete type, as the owning pointer needs for deleting it.
EngineLetterBoxCLASS::~EngineLetterBoxCLASS() = default;

// Makes the picture on first use, and again after Shutdown. GetBitImageVP goes through here, so
// its reference is always valid, though the viewport may have no surface before Create.
EngineLetterBoxCLASS::Picture& EngineLetterBoxCLASS::m_Picture()
{
    if (m_pPicture == nullptr)
        m_pPicture = std::make_unique<Picture>();
    return *m_pPicture;
}

BitImageViewPortCLASS& EngineLetterBoxCLASS::GetBitImageVP()
{
    return m_Picture().bvpLetterBox;
}

BitImageViewPortCLASS* EngineLetterBoxCLASS::LetterBoxOf(const EngineContextCLASS& context)
{
    EngineGraphicsCLASS* pGraphics = context.Graphics();
    return pGraphics != nullptr ? &pGraphics->LetterBox().GetBitImageVP() : nullptr;
}

Boolean EngineLetterBoxCLASS::Create()
{
    Picture&  pic = m_Picture();
    // The surface always has room for the captions. SetCaptionBand can then switch the band by
    // changing the viewport's window, without a new surface.
    RectCLASS rcSurface(rcLETTERBOX_CAPTIONED);
    rcSurface.MoveToOrigin();
    {
        // The inner block lets the local surface go as soon as the viewport has loaded it, which
        // keeps the picture its only holder.
        BitSurfaceCLASS bsrfLetterBox;
        if (!bsrfLetterBox.Create(rcSurface, kulLetterBoxKind, BppCLASS(BppCLASS::Bits_UseScreenDepth)) ||
            !pic.bvpLetterBox.Load(bsrfLetterBox))
            return FALSE;
    }
    EnginePrefCLASS* pPref = m_Gfx.Context().Preferences();
    // Without preferences the window is the one without captions.
    RectCLASS        rcWindow(pPref != nullptr && pPref->GetClosedCaptioning() ? rcLETTERBOX_CAPTIONED : rcLETTERBOX);
    rcWindow.MoveToOrigin();
    (void)pic.bvpLetterBox.SetRect(rcWindow);
    Check(BlackOut(pic.bvpLetterBox) != FALSE, "m_bvpLetterBox.Color(RgbColorCLASS::Rgb_Black)");
    if (!m_imlyrLetterBox.Contains(&pic.bvpLetterBox))
        m_imlyrLetterBox.Insert(&pic.bvpLetterBox, rcLETTERBOX_CAPTIONED.GetUpperLeft());
    SetMode(1);
    return TRUE;
}

void EngineLetterBoxCLASS::Clear()
{
    // The effect is detached before the blackout, so that nothing goes on drawing over the black.
    BitImageViewPortCLASS& bvp = m_Picture().bvpLetterBox;
    (void)m_imlyrLetterBox.AddFx(&bvp, nullptr);
    Check(BlackOut(bvp) != FALSE, "m_bvpLetterBox.Color(RgbColorCLASS::Rgb_Black)");
}

void EngineLetterBoxCLASS::ClearCaptionBand()
{
    // The band below the movie area, in letterbox coordinates.
    const RectCLASS rcBand(0, 240, 600, 260);
    (void)m_Picture().bvpLetterBox.Color(RgbColorCLASS::Rgb_Black, rcBand);
}

void EngineLetterBoxCLASS::Shutdown()
{
    // Tests the pointer itself, since m_Picture() would make a picture only to destroy it. The
    // layer gives up the viewport's address before the viewport goes.
    if (m_pPicture == nullptr)
        return;
    (void)m_imlyrLetterBox.Delete(&m_pPicture->bvpLetterBox);
    // The picture goes with its surface.
    m_pPicture->bvpLetterBox.Unload();
    m_pPicture.reset();
}

void EngineLetterBoxCLASS::LoadNightVisionBlend()
{
    // Slot 1 goes with transition state 1, the state in which InterfaceItemFx returns the blend
    // effect.
    m_arrTransBlend[1].LoadColorKey(rgbNIGHT_VISION_KEY);
}

FxCLASS* EngineLetterBoxCLASS::InterfaceItemFx()
{
    // State 1 gives the keyed blend, and state 0 gives the tint only when slot 0 holds a blend
    // colour. The colour is copied on each call, so the effect follows the latest SetTint. The
    // pointer is to a member and stays owned here.
    if (m_eiTransState == 1)
        return &m_fxBlend;
    if (m_eiTransState == 0 && m_arrTransBlend[0].GetKind() == TransparencyCLASS::Trans_BlendColor) {
        m_fxTint.SetBlendColor(m_arrTransBlend[0].GetBlendColor());
        return &m_fxTint;
    }
    return nullptr;
}

void EngineLetterBoxCLASS::m_PutRect(const RectCLASS& rc)
{
    m_Gfx.RedrawArea(rc, rc, TRUE);
}

Boolean EngineLetterBoxCLASS::HasViewId(ULONG ulId)
{
    for (m_lsViewIds.GoFirst(); m_lsViewIds.HaveCurr(); m_lsViewIds.GoNext()) {
        if (m_lsViewIds.GetCurr() == ulId)
            return TRUE;
    }
    return FALSE;
}

void EngineLetterBoxCLASS::m_AddViewId(ULONG ulId)
{
    // The list works as a set: each id is kept once, in the order of first showing.
    if (!HasViewId(ulId))
        (void)m_lsViewIds.InsertLast(ulId);
}

// Switches between direct mode (0), where the current play asset draws into the main window, and
// letterbox mode (1), where the movies draw into the letterbox surface. A caller's 1 is taken as
// it is, but a 0 is only a request, which IsNeeded may turn into 1.
void EngineLetterBoxCLASS::SetMode(ULONG eMode)
{
    LetterBoxSceneCLASS&   scene = Scene();
    BitImageViewPortCLASS& bvp = GetBitImageVP();
    MediaCLASS*            pmdCurrView = nullptr;
    // A suspended view leaves this null, so its movie is not redirected below.
    if (scene.HasCurrView() && !scene.IsCurrViewSuspended())
        pmdCurrView = scene.GetCurrViewMovie();
    // Comes before any use of the pointer: a media the scene no longer counts as a play asset's
    // must not be touched.
    if (m_pmdCurrPlayAsset != nullptr && !scene.IsPlayAssetMedia(m_pmdCurrPlayAsset))
        m_pmdCurrPlayAsset = nullptr;
    if (eMode == 0) {
        // Cleared first because IsNeeded may set it again while a title layout is alone on screen.
        m_bSkipFinalFrame = FALSE;
        eMode = IsNeeded() ? 1 : 0;
    }
    const ULONG ePrev = m_eMode;
    if (eMode == 0) {
        // With no loaded play asset, direct mode changes nothing but the stored mode, and the
        // letterbox layer keeps its content.
        if (m_pmdCurrPlayAsset != nullptr && m_pmdCurrPlayAsset->IsLoaded()) {
            // One more frame is drawn before the movie takes over its area, unless the scene holds
            // it back or IsNeeded asked to skip it.
            if (!scene.IsHoldSet() && !m_bSkipFinalFrame)
                m_Gfx.DoFrame();
            RectCLASS rc = m_pmdCurrPlayAsset->GetRect();
            // A 600 by 400 movie keeps its place. Any other is moved to the letterbox's corner, so
            // one of 600 by 240 covers (20, 90, 620, 330).
            if (rc.GetWidth() != kulFullMovieWidth || rc.GetHeight() != kulFullMovieHeight)
                rc.MoveTo(rcLETTERBOX.GetUpperLeft());
            if (!rc.IsEmpty()) {
                m_Gfx.GetDrawSurface().Invalidate(rc);
                // The movie draws there itself: the frame pass keeps off it.
                if (!m_rcRedraw.IsEmpty())
                    (void)m_Gfx.GetDrawSurface().RemoveExcludeRect(m_rcRedraw);
                // Kept in screen coordinates, before the view origin is added below, so that the
                // same rectangle can later be taken out of the exclusions.
                m_rcRedraw = rc;
                (void)m_Gfx.GetDrawSurface().AddExcludeRect(m_rcRedraw);
            }
            m_imlyrLetterBox.DeleteAll();
            // The movie's own rectangle includes the view origin: with an origin of (80, 60) the
            // corner (20, 90) becomes (100, 150).
            rc.Offset(ViewOrigin(m_Gfx));
            Check(m_pmdCurrPlayAsset->SetRect(rc) != FALSE, "m_pmdCurrPlayAsset->SetRect(rcSet)");
            WindowCLASS* pwndMain = m_Gfx.MainWindow();
            Check(pwndMain != nullptr && m_pmdCurrPlayAsset->SetDestination(*pwndMain) != FALSE,
                  "m_pmdCurrPlayAsset->SetDestination(*((ApplicationCLASS::GetAppPtr())->MainWindowPtr()))");
        }
    } else {
        if (m_pmdCurrPlayAsset != nullptr && m_pmdCurrPlayAsset->IsLoaded()) {
            RectCLASS rc = m_pmdCurrPlayAsset->GetRect();
            // The viewport's coordinates start at zero, so the window position has to come off
            // before the movie draws into it.
            rc.MoveToOrigin();
            Check(m_pmdCurrPlayAsset->SetRect(rc) != FALSE, "m_pmdCurrPlayAsset->SetRect(rcSet)");
            Check(m_pmdCurrPlayAsset->SetDestination(bvp) != FALSE, "m_pmdCurrPlayAsset->SetDestination(m_bvpLetterBox)");
            // The letterbox surface lacks this movie's picture only when direct mode was on
            // before; otherwise it is there already.
            if (ePrev == 0)
                Redraw(*m_pmdCurrPlayAsset);
        }
        if (pmdCurrView != nullptr && pmdCurrView->IsLoaded()) {
            RectCLASS rc = pmdCurrView->GetRect();
            rc.MoveToOrigin();
            Check(pmdCurrView->SetRect(rc) != FALSE, "pmdCurrView->SetRect(rcSet)");
            Check(pmdCurrView->SetDestination(bvp) != FALSE, "pmdCurrView->SetDestination(m_bvpLetterBox)");
            // Both movies draw at the origin of the same surface, so the view is not redrawn while
            // a play asset is playing.
            if (ePrev == 0 && !scene.IsPlayAssetPlaying())
                Redraw(*pmdCurrView);
        }
        // Direct mode emptied the layer, so the viewport has to be put back for the letterbox to
        // show.
        if (!m_imlyrLetterBox.Contains(&bvp))
            m_imlyrLetterBox.Insert(&bvp, rcLETTERBOX.GetUpperLeft());
        if (!m_rcRedraw.IsEmpty()) {
            // The area the movie drew itself is composed and put once.
            (void)m_Gfx.GetDrawSurface().RemoveExcludeRect(m_rcRedraw);
            m_Gfx.GetDrawSurface().Invalidate(m_rcRedraw);
            m_PutRect(m_rcRedraw);
            m_rcRedraw.SetEmpty();
        }
    }
    // Stored last: IsNeeded, called above, has to see the mode in force before the switch.
    m_eMode = eMode;
}

// Goes through the reasons for letterbox mode and stops at the first that holds. It is more than a
// query: it records the current view's id and may set m_bSkipFinalFrame.
Boolean EngineLetterBoxCLASS::IsNeeded()
{
    LetterBoxSceneCLASS& scene = Scene();
    const Boolean        bInFront = scene.IsPlayAssetInFront(m_pmdCurrPlayAsset);
    // A view on screen needs the letterbox unless the current play asset lies in front of it.
    if (scene.HasCurrView() && !scene.IsCurrViewSuspended()) {
        m_AddViewId(scene.GetCurrViewId());
        if (!bInFront)
            return TRUE;
    }
    if (m_Gfx.TimedTextLayer().GetCount() != 0)
        return TRUE;
    // While the title layout is the only one, interface items are not counted and the last frame
    // before direct mode is skipped.
    if (scene.IsOnlyTitleLayout())
        m_bSkipFinalFrame = TRUE;
    else if (scene.CountInterfaceItems() != 0)
        return TRUE;
    // Direct mode itself empties the letterbox layer; that must not call
    // the letterbox back, or every choice would flip the mode.
    if (m_eMode != 0 && !m_imlyrLetterBox.Contains(&GetBitImageVP()))
        return TRUE;
    // A state beyond the table falls back to slot 0; SetBlend and ShowView guard the index in the
    // same way.
    const ULONG eState = m_eiTransState < m_arrTransBlend.size() ? m_eiTransState : 0;
    if (m_arrTransBlend[eState].GetKind() != 0 && !bInFront)
        return TRUE;
    const LBoxToolType eTool = scene.GetToolInHand();
    if (eTool == LBoxToolType::None)
        return FALSE;
    // A recognised tool always needs the letterbox. Any other tool does so only when at least two
    // kit evidence icons are present: one icon gives FALSE, two give TRUE.
    if (eTool != LBoxToolType::Other)
        return TRUE;
    return scene.CountKitEvidenceIcons() >= 2;
}

void EngineLetterBoxCLASS::SetBlend(Boolean bClear)
{
    BitImageViewPortCLASS& bvp = GetBitImageVP();
    const ULONG            eState = m_eiTransState < m_arrTransBlend.size() ? m_eiTransState : 0;
    // Clearing works in state 0 only. In another state the call goes on and applies that state's
    // blend, whatever bClear says.
    if (eState == 0 && bClear) {
        Check(bvp.SetTransparency(TransparencyCLASS()) != FALSE, "m_bvpLetterBox.SetTransparency(TransparencyCLASS())");
        return;
    }
    // A blend acts on the letterbox viewport, which has no part in the frame in direct mode, so
    // letterbox mode comes first.
    if (m_arrTransBlend[eState].GetKind() != 0)
        SetMode(1);
    Check(bvp.SetTransparency(m_arrTransBlend[eState]) != FALSE,
          "m_bvpLetterBox.SetTransparency( m_arrTransLBoxBlend[m_eiLBoxTransState])");
}

void EngineLetterBoxCLASS::SetTint(const RgbColorCLASS& rgb)
{
    SetMode(1);
    // Only stores the colour. The viewport takes it on when SetBlend next runs in state 0.
    m_arrTransBlend[0].LoadColor(rgb);
}

void EngineLetterBoxCLASS::ClearTint()
{
    // Unlike SetTint, this changes the stored blend and the viewport together. The mode stays as
    // it is.
    m_arrTransBlend[0].Unload();
    Check(GetBitImageVP().SetTransparency(TransparencyCLASS()) != FALSE,
          "m_bvpLetterBox.SetTransparency(TransparencyCLASS())");
}

void EngineLetterBoxCLASS::GetTint(RgbColorCLASS& rgb) const
{
    rgb = HasTint() ? m_arrTransBlend[0].GetBlendColor() : RgbColorCLASS(RgbColorCLASS::Rgb_Black);
}

// Draws frames until the effect is done or the cap is reached, and returns how many were drawn.
// The caller attaches the effect beforehand and detaches it afterwards.
ULONG EngineLetterBoxCLASS::m_RunFx(FxCLASS& fx, Boolean bDoFrame, Boolean bPan)
{
    // Without a window no frame is drawn and the effect could never finish.
    if (m_Gfx.MainWindow() == nullptr || !m_Gfx.GetDrawSurface().IsLoaded())
        return 0;
    LetterBoxSceneCLASS& scene = Scene();
    ULONG                ulFrames = 0;
    // An effect that never says it is done still ends: after as many frames
    // as any effect needs.
    while (!fx.IsDone() && ulFrames < ulMAX_FX_FRAMES) {
        // A fade runs on whole frames. A view transition only idles the play assets, renders and
        // steps them, in that order.
        if (bDoFrame) {
            m_Gfx.DoFrame();
        } else {
            scene.IdlePlayAssets();
            m_Gfx.RenderScreen();
            scene.StepPlayAssets();
        }
        ++ulFrames;
        // Tested after counting, so this happens once, on the fifth frame. A shorter pan leaves it
        // to ShowView, which puts the layer back in any case.
        if (bPan && ulFrames == kulPanInterfaceFrame)
            m_Gfx.SyncLayer(&m_Gfx.InterfaceLayer(), EngineGraphicsCLASS::ulINTERFACE_Z);
    }
    return ulFrames;
}

void EngineLetterBoxCLASS::Fade(const RgbColorCLASS& rgb, Boolean bKeep)
{
    SetMode(1);
    BitImageViewPortCLASS& bvp = GetBitImageVP();
    // The effect is a local whose address the layer holds, so it has to be detached before this
    // method returns.
    FadeFxCLASS            fxFade(bvp.GetRect(), FALSE, MilliSecCLASS(kulFxDuration1), MilliSecCLASS(kulFxDuration2),
                                  kulFadeSteps, rgb, kulFadePercent);
    if (m_imlyrLetterBox.AddFx(&bvp, &fxFade))
        (void)m_RunFx(fxFade, TRUE, FALSE);
    else
        Check(FALSE, "m_imlyrLetterBox.AddFx(&m_bvpLetterBox,&fxFade)");
    // The surface is filled with the colour while the effect is still attached. Detached first,
    // the old picture would be back in view.
    if (bKeep) {
        Check(bvp.Color(rgb, bvp.GetFullRect()) != FALSE, "m_bvpLetterBox.Color(rgbColor)");
        m_Gfx.RenderScreen();
    }
    (void)m_imlyrLetterBox.AddFx(&bvp, nullptr);
    LetterBoxSceneCLASS& scene = Scene();
    if (scene.HasCurrView())
        scene.SuspendCurrView();
}

// Hiding is short: only a direct movie has an area to give back. Showing ends in black, in the
// view at once or after a transition; the last two then set the start time, start the movie and
// apply the blend.
void EngineLetterBoxCLASS::ShowView(LetterBoxViewCLASS& view, Boolean bShow)
{
    view.SetShown(bShow);
    if (!view.HasGameView())
        return;
    LetterBoxSceneCLASS& scene = Scene();
    MediaCLASS*          pMedia = view.GetMedia();
    // Only the current play asset ever draws into the window itself.
    const Boolean bDirect = pMedia != nullptr && view.GetMediaKind() == 0 && m_eMode == 0 &&
                            pMedia == m_pmdCurrPlayAsset;
    if (!bShow) {
        if (bDirect) {
            if (!m_rcRedraw.IsEmpty())
                (void)m_Gfx.GetDrawSurface().RemoveExcludeRect(m_rcRedraw);
            m_PutRect(m_rcRedraw);
            m_rcRedraw.SetEmpty();
            m_Gfx.GetDrawSurface().Invalidate(LessOrigin(pMedia->GetRect(), ViewOrigin(m_Gfx)));
            scene.ShowInventoryItems(TRUE);
        }
        return;
    }
    if (!view.HasAsset() || pMedia == nullptr) {
        // A view whose movie cannot be had shows black, never the picture
        // of the view before it.
        m_AddViewId(view.GetObjectId());
        SetMode(1);
        Clear();
        m_Gfx.GetDrawSurface().Invalidate(rcLETTERBOX);
        return;
    }
    if (bDirect) {
        scene.ShowInventoryItems(FALSE);
        m_Gfx.RenderScreen();
        const RectCLASS rc = LessOrigin(pMedia->GetRect(), ViewOrigin(m_Gfx));
        m_Gfx.GetDrawSurface().Invalidate(rc);
        if (!m_rcRedraw.IsEmpty())
            (void)m_Gfx.GetDrawSurface().RemoveExcludeRect(m_rcRedraw);
        m_rcRedraw = rc;
        (void)m_Gfx.GetDrawSurface().AddExcludeRect(m_rcRedraw);
    }
    const ULONG ulKind = view.GetTransitionKind();
    // Kind 4 has no effect of its own: it shows the view as kind 0 does.
    const Boolean bTransition = scene.AreTransitionsOn() && view.GetFirstRunValue() != 1 &&
                                scene.GetToolInHand() != LBoxToolType::Flashlight && ulKind >= 1 && ulKind <= 3;
    // Without a transition the view simply starts at its beginning. A first-run value of 1, a
    // flashlight in hand, transitions switched off or a kind outside 1 to 3 all lead here.
    if (!bTransition) {
        if (!bDirect) {
            m_AddViewId(view.GetObjectId());
            SetMode(1);
        }
        pMedia->GoToStart();
    } else {
        if (!bDirect)
            SetMode(1);
        // Back to the start before GetImage below, so that the transition ends on the movie's
        // first frame.
        pMedia->GoToStart();
        // The interface stays out of the frames while the effect runs. A pan brings it back on its
        // fifth frame, the forward motion only after its end.
        if (m_Gfx.GetDrawSurface().IsLayerInserted(&m_Gfx.InterfaceLayer()))
            Check(m_Gfx.GetDrawSurface().DeleteLayer(&m_Gfx.InterfaceLayer()) != FALSE,
                  "m_dsrfMain.DeleteLayer(&m_imlyrInterface)");
        // Game time stands still during the effect; the matching call with FALSE comes after it.
        scene.PauseGameTimers(TRUE);
        BitImageViewPortCLASS&   bvp = GetBitImageVP();
        const ULONG              eState = m_eiTransState < m_arrTransBlend.size() ? m_eiTransState : 0;
        const TransparencyCLASS& tp = m_arrTransBlend[eState];
        // The effect runs between two stills: the letterbox as it looks now and the first image of
        // the new movie. Both get the current blend.
        BitImageCLASS            bimFrom;
        BitImageCLASS            bimTo;
        Check(bimFrom.Create(kRcView) != FALSE && bimTo.Create(kRcView) != FALSE, "bvpFrom.Load(bsrfFrom)");
        Check(bvp.Draw(bimFrom.GetBitSurface(), kRcView, kRcView, ClipCLASS()) != FALSE, "bvpFrom.Copy(m_bvpLetterBox)");
        Check(pMedia->GetImage(bimTo, pMedia->GetTime()) != FALSE, "pMedia->GetImage(bvpTo,pMedia->GetCurrTime())");
        Check(bimFrom.SetTransparency(tp) != FALSE, "bvpFrom.SetTransparency(m_arrTransLBoxBlend[m_eiLBoxTransState])");
        Check(bimTo.SetTransparency(tp) != FALSE, "bvpTo.SetTransparency(m_arrTransLBoxBlend[m_eiLBoxTransState])");
        std::unique_ptr<FxCLASS> pNavFx;
        if (ulKind == 3) {
            // The forward motion heads for the centre of the focus rectangle, so (100, 40, 200,
            // 80) gives (150, 60). An empty rectangle leaves the choice to the focus point.
            const RectCLASS  rcFocus = view.GetFocusRect();
            const PointCLASS ptFocus = rcFocus.IsEmpty() ? view.GetFocusPoint() : rcFocus.GetCenter();
            pNavFx = std::make_unique<ForwardMotionFxCLASS>(ptFocus, kRcView, bimFrom, bimTo,
                                                            MilliSecCLASS(kulFxDuration1),
                                                            MilliSecCLASS(kulFxDuration2), TRUE, tp);
        } else {
            // Kinds 1 and 2 are both pans and differ only in the flag, which is TRUE for kind 2.
            pNavFx = std::make_unique<PanMotionFxCLASS>(kRcView, bimFrom, bimTo, ulKind == 2 ? TRUE : FALSE,
                                                        MilliSecCLASS(kulFxDuration1),
                                                        MilliSecCLASS(kulFxDuration2), tp);
        }
        // An effect that is not attached is never drawn, so it is not waited
        // for; a direct movie leaves the letterbox out of the frame.
        if (m_imlyrLetterBox.Contains(&bvp)) {
            if (m_imlyrLetterBox.AddFx(&bvp, pNavFx.get()))
                (void)m_RunFx(*pNavFx, FALSE, ulKind != 3);
            else
                Check(FALSE, "m_imlyrLetterBox.AddFx(&m_bvpLetterBox,pNavFx)");
        }
        (void)m_imlyrLetterBox.AddFx(&bvp, nullptr);
        scene.PauseGameTimers(FALSE);
        // Done whether or not an effect ran, since the interface layer was taken out above.
        m_Gfx.SyncLayer(&m_Gfx.InterfaceLayer(), EngineGraphicsCLASS::ulINTERFACE_Z);
        if (!bDirect) {
            m_AddViewId(view.GetObjectId());
            SetMode(1);
        }
        pMedia->GoToStart();
    }
    // The start time is counted in the movie's own time scale, so it is built with that scale.
    if (view.HasStartTime())
        pMedia->SetTime(MediaTimeCLASS(view.GetStartTime(), pMedia->GetTimeScale()));
    else
        pMedia->GoToStart();
    pMedia->Invalidate();
    m_StartViewMovie(view, *pMedia, bDirect);
    if (!bDirect && m_eMode != 0) {
        m_Gfx.GetDrawSurface().Invalidate(rcLETTERBOX);
        SetBlend(FALSE);
        m_Gfx.GetDrawSurface().Invalidate(rcLETTERBOX);
    }
}

void EngineLetterBoxCLASS::m_StartViewMovie(LetterBoxViewCLASS& view, MediaCLASS& media, Boolean bDirect)
{
    // A still gets one idle of zero length to bring up its frame and is never started.
    if (view.IsStill()) {
        media.Idle(MilliSecCLASS(0));
        return;
    }
    MediaTimeCLASS mtStart(1, 0);
    MediaTimeCLASS mtEnd(1, 0);
    // A view that does not loop stands still on a selection of 100 ms or less: 2000 to 2100 ms is
    // a still, 2000 to 2101 ms plays. If the selection cannot be read, the movie plays.
    if (!view.IsLooping() && media.HasSelection() && media.GetSelection(mtStart, mtEnd) &&
        mtEnd.GetMilliSeconds().Get() - mtStart.GetMilliSeconds().Get() <= kulStillSelectionMs) {
        media.SetTime(mtStart);
        media.Idle(MilliSecCLASS(0));
        return;
    }
    // With live environments off, a looping view in the letterbox shows one frame only; a direct
    // movie goes on to play.
    if (!Scene().AreLiveEnvironmentsOn() && view.IsLooping() && !bDirect) {
        media.Idle(MilliSecCLASS(0));
        return;
    }
    // A movie with its controller flag plays as any other: there is no
    // movie controller here.
    media.Start(TRUE);
}

void EngineLetterBoxCLASS::SuspendViewMovie(LetterBoxViewCLASS& view, Boolean bSuspend)
{
    MediaCLASS* pMedia = view.GetMedia();
    if (!view.HasAsset() || pMedia == nullptr)
        return;
    if (bSuspend) {
        // A kept selection stands still anyway.
        if (view.IsStill() || !pMedia->IsPlaying())
            return;
        // Only a movie that was playing gets this far, so one already standing stays active.
        pMedia->Stop();
        pMedia->SetActive(FALSE);
        return;
    }
    pMedia->SetActive(TRUE);
    // Points the movie at the letterbox surface again, before any frame is drawn below.
    SetMode(1);
    if (view.IsStill() || (view.IsLooping() && !Scene().AreLiveEnvironmentsOn())) {
        // Back on its first frame, standing still.
        view.RestoreSelection();
        // The selection is read after RestoreSelection, so the movie goes to the restored start.
        // Without one it goes to its very beginning.
        MediaTimeCLASS mtStart(pMedia->GetTimeScale(), 0);
        MediaTimeCLASS mtEnd(pMedia->GetTimeScale(), 0);
        if (pMedia->HasSelection() && pMedia->GetSelection(mtStart, mtEnd))
            pMedia->SetTime(mtStart);
        else
            pMedia->GoToStart();
        pMedia->Invalidate();
        pMedia->Idle(MilliSecCLASS(0));
        return;
    }
    if (pMedia->IsPlaying())
        return;
    pMedia->Invalidate();
    // While something else holds the view area, the movie only draws its present frame and is not
    // started.
    if (m_Gfx.PlayAssets().Links().IsViewAreaFree())
        pMedia->Start(TRUE);
    else
        pMedia->Idle(MilliSecCLASS(0));
}

void EngineLetterBoxCLASS::SetCaptionBand(Boolean bCaptions)
{
    (void)GetBitImageVP().SetRect(LetterBoxWindow(bCaptions));
    // In direct mode the movie draws into the window by itself, so it is placed anew: the
    // letterbox's corner plus the view origin.
    if (m_eMode == 0 && m_pmdCurrPlayAsset != nullptr && m_pmdCurrPlayAsset->IsLoaded()) {
        RectCLASS rc = m_pmdCurrPlayAsset->GetRect();
        rc.MoveTo(rcLETTERBOX.GetUpperLeft());
        rc.Offset(ViewOrigin(m_Gfx));
        Check(m_pmdCurrPlayAsset->SetRect(rc) != FALSE, "m_pmdCurrPlayAsset->SetRect(rcLBox)");
    }
}
