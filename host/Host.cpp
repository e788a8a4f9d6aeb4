/*
 * Holds the process's one set of platform services, which the rest of the program reaches through
 * getters. GetCoreServices builds the set on first use, the Install functions swap single
 * services, and ResetServices puts the defaults back. Drives and the registry may be null between
 * uses; their getters then make them and report configuration problems through the dialogs. Other
 * layers join in by registering reset functions and object counters, kept in the same set and not
 * cleared by a reset.
 */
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
#include "host/CoreServices.h"
#include "host/LiveObjects.h"

namespace host {

namespace {

std::unique_ptr<Dialogs> DefaultDialogs()
{
    auto dialogs = std::make_unique<HeadlessDialogs>();
    dialogs->SetEcho(true);
    return dialogs;
}

}  // namespace

CoreServices& GetCoreServices()
{
    // A local static is built at the first call, so it is ready even for globals of other files
    // that ask during startup. None of these constructors may call GetCoreServices, since
    // re-entering the initialization of a static is undefined. The values go by position, and the
    // two nulls leave the drives and registry to be made on demand.
    static CoreServices services{std::make_unique<RealClock>(),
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

namespace {

std::vector<void (*)()>& ServiceResets()
{
    return GetCoreServices().resets;
}

std::vector<std::pair<std::string, std::size_t (*)()>>& LiveCounts()
{
    return GetCoreServices().liveCounts;
}

bool DebuggerAttached()
{
    // The kernel gives the tracer's process id here: "TracerPid:" is 10 characters, and strtol
    // skips the tab after it, so "TracerPid:\t4321" answers true and "TracerPid:\t0" false. When
    // the file cannot be opened the loop never runs and the answer is false.
    std::ifstream status("/proc/self/status");
    std::string   line;
    while (std::getline(status, line)) {
        if (line.rfind("TracerPid:", 0) == 0)
            return std::strtol(line.c_str() + 10, nullptr, 10) != 0;
    }
    return false;
}

}  // namespace

// These getters dereference without a test, so null must not be installed for their services. A
// reference is good only until its service is installed anew or reset; ask again rather than keep
// it.
Clock&             GetClock() { return *GetCoreServices().clock; }
Dialogs&           GetDialogs() { return *GetCoreServices().dialogs; }
StringResources&   GetStringResources() { return *GetCoreServices().strings; }
FileSystem&        GetFileSystem() { return *GetCoreServices().files; }
ResourceLibraries& GetResourceLibraries() { return *GetCoreServices().libraries; }
Machine&           GetMachine() { return *GetCoreServices().machine; }
Launcher&          GetLauncher() { return *GetCoreServices().launcher; }

Drives& GetDrives()
{
    auto& services = GetCoreServices();
    if (!services.drives) {
        std::string problem;
        // Stored before the problem is reported, so that code asking for the drives while the
        // message box is up gets these instead of building them again.
        services.drives = std::make_unique<Drives>(Drives::Default(problem));
        if (!problem.empty())
            ReportConfigurationProblem(problem);
    }
    return *services.drives;
}

Registry& GetRegistry()
{
    auto& services = GetCoreServices();
    if (!services.registry) {
        // Looked up only while there is no registry, so a changed folder counts only after a
        // reset.
        const std::filesystem::path folder = RegistryFolder();
        if (folder.empty()) {
            services.registry = std::make_unique<MemoryRegistry>();
            return *services.registry;
        }
        // A hive that cannot be read or written is told once; the
        // preferences then live in memory for the run.
        services.registry = std::make_unique<FileRegistry>(folder, &ReportConfigurationProblem);
    }
    return *services.registry;
}

namespace {

std::string& BoxCaption()
{
    // Kept outside the core services, so ResetServices leaves a caption once set.
    static std::string caption = "Skyloom";
    return caption;
}

}  // namespace

void SetBoxCaption(std::string caption) { BoxCaption() = std::move(caption); }

void ReportConfigurationProblem(const std::string& text)
{
    // Printed before the box, so the text is out even while the box waits for an answer.
    std::fprintf(stderr, "skyloom: %s\n", text.c_str());
    GetDialogs().ShowMessageBox({text, BoxCaption(), Box::OK | Box::ICONEXCLAMATION, 0});
}

void LogProblem(const std::string& text)
{
    std::string line = text;
    // Keeps the message on one line: "a\nb" is logged as "a?b". Without the cast, a UTF-8 byte
    // such as 0xC3 would be -61 where char is signed, and be replaced as a control character.
    for (char& c : line)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            c = '?';
    std::fprintf(stderr, "skyloom: %s\n", line.c_str());
}

Windowing& GetWindowing() { return *GetCoreServices().windowing; }
Timers&    GetTimers() { return *GetCoreServices().timers; }

void InstallClock(std::unique_ptr<Clock> clock) { GetCoreServices().clock = std::move(clock); }
void InstallDialogs(std::unique_ptr<Dialogs> dialogs) { GetCoreServices().dialogs = std::move(dialogs); }
void InstallStringResources(std::unique_ptr<StringResources> strings)
{
    GetCoreServices().strings = std::move(strings);
}

void InstallFileSystem(std::unique_ptr<FileSystem> files) { GetCoreServices().files = std::move(files); }
void InstallDrives(std::unique_ptr<Drives> drives) { GetCoreServices().drives = std::move(drives); }
void InstallRegistry(std::unique_ptr<Registry> registry) { GetCoreServices().registry = std::move(registry); }
void InstallResourceLibraries(std::unique_ptr<ResourceLibraries> libraries)
{
    GetCoreServices().libraries = std::move(libraries);
}
void InstallMachine(std::unique_ptr<Machine> machine) { GetCoreServices().machine = std::move(machine); }
void InstallLauncher(std::unique_ptr<Launcher> launcher) { GetCoreServices().launcher = std::move(launcher); }

void InstallWindowing(std::unique_ptr<Windowing> windowing)
{
    // The old manager's windows close while it is still the one installed,
    // since their procedures reach the manager through here.
    auto& services = GetCoreServices();
    if (services.windowing)
        services.windowing->DestroyAllWindows();
    services.windowing = std::move(windowing);
}

void InstallTimers(std::unique_ptr<Timers> timers) { GetCoreServices().timers = std::move(timers); }

void ResetServices()
{
    auto& services = GetCoreServices();
    services.clock = std::make_unique<RealClock>();
    services.dialogs = DefaultDialogs();
    services.strings = std::make_unique<StringTable>();
    services.files = std::make_unique<PosixFileSystem>();
    // Left null, so that the drives and registry are set up again only when next asked for.
    services.drives.reset();
    services.registry.reset();
    services.libraries = std::make_unique<ResourceLibraries>();
    services.machine = std::make_unique<ProcMachine>();
    services.launcher = std::make_unique<XdgLauncher>();
    // Installed rather than assigned, so that the old windows are destroyed first. Their
    // procedures then already see the default clock, dialogs and files, but still the old timers.
    InstallWindowing(std::make_unique<Windowing>(std::make_unique<HeadlessDisplay>()));
    services.timers = std::make_unique<Timers>();
    // A reset may make another layer's service, which registers itself.
    const std::vector<void (*)()> resets = ServiceResets();
    // Runs over a copy, because a registration during the loop may reallocate the real list; a
    // reset added that way first runs at the next ResetServices.
    for (auto reset = resets.rbegin(); reset != resets.rend(); ++reset)
        (*reset)();
    services.presenter = nullptr;  // set again by the next drawing stand-in
    ResetAudioOutputGain();
}

void RegisterServiceReset(void (*reset)())
{
    // A repeated function keeps its first place: registering A, B, A leaves A, B, which a reset
    // runs as B, then A.
    auto& resets = ServiceResets();
    if (std::find(resets.begin(), resets.end(), reset) == resets.end())
        resets.push_back(reset);
}

void RegisterLiveObjects(const char* kind, std::size_t (*count)())
{
    // The first counter of a kind stays. Kinds are compared by their text and copied, so the
    // caller's string need not outlive the call.
    auto& counts = LiveCounts();
    if (std::none_of(counts.begin(), counts.end(), [kind](const auto& entry) { return entry.first == kind; }))
        counts.emplace_back(kind, count);
}

std::vector<LiveObjectCount> LiveObjects()
{
    std::vector<LiveObjectCount> live;
    // The counters run now, in order of registration. None may call RegisterLiveObjects, since
    // growing the list would invalidate this loop.
    for (const auto& [kind, count] : LiveCounts())
        live.push_back({kind, count()});
    return live;
}

void DebugBreak()
{
    // Without a debugger to catch it, SIGTRAP would end the process.
    if (DebuggerAttached())
        std::raise(SIGTRAP);
}

void AbnormalTermination()
{
    std::fputs("\nabnormal program termination\n", stderr);
    std::abort();
}

}  // namespace host
