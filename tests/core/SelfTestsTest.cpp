#include <gtest/gtest.h>

#include <functional>

#include "lib/core/StashBufferCLASS.h"
#include "lib/core/StrCLASS.h"
#include "lib/core/StrNullCLASS.h"
#include "tests/support/TestSupport.h"

// Every class's own self-test, run with the recording assertion handler:
// a self-test passes when it answers TRUE and reports nothing.
namespace {

struct SelfTest {
    const char*            name;
    std::function<bool()>  run;
};

const SelfTest kSelfTests[] = {
    {"StashWrite", [] { StashWriteCLASS sw(nullptr, 0, 0); return sw.Test(); }},
    {"StashRead", [] { StashReadCLASS sr(nullptr, 0, 0); return sr.Test(); }},
    {"Str", [] { StrCLASS str; return str.Test(); }},
    {"StrNull", [] { StrNullCLASS str; return str.Test(); }},
};

class CoreSelfTest : public ::testing::TestWithParam<SelfTest> {};

TEST_P(CoreSelfTest, PassesWithoutReports)
{
    testsupport::ScopedHost host;
    EXPECT_TRUE(GetParam().run());
}

INSTANTIATE_TEST_SUITE_P(Core, CoreSelfTest, ::testing::ValuesIn(kSelfTests),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
