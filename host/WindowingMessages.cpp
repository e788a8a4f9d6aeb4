// The window manager's message queue: sending, posting, taking and waiting.

#include "host/Windowing.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "host/CoreServices.h"
#include "host/Host.h"
#include "host/KeyTables.h"
#include "host/Timers.h"

namespace host {

namespace {

// Carries messages from posting to the window procedures through one queue, while sent messages
// skip the queue and call the procedure directly. Taking a message first pumps the display and
// timers, then looks for the oldest match. Quit and paint messages are made from stored state when
// no queued message matches. A taken key message should be translated before the next one is
// taken, because its character goes to the front of the queue.
constexpr HWND kThreadMessagesOnly = static_cast<HWND>(-1);

bool InRange(std::uint32_t msg, std::uint32_t first, std::uint32_t last)
{
    // Zero for both ends means no filter; otherwise both ends are included.
    return (first == 0 && last == 0) || (msg >= first && msg <= last);
}

}  // namespace

LRESULT Windowing::SendMessage(HWND hwnd, std::uint32_t msg, WPARAM wParam, LPARAM lParam)
{
    // The handler runs before this returns and may destroy windows, so callers must look entries
    // up again afterwards.
    WNDPROC proc = GetWindowProc(hwnd);
    return proc ? proc(hwnd, msg, wParam, lParam) : 0;
}

bool Windowing::PostMessage(HWND hwnd, std::uint32_t msg, WPARAM wParam, LPARAM lParam)
{
    // Zero is a valid target and queues a message that belongs to no window.
    if (hwnd != 0 && Find(hwnd) == nullptr)
        return false;
    MSG m;
    m.hwnd = hwnd;
    m.message = msg;
    m.wParam = wParam;
    m.lParam = lParam;
    // Time and cursor position are those of the posting, not of the later taking.
    m.time = GetClock().MultimediaMs();
    m.pt = m_cursorPos;
    m_queue.push_back(m);
    return true;
}

void Windowing::PostQuitMessage(int exitCode)
{
    // Quit is a flag, not a queue entry, so a second call only replaces the exit code.
    m_quit = true;
    m_quitCode = exitCode;
}

void Windowing::Pump()
{
    m_display->Pump(*this);
    GetTimers().Pump();
    // What was drawn since the last turn is shown before the next message.
    PresentChanged();
}

void Windowing::PresentChanged()
{
    if (const PicturePresenter presenter = GetCoreServices().presenter)
        presenter(*this);
}

bool Windowing::TakeMessage(MSG& msg, HWND hwnd, std::uint32_t first, std::uint32_t last, bool remove)
{
    auto windowMatches = [&](HWND h) {
        if (hwnd == 0)
            return true;
        // This filter value matches only messages posted without a window.
        if (hwnd == kThreadMessagesOnly)
            return h == 0;
        // Climbing the parents makes a filter on a window match its children too.
        for (const WindowEntry* w = Find(h); w != nullptr; w = Find(w->parent)) {
            if (w->hwnd == hwnd)
                return true;
        }
        return false;
    };
    for (auto it = m_queue.begin(); it != m_queue.end(); ++it) {
        if (windowMatches(it->hwnd) && InRange(it->message, first, last)) {
            // The copy must come first, because erasing invalidates the iterator. Messages passed
            // over keep their places.
            msg = *it;
            if (remove)
                m_queue.erase(it);
            return true;
        }
    }
    // The quit message comes when no posted message is left, whatever the filter.
    if (m_quit) {
        msg = MSG{};
        msg.message = WM_QUIT;
        // Widening through a signed type keeps the sign of a negative exit code.
        msg.wParam = static_cast<WPARAM>(static_cast<std::intptr_t>(m_quitCode));
        msg.time = GetClock().MultimediaMs();
        msg.pt = m_cursorPos;
        // A peek without removal leaves the quit pending.
        if (remove)
            m_quit = false;
        return true;
    }
    // Painting is asked for last, while a visible window has something to paint.
    if (InRange(WM_PAINT, first, last)) {
        for (HWND h : m_creation) {
            const WindowEntry* w = Find(h);
            if (w != nullptr && w->visible && !w->update.empty() && windowMatches(h)) {
                // The update region stays as it is even when removal is asked for, so the message
                // returns until the window is painted.
                msg = MSG{};
                msg.hwnd = h;
                msg.message = WM_PAINT;
                msg.time = GetClock().MultimediaMs();
                msg.pt = m_cursorPos;
                return true;
            }
        }
    }
    return false;
}

bool Windowing::PeekMessage(MSG& msg, HWND hwnd, std::uint32_t first, std::uint32_t last, std::uint32_t remove)
{
    Pump();
    return TakeMessage(msg, hwnd, first, last, (remove & PM_REMOVE) != 0);
}

int Windowing::GetMessage(MSG& msg, HWND hwnd, std::uint32_t first, std::uint32_t last)
{
    for (;;) {
        Pump();
        if (TakeMessage(msg, hwnd, first, last, true))
            return msg.message == WM_QUIT ? 0 : 1;
        // Zero means a timer is due now and negative means none is set. Without a screen, only a
        // timer due now keeps the loop going; one due later also ends the call with -1.
        std::int64_t due = GetTimers().NextDueInMs();
        if (!m_display->HasScreen() && due != 0)
            return -1;  // nothing can arrive without a device: waiting would never end
        // Waits are capped at 50 ms: a timer due in 120 waits 50, one due in 20 waits 20.
        m_display->WaitForEvent(due < 0 ? 50u : static_cast<std::uint32_t>(std::min<std::int64_t>(due, 50)));
    }
}

void Windowing::WaitForInput(std::int64_t maxMs)
{
    if (!m_queue.empty() || m_quit)
        return;
    std::int64_t wait = GetTimers().NextDueInMs();
    // The shorter limit wins, and a negative value means no limit: a timer due in 200 with maxMs
    // 30 waits 30.
    if (maxMs >= 0 && (wait < 0 || maxMs < wait))
        wait = maxMs;
    if (wait == 0)
        return;
    if (m_display->HasScreen()) {
        // Woken by the device; a long wait is taken in slices so that a
        // timer set meanwhile is not missed by much.
        m_display->WaitForEvent(wait < 0 ? 50u : static_cast<std::uint32_t>(std::min<std::int64_t>(wait, 50)));
        return;
    }
    // With no screen, timer or limit, nothing would end the wait.
    if (wait < 0)
        return;
    // A virtual clock jumps ahead at once; a real one needs an actual sleep.
    if (auto* virtualClock = dynamic_cast<VirtualClock*>(&GetClock()))
        virtualClock->Advance(static_cast<std::uint32_t>(std::min<std::int64_t>(wait, 0x7FFFFFFF)));
    else
        std::this_thread::sleep_for(std::chrono::milliseconds(wait));
}

bool Windowing::TranslateMessage(const MSG& msg)
{
    // Key presses with Alt held arrive as WM_SYSKEYDOWN and so produce no character.
    if (msg.message != WM_KEYDOWN)
        return false;
    // The modifiers are those of the moment of translation, not of the key press.
    const bool    shift = (m_keys[VK_SHIFT] & 0x80) != 0;
    const bool    ctrl = (m_keys[VK_CONTROL] & 0x80) != 0;
    const bool    caps = (m_keys[VK_CAPITAL] & 0x01) != 0;
    std::uint32_t ch = VirtualKeyToText(static_cast<std::uint32_t>(msg.wParam), shift, caps);
    if (ctrl) {
        // Ctrl with A to Z gives 1 to 26; with other keys it gives no character.
        ch = (msg.wParam >= 'A' && msg.wParam <= 'Z') ? static_cast<std::uint32_t>(msg.wParam - 'A' + 1) : 0;
    }
    if (ch == 0)
        return false;
    MSG charMsg = msg;
    charMsg.message = WM_CHAR;
    charMsg.wParam = ch;
    // At the front, the character is taken before later input, such as the key's release.
    m_queue.push_front(charMsg);
    return true;
}

LRESULT Windowing::DispatchMessage(const MSG& msg)
{
    if (msg.hwnd == 0 || msg.message == WM_QUIT)
        return 0;
    return SendMessage(msg.hwnd, msg.message, msg.wParam, msg.lParam);
}

LRESULT Windowing::CallWindowProc(WNDPROC proc, HWND hwnd, std::uint32_t msg, WPARAM wParam, LPARAM lParam)
{
    return proc ? proc(hwnd, msg, wParam, lParam) : 0;
}

LRESULT Windowing::DefWindowProc(HWND hwnd, std::uint32_t msg, WPARAM wParam, LPARAM lParam)
{
    (void)wParam;
    (void)lParam;
    Windowing& windowing = GetWindowing();
    switch (msg) {
    case WM_CLOSE:
        windowing.DestroyWindow(hwnd);
        return 0;
    case WM_PAINT: {
        // The empty begin and end pair settles the paint request, which would otherwise keep
        // returning.
        PAINTSTRUCT paint;
        windowing.BeginPaint(hwnd, paint);
        windowing.EndPaint(hwnd, paint);
        return 0;
    }
    case WM_QUERYENDSESSION:
    case WM_QUERYOPEN:
        return 1;
    case WM_DROPFILES:
        // Names from a drop that the window did not handle are released here.
        windowing.DragFinish(static_cast<HDROP>(wParam));
        return 0;
    default:
        return 0;
    }
}

std::size_t Windowing::QueuedCount() const
{
    return m_queue.size();
}
}  // namespace host
