/*
 * Runs the camera: it shows the viewfinder with the number of photos left, and turns a click into
 * a photo, a sound and triggers. The number taken lives in the game state and the asset ids in the
 * context, so both outlast a single tool. On a click the sound is chosen first, then the photo is
 * tried and counted, and last the things inside the viewfinder get their chance to react. A camera
 * that is not enabled still starts and holds its viewfinder, but draws nothing and ignores clicks.
 */
#include "engine/screens/EngineSelCameraInvCLASS.h"

#include "engine/app/EngineGameStateCLASS.h"
#include "engine/app/AssetVolumeCLASS.h"
#include "engine/interact/EngineCharViewCLASS.h"
#include "engine/kernel/EngineContextCLASS.h"
#include "engine/kernel/EngineControllerCLASS.h"
#include "engine/kernel/EngineHotAreaCLASS.h"
#include "engine/kernel/EngineMediaPlayerCLASS.h"
#include "engine/kernel/MessageListCLASS.h"
#include "engine/present/EngineAssetRefCLASS.h"
#include "engine/present/EnginePlayAssetCLASS.h"
#include "engine/present/EngineViewCLASS.h"
#include "engine/screens/EngineToolSupport.h"
#include "gamedata/SLAssetRefCLASS.h"
#include "gamedata/SLEventKindCLASS.h"
#include "gamedata/SLEventParamsCLASS.h"
#include "gamedata/SLGameDataCLASS.h"
#include "gamedata/SLPhotoCLASS.h"
#include "lib/core/AssertFailed.h"
#include "lib/core/AssetFormatCLASS.h"
#include "lib/display/MediaCLASS.h"
#include "lib/imaging/FontCLASS.h"
#include "lib/imaging/RgbColorCLASS.h"
#include "lib/platform/RegionCLASS.h"

namespace {

// The camera's asset ids ("RegCameraAss"), for as long as the context
// lives.
struct CameraAssets {
    QuorID idViewfinder = 0;
    QuorID idShutter = 0;
    QuorID idEmpty = 0;
};

CameraAssets& Assets(EngineContextCLASS& context)
{
    return context.States().Get<CameraAssets>();
}

// The movie frame a photo is taken of.
constexpr LONG lFRAME_WIDTH = 600;
constexpr LONG lFRAME_HEIGHT = 240;

// Each photo records this number; it is 0 when the context has no asset volume.
BYTE DiscInDrive(EngineContextCLASS& context)
{
    AssetVolumeCLASS* pVolume = context.AssetVolume();
    return pVolume != nullptr ? BYTE(pVolume->GetDisc()) : 0;
}

// The media plays from its start.
void PlayFromStart(MediaCLASS* pMedia)
{
    if (pMedia == nullptr)
        return;
    // Stopping and rewinding first makes a second quick click play the sound from its beginning
    // again.
    pMedia->Stop();
    pMedia->GoToStart();
    pMedia->Start(TRUE);
}

}  // namespace

const RectCLASS  EngineSelCameraInvCLASS::rcPHOTOS_LEFT_BOX(0, 0, 25, 25);
const PointCLASS EngineSelCameraInvCLASS::ptPHOTOS_LEFT(3, 5);
const RectCLASS  EngineSelCameraInvCLASS::rcSCRIPT_PHOTO(0, 0, 300, 240);

void EngineSelCameraInvCLASS::RegAssets(EngineContextCLASS& context, QuorID idViewfinder, QuorID idShutter,
                                        QuorID idEmpty)
{
    // All three ids are replaced together; a tool already started keeps the assets it took.
    Assets(context) = CameraAssets{idViewfinder, idShutter, idEmpty};
}

QuorID EngineSelCameraInvCLASS::GetViewfinderAssetId(EngineContextCLASS& context)
{
    return Assets(context).idViewfinder;
}

// Without a game state no photo counts as taken, so the film appears full.
ULONG EngineSelCameraInvCLASS::GetPhotosTaken(EngineContextCLASS& context)
{
    const EngineGameStateCLASS* pState = context.GameState();
    return pState != nullptr ? pState->GetPhotosTaken() : 0;
}

void EngineSelCameraInvCLASS::SetPhotosTaken(EngineContextCLASS& context, ULONG ulTaken)
{
    if (EngineGameStateCLASS* pState = context.GameState())
        pState->SetPhotosTaken(ulTaken);
}

// The rectangle slides sideways into the frame with its width kept, and its height is replaced by
// the full 0 to 240. For example, -30 to 570 moves by 30 to 0 to 600, and 100 to 700 moves by -100
// to the same place. Only one side is corrected, so the width must be at most 600 for the result
// to fit.
RectCLASS EngineSelCameraInvCLASS::PhotographedRect(const RectCLASS& rcViewfinder)
{
    LONG lShift = 0;
    if (rcViewfinder.Left() < 0)
        lShift = -rcViewfinder.Left();
    else if (rcViewfinder.Right() > lFRAME_WIDTH)
        lShift = lFRAME_WIDTH - rcViewfinder.Right();
    return RectCLASS(rcViewfinder.Left() + lShift, 0, rcViewfinder.Right() + lShift, lFRAME_HEIGHT);
}

Boolean EngineSelCameraInvCLASS::AddPhoto(EngineContextCLASS& context, SLAssetRefCLASS& asset, const FileSpecCLASS& fsAsset, const RectCLASS& rcPhoto,
                                          ULONG ulTime)
{
    SLGameDataCLASS* pGameData = SLGameDataCLASS::GetCurrent();
    if (pGameData == nullptr)
        return FALSE;
    // The reference holds the new photo while it is handed to the game data.
    tPersistentRef<SLPhotoCLASS> photo(new SLPhotoCLASS(asset, fsAsset, rcPhoto, ulTime, DiscInDrive(context)));
    const Boolean                bAdded = pGameData->AddSLObject(photo.m_pObject);
    Check(bAdded != FALSE, "(((SLEngineAppCLASS *)SLEngineAppCLASS::GetAppPtr())->Game()).GetGameData().AddSLObject(pPhoto)");
    // The result lets TakePhoto report a failed add, and then OnClick does not count the photo.
    return bAdded;
}

EngineSelCameraInvCLASS::EngineSelCameraInvCLASS(EngineContextCLASS& context, Boolean bEnabled)
    : EngineSelCameraBaseCLASS(context), m_bEnabled(bEnabled)
{
    // The tool's area reaches 20 pixels past the viewfinder's clip rectangle on the left and on
    // the right.
    SetRect(RectCLASS(0, 90, 640, 330));
}

// Checks the three cases of PhotographedRect: over the left edge, over the right edge and wholly
// inside, where only the height changes.
Boolean EngineSelCameraInvCLASS::Test()
{
    const RectCLASS rcLeft = PhotographedRect(RectCLASS(-30, 0, 570, 10));
    const RectCLASS rcRight = PhotographedRect(RectCLASS(100, 0, 700, 10));
    const RectCLASS rcInside = PhotographedRect(RectCLASS(50, 0, 550, 10));
    return rcLeft == RectCLASS(0, 0, 600, 240) && rcRight == RectCLASS(0, 0, 600, 240) &&
                   rcInside == RectCLASS(50, 0, 550, 240) && GetToolType() == Type_Camera
               ? TRUE
               : FALSE;
}

void EngineSelCameraInvCLASS::Activate(MessageType0CLASS& msg, MessageListCLASS& list)
{
    // Only an enabled camera switches the timed texts, and Deactivate tests the same flag, so each
    // switch off has its switch on.
    if (m_bEnabled)
        EngineToolSupport::SwitchTimedTexts(Context(), FALSE);
    EngineSelCameraBaseCLASS::Activate(msg, list);
}

void EngineSelCameraInvCLASS::Deactivate(MessageType1CLASS& msg, MessageListCLASS& list)
{
    EngineSelCameraBaseCLASS::Deactivate(msg, list);
    if (m_bEnabled)
        EngineToolSupport::SwitchTimedTexts(Context(), TRUE);
}

void EngineSelCameraInvCLASS::Start(MessageType12CLASS& msg, MessageListCLASS& list)
{
    EngineSelCameraBaseCLASS::Start(msg, list);
    // The base start has already taken the viewfinder; the sounds and the counter are only for an
    // enabled camera.
    if (!m_bEnabled)
        return;
    m_shutter.Take(Context(), Assets(Context()).idShutter, list);
    m_empty.Take(Context(), Assets(Context()).idEmpty, list);
    FontCLASS fnt;
    Check(fnt.Load(FontCLASS::Font_System, FontCLASS::ulDEFAULT_PIXEL_HEIGHT, FALSE, FALSE, 0) != FALSE,
          "fntSystem.Load(FontCLASS::Font_System)");
    m_timPhotosLeft.SetTextColor(RgbColorCLASS::Rgb_Red);
    m_timPhotosLeft.SetBackColor(RgbColorCLASS::Rgb_Black);
    // The subtraction is unsigned, so the number taken must not exceed the film. OnClick keeps to
    // this by counting only below the limit.
    const StrCLASS scPhotosLeft = StrCLASS(ULONG(ulPHOTOS_PER_GAME - GetPhotosTaken(Context())));
    Check(m_timPhotosLeft.Load(scPhotosLeft, fnt) != FALSE, "m_timPhotosLeft.Load(scPhotosLeft)");
    (void)m_bimBox.LoadColor(RgbColorCLASS::Rgb_Blue, rcPHOTOS_LEFT_BOX);
}

void EngineSelCameraInvCLASS::Stop(MessageType13CLASS& msg, MessageListCLASS& list)
{
    // The sounds are dropped without asking whether the camera is enabled, although only an
    // enabled one took them.
    EngineSelCameraBaseCLASS::Stop(msg, list);
    m_shutter.Drop(list);
    m_empty.Drop(list);
}

void EngineSelCameraInvCLASS::Draw(MessageType11CLASS& msg, MessageListCLASS& list)
{
    if (!m_bEnabled)
        return;
    // The base comes first because it makes the still the sprite's frame; the counter is then
    // painted into that still before the graphics show it.
    EngineSelCameraBaseCLASS::Draw(msg, list);
    const Boolean bShow = msg.GetWord() != 0 ? TRUE : FALSE;
    if (bShow)
        DrawPhotosLeft();
    // Without graphics only the shown flag is kept up to date.
    if (EngineGraphicsCLASS* pGraphics = Graphics())
        pGraphics->ShowCameraView(this, bShow);
    else
        SetShown(bShow);
}

// Paints the counter into the viewfinder still itself, so it follows the mouse with the picture.
// It runs at each show and after each counted photo.
void EngineSelCameraInvCLASS::DrawPhotosLeft()
{
    BitImageCLASS* pbimMask = GetViewfinderImage();
    if (pbimMask == nullptr)
        return;
    // The box moves by the text's offset and covers 3, 5 to 28, 30. It is drawn before the text to
    // cover the old digits, which would otherwise show behind the new ones.
    RectCLASS rcBox(rcPHOTOS_LEFT_BOX);
    rcBox.Offset(ptPHOTOS_LEFT);
    (void)m_bimBox.Draw(pbimMask->GetBitSurface(), m_bimBox.GetRect(), rcBox, ClipCLASS());
    m_timPhotosLeft.SetText(StrCLASS(ULONG(ulPHOTOS_PER_GAME - GetPhotosTaken(Context()))));
    const RectCLASS rcText = m_timPhotosLeft.GetRect();
    // The destination takes its size from the text, so the digits are drawn unscaled however many
    // there are.
    const RectCLASS rcDest(ptPHOTOS_LEFT.X(), ptPHOTOS_LEFT.Y(), ptPHOTOS_LEFT.X() + LONG(rcText.GetWidth()),
                           ptPHOTOS_LEFT.Y() + LONG(rcText.GetHeight()));
    Check(m_timPhotosLeft.Draw(pbimMask->GetBitSurface(), rcText, rcDest, ClipCLASS()) != FALSE,
          "m_timPhotosLeft.Draw(pbimMask->GetBitSurface(), m_timPhotosLeft.GetRect(),rcDest)");
    // The drawing went straight to the surface, so the image has to be told that it changed.
    pbimMask->Invalidate();
}

// Reads the count before OnClick raises it. The last photo on the film therefore still gets the
// shutter, and only the click after it gets the empty sound. The other sound is stopped so that
// the two don't overlap.
void EngineSelCameraInvCLASS::PlayShutter()
{
    MediaCLASS* pShutter = m_shutter.GetMedia();
    MediaCLASS* pEmpty = m_empty.GetMedia();
    if (GetPhotosTaken(Context()) >= ulPHOTOS_PER_GAME) {
        if (pShutter != nullptr)
            pShutter->Stop();
        PlayFromStart(pEmpty);
    } else {
        if (pEmpty != nullptr)
            pEmpty->Stop();
        PlayFromStart(pShutter);
    }
}

RectCLASS EngineSelCameraInvCLASS::m_ViewfinderRect()
{
    EngineGraphicsCLASS* pGraphics = Graphics();
    // In the layer the sprite has its place on the view, so that rectangle is preferred; outside
    // the layer only the sprite's own is left.
    if (pGraphics != nullptr && pGraphics->ToolViewLayer().Contains(&GetViewfinder()))
        return pGraphics->ToolViewLayer().GetRect(&GetViewfinder());
    return GetViewfinder().GetRect();
}

// Finds the media on view, then stores its asset, its time and the part under the viewfinder.
// FALSE means that no photo was added, and each missing piece ends the search that way.
Boolean EngineSelCameraInvCLASS::TakePhoto()
{
    EngineControllerCLASS* pController = Context().Controller();
    if (pController == nullptr)
        return FALSE;
    // The first shown, running play asset with a picture, else the view's
    // movie.
    MediaCLASS* pMedia = nullptr;
    QuorID      idAsset = 0;
    qfEach(pController->GetList(Kind_PlayAsset), [&](EngineElementCLASS* pPlay) {
        auto* pPlayer = dynamic_cast<EngineMediaPlayerCLASS*>(pPlay);
        if (pPlayer == nullptr || !pPlay->IsShown() || pPlay->IsSuspended())
            return FALSE;
        MediaCLASS* pPlayMedia = pPlayer->GetPlayMedia();
        // Media with an empty rectangle has no picture to photograph, so the search goes on to the
        // next play asset.
        if (pPlayMedia == nullptr || pPlayMedia->GetRect().IsEmpty())
            return FALSE;
        pMedia = pPlayMedia;
        idAsset = pPlayer->GetAssetRefID();
        // TRUE ends the walk, so the first match is the one photographed.
        return TRUE;
    });
    // No play asset qualified, so the movie of the first view is taken, with its id from the same
    // object so that media and asset belong together.
    if (pMedia == nullptr) {
        auto*           pView = dynamic_cast<EngineViewCLASS*>(pController->GetFirstOfKind(Kind_View));
        ViewMovieCLASS* pMovie = pView != nullptr ? pView->GetAssetRef() : nullptr;
        pMedia = pMovie != nullptr ? pMovie->GetMedia() : nullptr;
        idAsset = pMovie != nullptr ? pMovie->GetAssetId() : 0;
    }
    if (pMedia == nullptr)
        return FALSE;
    const MediaTimeCLASS            mtNow = pMedia->GetTime();
    tPersistentRef<SLAssetRefCLASS> asset(
        FindSLObject<SLAssetRefCLASS>(kSLAssetRefClass, idAsset, SLGameDataCLASS::GetCurrent()));
    if (asset.m_pObject == nullptr)
        return FALSE;
    return AddPhoto(Context(), *asset.m_pObject, EngineAssetRefCLASS::FindAssetFile(Context(), asset.m_pObject, nullptr, nullptr),
                    PhotographedRect(m_ViewfinderRect()), mtNow.GetValue());
}

void EngineSelCameraInvCLASS::OnClick(LButtonDownMessageCLASS& msg, MessageListCLASS& list)
{
    if (!m_bEnabled)
        return;
    // The sound must come before the count is raised, or the last photo would play the empty
    // sound.
    PlayShutter();
    const ULONG ulTaken = GetPhotosTaken(Context());
    // A click that photographs nothing keeps the film.
    if (ulTaken < ulPHOTOS_PER_GAME && TakePhoto()) {
        // Raised only after the photo was added, and redrawn at once because no show need follow a
        // click.
        SetPhotosTaken(Context(), ulTaken + 1);
        DrawPhotosLeft();
    }
    // These steps run even when the film is used up or the photo failed: pointing the camera at
    // something still counts as a click on it.
    m_FireFirstInViewfinder(Kind_CharView, msg, list);
    m_FireFirstInViewfinder(Kind_Explorable, msg, list);
    m_StartCharacterClip(list);
}

// Offers the click to the elements of one kind in list order until one responds. To be asked, an
// element needs game data and a hot rectangle that overlaps the viewfinder; the mouse position is
// not compared here.
void EngineSelCameraInvCLASS::m_FireFirstInViewfinder(LONG lKind, LButtonDownMessageCLASS& msg,
                                                      MessageListCLASS& list)
{
    EngineControllerCLASS* pController = Context().Controller();
    if (pController == nullptr)
        return;
    const RectCLASS    rcViewfinder = m_ViewfinderRect();
    SLEventParamsCLASS params;
    (void)msg.GetEventParams(params);
    EngineControllerCLASS::ElementList elements(pController->GetList(lKind));
    qfEach(elements, [&](EngineElementCLASS* pElement) {
        auto*     pObject = dynamic_cast<EngineObjectCLASS*>(pElement);
        RectCLASS rcHot;
        if (pObject == nullptr || pObject->GetGameData() == nullptr || !qfHotRect(pObject, rcHot))
            return FALSE;
        if (!rcHot.Intersect(rcViewfinder))
            return FALSE;
        // A response is recognised by the message list growing. An element whose triggers post
        // nothing does not end the walk, so the next one overlapping the viewfinder is tried.
        const ULONG ulBefore = list.GetCount();
        pObject->FireTriggers(list, params, SLEventKindCLASS::Event_MouseClick);
        return list.GetCount() != ulBefore ? TRUE : FALSE;
    });
}

// Starts at most one clip per click, for the first character view that has one not yet playing.
// The viewfinder's position plays no part in the choice.
void EngineSelCameraInvCLASS::m_StartCharacterClip(MessageListCLASS& list)
{
    EngineControllerCLASS* pController = Context().Controller();
    if (pController == nullptr)
        return;
    EngineControllerCLASS::ElementList views(pController->GetList(Kind_CharView));
    qfEach(views, [&](EngineElementCLASS* pElement) {
        auto* pView = dynamic_cast<EngineCharViewCLASS*>(pElement);
        if (pView == nullptr || pView->GetGameData() == nullptr)
            return FALSE;
        SLAssetRefCLASS* pClip = pView->GetClip(2);
        // A clip that is already playing is not started twice; the walk moves on to the next view.
        if (pClip == nullptr || pController->FindPlayAsset(pClip->getID()) != nullptr)
            return FALSE;
        // The new element passes to the message list and is not kept here.
        list.PostObjectMessage(new EnginePlayAssetCLASS(Context(), nullptr, pClip, FALSE, TRUE, nullptr));
        return TRUE;
    });
}
