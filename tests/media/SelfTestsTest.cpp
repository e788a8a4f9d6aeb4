#include <gtest/gtest.h>

#include "host/Host.h"
#include "host/movie/Mci.h"
#include "host/movie/Movie.h"
#include "lib/media/MciWrapCLASS.h"
#include "lib/media/QtCLASS.h"
#include "lib/media/QtHotCLASS.h"
#include "tests/media/MciFiles.h"
#include "tests/platform/PlatformHost.h"
#include "tests/support/SelfTestTable.h"

// Every movie class's own self-test: it passes when it answers TRUE and
// reports nothing. The current folder C:\ holds the files the media
// control devices' self-test plays.
namespace {

const SelfTest kSelfTests[] = {
    {"Qt", [] { return QtCLASS().Test(); }},
    {"MciWrap",
     [] {
         // The device self-test waits on the clock: let every reading move it on.
         static_cast<host::VirtualClock&>(host::GetClock()).SetStepPerReadingUs(1000);
         return MciWrapCLASS().Test();
     }},
    {"QtHot", [] { return QtHotCLASS().Test(); }},
};

class MediaSelfTest : public ::testing::TestWithParam<SelfTest> {};

TEST_P(MediaSelfTest, PassesWithoutReports)
{
    platformtest::PlatformHost host;
    host::ResetMovieService();
    mcitest::WriteMciFiles(host);
    EXPECT_TRUE(GetParam().run());
    host::mci::CloseAll();
    host::ResetMovieService();
}

INSTANTIATE_TEST_SUITE_P(Media, MediaSelfTest, ::testing::ValuesIn(kSelfTests), SelfTestName);

}  // namespace
