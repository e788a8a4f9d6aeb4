#include <gtest/gtest.h>

#include <filesystem>

#include "host/Host.h"
#include "host/movie/Mci.h"
#include "host/movie/Movie.h"
#include "host/movie/UrlPolicy.h"
#include "lib/media/MciWrapCLASS.h"
#include "lib/media/QtCLASS.h"
#include "lib/media/QtHotCLASS.h"
#include "tests/media/MciFiles.h"
#include "tests/platform/PlatformHost.h"
#include "tests/support/MovieFixtures.h"
#include "tests/support/SelfTestTable.h"

// Every movie class's own self-test: it passes when it answers TRUE and
// reports nothing. The current folder C:\ holds the files the media
// control devices' self-test and the movie self-test play; the movie
// self-test's streaming addresses play a fixture that has its movie header
// first, as streamed movies have it.
namespace {

void WriteSampleMovies(platformtest::PlatformHost& host)
{
    std::filesystem::copy_file(testsupport::MovieFixture("frames10.mov"), host.C(QtCLASS::pszTEST_LOCAL_MOVIE));
    std::filesystem::copy_file(testsupport::MovieFixture("multitrack.mov"), host.C(QtCLASS::pszTEST_TRACKS_MOVIE));
}

const SelfTest kSelfTests[] = {
    {"Qt",
     [] {
         // The movies play to their ends: let every reading move the clock on.
         static_cast<host::VirtualClock&>(host::GetClock()).SetStepPerReadingUs(10000);
         return QtCLASS().Test();
     }},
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
    WriteSampleMovies(host);
    host::movie::UrlPolicy policy;
    for (const CHAR* pszURL : {QtCLASS::pszTEST_RTSP_URL, QtCLASS::pszTEST_HTTP_URL})
        policy.MapToFile(pszURL, testsupport::MovieFixture("faststart.mov"));
    host::SetMovieUrlPolicy(&policy);
    EXPECT_TRUE(GetParam().run());
    host::mci::CloseAll();
    host::ResetMovieService();
}

INSTANTIATE_TEST_SUITE_P(Media, MediaSelfTest, ::testing::ValuesIn(kSelfTests), SelfTestName);

}  // namespace
