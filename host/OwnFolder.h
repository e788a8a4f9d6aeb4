#pragma once

#include <filesystem>
#include <string>

namespace host {

// The path in single quotes, as the messages about folders and files name it.
std::string QuotedPath(const std::filesystem::path& path);

// Who besides the user may use a folder of the user's own.
enum class FolderAccess {
    ReadByOthers,  // others may read it but not write in it
    UserOnly,      // nobody else may even enter it (mode 0700)
};

// Makes the folder, and any missing folder above it, with mode 0700, then
// checks the folder itself: a folder (followed through a link only with
// ReadByOthers), of the user's own, that nobody else may write in (or
// enter, with UserOnly). False, with one line naming the folder as `what`
// ("the data folder"), when it cannot be made or fails a check.
bool MakeOwnFolder(const std::filesystem::path& folder, const std::string& what, FolderAccess access,
                   std::string& reason);
// The same checks on a folder that exists; a missing one passes (it is made
// later, by MakeOwnFolder).
bool CheckOwnFolder(const std::filesystem::path& folder, const std::string& what, FolderAccess access,
                    std::string& reason);

}  // namespace host
