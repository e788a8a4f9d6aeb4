#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace host {

enum class ConfigRead {
    Read,     // the whole file is in the text
    Missing,  // there is no such file
    Failed,   // it is there but cannot be used; the error tells why
};

// Reads a small configuration file whole through the file service. Only a
// missing file answers Missing: no permission, a folder, a pipe or device in
// its place, a failed read or a file larger than maxBytes answer Failed with
// an error naming the path, and nothing waits on a pipe.
[[nodiscard]] ConfigRead ReadConfigFile(const std::filesystem::path& path, std::uint64_t maxBytes,
                                        std::string& text, std::string& error);

// The user's configuration folder for this program: "skyloom" below the first
// absolute one of $XDG_CONFIG_HOME, $HOME/.config and the home folder of the
// user's account/.config. Empty when there is none; no configuration file is
// read then, and the registry lasts for the session only.
std::filesystem::path UserConfigFolder();
// The same rule over given values (null: unset).
std::filesystem::path UserConfigFolder(const char* xdgConfigHome, const char* home, const char* accountHome);
// The folder of the registry's files in the user's configuration folder;
// empty when there is none.
std::filesystem::path RegistryFolder();

}  // namespace host
