/*
 * Runs the Test() method of eight element classes as one parameterized suite. Each table entry
 * pairs a name with a lambda that builds a new context and a temporary element on it, so no entry
 * shares those objects with another. The suite body sets up a host first and then calls the lambda
 * it was given.
 */
#include <gtest/gtest.h>

#include "engine/screens/EngineIFaceLayoutCLASS.h"
#include "engine/screens/EngineInterfaceInvCLASS.h"
#include "engine/screens/EngineSelBinocularsInvCLASS.h"
#include "engine/screens/EngineSelCameraInvCLASS.h"
#include "engine/screens/EngineSelFlashlightInvCLASS.h"
#include "engine/screens/EngineSelGunInvCLASS.h"
#include "engine/screens/EngineSelPlainInvCLASS.h"
#include "engine/screens/EngineSelNightVisionInvCLASS.h"
#include "tests/engine/EngineTestContext.h"
#include "tests/support/SelfTestTable.h"
#include "tests/support/TestSupport.h"

// The interface screens' element classes' own self-tests: each passes when
// it answers TRUE and reports nothing.
namespace {

const SelfTest kSelfTests[] = {
    {"EngineIFaceLayout", [] {
         EngineTestContext ctx;
         return EngineIFaceLayoutCLASS(ctx).Test();
     }},
    {"EngineSelPlainInv", [] {
         EngineTestContext ctx;
         return EngineSelPlainInvCLASS(ctx).Test();
     }},
    {"EngineSelCameraInv", [] {
         EngineTestContext ctx;
         return EngineSelCameraInvCLASS(ctx, TRUE).Test();
     }},
    {"EngineSelGunInv", [] {
         EngineTestContext ctx;
         return EngineSelGunInvCLASS(ctx).Test();
     }},
    {"EngineInterfaceInv", [] {
         EngineTestContext ctx;
         // The null pointer stands where other callers pass an icon, so this element is tested
         // without one.
         return EngineInterfaceInvCLASS(ctx, nullptr).Test();
     }},
    {"EngineSelBinocularsInv", [] {
         EngineTestContext ctx;
         return EngineSelBinocularsInvCLASS(ctx).Test();
     }},
    {"EngineSelFlashlightInv", [] {
         EngineTestContext ctx;
         return EngineSelFlashlightInvCLASS(ctx).Test();
     }},
    {"EngineSelNightVisionInv", [] {
         EngineTestContext ctx;
         return EngineSelNightVisionInvCLASS(ctx).Test();
     }},
};

class ScreensSelfTest : public ::testing::TestWithParam<SelfTest> {};

TEST_P(ScreensSelfTest, PassesWithoutReports)
{
    // Declared before the run so that it outlives the context and the element, which are both gone
    // when the lambda returns.
    testsupport::ScopedHost host;
    EXPECT_TRUE(GetParam().run());
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreensSelfTest, ::testing::ValuesIn(kSelfTests), SelfTestName);

}  // namespace
