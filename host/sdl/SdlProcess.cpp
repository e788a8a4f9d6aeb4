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

std::atomic<bool> g_boxOpen{false};
struct sigaction  g_ownHandler {};
struct sigaction  g_sdlTerm {};
struct sigaction  g_sdlInt {};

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
    // A message box never reads SDL's close request: end as the signal
    // would have without a handler, leaving none of the run's own files.
    if (getpid() == g_owner)
        host::RemoveRunFiles();
    std::signal(signal, SIG_DFL);
    (void)std::raise(signal);
}

// In a child forked while a message box opens: it goes when this process
// goes, so that no box stays behind.
void OnForkChild()
{
    if (!g_boxOpen.load())
        return;
    (void)prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != g_owner)
        _exit(1);
}

void InstallTerminateHandlers()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    g_owner = getpid();
    g_ownHandler.sa_handler = OnTerminate;
    sigemptyset(&g_ownHandler.sa_mask);
    (void)sigaction(SIGTERM, &g_ownHandler, &g_sdlTerm);
    (void)sigaction(SIGINT, &g_ownHandler, &g_sdlInt);
    (void)pthread_atfork(nullptr, nullptr, OnForkChild);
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
        return m_inner->ChooseFile(request, path);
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

std::unique_ptr<Dialogs> InterruptibleDialogs(std::unique_ptr<Dialogs> inner)
{
    InstallTerminateHandlers();
    return std::make_unique<InterruptibleDialogsImpl>(std::move(inner));
}

}  // namespace host::sdl
