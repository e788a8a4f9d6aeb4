#pragma once

#include <memory>
#include <string>

#include "host/Audio.h"
#include "host/Dialogs.h"
#include "host/Windowing.h"

// What a run in a window takes from the window system: its display, its
// message boxes and its sound output. Owned by the program for the run;
// main thread only.
struct WindowBackendsCLASS {
    std::unique_ptr<host::Display>   pDisplay;
    std::unique_ptr<host::Dialogs>   pDialogs;
    std::unique_ptr<host::AudioSink> pAudio;  // null: no sound device, movies play silently
};

// FALSE, with the reason, when no window can be opened (no display, or a
// build without a window system).
[[nodiscard]] bool qfOpenWindowBackends(WindowBackendsCLASS& backends, std::string& error);
