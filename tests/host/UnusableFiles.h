#pragma once

// Ways a configuration file can be there and yet not be usable, for the
// tests of every reader of configuration files.

#include <filesystem>
#include <fstream>
#include <memory>
#include <sys/stat.h>

#include "host/FileSystem.h"
#include "host/Host.h"

namespace conftest {

struct UnusableFile {
    const char* name;
    // Makes the thing at path; plan belongs to the installed faulty file layer.
    void (*make)(const std::filesystem::path& path, host::FaultPlan& plan);
    const char* reason;  // what the error says after "<path>: "
};

inline const UnusableFile kUnusableFiles[] = {
    {"OpenFails",
     [](const auto& path, auto& plan) {
         std::ofstream(path) << "a file that is there\n";
         plan.failOpen = true;
     },
     "cannot be opened (Input/output error)"},
    {"Folder", [](const auto& path, auto&) { std::filesystem::create_directories(path / "inside"); }, "is a folder"},
    // No writer: a plain open of it would wait for one.
    {"Pipe", [](const auto& path, auto&) { ::mkfifo(path.c_str(), 0600); }, "is not a regular file"},
};

// Installs a faulty file layer over the real one (until the services are
// reset) and answers its plan.
inline host::FaultPlan& InstallFaultyFiles()
{
    auto  faulty = std::make_unique<host::FaultyFileSystem>(std::make_unique<host::PosixFileSystem>());
    auto& plan = faulty->Plan();
    host::InstallFileSystem(std::move(faulty));
    return plan;
}

}  // namespace conftest
