#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "host/InstanceLock.h"
#include "tests/program/ProgramRun.h"
#include "tests/support/TestSupport.h"

// The program's single-copy rule, run as a process: one copy of a title in
// a window per user and title; a second says so and exits 0, a lock that
// cannot be taken is an error naming it, and a headless run of a data
// folder in use is refused.
// The window runs use SDL's dummy driver: past the lock they stop at once
// for want of a display, and their scripts end them should they not.
namespace {

namespace fs = std::filesystem;
using programtest::RunResult;
using programtest::RunSkyloom;

class SingleCopyRun : public ::testing::Test {
protected:
    // The lock file a windowed run of the title takes.
    fs::path LockFileOf(const fs::path& game)
    {
        std::string    reason;
        const fs::path folder = host::InstanceLock::LockFolder(DataRoot(), reason);
        EXPECT_FALSE(folder.empty()) << reason;
        return host::InstanceLock::LockFile(folder, DataRoot() / fs::canonical(game).filename());
    }
    fs::path DataRoot()
    {
        fs::create_directories(temp.Path() / "data" / "skyloom");
        return temp.Path() / "data" / "skyloom";
    }
    RunResult RunInWindow(const fs::path& game, std::map<std::string, std::string> variables = {})
    {
        const fs::path script = temp.Write("quit.txt", "at 300 quit\n");
        variables.emplace("SDL_VIDEODRIVER", "dummy");
        variables.emplace("SDL_AUDIODRIVER", "dummy");
        variables.emplace("XDG_DATA_HOME", (temp.Path() / "data").string());
        return RunSkyloom(temp.Path(), {"--game", game.string(), "--script", script.string()}, variables);
    }
    static constexpr const char* kNoWindow =
        "skyloom: no display to open a window on: SDL's video driver 'dummy' shows no window (try --headless)\n";

    testsupport::TempDir temp;
};

TEST_F(SingleCopyRun, ASecondWindowedCopyOfTheTitleSaysSoAndExitsZeroWhileOtherTitlesRun)
{
    const fs::path     game = SKYLOOM_TEST_TITLE;
    host::InstanceLock first;
    std::string        reason;
    ASSERT_EQ(first.Acquire(LockFileOf(game), reason), host::InstanceLock::Outcome::Taken) << reason;

    RunResult result = RunInWindow(game);
    EXPECT_EQ(result.code, 0);
    EXPECT_EQ(result.err, "skyloom: the title '" + fs::canonical(game).filename().string() + "' is already running\n");

    // Another title is not held by it: that run goes on to its window.
    fs::create_directory(temp.Path() / "other");
    result = RunInWindow(temp.Path() / "other");
    EXPECT_EQ(result.code, 1);
    EXPECT_EQ(result.err, kNoWindow);
}

TEST_F(SingleCopyRun, ALockThatCannotBeTakenIsAnErrorNamingIt)
{
    const fs::path game = SKYLOOM_TEST_TITLE;
    const fs::path file = LockFileOf(game);
    fs::create_directory(file);
    RunResult result = RunInWindow(game);
    EXPECT_EQ(result.code, 1);
    EXPECT_EQ(result.err.rfind("skyloom: cannot open the lock file '" + file.string() + "': ", 0), 0u) << result.err;
    EXPECT_EQ(result.err.find('\n'), result.err.size() - 1) << result.err;

    // A lock folder others could write in is not used.
    fs::remove(file);
    fs::permissions(file.parent_path(), fs::perms(0777));
    result = RunInWindow(game);
    EXPECT_EQ(result.code, 1);
    EXPECT_EQ(result.err, "skyloom: the lock folder '" + file.parent_path().string() +
                              "' is open to other users (it must be mode 0700)\n");
}

// Whatever lies in the runtime folder of the user, where anyone may put a
// file in the temporary folder, is not the lock.
TEST_F(SingleCopyRun, AFilePlantedInTheRuntimeFolderDoesNotStopAWindowedRun)
{
    fs::create_directories(temp.Path() / "run" / "skyloom.lock");
    const RunResult result = RunInWindow(SKYLOOM_TEST_TITLE, {{"XDG_RUNTIME_DIR", (temp.Path() / "run").string()}});
    EXPECT_EQ(result.code, 1);
    EXPECT_EQ(result.err, kNoWindow);
}

// Every run takes the lock of its title's data folder, a headless one too:
// with the lock held (by a game in a window), a headless run says in one
// line that the data folder is in use and exits 1, writing nothing there;
// with no place a lock could be taken it names the lock folder. Once the
// lock is free the run plays.
TEST_F(SingleCopyRun, AHeadlessRunOfADataFolderInUseSaysSoAndExitsOne)
{
    const fs::path     game = SKYLOOM_TEST_TITLE;
    const fs::path     dataFolder = DataRoot() / fs::canonical(game).filename();
    host::InstanceLock first;
    std::string        reason;
    ASSERT_EQ(first.Acquire(LockFileOf(game), reason), host::InstanceLock::Outcome::Taken) << reason;
    const fs::path script = temp.Write("input.txt", "at 100 frame shown\nat 200 key alt+x\n");
    const fs::path frames = temp.Path() / "frames";
    const auto     runHeadless = [&] {
        fs::remove_all(frames);
        return RunSkyloom(temp.Path(),
                              {"--headless", "--game", game.string(), "--script", script.string(), "--frames",
                           frames.string()},
                              {{"XDG_DATA_HOME", (temp.Path() / "data").string()},
                           {"XDG_RUNTIME_DIR", (temp.Path() / "no-such-folder").string()}});
    };
    RunResult result = runHeadless();
    EXPECT_EQ(result.code, 1);
    EXPECT_EQ(result.err, "skyloom: the data folder '" + dataFolder.string() + "' of the title '" +
                              dataFolder.filename().string() + "' is in use by another run\n");
    EXPECT_FALSE(fs::exists(frames / "shown.png"));
    EXPECT_TRUE(fs::is_empty(dataFolder)) << "nothing written in the data folder in use";

    // The lock folder itself unusable.
    first.Release();
    fs::remove_all(DataRoot() / ".locks");
    std::ofstream(DataRoot() / ".locks") << "x";
    result = runHeadless();
    EXPECT_EQ(result.code, 1);
    EXPECT_EQ(result.err, "skyloom: the lock folder '" + (DataRoot() / ".locks").string() + "' is not a folder\n");

    // Free, it plays.
    fs::remove(DataRoot() / ".locks");
    result = runHeadless();
    EXPECT_EQ(result.code, 0);
    EXPECT_EQ(result.err.find("skyloom:"), std::string::npos) << result.err;
    EXPECT_TRUE(fs::exists(frames / "shown.png"));
}

}  // namespace
