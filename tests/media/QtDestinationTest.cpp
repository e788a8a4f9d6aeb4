#include <gtest/gtest.h>

#include "lib/display/BitImageViewPortCLASS.h"
#include "lib/display/SelfTestStage.h"
#include "tests/display/DisplayHost.h"
#include "tests/media/QtTestSupport.h"

namespace {

// The frame index a window shows at a point of its client area.
int WindowFrameAt(const WindowCLASS& wnd, LONG x, LONG y)
{
    host::raster::PixelMap* pMap = host::GWorldPixels(host::GetWindowPort(wnd.GetHWND()));
    host::raster::Argb      argb = 0;
    if (pMap == nullptr || !pMap->GetPixel(x, y, argb))
        return -1;
    return testsupport::FrameIndexOf(argb);
}

// The display host installs its own clock over the movie test's.
class QtDestinationTest : public qttest::MovieTest {
protected:
    host::VirtualClock&      Clock() { return m_display.scoped.Clock(); }
    displaytest::DisplayHost m_display;
};

TEST_F(QtDestinationTest, LoadPlaysIntoTheMainWindow)
{
    ASSERT_TRUE(m_display.Ok());
    QtCLASS qt;
    ASSERT_TRUE(qt.Load(qttest::Fixture("frames10.mov")));
    qt.Start(TRUE);
    Clock().Advance(2000);
    qt.Idle(MilliSecCLASS(0));
    EXPECT_EQ(WindowFrameAt(*m_display.app.MainWindowPtr(), 0, 0), 20);
}

// Playing to the end before returning turns no message loop; each frame
// drawn is shown as it comes all the same.
TEST_F(QtDestinationTest, SynchronousPlayShowsEachFrameAsItComes)
{
    ASSERT_TRUE(m_display.Ok());
    QtCLASS qt;
    ASSERT_TRUE(qt.Load(qttest::Fixture("frames10.mov")));
    Clock().SetStepPerReadingUs(10000);
    const int iBefore = host::raster::GetGdi().PresentCount();
    qt.Start(FALSE);
    EXPECT_GE(host::raster::GetGdi().PresentCount() - iBefore, 50);
    const HWND         hwnd = m_display.app.MainWindowPtr()->GetHWND();
    const auto*        pDisplay = dynamic_cast<const host::HeadlessDisplay*>(&host::GetWindowing().GetDisplay());
    const host::Frame* pShown = pDisplay != nullptr ? pDisplay->LastFrame(hwnd) : nullptr;
    ASSERT_NE(pShown, nullptr);
    EXPECT_EQ(testsupport::FrameIndexOf(pShown->pixels[0]), 99);
}

// Playing to the end before returning waits on the clock for each frame
// instead of reading it over and over: a few readings a frame.
TEST_F(QtDestinationTest, SynchronousPlayWaitsForEachFrame)
{
    ASSERT_TRUE(m_display.Ok());
    QtCLASS qt;
    ASSERT_TRUE(qt.Load(qttest::Fixture("frames10.mov")));
    Clock().SetStepPerReadingUs(1000);
    const int           iBefore = host::raster::GetGdi().PresentCount();
    const std::uint64_t ulReadings = Clock().MsReadings();
    qt.Start(FALSE);
    EXPECT_TRUE(qt.IsDone());
    EXPECT_GE(host::raster::GetGdi().PresentCount() - iBefore, 90);
    EXPECT_LT(Clock().MsReadings() - ulReadings, 3000U);  // 10 s of play
}

// A view port in a layer of the draw surface: each frame the movie draws
// dirties it, and the next composed frame shows it in the window.
TEST_F(QtDestinationTest, AViewPortInADrawSurfaceShowsTheFrame)
{
    ASSERT_TRUE(m_display.Ok());
    BitSurfaceCLASS       bsrf;
    BitImageViewPortCLASS vp;
    SelfTestStageCLASS    stage(StrCLASS("movie stage"));
    ASSERT_TRUE(bsrf.Create(RectCLASS(0, 0, 64, 48), PixBuf_GWorld, BppCLASS(32)));
    ASSERT_TRUE(vp.Load(bsrf));
    ASSERT_TRUE(vp.SetRect(RectCLASS(0, 0, 64, 48)));
    stage.ilFront.Insert(&vp, PointCLASS(20, 30));
    QtCLASS qt;
    ASSERT_TRUE(qt.LoadFile(qttest::Fixture("frames10.mov"), vp));
    qt.Start(TRUE);
    for (int iFrame : {5, 17, 42}) {
        Clock().SetMs(static_cast<std::uint32_t>(iFrame) * 100);
        qt.Idle(MilliSecCLASS(0));
        EXPECT_TRUE(vp.IsDirty());
        ASSERT_TRUE(stage.dsrf.RenderAndDraw(stage.wnd));
        EXPECT_EQ(WindowFrameAt(stage.wnd, 20, 30), iFrame);
        EXPECT_EQ(WindowFrameAt(stage.wnd, 83, 77), iFrame);
    }
    qt.Unload();
}

}  // namespace
namespace {
// A window whose pixels move gets the frames at their new place; one that
// goes away is drawn no more.
TEST_F(QtDestinationTest, AWindowThatMovesItsPixelsOrClosesIsFollowed)
{
    ASSERT_TRUE(m_display.Ok());
    SelfTestStageCLASS stage(StrCLASS("closing stage"));
    QtCLASS            qt;
    ASSERT_TRUE(qt.LoadFile(qttest::Fixture("frames10.mov"), stage.wnd));
    qt.Start(TRUE);
    Clock().Advance(500);
    qt.Idle(MilliSecCLASS(0));
    EXPECT_EQ(WindowFrameAt(stage.wnd, 0, 0), 5);
    // A new size moves the window's pixels and makes its port anew.
    stage.wnd.SetRect(RectCLASS(0, 0, 300, 280), FALSE);
    ASSERT_NE(host::GetWindowPort(stage.wnd.GetHWND()), nullptr);
    Clock().Advance(500);
    qt.Idle(MilliSecCLASS(0));
    EXPECT_EQ(WindowFrameAt(stage.wnd, 0, 0), 10);
    stage.wnd.Destroy();
    Clock().Advance(500);
    qt.Idle(MilliSecCLASS(0));
    EXPECT_TRUE(qt.IsPlaying());
}
}  // namespace
