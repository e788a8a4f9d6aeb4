// Playing reuses its buffers: once a movie has drawn and sounded, further
// frames and sound make no frame-sized or sound-sized allocations.
#include <gtest/gtest.h>

#include <string>

#include "host/Audio.h"
#include "host/Host.h"
#include "host/movie/Movie.h"
#include "host/movie/MovieErrors.h"
#include "host/movie/MovieSource.h"
#include "host/quickdraw/QuickDraw.h"
#include "host/raster/Gdi.h"
#include "host/quickdraw/ImageCompression.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/MovieFixtures.h"
#include "tests/support/TestSupport.h"

namespace movie_frame_path_test {

namespace {

using host::Movie;
using host::raster::PixelFormat;
using host::raster::PixelMap;

// Anything this large is a frame or a block of sound, not bookkeeping.
constexpr std::size_t kLargeBytes = 1024;

// frames10.mov: 10 frames a second at time scale 600, 64 x 48.
constexpr std::int64_t kFrame = 60;

TEST(MovieFramePath, DecodingIntoAMapAllocatesNoFrames)
{
    std::int32_t code = 0;
    const auto   source = host::movie::MovieSource::OpenFile(testsupport::MovieFixture("frames10.mov"), code);
    ASSERT_TRUE(source);
    // The maps vary in pixel format, row order and size; those smaller than 64 by 48 make the
    // source scale its frames as well.
    struct Case {
        PixelFormat  format;
        std::int32_t width;
        std::int32_t height;
        bool         bottomUp;
    };
    const Case cases[] = {
        {PixelFormat::BGRA_32, 64, 48, false},
        {PixelFormat::BGRA_32, 64, 48, true},
        {PixelFormat::RGB_565_LE, 32, 24, true},
        {PixelFormat::Indexed_8, 64, 48, false},
        {PixelFormat::Indexed_4, 30, 20, true},
        {PixelFormat::Gray_4, 30, 20, false},
    };
    for (const Case& c : cases) {
        PixelMap out;
        ASSERT_TRUE(out.Create(c.width, c.height, c.format, c.bottomUp));
        // An indexed map needs colours to match against: 0, white, red, green and blue.
        if (host::raster::IsIndexed(c.format))
            out.SetPalette({0, 0x00FFFFFF, 0x00FF0000, 0x0000FF00, 0x000000FF});
        // The first frame may allocate what this size and format need, so it is drawn before the
        // counting starts. As one source serves all the rows, it also goes back from time 1200 to
        // 0 here.
        ASSERT_EQ(source->DrawFrame(0, 0, out), host::movie::err::kNone);
        testsupport::CountAllocations count(kLargeBytes);
        // Times 60 to 1200, one frame apart.
        for (std::int64_t n = 1; n <= 20; ++n)
            ASSERT_EQ(source->DrawFrame(0, n * kFrame, out), host::movie::err::kNone);
        EXPECT_EQ(count.Count(), 0U) << static_cast<int>(c.format) << (c.bottomUp ? " bottom-up" : "")
                                     << ", largest " << count.Largest();
    }
}

class MovieFramePlay : public ::testing::Test {
protected:
    // The service is shared between tests, so it is reset before M is mapped to the fixtures.
    void SetUp() override
    {
        host::ResetMovieService();
        host::GetDrives().MapDrive('m', testsupport::MovieFixture(""));
    }
    // The service goes first, because its movies may still have m_world as their drawing target.
    void TearDown() override
    {
        host::ResetMovieService();
        if (m_world != nullptr)
            host::DisposeGWorld(m_world);
    }

    // The Rect is top, left, bottom, right: 80 wide and 60 high, larger than the movie. m_world is
    // overwritten, so a test that opens another movie has to dispose of the old world first.
    Movie Open(const std::string& name, PixelFormat format)
    {
        EXPECT_EQ(host::QTNewGWorld(&m_world, host::QtPixelFormatCode(format), host::Rect{0, 0, 60, 80}, nullptr,
                                    nullptr, 0),
                  host::noErr);
        std::int16_t ref = 0;
        Movie        movie = Movie::None;
        EXPECT_EQ(host::OpenMovieFile("M:\\" + name, &ref, host::fsRdPerm), host::noErr);
        EXPECT_EQ(host::NewMovieFromFile(&movie, ref, host::newMovieActive), host::noErr);
        host::CloseMovieFile(ref);
        host::SetMovieGWorld(movie, m_world, nullptr);
        return movie;
    }
    // Playing follows the test's clock, not real time, so 100 ms moves the movie on by exactly one
    // frame, and MoviesTask then does the drawing and sounding due.
    void Step(std::uint32_t ms, Movie movie)
    {
        m_host.Clock().Advance(ms);
        host::MoviesTask(movie, 0);
    }

    testsupport::ScopedHost m_host;
    host::GWorldPtr         m_world = nullptr;
};

// Frames drawn whole into the destination, through a clip, and scaled: each
// after the first allocates nothing frame-sized.
TEST_F(MovieFramePlay, DrawingFramesAllocatesNoFrames)
{
    struct Case {
        const char* name;
        PixelFormat format;
        host::Rect  box;
        bool        clipped;
    };
    // The second box is the first one moved, the third is half as large each way, and the last
    // runs over the world's right and lower edges, leaving 40 columns and 30 rows to draw.
    const Case cases[] = {
        {"whole", PixelFormat::BGRA_32, host::Rect{0, 0, 48, 64}, false},
        {"offset", PixelFormat::BGRA_32, host::Rect{5, 7, 53, 71}, false},
        {"scaled", PixelFormat::RGB_565_LE, host::Rect{0, 0, 24, 32}, false},
        {"clipped", PixelFormat::BGRA_32, host::Rect{0, 0, 48, 64}, true},
        {"partly outside", PixelFormat::BGRA_32, host::Rect{30, 40, 78, 104}, false},
    };
    for (const Case& c : cases) {
        const Movie movie = Open("frames10.mov", c.format);
        host::SetMovieBox(movie, c.box);
        if (c.clipped) {
            const host::RgnHandle clip = host::NewQdRegion();
            host::QdRegion(clip)->SetRect(host::RECT{10, 10, 30, 30});
            host::SetMovieDisplayClipRgn(movie, clip);
            host::DisposeQdRegion(clip);
        }
        host::StartMovie(movie);
        // The first frame is drawn uncounted, since buffers may be made for it.
        Step(100, movie);
        testsupport::CountAllocations count(kLargeBytes);
        for (int i = 0; i < 20; ++i)
            Step(100, movie);
        EXPECT_EQ(count.Count(), 0U) << c.name << ", largest " << count.Largest();
        // The movie goes before the world it draws into. The null then keeps TearDown from
        // disposing of that world a second time.
        host::DisposeMovie(movie);
        host::DisposeGWorld(m_world);
        m_world = nullptr;
    }
}

// A movie whose frames cover its window is shown frame by frame without a
// copy and without allocating: the display reads the frame from the pixels
// the movie drew into. Drawn on between frames, the window shows the
// drawing over the frame.
TEST_F(MovieFramePlay, FramesCoveringTheirWindowAreShownWithoutCopies)
{
    // The window is exactly as large as the movie, so each frame covers it.
    testsupport::HostWindow window("movie window", 64, 48);
    const host::HWND        hwnd = window.Handle();
    const host::GWorldPtr   port = host::GetWindowPort(hwnd);
    ASSERT_NE(port, nullptr);
    const Movie movie = Open("frames10.mov", PixelFormat::BGRA_32);
    // The window's port takes the place of the world that Open gave the movie.
    host::SetMovieGWorld(movie, port, nullptr);
    host::StartMovie(movie);
    // Only the headless display records what it was given; the cast to a reference throws if
    // another kind is in use.
    const auto& display = dynamic_cast<const host::HeadlessDisplay&>(host::GetWindowing().GetDisplay());
    const auto  show = [&](int frameIndex) {
        Step(100, movie);
        // The address is taken before presenting and compared with the one the display read from.
        // If they are equal, no copy was made in between.
        const std::uint8_t* drawn = (*host::GetGWorldPixMap(port))->baseAddr;
        host::GetWindowing().PresentChanged();
        const host::Frame* frame = display.LastFrame(hwnd);
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(reinterpret_cast<const std::uint8_t*>(display.LastPixelsRead(hwnd)), drawn) << frameIndex;
        EXPECT_EQ(testsupport::FrameIndexOf(frame->pixels[0]), frameIndex);
    };
    // Two frames run before the counting, so that first-time buffers are not counted.
    show(1);
    show(2);
    {
        testsupport::CountAllocations count(kLargeBytes);
        for (int i = 3; i < 8; ++i)
            show(i);
        EXPECT_EQ(count.Count(), 0U) << "largest " << count.Largest();
    }

    host::raster::Gdi& gdi = host::raster::GetGdi();
    const host::HDC    hdc = gdi.GetDC(hwnd);
    const host::HBRUSH white = gdi.CreateSolidBrush(0xFFFFFF);
    EXPECT_TRUE(gdi.FillRect(hdc, host::RECT{0, 0, 8, 8}, white));
    gdi.DeleteObject(white);
    gdi.ReleaseDC(hwnd, hdc);
    host::GetWindowing().PresentChanged();
    const host::Frame* frame = display.LastFrame(hwnd);
    ASSERT_NE(frame, nullptr);
    // The filled square covers pixel 0, which is now opaque white. Row 40, column 40 lies outside
    // it and still shows frame 7. The next call of show finds frame 8 at pixel 0 again, so a new
    // frame replaces the drawing.
    EXPECT_EQ(frame->pixels[0], 0xFFFFFFFFu);
    EXPECT_EQ(testsupport::FrameIndexOf(frame->pixels[static_cast<std::size_t>(40 * 64 + 40)]), 7);
    show(8);
    host::DisposeMovie(movie);
}

// Sound kept queued ahead while playing allocates nothing sound-sized once
// it runs.
TEST_F(MovieFramePlay, SoundingAllocatesNoBlocks)
{
    // The sink is a local object, so it is taken out of the movie service at the end, before it is
    // destroyed.
    host::CountingAudioSink sink(host::AudioFormat{44100, 2}, &m_host.Clock());
    host::SetMovieAudioSink(&sink);
    const Movie movie = Open("frames10.mov", PixelFormat::BGRA_32);
    host::StartMovie(movie);
    // Three steps let the sound start and its buffers reach their size before the counting.
    for (int i = 0; i < 3; ++i)
        Step(100, movie);
    const std::uint64_t before = sink.TotalFrames();
    {
        testsupport::CountAllocations count(kLargeBytes);
        for (int i = 0; i < 30; ++i)
            Step(100, movie);
        EXPECT_EQ(count.Count(), 0U) << "largest " << count.Largest();
    }
    // Thirty steps of 100 ms are 3 s, or 132300 frames; 4410, a tenth of a second, may be missing.
    // Without this check, a movie that had fallen silent would pass as one that allocates nothing.
    EXPECT_GE(sink.TotalFrames() - before, 44100U * 3 - 4410U);
    host::DisposeMovie(movie);
    host::SetMovieAudioSink(nullptr);
}

}  // namespace

}  // namespace movie_frame_path_test
