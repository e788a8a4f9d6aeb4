#include <gtest/gtest.h>

#include <filesystem>

#include "host/movie/Movie.h"
#include "lib/media/MciWrapCLASS.h"
#include "lib/media/QtHotCLASS.h"
#include "tests/media/MciFiles.h"
#include "tests/platform/PlatformHost.h"
#include "tests/support/SelfTestTable.h"

// Every media class's own self-test: it passes when it answers TRUE and
// reports nothing. The current folder C:\ holds the files the media
// control devices' self-test plays.
namespace {

const SelfTest kSelfTests[] = {
    {"MciWrap", [] { return MciWrapCLASS().Test(); }},
    {"QtHot", [] { return QtHotCLASS().Test(); }},
};

class MediaSelfTest : public ::testing::TestWithParam<SelfTest> {};

TEST_P(MediaSelfTest, PassesWithoutReports)
{
    platformtest::PlatformHost host;
    host::ResetMovieService();
    mcitest::WriteMciFiles(host);
    // The self-tests wait on the clock: let every reading move it on.
    host.scoped.Clock().SetStepPerReadingUs(1000);
    EXPECT_TRUE(GetParam().run());
    host::mci::CloseAll();
    host::ResetMovieService();
}

INSTANTIATE_TEST_SUITE_P(Media, MediaSelfTest, ::testing::ValuesIn(kSelfTests), SelfTestName);

}  // namespace
