#pragma once

#include "host/Clock.h"

namespace testsupport {

// A clock whose time moves on by a fixed number of microseconds at every
// reading of the counter or of the millisecond clock, so that busy waits end
// and readings taken in a loop drift through the milliseconds unevenly.
class TickingClock final : public host::Clock {
public:
    explicit TickingClock(std::uint64_t stepUs = 250) : m_stepUs(stepUs) {}

    bool QueryFrequency(std::int64_t& ticksPerSecond) override
    {
        ticksPerSecond = 1000000;
        return true;
    }
    bool QueryCounter(std::int64_t& ticks) override
    {
        ticks = static_cast<std::int64_t>(Read());
        return true;
    }
    std::uint32_t MultimediaMs() override { return static_cast<std::uint32_t>(Read() / 1000); }
    std::int64_t  UnixTime() override { return 0; }
    host::LocalTime Now() override { return {}; }

private:
    std::uint64_t Read()
    {
        std::uint64_t now = m_us;
        m_us += m_stepUs;
        return now;
    }

    std::uint64_t m_stepUs;
    std::uint64_t m_us = 1000000;  // starts one second in
};

}  // namespace testsupport
