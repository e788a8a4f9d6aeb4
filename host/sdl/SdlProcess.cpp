#include "host/sdl/SdlProcess.h"

#include <atomic>
#include <csignal>
#include <cstdio>

#include <dlfcn.h>
#include <pthread.h>
#include <sys/prctl.h>
#include <unistd.h>

#include "host/RunFiles.h"
#include "host/sdl/SdlLibrary.h"

namespace host::sdl {

namespace {

// Xlib's handler of a broken connection, taken from the Xlib SDL loaded so
// that the program needs no X headers or library of its own.
using IoErrorHandler = int (*)(void* display);
using SetIoErrorHandler = IoErrorHandler (*)(IoErrorHandler handler);

// The process that installed the handlers; a child forked from it (SDL
// shows its message boxes from one) ends silently.
pid_t g_owner = 0;
// The line said when the display is lost, kept from before it is needed.
std::string g_lostLine;

std::atomic<bool>  g_boxOpen{false};
std::atomic<pid_t> g_helper{0};      // the process showing the open box or chooser
std::atomic<int>   g_forkWatch{-1};  // see WatchBoxFork
struct sigaction   g_ownHandler {};
struct sigaction   g_sdlTerm {};
struct sigaction   g_sdlInt {};

int OnDisplayLost(void* /*display*/)
{
    if (getpid() == g_owner) {
        std::fflush(nullptr);
        (void)!write(STDERR_FILENO, g_lostLine.data(), g_lostLine.size());
        host::RemoveRunFiles();
    }
    // Exit handlers and destructors would talk to the lost server again.
    _exit(1);
}

void OnTerminate(int signal)
{
    const struct sigaction& next = signal == SIGTERM ? g_sdlTerm : g_sdlInt;
    if (!g_boxOpen.load() && (next.sa_flags & SA_SIGINFO) == 0 && next.sa_handler != SIG_DFL &&
        next.sa_handler != SIG_IGN) {
        // SDL's handler puts itself back in place; this one stays first.
        next.sa_handler(signal);
        (void)sigaction(signal, &g_ownHandler, nullptr);
        return;
    }
    // A box or chooser never reads SDL's close request: its process goes,
    // and the program ends as the signal would have without a handler,
    // leaving none of the run's own files.
    if (const pid_t helper = g_helper.load(); helper > 0)
        (void)kill(helper, SIGTERM);
    if (getpid() == g_owner)
        host::RemoveRunFiles();
    std::signal(signal, SIG_DFL);
    (void)std::raise(signal);
}

// In the process, once a box's child is forked: the child holds the
// watch open, the process does not.
void OnForkParent()
{
    if (const int watch = g_forkWatch.exchange(-1); watch >= 0)
        (void)close(watch);
}

// In a child forked while a message box opens: it goes when this process
// goes, so that no box stays behind, and says that it is up.
void OnForkChild()
{
    const int watch = g_forkWatch.load();
    if (!g_boxOpen.load() && watch < 0)
        return;
    (void)prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != g_owner)
        _exit(1);
    if (watch >= 0) {
        const pid_t self = getpid();
        (void)!write(watch, &self, sizeof self);
    }
}

void RegisterForkHandlers()
{
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    g_owner = getpid();
    (void)pthread_atfork(nullptr, OnForkParent, OnForkChild);
}

void InstallTerminateHandlers()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    RegisterForkHandlers();
    g_ownHandler.sa_handler = OnTerminate;
    sigemptyset(&g_ownHandler.sa_mask);
    for (const int signal : {SIGTERM, SIGINT}) {
        // A signal ignored since the start (SIGINT of a background job)
        // stays ignored.
        struct sigaction current {};
        if (sigaction(signal, nullptr, &current) != 0 || ((current.sa_flags & SA_SIGINFO) == 0 && current.sa_handler == SIG_IGN))
            continue;
        (void)sigaction(signal, &g_ownHandler, signal == SIGTERM ? &g_sdlTerm : &g_sdlInt);
    }
}

class InterruptibleDialogsImpl final : public Dialogs {
public:
    explicit InterruptibleDialogsImpl(std::unique_ptr<Dialogs> inner) : m_inner(std::move(inner)) {}

    int ShowMessageBox(const MessageBoxRequest& request) override
    {
        g_boxOpen.store(true);
        const int answer = m_inner->ShowMessageBox(request);
        g_boxOpen.store(false);
        return answer;
    }

    bool ChooseFile(const FileDialogRequest& request, std::string& path) override
    {
        g_boxOpen.store(true);
        const bool chosen = m_inner->ChooseFile(request, path);
        g_boxOpen.store(false);
        return chosen;
    }

private:
    std::unique_ptr<Dialogs> m_inner;
};

}  // namespace

std::string VideoDriverName()
{
    const SdlLibrary* sdl = LoadedSdl();
    const char*       name = sdl != nullptr ? sdl->GetCurrentVideoDriver() : nullptr;
    return name != nullptr ? name : "";
}

bool ShowsWindows()
{
    const std::string name = VideoDriverName();
    return !name.empty() && name != "offscreen" && name != "dummy";
}

void EndWithTheDisplay(const std::string& line)
{
    g_owner = getpid();
    g_lostLine = line + "\n";
    if (VideoDriverName() != "x11")
        return;
    void* xlib = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
    if (xlib == nullptr)
        return;
    auto set = reinterpret_cast<SetIoErrorHandler>(dlsym(xlib, "XSetIOErrorHandler"));
    if (set != nullptr)
        (void)set(OnDisplayLost);
    // The library stays loaded: SDL holds it too.
    dlclose(xlib);
}

void WatchBoxFork(int writeFd)
{
    RegisterForkHandlers();
    g_forkWatch.store(writeFd);
}

void StopWatchingBoxFork()
{
    OnForkParent();
}

namespace {

// ALSA's error handler type, without its header.
using SoundErrorHandler = void (*)(const char* file, int line, const char* function, int error, const char* format, ...);
using SetSoundErrorHandler = int (*)(SoundErrorHandler handler);

void SayNothing(const char* /*file*/, int /*line*/, const char* /*function*/, int /*error*/, const char* /*format*/, ...) {}

}  // namespace

void QuietSoundLibrary()
{
    void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_NOLOAD);
    if (alsa == nullptr)
        return;
    if (auto set = reinterpret_cast<SetSoundErrorHandler>(dlsym(alsa, "snd_lib_error_set_handler")); set != nullptr)
        (void)set(SayNothing);
    // The library stays loaded: SDL holds it.
    dlclose(alsa);
}

void SetModalHelper(pid_t pid)
{
    g_helper.store(pid);
}

std::unique_ptr<Dialogs> InterruptibleDialogs(std::unique_ptr<Dialogs> inner)
{
    InstallTerminateHandlers();
    return std::make_unique<InterruptibleDialogsImpl>(std::move(inner));
}

}  // namespace host::sdl
