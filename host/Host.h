#pragma once

#include <memory>
#include <string>

#include "host/Clock.h"
#include "host/Dialogs.h"
#include "host/Drives.h"
#include "host/FileSystem.h"
#include "host/Launcher.h"
#include "host/Machine.h"
#include "host/Registry.h"
#include "host/ResourceLibrary.h"
#include "host/StringResources.h"
#include "host/Timers.h"
#include "host/Windowing.h"

namespace host {

// The one access point to the platform services. The program installs its
// backends at start; each test installs its own and resets afterwards.
// Used from the main thread only.
Clock&             GetClock();
Dialogs&           GetDialogs();
StringResources&   GetStringResources();
FileSystem&        GetFileSystem();
Drives&            GetDrives();
Registry&          GetRegistry();
ResourceLibraries& GetResourceLibraries();
Machine&           GetMachine();
Launcher&          GetLauncher();
Windowing&         GetWindowing();
Timers&            GetTimers();

void InstallClock(std::unique_ptr<Clock> clock);
void InstallDialogs(std::unique_ptr<Dialogs> dialogs);
void InstallStringResources(std::unique_ptr<StringResources> strings);
void InstallFileSystem(std::unique_ptr<FileSystem> files);
void InstallDrives(std::unique_ptr<Drives> drives);
void InstallRegistry(std::unique_ptr<Registry> registry);
void InstallResourceLibraries(std::unique_ptr<ResourceLibraries> libraries);
void InstallMachine(std::unique_ptr<Machine> machine);
void InstallLauncher(std::unique_ptr<Launcher> launcher);

// Replacing the window manager destroys every window of the one before.
void InstallWindowing(std::unique_ptr<Windowing> windowing);
void InstallTimers(std::unique_ptr<Timers> timers);

// A service of a higher host layer (drawing, display, pictures, movies)
// registers how to put itself back to its defaults when it is first made;
// ResetServices calls each registered reset, the latest registered first.
// Registering the same function again does nothing.
void RegisterServiceReset(void (*reset)());

// Back to the defaults: real clock, headless dialogs that echo to standard
// error, an empty string table, the real file system, the default drives
// (C: a per-user data folder, D: an empty CD-ROM drive), the registry files in
// the user's configuration folder (read on first use; in memory only when
// there is no such folder), no open resource libraries, the kernel's machine
// information, the xdg-open launcher, a headless window manager, a timer
// service without events, every registered service reset and full audio
// gain.
void ResetServices();

// Tells the user of a configuration file that cannot be used (the drives
// and registry files, when first used): on standard error and in a message
// box captioned as SetBoxCaption says ("Skyloom" until then).
void ReportConfigurationProblem(const std::string& text);
// Tells of a failure that the program goes on after: one line on standard
// error, "skyloom: " and the text, with control characters shown as '?'.
void LogProblem(const std::string& text);
// The caption of the boxes the host shows of its own: the program's name
// and version, as on the game's boxes.
void SetBoxCaption(std::string caption);

// Breaks into an attached debugger; does nothing when none is attached.
void DebugBreak();

// Ends the process at once, without destructors or exit handlers, after
// printing the reason to standard error.
[[noreturn]] void AbnormalTermination();

}  // namespace host
