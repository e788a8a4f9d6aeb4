/*
 * Runs the built-in Test() of six application classes as one parameterised test, with one instance
 * for each row of the table.
 */
#include <gtest/gtest.h>

#include "engine/app/EngineMainWindowCLASS.h"
#include "engine/app/EngineWinCreationCLASS.h"
#include "engine/app/EngineWinRegistrationCLASS.h"
#include "engine/app/MediaCacheCLASS.h"
#include "engine/app/PicFlicCacheCLASS.h"
#include "engine/app/SLEngineAppCLASS.h"
#include "tests/support/SelfTestTable.h"
#include "tests/support/TestSupport.h"

namespace {

// Needs a default constructor, so the two classes that take an argument have a lambda in the table
// instead.
template <class T>
bool RunSelfTest()
{
    T object;
    return object.Test();
}

const SelfTest kAppSelfTests[] = {
    {"SLEngineAppCLASS", [] { SLEngineAppCLASS app(StrCLASS("Skyloom 4.0")); return app.Test(); }},
    {"EngineMainWindowCLASS", RunSelfTest<EngineMainWindowCLASS>},
    {"EngineWinCreationCLASS", RunSelfTest<EngineWinCreationCLASS>},
    {"EngineWinRegistrationCLASS", [] { EngineWinRegistrationCLASS reg(StrCLASS("Engine")); return reg.Test(); }},
    {"MediaCacheCLASS", RunSelfTest<MediaCacheCLASS>},
    {"PicFlicCacheCLASS", RunSelfTest<PicFlicCacheCLASS>},
};

class EngineAppSelfTests : public ::testing::TestWithParam<SelfTest> {};

TEST_P(EngineAppSelfTests, PassesItsSelfTest)
{
    // Set up before run(), because the tested object is built inside that call and must find the
    // host in place.
    testsupport::ScopedHost host;
    EXPECT_TRUE(GetParam().run());
}

INSTANTIATE_TEST_SUITE_P(Subsystem8, EngineAppSelfTests, ::testing::ValuesIn(kAppSelfTests), SelfTestName);

}  // namespace
