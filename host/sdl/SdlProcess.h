#pragma once

#include <memory>
#include <string>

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

// Message boxes of the inner dialogs that a terminate signal (SIGTERM,
// SIGINT) ends: while one waits, the signal ends the process at once, and
// the box's helper process goes with it. At other times the signal goes on
// to SDL, which asks the program to close. Main thread only.
std::unique_ptr<Dialogs> InterruptibleDialogs(std::unique_ptr<Dialogs> inner);

}  // namespace host::sdl
