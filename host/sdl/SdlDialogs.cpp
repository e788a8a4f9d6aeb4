// Message boxes and the file chooser of a run in a window. While one is up
// the program waits for its answer, but its window does not: this thread
// goes on taking the display's events, so that the window is repainted
// after an expose or a resize and the window system's pings are answered.
// The box itself is shown by SDL from a thread of its own (SDL forks a
// child process there that shows it); the chooser is a child process.

#include <algorithm>
#include <array>
#include <cerrno>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include "host/Host.h"
#include "host/ZenityChooser.h"
#include "host/sdl/SdlLibrary.h"
#include "host/sdl/SdlProcess.h"
#include "host/sdl/SdlServices.h"
#include "host/sdl/SdlThread.h"
#include "host/sdl/SdlX11.h"

namespace host::sdl {

namespace {

// A box's text is wrapped to about three quarters of the desktop's width;
// the boxes' font takes about this many pixels a character, and a box
// takes this much more than its text.
constexpr int         kCharacterPixels = 9;
constexpr int         kBoxMargins = 50;
constexpr std::size_t kMinColumns = 30;
constexpr std::size_t kMaxColumns = 100;
// While a box is up: how often the box is looked for to give it the
// focus, and how long the display is waited for at most otherwise.
constexpr int kFocusMs = 15;
constexpr int kIdleMs = 250;

std::size_t BoxColumns()
{
    int width = 0;
    int height = 0;
    if (!GetDesktopSize(width, height))
        return kMaxColumns;
    const int columns = (width * 3 / 4 - kBoxMargins) / kCharacterPixels;
    return std::clamp(static_cast<std::size_t>(std::max(columns, 0)), kMinColumns, kMaxColumns);
}

// The SDL window of a window of the program; null when none has one.
SDL_Window* AnyWindow()
{
    Windowing& windowing = GetWindowing();
    for (const HWND hwnd : windowing.Windows()) {
        if (auto* window = reinterpret_cast<SDL_Window*>(windowing.GetDisplay().NativeHandle(hwnd)); window != nullptr)
            return window;
    }
    return nullptr;
}

// The display's events while a box or the chooser has the input. An
// exposed or resized window shows its last picture again. Input meant for
// the game is dropped, as a modal box's owner takes none, but a key's
// release is kept, so that no key stays down; the window's other events
// are kept too. What is kept is handed on when the box has gone.
class ModalPump final : public HelperWatch {
public:
    void Started(pid_t pid) override { SetModalHelper(pid); }
    int  Descriptor() override { return DisplayDescriptor(AnyWindow()); }
    void Ended() override
    {
        SetModalHelper(0);
        HandOn();
    }

    void Turn() override
    {
        if (LoadedSdl() == nullptr)
            return;  // no display: nothing to keep alive
        SDL_Event event;
        while (Sdl().PollEvent(&event) != 0)
            Take(event);
    }

    void HandOn()
    {
        for (SDL_Event& event : m_kept)
            (void)Sdl().PushEvent(&event);
        m_kept.clear();
    }

private:
    void Take(SDL_Event& event)
    {
        switch (event.type) {
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                Repaint(event.window.windowID);
            else if (event.window.event != SDL_WINDOWEVENT_CLOSE)
                m_kept.push_back(event);
            break;
        case SDL_KEYUP: m_kept.push_back(event); break;
        case SDL_DROPFILE:
        case SDL_DROPTEXT: Sdl().free(event.drop.file); break;
        case SDL_QUIT:
        case SDL_KEYDOWN:
        case SDL_TEXTEDITING:
        case SDL_TEXTINPUT:
        case SDL_MOUSEMOTION:
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEWHEEL:
        case SDL_DROPBEGIN:
        case SDL_DROPCOMPLETE: break;
        default: m_kept.push_back(event); break;
        }
    }

    static void Repaint(Uint32 windowId)
    {
        Windowing& windowing = GetWindowing();
        for (const HWND hwnd : windowing.Windows()) {
            auto* window = reinterpret_cast<SDL_Window*>(windowing.GetDisplay().NativeHandle(hwnd));
            if (window != nullptr && Sdl().GetWindowID(window) == windowId)
                windowing.GetDisplay().Repaint(hwnd);
        }
    }

    std::vector<SDL_Event> m_kept;
};

class SdlDialogs final : public Dialogs {
public:
    int ShowMessageBox(const MessageBoxRequest& request) override
    {
        if (LoadSdl() == nullptr)
            return Box::FAILED;
        struct Button {
            int         id;
            const char* text;
        };
        std::vector<Button> buttons;
        switch (request.style & Box::BUTTONS_MASK) {
        case Box::OKCANCEL: buttons = {{Box::IDOK, "OK"}, {Box::IDCANCEL, "Cancel"}}; break;
        case Box::ABORTRETRYIGNORE: buttons = {{Box::IDABORT, "Abort"}, {Box::IDRETRY, "Retry"}, {Box::IDIGNORE, "Ignore"}}; break;
        case Box::YESNOCANCEL: buttons = {{Box::IDYES, "Yes"}, {Box::IDNO, "No"}, {Box::IDCANCEL, "Cancel"}}; break;
        case Box::YESNO: buttons = {{Box::IDYES, "Yes"}, {Box::IDNO, "No"}}; break;
        case Box::RETRYCANCEL: buttons = {{Box::IDRETRY, "Retry"}, {Box::IDCANCEL, "Cancel"}}; break;
        default: buttons = {{Box::IDOK, "OK"}}; break;
        }
        const std::size_t                     defaultIndex = (request.style & Box::DEFBUTTON2) && buttons.size() > 1 ? 1 : 0;
        std::vector<SDL_MessageBoxButtonData> data;
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            Uint32 flags = 0;
            if (i == defaultIndex)
                flags |= SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;
            if (buttons[i].id == Box::IDCANCEL || (buttons.size() == 1))
                flags |= SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
            data.push_back({flags, buttons[i].id, buttons[i].text});
        }
        Uint32              icon = SDL_MESSAGEBOX_INFORMATION;
        const std::uint32_t iconBits = request.style & 0xF0;
        if (iconBits == Box::ICONSTOP)
            icon = SDL_MESSAGEBOX_ERROR;
        else if (iconBits == Box::ICONEXCLAMATION)
            icon = SDL_MESSAGEBOX_WARNING;
        // The box is as wide as its longest line: long lines are broken to
        // fit the desktop.
        const std::string  text = WrapBoxText(request.text, BoxColumns());
        SDL_Window*        owner = reinterpret_cast<SDL_Window*>(GetWindowing().GetDisplay().NativeHandle(request.owner));
        SDL_MessageBoxData box{icon, owner, request.caption.c_str(), text.c_str(), static_cast<int>(data.size()), data.data(), nullptr};
        int                answer = 0;
        if (ShowBesideTheWindow(box, answer) != 0 || answer <= 0)
            return Box::FAILED;
        return answer;
    }

    bool ChooseFile(const FileDialogRequest& request, std::string& path) override
    {
        return m_chooser.Choose(request, GetDrives(), *this, path);
    }

private:
    // Shows the box from a thread of its own and answers what SDL answers.
    // While SDL makes the box ready this thread waits without touching the
    // display; from the moment the box's process is forked until it ends,
    // it keeps the window alive and, where nothing else does, gives the
    // box the keyboard focus. (Where SDL shows the box without a process
    // of its own, this thread only waits, as the box's caller would.)
    int ShowBesideTheWindow(const SDL_MessageBoxData& box, int& answer)
    {
        int watch[2];
        if (::pipe2(watch, O_CLOEXEC) != 0)
            return Sdl().ShowMessageBox(&box, &answer);
        int shown = -1;
        WatchBoxFork(watch[1]);
        SdlThread showing;
        if (!showing.Start("skyloom-box", [&box, &answer, &shown] {
                shown = Sdl().ShowMessageBox(&box, &answer);
                StopWatchingBoxFork();
            })) {
            // No thread to spare: the box is shown here, the window waiting.
            StopWatchingBoxFork();
            ::close(watch[0]);
            return Sdl().ShowMessageBox(&box, &answer);
        }
        pid_t   child = 0;
        ssize_t got = 0;
        do {
            got = ::read(watch[0], &child, sizeof child);
        } while (got < 0 && errno == EINTR);
        if (got == static_cast<ssize_t>(sizeof child)) {
            SetModalHelper(child);
            BoxFocus focus(box.window != nullptr ? box.window : AnyWindow(), box.window != nullptr, box.title);
            // The box's end, and the display's events.
            std::array<pollfd, 2> ready{pollfd{watch[0], POLLIN, 0}, pollfd{m_pump.Descriptor(), POLLIN, 0}};
            for (;;) {
                const int polled = ::poll(ready.data(), ready.size(), focus.Done() ? kIdleMs : kFocusMs);
                if (ready[0].revents != 0 || (polled < 0 && errno != EINTR))
                    break;  // the box's process has gone
                // Xlib may read events while the focus is looked at: the
                // pump comes after it, and takes them all.
                focus.Turn();
                m_pump.Turn();
            }
            SetModalHelper(0);
            showing.Join();
        } else {
            showing.Join();
        }
        ::close(watch[0]);
        m_pump.HandOn();
        return shown;
    }

    ModalPump     m_pump;
    ZenityChooser m_chooser{&m_pump};
};

}  // namespace

std::unique_ptr<Dialogs> OpenDialogs()
{
    return std::make_unique<SdlDialogs>();
}

}  // namespace host::sdl
