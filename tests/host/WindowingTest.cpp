/*
 * Drives the headless windowing layer through its message queue, mouse and keyboard input, window
 * geometry and frame presentation. Tests create windows with Make, inject input or post messages,
 * and then read the queue either one message at a time with PeekMessage or through Drain, which
 * also dispatches what it removes to Record. Time comes from the clock in m_host, which moves by
 * Advance or by waiting, so the tests can compare exact milliseconds.
 */
#include <gtest/gtest.h>

#include <vector>

#include "host/Host.h"
#include "host/KeyTables.h"
#include "tests/support/TestSupport.h"

namespace windowing_test {

namespace {

using namespace host;

std::vector<MSG> g_seen;
// The window procedure of the windows made here. Handing on to the default procedure matters for
// WM_PAINT: that is where the window is validated, and without it Drain would keep finding the
// same paint message.
LRESULT          Record(HWND hwnd, std::uint32_t msg, WPARAM w, LPARAM l)
{
    MSG m;
    m.hwnd = hwnd;
    m.message = msg;
    m.wParam = w;
    m.lParam = l;
    g_seen.push_back(m);
    return Windowing::DefWindowProc(hwnd, msg, w, l);
}

class WindowingTest : public ::testing::Test {
protected:
    // Registers a class and creates one 200 by 100 window of it. style is the class style, not the
    // window's; a non-zero parent makes the window a child, with x and y counted from that parent.
    HWND Make(const char* cls, std::uint32_t style, int x, int y, HWND parent = 0)
    {
        WindowClassRecord rec;
        rec.style = style;
        rec.lpfnWndProc = &Record;
        rec.lpszClassName = cls;
        Wm().RegisterClass(rec);
        return Wm().CreateWindowEx(0, cls, "w", parent ? WS_CHILD : 0, x, y, 200, 100, parent, 0, 0, nullptr);
    }
    static Windowing&          Wm() { return GetWindowing(); }
    // Removes and dispatches messages until the queue has none, and returns their ids in order. It
    // stops at WM_QUIT without dispatching it, so whatever ranks behind the quit is left for the
    // next call.
    std::vector<std::uint32_t> Drain()
    {
        std::vector<std::uint32_t> ids;
        MSG                        m;
        while (Wm().PeekMessage(m, 0, 0, 0, PM_REMOVE)) {
            ids.push_back(m.message);
            if (m.message == WM_QUIT)
                break;
            g_seen.clear();
            Wm().DispatchMessage(m);
        }
        return ids;
    }
    testsupport::ScopedHost m_host;
};

// The quit is posted between two user messages yet must come out after both, and the paint must
// wait even longer. Since the first Drain ends at WM_QUIT, the paint appears in the second.
TEST_F(WindowingTest, QuitComesAfterPostedMessagesAndPaintLast)
{
    HWND hwnd = Make("Order", 0, 0, 0);
    Wm().ShowWindow(hwnd, SW_SHOW);  // leaves the window to be painted
    Wm().PostMessage(hwnd, WM_USER, 0, 0);
    Wm().PostQuitMessage(4);
    Wm().PostMessage(hwnd, WM_USER + 1, 0, 0);
    MSG m;
    // A filtered look still finds the quit message once nothing passes the filter.
    ASSERT_TRUE(Wm().PeekMessage(m, 0, WM_KEYDOWN, WM_KEYUP, PM_NOREMOVE));
    EXPECT_EQ(m.message, WM_QUIT);
    EXPECT_EQ(Drain(), (std::vector<std::uint32_t>{WM_USER, WM_USER + 1, WM_QUIT}));
    EXPECT_EQ(Drain(), (std::vector<std::uint32_t>{WM_PAINT}));  // painting validates through the default procedure
    EXPECT_TRUE(Drain().empty());
    EXPECT_EQ(Wm().GetMessage(m, 0, 0, 0), -1);  // nothing can come: no waiting for ever
}

// Without a screen the wait moves the virtual clock on to the next timer or
// the limit, whichever comes first, and does not wait while a message is
// queued or when nothing can ever come.
TEST_F(WindowingTest, WaitForInputMovesTheVirtualClockToWhatComesFirst)
{
    struct Case {
        const char*   name;
        std::uint32_t timerMs;  // 0: no timer
        std::int64_t  limitMs;
        bool          queued;
        std::uint32_t waitedMs;
    };
    const Case cases[] = {
        {"timer first", 30, 100, false, 30},
        {"limit first", 300, 100, false, 100},
        {"timer without limit", 70, -1, false, 70},
        {"limit without timer", 0, 25, false, 25},
        {"nothing can come", 0, -1, false, 0},
        {"message queued", 30, 100, true, 0},
    };
    HWND hwnd = Make("Wait", 0, 0, 0);
    for (const Case& c : cases) {
        std::uint32_t id = 0;
        if (c.timerMs != 0)
            id = GetTimers().SetEvent(
                c.timerMs, 1, [](std::uint32_t, std::uintptr_t) {}, 0, Timers::TIME_ONESHOT);
        if (c.queued)
            Wm().PostMessage(hwnd, WM_USER, 0, 0);
        const std::uint32_t start = m_host.Clock().MultimediaMs();
        Wm().WaitForInput(c.limitMs);
        EXPECT_EQ(m_host.Clock().MultimediaMs() - start, c.waitedMs) << c.name;
        // A timer that was not reached would disturb later rows: the 300 ms one has 200 ms left
        // after its row and, 70 and 25 ms later, would turn the expected 0 of "nothing can come"
        // into 105.
        if (id != 0)
            GetTimers().KillEvent(id);
        Drain();
    }
}

// The class of plain lacks CS_DBLCLKS, so its two quick clicks stay ordinary. On dbl the second
// click becomes WM_LBUTTONDBLCLK although it lies one pixel off, and the third, 600 ms later, is a
// plain button-down again.
TEST_F(WindowingTest, DoubleClicksOnlyForClassesThatAskAndWithinTheTime)
{
    HWND plain = Make("Plain", 0, 0, 0);
    HWND dbl = Make("Dbl", CS_DBLCLKS, 300, 0);
    auto click = [&](HWND h, int x) {
        Wm().InputMouseButton(h, 0, true, x, 5);
        Wm().InputMouseButton(h, 0, false, x, 5);
    };
    click(plain, 5);
    click(plain, 5);
    click(dbl, 5);
    click(dbl, 6);
    m_host.Clock().Advance(600);
    click(dbl, 6);
    EXPECT_EQ(Drain(), (std::vector<std::uint32_t>{WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDOWN, WM_LBUTTONUP,
                                                   WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP,
                                                   WM_LBUTTONDOWN, WM_LBUTTONUP}));
}

struct KeyCase {
    std::uint32_t vk;
    bool          altHeld;
    bool          down;
    bool          repeat;
    std::uint32_t msg;
    // The low byte is the scan code; 0x2000 means Alt is held, 0x4000 that the key was down
    // before, and 0x8000 a release. So 0xC01E is the release of the key with scan code 0x1E.
    std::uint32_t flags;  // high word of lParam
};

TEST_F(WindowingTest, KeysBecomeKeyAndSystemKeyMessagesWithTheirFlags)
{
    HWND hwnd = Make("Keys", 0, 0, 0);
    Wm().ShowWindow(hwnd, SW_SHOWNORMAL);
    // F10 gives a system key message even with Alt up, and then without the 0x2000 bit.
    const KeyCase cases[] = {
        {'A', false, true, false, WM_KEYDOWN, 0x001E},
        {'A', false, true, true, WM_KEYDOWN, 0x401E},
        {'A', false, false, false, WM_KEYUP, 0xC01E},
        {'A', true, true, false, WM_SYSKEYDOWN, 0x201E},
        {VK_F10, false, true, false, WM_SYSKEYDOWN, 0x0044},
    };
    for (const KeyCase& c : cases) {
        if (c.altHeld)
            Wm().InputKey(VK_MENU, 0x38, false, true, false);
        // Clears the message of the Alt press, and in the first round whatever showing the window
        // queued, so that the next peek sees the tested key.
        Drain();
        Wm().InputKey(c.vk, c.vk == VK_F10 ? 0x44 : 0x1E, false, c.down, c.repeat);
        MSG m;
        ASSERT_TRUE(Wm().PeekMessage(m, 0, 0, 0, PM_REMOVE));
        EXPECT_EQ(m.message, c.msg);
        EXPECT_EQ(m.wParam, c.vk);
        EXPECT_EQ(HiWord(static_cast<std::uintptr_t>(m.lParam)), c.flags);
        // The low word is the repeat count, which stays 1 for a held key too: each repeat is a
        // message of its own.
        EXPECT_EQ(LoWord(static_cast<std::uintptr_t>(m.lParam)), 1u);
        if (c.altHeld)
            Wm().InputKey(VK_MENU, 0x38, false, false, false);
        Drain();
    }
}

TEST_F(WindowingTest, TranslateGivesCharactersOfTheFixedLayout)
{
    HWND hwnd = Make("Chars", 0, 0, 0);
    Wm().ShowWindow(hwnd, SW_SHOWNORMAL);
    Drain();
    Wm().InputKey(VK_SHIFT, 0x2A, false, true, false);
    Wm().InputKey('1', 0x02, false, true, false);
    MSG m;
    // The first look takes the Shift press and the second the '1', which stays in m for
    // TranslateMessage.
    ASSERT_TRUE(Wm().PeekMessage(m, 0, WM_KEYDOWN, WM_KEYDOWN, PM_REMOVE));
    ASSERT_TRUE(Wm().PeekMessage(m, 0, WM_KEYDOWN, WM_KEYDOWN, PM_REMOVE));
    EXPECT_TRUE(Wm().TranslateMessage(m));
    ASSERT_TRUE(Wm().PeekMessage(m, 0, 0, 0, PM_REMOVE));
    EXPECT_EQ(m.message, WM_CHAR);
    EXPECT_EQ(m.wParam, static_cast<WPARAM>('!'));
    // The high byte is the shift state and the low byte the virtual key: 0x100 for Shift plus 0x31
    // for '1'. A character without a key gives -1.
    EXPECT_EQ(VkKeyScan('!'), 0x131);
    EXPECT_EQ(VkKeyScan('\x01'), -1);
}

TEST_F(WindowingTest, CaptureAndDisabledWindowsSteerMouseInput)
{
    HWND a = Make("CapA", 0, 0, 0);
    HWND b = Make("CapB", 0, 300, 40);
    Wm().SetCapture(b);
    Wm().InputMouseButton(a, 1, true, 10, 50);
    MSG m;
    ASSERT_TRUE(Wm().PeekMessage(m, 0, 0, 0, PM_REMOVE));
    EXPECT_EQ(m.hwnd, b);
    EXPECT_EQ(m.message, WM_RBUTTONDOWN);
    // The click was at (10, 50) in a, but b holds the capture, so the message carries b's
    // coordinates: 10 - 300 = -290 and 50 - 40 = 10. They can be negative, hence the signed
    // reading.
    EXPECT_EQ(SignedLoWord(static_cast<std::uintptr_t>(m.lParam)), -290);
    EXPECT_EQ(SignedHiWord(static_cast<std::uintptr_t>(m.lParam)), 10);
    EXPECT_EQ(m.wParam, MK_RBUTTON);
    Wm().ReleaseCapture();
    Wm().EnableWindow(a, false);
    Wm().InputMouseMove(a, 1, 1);
    EXPECT_EQ(Wm().QueuedCount(), 0u);
    POINT p;
    Wm().GetCursorPos(p);
    EXPECT_EQ(p.x, 1);  // the cursor moved all the same
}

TEST_F(WindowingTest, ChildGeometryAndPresentedFrames)
{
    HWND  parent = Make("Parent", 0, 100, 50);
    HWND  child = Make("Child", 0, 10, 20, parent);
    POINT p{1, 2};
    // Offsets add up through the parent: 100 + 10 + 1 = 111 across and 50 + 20 + 2 = 72 down.
    ASSERT_TRUE(Wm().ClientToScreen(child, p));
    EXPECT_EQ(p.x, 111);
    EXPECT_EQ(p.y, 72);
    Wm().DestroyWindow(parent);
    EXPECT_FALSE(Wm().IsWindow(child));

    HWND  hwnd = Make("Frame", 0, 0, 0);
    auto* display = dynamic_cast<HeadlessDisplay*>(&Wm().GetDisplay());
    ASSERT_NE(display, nullptr);
    Frame bad;
    bad.width = 4;
    bad.height = 4;
    // A 4 by 4 frame needs 16 pixels. One with 3 must be dropped before it reaches the display,
    // which therefore still has no last frame.
    bad.pixels.resize(3);
    Wm().Present(hwnd, bad);
    EXPECT_EQ(display->LastFrame(), nullptr);
    Frame good;
    good.width = 2;
    good.height = 1;
    good.pixels = {0xFF0000FF, 0xFF00FF00};
    Wm().Present(hwnd, good);
    ASSERT_NE(display->LastFrame(), nullptr);
    EXPECT_EQ(display->LastFrame()->pixels, good.pixels);
    EXPECT_EQ(display->LastFrameWindow(), hwnd);
}

}  // namespace

}  // namespace windowing_test
