#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/Audio.h"
#include "host/Host.h"
#include "host/movie/Movie.h"
#include "host/movie/MovieErrors.h"
#include "tests/support/MovieFixtures.h"
#include "tests/support/TestSupport.h"

namespace {

using host::Movie;

// frames10.mov: 10 frames a second for 10 s at time scale 600 (a frame
// every 60 units), 64 x 48, with a sound track.
constexpr host::TimeValue kFrame = 60;
constexpr host::TimeValue kDuration = 6000;

class MoviePlay : public ::testing::Test {
protected:
    void SetUp() override
    {
        host::ResetMovieService();
        host::GetDrives().MapDrive('m', testsupport::MovieFixture(""));
        ASSERT_EQ(host::QTNewGWorld(&m_world, host::QtPixelFormatCode(host::raster::PixelFormat::BGRA_32),
                                    host::Rect{0, 0, 48, 64}, nullptr, nullptr, 0),
                  host::noErr);
    }
    void TearDown() override
    {
        host::ResetMovieService();
        host::DisposeGWorld(m_world);
    }

    Movie Open(const std::string& name)
    {
        std::int16_t ref = 0;
        Movie        movie = Movie::None;
        EXPECT_EQ(host::OpenMovieFile("M:\\" + name, &ref, host::fsRdPerm), host::noErr);
        EXPECT_EQ(host::NewMovieFromFile(&movie, ref, host::newMovieActive), host::noErr);
        host::CloseMovieFile(ref);
        host::SetMovieGWorld(movie, m_world, nullptr);
        host::SetMovieDrawingCompleteProc(movie, 0, &MoviePlay::Drawn, this);
        return movie;
    }
    host::raster::Argb Pixel(std::int32_t x, std::int32_t y) const
    {
        host::raster::Argb colour = 0;
        EXPECT_TRUE(host::GWorldPixels(m_world)->GetPixel(x, y, colour));
        return colour & 0xFFFFFF;
    }
    // The frame index the destination's top-left pixel shows.
    int                ShownFrame() const { return testsupport::FrameIndexOf(Pixel(0, 0)); }
    static host::OSErr Drawn(Movie, void* refCon)
    {
        ++static_cast<MoviePlay*>(refCon)->m_drawn;
        return host::noErr;
    }
    void Step(std::uint32_t ms, Movie movie)
    {
        m_host.Clock().Advance(ms);
        host::MoviesTask(movie, 0);
    }

    testsupport::ScopedHost m_host;
    host::GWorldPtr         m_world = nullptr;
    int                     m_drawn = 0;
};

TEST_F(MoviePlay, OpeningFailuresLeaveNoMovie)
{
    std::int16_t ref = 0;
    EXPECT_EQ(host::OpenMovieFile("M:\\absent.mov", &ref, host::fsRdPerm), host::fnfErr);
    ASSERT_EQ(host::OpenMovieFile("M:\\notmovie.mov", &ref, host::fsRdPerm), host::noErr);
    Movie movie = static_cast<Movie>(7);
    EXPECT_EQ(host::NewMovieFromFile(&movie, ref, host::newMovieActive), host::movie::err::kCorrupt);
    EXPECT_EQ(movie, Movie::None);
    EXPECT_EQ(host::CloseMovieFile(ref), host::noErr);
    EXPECT_EQ(host::CloseMovieFile(ref), host::badFileRefErr);
    EXPECT_EQ(host::LiveMovies(), 0U);
}

TEST_F(MoviePlay, FileValues)
{
    const Movie movie = Open("frames10.mov");
    EXPECT_EQ(host::GetMovieTimeScale(movie), 600);
    EXPECT_EQ(host::GetMovieDuration(movie), kDuration);
    host::Rect box;
    host::GetMovieBox(movie, &box);
    EXPECT_EQ(box.right, 64);
    EXPECT_EQ(box.bottom, 48);
    ASSERT_EQ(host::GetMovieTrackCount(movie), 2);
    host::OSType type = 0;
    host::GetMediaHandlerDescription(host::GetTrackMedia(host::GetMovieIndTrack(movie, 1)), &type);
    EXPECT_EQ(type, host::VideoMediaType);
    host::GetMediaHandlerDescription(host::GetTrackMedia(host::GetMovieIndTrack(movie, 2)), &type);
    EXPECT_EQ(type, host::SoundMediaType);
    EXPECT_EQ(host::GetMovieIndTrack(movie, 3), host::Track::None);
    host::DisposeMovie(movie);
    EXPECT_EQ(host::GetMovieTimeScale(movie), 0);  // the handle finds nothing now
}

// Each task draws the frame the clock calls for, once.
TEST_F(MoviePlay, PlaysFrameByFrameOnTheClock)
{
    const Movie movie = Open("frames10.mov");
    host::StartMovie(movie);
    host::MoviesTask(movie, 0);
    EXPECT_EQ(ShownFrame(), 0);
    EXPECT_EQ(m_drawn, 1);
    for (int k = 1; k <= 25; ++k) {
        Step(100, movie);
        ASSERT_EQ(ShownFrame(), k) << "step " << k;
        ASSERT_EQ(m_drawn, k + 1);
    }
    Step(30, movie);  // still frame 25: nothing drawn
    EXPECT_EQ(m_drawn, 26);
    EXPECT_EQ(host::GetMovieTime(movie, nullptr), 25 * kFrame + 18);
}

TEST_F(MoviePlay, StoppedMovieDrawsOnceAfterAJump)
{
    const Movie movie = Open("frames10.mov");
    host::SetMovieTimeValue(movie, 20 * kFrame);
    host::MoviesTask(movie, 0);
    host::MoviesTask(movie, 0);
    Step(500, movie);
    EXPECT_EQ(ShownFrame(), 20);
    EXPECT_EQ(m_drawn, 1);
    EXPECT_EQ(host::UpdateMovie(movie), host::noErr);
    EXPECT_EQ(m_drawn, 2);
}

TEST_F(MoviePlay, RatesSelectionsAndTheEnd)
{
    struct Case {
        host::Fixed     rate;
        host::TimeValue from;
        host::TimeValue selStart;
        host::TimeValue selDuration;
        std::uint32_t   ms;
        host::TimeValue expected;
        bool            done;
    };
    const Case cases[] = {
        {host::kFixedOne, 0, 0, 0, 1000, 600, false},
        {2 * host::kFixedOne, 0, 0, 0, 1000, 1200, false},
        {host::kFixedOne / 2, 0, 0, 0, 1000, 300, false},
        {-host::kFixedOne, 3000, 0, 0, 1000, 2400, false},
        {host::kFixedOne, 5400, 0, 0, 5000, kDuration, true},  // stops at the end
        {-host::kFixedOne, 300, 0, 0, 1000, 0, true},          // and at the start
        {host::kFixedOne, 600, 600, 1200, 5000, 1800, true},   // at the selection's end
        {-host::kFixedOne, 1800, 600, 1200, 5000, 600, true},  // at its start backwards
        {host::kFixedOne, 0, 0, 0, 1, 0, false},               // less than a unit
    };
    for (const Case& c : cases) {
        const Movie movie = Open("frames10.mov");
        host::SetMovieSelection(movie, c.selStart, c.selDuration);
        host::SetMovieTimeValue(movie, c.from);
        host::SetMovieRate(movie, c.rate);
        Step(c.ms, movie);
        EXPECT_EQ(host::GetMovieTime(movie, nullptr), c.expected) << c.rate << " from " << c.from;
        EXPECT_EQ(host::IsMovieDone(movie), c.done) << c.rate << " from " << c.from;
        host::DisposeMovie(movie);
    }
}

// Records which call-backs ran, in order.
std::vector<int> g_fired;
void             Record(host::QTCallBack, void* refCon) { g_fired.push_back(static_cast<int>(reinterpret_cast<std::intptr_t>(refCon))); }

TEST_F(MoviePlay, CallBacksFireWhenPlayCrossesThem)
{
    struct Case {
        const char*     name;
        std::int32_t    trigger;
        host::TimeValue at;
        host::TimeValue from;
        host::TimeValue seekTo;  // a jump before playing, -1 none
        host::Fixed     rate;
        int             fires;
    };
    const Case cases[] = {
        {"forward crossed", host::triggerTimeFwd, 1200, 0, -1, host::kFixedOne, 1},
        {"either crossed", host::triggerTimeEither, 1200, 0, -1, host::kFixedOne, 1},
        {"backward not by forward play", host::triggerTimeBwd, 1200, 0, -1, host::kFixedOne, 0},
        {"backward crossed", host::triggerTimeBwd, 1200, 2000, -1, -host::kFixedOne, 1},
        {"forward not by backward play", host::triggerTimeFwd, 1200, 2000, -1, -host::kFixedOne, 0},
        {"jumped over", host::triggerTimeFwd, 1200, 0, 1500, host::kFixedOne, 0},
        {"at the start time", host::triggerTimeFwd, 0, 0, -1, host::kFixedOne, 1},
        {"at the end", host::triggerTimeFwd, kDuration, 5400, -1, host::kFixedOne, 1},
        {"past the span", host::triggerTimeFwd, 3000, 0, -1, host::kFixedOne, 0},
    };
    for (const Case& c : cases) {
        g_fired.clear();
        const Movie            movie = Open("frames10.mov");
        const host::QTCallBack cb = host::NewCallBack(host::GetMovieTimeBase(movie), host::callBackAtTime);
        ASSERT_EQ(host::CallMeWhen(cb, &Record, nullptr, c.trigger, c.at, 600), host::noErr);
        host::SetMovieTimeValue(movie, c.from);
        if (c.seekTo >= 0)
            host::SetMovieTimeValue(movie, c.seekTo);
        host::SetMovieRate(movie, c.rate);
        for (int i = 0; i < 20; ++i)
            Step(100, movie);  // two seconds
        EXPECT_EQ(static_cast<int>(g_fired.size()), c.fires) << c.name;
        host::DisposeMovie(movie);
    }
    EXPECT_EQ(host::LiveCallBacks(), 0U);
}

TEST_F(MoviePlay, CallBacksRunInTimeOrderOncePerArming)
{
    g_fired.clear();
    const Movie            movie = Open("frames10.mov");
    const host::TimeBase   base = host::GetMovieTimeBase(movie);
    const host::QTCallBack late = host::NewCallBack(base, host::callBackAtTime);
    const host::QTCallBack early = host::NewCallBack(base, host::callBackAtTime);
    // The time in another scale is rounded to the movie's: 2 s, 1 s.
    ASSERT_EQ(host::CallMeWhen(late, &Record, reinterpret_cast<void*>(2), host::triggerTimeEither, 2000, 1000),
              host::noErr);
    ASSERT_EQ(host::CallMeWhen(early, &Record, reinterpret_cast<void*>(1), host::triggerTimeEither, 600, 600),
              host::noErr);
    host::StartMovie(movie);
    Step(3000, movie);
    EXPECT_EQ(g_fired, (std::vector<int>{1, 2}));
    // Backwards over both again after re-arming: the later one first.
    host::CallMeWhen(late, &Record, reinterpret_cast<void*>(2), host::triggerTimeEither, 1200, 600);
    host::CallMeWhen(early, &Record, reinterpret_cast<void*>(1), host::triggerTimeEither, 600, 600);
    host::SetMovieRate(movie, -host::kFixedOne);
    Step(3000, movie);
    EXPECT_EQ(g_fired, (std::vector<int>{1, 2, 2, 1}));
    // Fired call-backs stay made but disarmed; cancelling and disposing answer.
    Step(3000, movie);
    EXPECT_EQ(g_fired.size(), 4U);
    EXPECT_EQ(host::CancelCallBack(late), host::noErr);
    EXPECT_EQ(host::DisposeCallBack(late), host::noErr);
    EXPECT_EQ(host::DisposeCallBack(late), host::badCallBackErr);
    host::DisposeMovie(movie);
    EXPECT_EQ(host::CancelCallBack(early), host::badCallBackErr);  // went with its movie
}

// A call-back that disposes of its movie: the others of the same task never
// run, and nothing is touched afterwards.
Movie g_victim = Movie::None;
void  DisposeVictim(host::QTCallBack callBack, void* refCon)
{
    Record(callBack, refCon);
    host::DisposeMovie(g_victim);
}

TEST_F(MoviePlay, ACallBackMayDisposeOfItsMovie)
{
    g_fired.clear();
    g_victim = Open("frames10.mov");
    const host::TimeBase   base = host::GetMovieTimeBase(g_victim);
    const host::QTCallBack first = host::NewCallBack(base, host::callBackAtTime);
    const host::QTCallBack second = host::NewCallBack(base, host::callBackAtTime);
    host::CallMeWhen(first, &DisposeVictim, reinterpret_cast<void*>(1), host::triggerTimeFwd, 300, 600);
    host::CallMeWhen(second, &Record, reinterpret_cast<void*>(2), host::triggerTimeFwd, 400, 600);
    host::StartMovie(g_victim);
    Step(1000, Movie::None);
    EXPECT_EQ(g_fired, (std::vector<int>{1}));
    EXPECT_EQ(host::LiveMovies(), 0U);
    EXPECT_EQ(host::LiveCallBacks(), 0U);
}

TEST_F(MoviePlay, DisplayClipAndTrackSettingsLimitDrawing)
{
    const Movie movie = Open("frames10.mov");
    // An empty clip hides the movie.
    const host::RgnHandle empty = host::NewQdRegion();
    host::SetMovieDisplayClipRgn(movie, empty);
    host::SetMovieTimeValue(movie, 10 * kFrame);
    host::MoviesTask(movie, 0);
    EXPECT_EQ(Pixel(0, 0), 0U);
    EXPECT_EQ(m_drawn, 0);
    // A clip of the right half draws only there.
    host::QdRegion(empty)->SetRect(host::RECT{32, 0, 64, 48});
    host::SetMovieDisplayClipRgn(movie, empty);
    host::DisposeQdRegion(empty);
    host::MoviesTask(movie, 0);
    EXPECT_EQ(Pixel(0, 0), 0U);
    EXPECT_EQ(testsupport::FrameIndexOf(Pixel(40, 0)), 10);
    const host::RgnHandle clip = host::GetMovieDisplayClipRgn(movie);
    ASSERT_NE(clip, host::RgnHandle::None);
    EXPECT_EQ(host::QdRegion(clip)->Extents().left, 32);
    host::DisposeQdRegion(clip);
    // No clip: all shows.
    host::SetMovieDisplayClipRgn(movie, host::RgnHandle::None);
    EXPECT_EQ(host::GetMovieDisplayClipRgn(movie), host::RgnHandle::None);
    host::MoviesTask(movie, 0);
    EXPECT_EQ(ShownFrame(), 10);
    EXPECT_EQ(host::LiveRegionHandles(), 0U);
}

TEST_F(MoviePlay, NextInterestingTimes)
{
    const Movie        movie = Open("frames10.mov");
    const host::OSType eyes[] = {host::VisualMediaCharacteristic};
    struct Case {
        host::TimeValue from;
        host::Fixed     rate;
        host::TimeValue next;
    };
    const Case cases[] = {
        {0, host::kFixedOne, kFrame},
        {30, host::kFixedOne, kFrame},
        {600, -host::kFixedOne, 600 - kFrame},
        {0, -host::kFixedOne, -1},
        {kDuration - kFrame, host::kFixedOne, -1},
    };
    for (const Case& c : cases) {
        host::TimeValue next = 0;
        host::TimeValue duration = 0;
        host::GetMovieNextInterestingTime(movie, host::nextTimeStep, 1, eyes, c.from, c.rate, &next, &duration);
        EXPECT_EQ(next, c.next) << c.from;
        EXPECT_EQ(duration, c.next < 0 ? -1 : kFrame) << c.from;
    }
}

TEST_F(MoviePlay, SoundPlaysOnlyAtNormalSpeed)
{
    struct Case {
        host::Fixed  rate;
        std::int16_t volume;
        bool         sound;
    };
    const Case cases[] = {
        {host::kFixedOne, host::kFullVolume, true},
        {2 * host::kFixedOne, host::kFullVolume, false},
        {-host::kFixedOne, host::kFullVolume, false},
        {host::kFixedOne, 0, false},
    };
    for (const Case& c : cases) {
        host::CountingAudioSink sink(host::AudioFormat{22050, 2}, &m_host.Clock());
        host::SetMovieAudioSink(&sink);
        const Movie movie = Open("frames10.mov");
        host::SetMovieVolume(movie, c.volume);
        host::SetMovieTimeValue(movie, 3000);
        host::SetMovieRate(movie, c.rate);
        for (int i = 0; i < 10; ++i)
            Step(100, movie);
        EXPECT_EQ(sink.PeakSample() > 0, c.sound) << c.rate;
        if (c.sound) {
            EXPECT_GE(sink.TotalFrames(), 22050U);  // a second played and a lead queued
        }
        host::DisposeMovie(movie);
        host::SetMovieAudioSink(nullptr);
    }
}

TEST_F(MoviePlay, TracksByLayerAndText)
{
    const Movie movie = Open("multitrack.mov");
    ASSERT_EQ(host::GetMovieTrackCount(movie), 5);
    const host::Track solid = host::GetMovieIndTrack(movie, 2);
    EXPECT_EQ(host::GetTrackLayer(solid), -1);
    // The file leaves the second video track disabled: it does not draw.
    EXPECT_FALSE(host::GetTrackEnabled(solid));
    host::SetMovieTimeValue(movie, 600);
    host::MoviesTask(movie, 0);
    EXPECT_EQ(ShownFrame(), 10);
    // Enabled, the small solid track is in front at the top left.
    host::SetTrackEnabled(solid, true);
    host::MoviesTask(movie, 0);
    EXPECT_NE(ShownFrame(), 10);
    EXPECT_NEAR(static_cast<int>(host::raster::BlueOf(Pixel(0, 0))), 0x60, 3);
    host::SetTrackLayer(solid, 1);  // now behind
    host::MoviesTask(movie, 0);
    EXPECT_EQ(ShownFrame(), 10);
    host::SetTrackLayer(solid, -1);
    host::SetTrackEnabled(solid, false);
    host::MoviesTask(movie, 0);
    EXPECT_EQ(ShownFrame(), 10);
    EXPECT_EQ(host::GetTrackText(host::GetMovieIndTrack(movie, 4), 600), "first caption");
    EXPECT_EQ(host::GetTrackText(host::GetMovieIndTrack(movie, 4), 1500), "second caption");
    EXPECT_EQ(host::GetTrackText(host::GetMovieIndTrack(movie, 5), 300), "");
    EXPECT_EQ(host::GetTrackText(solid, 600), "");
}

}  // namespace
