#pragma once

// A program run as a child process by the benchmarks that measure whole
// runs: its CPU time (user and system, from the usage of the children
// around its wait), its wall time from the start to the wait's end and its
// peak memory.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

extern char** environ;

namespace benchprocess {

struct Usage {
    double cpu = 0;     // seconds
    double wall = 0;    // seconds
    long   peakKb = 0;  // the largest resident size of the children so far
};

inline double Seconds(const timeval& tv)
{
    return static_cast<double>(tv.tv_sec) + (static_cast<double>(tv.tv_usec) / 1e6);
}

// The process's own environment with the given entries ("NAME=value") in
// place of those of the same names.
inline std::vector<std::string> Environment(const std::vector<std::string>& replaced)
{
    std::vector<std::string> env(replaced);
    for (char** p = environ; *p != nullptr; ++p) {
        const std::string entry(*p);
        const bool        kept = std::none_of(replaced.begin(), replaced.end(), [&entry](const std::string& own) {
            const std::size_t name = own.find('=') + 1;
            return entry.compare(0, name, own, 0, name) == 0;
        });
        if (kept)
            env.push_back(entry);
    }
    return env;
}

// Runs the program (args[0], a path) with the environment, its output and
// errors to /dev/null, and waits for it; false unless it exits with 0.
inline bool Run(std::vector<std::string> args, std::vector<std::string> env, Usage& usage)
{
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (std::string& entry : env)
        envp.push_back(entry.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    rusage before{};
    (void)::getrusage(RUSAGE_CHILDREN, &before);
    const auto start = std::chrono::steady_clock::now();
    pid_t      pid = 0;
    const int  spawned = ::posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    int        status = 0;
    const bool waited = spawned == 0 && ::waitpid(pid, &status, 0) == pid;
    const auto end = std::chrono::steady_clock::now();
    rusage     after{};
    (void)::getrusage(RUSAGE_CHILDREN, &after);
    usage.cpu = Seconds(after.ru_utime) + Seconds(after.ru_stime) - Seconds(before.ru_utime) -
                Seconds(before.ru_stime);
    usage.wall = std::chrono::duration<double>(end - start).count();
    usage.peakKb = after.ru_maxrss;
    return waited && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace benchprocess
