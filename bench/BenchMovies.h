#pragma once

// What the movie benchmarks share: the fixture movies the tests' fixture
// step makes, their frame times, and a host that finds them on drive C:.
#include <cstdint>
#include <filesystem>
#include <memory>

#include "host/Clock.h"
#include "host/Host.h"

namespace benchmovies {

inline const std::filesystem::path kFixtures = SKYLOOM_MOVIE_FIXTURES;

constexpr std::int64_t kFramesPerSecond = 30;

// The milliseconds at which frame n of a fixture movie is due.
inline std::uint32_t FrameMs(std::int64_t n)
{
    return static_cast<std::uint32_t>((n * 1000 + kFramesPerSecond - 1) / kFramesPerSecond);
}

// The virtual clock and drive C: on a folder (the fixtures unless told) for
// a benchmark's run; the host is reset when it ends.
class MovieHost {
public:
    explicit MovieHost(const std::filesystem::path& folder = kFixtures)
    {
        auto clock = std::make_unique<host::VirtualClock>();
        m_clock = clock.get();
        host::InstallClock(std::move(clock));
        auto drives = std::make_unique<host::Drives>();
        drives->MapDrive('C', folder);
        host::InstallDrives(std::move(drives));
    }
    ~MovieHost() { host::ResetServices(); }
    MovieHost(const MovieHost&) = delete;
    MovieHost& operator=(const MovieHost&) = delete;

    host::VirtualClock& Clock() { return *m_clock; }

private:
    host::VirtualClock* m_clock;
};

}  // namespace benchmovies
