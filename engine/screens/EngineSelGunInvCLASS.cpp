/*
 * Fires a shot on each click and, at certain places of the story, follows it with a reaction
 * movie. Start takes the shot's asset and Stop drops it, so PlayShot has a sound only between the
 * two. OnClick settles the reaction first, because that decides whether the shot is waited for,
 * then offers the click to the view and posts the movie last. The gunsight runs on a separate
 * path: OnRollover posts a cursor message to this tool, and UpdateCursor switches the sight by its
 * value.
 */
#include "engine/screens/EngineSelGunInvCLASS.h"

#include <algorithm>
#include <iterator>

#include "engine/app/SLEngineAppCLASS.h"
#include "engine/interact/EngineIconCLASS.h"
#include "engine/kernel/EngineContextCLASS.h"
#include "engine/kernel/EngineControllerCLASS.h"
#include "engine/kernel/MessageListCLASS.h"
#include "engine/present/EnginePlayAssetCLASS.h"
#include "engine/present/EngineViewCLASS.h"
#include "engine/screens/EngineIFacePDA.h"
#include "engine/screens/EngineToolIDs.h"
#include "gamedata/SLAssetRefCLASS.h"
#include "gamedata/SLGameDataCLASS.h"
#include "host/Host.h"
#include "lib/display/MediaCLASS.h"

namespace {

// The shot's asset id ("RegGunAss"), for as long as the context lives.
struct GunAssets {
    QuorID idShot = 0;
};

// The step of the shot's wait on the clock.
constexpr std::uint32_t ulSHOT_WAIT_STEP_MS = 10;

// Takes the array by reference so that its length is deduced and the whole list is searched.
template <std::size_t N>
bool IsOneOf(QuorID id, const QuorID (&ids)[N])
{
    return std::find(std::begin(ids), std::end(ids), id) != std::end(ids);
}

// Converts media time units to milliseconds: 900 units at a scale of 600 give 1500. The product is
// formed in 64 bits because a large duration times 1000 would overflow 32. A scale of 0 gives 0,
// which leaves PlayShot only its margin to wait.
ULONG DurationMs(MediaCLASS& media)
{
    const ULONG ulScale = media.GetTimeScale();
    const ULONG ulDuration = media.GetDuration().GetValue();
    return ulScale != 0 ? ULONG(ULLONG(ulDuration) * 1000 / ulScale) : 0;
}

}  // namespace

void EngineSelGunInvCLASS::RegShotAsset(EngineContextCLASS& context, QuorID idShot)
{
    context.States().Get<GunAssets>().idShot = idShot;
}

QuorID EngineSelGunInvCLASS::GetShotAssetId(EngineContextCLASS& context)
{
    return context.States().Get<GunAssets>().idShot;
}

QuorID EngineSelGunInvCLASS::ReactionFor(const EngineContextCLASS& context, QuorID idPlace)
{
    using namespace toolids;
    if (idPlace == idGUN_PLACE_ALARM)
        return idGUN_MOVIE_ALARM;
    if (IsOneOf(idPlace, arGUN_PLACES_COMMON))
        return idGUN_MOVIE_COMMON;
    if (!IsOneOf(idPlace, arGUN_PLACES_LATE))
        return 0;
    const LONG    lNode = EngineIFacePDA::GetCurrentNode(context);
    // One node counts as late in any view state, the other only while the view is in the given
    // state.
    const Boolean bLate = lNode == lGUN_LATE_NODE ||
                          (lNode == lGUN_LATE_NODE_WITH_STATE && EngineViewCLASS::GetViewState(context) == chGUN_LATE_VIEW_STATE);
    return bLate ? idGUN_MOVIE_LATE : 0;
}

EngineSelGunInvCLASS::EngineSelGunInvCLASS(EngineContextCLASS& context) : EngineSelInvCLASS(context)
{
    SetRect(RectCLASS(20, 90, 620, 330));
}

Boolean EngineSelGunInvCLASS::Test()
{
    // Covers the answers that hold at any point of the story; the late places are left out because
    // theirs depends on the current node and view state.
    return ReactionFor(Context(), toolids::idGUN_PLACE_ALARM) == toolids::idGUN_MOVIE_ALARM &&
                   ReactionFor(Context(), toolids::arGUN_PLACES_COMMON[0]) == toolids::idGUN_MOVIE_COMMON &&
                   ReactionFor(Context(), 0) == 0 && GetToolType() == Type_Gun
               ? TRUE
               : FALSE;
}

void EngineSelGunInvCLASS::Deactivate(MessageType1CLASS& msg, MessageListCLASS& list)
{
    EngineSelInvCLASS::Deactivate(msg, list);
    // The sight is switched on in the graphics, not in this element, so it would outlast the tool
    // if it were not turned off here.
    if (EngineGraphicsCLASS* pGraphics = Context().Graphics())
        pGraphics->SetGunsight(FALSE);
}

void EngineSelGunInvCLASS::Start(MessageType12CLASS& msg, MessageListCLASS& list)
{
    EngineSelInvCLASS::Start(msg, list);
    m_shot.Take(Context(), GetShotAssetId(Context()), list);
}

void EngineSelGunInvCLASS::Stop(MessageType13CLASS& msg, MessageListCLASS& list)
{
    EngineSelInvCLASS::Stop(msg, list);
    m_shot.Drop(list);
}

void EngineSelGunInvCLASS::OnRollover(RollMessageCLASS& msg, MessageListCLASS& list)
{
    list.PostType17Message(msg.IsInto() ? 1 : 0, msg.GetPoint(), this);
}

void EngineSelGunInvCLASS::UpdateCursor(MessageType17CLASS& msg, MessageListCLASS& list)
{
    if (EngineGraphicsCLASS* pGraphics = Context().Graphics())
        pGraphics->SetGunsight(msg.GetValue() != 0 ? TRUE : FALSE);
    EngineSelInvCLASS::UpdateCursor(msg, list);
}

void EngineSelGunInvCLASS::Draw(MessageType11CLASS& msg, MessageListCLASS& /*list*/)
{
    const Boolean bShow = msg.GetWord() != 0 ? TRUE : FALSE;
    // With graphics the request goes through them; without, the shown flag is still kept up to
    // date here.
    if (EngineGraphicsCLASS* pGraphics = Context().Graphics())
        pGraphics->ShowGunView(this, bShow);
    else
        SetShown(bShow);
}

void EngineSelGunInvCLASS::PlayShot(Boolean bNoWait)
{
    MediaCLASS* pShot = m_shot.GetMedia();
    if (pShot == nullptr)
        return;
    // Stopping and rewinding first lets a quick second click play the shot from its beginning.
    pShot->Stop();
    pShot->GoToStart();
    pShot->Start(TRUE);
    if (bNoWait)
        return;
    // The wait ends with the shot, or when it stops playing, or after its
    // length and a margin: a shot that never plays must not hang the game.
    host::Clock&        clock = host::GetClock();
    const std::uint32_t ulStart = clock.MultimediaMs();
    // A shot of 1500 ms is waited for at most about 2500 ms. The elapsed time below is an unsigned
    // difference, so it stays right when the clock wraps past its 32-bit end.
    const ULONG         ulLimit = DurationMs(*pShot) + ulSHOT_WAIT_MARGIN_MS;
    // The application's frame pass draws while the shot plays.
    SLEngineAppCLASS* pApp = Context().App();
    while (!pShot->IsDone() && pShot->IsPlaying() && clock.MultimediaMs() - ulStart < ulLimit) {
        // The wait holds up the calling thread, so the loop itself must keep the media running and
        // the frames drawn.
        pShot->Idle(MilliSecCLASS(0));
        if (pApp != nullptr && pApp->EngineGraphics() != nullptr)
            pApp->EngineGraphics()->DoFrame();
        clock.Sleep(ulSHOT_WAIT_STEP_MS);
    }
}

void EngineSelGunInvCLASS::OnClick(LButtonDownMessageCLASS& msg, MessageListCLASS& list)
{
    EngineControllerCLASS* pController = Context().Controller();
    if (pController == nullptr)
        return;
    EngineElementCLASS* pPlace = pController->GetFirstOfKind(Kind_Location);
    // Without a location the place is 0, which has no reaction, so the shot plays without a wait.
    const QuorID        idReaction = ReactionFor(Context(), pPlace != nullptr ? pPlace->GetID() : 0);
    PlayShot(idReaction == 0 ? TRUE : FALSE);
    EngineElementCLASS* pUnder = pController->HitTest(msg.GetPoint(), msg.GetType());
    EngineElementCLASS* pView = pController->GetFirstOfKind(Kind_View);
    auto*               pTool = dynamic_cast<EngineSelInvCLASS*>(pUnder);
    // The view gets the click only when the element hit is itself a gun; a click that lands on
    // something else is not passed on.
    if (pTool != nullptr && pTool->GetToolType() == Type_Gun && pView != nullptr)
        pView->OnClick(msg, list);
    if (idReaction == 0)
        return;
    tPersistentRef<SLAssetRefCLASS> reaction(FindSLObject<SLAssetRefCLASS>(kSLAssetRefClass, idReaction));
    // When the movie's object cannot be found, the click ends here with the shot already played.
    if (reaction.m_pObject != nullptr)
        list.PostObjectMessage(new EnginePlayAssetCLASS(Context(), this, reaction.m_pObject, FALSE, TRUE, nullptr));
}
