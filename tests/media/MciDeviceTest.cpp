/*
 * Plays a sound and a video file through MciWrapCLASS and checks what the devices report, sound
 * and draw. A test first opens a device by type, then a file on it as the element, and sends its
 * play, seek, step and rectangle commands to that element. Time comes from the host's virtual
 * clock, so positions are exact: a test advances the clock, and calls MoviesTask where sound or
 * pictures must really come out. The last test covers files that a device turns down.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "lib/media/MciWrapCLASS.h"
#include "host/Audio.h"
#include "host/Host.h"
#include "host/movie/Movie.h"
#include "host/raster/Gdi.h"
#include "lib/platform/WinCreationCLASS.h"
#include "lib/platform/WindowCLASS.h"
#include "tests/media/MciFiles.h"

namespace mci_device_test {

namespace {

using namespace host::mci;
using Flags = MciWrapCLASS::FlagsCLASS;

// Drive C: holds the files of the device tests.
class MciDevices : public ::testing::Test {
protected:
    void SetUp() override
    {
        host::ResetMovieService();
        mcitest::WriteMciFiles(host);
    }
    void TearDown() override
    {
        // Devices are closed while the fixture's host and sink still exist, since gtest runs
        // TearDown before it destroys the members.
        CloseAll();
        host::ResetMovieService();
    }

    // Opens a device with a file on it through the wrapper.
    void Open(MciWrapCLASS& wrap, const char* type, const char* file)
    {
        // The open takes two steps: the device by type, then the file by name on that device. A
        // failing ASSERT leaves only this helper, so the calling test still runs on after it.
        OpenParams device;
        device.deviceType = type;
        ASSERT_EQ(wrap.OpenDevice(Flags(F_OPEN_TYPE | F_WAIT), &device), MCI_NOERR);
        OpenParams element;
        element.elementName = file;
        ASSERT_EQ(wrap.OpenElement(Flags(F_OPEN_ELEMENT | F_WAIT), &element), MCI_NOERR);
        ASSERT_TRUE(wrap.HasElement());
    }

    ULONG Status(MciWrapCLASS& wrap, DWORD item)
    {
        StatusParams status;
        status.item = item;
        // The odd start value makes an answer that was never written show up as a mismatch in the
        // caller. The wrapper leaves the result alone when the query fails.
        ULONG ulResult = 0xDEAD;
        EXPECT_EQ(wrap.Status(Flags(F_STATUS_ITEM), &status, ulResult), MCI_NOERR) << item;
        return ulResult;
    }

    platformtest::PlatformHost host;
    // The sink is built with the address of the host's clock, so it must stay declared after host.
    host::CountingAudioSink    sink{host::AudioFormat{}, &host.scoped.Clock()};
};

TEST_F(MciDevices, TheWaveDevicePlaysItsFileOnTheClock)
{
    MciWrapCLASS wrap;
    Open(wrap, "waveaudio", "C:\\MCITEST.WAV");
    EXPECT_EQ(Status(wrap, ITEM_LENGTH), 2000U);
    EXPECT_EQ(Status(wrap, ITEM_MEDIA_PRESENT), 1U);
    EXPECT_EQ(Status(wrap, ITEM_MODE), MODE_STOPPED);
    PlayParams play;
    Params     plain;
    // The sink is in place before Play, so that the frames of the tone are counted from the start.
    host::SetMovieAudioSink(&sink);
    ASSERT_EQ(wrap.Play(Flags(), &play), MCI_NOERR);
    EXPECT_EQ(Status(wrap, ITEM_MODE), MODE_PLAYING);
    // Five turns of 100 ms give position 500. MoviesTask is called in each turn because the sound
    // is handed to the sink there.
    for (int i = 0; i < 5; ++i) {
        host.scoped.Clock().Advance(100);
        host::MoviesTask(host::Movie::None, 0);
    }
    EXPECT_EQ(Status(wrap, ITEM_POSITION), 500U);
    // The tone went to the sound output as the movies were tasked.
    EXPECT_GT(sink.TotalFrames(), 0U);
    EXPECT_GT(sink.PeakSample(), 0);
    ASSERT_EQ(wrap.Pause(Flags(), &plain), MCI_NOERR);
    EXPECT_EQ(Status(wrap, ITEM_MODE), MODE_PAUSED);
    // These 500 ms pass while paused and must not count: the position stays 500, and 250 ms after
    // Resume it is 750. No MoviesTask call is needed for the position to follow the clock.
    host.scoped.Clock().Advance(500);
    EXPECT_EQ(Status(wrap, ITEM_POSITION), 500U);
    ASSERT_EQ(wrap.Resume(Flags(), &plain), MCI_NOERR);
    host.scoped.Clock().Advance(250);
    EXPECT_EQ(Status(wrap, ITEM_POSITION), 750U);
    ASSERT_EQ(wrap.Stop(Flags(), &plain), MCI_NOERR);
    EXPECT_EQ(Status(wrap, ITEM_MODE), MODE_STOPPED);

    // A play between two positions ends at the second.
    play.from = 1000;
    play.to = 1200;
    ASSERT_EQ(wrap.Play(Flags(F_FROM | F_TO), &play), MCI_NOERR);
    // 1000 + 500 would be 1500, past the end position, so the position is held at 1200 and the
    // mode falls back to stopped.
    host.scoped.Clock().Advance(500);
    EXPECT_EQ(Status(wrap, ITEM_POSITION), 1200U);
    EXPECT_EQ(Status(wrap, ITEM_MODE), MODE_STOPPED);

    SeekParams seek;
    seek.to = 300;
    ASSERT_EQ(wrap.Seek(Flags(F_TO), &seek), MCI_NOERR);
    EXPECT_EQ(Status(wrap, ITEM_POSITION), 300U);
    // One millisecond past the length of 2000 is refused; it is not cut down to the end.
    seek.to = 2001;
    EXPECT_EQ(wrap.Seek(Flags(F_TO), &seek), ERR_OUT_OF_RANGE);
    // The record still holds 2001 from the refused seek. Without F_TO that field plays no part, so
    // the seek succeeds.
    ASSERT_EQ(wrap.Seek(Flags(F_SEEK_TO_END), &seek), MCI_NOERR);
    EXPECT_EQ(Status(wrap, ITEM_POSITION), 2000U);
    StepParams step;
    EXPECT_EQ(wrap.Step(Flags(), &step), ERR_UNSUPPORTED_FUNCTION);  // a sound has no frames
}

TEST_F(MciDevices, TheVideoDeviceKeepsItsRectangleAndSteps)
{
    MciWrapCLASS wrap;
    Open(wrap, "avivideo", "C:\\MCITEST.AVI");
    EXPECT_EQ(Status(wrap, ITEM_LENGTH), 2000U);
    // The device keeps a rectangle as origin and size, while callers use corners. In the second
    // case right (10) lies left of left (110): the stored width is 100, and going back gives right
    // = 110 + 100 = 210, not the 10 that was given.
    struct Case {
        host::RECT given;
        host::RECT stored;  // (left, top, width, height)
        host::RECT back;
    };
    const Case cases[] = {
        {{10, 20, 110, 220}, {10, 20, 100, 200}, {10, 20, 110, 220}},
        {{110, 20, 10, 220}, {110, 20, 100, 200}, {110, 20, 210, 220}},
    };
    for (const Case& c : cases) {
        DgvRectParams put;
        put.rect = c.given;
        ASSERT_EQ(wrap.Put(Flags(F_RECT), &put), MCI_NOERR);
        // Put also changes the caller's record: the far corner comes back as rebuilt from the
        // stored size, which is 210 in the second case.
        EXPECT_EQ(put.rect.right, c.back.right);
        EXPECT_EQ(put.rect.bottom, c.back.bottom);
        // Sending WHERE straight to the element skips the wrapper's conversion, so right and
        // bottom hold the width and height here.
        RectParams raw;
        ASSERT_EQ(wrap.SendElement(WHERE, Flags(), &raw), MCI_NOERR);
        EXPECT_EQ(raw.rect.left, c.stored.left);
        EXPECT_EQ(raw.rect.top, c.stored.top);
        EXPECT_EQ(raw.rect.right, c.stored.right);
        EXPECT_EQ(raw.rect.bottom, c.stored.bottom);
        DgvRectParams where;
        RectCLASS     rc;
        ASSERT_EQ(wrap.Where(Flags(), &where, rc), MCI_NOERR);
        EXPECT_EQ(rc, RectCLASS(c.back.left, c.back.top, c.back.right, c.back.bottom));
    }
    StepParams step;
    // Three frames land at 300 ms, so a frame of this file lasts 100 ms; one step back gives 200.
    step.frames = 3;
    ASSERT_EQ(wrap.Step(Flags(F_STEP_FRAMES), &step), MCI_NOERR);
    EXPECT_EQ(Status(wrap, ITEM_POSITION), 300U);
    step.frames = 1;
    ASSERT_EQ(wrap.Step(Flags(F_STEP_FRAMES | F_STEP_REVERSE), &step), MCI_NOERR);
    EXPECT_EQ(Status(wrap, ITEM_POSITION), 200U);
}

TEST_F(MciDevices, TheVideoDeviceDrawsIntoItsWindow)
{
    WindowCLASS wnd;
    ASSERT_TRUE(wnd.Register(StrCLASS("Video")));
    WinCreationCLASS creation;
    creation.SetRect(RectCLASS(0, 0, 200, 100));
    ASSERT_TRUE(wnd.Create(creation));
    MciWrapCLASS wrap;
    Open(wrap, "avivideo", "C:\\MCITEST.AVI");
    DgvWindowParams window;
    window.window = wnd.GetHWND();
    ASSERT_EQ(wrap.Window(Flags(F_WINDOW_HANDLE), &window), MCI_NOERR);
    DgvRectParams put;
    // The picture gets an area of 64 by 48 pixels whose left edge is x = 100. The checks below
    // rely on that edge: x = 100 must show the movie and x = 99 must not.
    put.rect = {100, 20, 164, 68};
    ASSERT_EQ(wrap.Put(Flags(F_RECT), &put), MCI_NOERR);
    DgvPlayParams play;
    ASSERT_EQ(wrap.Play(Flags(), &play), MCI_NOERR);
    // 500 ms at 100 ms a frame brings up frame 5, the index both pixel checks expect.
    for (int i = 0; i < 5; ++i) {
        host.scoped.Clock().Advance(100);
        host::MoviesTask(host::Movie::None, 0);
    }
    // The next turn of the message loop shows the movie's frame in the window.
    host::MSG msg;
    (void)host::GetWindowing().PeekMessage(msg, 0, 0, 0, host::PM_NOREMOVE);
    // LastFrame is a member of the headless display, so the test needs that display to be the
    // active one.
    const auto* display = dynamic_cast<const host::HeadlessDisplay*>(&host::GetWindowing().GetDisplay());
    ASSERT_NE(display, nullptr);
    const host::Frame* shown = display->LastFrame(wnd.GetHWND());
    ASSERT_NE(shown, nullptr);
    ASSERT_GE(shown->width, 164);
    // Pixels lie row by row, so (100, 20) is at 20 * width + 100. The width check above keeps x
    // inside its row.
    const auto shownAt = [shown](int x, int y) { return shown->pixels[static_cast<std::size_t>(y * shown->width + x)]; };
    EXPECT_EQ(testsupport::FrameIndexOf(shownAt(100, 20)), 5);
    EXPECT_NE(shownAt(99, 20), shownAt(100, 20));

    // The same two points are read again from the window's own surface, apart from the frame that
    // reached the display.
    const host::raster::PixelMap* surface = host::raster::GetGdi().WindowSurface(wnd.GetHWND());
    ASSERT_NE(surface, nullptr);
    host::raster::Argb inside = 0;
    host::raster::Argb outside = 0;
    ASSERT_TRUE(surface->GetPixel(100, 20, inside));
    ASSERT_TRUE(surface->GetPixel(99, 20, outside));
    EXPECT_EQ(testsupport::FrameIndexOf(inside), 5);
    EXPECT_NE(outside, inside);
}

TEST_F(MciDevices, FilesADeviceCannotPlayAreRefused)
{
    struct Case {
        const char* type;
        const char* file;
        MCIERROR    error;
    };
    const Case cases[] = {
        {"waveaudio", "C:\\NONE.WAV", ERR_FILE_NOT_FOUND},
        {"waveaudio", "C:\\NOTMOVIE.MOV", ERR_CANNOT_LOAD},
        {"avivideo", "C:\\MCITEST.WAV", ERR_CANNOT_LOAD},  // no picture
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // A new wrapper for each case closes its device at the end of the pass, so no case sees
        // the device of another.
        MciWrapCLASS wrap;
        OpenParams   device;
        device.deviceType = c.type;
        ASSERT_EQ(wrap.OpenDevice(Flags(F_OPEN_TYPE), &device), MCI_NOERR);
        OpenParams element;
        element.elementName = c.file;
        EXPECT_EQ(wrap.OpenElement(Flags(F_OPEN_ELEMENT), &element), c.error);
        EXPECT_FALSE(wrap.HasElement());
        // The refused open leaves the device itself open, so LOAD can be sent to it and must give
        // the same error for the same file.
        LoadParams load;
        load.fileName = c.file;
        EXPECT_EQ(wrap.SendDevice(LOAD, Flags(), &load), c.error);
    }
}

}  // namespace

}  // namespace mci_device_test
