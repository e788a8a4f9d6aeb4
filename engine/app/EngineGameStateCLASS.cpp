/*
 * Turns the running presentation into fields of the wrapped game state and commits the working
 * database. SaveState drives the work: m_TakePlace chooses four place ids and a mode, the links
 * add disc and presentation, m_SaveLists and m_SaveTimers fill the lists, and the commit comes
 * last. Wrap has to run first, because the state is reached through GetState and without one a
 * save does nothing. The pending place is shared between SetPendingPlace, which stores it, and
 * m_TakePlace, which reads it and may drop it.
 */
#include "engine/app/EngineGameStateCLASS.h"

#include <algorithm>
#include <vector>

#include "engine/app/EngineGameLinksCLASS.h"
#include "engine/app/EngineAppIDs.h"
#include "engine/kernel/EngineContextCLASS.h"
#include "engine/kernel/EngineControllerCLASS.h"
#include "engine/kernel/EngineIconStateCLASS.h"
#include "engine/kernel/EngineKernelHostCLASS.h"
#include "engine/kernel/MessageListCLASS.h"
#include "gamedata/SLActionCLASS.h"
#include "gamedata/SLConversationHistoryCLASS.h"
#include "gamedata/SLGameDataCLASS.h"
#include "gamedata/SLGameStateCLASS.h"
#include "gamedata/SLVariableCLASS.h"
#include "lib/containers/tLinkedList.h"
#include "lib/persist/tPersistentRef.h"

namespace {

// Trigger modes: how the saved place was taken.
constexpr SHORT kModePending = 0;
constexpr SHORT kModeLive = 1;
constexpr SHORT kModeQueued = 2;

// Stands in when no links are set, so that the save code can call through a reference without
// testing for null. The one instance is built at the first call and lives until the program ends.
EngineGameLinksCLASS& Neutral()
{
    static EngineGameLinksCLASS links;
    return links;
}

}  // namespace

void EngineGameStateCLASS::Wrap(SLGameStateCLASS* pState, SLGameDataCLASS* pGameData)
{
    m_pGameData = pGameData;
    SetData(pState, 0);
    m_bPendingPlace = FALSE;
    m_pending = Place();
}

SLGameStateCLASS* EngineGameStateCLASS::GetState() const
{
    // The cast gives null both when nothing is wrapped and when the wrapped data is of another
    // class, so callers have one null test for both.
    return dynamic_cast<SLGameStateCLASS*>(GetGameData());
}

Boolean EngineGameStateCLASS::ExchangeRestoring(Boolean bRestoring)
{
    // The old value is read before it is overwritten, so that a caller can put it back when its
    // own restore is done.
    const Boolean bOld = m_bRestoring;
    m_bRestoring = bRestoring ? TRUE : FALSE;
    return bOld;
}

void EngineGameStateCLASS::SetPendingPlace(Boolean bPending, QuorID idNode, QuorID idLocation, QuorID idViewPoint,
                                           QuorID idView)
{
    // The ids are stored even with bPending FALSE, but m_TakePlace reads them only while the flag
    // is set.
    m_bPendingPlace = bPending ? TRUE : FALSE;
    m_pending.ids[0] = idNode;
    m_pending.ids[1] = idLocation;
    m_pending.ids[2] = idViewPoint;
    m_pending.ids[3] = idView;
}

void EngineGameStateCLASS::GetCurrentPlaceIds(QuorID& idNode, QuorID& idLocation, QuorID& idViewPoint,
                                              QuorID& idView) const
{
    QuorID                 ids[4] = {0, 0, 0, 0};
    EngineControllerCLASS* pController = Context().Controller();
    // The kind doubles as the array index, so the four place kinds must stay consecutive from
    // Kind_Node to Kind_View. Without a controller the loop does not run and all four ids are
    // answered as 0.
    for (LONG lKind = Kind_Node; pController != nullptr && lKind <= Kind_View; ++lKind) {
        const EngineElementCLASS* pElement = pController->GetFirstOfKind(lKind);
        if (pElement != nullptr && pElement->HasData())
            ids[lKind - Kind_Node] = pElement->GetID();
    }
    idNode = ids[0];
    idLocation = ids[1];
    idViewPoint = ids[2];
    idView = ids[3];
}

ULONG EngineGameStateCLASS::GetPhotosTaken() const
{
    const SLGameStateCLASS* pState = GetState();
    return pState != nullptr ? pState->GetPhotoCount() : 0;
}

void EngineGameStateCLASS::SetPhotosTaken(ULONG ulTaken)
{
    if (SLGameStateCLASS* pState = GetState())
        pState->SetPhotoCount(ulTaken);
}

LONG EngineGameStateCLASS::GetTriggerMode() const
{
    const SLGameStateCLASS* pState = GetState();
    return pState != nullptr ? pState->GetRestoreMode() : kModeLive;
}

SLConversationHistoryCLASS* EngineGameStateCLASS::GetConversationHistory() const
{
    const SLGameStateCLASS* pState = GetState();
    return pState != nullptr ? pState->GetConversationHistory(m_pGameData) : nullptr;
}

SLConvHistEntryCLASS* EngineGameStateCLASS::FindHistoryEntry(const SLConversationCLASS*                  pConversation,
                                                             tPersistentRef<SLConversationHistoryCLASS>& history) const
{
    history = GetConversationHistory();
    return history.m_pObject != nullptr ? history->FindEntry(pConversation) : nullptr;
}

SHORT EngineGameStateCLASS::m_TakePlace(MessageListCLASS& list, Place& place)
{
    GetCurrentPlaceIds(place.ids[0], place.ids[1], place.ids[2], place.ids[3]);
    // One missing id is enough to count as not standing: {5, 7, 0, 0} has a node and a location
    // but no view, so the place is still being changed.
    const bool bStanding = std::all_of(std::begin(place.ids), std::end(place.ids), [](QuorID id) { return id != 0; });
    // The place of a disc swap stands in while the swap waits and, when the
    // swap set the disc without going there, until the player stands at a
    // place again: then the live place objects tell the place.
    if (m_bPendingPlace && bStanding && !MessageListCLASS::IsDiscSwapPending())
        m_bPendingPlace = FALSE;
    // A pending place replaces all four ids, including live ones found above. The two sources are
    // not mixed.
    if (m_bPendingPlace) {
        place = m_pending;
        return kModePending;
    }
    if (bStanding)
        return kModeLive;
    // A place being changed: the queued Set View action, else the place
    // objects waiting for their messages, tell where the player goes.
    EngineControllerCLASS* pController = Context().Controller();
    // The walk starts from the live ids found above and fills in or overwrites them, so for each
    // kind the last queued object wins. With {5, 7, 0, 0} live and view point 9 and view 12
    // queued, the place becomes {5, 7, 9, 12}.
    for (ULONG i = 0; i < list.GetCount(); ++i) {
        const MessageCLASS* pMessage = list.PeekAt(i);
        EngineElementCLASS* pTarget = pMessage->GetLiveTarget(Context());
        if (pMessage->IsDiscarded() || pTarget == nullptr)
            continue;
        // A target that the controller does not hold counts only if the message is the one that
        // activates or starts it. Without a controller this test is skipped.
        if (pController != nullptr && !pController->Contains(pTarget) && pMessage->GetType() != MsgType_Activate &&
            pMessage->GetType() != MsgType_Start)
            continue;
        const LONG lKind = pTarget->GetKind();
        if (lKind == Kind_Action) {
            const auto* pAction = dynamic_cast<const SLActionCLASS*>(pTarget->GetGameData());
            // A Set View action names the whole place, so its four ids replace whatever earlier
            // messages gave, and the walk ends there. Other actions tell nothing about the place.
            if (pAction != nullptr && pAction->GetActionType() == SLActionCLASS::ActionType_SetView) {
                place.ids[0] = pAction->GetNodeId();
                place.ids[1] = pAction->GetLocationId();
                place.ids[2] = pAction->GetViewPointId();
                place.ids[3] = pAction->GetViewId();
                break;
            }
            continue;
        }
        if (lKind >= Kind_Node && lKind <= Kind_View && pTarget->HasData())
            place.ids[lKind - Kind_Node] = pTarget->GetID();
    }
    // An id that neither a live object nor a message supplied is still 0 here, so this mode does
    // not promise a complete place.
    return kModeQueued;
}

Boolean EngineGameStateCLASS::SaveState(MessageListCLASS& list)
{
    SLGameStateCLASS* pState = GetState();
    if (pState == nullptr)
        return TRUE;
    EngineGameLinksCLASS& links = m_pLinks != nullptr ? *m_pLinks : Neutral();

    Place       place;
    // Taking the place can clear the pending flag, so HasPendingPlace may answer differently after
    // a save.
    const SHORT sMode = m_TakePlace(list, place);
    pState->SetNodeDbId(place.ids[0]);
    pState->SetLocationDbId(place.ids[1]);
    pState->SetViewPointDbId(place.ids[2]);
    pState->SetViewDbId(place.ids[3]);
    pState->SetRestoreMode(sMode);

    pState->SetDisc(links.GetDisc());
    links.SavePresentation(*pState);
    m_SaveLists(*pState);
    m_SaveTimers(*pState);

    // Only a layout listed in aidSAVED_LAYOUTS is kept. For another layout, or none, 0 is stored,
    // which also replaces the id of an earlier save.
    QuorID                 idLayout = 0;
    EngineControllerCLASS* pController = Context().Controller();
    if (const EngineElementCLASS* pLayout =
            pController != nullptr ? pController->GetFirstOfKind(Kind_IFaceLayout) : nullptr;
        pLayout != nullptr && pLayout->HasData() &&
        std::find(std::begin(aidSAVED_LAYOUTS), std::end(aidSAVED_LAYOUTS), pLayout->GetID()) != std::end(aidSAVED_LAYOUTS))
        idLayout = pLayout->GetID();
    pState->SetIFaceLayoutDbId(idLayout);

    // The enable records and the dirty mark must come before the commit, or this save would miss
    // them.
    links.SaveEnableRecords();
    pState->setDirty(TRUE);
    return m_pGameData != nullptr ? m_pGameData->CommitDynamicDb(FALSE) : TRUE;
}

void EngineGameStateCLASS::m_SaveLists(SLGameStateCLASS& state)
{
    // The lists start empty and are set at the end even without a controller, so a save replaces
    // the earlier lists instead of adding to them.
    EngineGameLinksCLASS&        links = m_pLinks != nullptr ? *m_pLinks : Neutral();
    EngineControllerCLASS*       pController = Context().Controller();
    tLinkedList<PlayAssetRecord> lsAssets;
    tLinkedList<LONG>            lsInventory;
    tLinkedList<IconStateRecord> lsEvidence;
    tLinkedList<LONG>            lsKit;
    PlayAssetRecord              viewMovie;
    if (pController != nullptr) {
        EngineControllerCLASS::ElementList& assets = pController->GetList(Kind_PlayAsset);
        for (auto pos = assets.GetFirstPos(); pos != assets.NullPos(); pos = assets.GetNextPos(pos)) {
            PlayAssetRecord record;
            if (links.GetPlayAssetRecord(*assets.GetAtPos(pos), record))
                (void)lsAssets.InsertLast(record);
        }
        if (EngineElementCLASS* pView = pController->GetFirstOfKind(Kind_View); pView != nullptr) {
            // The record is reset because the link may have filled part of it before answering
            // FALSE.
            if (!links.GetViewMovieRecord(*pView, viewMovie))
                viewMovie = PlayAssetRecord();
        }
        EngineControllerCLASS::ElementList& items = pController->GetList(Kind_InterfaceInv);
        for (auto pos = items.GetFirstPos(); pos != items.NullPos(); pos = items.GetNextPos(pos)) {
            const EngineElementCLASS* pItem = items.GetAtPos(pos);
            if (pItem->HasData())
                (void)lsInventory.InsertLast(static_cast<LONG>(pItem->GetID()));
        }
        EngineControllerCLASS::ElementList& icons = pController->GetList(Kind_EvidenceIcon);
        for (auto pos = icons.GetFirstPos(); pos != icons.NullPos(); pos = icons.GetNextPos(pos)) {
            const EngineElementCLASS* pIcon = icons.GetAtPos(pos);
            if (!pIcon->HasData())
                continue;
            // The kit state sends each icon with data to exactly one list: 0 to the evidence, with
            // its shown flag, and other values to the kit, with the id alone.
            if (qfKitState(pIcon) == 0) {
                IconStateRecord record;
                record.lIconId = static_cast<LONG>(pIcon->GetID());
                record.byLive = pIcon->IsShown() ? 1 : 0;
                (void)lsEvidence.InsertLast(record);
            } else {
                (void)lsKit.InsertLast(static_cast<LONG>(pIcon->GetID()));
            }
        }
    }
    state.SetPlayAssets(lsAssets);
    state.SetViewMovie(viewMovie);
    state.SetInventory(lsInventory);
    state.SetEvidence(lsEvidence);
    state.SetEvidenceKit(lsKit);
}

void EngineGameStateCLASS::m_SaveTimers(SLGameStateCLASS& state)
{
    EngineGameLinksCLASS&          links = m_pLinks != nullptr ? *m_pLinks : Neutral();
    std::vector<RunningTimerCLASS> timers;
    links.GetRunningTimers(timers);
    tPersistentRef<SLVariableCLASS> floor(
        FindSLObject<SLVariableCLASS>(kSLVariableClass, idVAR_TIMER_FLOOR, m_pGameData));
    // A missing variable counts the same as one holding 0: no floor is applied.
    const Boolean            bFloor = floor.m_pObject != nullptr && floor->GetLong() != 0;
    tLinkedList<TimerRecord> lsTimers;
    for (const RunningTimerCLASS& timer : timers) {
        TimerRecord record;
        record.ulTimerId = timer.ulTimerId;
        if (timer.bPeriodic) {
            // A periodic timer is saved with its full period. The time already run in the current
            // period is not kept, and the floor below does not apply.
            record.ulTimeMs = timer.ulDurationMs;
            record.byPeriodic = 1;
        } else {
            ULONG ulTime = timer.bRunning ? timer.ulRemainingMs : timer.ulDurationMs;
            // The floor lifts a one-shot timer to at least three quarters of its duration: with
            // 60000 ms in full and 10000 left, 45000 is stored, while 50000 left stays 50000. The
            // product is formed in the wider type because three times a long duration may not fit
            // a ULONG.
            if (bFloor)
                ulTime = std::max(ulTime, static_cast<ULONG>(static_cast<ULLONG>(timer.ulDurationMs) * 3 / 4));
            // This comes after the floor, which can itself give 0: a duration of 1 ms yields 3 /
            // 4, rounded down to 0. The timer then gets one resolution step instead of no time.
            if (ulTime == 0)
                ulTime = timer.ulResolutionMs;
            record.ulTimeMs = ulTime;
        }
        (void)lsTimers.InsertLast(record);
    }
    state.SetTimers(lsTimers);
}
