#include "host/Host.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace host {

namespace {

struct Services {
    std::unique_ptr<Clock>           clock;
    std::unique_ptr<Dialogs>         dialogs;
    std::unique_ptr<StringResources> strings;
    std::unique_ptr<FileSystem>      files;
};

std::unique_ptr<Dialogs> DefaultDialogs()
{
    auto dialogs = std::make_unique<HeadlessDialogs>();
    dialogs->SetEcho(true);
    return dialogs;
}

Services& TheServices()
{
    static Services services{std::make_unique<RealClock>(), DefaultDialogs(),
                             std::make_unique<StringTable>(), std::make_unique<PosixFileSystem>()};
    return services;
}

bool DebuggerAttached()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("TracerPid:", 0) == 0)
            return std::strtol(line.c_str() + 10, nullptr, 10) != 0;
    }
    return false;
}

}  // namespace

Clock& GetClock() { return *TheServices().clock; }
Dialogs& GetDialogs() { return *TheServices().dialogs; }
StringResources& GetStringResources() { return *TheServices().strings; }
FileSystem& GetFileSystem() { return *TheServices().files; }

void InstallClock(std::unique_ptr<Clock> clock) { TheServices().clock = std::move(clock); }
void InstallDialogs(std::unique_ptr<Dialogs> dialogs) { TheServices().dialogs = std::move(dialogs); }
void InstallStringResources(std::unique_ptr<StringResources> strings)
{
    TheServices().strings = std::move(strings);
}

void InstallFileSystem(std::unique_ptr<FileSystem> files) { TheServices().files = std::move(files); }

void ResetServices()
{
    auto& services = TheServices();
    services.clock = std::make_unique<RealClock>();
    services.dialogs = DefaultDialogs();
    services.strings = std::make_unique<StringTable>();
    services.files = std::make_unique<PosixFileSystem>();
}

void DebugBreak()
{
    if (DebuggerAttached())
        std::raise(SIGTRAP);
}

void AbnormalTermination()
{
    std::fputs("\nabnormal program termination\n", stderr);
    std::abort();
}

}  // namespace host
