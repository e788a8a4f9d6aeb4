#include "host/movie/AvLibrary.h"

#include <cassert>
#include <future>
#include <system_error>

#include <dlfcn.h>

namespace host::movie {

namespace {

// The major version each library's headers describe: a library of another
// major version has another interface.
constexpr std::array<unsigned, kAvParts> kHeaderMajors{
#define SKYLOOM_AV_MAJOR(library, macro) unsigned{LIB##macro##_VERSION_MAJOR},
    SKYLOOM_AV_LIBRARIES(SKYLOOM_AV_MAJOR)
#undef SKYLOOM_AV_MAJOR
};

// The functions that tell each library's version.
constexpr std::array<const char*, kAvParts> kVersionFunctions{
#define SKYLOOM_AV_VERSION(library, macro) #library "_version",
    SKYLOOM_AV_LIBRARIES(SKYLOOM_AV_VERSION)
#undef SKYLOOM_AV_VERSION
};

std::size_t Index(AvPart part) { return static_cast<std::size_t>(part); }

std::string VersionText(unsigned version)
{
    return std::to_string(AV_VERSION_MAJOR(version)) + "." + std::to_string(AV_VERSION_MINOR(version)) + "." +
           std::to_string(AV_VERSION_MICRO(version));
}

// The libraries loaded, by part. None is closed again: they keep state
// (codec tables, network set-up) beyond any one movie, and after a failure
// unloading them would strand what their initialisers made.
using Handles = std::array<void*, kAvParts>;

// Opens the part's file and checks its version. False with error on failure.
bool OpenPart(const AvFiles& files, std::size_t i, Handles& handles, std::string& error)
{
    const std::string& file = files[i];
    handles[i] = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handles[i] == nullptr) {
        const char* why = dlerror();
        error = "cannot load " + file + ": " + (why != nullptr ? why : "not found");
        return false;
    }
    using VersionFunction = unsigned (*)();
    const auto version = reinterpret_cast<VersionFunction>(dlsym(handles[i], kVersionFunctions[i]));
    if (version == nullptr) {
        error = file + " lacks " + kVersionFunctions[i];
        return false;
    }
    const unsigned found = version();
    if (AV_VERSION_MAJOR(found) != kHeaderMajors[i]) {
        error = file + " is version " + VersionText(found) + ", not of major version " + std::to_string(kHeaderMajors[i]) +
                " as the program was built for";
        return false;
    }
    return true;
}

// Looks symbol up in the part's library into slot. False with error when
// it lacks it.
template <typename Function>
bool Find(Handles& handles, const AvFiles& files, AvPart part, const char* symbol, Function& slot, std::string& error)
{
    slot = reinterpret_cast<Function>(dlsym(handles[Index(part)], symbol));
    if (slot == nullptr) {
        error = files[Index(part)] + " lacks " + symbol;
        return false;
    }
    return true;
}

struct Loaded {
    AvLibrary   library;
    bool        ok = false;
    std::string error;
};

const Loaded& State()
{
    static const Loaded loaded = [] {
        Loaded state;
        state.ok = LoadAvLibrary(BuiltAvFiles(), state.library, state.error);
        if (state.ok)
            state.library.av_log_set_level(AV_LOG_QUIET);
        return state;
    }();
    return loaded;
}

}  // namespace

const AvFiles& BuiltAvFiles()
{
    // The build names them, read from the libraries it found.
    static const AvFiles files{
#define SKYLOOM_AV_FILE(library, macro) SKYLOOM_##macro##_SONAME,
        SKYLOOM_AV_LIBRARIES(SKYLOOM_AV_FILE)
#undef SKYLOOM_AV_FILE
    };
    return files;
}

bool LoadAvLibrary(const AvFiles& files, AvLibrary& library, std::string& error)
{
    Handles handles{};
    for (std::size_t i = 0; i < kAvParts; ++i)
        if (!OpenPart(files, i, handles, error))
            return false;
    AvLibrary found;
#define SKYLOOM_AV_LOOKUP(part, name)                                  \
    if (!Find(handles, files, AvPart::part, #name, found.name, error)) \
        return false;
    SKYLOOM_AV_FUNCTIONS(SKYLOOM_AV_LOOKUP)
#undef SKYLOOM_AV_LOOKUP
    library = found;
    return true;
}

const AvLibrary* LoadAv()
{
    const Loaded& state = State();
    return state.ok ? &state.library : nullptr;
}

void LoadAvAside()
{
    // Joined, should the process end first, when the statics go.
    static const std::future<void> loading = [] {
        try {
            return std::async(std::launch::async, [] { (void)State(); });
        } catch (const std::system_error&) {  // no thread to be had: the first movie loads them
            return std::future<void>();
        }
    }();
}

const std::string& AvLoadError() { return State().error; }

const AvLibrary& Av()
{
    const Loaded& state = State();
    assert(state.ok);
    return state.library;
}

}  // namespace host::movie
