#include "tests/program/ProgramRun.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include "tests/support/TestSupport.h"

extern char** environ;

namespace programtest {

namespace fs = std::filesystem;

RunResult RunSkyloom(const fs::path& folder, const std::vector<std::string>& args,
                     const std::map<std::string, std::string>& variables)
{
    std::vector<std::string> argv{SKYLOOM_PROGRAM};
    argv.insert(argv.end(), args.begin(), args.end());
    std::map<std::string, std::string> environment;
    for (char** p = environ; *p != nullptr; ++p) {
        const std::string entry(*p);
        const std::size_t equals = entry.find('=');
        if (equals != std::string::npos)
            environment[entry.substr(0, equals)] = entry.substr(equals + 1);
    }
    for (const auto& [name, value] : variables)
        environment[name] = value;
    std::vector<std::string> envp;
    for (const auto& [name, value] : environment)
        envp.push_back(name + "=" + value);
    std::vector<char*> argvPointers;
    for (std::string& arg : argv)
        argvPointers.push_back(arg.data());
    argvPointers.push_back(nullptr);
    std::vector<char*> envPointers;
    for (std::string& entry : envp)
        envPointers.push_back(entry.data());
    envPointers.push_back(nullptr);

    const std::string          outPath = (folder / "stdout.txt").string();
    const std::string          errPath = (folder / "stderr.txt").string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t     pid = 0;
    const int spawned = posix_spawn(&pid, argvPointers[0], &actions, nullptr, argvPointers.data(), envPointers.data());
    posix_spawn_file_actions_destroy(&actions);
    RunResult result;
    if (spawned != 0)
        return result;
    int status = 0;
    if (waitpid(pid, &status, 0) == pid && WIFEXITED(status))
        result.code = WEXITSTATUS(status);
    result.out = testsupport::ReadFileBytes(outPath);
    result.err = testsupport::ReadFileBytes(errPath);
    return result;
}

}  // namespace programtest
