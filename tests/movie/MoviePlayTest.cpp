/*
 * Plays fixture movies through the host's movie calls on a clock that moves only when a test
 * advances it, and checks the pixels, sound, call-backs and times that result. A test opens a
 * movie into a small pixel world, sets its time or rate, advances the clock and then runs
 * MoviesTask, which is where due frames, sound and call-backs come out. The frame on show is
 * worked out from a pixel's colour, and a drawing-complete procedure counts the draws. The movie
 * service is shared by the whole process, so it is reset before and after each test. Call-backs
 * report through file-level variables, which each test that reads them must clear first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/Audio.h"
#include "host/AudioGain.h"
#include "host/Host.h"
#include "host/movie/Movie.h"
#include "host/movie/MovieErrors.h"
#include "host/movie/MovieSource.h"
#include "host/movie/UrlPolicy.h"
#include "host/quickdraw/ImageCompression.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/MovieFixtures.h"
#include "tests/support/TestSupport.h"

namespace movie_play_test {

namespace {

using host::Movie;

// frames10.mov: 10 frames a second for 10 s at time scale 600 (a frame
// every 60 units), 64 x 48, with a sound track.
constexpr host::TimeValue kFrame = 60;
// 10 s at 600 units a second, so 100 frames of 60 units; the last one starts at 5940.
constexpr host::TimeValue kDuration = 6000;

// Gives each test a host with its own clock, a world the size of a frame and a count of draws.
// Tests may leave movies open, because TearDown resets the service before the world goes.
class MoviePlay : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Tests compare the live movie and call-back counts with zero, so nothing may be carried
        // over from the test before.
        host::ResetMovieService();
        host::GetDrives().MapDrive('m', testsupport::MovieFixture(""));
        // Rect runs top, left, bottom, right, so this world is 64 wide and 48 high. That equals
        // the frame size, and pictures land unscaled at the origin.
        ASSERT_EQ(host::QTNewGWorld(&m_world, host::QtPixelFormatCode(host::raster::PixelFormat::BGRA_32),
                                    host::Rect{0, 0, 48, 64}, nullptr, nullptr, 0),
                  host::noErr);
    }
    void TearDown() override
    {
        // The service goes first, since movies left open still have this world as their
        // destination.
        host::ResetMovieService();
        host::DisposeGWorld(m_world);
    }

    // Opens a fixture as an active movie that draws into m_world and counts its draws in m_drawn.
    // It returns a value, so it can use only EXPECT checks: after a failure the test carries on
    // with whatever handle came back.
    Movie Open(const std::string& name)
    {
        std::int16_t ref = 0;
        Movie        movie = Movie::None;
        EXPECT_EQ(host::OpenMovieFile("M:\\" + name, &ref, host::fsRdPerm), host::noErr);
        EXPECT_EQ(host::NewMovieFromFile(&movie, ref, host::newMovieActive), host::noErr);
        // The file reference is closed at once and the movie is played afterwards, so a movie must
        // not depend on its reference staying open.
        host::CloseMovieFile(ref);
        host::SetMovieGWorld(movie, m_world, nullptr);
        // The fixture itself is the refCon, which lets the static procedure reach m_drawn. The
        // movie must therefore not be tasked once the fixture is gone.
        host::SetMovieDrawingCompleteProc(movie, 0, &MoviePlay::Drawn, this);
        return movie;
    }
    // The alpha byte is masked off, so a black or untouched pixel compares equal to 0 whatever its
    // alpha.
    host::raster::Argb Pixel(std::int32_t x, std::int32_t y) const
    {
        host::raster::Argb colour = 0;
        EXPECT_TRUE(host::GWorldPixels(m_world)->GetPixel(x, y, colour));
        return colour & 0xFFFFFF;
    }
    // The frame index the destination's top-left pixel shows.
    int                ShownFrame() const { return testsupport::FrameIndexOf(Pixel(0, 0)); }
    // Static, because the movie takes a plain function pointer; the fixture comes back through
    // refCon.
    static host::OSErr Drawn(Movie, void* refCon)
    {
        ++static_cast<MoviePlay*>(refCon)->m_drawn;
        return host::noErr;
    }
    // The clock moves first and the task then catches up with it in one go, however long the step.
    // 100 ms at normal speed is 60 units, or one frame. Movie::None tasks all movies.
    void Step(std::uint32_t ms, Movie movie)
    {
        m_host.Clock().Advance(ms);
        host::MoviesTask(movie, 0);
    }

    // Declared first, so the host is built before the other members and destroyed after them.
    testsupport::ScopedHost m_host;
    host::GWorldPtr         m_world = nullptr;
    int                     m_drawn = 0;
};

// Opening a file finds only whether it is there; its contents are judged when a movie is made from
// it. That is why the file that is no movie opens without error and fails one call later.
TEST_F(MoviePlay, OpeningFailuresLeaveNoMovie)
{
    std::int16_t ref = 0;
    EXPECT_EQ(host::OpenMovieFile("M:\\absent.mov", &ref, host::fsRdPerm), host::fnfErr);
    ASSERT_EQ(host::OpenMovieFile("M:\\notmovie.mov", &ref, host::fsRdPerm), host::noErr);
    // A junk handle beforehand shows that the failing call itself writes Movie::None.
    Movie movie = static_cast<Movie>(7);
    EXPECT_EQ(host::NewMovieFromFile(&movie, ref, host::newMovieActive), host::movie::err::kCorrupt);
    EXPECT_EQ(movie, Movie::None);
    EXPECT_EQ(host::CloseMovieFile(ref), host::noErr);
    // A closed reference is forgotten, so closing it twice is an error and not a silent success.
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
    // Track indexes start at 1, so with two tracks index 3 is the first that finds nothing.
    EXPECT_EQ(host::GetMovieIndTrack(movie, 3), host::Track::None);
    host::DisposeMovie(movie);
    EXPECT_EQ(host::GetMovieTimeScale(movie), 0);  // the handle finds nothing now
}

// A frame wider than a track's 16.16 size holds is refused; a track header
// that wide is held at the widest size.
TEST_F(MoviePlay, OutsizedWidthsAreRefusedOrHeld)
{
    std::int16_t ref = 0;
    ASSERT_EQ(host::OpenMovieFile("M:\\wide.mov", &ref, host::fsRdPerm), host::noErr);
    Movie wide = Movie::None;
    EXPECT_EQ(host::NewMovieFromFile(&wide, ref, host::newMovieActive), host::movie::err::kCorrupt);
    EXPECT_EQ(wide, Movie::None);
    host::CloseMovieFile(ref);

    const Movie held = Open("widetrack.mov");
    host::Fixed width = 0;
    host::Fixed height = 0;
    host::GetTrackDimensions(host::GetMovieIndTrack(held, 1), &width, &height);
    // Fixed holds 16 whole and 16 fraction bits, so a size in pixels is multiplied by 0x10000.
    EXPECT_EQ(width, host::movie::kMaxVideoSide * 0x10000);
    EXPECT_EQ(height, 48 * 0x10000);
    host::Rect box;
    host::GetMovieBox(held, &box);
    // The box is in whole pixels and is built from the held width, so it agrees with the track's
    // dimensions.
    EXPECT_EQ(box.right, host::movie::kMaxVideoSide);
    EXPECT_EQ(box.bottom, 48);
    host::DisposeMovie(held);
}

// Each task draws the frame the clock calls for, once.
TEST_F(MoviePlay, PlaysFrameByFrameOnTheClock)
{
    // Each 100 ms step is exactly 60 units, so step k lands on the first unit of frame k. The task
    // before the loop has already drawn frame 0, which makes the count k + 1.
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
    // 30 ms is 18 units, giving 1518. Frame 25 covers 1500 to 1559, so time has moved on while the
    // picture has not.
    EXPECT_EQ(host::GetMovieTime(movie, nullptr), 25 * kFrame + 18);
}

// The jump makes one new frame due. The second task and the one after 500 ms find the same frame
// at the same time, since a stopped movie does not follow the clock.
TEST_F(MoviePlay, StoppedMovieDrawsOnceAfterAJump)
{
    const Movie movie = Open("frames10.mov");
    host::SetMovieTimeValue(movie, 20 * kFrame);
    host::MoviesTask(movie, 0);
    host::MoviesTask(movie, 0);
    Step(500, movie);
    EXPECT_EQ(ShownFrame(), 20);
    EXPECT_EQ(m_drawn, 1);
    // UpdateMovie draws again straight away, with no task and no change of time.
    EXPECT_EQ(host::UpdateMovie(movie), host::noErr);
    EXPECT_EQ(m_drawn, 2);
}

// A movie drawing into a window's port, tasked through the all-movies
// call, follows the window's pixels when they move and draws nothing once
// the window is gone (no use of freed pixels).
TEST_F(MoviePlay, AWindowPortFollowsItsWindowAndEmptiesWhenItCloses)
{
    testsupport::HostWindow window("movie port", 64, 48);
    const host::HWND        hwnd = window.Handle();
    ASSERT_NE(hwnd, 0u);
    const host::GWorldPtr port = host::GetWindowPort(hwnd);
    ASSERT_NE(port, nullptr);
    const Movie movie = Open("frames10.mov");
    // Replaces the fixture's world, which Open had set as the destination.
    host::SetMovieGWorld(movie, port, nullptr);
    host::StartMovie(movie);
    host::MoviesTask(Movie::None, 0);
    EXPECT_EQ(m_drawn, 1);

    // The window grows to 90 x 70, and the 100 ms that follow make a new frame due, so the task
    // has something to draw into the changed port.
    ASSERT_TRUE(host::GetWindowing().MoveWindow(hwnd, 0, 0, 90, 70, false));
    m_host.Clock().Advance(100);
    host::MoviesTask(Movie::None, 0);
    // The port pointer stays the same while the pixels behind it are replaced. Code that draws
    // must fetch the pixels from the port each time and not keep them.
    EXPECT_EQ(host::GetWindowPort(hwnd), port);
    EXPECT_EQ(host::GWorldPixels(port)->Width(), 90);
    EXPECT_EQ(m_drawn, 2);

    // The port outlives its window: the pointer may still be passed to the calls below, which
    // report failure and an empty pixel map. A frame is due here too, yet the count stays at 2.
    window.Destroy();
    m_host.Clock().Advance(100);
    host::MoviesTask(Movie::None, 0);
    EXPECT_FALSE(host::SyncWindowPort(port));
    EXPECT_TRUE(host::GWorldPixels(port)->IsEmpty());
    EXPECT_EQ(m_drawn, 2);
    host::DisposeMovie(movie);
}

// The time reached is the start plus ms x 0.6 x rate, held at the end of the selection or, with a
// selection of zero length, at the end of the movie. Being held there is what makes the movie
// done.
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
    // From 5400 forwards, 5 s would reach 8400 and is held at 6000. Backwards from 1800, it would
    // reach -1200 and is held at the selection's start, 600. 1 ms is 0.6 of a unit and reads as 0,
    // so part units are cut off, not rounded.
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
        // A rate other than zero sets the movie going by itself; StartMovie is not needed. The
        // time is set before it, so play begins from there.
        host::SetMovieRate(movie, c.rate);
        Step(c.ms, movie);
        EXPECT_EQ(host::GetMovieTime(movie, nullptr), c.expected) << c.rate << " from " << c.from;
        EXPECT_EQ(host::IsMovieDone(movie), c.done) << c.rate << " from " << c.from;
        host::DisposeMovie(movie);
    }
}

// Records which call-backs ran, in order.
std::vector<int> g_fired;
// The refCon is not a real pointer but a small number cast to one, which names the call-back in
// g_fired. A null refCon is recorded as 0.
void             Record(host::QTCallBack, void* refCon) { g_fired.push_back(static_cast<int>(reinterpret_cast<std::intptr_t>(refCon))); }

// A call-back fires when play, not a jump, passes its time in the direction it was armed for. Both
// ends of the span played count as passed.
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
    // Twenty steps cover 1200 units. Forward play from 0 therefore just reaches 1200 on the last
    // step and never gets to 3000, while backward play from 2000 ends at 800, having crossed 1200.
    // After the jump to 1500 play runs on to 2700, and the time at 1200 was only skipped.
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
        // Armed before the time is set, so the jumps below happen with the call-back live and must
        // not set it off.
        ASSERT_EQ(host::CallMeWhen(cb, &Record, nullptr, c.trigger, c.at, 600), host::noErr);
        host::SetMovieTimeValue(movie, c.from);
        if (c.seekTo >= 0)
            host::SetMovieTimeValue(movie, c.seekTo);
        host::SetMovieRate(movie, c.rate);
        for (int i = 0; i < 20; ++i)
            Step(100, movie);  // two seconds
        // An exact count, so a call-back that fired again on a later step would fail as well.
        EXPECT_EQ(static_cast<int>(g_fired.size()), c.fires) << c.name;
        host::DisposeMovie(movie);
    }
    // No call-back is disposed of in the loop; each goes with its movie.
    EXPECT_EQ(host::LiveCallBacks(), 0U);
}

TEST_F(MoviePlay, CallBacksRunInTimeOrderOncePerArming)
{
    g_fired.clear();
    const Movie            movie = Open("frames10.mov");
    const host::TimeBase   base = host::GetMovieTimeBase(movie);
    // The later call-back is made and armed before the earlier one, so neither order of making nor
    // of arming can give the expected 1, 2.
    const host::QTCallBack late = host::NewCallBack(base, host::callBackAtTime);
    const host::QTCallBack early = host::NewCallBack(base, host::callBackAtTime);
    // The time in another scale is rounded to the movie's: 2 s, 1 s.
    ASSERT_EQ(host::CallMeWhen(late, &Record, reinterpret_cast<void*>(2), host::triggerTimeEither, 2000, 1000),
              host::noErr);
    ASSERT_EQ(host::CallMeWhen(early, &Record, reinterpret_cast<void*>(1), host::triggerTimeEither, 600, 600),
              host::noErr);
    host::StartMovie(movie);
    // A single task covers 0 to 1800 and so finds both call-backs, at 600 and 1200, due at once.
    // It must sort them by time.
    Step(3000, movie);
    EXPECT_EQ(g_fired, (std::vector<int>{1, 2}));
    // Backwards over both again after re-arming: the later one first.
    host::CallMeWhen(late, &Record, reinterpret_cast<void*>(2), host::triggerTimeEither, 1200, 600);
    host::CallMeWhen(early, &Record, reinterpret_cast<void*>(1), host::triggerTimeEither, 600, 600);
    // Backwards from 1800 the same 3 s lead to 0, meeting 1200 before 600.
    host::SetMovieRate(movie, -host::kFixedOne);
    Step(3000, movie);
    EXPECT_EQ(g_fired, (std::vector<int>{1, 2, 2, 1}));
    // Fired call-backs stay made but disarmed; cancelling and disposing answer.
    Step(3000, movie);
    EXPECT_EQ(g_fired.size(), 4U);
    // Cancelling a call-back that has already fired is no error; only one that no longer exists
    // gives badCallBackErr.
    EXPECT_EQ(host::CancelCallBack(late), host::noErr);
    EXPECT_EQ(host::DisposeCallBack(late), host::noErr);
    EXPECT_EQ(host::DisposeCallBack(late), host::badCallBackErr);
    host::DisposeMovie(movie);
    EXPECT_EQ(host::CancelCallBack(early), host::badCallBackErr);  // went with its movie
}

// The looping pattern: the end call-back jumps back to the start and arms
// itself again, so each pass ends once.
Movie g_looper = Movie::None;
// Runs inside the task that reached the end. Firing disarms a call-back, so without the second
// call the movie would end for good after its next pass. The movie comes from g_looper, as the
// arguments do not carry it.
void  Loop(host::QTCallBack callBack, void* refCon)
{
    Record(callBack, refCon);
    host::SetMovieTimeValue(g_looper, 0);
    host::CallMeWhen(callBack, &Loop, refCon, host::triggerTimeFwd, kDuration, 600);
}

TEST_F(MoviePlay, AnEndCallBackMayLoopTheMovie)
{
    g_fired.clear();
    g_looper = Open("frames10.mov");
    const host::QTCallBack end = host::NewCallBack(host::GetMovieTimeBase(g_looper), host::callBackAtTime);
    host::CallMeWhen(end, &Loop, nullptr, host::triggerTimeFwd, kDuration, 600);
    host::StartMovie(g_looper);
    // 25 s are 15000 units. The end is met at 6000 and 12000, which leaves 3000, or frame 50. The
    // jump made in the call-back also keeps the movie running, since nothing starts it again here.
    for (int i = 0; i < 250; ++i)
        Step(100, g_looper);  // 25 s: two whole passes and half a third
    EXPECT_EQ(g_fired.size(), 2U);
    EXPECT_EQ(host::GetMovieTime(g_looper, nullptr), 3000);
    EXPECT_EQ(ShownFrame(), 50);
}

// A call-back that disposes of its movie: the others of the same task never
// run, and nothing is touched afterwards.
Movie g_victim = Movie::None;
// Records first, then destroys the movie whose task is calling it, and with it the call-back being
// run.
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
    // 1 s is 600 units, so both call-backs, at 300 and 400, are due in this one task when the
    // first disposes of the movie. Tasking all movies also means the walk over them has to survive
    // losing the one it is on.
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
    // A clip with no area is not the same as no clip: the first hides everything, while
    // RgnHandle::None shows everything.
    host::SetMovieDisplayClipRgn(movie, empty);
    host::SetMovieTimeValue(movie, 10 * kFrame);
    host::MoviesTask(movie, 0);
    EXPECT_EQ(Pixel(0, 0), 0U);
    EXPECT_EQ(m_drawn, 0);
    // A clip of the right half draws only there.
    host::QdRegion(empty)->SetRect(host::RECT{32, 0, 64, 48});
    host::SetMovieDisplayClipRgn(movie, empty);
    // The region is disposed of before the task draws with it, so the movie has to keep a clip of
    // its own. Changing a region later has no effect until it is set again.
    host::DisposeQdRegion(empty);
    // The movie's time has not changed since the last task; the new clip alone makes the frame due
    // again.
    host::MoviesTask(movie, 0);
    EXPECT_EQ(Pixel(0, 0), 0U);
    EXPECT_EQ(testsupport::FrameIndexOf(Pixel(40, 0)), 10);
    const host::RgnHandle clip = host::GetMovieDisplayClipRgn(movie);
    ASSERT_NE(clip, host::RgnHandle::None);
    EXPECT_EQ(host::QdRegion(clip)->Extents().left, 32);
    // The region handed back belongs to the caller. The last check counts live handles with the
    // movie still open, so a forgotten one would show.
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
    // The answer is the nearest frame start strictly beyond the given time in the direction of the
    // rate: 30 gives 60, and 600 backwards gives 540. From 5940 there is none, since the movie's
    // end does not count as a frame.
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
        // When no time is found, the duration is -1 as well.
        EXPECT_EQ(duration, c.next < 0 ? -1 : kFrame) << c.from;
    }
}

TEST_F(MoviePlay, SoundPlaysOnlyAtNormalSpeed)
{
    struct Case {
        host::Fixed   rate;
        std::int16_t  volume;
        std::uint32_t masterGain;
        bool          sound;
    };
    const Case cases[] = {
        {host::kFixedOne, host::kFullVolume, 0xFFFFFFFF, true},
        {2 * host::kFixedOne, host::kFullVolume, 0xFFFFFFFF, false},
        {-host::kFixedOne, host::kFullVolume, 0xFFFFFFFF, false},
        {host::kFixedOne, 0, 0xFFFFFFFF, false},
        {host::kFixedOne, host::kFullVolume, 0, false},  // the program's master gain
    };
    for (const Case& c : cases) {
        // The gain applies to the whole program and not to one movie, so it has to be put back
        // after the loop or later tests would run silent.
        host::SetAudioOutputGain(c.masterGain);
        host::CountingAudioSink sink(host::AudioFormat{22050, 2}, &m_host.Clock());
        host::SetMovieAudioSink(&sink);
        const Movie movie = Open("frames10.mov");
        host::SetMovieVolume(movie, c.volume);
        // From the middle, one second at any of these rates stays between 2400 and 4200. Silence
        // can then not come from having run into an end.
        host::SetMovieTimeValue(movie, 3000);
        host::SetMovieRate(movie, c.rate);
        for (int i = 0; i < 10; ++i)
            Step(100, movie);
        // The peak is compared, not the number of frames, so queued silence counts as no sound.
        EXPECT_EQ(sink.PeakSample() > 0, c.sound) << c.rate;
        if (c.sound) {
            EXPECT_GE(sink.TotalFrames(), 22050U);  // a second played and a lead queued
        }
        host::DisposeMovie(movie);
        // The sink is local to this pass, so the service must let go of it before it is destroyed.
        host::SetMovieAudioSink(nullptr);
    }
    host::ResetAudioOutputGain();
}

// A sound played to its end queues its own frames and nothing after them.
TEST_F(MoviePlay, SoundQueuesNothingPastItsEnd)
{
    host::CountingAudioSink sink(host::AudioFormat{22050, 1}, &m_host.Clock());
    host::SetMovieAudioSink(&sink);
    const Movie movie = Open("mcitest.wav");  // 2 s at 22050 samples a second
    host::StartMovie(movie);
    Step(0, movie);  // the sound starts at time 0
    // 30 steps of 70 ms make 2.1 s. The end at 2000 ms falls inside a step, between 1960 and 2030,
    // so the last stretch of sound has to be cut short.
    for (int i = 0; i < 30; ++i)
        Step(70, movie);
    EXPECT_TRUE(host::IsMovieDone(movie));
    // 2 s x 22050. The sink runs at the file's own rate, so its frames can be compared one for
    // one.
    EXPECT_EQ(sink.TotalFrames(), 44100u);
    host::DisposeMovie(movie);
    host::SetMovieAudioSink(nullptr);
}

// Movies sounding at once share the sink's lead: their sound is summed, not
// queued one after the other.
TEST_F(MoviePlay, SoundOfSeveralMoviesIsMixed)
{
    std::uint64_t total[2] = {};
    std::int64_t  peak[2] = {};
    for (const int count : {1, 2}) {
        host::CountingAudioSink sink(host::AudioFormat{22050, 2}, &m_host.Clock());
        host::SetMovieAudioSink(&sink);
        std::vector<Movie> movies;
        for (int i = 0; i < count; ++i) {
            movies.push_back(Open("frames10.mov"));
            host::SetMovieTimeValue(movies.back(), 3000);
            host::StartMovie(movies.back());
        }
        // One call tasks both movies in each step, so their sound for the same stretch is wanted
        // together.
        for (int i = 0; i < 10; ++i)
            Step(100, Movie::None);
        total[count - 1] = sink.TotalFrames();
        peak[count - 1] = sink.PeakSample();
        for (const Movie movie : movies)
            host::DisposeMovie(movie);
        host::SetMovieAudioSink(nullptr);
    }
    // A second movie adds no frames. Queued one after the other, the two would have made the total
    // larger.
    EXPECT_EQ(total[1], total[0]);
    // The same sound added to itself doubles the peak; half as much again is enough to pass.
    EXPECT_GT(peak[1], peak[0] * 3 / 2);
}

TEST_F(MoviePlay, BalanceBelongsToSoundMedia)
{
    const Movie              movie = Open("frames10.mov");
    const host::MediaHandler video = host::GetMediaHandler(host::GetTrackMedia(host::GetMovieIndTrack(movie, 1)));
    const host::MediaHandler sound = host::GetMediaHandler(host::GetTrackMedia(host::GetMovieIndTrack(movie, 2)));
    std::int16_t             balance = 1;
    EXPECT_EQ(host::MediaSetSoundBalance(video, 64), host::notSoundMediaErr);
    EXPECT_EQ(host::MediaGetSoundBalance(video, &balance), host::notSoundMediaErr);
    for (const std::int16_t value : {-128, -64, 0, 128}) {
        ASSERT_EQ(host::MediaSetSoundBalance(sound, value), host::noErr);
        ASSERT_EQ(host::MediaGetSoundBalance(sound, &balance), host::noErr);
        EXPECT_EQ(balance, value);
    }
    // A handler that does not exist gives invalidTrack, which keeps it apart from one of the wrong
    // kind.
    EXPECT_EQ(host::MediaSetSoundBalance(host::MediaHandler::None, 0), host::invalidTrack);
}

TEST_F(MoviePlay, TheBoxScalesThePicture)
{
    // The fixture's world is too small for a picture of twice the size. The new one takes its
    // place in m_world, so TearDown disposes of it.
    host::DisposeGWorld(m_world);
    ASSERT_EQ(host::QTNewGWorld(&m_world, host::QtPixelFormatCode(host::raster::PixelFormat::BGRA_32),
                                host::Rect{0, 0, 200, 200}, nullptr, nullptr, 0),
              host::noErr);
    const Movie movie = Open("frames10.mov");
    // Top 100, left 50, bottom 196, right 178: 128 x 96 pixels. Right and bottom lie outside the
    // box, so pixel (177, 195) is the last one drawn and (178, 196) is untouched.
    host::SetMovieBox(movie, host::Rect{100, 50, 196, 178});  // twice the size, placed
    host::SetMovieTimeValue(movie, 7 * kFrame);
    host::MoviesTask(movie, 0);
    EXPECT_EQ(Pixel(49, 99), 0U);
    EXPECT_EQ(Pixel(178, 196), 0U);
    EXPECT_EQ(testsupport::FrameIndexOf(Pixel(50, 100)), 7);
    EXPECT_EQ(testsupport::FrameIndexOf(Pixel(177, 195)), 7);
    // A box far larger than any picture is refused rather than decoded into.
    m_drawn = 0;
    // 900 million pixels, about 3.6 GB at four bytes each.
    host::SetMovieBox(movie, host::Rect{0, 0, 30000, 30000});
    host::MoviesTask(movie, 0);
    EXPECT_EQ(m_drawn, 0);
    EXPECT_TRUE(host::GetMoviePict(movie, 0).empty());
}

TEST_F(MoviePlay, PicturesDescriptionsAndDataSizes)
{
    const Movie movie = Open("frames10.mov");
    const auto  pict = host::GetMoviePict(movie, 600);
    EXPECT_FALSE(pict.empty());
    // The time asked for picks the picture, frame 10 against frame 20, without the movie being
    // moved there.
    EXPECT_NE(pict, host::GetMoviePict(movie, 1200));
    EXPECT_TRUE(host::GetMoviePict(Movie::None, 600).empty());

    // The starting size does not matter: the call resizes the handle to what it writes, down to 0
    // for a track without pictures.
    const host::Handle description = host::NewHandle(256);
    host::GetMediaSampleDescription(host::GetTrackMedia(host::GetMovieIndTrack(movie, 1)), 1, description);
    ASSERT_EQ(host::GetHandleSize(description), host::kImageDescriptionBytes);
    const std::uint8_t* bytes = host::HandleData(description);
    // The depth is stored high byte first, so 24 is the bytes 0x00 and 0x18.
    EXPECT_EQ((bytes[host::kImageDescriptionDepthOffset] << 8) | bytes[host::kImageDescriptionDepthOffset + 1], 24);
    host::GetMediaSampleDescription(host::GetTrackMedia(host::GetMovieIndTrack(movie, 2)), 1, description);
    EXPECT_EQ(host::GetHandleSize(description), 0U);  // not a picture
    host::DisposeHandle(description);

    const std::int64_t all = host::GetMovieDataSize(movie, 0, kDuration);
    const std::int64_t half = host::GetMovieDataSize(movie, 0, kDuration / 2);
    EXPECT_GT(half, 0);
    EXPECT_LT(half, all);
    // A start before the movie gives a size of 0, not an error code.
    EXPECT_EQ(host::GetMovieDataSize(movie, -1, 10), 0);
    EXPECT_EQ(host::LoadMovieIntoRam(movie, 0, kDuration, host::keepInRam), host::noErr);
    EXPECT_EQ(host::LoadTrackIntoRam(host::Track::None, 0, kDuration, host::keepInRam), host::invalidTrack);
}

// The preroll completes from the next task, once, with the stream's result.
host::OSErr g_prerolled = 1;
int         g_prerolls = 0;
// Counts the calls as well as keeping the result, so a second completion would not go unseen.
void        Prerolled(Movie, host::OSErr error, void*)
{
    g_prerolled = error;
    ++g_prerolls;
}

TEST_F(MoviePlay, PrerollCompletesFromATask)
{
    for (const host::OSErr injected : {host::noErr, static_cast<host::OSErr>(-5408)}) {
        g_prerolls = 0;
        const Movie movie = Open("frames10.mov");
        if (injected != host::noErr)
            host::InjectPrerollResult(movie, injected);
        // Success here means only that the preroll was accepted. Its own result, even a failure,
        // arrives later through the procedure.
        ASSERT_EQ(host::PrePrerollMovie(movie, 0, host::kFixedOne, &Prerolled, nullptr), host::noErr);
        EXPECT_EQ(g_prerolls, 0);
        host::MoviesTask(movie, 0);
        host::MoviesTask(movie, 0);
        EXPECT_EQ(g_prerolls, 1);
        EXPECT_EQ(g_prerolled, injected);
        host::DisposeMovie(movie);
    }
}

// Opening by address: under the policy, from a handle holding the text.
TEST_F(MoviePlay, AddressesOpenUnderThePolicy)
{
    auto server = testsupport::LoopbackHttpServer::ServeFile(testsupport::MovieFixture("frames10.mov"));
    ASSERT_NE(server, nullptr);
    host::movie::UrlPolicy policy;
    policy.SetStreamingEnabled(true);
    // The injected number comes back unchanged as the result of opening this address.
    policy.InjectError("http://test/missing.mov", 404);
    struct Case {
        std::string  url;
        bool         withNul;
        host::OSType type;
        host::OSErr  expected;
    };
    const Case cases[] = {
        {server->Url(), true, host::URLDataHandlerSubType, host::noErr},
        {"http://test/missing.mov", true, host::URLDataHandlerSubType, 404},
        {"gopher://test/x.mov", true, host::URLDataHandlerSubType, host::movie::err::kUnsupported},
        {server->Url(), false, host::URLDataHandlerSubType, host::paramErr},  // no end to the text
        {server->Url(), true, 0x616C6973, host::paramErr},                    // not an address
    };
    // The second round runs with no policy set, and then addresses that opened before are refused
    // as unsupported. Bad arguments give paramErr in both rounds.
    for (const bool withPolicy : {true, false}) {
        host::SetMovieUrlPolicy(withPolicy ? &policy : nullptr);
        for (const Case& c : cases) {
            // Only the text is copied in. The three spare bytes are not written here, so the NUL
            // that ends the text depends on NewHandle giving zeroed memory.
            const host::Handle text = host::NewHandle(c.url.size() + (c.withNul ? 3 : 0));
            std::copy(c.url.begin(), c.url.end(), host::HandleData(text));
            Movie             movie = static_cast<Movie>(99);
            const host::OSErr expected =
                !withPolicy && c.expected == host::noErr ? host::movie::err::kUnsupported : c.expected;
            const host::OSErr got = host::NewMovieFromDataRef(&movie, host::newMovieActive, text, c.type);
            // The text is needed only while the movie is being opened; the movie is used below
            // without it.
            host::DisposeHandle(text);
            // The 404 lives in the policy, so without one the exact error for that address is left
            // unchecked.
            if (withPolicy || c.expected != 404) {
                EXPECT_EQ(got, expected) << c.url;
            }
            // The handle is None exactly when the call failed. It starts as 99, so a call that
            // left it alone would be caught.
            EXPECT_EQ(movie == Movie::None, got != host::noErr) << c.url;
            if (got == host::noErr) {
                EXPECT_EQ(host::GetMovieTimeScale(movie), 600);
                host::DisposeMovie(movie);
            }
        }
    }
    // The service was given a pointer to a local policy, which must be taken back before the
    // policy goes out of scope.
    host::SetMovieUrlPolicy(nullptr);
    EXPECT_EQ(host::LiveMovies(), 0U);
}

TEST_F(MoviePlay, TracksByLayerAndText)
{
    const Movie movie = Open("multitrack.mov");
    ASSERT_EQ(host::GetMovieTrackCount(movie), 5);
    const host::Track solid = host::GetMovieIndTrack(movie, 2);
    // Lower layer numbers are nearer the front, so -1 covers the main picture once the track is
    // enabled.
    EXPECT_EQ(host::GetTrackLayer(solid), -1);
    // The file leaves the second video track disabled: it does not draw.
    EXPECT_FALSE(host::GetTrackEnabled(solid));
    host::SetMovieTimeValue(movie, 600);
    host::MoviesTask(movie, 0);
    EXPECT_EQ(ShownFrame(), 10);
    // Enabled, the small solid track is in front at the top left.
    host::SetTrackEnabled(solid, true);
    // The time has not moved; changing a track's enabled state or layer is enough to make the next
    // task draw.
    host::MoviesTask(movie, 0);
    EXPECT_NE(ShownFrame(), 10);
    EXPECT_NEAR(static_cast<int>(host::raster::BlueOf(Pixel(0, 0))), 0x60, 3);
    host::SetTrackLayer(solid, 1);  // now behind
    host::MoviesTask(movie, 0);
    EXPECT_EQ(ShownFrame(), 10);
    // Back in front but disabled, the track still does not show, so its layer counts only while it
    // is enabled.
    host::SetTrackLayer(solid, -1);
    host::SetTrackEnabled(solid, false);
    host::MoviesTask(movie, 0);
    EXPECT_EQ(ShownFrame(), 10);
    EXPECT_EQ(host::GetTrackText(host::GetMovieIndTrack(movie, 4), 600), "first caption");
    // The time passed in decides the caption, not the movie's own time, which still stands at 600.
    EXPECT_EQ(host::GetTrackText(host::GetMovieIndTrack(movie, 4), 1500), "second caption");
    EXPECT_EQ(host::GetTrackText(host::GetMovieIndTrack(movie, 5), 300), "");
    EXPECT_EQ(host::GetTrackText(solid, 600), "");
}

}  // namespace

}  // namespace movie_play_test
