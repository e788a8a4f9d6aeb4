#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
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
    // The variables of a run on the server through SDL's X11 driver.
    std::map<std::string, std::string> Variables(const PrivateXServer& server) const
    {
        std::map<std::string, std::string> variables = Variables();
        variables["DISPLAY"] = server.Display();
        variables["SDL_VIDEODRIVER"] = "x11";
        return variables;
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
    // A session's own runtime folder: without one, the Wayland library
    // complains while SDL looks for a display.
    const fs::path runtime = temp.Path() / "runtime";
    fs::create_directories(runtime);
    fs::permissions(runtime, fs::perms::owner_all);
    const Case cases[] = {
        {"SDL's dummy driver", {{"SDL_VIDEODRIVER", "dummy"}}, shows + "dummy' shows no window (try --headless)\n"},
        {"SDL's offscreen driver", {{"SDL_VIDEODRIVER", "offscreen"}}, shows + "offscreen' shows no window (try --headless)\n"},
        {"no display server named",
         {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}, {"SDL_VIDEODRIVER", ""}},
         "skyloom: no display to open a window on: DISPLAY and WAYLAND_DISPLAY are not set (try --headless)\n"},
        {"a display that cannot be reached",
         {{"DISPLAY", ":4241"}, {"WAYLAND_DISPLAY", ""}, {"SDL_VIDEODRIVER", ""}, {"XDG_RUNTIME_DIR", runtime.string()}},
         "skyloom: no display to open a window on: the display :4241 cannot be reached (try --headless)\n"},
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
        BackgroundRun run(temp.Path(), {SKYLOOM_PROGRAM, "--game", SKYLOOM_TEST_TITLE}, Variables(server));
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

// Whether the process has ended (a zombie has too).
bool Gone(pid_t pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string   line;
    return !std::getline(stat, line) || line.find(") Z ") != std::string::npos;
}

// A program started with SIGINT ignored, as a shell starts a background
// job, keeps it ignored, while a message box waits as at other times;
// SIGTERM still ends it.
TEST_F(DisplayRun, ASignalIgnoredAtStartStaysIgnored)
{
    PrivateXServer server(temp.Path());
    if (!server.Started())
        GTEST_SKIP() << "no Xvfb to show a window on";
    BackgroundRun run(temp.Path(), {"/bin/sh", "-c", "trap '' INT; exec \"$0\" \"$@\"", SKYLOOM_PROGRAM, "--game", SKYLOOM_TEST_TITLE},
                      Variables(server));
    ASSERT_TRUE(run.Started());
    ASSERT_FALSE(programtest::LastingChildrenOf(run, 20000).empty()) << "no message box came up: " << run.Err();
    run.Signal(SIGINT);
    EXPECT_FALSE(run.WaitFor(1500).has_value()) << "SIGINT ended the program";
    run.Signal(SIGTERM);
    const std::optional<int> status = run.WaitFor(10000);
    ASSERT_TRUE(status.has_value()) << "SIGTERM did not end the program";
    EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == SIGTERM) << *status;
}

// Without a window manager, Return answers the start question (the box
// takes the keyboard focus from the game's window); then, while the file
// chooser of a Save is up (a stand-in zenity that waits), SIGTERM ends the
// program at once, and the chooser with it.
TEST_F(DisplayRun, ReturnAnswersTheStartQuestionAndSigtermEndsTheChooser)
{
    if (std::system("command -v xdotool >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "no xdotool to press a key with";
    PrivateXServer server(temp.Path());
    if (!server.Started())
        GTEST_SKIP() << "no Xvfb to show a window on";
    const fs::path bin = temp.Path() / "bin";
    const fs::path zenity = temp.Write("bin/zenity",
                                       "#!/bin/sh\n"
                                       "if [ \"$1\" = --help-file-selection ]; then echo '  --save'; exit 0; fi\n"
                                       "echo $$ > '" +
                                           (temp.Path() / "zenity.pid").string() + "'\nexec sleep 600\n");
    fs::permissions(zenity, fs::perms::owner_all);
    // Up the stairs, then the Save dialog, with no script answer.
    const fs::path                     script = temp.Write("save.txt", "at 300 click 320 240\nat 900 click 320 200\nat 2600 click 320 110\n");
    std::map<std::string, std::string> variables = Variables(server);
    variables["PATH"] = bin.string() + ":" + std::getenv("PATH");
    BackgroundRun run(temp.Path(), {SKYLOOM_PROGRAM, "--game", SKYLOOM_SAMPLE_TITLE, "--script", script.string()}, variables);
    ASSERT_TRUE(run.Started());
    const std::vector<pid_t> box = programtest::LastingChildrenOf(run, 20000);
    ASSERT_FALSE(box.empty()) << "no message box came up: " << run.Err();
    const std::string key = "DISPLAY=" + server.Display() + " xdotool key Return";
    bool              answered = false;
    for (int i = 0; i < 50 && !answered; ++i) {
        ASSERT_EQ(std::system(key.c_str()), 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        answered = Gone(box.front());
    }
    ASSERT_TRUE(answered) << "Return did not answer the start question";

    const fs::path pidFile = temp.Path() / "zenity.pid";
    for (int i = 0; i < 300 && !fs::exists(pidFile); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_TRUE(fs::exists(pidFile)) << "no chooser came up: " << run.Err();
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    const pid_t chooser = std::stoi(testsupport::ReadFileBytes(pidFile));
    ASSERT_FALSE(run.WaitFor(0).has_value());
    run.Signal(SIGTERM);
    const std::optional<int> status = run.WaitFor(3000);
    ASSERT_TRUE(status.has_value()) << "SIGTERM did not end the program while the chooser was up";
    EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == SIGTERM) << *status;
    bool gone = false;
    for (int i = 0; i < 100 && !gone; ++i) {
        gone = Gone(chooser);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_TRUE(gone) << "the chooser stayed";
    EXPECT_EQ(run.Err(), "");
}

}  // namespace
