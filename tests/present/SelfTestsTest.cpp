/*
 * Runs the Test() method of six presentation classes as one parameterised suite. Each table row
 * pairs a name with a lambda that builds a temporary object and returns its answer, and each row
 * becomes a separate test.
 */
#include <gtest/gtest.h>

#include "engine/present/EngineInterfaceItemCLASS.h"
#include "engine/present/EngineInventoryPanelCLASS.h"
#include "engine/present/EngineNavCLASS.h"
#include "engine/present/EnginePhotoCLASS.h"
#include "engine/present/EngineScrollTextCLASS.h"
#include "engine/present/IFaceItemEntryCLASS.h"
#include "tests/engine/EngineTestContext.h"
#include "tests/support/SelfTestTable.h"
#include "tests/support/TestSupport.h"

// The presentation's element classes' own self-tests: each passes when it
// answers TRUE and reports nothing.
namespace {

EngineContextCLASS& TestContext()
{
    // Built on the first call, which comes from a lambda inside a running test, and then shared by
    // the later tests in the same process.
    static EngineTestContext s_context;
    return s_context;
}

const SelfTest kSelfTests[] = {
    {"EnginePhoto", [] { return EnginePhotoCLASS(TestContext()).Test(); }},
    {"EngineInventoryPanel", [] { return EngineInventoryPanelCLASS(TestContext(), RectCLASS(), FALSE).Test(); }},
    {"IFaceItemEntry", [] { return IFaceItemEntryCLASS().Test(); }},
    {"EngineInterfaceItem", [] { return EngineInterfaceItemCLASS(TestContext()).Test(); }},
    {"EngineScrollText", [] { return EngineScrollTextCLASS(TestContext()).Test(); }},
    {"EngineNav", [] { return EngineNavCLASS(TestContext()).Test(); }},
};

class PresentSelfTest : public ::testing::TestWithParam<SelfTest> {};

TEST_P(PresentSelfTest, PassesWithoutReports)
{
    // Declared before the run, so it outlives the temporary object the lambda tests.
    testsupport::ScopedHost host;
    EXPECT_TRUE(GetParam().run());
}

// GoogleTest needs the generated names to be unique within the suite.
INSTANTIATE_TEST_SUITE_P(Present, PresentSelfTest, ::testing::ValuesIn(kSelfTests), SelfTestName);

}  // namespace
