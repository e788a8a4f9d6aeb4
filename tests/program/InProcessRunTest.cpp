#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "apps/skyloom/SkyloomProgram.h"
#include "engine/kernel/MessageCLASS.h"

// The program run inside the test's own process, so that what a run leaves
// alive is counted here.
namespace {

// A headless run without a script plays the title's start until the script
// (none) is over and exits; every message the start posted is delivered or
// deleted by then, those still waiting for a disc swap included.
TEST(InProcessRun, AHeadlessRunWithoutAScriptLeavesNoMessageAlive)
{
    const std::size_t before = MessageCLASS::LiveCount();
    const int         code = qfSkyloomMain({"--headless", "--game", SKYLOOM_SAMPLE_TITLE}, std::filesystem::path(SKYLOOM_PROGRAM));
    EXPECT_EQ(code, 0);
    EXPECT_EQ(MessageCLASS::LiveCount(), before);
}

}  // namespace
