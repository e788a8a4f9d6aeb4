/*
 * Plays the events of a parsed script at their times by means of one-shot timers. Start sets the
 * first timer; m_OnTimer leads to m_PlayDue, which plays every line now due and lets m_Arm set the
 * timer for what comes next, until nothing is left to wait for. Input goes to the window manager,
 * while frames and dialog answers go through the functions in Links. Times are kept relative to
 * m_ulStartMs, and m_next marks the boundary between played and unplayed lines.
 */
#include "apps/skyloom/ScriptPlayerCLASS.h"

#include <algorithm>
#include <iostream>
#include <utility>

#include "host/Host.h"
#include "host/PngFile.h"

ScriptPlayerCLASS::ScriptPlayerCLASS(const InputScriptCLASS& script, Links links, std::string framesFolder,
                                     bool bCloseAtEnd)
    : m_script(script),
      m_links(std::move(links)),
      m_framesFolder(std::move(framesFolder)),
      m_bCloseAtEnd(bCloseAtEnd)
{
}

ScriptPlayerCLASS::~ScriptPlayerCLASS()
{
    // The timer carries this object's address as its user value, so one still pending would call
    // into a destroyed player.
    if (m_timer != 0)
        (void)host::GetTimers().KillEvent(m_timer);
}

void ScriptPlayerCLASS::Start()
{
    // With a window, this start time is provisional: m_PlayDue sets it again once the window is
    // seen.
    m_ulStartMs = host::GetClock().MultimediaMs();
    m_Arm();
}

std::size_t ScriptPlayerCLASS::UnplayedLine() const
{
    return m_next < m_script.Events().size() ? m_script.Events()[m_next].line : 0;
}

void ScriptPlayerCLASS::m_OnTimer(std::uint32_t /*id*/, std::uintptr_t user)
{
    auto* pPlayer = reinterpret_cast<ScriptPlayerCLASS*>(user);
    // The one-shot timer has fired, so its id is dropped before m_PlayDue sets another; the
    // destructor then has no spent timer to kill.
    pPlayer->m_timer = 0;
    pPlayer->m_PlayDue();
}

void ScriptPlayerCLASS::m_PlayDue()
{
    // Nothing plays before the window is there; the lines then due play at
    // once. In a window, start-up takes real time and its question waits for
    // the player, so the script's times count from the loop's first turn
    // with the window.
    if (!m_bWindowSeen) {
        if (m_links.window() == 0) {
            // No window yet: look again after the shortest period, without going through m_Arm.
            m_timer = host::GetTimers().SetEvent(host::Timers::kMinPeriod, 1, &m_OnTimer,
                                                 reinterpret_cast<std::uintptr_t>(this), host::Timers::TIME_ONESHOT);
            return;
        }
        m_bWindowSeen = true;
        if (!m_bCloseAtEnd)
            m_ulStartMs = host::GetClock().MultimediaMs();
    }
    // Unsigned subtraction stays right when the 32-bit clock wraps between the two readings: 0x10
    // - 0xFFFFFFF0 gives 0x20.
    const std::uint32_t                  ulElapsed = host::GetClock().MultimediaMs() - m_ulStartMs;
    const std::vector<ScriptEventCLASS>& events = m_script.Events();
    // m_next moves on before the body of m_Play runs, so a line counts as played even if its frame
    // cannot be written.
    while (m_next < events.size() && events[m_next].ulAtMs <= ulElapsed)
        m_Play(events[m_next++]);
    if (m_next == events.size() && m_bCloseAtEnd) {
        if (!m_bClosed) {
            m_Close();
        } else if (!m_bTimedOut && ulElapsed - m_ulClosedMs >= ulGRACE_MS) {
            std::cerr << "skyloom: the game was still running " << ulGRACE_MS / 1000
                      << " s after the script closed its window; ending the run\n";
            m_bTimedOut = true;
            host::GetWindowing().PostQuitMessage(1);
        }
    }
    m_Arm();
}

// Chooses the next moment to wake, in order: the first turn of the loop, the next line, the
// closing of the window, the end of the grace period. When none applies, no timer is set and the
// player is finished.
void ScriptPlayerCLASS::m_Arm()
{
    const std::vector<ScriptEventCLASS>& events = m_script.Events();
    std::uint32_t                        ulDue = 0;
    if (!m_bWindowSeen && !m_bCloseAtEnd)
        ulDue = 0;  // the first turn of the loop starts the clock
    else if (m_next < events.size())
        ulDue = events[m_next].ulAtMs;
    else if (m_bCloseAtEnd && !m_bClosed)
        ulDue = events.empty() ? 0 : events.back().ulAtMs;
    else if (m_bCloseAtEnd && !m_bTimedOut)
        ulDue = m_ulClosedMs + ulGRACE_MS;
    else
        return;
    // With a line due at 5000 and 1200 ms elapsed, the wait is 3800 ms, if kMaxPeriod allows it. A
    // time already past counts as 0 and does not wrap to a huge unsigned wait; the clamp raises it
    // to the minimum.
    const std::uint32_t ulElapsed = host::GetClock().MultimediaMs() - m_ulStartMs;
    // A one-shot timer takes 1 ms at least, and no more than its longest
    // period: a later line is waited for in steps.
    const std::uint32_t ulDelay =
        std::clamp<std::uint32_t>(ulDue > ulElapsed ? ulDue - ulElapsed : 0, host::Timers::kMinPeriod,
                                  host::Timers::kMaxPeriod);
    m_timer = host::GetTimers().SetEvent(ulDelay, 1, &m_OnTimer, reinterpret_cast<std::uintptr_t>(this),
                                         host::Timers::TIME_ONESHOT);
}

void ScriptPlayerCLASS::m_Close()
{
    // Set even if the window is already gone, so the end-of-script check in m_PlayDue does not
    // call this again.
    m_bClosed = true;
    m_ulClosedMs = host::GetClock().MultimediaMs() - m_ulStartMs;
    const host::HWND hwnd = m_links.window();
    if (hwnd != 0)
        host::GetWindowing().InputClose(hwnd);
}

void ScriptPlayerCLASS::m_Play(const ScriptEventCLASS& event)
{
    host::Windowing& wm = host::GetWindowing();
    const host::HWND hwnd = m_links.window();
    // These three kinds are handled first because they need no live window; the input kinds below
    // do.
    switch (event.kind) {
    case ScriptEventCLASS::Kind::Quit:
        m_Close();
        return;
    case ScriptEventCLASS::Kind::Frame:
        m_WriteFrame(event);
        return;
    case ScriptEventCLASS::Kind::Answer:
        if (m_links.answer)
            m_links.answer(event.name);
        return;
    default:
        break;
    }
    // Input for a window that is gone is dropped, as a real one's would be.
    if (hwnd == 0 || !wm.IsWindow(hwnd))
        return;
    // Script points count from the game area's corner: with an origin of (4, 30), the point (10,
    // 20) becomes (14, 50) in the window.
    const host::POINT origin = m_links.origin();
    const int         x = event.iX + origin.x;
    const int         y = event.iY + origin.y;
    switch (event.kind) {
    case ScriptEventCLASS::Kind::Move:
        wm.InputMouseMove(hwnd, x, y);
        break;
    case ScriptEventCLASS::Kind::Click:
    case ScriptEventCLASS::Kind::RightClick: {
        const int button = event.kind == ScriptEventCLASS::Kind::Click ? 0 : 1;
        // The pointer is moved first, so the window sees it at the point before the button goes
        // down.
        wm.InputMouseMove(hwnd, x, y);
        wm.InputMouseButton(hwnd, button, true, x, y);
        wm.InputMouseButton(hwnd, button, false, x, y);
        break;
    }
    case ScriptEventCLASS::Kind::Press:
    case ScriptEventCLASS::Kind::Release:
        wm.InputMouseMove(hwnd, x, y);
        wm.InputMouseButton(hwnd, 0, event.kind == ScriptEventCLASS::Kind::Press, x, y);
        break;
    case ScriptEventCLASS::Kind::Key: {
        // The navigation keys sit on the extended part of the keyboard.
        const bool                           extended = event.uVirtKey >= 0x21 && event.uVirtKey <= 0x2E;
        const std::pair<bool, std::uint32_t> modifiers[] = {
            {event.bShift, host::VK_SHIFT}, {event.bCtrl, host::VK_CONTROL}, {event.bAlt, host::VK_MENU}};
        // Modifiers go down before the key and come up after it, so that they are held throughout:
        // "alt+x" sends Alt down, X down, X up, Alt up.
        for (const auto& [held, vk] : modifiers) {
            if (held)
                wm.InputKey(vk, 0, false, true, false);
        }
        wm.InputKey(event.uVirtKey, 0, extended, true, false);
        wm.InputKey(event.uVirtKey, 0, extended, false, false);
        for (const auto& [held, vk] : modifiers) {
            if (held)
                wm.InputKey(vk, 0, false, false, false);
        }
        break;
    }
    default:
        break;
    }
}

void ScriptPlayerCLASS::m_WriteFrame(const ScriptEventCLASS& event)
{
    // What was drawn up to now is shown first, so the frame is the one of
    // this moment.
    host::GetWindowing().PresentChanged();
    // The pointer is used at once and not kept, as the frame it points to may change with the next
    // request.
    const host::Frame* pFrame = m_links.frame(m_links.window());
    const std::string  path = m_framesFolder + "/" + event.name + ".png";
    if (pFrame == nullptr) {
        std::cerr << "skyloom: script line " << event.line << ": no frame was shown yet for " << path << "\n";
        // A failed frame is counted and the script goes on; FailedFrames gives the total.
        ++m_failedFrames;
    } else if (!host::WriteFramePng(path, *pFrame)) {
        std::cerr << "skyloom: script line " << event.line << ": cannot write the frame " << path << "\n";
        ++m_failedFrames;
    }
}
