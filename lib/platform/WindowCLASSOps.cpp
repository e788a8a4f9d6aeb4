// The window object's wrappers of the window manager: properties, geometry,
// painting, z order, showing, text, styles and menus.

#include "host/Host.h"
#include "lib/core/AssertFailed.h"
#include "lib/platform/ApplicationCLASS.h"
#include "lib/platform/WindowCLASS.h"

namespace {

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

// A result of 0 is ambiguous: either the window has not been created, or, as Test() expects, no
// property is stored under that name.
HANDLE WindowCLASS::GetProperty(const StrCLASS& scName) const
{
    return m_hwnd == 0 ? 0 : host::GetWindowing().GetProp(m_hwnd, Text(scName));
}

// Without a window the request is dropped silently. With one, the outcome goes to Check along with
// the text of the call, the pattern used by the wrappers here that have a failure to report.
void WindowCLASS::SetProperty(const StrCLASS& scName, HANDLE hData)
{
    if (m_hwnd != 0)
        Check(host::GetWindowing().SetProp(m_hwnd, Text(scName), hData), "::SetProp(m_hwnd,scName,hData)");
}

void WindowCLASS::RemoveProperty(const StrCLASS& scName)
{
    // RemoveProp hands back the stored handle, so the comparison with 0 turns "nothing was
    // removed" into a failed Check.
    if (m_hwnd != 0)
        Check(host::GetWindowing().RemoveProp(m_hwnd, Text(scName)) != 0, "::RemoveProp(m_hwnd,scName)");
}

// The result is in screen coordinates, which is what lets Center() compare it with the screen
// size. Before creation it is a default RectCLASS, and no Check is made.
RectCLASS WindowCLASS::GetWindowRect() const
{
    host::RECT r;
    if (m_hwnd == 0)
        return RectCLASS();
    Check(host::GetWindowing().GetWindowRect(m_hwnd, r), "::GetWindowRect(m_hwnd,&rc)");
    return FromRect(r);
}

// Same scheme as GetWindowRect(), but relative to the window's own client area, so the left and
// top edges are normally 0 and only the extent carries information.
RectCLASS WindowCLASS::GetClientRect() const
{
    host::RECT r;
    if (m_hwnd == 0)
        return RectCLASS();
    Check(host::GetWindowing().GetClientRect(m_hwnd, r), "::GetClientRect(m_hwnd,&rc)");
    return FromRect(r);
}

SizeCLASS WindowCLASS::GetClientSize() const
{
    RectCLASS rc = GetClientRect();
    return SizeCLASS(static_cast<LONG>(rc.GetWidth()), static_cast<LONG>(rc.GetHeight()));
}

// MoveWindow wants a position and a size, not four edges, so the right and bottom edges are
// converted to width and height here.
void WindowCLASS::SetRect(const RectCLASS& rc, Boolean bRepaint)
{
    if (m_hwnd != 0)
        Check(host::GetWindowing().MoveWindow(m_hwnd, rc.Left(), rc.Top(), static_cast<int>(rc.GetWidth()),
                                              static_cast<int>(rc.GetHeight()), bRepaint),
              "::MoveWindow(m_hwnd,...)");
}

// Centres this window over centerOn and keeps it on the screen. TRUE means the window was really
// moved; FALSE covers both a missing window and one that already stands at the computed place.
Boolean WindowCLASS::Center(const WindowCLASS& centerOn)
{
    if (m_hwnd == 0)
        return FALSE;
    const LONG      W = host::GetWindowing().GetSystemMetrics(host::SM_CXSCREEN);
    const LONG      H = host::GetWindowing().GetSystemMetrics(host::SM_CYSCREEN);
    // When centerOn has no window of its own, the whole screen serves as the base rectangle.
    const RectCLASS base = centerOn.IsCreated() ? centerOn.GetWindowRect() : RectCLASS(0, 0, W, H);
    const RectCLASS mine = GetWindowRect();
    const LONG      w = static_cast<LONG>(mine.GetWidth());
    const LONG      h = static_cast<LONG>(mine.GetHeight());
    // Half the difference in width is added to the base's left edge, then the result is clamped.
    // With a 1024 wide screen, a base at 900 that is 200 wide and a window 300 wide, x is 900 +
    // (200 - 300) / 2 = 850; 850 + 300 passes 1024, so x becomes 724.
    LONG            x = base.Left() + (static_cast<LONG>(base.GetWidth()) - w) / 2;
    if (x < 0)
        x = 0;
    else if (x + w > W)
        x = W - w;
    // The vertical position follows the same rule. The two clamps exclude each other, so a window
    // whose y came out negative is put at 0 even if its bottom still reaches below the screen.
    LONG y = base.Top() + (static_cast<LONG>(base.GetHeight()) - h) / 2;
    if (y < 0)
        y = 0;
    else if (y + h > H)
        y = H - h;
    // Skipping the move avoids a needless repaint, since MoveWindow below is called with its
    // repaint argument set.
    if (mine.Left() == x && mine.Top() == y)
        return FALSE;
    Check(host::GetWindowing().MoveWindow(m_hwnd, x, y, w, h, true), "::MoveWindow(m_hwnd,x,y,w,h,TRUE)");
    return TRUE;
}

// rc is overwritten in either case, so a caller never keeps a stale rectangle when nothing needs
// painting. The unnamed Boolean has no effect.
Boolean WindowCLASS::GetUpdateRect(RectCLASS& rc, Boolean) const
{
    host::RECT r;
    const bool bAny = m_hwnd != 0 && host::GetWindowing().GetUpdateRect(m_hwnd, r);
    rc = bAny ? FromRect(r) : RectCLASS();
    return bAny;
}

// Rebuilds the region from the window manager's list of rectangles and returns its complexity
// code. With no window the answer is RGN_ERROR and rgn is left untouched.
LONG WindowCLASS::GetUpdateRgn(RegionCLASS& rgn, Boolean) const
{
    if (m_hwnd == 0)
        return host::RGN_ERROR;
    const std::vector<host::RECT> rects = host::GetWindowing().GetUpdateRegion(m_hwnd);
    const host::Region            shape = host::Region::FromRects(rects);
    // The assignment comes before the emptiness test, so a NULLREGION result also replaces
    // whatever rgn held earlier.
    rgn = RegionCLASS(host::CreateGdiRegion(shape), TRUE);
    if (shape.IsEmpty())
        return host::NULLREGION;
    // The code depends on the rectangle count of the combined shape, not on the length of the
    // list: one rectangle is simple, more are complex.
    return shape.RectCount() == 1 ? host::SIMPLEREGION : host::COMPLEXREGION;
}

void WindowCLASS::Invalidate(const RegionCLASS& rgn, Boolean bErase)
{
    if (m_hwnd == 0)
        return;
    // GdiRegion maps the handle to the host's shape. If it yields null, the null rectangle passed
    // below stands for the entire client area, so the whole window is invalidated instead of
    // nothing.
    const host::Region* pShape = host::GdiRegion(rgn.GetHRGN());
    const bool          bDone = pShape ? host::GetWindowing().InvalidateRegion(m_hwnd, pShape->Rects(), bErase)
                                       : host::GetWindowing().InvalidateRect(m_hwnd, nullptr, bErase);
    Check(bDone, "::InvalidateRgn(m_hwnd,rgn.GetHRGN(),bErase)");
}

void WindowCLASS::Validate(const RegionCLASS& rgn)
{
    if (m_hwnd == 0)
        return;
    // The lookup and its fallback mirror Invalidate(): a handle without a shape validates the
    // whole client area.
    const host::Region* pShape = host::GdiRegion(rgn.GetHRGN());
    const bool          bDone = pShape ? host::GetWindowing().ValidateRegion(m_hwnd, pShape->Rects())
                                       : host::GetWindowing().ValidateRect(m_hwnd, nullptr);
    Check(bDone, "::ValidateRgn(m_hwnd,rgn.GetHRGN())");
}

// A null rectangle means the entire client area. bErase asks for the background to be erased when
// the window is next painted.
void WindowCLASS::Invalidate(Boolean bErase)
{
    if (m_hwnd != 0)
        Check(host::GetWindowing().InvalidateRect(m_hwnd, nullptr, bErase), "::InvalidateRect(m_hwnd,NULL,bErase)");
}

void WindowCLASS::Invalidate(const RectCLASS& rc, Boolean bErase)
{
    host::RECT r = ToRect(rc);
    if (m_hwnd != 0)
        Check(host::GetWindowing().InvalidateRect(m_hwnd, &r, bErase), "::InvalidateRect(m_hwnd,&rc,bErase)");
}

// Drops the whole pending update area, so work queued by an earlier Invalidate() is no longer
// painted.
void WindowCLASS::Validate()
{
    if (m_hwnd != 0)
        Check(host::GetWindowing().ValidateRect(m_hwnd, nullptr), "::ValidateRect(m_hwnd,NULL)");
}

void WindowCLASS::Validate(const RectCLASS& rc)
{
    host::RECT r = ToRect(rc);
    if (m_hwnd != 0)
        Check(host::GetWindowing().ValidateRect(m_hwnd, &r), "::ValidateRect(m_hwnd,&rc)");
}

// A null pWindow puts this window at the top of the z order; otherwise it goes directly below
// pWindow. SWP_NOSIZE and SWP_NOMOVE make the four zeros ignored; without them the window would
// shrink to nothing at the origin.
void WindowCLASS::PlaceBehind(const WindowCLASS* pWindow)
{
    if (m_hwnd != 0)
        Check(host::GetWindowing().SetWindowPos(m_hwnd, pWindow ? pWindow->m_hwnd : host::HWND_TOP, 0, 0, 0, 0,
                                                host::SWP_NOSIZE | host::SWP_NOMOVE),
              "::SetWindowPos(m_hwnd,hwndAfter,0,0,0,0,SWP_NOSIZE|SWP_NOMOVE)");
}

void WindowCLASS::BringToTop()
{
    if (m_hwnd != 0)
        Check(host::GetWindowing().BringWindowToTop(m_hwnd), "::BringWindowToTop(m_hwnd)");
}

void WindowCLASS::SendToBottom()
{
    if (m_hwnd != 0)
        Check(host::GetWindowing().SetWindowPos(m_hwnd, host::HWND_BOTTOM, 0, 0, 0, 0,
                                                host::SWP_NOSIZE | host::SWP_NOMOVE),
              "::SetWindowPos(m_hwnd,HWND_BOTTOM,0,0,0,0,SWP_NOSIZE|SWP_NOMOVE)");
}

// Returns the object of the window that held the mouse capture before. Null means that no window
// held it or that this one has not been created.
WindowCLASS* WindowCLASS::SetCapture()
{
    if (m_hwnd == 0)
        return nullptr;
    HWND previous = host::GetWindowing().SetCapture(m_hwnd);
    return previous == 0 ? nullptr : GetWinClass(previous);
}

// No Check here: SetFocus reports the window that had the focus before, and having none is not a
// failure.
void WindowCLASS::SetFocus()
{
    if (m_hwnd != 0)
        host::GetWindowing().SetFocus(m_hwnd);
}

// The message is answered with 0 when it is handled, so any other answer fails the Check. After
// turning redraw back on, a caller normally has to invalidate the window to show what changed
// meanwhile.
void WindowCLASS::SetRedraw(Boolean bRedraw)
{
    Check(m_SendMsg(host::WM_SETREDRAW, bRedraw ? 1 : 0) == 0, "m_SendMsg(WM_SETREDRAW,bRedraw)");
}

// ShowWindow returns whether the window was visible before, not whether the call worked, so there
// is nothing to check.
void WindowCLASS::Show(INT iCmdShow)
{
    if (m_hwnd != 0)
        host::GetWindowing().ShowWindow(m_hwnd, iCmdShow);
}

void WindowCLASS::Maximize()
{
    Show(host::SW_SHOWMAXIMIZED);
}

void WindowCLASS::Minimize()
{
    // Despite its name, CloseWindow only minimizes the window; ending it is the job of Close().
    if (m_hwnd != 0)
        Check(host::GetWindowing().CloseWindow(m_hwnd), "::CloseWindow(m_hwnd)");
}

Boolean WindowCLASS::OpenIcon()
{
    return m_hwnd != 0 && host::GetWindowing().OpenIcon(m_hwnd);
}

// Sends WM_CLOSE and waits for the answer. TRUE says only that the message was answered with 0; a
// caller that must know whether the window is gone asks IsCreated(), as Test() does.
Boolean WindowCLASS::Close()
{
    return m_SendMsg(host::WM_CLOSE, 0) == 0;
}

void WindowCLASS::ShowOwnedPopups(Boolean bShow)
{
    if (m_hwnd != 0)
        Check(host::GetWindowing().ShowOwnedPopups(m_hwnd, bShow), "::ShowOwnedPopups(m_hwnd,bShow)");
}

// Paints a pending update area at once instead of waiting for the message loop; with nothing
// invalid it has no visible effect.
void WindowCLASS::Update()
{
    if (m_hwnd != 0)
        Check(host::GetWindowing().UpdateWindow(m_hwnd), "::UpdateWindow(m_hwnd)");
}

// A null scTitle sets an empty title, because Text() turns it into an empty string.
Boolean WindowCLASS::SetTitle(const StrCLASS& scTitle)
{
    return m_hwnd != 0 && host::GetWindowing().SetWindowText(m_hwnd, Text(scTitle));
}

// Returns the length without a terminator. Without a window scTitle keeps its old value, while an
// empty title also returns 0 but does overwrite scTitle.
INT WindowCLASS::GetTitle(StrCLASS& scTitle) const
{
    if (m_hwnd == 0)
        return 0;
    const std::string text = host::GetWindowing().GetWindowText(m_hwnd);
    scTitle = StrCLASS(text.c_str());
    return static_cast<INT>(text.size());
}

// Measures the same text that GetTitle() copies, so the two lengths agree as long as the title
// does not change in between.
INT WindowCLASS::GetTitleLength() const
{
    return m_hwnd == 0 ? 0 : static_cast<INT>(host::GetWindowing().GetWindowText(m_hwnd).size());
}

// The host converts its own POINT in place, so the coordinates are copied out and back; pt is
// assigned only after the Check.
void WindowCLASS::ClientToScreen(PointCLASS& pt) const
{
    if (m_hwnd == 0)
        return;
    host::POINT p{pt.X(), pt.Y()};
    Check(host::GetWindowing().ClientToScreen(m_hwnd, p), "::ClientToScreen(m_hwnd,&pt)");
    pt = PointCLASS(p.x, p.y);
}

void WindowCLASS::ScreenToClient(PointCLASS& pt) const
{
    host::POINT p{pt.X(), pt.Y()};
    Check(host::GetWindowing().ScreenToClient(m_hwnd, p), "::ScreenToClient(m_hwnd,&pt)");
    pt = PointCLASS(p.x, p.y);
}

Boolean WindowCLASS::IsIconic() const
{
    return m_hwnd != 0 && host::GetWindowing().IsIconic(m_hwnd);
}

Boolean WindowCLASS::IsZoomed() const
{
    return m_hwnd != 0 && host::GetWindowing().IsZoomed(m_hwnd);
}

// EnableWindow reports the earlier state: TRUE means that input was disabled before the call, not
// that the call succeeded.
Boolean WindowCLASS::EnableInput(Boolean bEnable)
{
    return m_hwnd != 0 && host::GetWindowing().EnableWindow(m_hwnd, bEnable);
}

Boolean WindowCLASS::IsInputEnabled() const
{
    return m_hwnd != 0 && host::GetWindowing().IsWindowEnabled(m_hwnd);
}

Boolean WindowCLASS::IsVisible() const
{
    return m_hwnd != 0 && host::GetWindowing().IsWindowVisible(m_hwnd);
}

// The result tells whether the window was active before the call, so FALSE is not an error.
Boolean WindowCLASS::Flash(Boolean bInvert)
{
    return m_hwnd != 0 && host::GetWindowing().FlashWindow(m_hwnd, bInvert);
}

WindowCLASS* WindowCLASS::GetParent() const
{
    if (m_hwnd == 0)
        return nullptr;
    // For a top-level window this value names its owner, if it has one, rather than a true parent.
    HWND parent = static_cast<HWND>(host::GetWindowing().GetWindowLong(m_hwnd, host::GWL_HWNDPARENT));
    return parent == 0 ? nullptr : GetWinClass(parent);
}

DWORD WindowCLASS::GetStyle() const
{
    return m_hwnd == 0 ? 0 : static_cast<DWORD>(host::GetWindowing().GetWindowLong(m_hwnd, host::GWL_STYLE));
}

// Returns the style that was replaced, which ChangeStyle() passes on to its caller. Changing the
// bits alone does not make the frame follow.
DWORD WindowCLASS::SetStyle(DWORD dwStyle)
{
    return m_hwnd == 0 ? 0 : static_cast<DWORD>(host::GetWindowing().SetWindowLong(m_hwnd, host::GWL_STYLE, dwStyle));
}

// Sets the style, then maximizes and restores the window so that its frame is laid out again under
// the new bits. The order matters: the last call decides the final state, so the window ends up
// shown and restored even if it was maximized or hidden before.
DWORD WindowCLASS::ChangeStyle(DWORD dwStyle)
{
    if (m_hwnd == 0)
        return 0;
    DWORD dwOld = SetStyle(dwStyle);
    host::GetWindowing().ShowWindow(m_hwnd, host::SW_SHOWMAXIMIZED);
    host::GetWindowing().ShowWindow(m_hwnd, host::SW_RESTORE);
    return dwOld;
}

DWORD WindowCLASS::GetExStyle() const
{
    return m_hwnd == 0 ? 0 : static_cast<DWORD>(host::GetWindowing().GetWindowLong(m_hwnd, host::GWL_EXSTYLE));
}

DWORD WindowCLASS::SetExStyle(DWORD dwExStyle)
{
    if (m_hwnd == 0)
        return 0;
    return static_cast<DWORD>(host::GetWindowing().SetWindowLong(m_hwnd, host::GWL_EXSTYLE, dwExStyle));
}

LONG WindowCLASS::GetUserData() const
{
    return m_hwnd == 0 ? 0 : static_cast<LONG>(host::GetWindowing().GetWindowLong(m_hwnd, host::GWL_USERDATA));
}

// A menu handle of 0 takes the current menu off the window.
void WindowCLASS::SetMenu(HMENU hMenu)
{
    if (m_hwnd != 0)
        Check(host::GetWindowing().SetMenu(m_hwnd, hMenu), "::SetMenu(m_hwnd,hMenu)");
}

HMENU WindowCLASS::GetMenu() const
{
    return m_hwnd == 0 ? 0 : host::GetWindowing().GetMenu(m_hwnd);
}

// Needed after a menu attached to a created window has been altered, as the bar is not redrawn on
// its own.
void WindowCLASS::DrawMenuBar()
{
    if (m_hwnd != 0)
        Check(host::GetWindowing().DrawMenuBar(m_hwnd), "::DrawMenuBar(m_hwnd)");
}

void WindowCLASS::AcceptDroppedFiles(Boolean bAccept)
{
    host::GetWindowing().DragAcceptFiles(m_hwnd, bAccept);
}

// Runs one window through its life in the required order: register the class, create, use, close.
// The window's own address is checked through GetWinClass, so the link from handle to object is
// tested too.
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
    // The round trip must give back (3, 4) wherever the window lies. With a client origin of (100,
    // 50) the point becomes (103, 54) and then returns.
    window.ClientToScreen(pt);
    window.ScreenToClient(pt);
    SL_ASSERT(pt == PointCLASS(3, 4));
    SL_ASSERT(window.Close());
    SL_ASSERT(!window.IsCreated());
    return TRUE;
}
