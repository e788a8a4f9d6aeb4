#include "host/Host.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "host/AudioGain.h"
#include "host/ConfigFile.h"

namespace host {

namespace {

struct Services {
    std::unique_ptr<Clock>             clock;
    std::unique_ptr<Dialogs>           dialogs;
    std::unique_ptr<StringResources>   strings;
    std::unique_ptr<FileSystem>        files;
    std::unique_ptr<Drives>            drives;    // made on first use
    std::unique_ptr<Registry>          registry;  // made on first use
    std::unique_ptr<ResourceLibraries> libraries;
    std::unique_ptr<Machine>           machine;
    std::unique_ptr<Launcher>          launcher;
    std::unique_ptr<Windowing>         windowing;
    std::unique_ptr<Timers>            timers;

    // The higher host layers' resets and counts of live objects, as they
    // registered them.
    std::vector<void (*)()>                                resets;
    std::vector<std::pair<std::string, std::size_t (*)()>> liveCounts;
};

std::unique_ptr<Dialogs> DefaultDialogs()
{
    auto dialogs = std::make_unique<HeadlessDialogs>();
    dialogs->SetEcho(true);
    return dialogs;
}

Services& TheServices()
{
    static Services services{std::make_unique<RealClock>(),
                             DefaultDialogs(),
                             std::make_unique<StringTable>(),
                             std::make_unique<PosixFileSystem>(),
                             nullptr,
                             nullptr,
                             std::make_unique<ResourceLibraries>(),
                             std::make_unique<ProcMachine>(),
                             std::make_unique<XdgLauncher>(),
                             std::make_unique<Windowing>(std::make_unique<HeadlessDisplay>()),
                             std::make_unique<Timers>(),
                             {},
                             {}};
    return services;
}

std::vector<void (*)()>& ServiceResets()
{
    return TheServices().resets;
}

std::vector<std::pair<std::string, std::size_t (*)()>>& LiveCounts()
{
    return TheServices().liveCounts;
}

bool DebuggerAttached()
{
    std::ifstream status("/proc/self/status");
    std::string   line;
    while (std::getline(status, line)) {
        if (line.rfind("TracerPid:", 0) == 0)
            return std::strtol(line.c_str() + 10, nullptr, 10) != 0;
    }
    return false;
}

}  // namespace

Clock&             GetClock() { return *TheServices().clock; }
Dialogs&           GetDialogs() { return *TheServices().dialogs; }
StringResources&   GetStringResources() { return *TheServices().strings; }
FileSystem&        GetFileSystem() { return *TheServices().files; }
ResourceLibraries& GetResourceLibraries() { return *TheServices().libraries; }
Machine&           GetMachine() { return *TheServices().machine; }
Launcher&          GetLauncher() { return *TheServices().launcher; }

Drives& GetDrives()
{
    auto& services = TheServices();
    if (!services.drives) {
        std::string problem;
        services.drives = std::make_unique<Drives>(Drives::Default(problem));
        if (!problem.empty())
            ReportConfigurationProblem(problem);
    }
    return *services.drives;
}

Registry& GetRegistry()
{
    auto& services = TheServices();
    if (!services.registry) {
        const std::filesystem::path config = UserConfigFolder();
        if (config.empty()) {
            services.registry = std::make_unique<MemoryRegistry>();
            return *services.registry;
        }
        auto                registry = std::make_unique<FileRegistry>(config / "registry");
        const FileRegistry& loaded = *registry;
        services.registry = std::move(registry);
        for (Hive hive : {Hive::CurrentUser, Hive::LocalMachine, Hive::ClassesRoot}) {
            if (!loaded.LoadError(hive).empty())
                ReportConfigurationProblem(loaded.LoadError(hive));
        }
    }
    return *services.registry;
}

void ReportConfigurationProblem(const std::string& text)
{
    std::fprintf(stderr, "skyloom: %s\n", text.c_str());
    GetDialogs().ShowMessageBox({text, "Skyloom", Box::OK | Box::ICONEXCLAMATION, 0});
}

Windowing& GetWindowing() { return *TheServices().windowing; }
Timers&    GetTimers() { return *TheServices().timers; }

void InstallClock(std::unique_ptr<Clock> clock) { TheServices().clock = std::move(clock); }
void InstallDialogs(std::unique_ptr<Dialogs> dialogs) { TheServices().dialogs = std::move(dialogs); }
void InstallStringResources(std::unique_ptr<StringResources> strings)
{
    TheServices().strings = std::move(strings);
}

void InstallFileSystem(std::unique_ptr<FileSystem> files) { TheServices().files = std::move(files); }
void InstallDrives(std::unique_ptr<Drives> drives) { TheServices().drives = std::move(drives); }
void InstallRegistry(std::unique_ptr<Registry> registry) { TheServices().registry = std::move(registry); }
void InstallResourceLibraries(std::unique_ptr<ResourceLibraries> libraries)
{
    TheServices().libraries = std::move(libraries);
}
void InstallMachine(std::unique_ptr<Machine> machine) { TheServices().machine = std::move(machine); }
void InstallLauncher(std::unique_ptr<Launcher> launcher) { TheServices().launcher = std::move(launcher); }

void InstallWindowing(std::unique_ptr<Windowing> windowing)
{
    // The old manager's windows close while it is still the one installed,
    // since their procedures reach the manager through here.
    auto& services = TheServices();
    if (services.windowing)
        services.windowing->DestroyAllWindows();
    services.windowing = std::move(windowing);
}

void InstallTimers(std::unique_ptr<Timers> timers) { TheServices().timers = std::move(timers); }

void ResetServices()
{
    auto& services = TheServices();
    services.clock = std::make_unique<RealClock>();
    services.dialogs = DefaultDialogs();
    services.strings = std::make_unique<StringTable>();
    services.files = std::make_unique<PosixFileSystem>();
    services.drives.reset();
    services.registry.reset();
    services.libraries = std::make_unique<ResourceLibraries>();
    services.machine = std::make_unique<ProcMachine>();
    services.launcher = std::make_unique<XdgLauncher>();
    InstallWindowing(std::make_unique<Windowing>(std::make_unique<HeadlessDisplay>()));
    services.timers = std::make_unique<Timers>();
    // A reset may make another layer's service, which registers itself.
    const std::vector<void (*)()> resets = ServiceResets();
    for (auto reset = resets.rbegin(); reset != resets.rend(); ++reset)
        (*reset)();
    ResetAudioOutputGain();
}

void RegisterServiceReset(void (*reset)())
{
    auto& resets = ServiceResets();
    if (std::find(resets.begin(), resets.end(), reset) == resets.end())
        resets.push_back(reset);
}

void RegisterLiveObjects(const char* kind, std::size_t (*count)())
{
    auto& counts = LiveCounts();
    if (std::none_of(counts.begin(), counts.end(), [kind](const auto& entry) { return entry.first == kind; }))
        counts.emplace_back(kind, count);
}

std::vector<LiveObjectCount> LiveObjects()
{
    std::vector<LiveObjectCount> live;
    for (const auto& [kind, count] : LiveCounts())
        live.push_back({kind, count()});
    return live;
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
