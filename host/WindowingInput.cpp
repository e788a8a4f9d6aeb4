// The window manager's cursors, icons, keyboard and mouse state, and the
// input that reaches it from the display or from tests.

#include "host/Windowing.h"

#include <algorithm>
#include <cstdlib>

#include "host/CursorArt.h"
#include "host/Host.h"

namespace host {

namespace {

// Turns device events into queued messages and window state, and keeps the tables behind cursor
// and icon handles. The input methods take client coordinates from their caller, update the shared
// key table and cursor position, pick a target window and post the result, while focus changes and
// moves are sent to the window at once. In the key table, bit 0x80 means held and bit 0x01 means
// toggled on. That table must be updated before a mouse message is posted, because its button
// flags are read from there.
constexpr HBRUSH        kStockBrushBase = 0x30000;
constexpr int           kDoubleClickSlop = 4;  // pixels a double click may wander
constexpr std::uint32_t kDefaultDoubleMs = 500;
constexpr int           kMaxCursorSide = 256;

// The casts keep the two's-complement bits of negative coordinates, which occur when a captured
// mouse leaves the window: x = -1 goes in as 0xFFFFFFFF.
LPARAM PackPoint(int x, int y)
{
    return static_cast<LPARAM>(MakeLong(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y)));
}

}  // namespace

// ---------------------------------------------------------------------------
// Cursors and icons

HCURSOR Windowing::NewHandle()
{
    // One counter serves cursors, system icons and file drops, so a handle of one kind does not
    // collide with one of another.
    m_nextHandle += 4;
    return m_nextHandle;
}

HCURSOR Windowing::LoadCursor(HINSTANCE instance, std::uint32_t id)
{
    // Bit 32 separates system cursors from the program's own, so equal ids do not clash: id 5
    // gives key 5 without an instance and 0x100000005 with one. Different nonzero instances share
    // one entry.
    const std::uint64_t key = (static_cast<std::uint64_t>(instance != 0) << 32) | id;
    auto                it = m_loadedCursors.find(key);
    if (it != m_loadedCursors.end())
        return it->second;
    CursorShape shape;
    if (instance == 0) {
        switch (id) {
        case IDC_ARROW:
        case IDC_IBEAM:
        case IDC_WAIT:
        case IDC_CROSS:
        case IDC_APPSTARTING:
            shape.kind = CursorShape::Kind::Standard;
            shape.standard = id;
            break;
        default:
            return 0;
        }
    } else {
        const CursorShape* art = FindCursorArt(id);
        if (art == nullptr)
            return 0;
        shape = *art;
    }
    HCURSOR handle = NewHandle();
    m_cursorShapes[handle] = std::move(shape);
    // The handle is recorded as loaded but not as created, so later loads share it and
    // DestroyCursor refuses it.
    m_loadedCursors[key] = handle;
    return handle;
}

HCURSOR Windowing::LoadCursor(HINSTANCE instance, const std::string& name)
{
    (void)instance;
    (void)name;
    return 0;  // the program has no named cursor art; its art is reached by number
}

HCURSOR Windowing::CreateCursor(HINSTANCE instance, int hotX, int hotY, int width, int height,
                                const std::uint8_t* andMask, const std::uint8_t* xorMask)
{
    (void)instance;
    if (andMask == nullptr || xorMask == nullptr || width <= 0 || height <= 0 || width > kMaxCursorSide ||
        height > kMaxCursorSide)
        return 0;
    // Each mask has one bit per pixel, with rows padded to 16 bits: a width of 17 takes (17 + 15)
    // / 16 * 2 = 4 bytes a row, so 32 rows take 128 bytes. The caller must supply that many bytes
    // in both masks, since their length cannot be checked here.
    const std::size_t bytes = static_cast<std::size_t>((width + 15) / 16 * 2) * static_cast<std::size_t>(height);
    CursorShape       shape;
    shape.kind = CursorShape::Kind::Mask;
    shape.width = width;
    shape.height = height;
    // A hot spot outside the image is moved to its nearest edge instead of failing the call.
    shape.hotX = std::clamp(hotX, 0, width - 1);
    shape.hotY = std::clamp(hotY, 0, height - 1);
    shape.andMask.assign(andMask, andMask + bytes);
    shape.xorMask.assign(xorMask, xorMask + bytes);
    HCURSOR handle = NewHandle();
    m_cursorShapes[handle] = std::move(shape);
    m_createdCursors[handle] = true;
    return handle;
}

bool Windowing::DestroyCursor(HCURSOR cursor)
{
    // The erase doubles as the ownership test: shared cursors from LoadCursor, unknown handles and
    // a second destroy all end here.
    if (m_createdCursors.erase(cursor) == 0)
        return false;
    // The cursor is deselected first and its shape erased last, because the display was given a
    // pointer into m_cursorShapes.
    if (m_cursor == cursor)
        SetCursor(0);
    m_display->ForgetCursor(cursor);
    m_cursorShapes.erase(cursor);
    return true;
}

HCURSOR Windowing::SetCursor(HCURSOR cursor)
{
    HCURSOR previous = m_cursor;
    // An unknown handle leaves the current cursor in place. The return value is the same as on
    // success, so callers cannot tell the two apart by it. Zero is let through and means no
    // cursor.
    if (cursor != 0 && m_cursorShapes.count(cursor) == 0)
        return previous;
    m_cursor = cursor;
    m_display->SetCursorShape(cursor, GetCursorShape(cursor));
    return previous;
}

HCURSOR Windowing::GetCursor() const
{
    return m_cursor;
}

const CursorShape* Windowing::GetCursorShape(HCURSOR cursor) const
{
    auto it = m_cursorShapes.find(cursor);
    return it == m_cursorShapes.end() ? nullptr : &it->second;
}

int Windowing::ShowCursor(bool show)
{
    // Calls nest: from a count of 0, two hides give -2, and it takes two shows to reach 0 and make
    // the cursor visible again.
    m_showCount += show ? 1 : -1;
    m_display->ShowCursor(m_showCount >= 0);
    return m_showCount;
}

bool Windowing::GetCursorPos(POINT& point) const
{
    point = m_cursorPos;
    return true;
}

bool Windowing::SetCursorPos(int x, int y)
{
    RECT bounds;
    GetClipCursor(bounds);
    // Right and bottom are exclusive, so with bounds of 0 to 640 an x of 700 becomes 639. The max
    // keeps the upper limit from falling below the lower one for an empty rectangle, which
    // std::clamp does not allow.
    m_cursorPos.x = std::clamp(x, bounds.left, std::max(bounds.left, bounds.right - 1));
    m_cursorPos.y = std::clamp(y, bounds.top, std::max(bounds.top, bounds.bottom - 1));
    // Only our own windows can take the device's cursor.
    for (HWND h : m_zorder) {
        RECT               r;
        const WindowEntry* w = Find(h);
        if (w != nullptr && IsTopLevel(*w) && w->visible && GetWindowRect(h, r) && m_cursorPos.x >= r.left &&
            m_cursorPos.x < r.right && m_cursorPos.y >= r.top && m_cursorPos.y < r.bottom) {
            // The display takes a position relative to the window's rectangle, and the first hit
            // in m_zorder wins. If no window is hit, only m_cursorPos changes.
            m_display->WarpCursor(h, m_cursorPos.x - r.left, m_cursorPos.y - r.top);
            break;
        }
    }
    return true;
}

bool Windowing::ClipCursor(const RECT* rect)
{
    int w = 0;
    int h = 0;
    m_display->GetScreenSize(w, h);
    // A null rectangle lifts the limit, and the display must be told for each window because it
    // holds the limit per window.
    if (rect == nullptr) {
        m_clip.reset();
        for (HWND hwnd : m_creation)
            m_display->ClipCursor(hwnd, nullptr);
        return true;
    }
    RECT clip = IntersectRect(*rect, RECT{0, 0, w, h});
    // A rectangle wholly off the screen has no overlap with it and is kept as the caller gave it.
    if (IsEmptyRect(clip))
        clip = *rect;
    m_clip = clip;
    for (HWND hwnd : m_creation) {
        const WindowEntry* entry = Find(hwnd);
        RECT               r;
        if (entry != nullptr && IsTopLevel(*entry) && GetWindowRect(hwnd, r)) {
            // The overlap is shifted from screen to window coordinates: a clip from x = 100 to 300
            // over a window starting at 50 becomes 50 to 250. A window outside the clip gets no
            // limit.
            RECT inside = IntersectRect(clip, r);
            RECT client{inside.left - r.left, inside.top - r.top, inside.right - r.left, inside.bottom - r.top};
            m_display->ClipCursor(hwnd, IsEmptyRect(inside) ? nullptr : &client);
        }
    }
    // This pulls the pointer inside the new limit at once. m_clip must already be set, as
    // SetCursorPos reads it through GetClipCursor.
    SetCursorPos(m_cursorPos.x, m_cursorPos.y);
    return true;
}

bool Windowing::GetClipCursor(RECT& rect) const
{
    if (m_clip) {
        rect = *m_clip;
        return true;
    }
    int w = 0;
    int h = 0;
    m_display->GetScreenSize(w, h);
    rect = {0, 0, w, h};
    return true;
}

HICON Windowing::LoadIcon(HINSTANCE instance, std::uint32_t id)
{
    if (instance != 0)
        return 0;  // the program carries no icon art
    switch (id) {
    case IDI_APPLICATION:
    case IDI_HAND:
    case IDI_QUESTION:
    case IDI_EXCLAMATION:
    case IDI_ASTERISK: {
        auto it = m_systemIcons.find(id);
        if (it != m_systemIcons.end())
            return it->second;
        // A system icon is only a handle with no picture stored here; caching it makes repeated
        // loads of an id return the same value.
        HICON handle = NewHandle();
        m_systemIcons[id] = handle;
        return handle;
    }
    default:
        return 0;
    }
}

HICON Windowing::LoadIcon(HINSTANCE instance, const std::string& name)
{
    (void)instance;
    (void)name;
    return 0;  // the program carries no named icon art
}

HBRUSH Windowing::GetStockObject(int index) const
{
    return index == WHITE_BRUSH ? kStockBrushBase : 0;
}

// ---------------------------------------------------------------------------
// Keyboard and mouse state

std::int16_t Windowing::GetKeyState(std::uint32_t vk) const
{
    if (vk > 0xFF)
        return 0;
    // Bit 15 reports held and bit 0 the toggle, so Caps Lock held while on gives 0x8001. A held
    // key therefore reads as a negative number.
    std::uint16_t v = (m_keys[vk] & 0x80) ? 0x8000 : 0;
    v |= m_keys[vk] & 0x01;
    return static_cast<std::int16_t>(v);
}

std::int16_t Windowing::GetAsyncKeyState(std::uint32_t vk) const
{
    if (vk > 0xFF)
        return 0;
    // Only the held bit is reported; the toggle is left out, unlike in GetKeyState.
    return static_cast<std::int16_t>((m_keys[vk] & 0x80) ? 0x8000 : 0);
}

void Windowing::SynthesizeKeyDown(std::uint32_t vk)
{
    // A made-up key press goes to this program's own focus window and nowhere
    // else; the real key state is left alone, so no key stays held down.
    HWND target = KeyTarget();
    // A zero target must be stopped here, because PostMessage accepts it and would queue a message
    // for no window.
    if (target != 0 && vk <= 0xFF)
        PostInput(target, WM_KEYDOWN, vk, 1);
}

std::uint32_t Windowing::GetDoubleClickTime() const
{
    return m_doubleClickMs;
}

bool Windowing::SetDoubleClickTime(std::uint32_t ms)
{
    // Zero restores the default of 500 ms.
    m_doubleClickMs = ms == 0 ? kDefaultDoubleMs : ms;
    return true;
}

bool Windowing::GetMouseParams(int values[3]) const
{
    for (int i = 0; i < 3; ++i)
        values[i] = m_mouseParams[i];
    return true;
}

bool Windowing::SetMouseParams(const int values[3])
{
    for (int i = 0; i < 3; ++i)
        m_mouseParams[i] = values[i];
    return true;
}

// ---------------------------------------------------------------------------
// Input

void Windowing::PostInput(HWND hwnd, std::uint32_t msg, WPARAM wParam, LPARAM lParam)
{
    // The result is dropped, so input for a window that no longer exists is lost without notice.
    PostMessage(hwnd, msg, wParam, lParam);
}

WPARAM Windowing::MouseKeyState() const
{
    WPARAM state = 0;
    if (m_keys[VK_LBUTTON] & 0x80)
        state |= MK_LBUTTON;
    if (m_keys[VK_RBUTTON] & 0x80)
        state |= MK_RBUTTON;
    if (m_keys[VK_SHIFT] & 0x80)
        state |= MK_SHIFT;
    if (m_keys[VK_CONTROL] & 0x80)
        state |= MK_CONTROL;
    if (m_keys[VK_MBUTTON] & 0x80)
        state |= MK_MBUTTON;
    return state;
}

HWND Windowing::KeyTarget() const
{
    // Each stored handle is looked up again, so one whose window is gone falls through to the next
    // choice: focus, then active window, then the first visible top-level window.
    if (m_focus != 0 && Find(m_focus) != nullptr)
        return m_focus;
    if (m_active != 0 && Find(m_active) != nullptr)
        return m_active;
    for (HWND h : m_zorder) {
        const WindowEntry* w = Find(h);
        if (w != nullptr && IsTopLevel(*w) && w->visible)
            return h;
    }
    return 0;
}

void Windowing::InputMouseMove(HWND hwnd, int x, int y)
{
    if (Find(hwnd) == nullptr)
        return;
    // The point goes through screen coordinates because a capture can send it to another window.
    // With client origins at (100, 100) for hwnd and (150, 100) for the capturing window, (10, 10)
    // becomes (-40, 10).
    POINT p{x, y};
    ClientToScreen(hwnd, p);
    m_cursorPos = p;
    HWND               target = m_capture != 0 ? m_capture : hwnd;
    const WindowEntry* w = Find(target);
    // A disabled window gets no mouse messages unless a capture is set, but the cursor position
    // has been recorded by now.
    if (w == nullptr || (!w->enabled && m_capture == 0))
        return;
    ScreenToClient(target, p);
    // Moves coalesce: only the newest position of a run waits in the queue.
    if (!m_queue.empty() && m_queue.back().message == WM_MOUSEMOVE && m_queue.back().hwnd == target)
        m_queue.pop_back();
    PostInput(target, WM_MOUSEMOVE, MouseKeyState(), PackPoint(p.x, p.y));
}

void Windowing::InputMouseButton(HWND hwnd, int button, bool down, int x, int y)
{
    // The three tables share one index: 0 is left, 1 right and 2 middle.
    static constexpr std::uint32_t kVk[3] = {VK_LBUTTON, VK_RBUTTON, VK_MBUTTON};
    static constexpr std::uint32_t kDown[3] = {WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_MBUTTONDOWN};
    if (button < 0 || button > 2 || Find(hwnd) == nullptr)
        return;
    // The button state changes before the target is checked, so a release over a disabled window
    // still clears it.
    if (down)
        m_keys[kVk[button]] |= 0x80;
    else
        m_keys[kVk[button]] &= static_cast<std::uint8_t>(~0x80);
    POINT p{x, y};
    ClientToScreen(hwnd, p);
    m_cursorPos = p;
    HWND               target = m_capture != 0 ? m_capture : hwnd;
    const WindowEntry* w = Find(target);
    if (w == nullptr || (!w->enabled && m_capture == 0))
        return;
    ScreenToClient(target, p);
    // Each button's messages are numbered in a row as down, up and double click: for the left one
    // 0x0201, 0x0202 and 0x0203.
    std::uint32_t msg = kDown[button] + (down ? 0 : 1);
    if (down) {
        WindowClassRecord   record;
        std::string         menu;
        const bool          dblclks = GetWindowClass(target, record, menu) && (record.style & CS_DBLCLKS);
        // A press counts as a double click when it has the same window and button, is soon enough
        // and lies within 2 pixels each way, half the slop. The unsigned subtraction survives a
        // clock wrap: 5 - 0xFFFFFFFB is 10 ms.
        const std::uint32_t now = GetClock().MultimediaMs();
        if (dblclks && m_lastClick.hwnd == target && m_lastClick.button == button &&
            now - m_lastClick.timeMs <= m_doubleClickMs && std::abs(p.x - m_lastClick.x) <= kDoubleClickSlop / 2 &&
            std::abs(p.y - m_lastClick.y) <= kDoubleClickSlop / 2) {
            msg = kDown[button] + 2;
            // Forgetting the click makes a third quick press start a new pair instead of a second
            // double click.
            m_lastClick = Click{};
        } else {
            m_lastClick = Click{target, button, now, p.x, p.y};
        }
    }
    PostInput(target, msg, MouseKeyState(), PackPoint(p.x, p.y));
}

void Windowing::InputKey(std::uint32_t vk, std::uint32_t scanCode, bool extended, bool down, bool repeat)
{
    if (vk == 0 || vk > 0xFF)
        return;
    // This is read before the update, so auto-repeat of a held lock key does not flip its toggle
    // again.
    const bool wasDown = (m_keys[vk] & 0x80) != 0;
    if (down) {
        if (!wasDown && (vk == VK_CAPITAL || vk == VK_NUMLOCK || vk == VK_SCROLL))
            m_keys[vk] ^= 0x01;
        m_keys[vk] |= 0x80;
    } else {
        m_keys[vk] &= static_cast<std::uint8_t>(~0x80);
    }
    // Alt is read after the update, so its own release finds it clear; the test on vk still makes
    // that a system key message.
    const bool    alt = (m_keys[VK_MENU] & 0x80) != 0;
    const bool    sys = alt || vk == VK_MENU || vk == VK_F10;
    // These flags form the high word of lParam. Releasing a key with scan code 0x1E gives 0x1E |
    // 0x4000 | 0x8000 = 0xC01E, above a repeat count of 1.
    std::uint32_t flags = (scanCode & 0xFF) | (extended ? 0x100u : 0u);
    if (alt)
        flags |= 0x2000;
    if (!down || repeat || wasDown)
        flags |= 0x4000;
    if (!down)
        flags |= 0x8000;
    const std::uint32_t msg = sys ? (down ? WM_SYSKEYDOWN : WM_SYSKEYUP) : (down ? WM_KEYDOWN : WM_KEYUP);
    HWND                target = KeyTarget();
    const WindowEntry*  w = Find(target);
    if (w == nullptr || !w->enabled)
        return;
    PostInput(target, msg, vk, static_cast<LPARAM>(MakeLong(1, flags)));
}

void Windowing::InputLockState(bool capsOn, bool numOn, bool scrollOn)
{
    auto set = [&](std::uint32_t vk, bool on) {
        // Only the toggle bit is replaced; a key that is held stays held, and no message is
        // posted.
        m_keys[vk] = static_cast<std::uint8_t>((m_keys[vk] & 0x80) | (on ? 1 : 0));
    };
    set(VK_CAPITAL, capsOn);
    set(VK_NUMLOCK, numOn);
    set(VK_SCROLL, scrollOn);
}

void Windowing::InputFocus(HWND hwnd, bool gained)
{
    if (Find(hwnd) == nullptr)
        return;
    if (gained) {
        if (m_active == hwnd)
            return;
        HWND previous = m_active;
        // The window is active before its handler runs. The handler may destroy it or choose a
        // focus itself, hence the two checks after the message.
        m_active = hwnd;
        SendMessage(hwnd, WM_ACTIVATE, WA_ACTIVE, static_cast<LPARAM>(previous));
        if (Find(hwnd) != nullptr && m_focus == 0)
            SetFocus(hwnd);
    } else {
        if (m_active != hwnd)
            return;
        m_active = 0;
        SendMessage(hwnd, WM_ACTIVATE, WA_INACTIVE, 0);
        if (m_focus != 0)
            SetFocus(0);
        // Keys held when the focus left will not report their release.
        for (std::uint32_t vk = 0; vk < 256; ++vk)
            m_keys[vk] &= 0x01;
    }
}

void Windowing::InputClose(HWND hwnd)
{
    // The close is only queued; the window goes away if its procedure passes the message to
    // DefWindowProc.
    if (Find(hwnd) != nullptr)
        PostInput(hwnd, WM_CLOSE, 0, 0);
}

void Windowing::InputMoved(HWND hwnd, int x, int y)
{
    WindowEntry* w = Find(hwnd);
    if (w == nullptr || (w->rect.left == x && w->rect.top == y))
        return;
    const int width = w->rect.right - w->rect.left;
    const int height = w->rect.bottom - w->rect.top;
    w->rect = {x, y, x + width, y + height};
    // The restored rectangle follows normal placement only, so moving a minimized or maximized
    // window does not overwrite it.
    if (!w->minimized && !w->maximized)
        w->restored = w->rect;
    // The handler may create or destroy windows, so w must not be used after this call.
    SendMessage(hwnd, WM_MOVE, 0, PackPoint(x, y));
}

void Windowing::InputExposed(HWND hwnd)
{
    InvalidateRect(hwnd, nullptr, true);
}

void Windowing::InputDropFiles(HWND hwnd, const std::vector<std::string>& names)
{
    if (!AcceptsFiles(hwnd) || names.empty())
        return;
    HDROP drop = NewHandle();
    // The names are stored before posting, since the receiver finds them by the handle in wParam.
    m_drops[drop] = names;
    PostInput(hwnd, WM_DROPFILES, drop, 0);
}

namespace {

// The buffer must match its dimensions exactly, so 640 by 480 needs 307200 pixels; Present drops
// other frames before the display reads them.
bool IsWhole(const Frame& frame)
{
    return frame.width > 0 && frame.height > 0 &&
           frame.pixels.size() == static_cast<std::size_t>(frame.width) * static_cast<std::size_t>(frame.height);
}

}  // namespace

void Windowing::Present(HWND hwnd, const Frame& frame)
{
    if (Find(hwnd) == nullptr || !IsWhole(frame))
        return;
    m_display->Present(hwnd, frame);
}

void Windowing::PresentChanges(HWND hwnd, const FrameSource& source, const std::vector<RECT>& changed)
{
    if (Find(hwnd) == nullptr || source.Width() <= 0 || source.Height() <= 0 || changed.empty())
        return;
    m_display->PresentChanges(hwnd, source, changed);
}

}  // namespace host
