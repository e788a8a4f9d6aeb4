#include "host/sdl/SdlStartup.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include <sys/stat.h>

#include <SDL.h>

#include "host/sdl/SdlLibrary.h"
#include "host/sdl/SdlProcess.h"
#include "host/sdl/SdlX11.h"

namespace host::sdl {

namespace {

constexpr const char* kBusVariable = "DBUS_SESSION_BUS_ADDRESS";

bool IsSet(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr && value[0] != '\0';
}

// TRUE when the machine has a render node, through which GL reaches the
// graphics hardware.
bool HasRenderNode()
{
    std::error_code ec;
    for (std::filesystem::directory_iterator it("/dev/dri", ec), end; !ec && it != end; it.increment(ec))
        if (it->path().filename().string().starts_with("renderD"))
            return true;
    return false;
}

// TRUE when SDL's GL renderer would draw in software in this window.
bool GlWouldBeSoftware(SDL_Window* window)
{
    const char* forced = std::getenv("LIBGL_ALWAYS_SOFTWARE");
    if (forced != nullptr && forced[0] != '\0' && std::string_view(forced) != "0" && std::string_view(forced) != "false")
        return true;
    return !HasRenderNode() || OffersDirectRendering(window) == 0;
}

}  // namespace

SDL_Renderer* CreateWindowRenderer(SDL_Window* window)
{
    // Only X11 has SDL's software renderer drawing without GL (a picture of
    // the window sent to the server); elsewhere it goes through GL too.
    if (!IsSet("SDL_RENDER_DRIVER") && VideoDriverName() == "x11" && GlWouldBeSoftware(window)) {
        // Without the hint, SDL would draw the window's own picture through GL.
        Sdl().SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        if (SDL_Renderer* renderer = Sdl().CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE))
            return renderer;
    }
    if (SDL_Renderer* renderer = Sdl().CreateRenderer(window, -1, 0))
        return renderer;
    return Sdl().CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

NoSessionBusLaunch::NoSessionBusLaunch()
{
    const char* previous = std::getenv(kBusVariable);
    if (previous != nullptr && previous[0] != '\0')
        return;
    // The user's bus of the session, where the bus library looks for it.
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime != nullptr && runtime[0] != '\0') {
        struct stat st {};
        if (stat((std::string(runtime) + "/bus").c_str(), &st) == 0 && S_ISSOCK(st.st_mode))
            return;
    }
    // An address of no known kind: the connection fails at once, and no
    // bus is launched for it.
    m_wasEmpty = previous != nullptr;
    m_set = setenv(kBusVariable, "disabled:", 1) == 0;
}

NoSessionBusLaunch::~NoSessionBusLaunch()
{
    if (!m_set)
        return;
    if (m_wasEmpty)
        setenv(kBusVariable, "", 1);
    else
        unsetenv(kBusVariable);
}

}  // namespace host::sdl
