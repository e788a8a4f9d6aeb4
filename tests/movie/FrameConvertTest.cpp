// Frames converted straight into a map's format: the scaler's pixels for
// every layout the codecs give; and a world that still holds a run-length
// movie's frame written only where the next frame changes it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

#include "host/Host.h"
#include "host/movie/FfmpegHandles.h"
#include "host/movie/FrameConvert.h"
#include "host/movie/Movie.h"
#include "host/movie/MovieErrors.h"
#include "host/movie/MovieSource.h"
#include "host/quickdraw/ImageCompression.h"
#include "host/quickdraw/QuickDraw.h"
#include "tests/support/MovieFixtures.h"
#include "tests/support/TestSupport.h"

namespace {

using host::movie::Av;
using host::movie::FrameChanges;
using host::raster::PixelFormat;
using host::raster::PixelMap;

// The fixtures' frames are a tenth of a second apart at time scale 600.
constexpr std::int64_t kFrame = 60;

// Frame n of a fixture's video, decoded by the media libraries alone.
host::movie::av::FramePtr DecodeFrame(const std::string& name, int n)
{
    host::movie::av::FramePtr frame(Av().av_frame_alloc());
    AVFormatContext*          raw = nullptr;
    if (Av().avformat_open_input(&raw, testsupport::MovieFixture(name).c_str(), nullptr, nullptr) < 0)
        return nullptr;
    host::movie::av::InputPtr input(raw);
    const AVCodec*            decoder = nullptr;
    const int                 stream = Av().av_find_best_stream(raw, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
    if (Av().avformat_find_stream_info(raw, nullptr) < 0 || stream < 0 || decoder == nullptr)
        return nullptr;
    host::movie::av::CodecPtr  codec(Av().avcodec_alloc_context3(decoder));
    host::movie::av::PacketPtr packet(Av().av_packet_alloc());
    if (Av().avcodec_parameters_to_context(codec.get(), raw->streams[stream]->codecpar) < 0 ||
        Av().avcodec_open2(codec.get(), decoder, nullptr) < 0)
        return nullptr;
    for (int decoded = 0; Av().av_read_frame(raw, packet.get()) >= 0; Av().av_packet_unref(packet.get())) {
        if (packet->stream_index != stream || Av().avcodec_send_packet(codec.get(), packet.get()) < 0)
            continue;
        if (Av().avcodec_receive_frame(codec.get(), frame.get()) == 0 && decoded++ == n)
            return frame;
    }
    return nullptr;
}

// The scaler's conversion of the frame at its own size into a map of the
// format, with the flags the movie source gives it.
PixelMap Scaled(const AVFrame& frame, PixelFormat format)
{
    const auto layout = [format] {
        switch (format) {
        case PixelFormat::BGRA_32: return AV_PIX_FMT_BGRA;
        case PixelFormat::RGBA_32: return AV_PIX_FMT_RGBA;
        case PixelFormat::ARGB_32: return AV_PIX_FMT_ARGB;
        case PixelFormat::ABGR_32: return AV_PIX_FMT_ABGR;
        case PixelFormat::RGB_24: return AV_PIX_FMT_RGB24;
        case PixelFormat::BGR_24: return AV_PIX_FMT_BGR24;
        case PixelFormat::RGB_555_LE: return AV_PIX_FMT_RGB555LE;
        default: return AV_PIX_FMT_RGB565LE;
        }
    }();
    PixelMap out;
    EXPECT_TRUE(out.Create(frame.width, frame.height, format));
    host::movie::av::SwsPtr sws(Av().sws_getContext(frame.width, frame.height, static_cast<AVPixelFormat>(frame.format),
                                                    frame.width, frame.height, layout, SWS_BILINEAR | SWS_ACCURATE_RND,
                                                    nullptr, nullptr, nullptr));
    std::uint8_t*           planes[4] = {out.Data(), nullptr, nullptr, nullptr};
    int                     strides[4] = {static_cast<int>(out.RowBytes()), 0, 0, 0};
    EXPECT_TRUE(sws != nullptr);
    if (sws)
        Av().sws_scale(sws.get(), frame.data, frame.linesize, 0, frame.height, planes, strides);
    return out;
}

// The 32-bit map's colours stored in the format.
PixelMap Packed(const PixelMap& colours, PixelFormat format)
{
    PixelMap out;
    EXPECT_TRUE(out.Create(colours.Width(), colours.Height(), format));
    for (std::int32_t y = 0; y < colours.Height(); ++y)
        for (std::int32_t x = 0; x < colours.Width(); ++x)
            out.SetRawAt(x, y, out.Encode(colours.Decode(colours.RawAt(x, y))));
    return out;
}

// The first row and column where two maps of one size and format differ,
// or "" when they hold the same pixels.
std::string FirstDifference(const PixelMap& a, const PixelMap& b)
{
    if (a.Width() != b.Width() || a.Height() != b.Height() || a.Format() != b.Format())
        return "sizes or formats differ";
    const std::size_t bytes = static_cast<std::size_t>(a.Width()) * a.Bits() / 8;
    for (std::int32_t y = 0; y < a.Height(); ++y) {
        if (std::memcmp(a.Row(y), b.Row(y), bytes) == 0)
            continue;
        for (std::int32_t x = 0; x < a.Width(); ++x) {
            if (a.RawAt(x, y) != b.RawAt(x, y))
                return "at " + std::to_string(x) + ", " + std::to_string(y) + ": " + std::to_string(a.RawAt(x, y)) +
                       " against " + std::to_string(b.RawAt(x, y));
        }
    }
    return "";
}

// Frame n of a fixture drawn by a movie source of its own into a map of the
// format, whole.
PixelMap Drawn(const std::string& name, std::int64_t n, PixelFormat format, bool bottomUp = false)
{
    std::int32_t code = 0;
    const auto   source = host::movie::MovieSource::OpenFile(testsupport::MovieFixture(name), code);
    PixelMap     out;
    if (!source)
        return out;
    EXPECT_TRUE(out.Create(source->Track(0).width, source->Track(0).height, format, bottomUp));
    EXPECT_EQ(source->DrawFrame(0, n * kFrame, out), host::movie::err::kNone) << name;
    return out;
}

// Every layout the codecs give, into every 32-, 24- and 16-bit format: the
// scaler's pixels, except where the scaler goes by way of YUV with chroma
// shared between neighbouring pixels (24- and 32-bit frames into 16 bits):
// there the exact colours, as the scaler's 32-bit pixels stored in 16 bits
// (which the 8-bit frames' colour table gives too). Planar YUV frames,
// converted by the project's own matrix into 32 bits, give those 32-bit
// pixels stored in 16 bits.
TEST(FrameConvert, FramesDrawnDirectlyGiveTheScalersPixels)
{
    struct Source {
        const char* name;
        int         frame;
        bool        fifteenBit;
        bool        yuv;
    };
    const Source sources[] = {
        {"moving24.mov", 5, false, false},
        {"moving16.mov", 5, true, false},
        {"moving32.mov", 5, false, false},
        {"colours8.mov", 13, false, false},
        {"svq1.mov", 3, false, true},
    };
    const PixelFormat formats[] = {PixelFormat::BGRA_32, PixelFormat::RGBA_32, PixelFormat::ARGB_32,
                                   PixelFormat::ABGR_32, PixelFormat::RGB_24, PixelFormat::BGR_24,
                                   PixelFormat::RGB_555_LE, PixelFormat::RGB_565_LE};
    for (const Source& s : sources) {
        const auto frame = DecodeFrame(s.name, s.frame);
        ASSERT_TRUE(frame) << s.name;
        const bool indexed = frame->format == AV_PIX_FMT_PAL8;
        for (const PixelFormat format : formats) {
            const std::uint32_t bits = host::raster::BitsPerPixel(format);
            if (s.yuv && bits != 16)
                continue;  // 32 bits: the planar conversion's own tests; 24 bits: the scaler still
            for (const bool bottomUp : {false, true}) {
                const PixelMap drawn = Drawn(s.name, s.frame, format, bottomUp);
                PixelMap       expected;
                if (s.yuv)
                    expected = Packed(Drawn(s.name, s.frame, PixelFormat::BGRA_32), format);
                else if ((bits == 16 && !s.fifteenBit) || (indexed && bits < 32))
                    expected = Packed(Scaled(*frame, PixelFormat::BGRA_32), format);
                else
                    expected = Scaled(*frame, format);
                PixelMap topDown;
                ASSERT_TRUE(topDown.Create(drawn.Width(), drawn.Height(), format));
                for (std::int32_t y = 0; y < drawn.Height(); ++y)
                    std::memcpy(topDown.Row(y), drawn.Row(y), drawn.RowBytes());
                EXPECT_EQ(FirstDifference(topDown, expected), "")
                    << s.name << " into format " << static_cast<int>(format) << (bottomUp ? " bottom-up" : "");
            }
        }
    }
}

// Run-length packets of a 4 x 3 frame, with what each changes: the spans
// its codes write, nothing for a packet of no change, and the whole frame
// for one that breaks the rules.
constexpr std::int32_t kRunWidth = 4;
constexpr std::int32_t kRunHeight = 3;
struct RunSpan {
    std::int32_t row, left, right;
};
struct RunLengthCase {
    const char*               what;
    std::vector<std::uint8_t> packet;
    std::int32_t              depth;
    bool                      all;
    std::vector<RunSpan>      spans;
};
std::vector<RunLengthCase> RunLengthCases()
{
    // Every packet: a 4-byte chunk size, a 2-byte header, then the lines.
    return {
        {"no change", {0, 0, 0, 7, 0, 0, 0}, 24, false, {}},
        {"every line",
         {0, 0, 0, 0, 0, 0,
          1, 2, 1, 2, 3, 4, 5, 6, 0xFF,  // line 0: no skip, 2 pixels given
          3, 0xFE, 9, 9, 9, 0xFF,        // line 1: skip 2, 1 pixel twice
          1, 0, 4, 1, 7, 7, 7, 0xFF},    // line 2: skip 0 then 3, 1 given
         24,
         false,
         {{0, 0, 2}, {1, 2, 4}, {2, 3, 4}}},
        {"lines given",
         {0, 0, 0, 0, 0, 8, 0, 1, 0, 0, 0, 1, 0, 0,
          2, 1, 0x12, 0x34, 0xFF},  // line 1: skip 1, 1 pixel of 16 bits
         16,
         false,
         {{1, 1, 2}}},
        {"32-bit pixels", {0, 0, 0, 0, 0, 8, 0, 2, 0, 0, 0, 1, 0, 0, 1, 0xFD, 1, 2, 3, 4, 0xFF}, 32, false, {{2, 0, 3}}},
        {"past the line", {0, 0, 0, 0, 0, 8, 0, 0, 0, 0, 0, 1, 0, 0, 4, 2, 1, 2, 3, 4, 5, 6, 0xFF}, 24, true, {}},
        {"back before the line", {0, 0, 0, 0, 0, 8, 0, 0, 0, 0, 0, 1, 0, 0, 1, 0, 0, 1, 1, 2, 3, 0xFF}, 24, true, {}},
        {"a skip byte of 0", {0, 0, 0, 0, 0, 8, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0xFF}, 24, true, {}},
        {"lines past the frame", {0, 0, 0, 0, 0, 8, 0, 2, 0, 0, 0, 2, 0, 0, 1, 0xFF, 1, 0xFF}, 24, true, {}},
        {"cut short", {0, 0, 0, 0, 0, 8, 0, 0, 0, 0, 0, 1, 0, 0, 1, 2, 1, 2, 3}, 24, true, {}},
        {"header cut short", {0, 0, 0, 0, 0, 8, 0, 0, 0, 0, 0, 1}, 24, true, {}},
        {"a depth read whole", {0, 0, 0, 0, 0, 0, 1, 0xFF, 1, 0xFF, 1, 0xFF}, 8, true, {}},
    };
}

TEST(FrameConvert, RunLengthPacketsSayWhatTheyChange)
{
    constexpr std::int32_t kWidth = kRunWidth;
    constexpr std::int32_t kHeight = kRunHeight;
    for (const RunLengthCase& c : RunLengthCases()) {
        FrameChanges changes;
        changes.Clear(kHeight);
        host::movie::AddRunLengthChanges(c.packet.data(), c.packet.size(), kWidth, kHeight, c.depth, changes);
        EXPECT_EQ(changes.All(), c.all) << c.what;
        if (c.all)
            continue;
        std::vector<std::int32_t> lefts(kHeight, 0), rights(kHeight, 0);
        for (const RunSpan& s : c.spans) {
            lefts[static_cast<std::size_t>(s.row)] = s.left;
            rights[static_cast<std::size_t>(s.row)] = s.right;
        }
        for (std::int32_t row = changes.Top(); row < changes.Bottom(); ++row) {
            const bool changed = changes.Left(row) < changes.Right(row);
            EXPECT_EQ(changed ? changes.Left(row) : 0, lefts[static_cast<std::size_t>(row)]) << c.what << " row " << row;
            EXPECT_EQ(changed ? changes.Right(row) : 0, rights[static_cast<std::size_t>(row)]) << c.what << " row " << row;
        }
        for (const RunSpan& s : c.spans)
            EXPECT_TRUE(s.row >= changes.Top() && s.row < changes.Bottom()) << c.what << " row " << s.row;
        EXPECT_EQ(changes.None(), c.spans.empty()) << c.what;
    }
}

// A frame made by one run-length packet, converted as the packet is read,
// gets the pixels of the spans the packet changes, as a whole conversion
// gives them, and keeps every other; a packet that breaks the rules, or a
// depth not read pixel by pixel, asks for a whole conversion instead.
TEST(FrameConvert, OnePacketsChangesAreConvertedAsItIsRead)
{
    constexpr std::uint8_t kUntouched = 0xA5;
    for (const RunLengthCase& c : RunLengthCases()) {
        host::movie::av::FramePtr frame(Av().av_frame_alloc());
        frame->format = c.depth == 16 ? AV_PIX_FMT_RGB555LE : c.depth == 32 ? AV_PIX_FMT_ARGB
                                                                            : AV_PIX_FMT_RGB24;
        frame->width = kRunWidth;
        frame->height = kRunHeight;
        ASSERT_GE(Av().av_frame_get_buffer(frame.get(), 0), 0);
        for (std::int32_t y = 0; y < kRunHeight; ++y) {
            for (std::int32_t i = 0; i < frame->linesize[0]; ++i)
                frame->data[0][y * frame->linesize[0] + i] = static_cast<std::uint8_t>(y * 64 + i * 7 + 1);
        }
        for (const PixelFormat format : {PixelFormat::BGRA_32, PixelFormat::RGB_565_LE}) {
            PixelMap whole;
            PixelMap world;
            PixelMap scratch;
            ASSERT_TRUE(whole.Create(kRunWidth, kRunHeight, format));
            ASSERT_TRUE(world.Create(kRunWidth, kRunHeight, format));
            ASSERT_TRUE(host::movie::ConvertFrame(*frame, whole, whole.Bounds(), nullptr, scratch));
            for (std::int32_t y = 0; y < kRunHeight; ++y)
                std::memset(world.Row(y), kUntouched, world.RowBytes());
            const bool converted =
                host::movie::ConvertRunLengthChanges(*frame, world, world.Bounds(), c.packet.data(), c.packet.size(), c.depth);
            EXPECT_EQ(converted, !c.all) << c.what;
            if (!converted)
                continue;
            const std::size_t bytes = world.Bits() / 8;
            for (std::int32_t y = 0; y < kRunHeight; ++y) {
                for (std::int32_t x = 0; x < kRunWidth; ++x) {
                    const bool                      changed = std::any_of(c.spans.begin(), c.spans.end(), [&](const RunSpan& s) {
                        return s.row == y && s.left <= x && x < s.right;
                    });
                    const std::uint8_t*             got = world.Row(y) + static_cast<std::size_t>(x) * bytes;
                    const std::vector<std::uint8_t> expected =
                        changed ? std::vector<std::uint8_t>(whole.Row(y) + static_cast<std::size_t>(x) * bytes,
                                                            whole.Row(y) + static_cast<std::size_t>(x + 1) * bytes)
                                : std::vector<std::uint8_t>(bytes, kUntouched);
                    EXPECT_EQ(std::vector<std::uint8_t>(got, got + bytes), expected)
                        << c.what << " into format " << static_cast<int>(format) << " at " << x << "," << y;
                }
            }
        }
    }
}

// A line of every length from 1 to 80 pixels of a 24-bit frame, each from
// its own column, converted into each 32-bit layout, top-down and bottom-up,
// in an area away from the map's corner: by the frame's changes, and by one
// run-length packet that gives each line as a run. Each line gets its
// pixels, opaque, and not a byte around it changes.
TEST(FrameConvert, LinesOfEveryLengthAreConvertedExactly)
{
    constexpr std::int32_t    kWidth = 84;
    constexpr std::int32_t    kHeight = 80;
    constexpr std::uint8_t    kUntouched = 0xA5;
    const auto                leftOf = [](std::int32_t y) { return y % 5; };
    host::movie::av::FramePtr frame(Av().av_frame_alloc());
    frame->format = AV_PIX_FMT_RGB24;
    frame->width = kWidth;
    frame->height = kHeight;
    ASSERT_GE(Av().av_frame_get_buffer(frame.get(), 0), 0);
    for (std::int32_t y = 0; y < kHeight; ++y) {
        for (std::int32_t i = 0; i < kWidth * 3; ++i)
            frame->data[0][y * frame->linesize[0] + i] = static_cast<std::uint8_t>(y * 37 + i * 11 + 3);
    }
    FrameChanges changes;
    changes.Clear(kHeight);
    // A packet of every line: skip to the line's left, then its pixels given.
    std::vector<std::uint8_t> packet{0, 0, 0, 0, 0, 8, 0, 0, 0, 0, 0, kHeight, 0, 0};
    for (std::int32_t y = 0; y < kHeight; ++y) {
        changes.Add(y, leftOf(y), leftOf(y) + y + 1);
        packet.push_back(static_cast<std::uint8_t>(leftOf(y) + 1));
        packet.push_back(static_cast<std::uint8_t>(y + 1));
        packet.insert(packet.end(), static_cast<std::size_t>(y + 1) * 3, 0x42);
        packet.push_back(0xFF);
    }
    struct Layout {
        PixelFormat  format;
        std::int32_t red, green, blue, alpha;  // byte places
    };
    const Layout     layouts[] = {{PixelFormat::BGRA_32, 2, 1, 0, 3},
                                  {PixelFormat::RGBA_32, 0, 1, 2, 3},
                                  {PixelFormat::ARGB_32, 1, 2, 3, 0},
                                  {PixelFormat::ABGR_32, 3, 2, 1, 0}};
    const host::RECT area{3, 2, 3 + kWidth, 2 + kHeight};
    for (const Layout& layout : layouts) {
        for (const bool bottomUp : {false, true}) {
            for (const bool byPacket : {false, true}) {
                PixelMap world;
                PixelMap scratch;
                ASSERT_TRUE(world.Create(kWidth + 5, kHeight + 3, layout.format, bottomUp));
                for (std::int32_t y = 0; y < world.Height(); ++y)
                    std::memset(world.Row(y), kUntouched, world.RowBytes());
                const bool converted =
                    byPacket ? host::movie::ConvertRunLengthChanges(*frame, world, area, packet.data(), packet.size(), 24)
                             : host::movie::ConvertFrame(*frame, world, area, &changes, scratch);
                ASSERT_TRUE(converted);
                for (std::int32_t y = 0; y < world.Height(); ++y) {
                    const std::int32_t line = y - area.top;
                    for (std::int32_t x = 0; x < world.Width(); ++x) {
                        const std::int32_t column = x - area.left;
                        const bool         changed = line >= 0 && line < kHeight && column >= leftOf(line) &&
                                             column < leftOf(line) + line + 1;
                        std::uint8_t expected[4] = {kUntouched, kUntouched, kUntouched, kUntouched};
                        if (changed) {
                            const std::uint8_t* in = frame->data[0] + line * frame->linesize[0] + column * 3;
                            expected[layout.red] = in[0];
                            expected[layout.green] = in[1];
                            expected[layout.blue] = in[2];
                            expected[layout.alpha] = 0xFF;
                        }
                        ASSERT_EQ(std::memcmp(world.Row(y) + static_cast<std::size_t>(x) * 4, expected, 4), 0)
                            << "format " << static_cast<int>(layout.format) << (bottomUp ? " bottom-up" : "")
                            << (byPacket ? " by packet" : " by changes") << " at " << x << "," << y;
                    }
                }
            }
        }
    }
}

class FrameConvertPlay : public ::testing::Test {
protected:
    void SetUp() override
    {
        host::ResetMovieService();
        host::GetDrives().MapDrive('m', testsupport::MovieFixture(""));
    }
    void TearDown() override
    {
        host::ResetMovieService();
        if (m_world != nullptr)
            host::DisposeGWorld(m_world);
    }

    host::Movie Open(const std::string& name, PixelFormat format)
    {
        EXPECT_EQ(host::QTNewGWorld(&m_world, host::QtPixelFormatCode(format), host::Rect{0, 0, 64, 96}, nullptr,
                                    nullptr, 0),
                  host::noErr);
        std::int16_t ref = 0;
        host::Movie  movie = host::Movie::None;
        EXPECT_EQ(host::OpenMovieFile("M:\\" + name, &ref, host::fsRdPerm), host::noErr);
        EXPECT_EQ(host::NewMovieFromFile(&movie, ref, host::newMovieActive), host::noErr);
        host::CloseMovieFile(ref);
        host::SetMovieGWorld(movie, m_world, nullptr);
        return movie;
    }
    const PixelMap& World() const { return *host::GWorldPixels(m_world); }

    testsupport::ScopedHost m_host;
    host::GWorldPtr         m_world = nullptr;
};

// Played frame by frame, on past a key frame, back to the start and on
// again, a frame or a few at a time, a world holds each frame as a whole
// draw of it gives.
TEST_F(FrameConvertPlay, FramesDrawnByTheirChangesMatchWholeFrames)
{
    struct Case {
        const char* name;
        PixelFormat format;
    };
    const Case cases[] = {
        {"moving24.mov", PixelFormat::BGRA_32},
        {"moving24.mov", PixelFormat::RGB_555_LE},
        {"moving16.mov", PixelFormat::ARGB_32},
        {"moving32.mov", PixelFormat::BGRA_32},
        {"moving32.mov", PixelFormat::RGB_24},
    };
    for (const Case& c : cases) {
        const host::Movie movie = Open(c.name, c.format);
        host::StartMovie(movie);
        host::MoviesTask(movie, 0);
        const std::int64_t order[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 0, 1, 2, 3, 5, 8, 9};
        std::int64_t       at = 0;
        for (const std::int64_t n : order) {
            if (n < at) {
                host::SetMovieTimeValue(movie, static_cast<host::TimeValue>(n * kFrame));
            } else {
                m_host.Clock().Advance(static_cast<std::uint32_t>((n - at) * 100));
            }
            at = n;
            host::MoviesTask(movie, 0);
            EXPECT_EQ(FirstDifference(World(), Drawn(c.name, n, c.format)), "") << c.name << " frame " << n;
        }
        host::DisposeMovie(movie);
        host::DisposeGWorld(m_world);
        m_world = nullptr;
    }
}

// A pixel the movie's frames never change keeps what was drawn over it
// while the movie plays, until a redraw is asked for.
TEST_F(FrameConvertPlay, PixelsNoFrameChangesAreLeftUntilARedraw)
{
    const host::Movie movie = Open("moving24.mov", PixelFormat::BGRA_32);
    host::StartMovie(movie);
    m_host.Clock().Advance(100);
    host::MoviesTask(movie, 0);
    constexpr host::raster::Argb kMarker = 0xFF102030;
    PixelMap&                    world = *host::GWorldPixels(m_world);
    host::raster::Argb           background = 0;
    ASSERT_TRUE(Drawn("moving24.mov", 2, PixelFormat::BGRA_32).GetPixel(0, 63, background));
    ASSERT_NE(background, kMarker);
    ASSERT_TRUE(world.SetPixel(0, 63, kMarker));
    m_host.Clock().Advance(100);
    host::MoviesTask(movie, 0);
    PixelMap expected = Drawn("moving24.mov", 2, PixelFormat::BGRA_32);
    ASSERT_TRUE(expected.SetPixel(0, 63, kMarker));
    EXPECT_EQ(FirstDifference(world, expected), "");
    ASSERT_EQ(host::UpdateMovie(movie), host::noErr);
    EXPECT_EQ(FirstDifference(world, Drawn("moving24.mov", 2, PixelFormat::BGRA_32)), "");
    host::DisposeMovie(movie);
}

}  // namespace
