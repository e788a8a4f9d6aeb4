#pragma once

#include <memory>
#include <string>

#include <sys/types.h>

#include "host/Dialogs.h"

namespace host::sdl {

// The video driver SDL's video runs on ("x11", "wayland", ...); empty when
// its video is not started.
std::string VideoDriverName();

// TRUE when that driver shows windows to a user: SDL's "offscreen" and
// "dummy" drivers draw where nobody sees.
bool ShowsWindows();

// Makes the process end with its display: when the connection to the X
// server breaks, the line goes to standard error and the process exits with
// code 1 at once (nothing that would talk to the lost server runs). Call
// once SDL's video runs; main thread only.
void EndWithTheDisplay(const std::string& line);

// Message boxes and file choosers of the inner dialogs that a terminate
// signal (SIGTERM, SIGINT) ends: while one waits, the signal ends the
// process at once, and the box's or chooser's process with it. At other
// times the signal goes on to SDL, which asks the program to close. A
// signal ignored when this is first called stays ignored. Main thread only.
std::unique_ptr<Dialogs> InterruptibleDialogs(std::unique_ptr<Dialogs> inner);

// While a message box opens on another thread: the child process SDL
// forks there to show it writes its process id to the descriptor and
// holds it open while it lives, so that the reader learns when the box is
// up and when it has gone; this process closes its own copy when the child
// is forked, or at StopWatchingBoxFork when none was.
void WatchBoxFork(int writeFd);
void StopWatchingBoxFork();

// Keeps the lines of the sound library SDL's audio driver loaded (ALSA's
// complaints while it probes for a device) off standard error: the program
// plays without sound when there is no device. Call once SDL's audio runs.
void QuietSoundLibrary();

// The process that shows the open box or chooser (0: none); a terminate
// signal then ends it with the program.
void SetModalHelper(pid_t pid);

}  // namespace host::sdl
