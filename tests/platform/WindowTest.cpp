/*
 * Tests windows, the main window, the keyboard and the cursor against the test host's windowing
 * system. Messages are sent to real WindowCLASS objects, and the tests look at which handler was
 * called, what reached the earlier window procedure, or how window and cursor state changed. Each
 * test starts with a ScopedHost, so window classes registered under a name in one test do not meet
 * those of another. Windows must be registered before they are created, and the screen measures
 * 640 by 480.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/Host.h"
#include "lib/platform/ApplicationCLASS.h"
#include "lib/platform/CursorCLASS.h"
#include "lib/platform/MainWinCLASS.h"
#include "lib/platform/WindowCLASS.h"
#include "tests/support/TestSupport.h"

namespace window_test {

namespace {

using namespace host;

// Records every handler call as text.
class RecordingWindow final : public WindowCLASS {
public:
    std::vector<std::string> calls;
    void                     Add(const std::string& s) { calls.push_back(s); }
    // Widening to long long makes handles, characters and truth values all print as numbers; a
    // CHAR would otherwise risk being written as a letter.
    static std::string       N(long long v) { return std::to_string(v); }

    // The flags are the upper word of the message's LPARAM and the repeat count is the lower one:
    // 0x001E0001 gives a count of 1 and flags 30. A key-up arrives here too, with down as 0.
    LRESULT OnKeyDown(HWND, UINT vk, Boolean down, INT rep, UINT flags) override
    {
        Add("key " + N(vk) + " " + N(down) + " " + N(rep) + " " + N(flags));
        return 0;
    }
    // System keys have their own handler, so the different prefix shows that they were not sent to
    // OnKeyDown.
    LRESULT OnSysKey(HWND, UINT vk, Boolean down, INT rep, UINT flags) override
    {
        Add("sys " + N(vk) + " " + N(down) + " " + N(rep) + " " + N(flags));
        return 0;
    }
    // CHAR is signed, so a code above 127 comes out negative: 0xE9 is 233 - 256 = -23.
    LRESULT OnChar(HWND, CHAR ch, INT rep) override
    {
        Add("char " + N(ch) + " " + N(rep));
        return 0;
    }
    // Coordinates are signed 16-bit halves of the LPARAM. Without sign extension, -5 would be
    // recorded as 65531, which matters when the mouse is left of or above the client area.
    LRESULT OnMouseMove(HWND, INT x, INT y, UINT k) override
    {
        Add("move " + N(x) + " " + N(y) + " " + N(k));
        return 0;
    }
    // Single and double clicks share this handler and differ only in dbl, 0 for the first and 1
    // for the second.
    LRESULT OnLButtonDown(HWND, Boolean dbl, INT x, INT y, UINT k) override
    {
        Add("ldown " + N(dbl) + " " + N(x) + " " + N(y) + " " + N(k));
        return 0;
    }
    LRESULT OnRButtonUp(HWND, INT x, INT y, UINT k) override
    {
        Add("rup " + N(x) + " " + N(y) + " " + N(k));
        return 0;
    }
    // Flags of 0xFFFF are sign-extended to -1. They include the popup bit, so the low word 5
    // counts as a submenu position and item is recorded as 0. With flags 0x80 the low word is the
    // item itself, as in "menu 153 6 0 128".
    LRESULT OnMenuSelect(HWND, HMENU m, UINT item, HMENU sub, INT flags) override
    {
        Add("menu " + N(static_cast<long long>(m)) + " " + N(item) + " " + N(static_cast<long long>(sub)) + " " + N(flags));
        return 0;
    }
    LRESULT OnSize(HWND, UINT t, INT w, INT h) override
    {
        Add("size " + N(t) + " " + N(w) + " " + N(h));
        return 0;
    }
    // Window positions may be negative as well: -8 must survive the packing into 16 bits.
    LRESULT OnMove(HWND, INT x, INT y) override
    {
        Add("wmove " + N(x) + " " + N(y));
        return 0;
    }
    // The low word of the WPARAM is the scroll code and the high word the signed position, so -2
    // stays -2; the bar's handle comes from the LPARAM.
    LRESULT OnHScroll(HWND, HWND bar, UINT code, INT pos) override
    {
        Add("hscroll " + N(static_cast<long long>(bar)) + " " + N(code) + " " + N(pos));
        return 0;
    }
    // The high word of the WPARAM tells whether the window is minimized, and the low word how it
    // is activated. MakeLong(WA_ACTIVE, 1) with handle 0x55 thus reads "activate 1 85 1".
    LRESULT OnActivate(HWND, UINT s, HWND other, Boolean min) override
    {
        Add("activate " + N(s) + " " + N(static_cast<long long>(other)) + " " + N(min));
        return 0;
    }
    // The WPARAM packs the id in its low word and the notification code in its high word: 0x101
    // and 2 give id 257 and code 2.
    LRESULT OnCommand(HWND, UINT id, HWND ctl, UINT code) override
    {
        Add("command " + N(id) + " " + N(static_cast<long long>(ctl)) + " " + N(code));
        return 0;
    }
    LRESULT OnTimer(HWND, UINT id) override
    {
        Add("timer " + N(id));
        return 0;
    }
    LRESULT OnClose(HWND) override
    {
        Add("close");
        return 0;
    }
    LRESULT OnEnable(HWND, Boolean b) override
    {
        Add("enable " + N(b));
        return 0;
    }
    LRESULT OnGetMinMaxInfo(HWND, MINMAXINFO* p) override
    {
        // An address changes from run to run, so only its presence is recorded.
        Add("minmax " + N(p != nullptr));
        return 0;
    }
    LRESULT OnSetFocus(HWND, HWND other) override
    {
        Add("setfocus " + N(static_cast<long long>(other)));
        return 0;
    }
    LRESULT OnKillFocus(HWND, HWND other) override
    {
        Add("killfocus " + N(static_cast<long long>(other)));
        return 0;
    }
    // Takes the full UINT, unlike OnChar: the double-byte code 0x8140 must arrive as 33088 and not
    // lose its upper byte.
    LRESULT OnImeChar(HWND, UINT ch, INT rep) override
    {
        Add("ime " + N(ch) + " " + N(rep));
        return 0;
    }
    LRESULT OnDeadChar(HWND, CHAR ch, INT rep) override
    {
        Add("dead " + N(ch) + " " + N(rep));
        return 0;
    }
    LRESULT OnInitMenu(HWND, HMENU m) override
    {
        Add("initmenu " + N(static_cast<long long>(m)));
        return 0;
    }
    LRESULT OnLButtonUp(HWND, INT x, INT y, UINT k) override
    {
        Add("lup " + N(x) + " " + N(y) + " " + N(k));
        return 0;
    }
    LRESULT OnRButtonDown(HWND, Boolean dbl, INT x, INT y, UINT k) override
    {
        Add("rdown " + N(dbl) + " " + N(x) + " " + N(y) + " " + N(k));
        return 0;
    }
    LRESULT OnMButtonDown(HWND, Boolean dbl, INT x, INT y, UINT k) override
    {
        Add("mdown " + N(dbl) + " " + N(x) + " " + N(y) + " " + N(k));
        return 0;
    }
    LRESULT OnMButtonUp(HWND, INT x, INT y, UINT k) override
    {
        Add("mup " + N(x) + " " + N(y) + " " + N(k));
        return 0;
    }
    LRESULT OnPaint(HWND) override
    {
        Add("paint");
        return 0;
    }
    // Answers FALSE while OnQueryOpen answers TRUE, so the test can tell that each handler's own
    // value is returned and not a fixed one.
    Boolean OnQueryEndSession(HWND) override
    {
        Add("queryend");
        return FALSE;
    }
    Boolean OnQueryOpen(HWND) override
    {
        Add("queryopen");
        return TRUE;
    }
    LRESULT OnVScroll(HWND, HWND bar, UINT code, INT pos) override
    {
        Add("vscroll " + N(static_cast<long long>(bar)) + " " + N(code) + " " + N(pos));
        return 0;
    }
    LRESULT OnDropFiles(HWND, HDROP drop) override
    {
        Add("drop " + N(static_cast<long long>(drop)));
        return 0;
    }
};

// Stands for the procedure a window had before it was subclassed.
std::vector<UINT> g_passedOn;
LRESULT           RecordingProc(HWND, UINT msg, WPARAM, LPARAM)
{
    // The order of arrival is kept, since a test compares the whole list.
    g_passedOn.push_back(msg);
    // An unusual result, so that a caller receiving 42 can only have got it from here.
    return 42;
}

// One message with its raw parameters and the text that RecordingWindow must write for it.
struct Crack {
    UINT        msg;
    WPARAM      w;
    LPARAM      l;
    const char* call;
};

TEST(Window, CracksEachMessageIntoItsHandler)
{
    testsupport::ScopedHost host;
    RecordingWindow         window;
    ASSERT_TRUE(window.Register(StrCLASS("CrackClass")));
    // Creating the window may itself call handlers, which is why the loop empties the list before
    // each message.
    ASSERT_TRUE(window.Create());
    MINMAXINFO  info;
    // The parameters are packed by hand as Windows packs them, and the text gives the values in
    // decimal after unpacking. The key-up shows it: 0xC01E0001 has the upper word 0xC01E, which is
    // 49182, and the lower word 1, hence "key 65 0 1 49182".
    const Crack cases[] = {
        {WM_CLOSE, 0, 0, "close"},
        {WM_ENABLE, 1, 0, "enable 1"},
        {WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info), "minmax 1"},
        {WM_SETFOCUS, 0x31, 0, "setfocus 49"},
        {WM_KILLFOCUS, 0x32, 0, "killfocus 50"},
        {WM_IME_CHAR, 0x8140, 1, "ime 33088 1"},
        {WM_DEADCHAR, 0x60, 3, "dead 96 3"},
        {WM_INITMENU, 0x44, 0, "initmenu 68"},
        {WM_LBUTTONUP, 0, static_cast<LPARAM>(MakeLong(1, 2)), "lup 1 2 0"},
        {WM_RBUTTONDOWN, MK_RBUTTON, static_cast<LPARAM>(MakeLong(1, 2)), "rdown 0 1 2 2"},
        {WM_RBUTTONDBLCLK, MK_RBUTTON, static_cast<LPARAM>(MakeLong(1, 2)), "rdown 1 1 2 2"},
        {WM_MBUTTONDOWN, MK_MBUTTON, static_cast<LPARAM>(MakeLong(1, 2)), "mdown 0 1 2 16"},
        {WM_MBUTTONDBLCLK, MK_MBUTTON, static_cast<LPARAM>(MakeLong(1, 2)), "mdown 1 1 2 16"},
        {WM_MBUTTONUP, 0, static_cast<LPARAM>(MakeLong(static_cast<UINT>(-1), 2)), "mup -1 2 0"},
        {WM_PAINT, 0, 0, "paint"},
        {WM_VSCROLL, MakeLong(1, 300), 0x78, "vscroll 120 1 300"},
        {WM_DROPFILES, 0x5000, 0, "drop 20480"},
        {WM_KEYDOWN, 0x41, 0x001E0001, "key 65 1 1 30"},
        {WM_KEYUP, 0x41, static_cast<LPARAM>(0xC01E0001u), "key 65 0 1 49182"},
        {WM_SYSKEYDOWN, 0x73, 0x203E0001, "sys 115 1 1 8254"},
        {WM_CHAR, 0xE9, 0x00000002, "char -23 2"},
        {WM_MOUSEMOVE, MK_LBUTTON, static_cast<LPARAM>(MakeLong(static_cast<UINT>(-5), static_cast<UINT>(-7))), "move -5 -7 1"},
        {WM_LBUTTONDBLCLK, MK_SHIFT, static_cast<LPARAM>(MakeLong(10, 20)), "ldown 1 10 20 4"},
        {WM_LBUTTONDOWN, 0, static_cast<LPARAM>(MakeLong(10, 20)), "ldown 0 10 20 0"},
        {WM_RBUTTONUP, MK_CONTROL, static_cast<LPARAM>(MakeLong(3, 4)), "rup 3 4 8"},
        {WM_MENUSELECT, MakeLong(5, 0xFFFF), 0x99, "menu 153 0 0 -1"},
        {WM_MENUSELECT, MakeLong(6, 0x0080), 0x99, "menu 153 6 0 128"},
        {WM_SIZE, SIZE_MAXIMIZED, static_cast<LPARAM>(MakeLong(640, 480)), "size 2 640 480"},
        {WM_MOVE, 0, static_cast<LPARAM>(MakeLong(static_cast<UINT>(-8), 9)), "wmove -8 9"},
        {WM_HSCROLL, MakeLong(3, static_cast<UINT>(-2)), 0x77, "hscroll 119 3 -2"},
        {WM_ACTIVATE, MakeLong(WA_ACTIVE, 1), 0x55, "activate 1 85 1"},
        {WM_COMMAND, MakeLong(0x101, 2), 0x66, "command 257 102 2"},
        {WM_TIMER, 9, 0, "timer 9"},
    };
    for (const Crack& c : cases) {
        window.calls.clear();
        EXPECT_EQ(GetWindowing().SendMessage(window.GetHWND(), c.msg, c.w, c.l), 0) << c.call;
        // Exactly one call is allowed: none means the message was lost, two that it was handled
        // twice. It is an ASSERT because the next line reads the first element.
        ASSERT_EQ(window.calls.size(), 1u) << c.call;
        EXPECT_EQ(window.calls[0], c.call);
    }
    // The two questions answer with their handlers' truth values.
    EXPECT_EQ(GetWindowing().SendMessage(window.GetHWND(), WM_QUERYENDSESSION, 0, 0), 0);
    EXPECT_EQ(GetWindowing().SendMessage(window.GetHWND(), WM_QUERYOPEN, 0, 0), 1);
}

TEST(Window, CopyTakesClassAndTitleAndTwoWindowsDiffer)
{
    testsupport::ScopedHost host;
    WindowCLASS             source;
    ASSERT_TRUE(source.Register(StrCLASS("CopyClass")));
    WinCreationCLASS creation;
    creation.SetTitle("Copied");
    ASSERT_TRUE(source.Create(creation));
    // Copying makes a second window with the source's class and title. It does not share the
    // source's handle, so the two compare as different.
    WindowCLASS copy(source);
    ASSERT_TRUE(copy.IsCreated());
    EXPECT_NE(copy, source);
    WinRegistrationCLASS reg;
    ASSERT_TRUE(copy.GetRegistrationInfo(reg));
    EXPECT_EQ(reg.GetRegistrationName(), StrCLASS("CopyClass"));
    StrCLASS title;
    // The return value is the title's length, 6 for "Copied".
    EXPECT_EQ(copy.GetTitle(title), 6);
    EXPECT_EQ(title, StrCLASS("Copied"));
    EXPECT_TRUE(copy.Create());  // a new window of the same class replaces the old one
    EXPECT_TRUE(copy.IsCreated());
}

TEST(Window, QueriesAnswerTrueAndUnhandledMessagesReachTheSavedProcedure)
{
    testsupport::ScopedHost host;
    WinRegistrationCLASS    reg("SavedProcClass");
    // RecordingProc becomes the class's own procedure, so the WindowCLASS object finds it in place
    // and saves it when the window is created.
    reg.SetWindowProc(&RecordingProc);
    WindowCLASS window;
    ASSERT_TRUE(window.Register(reg));
    ASSERT_TRUE(window.Create());
    // Creation may already have passed messages on, and these must not count.
    g_passedOn.clear();
    EXPECT_EQ(GetWindowing().SendMessage(window.GetHWND(), WM_QUERYENDSESSION, 0, 0), 1);
    EXPECT_EQ(GetWindowing().SendMessage(window.GetHWND(), WM_QUERYOPEN, 0, 0), 1);
    EXPECT_EQ(GetWindowing().SendMessage(window.GetHWND(), WM_USER + 5, 0, 0), 42);
    // WM_COMMAND reaches the saved procedure, yet the sender gets 0 and not its 42; for WM_USER +
    // 5 the result is handed through.
    EXPECT_EQ(GetWindowing().SendMessage(window.GetHWND(), WM_COMMAND, 0x101, 0), 0);
    // Neither query appears in the list: without an override they are answered TRUE without asking
    // the saved procedure.
    EXPECT_EQ(g_passedOn, (std::vector<UINT>{WM_USER + 5, WM_COMMAND}));
}

TEST(Window, DestroyRemovesTheRecordAndRestoresTheProcedure)
{
    testsupport::ScopedHost host;
    WindowCLASS             window;
    ASSERT_TRUE(window.Register(StrCLASS("DestroyClass")));
    ASSERT_TRUE(window.Create());
    // Kept aside because the object forgets its handle once the window is destroyed.
    const HWND hwnd = window.GetHWND();
    EXPECT_EQ(WindowCLASS::GetWinClass(hwnd), &window);
    EXPECT_EQ(GetWindowing().GetWindowProc(hwnd), &qfWindowProc);
    // The window is destroyed through the windowing system and not through the object, so the
    // object has to learn of it from the messages.
    ASSERT_TRUE(GetWindowing().DestroyWindow(hwnd));
    EXPECT_EQ(WindowCLASS::GetWinClass(hwnd), nullptr);
    EXPECT_FALSE(window.IsCreated());
    // The registered class outlives the window, so the object stays registered.
    EXPECT_TRUE(window.IsRegistered());
    // A late message for a handle that no longer has an object must be answered with 0 and not
    // reach a null pointer.
    EXPECT_EQ(qfWindowProc(hwnd, WM_USER, 0, 0), 0);
}

TEST(Window, RegisterAdoptsByNameButNotByRecord)
{
    testsupport::ScopedHost host;
    WindowCLASS             first;
    WindowCLASS             second;
    ASSERT_TRUE(first.Register(StrCLASS("SharedClass")));
    // Registering by name alone accepts a class that exists already, whereas a full registration
    // record for the same name is refused below.
    EXPECT_TRUE(second.Register(StrCLASS("SharedClass")));
    WinRegistrationCLASS reg("SharedClass");
    WindowCLASS          third;
    EXPECT_FALSE(third.Register(reg));
}

TEST(Window, CenterClampsAWindowLargerThanTheScreen)
{
    testsupport::ScopedHost host;
    WindowCLASS             window;
    ASSERT_TRUE(window.Register(StrCLASS("CenterClass")));
    WinCreationCLASS creation;
    creation.SetRect(RectCLASS(50, 60, 50 + 800, 60 + 700));
    ASSERT_TRUE(window.Create(creation));
    // The window passed in was never created, and the screen then serves as the area to center in.
    // An 800 by 700 window would land at (640 - 800) / 2 = -80 and (480 - 700) / 2 = -110, so both
    // are raised to 0 and the title stays reachable.
    EXPECT_TRUE(window.Center(WindowCLASS()));
    EXPECT_EQ(window.GetRect().Left(), 0);
    EXPECT_EQ(window.GetRect().Top(), 0);
    window.SetRect(RectCLASS(0, 0, 100, 80), TRUE);
    EXPECT_TRUE(window.Center(WindowCLASS()));
    // Here the window fits: (640 - 100) / 2 = 270 and (480 - 80) / 2 = 200.
    EXPECT_EQ(window.GetRect(), RectCLASS(270, 200, 370, 280));
    // The window already stands in the center, and the call answers FALSE when there is nothing to
    // move.
    EXPECT_FALSE(window.Center(WindowCLASS()));
}

TEST(Window, UpdateRegionFollowsInvalidateAndValidate)
{
    testsupport::ScopedHost host;
    WindowCLASS             window;
    ASSERT_TRUE(window.Register(StrCLASS("PaintClass")));
    ASSERT_TRUE(window.Create());
    RectCLASS rc;
    // Without a rectangle the whole client area becomes invalid, and Validate without one clears
    // it all.
    window.Invalidate(TRUE);
    EXPECT_TRUE(window.GetUpdateRect(rc, FALSE));
    EXPECT_EQ(rc, window.GetClientRect());
    window.Validate();
    EXPECT_FALSE(window.GetUpdateRect(rc, FALSE));
    window.Invalidate(RectCLASS(10, 10, 50, 40), FALSE);
    // The validated part has the full height of the invalid one, so the rest is still a rectangle:
    // columns 30 to 50 remain of 10 to 50.
    window.Validate(RectCLASS(10, 10, 30, 40));
    EXPECT_TRUE(window.GetUpdateRect(rc, FALSE));
    EXPECT_EQ(rc, RectCLASS(30, 10, 50, 40));
}

TEST(MainWin, ArrowKeysMoveTheCursorInClientCoordinatesAndStayInside)
{
    testsupport::ScopedHost host;
    ApplicationCLASS        app("Skyloom");
    StartInfoCLASS          info;
    info.m_hInstance = 1;
    // Startup must come before InitInstance, which leaves the main window that the test then
    // moves.
    ASSERT_TRUE(app.Startup(info));
    ASSERT_TRUE(app.InitInstance());
    WindowCLASS* main = app.MainWindowPtr();
    main->SetRect(RectCLASS(100, 50, 100 + 200, 50 + 100), TRUE);
    CursorCLASS::SetPos(PointCLASS(10, 10));
    // The window's client area starts at screen position (100, 50), so client (10, 10) is screen
    // (110, 60).
    EXPECT_EQ(CursorCLASS::GetPosScreen(), PointCLASS(110, 60));
    Windowing& wm = GetWindowing();
    // Sends straight to the window, without the queue. The LPARAM holds a repeat count of 1, and
    // for a release also the two top bits that Windows sets on a key-up.
    auto       key = [&](UINT vk, bool down) {
        wm.SendMessage(main->GetHWND(), down ? WM_KEYDOWN : WM_KEYUP, vk, down ? 1 : static_cast<LPARAM>(0xC0000001u));
    };
    // Steps grow while keys are held: 1, 2 and then 3 pixels take the cursor from 10 to 11, 13 and
    // 16.
    key(VK_RIGHT, true);
    EXPECT_EQ(CursorCLASS::GetPos(), PointCLASS(11, 10));
    key(VK_RIGHT, true);
    EXPECT_EQ(CursorCLASS::GetPos(), PointCLASS(13, 10));
    key(VK_RIGHT, true);
    EXPECT_EQ(CursorCLASS::GetPos(), PointCLASS(16, 10));
    // Releasing even an unrelated key ends the growth. The next step is 2 and not 4, which gives
    // 18.
    key('A', false);
    key(VK_RIGHT, true);
    EXPECT_EQ(CursorCLASS::GetPos(), PointCLASS(18, 10));
    // Forty more steps would carry the cursor far outside; it stops at 199, the last column of a
    // client area 200 wide.
    for (int i = 0; i < 40; ++i)
        key(VK_RIGHT, true);
    EXPECT_EQ(CursorCLASS::GetPos(), PointCLASS(199, 10));
    app.Terminate();
}

TEST(Keyboard, PressKeyReachesOnlyThisProgramAndLeavesNoKeyHeld)
{
    testsupport::ScopedHost host;
    RecordingWindow         window;
    ASSERT_TRUE(window.Register(StrCLASS("PressClass")));
    ASSERT_TRUE(window.Create());
    // SW_SHOWNORMAL also activates the window, so that it can receive keyboard input.
    window.Show(SW_SHOWNORMAL);
    KeyboardCLASS keyboard;
    keyboard.PressKey(0x42);
    // PressKey covers both the press and the release, so the key is no longer down when it
    // returns.
    EXPECT_FALSE(keyboard.IsKeyDown(0x42));
    MSG msg;
    // Equal lower and upper limits pick out key-down messages only. The loop empties the queue of
    // them and hands each to its window.
    while (GetWindowing().PeekMessage(msg, 0, WM_KEYDOWN, WM_KEYDOWN, PM_REMOVE))
        GetWindowing().DispatchMessage(msg);
    ASSERT_FALSE(window.calls.empty());
    // Showing the window may have recorded other calls earlier, so only the last one is compared.
    // 0x42 is 66.
    EXPECT_EQ(window.calls.back(), "key 66 1 1 0");
}

TEST(Cursor, ClipShowAndCreatedCursorRules)
{
    testsupport::ScopedHost host;
    RectCLASS               rc;
    CursorCLASS::Clip(RectCLASS(1, 1, 100, 100));
    EXPECT_TRUE(CursorCLASS::GetClip(rc));
    EXPECT_EQ(rc, RectCLASS(1, 1, 100, 100));
    // Releasing the clip gives the cursor the whole screen again and does not bring back an
    // earlier rectangle.
    CursorCLASS::ReleaseClip();
    CursorCLASS::GetClip(rc);
    EXPECT_EQ(rc, RectCLASS(0, 0, 640, 480));

    ASSERT_TRUE(CursorCLASS::IsShown());
    // The cursor is visible while the show count is at least 0. Two increments raise it to 2, so
    // hiding it takes three decrements, all made by the single Show(FALSE).
    CursorCLASS::IncrementShow();
    CursorCLASS::IncrementShow();
    EXPECT_FALSE(CursorCLASS::Show(FALSE));
    EXPECT_EQ(GetWindowing().ShowCursor(TRUE), 0);  // one call took the count from 2 to -1
    // Takes back the increment made by the query above, so that Show(TRUE) starts from a hidden
    // cursor.
    GetWindowing().ShowCursor(FALSE);
    EXPECT_TRUE(CursorCLASS::Show(TRUE));

    ApplicationCLASS app("Skyloom");
    StartInfoCLASS   info;
    info.m_hInstance = 1;
    ASSERT_TRUE(app.Startup(info));
    // The cast selects the constructor that loads a cursor by its resource id. Ids 129 and 132
    // exist in the program, while 130 does not.
    CursorCLASS crosshair(static_cast<USHORT>(129));
    CursorCLASS gunsight(static_cast<USHORT>(132));
    EXPECT_TRUE(crosshair.IsLoaded() && gunsight.IsLoaded());
    EXPECT_NE(crosshair, gunsight);
    EXPECT_FALSE(CursorCLASS(static_cast<USHORT>(130)).IsLoaded());
    {
        testsupport::ExpectAsserts expect;
        // Unlike a failed constructor, which can be asked through IsLoaded, SetById reports the
        // missing id with an assertion.
        CursorCLASS().SetById(130);
        ASSERT_EQ(expect.Count(), 1u);
        EXPECT_EQ(expect.Reports()[0].expression, "LoadSet(ulResourceID)");
        // Reported where the cursor checks its call, not where Check lives.
        EXPECT_TRUE(expect.Reports()[0].file.ends_with("lib/platform/CursorCLASS.cpp"));
        EXPECT_GT(expect.Reports()[0].line, 0);
    }

    // At one bit per pixel, 128 bytes hold a mask of 32 by 32 pixels. The same array serves as
    // both masks.
    BYTE masks[128] = {};
    {
        CreatedCursorCLASS made(PointCLASS(4, 4), masks, masks);
        // Made current on purpose just before the scope ends: destroying the cursor in use must
        // put the arrow in its place and not leave a dead handle selected.
        made.SetCurr();
        EXPECT_EQ(CursorCLASS::GetCurr(), made);
    }
    EXPECT_EQ(CursorCLASS::GetCurr(), CursorCLASS(Cursor_Arrow));
}

}  // namespace

}  // namespace window_test
