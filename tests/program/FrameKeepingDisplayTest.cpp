#include <gtest/gtest.h>

#include <memory>

#include "apps/skyloom/FrameKeepingDisplayCLASS.h"
#include "host/Host.h"
#include "host/raster/DirectDraw.h"
#include "host/raster/Gdi.h"
#include "tests/support/TestSupport.h"

namespace frame_keeping_display_test {

namespace {

using namespace host;

// The frame a script asks for is taken from what was drawn when it asks:
// after each present it is the picture the display shows (here the
// headless display, which keeps what it was shown), whatever changed and
// whether the window shows its own surface or the whole screen.
TEST(FrameKeepingDisplay, AScriptsFrameIsWhatIsShown)
{
    testsupport::ScopedHost   host;
    auto                      headless = std::make_unique<HeadlessDisplay>();
    const HeadlessDisplay&    shown = *headless;
    auto                      keeping = std::make_unique<FrameKeepingDisplayCLASS>(std::move(headless));
    FrameKeepingDisplayCLASS& frames = *keeping;
    InstallWindowing(std::make_unique<Windowing>(std::move(keeping)));
    raster::ResetGdi();
    raster::ResetDisplayDevice();
    WindowClassRecord record;
    record.lpfnWndProc = &Windowing::DefWindowProc;
    record.lpszClassName = "Kept";
    ASSERT_TRUE(GetWindowing().RegisterClass(record));
    const HWND hwnd = GetWindowing().CreateWindowEx(0, "Kept", "w", 0, 0, 0, 640, 480, 0, 0, 0, nullptr);
    EXPECT_EQ(frames.LastFrame(hwnd), nullptr) << "nothing shown yet";

    raster::Gdi& gdi = raster::GetGdi();
    const auto   fill = [&](const RECT& rect, raster::COLORREF colour) {
        const HDC    hdc = gdi.GetDC(hwnd);
        const HBRUSH brush = gdi.CreateSolidBrush(colour);
        EXPECT_TRUE(gdi.FillRect(hdc, rect, brush));
        gdi.DeleteObject(brush);
        gdi.ReleaseDC(hwnd, hdc);
    };
    const auto expectShown = [&](const char* step) {
        GetWindowing().PresentChanged();
        const Frame* taken = frames.LastFrame(hwnd);
        const Frame* seen = shown.LastFrame(hwnd);
        ASSERT_NE(taken, nullptr) << step;
        ASSERT_NE(seen, nullptr) << step;
        EXPECT_EQ(taken->width, seen->width) << step;
        EXPECT_EQ(taken->height, seen->height) << step;
        EXPECT_EQ(taken->pixels, seen->pixels) << step;
    };
    fill(RECT{0, 0, 640, 480}, raster::RGB(20, 40, 60));
    expectShown("whole");
    fill(RECT{10, 10, 30, 40}, raster::RGB(255, 0, 0));
    fill(RECT{600, 400, 640, 480}, raster::RGB(0, 255, 0));
    expectShown("two small changes");

    // The window takes the whole screen: its frames are the screen's.
    auto dd = raster::DirectDrawCreate();
    ASSERT_NE(dd, nullptr);
    ASSERT_EQ(dd->SetCooperativeLevel(hwnd, raster::DDSCL_EXCLUSIVE | raster::DDSCL_FULLSCREEN), raster::DD_OK);
    ASSERT_EQ(dd->SetDisplayMode(640, 480, 16), raster::DD_OK);
    raster::DDSURFACEDESC desc;
    desc.dwFlags = raster::DDSD_CAPS;
    desc.dwCaps = raster::DDSCAPS_PRIMARYSURFACE;
    std::unique_ptr<raster::DirectDrawSurface> primary;
    ASSERT_EQ(dd->CreateSurface(desc, primary), raster::DD_OK);
    const RECT area{100, 100, 200, 150};
    ASSERT_EQ(primary->Blt(&area, nullptr, nullptr, raster::DDBLT_COLORFILL, 0x001F), raster::DD_OK);
    expectShown("the screen");
    primary.reset();
    dd.reset();
    raster::ResetDisplayDevice();
    raster::ResetGdi();
}

}  // namespace

}  // namespace frame_keeping_display_test
