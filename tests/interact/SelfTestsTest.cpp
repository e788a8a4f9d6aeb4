#include <gtest/gtest.h>

#include "engine/interact/EngineActionIconCLASS.h"
#include "engine/interact/EngineDragCLASS.h"
#include "engine/interact/EngineEmotionIconCLASS.h"
#include "engine/interact/EngineEvidenceIconCLASS.h"
#include "engine/interact/EngineEvidenceKitIconCLASS.h"
#include "engine/interact/EngineGSIconCLASS.h"
#include "engine/interact/EngineIdeaIconCLASS.h"
#include "engine/interact/EngineRectIconCLASS.h"
#include "tests/support/SelfTestTable.h"
#include "tests/support/TestSupport.h"

// The interaction's element classes' own self-tests: each passes when it
// answers TRUE and reports nothing.
namespace {

const SelfTest kSelfTests[] = {
    {"EngineActionIcon", [] { return EngineActionIconCLASS(nullptr).Test(); }},
    {"EngineGSIcon", [] { return EngineGSIconCLASS(nullptr).Test(); }},
    {"EngineEmotionIcon", [] { return EngineEmotionIconCLASS(nullptr).Test(); }},
    {"EngineEvidenceIcon", [] { return EngineEvidenceIconCLASS(nullptr, 0).Test(); }},
    {"EngineIdeaIcon", [] { return EngineIdeaIconCLASS(nullptr).Test(); }},
    {"EngineEvidenceKitIcon", [] { return EngineEvidenceKitIconCLASS(RectCLASS()).Test(); }},
    {"EngineRectIcon", [] { return EngineRectIconCLASS().Test(); }},
    {"EngineDrag", [] { return EngineDragCLASS(nullptr, PointCLASS()).Test(); }},
};

class InteractSelfTest : public ::testing::TestWithParam<SelfTest> {};

TEST_P(InteractSelfTest, PassesWithoutReports)
{
    testsupport::ScopedHost host;
    EXPECT_TRUE(GetParam().run());
}

INSTANTIATE_TEST_SUITE_P(Interact, InteractSelfTest, ::testing::ValuesIn(kSelfTests), SelfTestName);

}  // namespace
