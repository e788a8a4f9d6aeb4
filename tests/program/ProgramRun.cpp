/*
 * Runs the program to its end as a BackgroundRun and gathers its exit code, output and errors into
 * one RunResult.
 */
#include "tests/program/ProgramRun.h"

#include <sys/wait.h>

#include "tests/program/BackgroundRun.h"
#include "tests/support/TestSupport.h"

namespace programtest {

namespace fs = std::filesystem;

RunResult RunSkyloom(const fs::path& folder, const std::vector<std::string>& args,
                     const std::map<std::string, std::string>& variables)
{
    std::vector<std::string> argv{SKYLOOM_PROGRAM};
    argv.insert(argv.end(), args.begin(), args.end());
    BackgroundRun run(folder, argv, variables);
    RunResult     result;
    if (!run.Started())
        return result;
    // A run ended by a signal has no exit status, so code keeps its -1; its output is still read
    // below.
    if (const std::optional<int> status = run.Wait(); status && WIFEXITED(*status))
        result.code = WEXITSTATUS(*status);
    result.out = testsupport::ReadFileBytes(folder / "stdout.txt");
    result.err = run.Err();
    return result;
}

}  // namespace programtest
