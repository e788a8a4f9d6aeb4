#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <utility>

#include "engine/app/EngineActionCLASS.h"
#include "engine/app/EngineGameCLASS.h"
#include "engine/app/SLEngineAppCLASS.h"
#include "engine/app/SLEngineMemberFactoryCLASS.h"
#include "engine/kernel/EngineControllerCLASS.h"
#include "engine/present/EnginePresentationFactoryCLASS.h"
#include "host/Host.h"
#include "host/raster/DirectDraw.h"
#include "host/raster/Gdi.h"
#include "tests/display/DisplayHost.h"
#include "tests/engine/GameSessionSupport.h"
#include "tests/support/TestSupport.h"

// A started application made with both factories (the engine's members and
// the presentation's, or a factory that extends it) on a title installed
// on drive G: with the data folder on S:; the title object (made from the
// arguments) maps the drives.
template <class Title, class Presentation = EnginePresentationFactoryCLASS>
class WiredApp {
public:
    template <class... Args>
    explicit WiredApp(Args&&... args) : title(std::forward<Args>(args)...)
    {
        (void)displaytest::UseFreshDisplay();
        auto pFactory =
            std::make_unique<SLEngineMemberFactoryCLASS>(app, std::make_unique<Presentation>());
        pMembers = pFactory.get();
        app.SetMemberFactory(std::move(pFactory));
        StartInfoCLASS info;
        info.m_hInstance = 1;
        bStarted = app.Startup(info) && app.InitInstance();
    }
    ~WiredApp()
    {
        if (!bExited)
            Exit();
        host::raster::ResetDisplayDevice();
        host::raster::ResetGdi();
    }
    WiredApp(const WiredApp&) = delete;
    WiredApp& operator=(const WiredApp&) = delete;

    EngineControllerCLASS& Controller() { return *app.EngineController()->GetController(); }
    // Opens the title and starts a new game, turning the loop until the
    // start's messages are processed.
    bool NewGame()
    {
        pGame = dynamic_cast<EngineGameCLASS*>(app.Game());
        if (pGame == nullptr)
            return false;
        // The assets are looked for in the current folder.
        if (!host::GetDrives().SetCurrentDir("G:\\"))
            return false;
        pGame->SetFolders(StrCLASS("G:\\"), StrCLASS("S:\\"));
        MessageListCLASS unused;
        if (!pGame->Open() || !pGame->NewGame(unused))
            return false;
        return sessiontest::SettleFrames(app);
    }
    // Hands the list to the engine and turns the loop until it settles.
    void Deliver(MessageListCLASS& list)
    {
        app.EngineController()->AppendMessages(list);
        EXPECT_TRUE(sessiontest::SettleFrames(app));
    }
    // An Interface action of the layout (operation 0 shows, 1 removes),
    // delivered.
    void Interface(QuorID idLayout, ULONG ulOperation)
    {
        MessageListCLASS list;
        EngineActionCLASS::PostInterface(app.Context(), idLayout, ulOperation, list);
        Deliver(list);
    }
    // The main window's last frame after one more turn of the loop; null
    // when none was shown.
    const host::Frame* ShowFrame()
    {
        app.Idle();
        host::MSG msg;
        (void)host::GetWindowing().PeekMessage(msg, 0, 0, 0, host::PM_NOREMOVE);
        auto* pDisplay = dynamic_cast<host::HeadlessDisplay*>(&host::GetWindowing().GetDisplay());
        return pDisplay != nullptr ? pDisplay->LastFrame(app.MainWindowPtr()->GetHWND()) : nullptr;
    }
    void Exit()
    {
        bExited = true;
        if (pGame != nullptr)
            pGame->Close();
        if (app.EngineController() != nullptr)
            Controller().ReleaseAll();
        app.ExitInstance();
        app.Terminate();
    }

    testsupport::ScopedHost     scoped;
    Title                       title;
    SLEngineAppCLASS            app{StrCLASS("Skyloom 4.0")};
    SLEngineMemberFactoryCLASS* pMembers = nullptr;
    EngineGameCLASS*            pGame = nullptr;
    bool                        bStarted = false;
    bool                        bExited = false;
};
