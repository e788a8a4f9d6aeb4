#include <gtest/gtest.h>

#include "host/movie/Movie.h"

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

}  // namespace
