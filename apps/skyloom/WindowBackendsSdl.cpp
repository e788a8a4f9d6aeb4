#include "apps/skyloom/WindowBackendsCLASS.h"

#include <cstdlib>
#include <string>

#include "host/sdl/SdlAudioSink.h"
#include "host/sdl/SdlProcess.h"
#include "host/sdl/SdlServices.h"

namespace {

bool IsSet(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr && value[0] != '\0';
}

}  // namespace

bool qfOpenWindowBackends(WindowBackendsCLASS& backends, std::string& error)
{
    // Without a display server named, SDL would only find drivers that show
    // nothing (after its probes have written their own complaints).
    if (!IsSet("SDL_VIDEODRIVER") && !IsSet("DISPLAY") && !IsSet("WAYLAND_DISPLAY")) {
        error = "no display to open a window on: DISPLAY and WAYLAND_DISPLAY are not set (try --headless)";
        return false;
    }
    backends.pDisplay = host::sdl::OpenDisplay();
    if (!backends.pDisplay) {
        const std::string& why = host::sdl::SdlLoadError();
        error = why.empty() ? "no display to open a window on (try --headless)"
                            : "no window can be opened: " + why + " (try --headless)";
        return false;
    }
    // A window nobody sees would leave the run waiting on nobody. SDL
    // falls back on such a driver when the display named cannot be reached.
    if (!host::sdl::ShowsWindows()) {
        const char* named = IsSet("SDL_VIDEODRIVER") ? nullptr : IsSet("DISPLAY")       ? "DISPLAY"
                                                             : IsSet("WAYLAND_DISPLAY") ? "WAYLAND_DISPLAY"
                                                                                        : nullptr;
        if (named != nullptr)
            error = std::string("no display to open a window on: the display ") + std::getenv(named) + " cannot be reached (try --headless)";
        else
            error = "no display to open a window on: SDL's video driver '" + host::sdl::VideoDriverName() +
                    "' shows no window (try --headless)";
        backends.pDisplay.reset();
        return false;
    }
    host::sdl::EndWithTheDisplay("skyloom: the display went away");
    backends.pDialogs = host::sdl::InterruptibleDialogs(host::sdl::OpenDialogs());
    backends.pAudio = host::SdlAudioSink::OpenOnFirstSound();
    return true;
}
