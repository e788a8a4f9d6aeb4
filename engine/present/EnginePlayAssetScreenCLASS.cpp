/*
 * Puts a play asset's media on screen and takes it away again, with one path for each direction.
 * The start path sets the selection and time, clears or hides what would cover the picture, and
 * then either starts the media or marks it as waiting to be started. The stop path undoes the
 * screen changes, so a layer, blend or exclusion added to one path needs its counterpart in the
 * other. An empty media rectangle marks a sound, which touches only the caption layer. The
 * excluded rectangle is the state that carries over from a start to its stop.
 */
#include "engine/present/EnginePlayAssetScreenCLASS.h"

#include "engine/app/EnginePrefCLASS.h"
#include "engine/kernel/EngineContextCLASS.h"
#include "engine/kernel/EngineControllerCLASS.h"
#include "engine/present/EngineAssetRefCLASS.h"
#include "engine/present/EngineGraphicsCLASS.h"
#include "engine/present/EnginePlayAssetCLASS.h"
#include "gamedata/SLAssetRefCLASS.h"
#include "lib/core/AssertFailed.h"
#include "lib/core/AssetFormatCLASS.h"
#include "lib/core/MediaTimeCLASS.h"
#include "lib/display/MediaCLASS.h"
#include "lib/platform/WindowCLASS.h"

namespace {

// The band under the view area that a sound's caption is centred in.
const RectCLASS kRcCaptionBand(20, 74, 620, 90);
// One unwrapped line.
constexpr ULONG kulUnwrapped = 0x7FFFFFFF;

// Called with (0, 0) it gives the negated origin, the offset that moves a movie's rectangle into
// the draw surface's coordinates: an origin of (0, 40) gives (0, -40).
PointCLASS LessOrigin(const PointCLASS& pt, const PointCLASS& ptOrigin)
{
    return {pt.X() - ptOrigin.X(), pt.Y() - ptOrigin.Y()};
}

// Captions are wanted with closed captioning on, or for the captioned
// sounds while the effects are silent.
Boolean CaptionsWanted(PlayAssetLinksCLASS& links, const EngineAssetRefCLASS& aref)
{
    EnginePrefCLASS* pPrefs = links.GetPrefs();
    if (pPrefs == nullptr)
        return FALSE;
    // Silent effects alone are not enough, since the asset must be captioned too; closed
    // captioning alone is.
    return pPrefs->GetClosedCaptioning() || (pPrefs->GetEffectVolume().Get() == 0 && aref.IsCaptioned());
}

// A movie asset (format 23) drawn straight into the window.
Boolean IsWindowMovie(const EngineAssetRefCLASS& aref)
{
    return aref.GetAssetFormat() == AssetFormatCLASS::AForm_QtMovie && aref.GetDestination() == nullptr;
}

// Hides, or shows again, what a movie drawn straight into the window would
// show through: the idea icons and an open dialog box. The inventory goes
// through the scene.
void ShowOverWindowMovie(EngineGraphicsCLASS& gfx, Boolean bShow)
{
    EngineControllerCLASS* pController = gfx.Context().Controller();
    if (pController == nullptr)
        return;
    // A copy: showing an icon may not change the live list under the walk.
    EngineControllerCLASS::ElementList icons(pController->GetList(Kind_IdeaIcon));
    for (icons.GoFirst(); icons.HaveCurr(); icons.GoNext()) {
        if (auto* pIcon = dynamic_cast<EngineIconViewCLASS*>(icons.GetCurr()))
            gfx.IconRows().ShowIdeaIcon(pIcon, bShow);
    }
    if (EngineElementCLASS* pConvList = pController->GetFirstOfKind(Kind_ConvList))
        gfx.ShowDialogBox(pConvList, bShow);
}

}  // namespace

EnginePlayAssetScreenCLASS::EnginePlayAssetScreenCLASS(EngineGraphicsCLASS& graphics) : m_Graphics(graphics) {}

EnginePlayAssetScreenCLASS::~EnginePlayAssetScreenCLASS() = default;

PlayAssetLinksCLASS& EnginePlayAssetScreenCLASS::Links()
{
    return EnginePlayAssetCLASS::LinksOf(m_Graphics.Context());
}

void EnginePlayAssetScreenCLASS::Show(EnginePlayAssetCLASS* pPlayAsset, Boolean bStart)
{
    if (pPlayAsset == nullptr)
        return;
    // Set before the media checks, so the shown state is kept even for a play asset that has
    // nothing to display.
    pPlayAsset->SetShown(bStart);
    EngineGraphicsCLASS&  gfx = m_Graphics;
    EngineLetterBoxCLASS& letterBox = gfx.LetterBox();
    EngineAssetRefCLASS*  pRef = pPlayAsset->GetEngineAssetRef();
    MediaCLASS*           pMedia = pRef != nullptr ? pRef->GetMedia() : nullptr;
    SLAssetRefCLASS*      pAsset = pRef != nullptr ? pRef->GetAsset() : nullptr;
    if (pMedia == nullptr || pAsset == nullptr || !pMedia->IsLoaded() ||
        pRef->GetMediaType() != EngineAssetRefCLASS::Media_Movie)
        return;
    PlayAssetLinksCLASS& links = Links();
    const PointCLASS     ptOrigin = links.GetViewOrigin();
    BitImageCLASS*       pDest = pRef->GetDestination();
    const Boolean        bStill = pAsset->GetPlaybackOption3() != 0;
    if (!bStart) {
        if (pMedia->GetRect().IsEmpty()) {
            if (CaptionsWanted(links, *pRef)) {
                gfx.CaptionLayer().DeleteAll();
                gfx.SyncLayer(&gfx.CaptionLayer(), EngineGraphicsCLASS::ulCAPTION_Z);
            }
            return;
        }
        letterBox.SetCurrPlayAssetMedia(nullptr);
        if (pDest != nullptr && letterBox.GetMode() != 0)
            gfx.SetLetterBoxBlend(FALSE);
        gfx.SyncLayer(&gfx.InterfaceLayer(), EngineGraphicsCLASS::ulINTERFACE_Z);
        if (pPlayAsset->ShowsImage() && pDest != nullptr) {
            (void)m_imlyrPlayAsset.Delete(pDest);
            gfx.SyncLayer(&m_imlyrPlayAsset, EngineGraphicsCLASS::ulPLAYASSET_Z);
        }
        if (!IsWindowMovie(*pRef))
            return;
        // The stored rectangle is removed, not one computed again, so it matches what was added
        // even if the movie has moved since. This precedes the invalidation below, which needs the
        // area back in the frame pass to be repainted.
        if (!m_rcMovieExcluded.IsEmpty()) {
            (void)gfx.GetDrawSurface().RemoveExcludeRect(m_rcMovieExcluded);
            m_rcMovieExcluded.SetEmpty();
        }
        RectCLASS rc = pMedia->GetRect();
        rc.Offset(LessOrigin(PointCLASS(0, 0), ptOrigin));
        gfx.GetDrawSurface().Invalidate(rc);
        letterBox.Scene().ShowInventoryItems(TRUE);
        ShowOverWindowMovie(gfx, TRUE);
        return;
    }
    // Cleared first because only the picture branch below sets it again; sounds and stills must
    // not be left waiting.
    pPlayAsset->SetStartPending(FALSE);
    pPlayAsset->SetPresenting(TRUE);
    pMedia->SetActive(TRUE);
    // The play asset's own start and end replace those of the selection.
    MediaTimeCLASS mtStart(pMedia->GetTimeScale(), 0);
    MediaTimeCLASS mtEnd(pMedia->GetTimeScale(), 0);
    // GetSelection fills both times first, so a bound the play asset does not give keeps the
    // media's value. A start of 2000 ms at time scale 600 becomes 1200 units while the old end
    // stays.
    if ((pPlayAsset->HasStartTime() || pPlayAsset->HasEnd()) && pMedia->HasSelection() &&
        pMedia->GetSelection(mtStart, mtEnd)) {
        if (pPlayAsset->HasStartTime())
            mtStart = MediaTimeCLASS(MilliSecCLASS(pPlayAsset->GetStart()), pMedia->GetTimeScale());
        if (pPlayAsset->HasEnd())
            mtEnd = MediaTimeCLASS(MilliSecCLASS(pPlayAsset->GetEnd()), pMedia->GetTimeScale());
        (void)pMedia->SetSelection(mtStart, mtEnd);
    }
    // Comes after the selection is changed. An end without a start still begins at the media's own
    // start.
    if (pPlayAsset->HasStartTime())
        pMedia->SetTime(MediaTimeCLASS(MilliSecCLASS(pPlayAsset->GetStart()), 1000));
    else
        pMedia->GoToStart();
    const RectCLASS rcMedia = pMedia->GetRect();
    if (!rcMedia.IsEmpty()) {
        if (pDest != nullptr && letterBox.GetBlendState() != 0)
            gfx.SetLetterBoxBlend(TRUE);
        if (IsWindowMovie(*pRef)) {
            letterBox.Scene().ShowInventoryItems(FALSE);
            ShowOverWindowMovie(gfx, FALSE);
            // Draws one frame with the icons and dialog box hidden while the movie's area still
            // belongs to the frame pass. Once the area is excluded, they could no longer be wiped
            // from it.
            gfx.RenderScreen();
            RectCLASS rc = rcMedia;
            rc.Offset(LessOrigin(PointCLASS(0, 0), ptOrigin));
            if (!rc.IsEmpty()) {
                // One exclusion is tracked at a time, so one left by an earlier movie is removed
                // before its rectangle is overwritten.
                if (!m_rcMovieExcluded.IsEmpty())
                    (void)gfx.GetDrawSurface().RemoveExcludeRect(m_rcMovieExcluded);
                m_rcMovieExcluded = rc;
                (void)gfx.GetDrawSurface().AddExcludeRect(m_rcMovieExcluded);
            }
        }
        if (gfx.GetDrawSurface().IsLayerInserted(&gfx.InterfaceLayer()))
            Check(gfx.GetDrawSurface().DeleteLayer(&gfx.InterfaceLayer()) != FALSE,
                  "m_dsrfMain.DeleteLayer(&m_imlyrInterface)");
        if (pPlayAsset->ShowsImage() && pDest != nullptr) {
            // Showing the same play asset again must not insert its picture twice.
            if (!m_imlyrPlayAsset.Contains(pDest))
                m_imlyrPlayAsset.Insert(pDest, pPlayAsset->GetImagePoint());
            gfx.SyncLayer(&m_imlyrPlayAsset, EngineGraphicsCLASS::ulPLAYASSET_Z);
        }
        // A moving picture is not started here but left pending for StartPendingMedia. During a
        // restore it is started at the end of this method instead.
        if (!bStill && !links.IsRestoring())
            pPlayAsset->SetStartPending(TRUE);
        if (pDest == &letterBox.GetBitImageVP()) {
            letterBox.SetCurrPlayAssetMedia(pMedia);
            gfx.SetLetterBoxMode(0);
        }
        if (pDest != nullptr && letterBox.GetMode() != 0)
            gfx.SetLetterBoxBlend(TRUE);
    } else if (CaptionsWanted(links, *pRef)) {
        const StrCLASS scCaption = EngineAssetRefCLASS::GetCaptionText(*pRef);
        if (!scCaption.IsEmpty()) {
            TextImageCLASS& timCaption = gfx.GetCaptionTextImage();
            timCaption.SetText(scCaption);
            // Set before the rectangle is read, so that the text is measured as a single line.
            timCaption.SetWidth(kulUnwrapped);
            RectCLASS rc = timCaption.GetRect();
            // Half the difference of the edge sums centres the caption without needing its width.
            // For a caption from 0 to 200, (640 - 200) / 2 = 220 puts it at 220 to 420, 200 from
            // either side of the band.
            rc.Offset(PointCLASS(((kRcCaptionBand.Left() + kRcCaptionBand.Right()) - (rc.Left() + rc.Right())) / 2,
                                 ((kRcCaptionBand.Top() + kRcCaptionBand.Bottom()) - (rc.Top() + rc.Bottom())) / 2));
            gfx.CaptionLayer().DeleteAll();
            gfx.CaptionLayer().Insert(&timCaption, rc.GetUpperLeft());
            gfx.SyncLayer(&gfx.CaptionLayer(), EngineGraphicsCLASS::ulCAPTION_Z);
        }
    }
    // A still is drawn once and returns before the completion hook is set, so its media does not
    // report an end through that hook.
    if (bStill) {
        pMedia->Invalidate();
        pMedia->Idle(MilliSecCLASS(0));
        return;
    }
    (void)pPlayAsset->SetCompletionHook();
    // The hook is already in place here, so even a very short sound can report its end.
    if (rcMedia.IsEmpty() || links.IsRestoring())
        pMedia->Start(TRUE);
}
