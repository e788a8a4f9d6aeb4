#include <gtest/gtest.h>

#include "host/movie/Movie.h"
#include "lib/media/QtCLASS.h"
#include "tests/support/SelfTestTable.h"
#include "tests/support/TestSupport.h"

// Every movie class's own self-test: it passes when it answers TRUE and
// reports nothing.
namespace {

const SelfTest kSelfTests[] = {
    {"Qt", [] { return QtCLASS().Test(); }},
};

class MediaSelfTest : public ::testing::TestWithParam<SelfTest> {};

TEST_P(MediaSelfTest, PassesWithoutReports)
{
    testsupport::ScopedHost host;
    host::ResetMovieService();
    EXPECT_TRUE(GetParam().run());
    host::ResetMovieService();
}

INSTANTIATE_TEST_SUITE_P(Media, MediaSelfTest, ::testing::ValuesIn(kSelfTests), SelfTestName);

}  // namespace
