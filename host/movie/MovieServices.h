#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "host/WinDefs.h"
#include "host/movie/Mci.h"
#include "host/movie/MciPlayer.h"
#include "host/movie/MovieSource.h"
#include "host/movie/MovieState.h"

namespace host {

namespace mci {

enum class DeviceKind { Wave,
                        Video };

// An open media-control device.
struct Device {
    DeviceKind              kind = DeviceKind::Wave;
    std::unique_ptr<Player> player;       // null while no element is loaded
    RECT                    destination;  // (left, top, width, height)
    std::uintptr_t          window = 0;   // where a video device draws, 0 nowhere
    bool                    paused = false;
};

// The open devices; an id is never reused within a run, so a stale id cannot
// reach another device.
struct DeviceTable {
    std::map<DeviceId, Device> entries;
    DeviceId                   nextId = 1;
};

}  // namespace mci

// The movie layer's process-wide state in one object: the movie service
// (movies, tracks, call-backs, the service's own state), the open
// media-control devices and the count of the movie reader's work. The movies come first, so that they outlive the
// players the devices hold. Made on first use, when it registers its reset
// and its count of live movies with the host's access point. Main thread
// only.
struct MovieServices {
    moviestate::Service movies;
    mci::DeviceTable    devices;
    movie::SourceWork   sourceWork;  // MovieSource.h
};

MovieServices& GetMovieServices();

// Closes every device, then empties the movie service and zeroes the work
// count (host::ResetServices calls it).
void ResetMovieServices();

}  // namespace host
