/*
 * Checks movie editing at two levels: first on MovieEdit objects, then through movie handles,
 * where selections, a shared error state and drive letters come in. A pixel's colour tells what
 * was played: FrameIndexOf turns it into a frame index, and its blue says which fixture the frame
 * came from. The tests open movies with small helpers, insert, remove or write segments, and then
 * sample pictures and sound again, against fixed numbers or against the source files. Times are in
 * units of 1/600 s.
 */
#include "host/movie/MovieEdit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "host/Host.h"
#include "host/movie/Movie.h"
#include "host/movie/MovieErrors.h"
#include "host/movie/MovieWriter.h"
#include "host/quickdraw/ImageCompression.h"
#include "tests/support/MovieFixtures.h"
#include "tests/support/TestSupport.h"

namespace movie_edit_test {

namespace {

using host::movie::MovieEdit;
using host::movie::MovieSource;
using host::movie::TrackKind;
using host::raster::PixelFormat;
using host::raster::PixelMap;
using testsupport::MovieFixture;
namespace err = host::movie::err;

// frames10.mov: 10 s at scale 600, a frame every 60 units, key frames
// every 720; other.mov: the same for 3 s, its blue 32 where frames10's is
// 128. Both have a video track and then a sound track.
constexpr std::size_t        kVideo = 0;
constexpr std::size_t        kSound = 1;
// One channel makes a vector's size equal its count of sound frames. One time unit is 22050 / 600
// = 36.75 of them.
constexpr host::AudioFormat  kMono{22050, 1};
constexpr host::raster::Argb kBlueOf10 = 128;
constexpr host::raster::Argb kBlueOfOther = 32;
constexpr std::int64_t       kFrame = 60;

// Gives null, with a failure recorded, when the file does not open. GoogleTest's ASSERT macros
// cannot be used in a function that returns a value, so callers assert on the pointer.
std::unique_ptr<MovieEdit> Edit(const std::filesystem::path& path)
{
    std::int32_t code = -1;
    auto         source = MovieSource::OpenFile(path, code);
    EXPECT_EQ(code, err::kNone) << path;
    return source ? std::make_unique<MovieEdit>(std::move(source), path) : nullptr;
}

// The frame a video track shows at a time.
template <class Reader>
PixelMap FrameAt(Reader& reader, std::int64_t time)
{
    // Reader is a MovieEdit or a MovieSource, so an edit and a file are sampled by the same code.
    // The map has the fixtures' 64 by 48, so no scaling enters the comparison.
    PixelMap map;
    EXPECT_TRUE(map.Create(64, 48, PixelFormat::BGRA_32));
    EXPECT_EQ(reader.DrawFrame(kVideo, time, map), err::kNone) << time;
    return map;
}

// One pixel stands for the whole picture because the frames are solid. The mask drops alpha.
host::raster::Argb Corner(const PixelMap& map)
{
    host::raster::Argb colour = 0;
    EXPECT_TRUE(map.GetPixel(0, 0, colour));
    return colour & 0xFFFFFF;
}

// The largest difference of one colour channel between two frames.
int Difference(const PixelMap& a, const PixelMap& b)
{
    int most = 0;
    for (std::int32_t y = 0; y < a.Height(); ++y) {
        for (std::int32_t x = 0; x < a.Width(); ++x) {
            host::raster::Argb ca = 0;
            host::raster::Argb cb = 0;
            EXPECT_TRUE(a.GetPixel(x, y, ca) && b.GetPixel(x, y, cb));
            // Shifts 0, 8 and 16 pick blue, green and red; alpha is left out. Both values become
            // int before the subtraction, so 30 against 33 gives -3 and abs makes it 3.
            for (int shift = 0; shift < 24; shift += 8) {
                most = std::max(most, std::abs(static_cast<int>((ca >> shift) & 0xFF) - static_cast<int>((cb >> shift) & 0xFF)));
            }
        }
    }
    return most;
}

// Up to frames of a sound track's sound from a time on.
template <class Reader>
std::vector<std::int16_t> SoundFrom(Reader& reader, std::int64_t time, std::size_t frames)
{
    std::vector<std::int16_t> sound;
    EXPECT_EQ(reader.SeekSound(kSound, time), err::kNone);
    // A read may give less than asked for, so the loop asks for the rest; it relies on ReadSound
    // adding to the end of sound. A read of no frames ends the loop and leaves the result short,
    // which the tests use to find where a track ends.
    while (sound.size() < frames) {
        std::size_t got = 0;
        EXPECT_EQ(reader.ReadSound(kSound, kMono, frames - sound.size(), sound, got), err::kNone);
        if (got == 0) {
            break;
        }
    }
    return sound;
}

TEST(MovieEditTest, AnUneditedMovieReadsAsItsFile)
{
    auto         edit = Edit(MovieFixture("frames10.mov"));
    std::int32_t code = -1;
    const auto   source = MovieSource::OpenFile(MovieFixture("frames10.mov"), code);
    ASSERT_TRUE(edit && source);
    EXPECT_EQ(edit->Duration(), source->Duration());
    EXPECT_EQ(edit->Track(kVideo).samples.size(), source->Track(kVideo).samples.size());
    // 59 and 60 lie on either side of a frame's edge; 5999 is the last unit and 6000 the end
    // itself.
    for (const std::int64_t time : {0, 59, 60, 3000, 5999, 6000}) {
        EXPECT_EQ(edit->SampleTimeAt(kVideo, time), source->SampleTimeAt(kVideo, time)) << time;
        EXPECT_EQ(Corner(FrameAt(*edit, time)), Corner(FrameAt(*source, time))) << time;
    }
}

TEST(MovieEditTest, PastedSegmentsPlayFromTheirOwnFiles)
{
    auto a = Edit(MovieFixture("frames10.mov"));
    auto b = Edit(MovieFixture("other.mov"));
    ASSERT_TRUE(a && b);
    // Frames 10-29 of the other movie go in at 2 s.
    ASSERT_EQ(a->Insert(*b, 600, 1200, 1200), err::kNone);
    // 6000 + 1200 = 7200 units, and 100 frames with 20 pasted ones make 120.
    EXPECT_EQ(a->Duration(), 7200);
    EXPECT_EQ(a->Track(kVideo).samples.size(), 120u);
    struct Case {
        std::int64_t       time;
        int                frame;
        host::raster::Argb blue;
    };
    // The rows lie around the two joins. Time 2399 is 1199 into the segment, so 600 + 1199 = 1799
    // in the other movie, its frame 29; 2400 is the movie's own 1200, frame 20. At 7200, the end,
    // the last frame stays.
    const Case cases[] = {
        {0, 0, kBlueOf10},
        {1199, 19, kBlueOf10},
        {1200, 10, kBlueOfOther},
        {2399, 29, kBlueOfOther},
        {2400, 20, kBlueOf10},
        {7140, 99, kBlueOf10},
        {7200, 99, kBlueOf10},
    };
    for (const Case& c : cases) {
        const host::raster::Argb colour = Corner(FrameAt(*a, c.time));
        EXPECT_EQ(testsupport::FrameIndexOf(colour), c.frame) << c.time;
        EXPECT_EQ(colour & 0xFF, c.blue) << c.time;
    }
    // Both times fall half way through a frame, and the answer is that frame's start in edited
    // time, not its 600 or 1200 in the file it came from.
    EXPECT_EQ(a->SampleTimeAt(kVideo, 1230), 1200);
    EXPECT_EQ(a->SampleTimeAt(kVideo, 2430), 2400);

    // The pasted sound is the other file's, sample for sample, and the
    // movie's own resumes after it.
    std::int32_t code = -1;
    const auto   other = MovieSource::OpenFile(MovieFixture("other.mov"), code);
    const auto   own = MovieSource::OpenFile(MovieFixture("frames10.mov"), code);
    ASSERT_TRUE(other && own);
    // The first comparison covers the segment's whole 2 s, the second the 0.1 s after it.
    EXPECT_EQ(SoundFrom(*a, 1200, 22050 * 2), SoundFrom(*other, 600, 22050 * 2));
    EXPECT_EQ(SoundFrom(*a, 2400, 2205), SoundFrom(*own, 1200, 2205));

    // Taking it out again restores the movie.
    ASSERT_EQ(a->Remove(1200, 1200), err::kNone);
    EXPECT_EQ(a->Duration(), 6000);
    EXPECT_EQ(testsupport::FrameIndexOf(Corner(FrameAt(*a, 1200))), 20);

    // Cut short, the movie ends with its last frame and its sound ends with
    // it: nothing of what was cut away shows or sounds.
    ASSERT_EQ(a->Remove(1200, 4800), err::kNone);
    // Time 1200 is now the end, so the last frame left, 19, shows there. Four seconds of sound are
    // asked for and only the remaining two may come.
    EXPECT_EQ(testsupport::FrameIndexOf(Corner(FrameAt(*a, 1200))), 19);
    EXPECT_EQ(SoundFrom(*a, 0, 22050 * 4).size(), 22050u * 2);
}

TEST(MovieEditTest, EditsOutsideTheMovieFailAndChangeNothing)
{
    auto a = Edit(MovieFixture("frames10.mov"));
    auto b = Edit(MovieFixture("other.mov"));
    ASSERT_TRUE(a && b);
    struct Case {
        std::int64_t from;
        std::int64_t duration;
        std::int64_t at;
    };
    // In order: a start before 0, no length, an end at 2400 in a movie of 1800, an end one unit
    // too far, a place one unit past the end of a, and a place before its start.
    const Case cases[] = {{-1, 600, 0}, {0, 0, 0}, {1200, 1200, 0}, {0, 1801, 0}, {0, 600, 6001}, {0, 600, -60}};
    for (const Case& c : cases) {
        EXPECT_EQ(a->Insert(*b, c.from, c.duration, c.at), err::kOutOfRange) << c.from << " " << c.duration << " " << c.at;
        EXPECT_EQ(a->Duration(), 6000);
    }
    EXPECT_EQ(a->Remove(5400, 601), err::kOutOfRange);
    // Starts as kNone so that Extract has to set the error itself, besides returning null.
    std::int32_t code = err::kNone;
    EXPECT_EQ(a->Extract(0, 6001, code), nullptr);
    EXPECT_EQ(code, err::kOutOfRange);
    EXPECT_EQ(a->Duration(), 6000);
    EXPECT_EQ(testsupport::FrameIndexOf(Corner(FrameAt(*a, 3000))), 50);
}

TEST(MovieEditTest, ASourceThatWillNotOpenChangesNothing)
{
    const testsupport::TempDir dir;
    const auto                 copy = dir.Path() / "other.mov";
    std::filesystem::copy_file(MovieFixture("other.mov"), copy);
    auto a = Edit(MovieFixture("frames10.mov"));
    auto b = Edit(copy);
    ASSERT_TRUE(a && b);
    std::filesystem::remove(copy);
    // b was opened before its file went, so the failure comes from opening the path again for a.
    // The source count of 1 below shows that no half-added source stays in a.
    EXPECT_EQ(a->Insert(*b, 0, 600, 600), err::kNoMovie);
    EXPECT_NE(a->LastErrorText().find("other.mov"), std::string::npos);
    EXPECT_EQ(a->Duration(), 6000);
    EXPECT_EQ(a->SourceCount(), 1u);
    EXPECT_EQ(testsupport::FrameIndexOf(Corner(FrameAt(*a, 600))), 10);
}

// The written file, read by the movie reader, shows what the edit shows:
// exactly where samples were copied; within a few levels where pictures
// were encoded again, whose solid frames lose only the rounding of the
// colour conversion and of their one quantised coefficient per block.
TEST(MovieEditTest, AWrittenMovieDecodesAsTheEditPlays)
{
    struct Case {
        const char*  name;
        std::int64_t from;  // a segment of other.mov, put in at 2.4 s
        std::int64_t duration;
        const char*  codec;
        int          tolerance;
    };
    // In the first row the segment, the insertion and the removal all fall on key frames; the
    // removal's 5040 and 5760 are 4320 and 5040 in the movie's own file. In the second the segment
    // starts at 600, between key frames, and ends half way through a frame, and the removal cuts
    // at 4410 and 5130 of the file.
    const Case cases[] = {
        {"cutsOnKeyFrames", 720, 720, "qtrle", 0},
        {"cutsBetweenKeyFrames", 600, 630, host::movie::kReencodeCodec, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const testsupport::TempDir dir;
        auto                       a = Edit(MovieFixture("frames10.mov"));
        auto                       b = Edit(MovieFixture("other.mov"));
        ASSERT_TRUE(a && b);
        ASSERT_EQ(a->Insert(*b, c.from, c.duration, 1440), err::kNone);
        ASSERT_EQ(a->Remove(5040, 720), err::kNone);
        std::string text;
        ASSERT_EQ(host::movie::WriteMovieFile(*a, dir.Path() / "edited.mov", text), err::kNone) << text;
        std::int32_t code = -1;
        auto         saved = MovieSource::OpenFile(dir.Path() / "edited.mov", code);
        ASSERT_TRUE(saved) << code;
        EXPECT_EQ(saved->TimeScale(), 600u);
        EXPECT_EQ(saved->Duration(), a->Duration());
        ASSERT_EQ(saved->TrackCount(), 2u);
        EXPECT_EQ(saved->Track(kVideo).codecName, c.codec);
        EXPECT_EQ(saved->Track(kSound).kind, TrackKind::Sound);
        // Steps of half a frame also reach joins that lie off the 60-unit grid, such as 1440 + 630
        // = 2070.
        for (std::int64_t time = 0; time < a->Duration(); time += kFrame / 2) {
            EXPECT_LE(Difference(FrameAt(*saved, time), FrameAt(*a, time)), c.tolerance) << time;
        }
        // For the second row, 5910 units long, this is 217192.5, cut to 217192. The written file
        // is asked for 1000 frames more, so that sound running on past the end would show.
        const std::size_t               frames = static_cast<std::size_t>(a->Duration() * 22050 / 600);
        const std::vector<std::int16_t> written = SoundFrom(*saved, 0, frames + 1000);
        std::vector<std::int16_t>       played = SoundFrom(*a, 0, frames);
        EXPECT_EQ(written.size(), frames);
        EXPECT_EQ(written, played);
    }
}

TEST(MovieEditTest, AFailedWriteLeavesTheTargetAsItWas)
{
    const testsupport::TempDir dir;
    const auto                 copy = dir.Path() / "source.mov";
    std::filesystem::copy_file(MovieFixture("other.mov"), copy);
    const auto target = dir.Write("kept.mov", "the earlier file");
    // The inner folder shows at the end whether a failed write cleared the folder out of its way.
    std::filesystem::create_directories(dir.Path() / "folder" / "inside");
    auto a = Edit(MovieFixture("frames10.mov"));
    auto b = Edit(copy);
    ASSERT_TRUE(a && b);
    // A segment to encode again; no folder to write in, and a folder in
    // the way of the name.
    ASSERT_EQ(a->Insert(*b, 600, 630, 1200), err::kNone);
    const std::filesystem::path places[] = {dir.Path() / "missing" / "new.mov", dir.Path() / "folder"};
    for (const auto& place : places) {
        std::string text;
        EXPECT_EQ(host::movie::WriteMovieFile(*a, place, text), host::movie::err::kWriteFailed) << place;
        EXPECT_NE(text.find(place.string()), std::string::npos) << text;
    }
    // The segment's file emptied: the writing fails part way.
    std::filesystem::resize_file(copy, 0);
    std::string text;
    EXPECT_NE(host::movie::WriteMovieFile(*a, target, text), err::kNone);
    EXPECT_FALSE(text.empty());
    // A writer that emptied the target before the new movie was complete would fail here.
    EXPECT_EQ(testsupport::ReadFileBytes(target), "the earlier file");
    EXPECT_TRUE(std::filesystem::is_directory(dir.Path() / "folder" / "inside"));
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
        names.push_back(entry.path().filename().string());
    }
    // The iterator's order is unspecified, hence the sort. The exact list also shows that no
    // partly written file is left and that the folder "missing" was not made.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"folder", "kept.mov", "source.mov"}));
}

}  // namespace

// ---- Through movie handles ----------------------------------------------------

class MovieEditing : public ::testing::Test {
protected:
    // The movie service is shared state, so it is reset around each test, and LiveMovies counts
    // only that test's movies. M holds the fixtures; W is a temporary folder for files a test
    // writes or deletes.
    void SetUp() override
    {
        host::ResetMovieService();
        host::GetDrives().MapDrive('m', MovieFixture(""));
        host::GetDrives().MapDrive('w', m_dir.Path());
    }
    void TearDown() override { host::ResetMovieService(); }

    static host::Movie Open(const std::string& path)
    {
        std::int16_t ref = 0;
        host::Movie  movie = host::Movie::None;
        EXPECT_EQ(host::OpenMovieFile(path, &ref, host::fsRdPerm), host::noErr) << path;
        EXPECT_EQ(host::NewMovieFromFile(&movie, ref, 0), host::noErr) << path;
        host::CloseMovieFile(ref);
        return movie;
    }
    // The frame index and blue the movie's picture shows at a time.
    static std::pair<int, host::raster::Argb> Shown(host::Movie movie, host::TimeValue time)
    {
        // The world takes the movie's box as its bounds, so the box's corner is pixel 0, 0
        // wherever the box lies.
        host::Rect box{};
        host::GetMovieBox(movie, &box);
        host::GWorldPtr world = nullptr;
        EXPECT_EQ(host::QTNewGWorld(&world, host::QtPixelFormatCode(PixelFormat::BGRA_32), box, nullptr, nullptr, 0), host::noErr);
        host::SetMovieGWorld(movie, world, nullptr);
        host::SetMovieTimeValue(movie, time);
        EXPECT_EQ(host::UpdateMovie(movie), host::noErr);
        host::raster::Argb colour = 0;
        EXPECT_TRUE(host::GWorldPixels(world)->GetPixel(0, 0, colour));
        // The movie must let go of the world before it is disposed of, or a later update could
        // draw into freed pixels.
        host::SetMovieGWorld(movie, nullptr, nullptr);
        host::DisposeGWorld(world);
        return {testsupport::FrameIndexOf(colour), colour & 0xFF};
    }
    static std::pair<host::TimeValue, host::TimeValue> Selection(host::Movie movie)
    {
        host::TimeValue start = -1;
        host::TimeValue duration = -1;
        host::GetMovieSelection(movie, &start, &duration);
        return {start, duration};
    }

    testsupport::ScopedHost    m_host;
    const testsupport::TempDir m_dir;
};

TEST_F(MovieEditing, CopyPasteAndCutMoveSegmentsBetweenMovies)
{
    const host::Movie a = Open("M:\\frames10.mov");
    const host::Movie b = Open("M:\\other.mov");
    host::SetMovieSelection(b, 600, 1200);
    const host::Movie clip = host::CopyMovieSelection(b);
    ASSERT_NE(clip, host::Movie::None);
    EXPECT_EQ(host::GetMovieDuration(clip), 1200);
    EXPECT_EQ(host::GetMovieDuration(b), 1800);
    EXPECT_EQ(Shown(clip, 0), std::make_pair(10, kBlueOfOther));

    // A selection of length 0 is an insertion point, so nothing is replaced. The paste leaves an
    // empty selection at 1200 + 1200 = 2400, right behind the clip.
    host::SetMovieSelection(a, 1200, 0);
    host::PasteMovieSelection(a, clip);
    EXPECT_EQ(host::GetMoviesError(), host::noErr);
    EXPECT_EQ(host::GetMovieDuration(a), 7200);
    EXPECT_EQ(Selection(a), std::make_pair(host::TimeValue{2400}, host::TimeValue{0}));
    EXPECT_EQ(Shown(a, 1200), std::make_pair(10, kBlueOfOther));
    EXPECT_EQ(Shown(a, 2400), std::make_pair(20, kBlueOf10));

    // Pasting over a selection replaces it.
    host::SetMovieSelection(a, 0, 600);
    host::PasteMovieSelection(a, clip);
    // 7200 - 600 + 1200 = 7800. The first 600 units are gone, so time 1200, just behind the clip,
    // shows the movie's own frame 10.
    EXPECT_EQ(host::GetMovieDuration(a), 7800);
    EXPECT_EQ(Shown(a, 0), std::make_pair(10, kBlueOfOther));
    EXPECT_EQ(Shown(a, 1200), std::make_pair(10, kBlueOf10));

    host::SetMovieSelection(a, 0, 1200);
    const host::Movie cut = host::CutMovieSelection(a);
    ASSERT_NE(cut, host::Movie::None);
    EXPECT_EQ(host::GetMovieDuration(a), 6600);
    EXPECT_EQ(Selection(a), std::make_pair(host::TimeValue{0}, host::TimeValue{0}));
    EXPECT_EQ(Shown(a, 0), std::make_pair(10, kBlueOf10));
    EXPECT_EQ(Shown(cut, 1199), std::make_pair(29, kBlueOfOther));
    // These are a, b, clip and cut: copying and cutting each make a movie, pasting makes none.
    EXPECT_EQ(host::LiveMovies(), 4u);
}

TEST_F(MovieEditing, FailedEditsReportAndChangeNothing)
{
    const host::Movie a = Open("M:\\frames10.mov");
    const host::Movie b = Open("M:\\other.mov");
    EXPECT_EQ(host::CopyMovieSelection(a), host::Movie::None);  // no selection
    EXPECT_EQ(host::GetMoviesError(), host::editRangeErr);
    EXPECT_FALSE(host::GetMoviesErrorText().empty());
    // The source comes first: b has 1800 units, so a segment from 1200 to 2400 runs past its end.
    EXPECT_EQ(host::InsertMovieSegment(b, a, 1200, 1200, 0), host::editRangeErr);
    EXPECT_EQ(host::InsertMovieSegment(b, host::Movie::None, 0, 600, 0), host::invalidMovie);
    // A clip whose file has gone cannot be pasted into a movie that has not
    // opened that file.
    std::filesystem::copy_file(MovieFixture("other.mov"), m_dir.Path() / "gone.mov");
    const host::Movie c = Open("W:\\gone.mov");
    host::SetMovieSelection(c, 0, 600);
    // The clip is made while the file is still there, so only the paste meets its absence.
    const host::Movie clip = host::CopyMovieSelection(c);
    ASSERT_NE(clip, host::Movie::None);
    std::filesystem::remove(m_dir.Path() / "gone.mov");
    host::PasteMovieSelection(a, clip);
    EXPECT_EQ(host::GetMoviesError(), err::kNoMovie);
    EXPECT_NE(host::GetMoviesErrorText().find("gone.mov"), std::string::npos);
    EXPECT_EQ(host::GetMovieDuration(a), 6000);
    EXPECT_EQ(Shown(a, 600), std::make_pair(10, kBlueOf10));
    EXPECT_EQ(host::LiveMovies(), 4u);
}

TEST_F(MovieEditing, FlattenedMoviesOpenAgainAsEdited)
{
    const host::Movie a = Open("M:\\frames10.mov");
    const host::Movie b = Open("M:\\other.mov");
    // Units 720 to 1440 of b go in at the front of a: 6000 + 720 = 6720. Frame 12 of b then shows
    // at 0, and a's own frame 0 moves to 720.
    ASSERT_EQ(host::InsertMovieSegment(b, a, 720, 720, 0), host::noErr);
    ASSERT_EQ(host::FlattenMovieToFile(a, "W:\\Saved.mov"), host::noErr) << host::GetMoviesErrorText();
    // Written as Saved.mov and opened as saved.mov, so the name has to be found in spite of its
    // case.
    const host::Movie saved = Open("W:\\saved.mov");
    EXPECT_EQ(host::GetMovieDuration(saved), 6720);
    EXPECT_EQ(host::GetMovieTrackCount(saved), 2);
    EXPECT_EQ(Shown(saved, 0), std::make_pair(12, kBlueOfOther));
    EXPECT_EQ(Shown(saved, 720), std::make_pair(0, kBlueOf10));
    EXPECT_EQ(host::FlattenMovieToFile(a, "W:\\no folder\\saved.mov"), host::movieWriteErr);
    EXPECT_FALSE(host::GetMoviesErrorText().empty());
}

}  // namespace movie_edit_test
