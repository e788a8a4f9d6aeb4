/*
 * Keeps timer events in a map by id, with due times on a wrapping 32-bit millisecond clock. Pump
 * first lists the due ids, then looks each up again, reschedules or erases it, and only then runs
 * its call-back, so call-backs may change the map.
 */
#include "host/Timers.h"

#include <algorithm>
#include <vector>

#include "host/Host.h"

namespace host {

namespace {

// Wrap-safe comparison on the 32-bit millisecond clock.
bool IsDue(std::uint32_t nowMs, std::uint32_t dueMs)
{
    // The sign of the wrapped difference decides: now 5 and due 0xFFFFFFFB give 10, so it is due.
    // This holds while the two lie less than 2^31 ms apart, far more than kMaxPeriod.
    return static_cast<std::int32_t>(nowMs - dueMs) >= 0;
}

// A periodic event that fell this many periods behind starts again from now
// instead of firing the whole backlog.
constexpr std::uint32_t kMaxBacklogPeriods = 10;

}  // namespace

std::uint32_t Timers::SetEvent(std::uint32_t delayMs, std::uint32_t resolutionMs, TimerProc proc,
                               std::uintptr_t user, std::uint32_t kind)
{
    (void)resolutionMs;  // every event is served at the pump's pace
    if (m_refusing || proc == nullptr || (kind != TIME_ONESHOT && kind != TIME_PERIODIC))
        return 0;
    // A one-shot may have delay 0 and is due at the next Pump; a periodic event may not, as it
    // would never stop being due.
    if (delayMs > kMaxPeriod || (kind == TIME_PERIODIC && delayMs < kMinPeriod))
        return 0;
    Event event;
    event.period = delayMs;
    event.dueMs = GetClock().MultimediaMs() + delayMs;
    event.proc = proc;
    event.user = user;
    event.periodic = kind == TIME_PERIODIC;
    std::uint32_t id = m_nextId++;
    // Id 0 means failure, so the counter skips it when it wraps.
    if (m_nextId == 0)
        m_nextId = 1;
    m_events[id] = event;
    return id;
}

std::uint32_t Timers::KillEvent(std::uint32_t id)
{
    return m_events.erase(id) != 0 ? TIMERR_NOERROR : TIMERR_NOCANDO;
}

bool Timers::IsEventActive(std::uint32_t id) const
{
    return m_events.count(id) != 0;
}

std::uint32_t Timers::BeginPeriod(std::uint32_t ms)
{
    if (ms < kMinPeriod || ms > kMaxPeriod)
        return TIMERR_NOCANDO;
    ++m_periods;
    return TIMERR_NOERROR;
}

std::uint32_t Timers::EndPeriod(std::uint32_t ms)
{
    // Only the number of raised periods is kept, so ms need not match an earlier BeginPeriod.
    if (ms < kMinPeriod || ms > kMaxPeriod || m_periods == 0)
        return TIMERR_NOCANDO;
    --m_periods;
    return TIMERR_NOERROR;
}

int Timers::PeriodCount() const
{
    return m_periods;
}

int Timers::Pump()
{
    const std::uint32_t now = GetClock().MultimediaMs();
    // Collect first: call-backs may start and kill events, this one included.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> due;  // (lateness, id)
    for (const auto& [id, event] : m_events) {
        if (IsDue(now, event.dueMs))
            due.emplace_back(now - event.dueMs, id);
    }
    // Latest first, ties by lower id.
    std::sort(due.begin(), due.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first > b.first : a.second < b.second;
    });
    int ran = 0;
    for (const auto& [lateness, id] : due) {
        (void)lateness;
        auto it = m_events.find(id);
        if (it == m_events.end())
            continue;  // killed by an earlier call-back
        Event&         event = it->second;
        TimerProc      proc = event.proc;
        std::uintptr_t user = event.user;
        if (event.periodic) {
            // Counting from the due time, not from now, avoids drift: period 100, due 1000, run at
            // 1030, next due 1100. With period 10 and now 1200, 1010 is still 190 behind, at least
            // 10 periods, so the next is 1210.
            event.dueMs += event.period;
            if (static_cast<std::int32_t>(now - event.dueMs) >=
                static_cast<std::int32_t>(event.period * kMaxBacklogPeriods))
                event.dueMs = now + event.period;
        } else {
            // Erased before the call, so the event is already inactive inside its own call-back;
            // proc and user were copied because the reference dies here.
            m_events.erase(it);
        }
        proc(id, user);
        ++ran;
    }
    return ran;
}

std::int64_t Timers::NextDueInMs() const
{
    if (m_events.empty())
        return -1;
    const std::uint32_t now = GetClock().MultimediaMs();
    std::int64_t        best = -1;
    for (const auto& [id, event] : m_events) {
        (void)id;
        std::int64_t wait = IsDue(now, event.dueMs) ? 0 : static_cast<std::int64_t>(event.dueMs - now);
        if (best < 0 || wait < best)
            best = wait;
    }
    return best;
}

std::size_t Timers::EventCount() const
{
    return m_events.size();
}

}  // namespace host
