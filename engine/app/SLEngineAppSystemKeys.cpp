#include "engine/app/SLEngineAppCLASS.h"

#include <array>

#include "engine/app/EngineActionCLASS.h"
#include "engine/app/EngineActionServicesCLASS.h"
#include "engine/app/EngineAppIDs.h"
#include "engine/app/EngineTexts.h"
#include "engine/kernel/EngineControllerCLASS.h"
#include "engine/kernel/MessageCLASS.h"
#include "gamedata/GameDataClassIDs.h"
#include "gamedata/SLGameDataCLASS.h"
#include "gamedata/SLVariableCLASS.h"
#include "host/Host.h"
#include "lib/core/VolumeCLASS.h"
#include "lib/persist/tPersistentRef.h"
#include "lib/platform/KeyboardCLASS.h"

namespace {

// The key code of the quit command (the letter X).
constexpr UINT kuQuitKey = 0x58;

// The tool-mode elements: no class of this engine files under the kind, but
// the suspend leaves it out as it does the cursors.
constexpr LONG klToolModeKind = 25;

// Kinds the engine-wide suspend sends no suspend message of its own: the
// cursors and tool modes stay live under a pause, play assets are suspended
// apart and the clipped sprites run on.
constexpr std::array<LONG, 4> kalKindsLeftRunning = {Kind_Cursor, klToolModeKind, Kind_PlayAsset,
                                                     Kind_ClippedSprite};

bool IsLeftRunning(LONG lKind)
{
    for (const LONG lRunning : kalKindsLeftRunning) {
        if (lKind == lRunning)
            return true;
    }
    return false;
}

// The Shift commands need Shift held with Alt at the moment of the key.
Boolean IsShiftAltDown()
{
    const KeyboardCLASS keyboard;
    return keyboard.IsShiftDown() && keyboard.IsAltDown();
}

// Stores the negation of the option.
void ToggleOption(EnginePrefCLASS& prefs, ULONG ulOption)
{
    prefs.SetOption(ulOption, prefs.GetOption(ulOption) == 0 ? TRUE : FALSE);
}

}  // namespace

void SLEngineAppCLASS::KernelHost::ShowPauseText(Boolean bShow)
{
    if (m_app.m_Hooks.pSystemKeys != nullptr)
        m_app.m_Hooks.pSystemKeys->ShowPauseText(bShow);
}

void SLEngineAppCLASS::KernelHost::SuspendAll(Boolean bSuspend, MessageListCLASS& list)
{
    m_app.SuspendAll(GetEngineController(), bSuspend, list);
}

void SLEngineAppCLASS::HandleSystemKey(UINT uVirtKey)
{
    if (uVirtKey >= '0' && uVirtKey <= '9') {
        m_SetGameVolumeKey(uVirtKey);
        return;
    }
    EnginePrefCLASS* pPrefs = m_pGamePref.get();
    MessageListCLASS posts;
    switch (uVirtKey) {
    case 'A':
        // The Gleamsense icon comes or goes; the script's variable follows
        // the option.
        if (pPrefs != nullptr) {
            const Boolean bOn = pPrefs->GetGleamsense() ? FALSE : TRUE;
            pPrefs->SetGleamsense(bOn);
            pPrefs->StoreGleamsenseVariable(bOn);
            pPrefs->ApplyGleamsense(m_Context.Controller(), posts);
        }
        break;
    case 'C':
        if (pPrefs != nullptr && m_bGameOpen) {
            ToggleOption(*pPrefs, EnginePrefCLASS::Opt_ClosedCaptioning);
            ApplyClosedCaptioning(pPrefs, posts);
        }
        break;
    case 'F':
    case 'H':
        if (IsShiftAltDown() && m_Hooks.pSystemKeys != nullptr)
            m_Hooks.pSystemKeys->HandleSystemKey(uVirtKey);
        break;
    case 'I':
        if (IsShiftAltDown())
            m_ShowStatus();
        break;
    case 'J':
        if (IsShiftAltDown() && m_pHeadCreditsController != nullptr)
            m_pHeadCreditsController->SetActive(FALSE);
        break;
    case 'M':
    case 'R':
    case 'T':
    case 'V': {
        if (pPrefs == nullptr)
            break;
        const ULONG ulOption = uVirtKey == 'M'   ? EnginePrefCLASS::Opt_SubliminalMessages
                               : uVirtKey == 'R' ? EnginePrefCLASS::Opt_RolloverText
                               : uVirtKey == 'T' ? EnginePrefCLASS::Opt_Transitions
                                                 : EnginePrefCLASS::Opt_HighQualityVideo;
        ToggleOption(*pPrefs, ulOption);
        break;
    }
    case 'P': m_TogglePause(); break;
    case kuQuitKey: m_Quit(); break;
    default: break;
    }
    if (m_pEngineController != nullptr)
        m_pEngineController->AppendMessages(posts);
}

void SLEngineAppCLASS::m_SetGameVolumeKey(UINT uDigit)
{
    if (m_pGamePref == nullptr)
        return;
    // Nine steps of a ninth of the maximum: 9 is below the maximum when it
    // is no multiple of 9.
    const LONG lStep = VolumeCLASS::lMAX_VOLUME / 9;
    m_pGamePref->SetGameVolume(VolumeCLASS(static_cast<LONG>(uDigit - '0') * lStep));
    ApplyGameVolume(m_pGamePref.get());
}

void SLEngineAppCLASS::m_TogglePause()
{
    EngineControllerCLASS* pController =
        m_pEngineController != nullptr ? m_pEngineController->GetController() : nullptr;
    if (pController == nullptr)
        return;
    MessageListCLASS posts;
    pController->SetPaused(pController->IsPaused() ? FALSE : TRUE, posts);
    m_pEngineController->AppendMessages(posts);
}

void SLEngineAppCLASS::m_Quit()
{
    if (m_pEngineController == nullptr)
        return;
    // Every element takes its suspend before the screen is cleared, so that
    // no movie draws over it.
    MessageListCLASS posts;
    SuspendAll(m_pEngineController->GetController(), TRUE, posts);
    m_pEngineController->AppendMessages(posts);
    m_pEngineController->ProcessMessages();
    if (m_Hooks.pSystemKeys != nullptr)
        m_Hooks.pSystemKeys->HandleSystemKey(kuQuitKey);
    // The per-frame step carries the quit out.
    MessageListCLASS::PostQuit(GameControlMessageCLASS::Code_QuitGame);
}

void SLEngineAppCLASS::m_ShowStatus()
{
    SLGameDataCLASS* pGameData = SLGameDataCLASS::GetCurrent();
    if (pGameData == nullptr)
        return;
    tPersistentRef<SLVariableCLASS> var(FindSLObject<SLVariableCLASS>(kSLVariableClass, idVAR_STATUS, pGameData));
    if (var.m_pObject == nullptr)
        return;
    EngineControllerCLASS* pController =
        m_pEngineController != nullptr ? m_pEngineController->GetController() : nullptr;
    EngineElementCLASS* pNode = pController != nullptr ? pController->GetFirstOfKind(Kind_Node) : nullptr;
    const LONG          lNode = pNode != nullptr ? static_cast<LONG>(pNode->GetID()) : 0;
    std::array<LONG, 3> alSubliminal{};
    for (ULONG i = 0; i < alSubliminal.size(); ++i)
        alSubliminal[i] = m_Hooks.pSystemKeys != nullptr ? m_Hooks.pSystemKeys->GetSubliminalVariable(i + 1) : 0;
    StrCLASS scStatus;
    (void)scStatus.Format("Node %ld: %ld %ld %ld %ld", lNode, var->GetLong(), alSubliminal[0], alSubliminal[1],
                          alSubliminal[2]);
    host::MessageBoxRequest request;
    request.text = static_cast<const CHAR*>(scStatus);
    request.caption = qfBoxCaption();
    request.style = 0;
    (void)host::GetDialogs().ShowMessageBox(request);
}

void SLEngineAppCLASS::SuspendAll(EngineControllerCLASS* pController, Boolean bSuspend, MessageListCLASS& list)
{
    m_Context.ActionServices().GameTimers().Suspend(bSuspend);
    for (TimedTextSourceCLASS* pSource : {m_pHeadCreditsController.get(), m_pSubliminalController.get()}) {
        if (pSource != nullptr && pSource->IsActive())
            pSource->SuspendTimers(bSuspend);
    }
    if (pController == nullptr)
        return;
    const ULONG ulSuspend = bSuspend ? 1 : 0;
    // The walks go over copies: a post never changes the lists, but the
    // walk must not depend on that.
    for (LONG lKind = 0; lKind < static_cast<LONG>(ulENGINE_KINDS); ++lKind) {
        if (IsLeftRunning(lKind))
            continue;
        EngineControllerCLASS::ElementList live(pController->GetList(lKind));
        qfEach(live, [&](EngineElementCLASS* pElement) {
            list.PostType16Message(ulSuspend, pElement);
            return FALSE;
        });
    }
    // Every play asset is suspended; a resume goes only to the suspended
    // ones, so that one started while the engine was suspended gets none.
    EngineControllerCLASS::ElementList playAssets(pController->GetList(Kind_PlayAsset));
    qfEach(playAssets, [&](EngineElementCLASS* pPlayAsset) {
        if (bSuspend || pPlayAsset->IsSuspended())
            list.PostType16Message(ulSuspend, pPlayAsset);
        return FALSE;
    });
}

void SLEngineAppCLASS::ApplyClosedCaptioning(EnginePrefCLASS* pPrefs, MessageListCLASS& /*list*/)
{
    // The graphics post the icon rows' relaying into the main list itself.
    if (pPrefs != nullptr && m_Hooks.pSystemKeys != nullptr)
        m_Hooks.pSystemKeys->ApplyClosedCaptioning(pPrefs->GetClosedCaptioning());
}

void SLEngineAppCLASS::ApplyGameVolume(EnginePrefCLASS* pPrefs)
{
    if (pPrefs == nullptr)
        return;
    // The media keep the volume of their own kind of sound; the game volume
    // is the program's output gain over all of them.
    if (m_Hooks.pSystemKeys != nullptr)
        m_Hooks.pSystemKeys->ApplyGameVolume();
    qfSetWaveOutVolume(pPrefs->GetGameVolume());
}

void SLEngineAppCLASS::ApplyPreferences(EnginePrefCLASS* pPrefs, MessageListCLASS& list)
{
    if (pPrefs == nullptr)
        return;
    pPrefs->ApplyGleamsense(m_Context.Controller(), list);
    ApplyGameVolume(pPrefs);
    ApplyClosedCaptioning(pPrefs, list);
    SetFontSmoothing(pPrefs->GetSmoothText());
    pPrefs->ApplyTranslucency(m_Context.Controller());
    if (m_Hooks.pSystemKeys != nullptr) {
        m_Hooks.pSystemKeys->SetTextTrackQuality(pPrefs->GetHighQualityVideo());
        m_Hooks.pSystemKeys->RefreshInventory(list);
    }
}
