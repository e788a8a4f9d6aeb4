/*
 * Checks how the movie service behaves at its two ends: queries on a handle it did not issue, and
 * the reset that clears everything at once. The first test casts a bare number to a handle and
 * then counts live movies. The second opens one file by two routes, as a movie and as a
 * media-control device, and compares both counts before and after the reset.
 */
#include <gtest/gtest.h>

#include "host/Host.h"
#include "host/movie/Mci.h"
#include "host/movie/Movie.h"
#include "tests/support/MovieFixtures.h"

namespace {

// A handle that names no movie answers defaults and changes nothing.
TEST(Movie, UnknownHandlesAnswerDefaults)
{
    const host::Movie movie = static_cast<host::Movie>(12345);
    EXPECT_EQ(host::GetMovieTimeScale(movie), 0);
    EXPECT_EQ(host::GetMovieDuration(movie), 0);
    EXPECT_EQ(host::GetMovieTime(movie, nullptr), 0);
    EXPECT_EQ(host::GetMovieRate(movie), 0);
    EXPECT_EQ(host::GetMovieTrackCount(movie), 0);
    EXPECT_EQ(host::GetMovieIndTrack(movie, 1), host::Track::None);
    EXPECT_EQ(host::GetMovieTimeBase(movie), host::TimeBase::None);
    EXPECT_EQ(host::NewCallBack(host::TimeBase::None, host::callBackAtTime), host::QTCallBack::None);
    EXPECT_NE(host::UpdateMovie(movie), host::noErr);
    EXPECT_TRUE(host::GetMoviePict(movie, 0).empty());
    host::SetMovieTimeValue(movie, 600);
    host::MoviesTask(movie, 0);
    EXPECT_EQ(host::LiveMovies(), 0U);
}

// The access point's one reset closes every media-control device and
// disposes every movie.
TEST(Movie, TheServicesResetClosesDevicesAndMovies)
{
    host::GetDrives().MapDrive('m', testsupport::MovieFixture(""));
    std::int16_t ref = 0;
    host::Movie  movie = host::Movie::None;
    ASSERT_EQ(host::OpenMovieFile("M:\\frames10.mov", &ref, host::fsRdPerm), host::noErr);
    ASSERT_EQ(host::NewMovieFromFile(&movie, ref, host::newMovieActive), host::noErr);
    // The movie outlives the file reference it was made from, which is why it still counts below.
    host::CloseMovieFile(ref);
    host::mci::OpenParams device;
    device.deviceType = "avivideo";
    device.elementName = "M:\\frames10.mov";
    ASSERT_EQ(host::mci::SendCommand(host::mci::NO_DEVICE, host::mci::OPEN,
                                     host::mci::F_OPEN_TYPE | host::mci::F_OPEN_ELEMENT, &device),
              0u);
    // The device holds a movie of its own: one made directly plus one behind the device gives 2,
    // while the device count sees only the latter.
    EXPECT_EQ(host::LiveMovies(), 2U);
    EXPECT_EQ(host::mci::OpenCount(), 1U);

    host::ResetServices();
    EXPECT_EQ(host::LiveMovies(), 0U);
    EXPECT_EQ(host::mci::OpenCount(), 0U);
}

}  // namespace
