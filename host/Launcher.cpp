/*
 * Decides what may be opened and hands it to the desktop. CheckLaunchTarget turns a caller's text
 * into a web address or a host path, and Launch takes that string as it is without checking again,
 * so the check has to come first. XdgLauncher starts a process and waits a limited time for its
 * verdict, while RecordingLauncher just notes the target.
 */
#include "host/Launcher.h"

#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include "host/Drives.h"

extern char** environ;

namespace host {

namespace {

// Folds the case of the text but not of the prefix, so the prefix must be given in lower case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix)
{
    if (text.size() < prefix.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i])
            return false;
    }
    return true;
}

// Extensions of programs and scripts that a desktop would run, not show.
constexpr const char* kRunnable[] = {".exe", ".com", ".bat", ".cmd", ".pif", ".scr", ".msi", ".lnk",
                                     ".vbs", ".js", ".jar", ".sh", ".desktop", ".py", ".pl", ".appimage",
                                     ".run", ".bin", ".so", ".dll", ".reg", ".ps1", ".hta", ".wsf"};

// Milliseconds that Launch sleeps in total before it takes a still running opener for a success:
// 300 rounds of 10.
constexpr int kWaitMs = 3000;

}  // namespace

bool XdgLauncher::Launch(const std::string& target)
{
    // argv needs writable strings, so both arguments are local copies.
    std::string program = "xdg-open";
    std::string argument = target;
    char*       argv[] = {program.data(), argument.data(), nullptr};
    pid_t       pid = 0;
    if (::posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0)
        return false;
    // The opener normally hands the target on and ends at once; its exit
    // status tells whether a program took it. One that keeps running is
    // left to a waiting thread so that the caller never hangs.
    int status = 0;
    // The loop adds up its sleeps and not the clock, so the real wait can be somewhat longer.
    // waitpid gives 0 while the child runs, and an interrupted call is just tried again.
    for (int waited = 0; waited < kWaitMs; waited += 10) {
        const pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid)
            return WIFEXITED(status) && WEXITSTATUS(status) == 0;
        if (done < 0 && errno != EINTR)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // Somebody must still collect the child's exit status, or it would stay a zombie as long as
    // this process runs. The pid is captured by value because this call returns before the thread
    // is done.
    std::thread([pid] {
        int ignored = 0;
        while (::waitpid(pid, &ignored, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

bool RecordingLauncher::Launch(const std::string& target)
{
    launched.push_back(target);
    return answer;
}

bool CheckLaunchTarget(const Drives& drives, std::string_view pathOrUrl, std::string& target)
{
    target.clear();
    if (StartsWithNoCase(pathOrUrl, "http://") || StartsWithNoCase(pathOrUrl, "https://")) {
        const std::size_t scheme = pathOrUrl[4] == ':' ? 7 : 8;
        if (pathOrUrl.size() <= scheme)
            return false;
        for (char c : pathOrUrl) {
            auto u = static_cast<unsigned char>(c);
            if (u <= 0x20 || u == 0x7F)
                return false;
        }
        target = std::string(pathOrUrl);
        return true;
    }
    // A colon is accepted without a known scheme only when one stands second, as in "C:\a.txt";
    // "mailto:x" stops here.
    if (pathOrUrl.find(':') != std::string_view::npos && !(pathOrUrl.size() >= 2 && pathOrUrl[1] == ':'))
        return false;  // another scheme
    std::filesystem::path host;
    struct stat           st {};
    if (!drives.Resolve(pathOrUrl, host) || ::stat(host.c_str(), &st) != 0 || !S_ISREG(st.st_mode) ||
        (st.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH)))
        return false;
    // Lowered to match the list, so that ".EXE" is refused like ".exe".
    std::string extension = host.extension().string();
    for (auto& c : extension)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const char* runnable : kRunnable) {
        if (extension == runnable)
            return false;
    }
    target = host.string();
    return true;
}

}  // namespace host
