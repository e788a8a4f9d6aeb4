#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "host/Host.h"

namespace host {

// The host core's process-wide state in one object, private to the core:
// the installed services, the higher layers' registrations, the program's
// output gain and the drawing stand-in's presenter. Host.h is the way in for
// everyone else. Main thread only.
struct CoreServices {
    std::unique_ptr<Clock>             clock;
    std::unique_ptr<Dialogs>           dialogs;
    std::unique_ptr<StringResources>   strings;
    std::unique_ptr<FileSystem>        files;
    std::unique_ptr<Drives>            drives;    // made on first use
    std::unique_ptr<Registry>          registry;  // made on first use
    std::unique_ptr<ResourceLibraries> libraries;
    std::unique_ptr<Machine>           machine;
    std::unique_ptr<Launcher>          launcher;
    std::unique_ptr<Windowing>         windowing;
    std::unique_ptr<Timers>            timers;

    // The higher host layers' resets and counts of live objects, as they
    // registered them.
    std::vector<void (*)()>                                resets;
    std::vector<std::pair<std::string, std::size_t (*)()>> liveCounts;

    std::uint32_t    outputGain = 0xFFFFFFFFu;  // AudioGain.h
    PicturePresenter presenter = nullptr;       // Windowing.h
    std::uint64_t    lastDrivesId = 0;          // never reset: a drives configuration keeps its id for the run
};

CoreServices& GetCoreServices();

}  // namespace host
