// Hostile movies cost bounded work: the counts of demuxers opened, streams
// probed and decoders opened stand for the time and memory they take.
#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "host/movie/MovieBoxes.h"
#include "host/movie/MovieErrors.h"
#include "host/movie/MovieSource.h"
#include "tests/support/MovieFixtures.h"
#include "tests/support/TestSupport.h"

namespace {

using host::movie::MovieSource;
using host::movie::SourceWork;
using host::movie::WorkDone;
using host::raster::PixelFormat;
using host::raster::PixelMap;
using testsupport::MovieFixture;
namespace err = host::movie::err;

std::uint32_t Be32(const std::string& bytes, std::size_t at)
{
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        value = (value << 8) | static_cast<unsigned char>(bytes.at(at + i));
    }
    return value;
}

void PutBe32(std::string& bytes, std::size_t at, std::uint32_t value)
{
    for (std::size_t i = 0; i < 4; ++i) {
        bytes.at(at + i) = static_cast<char>(value >> (24 - 8 * i));
    }
}

// tiny.mov with its one track copied count times, with ids 1 to count, into
// the movie header, each described with frames side x side pixels (0 keeps
// 16 x 16). The samples come before the header, so every copy's offsets
// still find the one frame.
std::string MovieOfTracks(std::size_t count, std::uint16_t side = 0)
{
    const std::string file = testsupport::ReadFileBytes(MovieFixture("tiny.mov"));
    std::size_t       moov = 0;
    while (moov + 8 <= file.size() && file.compare(moov + 4, 4, "moov") != 0) {
        const std::uint32_t size = Be32(file, moov);
        if (size < 8) {
            return {};
        }
        moov += size;
    }
    if (moov + 8 > file.size()) {
        return {};
    }
    const std::size_t end = moov + Be32(file, moov);
    std::string       body;
    std::string       trak;
    for (std::size_t at = moov + 8; at + 8 <= end; at += Be32(file, at)) {
        const std::string box = file.substr(at, Be32(file, at));
        if (box.size() < 8) {
            return {};
        }
        (box.compare(4, 4, "trak") == 0 ? trak : body) += box;
    }
    const std::size_t tkhd = trak.find("tkhd");
    const std::size_t format = trak.find("rle ");
    if (tkhd == std::string::npos || format == std::string::npos) {
        return {};
    }
    if (side != 0) {
        PutBe32(trak, format + 28, (std::uint32_t{side} << 16) | side);  // the sample description's width and height
    }
    for (std::size_t id = 1; id <= count; ++id) {
        std::string copy = trak;
        PutBe32(copy, tkhd + 16, static_cast<std::uint32_t>(id));  // after version, flags and two dates
        body += copy;
    }
    std::string header = "....moov";
    PutBe32(header, 0, static_cast<std::uint32_t>(body.size() + 8));
    return file.substr(0, moov) + header + body + file.substr(end);
}

// The work done since the watch was made.
class WorkWatch {
public:
    std::int64_t Demuxers() const { return WorkDone().demuxersOpened - m_start.demuxersOpened; }
    std::int64_t Probed() const { return WorkDone().streamsProbed - m_start.streamsProbed; }
    std::int64_t Decoders() const { return WorkDone().decodersOpened - m_start.decodersOpened; }

private:
    SourceWork m_start = WorkDone();
};

// Opening reads the header once and decodes nothing; each track played opens
// one demuxer and one decoder of its own, and no stream is probed for it.
TEST(MovieLimitsTest, TracksCostOneHeaderReadEachAndOnlyWhenPlayed)
{
    const testsupport::TempDir dir;
    const auto                 path = dir.Write("many.mov", MovieOfTracks(host::movie::kMaxTracks));
    const WorkWatch            work;
    std::int32_t               code = -1;
    const auto                 source = MovieSource::OpenFile(path, code);
    ASSERT_TRUE(source);
    ASSERT_EQ(source->TrackCount(), host::movie::kMaxTracks);
    EXPECT_EQ(work.Demuxers(), 1);
    EXPECT_EQ(work.Decoders(), 0);
    PixelMap out;
    ASSERT_TRUE(out.Create(16, 16, PixelFormat::BGRA_32));
    for (std::size_t t = 0; t < source->TrackCount(); ++t) {
        ASSERT_EQ(source->DrawFrame(t, 0, out), err::kNone) << t;
        ASSERT_EQ(source->DrawFrame(t, 300, out), err::kNone) << t;
    }
    EXPECT_EQ(work.Demuxers(), 1 + static_cast<std::int64_t>(host::movie::kMaxTracks));
    EXPECT_EQ(work.Decoders(), static_cast<std::int64_t>(host::movie::kMaxTracks));
    EXPECT_EQ(work.Probed(), 0);
}

TEST(MovieLimitsTest, MoreTracksThanTheLimitAreRefusedBeforeAnyProbe)
{
    const testsupport::TempDir dir;
    const auto                 path = dir.Write("many.mov", MovieOfTracks(host::movie::kMaxTracks + 1));
    const WorkWatch            work;
    std::int32_t               code = 0;
    EXPECT_FALSE(MovieSource::OpenFile(path, code));
    EXPECT_EQ(code, err::kCorrupt);
    EXPECT_LE(work.Demuxers(), 1);
    EXPECT_EQ(work.Probed(), 0);
}

// Each track played holds frames of its own: the video tracks' pictures
// together stay within a total, checked from the headers.
TEST(MovieLimitsTest, VideoTracksTogetherStayWithinAPixelTotal)
{
    struct Case {
        std::size_t   tracks;
        std::uint16_t side;
        std::int32_t  code;
    };
    const Case cases[] = {
        {2, 4000, err::kNone},
        {3, 4000, err::kCorrupt},
        {64, 1000, err::kCorrupt},
    };
    for (const Case& c : cases) {
        const testsupport::TempDir dir;
        const auto                 path = dir.Write("many.mov", MovieOfTracks(c.tracks, c.side));
        const WorkWatch            work;
        std::int32_t               code = -1;
        const auto                 source = MovieSource::OpenFile(path, code);
        EXPECT_EQ(code, c.code) << c.tracks;
        EXPECT_EQ(static_cast<bool>(source), c.code == err::kNone) << c.tracks;
        EXPECT_EQ(work.Probed(), 0) << c.tracks;
        EXPECT_EQ(work.Decoders(), 0) << c.tracks;
    }
}

// tiny.mov with its one frame said to be count frames of one byte each, all
// in its one chunk: a header of a few bytes that would be indexed sample by
// sample.
std::string MovieOfSamples(std::uint32_t count)
{
    std::string       file = testsupport::ReadFileBytes(MovieFixture("tiny.mov"));
    const std::size_t stts = file.find("stts");
    const std::size_t stsc = file.find("stsc");
    const std::size_t stsz = file.find("stsz");
    if (stts == std::string::npos || stsc == std::string::npos || stsz == std::string::npos) {
        return {};
    }
    PutBe32(file, stts + 12, count);  // the one entry's sample count
    PutBe32(file, stsc + 16, count);  // the one entry's samples per chunk
    PutBe32(file, stsz + 8, 1);       // every sample's size
    PutBe32(file, stsz + 12, count);  // the sample count
    return file;
}

TEST(MovieLimitsTest, MoreVideoSamplesThanTheFileHoldsAreRefusedBeforeIndexing)
{
    const testsupport::TempDir dir;
    struct Case {
        std::uint32_t samples;
        std::int32_t  code;
    };
    const Case cases[] = {
        {100, err::kNone},
        {5'000'000, err::kCorrupt},
    };
    for (const Case& c : cases) {
        const auto      path = dir.Write("samples.mov", MovieOfSamples(c.samples));
        const WorkWatch work;
        std::int32_t    code = -1;
        const auto      source = MovieSource::OpenFile(path, code);
        EXPECT_EQ(code, c.code) << c.samples;
        EXPECT_EQ(work.Demuxers(), c.code == err::kNone ? 1 : 0) << c.samples;
    }
}

// Frame sizes are checked from the headers before anything is decoded; a
// frame larger than its header says is refused by the decoder's own limit.
TEST(MovieLimitsTest, OversizedFramesAreNeverDecoded)
{
    struct Case {
        const char*  name;
        std::int32_t openCode;
    };
    const Case cases[] = {
        {"hugeheader.mov", err::kCorrupt},
        {"hugeheader.avi", err::kCorrupt},
        {"hiddenframe.mov", err::kNone},
    };
    for (const Case& c : cases) {
        const WorkWatch work;
        std::int32_t    code = -1;
        const auto      source = MovieSource::OpenFile(MovieFixture(c.name), code);
        EXPECT_EQ(code, c.openCode) << c.name;
        EXPECT_EQ(work.Probed(), 0) << c.name;
        if (!source) {
            continue;
        }
        PixelMap out;
        ASSERT_TRUE(out.Create(64, 48, PixelFormat::BGRA_32));
        EXPECT_NE(source->DrawFrame(0, 0, out), err::kNone) << c.name;
    }
}

}  // namespace
