#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/app/EngineMainWindowCLASS.h"
#include "engine/app/SLEngineAppCLASS.h"
#include "host/Host.h"
#include "tests/engine/AppStandIns.h"
#include "tests/support/TestSupport.h"

namespace {

using namespace host;

constexpr std::uint32_t kF5 = 0x74;

class RecordingSystemKeys final : public SystemKeysCLASS {
public:
    void              HandleSystemKey(UINT uVirtKey) override { keys.push_back(uVirtKey); }
    std::vector<UINT> keys;
};

class RecordingNavigation final : public KeyNavigationCLASS {
public:
    void               NavigateByKey(ULONG ulDirection) override { directions.push_back(ulDirection); }
    std::vector<ULONG> directions;
};

// The engine application started headless with its main window, input
// injected through the window manager and pumped as the loop would.
class EngineInput : public ::testing::Test {
protected:
    EngineInput()
    {
        auto made = std::make_unique<apptest::StandInFactory>(log);
        factory = made.get();
        app.SetMemberFactory(std::move(made));
        StartInfoCLASS info;
        info.m_hInstance = 1;
        EXPECT_TRUE(app.Startup(info));
        EXPECT_TRUE(app.InitInstance());
        hwnd = app.MainWindowPtr()->GetHWND();
        GetWindowing().SetFocus(hwnd);
        app.SetSystemKeys(&systemKeys);
        app.SetKeyNavigation(&navigation);
    }
    ~EngineInput() override
    {
        app.ExitInstance();
        app.Terminate();
    }

    void Pump()
    {
        Windowing& wm = GetWindowing();
        MSG        msg;
        while (wm.PeekMessage(msg, 0, 0, 0, PM_REMOVE)) {
            wm.TranslateMessage(msg);
            wm.DispatchMessage(msg);
        }
    }
    void Click(int x, int y, int button = 0)
    {
        GetWindowing().InputMouseButton(hwnd, button, true, x, y);
        GetWindowing().InputMouseButton(hwnd, button, false, x, y);
        Pump();
    }
    void Key(std::uint32_t vk)
    {
        GetWindowing().InputKey(vk, 0, false, true, false);
        GetWindowing().InputKey(vk, 0, false, false, false);
        Pump();
    }
    // The queued input as "type x y" for mouse input, "type vk char" for keys.
    std::vector<std::string> Queued()
    {
        std::vector<std::string> out;
        for (const EngineInputCLASS& in : factory->messages->input_) {
            if (in.m_ulType == 6)
                out.push_back("6 " + std::to_string(in.m_uVirtKey) + " " + std::to_string(in.m_uChar));
            else if (in.m_ulType == 5 || in.m_ulType == 9)
                out.push_back(std::to_string(in.m_ulType) + " " + std::to_string(in.m_ptPoint.X()) + " " +
                              std::to_string(in.m_ptPoint.Y()) + " from " + std::to_string(in.m_ptPrevious.X()) +
                              " " + std::to_string(in.m_ptPrevious.Y()));
            else
                out.push_back(std::to_string(in.m_ulType) + " " + std::to_string(in.m_ptPoint.X()) + " " +
                              std::to_string(in.m_ptPoint.Y()));
        }
        factory->messages->input_.clear();
        return out;
    }

    testsupport::ScopedHost  host;
    apptest::Log             log;
    SLEngineAppCLASS         app{StrCLASS("Skyloom 4.0")};
    apptest::StandInFactory* factory = nullptr;
    HWND                     hwnd = 0;
    RecordingSystemKeys      systemKeys;
    RecordingNavigation      navigation;
};

using Strings = std::vector<std::string>;

TEST_F(EngineInput, MouseInputIsQueuedRelativeToTheViewOrigin)
{
    app.SetViewOrigin(80, 60);
    Click(80, 60);
    EXPECT_EQ(Queued(), (Strings{"2 0 0", "4 0 0"}));
    host.Clock().Advance(1000);
    Click(10, 10);
    EXPECT_EQ(Queued(), (Strings{"2 -70 -50", "4 -70 -50"}));
    host.Clock().Advance(1000);
    Click(100, 100, 1);  // the right release reaches no handler
    EXPECT_EQ(Queued(), (Strings{"3 20 40"}));
}

TEST_F(EngineInput, ADoubleClickQueuesDownUpDownUp)
{
    Click(30, 40);
    Click(30, 40);
    EXPECT_EQ(Queued(), (Strings{"2 30 40", "4 30 40", "2 30 40", "4 30 40"}));
}

TEST_F(EngineInput, MovesQueueOncePerPointAndDragWhileTheButtonIsDown)
{
    Windowing& wm = GetWindowing();
    wm.InputMouseMove(hwnd, 0, 0);  // the first point seen is (0, 0)
    Pump();
    wm.InputMouseMove(hwnd, 5, 6);
    Pump();
    wm.InputMouseMove(hwnd, 5, 6);
    Pump();
    EXPECT_EQ(Queued(), (Strings{"5 5 6 from 0 0"}));
    // Two moves to one point, also when the window manager passes both on.
    const LPARAM to = static_cast<LPARAM>((12 << 16) | 11);
    wm.SendMessage(hwnd, WM_MOUSEMOVE, 0, to);
    wm.SendMessage(hwnd, WM_MOUSEMOVE, 0, to);
    EXPECT_EQ(Queued(), (Strings{"5 11 12 from 5 6"}));
    // The window manager merges queued moves: each is taken before the next.
    wm.InputMouseButton(hwnd, 0, true, 11, 12);
    Pump();
    wm.InputMouseMove(hwnd, 7, 8);
    Pump();
    wm.InputMouseMove(hwnd, 9, 8);
    Pump();
    wm.InputMouseButton(hwnd, 0, false, 9, 8);
    Pump();
    EXPECT_EQ(Queued(), (Strings{"2 11 12", "9 7 8 from 11 12", "9 9 8 from 7 8", "4 9 8"}));
}

TEST_F(EngineInput, KeysBecomeKeyPressesOrGoToTheirHooks)
{
    struct Case {
        const char*   name;
        std::uint32_t vk;
        Strings       queued;
    };
    const Case cases[] = {
        {"letter through its character", 'A', {"6 0 97"}},
        {"escape through its character", VK_ESCAPE, {"6 0 27"}},
        {"function key", kF5, {"6 116 0"}},
        {"shift", VK_SHIFT, {}},
        {"arrow to navigation", VK_UP, {}},
    };
    for (const Case& c : cases) {
        Key(c.vk);
        EXPECT_EQ(Queued(), c.queued) << c.name;
    }
    EXPECT_EQ(navigation.directions, std::vector<ULONG>{2});
    // Alt keys go to the system-key commands only.
    Windowing& wm = GetWindowing();
    wm.InputKey(VK_MENU, 0, false, true, false);
    wm.InputKey('X', 0, false, true, false);
    wm.InputKey('X', 0, false, false, false);
    wm.InputKey(VK_MENU, 0, false, false, false);
    Pump();
    EXPECT_EQ(Queued(), Strings{});
    EXPECT_NE(std::find(systemKeys.keys.begin(), systemKeys.keys.end(), UINT('X')), systemKeys.keys.end());
}

TEST_F(EngineInput, WhilePausedAKeyOnlyResumes)
{
    factory->messages->paused = true;
    Key(kF5);
    EXPECT_EQ(Queued(), Strings{});
    EXPECT_EQ(log, apptest::Log{"resume"});
    Key(kF5);
    EXPECT_EQ(Queued(), Strings{"6 116 0"});
    // A letter resumes with its key-down; its character is queued.
    factory->messages->paused = true;
    Key('A');
    EXPECT_EQ(Queued(), Strings{"6 0 97"});
}

TEST_F(EngineInput, TheQueuedInputReachesTheMainListAtTheNextStep)
{
    Click(1, 2);
    app.Idle();
    EXPECT_TRUE(factory->messages->input_.empty());
    EXPECT_EQ(factory->messages->moved.size(), 2u);
}

}  // namespace
