#include <gtest/gtest.h>

#include <cstdlib>

#include "host/Host.h"
#include "host/raster/DirectDraw.h"
#include "host/raster/Gdi.h"
#include "host/sdl/SdlServices.h"
#include "lib/platform/WindowCLASS.h"
#include "tests/support/TestSupport.h"

namespace {

class ClickWindow final : public WindowCLASS {
public:
    LRESULT OnLButtonDown(HWND, Boolean, INT x, INT y, UINT) override
    {
        m_click = PointCLASS(x, y);
        ++m_clicks;
        return 0;
    }
    LRESULT OnKeyDown(HWND, UINT vk, Boolean down, INT, UINT) override
    {
        if (down)
            m_key = vk;
        return 0;
    }
    PointCLASS m_click;
    int        m_clicks = 0;
    UINT       m_key = 0;
};

// Drives the SDL backend for real under SDL's dummy video driver: a window
// opens, a pushed click and key press reach the window object's handlers in
// client coordinates, and the window closes cleanly.
TEST(SdlSmoke, ClickAndKeyReachTheHandlers)
{
    testsupport::ScopedHost host;
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    std::unique_ptr<host::Display> display = host::sdl::OpenDisplay();
    ASSERT_NE(display, nullptr);
    host::InstallWindowing(std::make_unique<host::Windowing>(std::move(display)));
    {
        ClickWindow window;
        ASSERT_TRUE(window.Register(StrCLASS("SmokeClass")));
        WinCreationCLASS creation;
        creation.SetRect(RectCLASS(100, 50, 100 + 320, 50 + 240));
        creation.SetTitle("Smoke");
        ASSERT_TRUE(window.Create(creation));
        window.Show(host::SW_SHOWNORMAL);
        ASSERT_NE(host::GetWindowing().GetDisplay().NativeHandle(window.GetHWND()), 0u);
        ASSERT_TRUE(host::sdl::PushMouseButtonEvent(window.GetHWND(), 0, true, 30, 40));
        ASSERT_TRUE(host::sdl::PushKeyEvent(window.GetHWND(), host::VK_RIGHT, true));

        host::Windowing& wm = host::GetWindowing();
        host::MSG        msg;
        for (int i = 0; i < 100 && (window.m_clicks == 0 || window.m_key == 0); ++i) {
            while (wm.PeekMessage(msg, 0, 0, 0, host::PM_REMOVE)) {
                wm.TranslateMessage(msg);
                wm.DispatchMessage(msg);
            }
        }
        EXPECT_EQ(window.m_clicks, 1);
        EXPECT_EQ(window.m_click, PointCLASS(30, 40));
        EXPECT_EQ(window.m_key, host::VK_RIGHT);
        // Without a screen to show it on, a box fails plainly.
        host::MessageBoxRequest request;
        request.text = "Smoke";
        request.owner = window.GetHWND();
        EXPECT_EQ(host::sdl::OpenDialogs()->ShowMessageBox(request), host::Box::FAILED);
        EXPECT_TRUE(window.Close());
        EXPECT_FALSE(window.IsCreated());
    }
    host::ResetServices();
}

// The primary surface's frames reach a real window: a fill through the
// display interface is shown without fault under the dummy driver.
TEST(SdlSmoke, PrimarySurfaceFramesShowInTheWindow)
{
    testsupport::ScopedHost host;
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    std::unique_ptr<host::Display> display = host::sdl::OpenDisplay();
    ASSERT_NE(display, nullptr);
    host::InstallWindowing(std::make_unique<host::Windowing>(std::move(display)));
    host::raster::ResetGdi();
    host::raster::ResetDisplayDevice();
    {
        WindowCLASS window;
        ASSERT_TRUE(window.Register(StrCLASS("ScreenClass")));
        ASSERT_TRUE(window.Create());
        window.Show(host::SW_SHOWNORMAL);
        auto dd = host::raster::DirectDrawCreate();
        ASSERT_NE(dd, nullptr);
        ASSERT_EQ(dd->SetCooperativeLevel(window.GetHWND(), host::raster::DDSCL_EXCLUSIVE | host::raster::DDSCL_FULLSCREEN),
                  host::raster::DD_OK);
        ASSERT_EQ(dd->SetDisplayMode(640, 480, 16), host::raster::DD_OK);
        host::raster::DDSURFACEDESC desc;
        desc.dwFlags = host::raster::DDSD_CAPS;
        desc.dwCaps = host::raster::DDSCAPS_PRIMARYSURFACE;
        std::unique_ptr<host::raster::DirectDrawSurface> primary;
        ASSERT_EQ(dd->CreateSurface(desc, primary), host::raster::DD_OK);
        const host::RECT area{0, 0, 320, 240};
        EXPECT_EQ(primary->Blt(&area, nullptr, nullptr, host::raster::DDBLT_COLORFILL, 0xF800), host::raster::DD_OK);
        EXPECT_EQ(host::raster::GetDisplayDevice().PresentCount(), 1);
        primary.reset();
        EXPECT_TRUE(window.Close());
    }
    host::raster::ResetDisplayDevice();
    host::raster::ResetGdi();
    host::ResetServices();
}

}  // namespace
