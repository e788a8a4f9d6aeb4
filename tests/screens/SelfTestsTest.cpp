#include <gtest/gtest.h>

#include "engine/screens/EngineIFaceLayoutCLASS.h"
#include "engine/screens/EngineInterfaceInvCLASS.h"
#include "engine/screens/EngineSelBinocularsInvCLASS.h"
#include "engine/screens/EngineSelCameraInvCLASS.h"
#include "engine/screens/EngineSelFlashlightInvCLASS.h"
#include "engine/screens/EngineSelGunInvCLASS.h"
#include "engine/screens/EngineSelPlainInvCLASS.h"
#include "engine/screens/EngineSelNightVisionInvCLASS.h"
#include "tests/support/SelfTestTable.h"
#include "tests/support/TestSupport.h"

// The interface screens' element classes' own self-tests: each passes when
// it answers TRUE and reports nothing.
namespace {

const SelfTest kSelfTests[] = {
    {"EngineIFaceLayout", [] { return EngineIFaceLayoutCLASS().Test(); }},
    {"EngineSelPlainInv", [] { return EngineSelPlainInvCLASS().Test(); }},
    {"EngineSelCameraInv", [] { return EngineSelCameraInvCLASS(TRUE).Test(); }},
    {"EngineSelGunInv", [] { return EngineSelGunInvCLASS().Test(); }},
    {"EngineInterfaceInv", [] { return EngineInterfaceInvCLASS(nullptr).Test(); }},
    {"EngineSelBinocularsInv", [] { return EngineSelBinocularsInvCLASS().Test(); }},
    {"EngineSelFlashlightInv", [] { return EngineSelFlashlightInvCLASS().Test(); }},
    {"EngineSelNightVisionInv", [] { return EngineSelNightVisionInvCLASS().Test(); }},
};

class ScreensSelfTest : public ::testing::TestWithParam<SelfTest> {};

TEST_P(ScreensSelfTest, PassesWithoutReports)
{
    testsupport::ScopedHost host;
    EXPECT_TRUE(GetParam().run());
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreensSelfTest, ::testing::ValuesIn(kSelfTests), SelfTestName);

}  // namespace
