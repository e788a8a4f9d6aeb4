#include <gtest/gtest.h>

#include "engine/present/EngineInterfaceItemCLASS.h"
#include "engine/present/EngineInventoryPanelCLASS.h"
#include "engine/present/EnginePhotoCLASS.h"
#include "engine/present/EngineScrollTextCLASS.h"
#include "engine/present/IFaceItemEntryCLASS.h"
#include "tests/support/SelfTestTable.h"
#include "tests/support/TestSupport.h"

// The presentation's element classes' own self-tests: each passes when it
// answers TRUE and reports nothing.
namespace {

const SelfTest kSelfTests[] = {
    {"EnginePhoto", [] { return EnginePhotoCLASS().Test(); }},
    {"EngineInventoryPanel", [] { return EngineInventoryPanelCLASS(RectCLASS(), FALSE).Test(); }},
    {"IFaceItemEntry", [] { return IFaceItemEntryCLASS().Test(); }},
    {"EngineInterfaceItem", [] { return EngineInterfaceItemCLASS().Test(); }},
    {"EngineScrollText", [] { return EngineScrollTextCLASS().Test(); }},
};

class PresentSelfTest : public ::testing::TestWithParam<SelfTest> {};

TEST_P(PresentSelfTest, PassesWithoutReports)
{
    testsupport::ScopedHost host;
    EXPECT_TRUE(GetParam().run());
}

INSTANTIATE_TEST_SUITE_P(Present, PresentSelfTest, ::testing::ValuesIn(kSelfTests), SelfTestName);

}  // namespace
