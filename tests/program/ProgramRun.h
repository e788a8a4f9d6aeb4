#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace programtest {

struct RunResult {
    int         code = -1;  // the exit code; -1 when it did not exit
    std::string out;
    std::string err;
};

// Runs the program with the arguments and the environment changed by the
// variables given, its output and errors caught in files of the folder.
RunResult RunSkyloom(const std::filesystem::path& folder, const std::vector<std::string>& args,
                     const std::map<std::string, std::string>& variables = {});

}  // namespace programtest
