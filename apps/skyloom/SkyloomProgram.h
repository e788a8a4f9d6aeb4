#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "host/Launcher.h"

// Exit codes of the program besides the game's own (the main loop's, 0 when
// the title already runs in a window, and iEXIT_UNPLAYABLE, 3, when start-up
// fails or play stops on a file it cannot read, after saying so).
inline constexpr int iEXIT_FAILURE = 1;  // the title, the data folder, the frames, the single-copy lock or the
                                         // display cannot be used, or the display went away
inline constexpr int iEXIT_USAGE = 2;    // the command line or the script breaks a rule

// The launcher a run opens a title's documents and web addresses with,
// handing them on to the desktop's: a headless run opens nothing; in a
// window, web addresses open only while the movie service's address policy
// lets streams in (off unless enabled). Each refused target is told once, in
// one line on standard error.
std::unique_ptr<host::Launcher> qfMakeRunLauncher(bool bHeadless, std::unique_ptr<host::Launcher> pDesktop);

// The program: reads the command line (args without the program's name),
// finds the title's folder and the user's data folder, maps both to drive
// letters, installs the window system's backends or the headless ones on a
// virtual clock, and runs the engine application with the script's input.
// programPath locates the default title. Answers the exit code.
int qfSkyloomMain(const std::vector<std::string>& args, const std::filesystem::path& programPath);
