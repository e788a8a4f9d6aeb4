// The play assets' media on screen: clips in the letterbox, movies drawn
// straight into the window, and sounds with their caption.
#include "engine/app/EnginePrefCLASS.h"
#include "engine/kernel/EngineContextCLASS.h"
#include "engine/kernel/EngineControllerCLASS.h"
#include "engine/present/EngineAssetRefCLASS.h"
#include "engine/present/EngineGraphicsCLASS.h"
#include "engine/present/EnginePlayAssetCLASS.h"
#include "gamedata/SLAssetRefCLASS.h"
#include "lib/core/AssetFormatCLASS.h"
#include "lib/core/MediaTimeCLASS.h"
#include "lib/display/MediaCLASS.h"
#include "lib/platform/WindowCLASS.h"

namespace {

// The band under the view area that a sound's caption is centred in.
const RectCLASS kRcCaptionBand(20, 74, 620, 90);
// One unwrapped line.
constexpr ULONG kulUnwrapped = 0x7FFFFFFF;

PointCLASS LessOrigin(const PointCLASS& pt, const PointCLASS& ptOrigin)
{
    // Called with the point (0, 0) this gives the negated origin, the offset from window to
    // surface coordinates: an origin of (10, 20) gives (-10, -20).
    return {pt.X() - ptOrigin.X(), pt.Y() - ptOrigin.Y()};
}

// Captions are wanted with closed captioning on, or for the captioned
// sounds while the effects are silent.
Boolean CaptionsWanted(PlayAssetLinksCLASS& links, const EngineAssetRefCLASS& aref)
{
    EnginePrefCLASS* pPrefs = links.GetPrefs();
    if (pPrefs == nullptr)
        return FALSE;
    return pPrefs->GetClosedCaptioning() || (pPrefs->GetEffectVolume().Get() == 0 && aref.IsCaptioned());
}

// A movie asset (format 23) drawn straight into the window.
Boolean IsWindowMovie(const EngineAssetRefCLASS& aref)
{
    // Both tests are needed: a movie with a destination is drawn there and not into the window.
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

PlayAssetLinksCLASS& EngineGraphicsCLASS::PlayAssetLinks()
{
    // Links installed for this context take precedence over the object's own.
    PlayAssetLinksCLASS* pInstalled = EnginePlayAssetCLASS::GetInstalledLinks(m_Context);
    return pInstalled != nullptr ? *pInstalled : *m_pPlayAssetLinks;
}

void EngineGraphicsCLASS::ShowPlayAsset(EnginePlayAssetCLASS* pPlayAsset, Boolean bStart)
{
    if (pPlayAsset == nullptr)
        return;
    // The shown flag changes even when the tests below find no loaded movie to present.
    pPlayAsset->SetShown(bStart);
    EngineAssetRefCLASS* pRef = pPlayAsset->GetEngineAssetRef();
    MediaCLASS*          pMedia = pRef != nullptr ? pRef->GetMedia() : nullptr;
    SLAssetRefCLASS*     pAsset = pRef != nullptr ? pRef->GetAsset() : nullptr;
    if (pMedia == nullptr || pAsset == nullptr || !pMedia->IsLoaded() ||
        pRef->GetMediaType() != EngineAssetRefCLASS::Media_Movie)
        return;
    PlayAssetLinksCLASS& links = PlayAssetLinks();
    const PointCLASS     ptOrigin = links.GetViewOrigin();
    BitImageCLASS*       pDest = pRef->GetDestination();
    const Boolean        bStill = pAsset->GetPlaybackOption3() != 0;
    if (!bStart) {
        // An empty rectangle marks a sound, here and in the start path. It has no picture to take
        // down, only a caption.
        if (pMedia->GetRect().IsEmpty()) {
            if (CaptionsWanted(links, *pRef)) {
                m_imlyrCaption.DeleteAll();
                SyncLayer(&m_imlyrCaption, ulCAPTION_Z);
            }
            return;
        }
        m_pLetterBox->SetCurrPlayAssetMedia(nullptr);
        if (pDest != nullptr && m_pLetterBox->GetMode() != 0)
            m_pLetterBox->SetBlend(FALSE);
        SyncLayer(&m_imlyrInterface, ulINTERFACE_Z);
        if (pPlayAsset->ShowsImage() && pDest != nullptr) {
            (void)m_imlyrPlayAsset.Delete(pDest);
            SyncLayer(&m_imlyrPlayAsset, ulPLAYASSET_Z);
        }
        // The rest undoes what only a movie drawn into the window has set up.
        if (!IsWindowMovie(*pRef))
            return;
        // The exclusion is lifted before the area is invalidated, so that the frame pass can fill
        // it again.
        if (!m_rcMovieExcluded.IsEmpty()) {
            (void)m_dsrfMain.RemoveExcludeRect(m_rcMovieExcluded);
            m_rcMovieExcluded.SetEmpty();
        }
        RectCLASS rc = pMedia->GetRect();
        rc.Offset(LessOrigin(PointCLASS(0, 0), ptOrigin));
        m_dsrfMain.Invalidate(rc);
        m_pLetterBox->Scene().ShowInventoryItems(TRUE);
        ShowOverWindowMovie(*this, TRUE);
        return;
    }
    pPlayAsset->SetStartPending(FALSE);
    pPlayAsset->SetPresenting(TRUE);
    pMedia->SetActive(TRUE);
    // The play asset's own start and end replace those of the selection.
    MediaTimeCLASS mtStart(pMedia->GetTimeScale(), 0);
    MediaTimeCLASS mtEnd(pMedia->GetTimeScale(), 0);
    // Each end is replaced only if the play asset sets it: with a start of 2000 ms and no end, the
    // selection keeps its own end.
    if ((pPlayAsset->HasStartTime() || pPlayAsset->HasEnd()) && pMedia->HasSelection() &&
        pMedia->GetSelection(mtStart, mtEnd)) {
        if (pPlayAsset->HasStartTime())
            mtStart = MediaTimeCLASS(MilliSecCLASS(pPlayAsset->GetStart()), pMedia->GetTimeScale());
        if (pPlayAsset->HasEnd())
            mtEnd = MediaTimeCLASS(MilliSecCLASS(pPlayAsset->GetEnd()), pMedia->GetTimeScale());
        (void)pMedia->SetSelection(mtStart, mtEnd);
    }
    // In a time scale of 1000 one unit is one millisecond, so a start of 2500 stands for 2.5
    // seconds.
    if (pPlayAsset->HasStartTime())
        pMedia->SetTime(MediaTimeCLASS(MilliSecCLASS(pPlayAsset->GetStart()), 1000));
    else
        pMedia->GoToStart();
    const RectCLASS rcMedia = pMedia->GetRect();
    if (!rcMedia.IsEmpty()) {
        if (pDest != nullptr && m_pLetterBox->GetBlendState() != 0)
            m_pLetterBox->SetBlend(TRUE);
        if (IsWindowMovie(*pRef)) {
            // Icons, dialog box and inventory are hidden and the screen is put before the area is
            // excluded. In the other order their old picture would remain where the movie draws.
            m_pLetterBox->Scene().ShowInventoryItems(FALSE);
            ShowOverWindowMovie(*this, FALSE);
            m_PutScreen();
            RectCLASS rc = rcMedia;
            rc.Offset(LessOrigin(PointCLASS(0, 0), ptOrigin));
            if (!rc.IsEmpty()) {
                // Only one movie rectangle is remembered, so the previous exclusion has to be
                // removed before it is overwritten.
                if (!m_rcMovieExcluded.IsEmpty())
                    (void)m_dsrfMain.RemoveExcludeRect(m_rcMovieExcluded);
                m_rcMovieExcluded = rc;
                (void)m_dsrfMain.AddExcludeRect(m_rcMovieExcluded);
            }
        }
        if (m_dsrfMain.IsLayerInserted(&m_imlyrInterface))
            m_DeleteLayer(&m_imlyrInterface, "m_dsrfMain.DeleteLayer(&m_imlyrInterface)");
        if (pPlayAsset->ShowsImage() && pDest != nullptr) {
            // A restart may find the image still in the layer; it is not inserted a second time.
            if (!m_imlyrPlayAsset.Contains(pDest))
                m_imlyrPlayAsset.Insert(pDest, pPlayAsset->GetImagePoint());
            SyncLayer(&m_imlyrPlayAsset, ulPLAYASSET_Z);
        }
        // A visible movie is only marked as pending here; the Start call at the end is for sounds
        // and for restoring.
        if (!bStill && !links.IsRestoring())
            pPlayAsset->SetStartPending(TRUE);
        // The movie is made current before the mode is chosen, because that choice depends on the
        // current play asset.
        if (pDest == &m_pLetterBox->GetBitImageVP()) {
            m_pLetterBox->SetCurrPlayAssetMedia(pMedia);
            m_pLetterBox->SetMode(0);
        }
        // The mode is read again, as SetMode(0) may have settled on either one.
        if (pDest != nullptr && m_pLetterBox->GetMode() != 0)
            m_pLetterBox->SetBlend(TRUE);
    } else if (CaptionsWanted(links, *pRef)) {
        const StrCLASS scCaption = EngineAssetRefCLASS::GetCaptionText(*pRef);
        if (!scCaption.IsEmpty()) {
            TextImageCLASS& timCaption = GetCaptionTextImage();
            timCaption.SetText(scCaption);
            timCaption.SetWidth(kulUnwrapped);
            RectCLASS rc = timCaption.GetRect();
            // Half the difference of the edge sums centres the caption. For a caption from 0 to
            // 200 in a band from 20 to 620, (640 - 200) / 2 moves it by 220, to 220 up to 420.
            rc.Offset(PointCLASS(((kRcCaptionBand.Left() + kRcCaptionBand.Right()) - (rc.Left() + rc.Right())) / 2,
                                 ((kRcCaptionBand.Top() + kRcCaptionBand.Bottom()) - (rc.Top() + rc.Bottom())) / 2));
            // The old caption goes first, so the layer holds one at a time.
            m_imlyrCaption.DeleteAll();
            m_imlyrCaption.Insert(&timCaption, rc.GetUpperLeft());
            SyncLayer(&m_imlyrCaption, ulCAPTION_Z);
        }
    }
    // A still is drawn once and returns before the completion hook, as it never plays to an end.
    if (bStill) {
        pMedia->Invalidate();
        pMedia->Idle(MilliSecCLASS(0));
        return;
    }
    (void)pPlayAsset->SetCompletionHook();
    // A restored movie starts at once, since its pending mark was left off above.
    if (rcMedia.IsEmpty() || links.IsRestoring())
        pMedia->Start(TRUE);
}
