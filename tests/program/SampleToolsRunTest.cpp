#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/present/GoldenFrame.h"
#include "tests/program/ProgramRun.h"
#include "tests/support/TestSupport.h"

// The sample title's inventory played by the program: the inventory row
// opens under the mouse, a click on the camera takes it in hand, and a
// click on the view takes a photo, which the viewfinder's count shows.
namespace {

namespace fs = std::filesystem;

TEST(SampleToolsRun, TheCameraFromTheInventoryTakesAPhotoOfTheView)
{
    testsupport::TempDir         temp;
    const fs::path               script = temp.Write("tools.txt",
                                                     "at 300  click 320 240\n"  // skips the start movie
                                                     "at 900  move 300 450\n"   // the inventory row opens
                                                     "at 1300 frame inventory\n"
                                                                   "at 1400 click 30 440\n"  // the camera
                                                     "at 1600 move 320 200\n"
                                                                   "at 1900 frame camera\n"
                                                                   "at 2000 click 320 200\n"  // a photo
                                                     "at 2400 frame photo\n"
                                                                   "at 2500 key alt+x\n");
    const programtest::RunResult run =
        programtest::RunSkyloom(temp.Path(),
                                {"--headless", "--game", std::string(SKYLOOM_SAMPLE_TITLE), "--script", script.string(),
                                 "--frames", (temp.Path() / "frames").string(), "--seed", "7"},
                                {{"XDG_DATA_HOME", (temp.Path() / "data").string()}});
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.err, "[Skyloom 4.0] Run Streaming Version?\n");
    for (const char* name : {"inventory", "camera", "photo"}) {
        host::Frame frame;
        ASSERT_TRUE(presenttest::ReadPng((temp.Path() / "frames" / (std::string(name) + ".png")).string(), frame));
        EXPECT_TRUE(presenttest::MatchesGolden(frame, std::string("sample-tools-") + name)) << name;
    }
}

// The window closed by the window manager while the camera's viewfinder
// follows the mouse: the program ends cleanly, with no report.
TEST(SampleToolsRun, ClosingTheWindowWithTheCameraInHandEndsCleanly)
{
    testsupport::TempDir         temp;
    const fs::path               script = temp.Write("close.txt", "at 300  click 320 240\n"
                                                                                "at 900  move 300 450\n"
                                                                                "at 1400 click 30 440\n"  // the camera
                                                                  "at 1600 move 320 200\n"
                                                                                "at 2000 quit\n");
    const programtest::RunResult run = programtest::RunSkyloom(
        temp.Path(), {"--headless", "--game", std::string(SKYLOOM_SAMPLE_TITLE), "--script", script.string()},
        {{"XDG_DATA_HOME", (temp.Path() / "data").string()}});
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.err, "[Skyloom 4.0] Run Streaming Version?\n");
}

}  // namespace
