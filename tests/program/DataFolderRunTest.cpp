#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "tests/program/BackgroundRun.h"
#include "tests/program/ProgramRun.h"
#include "tests/support/SampleSaveScripts.h"
#include "tests/support/TestSupport.h"

// A title's data folder holds one game's working state: one run at a time
// uses it, windowed or headless; the files the run makes there, and in the
// configuration folder, are its own and never opened through a link; and
// a folder other users could write in, or another user's, is refused.
namespace {

namespace fs = std::filesystem;
using programtest::BackgroundRun;
using programtest::RunResult;
using programtest::RunSkyloom;

constexpr const char* pszPLAY = testsupport::pszSAVE_THEN_LOAD;
constexpr const char* pszLOAD = testsupport::pszLOAD_THEN_SAVE;

class DataFolderRun : public ::testing::Test {
protected:
    fs::path                           DataFolder() const { return temp.Path() / "data" / "skyloom" / fs::canonical(SKYLOOM_SAMPLE_TITLE).filename(); }
    std::map<std::string, std::string> Variables() const
    {
        return {{"XDG_DATA_HOME", (temp.Path() / "data").string()}, {"XDG_CONFIG_HOME", (temp.Path() / "config").string()}};
    }
    RunResult Play(const std::string& script) const
    {
        const fs::path file = temp.Write("input.txt", script);
        return RunSkyloom(temp.Path(), {"--headless", "--game", SKYLOOM_SAMPLE_TITLE, "--script", file.string()},
                          Variables());
    }
    // The names in the data folder, sorted.
    std::vector<std::string> Listing() const
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(DataFolder()))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    testsupport::TempDir temp;
};

// Four headless runs of the title started at once in one data folder: one
// plays, loading the save and saving another; the others say in one line
// that the data folder is in use and exit 1, touching nothing. No save is
// lost or replaced, and nothing of the runs' working state stays.
TEST_F(DataFolderRun, OfHeadlessRunsStartedAtOnceOnePlaysAndTheOthersRefuse)
{
    const RunResult first = Play(pszPLAY);
    ASSERT_EQ(first.code, 0) << first.err;
    const std::string save = testsupport::ReadFileBytes(DataFolder() / "game1.sl");
    ASSERT_FALSE(save.empty());
    const std::string newGame = testsupport::ReadFileBytes(fs::path(SKYLOOM_SAMPLE_TITLE) / "SL.gam");
    const std::string refusal = "skyloom: the data folder '" + DataFolder().string() + "' of the title '" +
                                DataFolder().filename().string() + "' is in use by another run\n";
    for (int round = 0; round < 3; ++round) {
        // Each run waits at a gate (opening a pipe for reading) until all
        // four are there, so that they start together.
        const fs::path gate = temp.Path() / ("gate" + std::to_string(round));
        ASSERT_EQ(::mkfifo(gate.c_str(), 0600), 0);
        // The run that plays keeps frames after the load, which keeps it
        // playing for a few seconds of wall time, long after the others
        // started.
        std::string       script = pszLOAD;
        const std::size_t walk = script.find("at 1600 ");
        std::string       frames;
        for (int frame = 0; frame < 150; ++frame)
            frames += "at " + std::to_string(1100 + frame) + " frame f" + std::to_string(frame) + "\n";
        script.insert(walk, frames);
        std::vector<std::unique_ptr<BackgroundRun>> runs;
        for (int i = 0; i < 4; ++i) {
            const fs::path folder = temp.Path() / ("run" + std::to_string(i));
            fs::create_directories(folder);
            runs.push_back(std::make_unique<BackgroundRun>(
                folder,
                std::vector<std::string>{"/bin/sh", "-c", "touch \"$0.$$\" && exec 3<\"$0\" && exec \"$@\"", gate.string(),
                                         SKYLOOM_PROGRAM, "--headless", "--game", SKYLOOM_SAMPLE_TITLE, "--script",
                                         temp.Write("load.txt", script).string(), "--frames", (folder / "frames").string()},
                Variables()));
            ASSERT_TRUE(runs.back()->Started());
        }
        const auto waiting = [&] {
            std::size_t n = 0;
            for (const auto& entry : fs::directory_iterator(temp.Path()))
                n += entry.path().filename().string().starts_with(gate.filename().string() + ".") ? 1 : 0;
            return n;
        };
        for (int wait = 0; wait < 1000 && waiting() < runs.size(); ++wait)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        ASSERT_EQ(waiting(), runs.size()) << round;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        const int open = ::open(gate.c_str(), O_WRONLY | O_CLOEXEC);
        ASSERT_GE(open, 0);
        int played = 0;
        for (auto& run : runs) {
            const std::optional<int> status = run->Wait();
            ASSERT_TRUE(status && WIFEXITED(*status)) << round;
            if (WEXITSTATUS(*status) == 0) {
                ++played;
                EXPECT_EQ(run->Err().find("skyloom:"), std::string::npos) << round << ": " << run->Err();
                continue;
            }
            EXPECT_EQ(WEXITSTATUS(*status), 1) << round << ": " << run->Err();
            EXPECT_EQ(run->Err(), refusal) << round;
        }
        ::close(open);
        EXPECT_EQ(played, 1) << round;
        EXPECT_EQ(testsupport::ReadFileBytes(DataFolder() / "game1.sl"), save) << round << ": the loaded save is kept";
        const std::string saved = testsupport::ReadFileBytes(DataFolder() / "game2.sl");
        EXPECT_FALSE(saved.empty()) << round;
        EXPECT_NE(saved, newGame) << round << ": the save holds the game played, not a new game";
        EXPECT_EQ(Listing(), (std::vector<std::string>{"game1.sl", "game2.sl"})) << round;
    }
}

// Links planted at every name the program makes in the data and
// configuration folders, to a file outside or to a name nothing has yet:
// play, saves and loads go on, and nothing outside changes or appears.
TEST_F(DataFolderRun, LinksAtTheNamesOfTheRunsFilesChangeNothingOutside)
{
    const std::vector<std::string> names = {
        "Temp.gam", "Temp.gam-journal", "Temp.gam.copy-tmp", "Load.gam",
        "Load.gam.copy-tmp", "game1.sl.copy-tmp", "game1.sl.save-tmp", "game1.sl-journal",
        "Dlg.FOR", "Jrn.FOR", "Phn.FOR", "Hcd.FOR"};
    const fs::path registry = temp.Path() / "config" / "skyloom" / "registry";
    for (const bool dangling : {false, true}) {
        SCOPED_TRACE(dangling ? "links leading nowhere" : "links to files");
        fs::remove_all(temp.Path() / "data");
        fs::remove_all(temp.Path() / "config");
        fs::remove_all(temp.Path() / "outside");
        fs::create_directories(DataFolder());
        fs::create_directories(registry);
        fs::create_directories(temp.Path() / "outside");
        std::vector<fs::path> links;
        for (const std::string& name : names)
            links.push_back(DataFolder() / name);
        links.push_back(registry / "current-user.reg.new");
        for (std::size_t i = 0; i < links.size(); ++i) {
            const fs::path target = temp.Path() / "outside" / std::to_string(i);
            if (!dangling)
                std::ofstream(target) << "kept";
            fs::create_symlink(target, links[i]);
        }
        const RunResult run = Play(pszPLAY);
        EXPECT_EQ(run.code, 0) << run.err;
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(DataFolder() / "game1.sl")));
        for (std::size_t i = 0; i < links.size(); ++i) {
            const fs::path target = temp.Path() / "outside" / std::to_string(i);
            if (dangling)
                EXPECT_FALSE(fs::exists(target)) << links[i];
            else
                EXPECT_EQ(testsupport::ReadFileBytes(target), "kept") << links[i];
        }
    }
}

// A data or configuration folder another user made, or one others may
// write in, ends the run before anything is written, in one line naming it.
TEST_F(DataFolderRun, ADataOrConfigurationFolderOthersCanWriteInOrOfAnotherUserIsRefused)
{
    struct Case {
        const char* name;
        fs::path    folder;
        const char* what;
        mode_t      mode;
        bool        otherUser;
        const char* says;
    };
    const fs::path config = temp.Path() / "config" / "skyloom";
    const Case     cases[] = {
            {"a world-writable data folder", DataFolder(), "data folder", 0777, false, "can be written by other users"},
            {"a world-writable data root", DataFolder().parent_path(), "data folder", 01777, false, "can be written by other users"},
            {"another user's data folder", DataFolder(), "data folder", 0755, true, "belongs to another user"},
            {"a configuration folder others can write in", config, "configuration folder", 0775, false, "can be written by other users"},
            {"a registry folder others can write in", config / "registry", "registry folder", 0777, false, "can be written by other users"},
    };
    for (const Case& c : cases) {
        if (c.otherUser && ::geteuid() != 0)
            continue;  // only the super-user can give a folder away
        fs::remove_all(temp.Path() / "data");
        fs::remove_all(temp.Path() / "config");
        fs::create_directories(DataFolder());
        fs::create_directories(config / "registry");
        ASSERT_EQ(::chmod(c.folder.c_str(), c.mode), 0) << c.name;
        if (c.otherUser) {
            ASSERT_EQ(::chown(c.folder.c_str(), 65534, 65534), 0) << c.name;
        }
        const RunResult run = Play("at 100 key alt+x\n");
        EXPECT_EQ(run.code, 1) << c.name;
        EXPECT_EQ(run.err, "skyloom: the " + std::string(c.what) + " '" + c.folder.string() + "' " + c.says + "\n") << c.name;
        EXPECT_FALSE(fs::exists(DataFolder() / "Temp.gam")) << c.name;
    }
}

}  // namespace
