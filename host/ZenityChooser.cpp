#include "host/ZenityChooser.h"

#include <array>
#include <cctype>
#include <cerrno>
#include <string_view>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "host/Drives.h"
#include "host/Host.h"

extern char** environ;

namespace host {

namespace {

constexpr const char* kProgram = "zenity";
constexpr int         kCancelled = 1;          // zenity's exit code for Cancel or a closed window
constexpr int         kNotRun = 127;           // a child that could not run the program
constexpr std::size_t kMaxOutput = 64 * 1024;  // more than any path; the rest is read and dropped
constexpr std::size_t kMaxErrors = 16 * 1024;  // of its standard error, kept for the log
constexpr int         kPollMs = 200;           // how often a silent child is checked for its end

constexpr const char* kNoChooser = "No file chooser can be shown: zenity is not installed. Install it to save and load games.";

// What a run of zenity gave.
struct ChildResult {
    bool        started = false;   // the program ran
    bool        exited = false;    // it ended by itself, with status as its code
    int         status = 0;        // its exit code
    bool        overflow = false;  // it printed more than kMaxOutput
    std::string output;            // its standard output
    std::string errors;            // its standard error, up to kMaxErrors
};

// Waits for the child's end; false when it cannot be waited for.
bool Reap(pid_t pid, int& status, int options)
{
    for (;;) {
        const pid_t done = ::waitpid(pid, &status, options);
        if (done == pid)
            return true;
        if (done == 0 || errno != EINTR)
            return false;
    }
}

// Runs zenity with the arguments (no shell), its input empty, and collects
// its standard output and error until it ends, telling the watch. A helper
// it leaves behind may hold the pipes open, so the end of the child also
// ends the reading.
ChildResult RunZenity(const std::vector<std::string>& arguments, HelperWatch* watch)
{
    ChildResult result;
    int         out[2];
    int         err[2];
    if (::pipe2(out, O_CLOEXEC) != 0)
        return result;
    if (::pipe2(err, O_CLOEXEC) != 0) {
        ::close(out[0]);
        ::close(out[1]);
        return result;
    }
    std::vector<std::string> args{kProgram};
    args.insert(args.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    argv.reserve(args.size() + 1);
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    ::posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    ::posix_spawn_file_actions_adddup2(&actions, err[1], 2);
    pid_t     pid = 0;
    const int spawned = ::posix_spawnp(&pid, kProgram, &actions, nullptr, argv.data(), environ);
    ::posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    ::close(err[1]);
    if (spawned != 0) {
        ::close(out[0]);
        ::close(err[0]);
        return result;
    }
    if (watch != nullptr)
        watch->Started(pid);

    int                    status = 0;
    bool                   reaped = false;
    std::array<char, 4096> buffer;
    // Its output, its errors and the watch's descriptor.
    std::array<pollfd, 3> ready{pollfd{out[0], POLLIN, 0}, pollfd{err[0], POLLIN, 0},
                                pollfd{watch != nullptr ? watch->Descriptor() : -1, POLLIN, 0}};
    while (ready[0].fd >= 0 || ready[1].fd >= 0) {
        const int polled = ::poll(ready.data(), ready.size(), reaped ? 0 : kPollMs);
        if (watch != nullptr)
            watch->Turn();
        if (polled < 0 && errno == EINTR)
            continue;
        if (polled < 0)
            break;
        if (ready[0].revents == 0 && ready[1].revents == 0) {
            if (reaped)
                break;  // ended, and nothing more is waiting
            reaped = Reap(pid, status, WNOHANG);
            continue;
        }
        for (std::size_t i = 0; i < 2; ++i) {
            if (ready[i].fd < 0 || ready[i].revents == 0)
                continue;
            const ssize_t got = ::read(ready[i].fd, buffer.data(), buffer.size());
            if (got < 0 && (errno == EINTR || errno == EAGAIN))
                continue;
            if (got <= 0) {
                ready[i].fd = -1;  // poll passes over it from now on
                continue;
            }
            const auto   size = static_cast<std::size_t>(got);
            std::string& kept = i == 0 ? result.output : result.errors;
            if (kept.size() + size <= (i == 0 ? kMaxOutput : kMaxErrors))
                kept.append(buffer.data(), size);
            else if (i == 0)
                result.overflow = true;
        }
    }
    ::close(out[0]);
    ::close(err[0]);
    if (!reaped)
        reaped = Reap(pid, status, 0);
    if (watch != nullptr)
        watch->Ended();
    result.exited = reaped && WIFEXITED(status);
    result.status = result.exited ? WEXITSTATUS(status) : -1;
    result.started = !(result.exited && result.status == kNotRun && result.output.empty());
    return result;
}

// What zenity said on its standard error, line by line, to the log.
void LogErrors(const ChildResult& run)
{
    std::size_t start = 0;
    while (start < run.errors.size()) {
        std::size_t end = run.errors.find('\n', start);
        if (end == std::string::npos)
            end = run.errors.size();
        if (end > start)
            LogProblem("zenity: " + run.errors.substr(start, end - start));
        start = end + 1;
    }
}

// A glob with each letter as a class of both cases ("*.sl" -> "*.[sS][lL]"),
// since the chooser's patterns heed case and the system's do not. One that
// holds a class already is kept as it is.
std::string AnyCase(std::string_view glob)
{
    if (glob.find('[') != std::string_view::npos)
        return std::string(glob);
    std::string out;
    for (char c : glob) {
        const auto u = static_cast<unsigned char>(c);
        if (std::isalpha(u) == 0) {
            out += c;
            continue;
        }
        out += '[';
        out += static_cast<char>(std::tolower(u));
        out += static_cast<char>(std::toupper(u));
        out += ']';
    }
    return out;
}

// One "--file-filter" argument for a pattern entry ("*.N;*.n"), named by the
// entry; empty when no pattern of it can be passed ('|' splits the name from
// the patterns and blanks split the patterns).
std::string FilterArgument(std::string_view entry)
{
    if (entry.find('|') != std::string_view::npos)
        return {};
    std::vector<std::string> globs;
    for (std::string_view rest = entry; !rest.empty();) {
        const std::size_t end = rest.find(';');
        std::string_view  piece = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        while (!piece.empty() && piece.front() == ' ')
            piece.remove_prefix(1);
        while (!piece.empty() && piece.back() == ' ')
            piece.remove_suffix(1);
        bool usable = !piece.empty();
        for (char c : piece)
            usable = usable && std::isspace(static_cast<unsigned char>(c)) == 0;
        if (!usable)
            continue;
        // "*.*" is every file here, also one without a dot.
        std::string glob = piece == "*.*" ? std::string("*") : AnyCase(piece);
        bool        known = false;
        for (const std::string& g : globs)
            known = known || g == glob;
        if (!known)
            globs.push_back(std::move(glob));
    }
    if (globs.empty())
        return {};
    std::string argument = "--file-filter=" + std::string(entry) + " |";
    for (const std::string& glob : globs)
        argument += " " + glob;
    return argument;
}

// Tells the player something about the chooser, and where the saves are.
void Tell(Dialogs& messages, const FileDialogRequest& request, const std::string& text, const std::string& savesFolder)
{
    MessageBoxRequest box;
    box.text = text + "\n\nSaved games are kept in this folder:\n" + savesFolder;
    box.caption = request.title;
    box.style = Box::OK | Box::ICONEXCLAMATION;
    (void)messages.ShowMessageBox(box);
}

}  // namespace

std::vector<std::string> ZenityChooser::Arguments(const FileDialogRequest& request, const std::filesystem::path& hostFolder,
                                                  bool confirmOverwrite)
{
    std::vector<std::string> args{"--file-selection"};
    if (request.save) {
        args.emplace_back("--save");
        if (confirmOverwrite)
            args.emplace_back("--confirm-overwrite");
    }
    if (!request.title.empty())
        args.push_back("--title=" + request.title);
    if (!hostFolder.empty()) {
        // A name ending in '/' opens the folder without choosing a file in it.
        std::string folder = hostFolder.string();
        if (folder.back() != '/')
            folder += '/';
        args.push_back("--filename=" + folder);
    }
    for (const std::string& entry : request.patterns) {
        if (std::string filter = FilterArgument(entry); !filter.empty())
            args.push_back(std::move(filter));
    }
    return args;
}

bool ZenityChooser::Choose(const FileDialogRequest& request, const Drives& drives, Dialogs& messages, std::string& path)
{
    path.clear();
    std::filesystem::path hostFolder;
    std::error_code       ec;
    if (request.folder.empty() || !drives.Resolve(request.folder, hostFolder))
        hostFolder.clear();
    else
        hostFolder = std::filesystem::absolute(hostFolder, ec);
    if (ec)
        hostFolder.clear();
    const std::string savesFolder = hostFolder.empty() ? request.folder : hostFolder.string();

    bool confirmOverwrite = m_confirmOverwrite.value_or(false);
    if (request.save && !m_confirmOverwrite) {
        const ChildResult help = RunZenity({"--help-file-selection"}, m_watch);
        if (!help.started) {
            Tell(messages, request, kNoChooser, savesFolder);
            return false;
        }
        confirmOverwrite = help.output.find("--confirm-overwrite") != std::string::npos;
        // A help that failed (no display at that moment) is asked again next time.
        if (help.exited && help.status == 0)
            m_confirmOverwrite = confirmOverwrite;
    }
    const ChildResult run = RunZenity(Arguments(request, hostFolder, request.save && confirmOverwrite), m_watch);
    if (!run.started) {
        Tell(messages, request, kNoChooser, savesFolder);
        return false;
    }
    if (run.exited && run.status == kCancelled)
        return false;
    std::string chosen = run.output;
    if (!chosen.empty() && chosen.back() == '\n')
        chosen.pop_back();
    std::filesystem::path file(chosen);
    if (!run.exited || run.status != 0 || run.overflow || chosen.empty() ||
        chosen.find_first_of(std::string_view("\n\0", 2)) != std::string::npos || !file.is_absolute()) {
        LogErrors(run);
        Tell(messages, request, "The file chooser (zenity) failed.", savesFolder);
        return false;
    }
    if (request.save && !request.defaultExtension.empty() && !file.filename().has_extension()) {
        // The chooser asked about replacing the name as typed, not this one.
        file += "." + request.defaultExtension;
        if (std::filesystem::exists(file, ec)) {
            MessageBoxRequest box;
            box.text = file.filename().string() + " already exists.\nDo you want to replace it?";
            box.caption = request.title;
            box.style = Box::YESNO | Box::ICONEXCLAMATION | Box::DEFBUTTON2;
            if (messages.ShowMessageBox(box) != Box::IDYES)
                return false;
        }
    }
    if (!drives.ToDrivePath(file, path)) {
        path.clear();
        Tell(messages, request, file.string() + " lies outside the folders this game can use.", savesFolder);
        return false;
    }
    return true;
}

}  // namespace host
