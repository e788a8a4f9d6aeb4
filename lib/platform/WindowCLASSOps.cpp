// The window object's wrappers of the window manager: properties, geometry,
// painting, z order, showing, text, styles and menus.

#include "host/Host.h"
#include "lib/core/AssertFailed.h"
#include "lib/platform/ApplicationCLASS.h"
#include "lib/platform/WindowCLASS.h"

namespace {

host::Windowing& Wm()
{
    return host::GetWindowing();
}

void Check(bool bOk, const CHAR* pszCall, LONG lLine)
{
    if (!bOk)
        AssertFailed(pszCall, __FILE__, lLine);
}

std::string Text(const StrCLASS& sc)
{
    return sc.IsNull() ? std::string() : std::string(static_cast<const CHAR*>(sc));
}

host::RECT ToRect(const RectCLASS& rc)
{
    return host::RECT{rc.Left(), rc.Top(), rc.Right(), rc.Bottom()};
}

RectCLASS FromRect(const host::RECT& r)
{
    return RectCLASS(r.left, r.top, r.right, r.bottom);
}

}  // namespace

HANDLE WindowCLASS::GetProperty(const StrCLASS& scName) const
{
    return m_hwnd == 0 ? 0 : Wm().GetProp(m_hwnd, Text(scName));
}

void WindowCLASS::SetProperty(const StrCLASS& scName, HANDLE hData)
{
    if (m_hwnd != 0)
        Check(Wm().SetProp(m_hwnd, Text(scName), hData), "::SetProp(m_hwnd,scName,hData)", __LINE__);
}

void WindowCLASS::RemoveProperty(const StrCLASS& scName)
{
    if (m_hwnd != 0)
        Check(Wm().RemoveProp(m_hwnd, Text(scName)) != 0, "::RemoveProp(m_hwnd,scName)", __LINE__);
}

RectCLASS WindowCLASS::GetWindowRect() const
{
    host::RECT r;
    if (m_hwnd == 0)
        return RectCLASS();
    Check(Wm().GetWindowRect(m_hwnd, r), "::GetWindowRect(m_hwnd,&rc)", __LINE__);
    return FromRect(r);
}

RectCLASS WindowCLASS::GetClientRect() const
{
    host::RECT r;
    if (m_hwnd == 0)
        return RectCLASS();
    Check(Wm().GetClientRect(m_hwnd, r), "::GetClientRect(m_hwnd,&rc)", __LINE__);
    return FromRect(r);
}

SizeCLASS WindowCLASS::GetClientSize() const
{
    RectCLASS rc = GetClientRect();
    return SizeCLASS(static_cast<LONG>(rc.GetWidth()), static_cast<LONG>(rc.GetHeight()));
}

void WindowCLASS::SetRect(const RectCLASS& rc, Boolean bRepaint)
{
    if (m_hwnd != 0)
        Check(Wm().MoveWindow(m_hwnd, rc.Left(), rc.Top(), static_cast<int>(rc.GetWidth()),
                                  static_cast<int>(rc.GetHeight()), bRepaint),
              "::MoveWindow(m_hwnd,...)", __LINE__);
}

Boolean WindowCLASS::Center(const WindowCLASS& centerOn)
{
    if (m_hwnd == 0)
        return FALSE;
    const LONG W = Wm().GetSystemMetrics(host::SM_CXSCREEN);
    const LONG H = Wm().GetSystemMetrics(host::SM_CYSCREEN);
    const RectCLASS base = centerOn.IsCreated() ? centerOn.GetWindowRect() : RectCLASS(0, 0, W, H);
    const RectCLASS mine = GetWindowRect();
    const LONG w = static_cast<LONG>(mine.GetWidth());
    const LONG h = static_cast<LONG>(mine.GetHeight());
    LONG x = base.Left() + (static_cast<LONG>(base.GetWidth()) - w) / 2;
    if (x < 0)
        x = 0;
    else if (x + w > W)
        x = W - w;
    LONG y = base.Top() + (static_cast<LONG>(base.GetHeight()) - h) / 2;
    if (y < 0)
        y = 0;
    else if (y + h > H)
        y = H - h;
    if (mine.Left() == x && mine.Top() == y)
        return FALSE;
    Check(Wm().MoveWindow(m_hwnd, x, y, w, h, true), "::MoveWindow(m_hwnd,x,y,w,h,TRUE)", __LINE__);
    return TRUE;
}

Boolean WindowCLASS::GetUpdateRect(RectCLASS& rc, Boolean) const
{
    host::RECT r;
    const bool bAny = m_hwnd != 0 && Wm().GetUpdateRect(m_hwnd, r);
    rc = bAny ? FromRect(r) : RectCLASS();
    return bAny;
}

void WindowCLASS::Invalidate(Boolean bErase)
{
    if (m_hwnd != 0)
        Check(Wm().InvalidateRect(m_hwnd, nullptr, bErase), "::InvalidateRect(m_hwnd,NULL,bErase)", __LINE__);
}

void WindowCLASS::Invalidate(const RectCLASS& rc, Boolean bErase)
{
    host::RECT r = ToRect(rc);
    if (m_hwnd != 0)
        Check(Wm().InvalidateRect(m_hwnd, &r, bErase), "::InvalidateRect(m_hwnd,&rc,bErase)", __LINE__);
}

void WindowCLASS::Validate()
{
    if (m_hwnd != 0)
        Check(Wm().ValidateRect(m_hwnd, nullptr), "::ValidateRect(m_hwnd,NULL)", __LINE__);
}

void WindowCLASS::Validate(const RectCLASS& rc)
{
    host::RECT r = ToRect(rc);
    if (m_hwnd != 0)
        Check(Wm().ValidateRect(m_hwnd, &r), "::ValidateRect(m_hwnd,&rc)", __LINE__);
}

void WindowCLASS::PlaceBehind(const WindowCLASS* pWindow)
{
    if (m_hwnd != 0)
        Check(Wm().SetWindowPos(m_hwnd, pWindow ? pWindow->m_hwnd : host::HWND_TOP, 0, 0, 0, 0,
                                host::SWP_NOSIZE | host::SWP_NOMOVE),
              "::SetWindowPos(m_hwnd,hwndAfter,0,0,0,0,SWP_NOSIZE|SWP_NOMOVE)", __LINE__);
}

void WindowCLASS::BringToTop()
{
    if (m_hwnd != 0)
        Check(Wm().BringWindowToTop(m_hwnd), "::BringWindowToTop(m_hwnd)", __LINE__);
}

void WindowCLASS::SendToBottom()
{
    if (m_hwnd != 0)
        Check(Wm().SetWindowPos(m_hwnd, host::HWND_BOTTOM, 0, 0, 0, 0, host::SWP_NOSIZE | host::SWP_NOMOVE),
              "::SetWindowPos(m_hwnd,HWND_BOTTOM,0,0,0,0,SWP_NOSIZE|SWP_NOMOVE)", __LINE__);
}

WindowCLASS* WindowCLASS::SetCapture()
{
    if (m_hwnd == 0)
        return nullptr;
    HWND previous = Wm().SetCapture(m_hwnd);
    return previous == 0 ? nullptr : GetWinClass(previous);
}

void WindowCLASS::SetFocus()
{
    if (m_hwnd != 0)
        Wm().SetFocus(m_hwnd);
}

void WindowCLASS::SetRedraw(Boolean bRedraw)
{
    Check(m_SendMsg(host::WM_SETREDRAW, bRedraw ? 1 : 0) == 0, "m_SendMsg(WM_SETREDRAW,bRedraw)", __LINE__);
}

void WindowCLASS::Show(INT iCmdShow)
{
    if (m_hwnd != 0)
        Wm().ShowWindow(m_hwnd, iCmdShow);
}

void WindowCLASS::Maximize()
{
    Show(host::SW_SHOWMAXIMIZED);
}

void WindowCLASS::Minimize()
{
    if (m_hwnd != 0)
        Check(Wm().CloseWindow(m_hwnd), "::CloseWindow(m_hwnd)", __LINE__);
}

Boolean WindowCLASS::OpenIcon()
{
    return m_hwnd != 0 && Wm().OpenIcon(m_hwnd);
}

Boolean WindowCLASS::Close()
{
    return m_SendMsg(host::WM_CLOSE, 0) == 0;
}

void WindowCLASS::ShowOwnedPopups(Boolean bShow)
{
    if (m_hwnd != 0)
        Check(Wm().ShowOwnedPopups(m_hwnd, bShow), "::ShowOwnedPopups(m_hwnd,bShow)", __LINE__);
}

void WindowCLASS::Update()
{
    if (m_hwnd != 0)
        Check(Wm().UpdateWindow(m_hwnd), "::UpdateWindow(m_hwnd)", __LINE__);
}

Boolean WindowCLASS::SetTitle(const StrCLASS& scTitle)
{
    return m_hwnd != 0 && Wm().SetWindowText(m_hwnd, Text(scTitle));
}

INT WindowCLASS::GetTitle(StrCLASS& scTitle) const
{
    if (m_hwnd == 0)
        return 0;
    const std::string text = Wm().GetWindowText(m_hwnd);
    scTitle = StrCLASS(text.c_str());
    return static_cast<INT>(text.size());
}

INT WindowCLASS::GetTitleLength() const
{
    return m_hwnd == 0 ? 0 : static_cast<INT>(Wm().GetWindowText(m_hwnd).size());
}

void WindowCLASS::ClientToScreen(PointCLASS& pt) const
{
    if (m_hwnd == 0)
        return;
    host::POINT p{pt.X(), pt.Y()};
    Check(Wm().ClientToScreen(m_hwnd, p), "::ClientToScreen(m_hwnd,&pt)", __LINE__);
    pt = PointCLASS(p.x, p.y);
}

void WindowCLASS::ScreenToClient(PointCLASS& pt) const
{
    host::POINT p{pt.X(), pt.Y()};
    Check(Wm().ScreenToClient(m_hwnd, p), "::ScreenToClient(m_hwnd,&pt)", __LINE__);
    pt = PointCLASS(p.x, p.y);
}

Boolean WindowCLASS::IsIconic() const
{
    return m_hwnd != 0 && Wm().IsIconic(m_hwnd);
}

Boolean WindowCLASS::IsZoomed() const
{
    return m_hwnd != 0 && Wm().IsZoomed(m_hwnd);
}

Boolean WindowCLASS::EnableInput(Boolean bEnable)
{
    return m_hwnd != 0 && Wm().EnableWindow(m_hwnd, bEnable);
}

Boolean WindowCLASS::IsInputEnabled() const
{
    return m_hwnd != 0 && Wm().IsWindowEnabled(m_hwnd);
}

Boolean WindowCLASS::IsVisible() const
{
    return m_hwnd != 0 && Wm().IsWindowVisible(m_hwnd);
}

Boolean WindowCLASS::Flash(Boolean bInvert)
{
    return m_hwnd != 0 && Wm().FlashWindow(m_hwnd, bInvert);
}

WindowCLASS* WindowCLASS::GetParent() const
{
    if (m_hwnd == 0)
        return nullptr;
    HWND parent = static_cast<HWND>(Wm().GetWindowLong(m_hwnd, host::GWL_HWNDPARENT));
    return parent == 0 ? nullptr : GetWinClass(parent);
}

DWORD WindowCLASS::GetStyle() const
{
    return m_hwnd == 0 ? 0 : static_cast<DWORD>(Wm().GetWindowLong(m_hwnd, host::GWL_STYLE));
}

DWORD WindowCLASS::SetStyle(DWORD dwStyle)
{
    return m_hwnd == 0 ? 0 : static_cast<DWORD>(Wm().SetWindowLong(m_hwnd, host::GWL_STYLE, dwStyle));
}

DWORD WindowCLASS::ChangeStyle(DWORD dwStyle)
{
    if (m_hwnd == 0)
        return 0;
    DWORD dwOld = SetStyle(dwStyle);
    Wm().ShowWindow(m_hwnd, host::SW_SHOWMAXIMIZED);
    Wm().ShowWindow(m_hwnd, host::SW_RESTORE);
    return dwOld;
}

DWORD WindowCLASS::GetExStyle() const
{
    return m_hwnd == 0 ? 0 : static_cast<DWORD>(Wm().GetWindowLong(m_hwnd, host::GWL_EXSTYLE));
}

DWORD WindowCLASS::SetExStyle(DWORD dwExStyle)
{
    return m_hwnd == 0 ? 0 : static_cast<DWORD>(Wm().SetWindowLong(m_hwnd, host::GWL_EXSTYLE, dwExStyle));
}

LONG WindowCLASS::GetUserData() const
{
    return m_hwnd == 0 ? 0 : static_cast<LONG>(Wm().GetWindowLong(m_hwnd, host::GWL_USERDATA));
}

void WindowCLASS::SetMenu(HMENU hMenu)
{
    if (m_hwnd != 0)
        Check(Wm().SetMenu(m_hwnd, hMenu), "::SetMenu(m_hwnd,hMenu)", __LINE__);
}

HMENU WindowCLASS::GetMenu() const
{
    return m_hwnd == 0 ? 0 : Wm().GetMenu(m_hwnd);
}

void WindowCLASS::DrawMenuBar()
{
    if (m_hwnd != 0)
        Check(Wm().DrawMenuBar(m_hwnd), "::DrawMenuBar(m_hwnd)", __LINE__);
}

void WindowCLASS::AcceptDroppedFiles(Boolean bAccept)
{
    Wm().DragAcceptFiles(m_hwnd, bAccept);
}

Boolean WindowCLASS::Test()
{
    WindowCLASS window;
    SL_ASSERT(!window.IsCreated());
    SL_ASSERT(window.Register(StrCLASS("WindowSelfTest")));
    SL_ASSERT(window.Create());
    SL_ASSERT(GetWinClass(window.GetHWND()) == &window);
    window.SetProperty("Prop", 7);
    SL_ASSERT(window.GetProperty("Prop") == 7);
    window.RemoveProperty("Prop");
    SL_ASSERT(window.GetProperty("Prop") == 0);
    PointCLASS pt(3, 4);
    window.ClientToScreen(pt);
    window.ScreenToClient(pt);
    SL_ASSERT(pt == PointCLASS(3, 4));
    SL_ASSERT(window.Close());
    SL_ASSERT(!window.IsCreated());
    return TRUE;
}
