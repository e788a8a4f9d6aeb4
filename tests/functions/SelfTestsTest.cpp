#include <gtest/gtest.h>

#include "engine/functions/ExecuteUdf.h"
#include "lib/containers/tArray.h"
#include "tests/support/SelfTestTable.h"
#include "tests/support/TestSupport.h"

// The script functions' own self-tests: each passes when it answers TRUE
// and reports nothing.
namespace {

const SelfTest kSelfTests[] = {
    // The array view the dispatcher searches the table through.
    {"UdfEntryArray",
     [] {
         UdfEntry         aEntries[1];
         tArray<UdfEntry> view(aEntries, 1, 1);
         return view.Test();
     }},
};

class FunctionsSelfTest : public ::testing::TestWithParam<SelfTest> {};

TEST_P(FunctionsSelfTest, PassesWithoutReports)
{
    testsupport::ScopedHost host;
    EXPECT_TRUE(GetParam().run());
}

INSTANTIATE_TEST_SUITE_P(Functions, FunctionsSelfTest, ::testing::ValuesIn(kSelfTests), SelfTestName);

}  // namespace
