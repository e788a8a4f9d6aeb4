#pragma once

#include <memory>

#include "host/Clock.h"
#include "host/Dialogs.h"
#include "host/FileSystem.h"
#include "host/StringResources.h"
#include "host/Timers.h"
#include "host/Windowing.h"

namespace host {

// The one access point to the platform services. The program installs its
// backends at start; each test installs its own and resets afterwards.
// Used from the main thread only.
Clock&           GetClock();
Dialogs&         GetDialogs();
StringResources& GetStringResources();
FileSystem&      GetFileSystem();
Windowing&       GetWindowing();
Timers&          GetTimers();

void InstallClock(std::unique_ptr<Clock> clock);
void InstallDialogs(std::unique_ptr<Dialogs> dialogs);
void InstallStringResources(std::unique_ptr<StringResources> strings);
void InstallFileSystem(std::unique_ptr<FileSystem> files);
// Replacing the window manager destroys every window of the one before.
void InstallWindowing(std::unique_ptr<Windowing> windowing);
void InstallTimers(std::unique_ptr<Timers> timers);

// Back to the defaults: real clock, headless dialogs that echo to standard
// error, an empty string table, the real file system, a headless window
// manager and a timer service without events.
void ResetServices();

// Breaks into an attached debugger; does nothing when none is attached.
void DebugBreak();

// Ends the process at once, without destructors or exit handlers, after
// printing the reason to standard error.
[[noreturn]] void AbnormalTermination();

}  // namespace host
