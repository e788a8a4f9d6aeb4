#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "engine/app/SLEngineAppCLASS.h"
#include "engine/app/SLEngineMemberFactoryCLASS.h"
#include "engine/kernel/EngineControllerCLASS.h"
#include "engine/present/EngineGraphicsCLASS.h"
#include "engine/present/EnginePresentationFactoryCLASS.h"
#include "engine/present/TimedTextControllerCLASS.h"
#include "host/raster/DirectDraw.h"
#include "host/raster/Gdi.h"
#include "lib/platform/WindowCLASS.h"
#include "tests/display/DisplayHost.h"
#include "tests/engine/GameSessionSupport.h"
#include "tests/present/GameWindowStage.h"

// The application made by the engine's member factory with the
// presentation's: the real graphics draws the game and the timed texts
// come from the real controllers.
namespace {

using Gfx = EngineGraphicsCLASS;

// The frame the window shows after a turn of the message loop; null when
// none.
const host::Frame* ShownFrame(host::HWND hwnd)
{
    host::MSG msg;
    (void)host::GetWindowing().PeekMessage(msg, 0, 0, 0, host::PM_NOREMOVE);
    auto* pDisplay = dynamic_cast<host::HeadlessDisplay*>(&host::GetWindowing().GetDisplay());
    return pDisplay != nullptr ? pDisplay->LastFrame(hwnd) : nullptr;
}

TEST(PresentationFactory, ANewGameOfTheApplicationIsDrawnThroughTheRealGraphics)
{
    testsupport::ScopedHost scoped;
    (void)displaytest::UseFreshDisplay();
    sessiontest::Title title;
    SLEngineAppCLASS   app(StrCLASS("Skyloom 4.0"));
    app.SetMemberFactory(
        std::make_unique<SLEngineMemberFactoryCLASS>(app, std::make_unique<EnginePresentationFactoryCLASS>()));
    StartInfoCLASS info;
    info.m_hInstance = 1;
    ASSERT_TRUE(app.Startup(info));
    ASSERT_TRUE(app.InitInstance());
    auto* pGfx = dynamic_cast<Gfx*>(app.EngineGraphics());
    ASSERT_NE(pGfx, nullptr);
    EXPECT_TRUE(pGfx->IsCreated());
    auto* pCredits = dynamic_cast<HeadCreditsControllerCLASS*>(app.HeadCreditsController());
    ASSERT_NE(pCredits, nullptr);
    EXPECT_EQ(HeadCreditsControllerCLASS::Of(app.Context()), pCredits);
    EXPECT_NE(dynamic_cast<SubliminalControllerCLASS*>(app.SubliminalController()), nullptr);

    auto* pGame = dynamic_cast<EngineGameCLASS*>(app.Game());
    ASSERT_NE(pGame, nullptr);
    pGame->SetFolders(StrCLASS("G:\\"), StrCLASS("S:\\"));
    ASSERT_TRUE(pGame->Open());
    MessageListCLASS unused;
    ASSERT_TRUE(pGame->NewGame(unused));
    ASSERT_TRUE(sessiontest::SettleFrames(app));
    EngineControllerCLASS& controller = *app.EngineController()->GetController();
    ASSERT_NE(controller.GetFirstOfKind(Kind_Node), nullptr);
    EXPECT_EQ(controller.GetFirstOfKind(Kind_Node)->GetID(), title.idNode);

    // A picture in the letterbox reaches the main window on the next frame
    // of the application, in the view area only.
    ASSERT_NE(EngineLetterBoxCLASS::LetterBoxOf(app.Context()), nullptr);
    BitImageViewPortCLASS& bvp = *EngineLetterBoxCLASS::LetterBoxOf(app.Context());
    ASSERT_TRUE(bvp.Color(RgbColorCLASS(0, 0, 160), bvp.GetFullRect()));
    app.Idle();
    const host::Frame* pFrame = ShownFrame(app.MainWindowPtr()->GetHWND());
    ASSERT_NE(pFrame, nullptr);
    // The headless main window keeps its default size: it shows the top
    // left of the screen.
    const LONG lX = app.GetViewOriginX();
    const LONG lY = app.GetViewOriginY();
    auto       at = [&](LONG x, LONG y) { return ScreenPixel(*pFrame, lX, lY, x, y); };
    EXPECT_EQ(at(320, 200), 0x0000A0u);
    EXPECT_EQ(at(25, 95), 0x0000A0u);
    EXPECT_EQ(at(10, 10), 0u);
    EXPECT_EQ(at(320, 340), 0u);

    pGame->Close();
    controller.ReleaseAll();
    app.ExitInstance();
    app.Terminate();
    host::raster::ResetDisplayDevice();
    host::raster::ResetGdi();
}

}  // namespace
