/*
 * Starts child processes with posix_spawnp, tracks their end with waitpid, and reads /proc to find
 * their children. BackgroundRun and PrivateXServer both start through Spawn, and a pid of -1
 * stands for a start that failed. In BackgroundRun an empty m_status means the child has not been
 * reaped yet; waiting fills it once, and later waits, signals and the destructor check it first.
 * PrivateXServer also holds a lock file from before its server starts until after it is reaped.
 */
#include "tests/program/BackgroundRun.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/file.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <thread>

#include "tests/support/TestSupport.h"

extern char** environ;

namespace programtest {

namespace fs = std::filesystem;

namespace {

// Spawns argv with the environment changed by the variables; the extra
// descriptor, when given, stays open in the child as the same number.
pid_t Spawn(const std::vector<std::string>& argv, const std::map<std::string, std::string>& variables,
            const fs::path& out, const fs::path& err, int keepFd)
{
    // Merging through a map lets a given variable replace the inherited one instead of appearing
    // twice.
    std::map<std::string, std::string> environment;
    for (char** p = environ; *p != nullptr; ++p) {
        const std::string entry(*p);
        const std::size_t equals = entry.find('=');
        if (equals != std::string::npos)
            environment[entry.substr(0, equals)] = entry.substr(equals + 1);
    }
    for (const auto& [name, value] : variables)
        environment[name] = value;
    std::vector<std::string> envp;
    for (const auto& [name, value] : environment)
        envp.push_back(name + "=" + value);
    // The pointer arrays point into args and envp, so both vectors must be complete before data()
    // is taken and must outlive the spawn call.
    std::vector<std::string> args = argv;
    std::vector<char*>       argvPointers;
    for (std::string& arg : args)
        argvPointers.push_back(arg.data());
    argvPointers.push_back(nullptr);
    std::vector<char*> envPointers;
    for (std::string& entry : envp)
        envPointers.push_back(entry.data());
    envPointers.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (keepFd >= 0)
        posix_spawn_file_actions_adddup2(&actions, keepFd, keepFd);
    pid_t     pid = -1;
    const int spawned = posix_spawnp(&pid, argvPointers[0], &actions, nullptr, argvPointers.data(), envPointers.data());
    posix_spawn_file_actions_destroy(&actions);
    return spawned == 0 ? pid : -1;
}

}  // namespace

BackgroundRun::BackgroundRun(const fs::path& folder, const std::vector<std::string>& argv,
                             const std::map<std::string, std::string>& variables)
    : m_err(folder / "stderr.txt")
{
    m_pid = Spawn(argv, variables, folder / "stdout.txt", m_err, -1);
}

BackgroundRun::~BackgroundRun()
{
    // Once a status is recorded the pid has been reaped and the system may reuse it, so killing it
    // then could hit an unrelated process.
    if (m_pid > 0 && !m_status) {
        kill(m_pid, SIGKILL);
        int status = 0;
        (void)waitpid(m_pid, &status, 0);
    }
}

std::optional<int> BackgroundRun::WaitFor(int milliseconds)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (m_pid > 0 && !m_status) {
        int status = 0;
        // With WNOHANG, waitpid gives 0 while the child runs. It comes before the deadline check,
        // so WaitFor(0) still polls once.
        if (waitpid(m_pid, &status, WNOHANG) == m_pid) {
            m_status = status;
            break;
        }
        if (std::chrono::steady_clock::now() >= end)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return m_status;
}

std::optional<int> BackgroundRun::Wait()
{
    int status = 0;
    if (m_pid > 0 && !m_status && waitpid(m_pid, &status, 0) == m_pid)
        m_status = status;
    return m_status;
}

void BackgroundRun::Signal(int signal) const
{
    if (m_pid > 0 && !m_status)
        kill(m_pid, signal);
}

std::string BackgroundRun::Err() const
{
    return testsupport::ReadFileBytes(m_err);
}

std::vector<pid_t> ChildrenOf(pid_t pid)
{
    std::vector<pid_t> children;
    std::error_code    ec;
    for (const fs::directory_entry& entry : fs::directory_iterator("/proc", ec)) {
        const std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos)
            continue;
        std::ifstream stat(entry.path() / "stat");
        std::string   line;
        // A process can vanish between the listing and this read; it is then skipped.
        if (!std::getline(stat, line))
            continue;
        // pid (command) state ppid ...: the command may hold spaces.
        const std::size_t close = line.rfind(')');
        if (close == std::string::npos)
            continue;
        char state = 0;
        long parent = 0;
        // For "42 (my app) S 17 ..." the scan starts after the last ')', giving state S and parent
        // 17. Zombies (Z) are left out, since they have ended and only wait to be reaped.
        if (std::sscanf(line.c_str() + close + 1, " %c %ld", &state, &parent) == 2 && parent == pid && state != 'Z')
            children.push_back(static_cast<pid_t>(std::stol(name)));
    }
    return children;
}

std::vector<pid_t> LastingChildrenOf(BackgroundRun& run, int milliseconds)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    // WaitFor(0) also reaps the run if it has ended. The deadline is checked only between rounds,
    // so a round can overrun it by about half a second.
    while (std::chrono::steady_clock::now() < end && !run.WaitFor(0)) {
        std::vector<pid_t> seen = ChildrenOf(run.Pid());
        if (seen.empty()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            continue;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        const std::vector<pid_t> now = ChildrenOf(run.Pid());
        std::vector<pid_t>       lasting;
        // Only pids in both looks count: seen {10, 11} and now {11, 12} give {11}.
        for (pid_t pid : seen) {
            if (std::find(now.begin(), now.end(), pid) != now.end())
                lasting.push_back(pid);
        }
        if (!lasting.empty())
            return lasting;
    }
    return {};
}

PrivateXServer::PrivateXServer(const fs::path& folder)
{
    std::error_code ec;
    const fs::path  turn = fs::temp_directory_path(ec) / "skyloom-tests-xserver.lock";
    // The flock belongs to this open descriptor; close-on-exec keeps the spawned server from
    // inheriting it and holding the lock after it is closed here.
    m_turn = ::open(turn.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (m_turn >= 0)
        (void)::flock(m_turn, LOCK_EX);
    int fds[2];
    if (pipe(fds) != 0)
        return;
    // Xvfb picks a free display and writes its number to the descriptor.
    const pid_t pid = Spawn({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", "1024x768x24", "-nolisten", "tcp"},
                            {}, folder / "xvfb-out.txt", folder / "xvfb-err.txt", fds[1]);
    // With the parent's write end closed, a server that dies early gives end of file on the read
    // instead of a full ten-second wait.
    close(fds[1]);
    m_pid = pid;
    if (pid > 0) {
        std::string number;
        pollfd      wait{fds[0], POLLIN, 0};
        char        c = 0;
        // Reads one byte at a time up to the newline, so "7\n" gives the display ":7".
        while (poll(&wait, 1, 10000) == 1 && read(fds[0], &c, 1) == 1 && c != '\n')
            number += c;
        if (!number.empty())
            m_display = ":" + number;
    }
    close(fds[0]);
}

PrivateXServer::~PrivateXServer()
{
    // The server is killed and reaped before the lock is released, so the next holder starts with
    // this one gone.
    Kill();
    if (m_turn >= 0)
        ::close(m_turn);
}

void PrivateXServer::Kill()
{
    if (m_pid > 0) {
        kill(m_pid, SIGKILL);
        int status = 0;
        (void)waitpid(m_pid, &status, 0);
        // Makes a second Kill, such as the destructor's, do nothing.
        m_pid = -1;
    }
}

}  // namespace programtest
