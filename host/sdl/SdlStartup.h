#pragma once

// SDL's own types, declared here so that this header needs no SDL headers.
struct SDL_Renderer;
struct SDL_Window;

namespace host::sdl {

// What keeps a windowed start quick.

// The renderer that shows a window's picture: SDL's GL renderer where GL
// draws on the graphics hardware, and its software renderer where GL would
// draw in software anyway (the X server offers no direct rendering, the
// machine has no render node, or software GL was asked for), which starts
// at once and keeps the software GL library out of memory. A renderer the
// player names (SDL_RENDER_DRIVER) is SDL's to pick. Null when none can be
// made. Main thread only.
SDL_Renderer* CreateWindowRenderer(SDL_Window* window);

// While it lives, SDL's video starting up starts no session bus: where the
// user has none (DBUS_SESSION_BUS_ADDRESS unset and no bus in the runtime
// folder), the bus library would launch one at each start, for features
// the program does not need. The environment is as it was once the object
// has gone, so the processes the program starts later get what it got.
// Main thread only, before other threads read the environment.
class NoSessionBusLaunch {
public:
    NoSessionBusLaunch();
    ~NoSessionBusLaunch();
    NoSessionBusLaunch(const NoSessionBusLaunch&) = delete;
    NoSessionBusLaunch& operator=(const NoSessionBusLaunch&) = delete;

private:
    bool m_set = false;       // the address was set here
    bool m_wasEmpty = false;  // it was set, empty, before
};

}  // namespace host::sdl
