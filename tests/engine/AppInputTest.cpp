/*
 * Injects mouse, key and paint input into a headless application and checks where it ends up.
 * Input goes into the window manager, Pump dispatches it to the main window, and from there it
 * lands in the kernel's input list, in the system-key or navigation hook, or at the graphics.
 * Queued turns the input list into strings and empties it, so successive checks in a test see only
 * what came in between. An Idle step then carries the queued input on to the main list.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/app/EngineGameAppLinksCLASS.h"
#include "engine/app/EngineMainWindowCLASS.h"
#include "engine/kernel/EngineHotAreaCLASS.h"
#include "engine/kernel/MessageCLASS.h"
#include "engine/app/SLEngineAppCLASS.h"
#include "host/Host.h"
#include "tests/engine/AppStandIns.h"
#include "tests/engine/KernelTestSupport.h"
#include "tests/support/TestSupport.h"

namespace app_input_test {

namespace {

using namespace host;

// 0x74 is 116, the key number in the expected "6 116 0".
constexpr std::uint32_t kF5 = 0x74;

class RecordingSystemKeys final : public SystemKeysCLASS {
public:
    void              HandleSystemKey(UINT uVirtKey) override { keys.push_back(uVirtKey); }
    std::vector<UINT> keys;
};

class RecordingNavigation final : public KeyNavigationCLASS {
public:
    void                           NavigateByKey(ULONG ulDirection) override { directions.push_back(ulDirection); }
    // Only the list's address is kept, enough to check which list was handed in.
    void                           ReleaseNavBeep(MessageListCLASS& list) override { releasedInto.push_back(&list); }
    std::vector<ULONG>             directions;
    std::vector<MessageListCLASS*> releasedInto;
};

// The engine application started headless with its main window, input
// injected through the window manager and pumped as the loop would.
class EngineInput : public ::testing::Test {
protected:
    EngineInput()
    {
        auto made = std::make_unique<apptest::StandInFactory>(app.Context().KernelHost(), log);
        made->realKernel = true;
        // Taken before the move below, which leaves made empty; the tests reach the kernel and the
        // graphics through this pointer.
        factory = made.get();
        app.SetMemberFactory(std::move(made));
        StartInfoCLASS info;
        info.m_hInstance = 1;
        EXPECT_TRUE(app.Startup(info));
        EXPECT_TRUE(app.InitInstance());
        hwnd = app.MainWindowPtr()->GetHWND();
        // InputKey names no window, so the keys reach this one through the focus.
        GetWindowing().SetFocus(hwnd);
        app.SetSystemKeys(&systemKeys);
        app.SetKeyNavigation(&navigation);
    }
    ~EngineInput() override
    {
        // Alt+X leaves its quit pending.
        MessageListCLASS::ClearPendingGameControl();
        // The shutdown runs in the destructor body, while the two hooks given to the application
        // still exist: they are declared after app and so are destroyed before it.
        app.ExitInstance();
        app.Terminate();
    }

    void Pump()
    {
        Windowing& wm = GetWindowing();
        MSG        msg;
        // Runs until the queue is empty, including what the handling itself adds. TranslateMessage
        // has to see a key-down before it is dispatched, as it posts the character message that a
        // later turn of this loop picks up; without it a letter would queue nothing.
        while (wm.PeekMessage(msg, 0, 0, 0, PM_REMOVE)) {
            wm.TranslateMessage(msg);
            wm.DispatchMessage(msg);
        }
    }
    void Click(int x, int y, int button = 0)
    {
        // The point is in window coordinates, not relative to the view origin. Press and release
        // are both injected before the one Pump.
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
    // The queued input messages as "type x y" (moves and drags with
    // "from x y"), key presses as "6 key char"; the list is emptied.
    std::vector<std::string> Queued()
    {
        std::vector<std::string> out;
        MessageListCLASS&        input = factory->kernel->InputList();
        auto                     point = [](const PointCLASS& pt) {
            return std::to_string(pt.X()) + " " + std::to_string(pt.Y());
        };
        // PeekAt leaves the entries in place, so index and count stay in step until the list is
        // emptied after the loop.
        for (ULONG i = 0; i < input.GetCount(); ++i) {
            MessageCLASS*     pMessage = input.PeekAt(i);
            const std::string type = std::to_string(pMessage->GetType());
            // The general mouse message is tried last, so that a move or drag is not written
            // without its previous point. A message of none of these types adds no string.
            if (auto* pKey = dynamic_cast<KeyPressMessageCLASS*>(pMessage))
                out.push_back(type + " " + std::to_string(pKey->GetKey()) + " " + std::to_string(pKey->GetChar()));
            else if (auto* pMove = dynamic_cast<MouseMoveMessageCLASS*>(pMessage))
                out.push_back(type + " " + point(pMove->GetPoint()) + " from " + point(pMove->GetPrevPoint()));
            else if (auto* pDrag = dynamic_cast<MouseDragMessageCLASS*>(pMessage))
                out.push_back(type + " " + point(pDrag->GetPoint()) + " from " + point(pDrag->GetPrevPoint()));
            else if (auto* pMouse = dynamic_cast<MouseMessageCLASS*>(pMessage))
                out.push_back(type + " " + point(pMouse->GetPoint()));
            delete pMessage;
        }
        (void)input.DeleteAll();
        return out;
    }
    EngineControllerCLASS& Controller() { return *factory->kernel->GetController(); }

    // Declaration order matters: the host is built first and destroyed last, and the log, which
    // the factory is given, outlives the application.
    testsupport::ScopedHost  host;
    apptest::Log             log;
    SLEngineAppCLASS         app{StrCLASS("Skyloom 4.0")};
    apptest::StandInFactory* factory = nullptr;
    HWND                     hwnd = 0;
    RecordingSystemKeys      systemKeys;
    RecordingNavigation      navigation;
};

using Strings = std::vector<std::string>;

// An explorable with a hot area that notes the cursor updates it answers.
class HotExplorable final : public EngineElementCLASS, public EngineHotAreaCLASS {
public:
    HotExplorable(EngineContextCLASS& context, const RectCLASS& rc) : EngineElementCLASS(context), m_rc(rc) {}
    LONG    GetKind() const override { return Kind_Explorable; }
    Boolean GetHotRect(RectCLASS& rc) const override
    {
        rc = m_rc;
        return TRUE;
    }
    void UpdateCursor(MessageType17CLASS& /*msg*/, MessageListCLASS& /*list*/) override { ++updates; }

    int updates = 0;

private:
    RectCLASS m_rc;
};

TEST_F(EngineInput, ACursorUpdateFindsWhatIsUnderTheMouse)
{
    // The mouse at (60, 200) of the game area, over the explorable and far
    // from the game area's corner.
    app.SetViewOrigin(80, 60);
    // Window point = game point + view origin: (60 + 80, 200 + 60) = (140, 260). The cursor query
    // below has to take the origin off again.
    GetWindowing().InputMouseMove(hwnd, 60 + 80, 200 + 60);
    Pump();
    (void)Queued();
    EXPECT_EQ(app.Context().KernelHost().GetCursorPosInView(), PointCLASS(60, 200));

    HotExplorable explorable(app.Context(), RectCLASS(40, 180, 80, 220));
    kerneltest::MakeLive(explorable, Controller());
    // The message carries only a default point, so the one update counted below has to come from
    // the mouse's real position, which lies inside the 40..80 by 180..220 rectangle.
    factory->kernel->MessageList().PostType17Message(1, PointCLASS(), nullptr);
    factory->kernel->ProcessMessages();
    EXPECT_EQ(explorable.updates, 1);
    // The explorable is a local, so it leaves the controller before it is destroyed at the end of
    // the test.
    Controller().Remove(&explorable, nullptr);
}

TEST_F(EngineInput, AQuitLetsTheKeyNavigationReleaseItsBeep)
{
    EngineGameAppLinksCLASS links(app);
    MessageListCLASS        list;
    links.ReleaseQuitHolds(list);
    EXPECT_EQ(navigation.releasedInto, std::vector<MessageListCLASS*>{&list});
    // Without a navigation hook the call has no one to tell, and the record stays at one entry.
    app.SetKeyNavigation(nullptr);
    links.ReleaseQuitHolds(list);
    EXPECT_EQ(navigation.releasedInto.size(), 1U);
}

TEST_F(EngineInput, MouseInputIsQueuedRelativeToTheViewOrigin)
{
    app.SetViewOrigin(80, 60);
    Click(80, 60);
    EXPECT_EQ(Queued(), (Strings{"2 0 0", "4 0 0"}));
    host.Clock().Advance(1000);
    // A point left of and above the origin is queued with negative coordinates, not clamped: 10 -
    // 80 = -70 and 10 - 60 = -50.
    Click(10, 10);
    EXPECT_EQ(Queued(), (Strings{"2 -70 -50", "4 -70 -50"}));
    host.Clock().Advance(1000);
    Click(100, 100, 1);  // the right release reaches no handler
    EXPECT_EQ(Queued(), (Strings{"3 20 40"}));
}

TEST_F(EngineInput, ADoubleClickQueuesDownUpDownUp)
{
    Click(30, 40);
    // The clock is not advanced between the clicks, so the second press can count as a double
    // click; it is still queued as an ordinary type 2 press.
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
    // Three moves leave one message: the move to (0, 0) queues nothing and the repeat of (5, 6) is
    // dropped.
    EXPECT_EQ(Queued(), (Strings{"5 5 6 from 0 0"}));
    // Two moves to one point, also when the window manager passes both on.
    const LPARAM to = static_cast<LPARAM>((12 << 16) | 11);
    // SendMessage goes straight to the window without the queue, so no Pump is needed and the
    // window itself has to drop the repeat. The parameter holds y in the high word and x in the
    // low one: (11, 12).
    wm.SendMessage(hwnd, WM_MOUSEMOVE, 0, to);
    wm.SendMessage(hwnd, WM_MOUSEMOVE, 0, to);
    EXPECT_EQ(Queued(), (Strings{"5 11 12 from 5 6"}));
    // The window manager merges queued moves: each is taken before the next.
    wm.InputMouseButton(hwnd, 0, true, 11, 12);
    Pump();
    // With the button down the move is queued as type 9 instead of 5, and its previous point is
    // that of the press, (11, 12).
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
    // Keys with a character are queued with key 0 and the character, 97 being the unshifted 'a';
    // F5 has none and is queued with its key number and character 0.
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
    // Of the whole table only the up arrow reached the navigation, as direction 2.
    EXPECT_EQ(navigation.directions, std::vector<ULONG>{2});
    // Alt keys go to the system-key commands only.
    Windowing& wm = GetWindowing();
    wm.InputKey(VK_MENU, 0, false, true, false);
    wm.InputKey('X', 0, false, true, false);
    wm.InputKey('X', 0, false, false, false);
    wm.InputKey(VK_MENU, 0, false, false, false);
    Pump();
    EXPECT_EQ(Queued(), Strings{});
    // Looks for X among the keys instead of comparing the list, so other keys reported to the hook
    // do not matter.
    EXPECT_NE(std::find(systemKeys.keys.begin(), systemKeys.keys.end(), UINT('X')), systemKeys.keys.end());
}

TEST_F(EngineInput, WhilePausedAKeyOnlyResumes)
{
    MessageListCLASS& main = factory->kernel->MessageList();
    Controller().SetPaused(TRUE, main);
    // The first F5 is used up by the resume; only the second one is queued.
    Key(kF5);
    EXPECT_EQ(Queued(), Strings{});
    EXPECT_FALSE(Controller().IsPaused());
    Key(kF5);
    EXPECT_EQ(Queued(), Strings{"6 116 0"});
    // A letter resumes with its key-down; its character is queued.
    Controller().SetPaused(TRUE, main);
    Key('A');
    EXPECT_EQ(Queued(), Strings{"6 0 97"});
}

TEST_F(EngineInput, APaintHandsTheRectangleToPaintToTheGraphics)
{
    // Paints left over from the startup are handled and forgotten first, so that only the
    // rectangle invalidated below is counted.
    Pump();
    factory->graphics->painted.clear();
    const RECT rc{10, 20, 110, 70};
    GetWindowing().InvalidateRect(hwnd, &rc, false);
    Pump();
    EXPECT_EQ(factory->graphics->painted, std::vector<RectCLASS>{RectCLASS(10, 20, 110, 70)});
    // The paint left the window valid.
    Pump();
    EXPECT_EQ(factory->graphics->painted.size(), 1u);
}

TEST_F(EngineInput, TheQueuedInputReachesTheMainListAtTheNextStep)
{
    // With no element under the point both clicks are delivered to no one
    // and leave the lists.
    Click(1, 2);
    EXPECT_EQ(factory->kernel->InputList().GetCount(), 2u);
    // One step both moves the press and the release to the main list and processes them there,
    // which is why both lists are empty afterwards, and it still draws its frame.
    app.Idle();
    EXPECT_TRUE(factory->kernel->InputList().IsEmpty());
    EXPECT_TRUE(factory->kernel->MessageList().IsEmpty());
    EXPECT_EQ(factory->graphics->frames, 1);
}

}  // namespace

}  // namespace app_input_test
