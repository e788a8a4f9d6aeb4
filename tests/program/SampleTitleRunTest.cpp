#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/present/GoldenFrame.h"
#include "tests/program/ProgramRun.h"
#include "tests/support/TestSupport.h"
#include "tools/titlewriter/SampleTitleIds.h"
#include "tools/titlewriter/TitleFolderWriter.h"

// The sample title played end to end by the program, headless on the
// virtual clock: its views against golden frames, a save and a load across
// two runs, a movie's end, a game timer and a disabled link, the same
// frames for every run and seed, and damaged copies of the title that end
// with the numbered error texts.
namespace {

namespace fs = std::filesystem;
using programtest::RunResult;
using programtest::RunSkyloom;

// Where the sample title's links lie on the game screen: the letterbox's
// left and right edges, its middle and its top strip.
constexpr const char* pszSKIP = "at 300 click 320 240\n";  // skips the start movie

class SampleTitleRun : public ::testing::Test {
protected:
    // Plays the script on the title (the sample title unless given) with
    // the frames in the named folder; the data folder is shared by the
    // test's runs.
    RunResult Play(const std::string& script, const std::string& frames, const std::string& seed = "7",
                   const fs::path& game = SKYLOOM_SAMPLE_TITLE)
    {
        const fs::path file = temp.Write(frames + ".txt", script);
        return RunSkyloom(temp.Path(),
                          {"--headless", "--game", game.string(), "--script", file.string(), "--frames",
                           (temp.Path() / frames).string(), "--seed", seed},
                          {{"XDG_DATA_HOME", (temp.Path() / "data").string()}});
    }

    host::Frame Frame(const std::string& frames, const std::string& name)
    {
        host::Frame frame;
        EXPECT_TRUE(presenttest::ReadPng((temp.Path() / frames / (name + ".png")).string(), frame)) << name;
        return frame;
    }

    ::testing::AssertionResult Golden(const std::string& frames, const std::string& name)
    {
        return presenttest::MatchesGolden(Frame(frames, name), "sample-" + name);
    }

    static void ExpectClean(const RunResult& run)
    {
        EXPECT_EQ(run.code, 0) << run.err;
        EXPECT_EQ(run.err, "");
    }

    testsupport::TempDir temp;
};

// Start, the first view, a link to the stairs (the second view), whose
// clip plays to its end, then the Save dialog answered by the script and
// Alt+X. A second run starts a new game and loads the save from the first
// view's Load link: the stairs are back, and so is StudyOpen, which lets
// the study's door open at once, where a new game's door stays shut until
// the stairs clip has ended.
TEST_F(SampleTitleRun, ASavedGameLoadsInTheNextRunWithItsViewAndVariable)
{
    const RunResult first = Play(std::string(pszSKIP) +
                                     "at 800 frame first-view\n"
                                     "at 900 click 320 200\n"
                                     "at 1500 frame second-view\n"
                                     "at 3000 answer game1.sl\n"
                                     "at 3100 click 320 110\n"
                                     "at 3500 key alt+x\n",
                                 "save");
    ExpectClean(first);
    EXPECT_TRUE(Golden("save", "first-view"));
    EXPECT_TRUE(Golden("save", "second-view"));
    const fs::path saved = temp.Path() / "data" / "skyloom" / "sample-title" / "game1.sl";
    ASSERT_TRUE(fs::is_regular_file(saved));

    const RunResult second = Play(std::string(pszSKIP) +
                                      "at 900 answer game1.sl\n"
                                      "at 1000 click 320 110\n"
                                      "at 1600 frame loaded\n"
                                      "at 1700 click 600 200\n"
                                      "at 2400 frame through-door\n"
                                      "at 2500 key alt+x\n",
                                  "load");
    ExpectClean(second);
    EXPECT_TRUE(Golden("load", "loaded"));
    EXPECT_TRUE(Golden("load", "through-door"));
}

// The stairs clip plays to its end: its end sets StudyOpen and enables
// the shortcut from the right view, shut until then; the desk's timer
// turns to the window 1.5 s after the desk shows. Every seed plays the
// same frames, since nothing random is on screen.
TEST_F(SampleTitleRun, AMovieEndATimerAndADisabledLinkPlayTheSameForEverySeed)
{
    const std::string script = std::string(pszSKIP) +
                               "at 900 click 600 200\n"   // to the right view
                               "at 1500 click 320 200\n"  // its shortcut is disabled
                               "at 2100 frame shortcut-shut\n"
                               "at 2200 click 60 200\n"   // back to the centre
                               "at 2800 click 320 200\n"  // to the stairs
                               "at 3000 click 600 200\n"  // the door, before the movie's end
                               "at 3400 frame door-shut\n"
                               "at 4600 click 600 200\n"  // the door, after it
                               "at 5000 frame desk\n"
                               "at 7000 frame window\n"
                               "at 7100 key alt+x\n";
    std::string frames[2][4];
    const char* names[] = {"shortcut-shut", "door-shut", "desk", "window"};
    for (int run = 0; run < 2; ++run) {
        const std::string folder = "seed" + std::to_string(run);
        ExpectClean(Play(script, folder, run == 0 ? "1" : "99"));
        for (int i = 0; i < 4; ++i)
            frames[run][i] = testsupport::ReadFileBytes(temp.Path() / folder / (std::string(names[i]) + ".png"));
    }
    for (const char* name : names)
        EXPECT_TRUE(Golden("seed0", name)) << name;
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(frames[0][i], frames[1][i]) << names[i];

    // After the clip's end the shortcut leads to the stairs.
    ExpectClean(Play(std::string(pszSKIP) +
                         "at 900 click 320 200\n"
                         "at 2500 click 320 310\n"  // back to the centre
                         "at 3100 click 600 200\n"  // to the right view
                         "at 3700 click 320 200\n"  // the shortcut, enabled now
                         "at 4300 frame shortcut-open\n"
                         "at 4400 key alt+x\n",
                     "shortcut"));
    EXPECT_EQ(testsupport::ReadFileBytes(temp.Path() / "shortcut" / "shortcut-open.png").size() > 0, true);
    EXPECT_TRUE(Golden("shortcut", "shortcut-open"));
}

struct DamageCase {
    const char* name;
    const char* file;      // the file of the title damaged
    bool        truncate;  // cut to half, else removed
    const char* message;   // the box shown on standard error
};

class DamagedSampleTitle : public ::testing::TestWithParam<DamageCase> {
protected:
    testsupport::TempDir temp;
};

// A damaged copy of the title ends with its numbered error text, cleanly.
TEST_P(DamagedSampleTitle, EndsWithItsNumberedErrorText)
{
    const fs::path game = temp.Path() / "damaged";
    fs::copy(SKYLOOM_SAMPLE_TITLE, game, fs::copy_options::recursive);
    const fs::path file = game / GetParam().file;
    if (GetParam().truncate)
        fs::resize_file(file, fs::file_size(file) / 2);
    else
        fs::remove(file);
    const fs::path  script = temp.Write("input.txt", std::string(pszSKIP) + "at 1500 key alt+x\n");
    const RunResult run = RunSkyloom(temp.Path(), {"--headless", "--game", game.string(), "--script", script.string()},
                                     {{"XDG_DATA_HOME", (temp.Path() / "data").string()}});
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_NE(run.err.find(GetParam().message), std::string::npos) << run.err;
}

INSTANTIATE_TEST_SUITE_P(
    Damage, DamagedSampleTitle,
    ::testing::Values(DamageCase{"TruncatedStaticFile", titlewriter::kStaticDbFile, true, "TODO"},
                      DamageCase{"MissingMovie", sampletitle::kHallCentreFile, false, "TODO"},
                      DamageCase{"MissingGameTexts", titlewriter::kGameTextFile, false, "TODO"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
