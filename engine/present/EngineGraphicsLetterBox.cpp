// The letterbox of the engine graphics: direct and letterbox mode, tints,
// blends, the fade and the view transitions.
#include <memory>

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
// Both pictures of a transition have this size, at the origin of the letterbox's own coordinates.
const RectCLASS kRcView(0, 0, 600, 240);

// The letterbox window: the caption band shows only with captions on.
RectCLASS LetterBoxWindow(Boolean bCaptions)
{
    // The constants give the place on the screen. The viewport needs only the size, because the
    // layer gives it its position when it is inserted.
    RectCLASS rc(bCaptions ? EngineGraphicsCLASS::rcLETTERBOX_CAPTIONED : EngineGraphicsCLASS::rcLETTERBOX);
    rc.MoveToOrigin();
    return rc;
}

// A media's rectangle in screen coordinates, for the view origin.
RectCLASS LessOrigin(RectCLASS rc, const PointCLASS& ptOrigin)
{
    // The origin is subtracted: a left edge at 110 with an origin of 10 becomes 100.
    // SetLetterBoxMode adds the origin when it goes the other way.
    rc.Offset(PointCLASS(-ptOrigin.X(), -ptOrigin.Y()));
    return rc;
}

void Redraw(MediaCLASS& media)
{
    media.Invalidate();
    media.Idle(MilliSecCLASS(0));
}

}  // namespace

Boolean EngineGraphicsCLASS::HasLBoxViewId(ULONG ulId)
{
    // The walk moves the list's own current position, so this must not be called from inside
    // another walk over the same list.
    for (m_lsLBoxViewIds.GoFirst(); m_lsLBoxViewIds.HaveCurr(); m_lsLBoxViewIds.GoNext()) {
        if (m_lsLBoxViewIds.GetCurr() == ulId)
            return TRUE;
    }
    return FALSE;
}

void EngineGraphicsCLASS::m_AddLBoxViewId(ULONG ulId)
{
    if (!HasLBoxViewId(ulId))
        (void)m_lsLBoxViewIds.InsertLast(ulId);
}

// Mode 1 forces the letterbox. Mode 0 is only a request for direct drawing: NeedsLetterBox may
// turn it back into 1. The switch moves the movie's rectangle and destination, the letterbox
// layer's content and the excluded area together, so these have to stay in step.
void EngineGraphicsCLASS::SetLetterBoxMode(ULONG eMode)
{
    LetterBoxSceneCLASS&   scene = m_Scene();
    BitImageViewPortCLASS& bvp = GetLetterBoxBitImageVP();
    MediaCLASS*            pmdCurrView = nullptr;
    if (scene.HasCurrView() && !scene.IsCurrViewSuspended())
        pmdCurrView = scene.GetCurrViewMovie();
    // A play asset the scene no longer knows is dropped before anything below uses the pointer.
    if (m_pmdCurrPlayAsset != nullptr && !scene.IsPlayAssetMedia(m_pmdCurrPlayAsset))
        m_pmdCurrPlayAsset = nullptr;
    if (eMode == 0) {
        // Reset before the query, because NeedsLetterBox may set it again for the title layout.
        m_bSkipFinalFrame = FALSE;
        eMode = NeedsLetterBox() ? 1 : 0;
    }
    // The old mode is kept so that media are redrawn only on a real change from direct to
    // letterbox, not on repeated calls.
    const ULONG ePrev = m_eLBoxMode;
    if (eMode == 0) {
        if (m_pmdCurrPlayAsset != nullptr && m_pmdCurrPlayAsset->IsLoaded()) {
            // One last composed frame goes out before the movie takes over its area, unless the
            // scene holds or the final frame is to be skipped.
            if (!scene.IsHoldSet() && !m_bSkipFinalFrame)
                DoFrame();
            RectCLASS rc = m_pmdCurrPlayAsset->GetRect();
            // A movie of 600 by 400 keeps its place; one of 600 by 240, for example, is moved to
            // the letterbox's corner.
            if (rc.GetWidth() != kulFullMovieWidth || rc.GetHeight() != kulFullMovieHeight)
                rc.MoveTo(rcLETTERBOX.GetUpperLeft());
            if (!rc.IsEmpty()) {
                // The old exclusion is lifted before m_rcRedraw is overwritten, as its rectangle
                // is needed to remove it.
                m_dsrfMain.Invalidate(rc);
                // The movie draws there itself: the frame pass keeps off it.
                if (!m_rcRedraw.IsEmpty())
                    (void)m_dsrfMain.RemoveExcludeRect(m_rcRedraw);
                m_rcRedraw = rc;
                (void)m_dsrfMain.AddExcludeRect(m_rcRedraw);
            }
            m_imlyrLetterBox.DeleteAll();
            // The origin is added only after the rectangle was stored in m_rcRedraw: the exclusion
            // uses surface coordinates, the movie window coordinates.
            rc.Offset(m_ViewOrigin());
            Check(m_pmdCurrPlayAsset->SetRect(rc) != FALSE, "m_pmdCurrPlayAsset->SetRect(rcSet)");
            Check(m_pwndMain != nullptr && m_pmdCurrPlayAsset->SetDestination(*m_pwndMain) != FALSE,
                  "m_pmdCurrPlayAsset->SetDestination(*((ApplicationCLASS::GetAppPtr())->MainWindowPtr()))");
        }
    } else {
        if (m_pmdCurrPlayAsset != nullptr && m_pmdCurrPlayAsset->IsLoaded()) {
            RectCLASS rc = m_pmdCurrPlayAsset->GetRect();
            // Inside the viewport the picture starts at the origin; the place on the screen comes
            // from the layer.
            rc.MoveToOrigin();
            Check(m_pmdCurrPlayAsset->SetRect(rc) != FALSE, "m_pmdCurrPlayAsset->SetRect(rcSet)");
            Check(m_pmdCurrPlayAsset->SetDestination(bvp) != FALSE, "m_pmdCurrPlayAsset->SetDestination(m_bvpLetterBox)");
            if (ePrev == 0)
                Redraw(*m_pmdCurrPlayAsset);
        }
        if (pmdCurrView != nullptr && pmdCurrView->IsLoaded()) {
            RectCLASS rc = pmdCurrView->GetRect();
            rc.MoveToOrigin();
            Check(pmdCurrView->SetRect(rc) != FALSE, "pmdCurrView->SetRect(rcSet)");
            Check(pmdCurrView->SetDestination(bvp) != FALSE, "pmdCurrView->SetDestination(m_bvpLetterBox)");
            // A playing play asset has the viewport, so the view behind it is not redrawn over it.
            if (ePrev == 0 && !scene.IsPlayAssetPlaying())
                Redraw(*pmdCurrView);
        }
        if (!m_imlyrLetterBox.Contains(&bvp))
            m_imlyrLetterBox.Insert(&bvp, rcLETTERBOX.GetUpperLeft());
        // A rectangle that is not empty means an exclusion is still in force. It is emptied last
        // because the calls before it still read it.
        if (!m_rcRedraw.IsEmpty()) {
            // The area the movie drew itself is composed and put once.
            (void)m_dsrfMain.RemoveExcludeRect(m_rcRedraw);
            m_dsrfMain.Invalidate(m_rcRedraw);
            m_PutRect(m_rcRedraw);
            m_rcRedraw.SetEmpty();
        }
    }
    // Stored only at the end, so NeedsLetterBox and DoFrame still see the old mode during the
    // switch.
    m_eLBoxMode = eMode;
}

// Returns at the first reason that calls for the letterbox. The query also has effects: it records
// the current view's id and may set m_bSkipFinalFrame, so neither the order of the tests nor the
// number of calls is free to change without care.
Boolean EngineGraphicsCLASS::NeedsLetterBox()
{
    LetterBoxSceneCLASS& scene = m_Scene();
    const Boolean        bInFront = scene.IsPlayAssetInFront(m_pmdCurrPlayAsset);
    if (scene.HasCurrView() && !scene.IsCurrViewSuspended()) {
        // The id is recorded even when a play asset in front keeps the view from asking for the
        // letterbox.
        m_AddLBoxViewId(scene.GetCurrViewId());
        if (!bInFront)
            return TRUE;
    }
    if (m_imlyrTimedText.GetCount() != 0)
        return TRUE;
    // With only the title layout up, interface items do not count as a reason, and the later tests
    // still run.
    if (scene.IsOnlyTitleLayout())
        m_bSkipFinalFrame = TRUE;
    else if (scene.CountInterfaceItems() != 0)
        return TRUE;
    // Direct mode itself empties the letterbox layer; that must not call
    // the letterbox back, or every choice would flip the mode.
    if (m_eLBoxMode != 0 && !m_imlyrLetterBox.Contains(&GetLetterBoxBitImageVP()))
        return TRUE;
    // A state past the end of the table falls back to entry 0, which also holds the tint.
    const ULONG eState = m_eiLBoxTransState < m_arrTransLBoxBlend.size() ? m_eiLBoxTransState : 0;
    if (m_arrTransLBoxBlend[eState].GetKind() != 0 && !bInFront)
        return TRUE;
    const LBoxToolType eTool = scene.GetToolInHand();
    if (eTool == LBoxToolType::None)
        return FALSE;
    // A specific tool needs the letterbox at once. For Other the evidence icons decide: one icon
    // gives FALSE, two give TRUE.
    if (eTool != LBoxToolType::Other)
        return TRUE;
    return scene.CountKitEvidenceIcons() >= 2;
}

void EngineGraphicsCLASS::SetLetterBoxBlend(Boolean bClear)
{
    BitImageViewPortCLASS& bvp = GetLetterBoxBitImageVP();
    const ULONG            eState = m_eiLBoxTransState < m_arrTransLBoxBlend.size() ? m_eiLBoxTransState : 0;
    // Clearing applies to state 0 only; in another state the blend of that state is set even when
    // bClear is on.
    if (eState == 0 && bClear) {
        Check(bvp.SetTransparency(TransparencyCLASS()) != FALSE, "m_bvpLetterBox.SetTransparency(TransparencyCLASS())");
        return;
    }
    // A movie drawn straight into the window bypasses the viewport, so a real blend first needs
    // letterbox mode.
    if (m_arrTransLBoxBlend[eState].GetKind() != 0)
        SetLetterBoxMode(1);
    Check(bvp.SetTransparency(m_arrTransLBoxBlend[eState]) != FALSE,
          "m_bvpLetterBox.SetTransparency( m_arrTransLBoxBlend[m_eiLBoxTransState])");
}

void EngineGraphicsCLASS::SetLetterBoxTint(const RgbColorCLASS& rgb)
{
    SetLetterBoxMode(1);
    // This only stores the tint in entry 0. It reaches the viewport when that entry is passed to
    // SetTransparency, as SetLetterBoxBlend(FALSE) does in state 0.
    m_arrTransLBoxBlend[0].LoadColor(rgb);
}

void EngineGraphicsCLASS::ClearLetterBoxTint()
{
    // The viewport is reset at once here, without waiting for the next blend call.
    m_arrTransLBoxBlend[0].Unload();
    Check(GetLetterBoxBitImageVP().SetTransparency(TransparencyCLASS()) != FALSE,
          "m_bvpLetterBox.SetTransparency(TransparencyCLASS())");
}

void EngineGraphicsCLASS::GetLetterBoxTint(RgbColorCLASS& rgb) const
{
    // Without a tint the caller gets black, so black alone does not tell whether a tint is set.
    rgb = HasLetterBoxTint() ? m_arrTransLBoxBlend[0].GetBlendColor() : RgbColorCLASS(RgbColorCLASS::Rgb_Black);
}

// Runs the effect to its end before it returns, and gives the number of frames drawn, or 0 when
// nothing can be drawn. The effect has to be attached to the layer beforehand.
ULONG EngineGraphicsCLASS::m_RunFx(FxCLASS& fx, Boolean bDoFrame, Boolean bPan)
{
    // Without a window no frame is drawn and the effect could never finish.
    if (m_pwndMain == nullptr || !m_dsrfMain.IsLoaded())
        return 0;
    LetterBoxSceneCLASS& scene = m_Scene();
    ULONG                ulFrames = 0;
    // An effect that never says it is done still ends: after as many frames
    // as any effect needs.
    while (!fx.IsDone() && ulFrames < ulMAX_FX_FRAMES) {
        if (bDoFrame) {
            DoFrame();
        } else {
            // This path bypasses DoFrame: play assets are idled before the screen is put and
            // stepped after it.
            scene.IdlePlayAssets();
            m_PutScreen();
            scene.StepPlayAssets();
        }
        ++ulFrames;
        // The count was raised just above, so the interface comes back once five frames have been
        // put.
        if (bPan && ulFrames == kulPanInterfaceFrame)
            SyncLayer(&m_imlyrInterface, ulINTERFACE_Z);
    }
    return ulFrames;
}

void EngineGraphicsCLASS::FadeLetterBox(const RgbColorCLASS& rgb, Boolean bKeep)
{
    // Direct mode empties the letterbox layer, so the viewport has to be back in it before an
    // effect can be attached.
    SetLetterBoxMode(1);
    BitImageViewPortCLASS& bvp = GetLetterBoxBitImageVP();
    FadeFxCLASS            fxFade(bvp.GetRect(), FALSE, MilliSecCLASS(kulFxDuration1), MilliSecCLASS(kulFxDuration2),
                                  kulFadeSteps, rgb, kulFadePercent);
    if (m_imlyrLetterBox.AddFx(&bvp, &fxFade))
        (void)m_RunFx(fxFade, TRUE, FALSE);
    else
        Check(FALSE, "m_imlyrLetterBox.AddFx(&m_bvpLetterBox,&fxFade)");
    // The viewport itself is filled so that the colour stays after the effect is detached. The
    // detaching must happen before the return, since fxFade is a local object.
    if (bKeep) {
        Check(bvp.Color(rgb, bvp.GetFullRect()) != FALSE, "m_bvpLetterBox.Color(rgbColor)");
        m_PutScreen();
    }
    (void)m_imlyrLetterBox.AddFx(&bvp, nullptr);
    LetterBoxSceneCLASS& scene = m_Scene();
    // A suspended view no longer counts in NeedsLetterBox, so it does not by itself hold the
    // letterbox open after the fade.
    if (scene.HasCurrView())
        scene.SuspendCurrView();
}

void EngineGraphicsCLASS::ShowView(LetterBoxViewCLASS& view, Boolean bShow)
{
    // The flag is set before the early returns, so it also changes for a view that has nothing to
    // draw.
    view.SetShown(bShow);
    if (!view.HasGameView())
        return;
    LetterBoxSceneCLASS& scene = m_Scene();
    MediaCLASS*          pMedia = view.GetMedia();
    // Only the current play asset ever draws into the window itself.
    const Boolean bDirect = pMedia != nullptr && view.GetMediaKind() == 0 && m_eLBoxMode == 0 &&
                            pMedia == m_pmdCurrPlayAsset;
    if (!bShow) {
        // Only a direct movie has an exclusion and hidden inventory items to undo.
        if (bDirect) {
            if (!m_rcRedraw.IsEmpty())
                (void)m_dsrfMain.RemoveExcludeRect(m_rcRedraw);
            m_PutRect(m_rcRedraw);
            m_rcRedraw.SetEmpty();
            m_dsrfMain.Invalidate(LessOrigin(pMedia->GetRect(), m_ViewOrigin()));
            scene.ShowInventoryItems(TRUE);
        }
        return;
    }
    if (!view.HasAsset() || pMedia == nullptr)
        return;
    if (bDirect) {
        scene.ShowInventoryItems(FALSE);
        // The screen is put without the inventory items before the movie's area is excluded;
        // afterwards the frame pass would leave them standing there.
        m_PutScreen();
        const RectCLASS rc = LessOrigin(pMedia->GetRect(), m_ViewOrigin());
        m_dsrfMain.Invalidate(rc);
        if (!m_rcRedraw.IsEmpty())
            (void)m_dsrfMain.RemoveExcludeRect(m_rcRedraw);
        m_rcRedraw = rc;
        (void)m_dsrfMain.AddExcludeRect(m_rcRedraw);
    }
    const ULONG ulKind = view.GetTransitionKind();
    // Kind 4 has no effect of its own: it shows the view as kind 0 does.
    const Boolean bTransition = scene.AreTransitionsOn() && view.GetFirstRunValue() != 1 &&
                                scene.GetToolInHand() != LBoxToolType::Flashlight && ulKind >= 1 && ulKind <= 3;
    // Without a transition the view is shown at once. This covers transitions switched off, a
    // first run value of 1, the flashlight in hand and kinds outside 1 to 3.
    if (!bTransition) {
        if (!bDirect) {
            m_AddLBoxViewId(view.GetObjectId());
            SetLetterBoxMode(1);
        }
        pMedia->GoToStart();
    } else {
        if (!bDirect)
            SetLetterBoxMode(1);
        pMedia->GoToStart();
        // The interface is kept out of the moving picture. A pan brings it back during the run,
        // and the SyncLayer call after the effect covers the other cases.
        if (m_dsrfMain.IsLayerInserted(&m_imlyrInterface))
            m_DeleteLayer(&m_imlyrInterface, "m_dsrfMain.DeleteLayer(&m_imlyrInterface)");
        // Paired with the call after the effect; a return added between the two would leave the
        // timers paused.
        scene.PauseGameTimers(TRUE);
        BitImageViewPortCLASS&   bvp = GetLetterBoxBitImageVP();
        const ULONG              eState = m_eiLBoxTransState < m_arrTransLBoxBlend.size() ? m_eiLBoxTransState : 0;
        const TransparencyCLASS& tp = m_arrTransLBoxBlend[eState];
        BitImageCLASS            bimFrom;
        BitImageCLASS            bimTo;
        Check(bimFrom.Create(kRcView) != FALSE && bimTo.Create(kRcView) != FALSE, "bvpFrom.Load(bsrfFrom)");
        // The old picture has to be copied before the new movie draws into the letterbox. The new
        // one is taken at the movie's current time, hence the GoToStart above.
        Check(bvp.Draw(bimFrom.GetBitSurface(), kRcView, kRcView, ClipCLASS()) != FALSE, "bvpFrom.Copy(m_bvpLetterBox)");
        Check(pMedia->GetImage(bimTo, pMedia->GetTime()) != FALSE, "pMedia->GetImage(bvpTo,pMedia->GetCurrTime())");
        Check(bimFrom.SetTransparency(tp) != FALSE, "bvpFrom.SetTransparency(m_arrTransLBoxBlend[m_eiLBoxTransState])");
        Check(bimTo.SetTransparency(tp) != FALSE, "bvpTo.SetTransparency(m_arrTransLBoxBlend[m_eiLBoxTransState])");
        // Declared after both images, so it is destroyed before the pictures it was built on.
        std::unique_ptr<FxCLASS> pNavFx;
        if (ulKind == 3) {
            const RectCLASS  rcFocus = view.GetFocusRect();
            // The forward motion heads for the centre of the focus rectangle, or for the focus
            // point when that rectangle is empty.
            const PointCLASS ptFocus = rcFocus.IsEmpty() ? view.GetFocusPoint() : rcFocus.GetCenter();
            pNavFx = std::make_unique<ForwardMotionFxCLASS>(ptFocus, kRcView, bimFrom, bimTo,
                                                            MilliSecCLASS(kulFxDuration1),
                                                            MilliSecCLASS(kulFxDuration2), TRUE, tp);
        } else {
            // Kinds 1 and 2 are the same pan and differ only in this flag.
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
        SyncLayer(&m_imlyrInterface, ulINTERFACE_Z);
        if (!bDirect) {
            m_AddLBoxViewId(view.GetObjectId());
            SetLetterBoxMode(1);
        }
        pMedia->GoToStart();
    }
    // The position is set again because the steps above left the movie at its start.
    if (view.HasStartTime())
        pMedia->SetTime(MediaTimeCLASS(view.GetStartTime(), pMedia->GetTimeScale()));
    else
        pMedia->GoToStart();
    pMedia->Invalidate();
    m_StartViewMovie(view, *pMedia, bDirect);
    if (!bDirect && m_eLBoxMode != 0) {
        m_dsrfMain.Invalidate(rcLETTERBOX);
        SetLetterBoxBlend(FALSE);
        m_dsrfMain.Invalidate(rcLETTERBOX);
    }
}

void EngineGraphicsCLASS::m_StartViewMovie(LetterBoxViewCLASS& view, MediaCLASS& media, Boolean bDirect)
{
    // The cases that return early give the movie a single idle call of zero time and never start
    // it.
    if (view.IsStill()) {
        media.Idle(MilliSecCLASS(0));
        return;
    }
    MediaTimeCLASS mtStart(1, 0);
    MediaTimeCLASS mtEnd(1, 0);
    // A selection from 1000 to 1080 ms lasts 80 ms and is shown as a still at its start; one from
    // 1000 to 1200 ms goes on to play. A looping view skips this test.
    if (!view.IsLooping() && media.HasSelection() && media.GetSelection(mtStart, mtEnd) &&
        mtEnd.GetMilliSeconds().Get() - mtStart.GetMilliSeconds().Get() <= kulStillSelectionMs) {
        media.SetTime(mtStart);
        media.Idle(MilliSecCLASS(0));
        return;
    }
    // With live environments off, a looping view in the letterbox stands still; a direct one still
    // plays.
    if (!m_Scene().AreLiveEnvironmentsOn() && view.IsLooping() && !bDirect) {
        media.Idle(MilliSecCLASS(0));
        return;
    }
    // A movie with its controller flag plays as any other: there is no
    // movie controller here.
    media.Start(TRUE);
}

void EngineGraphicsCLASS::ApplyClosedCaptioning(Boolean bOn)
{
    (void)GetLetterBoxBitImageVP().SetRect(LetterBoxWindow(bOn));
    if (m_eLBoxMode == 0 && m_pmdCurrPlayAsset != nullptr && m_pmdCurrPlayAsset->IsLoaded()) {
        RectCLASS rc = m_pmdCurrPlayAsset->GetRect();
        // Moved to the fixed corner before the origin is added, so repeated calls do not add up
        // the offset.
        rc.MoveTo(rcLETTERBOX.GetUpperLeft());
        rc.Offset(m_ViewOrigin());
        Check(m_pmdCurrPlayAsset->SetRect(rc) != FALSE, "m_pmdCurrPlayAsset->SetRect(rcLBox)");
    }
    m_IconRows.Reset();
    m_IconRows.RelayForCaptions(bOn);
    // Switching captions off also removes the one on screen; SyncLayer then takes the empty layer
    // away.
    if (!bOn) {
        m_imlyrCaption.DeleteAll();
        SyncLayer(&m_imlyrCaption, ulCAPTION_Z);
    }
}
