/*
 * Runs what the title sets for the start of a game: its preference functions, its activation
 * triggers and its opening movies. Preference functions are executed on the spot, while the
 * actions of activation triggers are only queued for the kernel. For the movies, PlayStartMovie
 * picks a source for each enabled asset and loads them all, from a stream or from the installed
 * file, before the first is shown. WaitForClick then plays them one after another with a small
 * message loop of its own, and its answer decides whether the next one follows. A title or movie
 * that cannot be loaded is passed over, so the start goes on without it.
 */
#include <string>
#include <utility>
#include <vector>

#include "engine/app/EngineActionServicesCLASS.h"
#include "engine/app/EngineChildWalk.h"
#include "engine/app/EngineGameCLASS.h"
#include "engine/app/EngineMediaNotices.h"
#include "engine/app/SLEngineAppCLASS.h"
#include "gamedata/GameDataClassIDs.h"
#include "gamedata/SLActionCLASS.h"
#include "gamedata/SLActionListCLASS.h"
#include "gamedata/SLAssetRefCLASS.h"
#include "gamedata/SLAssetRefListCLASS.h"
#include "gamedata/SLLayoutConstants.h"
#include "gamedata/SLObjectLoaderCLASS.h"
#include "gamedata/SLTitleCLASS.h"
#include "gamedata/SLTriggerCLASS.h"
#include "gamedata/SLTriggerListCLASS.h"
#include "host/Host.h"
#include "lib/media/QtCLASS.h"
#include "lib/objectdb/CQuorError.h"
#include "lib/platform/FileCLASS.h"
#include "lib/platform/PlatformText.h"
#include "lib/persist/tDbListIterator.h"

namespace {

// Both ends belong to the range that PeekMessage filters by in WaitForClick. It has to include
// WM_SYSKEYDOWN, or the key that stops all movies would not be seen.
constexpr std::uint32_t ulKEY_FIRST = 0x100;
constexpr std::uint32_t ulKEY_LAST = 0x108;
// How long the click wait sleeps when nothing is queued for it.
constexpr std::uint32_t ulWAIT_STEP_MS = 10;
constexpr BYTE          byACTIVATION_EVENT = 8;

// The title with a reference, or null.
tPersistentRef<SLTitleCLASS> LoadTitle(SLGameDataCLASS* pgd)
{
    if (pgd == nullptr)
        return tPersistentRef<SLTitleCLASS>();
    // An unreadable title and an object of another class both end as an empty reference, so
    // callers test m_pObject and need no handler of their own.
    try {
        return tPersistentRef<SLTitleCLASS>(
            dynamic_cast<SLTitleCLASS*>(SLObjectLoaderCLASS(kSLTitleClass, pgd).GetObject()));
    } catch (const CQuorError&) {
        return tPersistentRef<SLTitleCLASS>();
    }
}

// Calls fn with every trigger of the title's start-up trigger list.
template <class F>
void ForEachStartTrigger(SLGameDataCLASS* pgd, F fn)
{
    tPersistentRef<SLTitleCLASS> title = LoadTitle(pgd);
    if (title.m_pObject == nullptr)
        return;
    // The references to the title and to the list are held until the walk is over, so fn may use
    // each trigger during its call but should not keep it.
    tPersistentRef<SLTriggerListCLASS> triggers(title->GetTriggerList(SLTitleCLASS::Tag_StartupTriggerListId, pgd));
    if (triggers.m_pObject == nullptr)
        return;
    qfWalkStashList(triggers->GetStashList(), fn);
}

std::uint64_t NowMs()
{
    return host::GetClock().MultimediaMs();
}

}  // namespace

// The state is set before the game data is looked for, so it holds even when the answer is FALSE.
// TRUE means that at least one matching function was run.
Boolean SLEngineAppCLASS::RegPreferences(EnginePrefCLASS* pPrefs, ULONG ulState)
{
    if (pPrefs != nullptr)
        pPrefs->SetRegistrationState(ulState);
    SLGameDataCLASS* pgd = m_GetGameData();
    if (pgd == nullptr)
        return FALSE;
    Boolean bRan = FALSE;
    // Triggers of every event type are searched here, while FireTitleActivationTriggers takes only
    // those of the activation event.
    ForEachStartTrigger(pgd, [&](SLTriggerCLASS& trigger) {
        tPersistentRef<SLActionListCLASS> actions(trigger.GetActionList(pgd));
        if (actions.m_pObject == nullptr)
            return;
        qfWalkStashList(actions->GetStashList(), [&](SLActionCLASS& action) {
            if (action.GetActionType() != SLActionCLASS::ActionType_Function ||
                StrCLASS(action.GetFunctionName()) != StrCLASS("RegPreferences"))
                return;
            // The call's own list goes with whatever it posted.
            OwningMessageListCLASS list;
            m_Context.ActionServices().ExecuteUdf(m_Context, action, list);
            bRan = TRUE;
        });
    });
    return bRan;
}

void SLEngineAppCLASS::FireTitleActivationTriggers()
{
    SLGameDataCLASS* pgd = m_GetGameData();
    if (pgd == nullptr || m_pEngineController == nullptr)
        return;
    // The actions gather here and go to the queue in one piece after the walk, in the order of the
    // triggers and of the actions within each.
    MessageListCLASS posts;
    ForEachStartTrigger(pgd, [&](SLTriggerCLASS& trigger) {
        if (trigger.GetEventType() != byACTIVATION_EVENT)
            return;
        trigger.ClearLocals();
        tPersistentRef<SLActionListCLASS> actions(trigger.GetActionList(pgd));
        if (actions.m_pObject == nullptr)
            return;
        qfWalkStashList(actions->GetStashList(), [&](SLActionCLASS& action) {
            if (EngineElementCLASS* pAction = m_KernelHost.CreateEngineAction(&action, &trigger))
                posts.PostObjectMessage(pAction);
        });
    });
    m_pEngineController->AppendMessages(posts);
}

// Only TRUE makes the results usable: the movie is loaded and scSource holds its address or full
// path. After FALSE the caller must ignore both, since a failed stream may have left its address
// or its movie behind.
Boolean SLEngineAppCLASS::m_LoadStartMovie(SLAssetRefCLASS& asset, std::unique_ptr<QtCLASS>& pMovie,
                                           StrCLASS& scSource)
{
    WindowCLASS* pWindow = MainWindowPtr();
    if (pWindow == nullptr || m_pAssetVolume == nullptr)
        return FALSE;
    const ULONG ulDelivery = asset.GetRuntimeValue1();
    if (ulDelivery != SLAssetRefCLASS::Transport_File) {
        // The number is cast to the movie's delivery mode below, so a value beyond the last known
        // one is refused first.
        if (ulDelivery > SLAssetRefCLASS::Transport_Ftp)
            return FALSE;
        const StrCLASS scAddress = MakeAssetAddress(asset, ulDelivery, asset.GetRuntimeValue2());
        scSource = scAddress;
        pMovie = std::make_unique<QtCLASS>(FALSE, static_cast<QtCLASS::DeliveryMode>(ulDelivery),
                                           QtCLASS::Scale_None, FALSE);
        // The movie's own error display is off because a failure here is not yet final: an
        // installed copy may still take over.
        pMovie->SetShowLoadErrors(FALSE);
        if (pMovie->LoadURL(*pWindow, scAddress))
            return TRUE;
        if (ulDelivery == SLAssetRefCLASS::Transport_Rtsp)
            QtCLASS::NotifyMainWindow();
        // A stream that is refused or fails gives way to the installed copy;
        // without one the player is told, and the other start movies play.
        if (!m_pAssetVolume->AssetExists(&asset) && !m_pAssetVolume->AssetExistsAlt(&asset)) {
            ReportStreamFailure(scAddress, pMovie->GetLastError());
            pMovie.reset();
            return FALSE;
        }
        // From here the asset counts as a file, for the steps below and for later readers of its
        // runtime value.
        asset.SetRuntimeValue1(SLAssetRefCLASS::Transport_File);
    }
    // The file's place, then its second place; a movie that loads from
    // neither is left out, told in one line, and the others still play.
    std::vector<FileSpecCLASS> places(1);
    ULONG                      ulFirst = 0;
    ULONG                      ulSecond = 0;
    // Without a first place the load ends silently, and the second place is not asked for.
    if (!m_pAssetVolume->GetAssetFileSpec(&asset, &places[0], &ulFirst, &ulSecond))
        return FALSE;
    FileSpecCLASS fsAlt;
    if (m_pAssetVolume->GetAssetFileSpecAlt(&asset, &fsAlt, &ulFirst, &ulSecond))
        places.push_back(fsAlt);
    // A new movie object replaces the one whose stream failed, as that one was set up for another
    // delivery.
    pMovie = std::make_unique<QtCLASS>();
    std::string told;
    std::string reason;
    for (const FileSpecCLASS& fs : places) {
        // A place without a file leaves the told text empty, which is how the code below tells
        // missing from unplayable.
        if (!FileCLASS::DoesExist(fs))
            continue;
        if (pMovie->LoadFile(fs, *pWindow)) {
            scSource = fs.GetFullPath();
            return TRUE;
        }
        // A later failure overwrites an earlier one. If the first file is damaged and the second
        // is missing, the first is told; if both are damaged, the second is.
        told = EngineMediaNotices::HostPathOf(fs);
        reason = EngineMediaNotices::Reason("movie", fs,
                                            "cannot be played: " + qfToStd(QtCLASS::GetErrorText(pMovie->GetLastError())));
    }
    // A file of a disc that is not in its drive is the disc request's
    // matter.
    if (told.empty() && m_pAssetVolume->DiscOf(asset) >= 0) {
        pMovie.reset();
        return FALSE;
    }
    if (told.empty()) {
        told = EngineMediaNotices::HostPathOf(places.front());
        reason = EngineMediaNotices::Reason("movie", places.front(), "is missing");
    }
    EngineMediaNotices::TellUnreadable(m_Context, told, reason);
    pMovie.reset();
    return FALSE;
}

void SLEngineAppCLASS::ReportStreamFailure(const StrCLASS& scAddress, LONG lError)
{
    // The insertion fails for an address already in the set, so each address is reported once. An
    // error number of 0 is shown as no movie found.
    if (!m_setReportedStreams.insert(qfToStd(scAddress)).second)
        return;
    (void)QtCLASS::ShowError(lError != 0 ? lError : QtCLASS::lNO_MOVIE_FOUND);
}

void SLEngineAppCLASS::PlayStartMovie()
{
    // The cursor is set ahead of the test for a skipped intro, so the game has it either way.
    SetCursor(usGAME_CURSOR);
    if (m_pGamePref != nullptr && m_pGamePref->GetSkipIntro())
        return;
    SLGameDataCLASS*             pgd = m_GetGameData();
    tPersistentRef<SLTitleCLASS> title = LoadTitle(pgd);
    if (title.m_pObject == nullptr)
        return;
    tPersistentRef<SLAssetRefListCLASS> list(title->GetStartAssetRefList(pgd));
    if (list.m_pObject == nullptr)
        return;
    // Loading everything first keeps the loading time out of the gaps between movies. The source
    // is kept beside each movie because it is noted only when that movie's turn comes.
    std::vector<std::pair<std::unique_ptr<QtCLASS>, StrCLASS>> movies;
    qfWalkStashList(list->GetStashList(), [&](SLAssetRefCLASS& asset) {
        if (!IsObjectEnabled(kSLAssetRefClass, asset.getID()))
            return;
        // The choice must come before the load, which reads the delivery from the asset.
        ChooseAssetSource(asset);
        std::unique_ptr<QtCLASS> pMovie;
        StrCLASS                 scSource;
        if (m_LoadStartMovie(asset, pMovie, scSource) && pMovie != nullptr && pMovie->IsLoaded())
            movies.emplace_back(std::move(pMovie), scSource);
    });
    for (auto& [pMovie, scSource] : movies) {
        // Noted before it plays, so a movie cut short by a click is in the list as well, but those
        // after a stop are not.
        m_lsPlayedStartMovies.push_back(scSource);
        if (!WaitForClick(pMovie.get()))
            break;
    }
    movies.clear();
}

// TRUE lets the next movie follow: this one ended, was clicked away or was not loaded. FALSE ends
// the whole row: there is no window, the stream did not preroll, or the stop key was pressed.
Boolean SLEngineAppCLASS::WaitForClick(QtCLASS* pMovie)
{
    if (pMovie == nullptr || !pMovie->IsLoaded())
        return TRUE;
    WindowCLASS* pWindow = MainWindowPtr();
    if (pWindow == nullptr)
        return FALSE;
    // The movie centred in the game area, at the game area's origin.
    RectCLASS  rcMovie = pMovie->GetRect();
    // The sum of two edges is twice the centre, so half the difference of the sums is the way to
    // move. On a screen from 0 to 640, a movie from 0 to 320 moves by 160 and ends up from 160 to
    // 480.
    const LONG lDx = ((rcSCREEN.Left() + rcSCREEN.Right()) - (rcMovie.Left() + rcMovie.Right())) / 2;
    const LONG lDy = ((rcSCREEN.Top() + rcSCREEN.Bottom()) - (rcMovie.Top() + rcMovie.Bottom())) / 2;
    rcMovie.Offset(PointCLASS(lDx + m_iViewOriginX, lDy + m_iViewOriginY));
    const Boolean bStream = pMovie->GetDeliveryMode() == QtCLASS::DM_RTSP ? TRUE : FALSE;
    // A stream has to be playing after its preroll. If it is not, the movies after it are dropped
    // too.
    if (bStream && pMovie->Preroll() != QtCLASS::QTSPlaying) {
        pMovie->Unload();
        return FALSE;
    }
    (void)pMovie->SetRect(rcMovie);
    // A movie draws its first frame into the window as soon as it is loaded
    // (or prerolled), at its own top-left: the screen is put back over that
    // before the movie plays at its place.
    if (m_pEngineGraphics != nullptr)
        m_pEngineGraphics->RedrawScreen();
    // The preroll has already set a stream going, so it only needs to be drawn again at its new
    // place; any other movie is started here.
    if (bStream)
        pMovie->Invalidate();
    else
        pMovie->Start(TRUE);

    // Only the main window's mouse and key input is taken here, and it is
    // consumed: a click or Alt+X never reaches the game.
    host::Windowing& wm = host::GetWindowing();
    const host::HWND hwnd = pWindow->GetHWND();
    Boolean          bStopAll = FALSE;
    std::uint64_t    ullNoted = NowMs();
    while (!pMovie->IsDone()) {
        pMovie->Idle(MilliSecCLASS(0));
        host::MSG msg;
        // The mouse is looked at only once per interval and the keys in the passes between. Each
        // look takes one message off the queue, so a mouse move found here is used up and a click
        // behind it waits for the next interval.
        if (NowMs() - ullNoted > msCLICK_POLL_INTERVAL) {
            if (wm.PeekMessage(msg, hwnd, host::WM_MOUSEFIRST, host::WM_MOUSELAST, host::PM_REMOVE) &&
                (msg.message == host::WM_LBUTTONDOWN || msg.message == host::WM_RBUTTONDOWN)) {
                // A click ends this movie only: bStopAll stays FALSE and the next one plays.
                pMovie->Stop();
                break;
            }
            ullNoted = NowMs();
        } else if (wm.PeekMessage(msg, hwnd, ulKEY_FIRST, ulKEY_LAST, host::PM_REMOVE)) {
            // Windows sends this message for a key pressed while Alt is held. Other keys are taken
            // from the queue and dropped.
            if (msg.message == host::WM_SYSKEYDOWN && msg.wParam == uSTOP_ALL_KEY) {
                bStopAll = TRUE;
                break;
            }
        } else {
            // The short sleep keeps the loop from using the processor in full, yet is brief enough
            // for the movie's Idle to be called often.
            host::GetClock().Sleep(ulWAIT_STEP_MS);
        }
    }
    // Every way out of the loop comes through here, so the movie is unloaded before the screen is
    // drawn over its last frame.
    pMovie->Unload();
    if (m_pEngineGraphics != nullptr)
        m_pEngineGraphics->RedrawScreen();
    return bStopAll ? FALSE : TRUE;
}
