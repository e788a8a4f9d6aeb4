#include <gtest/gtest.h>

#include "engine/interact/EngineCharViewCLASS.h"
#include "engine/interact/EngineCharViewClipCLASS.h"
#include "engine/interact/EngineConvListCLASS.h"
#include "engine/interact/EngineConversationCLASS.h"
#include "engine/interact/EngineExplorableCLASS.h"
#include "engine/interact/EngineMovingHotSpotCLASS.h"
#include "engine/interact/EngineResponseCLASS.h"
#include "engine/present/EngineCursorCLASS.h"
#include "tests/support/SelfTestTable.h"
#include "tests/support/TestSupport.h"

// The interaction's element classes' own self-tests: each passes when it
// answers TRUE and reports nothing.
namespace {

const SelfTest kSelfTests[] = {
    {"EngineMovingHotSpot", [] { return EngineMovingHotSpotCLASS(RectBlockCLASS()).Test(); }},
    {"EngineConversation", [] { return EngineConversationCLASS(nullptr, TRUE).Test(); }},
    {"EngineConvList", [] { return EngineConvListCLASS(nullptr, RectCLASS()).Test(); }},
    {"EngineResponse", [] { return EngineResponseCLASS(nullptr).Test(); }},
    {"EngineCharView", [] { return EngineCharViewCLASS(nullptr, 0).Test(); }},
    {"EngineExplorable", [] { return EngineExplorableCLASS(nullptr).Test(); }},
    {"EngineCharViewClip", [] { return EngineCharViewClipCLASS(nullptr, FALSE).Test(); }},
    {"EngineCursor", [] { return EngineCursorCLASS().Test(); }},
};

class InteractSelfTest : public ::testing::TestWithParam<SelfTest> {};

TEST_P(InteractSelfTest, PassesWithoutReports)
{
    testsupport::ScopedHost host;
    EXPECT_TRUE(GetParam().run());
}

INSTANTIATE_TEST_SUITE_P(Interact, InteractSelfTest, ::testing::ValuesIn(kSelfTests), SelfTestName);

}  // namespace
