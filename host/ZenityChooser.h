#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "host/Dialogs.h"

namespace host {

class Drives;

// The desktop's file chooser for the Save and Load dialogs of a run in a
// window: the zenity program, started without a shell from an argument
// vector and waited for while the caller blocks (it ends when the display
// goes away). Where it is missing or fails, a message box names the folder
// of the saved games instead. Owned by the dialogs service; main thread only.
class ZenityChooser final {
public:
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
    std::optional<bool> m_confirmOverwrite;  // whether this zenity knows the option; asked once
};

}  // namespace host
