// The engine application's main loop: the host's messages, the per-frame
// step that turns the call-backs' deposits into messages, the wait when
// nothing is due, and play stopped on a file that cannot be read.
#include <array>

#include "engine/app/EngineActionServicesCLASS.h"
#include "engine/app/EngineGameCLASS.h"
#include "engine/app/EngineTexts.h"
#include "engine/app/GameTimerListCLASS.h"
#include "engine/app/SLEngineAppCLASS.h"
#include "engine/kernel/EngineControllerCLASS.h"
#include "host/Host.h"
#include "lib/objectdb/CQuorError.h"
#include "lib/platform/TimerCLASS.h"

INT SLEngineAppCLASS::Run()
{
    host::Windowing& wm = host::GetWindowing();
    for (;;) {
        host::MSG msg;
        // A game file that cannot be read, met while a message or a frame
        // is handled, ends play; the quit it posts ends the loop.
        try {
            if (wm.PeekMessage(msg, 0, 0, 0, host::PM_REMOVE)) {
                if (msg.message == host::WM_QUIT)
                    return static_cast<INT>(static_cast<std::intptr_t>(msg.wParam));
                wm.TranslateMessage(msg);
                wm.DispatchMessage(msg);
            } else {
                // Nothing queued: sleep until input, a timer or the next
                // frame instead of stepping frames that have nothing to do.
                const LLONG llDue = MsUntilWorkDue();
                if (llDue != 0)
                    wm.WaitForInput(llDue);
            }
            Idle();
        } catch (const CQuorError& error) {
            StopPlay(error);
        }
    }
}

LLONG SLEngineAppCLASS::MsUntilWorkDue()
{
    if (!m_qPlayAssetDone.empty() || !m_qTimerRecords.empty() || !m_qActionTimerIds.empty() ||
        m_HotSpotRequests.HasNew())
        return 0;
    LLONG llDue = -1;
    auto  earlier = [&llDue](LLONG llMs) {
        if (llMs >= 0 && (llDue < 0 || llMs < llDue))
            llDue = llMs;
    };
    if (m_pEngineController != nullptr) {
        if (m_pEngineController->HasMessages() || m_pEngineController->IsGameControlPending() ||
            m_pEngineController->IsDiscSwapPending())
            return 0;
    }
    if (m_pEngineGraphics != nullptr)
        earlier(m_pEngineGraphics->MsUntilNextFrame());
    for (TimedTextSourceCLASS* pSource : {m_pHeadCreditsController.get(), m_pSubliminalController.get()}) {
        if (pSource != nullptr && pSource->IsActive())
            earlier(pSource->MsUntilDue());
    }
    return llDue;
}

void SLEngineAppCLASS::Idle()
{
    EngineMessagesCLASS* pMessages = m_pEngineController.get();
    if (pMessages == nullptr || m_bPlayStopped)
        return;
    // Finished movies; a play asset released since gives nothing.
    if (!m_qPlayAssetDone.empty()) {
        EngineControllerCLASS* pController = pMessages->GetController();
        MessageListCLASS       posts;
        for (const auto& [pPlayAsset, ullSerial] : m_qPlayAssetDone) {
            // Contains only compares the pointer, so a released one is never
            // touched; the serial tells a new element at its address apart.
            if (pController != nullptr && pController->Contains(pPlayAsset) &&
                pPlayAsset->GetSerial() == ullSerial && pPlayAsset->GetKind() == Kind_PlayAsset)
                posts.PostType15Message(pPlayAsset);
        }
        m_qPlayAssetDone.clear();
        pMessages->AppendMessages(posts);
    }
    // Timer records: their messages in order, their objects deleted, and
    // their timers started again once every record is consumed.
    std::vector<TimerCLASS*> timers;
    while (!m_qTimerRecords.empty()) {
        EngineTimerRecordCLASS record = std::move(m_qTimerRecords.front());
        m_qTimerRecords.pop_front();
        if (record.m_pMessages != nullptr)
            pMessages->AppendMessages(*record.m_pMessages);
        if (record.m_pTimer != nullptr)
            timers.push_back(record.m_pTimer);
    }
    for (TimerCLASS* pTimer : timers)
        qfStartTimer(*pTimer, "a timer of timed messages");
    // Expired game timers, in the order they fired.
    while (!m_qActionTimerIds.empty()) {
        const LONG lTimerId = m_qActionTimerIds.front();
        m_qActionTimerIds.pop_front();
        pMessages->PostTimerExpired(lTimerId);
        ActionTimerListCLASS& timers =
            m_Hooks.pActionTimers != nullptr ? *m_Hooks.pActionTimers : m_Context.ActionServices().GameTimers();
        timers.RemoveExpiredOneShot(lTimerId);
    }
    pMessages->MoveInputToMain();
    if (!pMessages->IsGameControlPending()) {
        pMessages->TaskPlayingMovies();
        if (m_bVideoText && !pMessages->HasMessages() && m_pEngineGraphics != nullptr)
            m_pEngineGraphics->StepVideoText();
    }
    // A timed-text source that cannot add what is due is switched off.
    for (TimedTextSourceCLASS* pSource : {m_pHeadCreditsController.get(), m_pSubliminalController.get()}) {
        if (pSource != nullptr && pSource->IsActive() && !pSource->AddTimerMessages())
            pSource->SetActive(FALSE);
    }
    pMessages->ProcessMessages();
    ProcessHotSpotRequests();
    // A frame with a pending disc swap or game control draws nothing.
    if (pMessages->IsDiscSwapPending()) {
        ProcessDiscSwap();
        pMessages->ProcessMessages();
        return;
    }
    if (pMessages->IsGameControlPending()) {
        if (m_pGame != nullptr)
            m_pGame->ResetGame();
        pMessages->ProcessMessages();
        return;
    }
    if (m_pEngineGraphics != nullptr)
        m_pEngineGraphics->DoFrame();
}

void SLEngineAppCLASS::StopPlay(const FileSpecCLASS& fs)
{
    if (m_bPlayStopped)
        return;
    m_bPlayStopped = TRUE;
    // The file is named even when the error texts cannot be read.
    const StrCLASS                         scName = fs.GetFileName();
    const StrCLASS                         scEngine(pszENGINE_NAME);
    const std::array<StrFormatArgCLASS, 2> aArgs{StrFormatArgCLASS(scName), StrFormatArgCLASS(scEngine)};
    StrCLASS                               scText;
    if (!qfReadLibraryText(m_pGameErrorText.get(), ErrText_FileMissing, aArgs, scText))
        scText = qfFormatText(StrCLASS(pszNO_LIBRARY_TEXT), scName, scEngine);
    m_ShowStartupText(scText);
    ApplicationCLASS::PostQuit(iEXIT_UNPLAYABLE);
}

void SLEngineAppCLASS::StopPlay(const CQuorError& error)
{
    const FileSpecCLASS fsDatabase(StrCLASS(error.file().c_str()));
    auto*               pGame = dynamic_cast<EngineGameCLASS*>(m_pGame.get());
    StopPlay(pGame != nullptr ? pGame->GetFileToName(fsDatabase) : fsDatabase);
}

INT qfRunApplication(ApplicationCLASS& app, const StartInfoCLASS& info)
{
    // A start-up that fails has said why; the run still ends as a failure.
    INT iExitCode = 0;
    if (app.Startup(info))
        iExitCode = app.InitInstance() ? app.Run() : iEXIT_UNPLAYABLE;
    app.ExitInstance();
    app.Terminate();
    return iExitCode;
}
