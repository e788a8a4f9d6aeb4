/*
 * Runs the self-tests built into the platform classes as one parameterized GoogleTest suite. A
 * table pairs a name with a function that builds an object and calls its Test method; the suite
 * takes one entry per test, sets up a fresh PlatformHost and then calls the function. A class
 * joins the run by gaining a line in the table.
 */
#include <gtest/gtest.h>

#include "lib/platform/CdRomCLASS.h"
#include "lib/platform/DirectoryCLASS.h"
#include "lib/platform/DriveCLASS.h"
#include "lib/platform/FileAttrCLASS.h"
#include "lib/platform/FileCLASS.h"
#include "lib/platform/FileFindCLASS.h"
#include "lib/platform/FileSpecCLASS.h"
#include "lib/platform/MachineCLASS.h"
#include "lib/platform/MemoryStatusCLASS.h"
#include "lib/platform/PreferenceCLASS.h"
#include "lib/platform/RectBlockCLASS.h"
#include "lib/platform/RectBlockFileCLASS.h"
#include "lib/platform/RectBlockListCLASS.h"
#include "lib/platform/RegionCLASS.h"
#include "lib/platform/ResourceTypeCLASS.h"
#include "lib/platform/ShellDocCLASS.h"
#include "lib/platform/TextResourceCLASS.h"
#include "lib/platform/WinResourceCLASS.h"
#include "tests/platform/PlatformHost.h"
#include "tests/support/SelfTestTable.h"

// Every platform class's own self-test, run on the test host with the
// recording assertion handler: a self-test passes when it answers TRUE and
// reports nothing.
namespace {

// The objects are built inside the lambdas and not stored in the table. The table is initialized
// before any test runs, when no host exists yet, so an object held here would be constructed too
// early.
const SelfTest kSelfTests[] = {
    {"FileSpec", [] { return FileSpecCLASS().Test(); }},
    {"File", [] { return FileCLASS().Test(); }},
    {"FileAttr", [] { return FileAttrCLASS().Test(); }},
    {"FileFind", [] { return FileFindCLASS().Test(); }},
    {"Directory", [] { return DirectoryCLASS("C:\\").Test(); }},
    {"ShellDoc", [] { return ShellDocCLASS("").Test(); }},
    {"Drive", [] { return DriveCLASS("C:\\").Test(); }},
    {"CdRom", [] { return CdRomCLASS("SL1").Test(); }},
    {"Machine", [] { return MachineCLASS().Test(); }},
    {"MemoryStatus", [] { return MemoryStatusCLASS().Test(); }},
    {"Preference", [] { return PreferenceCLASS().Test(); }},
    {"TextResource", [] { return TextResourceCLASS().Test(); }},
    {"WinResource", [] { return WinResourceCLASS().Test(); }},
    {"ResourceType", [] { return ResourceTypeCLASS(ResourceTypeCLASS::RType_Icon).Test(); }},
    {"RectBlock", [] { return RectBlockCLASS().Test(); }},
    {"RectBlockList", [] { return RectBlockListCLASS().Test(); }},
    {"RectBlockFile", [] { return RectBlockFileCLASS().Test(); }},
    {"Region", [] { return RegionCLASS().Test(); }},
    {"Clip", [] { return ClipCLASS().Test(); }},
};

// Adds nothing to the parameterized fixture, but its name becomes the suite's name in the test
// output.
class PlatformSelfTest : public ::testing::TestWithParam<SelfTest> {};

TEST_P(PlatformSelfTest, PassesWithoutReports)
{
    // Must stand before run(), which constructs the object under test on this host. Being local,
    // it gives each self-test a fresh host.
    platformtest::PlatformHost host;
    EXPECT_TRUE(GetParam().run());
}

// SelfTestName supplies the test name for an entry. GoogleTest requires these names to be unique
// within the suite and free of spaces.
INSTANTIATE_TEST_SUITE_P(Platform, PlatformSelfTest, ::testing::ValuesIn(kSelfTests), SelfTestName);

}  // namespace
