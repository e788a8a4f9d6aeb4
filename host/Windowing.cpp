/*
 * Keeps the window classes and the state of the program's windows: geometry, show state, z order,
 * focus, capture, properties, update regions and dropped file lists. A window's state is an entry
 * in m_windows keyed by handle, while m_creation and m_zorder hold the same handles in two orders
 * and must change together with the map. Operations look the handle up, change the entry, pass a
 * top-level window's new state to the display, and then send messages. A window procedure may call
 * back in and even destroy the window, so state is written before a message goes out and the
 * handle is looked up again before the entry is used after one.
 */
#include "host/Windowing.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <utility>

#include "host/Host.h"

namespace host {

namespace {

constexpr int kCursorSide = 32;
constexpr int kDoubleClickSlop = 4;  // pixels a double click may wander
constexpr int kMenuBarHeight = 20;   // the height a window's menu bar would take

// The parts of a that lie outside b, as at most four rectangles.
void Subtract(const RECT& a, const RECT& b, std::vector<RECT>& out)
{
    // For a = {0,0,10,10} and b = {2,3,5,6} the pieces are {0,0,10,3}, {0,6,10,10}, {0,3,2,6} and
    // {5,3,10,6}, 91 pixels in all, which is 100 less the 9 cut out.
    RECT cut = IntersectRect(a, b);
    if (IsEmptyRect(cut)) {
        out.push_back(a);
        return;
    }
    // The top and bottom bands take the full width of a, so the side pieces below span just the
    // height of the cut. That keeps the pieces from overlapping, which the update region relies
    // on.
    if (a.top < cut.top)
        out.push_back({a.left, a.top, a.right, cut.top});
    if (cut.bottom < a.bottom)
        out.push_back({a.left, cut.bottom, a.right, a.bottom});
    if (a.left < cut.left)
        out.push_back({a.left, cut.top, cut.left, cut.bottom});
    if (cut.right < a.right)
        out.push_back({cut.right, cut.top, a.right, cut.bottom});
}

// Packs a pair the way WM_MOVE and WM_SIZE carry it, x in the low word and y in the high word: (5,
// 7) becomes 0x00070005.
LPARAM PackPoint(int x, int y)
{
    return static_cast<LPARAM>(MakeLong(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y)));
}

}  // namespace

// ---------------------------------------------------------------------------
// Windowing: classes and windows

Windowing::Windowing(std::unique_ptr<Display> display) : m_display(std::move(display))
{
    // With the headless display as fallback, m_display is not null after this, and the other
    // methods use it without a check.
    if (!m_display)
        m_display = std::make_unique<HeadlessDisplay>();
    int w = 0;
    int h = 0;
    m_display->GetScreenSize(w, h);
    // The cursor starts in the middle of the screen, at (320, 240) on a 640 by 480 one.
    m_cursorPos = {w / 2, h / 2};
}

Windowing::~Windowing()
{
    // Done in the destructor's body, while the display and the other members still exist, because
    // the window procedures called with WM_DESTROY may still use the manager.
    DestroyAllWindows();
}

void Windowing::DestroyAllWindows()
{
    // Windows go first so that their native windows close before the device.
    while (!m_creation.empty()) {
        // The handle is copied because DestroyWindow removes entries from m_creation, including
        // those of children and owned windows.
        const HWND hwnd = m_creation.front();
        DestroyWindow(hwnd);
        // DestroyWindow leaves a window that is already dying in the list, as when this runs from
        // inside a WM_DESTROY handler. Dropping the handle here lets the loop end.
        if (!m_creation.empty() && m_creation.front() == hwnd)
            m_creation.erase(m_creation.begin());  // a window that refused to go
    }
}

bool Windowing::RegisterClass(const WindowClassRecord& record)
{
    if (record.lpszClassName == nullptr || record.lpszClassName[0] == '\0')
        return false;
    std::string name = record.lpszClassName;
    // FindClass falls back to classes of instance 0, so a name registered under instance 0 also
    // blocks the same name for other instances.
    if (FindClass(record.hInstance, name) != nullptr)
        return false;
    ClassEntry entry;
    entry.record = record;
    entry.name = name;
    entry.hasMenuName = record.lpszMenuName != nullptr;
    entry.menuName = entry.hasMenuName ? record.lpszMenuName : "";
    // Clearing both pointers prevents dangling reads later; the texts live on in entry.name and
    // entry.menuName.
    entry.record.lpszClassName = nullptr;  // the caller's buffers are not kept
    entry.record.lpszMenuName = nullptr;
    m_classes.push_back(std::move(entry));
    return true;
}

// Looks a class up without regard to case, so "Button" finds "BUTTON". A class of the given
// instance wins over one registered under instance 0, which is why there are two passes. The
// pointer leads into m_classes and holds until a class is added or removed.
const Windowing::ClassEntry* Windowing::FindClass(HINSTANCE instance, const std::string& name) const
{
    auto same = [&](const ClassEntry& c) {
        if (c.name.size() != name.size())
            return false;
        for (std::size_t i = 0; i < name.size(); ++i) {
            // The casts matter because std::tolower is undefined for negative values, which a
            // plain char may hold.
            if (std::tolower(static_cast<unsigned char>(c.name[i])) !=
                std::tolower(static_cast<unsigned char>(name[i])))
                return false;
        }
        return true;
    };
    for (const auto& c : m_classes) {
        if (same(c) && c.record.hInstance == instance)
            return &c;
    }
    for (const auto& c : m_classes) {
        if (same(c) && c.record.hInstance == 0)
            return &c;
    }
    return nullptr;
}

bool Windowing::GetClassInfo(HINSTANCE instance, const std::string& name, WindowClassRecord& record,
                             std::string& menuName) const
{
    const ClassEntry* c = FindClass(instance, name);
    if (c == nullptr)
        return false;
    // Both name pointers in the copied record are null; the menu's name comes back through
    // menuName instead.
    record = c->record;
    menuName = c->menuName;
    return true;
}

bool Windowing::UnregisterClass(const std::string& name, HINSTANCE instance)
{
    const ClassEntry* c = FindClass(instance, name);
    if (c == nullptr)
        return false;
    for (const auto& [hwnd, w] : m_windows) {
        (void)hwnd;
        // A window's className was copied from the class's stored name at creation, so an exact
        // comparison is enough even though lookup ignores case.
        if (w.className == c->name)
            return false;  // still in use
    }
    // Turns the pointer from FindClass into an index. This holds because m_classes has not changed
    // since the lookup.
    m_classes.erase(m_classes.begin() + (c - m_classes.data()));
    return true;
}

// Null for an unknown handle. The entry's address survives the creation and removal of other
// windows, since std::map nodes stay put, but not the removal of this one. After SendMessage, look
// the handle up again before using the entry.
Windowing::WindowEntry* Windowing::Find(HWND hwnd)
{
    auto it = m_windows.find(hwnd);
    return it == m_windows.end() ? nullptr : &it->second;
}

const Windowing::WindowEntry* Windowing::Find(HWND hwnd) const
{
    auto it = m_windows.find(hwnd);
    return it == m_windows.end() ? nullptr : &it->second;
}

HWND Windowing::CreateWindowEx(std::uint32_t exStyle, const std::string& className,
                               const std::string& title, std::uint32_t style, int x, int y, int width,
                               int height, HWND parent, HMENU menu, HINSTANCE instance, void* param)
{
    // Creation fails with 0 before anything is stored when the class is unknown, a non-zero parent
    // does not exist or a size is negative.
    const ClassEntry* c = FindClass(instance, className);
    if (c == nullptr || (parent != 0 && Find(parent) == nullptr) || width < 0 || height < 0)
        return 0;
    WindowEntry entry;
    entry.hwnd = m_nextHwnd;
    // Handles climb by 4, so 0x10010 is followed by 0x10014 and a destroyed window's handle is not
    // given out again.
    m_nextHwnd += 4;
    entry.className = c->name;
    entry.proc = c->record.lpfnWndProc ? c->record.lpfnWndProc : &DefWindowProc;
    // These four bits live as separate flags in the entry, so they are stripped here and
    // GetWindowLong puts them back. Keeping them in both places would let the two disagree.
    entry.style = style & ~(WS_VISIBLE | WS_DISABLED | WS_MINIMIZE | WS_MAXIMIZE);
    entry.exStyle = exStyle;
    entry.parent = parent;
    entry.menu = menu;
    entry.instance = instance;
    entry.title = title;
    entry.rect = {x, y, x + width, y + height};
    entry.restored = entry.rect;
    entry.enabled = !(style & WS_DISABLED);
    const HWND hwnd = entry.hwnd;
    m_windows[hwnd] = entry;
    m_creation.push_back(hwnd);
    m_zorder.insert(m_zorder.begin(), hwnd);
    // The native window exists before WM_CREATE is sent, so the procedure can already act on it.
    // It starts hidden, because visible is still false here.
    if (IsTopLevel(entry))
        m_display->CreateNative(hwnd, NativeState(entry));

    // Only the class's procedure sees creation: subclassing comes later.
    if (SendMessage(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(param)) == -1) {
        DestroyWindow(hwnd);
        return 0;
    }
    // The procedure may have destroyed its own window while handling WM_CREATE without answering
    // -1.
    if (Find(hwnd) == nullptr)
        return 0;
    // The starting state goes through ShowWindow so that the display, the update region and the
    // messages follow as for a later change. With both state bits and WS_VISIBLE set, the
    // minimising call comes second and wins.
    if (style & WS_MAXIMIZE)
        ShowWindow(hwnd, (style & WS_VISIBLE) ? SW_SHOWMAXIMIZED : SW_HIDE);
    if (style & WS_MINIMIZE)
        ShowWindow(hwnd, (style & WS_VISIBLE) ? SW_SHOWMINIMIZED : SW_HIDE);
    if ((style & WS_VISIBLE) && !(style & (WS_MAXIMIZE | WS_MINIMIZE)))
        ShowWindow(hwnd, SW_SHOW);
    return hwnd;
}

bool Windowing::DestroyWindow(HWND hwnd)
{
    WindowEntry* entry = Find(hwnd);
    if (entry == nullptr)
        return false;
    // A WM_DESTROY or WM_KILLFOCUS handler may destroy the same window again; the flag turns that
    // into a harmless success instead of endless recursion.
    if (entry->dying)
        return true;
    entry->dying = true;
    // Children and owned windows go first.
    std::vector<HWND> children;
    // The handles are gathered first because each nested DestroyWindow shrinks m_creation, which
    // would upset a loop running over it.
    for (HWND h : m_creation) {
        const WindowEntry* w = Find(h);
        if (w != nullptr && w->parent == hwnd)
            children.push_back(h);
    }
    for (HWND h : children)
        DestroyWindow(h);
    if (m_capture == hwnd)
        ReleaseCapture();
    if (m_focus == hwnd) {
        // Cleared before the message, so a handler that calls GetFocus no longer sees the dying
        // window.
        m_focus = 0;
        SendMessage(hwnd, WM_KILLFOCUS, 0, 0);
    }
    if (m_active == hwnd)
        m_active = 0;
    // The entry is still in the map here, so the handler can read its text, properties and user
    // data. Its children and owned windows have already been through their own destruction.
    SendMessage(hwnd, WM_DESTROY, 0, 0);
    // The handler may have changed the map, so the earlier pointer is not reused.
    entry = Find(hwnd);
    if (entry == nullptr)
        return true;
    if (IsTopLevel(*entry))
        m_display->DestroyNative(hwnd);
    // Messages still queued for the window are dropped, since the loop would otherwise take them
    // for a handle that no longer exists.
    m_queue.erase(std::remove_if(m_queue.begin(), m_queue.end(), [&](const MSG& m) { return m.hwnd == hwnd; }),
                  m_queue.end());
    m_creation.erase(std::remove(m_creation.begin(), m_creation.end(), hwnd), m_creation.end());
    m_zorder.erase(std::remove(m_zorder.begin(), m_zorder.end(), hwnd), m_zorder.end());
    if (m_lastClick.hwnd == hwnd)
        m_lastClick = Click{};
    m_windows.erase(hwnd);
    return true;
}

bool Windowing::IsWindow(HWND hwnd) const
{
    return Find(hwnd) != nullptr;
}

std::vector<HWND> Windowing::Windows() const
{
    return m_creation;
}

std::string Windowing::GetClassName(HWND hwnd) const
{
    const WindowEntry* w = Find(hwnd);
    return w ? w->className : std::string();
}

bool Windowing::GetWindowClass(HWND hwnd, WindowClassRecord& record, std::string& menuName) const
{
    const WindowEntry* w = Find(hwnd);
    return w != nullptr && GetClassInfo(w->instance, w->className, record, menuName);
}

WNDPROC Windowing::GetWindowProc(HWND hwnd) const
{
    const WindowEntry* w = Find(hwnd);
    return w ? w->proc : nullptr;
}

// The old procedure is returned so that a subclassing procedure can pass messages on to it through
// CallWindowProc. Null means nothing was changed: the handle was unknown or proc was null.
WNDPROC Windowing::SetWindowProc(HWND hwnd, WNDPROC proc)
{
    WindowEntry* w = Find(hwnd);
    if (w == nullptr || proc == nullptr)
        return nullptr;
    WNDPROC old = w->proc;
    w->proc = proc;
    return old;
}

std::intptr_t Windowing::GetWindowLong(HWND hwnd, int index) const
{
    const WindowEntry* w = Find(hwnd);
    if (w == nullptr)
        return 0;
    switch (index) {
    case GWL_STYLE: {
        // Rebuilds the full style word from the stored style and the four state flags, so callers
        // see the current state and not the one given at creation.
        std::uint32_t style = w->style;
        if (w->visible)
            style |= WS_VISIBLE;
        if (!w->enabled)
            style |= WS_DISABLED;
        if (w->minimized)
            style |= WS_MINIMIZE;
        if (w->maximized)
            style |= WS_MAXIMIZE;
        return style;
    }
    case GWL_EXSTYLE: return w->exStyle;
    case GWL_USERDATA: return w->userData;
    case GWL_HWNDPARENT: return static_cast<std::intptr_t>(w->parent);
    default: return 0;
    }
}

std::intptr_t Windowing::SetWindowLong(HWND hwnd, int index, std::intptr_t value)
{
    WindowEntry* w = Find(hwnd);
    if (w == nullptr)
        return 0;
    // Read before the change, and through GetWindowLong so that the old style includes its state
    // bits.
    std::intptr_t old = GetWindowLong(hwnd, index);
    switch (index) {
    case GWL_STYLE: {
        auto style = static_cast<std::uint32_t>(value);
        // Visibility and enabling follow the new bits directly, without the messages that
        // ShowWindow and EnableWindow send. The minimise and maximise bits are ignored and those
        // states stay as they were.
        w->style = style & ~(WS_VISIBLE | WS_DISABLED | WS_MINIMIZE | WS_MAXIMIZE);
        w->visible = (style & WS_VISIBLE) != 0;
        w->enabled = !(style & WS_DISABLED);
        SyncNative(*w);
        break;
    }
    case GWL_EXSTYLE: w->exStyle = static_cast<std::uint32_t>(value); break;
    case GWL_USERDATA: w->userData = value; break;
    case GWL_HWNDPARENT: w->parent = static_cast<HWND>(value); break;
    default: return 0;
    }
    return old;
}

// ---------------------------------------------------------------------------
// Geometry

POINT Windowing::Origin(HWND hwnd) const
{
    POINT              origin;
    const WindowEntry* w = Find(hwnd);
    // Adds up positions from the window to its top-level ancestor: a child at (10, 20) in a window
    // at (100, 50) has its origin at (110, 70). The walk stops at a top-level window because its
    // rectangle is already in screen coordinates; an owned popup has a parent too, but must not be
    // offset by it.
    while (w != nullptr) {
        origin.x += w->rect.left;
        origin.y += w->rect.top;
        if (IsTopLevel(*w))
            break;
        w = Find(w->parent);
    }
    return origin;
}

NativeWindowState Windowing::NativeState(const WindowEntry& entry) const
{
    NativeWindowState state;
    state.title = entry.title;
    state.rect = entry.rect;
    state.visible = entry.visible;
    state.minimized = entry.minimized;
    state.maximized = entry.maximized;
    return state;
}

// Has to follow a change to a window's title, rectangle or show flags, or the native window keeps
// the old state. Child windows have no native window and are skipped.
void Windowing::SyncNative(const WindowEntry& entry)
{
    if (IsTopLevel(entry))
        m_display->UpdateNative(entry.hwnd, NativeState(entry));
}

bool Windowing::GetWindowRect(HWND hwnd, RECT& rect) const
{
    const WindowEntry* w = Find(hwnd);
    if (w == nullptr)
        return false;
    POINT o = Origin(hwnd);
    // Keeps the size and moves the corner to the screen origin: a 30 by 40 child whose origin is
    // (110, 70) gives {110,70,140,110}.
    rect = {o.x, o.y, o.x + (w->rect.right - w->rect.left), o.y + (w->rect.bottom - w->rect.top)};
    return true;
}

bool Windowing::GetClientRect(HWND hwnd, RECT& rect) const
{
    const WindowEntry* w = Find(hwnd);
    if (w == nullptr)
        return false;
    rect = {0, 0, w->rect.right - w->rect.left, w->rect.bottom - w->rect.top};
    return true;
}

bool Windowing::MoveWindow(HWND hwnd, int x, int y, int width, int height, bool repaint)
{
    WindowEntry* w = Find(hwnd);
    if (w == nullptr || width < 0 || height < 0)
        return false;
    // Both comparisons need the old rectangle, so they come before it is overwritten.
    const bool moved = w->rect.left != x || w->rect.top != y;
    const bool sized = (w->rect.right - w->rect.left) != width || (w->rect.bottom - w->rect.top) != height;
    w->rect = {x, y, x + width, y + height};
    // The restore rectangle follows moves in the normal state; a move while minimised or maximised
    // must not replace what SW_RESTORE goes back to.
    if (!w->minimized && !w->maximized)
        w->restored = w->rect;
    SyncNative(*w);
    // Invalidated before the messages, so a handler that calls UpdateWindow already finds
    // something to paint.
    if (repaint && (moved || sized))
        InvalidateRect(hwnd, nullptr, true);
    if (moved)
        SendMessage(hwnd, WM_MOVE, 0, PackPoint(x, y));
    // The WM_MOVE handler may have destroyed the window. From here on the arguments are used and
    // not w, which could be dangling.
    if (sized && Find(hwnd) != nullptr)
        SendMessage(hwnd, WM_SIZE, SIZE_RESTORED, PackPoint(width, height));
    return true;
}

bool Windowing::ClientToScreen(HWND hwnd, POINT& point) const
{
    if (Find(hwnd) == nullptr)
        return false;
    POINT o = Origin(hwnd);
    point.x += o.x;
    point.y += o.y;
    return true;
}

bool Windowing::ScreenToClient(HWND hwnd, POINT& point) const
{
    if (Find(hwnd) == nullptr)
        return false;
    POINT o = Origin(hwnd);
    point.x -= o.x;
    point.y -= o.y;
    return true;
}

int Windowing::GetSystemMetrics(int index)
{
    int w = 0;
    int h = 0;
    m_display->GetScreenSize(w, h);
    switch (index) {
    case SM_CXSCREEN: return w;
    case SM_CYSCREEN: return h;
    case SM_CXCURSOR:
    case SM_CYCURSOR: return kCursorSide;
    case SM_CYMENU: return kMenuBarHeight;
    case SM_MOUSEPRESENT: return 1;
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK: return kDoubleClickSlop;
    case SM_CMOUSEBUTTONS: return 3;
    default: return 0;
    }
}

// ---------------------------------------------------------------------------
// Showing, z order, focus, capture

void Windowing::ApplyShow(WindowEntry& entry, int command)
{
    int w = 0;
    int h = 0;
    switch (command) {
    case SW_HIDE:
        entry.visible = false;
        break;
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
    case SW_SHOWMINNOACTIVE:
        // Saved just when leaving the normal state. A window at {10,10,110,60} that is maximised
        // and then minimised still restores to {10,10,110,60}, where saving again would have
        // stored the full screen. Minimising leaves rect itself alone.
        if (!entry.minimized && !entry.maximized)
            entry.restored = entry.rect;
        entry.visible = true;
        entry.minimized = true;
        entry.maximized = false;
        break;
    case SW_SHOWMAXIMIZED:
        if (!entry.minimized && !entry.maximized)
            entry.restored = entry.rect;
        entry.visible = true;
        entry.minimized = false;
        entry.maximized = true;
        // A maximised child keeps its rectangle; filling the screen applies to top-level windows,
        // whose rectangle is in screen coordinates.
        if (IsTopLevel(entry)) {
            m_display->GetScreenSize(w, h);
            entry.rect = {0, 0, w, h};
        }
        break;
    case SW_SHOWNORMAL:
    case SW_RESTORE:
        if (entry.minimized || entry.maximized)
            entry.rect = entry.restored;
        entry.visible = true;
        entry.minimized = false;
        entry.maximized = false;
        break;
    default:  // SW_SHOW, SW_SHOWNA, SW_SHOWNOACTIVATE
        // Leaves the minimised and maximised flags as they are, so SW_SHOW on a minimised window
        // does not restore it.
        entry.visible = true;
        break;
    }
}

bool Windowing::ShowWindow(HWND hwnd, int command)
{
    WindowEntry* w = Find(hwnd);
    if (w == nullptr)
        return false;
    // ApplyShow writes into the same entry, so the old state is copied first; the later steps
    // depend on the differences.
    const bool wasVisible = w->visible;
    const bool wasMin = w->minimized;
    const bool wasMax = w->maximized;
    const RECT oldRect = w->rect;
    ApplyShow(*w, command);
    SyncNative(*w);
    if (w->visible && (!wasVisible || oldRect.right - oldRect.left != w->rect.right - w->rect.left ||
                       oldRect.bottom - oldRect.top != w->rect.bottom - w->rect.top))
        InvalidateRect(hwnd, nullptr, true);
    // Sent on a change of state even when the size is the same, since minimising does not alter
    // the rectangle.
    if (wasMin != w->minimized || wasMax != w->maximized) {
        const std::uint32_t type = w->minimized ? SIZE_MINIMIZED : w->maximized ? SIZE_MAXIMIZED
                                                                                : SIZE_RESTORED;
        SendMessage(hwnd, WM_SIZE, type,
                    PackPoint(w->rect.right - w->rect.left, w->rect.bottom - w->rect.top));
    }
    const bool activates = command == SW_SHOWNORMAL || command == SW_SHOW || command == SW_SHOWMAXIMIZED ||
                           command == SW_RESTORE;
    // The WM_SIZE handler may have destroyed the window.
    w = Find(hwnd);
    if (w != nullptr && activates && IsTopLevel(*w) && m_active != hwnd) {
        HWND previous = m_active;
        // m_active is set before either message, so both handlers see the new active window. The
        // previous one hears first, then the new one.
        m_active = hwnd;
        BringWindowToTop(hwnd);
        if (previous != 0)
            SendMessage(previous, WM_ACTIVATE, WA_INACTIVE, static_cast<LPARAM>(hwnd));
        SendMessage(hwnd, WM_ACTIVATE, WA_ACTIVE, static_cast<LPARAM>(previous));
        // The focus moves along if nobody has it or the previously active window does. A different
        // window holding it, such as a child control, keeps it.
        if (m_focus == 0 || m_focus == previous)
            SetFocus(hwnd);
    }
    return wasVisible;
}

bool Windowing::CloseWindow(HWND hwnd)
{
    if (Find(hwnd) == nullptr)
        return false;
    ShowWindow(hwnd, SW_MINIMIZE);
    return true;
}

bool Windowing::OpenIcon(HWND hwnd)
{
    if (Find(hwnd) == nullptr)
        return false;
    ShowWindow(hwnd, SW_RESTORE);
    return true;
}

bool Windowing::IsIconic(HWND hwnd) const
{
    const WindowEntry* w = Find(hwnd);
    return w != nullptr && w->minimized;
}

bool Windowing::IsZoomed(HWND hwnd) const
{
    const WindowEntry* w = Find(hwnd);
    return w != nullptr && w->maximized;
}

bool Windowing::IsWindowVisible(HWND hwnd) const
{
    // A window counts as visible when it and its ancestors up to the top-level one have their flag
    // set. An owned popup does not depend on its owner, because the walk ends at the popup.
    for (const WindowEntry* w = Find(hwnd); w != nullptr; w = IsTopLevel(*w) ? nullptr : Find(w->parent)) {
        if (!w->visible)
            return false;
        if (IsTopLevel(*w))
            return true;
    }
    // Reached for an unknown handle, which gives false, or when a child's chain of parents breaks
    // off, where the window's own flag decides.
    return Find(hwnd) != nullptr && Find(hwnd)->visible;
}

bool Windowing::BringWindowToTop(HWND hwnd)
{
    if (Find(hwnd) == nullptr)
        return false;
    m_zorder.erase(std::remove(m_zorder.begin(), m_zorder.end(), hwnd), m_zorder.end());
    m_zorder.insert(m_zorder.begin(), hwnd);
    m_display->RaiseNative(hwnd);
    return true;
}

bool Windowing::SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int width, int height,
                             std::uint32_t flags)
{
    WindowEntry* w = Find(hwnd);
    if (w == nullptr || (insertAfter != HWND_TOP && insertAfter != HWND_BOTTOM && Find(insertAfter) == nullptr))
        return false;
    m_zorder.erase(std::remove(m_zorder.begin(), m_zorder.end(), hwnd), m_zorder.end());
    if (insertAfter == HWND_TOP) {
        m_zorder.insert(m_zorder.begin(), hwnd);
    } else if (insertAfter == HWND_BOTTOM) {
        m_zorder.push_back(hwnd);
    } else {
        // The window goes directly below insertAfter: with the order A, B, C, placing C after A
        // gives A, C, B. An end iterator must not be advanced, hence the test.
        auto it = std::find(m_zorder.begin(), m_zorder.end(), insertAfter);
        m_zorder.insert(it == m_zorder.end() ? it : it + 1, hwnd);
    }
    RECT r;
    GetWindowRect(hwnd, r);
    if (!(flags & SWP_NOMOVE) || !(flags & SWP_NOSIZE)) {
        // MoveWindow expects coordinates relative to the parent, so a kept position comes from
        // w->rect. r is in screen coordinates and serves for the size alone; its corner would
        // shift a child by its parent's origin.
        const int nx = (flags & SWP_NOMOVE) ? w->rect.left : x;
        const int ny = (flags & SWP_NOMOVE) ? w->rect.top : y;
        const int nw = (flags & SWP_NOSIZE) ? r.right - r.left : width;
        const int nh = (flags & SWP_NOSIZE) ? r.bottom - r.top : height;
        return MoveWindow(hwnd, nx, ny, nw, nh, true);
    }
    return true;
}

std::vector<HWND> Windowing::ZOrder() const
{
    return m_zorder;
}

HWND Windowing::SetFocus(HWND hwnd)
{
    if (hwnd != 0 && Find(hwnd) == nullptr)
        return 0;
    HWND previous = m_focus;
    if (previous == hwnd)
        return previous;
    // Stored before the messages, so the window losing the focus can already see who has it.
    m_focus = hwnd;
    if (previous != 0)
        SendMessage(previous, WM_KILLFOCUS, hwnd, 0);
    // The WM_KILLFOCUS handler may have moved the focus elsewhere or destroyed this window;
    // telling it that it has the focus would then be wrong.
    if (hwnd != 0 && m_focus == hwnd)
        SendMessage(hwnd, WM_SETFOCUS, previous, 0);
    return previous;
}

HWND Windowing::GetFocus() const
{
    return m_focus;
}

HWND Windowing::SetCapture(HWND hwnd)
{
    if (Find(hwnd) == nullptr)
        return 0;
    HWND previous = m_capture;
    m_capture = hwnd;
    m_display->SetCapture(true);
    return previous;
}

bool Windowing::ReleaseCapture()
{
    m_capture = 0;
    m_display->SetCapture(false);
    return true;
}

HWND Windowing::GetCapture() const
{
    return m_capture;
}

bool Windowing::EnableWindow(HWND hwnd, bool enable)
{
    WindowEntry* w = Find(hwnd);
    if (w == nullptr)
        return false;
    const bool wasDisabled = !w->enabled;
    if (w->enabled != enable) {
        // The flag changes before the focus is taken away, so the WM_KILLFOCUS handler already
        // finds the window disabled.
        w->enabled = enable;
        if (!enable && m_focus == hwnd)
            SetFocus(0);
        SendMessage(hwnd, WM_ENABLE, enable ? 1 : 0, 0);
    }
    return wasDisabled;
}

bool Windowing::IsWindowEnabled(HWND hwnd) const
{
    const WindowEntry* w = Find(hwnd);
    return w != nullptr && w->enabled;
}

bool Windowing::FlashWindow(HWND hwnd, bool invert)
{
    if (Find(hwnd) == nullptr)
        return false;
    if (invert)
        m_display->FlashNative(hwnd);
    return m_active == hwnd;
}

bool Windowing::UpdateWindow(HWND hwnd)
{
    WindowEntry* w = Find(hwnd);
    if (w == nullptr)
        return false;
    // Sends WM_PAINT straight to the procedure, past the queue, and does nothing when the update
    // region is empty.
    if (w->visible && !w->update.empty())
        SendMessage(hwnd, WM_PAINT, 0, 0);
    return true;
}

// ---------------------------------------------------------------------------
// Text, properties, menus

bool Windowing::SetWindowText(HWND hwnd, const std::string& text)
{
    WindowEntry* w = Find(hwnd);
    if (w == nullptr)
        return false;
    w->title = text;
    SyncNative(*w);
    return true;
}

std::string Windowing::GetWindowText(HWND hwnd) const
{
    const WindowEntry* w = Find(hwnd);
    return w ? w->title : std::string();
}

bool Windowing::SetProp(HWND hwnd, const std::string& name, HANDLE data)
{
    WindowEntry* w = Find(hwnd);
    if (w == nullptr || name.empty())
        return false;
    w->props[name] = data;
    return true;
}

HANDLE Windowing::GetProp(HWND hwnd, const std::string& name) const
{
    const WindowEntry* w = Find(hwnd);
    if (w == nullptr)
        return 0;
    auto it = w->props.find(name);
    // A result of 0 can mean an unknown window, a missing property or a stored 0.
    return it == w->props.end() ? 0 : it->second;
}

HANDLE Windowing::RemoveProp(HWND hwnd, const std::string& name)
{
    WindowEntry* w = Find(hwnd);
    if (w == nullptr)
        return 0;
    auto it = w->props.find(name);
    if (it == w->props.end())
        return 0;
    // Taken out before the erase invalidates the iterator. The handle goes back to the caller and
    // is not released here.
    HANDLE data = it->second;
    w->props.erase(it);
    return data;
}

bool Windowing::SetMenu(HWND hwnd, HMENU menu)
{
    WindowEntry* w = Find(hwnd);
    if (w == nullptr)
        return false;
    w->menu = menu;
    return true;
}

HMENU Windowing::GetMenu(HWND hwnd) const
{
    const WindowEntry* w = Find(hwnd);
    return w ? w->menu : 0;
}

bool Windowing::DrawMenuBar(HWND hwnd)
{
    return Find(hwnd) != nullptr;
}

HMENU Windowing::GetSubMenu(HMENU menu, int position) const
{
    (void)menu;
    (void)position;
    return 0;
}

bool Windowing::ShowOwnedPopups(HWND hwnd, bool show)
{
    if (Find(hwnd) == nullptr)
        return false;
    for (HWND h : m_creation) {
        WindowEntry* w = Find(h);
        // IsTopLevel leaves out WS_CHILD children, which share the parent field with owned popups.
        // Just the flag and the native window change: no activation and no messages.
        if (w != nullptr && w->parent == hwnd && IsTopLevel(*w)) {
            w->visible = show;
            SyncNative(*w);
        }
    }
    return true;
}

// ---------------------------------------------------------------------------
// Update region

bool Windowing::InvalidateRect(HWND hwnd, const RECT* rect, bool erase)
{
    WindowEntry* w = Find(hwnd);
    if (w == nullptr)
        return false;
    RECT client;
    GetClientRect(hwnd, client);
    // Clipped to the client area, so the update region never gains pixels outside the window as it
    // is now.
    RECT r = rect ? IntersectRect(*rect, client) : client;
    if (IsEmptyRect(r))
        return true;
    // Keep the rectangles disjoint: add only what is not covered yet.
    std::vector<RECT> fresh{r};
    // Each existing rectangle is cut out of what remains to be added. With {0,0,10,10} pending,
    // invalidating {5,0,15,10} adds just {10,0,15,10}.
    for (const RECT& have : w->update) {
        std::vector<RECT> next;
        for (const RECT& p : fresh)
            Subtract(p, have, next);
        fresh.swap(next);
    }
    w->update.insert(w->update.end(), fresh.begin(), fresh.end());
    // One request to erase is enough: the flag stays set until the region has been validated
    // completely.
    w->erase = w->erase || erase;
    return true;
}

bool Windowing::ValidateRect(HWND hwnd, const RECT* rect)
{
    WindowEntry* w = Find(hwnd);
    if (w == nullptr)
        return false;
    if (rect == nullptr) {
        w->update.clear();
        w->erase = false;
        return true;
    }
    // Cuts the validated part out of each pending rectangle: {0,0,10,10} less {0,0,10,4} leaves
    // {0,4,10,10}. The pieces stay disjoint because they are parts of disjoint rectangles.
    std::vector<RECT> next;
    for (const RECT& have : w->update)
        Subtract(have, *rect, next);
    w->update.swap(next);
    if (w->update.empty())
        w->erase = false;
    return true;
}

bool Windowing::InvalidateRegion(HWND hwnd, const std::vector<RECT>& region, bool erase)
{
    // Needed for an empty region, where the loop would not run and an unknown handle would pass as
    // success.
    if (Find(hwnd) == nullptr)
        return false;
    for (const RECT& r : region)
        InvalidateRect(hwnd, &r, erase);
    return true;
}

bool Windowing::ValidateRegion(HWND hwnd, const std::vector<RECT>& region)
{
    if (Find(hwnd) == nullptr)
        return false;
    for (const RECT& r : region)
        ValidateRect(hwnd, &r);
    return true;
}

bool Windowing::GetUpdateRect(HWND hwnd, RECT& rect) const
{
    rect = RECT{};
    const WindowEntry* w = Find(hwnd);
    if (w == nullptr || w->update.empty())
        return false;
    // Starts from the first piece and not from an empty rectangle, which would pull the bounds to
    // (0, 0). Pieces {20,5,30,15} and {40,0,50,10} give {20,0,50,15}.
    rect = w->update.front();
    for (const RECT& r : w->update) {
        rect.left = std::min(rect.left, r.left);
        rect.top = std::min(rect.top, r.top);
        rect.right = std::max(rect.right, r.right);
        rect.bottom = std::max(rect.bottom, r.bottom);
    }
    return true;
}

std::vector<RECT> Windowing::GetUpdateRegion(HWND hwnd) const
{
    const WindowEntry* w = Find(hwnd);
    return w ? w->update : std::vector<RECT>{};
}

HDC Windowing::BeginPaint(HWND hwnd, PAINTSTRUCT& paint)
{
    paint = PAINTSTRUCT{};
    WindowEntry* w = Find(hwnd);
    if (w == nullptr)
        return 0;
    // The bounds and the erase flag are read before ValidateRect, which clears both. Validating
    // here, and not in EndPaint, means that anything invalidated during painting stays pending for
    // another paint.
    GetUpdateRect(hwnd, paint.rcPaint);
    paint.fErase = w->erase;
    paint.hdc = hwnd;  // a window's painting context is named by its window
    ValidateRect(hwnd, nullptr);
    return paint.hdc;
}

bool Windowing::EndPaint(HWND hwnd, const PAINTSTRUCT& paint)
{
    // Changes nothing, as BeginPaint has already emptied the region; it checks that paint came
    // from this window.
    return Find(hwnd) != nullptr && paint.hdc == hwnd;
}

// ---------------------------------------------------------------------------
// Dropped files

void Windowing::DragAcceptFiles(HWND hwnd, bool accept)
{
    if (WindowEntry* w = Find(hwnd))
        w->acceptsFiles = accept;
}

bool Windowing::AcceptsFiles(HWND hwnd) const
{
    const WindowEntry* w = Find(hwnd);
    return w != nullptr && w->acceptsFiles;
}

std::uint32_t Windowing::DragQueryFile(HDROP drop, std::uint32_t index, std::string& name) const
{
    name.clear();
    auto it = m_drops.find(drop);
    if (it == m_drops.end())
        return 0;
    // Has to come before the range check, which would treat this value as an index past the end.
    // For a drop of two files it answers 2, while index 2 answers 0 with an empty name.
    if (index == 0xFFFFFFFF)
        return static_cast<std::uint32_t>(it->second.size());
    if (index >= it->second.size())
        return 0;
    name = it->second[index];
    return static_cast<std::uint32_t>(name.size());
}

void Windowing::DragFinish(HDROP drop)
{
    // Frees the list of names; DragQueryFile then answers 0 for this handle. An unknown handle is
    // ignored.
    m_drops.erase(drop);
}

}  // namespace host
