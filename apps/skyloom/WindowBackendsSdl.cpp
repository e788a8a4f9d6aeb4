#include "apps/skyloom/WindowBackendsCLASS.h"

#include "host/sdl/SdlAudioSink.h"
#include "host/sdl/SdlServices.h"

bool qfOpenWindowBackends(WindowBackendsCLASS& backends, std::string& error)
{
    backends.pDisplay = host::sdl::OpenDisplay();
    if (!backends.pDisplay) {
        error = "no display to open a window on (try --headless)";
        return false;
    }
    backends.pDialogs = host::sdl::OpenDialogs();
    backends.pAudio = host::SdlAudioSink::Open();
    return true;
}
