#pragma once

#include <cstdint>

namespace host {

// Calendar reading of the local clock.
struct LocalTime {
    int year = 1970;  // full year
    int month = 1;    // 1..12
    int day = 1;      // 1..31
    int hour = 0;     // 0..23
    int minute = 0;
    int second = 0;
};

// The machine's clocks: a high-resolution counter, a millisecond clock and the
// local calendar time. Every reading of time in the system goes through here.
class Clock {
public:
    virtual ~Clock() = default;

    // Counter ticks per second; FALSE when the counter is unavailable.
    virtual bool QueryFrequency(std::int64_t& ticksPerSecond) = 0;
    // Current counter reading; FALSE when the counter is unavailable.
    virtual bool QueryCounter(std::int64_t& ticks) = 0;
    // Milliseconds on a 32-bit clock that wraps.
    virtual std::uint32_t MultimediaMs() = 0;
    // Seconds since 1970-01-01 UTC and the local calendar time.
    virtual std::int64_t UnixTime() = 0;
    virtual LocalTime    Now() = 0;
    // Waits ms milliseconds, for loops that have nothing to do until then.
    virtual void Sleep(std::uint32_t ms) = 0;
};

// The real clocks. Both counters start at process start, so the 32-bit
// millisecond clock wraps only after 49.7 days of running.
class RealClock final : public Clock {
public:
    RealClock();

    bool          QueryFrequency(std::int64_t& ticksPerSecond) override;
    bool          QueryCounter(std::int64_t& ticks) override;
    std::uint32_t MultimediaMs() override;
    std::int64_t  UnixTime() override;
    LocalTime     Now() override;
    void          Sleep(std::uint32_t ms) override;

private:
    std::int64_t m_originNs;
};

// A clock that only tests move, kept in microseconds. The counter runs at a
// settable frequency and follows the same time; an optional step moves the
// time on at every counter or millisecond reading, so that busy waits end.
class VirtualClock final : public Clock {
public:
    bool          QueryFrequency(std::int64_t& ticksPerSecond) override;
    bool          QueryCounter(std::int64_t& ticks) override;
    std::uint32_t MultimediaMs() override;
    std::int64_t  UnixTime() override;
    LocalTime     Now() override;
    void          Sleep(std::uint32_t ms) override;  // moves the time on at once

    void Advance(std::uint32_t ms);
    void SetMs(std::uint32_t ms);  // sets the time (the counter follows)
    void SetFrequency(std::int64_t ticksPerSecond);
    void SetCounterFails(bool fails);     // frequency and counter both answer FALSE
    void SetCounter(std::int64_t ticks);  // overrides the counter until the next Advance or SetMs
    void SetStepPerReadingUs(std::uint64_t us);
    void SetLocalTime(const LocalTime& now, std::int64_t unixTime = 0);
    // Readings of the millisecond clock so far, and milliseconds slept: how
    // busily a loop waited.
    std::uint64_t MsReadings() const { return m_readings; }
    std::uint64_t SleptMs() const { return m_sleptMs; }

private:
    std::uint64_t m_us = 0;  // unwrapped microseconds
    std::int64_t  m_frequency = 1000000;
    bool          m_fails = false;
    bool          m_hasCounter = false;
    std::int64_t  m_counter = 0;
    std::uint64_t m_stepUs = 0;
    LocalTime     m_now;
    std::int64_t  m_unixTime = 0;
    std::uint64_t m_readings = 0;
    std::uint64_t m_sleptMs = 0;
};

}  // namespace host
