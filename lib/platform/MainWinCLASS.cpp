/*
 * Gives a main window its responses to activation, closing, menu commands and arrow keys, and
 * leaves the rest to WindowCLASS. Commands are spread to one method per id, and arrow keys move
 * the mouse cursor by a step that grows while keys are held. That step, m_lKeyStep, is the state
 * shared by the key handler and the cursor move. A window is registered before it is created, as
 * Test does.
 */
#include "lib/platform/MainWinCLASS.h"

#include <algorithm>

#include "host/Host.h"
#include "lib/core/AssertFailed.h"
#include "lib/platform/ApplicationCLASS.h"
#include "lib/platform/CursorCLASS.h"
#include "lib/platform/MainWinCreationCLASS.h"
#include "lib/platform/MainWinRegistrationCLASS.h"

MainWinCLASS::MainWinCLASS() = default;
MainWinCLASS::~MainWinCLASS() = default;

LRESULT MainWinCLASS::ProcessMessage(WinMsgCLASS& msg)
{
    return WindowCLASS::ProcessMessage(msg);
}

LRESULT MainWinCLASS::OnActivate(HWND hwnd, UINT uState, HWND hwndOther, Boolean bMinimized)
{
    SetFocus();
    return WindowCLASS::OnActivate(hwnd, uState, hwndOther, bMinimized);
}

LRESULT MainWinCLASS::OnClose(HWND hwnd)
{
    // A FALSE answer leaves the window open and the program running; the message counts as handled
    // either way.
    if (OnQueryEndSession(hwnd)) {
        Destroy();
        ApplicationCLASS::PostQuit(0);
    }
    return 0;
}

LRESULT MainWinCLASS::OnCommand(HWND hwnd, UINT uId, HWND hwndControl, UINT uNotifyCode)
{
    // The id 0x101 has no case and goes to the base class with the other unlisted ids.
    switch (uId) {
    case 0x100: OnCommand100(); return 0;
    case 0x102: OnCommand102(); return 0;
    case 0x103: OnCommand103(); return 0;
    case 0x104: OnCommand104(); return 0;
    case 0x105: OnCommand105(); return 0;
    case 0x106: OnCommand106(); return 0;
    case 0x107: OnCommand107(); return 0;
    case 0x108: OnCommand108(); return 0;
    case 0x109: OnCommand109(); return 0;
    case 0x10A: OnCommand10A(); return 0;
    case 0x10B: OnCommand10B(); return 0;
    case 0x10C: OnCommand10C(); return 0;
    case 0x10D: OnCommand10D(); return 0;
    default: return WindowCLASS::OnCommand(hwnd, uId, hwndControl, uNotifyCode);
    }
}

LRESULT MainWinCLASS::OnKeyDown(HWND, UINT uVirtKey, Boolean bDown, INT iRepeat, UINT)
{
    if (!bDown) {
        // Releasing a key, arrow or not, ends the acceleration.
        m_lKeyStep = 1;
        return 0;
    }
    // The step grows before the move: after a release, presses with a repeat count of 1 move the
    // cursor by 2, then 3, then 4. Presses of other keys add to it too.
    m_lKeyStep += iRepeat;
    if (uVirtKey == host::VK_LEFT || uVirtKey == host::VK_UP || uVirtKey == host::VK_RIGHT || uVirtKey == host::VK_DOWN)
        MoveCursorByKey(uVirtKey);
    return 0;
}

LRESULT MainWinCLASS::OnInitMenu(HWND hwnd, HMENU hMenu)
{
    return WindowCLASS::OnInitMenu(hwnd, hMenu);
}

LRESULT MainWinCLASS::OnMenuSelect(HWND hwnd, HMENU hMenu, UINT uItem, HMENU hSubMenu, INT iFlags)
{
    return WindowCLASS::OnMenuSelect(hwnd, hMenu, uItem, hSubMenu, iFlags);
}

LRESULT MainWinCLASS::OnPaint(HWND hwnd)
{
    return WindowCLASS::OnPaint(hwnd);
}

Boolean MainWinCLASS::OnQueryEndSession(HWND)
{
    return TRUE;
}

void MainWinCLASS::GetRegistration(const StrCLASS& scName, WinRegistrationCLASS& reg)
{
    reg = MainWinRegistrationCLASS(scName);
}

void MainWinCLASS::GetCreation(WinCreationCLASS& creation)
{
    creation = MainWinCreationCLASS();
}

void MainWinCLASS::MoveCursorByKey(UINT uVirtKey)
{
    PointCLASS pt = CursorCLASS::GetPos();
    switch (uVirtKey) {
    case host::VK_LEFT: pt.X() -= m_lKeyStep; break;
    case host::VK_RIGHT: pt.X() += m_lKeyStep; break;
    case host::VK_UP: pt.Y() -= m_lKeyStep; break;
    case host::VK_DOWN: pt.Y() += m_lKeyStep; break;
    default: return;
    }
    // The point is in client coordinates, so it is kept inside the client
    // area; the window's screen rectangle would be wrong for any window that
    // does not sit at the screen's origin.
    const RectCLASS rc = GetClientRect();
    // The right and bottom edges lie outside the area, so a client width of 640 allows 0 to 639.
    // An empty area keeps the edge itself, because std::clamp needs an upper bound no lower than
    // the lower one.
    const LONG      maxX = rc.Right() > rc.Left() ? rc.Right() - 1 : rc.Right();
    const LONG      maxY = rc.Bottom() > rc.Top() ? rc.Bottom() - 1 : rc.Bottom();
    pt.X() = std::clamp(pt.X(), rc.Left(), maxX);
    pt.Y() = std::clamp(pt.Y(), rc.Top(), maxY);
    CursorCLASS::SetPos(pt);
}

Boolean MainWinCLASS::Test()
{
    MainWinCLASS window;
    SL_ASSERT(window.GetKeyStep() == 0);
    SL_ASSERT(window.Register(StrCLASS("MainWinSelfTest")));
    SL_ASSERT(window.Create());
    SL_ASSERT(window.GetStyle() & host::WS_OVERLAPPEDWINDOW);
    SL_ASSERT(window.m_SendMsg(host::WM_COMMAND, 0x100) == 0);
    // The key release takes the step from its initial 0 to 1, which the next check confirms.
    SL_ASSERT(window.m_SendMsg(host::WM_KEYUP, 'A', 1) == 0);
    SL_ASSERT(window.GetKeyStep() == 1);
    window.Destroy();
    return TRUE;
}
