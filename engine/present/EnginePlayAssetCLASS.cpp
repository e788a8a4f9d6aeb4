// The play asset: one clip played once through an engine asset reference,
// taking its turn in the letterbox.
#include "engine/present/EnginePlayAssetCLASS.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <unordered_map>

#include "engine/kernel/EngineContextCLASS.h"
#include "engine/present/EnginePlayAssetLinksCLASS.h"
#include "engine/kernel/EngineControllerCLASS.h"
#include "engine/kernel/MessageBlocking.h"
#include "engine/kernel/MessageListCLASS.h"
#include "engine/present/EngineAssetRefCLASS.h"
#include "engine/present/EngineGraphicsCLASS.h"
#include "engine/present/EngineViewCLASS.h"
#include "engine/app/EnginePrefCLASS.h"
#include "gamedata/GameDataClassIDs.h"
#include "gamedata/SLGameDataCLASS.h"
#include "lib/core/AssertFailed.h"
#include "lib/core/AssetFormatCLASS.h"
#include "lib/core/BalanceCLASS.h"
#include "lib/core/MediaTimeCLASS.h"
#include "lib/display/MediaCLASS.h"
#include "lib/media/QtCLASS.h"
#include "lib/platform/TimerCLASS.h"

namespace {

// The screen a centred picture is centred in, and the view's inner area
// whose size a clip has when it fills the view area.
const RectCLASS kRcScreen(0, 0, 640, 480);
// A clip of exactly this size counts as filling the view, and GetScreenRect then answers
// kRcViewArea in place of its own rectangle.
constexpr ULONG kulViewWidth = 600;
constexpr ULONG kulViewHeight = 240;
const RectCLASS kRcViewArea(0, 90, 640, 330);
// The kind the suspended media-done rule looks for; no element has it.
constexpr LONG klUnusedKind = 25;
// The 3D sound: full volume nearer than 3 units, 90 up to 5, then 5 less
// per unit up to 21 and 5 beyond; the balance is only set above volume 10.
constexpr double kdNear = 3.0;
constexpr double kdClose = 5.0;
constexpr double kdFar = 21.0;
constexpr LONG   klNearVolume = 100;
constexpr LONG   klCloseVolume = 90;
constexpr LONG   klStepStart = 85;
constexpr LONG   klStepVolume = 5;
constexpr LONG   klFarVolume = 5;
constexpr LONG   klBalanceFloor = 10;
// Scales the computed pan, so a sound fully to one side gets a balance of 85 or -85, not 100.
constexpr LONG   klBalancePercent = 85;

// The play assets by the token their movies' call-backs carry, so that a
// call-back for one released since finds nothing.
std::unordered_map<ULONG, EnginePlayAssetCLASS*>& LiveTokens()
{
    static std::unordered_map<ULONG, EnginePlayAssetCLASS*> s_tokens;
    return s_tokens;
}

ULONG NextToken()
{
    // Counting up from 1 gives a later play asset a different token from a released one, until the
    // counter wraps.
    static ULONG s_ulLast = 0;
    return ++s_ulLast;
}

// The completion procedure that SetCompletionHook gives the media. It ends nothing itself: it
// looks the token up and leaves the finished clip with the links' queue.
void MovieDone(ULONG ulToken)
{
    auto it = LiveTokens().find(ulToken);
    if (it != LiveTokens().end())
        it->second->Links().QueuePlayAssetDone(it->second);
}

// These two formats make a clip a movie, and with that able to hold the view, suspend its objects
// and block messages.
Boolean IsMovieFormatCode(ULONG ulFormat)
{
    return ulFormat == AssetFormatCLASS::AForm_QtFlic || ulFormat == AssetFormatCLASS::AForm_QtMovie;
}

// Null stands for a missing reference, missing media and media not loaded alike, so callers test
// one pointer.
MediaCLASS* OpenMedia(EngineAssetRefCLASS* pRef)
{
    MediaCLASS* pMedia = pRef != nullptr ? pRef->GetMedia() : nullptr;
    return pMedia != nullptr && pMedia->IsLoaded() ? pMedia : nullptr;
}

// Blocks or frees message types by element kind: draws of play assets, and whatever would bring on
// a view. A kept selection also holds back the activation and start of further play assets.
// Blocking and freeing need the same bKeepSelection, or the two extra blocks would stay behind.
void SetBlocks(Boolean bBlock, Boolean bKeepSelection)
{
    if (bKeepSelection) {
        SetMessageTypeBlocked(MsgType_Activate, Kind_PlayAsset, bBlock);
        SetMessageTypeBlocked(MsgType_Start, Kind_PlayAsset, bBlock);
    }
    SetMessageTypeBlocked(MsgType_Draw, Kind_PlayAsset, bBlock);
    SetMessageTypeBlocked(MsgType_Activate, Kind_View, bBlock);
    SetMessageTypeBlocked(MsgType_Start, Kind_View, bBlock);
    SetMessageTypeBlocked(MsgType_Draw, Kind_View, bBlock);
}

}  // namespace

// The one-shot timer of a kept selection; its call-back only leaves
// messages for the next frame.
class EnginePlayAssetCLASS::KeepTimerCLASS final : public TimerCLASS {
public:
    explicit KeepTimerCLASS(EnginePlayAssetCLASS& owner)
        : TimerCLASS(MilliSecCLASS(ulKEEP_SELECTION_MS), FALSE),
          m_owner(owner)
    {
    }
    void OnTimer(DWORD /*dwUserData*/) override { m_owner.m_KeepSelectionEnded(); }

private:
    // The owner holds the timer in m_pKeepTimer and resets it in its destructor, which keeps this
    // reference valid for the timer's life.
    EnginePlayAssetCLASS& m_owner;
};

// A position equal to this mark asks for a centred picture; UpdateSound replaces it with the real
// corner.
const PointCLASS EnginePlayAssetCLASS::ptCENTRE_MARK(-1, -1);

tContextUse<PlayAssetLinksCLASS> EnginePlayAssetCLASS::InstallLinks(EngineContextCLASS&  context,
                                                                    PlayAssetLinksCLASS* pLinks)
{
    return context.States().Use<PlayAssetLinksCLASS>(pLinks);
}

// Links installed in the context take precedence over the engine's own, which serve as the
// default.
PlayAssetLinksCLASS& EnginePlayAssetCLASS::LinksOf(const EngineContextCLASS& context)
{
    if (PlayAssetLinksCLASS* pInstalled = context.States().Find<PlayAssetLinksCLASS>())
        return *pInstalled;
    // They ask the context afresh at each call: one serves all its play assets.
    return context.States().Get<EnginePlayAssetLinksCLASS>();
}

EnginePlayAssetCLASS::EnginePlayAssetCLASS(EngineContextCLASS& context, EngineElementCLASS* pOwner,
                                           SLAssetRefCLASS* pAsset, Boolean bLoop, Boolean bSkippable,
                                           const PointCLASS* pPosition)
    : EngineElementCLASS(context),
      m_pOwner(pOwner),
      m_ulFormat(pAsset != nullptr ? pAsset->GetAssetFormat() : ULONG(AssetFormatCLASS::AForm_Unknown)),
      m_bSkippable(bSkippable),
      m_bLoop(bLoop),
      m_ulToken(NextToken())
{
    // Kind and serial are copied while the owner is surely alive, because m_IsOwnerLive later has
    // to judge the pointer without trusting it.
    if (pOwner != nullptr) {
        m_lOwnerKind = pOwner->GetKind();
        m_ullOwnerSerial = pOwner->GetSerial();
    }
    if (pAsset != nullptr) {
        pAsset->addRef();
        m_asset = pAsset;
    }
    // A clip without a position plays in the letterbox. That choice decides later whether it
    // suspends the view, blocks messages and gets 3D sound.
    if (pPosition != nullptr) {
        m_bPositioned = TRUE;
        m_ptPosition = *pPosition;
    }
    LiveTokens()[m_ulToken] = this;
}

EnginePlayAssetCLASS::~EnginePlayAssetCLASS()
{
    // The token goes first, so a completion call during the rest of the destruction finds no
    // entry.
    LiveTokens().erase(m_ulToken);
    m_pKeepTimer.reset();
    if (m_pAssetRef != nullptr)
        m_pAssetRef->Release();
}

QuorID EnginePlayAssetCLASS::GetAssetRefID() const
{
    return m_asset.m_pObject != nullptr ? m_asset->getID() : 0;
}

Boolean EnginePlayAssetCLASS::IsMovieFormat() const
{
    // The live reference's format counts once there is one; until Start the format noted at
    // construction stands in for it.
    return IsMovieFormatCode(m_pAssetRef != nullptr ? m_pAssetRef->GetAssetFormat() : m_ulFormat);
}

Boolean EnginePlayAssetCLASS::IsKeepSelection() const
{
    return m_asset.m_pObject != nullptr && m_asset->GetPlaybackOption3() != 0;
}

MediaCLASS* EnginePlayAssetCLASS::GetPlayMedia()
{
    return m_pAssetRef != nullptr ? m_pAssetRef->GetMedia() : nullptr;
}

Boolean EnginePlayAssetCLASS::IsPlaying() const
{
    MediaCLASS* pMedia = m_pAssetRef != nullptr ? m_pAssetRef->GetMedia() : nullptr;
    return pMedia != nullptr && pMedia->IsPlaying();
}

void EnginePlayAssetCLASS::Update()
{
    if (m_pAssetRef != nullptr)
        m_pAssetRef->Update();
}

// The order of the tests matters: the owner's serial is read after Contains has found its address
// among the live elements, since a released owner must not be dereferenced.
Boolean EnginePlayAssetCLASS::m_IsOwnerLive() const
{
    if (m_pOwner == nullptr || m_lOwnerKind == lNO_OWNER)
        return FALSE;
    EngineControllerCLASS* pController = Links().GetController();
    // Contains only compares the address; the serial tells the owner from
    // an element made later at its address.
    return pController != nullptr && pController->Contains(m_pOwner) && m_pOwner->GetSerial() == m_ullOwnerSerial;
}

// The common end of a play: this element's deactivation, then a done message to the owner if it
// still lives. A clip without an owner ends silently.
void EnginePlayAssetCLASS::m_PostDone(MessageListCLASS& list)
{
    list.PostType1Message(this);
    if (m_IsOwnerLive())
        list.PostType15Message(m_pOwner);
}

void EnginePlayAssetCLASS::Activate(MessageType0CLASS& msg, MessageListCLASS& list)
{
    EngineElementCLASS::Activate(msg, list);
    // A movie in the letterbox takes the view over at once, before its first picture: the head
    // credit ends and the view's objects are suspended. Positioned clips and other formats leave
    // the view running.
    if (!m_bPositioned && IsMovieFormat()) {
        Links().EndHeadCredit(list);
        if (EngineControllerCLASS* pController = Links().GetController())
            SuspendViewObjects(*pController, TRUE, list);
        // While held, the clip counts as pending in IsMoviePlayAssetPending even after its start,
        // and IdleMedia passes it over; Draw ends the hold.
        if (!IsKeepSelection())
            m_bHeld = TRUE;
    }
    list.PostType17Message(1, Links().GetCursorPosInView(), nullptr);
    // Draw needs the media that Start provides; without it, Draw ends the play instead of showing
    // anything.
    list.PostType11Message(1, this);
}

void EnginePlayAssetCLASS::Start(MessageType12CLASS& msg, MessageListCLASS& list)
{
    EngineElementCLASS::Start(msg, list);
    // A repeated start keeps the reference it has, so no second count is taken; without an asset
    // there is nothing to play.
    if (m_pAssetRef != nullptr || m_asset.m_pObject == nullptr)
        return;
    // The live reference of the asset plays once more; else a new one,
    // whose first reference goes to the controller once it is registered.
    EngineControllerCLASS* pController = Links().GetController();
    auto*                  pRef = pController != nullptr
                                      ? dynamic_cast<EngineAssetRefCLASS*>(pController->FindAssetRef(m_asset->getID()))
                                      : nullptr;
    if (pRef != nullptr) {
        pRef->AddPlay();
    } else {
        EngineGraphicsCLASS* pGraphics = Links().GetGraphics();
        // A letterbox clip draws into the letterbox's image; a positioned one gets no destination
        // here.
        BitImageCLASS*       pDest = m_bPositioned || pGraphics == nullptr ? nullptr : &pGraphics->LetterBox().GetBitImageVP();
        pRef = new EngineAssetRefCLASS(Context(), m_asset.m_pObject, pDest);
    }
    // This count belongs to the play asset, apart from the one the controller gets, and is given
    // back in Stop or, failing that, in the destructor.
    pRef->AddRef();
    m_pAssetRef = pRef;
    list.PostType12Message(pRef);
    list.PostObjectMessage(pRef);
}

void EnginePlayAssetCLASS::Draw(MessageType11CLASS& msg, MessageListCLASS& list)
{
    EngineGraphicsCLASS* pGraphics = Links().GetGraphics();
    // Word 0 just hides the clip; media, blocks and timer stay as they are.
    if (msg.GetWord() == 0) {
        if (pGraphics != nullptr)
            pGraphics->ShowPlayAsset(this, FALSE);
        return;
    }
    MediaCLASS* pMedia = OpenMedia(m_pAssetRef);
    // Media that did not load ends the play at once, so the owner is told and does not wait for a
    // clip that cannot finish.
    if (pMedia == nullptr) {
        m_PostDone(list);
        return;
    }
    // The view under it no longer comes on with its transition.
    EngineControllerCLASS* pController = Links().GetController();
    EngineElementCLASS*    pCurrent = pController != nullptr ? pController->GetFirstOfKind(Kind_View) : nullptr;
    if (auto* pView = dynamic_cast<EngineViewCLASS*>(pCurrent))
        pView->SetDrawFlag(FALSE);
    // The loop setting is written in both cases, because a reference found in the controller may
    // still carry that of an earlier play.
    if (m_bLoop)
        pMedia->SetLoopForever();
    else
        pMedia->ClearLoop();
    // Volume and balance are set before the clip is shown. The forced call also silences a placed
    // sound that has no listener position.
    UpdateSound(TRUE);
    // Its turn has come: it no longer waits in front of the view.
    m_bHeld = FALSE;
    if (pGraphics != nullptr)
        pGraphics->ShowPlayAsset(this, TRUE);
    // SetBlocking ignores clips that are not movies, so a still in the letterbox blocks nothing.
    if (!m_bPositioned)
        SetBlocking(TRUE);
    if (IsKeepSelection()) {
        m_pKeepTimer = std::make_unique<KeepTimerCLASS>(*this);
        if (!m_pKeepTimer->Start())
            m_pKeepTimer.reset();
    }
}

// Runs inside the timer's call-back, so it changes no state of the element: it fills a list of its
// own and passes that to the links.
void EnginePlayAssetCLASS::m_KeepSelectionEnded()
{
    // The still is hidden and ends as a finished clip does; its owner is
    // told, as it would be at the end of a movie.
    auto pMessages = std::make_unique<OwningMessageListCLASS>();
    pMessages->PostType11Message(0, this);
    m_PostDone(*pMessages);
    Links().QueueMessages(std::move(pMessages));
}

void EnginePlayAssetCLASS::SetBlocking(Boolean bBlock)
{
    // m_bBlocking remembers whether this clip set the blocks. A repeated call does nothing, and
    // Deactivate frees no blocks on behalf of a clip that set none.
    if (bBlock == m_bBlocking || !IsMovieFormat())
        return;
    SetBlocks(bBlock, IsKeepSelection());
    m_bBlocking = bBlock;
}

// The done message for this clip. A looping clip ignores it and plays on; another posts its own
// end and tells its owner.
void EnginePlayAssetCLASS::OnTick(MessageType15CLASS& /*msg*/, MessageListCLASS& list)
{
    EngineControllerCLASS* pController = Links().GetController();
    if (IsSuspended() && pController != nullptr && pController->GetList(klUnusedKind).GetCount() != 0)
        return;
    if (m_bLoop)
        return;
    m_PostDone(list);
}

// Releases the moving hot spots, which belong to the running clip, and drops the events the links
// still keep for its media.
void EnginePlayAssetCLASS::m_ClearHotSpots(MessageListCLASS& list)
{
    if (EngineControllerCLASS* pController = Links().GetController()) {
        EngineControllerCLASS::ElementList hotSpots(pController->GetList(Kind_MovingHotSpot));
        qfEach(hotSpots, [&](EngineElementCLASS* pHotSpot) {
            list.PostType1Message(pHotSpot);
            return FALSE;
        });
    }
    Links().DropHotSpotEvents(GetPlayMedia());
}

void EnginePlayAssetCLASS::Deactivate(MessageType1CLASS& msg, MessageListCLASS& list)
{
    // The clip's own blocks must go before the test for blocked view draws below; otherwise they
    // would look like another clip's and the view would stay suspended.
    SetBlocking(FALSE);
    EngineElementCLASS::Deactivate(msg, list);
    m_pKeepTimer.reset();
    EngineControllerCLASS* pController = Links().GetController();
    EngineGraphicsCLASS*   pGraphics = Links().GetGraphics();
    if (m_asset.m_pObject != nullptr) {
        RestoreFullView();
        const Boolean bMovie = IsMovieFormat();
        const Boolean bOpen = OpenMedia(m_pAssetRef) != nullptr;
        // The view gets its turn back when a letterbox movie ends, no other movie is pending and
        // nothing blocks the view's draw. With a second movie waiting, the objects stay suspended
        // for it.
        const Boolean bTurnOver = !IsMessageTypeBlocked(MsgType_Draw, Kind_View) && pController != nullptr &&
                                  !IsMoviePlayAssetPending(*pController) && bMovie && !m_bPositioned;
        // A movie whose media is not open resumes the objects in any case, as its activation may
        // have suspended them.
        if (pController != nullptr && (bTurnOver || (!bOpen && bMovie)))
            SuspendViewObjects(*pController, FALSE, list);
    }
    if (m_pAssetRef != nullptr) {
        // Cached media that is still playing is left running; Stop makes the same exception.
        if (!(m_pAssetRef->IsMediaCached() && m_pAssetRef->IsPlaying()))
            StopMedia(FALSE);
        if (m_pAssetRef->GetMedia() != nullptr && pGraphics != nullptr)
            pGraphics->ShowPlayAsset(this, FALSE);
    }
    m_ClearHotSpots(list);
    list.PostType17Message(1, Links().GetCursorPosInView(), nullptr);
    EnginePrefCLASS* pPrefs = Links().GetPrefs();
    // The caption band is cleared here because the captions would otherwise outlast their clip.
    if (pPrefs != nullptr && pPrefs->GetClosedCaptioning() && pGraphics != nullptr)
        pGraphics->LetterBox().ClearCaptionBand();
    if (EngineElementCLASS* pGSIcon = pController != nullptr ? pController->GetFirstOfKind(Kind_GSIcon) : nullptr)
        list.AddNewMessageType23(0, pGSIcon, 0);
}

void EnginePlayAssetCLASS::Stop(MessageType13CLASS& msg, MessageListCLASS& list)
{
    EngineElementCLASS::Stop(msg, list);
    m_pKeepTimer.reset();
    if (m_pAssetRef == nullptr)
        return;
    if (!(m_pAssetRef->IsMediaCached() && m_pAssetRef->IsPlaying()))
        StopMedia(FALSE);
    // The asset reference gets its own deactivation and stop through the list, while this
    // element's count is given back directly below.
    list.PostType1Message(m_pAssetRef);
    list.PostType13Message(m_pAssetRef);
    EngineAssetRefCLASS* pRef = m_pAssetRef;
    // Cleared before the release, so that code reached from Release finds no reference here and
    // the destructor does not release it a second time.
    m_pAssetRef = nullptr;
    pRef->Release();
}

void EnginePlayAssetCLASS::StopMedia(Boolean bRewind)
{
    MediaCLASS* pMedia = OpenMedia(m_pAssetRef);
    if (pMedia == nullptr)
        return;
    // Despite the parameter's name, the clip is sent to its end, not its beginning, before it
    // stops.
    if (bRewind)
        pMedia->GoToEnd();
    pMedia->Stop();
    // A kept selection leaves its media active.
    if (!IsKeepSelection())
        pMedia->SetActive(FALSE);
    // From here on Suspend does not restart the clip and IdleMedia gives it no more time.
    m_bStopped = TRUE;
}

void EnginePlayAssetCLASS::OnRightClick(RButtonDownMessageCLASS& /*msg*/, MessageListCLASS& list)
{
    EnginePrefCLASS* pPrefs = Links().GetPrefs();
    // Skipping takes both the user's preference and the clip's own permission; otherwise the click
    // has no effect.
    if (pPrefs == nullptr || !pPrefs->GetSkipClips() || !m_bSkippable)
        return;
    RestoreFullView();
    StopMedia(TRUE);
    m_ClearHotSpots(list);
    // A skipped clip ends like a finished one, so its owner goes on as usual.
    m_PostDone(list);
}

void EnginePlayAssetCLASS::Suspend(MessageType16CLASS& msg, MessageListCLASS& list)
{
    EngineElementCLASS::Suspend(msg, list);
    MediaCLASS* pMedia = OpenMedia(m_pAssetRef);
    // A clip that was stopped must not come back to life when the suspension ends, and one with a
    // pending start is left to StartPendingMedia.
    if (!IsStarted() || !IsShown() || pMedia == nullptr || m_bStopped || m_bStartPending)
        return;
    if (msg.GetWord() != 0) {
        pMedia->Stop();
        return;
    }
    pMedia->Start(TRUE);
    // A resumed movie is marked for redrawing and given time at once, without waiting for the next
    // idle pass.
    if (IsMovieFormat()) {
        pMedia->Invalidate();
        pMedia->Idle(MilliSecCLASS(0));
    }
}

void EnginePlayAssetCLASS::RestoreFullView()
{
    PlayAssetLinksCLASS& links = Links();
    // Acts in state 'F' and leaves state 'a' behind, so a second call, as from Deactivate after a
    // right click, does nothing.
    if (links.GetViewState() != 'F')
        return;
    MediaCLASS*          pMedia = OpenMedia(m_pAssetRef);
    EngineGraphicsCLASS* pGraphics = links.GetGraphics();
    // Only media as wide as the letterbox is moved back into it; media of another width keeps its
    // destination and place. The state changes either way.
    if (pMedia != nullptr && pGraphics != nullptr &&
        pMedia->GetRect().GetWidth() == EngineLetterBoxCLASS::rcLETTERBOX.GetWidth()) {
        Check(pMedia->SetDestination(pGraphics->LetterBox().GetBitImageVP()) != FALSE,
              "pMedia->SetDestination(m_bvpLetterBox)");
        // The rectangle now counts from the corner of the letterbox image, so it has to start at
        // the origin.
        RectCLASS rc = pMedia->GetRect();
        rc.MoveToOrigin();
        (void)pMedia->SetRect(rc);
        pMedia->Invalidate();
        pMedia->Idle(MilliSecCLASS(0));
    }
    links.SetViewState('a');
}

void EnginePlayAssetCLASS::FinishLoop(Boolean bQuiet)
{
    if (m_pAssetRef != nullptr)
        m_pAssetRef->FinishMovie(bQuiet);
    // Stops IdleMedia from driving the clip any further; the rest is left to the asset reference.
    m_bFinished = TRUE;
}

void EnginePlayAssetCLASS::UpdateSound(Boolean bForce)
{
    if (!m_bPositioned || m_pAssetRef == nullptr)
        return;
    MediaCLASS* pMedia = m_pAssetRef->GetMedia();
    if (pMedia == nullptr)
        return;
    // Media with an empty rectangle shows no picture, and such a sound is what gets its volume and
    // balance from the position.
    if (pMedia->GetRect().IsEmpty())
        Place3DSound(*pMedia, bForce);
    // Centres the picture on the screen, then shifts it by the view's origin: 200 by 100 goes to
    // (220, 190), and with an origin of (100, 0) to (320, 190). Storing the corner overwrites the
    // mark, so this is not repeated.
    if (m_ptPosition == ptCENTRE_MARK) {
        RectCLASS rc = pMedia->GetRect();
        rc.MoveToOrigin();
        rc.CenterOn(kRcScreen);
        rc.Offset(Links().GetViewOrigin());
        m_ptPosition = rc.GetUpperLeft();
    }
}

// Volume comes from the distance to the listener, balance from the angle between the facing and
// the sound. ptFacing goes in and out: without any neighbouring view point it keeps the direction
// of the previous sound.
Sound3DCLASS EnginePlayAssetCLASS::Compute3DSound(const SoundListenerCLASS& listener, const PointCLASS& ptSound,
                                                  PointCLASS& ptFacing, LONG lPrefVolume)
{
    Sound3DCLASS     result;
    const PointCLASS ptP = listener.ptPosition;
    const double     dX = double(ptSound.X()) - double(ptP.X());
    const double     dY = double(ptSound.Y()) - double(ptP.Y());
    const double     d = std::sqrt((dX * dX) + (dY * dY));
    // A distance of 2.9 gives 100, and 3 to 5 give 90. Beyond that the distance is rounded up: 5.4
    // counts as 6 and gives 85, 12.3 counts as 13 and gives 50, and 21 gives 10.
    if (d < kdNear)
        result.lVolume = klNearVolume;
    else if (d <= kdClose)
        result.lVolume = klCloseVolume;
    else if (d <= kdFar)
        result.lVolume = klStepStart - (klStepVolume * (LONG(std::ceil(d)) - LONG(kdClose) - 1));
    else
        result.lVolume = klFarVolume;
    // Whole numbers: the scaled volume is exact, with no rounding drift.
    result.lVolume = (lPrefVolume * result.lVolume) / 100;
    // Such a quiet sound gets no balance, and the facing stays as it was. With a preference of 50,
    // a distance of 18.5 gives 20, scaled to 10, and ends here.
    if (result.lVolume <= klBalanceFloor)
        return result;
    enum : size_t { Left = 1,
                    Right = 2,
                    Forward = 3 };
    // The forward neighbour gives the facing directly; failing that, the left one and then the
    // right one give it by a quarter turn.
    if (listener.abHasNeighbour[Forward]) {
        const PointCLASS& ptN = listener.aptNeighbour[Forward];
        ptFacing = PointCLASS(ptN.X() - ptP.X(), ptN.Y() - ptP.Y());
    } else if (listener.abHasNeighbour[Left]) {
        const PointCLASS& ptN = listener.aptNeighbour[Left];
        // The vector runs from left to right, as in the branch for the right neighbour, so one
        // quarter turn serves both: listener (0, 0) with left neighbour (-1, 0) gives (1, 0),
        // turned to facing (0, 1).
        const PointCLASS  ptD(ptP.X() - ptN.X(), ptP.Y() - ptN.Y());
        ptFacing = PointCLASS(-ptD.Y(), ptD.X());
    } else if (listener.abHasNeighbour[Right]) {
        const PointCLASS& ptN = listener.aptNeighbour[Right];
        const PointCLASS  ptD(ptN.X() - ptP.X(), ptN.Y() - ptP.Y());
        ptFacing = PointCLASS(-ptD.Y(), ptD.X());
    }
    const double dF1 = ptFacing.X();
    const double dF2 = ptFacing.Y();
    // Without a facing, or with the sound exactly at the listener, there is no angle, and the
    // division below would be by zero. The volume still counts.
    if ((dF1 == 0 && dF2 == 0) || (dX == 0 && dY == 0))
        return result;
    // Rounding can carry the cosine past +-1, whose arc cosine is no number.
    const double dCos = std::clamp(((dX * dF1) + (dY * dF2)) / (d * std::hypot(dF1, dF2)), -1.0, 1.0);
    // The angle in right angles, from 0 straight ahead to 2 straight behind. The pan rises to 100
    // at 1 and falls again: 0.5 and 1.5 both give 50, so front and back sound alike.
    const double dR = 2.0 * std::acos(dCos) / std::numbers::pi;
    // A hair above the truncation keeps a right angle at 100, not 99.
    constexpr double kdEpsilon = 1e-9;
    LONG             lPan = LONG((100.0 * (dR <= 1.0 ? dR : 2.0 - dR)) + kdEpsilon);
    // The cross product tells the side. Facing (0, 1), a sound at (-1, 0) gives 1 and a negative
    // pan, ending at -85; one at (1, 0) gives -1 and ends at 85.
    if ((dF1 * dY) - (dF2 * dX) > 0)
        lPan = -lPan;
    result.bBalance = TRUE;
    result.lBalance = (lPan * klBalancePercent) / 100;
    return result;
}

void EnginePlayAssetCLASS::Place3DSound(MediaCLASS& media, Boolean bForce)
{
    EnginePrefCLASS* pPrefs = Links().GetPrefs();
    // With 3D sound switched off, volume and balance are left as they are.
    if (pPrefs == nullptr || !pPrefs->Get3DSound())
        return;
    SoundListenerCLASS listener;
    // Without a listener position only a forced call silences the sound; a later unforced update
    // leaves the volume as it was.
    if (!Links().GetSoundListener(listener) || !listener.bHasPosition) {
        if (bForce)
            (void)media.SetVolume(VolumeCLASS(0));
        return;
    }
    LONG lPref = 100;
    // The sound's format picks which volume preference scales it; any other format counts as 100.
    switch (m_pAssetRef != nullptr ? m_pAssetRef->GetAssetFormat() : m_ulFormat) {
    case AssetFormatCLASS::AForm_QtAudio: lPref = LONG(pPrefs->GetEffectVolume().Get()); break;
    case AssetFormatCLASS::AForm_QtMusic: lPref = LONG(pPrefs->GetMusicVolume().Get()); break;
    case AssetFormatCLASS::AForm_QtDialog: lPref = LONG(pPrefs->GetDialogVolume().Get()); break;
    default: break;
    }
    // The listener's facing is the graphics' and carries over between
    // sounds; without graphics it starts afresh.
    PointCLASS           ptFacing(0, 0);
    EngineGraphicsCLASS* pGraphics = Links().GetGraphics();
    const Sound3DCLASS   sound =
        Compute3DSound(listener, m_ptPosition, pGraphics != nullptr ? pGraphics->PlayAssets().SoundFacing() : ptFacing, lPref);
    (void)media.SetVolume(VolumeCLASS(sound.lVolume));
    // A result without a balance leaves the media's earlier one in place.
    if (auto* pMovie = dynamic_cast<QtCLASS*>(&media); pMovie != nullptr && sound.bBalance)
        (void)pMovie->SetBalance(BalanceCLASS(sound.lBalance));
}

Boolean EnginePlayAssetCLASS::SetCompletionHook()
{
    MediaCLASS* pMedia = GetPlayMedia();
    if (pMedia == nullptr)
        return FALSE;
    // The media gets the token, not this pointer, so a call after the release of the element does
    // no harm.
    return pMedia->SetCompletionProc(&MovieDone, m_ulToken);
}

void EnginePlayAssetCLASS::SetImagePoint(const PointCLASS& pt)
{
    m_bShowsImage = TRUE;
    m_ptImage = pt;
}

void EnginePlayAssetCLASS::StartPendingMedia()
{
    MediaCLASS* pMedia = OpenMedia(m_pAssetRef);
    // The pending flag survives when the clip is hidden, suspended or not loaded, so a later call
    // can still start it.
    if (!m_bStartPending || !IsShown() || IsSuspended() || pMedia == nullptr)
        return;
    m_bStartPending = FALSE;
    pMedia->Start(TRUE);
    pMedia->Idle(MilliSecCLASS(0));
}

void EnginePlayAssetCLASS::IdleMedia(Boolean bAll)
{
    MediaCLASS* pMedia = OpenMedia(m_pAssetRef);
    if (pMedia == nullptr || IsSuspended() || m_bStartPending || m_bStopped || m_bHeld || m_bFinished ||
        !pMedia->IsPlaying())
        return;
    // Unless bAll is set, time goes only to media without a picture.
    if (!bAll && !pMedia->GetRect().IsEmpty())
        return;
    pMedia->Idle(MilliSecCLASS(0));
}

Boolean EnginePlayAssetCLASS::GetScreenRect(RectCLASS& rc) const
{
    MediaCLASS* pMedia = OpenMedia(m_pAssetRef);
    if (pMedia == nullptr)
        return FALSE;
    rc = pMedia->GetRect();
    // Exactly 600 by 240 becomes (0, 90)-(640, 330), wherever the media itself lies; any other
    // size is answered as it stands.
    if (rc.GetWidth() == kulViewWidth && rc.GetHeight() == kulViewHeight)
        rc = kRcViewArea;
    return !rc.IsEmpty();
}

EnginePlayAssetCLASS* EnginePlayAssetCLASS::FindPlayAsset(EngineControllerCLASS& controller, QuorID idAssetRef)
{
    // The cast also gives null when the controller finds nothing or an element of another class.
    return dynamic_cast<EnginePlayAssetCLASS*>(controller.FindPlayAsset(idAssetRef));
}

Boolean EnginePlayAssetCLASS::IsMoviePlayAssetPending(EngineControllerCLASS& controller)
{
    Boolean bPending = FALSE;
    qfEach(controller.GetList(Kind_PlayAsset), [&](EngineElementCLASS* pElement) {
        auto* pPlay = dynamic_cast<EnginePlayAssetCLASS*>(pElement);
        // Still pending are clips not yet started and started ones that are held; an element
        // without an asset does not count.
        if (pPlay == nullptr || pPlay->GetAsset() == nullptr || (pPlay->IsStarted() && !pPlay->IsHeld()))
            return FALSE;
        // The first pending clip decides, and the walk ends there: if it is not a movie, the
        // answer is FALSE even with a movie behind it.
        bPending = pPlay->IsMovieFormat();
        return TRUE;
    });
    return bPending;
}

// Posts suspension (word 1) or resumption (word 0) to the view and the objects in it. Play assets
// are left out, so the clip that takes the view over keeps running itself.
void EnginePlayAssetCLASS::SuspendViewObjects(EngineControllerCLASS& controller, Boolean bSuspend,
                                              MessageListCLASS& list)
{
    const ULONG ulFlag = bSuspend ? 1 : 0;
    if (EngineElementCLASS* pView = controller.GetFirstOfKind(Kind_View))
        list.PostType16Message(ulFlag, pView);
    for (LONG lKind : {LONG(Kind_CharView), LONG(Kind_Explorable), LONG(Kind_Nav), LONG(Kind_MovingHotSpot)}) {
        qfEach(controller.GetList(lKind), [&](EngineElementCLASS* pElement) {
            list.PostType16Message(ulFlag, pElement);
            return FALSE;
        });
    }
}

void EnginePlayAssetCLASS::SwapMovie(EngineControllerCLASS& controller, QuorID idOld, QuorID idNew,
                                     MessageListCLASS& list)
{
    EnginePlayAssetCLASS*           pOld = FindPlayAsset(controller, idOld);
    tPersistentRef<SLAssetRefCLASS> asset(FindSLObject<SLAssetRefCLASS>(kSLAssetRefClass, idNew));
    // Both clips must be found before anything is made or posted; otherwise the old one plays on
    // untouched.
    if (pOld == nullptr || asset.m_pObject == nullptr)
        return;
    // The new clip has no owner, so its end is reported to nobody; without a position it plays in
    // the letterbox, once, and can be skipped.
    auto* pNew = new EnginePlayAssetCLASS(pOld->Context(), nullptr, asset.m_pObject, FALSE, TRUE, nullptr);
    list.PostObjectMessage(pNew);
    list.PostType1Message(pOld);
    MediaCLASS* pMedia = pOld->GetPlayMedia();
    // Without media of the old clip there is no time to take over, and the new one keeps its own
    // times.
    if (pMedia == nullptr)
        return;
    // The new clip goes on where the old one is, to the old selection's end;
    // the stored asset keeps its own times.
    MediaTimeCLASS mtStart(1000, 0);
    MediaTimeCLASS mtEnd(1000, 0);
    // Of the selection only the end is used, and the duration stands in when there is none or it
    // cannot be read. An old clip at 12000 ms in a selection from 10000 to 20000 makes the new one
    // play from 12000 to 20000.
    if (pMedia->HasSelection()) {
        if (!pMedia->GetSelection(mtStart, mtEnd)) {
            Check(FALSE, "pmdSwapOut->GetSelection(mtBogus,mtEnd)");
            mtEnd = pMedia->GetDuration();
        }
    } else {
        mtEnd = pMedia->GetDuration();
    }
    pNew->SetStart(pMedia->GetTime().GetMilliSeconds().Get());
    pNew->SetEnd(mtEnd.GetMilliSeconds().Get());
}
