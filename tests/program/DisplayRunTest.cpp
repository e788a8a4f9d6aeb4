#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>

#include "tests/program/BackgroundRun.h"
#include "tests/program/ProgramRun.h"
#include "tests/support/TestSupport.h"

// A run in a window needs a display that shows it: without one the program
// says so in one line and exits 1, and when its display goes away, or a
// terminate signal comes, while a message box waits, the program ends.
namespace {

namespace fs = std::filesystem;
using programtest::BackgroundRun;
using programtest::PrivateXServer;
using programtest::RunResult;
using programtest::RunSkyloom;

class DisplayRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!SKYLOOM_PROGRAM_WINDOWS)
            GTEST_SKIP() << "built without a window system";
    }
    std::map<std::string, std::string> Variables() const
    {
        return {{"XDG_DATA_HOME", (temp.Path() / "data").string()}, {"SDL_AUDIODRIVER", "dummy"}};
    }

    testsupport::TempDir temp;
};

TEST_F(DisplayRun, WithoutADisplayThatShowsWindowsTheProgramSaysSoAndExitsOne)
{
    struct Case {
        const char*                        name;
        std::map<std::string, std::string> variables;
        std::string                        line;
    };
    const std::string shows = "skyloom: no display to open a window on: SDL's video driver '";
    const Case        cases[] = {
               {"SDL's dummy driver", {{"SDL_VIDEODRIVER", "dummy"}}, shows + "dummy' shows no window (try --headless)\n"},
               {"SDL's offscreen driver", {{"SDL_VIDEODRIVER", "offscreen"}}, shows + "offscreen' shows no window (try --headless)\n"},
               {"no display server named",
                {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}, {"SDL_VIDEODRIVER", ""}},
                "skyloom: no display to open a window on: DISPLAY and WAYLAND_DISPLAY are not set (try --headless)\n"},
    };
    // Should a run go on regardless, its script ends it.
    const fs::path script = temp.Write("quit.txt", "at 300 quit\n");
    for (const Case& c : cases) {
        std::map<std::string, std::string> variables = Variables();
        variables.insert(c.variables.begin(), c.variables.end());
        const RunResult result =
            RunSkyloom(temp.Path(), {"--game", SKYLOOM_TEST_TITLE, "--script", script.string()}, variables);
        EXPECT_EQ(result.code, 1) << c.name;
        EXPECT_EQ(result.err, c.line) << c.name;
    }
}

// A window library that cannot be loaded is named, with the loader's words,
// and the run ends as it does without a display.
TEST_F(DisplayRun, AWindowLibraryThatCannotBeLoadedIsNamedAndTheProgramExitsOne)
{
    const fs::path                     library = temp.Write("libraries/libSDL2-2.0.so.0", "not a library\n");
    const fs::path                     script = temp.Write("quit.txt", "at 300 quit\n");
    std::map<std::string, std::string> variables = Variables();
    variables["DISPLAY"] = ":4242";
    variables["SDL_VIDEODRIVER"] = "";
    variables["LD_LIBRARY_PATH"] = library.parent_path().string();
    const RunResult result = RunSkyloom(temp.Path(), {"--game", SKYLOOM_TEST_TITLE, "--script", script.string()}, variables);
    EXPECT_EQ(result.code, 1);
    EXPECT_TRUE(result.err.starts_with("skyloom: no window can be opened: cannot load libSDL2-2.0.so.0: " + library.string() + ": "))
        << result.err;
    EXPECT_TRUE(result.err.ends_with(" (try --headless)\n")) << result.err;
}

// The start-up's streaming question waits in a message box, which SDL shows
// from a child process, on an X server of the test's own; then the server
// goes, or SIGTERM comes. Either ends the program, and the box's process
// with it, within seconds.
TEST_F(DisplayRun, ALostDisplayOrATerminateSignalEndsTheProgramWhileAMessageBoxWaits)
{
    for (const bool lose : {true, false}) {
        PrivateXServer server(temp.Path());
        if (!server.Started())
            GTEST_SKIP() << "no Xvfb to show a window on";
        std::map<std::string, std::string> variables = Variables();
        variables["DISPLAY"] = server.Display();
        variables["SDL_VIDEODRIVER"] = "x11";
        BackgroundRun run(temp.Path(), {SKYLOOM_PROGRAM, "--game", SKYLOOM_TEST_TITLE}, variables);
        ASSERT_TRUE(run.Started());
        const std::vector<pid_t> box = programtest::LastingChildrenOf(run, 20000);
        ASSERT_FALSE(box.empty()) << "no message box came up: " << run.Err();

        if (lose)
            server.Kill();
        else
            run.Signal(SIGTERM);
        const std::optional<int> status = run.WaitFor(10000);
        ASSERT_TRUE(status.has_value()) << (lose ? "display lost" : "SIGTERM") << ": the program still runs";
        if (lose) {
            EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 1) << *status;
            EXPECT_EQ(run.Err(), "skyloom: the display went away\n");
        } else {
            EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == SIGTERM) << *status;
        }
        // The box's process is gone too (or waits only to be reaped).
        bool gone = false;
        for (int i = 0; i < 100 && !gone; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            std::ifstream stat("/proc/" + std::to_string(box.front()) + "/stat");
            std::string   line;
            gone = !std::getline(stat, line) || line.find(") Z ") != std::string::npos;
        }
        EXPECT_TRUE(gone) << (lose ? "display lost" : "SIGTERM");
        // Nothing of the run's working state stays in its data folder: the
        // working copy and the fonts' companions go with it.
        const fs::path  data = temp.Path() / "data" / "skyloom" / fs::canonical(SKYLOOM_TEST_TITLE).filename();
        std::error_code ec;
        for (const auto& entry : fs::recursive_directory_iterator(data, ec))
            ADD_FAILURE() << (lose ? "display lost" : "SIGTERM") << ": " << entry.path() << " left";
    }
}

}  // namespace
