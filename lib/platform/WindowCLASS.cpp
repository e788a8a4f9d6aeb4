/*
 * Ties a window to an object and turns its messages into virtual calls. Register settles the class
 * name, Create makes the window, and m_Subclass enters it in the window list and puts qfWindowProc
 * in place of the class's procedure. From then on qfWindowProc finds the object by handle and
 * ProcessMessage unpacks the message for a handler; most base handlers pack it again and pass it
 * to the saved procedure. WM_DESTROY, or Destroy when the window itself stays, undoes the
 * subclassing.
 */
#include "lib/platform/WindowCLASS.h"

#include "host/Host.h"
#include "lib/core/AssertFailed.h"
#include "lib/platform/ApplicationCLASS.h"

namespace {

// Puts two words back into the form ProcessMessage took them from. A coordinate of -10 arrives as
// 0xFFFFFFF6, and its low word 0xFFF6 reads as -10 again when taken as signed.
LPARAM Pack(UINT lo, UINT hi)
{
    return static_cast<LPARAM>(host::MakeLong(lo, hi));
}

}  // namespace

tLinkedList<WindowRecordCLASS>& gWindowList()
{
    // Never destroyed: window objects may outlive every other static object.
    static auto* pList = new tLinkedList<WindowRecordCLASS>();
    return *pList;
}

// ---------------------------------------------------------------------------
// Construction

WindowCLASS::WindowCLASS()
{
    m_Init();
}

// Attaches to an existing window without subclassing it or entering it in the window list, so this
// object's handlers receive none of its messages.
WindowCLASS::WindowCLASS(HWND hwnd, Boolean bOwnsWindow)
{
    m_Init();
    // Set after m_Init, which would reset both fields.
    m_hwnd = hwnd;
    m_bOwnsWindow = bOwnsWindow;
}

WindowCLASS::WindowCLASS(const WindowCLASS& other) : RootCLASS()
{
    // The fields have no initial values of their own, and Create, called by CopyFrom, tests m_hwnd
    // to see whether an old window has to go.
    m_Init();
    CopyFrom(*this, other);
}

// Any derived part is already gone here, so messages sent while the window is destroyed reach the
// handlers of this class and not the overrides. A derived class that needs to see them has to call
// Destroy in its own destructor.
WindowCLASS::~WindowCLASS()
{
    Destroy();
}

// Overwrites the fields without releasing anything, so it is for constructors: on an object with a
// window it would lose the handle.
void WindowCLASS::m_Init()
{
    m_hwnd = 0;
    m_bOwnsWindow = TRUE;
    m_pPort = nullptr;
    m_scRegistrationName = StrNullCLASS();
    m_fnOrigDefProc = nullptr;
}

// ---------------------------------------------------------------------------
// The window procedure and the cracker

LRESULT qfWindowProc(HWND hwnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    // A window without a record has no object to ask, and its message is answered with 0.
    WindowCLASS* pWindow = WindowCLASS::GetWinClass(hwnd);
    if (pWindow == nullptr)
        return 0;
    // The object is told nothing by a handler here; it just stops having a window. This also
    // covers windows destroyed by someone else, such as with their parent, and keeps the object
    // from using a dead handle.
    if (uMsg == host::WM_DESTROY) {
        // Finds the record by m_hwnd, so it has to run before the handle is cleared.
        pWindow->m_Unsubclass();
        pWindow->m_hwnd = 0;
        return 0;
    }
    WinMsgCLASS msg(uMsg, wParam, lParam);
    return pWindow->ProcessMessage(msg);
}

// Splits wParam and lParam into the arguments of one handler. Results of the LRESULT handlers are
// dropped and the message is answered with 0; the two query messages and those that take the
// default branch set m_lResult and return it.
LRESULT WindowCLASS::ProcessMessage(WinMsgCLASS& msg)
{
    using namespace host;
    const HWND   hwnd = m_hwnd;
    const WPARAM w = msg.m_wParam;
    const LPARAM l = msg.m_lParam;
    // An unsigned copy, so that taking words out of it does not involve the sign of lParam.
    const auto   lw = static_cast<std::uintptr_t>(l);
    switch (msg.m_uMsg) {
    case WM_ACTIVATE: OnActivate(hwnd, LoWord(w), static_cast<HWND>(l), HiWord(w) != 0); break;
    case WM_CLOSE: OnClose(hwnd); break;
    case WM_COMMAND: OnCommand(hwnd, LoWord(w), static_cast<HWND>(l), HiWord(w)); break;
    case WM_ENABLE: OnEnable(hwnd, w != 0); break;
    case WM_GETMINMAXINFO: OnGetMinMaxInfo(hwnd, reinterpret_cast<MINMAXINFO*>(l)); break;
    case WM_SETFOCUS: OnSetFocus(hwnd, static_cast<HWND>(w)); break;
    case WM_KEYDOWN:
    case WM_KEYUP:
        // Down and up share a handler. An lParam of 0xC0010001 gives a repeat count of 1 and the
        // flags 0xC001.
        OnKeyDown(hwnd, static_cast<UINT>(w), msg.m_uMsg == WM_KEYDOWN, SignedLoWord(lw), HiWord(lw));
        break;
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP:
        OnSysKey(hwnd, static_cast<UINT>(w), msg.m_uMsg == WM_SYSKEYDOWN, SignedLoWord(lw), HiWord(lw));
        break;
    case WM_CHAR: OnChar(hwnd, static_cast<CHAR>(w & 0xFF), SignedLoWord(lw)); break;
    case WM_IME_CHAR: OnImeChar(hwnd, static_cast<UINT>(w), SignedLoWord(lw)); break;
    case WM_DEADCHAR: OnDeadChar(hwnd, static_cast<CHAR>(w & 0xFF), SignedLoWord(lw)); break;
    case WM_KILLFOCUS: OnKillFocus(hwnd, static_cast<HWND>(w)); break;
    case WM_INITMENU: OnInitMenu(hwnd, static_cast<HMENU>(w)); break;
    case WM_MENUSELECT: {
        const UINT  uFlags = HiWord(w);
        const HMENU hMenu = static_cast<HMENU>(l);
        // 0xFFFF in the flags word is the platform's sign that a menu was closed; handlers get it
        // as -1.
        const INT   iFlags = uFlags == 0xFFFF ? -1 : static_cast<INT>(uFlags);
        // For a popup the low word is a position in the menu and not a command number, so it is
        // used to look up the submenu.
        if (uFlags & MF_POPUP)
            OnMenuSelect(hwnd, hMenu, 0, host::GetWindowing().GetSubMenu(hMenu, static_cast<int>(LoWord(w))), iFlags);
        else
            OnMenuSelect(hwnd, hMenu, LoWord(w), 0, iFlags);
        break;
    }
    // Coordinates are taken as signed, since a captured mouse can be left of or above the client
    // area. An lParam of 0xFFF6000A gives x = 10 and y = -10.
    case WM_MOUSEMOVE: OnMouseMove(hwnd, SignedLoWord(lw), SignedHiWord(lw), static_cast<UINT>(w)); break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        // A double click comes to the same handler as a plain press, told apart by the flag; the
        // right and middle buttons work alike.
        OnLButtonDown(hwnd, msg.m_uMsg == WM_LBUTTONDBLCLK, SignedLoWord(lw), SignedHiWord(lw), static_cast<UINT>(w));
        break;
    case WM_LBUTTONUP: OnLButtonUp(hwnd, SignedLoWord(lw), SignedHiWord(lw), static_cast<UINT>(w)); break;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
        OnRButtonDown(hwnd, msg.m_uMsg == WM_RBUTTONDBLCLK, SignedLoWord(lw), SignedHiWord(lw), static_cast<UINT>(w));
        break;
    case WM_RBUTTONUP: OnRButtonUp(hwnd, SignedLoWord(lw), SignedHiWord(lw), static_cast<UINT>(w)); break;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
        OnMButtonDown(hwnd, msg.m_uMsg == WM_MBUTTONDBLCLK, SignedLoWord(lw), SignedHiWord(lw), static_cast<UINT>(w));
        break;
    case WM_MBUTTONUP: OnMButtonUp(hwnd, SignedLoWord(lw), SignedHiWord(lw), static_cast<UINT>(w)); break;
    case WM_MOVE: OnMove(hwnd, SignedLoWord(lw), SignedHiWord(lw)); break;
    case WM_PAINT: OnPaint(hwnd); break;
    // The answer matters to the sender here, so it is returned at once and not replaced by the 0
    // below.
    case WM_QUERYENDSESSION: msg.m_lResult = OnQueryEndSession(hwnd) ? 1 : 0; return msg.m_lResult;
    case WM_QUERYOPEN: msg.m_lResult = OnQueryOpen(hwnd) ? 1 : 0; return msg.m_lResult;
    // The bar's handle is in lParam, and the position is signed, so a high word of 0xFFFF arrives
    // as -1.
    case WM_HSCROLL: OnHScroll(hwnd, static_cast<HWND>(l), LoWord(w), SignedHiWord(w)); break;
    case WM_VSCROLL: OnVScroll(hwnd, static_cast<HWND>(l), LoWord(w), SignedHiWord(w)); break;
    case WM_SIZE: OnSize(hwnd, static_cast<UINT>(w), SignedLoWord(lw), SignedHiWord(lw)); break;
    case WM_TIMER: OnTimer(hwnd, static_cast<UINT>(w)); break;
    case WM_DROPFILES: OnDropFiles(hwnd, static_cast<HDROP>(w)); break;
    default:
        // Messages without a handler go on unchanged, and the original procedure's result is kept.
        msg.m_lResult = m_CallDefProc(msg);
        return msg.m_lResult;
    }
    return 0;
}

// The way back to the procedure the window had before m_Subclass, for handlers that have rebuilt
// their message. It needs m_fnOrigDefProc, so handlers can only be used once Create has subclassed
// a window.
LRESULT WindowCLASS::m_PassOn(HWND hwnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    return host::Windowing::CallWindowProc(m_fnOrigDefProc, hwnd, uMsg, wParam, lParam);
}

// Takes the handle from the object, as a message record carries none.
LRESULT WindowCLASS::m_CallDefProc(const WinMsgCLASS& msg)
{
    return host::Windowing::CallWindowProc(m_fnOrigDefProc, m_hwnd, msg.m_uMsg, msg.m_wParam, msg.m_lParam);
}

// Enters at the window's current procedure, so for a subclassed window the message comes back
// through qfWindowProc to the handlers. Sending a message from its own handler this way would
// therefore recurse.
LRESULT WindowCLASS::m_SendMsg(UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    return host::GetWindowing().SendMessage(m_hwnd, uMsg, wParam, lParam);
}

// ---------------------------------------------------------------------------
// The handlers of this class: each passes its message on, rebuilt.

LRESULT WindowCLASS::OnActivate(HWND hwnd, UINT uState, HWND hwndOther, Boolean bMinimized)
{
    return m_PassOn(hwnd, host::WM_ACTIVATE, host::MakeLong(uState, bMinimized ? 1 : 0), static_cast<LPARAM>(hwndOther));
}

// Asks the same question as the end of a session, so an override of OnQueryEndSession that answers
// FALSE also keeps the window open. Nothing is passed on, because the default procedure would
// destroy the window without asking.
LRESULT WindowCLASS::OnClose(HWND hwnd)
{
    // IsCreated is tested second, so an override that has already destroyed the window ends here
    // quietly.
    if (OnQueryEndSession(hwnd) && IsCreated())
        Destroy();
    return 0;
}

LRESULT WindowCLASS::OnCommand(HWND hwnd, UINT uId, HWND hwndControl, UINT uNotifyCode)
{
    return m_PassOn(hwnd, host::WM_COMMAND, host::MakeLong(uId, uNotifyCode), static_cast<LPARAM>(hwndControl));
}

LRESULT WindowCLASS::OnEnable(HWND hwnd, Boolean bEnabled)
{
    return m_PassOn(hwnd, host::WM_ENABLE, bEnabled ? 1 : 0, 0);
}

LRESULT WindowCLASS::OnGetMinMaxInfo(HWND hwnd, MINMAXINFO* pInfo)
{
    return m_PassOn(hwnd, host::WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(pInfo));
}

LRESULT WindowCLASS::OnSetFocus(HWND hwnd, HWND hwndLosing)
{
    return m_PassOn(hwnd, host::WM_SETFOCUS, hwndLosing, 0);
}

LRESULT WindowCLASS::OnKeyDown(HWND hwnd, UINT uVirtKey, Boolean bDown, INT iRepeat, UINT uFlags)
{
    // The flag picks the message again, and repeat count and flags return to the low and high word
    // they came from.
    return m_PassOn(hwnd, bDown ? host::WM_KEYDOWN : host::WM_KEYUP, uVirtKey,
                    Pack(static_cast<UINT>(iRepeat), uFlags));
}

LRESULT WindowCLASS::OnSysKey(HWND hwnd, UINT uVirtKey, Boolean bDown, INT iRepeat, UINT uFlags)
{
    return m_PassOn(hwnd, bDown ? host::WM_SYSKEYDOWN : host::WM_SYSKEYUP, uVirtKey,
                    Pack(static_cast<UINT>(iRepeat), uFlags));
}

LRESULT WindowCLASS::OnChar(HWND hwnd, CHAR ch, INT iRepeat)
{
    // The character is widened with its sign: 0xE9 becomes -23, with the upper bits set and the
    // low byte still 0xE9.
    return m_PassOn(hwnd, host::WM_CHAR, static_cast<WPARAM>(static_cast<LPARAM>(static_cast<signed char>(ch))),
                    Pack(static_cast<UINT>(iRepeat), 0));
}

LRESULT WindowCLASS::OnImeChar(HWND hwnd, UINT uChar, INT iRepeat)
{
    // Unlike OnChar the whole value is kept, as such a character can take two bytes.
    return m_PassOn(hwnd, host::WM_IME_CHAR, uChar, Pack(static_cast<UINT>(iRepeat), 0));
}

LRESULT WindowCLASS::OnDeadChar(HWND hwnd, CHAR ch, INT iRepeat)
{
    return m_PassOn(hwnd, host::WM_DEADCHAR, static_cast<WPARAM>(static_cast<LPARAM>(static_cast<signed char>(ch))),
                    Pack(static_cast<UINT>(iRepeat), 0));
}

LRESULT WindowCLASS::OnKillFocus(HWND hwnd, HWND hwndGaining)
{
    return m_PassOn(hwnd, host::WM_KILLFOCUS, hwndGaining, 0);
}

LRESULT WindowCLASS::OnInitMenu(HWND hwnd, HMENU hMenu)
{
    return m_PassOn(hwnd, host::WM_INITMENU, hMenu, 0);
}

LRESULT WindowCLASS::OnMenuSelect(HWND hwnd, HMENU hMenu, UINT uItem, HMENU hSubMenu, INT iFlags)
{
    // A flags value of -1 turns into 0xFFFFFFFF, whose low word is the 0xFFFF that the message
    // came with.
    return m_PassOn(hwnd, host::WM_MENUSELECT, host::MakeLong(uItem, static_cast<UINT>(iFlags)),
                    static_cast<LPARAM>(hMenu != 0 ? hMenu : hSubMenu));
}

LRESULT WindowCLASS::OnMouseMove(HWND hwnd, INT x, INT y, UINT uKeys)
{
    return m_PassOn(hwnd, host::WM_MOUSEMOVE, uKeys, Pack(static_cast<UINT>(x), static_cast<UINT>(y)));
}

LRESULT WindowCLASS::OnLButtonDown(HWND hwnd, Boolean bDoubleClick, INT x, INT y, UINT uKeys)
{
    return m_PassOn(hwnd, bDoubleClick ? host::WM_LBUTTONDBLCLK : host::WM_LBUTTONDOWN, uKeys,
                    Pack(static_cast<UINT>(x), static_cast<UINT>(y)));
}

LRESULT WindowCLASS::OnLButtonUp(HWND hwnd, INT x, INT y, UINT uKeys)
{
    return m_PassOn(hwnd, host::WM_LBUTTONUP, uKeys, Pack(static_cast<UINT>(x), static_cast<UINT>(y)));
}

LRESULT WindowCLASS::OnRButtonDown(HWND hwnd, Boolean bDoubleClick, INT x, INT y, UINT uKeys)
{
    return m_PassOn(hwnd, bDoubleClick ? host::WM_RBUTTONDBLCLK : host::WM_RBUTTONDOWN, uKeys,
                    Pack(static_cast<UINT>(x), static_cast<UINT>(y)));
}

LRESULT WindowCLASS::OnRButtonUp(HWND hwnd, INT x, INT y, UINT uKeys)
{
    return m_PassOn(hwnd, host::WM_RBUTTONUP, uKeys, Pack(static_cast<UINT>(x), static_cast<UINT>(y)));
}

LRESULT WindowCLASS::OnMButtonDown(HWND hwnd, Boolean bDoubleClick, INT x, INT y, UINT uKeys)
{
    return m_PassOn(hwnd, bDoubleClick ? host::WM_MBUTTONDBLCLK : host::WM_MBUTTONDOWN, uKeys,
                    Pack(static_cast<UINT>(x), static_cast<UINT>(y)));
}

LRESULT WindowCLASS::OnMButtonUp(HWND hwnd, INT x, INT y, UINT uKeys)
{
    return m_PassOn(hwnd, host::WM_MBUTTONUP, uKeys, Pack(static_cast<UINT>(x), static_cast<UINT>(y)));
}

LRESULT WindowCLASS::OnMove(HWND hwnd, INT x, INT y)
{
    return m_PassOn(hwnd, host::WM_MOVE, 0, Pack(static_cast<UINT>(x), static_cast<UINT>(y)));
}

LRESULT WindowCLASS::OnPaint(HWND hwnd)
{
    return m_PassOn(hwnd, host::WM_PAINT, 0, 0);
}

// Asked for WM_QUERYENDSESSION and by OnClose; FALSE refuses both.
Boolean WindowCLASS::OnQueryEndSession(HWND)
{
    return TRUE;
}

// FALSE from an override keeps a minimized window from being restored.
Boolean WindowCLASS::OnQueryOpen(HWND)
{
    return TRUE;
}

LRESULT WindowCLASS::OnHScroll(HWND hwnd, HWND hwndBar, UINT uCode, INT iPos)
{
    return m_PassOn(hwnd, host::WM_HSCROLL, host::MakeLong(uCode, static_cast<UINT>(iPos)), static_cast<LPARAM>(hwndBar));
}

LRESULT WindowCLASS::OnVScroll(HWND hwnd, HWND hwndBar, UINT uCode, INT iPos)
{
    return m_PassOn(hwnd, host::WM_VSCROLL, host::MakeLong(uCode, static_cast<UINT>(iPos)), static_cast<LPARAM>(hwndBar));
}

LRESULT WindowCLASS::OnSize(HWND hwnd, UINT uType, INT iWidth, INT iHeight)
{
    return m_PassOn(hwnd, host::WM_SIZE, uType, Pack(static_cast<UINT>(iWidth), static_cast<UINT>(iHeight)));
}

LRESULT WindowCLASS::OnTimer(HWND hwnd, UINT uTimerId)
{
    return m_PassOn(hwnd, host::WM_TIMER, uTimerId, 0);
}

LRESULT WindowCLASS::OnDropFiles(HWND, HDROP hDrop)
{
    std::string name;
    // Index 0 asks for the first file; further files of the same drop are ignored.
    host::GetWindowing().DragQueryFile(hDrop, 0, name);
    if (name.size() > 259)
        name.resize(259);  // the platform's path buffer
    // Without an application object the name goes nowhere, but the drop is still finished below.
    if (ApplicationCLASS* pApp = ApplicationCLASS::GetAppPtr())
        pApp->SetDocument(StrCLASS(name.c_str()));
    // Gives the drop handle back, so the name has to be read before this.
    host::GetWindowing().DragFinish(hDrop);
    return 0;
}

// Called from Register(scName) before the class exists. An override can change the settings and
// even the name, as Register goes on with the name it finds in reg.
void WindowCLASS::GetRegistration(const StrCLASS& scName, WinRegistrationCLASS& reg)
{
    reg = WinRegistrationCLASS(scName);
}

void WindowCLASS::GetCreation(WinCreationCLASS& creation)
{
    creation = WinCreationCLASS();
}

// ---------------------------------------------------------------------------
// The window list, registration and creation

WindowCLASS* WindowCLASS::GetWinClass(HWND hwnd)
{
    // Walks the list from the front for each lookup, and qfWindowProc does one per message, so the
    // cost grows with the number of windows.
    auto& list = gWindowList();
    for (SeqPos pos = list.GetFirstPos(); pos != list.NullPos(); pos = list.GetNextPos(pos)) {
        const WindowRecordCLASS& rec = list.GetAtPos(pos);
        if (rec.m_hwnd == hwnd)
            return rec.m_pWindow;
    }
    return nullptr;
}

// Null means either that no window has the capture or that the one that has it is not in the
// window list.
WindowCLASS* WindowCLASS::GetCapture()
{
    HWND hwnd = host::GetWindowing().GetCapture();
    return hwnd == 0 ? nullptr : GetWinClass(hwnd);
}

Boolean WindowCLASS::ReleaseCapture()
{
    return host::GetWindowing().ReleaseCapture();
}

void WindowCLASS::BringToTop(HWND hwnd)
{
    if (hwnd != 0)
        host::GetWindowing().BringWindowToTop(hwnd);
}

Boolean WindowCLASS::IsClassRegistered(HINSTANCE hInstance, const StrCLASS& scName)
{
    host::WindowClassRecord record;
    std::string             menu;
    const std::string       name = scName.IsNull() ? "" : static_cast<const CHAR*>(scName);
    host::Windowing&        wm = host::GetWindowing();
    // Looks among the program's own classes first and then, with instance 0, among those of the
    // system.
    return wm.GetClassInfo(hInstance, name, record, menu) || wm.GetClassInfo(0, name, record, menu);
}

Boolean WindowCLASS::Register(const StrCLASS& scName)
{
    // Several windows can share a class: the first one registers it and later ones just take over
    // the name.
    if (IsClassRegistered(ApplicationCLASS::GetInstance(), scName)) {
        m_scRegistrationName = scName;
        return TRUE;
    }
    WinRegistrationCLASS reg;
    GetRegistration(scName, reg);
    // Needed a second time because GetRegistration may have put another name into reg; a name
    // already in use is refused.
    if (IsClassRegistered(ApplicationCLASS::GetInstance(), reg.GetRegistrationName()))
        return FALSE;
    if (!host::GetWindowing().RegisterClass(*reg.GetWNDCLASSPtr()))
        return FALSE;
    // Stored only after success, so a failed Register leaves the earlier name in force.
    m_scRegistrationName = reg.GetRegistrationName();
    return TRUE;
}

Boolean WindowCLASS::Register(WinRegistrationCLASS& reg)
{
    if (IsClassRegistered(ApplicationCLASS::GetInstance(), reg.GetRegistrationName()))
        return FALSE;
    if (!host::GetWindowing().RegisterClass(*reg.GetWNDCLASSPtr()))
        return FALSE;
    m_scRegistrationName = reg.GetRegistrationName();
    return TRUE;
}

// Starts from what the virtual GetCreation supplies, so a derived class can set style, size or
// title there.
Boolean WindowCLASS::Create()
{
    WinCreationCLASS creation;
    GetCreation(creation);
    return Create(creation);
}

void WindowCLASS::m_ForgetPort()
{
    // No media layer keeps ports of windows here: forgetting the port is all
    // that dissolving its association takes.
    if (m_pPort != nullptr) {
        // m_hwnd has to be still valid here, which is why both callers forget the port before they
        // destroy the window.
        m_pPort = nullptr;
        Check(host::GetWindowing().ValidateRect(m_hwnd, nullptr), "::ValidateRect(m_hwnd,NULL)");
    }
}

// Needs a registered name and replaces any window the object has. FALSE means that no name was set
// or the window manager made no window; in the second case the previous window is gone already.
Boolean WindowCLASS::Create(const WinCreationCLASS& creation)
{
    if (m_scRegistrationName.IsEmpty())
        return FALSE;
    if (m_hwnd != 0) {
        m_ForgetPort();
        if (m_bOwnsWindow)
            Check(host::GetWindowing().DestroyWindow(m_hwnd), "::DestroyWindow(m_hwnd)");
        // For a subclassed window WM_DESTROY has done this already; for one that was only attached
        // nobody else clears the handle.
        m_hwnd = 0;
    }
    const RectCLASS rc = creation.GetRect();
    const StrCLASS  scTitle = creation.GetTitle();
    // The list has no record of the new window yet, so messages sent during this call do not reach
    // the object's handlers.
    HWND            hwnd = host::GetWindowing().CreateWindowEx(
                   creation.GetExStyle(), static_cast<const CHAR*>(m_scRegistrationName),
        scTitle.IsNull() ? "" : static_cast<const CHAR*>(scTitle), creation.GetStyle(), rc.Left(), rc.Top(),
                   static_cast<int>(rc.GetWidth()), static_cast<int>(rc.GetHeight()), GetHWND(creation.GetParent()),
                   creation.GetMenu(), ApplicationCLASS::GetInstance(), creation.GetCreationData());
    // Set before m_Subclass, which works on m_hwnd.
    m_hwnd = hwnd;
    if (hwnd == 0)
        return FALSE;
    // Comes before the subclassing, so the handlers see no message this may cause.
    host::GetWindowing().SetWindowLong(hwnd, host::GWL_EXSTYLE, creation.GetExStyle());
    m_Subclass(hwnd);
    return TRUE;
}

void WindowCLASS::m_Subclass(HWND hwnd)
{
    // The record goes in before the procedure changes, since qfWindowProc answers 0 for a window
    // it cannot find.
    gWindowList().InsertLast(WindowRecordCLASS{hwnd, this});
    // Saved before the next call replaces it; base handlers and m_Unsubclass depend on this value.
    m_fnOrigDefProc = host::GetWindowing().GetWindowProc(m_hwnd);
    Check(host::GetWindowing().SetWindowProc(m_hwnd, &qfWindowProc) != nullptr,
          "::SetWindowLong(m_hwnd,GWL_WNDPROC,qfWindowProc)");
}

void WindowCLASS::m_Unsubclass()
{
    auto& list = gWindowList();
    for (SeqPos pos = list.GetFirstPos(); pos != list.NullPos(); pos = list.GetNextPos(pos)) {
        if (list.GetAtPos(pos).m_hwnd == m_hwnd) {
            // Restored while the window still exists, so what follows WM_DESTROY goes to the
            // original procedure and not to this object.
            Check(host::GetWindowing().SetWindowProc(m_hwnd, m_fnOrigDefProc) != nullptr,
                  "::SetWindowLong(m_hwnd,GWL_WNDPROC,m_fnOrigDefProc)");
            list.DeleteAtPos(pos);
            // The position is no longer valid after the deletion, so the walk must not go on.
            return;
        }
    }
}

// Ends the tie between object and window, and the window too if it is owned. With no window it
// returns at once and keeps the registered name, so after an outside destruction Create works
// without a new Register.
void WindowCLASS::Destroy()
{
    if (m_hwnd == 0)
        return;
    m_ForgetPort();
    // For a subclassed window this call sends WM_DESTROY, and qfWindowProc then removes the record
    // and clears m_hwnd before it returns.
    if (m_bOwnsWindow)
        Check(host::GetWindowing().DestroyWindow(m_hwnd), "::DestroyWindow(m_hwnd)");
    // A record of this very object outlives no destruction.
    auto& list = gWindowList();
    for (SeqPos pos = list.GetFirstPos(); pos != list.NullPos(); pos = list.GetNextPos(pos)) {
        // Matched by object, because m_hwnd may be 0 by now. A record is still here when the
        // window was not destroyed, and then the window gets its own procedure back so that it
        // never calls a dead object.
        if (list.GetAtPos(pos).m_pWindow == this) {
            host::GetWindowing().SetWindowProc(list.GetAtPos(pos).m_hwnd, m_fnOrigDefProc);
            list.DeleteAtPos(pos);
            break;
        }
    }
    m_hwnd = 0;
    // A later Create is refused until Register has run again.
    m_scRegistrationName = StrNullCLASS();
}

Boolean WindowCLASS::GetRegistrationInfo(WinRegistrationCLASS& reg) const
{
    if (m_scRegistrationName.IsEmpty())
        return FALSE;
    host::WindowClassRecord record;
    std::string             menu;
    const std::string       name = static_cast<const CHAR*>(m_scRegistrationName);
    // Asks for the program's own classes only, so a system class taken over by Register(scName)
    // gives FALSE here.
    if (!host::GetWindowing().GetClassInfo(ApplicationCLASS::GetInstance(), name, record, menu))
        return FALSE;
    // A live window is asked for its class name; without one the stored name serves.
    reg.SetRegistrationName(m_hwnd != 0 ? StrCLASS(host::GetWindowing().GetClassName(m_hwnd).c_str())
                                        : m_scRegistrationName);
    reg.SetStyle(record.style);
    reg.SetWindowProc(record.lpfnWndProc);
    reg.SetExtraClassBytes(record.cbClsExtra);
    reg.SetExtraWindowBytes(record.cbWndExtra);
    reg.SetInstance(record.hInstance);
    reg.SetIcon(record.hIcon);
    reg.SetCursor(record.hCursor);
    reg.SetBackgroundBrush(record.hbrBackground);
    // Taken from the separate string and copied into reg, as this function's locals end with the
    // call.
    reg.SetMenuName(menu.empty() ? StrCLASS() : StrCLASS(menu.c_str()));
    return TRUE;
}

// Describes the live window as it is now, not as it was created: title, styles and rectangle may
// have changed since.
Boolean WindowCLASS::m_GetCreationInfo(WinCreationCLASS& creation) const
{
    if (m_hwnd == 0)
        return FALSE;
    creation.SetTitle(StrCLASS(host::GetWindowing().GetWindowText(m_hwnd).c_str()));
    creation.SetStyle(static_cast<DWORD>(host::GetWindowing().GetWindowLong(m_hwnd, host::GWL_STYLE)));
    creation.SetExStyle(static_cast<DWORD>(host::GetWindowing().GetWindowLong(m_hwnd, host::GWL_EXSTYLE)));
    creation.SetRect(GetWindowRect());
    const auto hwndParent = static_cast<HWND>(host::GetWindowing().GetWindowLong(m_hwnd, host::GWL_HWNDPARENT));
    // A parent without a record in the window list comes out as null.
    creation.SetParent(GetWinClass(hwndParent));
    creation.SetMenu(host::GetWindowing().GetMenu(m_hwnd));
    creation.SetCreationData(reinterpret_cast<void*>(host::GetWindowing().GetWindowLong(m_hwnd, host::GWL_USERDATA)));
    return TRUE;
}

// Builds a new window for dest from what the source's window reports. The handle itself is not
// shared, so each object can destroy its own.
void WindowCLASS::CopyFrom(WindowCLASS& dest, const WindowCLASS& source)
{
    if (source.m_hwnd == 0)
        return;
    WinRegistrationCLASS reg;
    WinCreationCLASS     creation;
    Check(source.GetRegistrationInfo(reg), "source.GetRegistrationInfo(reg)");
    Check(source.GetCreationInfo(creation), "source.GetCreationInfo(creation)");
    // The source's class is normally registered already, so this just gives dest the name that
    // Create asks for.
    dest.Register(reg.GetRegistrationName());
    Check(dest.Create(creation), "dest.Create(creation)");
}
