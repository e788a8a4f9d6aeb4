/*
 * Loads SDL at run time and fills a table of function pointers from the list in the header.
 * LoadSdl does the work once and keeps the outcome, good or bad, in State. LoadedSdl, Sdl and
 * SdlLoadError only read that outcome, so LoadSdl has to come first for them to have anything to
 * answer.
 */
#include "host/sdl/SdlLibrary.h"

#include <cassert>
#include <optional>
#include <string>

#include <dlfcn.h>

#include "host/sdl/SdlServices.h"

namespace host::sdl {

namespace {

// The library's name on the loader's path: SDL 2's stable ABI.
constexpr const char* kSdlLibraryName = "libSDL2-2.0.so.0";

// While ok is false the table may be partly filled and must not be handed out; error then says
// why.
struct Loaded {
    SdlLibrary  library;
    bool        ok = false;
    std::string error;
};

Loaded Load()
{
    Loaded loaded;
    void*  handle = dlopen(kSdlLibraryName, RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        const char* why = dlerror();
        loaded.error = std::string("cannot load ") + kSdlLibraryName + ": " + (why != nullptr ? why : "not found");
        return loaded;
    }
    // The library stays loaded until the process ends: its drivers keep
    // threads and handlers of their own.
#define SKYLOOM_SDL_LOOKUP(name)                                                                        \
    loaded.library.name = reinterpret_cast<decltype(loaded.library.name)>(dlsym(handle, "SDL_" #name)); \
    if (loaded.library.name == nullptr) {                                                               \
        loaded.error = std::string(kSdlLibraryName) + " lacks SDL_" #name;                              \
        dlclose(handle);                                                                                \
        return loaded;                                                                                  \
    }
    // Expands to one lookup for each listed name, so PollEvent is filled from SDL_PollEvent. The
    // first symbol not found closes the library and returns with ok still false.
    SKYLOOM_SDL_FUNCTIONS(SKYLOOM_SDL_LOOKUP)
#undef SKYLOOM_SDL_LOOKUP
    loaded.ok = true;
    return loaded;
}

std::optional<Loaded>& State()
{
    static std::optional<Loaded> state;
    return state;
}

}  // namespace

const SdlLibrary* LoadSdl()
{
    std::optional<Loaded>& state = State();
    // A failed load is kept too, so later calls answer null without trying again.
    if (!state)
        state = Load();
    return state->ok ? &state->library : nullptr;
}

const SdlLibrary* LoadedSdl()
{
    const std::optional<Loaded>& state = State();
    return state && state->ok ? &state->library : nullptr;
}

const SdlLibrary& Sdl()
{
    const std::optional<Loaded>& state = State();
    assert(state && state->ok);
    return state->library;
}

const std::string& SdlLoadError()
{
    static const std::string     none;
    const std::optional<Loaded>& state = State();
    // Empty both before the first load and after a good one.
    return state ? state->error : none;
}

}  // namespace host::sdl
