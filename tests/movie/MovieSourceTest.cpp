/*
 * Checks MovieSource against movies on disk: how tracks are listed, frames drawn, sound resampled,
 * text read and data sizes summed, and which code each failure gives. Most tests call Open, assert
 * the pointer it returns and then query the source by track index. A source keeps state between
 * calls: each ReadSound goes on from where the last one ended until SeekSound moves it, while
 * DrawFrame takes its time as an argument and may be called in any order. The tests count time in
 * units of 1/600 second, so 60 units, one frame of the video in most fixtures, last a tenth of a
 * second.
 */
#include "host/movie/MovieSource.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/movie/MovieErrors.h"
#include "tests/support/MovieFixtures.h"
#include "tests/support/TestSupport.h"

namespace {

using host::movie::MovieSource;
using host::movie::TrackKind;
using host::raster::PixelFormat;
using host::raster::PixelMap;
using testsupport::MovieFixture;
namespace err = host::movie::err;

// A failed open still returns its null pointer, because EXPECT_EQ records the failure and goes on;
// each caller must therefore assert the pointer before using it. An ASSERT cannot stand here, as
// it returns nothing and this function returns a value.
std::unique_ptr<MovieSource> Open(const char* name)
{
    std::int32_t code = -1;
    auto         source = MovieSource::OpenFile(MovieFixture(name), code);
    EXPECT_EQ(code, err::kNone) << name;
    return source;
}

// The expected numbers agree with each other: 50 samples 60 units apart and 25 samples 120 units
// apart both fill the 3000 units of the movie, which are 5 seconds at scale 600.
TEST(MovieSourceTest, TracksComeFromTheHeadersAndTheIndex)
{
    const auto source = Open("multitrack.mov");
    ASSERT_TRUE(source);
    EXPECT_EQ(source->TimeScale(), 600u);
    EXPECT_EQ(source->Duration(), 3000);
    EXPECT_FALSE(source->IsStream());
    struct Case {
        TrackKind    kind;
        bool         playable;
        std::int32_t width;
        // Zero turns the count check off for that row, as for the sound track.
        std::size_t  samples;
        // A negative time turns the check of the second sample's time off.
        std::int64_t secondTime;
    };
    // Rows stand in track order, since the loop below pairs row i with Track(i).
    const Case cases[] = {
        {TrackKind::Video, true, 64, 50, 60},
        {TrackKind::Video, true, 32, 25, 120},
        {TrackKind::Sound, true, 0, 0, -1},
        {TrackKind::Text, true, 0, 2, 1200},
        {TrackKind::Text, true, 0, 2, 600},  // an empty sample, then the text
    };
    // This must stop the test on a mismatch, because the loop indexes the source's tracks by the
    // table's length.
    ASSERT_EQ(source->TrackCount(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto& t = source->Track(i);
        EXPECT_EQ(t.kind, cases[i].kind) << i;
        EXPECT_EQ(t.playable, cases[i].playable) << i;
        EXPECT_EQ(t.width, cases[i].width) << i;
        if (cases[i].samples > 0) {
            EXPECT_EQ(t.samples.size(), cases[i].samples) << i;
        }
        if (cases[i].secondTime >= 0) {
            // The size is asserted first because the next line reads samples[1].
            ASSERT_GE(t.samples.size(), 2u) << i;
            EXPECT_EQ(t.samples[1].time, cases[i].secondTime) << i;
        }
    }
    EXPECT_EQ(source->Track(0).depth, 24);
    EXPECT_EQ(source->Track(1).boxes.layer, -1);
    EXPECT_EQ(source->Track(2).sampleRate, 22050);
    EXPECT_EQ(source->Track(2).channels, 1);
}

// The shown time is the start of the frame that covers the asked time: 1234 / 60 = 20, so 1200
// comes back. Times at or past the end stay on the last frame: 6600 / 60 = 110 is cut to 99, and
// 5940 comes back.
TEST(MovieSourceTest, EachTimeDrawsItsOwnFrameExactly)
{
    const auto source = Open("frames10.mov");
    ASSERT_TRUE(source);
    ASSERT_EQ(source->Track(0).kind, TrackKind::Video);
    // Forward, backward, repeated and far jumps: frame = time / 60.
    const std::int64_t times[] = {0, 59, 60, 61, 600, 1234, 120, 0, 5999, 3000, 3000, 6000, 6600};
    // One map serves all the times, so a draw that left the old picture in place would show the
    // wrong frame index.
    PixelMap           out;
    ASSERT_TRUE(out.Create(64, 48, PixelFormat::BGRA_32));
    for (const std::int64_t t : times) {
        // No frame starts at -2, so a call that leaves shown unwritten fails the check below.
        std::int64_t shown = -2;
        ASSERT_EQ(source->DrawFrame(0, t, out, &shown), err::kNone) << t;
        const std::int64_t frame = std::min<std::int64_t>(t / 60, 99);
        EXPECT_EQ(shown, frame * 60) << t;
        // The first and the last pixel of the 64 x 48 map are read, so a draw that stops short of
        // the far corner is caught.
        for (const auto& [x, y] : {std::pair{0, 0}, std::pair{63, 47}}) {
            host::raster::Argb colour = 0;
            ASSERT_TRUE(out.GetPixel(x, y, colour));
            EXPECT_EQ(testsupport::FrameIndexOf(colour), frame) << t;
            // Green falls by 2 with each frame, from 255 at frame 0 to 57 at frame 99, so
            // neighbouring frames differ and the value never goes below zero.
            EXPECT_EQ(host::raster::GreenOf(colour), 255 - 2 * frame) << t;
            EXPECT_EQ(host::raster::BlueOf(colour), 128u) << t;
        }
    }
}

// An 8-bit movie's colours come from its colour table: every frame, after
// any seek, matches the ffmpeg tool's own decode of it.
TEST(MovieSourceTest, EightBitFramesUseTheMoviesColourTable)
{
    const auto source = Open("colours8.mov");
    ASSERT_TRUE(source);
    ASSERT_EQ(source->Track(0).codecName, "smc");
    EXPECT_EQ(source->Track(0).depth, 8);
    // Time 780 is 13 * 60, the frame number in the file's name. Frame 13 is drawn first, then
    // again after a jump back to 0, so both ways of reaching it must give the same bytes.
    const std::pair<std::int64_t, const char*> cases[] = {{780, "colours8-13.rgb"}, {0, "colours8-0.rgb"}, {780, "colours8-13.rgb"}};
    PixelMap                                   out;
    ASSERT_TRUE(out.Create(64, 48, PixelFormat::RGB_24));
    for (const auto& [time, expectedFile] : cases) {
        std::ifstream           in(MovieFixture(expectedFile), std::ios::binary);
        const std::vector<char> expected{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        // A missing file reads as empty and stops here. The size, 9216 bytes, also keeps the row
        // comparisons below inside the buffer.
        ASSERT_EQ(expected.size(), 64u * 48u * 3u) << expectedFile;
        ASSERT_EQ(source->DrawFrame(0, time, out), err::kNone) << time;
        int differing = 0;
        for (std::int32_t y = 0; y < 48; ++y) {
            // Rows are fetched one by one through Row, so the comparison does not depend on how
            // the map spaces them in memory. The expected file has no gaps: row y starts at byte y
            // * 192.
            const auto* row = reinterpret_cast<const char*>(out.Row(y));
            // When all 192 bytes agree, mismatch returns the end of the row and nothing is added;
            // otherwise the row counts once, however many bytes differ.
            differing += static_cast<int>(std::mismatch(row, row + 64 * 3, expected.begin() + y * 64 * 3).first != row + 64 * 3);
        }
        EXPECT_EQ(differing, 0) << time << ": rows differing from " << expectedFile;
    }
}

// An 8-bit movie of many colours (with a text track beside it) draws every
// frame as the ffmpeg tool decodes it, read in order and after seeks, into
// maps of 16 and 32 bits: within what 5 bits of a channel hold.
TEST(MovieSourceTest, EightBitFramesKeepTheirColoursAtEveryDepth)
{
    constexpr std::int32_t  kWidth = 320, kHeight = 240;
    // One frame is 320 * 240 * 3 = 230400 bytes, and the file holds 20 of them end to end, so
    // frame n starts at n * 230400.
    constexpr std::size_t   kFrameBytes = std::size_t{kWidth} * kHeight * 3;
    std::ifstream           in(MovieFixture("colours8-text.rgb"), std::ios::binary);
    const std::vector<char> decoded{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    ASSERT_EQ(decoded.size(), 20 * kFrameBytes);
    std::vector<int> order;
    for (int frame = 0; frame < 20; ++frame)
        order.push_back(frame);
    for (int frame : {13, 3, 17, 12, 0, 19, 5, 11, 14})  // seeks back and forth, onto and between key frames
        order.push_back(frame);
    const auto source = Open("colours8-text.mov");
    ASSERT_TRUE(source);
    ASSERT_EQ(source->Track(0).codecName, "smc");
    // The 32-bit map must match exactly. A 5-bit channel has 32 levels for 256 values, about 8
    // apart, hence the tolerance of 8 for both 16-bit formats.
    for (const auto& [format, tolerance] : {std::pair{PixelFormat::BGRA_32, 0}, std::pair{PixelFormat::RGB_555_LE, 8},
                                            std::pair{PixelFormat::RGB_565_LE, 8}}) {
        PixelMap out;
        ASSERT_TRUE(out.Create(kWidth, kHeight, format));
        for (int frame : order) {
            // The added 30 puts the time in the middle of the frame's 60 units: frame 13 is asked
            // for at 810, between 780 and 840.
            ASSERT_EQ(source->DrawFrame(0, frame * 60 + 30, out), err::kNone) << frame;
            const auto* expected = reinterpret_cast<const unsigned char*>(decoded.data()) +
                                   static_cast<std::size_t>(frame) * kFrameBytes;
            int off = 0;
            // The expected pointer moves 3 bytes with each x and is never reset, so the loops must
            // visit every pixel row by row in the file's order.
            for (std::int32_t y = 0; y < kHeight; ++y)
                for (std::int32_t x = 0; x < kWidth; ++x, expected += 3) {
                    host::raster::Argb colour = 0;
                    ASSERT_TRUE(out.GetPixel(x, y, colour));
                    // The worst of the three channels decides, so a pixel counts once even when
                    // several channels are off.
                    const int worst = std::max({std::abs(static_cast<int>(host::raster::RedOf(colour)) - expected[0]),
                                                std::abs(static_cast<int>(host::raster::GreenOf(colour)) - expected[1]),
                                                std::abs(static_cast<int>(host::raster::BlueOf(colour)) - expected[2])});
                    off += worst > tolerance ? 1 : 0;
                }
            EXPECT_EQ(off, 0) << "format " << static_cast<int>(format) << " frame " << frame
                              << ": pixels off the tool's decode";
        }
    }
    // Scaled, 16-bit pixels hold the 32-bit ones' colours.
    PixelMap wide;
    PixelMap narrow;
    ASSERT_TRUE(wide.Create(200, 100, PixelFormat::BGRA_32));
    ASSERT_TRUE(narrow.Create(200, 100, PixelFormat::RGB_555_LE));
    // Time 330 lies within frame 5. The 320 x 240 picture shrinks by different ratios across and
    // down, and both maps have the same size, so their pixels can be compared one to one.
    ASSERT_EQ(source->DrawFrame(0, 330, wide), err::kNone);
    ASSERT_EQ(source->DrawFrame(0, 330, narrow), err::kNone);
    int off = 0;
    for (std::int32_t y = 0; y < 100; ++y)
        for (std::int32_t x = 0; x < 200; ++x) {
            host::raster::Argb a = 0, b = 0;
            ASSERT_TRUE(wide.GetPixel(x, y, a));
            ASSERT_TRUE(narrow.GetPixel(x, y, b));
            // Shifts 0, 8 and 16 take the three colour bytes; the top byte is left out. Here each
            // channel counts by itself, so one pixel can add up to 3.
            for (int shift : {0, 8, 16})
                off += std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > 8 ? 1 : 0;
        }
    EXPECT_EQ(off, 0) << "scaled channels off the 32-bit drawing";
}

// Time 1200 is frame 20, whose green is 255 - 2 * 20 = 215, the middle value of the wanted colour.
// That colour is expected unchanged at each size, since the frame is plain and scaling mixes
// nothing new into it.
TEST(MovieSourceTest, FramesConvertIntoEveryDestinationFormatAndSize)
{
    const auto source = Open("frames10.mov");
    ASSERT_TRUE(source);
    struct Case {
        PixelFormat   format;
        std::int32_t  width;
        std::int32_t  height;
        bool          bottomUp;
        std::uint32_t tolerance;  // per channel, for the 16-bit and grey forms
    };
    const Case cases[] = {
        {PixelFormat::BGRA_32, 128, 96, false, 0},
        {PixelFormat::ARGB_32, 32, 24, false, 0},
        {PixelFormat::ABGR_32, 64, 48, false, 0},
        {PixelFormat::RGBA_32, 64, 48, true, 0},
        {PixelFormat::RGB_24, 64, 48, false, 0},
        {PixelFormat::BGR_24, 10, 7, true, 0},
        {PixelFormat::RGB_565_LE, 64, 48, false, 8},
        {PixelFormat::RGB_555_LE, 64, 48, false, 8},
        {PixelFormat::Indexed_8, 16, 12, false, 255},
    };
    for (const Case& c : cases) {
        PixelMap out;
        ASSERT_TRUE(out.Create(c.width, c.height, c.format, c.bottomUp));
        if (c.format == PixelFormat::Indexed_8) {
            // The palette is set before drawing because the frame's colours are matched against
            // it. One entry is black and the other is exactly the frame's colour, so the right
            // choice is clear.
            out.SetPalette({host::raster::MakeArgb(0, 0, 0, 0), host::raster::MakeArgb(0, 40, 215, 128)});
        }
        ASSERT_EQ(source->DrawFrame(0, 1200, out), err::kNone) << static_cast<int>(c.format);
        host::raster::Argb colour = 0;
        ASSERT_TRUE(out.GetPixel(c.width / 2, c.height - 1, colour));
        const host::raster::Argb want = host::raster::MakeArgb(0, 40, 215, 128);
        if (c.format == PixelFormat::Indexed_8) {
            EXPECT_TRUE(host::raster::SameRgb(colour, want));  // the nearest palette entry
            // The indexed row ends here, so its tolerance of 255 is never used.
            continue;
        }
        EXPECT_NEAR(host::raster::RedOf(colour), 40, c.tolerance) << static_cast<int>(c.format);
        EXPECT_NEAR(host::raster::GreenOf(colour), 215, c.tolerance) << static_cast<int>(c.format);
        EXPECT_NEAR(host::raster::BlueOf(colour), 128, c.tolerance) << static_cast<int>(c.format);
    }
}

// Each quadrant has one flat colour, with the borders at x = 34 and y = 24 in the 68 x 48 frame.
// The sample points keep away from those borders, where lossy coding and scaling may blend
// neighbouring colours.
TEST(MovieSourceTest, PlanarYuvFramesKeepTheirColoursInEveryDestination)
{
    struct Quadrant {
        std::int32_t x, y;  // a pixel inside it, in the frame
        int          r, g, b;
    };
    // The centres, and the last column, which a vector does not reach.
    const Quadrant quadrants[] = {
        {16, 12, 200, 40, 40},
        {50, 12, 40, 200, 60},
        {67, 2, 40, 200, 60},
        {16, 36, 40, 60, 200},
        {50, 36, 128, 128, 128},
        {67, 47, 128, 128, 128},
    };
    struct Case {
        PixelFormat  format;
        std::int32_t width;  // scaled where not the frame's 68 x 48
        std::int32_t height;
        bool         bottomUp;
        // The 565 row is allowed 12, as its coarser channels add their own rounding to the loss of
        // the codec.
        int          tolerance;  // per channel: the codecs lose a little
    };
    const Case cases[] = {
        {PixelFormat::BGRA_32, 68, 48, false, 8},
        {PixelFormat::RGBA_32, 68, 48, true, 8},
        {PixelFormat::ARGB_32, 68, 48, false, 8},
        {PixelFormat::ABGR_32, 68, 48, true, 8},
        {PixelFormat::BGRA_32, 102, 72, false, 8},
        {PixelFormat::RGB_565_LE, 68, 48, false, 12},
        {PixelFormat::RGB_24, 68, 48, true, 8},
    };
    for (const char* name : {"quadrants-svq1.mov", "quadrants-mjpeg.mov"}) {
        const auto source = Open(name);
        ASSERT_TRUE(source) << name;
        for (const Case& c : cases) {
            PixelMap out;
            ASSERT_TRUE(out.Create(c.width, c.height, c.format, c.bottomUp));
            ASSERT_EQ(source->DrawFrame(0, 0, out), err::kNone) << name;
            for (const Quadrant& q : quadrants) {
                // Points are given in frame pixels and scaled to the map with whole-number
                // division: in the 102 x 72 map, x = 67 becomes 67 * 102 / 68 = 100 and y = 47
                // becomes 70, both still inside.
                const std::int32_t x = q.x * c.width / 68;
                const std::int32_t y = q.y * c.height / 48;
                host::raster::Argb colour = 0;
                ASSERT_TRUE(out.GetPixel(x, y, colour));
                // The text is built in a lambda because gtest evaluates what is streamed into a
                // check only when that check fails, which spares the string work for passing
                // pixels.
                const auto where = [&] { return std::string(name) + " format " + std::to_string(static_cast<int>(c.format)) + " at " + std::to_string(x) + "," + std::to_string(y); };
                EXPECT_NEAR(host::raster::RedOf(colour), q.r, c.tolerance) << where();
                EXPECT_NEAR(host::raster::GreenOf(colour), q.g, c.tolerance) << where();
                EXPECT_NEAR(host::raster::BlueOf(colour), q.b, c.tolerance) << where();
            }
        }
        // Into an area inside a larger map: the pixels around it stay.
        PixelMap framed;
        ASSERT_TRUE(framed.Create(100, 60, PixelFormat::BGRA_32, true));
        // The right and bottom edges are exclusive: 78 - 10 = 68 and 53 - 5 = 48, so the frame is
        // drawn at its own size.
        ASSERT_EQ(source->DrawFrame(0, 0, framed, host::RECT{10, 5, 78, 53}), err::kNone) << name;
        host::raster::Argb colour = 0;
        ASSERT_TRUE(framed.GetPixel(10 + 50, 5 + 36, colour));
        EXPECT_NEAR(host::raster::GreenOf(colour), 128, 8) << name;
        // The first four points lie one pixel outside the area, to its left, right, top and
        // bottom; the fifth is the map's far corner. They must still read 0, so a draw that runs
        // over any edge shows up.
        for (const auto& [x, y] : {std::pair{9, 5}, std::pair{78, 5}, std::pair{10, 4}, std::pair{77, 53}, std::pair{99, 59}}) {
            ASSERT_TRUE(framed.GetPixel(x, y, colour));
            EXPECT_EQ(colour, 0u) << name << " at " << x << "," << y;
        }
    }
}

TEST(MovieSourceTest, PeriodCodecsDecode)
{
    for (const char* name : {"cinepak.mov", "svq1.mov"}) {
        const auto source = Open(name);
        ASSERT_TRUE(source) << name;
        EXPECT_EQ(source->TimeScale(), 600u) << name;
        PixelMap out;
        ASSERT_TRUE(out.Create(64, 48, PixelFormat::BGRA_32));
        for (const std::int64_t t : {0, 300, 540}) {
            std::int64_t shown = -1;
            EXPECT_EQ(source->DrawFrame(0, t, out, &shown), err::kNone) << name << " " << t;
            // Dividing and multiplying by 60 rounds down to the start of the frame.
            EXPECT_EQ(shown, t / 60 * 60) << name;
        }
    }
    const auto sound = Open("adpcm.mov");
    ASSERT_TRUE(sound);
    ASSERT_EQ(sound->Track(0).kind, TrackKind::Sound);
    EXPECT_EQ(sound->Track(0).codecName, "adpcm_ima_qt");
    std::vector<std::int16_t> samples;
    std::size_t               frames = 0;
    // Far more frames are asked for than the track holds. Reaching its end is no error: the call
    // returns kNone and reports what there was, about one second.
    ASSERT_EQ(sound->ReadSound(0, {22050, 1}, 100000, samples, frames), err::kNone);
    EXPECT_NEAR(static_cast<double>(frames), 22050.0, 64.0);
}

TEST(MovieSourceTest, SoundIsResampledForTheSinkAndSeeks)
{
    const auto source = Open("frames10.mov");
    ASSERT_TRUE(source);
    ASSERT_EQ(source->Track(1).kind, TrackKind::Sound);
    std::vector<std::int16_t> samples;
    std::size_t               frames = 0;
    // One second at 44100 stereo from 9 s on: the last second of the movie.
    ASSERT_EQ(source->SeekSound(1, 5400), err::kNone);
    std::size_t total = 0;
    // Ten reads could take 100000 frames, but only about 44100 remain, so the later ones run past
    // the end and must still succeed while adding few frames or none.
    for (int i = 0; i < 10; ++i) {
        ASSERT_EQ(source->ReadSound(1, {44100, 2}, 10000, samples, frames), err::kNone);
        EXPECT_LE(frames, 10000u);
        total += frames;
    }
    EXPECT_NEAR(static_cast<double>(total), 44100.0, 256.0);
    // ReadSound appends to the vector while frames reports the latest call alone, so the vector
    // holds the total of all ten reads, two values per stereo frame.
    EXPECT_EQ(samples.size(), total * 2);
    std::int16_t peak = 0;
    for (const std::int16_t s : samples) {
        peak = std::max<std::int16_t>(peak, static_cast<std::int16_t>(std::abs(s)));
    }
    // The right number of frames could still be silence; a peak above 1000 shows that real sound
    // was decoded.
    EXPECT_GT(peak, 1000);
    // Back to the start: the whole ten seconds are there again.
    ASSERT_EQ(source->SeekSound(1, 0), err::kNone);
    // The vector is cleared because ReadSound would otherwise append to the old stereo samples.
    // The seek must also undo the end reached above, and the output format may change between
    // reads.
    samples.clear();
    ASSERT_EQ(source->ReadSound(1, {22050, 1}, 1000000, samples, frames), err::kNone);
    EXPECT_NEAR(static_cast<double>(frames), 220500.0, 256.0);
}

TEST(MovieSourceTest, TextTracksGiveTheirSamples)
{
    const auto source = Open("multitrack.mov");
    ASSERT_TRUE(source);
    std::vector<host::movie::TextSample> text;
    ASSERT_EQ(source->ReadText(3, text), err::kNone);
    // Track 3 lists two samples, yet three entries come back: the closing empty text is one of its
    // own, at 1200 + 1500 = 2700.
    ASSERT_EQ(text.size(), 3u);
    EXPECT_EQ(text[0].text, "first caption");
    EXPECT_EQ(text[0].time, 0);
    EXPECT_EQ(text[0].duration, 1200);
    EXPECT_EQ(text[1].text, "second caption");
    EXPECT_EQ(text[1].time, 1200);
    EXPECT_EQ(text[1].duration, 1500);
    // The last sample is empty and stored with no duration: where the text
    // ends, as the track's own edit ends.
    EXPECT_EQ(text[2].text, "");
    EXPECT_EQ(text[2].time, 2700);
    ASSERT_EQ(source->ReadText(4, text), err::kNone);
    // The vector still held the three entries of track 3, so a size of 3 shows that ReadText
    // replaces the contents, unlike ReadSound.
    ASSERT_EQ(text.size(), 3u);
    EXPECT_EQ(text[1].text, "other track");
    EXPECT_EQ(text[2].text, "");
    EXPECT_EQ(text[2].time, 1800);
    // Track 0 is video, so asking it for text gives a code and no captions.
    EXPECT_EQ(source->ReadText(0, text), err::kNoHandler);
}

// A seek starts the sound at the very sample its time falls on.
TEST(MovieSourceTest, SoundAfterASeekStartsAtItsSample)
{
    const auto source = Open("frames10.mov");
    ASSERT_TRUE(source);
    const host::AudioFormat   native{22050, 1};  // as stored, so nothing is resampled
    std::vector<std::int16_t> all;
    std::size_t               frames = 0;
    ASSERT_EQ(source->SeekSound(1, 0), err::kNone);
    ASSERT_EQ(source->ReadSound(1, native, 300000, all, frames), err::kNone);
    ASSERT_EQ(frames, 220500u);
    // Times of whole samples at time scale 600: sample = time * 36.75.
    for (const std::int64_t time : {4, 1236, 3000, 5960}) {
        std::vector<std::int16_t> part;
        ASSERT_EQ(source->SeekSound(1, time), err::kNone);
        ASSERT_EQ(source->ReadSound(1, native, 1000, part, frames), err::kNone);
        // An exact count is needed first, because equal walks the whole of part against the full
        // recording.
        ASSERT_EQ(frames, 1000u) << time;
        // The product is taken before the division; 22050 / 600 alone would be cut to 36 and miss
        // the sample.
        const auto first = all.begin() + time * 22050 / 600;
        EXPECT_TRUE(std::equal(part.begin(), part.end(), first)) << time;
    }
}

TEST(MovieSourceTest, DataSizeSumsTheSamplesInTheRange)
{
    const auto source = Open("frames10.mov");
    ASSERT_TRUE(source);
    const auto&  video = source->Track(0).samples;
    // The frames at 0 and 60 are the two that start before 120.
    std::int64_t firstTwo = video[0].size + video[1].size;
    EXPECT_EQ(source->TrackDataSize(0, 0, 120), firstTwo);
    EXPECT_EQ(source->TrackDataSize(0, 0, 0), 0);
    // DataSize covers all the tracks, so the sound makes it larger than the video track's own sum.
    EXPECT_GT(source->DataSize(0, 6000), source->TrackDataSize(0, 0, 6000));
    // A range that reaches far past the end adds nothing, and one that starts at the end, as
    // below, holds no samples.
    EXPECT_EQ(source->DataSize(0, 6000), source->DataSize(0, 1 << 30));
    EXPECT_EQ(source->DataSize(6000, 600), 0);
}

// Both kinds of file get time scale 600, so 1200 units are 2 seconds, which at 22050 samples a
// second makes the 44100 frames expected.
TEST(MovieSourceTest, WaveAndVideoInterleaveFilesOpenAtScale600)
{
    const auto wave = Open("mcitest.wav");
    ASSERT_TRUE(wave);
    EXPECT_EQ(wave->TimeScale(), 600u);
    EXPECT_EQ(wave->Duration(), 1200);
    ASSERT_EQ(wave->TrackCount(), 1u);
    EXPECT_EQ(wave->Track(0).kind, TrackKind::Sound);
    std::vector<std::int16_t> samples;
    std::size_t               frames = 0;
    ASSERT_EQ(wave->ReadSound(0, {22050, 1}, 100000, samples, frames), err::kNone);
    EXPECT_EQ(frames, 44100u);

    const auto video = Open("mcitest.avi");
    ASSERT_TRUE(video);
    EXPECT_EQ(video->Duration(), 1200);
    ASSERT_EQ(video->TrackCount(), 1u);
    EXPECT_EQ(video->Track(0).kind, TrackKind::Video);
    // The header width is 16.16 fixed point, so 64 pixels are stored as 64 << 16 = 4194304.
    EXPECT_EQ(video->Track(0).boxes.width, 64 << 16);
    PixelMap out;
    ASSERT_TRUE(out.Create(64, 48, PixelFormat::BGRA_32));
    std::int64_t shown = -1;
    ASSERT_EQ(video->DrawFrame(0, 700, out, &shown), err::kNone);
    // 700 / 60 = 11, and frame 11 starts at 660.
    EXPECT_EQ(shown, 660);
    host::raster::Argb colour = 0;
    ASSERT_TRUE(out.GetPixel(3, 3, colour));
    EXPECT_EQ(testsupport::FrameIndexOf(colour), 11);
}

TEST(MovieSourceTest, BadFilesGiveTheirCodesAndNoSource)
{
    struct Case {
        const char*  name;
        std::int32_t code;
    };
    const Case cases[] = {
        {"missing.mov", err::kNoMovie},
        {"notmovie.mov", err::kCorrupt},
        {"unknowncodec.mov", err::kNoHandler},
    };
    for (const Case& c : cases) {
        std::int32_t code = 0;
        // OpenFile is called directly, as Open would report a failure for any code but kNone.
        EXPECT_FALSE(MovieSource::OpenFile(MovieFixture(c.name), code)) << c.name;
        EXPECT_EQ(code, c.code) << c.name;
    }
}

// A track of a kind that cannot be played keeps its place in the list, so the indices of later
// tracks do not shift. Drawing it or reading text from it gives kNoHandler, while the movie still
// opens and its second track stays playable.
TEST(MovieSourceTest, InteractiveTrackKindsAreListedButNeverPlayed)
{
    const auto source = Open("sprite.mov");
    ASSERT_TRUE(source);
    ASSERT_EQ(source->TrackCount(), 2u);
    const auto& track = source->Track(0);
    EXPECT_EQ(track.boxes.handlerSubtype, host::movie::FourCc("sprt"));
    EXPECT_EQ(track.kind, TrackKind::Other);
    EXPECT_FALSE(track.playable);
    PixelMap out;
    ASSERT_TRUE(out.Create(64, 48, PixelFormat::BGRA_32));
    EXPECT_EQ(source->DrawFrame(0, 0, out), err::kNoHandler);
    std::vector<host::movie::TextSample> text;
    EXPECT_EQ(source->ReadText(0, text), err::kNoHandler);
    EXPECT_TRUE(source->Track(1).playable);
}

// A fuzz find: a frame of 20564 x 8234 pixels took seconds to decode.
TEST(MovieSourceTest, OversizedFramesAreRefusedAtOpening)
{
    std::int32_t code = 0;
    const auto   source = MovieSource::OpenFile(std::filesystem::path(SKYLOOM_SOURCE_DIR) / "tests/movie/fixtures/huge-frame.mov", code);
    EXPECT_FALSE(source);
    EXPECT_EQ(code, err::kCorrupt);
}

// One frame at 200 samples a second would resample into 110 times as much
// sound at 22050.
TEST(MovieSourceTest, SoundAtAnAbsurdRateIsRefused)
{
    const auto source = Open("lowrate.mov");
    ASSERT_TRUE(source);
    EXPECT_EQ(source->Track(1).sampleRate, 200);
    std::vector<std::int16_t> samples;
    // Starting at 1 shows that the failed read itself sets the count to 0.
    std::size_t               frames = 1;
    EXPECT_EQ(source->ReadSound(1, {22050, 2}, 1000, samples, frames), err::kCorrupt);
    EXPECT_EQ(frames, 0u);
    EXPECT_TRUE(samples.empty());
}

// Damage shows only where it is reached: the movie opens and frame 0 draws, but frame 99, at 5940,
// fails and leaves shown at -1. A sound read that meets the cut gives the code and a count of 0.
TEST(MovieSourceTest, TruncatedMovieOpensAndFailsCleanlyPastItsEnd)
{
    std::int32_t code = -1;
    const auto   source = MovieSource::OpenFile(MovieFixture("truncated.mov"), code);
    ASSERT_TRUE(source);
    PixelMap out;
    ASSERT_TRUE(out.Create(64, 48, PixelFormat::BGRA_32));
    EXPECT_EQ(source->DrawFrame(0, 0, out), err::kNone);
    std::int64_t shown = -1;
    const auto   late = source->DrawFrame(0, 5940, out, &shown);
    EXPECT_EQ(late, err::kCorrupt);
    EXPECT_EQ(shown, -1);
    std::vector<std::int16_t> samples;
    std::size_t               frames = 0;
    EXPECT_EQ(source->ReadSound(1, {22050, 1}, 1000000, samples, frames), err::kCorrupt);
    EXPECT_EQ(frames, 0u);
}

// A small movie's file is read once and kept; when the file changes on
// disk, the next seek reads it as it is now.
TEST(MovieSourceTest, ASmallMovieCutShortWhileOpenIsReadAsItIsAfterASeek)
{
    // The movie is cut below, so the test works on a copy and leaves the shared fixture whole. The
    // directory is declared before the source and is therefore destroyed after it.
    const testsupport::TempDir dir;
    const auto                 copy = dir.Path() / "frames10.mov";
    std::filesystem::copy_file(MovieFixture("frames10.mov"), copy);
    std::int32_t code = -1;
    const auto   source = MovieSource::OpenFile(copy, code);
    ASSERT_TRUE(source);
    PixelMap out;
    ASSERT_TRUE(out.Create(64, 48, PixelFormat::BGRA_32));
    // The last frame is drawn while the file is still whole, so its failure after the cut can only
    // come from reading the file anew.
    ASSERT_EQ(source->DrawFrame(0, 5940, out), err::kNone);
    ASSERT_EQ(source->DrawFrame(0, 0, out), err::kNone);  // a seek back, from what was read
    std::filesystem::resize_file(copy, std::filesystem::file_size(copy) / 2);
    // Frame 0 lies in the half that is left, so it still draws; the last frame was in the half cut
    // off.
    EXPECT_EQ(source->DrawFrame(0, 0, out), err::kNone);
    EXPECT_EQ(source->DrawFrame(0, 5940, out), err::kCorrupt);
}

}  // namespace
