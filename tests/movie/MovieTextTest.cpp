#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "host/Host.h"
#include "host/movie/Movie.h"
#include "host/movie/MovieText.h"
#include "host/quickdraw/ImageCompression.h"
#include "tests/support/MovieFixtures.h"
#include "tests/support/TestSupport.h"

namespace {

using host::Movie;
using host::raster::Argb;

// multitrack.mov: 64 x 48; tracks 1 and 2 video, 3 sound, 4 and 5 text.
// Track 4 (enabled) shows "first caption" for 0..2 s and "second caption"
// for 2..4.5 s; track 5 (disabled) "other track" for 1..3 s. Both describe
// white 16-pixel text, centred at the bottom, on black behind the lines.
constexpr std::int32_t    kWidth = 64;
constexpr std::int32_t    kHeight = 48;
constexpr std::int32_t    kCaptions = 4;
constexpr host::TimeValue kFirst = 300;    // 0.5 s
constexpr host::TimeValue kSecond = 1500;  // 2.5 s
constexpr host::TimeValue kNone = 2760;    // 4.6 s
constexpr Argb            kWhite = 0xFFFFFF;

using Picture = std::vector<Argb>;

class MovieText : public ::testing::Test {
protected:
    void SetUp() override
    {
        host::ResetMovieService();
        host::GetDrives().MapDrive('m', testsupport::MovieFixture(""));
        ASSERT_EQ(host::QTNewGWorld(&m_world, host::QtPixelFormatCode(host::raster::PixelFormat::BGRA_32),
                                    host::Rect{0, 0, kHeight, kWidth}, nullptr, nullptr, 0),
                  host::noErr);
        std::int16_t ref = 0;
        ASSERT_EQ(host::OpenMovieFile("M:\\multitrack.mov", &ref, host::fsRdPerm), host::noErr);
        ASSERT_EQ(host::NewMovieFromFile(&m_movie, ref, host::newMovieActive), host::noErr);
        host::CloseMovieFile(ref);
        host::SetMovieGWorld(m_movie, m_world, nullptr);
    }
    void TearDown() override
    {
        host::ResetMovieService();
        host::DisposeGWorld(m_world);
    }

    host::Track Track(std::int32_t index) const { return host::GetMovieIndTrack(m_movie, index); }
    host::Media Media(std::int32_t index) const { return host::GetTrackMedia(Track(index)); }

    // The destination's pixels (RGB) with the movie drawn at a time.
    Picture DrawAt(host::TimeValue time)
    {
        host::SetMovieTimeValue(m_movie, time);
        EXPECT_EQ(host::UpdateMovie(m_movie), host::noErr);
        Picture                       picture;
        const host::raster::PixelMap* map = host::GWorldPixels(m_world);
        for (std::int32_t y = 0; y < kHeight; ++y) {
            for (std::int32_t x = 0; x < kWidth; ++x) {
                Argb colour = 0;
                EXPECT_TRUE(map->GetPixel(x, y, colour));
                picture.push_back(colour & 0xFFFFFF);
            }
        }
        return picture;
    }
    // The same with the text tracks off: the frames alone.
    Picture FramesAt(host::TimeValue time)
    {
        host::SetTrackEnabled(Track(kCaptions), false);
        Picture picture = DrawAt(time);
        host::SetTrackEnabled(Track(kCaptions), true);
        return picture;
    }

    testsupport::ScopedHost m_host;
    host::GWorldPtr         m_world = nullptr;
    Movie                   m_movie = Movie::None;
};

int Count(const Picture& picture, Argb colour) { return static_cast<int>(std::count(picture.begin(), picture.end(), colour)); }

// Neither the black of the background nor the white of the ink: an edge
// blended between them.
int Greys(const Picture& picture)
{
    return static_cast<int>(std::count_if(picture.begin(), picture.end(), [](Argb c) {
        const Argb r = c >> 16;
        return r == ((c >> 8) & 0xFF) && r == (c & 0xFF) && r != 0 && r != 0xFF;
    }));
}

// The rows of a picture that differ from another.
std::vector<bool> ChangedRows(const Picture& a, const Picture& b)
{
    std::vector<bool> rows(kHeight, false);
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i])
            rows[i / kWidth] = true;
    return rows;
}

TEST_F(MovieText, TheCaptionIsDrawnOverTheFrameAtTheBottomOfTheMovie)
{
    const Picture frames = FramesAt(kFirst);
    const Picture shown = DrawAt(kFirst);
    EXPECT_EQ(Count(frames, kWhite), 0);
    EXPECT_GT(Count(shown, kWhite), 20);  // ink
    EXPECT_GT(Count(shown, 0), 20);       // the background behind the lines
    // Justified to the bottom: the top rows keep the frame's own pixels, and
    // the last row carries the text's background.
    const std::vector<bool> rows = ChangedRows(frames, shown);
    EXPECT_FALSE(rows[0]);
    EXPECT_FALSE(rows[5]);
    EXPECT_TRUE(rows[kHeight - 2]);
}

// A text track with a size of its own draws inside that box only.
TEST_F(MovieText, TheTextStaysInsideTheTracksBox)
{
    host::SetTrackDimensions(Track(kCaptions), 64 << 16, 24 << 16);
    const Picture           frames = FramesAt(kFirst);
    const Picture           shown = DrawAt(kFirst);
    const std::vector<bool> rows = ChangedRows(frames, shown);
    int                     inside = 0;
    for (std::int32_t y = 0; y < kHeight; ++y) {
        if (y < 24)
            inside += rows[static_cast<std::size_t>(y)] ? 1 : 0;
        else
            EXPECT_FALSE(rows[static_cast<std::size_t>(y)]) << "row " << y;
    }
    EXPECT_GT(inside, 8);
    EXPECT_GT(Count(Picture(shown.begin(), shown.begin() + 24 * kWidth), kWhite), 20);
}

// Another sample shows other text; no sample shows none; a disabled track
// shows nothing, and enabling one adds its text.
TEST_F(MovieText, EachSampleShowsItsOwnText)
{
    const Picture first = DrawAt(kFirst);
    const Picture second = DrawAt(kSecond);
    const Picture none = DrawAt(kNone);
    EXPECT_EQ(none, FramesAt(kNone));
    std::vector<bool> firstInk;
    std::vector<bool> secondInk;
    for (std::size_t i = 0; i < first.size(); ++i) {
        firstInk.push_back(first[i] == kWhite);
        secondInk.push_back(second[i] == kWhite);
    }
    EXPECT_NE(firstInk, secondInk);

    const Picture one = DrawAt(kSecond - 300);  // track 5 shows from 1 s to 3 s
    host::SetTrackEnabled(Track(kCaptions + 1), true);
    const Picture two = DrawAt(kSecond - 300);
    EXPECT_NE(one, two);
}

// Playing redraws when the caption changes, and the frame-drawn procedure
// hears of it.
TEST_F(MovieText, PlayingShowsTheNextCaptionWhenItsTimeComes)
{
    host::SetTrackEnabled(Track(1), false);  // no frames change
    host::SetTrackEnabled(Track(2), false);
    const Picture first = DrawAt(kFirst);
    host::StartMovie(m_movie);
    host::MoviesTask(m_movie, 0);
    m_host.Clock().Advance(2000);  // to 2.5 s
    host::MoviesTask(m_movie, 0);
    const Picture second = DrawAt(host::GetMovieTime(m_movie, nullptr));
    EXPECT_NE(first, second);
}

// At the normal quality the glyphs are one-bit: only ink and background;
// at the best quality, or with the high-quality hint, their edges blend.
TEST_F(MovieText, TheQualityDecidesWhetherEdgesAreSmooth)
{
    const struct {
        std::int16_t  quality;
        std::uint32_t hints;
        bool          smooth;
    } cases[] = {
        {0, 0, false},
        {64, 0, false},
        {192, 0, true},
        {64, host::hintsHighQuality, true},
    };
    for (const auto& c : cases) {
        host::SetMediaQuality(Media(kCaptions), c.quality);
        host::SetMediaPlayHints(Media(kCaptions), c.hints, host::hintsHighQuality);
        const Picture shown = DrawAt(kFirst);
        EXPECT_GT(Count(shown, kWhite), 10) << c.quality;
        if (c.smooth)
            EXPECT_GT(Greys(shown), 10) << c.quality;
        else
            EXPECT_EQ(Greys(shown), 0) << c.quality;
    }
}

// A movie drawn at twice its size draws its text twice as large.
TEST_F(MovieText, TheTextScalesWithTheMovieBox)
{
    host::SetMovieBox(m_movie, host::Rect{0, 0, kHeight * 2, kWidth * 2});
    host::GWorldPtr big = nullptr;
    ASSERT_EQ(host::QTNewGWorld(&big, host::QtPixelFormatCode(host::raster::PixelFormat::BGRA_32),
                                host::Rect{0, 0, kHeight * 2, kWidth * 2}, nullptr, nullptr, 0),
              host::noErr);
    host::SetMovieGWorld(m_movie, big, nullptr);
    host::SetMovieTimeValue(m_movie, kFirst);
    ASSERT_EQ(host::UpdateMovie(m_movie), host::noErr);
    int                           ink = 0;
    const host::raster::PixelMap* map = host::GWorldPixels(big);
    for (std::int32_t y = 0; y < kHeight * 2; ++y) {
        for (std::int32_t x = 0; x < kWidth * 2; ++x) {
            Argb colour = 0;
            ASSERT_TRUE(map->GetPixel(x, y, colour));
            ink += (colour & 0xFFFFFF) == kWhite ? 1 : 0;
        }
    }
    host::SetMovieGWorld(m_movie, m_world, nullptr);
    host::SetMovieBox(m_movie, host::Rect{0, 0, kHeight, kWidth});
    const int small = Count(DrawAt(kFirst), kWhite);
    EXPECT_GT(ink, small * 3);
    host::DisposeGWorld(big);
}

TEST(MovieTextConversion, UtfEightBecomesTheWesternCodePage)
{
    const struct {
        std::string in;
        std::string out;
    } cases[] = {
        {"plain", "plain"},
        {"caf\xC3\xA9", "caf\xE9"},
        {"\xE2\x80\x9Cquoted\xE2\x80\x9D", "\x93quoted\x94"},
        {"\xE4\xB8\xAD", "?"},
        {"caf\xE9", "caf\xE9"},  // not UTF-8: kept
        {"cut \xC3", "cut \xC3"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(host::movie::ToWesternText(c.in), c.out) << c.in;
}

// colours8-text.mov: an 8-bit movie of many colours with a caption track
// whose description asks for white text on an opaque black line box,
// centred at the bottom. Its frames keep the colours the ffmpeg tool decodes,
// read in order and after seeks: only the caption's line box differs, and
// with the text track off nothing does.
TEST(MovieTextOverEightBitFrames, OnlyTheCaptionDiffersFromTheFrames)
{
    constexpr std::int32_t  kW = 320, kH = 240;
    constexpr std::size_t   kFrameBytes = std::size_t{kW} * kH * 3;
    testsupport::ScopedHost scope;
    host::ResetMovieService();
    host::GetDrives().MapDrive('m', testsupport::MovieFixture(""));
    const std::string decoded = testsupport::ReadFileBytes(testsupport::MovieFixture("colours8-text.rgb"));
    ASSERT_EQ(decoded.size(), 20 * kFrameBytes);
    host::GWorldPtr world = nullptr;
    ASSERT_EQ(host::QTNewGWorld(&world, host::QtPixelFormatCode(host::raster::PixelFormat::BGRA_32),
                                host::Rect{0, 0, kH, kW}, nullptr, nullptr, 0),
              host::noErr);
    std::int16_t ref = 0;
    Movie        movie = Movie::None;
    ASSERT_EQ(host::OpenMovieFile("M:\\colours8-text.mov", &ref, host::fsRdPerm), host::noErr);
    ASSERT_EQ(host::NewMovieFromFile(&movie, ref, host::newMovieActive), host::noErr);
    host::CloseMovieFile(ref);
    host::SetMovieGWorld(movie, world, nullptr);
    const host::Track text = host::GetMovieIndTrack(movie, 2);
    std::vector<int>  order;
    for (int frame = 0; frame < 20; ++frame)
        order.push_back(frame);
    for (int frame : {13, 3, 17, 12, 0, 19, 5, 11, 14})  // seeks back and forth, onto and between key frames
        order.push_back(frame);
    for (bool captions : {true, false}) {
        host::SetTrackEnabled(text, captions);
        for (int frame : order) {
            SCOPED_TRACE(testing::Message() << "frame " << frame << (captions ? " with" : " without") << " captions");
            host::SetMovieTimeValue(movie, frame * 60 + 30);
            ASSERT_EQ(host::UpdateMovie(movie), host::noErr);
            const host::raster::PixelMap& map = *host::GWorldPixels(world);
            host::RECT                    changed{kW, kH, 0, 0};
            for (std::int32_t y = 0; y < kH; ++y)
                for (std::int32_t x = 0; x < kW; ++x) {
                    Argb colour = 0;
                    ASSERT_TRUE(map.GetPixel(x, y, colour));
                    const auto* rgb = reinterpret_cast<const unsigned char*>(decoded.data()) +
                                      static_cast<std::size_t>(frame) * kFrameBytes +
                                      (static_cast<std::size_t>(y) * kW + static_cast<std::size_t>(x)) * 3;
                    if ((colour & 0xFFFFFF) != ((Argb{rgb[0]} << 16) | (Argb{rgb[1]} << 8) | rgb[2])) {
                        changed = host::RECT{std::min(changed.left, x), std::min(changed.top, y),
                                             std::max(changed.right, x + 1), std::max(changed.bottom, y + 1)};
                    }
                }
            if (!captions) {
                EXPECT_GE(changed.left, changed.right) << "every pixel is the tool's";
                continue;
            }
            // One line of 16-pixel text at the bottom, centred.
            EXPECT_EQ(changed.bottom, kH);
            EXPECT_GE(changed.top, kH - 20);
            EXPECT_LE(std::abs((changed.left + changed.right) - kW), 2);
        }
    }
    host::DisposeMovie(movie);
    host::DisposeGWorld(world);
}

}  // namespace
