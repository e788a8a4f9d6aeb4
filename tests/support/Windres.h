#pragma once

// Makes a resource library from resource-script text with the
// resource compiler and linker of Debian's cross binutils (installed by
// scripts/install-deps.sh). The tools run without a shell.

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace petest {

inline bool RunTool(std::vector<std::string> args)
{
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (::posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
        return false;
    int status = 0;
    if (::waitpid(pid, &status, 0) < 0)
        return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Writes folder/name.rc and links folder/name.dll; false when a tool is
// missing or fails.
inline bool BuildWithWindres(const std::filesystem::path& folder, const std::string& name, const std::string& script,
                             std::filesystem::path& library)
{
    const auto rc = folder / (name + ".rc");
    const auto obj = folder / (name + ".o");
    library = folder / (name + ".dll");
    std::ofstream(rc, std::ios::binary) << script;
    return RunTool({"x86_64-w64-mingw32-windres", "--preprocessor=cpp", "-i", rc.string(), "-o", obj.string()}) &&
           RunTool({"x86_64-w64-mingw32-ld", "--dll", "-e", "0", "-o", library.string(), obj.string()});
}

}  // namespace petest
