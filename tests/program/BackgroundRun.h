#pragma once

#include <sys/types.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace programtest {

// A process started in the background with the environment changed by the
// variables given, its output and errors caught in files of the folder;
// killed (SIGKILL) and reaped when the object goes if it still runs.
class BackgroundRun {
public:
    BackgroundRun(const std::filesystem::path& folder, const std::vector<std::string>& argv,
                  const std::map<std::string, std::string>& variables = {});
    ~BackgroundRun();
    BackgroundRun(const BackgroundRun&) = delete;
    BackgroundRun& operator=(const BackgroundRun&) = delete;

    bool  Started() const { return m_pid > 0; }
    pid_t Pid() const { return m_pid; }
    // The wait status once the process ended within the time; empty while
    // it runs.
    std::optional<int> WaitFor(int milliseconds);
    std::optional<int> Wait();  // until it ends; empty when it cannot be waited for
    void               Signal(int signal) const;
    std::string        Err() const;

private:
    pid_t                 m_pid = -1;
    std::optional<int>    m_status;
    std::filesystem::path m_err;
};

// The processes whose parent is the process; empty when it has none.
std::vector<pid_t> ChildrenOf(pid_t pid);

// The run's children that last (still there a moment after they are first
// seen, as a message box's process is, unlike a short-lived helper); empty
// when none came up within the time or the run ended.
std::vector<pid_t> LastingChildrenOf(BackgroundRun& run, int milliseconds);

// An X server of its own for a test: Xvfb on a free display number, ended
// when the object goes. Started() is false when Xvfb is not installed or
// did not start.
// Test servers start and die one at a time across the test processes: a
// server killed while another picks its display number can hand the same
// number to two of them.
class PrivateXServer {
public:
    explicit PrivateXServer(const std::filesystem::path& folder);
    ~PrivateXServer();
    PrivateXServer(const PrivateXServer&) = delete;
    PrivateXServer& operator=(const PrivateXServer&) = delete;

    bool               Started() const { return !m_display.empty(); }
    const std::string& Display() const { return m_display; }  // ":NN"
    // Ends the server at once, as a crash or a lost connection would.
    void Kill();

private:
    int         m_turn = -1;  // held while the server lives: one test's server at a time
    pid_t       m_pid = -1;
    std::string m_display;
};

}  // namespace programtest
