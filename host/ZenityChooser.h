#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <sys/types.h>

#include "host/Dialogs.h"

namespace host {

class Drives;

// What the caller does while the chooser's process runs: Started and Ended
// bracket the run, and Turn comes whenever the watch's descriptor (the
// display's connection, say; none when negative) has something to read,
// and at least every 200 ms (a window's dialogs keep the window alive in
// it).
class HelperWatch {
public:
    virtual ~HelperWatch() = default;
    virtual void Started(pid_t pid) = 0;
    virtual int  Descriptor() = 0;
    virtual void Turn() = 0;
    virtual void Ended() = 0;
};

// The desktop's file chooser for the Save and Load dialogs of a run in a
// window: the zenity program, started without a shell from an argument
// vector and waited for while the caller blocks (it ends when the display
// goes away), the watch told meanwhile when there is one. Where it is
// missing or fails, a message box names the folder of the saved games
// instead, and what zenity wrote on its standard error goes to the log;
// otherwise that is dropped (its warnings are no player's business). Owned
// by the dialogs service; main thread only.
class ZenityChooser final {
public:
    explicit ZenityChooser(HelperWatch* watch = nullptr) : m_watch(watch) {}

    // The chosen file in drive-letter form. False when the user cancels,
    // declines to replace a file, picks a file outside every drive, or no
    // chooser can be shown; each case but a cancel or a decline is told in
    // a message box through messages.
    bool Choose(const FileDialogRequest& request, const Drives& drives, Dialogs& messages, std::string& path);

    // zenity's arguments, without the program's name: the file selection,
    // in save mode with the overwrite question when asked, the title, the
    // host folder to open in (none when empty) and one filter per pattern
    // entry in the request's order.
    static std::vector<std::string> Arguments(const FileDialogRequest& request, const std::filesystem::path& hostFolder,
                                              bool confirmOverwrite);

private:
    HelperWatch*        m_watch;
    std::optional<bool> m_confirmOverwrite;  // whether this zenity knows the option; asked once
};

}  // namespace host
