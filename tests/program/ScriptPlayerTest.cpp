#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "apps/skyloom/ScriptPlayerCLASS.h"
#include "host/Host.h"
#include "tests/support/TestSupport.h"

// The script player feeds its lines through the host on the virtual clock:
// each reaches the window at its own time, moved by the game area's
// origin, the loop's waits jump from line to line, the end of the script
// closes the window, and a window that stays open is ended a grace period
// later with exit code 1. Frames are written as PNG files.
namespace {

namespace fs = std::filesystem;

struct Arrival {
    std::uint32_t msg;
    std::uint32_t ms;
    std::int64_t  wParam;
    std::int64_t  lParam;

    bool operator==(const Arrival&) const = default;
};

std::vector<Arrival>& Arrivals()
{
    static std::vector<Arrival> arrivals;
    return arrivals;
}

// Records what arrives; a close is ignored, as a game that does not quit.
host::LRESULT RecordingProc(host::HWND hwnd, std::uint32_t msg, host::WPARAM wParam, host::LPARAM lParam)
{
    Arrivals().push_back({msg, host::GetClock().MultimediaMs(), static_cast<std::int64_t>(wParam),
                          static_cast<std::int64_t>(lParam)});
    if (msg == host::WM_CLOSE)
        return 0;
    return host::Windowing::DefWindowProc(hwnd, msg, wParam, lParam);
}

std::int64_t Point(int x, int y)
{
    return static_cast<std::int64_t>((static_cast<std::uint32_t>(y) << 16) | static_cast<std::uint32_t>(x));
}

class ScriptPlayerTest : public ::testing::Test {
protected:
    ScriptPlayerTest()
    {
        host::InstallWindowing(std::make_unique<host::Windowing>(std::make_unique<host::HeadlessDisplay>()));
        host::WindowClassRecord record;
        record.lpfnWndProc = &RecordingProc;
        record.lpszClassName = "ScriptTarget";
        host::GetWindowing().RegisterClass(record);
        hwnd = host::GetWindowing().CreateWindowEx(0, "ScriptTarget", "w", 0, 0, 0, 800, 600, 0, 0, 0, nullptr);
        host::GetWindowing().ShowWindow(hwnd, host::SW_SHOWNORMAL);
        host::GetWindowing().SetFocus(hwnd);
        Arrivals().clear();
    }

    ScriptPlayerCLASS::Links Links(const host::Frame* pFrame)
    {
        ScriptPlayerCLASS::Links links;
        links.window = [this] { return hwnd; };
        links.origin = [] { return host::POINT{100, 50}; };
        links.frame = [pFrame](host::HWND) { return pFrame; };
        return links;
    }

    // The application's loop: input first, else a wait for what is due.
    // Answers the quit's code; -1 when the loop gave up.
    static int RunLoop()
    {
        host::Windowing& wm = host::GetWindowing();
        for (int turn = 0; turn < 1000; ++turn) {
            host::MSG msg;
            if (wm.PeekMessage(msg, 0, 0, 0, host::PM_REMOVE)) {
                if (msg.message == host::WM_QUIT)
                    return static_cast<int>(msg.wParam);
                wm.TranslateMessage(msg);
                wm.DispatchMessage(msg);
            } else {
                wm.WaitForInput(-1);
            }
        }
        return -1;
    }

    std::vector<Arrival> Input() const
    {
        std::vector<Arrival> input;
        for (const Arrival& arrival : Arrivals()) {
            if (arrival.msg == host::WM_CLOSE || (arrival.msg >= 0x0100 && arrival.msg <= 0x0209))
                input.push_back(arrival);
        }
        return input;
    }

    testsupport::ScopedHost scoped;
    testsupport::TempDir    temp;
    host::HWND              hwnd = 0;
};

TEST_F(ScriptPlayerTest, LinesReachTheWindowAtTheirVirtualTimes)
{
    InputScriptCLASS script;
    std::string      error;
    ASSERT_TRUE(script.Parse("at 100 move 1 2\nat 250 click 10 20\nat 250 key alt+x\nat 400 rclick 5 5\n"
                             "at 500 press 3 4\nat 520 release 6 7\n",
                             error));
    ScriptPlayerCLASS player(script, Links(nullptr), temp.Path().string(), true);
    player.Start();
    EXPECT_EQ(RunLoop(), 1);
    EXPECT_EQ(host::GetClock().MultimediaMs(), 520 + ScriptPlayerCLASS::ulGRACE_MS);

    const std::vector<Arrival> want = {
        {0x0200, 100, 0, Point(101, 52)},
        {0x0200, 250, 0, Point(110, 70)},
        {0x0201, 250, 1, Point(110, 70)},
        {0x0202, 250, 0, Point(110, 70)},
        {host::WM_SYSKEYDOWN, 250, 0x12, 0x20000001},
        {host::WM_SYSKEYDOWN, 250, 'X', 0x20000001},
        {0x0105, 250, 'X', 0xE0000001},
        {0x0105, 250, 0x12, 0xC0000001},
        {0x0200, 400, 0, Point(105, 55)},
        {0x0204, 400, 2, Point(105, 55)},
        {0x0205, 400, 0, Point(105, 55)},
        // A drag: the left button held from one point to another.
        {0x0200, 500, 0, Point(103, 54)},
        {0x0201, 500, 1, Point(103, 54)},
        {0x0200, 520, 1, Point(106, 57)},
        {0x0202, 520, 0, Point(106, 57)},
        {host::WM_CLOSE, 520, 0, 0},
    };
    EXPECT_EQ(Input().size(), want.size());
    for (std::size_t i = 0; i < std::min(Input().size(), want.size()); ++i) {
        SCOPED_TRACE("arrival " + std::to_string(i));
        EXPECT_EQ(Input()[i].msg, want[i].msg);
        EXPECT_EQ(Input()[i].ms, want[i].ms);
        EXPECT_EQ(Input()[i].wParam, want[i].wParam);
        EXPECT_EQ(Input()[i].lParam, want[i].lParam);
    }
    EXPECT_EQ(player.UnplayedLine(), 0u);
}

// In a window, start-up takes real time (and its question waits for the
// player) before the loop first turns: the script's times count from then.
// Headless, they count from the start of the run.
TEST_F(ScriptPlayerTest, InAWindowTimesCountFromTheLoopsFirstTurn)
{
    InputScriptCLASS script;
    std::string      error;
    ASSERT_TRUE(script.Parse("at 100 move 1 2\nat 250 click 10 20\nat 400 quit\n", error));
    for (const bool bHeadless : {false, true}) {
        SCOPED_TRACE(bHeadless ? "headless" : "window");
        Arrivals().clear();
        const std::uint32_t ulStart = host::GetClock().MultimediaMs();
        ScriptPlayerCLASS   player(script, Links(nullptr), temp.Path().string(), bHeadless);
        player.Start();
        scoped.Clock().Advance(2000);  // start-up
        (void)RunLoop();
        const std::uint32_t ulUp = ulStart + 2000;
        if (bHeadless) {
            // The lines due during start-up play at once after it.
            ASSERT_FALSE(Input().empty());
            EXPECT_EQ(Input().back().msg, host::WM_CLOSE);
            for (const Arrival& arrival : Input())
                EXPECT_EQ(arrival.ms, ulUp);
            continue;
        }
        const std::vector<Arrival> want = {
            {0x0200, ulUp + 100, 0, Point(101, 52)},
            {0x0200, ulUp + 250, 0, Point(110, 70)},
            {0x0201, ulUp + 250, 1, Point(110, 70)},
            {0x0202, ulUp + 250, 0, Point(110, 70)},
            {host::WM_CLOSE, ulUp + 400, 0, 0},
        };
        EXPECT_EQ(Input(), want);
    }
}

TEST_F(ScriptPlayerTest, FramesAreWrittenAndAMissingOneIsCounted)
{
    InputScriptCLASS script;
    std::string      error;
    ASSERT_TRUE(script.Parse("at 10 frame shown\nat 20 quit\n", error));
    host::Frame frame;
    frame.width = 2;
    frame.height = 1;
    frame.pixels = {0xFFFF0000u, 0xFF0000FFu};
    {
        ScriptPlayerCLASS player(script, Links(&frame), temp.Path().string(), false);
        player.Start();
        (void)RunLoop();
        EXPECT_EQ(player.FailedFrames(), 0u);
    }
    const std::string png = testsupport::ReadFileBytes(temp.Path() / "shown.png");
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));

    ScriptPlayerCLASS player(script, Links(nullptr), (temp.Path() / "other").string(), false);
    player.Start();
    (void)RunLoop();
    EXPECT_EQ(player.FailedFrames(), 1u);
    EXPECT_FALSE(fs::exists(temp.Path() / "other" / "shown.png"));
}

}  // namespace
