#include <gtest/gtest.h>

#include "engine/interact/EngineMovingHotSpotCLASS.h"
#include "tests/support/SelfTestTable.h"
#include "tests/support/TestSupport.h"

// The interaction's element classes' own self-tests: each passes when it
// answers TRUE and reports nothing.
namespace {

const SelfTest kSelfTests[] = {
    {"EngineMovingHotSpot", [] { return EngineMovingHotSpotCLASS(RectBlockCLASS()).Test(); }},
};

class InteractSelfTest : public ::testing::TestWithParam<SelfTest> {};

TEST_P(InteractSelfTest, PassesWithoutReports)
{
    testsupport::ScopedHost host;
    EXPECT_TRUE(GetParam().run());
}

INSTANTIATE_TEST_SUITE_P(Interact, InteractSelfTest, ::testing::ValuesIn(kSelfTests), SelfTestName);

}  // namespace
