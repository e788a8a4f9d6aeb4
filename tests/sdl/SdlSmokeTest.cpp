/*
 * Exercises the SDL window backend end to end under SDL's dummy video driver. Each test puts a
 * host::Windowing built on host::sdl::OpenDisplay() in place, drives it through WindowCLASS,
 * DirectDraw or Gdi calls, and reads back what arrived: handler arguments, present counts, native
 * window sizes or pixels. The windowing, Gdi and display device are shared through global
 * accessors, so windows live in an inner scope that ends before those services are reset.
 * Presenting is deferred: the drawing tests draw first, call PeekMessage once, and only then
 * expect a new frame.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <vector>

#include "host/Host.h"
#include "host/raster/DirectDraw.h"
#include "host/raster/Gdi.h"
#include "host/sdl/SdlServices.h"
#include "lib/platform/WinCreationCLASS.h"
#include "lib/platform/WindowCLASS.h"
#include "tests/support/TestSupport.h"

namespace {

// Keeps what its handlers were given in public fields, so a test can pump messages first and
// compare afterwards.
class ClickWindow final : public WindowCLASS {
public:
    LRESULT OnLButtonDown(HWND, Boolean, INT x, INT y, UINT) override
    {
        // The position is overwritten by each click while the counter adds up, so a click
        // delivered twice shows in m_clicks even though m_click looks right.
        m_click = PointCLASS(x, y);
        ++m_clicks;
        return 0;
    }
    LRESULT OnKeyDown(HWND, UINT vk, Boolean down, INT, UINT) override
    {
        // A call for a release leaves m_key alone, so the last pressed key stays readable.
        if (down)
            m_key = vk;
        return 0;
    }
    PointCLASS m_click;
    // Zero in m_clicks and m_key means "not arrived yet" to the pump loop; no virtual key has code
    // 0.
    int        m_clicks = 0;
    UINT       m_key = 0;
};

// The SDL display, keeping each window's last presented picture as well.
class RecordingDisplay final : public host::Display {
public:
    // Takes over the real display. The wrapper is then handed to host::Windowing in its place, so
    // all display traffic passes through here.
    explicit RecordingDisplay(std::unique_ptr<host::Display> inner) : m_inner(std::move(inner)) {}

    // Calls other than the two presents go straight to the inner display. A virtual added to
    // host::Display needs forwarding here too, or the SDL display never receives it.
    bool HasScreen() const override { return m_inner->HasScreen(); }
    void GetScreenSize(int& width, int& height) override { m_inner->GetScreenSize(width, height); }
    void ModeChanged(int width, int height) override { m_inner->ModeChanged(width, height); }
    void CreateNative(host::HWND hwnd, const host::NativeWindowState& state) override { m_inner->CreateNative(hwnd, state); }
    void UpdateNative(host::HWND hwnd, const host::NativeWindowState& state) override { m_inner->UpdateNative(hwnd, state); }
    void DestroyNative(host::HWND hwnd) override { m_inner->DestroyNative(hwnd); }
    void RaiseNative(host::HWND hwnd) override { m_inner->RaiseNative(hwnd); }
    void FlashNative(host::HWND hwnd) override { m_inner->FlashNative(hwnd); }
    void Pump(host::Windowing& windowing) override { m_inner->Pump(windowing); }
    void WaitForEvent(std::uint32_t maxMs) override { m_inner->WaitForEvent(maxMs); }
    void SetCursorShape(host::HCURSOR handle, const host::CursorShape* shape) override
    {
        m_inner->SetCursorShape(handle, shape);
    }
    void ForgetCursor(host::HCURSOR handle) override { m_inner->ForgetCursor(handle); }
    void ShowCursor(bool shown) override { m_inner->ShowCursor(shown); }
    void WarpCursor(host::HWND hwnd, int x, int y) override { m_inner->WarpCursor(hwnd, x, y); }
    void SetCapture(bool captured) override { m_inner->SetCapture(captured); }
    void ClipCursor(host::HWND hwnd, const host::RECT* rect) override { m_inner->ClipCursor(hwnd, rect); }
    void Present(host::HWND hwnd, const host::Frame& frame) override
    {
        // The first present of a window creates its entry and later ones overwrite it, so only the
        // last picture is kept.
        m_frames[hwnd] = frame;
        m_inner->Present(hwnd, frame);
    }
    void PresentChanges(host::HWND hwnd, const host::FrameSource& source, const std::vector<host::RECT>& changed) override
    {
        // The record takes the whole picture and not just the changed rectangles, so it is a
        // complete frame even when the first present covers only a part.
        host::Frame& frame = m_frames[hwnd];
        frame.width = source.Width();
        frame.height = source.Height();
        frame.pixels.resize(static_cast<std::size_t>(frame.width) * static_cast<std::size_t>(frame.height));
        // Rows are packed with a stride equal to the width, which puts pixel (x, y) at y * width +
        // x.
        source.Read(host::RECT{0, 0, frame.width, frame.height}, frame.pixels.data(), static_cast<std::size_t>(frame.width));
        m_inner->PresentChanges(hwnd, source, changed);
    }
    void           SetFullScreen(host::HWND hwnd, bool fullScreen) override { m_inner->SetFullScreen(hwnd, fullScreen); }
    std::uintptr_t NativeHandle(host::HWND hwnd) const override { return m_inner->NativeHandle(hwnd); }

    // Null means nothing was presented for the window yet. The pointer leads into the map and
    // stays valid over later presents, which change the frame behind it.
    const host::Frame* Shown(host::HWND hwnd) const
    {
        const auto it = m_frames.find(hwnd);
        return it == m_frames.end() ? nullptr : &it->second;
    }

private:
    std::unique_ptr<host::Display>    m_inner;
    // DestroyNative does not erase an entry, so a picture outlives its window.
    std::map<host::HWND, host::Frame> m_frames;
};

// SDL's display under its dummy driver, installed with fresh drawing and
// display stand-ins; all of it goes back when the stage goes.
class DummyDisplayStage {
public:
    // SDL reads the driver variable when its video starts, so it is set before the display opens.
    // A constructor cannot use gtest's ASSERT macros; a failed opening therefore leaves m_open
    // false, and the test asserts IsOpen() itself.
    DummyDisplayStage()
    {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        std::unique_ptr<host::Display> display = host::sdl::OpenDisplay();
        if (!display)
            return;
        host::InstallWindowing(std::make_unique<host::Windowing>(std::move(display)));
        host::raster::ResetGdi();
        host::raster::ResetDisplayDevice();
        m_open = true;
    }
    // Also runs when an ASSERT leaves the test early, so the next test does not inherit this
    // display.
    ~DummyDisplayStage()
    {
        host::raster::ResetDisplayDevice();
        host::raster::ResetGdi();
        host::ResetServices();
    }
    // A copy would run the resets a second time while the first stage is still in use.
    DummyDisplayStage(const DummyDisplayStage&) = delete;
    DummyDisplayStage& operator=(const DummyDisplayStage&) = delete;

    bool IsOpen() const { return m_open; }

private:
    // Being a member, the host is set up before the constructor's body and goes only after the
    // destructor's resets have run.
    testsupport::ScopedHost m_host;
    bool                    m_open = false;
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
        // The inner scope destroys the window while the windowing it was created in is still
        // installed; ResetServices comes after it.
        ClickWindow window;
        ASSERT_TRUE(window.Register(StrCLASS("SmokeClass")));
        WinCreationCLASS creation;
        // The corners are 100, 50 and 420, 290. With the window away from the origin, a click
        // passed on in screen coordinates would not read 30, 40.
        creation.SetRect(RectCLASS(100, 50, 100 + 320, 50 + 240));
        creation.SetTitle("Smoke");
        ASSERT_TRUE(window.Create(creation));
        window.Show(host::SW_SHOWNORMAL);
        // The pushed events are addressed by HWND, so a native window has to stand behind the
        // handle first.
        ASSERT_NE(host::GetWindowing().GetDisplay().NativeHandle(window.GetHWND()), 0u);
        ASSERT_TRUE(host::sdl::PushMouseButtonEvent(window.GetHWND(), 0, true, 30, 40));
        ASSERT_TRUE(host::sdl::PushKeyEvent(window.GetHWND(), host::VK_RIGHT, true));

        host::Windowing& wm = host::GetWindowing();
        host::MSG        msg;
        // The loop ends as soon as both events have arrived. The limit of 100 rounds turns a lost
        // event into a failed expectation instead of a hang.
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
    // Declared outside the window's scope, so the stage's resets run after the window is gone.
    DummyDisplayStage stage;
    ASSERT_TRUE(stage.IsOpen());
    {
        WindowCLASS window;
        ASSERT_TRUE(window.Register(StrCLASS("ScreenClass")));
        ASSERT_TRUE(window.Create());
        window.Show(host::SW_SHOWNORMAL);
        auto dd = host::raster::DirectDrawCreate();
        ASSERT_NE(dd, nullptr);
        // The exclusive level ties the display object to this window, and DirectDraw wants it
        // before a mode change.
        ASSERT_EQ(dd->SetCooperativeLevel(window.GetHWND(), host::raster::DDSCL_EXCLUSIVE | host::raster::DDSCL_FULLSCREEN),
                  host::raster::DD_OK);
        ASSERT_EQ(dd->SetDisplayMode(640, 480, 16), host::raster::DD_OK);
        host::raster::DDSURFACEDESC desc;
        desc.dwFlags = host::raster::DDSD_CAPS;
        desc.dwCaps = host::raster::DDSCAPS_PRIMARYSURFACE;
        std::unique_ptr<host::raster::DirectDrawSurface> primary;
        ASSERT_EQ(dd->CreateSurface(desc, primary), host::raster::DD_OK);
        // In the 640 by 480 mode this is the top left quarter, so the fill covers only part of the
        // surface.
        const host::RECT area{0, 0, 320, 240};
        // Only the difference counts: the fill alone leaves the count as it was, and one peek at
        // the queue raises it by exactly one, even with PM_NOREMOVE.
        const int        before = host::raster::GetGdi().PresentCount();
        EXPECT_EQ(primary->Blt(&area, nullptr, nullptr, host::raster::DDBLT_COLORFILL, 0xF800), host::raster::DD_OK);
        EXPECT_EQ(host::raster::GetGdi().PresentCount(), before);
        host::MSG msg;
        (void)host::GetWindowing().PeekMessage(msg, 0, 0, 0, host::PM_NOREMOVE);
        EXPECT_EQ(host::raster::GetGdi().PresentCount(), before + 1);
        primary.reset();
        EXPECT_TRUE(window.Close());
    }
}

// The program sees a virtual screen of the display mode's size, never the
// desktop's (the dummy driver's desktop is 1024 by 768), and a full-screen
// window covers the whole desktop while keeping its logical size.
TEST(SdlSmoke, TheScreenIsTheDisplayModeAndFullScreenCoversTheDesktop)
{
    DummyDisplayStage stage;
    ASSERT_TRUE(stage.IsOpen());
    host::Windowing& wm = host::GetWindowing();
    int              desktopW = 0;
    int              desktopH = 0;
    ASSERT_TRUE(host::sdl::GetDesktopSize(desktopW, desktopH));
    // If the desktop were 640 wide too, the checks below could not tell the virtual screen from
    // it.
    ASSERT_NE(desktopW, 640);
    EXPECT_EQ(wm.GetSystemMetrics(host::SM_CXSCREEN), 640);
    EXPECT_EQ(wm.GetSystemMetrics(host::SM_CYSCREEN), 480);
    {
        WindowCLASS window;
        ASSERT_TRUE(window.Register(StrCLASS("ModeClass")));
        WinCreationCLASS creation;
        creation.SetRect(RectCLASS(0, 0, 640, 480));
        ASSERT_TRUE(window.Create(creation));
        window.Show(host::SW_SHOWNORMAL);
        auto dd = host::raster::DirectDrawCreate();
        ASSERT_NE(dd, nullptr);
        ASSERT_EQ(dd->SetCooperativeLevel(window.GetHWND(), host::raster::DDSCL_EXCLUSIVE | host::raster::DDSCL_FULLSCREEN),
                  host::raster::DD_OK);
        // The native and the logical size are told apart here: on a 1024 by 768 desktop, info
        // holds 1024 by 768 as the native size and still 640 by 480 as the logical one.
        host::sdl::NativeWindowInfo info;
        ASSERT_TRUE(host::sdl::DescribeNativeWindow(window.GetHWND(), info));
        EXPECT_EQ(info.width, desktopW);
        EXPECT_EQ(info.height, desktopH);
        EXPECT_EQ(info.logicalWidth, 640);
        EXPECT_EQ(info.logicalHeight, 480);

        ASSERT_EQ(dd->SetDisplayMode(800, 600, 32), host::raster::DD_OK);
        EXPECT_EQ(wm.GetSystemMetrics(host::SM_CXSCREEN), 800);
        EXPECT_EQ(wm.GetSystemMetrics(host::SM_CYSCREEN), 600);
        ASSERT_EQ(dd->RestoreDisplayMode(), host::raster::DD_OK);
        EXPECT_EQ(wm.GetSystemMetrics(host::SM_CXSCREEN), 640);
        // Leaving the exclusive level gives the native window its own size back. The info is a
        // snapshot, so it is filled again before it is compared.
        ASSERT_EQ(dd->SetCooperativeLevel(window.GetHWND(), host::raster::DDSCL_NORMAL), host::raster::DD_OK);
        ASSERT_TRUE(host::sdl::DescribeNativeWindow(window.GetHWND(), info));
        EXPECT_EQ(info.width, 640);
        EXPECT_EQ(info.height, 480);
        EXPECT_TRUE(window.Close());
    }
}

// Drawing into a window reaches the real window at the next turn of the
// message loop.
TEST(SdlSmoke, WindowDrawingShowsInTheWindow)
{
    testsupport::ScopedHost host;
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    std::unique_ptr<host::Display> sdlDisplay = host::sdl::OpenDisplay();
    ASSERT_NE(sdlDisplay, nullptr);
    auto        recording = std::make_unique<RecordingDisplay>(std::move(sdlDisplay));
    // Moving the unique_ptr does not move the object, so this reference stays good until
    // ResetServices drops the windowing that owns it.
    const auto& display = *recording;
    host::InstallWindowing(std::make_unique<host::Windowing>(std::move(recording)));
    host::raster::ResetGdi();
    {
        WindowCLASS window;
        ASSERT_TRUE(window.Register(StrCLASS("DrawnClass")));
        WinCreationCLASS creation;
        creation.SetRect(RectCLASS(0, 0, 320, 240));
        ASSERT_TRUE(window.Create(creation));
        window.Show(host::SW_SHOWNORMAL);
        host::raster::Gdi& gdi = host::raster::GetGdi();
        const host::HDC    hdc = gdi.GetDC(window.GetHWND());
        const host::HBRUSH brush = gdi.CreateSolidBrush(host::raster::RGB(0, 0, 255));
        // Right and bottom are exclusive, so the fill covers x 8 to 39 and y 8 to 29: pixel (10,
        // 10) lies inside and pixel (0, 0) outside.
        ASSERT_TRUE(gdi.FillRect(hdc, host::RECT{8, 8, 40, 30}, brush));
        gdi.DeleteObject(brush);
        gdi.ReleaseDC(window.GetHWND(), hdc);
        // Neither showing the window nor filling has presented anything so far; the peek below
        // does.
        EXPECT_EQ(display.Shown(window.GetHWND()), nullptr);

        host::MSG msg;
        (void)host::GetWindowing().PeekMessage(msg, 0, 0, 0, host::PM_NOREMOVE);
        const host::Frame* frame = display.Shown(window.GetHWND());
        ASSERT_NE(frame, nullptr);
        ASSERT_EQ(frame->width, 320);
        ASSERT_EQ(frame->height, 240);
        // Index 10 * 320 + 10 = 3210 is pixel (10, 10). Blue sits in the low byte with full alpha
        // on top, and the untouched corner is opaque black.
        EXPECT_EQ(frame->pixels[static_cast<std::size_t>(10 * 320 + 10)], 0xFF0000FFu);
        EXPECT_EQ(frame->pixels[0], 0xFF000000u);
        EXPECT_TRUE(window.Close());
    }
    host::raster::ResetGdi();
    host::ResetServices();
}

}  // namespace
