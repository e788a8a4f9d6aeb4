#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>

#include "engine/app/SLEngineAppCLASS.h"
#include "engine/kernel/EngineContextCLASS.h"
#include "engine/present/EngineGraphicsCLASS.h"
#include "tests/engine/EngineTestContext.h"
#include "lib/platform/WinCreationCLASS.h"
#include "lib/platform/WindowCLASS.h"
#include "tests/display/DisplayHost.h"

// A headless 640 x 480 main window and the game's graphics on it, not yet
// created on the window, over the stage's own engine context. A stage with
// an application lets the graphics see it through that context.
struct GameWindowStage {
    GameWindowStage()
    {
        EXPECT_TRUE(host.Ok());
        EXPECT_TRUE(wnd.Register(StrCLASS("Game")));
        WinCreationCLASS creation;
        creation.SetRect(EngineGraphicsCLASS::rcSCREEN);
        EXPECT_TRUE(wnd.Create(creation));
        gfx = std::make_unique<EngineGraphicsCLASS>(context);
    }
    // The graphics see the application's kernel host, preferences and the
    // application itself, as in the program, until the stage goes.
    void UseApp(SLEngineAppCLASS& app)
    {
        useHost.emplace(context.context.Use(app.Context().KernelHost()));
        usePrefs.emplace(context.context.Use(app.GamePref()));
        useApp.emplace(context.context.Use(&app));
    }
    // The window's last presented frame; empty when none.
    const host::Frame& Window()
    {
        static const host::Frame s_none;
        const host::Frame*       pFrame = host.LastFrame(wnd.GetHWND());
        return pFrame != nullptr ? *pFrame : s_none;
    }

    EngineTestContext                                 context;
    std::optional<tContextUse<EngineKernelHostCLASS>> useHost;
    std::optional<tContextUse<EnginePrefCLASS>>       usePrefs;
    std::optional<tContextUse<SLEngineAppCLASS>>      useApp;
    displaytest::DisplayHost                          host;
    WindowCLASS                                       wnd;
    std::unique_ptr<EngineGraphicsCLASS>              gfx;
};

// The colour (0xRRGGBB) at a point of the game's screen in a window frame
// that shows the screen from the origin on; 0xDEAD when the point lies
// outside the frame.
inline std::uint32_t ScreenPixel(const host::Frame& frame, LONG lOriginX, LONG lOriginY, LONG x, LONG y)
{
    if (x + lOriginX >= frame.width || y + lOriginY >= frame.height)
        return 0xDEADu;
    return frame.pixels[((y + lOriginY) * frame.width) + x + lOriginX] & 0xFFFFFFu;
}
