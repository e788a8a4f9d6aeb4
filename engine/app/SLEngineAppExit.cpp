#include "engine/app/EngineActionServicesCLASS.h"
#include "engine/app/EngineDelayedListCLASS.h"
#include "engine/app/EngineGameCLASS.h"
#include "engine/app/SLEngineAppCLASS.h"
#include "engine/app/StoryVariableRegistry.h"
#include "engine/kernel/EngineControllerCLASS.h"
#include "host/Host.h"
#include "lib/core/AssertFailed.h"
#include "lib/imaging/FontCLASS.h"
#include "lib/objectdb/CQuorError.h"
#include "lib/platform/PlatformText.h"

void SLEngineAppCLASS::ExitInstance()
{
    Exit();
}

void SLEngineAppCLASS::Exit()
{
    EngineStartupRecord& record = m_Startup;
    // 1. The font smoothing start-up found.
    if (record.bFontSmoothingSaved) {
        SetFontSmoothing(record.bFontSmoothing);
        record.bFontSmoothingSaved = FALSE;
    }
    // 2. The fonts this run installed, each released once, from where it
    // was installed; the fonts folder and its copies stay.
    for (std::size_t i = 0; i < apszGAME_FONTS.size(); ++i) {
        const EngineStartupRecord::FontSource eSource = record.aeFonts[i];
        record.aeFonts[i] = EngineStartupRecord::FontSource::None;
        if (eSource == EngineStartupRecord::FontSource::None)
            continue;
        const StrCLASS scName(apszGAME_FONTS[i]);
        if (eSource == EngineStartupRecord::FontSource::GameFolder &&
            FontCLASS::Uninstall(FileSpecCLASS(FileSpecCLASS::WithSeparator(m_scGameFolder) + scName), m_scDataFolder))
            continue;
        const StrCLASS scPath = GetFontsFolder() + scName;
        if (host::GetDrives().GetAttributes(qfToStd(scPath)) != host::kAttrInvalid &&
            !FontCLASS::Uninstall(FileSpecCLASS(scPath)))
            AssertFailed("FontCLASS::Uninstall(FileSpecCLASS(scPath))", __FILE__, __LINE__);
    }
    // 3. The options changed in play are kept once a game registered them.
    if (m_pGamePref != nullptr && m_pGamePref->GetRegistrationState() == EnginePrefCLASS::ulREG_PLAYING &&
        !m_pGamePref->WritePrefFile())
        AssertFailed("GamePref()).WritePrefFile()", __FILE__, __LINE__);
    // 4. The game this run opened. Elements still live or still waiting to
    // be delivered (the window was closed from outside, not through the
    // game's quit, or play stopped), and the delayed lists still waiting for
    // their time, are released first, while the game data they wrap is
    // open. A game file that cannot be read is said once (play may have
    // stopped on it already) and the exit goes on.
    try {
        EngineDelayedListCLASS::DeleteAll(Context());
        if (m_pEngineController != nullptr) {
            m_pEngineController->DropUndelivered();
            if (EngineControllerCLASS* pController = m_pEngineController->GetController())
                pController->ReleaseAll();
        }
    } catch (const CQuorError& error) {
        StopPlay(error);
    }
    if (record.bGameOpened) {
        record.bGameOpened = FALSE;
        m_bGameOpen = FALSE;
        try {
            if (auto* pGame = dynamic_cast<EngineGameCLASS*>(m_pGame.get()))
                pGame->Close();
        } catch (const CQuorError& error) {
            StopPlay(error);
        }
    }
    // 5. The graphics' module state.
    if (record.bGraphicsCreated) {
        if (m_pEngineGraphics != nullptr)
            m_pEngineGraphics->Shutdown();
        record.bGraphicsCreated = FALSE;
    }
    // 6. The modules, then the script functions' variables and the state
    // the context keeps for the layers above the kernel (the navigation
    // beep lets its movie go to the cache before the cache goes; the view's
    // variables, the preloaded cursors), then the story node's registered
    // variables.
    ReleaseMembers();
    m_Context.ActionServices().ReleaseScriptState();
    m_Context.States().Release();
    ReleaseMarlowNodeVars();
    // Another copy may start once this one has let go of everything.
    record.pLock.reset();
    record.bOtherInstance = FALSE;
}
