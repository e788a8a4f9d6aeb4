/*
 * Answers the game object's calls by passing them on to whichever module of the application does
 * the work. No module is remembered between calls: each call asks the application for it afresh,
 * so a module can be wired in or taken away while this object lives. Where the code tests for an
 * absent module, the call does nothing or gives a neutral answer, and opening, saving or resetting
 * a game carries on without it. The creating calls turn a stored object into its engine element
 * and answer null when they cannot, so a caller must test the result before posting it. During a
 * reset the calls come in a fixed order: timers and texts stop first, then the elements go, then
 * caches are purged and the presentation is reset.
 */
#include "engine/app/EngineGameAppLinksCLASS.h"

#include "engine/app/AssetVolumeCLASS.h"
#include "engine/app/EngineActionCLASS.h"
#include "engine/app/EngineDelayedListCLASS.h"
#include "engine/app/EngineActionServicesCLASS.h"
#include "engine/app/EngineLocationCLASS.h"
#include "engine/app/EngineNodeCLASS.h"
#include "engine/app/EnginePrefCLASS.h"
#include "engine/app/EngineTexts.h"
#include "engine/app/EngineViewPointCLASS.h"
#include "engine/app/SLEngineAppCLASS.h"
#include "engine/app/SystemBoxCLASS.h"
#include "engine/app/VarEnAssocCLASS.h"
#include "gamedata/SLActionCLASS.h"
#include "gamedata/SLGameDataCLASS.h"
#include "gamedata/SLIFaceLayoutCLASS.h"
#include "gamedata/SLIconCLASS.h"
#include "gamedata/SLLocationCLASS.h"
#include "gamedata/SLNodeCLASS.h"
#include "gamedata/SLViewCLASS.h"
#include "gamedata/SLViewPointCLASS.h"
#include "host/Host.h"
#include "lib/persist/tPersistentRef.h"
#include "lib/platform/TimerCLASS.h"
#include "lib/platform/WindowCLASS.h"

namespace {

// What a system box answers when it could not be shown.
constexpr LONG kBoxNotShown = 5;

}  // namespace

// Works on the current game data, so the container must have been made current first, as the
// opening of the dynamic database does. FALSE makes that opening fail; without an enable state the
// answer is TRUE, so that a game still opens.
Boolean EngineGameAppLinksCLASS::InitEnableState()
{
    VarEnAssocCLASS* pState = m_app.VarEnAssoc();
    if (pState == nullptr)
        return TRUE;
    // The state is closed before it is filled again, since a reset can come here with the records
    // of the game being left.
    pState->Close();
    return pState->Init(SLGameDataCLASS::GetCurrent());
}

// A reset can close the state here and again at the start of InitEnableState, so closing must bear
// being repeated.
void EngineGameAppLinksCLASS::CloseEnableState()
{
    if (VarEnAssocCLASS* pState = m_app.VarEnAssoc())
        pState->Close();
}

void EngineGameAppLinksCLASS::SaveEnableRecords()
{
    if (VarEnAssocCLASS* pState = m_app.VarEnAssoc())
        pState->SaveRecords(SLGameDataCLASS::GetCurrent());
}

// Without an enable state nothing counts as disabled.
Boolean EngineGameAppLinksCLASS::IsHeldDisabled(LONG lClassID, QuorID id)
{
    VarEnAssocCLASS* pState = m_app.VarEnAssoc();
    return pState != nullptr && !pState->IsEnabledByClass(lClassID, id);
}

void EngineGameAppLinksCLASS::WritePrefFile()
{
    if (EnginePrefCLASS* pPref = m_app.GamePref())
        (void)pPref->WritePrefFile();
}

void EngineGameAppLinksCLASS::RegPreferences(ULONG ulState)
{
    m_app.RegPreferences(m_app.GamePref(), ulState);
}

void EngineGameAppLinksCLASS::ApplyPreferences(MessageListCLASS& list)
{
    m_app.ApplyPreferences(m_app.GamePref(), list);
}

// The reset compares the answer with 'V' to choose how the inventory panel is made; the 0 given
// without preferences therefore counts as any other setting.
CHAR EngineGameAppLinksCLASS::GetInventoryPref()
{
    const EnginePrefCLASS* pPref = m_app.GamePref();
    return pPref != nullptr ? pPref->GetInventory() : 0;
}

TextResourceCLASS* EngineGameAppLinksCLASS::ErrorLibrary()
{
    return m_app.GameErrorText();
}

StrCLASS EngineGameAppLinksCLASS::ErrorText(ULONG ulNumber, const StrCLASS& scArg1, const StrCLASS& scArg2)
{
    // The texts take as many arguments as are given, in order.
    TextResourceCLASS* pLibrary = m_app.GameErrorText();
    // The first null argument ends the list: with a null scArg1, scArg2 is ignored even when it
    // holds text. A refused open gives number 15 with the file's name and the engine's name, and
    // so reaches the last return.
    if (scArg1.IsNull())
        return qfLibraryText(pLibrary, ulNumber);
    if (scArg2.IsNull())
        return qfLibraryText(pLibrary, ulNumber, scArg1);
    return qfLibraryText(pLibrary, ulNumber, scArg1, scArg2);
}

void EngineGameAppLinksCLASS::GameMessageBox(const StrCLASS& scText, ULONG ulStyle)
{
    host::MessageBoxRequest request;
    // The conversion can give a null pointer, which is shown as an empty text.
    const CHAR*             pszText = scText;
    request.text = pszText != nullptr ? pszText : "";
    request.caption = qfBoxCaption();
    request.style = ulStyle;
    (void)host::GetDialogs().ShowMessageBox(request);
}

void EngineGameAppLinksCLASS::SystemBox(const StrCLASS& scText, ULONG ulButtonKind)
{
    SystemBoxCLASS box(m_app.Context(), scText);
    // The same value, 5, is handed in twice and compared with the result, so it must stay distinct
    // from the answer of a button; otherwise a message already shown would appear a second time as
    // a plain message box.
    if (box.Run(static_cast<LONG>(ulButtonKind), kBoxNotShown, kBoxNotShown) == kBoxNotShown)
        GameMessageBox(scText, 0);
}

void EngineGameAppLinksCLASS::StopPlay(const FileSpecCLASS& fs)
{
    m_app.StopPlay(fs);
}

ULONG EngineGameAppLinksCLASS::GetDisc()
{
    const AssetVolumeCLASS* pVolume = m_app.AssetVolume();
    return pVolume != nullptr ? pVolume->GetDisc() : 0;
}

// The game object asks for this only when no game folder was set on it; without a volume the
// answer is a default string.
StrCLASS EngineGameAppLinksCLASS::GetGameFolder()
{
    const AssetVolumeCLASS* pVolume = m_app.AssetVolume();
    return pVolume != nullptr ? pVolume->GetPath() : StrCLASS();
}

// Adds to the vector without emptying it. Stopped timers in the list are recorded too, with
// bRunning telling them apart.
void EngineGameAppLinksCLASS::GetRunningTimers(std::vector<RunningTimerCLASS>& timers)
{
    GameTimerListCLASS& list = m_app.Context().ActionServices().GameTimers();
    for (auto pos = list.GetFirstPos(); pos != list.NullPos(); pos = list.GetNextPos(pos)) {
        const TimerCLASS* pTimer = list.GetAtPos(pos);
        RunningTimerCLASS timer;
        timer.ulTimerId = static_cast<ULONG>(pTimer->GetUserData());
        timer.bPeriodic = pTimer->IsPeriodic();
        timer.bRunning = pTimer->IsRunning();
        timer.ulRemainingMs = static_cast<ULONG>(pTimer->GetTimeRemaining().Get());
        timer.ulDurationMs = static_cast<ULONG>(pTimer->GetDuration().Get());
        timer.ulResolutionMs = static_cast<ULONG>(pTimer->GetResolution().Get());
        timers.push_back(timer);
    }
}

void EngineGameAppLinksCLASS::StorePhotos()
{
    if (PhotoStoreCLASS* pStore = m_app.PhotoStore())
        pStore->StorePhotos();
}

// The reset calls this on entry and again in the round that clears the elements, so it must work
// with nothing left to delete. A delayed list whose timer has already fired is with the
// application's timer records and is not reached from here.
void EngineGameAppLinksCLASS::DeleteActionTimers()
{
    m_app.Context().ActionServices().GameTimers().DeleteTimers();
    // Delayed lists of the game that ends would reach the next one.
    EngineDelayedListCLASS::DeleteAll(m_app.Context());
}

void EngineGameAppLinksCLASS::StopVideoText()
{
    m_app.SetVideoText(FALSE);
}

// This only makes the two sources inactive, and either may be absent; the head credits are stopped
// and restarted later, in ResetPresentation.
void EngineGameAppLinksCLASS::StopTimedText()
{
    for (TimedTextSourceCLASS* pSource : {m_app.HeadCreditsController(), m_app.SubliminalController()}) {
        if (pSource != nullptr)
            pSource->SetActive(FALSE);
    }
}

// Called in each clearing round of a quit, not of a reset to another game. Whatever is posted to
// the list must be delivered before the quit goes on, because the reset waits for an empty list.
void EngineGameAppLinksCLASS::ReleaseQuitHolds(MessageListCLASS& list)
{
    if (KeyNavigationCLASS* pNavigation = m_app.KeyNavigation())
        pNavigation->ReleaseNavBeep(list);
}

void EngineGameAppLinksCLASS::PurgeCaches()
{
    m_app.PurgePresentationCaches(TRUE);
}

void EngineGameAppLinksCLASS::CloseMainWindow()
{
    // The window's close ends the program.
    if (WindowCLASS* pWindow = m_app.MainWindowPtr())
        (void)pWindow->Close();
}

// Runs before the working copy is replaced, while the database of the game being left is still
// open. The credits and the presentation may each be absent without the other, hence the separate
// tests.
void EngineGameAppLinksCLASS::ResetPresentation(Boolean bNewGame)
{
    // The head credits run again from the start of a new game only; the
    // tint and the hint's glow belong to the game being left.
    TimedTextSourceCLASS*   pCredits = m_app.HeadCreditsController();
    PresentationResetCLASS* pReset = m_app.PresentationReset();
    if (pCredits != nullptr)
        pCredits->Stop();
    if (pReset != nullptr)
        pReset->ClearLetterBoxTint();
    if (pCredits != nullptr)
        pCredits->Restart(bNewGame);
    if (pReset != nullptr)
        pReset->ClearGleamsenseGlow();
    m_app.Context().ActionServices().ResetScriptState();
}

void EngineGameAppLinksCLASS::DoFrame()
{
    if (FramePassCLASS* pGraphics = m_app.EngineGraphics())
        pGraphics->DoFrame();
}

// The kind and the object's class must agree: Kind_Node with a stored location fails the cast and
// gives null, as does an unknown kind. ulMovieMs matters for a view only.
EngineElementCLASS* EngineGameAppLinksCLASS::CreatePlaceObject(LONG lKind, CQuorPersist& object, ULONG ulMovieMs)
{
    switch (lKind) {
    case Kind_Node: {
        auto* pNode = dynamic_cast<SLNodeCLASS*>(&object);
        return pNode != nullptr ? new EngineNodeCLASS(m_app.Context(), pNode) : nullptr;
    }
    case Kind_Location: {
        auto* pLocation = dynamic_cast<SLLocationCLASS*>(&object);
        return pLocation != nullptr ? new EngineLocationCLASS(m_app.Context(), pLocation) : nullptr;
    }
    case Kind_ViewPoint: {
        auto* pViewPoint = dynamic_cast<SLViewPointCLASS*>(&object);
        return pViewPoint != nullptr ? new EngineViewPointCLASS(m_app.Context(), pViewPoint) : nullptr;
    }
    case Kind_View: {
        auto* pView = dynamic_cast<SLViewCLASS*>(&object);
        return pView != nullptr ? m_app.Context().ActionServices().CreateView(*pView, ulMovieMs) : nullptr;
    }
    default: return nullptr;
    }
}

Boolean EngineGameAppLinksCLASS::GetPlayAssetRecord(EngineElementCLASS& playAsset, PlayAssetRecord& record)
{
    return m_app.Context().ActionServices().GetPlayAssetRecord(playAsset, record);
}

Boolean EngineGameAppLinksCLASS::GetViewMovieRecord(EngineElementCLASS& view, PlayAssetRecord& record)
{
    return m_app.Context().ActionServices().GetViewMovieRecord(view, record);
}

EngineElementCLASS* EngineGameAppLinksCLASS::CreatePlayAsset(SLAssetRefCLASS& ref, const PlayAssetRecord& record)
{
    return m_app.Context().ActionServices().CreateSavedPlayAsset(ref, record);
}

EngineElementCLASS* EngineGameAppLinksCLASS::CreateTimerAction(const TimerRecord& record)
{
    // A stand-alone Timer action that starts the timer again when it is
    // performed.
    tPersistentRef<SLActionCLASS> action(SLActionCLASS::Create());
    if (action.m_pObject == nullptr)
        return nullptr;
    // A record with ulTimerId 7, ulTimeMs 1500 and byPeriodic 1 becomes an action that starts
    // timer 7 as a periodic timer of 1500 ms.
    action->SetActionType(SLActionCLASS::ActionType_Timer);
    action->SetTimerNumber(record.ulTimerId);
    action->SetTimerDuration(MilliSecCLASS(record.ulTimeMs));
    action->SetTimerPeriodic(record.byPeriodic != 0 ? TRUE : FALSE);
    action->SetTimerOperation(EngineActionCLASS::TimerOp_Start);
    return new EngineActionCLASS(m_app.Context(), action.m_pObject, nullptr);
}

EngineElementCLASS* EngineGameAppLinksCLASS::CreateGameObjectElement(LONG lKind, CQuorPersist& object)
{
    EngineActionServicesCLASS& services = m_app.Context().ActionServices();
    if (lKind == Kind_IFaceLayout) {
        auto* pLayout = dynamic_cast<SLIFaceLayoutCLASS*>(&object);
        return pLayout != nullptr ? services.CreateIFaceLayout(*pLayout) : nullptr;
    }
    // The remaining kinds share one stored class, so a single cast serves them all; an object that
    // is no icon gives null before its kind is looked at.
    auto* pIcon = dynamic_cast<SLIconCLASS*>(&object);
    if (pIcon == nullptr)
        return nullptr;
    switch (lKind) {
    case Kind_InterfaceInv: return services.CreateInterfaceInv(*pIcon);
    case Kind_EmotionIcon: return services.CreateEmotionIcon(*pIcon);
    case Kind_ActionIcon: return services.CreateActionIcon(*pIcon);
    default: return nullptr;
    }
}

EngineElementCLASS* EngineGameAppLinksCLASS::CreateRectIcon()
{
    return m_app.Context().ActionServices().CreateRectIcon();
}

void EngineGameAppLinksCLASS::DeselectInventory(MessageListCLASS& list)
{
    m_app.Context().ActionServices().ClearInventorySelection(list);
}

EngineElementCLASS* EngineGameAppLinksCLASS::CreateInventoryPanel(Boolean bNoRolloverShow)
{
    return m_app.Context().ActionServices().CreateInventoryPanel(bNoRolloverShow);
}

void EngineGameAppLinksCLASS::SavePresentation(SLGameStateCLASS& state)
{
    if (PresentationResetCLASS* pPresentation = m_app.PresentationReset())
        pPresentation->SavePresentation(state);
}

// Messages that the restored presentation needs go into start; without a presentation the list and
// the state stay as they are.
void EngineGameAppLinksCLASS::RestorePresentation(SLGameStateCLASS& state, MessageListCLASS& start)
{
    if (PresentationResetCLASS* pPresentation = m_app.PresentationReset())
        pPresentation->RestorePresentation(state, start);
}
