#pragma once

#include <cstdint>
#include <map>

namespace host {

class Clock;

// One-shot and periodic timer events. Events fire only from Pump, which the
// message pump calls on the main thread, so a call-back never runs beside the
// system's code. After KillEvent returns, that event never calls back again,
// also when it is killed from inside its own or another event's call-back.
// Time comes from the host clock, so tests drive it with the virtual clock.
class Timers final {
public:
    using TimerProc = void (*)(std::uint32_t id, std::uintptr_t user);

    static constexpr std::uint32_t TIME_ONESHOT = 0;
    static constexpr std::uint32_t TIME_PERIODIC = 1;
    static constexpr std::uint32_t TIMERR_NOERROR = 0;
    static constexpr std::uint32_t TIMERR_NOCANDO = 97;
    static constexpr std::uint32_t kMinPeriod = 1;        // ms
    static constexpr std::uint32_t kMaxPeriod = 1000000;  // ms

    // Starts an event; answers its id, or 0 when the delay lies outside the
    // device's period range or the kind is unknown.
    std::uint32_t SetEvent(std::uint32_t delayMs, std::uint32_t resolutionMs, TimerProc proc,
                           std::uintptr_t user, std::uint32_t kind);
    // Removes an event; TIMERR_NOCANDO when there is no such event.
    std::uint32_t KillEvent(std::uint32_t id);
    // TRUE while the event exists: a periodic event until killed, a one-shot
    // event until it has fired or is killed.
    bool IsEventActive(std::uint32_t id) const;

    // Raising and lowering the timer period: counted, answered as the device
    // would; periods outside the range answer TIMERR_NOCANDO.
    std::uint32_t BeginPeriod(std::uint32_t ms);
    std::uint32_t EndPeriod(std::uint32_t ms);
    int           PeriodCount() const;

    // Runs the call-back of every event that is due on the host clock, each
    // at most once per call; answers how many ran.
    int Pump();
    // Milliseconds until the next event is due (0 when one is due now), or
    // -1 when there is none.
    std::int64_t NextDueInMs() const;
    std::size_t  EventCount() const;

    // While set, every new event is refused (SetEvent answers 0), as a
    // system out of timer resources does; tests use it.
    void RefuseNewEvents(bool refuse) { m_refusing = refuse; }

private:
    struct Event {
        std::uint32_t  period = 0;
        std::uint32_t  dueMs = 0;
        TimerProc      proc = nullptr;
        std::uintptr_t user = 0;
        bool           periodic = false;
    };

    std::map<std::uint32_t, Event> m_events;
    std::uint32_t                  m_nextId = 1;
    bool                           m_refusing = false;
    int                            m_periods = 0;
};

}  // namespace host
