/*
 * Supplies time in two forms: RealClock reads the system, VirtualClock computes everything from a
 * microsecond count that its callers move. In each, the counter and the millisecond clock come
 * from one source, so they agree, unless SetCounter has fixed the virtual counter. Calendar time
 * is separate: the virtual one stays as set, however far the clock is advanced.
 */
#include "host/Clock.h"

#include <chrono>
#include <ctime>
#include <thread>

namespace host {

namespace {

std::int64_t SteadyNs()
{
    using namespace std::chrono;
    return duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

RealClock::RealClock() : m_originNs(SteadyNs()) {}

bool RealClock::QueryFrequency(std::int64_t& ticksPerSecond)
{
    // The counter is in nanoseconds, hence a billion ticks per second.
    ticksPerSecond = 1000000000;
    return true;
}

bool RealClock::QueryCounter(std::int64_t& ticks)
{
    ticks = SteadyNs() - m_originNs;
    return true;
}

std::uint32_t RealClock::MultimediaMs()
{
    // The cast keeps the low 32 bits, which makes the reading wrap; callers should subtract
    // readings as unsigned numbers.
    return static_cast<std::uint32_t>((SteadyNs() - m_originNs) / 1000000);
}

std::int64_t RealClock::UnixTime()
{
    return static_cast<std::int64_t>(std::time(nullptr));
}

void RealClock::Sleep(std::uint32_t ms)
{
    if (ms > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

LocalTime RealClock::Now()
{
    std::time_t t = std::time(nullptr);
    std::tm     tm{};
    localtime_r(&t, &tm);
    // The C library counts years from 1900 and months from 0, so 124 and 0 become 2024 and 1.
    return LocalTime{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

bool VirtualClock::QueryFrequency(std::int64_t& ticksPerSecond)
{
    if (m_fails)
        return false;
    ticksPerSecond = m_frequency;
    return true;
}

bool VirtualClock::QueryCounter(std::int64_t& ticks)
{
    if (m_fails)
        return false;
    // A fixed counter is returned as it is and does not apply the step, so a loop waiting on it
    // sees no progress.
    if (m_hasCounter) {
        ticks = m_counter;
        return true;
    }
    // Split the product so that large times at high frequencies do not overflow.
    const auto whole = static_cast<std::int64_t>(m_us / 1000000);
    const auto part = static_cast<std::int64_t>(m_us % 1000000);
    // At 3000000 ticks per second, 2500000 us gives 2 * 3000000 + 500000 * 3000000 / 1000000 =
    // 7500000.
    ticks = whole * m_frequency + part * m_frequency / 1000000;
    m_us += m_stepUs;
    return true;
}

std::uint32_t VirtualClock::MultimediaMs()
{
    ++m_readings;
    // The reading is taken before the step: with a step of 500 us from zero, readings go 0, 0, 1,
    // 1.
    auto now = static_cast<std::uint32_t>(m_us / 1000);
    m_us += m_stepUs;
    return now;
}

std::int64_t VirtualClock::UnixTime()
{
    return m_unixTime;
}

LocalTime VirtualClock::Now()
{
    return m_now;
}

void VirtualClock::Sleep(std::uint32_t ms)
{
    m_sleptMs += ms;
    Advance(ms);
}

void VirtualClock::Advance(std::uint32_t ms)
{
    // Widened before multiplying, since 5000000 ms is already more microseconds than 32 bits hold.
    m_us += std::uint64_t{ms} * 1000;
    // Even an advance of zero, as from Sleep(0), releases a fixed counter.
    m_hasCounter = false;
}

void VirtualClock::SetMs(std::uint32_t ms)
{
    m_us = std::uint64_t{ms} * 1000;
    m_hasCounter = false;
}

void VirtualClock::SetFrequency(std::int64_t ticksPerSecond)
{
    m_frequency = ticksPerSecond;
}

void VirtualClock::SetCounterFails(bool fails)
{
    m_fails = fails;
}

void VirtualClock::SetCounter(std::int64_t ticks)
{
    m_counter = ticks;
    m_hasCounter = true;
}

void VirtualClock::SetStepPerReadingUs(std::uint64_t us)
{
    m_stepUs = us;
}

void VirtualClock::SetLocalTime(const LocalTime& now, std::int64_t unixTime)
{
    m_now = now;
    m_unixTime = unixTime;
}

}  // namespace host
