#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "host/movie/AvLibrary.h"
#include "tests/present/GoldenFrame.h"
#include "tests/program/BackgroundRun.h"
#include "tests/program/ProgramRun.h"
#include "tests/support/TestSupport.h"

// The program run as a process: its help and version, its usage errors on
// one line with exit code 2, the clean message for a title folder it cannot
// use, a broken script line, and whole runs headless and in a window on an
// X server of the test's own, ended by their scripts.
namespace {

namespace fs = std::filesystem;
using programtest::RunResult;
using programtest::RunSkyloom;

class ProgramRun : public ::testing::Test {
protected:
    testsupport::TempDir temp;
};

TEST_F(ProgramRun, HelpAndVersionGoToStandardOutput)
{
    const RunResult help = RunSkyloom(temp.Path(), {"--help"});
    EXPECT_EQ(help.code, 0);
    EXPECT_EQ(help.out.rfind("usage: skyloom [--game FOLDER] [--headless] [--script FILE] [--frames DIR] [--seed N]\n", 0), 0u)
        << help.out;
    EXPECT_EQ(help.err, "");

    const RunResult version = RunSkyloom(temp.Path(), {"--version"});
    EXPECT_EQ(version.code, 0);
    EXPECT_EQ(version.out, "Skyloom 4.0\n");
    EXPECT_EQ(version.err, "");
}

// The version is told without loading the media libraries, nor any of
// the many libraries they need: they are loaded when a movie is first
// opened.
TEST_F(ProgramRun, TheVersionLoadsNoMediaLibrary)
{
    const RunResult version = RunSkyloom(temp.Path(), {"--version"}, {{"LD_DEBUG", "libs"}});
    EXPECT_EQ(version.code, 0);
    EXPECT_EQ(version.out, "Skyloom 4.0\n");
    EXPECT_NE(version.err.find("calling init"), std::string::npos) << "the loader told nothing";
    for (const host::movie::AvPart part : {host::movie::AvPart::avutil, host::movie::AvPart::avformat})
        EXPECT_EQ(version.err.find(host::movie::BuiltAvFiles()[static_cast<std::size_t>(part)]), std::string::npos)
            << version.err;
}

// Media libraries that cannot be loaded are named once, with the loader's
// words; every movie then fails as one without a decoder, named as any
// movie that cannot be played, and the game goes on without them.
TEST_F(ProgramRun, MediaLibrariesThatCannotBeLoadedAreNamedOnceAndTheGameGoesOn)
{
    const std::string& soname = host::movie::BuiltAvFiles()[static_cast<std::size_t>(host::movie::AvPart::avformat)];
    const fs::path     library = temp.Write("libraries/" + soname, "not a library\n");
    const RunResult    run = RunSkyloom(temp.Path(), {"--headless", "--game", SKYLOOM_SAMPLE_TITLE},
                                        {{"XDG_DATA_HOME", (temp.Path() / "data").string()},
                                         {"LD_LIBRARY_PATH", library.parent_path().string()}});
    EXPECT_EQ(run.code, 0) << run.err;
    const std::string told = "skyloom: movies cannot be played: cannot load " + soname + ": " + library.string() + ": ";
    const std::size_t at = run.err.find(told);
    EXPECT_NE(at, std::string::npos) << run.err;
    EXPECT_EQ(run.err.find(told, at + 1), std::string::npos) << run.err;
    const std::string start = (fs::canonical(SKYLOOM_SAMPLE_TITLE) / "sample-start.mov").string();
    EXPECT_NE(run.err.find("skyloom: the movie '" + start +
                           "' cannot be played: QTS Error: cannot locate a handler; the game goes on without it\n"),
              std::string::npos)
        << run.err;
}

struct UsageCase {
    const char*              name;
    std::vector<std::string> args;
    const char*              message;  // between "skyloom: " and " (see skyloom --help)"
};

class ProgramUsage : public ::testing::TestWithParam<UsageCase> {
protected:
    testsupport::TempDir temp;
};

TEST_P(ProgramUsage, ExitsTwoWithOneLine)
{
    const RunResult run = RunSkyloom(temp.Path(), GetParam().args);
    EXPECT_EQ(run.code, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, std::string("skyloom: ") + GetParam().message + " (see skyloom --help)\n");
}

INSTANTIATE_TEST_SUITE_P(
    Errors, ProgramUsage,
    ::testing::Values(UsageCase{"UnknownOption", {"--bogus"}, "unknown option '--bogus'"},
                      UsageCase{"ShortUnknownOption", {"-x"}, "unknown option '-x'"},
                      UsageCase{"PlainArgument", {"--headless", "extra"}, "unexpected argument 'extra'"},
                      UsageCase{"MissingValue", {"--game"}, "option --game needs a value"},
                      UsageCase{"EmptyValue", {"--script="}, "option --script needs a value"},
                      UsageCase{"Twice", {"--headless", "--headless"}, "option --headless given twice"},
                      UsageCase{"FlagWithValue", {"--help=yes"}, "option --help takes no value"},
                      UsageCase{"BadSeed", {"--seed", "12x"}, "the seed '12x' is not a whole number from 0 to 4294967295"},
                      UsageCase{"SeedTooLarge", {"--seed=4294967296"}, "the seed '4294967296' is not a whole number from 0 to 4294967295"},
                      UsageCase{"NewlineShownAsOneLine", {"--a\nb"}, "unknown option '--a?b'"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProgramRun, AGameFolderItCannotUseIsNamed)
{
    const fs::path absent = temp.Path() / "absent";
    RunResult      run = RunSkyloom(temp.Path(), {"--headless", "--game", absent.string()});
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(run.err, "skyloom: the game folder '" + absent.string() + "' does not exist\n");

    const fs::path file = temp.Write("file", "not a folder");
    run = RunSkyloom(temp.Path(), {"--headless", "--game", file.string()});
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(run.err, "skyloom: the game folder '" + file.string() + "' is not a folder\n");
}

// A data folder that takes no file ends the run before start-up, with one
// line naming it and exit code 1. A read-only folder binds only a user who
// is not the super-user; no one, the super-user included, makes a file in
// a folder of the process file system, so a data folder linked there is
// tried by every user.
TEST_F(ProgramRun, ADataFolderThatCannotBeWrittenIsNamedAndEndsTheRun)
{
    const fs::path game = SKYLOOM_TEST_TITLE;
    const fs::path noFiles = "/proc/self/fdinfo";
    struct Case {
        const char* name;
        bool        readOnly;  // else linked to the process file system
    };
    for (const Case c : {Case{"read-only", true}, Case{"in the process file system", false}}) {
        if (c.readOnly && ::geteuid() == 0)
            continue;  // permissions do not bind the super-user
        if (!c.readOnly && !fs::is_directory(noFiles))
            continue;
        const fs::path data = temp.Path() / c.name;
        const fs::path folder = data / "skyloom" / game.filename();
        fs::create_directories(folder.parent_path());
        if (c.readOnly) {
            fs::create_directory(folder);
            fs::permissions(folder, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                            fs::perm_options::remove);
        } else {
            fs::create_directory_symlink(noFiles, folder);
        }
        const RunResult run =
            RunSkyloom(temp.Path(), {"--headless", "--game", game.string()}, {{"XDG_DATA_HOME", data.string()}});
        if (c.readOnly)
            fs::permissions(folder, fs::perms::owner_write, fs::perm_options::add);
        EXPECT_EQ(run.code, 1) << c.name;
        // One line naming the folder; the reason is the system's.
        const std::string line = "skyloom: the data folder '" + folder.string() + "' cannot be written: ";
        EXPECT_EQ(run.err.rfind(line, 0), 0u) << c.name << ": " << run.err;
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << c.name << ": " << run.err;
    }
}

// Registry files that cannot be kept (their folder's place taken by a file)
// are told in one line, and the run plays on with its preferences in
// memory, with no assertion box for each preference written.
TEST_F(ProgramRun, ARegistryThatCannotBeKeptIsToldOnceAndPlayGoesOn)
{
    const fs::path  config = temp.Path() / "config";
    const fs::path  registry = temp.Write("config/skyloom/registry", "a file where the folder goes");
    const fs::path  script = temp.Write("quit.txt", "at 1500 key alt+x\n");
    const RunResult run = RunSkyloom(temp.Path(), {"--headless", "--game", SKYLOOM_TEST_TITLE, "--script", script.string()},
                                     {{"XDG_DATA_HOME", (temp.Path() / "data").string()}, {"XDG_CONFIG_HOME", config.string()}});
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.err.find("Assertion"), std::string::npos) << run.err;
    const std::string line =
        "skyloom: registry file " + (registry / "current-user.reg").string() + ": cannot be opened (Not a directory)\n";
    EXPECT_NE(run.err.find(line), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("skyloom: registry file"), run.err.rfind("skyloom: registry file")) << "told once: " << run.err;
    // Its box is captioned as the game's boxes are.
    EXPECT_NE(run.err.find("[Skyloom 4.0] registry file"), std::string::npos) << run.err;
}

// The first run writes the preferences' registry file; a later run that
// changes no preference leaves it as it is: its exit writes nothing.
TEST_F(ProgramRun, ARunThatChangesNoPreferenceLeavesTheRegistryFileAlone)
{
    const fs::path config = temp.Path() / "config";
    const fs::path hive = config / "skyloom" / "registry" / "current-user.reg";
    const fs::path script = temp.Write("quit.txt", "at 1500 key alt+x\n");
    ino_t          inodes[2] = {};
    for (ino_t& inode : inodes) {
        const RunResult run =
            RunSkyloom(temp.Path(), {"--headless", "--game", SKYLOOM_TEST_TITLE, "--script", script.string()},
                       {{"XDG_DATA_HOME", (temp.Path() / "data").string()}, {"XDG_CONFIG_HOME", config.string()}});
        EXPECT_EQ(run.code, 0) << run.err;
        struct stat status {};
        ASSERT_EQ(::stat(hive.c_str(), &status), 0) << hive;
        inode = status.st_ino;
    }
    EXPECT_EQ(inodes[1], inodes[0]) << "the second run replaced the file";
}

TEST_F(ProgramRun, ABadScriptLineIsNamedBeforeAnythingStarts)
{
    const fs::path script = temp.Write("input.txt", "at 0 move 1 1\nat 10 jump\n");
    const fs::path data = temp.Path() / "data";
    RunResult      run = RunSkyloom(temp.Path(), {"--headless", "--game", temp.Path().string(), "--script", script.string()},
                                    {{"XDG_DATA_HOME", data.string()}});
    EXPECT_EQ(run.code, 2);
    EXPECT_EQ(run.err, "skyloom: " + script.string() +
                           ": line 2: unknown action 'jump' (click, rclick, press, release, move, key, frame, answer, quit)\n");
    EXPECT_FALSE(fs::exists(data));

    const fs::path frames = temp.Write("frames.txt", "at 0 frame one\n");
    run = RunSkyloom(temp.Path(), {"--headless", "--game", temp.Path().string(), "--script", frames.string()});
    EXPECT_EQ(run.code, 2);
    EXPECT_EQ(run.err, "skyloom: the script writes frames (line 1) but --frames is not given\n");

    run = RunSkyloom(temp.Path(), {"--headless", "--script", (temp.Path() / "none.txt").string()});
    EXPECT_EQ(run.code, 2);
    EXPECT_EQ(run.err, "skyloom: cannot read the script '" + (temp.Path() / "none.txt").string() + "'\n");

    // One byte past the longest script is refused, not cut to the limit.
    const fs::path tooLong = temp.Write("long.txt", std::string((1 << 20) + 1, '#'));
    run = RunSkyloom(temp.Path(), {"--headless", "--game", temp.Path().string(), "--script", tooLong.string()});
    EXPECT_EQ(run.code, 2);
    EXPECT_EQ(run.err, "skyloom: " + tooLong.string() + ": the script is longer than 1048576 bytes\n");
}

// A headless run of the test title: the start movie shows until a click
// after its first 200 ms skips it, the first view's movie then shows in
// the letterbox, the right arrow turns to the right view, and Alt+X ends
// the run with the game's exit code 0. The user's data folder is made for
// the title, and a second run writes the same bytes: the virtual clock
// makes the run deterministic.
TEST_F(ProgramRun, AHeadlessRunOfTheTestTitleFollowsItsScriptTheSameEveryTime)
{
    const fs::path script = temp.Write("input.txt", "at 100 frame start-movie\nat 300 click 320 240\n"
                                                    "at 800 frame first-view\nat 900 key Right\n"
                                                    "at 1600 frame right-view\nat 1700 key alt+x\n");
    const fs::path game = SKYLOOM_TEST_TITLE;
    std::string    frames[2];
    for (int run = 0; run < 2; ++run) {
        const fs::path  folder = temp.Path() / ("frames" + std::to_string(run));
        const fs::path  data = temp.Path() / "data";
        const RunResult result = RunSkyloom(temp.Path(),
                                            {"--headless", "--game", game.string(), "--script", script.string(),
                                             "--frames", folder.string(), "--seed", "7"},
                                            {{"XDG_DATA_HOME", data.string()}});
        EXPECT_EQ(result.code, 0) << result.err;
        EXPECT_EQ(result.err.find("skyloom:"), std::string::npos) << result.err;
        EXPECT_TRUE(fs::is_directory(data / "skyloom" / game.filename()));
        frames[run] = testsupport::ReadFileBytes(folder / "first-view.png");
        if (run > 0)
            continue;
        // The start movie's colour at the centre of the screen while it plays.
        host::Frame shown;
        ASSERT_TRUE(presenttest::ReadPng((folder / "start-movie.png").string(), shown));
        ASSERT_EQ(shown.width, 640);
        EXPECT_EQ(shown.pixels[240 * 640 + 200] & 0xFFFFFFu, 0x963CAAu);
        for (const char* name : {"first-view", "right-view"}) {
            ASSERT_TRUE(presenttest::ReadPng((folder / (std::string(name) + ".png")).string(), shown)) << name;
            EXPECT_TRUE(presenttest::MatchesGolden(shown, std::string("program-") + name));
        }
    }
    ASSERT_GT(frames[0].size(), 8u);
    EXPECT_EQ(frames[0], frames[1]);
}

// Without a script a headless run is closed right after start-up; a folder
// that holds no title stops the start-up with its message and exit code 3.
TEST_F(ProgramRun, AHeadlessRunWithoutAScriptEndsAfterStartUp)
{
    const RunResult result = RunSkyloom(temp.Path(), {"--headless", "--game", temp.Path().string()},
                                        {{"XDG_DATA_HOME", (temp.Path() / "data").string()}});
    EXPECT_EQ(result.code, 3) << result.err;
    EXPECT_TRUE(result.err.ends_with("[Skyloom 4.0] Error opening required file slE.dll. Please reinstall Skyloom.\n"))
        << result.err;
}

// A run in a window on an X server of the test's own, on the real clock,
// closed by its script; without a display the program says so and exits 1.
// Nobody answers the start-up's streaming question: its box's process is
// ended, and the run goes on as after a box that could not be shown.
TEST_F(ProgramRun, AWindowRunClosesWhenItsScriptQuits)
{
    if (!SKYLOOM_PROGRAM_WINDOWS)
        GTEST_SKIP() << "built without a window system";
    programtest::PrivateXServer server(temp.Path());
    if (!server.Started())
        GTEST_SKIP() << "no Xvfb to show a window on";
    const fs::path script = temp.Write("input.txt", "at 300 click 10 10\nat 1500 key Left\nat 1700 quit\n");
    // In a sanitized build the leak check stays off for this run: the
    // session-bus library under SDL's X11 video keeps memory to the end of
    // the process, in a library that is unloaded before the check can name it.
    programtest::BackgroundRun run(temp.Path(), {SKYLOOM_PROGRAM, "--game", SKYLOOM_TEST_TITLE, "--script", script.string()},
                                   {{"DISPLAY", server.Display()},
                                    {"SDL_VIDEODRIVER", "x11"},
                                    {"SDL_AUDIODRIVER", "dummy"},
                                    {"XDG_DATA_HOME", (temp.Path() / "data").string()},
                                    {"ASAN_OPTIONS", "detect_leaks=0"}});
    ASSERT_TRUE(run.Started());
    const std::vector<pid_t> box = programtest::LastingChildrenOf(run, 20000);
    ASSERT_FALSE(box.empty()) << "no message box came up: " << run.Err();
    kill(box.front(), SIGKILL);
    const std::optional<int> status = run.WaitFor(60000);
    ASSERT_TRUE(status.has_value()) << "the script did not end the run";
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << *status << ": " << run.Err();
    EXPECT_EQ(run.Err().find("skyloom:"), std::string::npos) << run.Err();

    const RunResult result = RunSkyloom(temp.Path(), {"--game", temp.Path().string()}, {{"SDL_VIDEODRIVER", "no-such-driver"}});
    EXPECT_EQ(result.code, 1);
    EXPECT_EQ(result.err, "skyloom: no display to open a window on (try --headless)\n");
}

}  // namespace
