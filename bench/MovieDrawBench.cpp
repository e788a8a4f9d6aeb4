// A movie frame drawn against the same frame decoded alone, for each codec
// the movies use: the sample title's lossless movies (the start movie, which
// moves on every frame, and a view that holds still after its first) and a
// movie of 4 x 4 chroma blocks. Each step draws the next frame through the
// movie service into a 32-bit offscreen world of the movie's size on the
// virtual clock, and decodes the next frame of the same file with the media
// libraries alone. The CPU time of each side is summed and their ratio
// printed; sound tracks are disabled, as drawing is what is measured. The
// last frame of both sides is compared once.
#include <benchmark/benchmark.h>

#include <time.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/BenchDecoder.h"
#include "bench/BenchMovies.h"
#include "host/movie/Movie.h"
#include "host/movie/MovieSource.h"
#include "host/movie/PlanarYuv.h"
#include "host/quickdraw/QuickDraw.h"
#include "host/raster/PixelMap.h"

namespace {

using benchmovies::BareDecoder;
using benchmovies::MovieHost;
using host::movie::Av;
using host::raster::PixelFormat;
using host::raster::PixelMap;

constexpr host::OSType kSoundMedia = 0x736F756E;  // 'soun'

struct DrawCase {
    std::filesystem::path folder;
    const char*           file;
    std::int64_t          framesPerSecond;
};

double ThreadCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The frames of the file's first video track, 0 when it has none.
std::int64_t VideoFrames(const std::filesystem::path& path)
{
    std::int32_t code = 0;
    const auto   source = host::movie::MovieSource::OpenFile(path, code);
    for (std::size_t t = 0; source && t < source->TrackCount(); ++t) {
        if (source->Track(t).kind == host::movie::TrackKind::Video)
            return static_cast<std::int64_t>(source->Track(t).samples.size());
    }
    return 0;
}

// The movie playing into an offscreen 32-bit world of its own size, its
// sound tracks disabled.
class WorldMovie {
public:
    WorldMovie(const DrawCase& c, std::int64_t frames) : m_host(c.folder), m_case(c), m_frames(frames)
    {
        std::int16_t ref = 0;
        if (host::OpenMovieFile(std::string("C:\\") + c.file, &ref, host::fsRdPerm) != host::noErr ||
            host::NewMovieFromFile(&m_movie, ref, host::newMovieActive) != host::noErr)
            return;
        host::CloseMovieFile(ref);
        for (std::int32_t i = 1; i <= host::GetMovieTrackCount(m_movie); ++i) {
            const host::Track track = host::GetMovieIndTrack(m_movie, i);
            host::OSType      type = 0;
            host::GetMediaHandlerDescription(host::GetTrackMedia(track), &type);
            if (type == kSoundMedia)
                host::SetTrackEnabled(track, false);
        }
        host::Rect box{};
        host::GetMovieBox(m_movie, &box);
        if (host::QTNewGWorld(&m_world, host::QtPixelFormatCode(PixelFormat::BGRA_32), box, nullptr, nullptr, 0) !=
            host::noErr)
            return;
        host::SetMovieGWorld(m_movie, m_world, nullptr);
        host::StartMovie(m_movie);
        host::MoviesTask(m_movie, 0);  // frame 0
    }
    ~WorldMovie()
    {
        if (m_movie != host::Movie::None)
            host::DisposeMovie(m_movie);
        if (m_world != nullptr)
            host::DisposeGWorld(m_world);
    }
    WorldMovie(const WorldMovie&) = delete;
    WorldMovie& operator=(const WorldMovie&) = delete;

    bool            Ok() const { return m_world != nullptr && m_frames > 0; }
    const PixelMap& Pixels() const { return *host::GWorldPixels(m_world); }

    // Draws the next frame: the clock moves to it, or the movie starts over
    // after its last.
    void Step()
    {
        m_frame = (m_frame + 1) % m_frames;
        if (m_frame == 0) {
            host::SetMovieTimeValue(m_movie, 0);
            host::StartMovie(m_movie);
        } else {
            m_host.Clock().Advance(Ms(m_frame) - Ms(m_frame - 1));
        }
        host::MoviesTask(m_movie, 0);
    }

private:
    std::uint32_t Ms(std::int64_t n) const
    {
        return static_cast<std::uint32_t>((n * 1000 + m_case.framesPerSecond - 1) / m_case.framesPerSecond);
    }

    MovieHost       m_host;
    DrawCase        m_case;
    std::int64_t    m_frames;
    std::int64_t    m_frame = 0;
    host::Movie     m_movie = host::Movie::None;
    host::GWorldPtr m_world = nullptr;
};

// True when the map holds the decoded frame as 32-bit pixels: converted by
// the scaler for RGB frames, by the planar conversion for 4 x 4-block YUV.
bool HoldsFrame(const PixelMap& map, const AVFrame& frame)
{
    if (map.Width() != frame.width || map.Height() != frame.height || map.Format() != PixelFormat::BGRA_32)
        return false;
    PixelMap expected;
    if (!expected.Create(frame.width, frame.height, PixelFormat::BGRA_32))
        return false;
    if (frame.format == AV_PIX_FMT_YUV410P) {
        const host::movie::YuvPlanes planes{frame.data[0], frame.data[1], frame.data[2], frame.linesize[0],
                                            frame.linesize[1], frame.linesize[2], frame.width, frame.height,
                                            2, 2, false};
        if (!host::movie::ConvertPlanarYuv(planes, host::movie::RgbLayout{}, expected.Data(),
                                           static_cast<std::ptrdiff_t>(expected.RowBytes())))
            return false;
    } else {
        host::movie::av::SwsPtr sws(Av().sws_getContext(frame.width, frame.height, static_cast<AVPixelFormat>(frame.format),
                                                        frame.width, frame.height, AV_PIX_FMT_BGRA,
                                                        SWS_BILINEAR | SWS_ACCURATE_RND, nullptr, nullptr, nullptr));
        std::uint8_t*           planes[4] = {expected.Data(), nullptr, nullptr, nullptr};
        int                     strides[4] = {static_cast<int>(expected.RowBytes()), 0, 0, 0};
        if (!sws || Av().sws_scale(sws.get(), frame.data, frame.linesize, 0, frame.height, planes, strides) != frame.height)
            return false;
    }
    const std::size_t bytes = static_cast<std::size_t>(frame.width) * 4;
    for (std::int32_t y = 0; y < frame.height; ++y) {
        if (std::memcmp(map.Row(y), expected.Row(y), bytes) != 0)
            return false;
    }
    return true;
}

void BM_MovieFrameDrawnVsDecoded(benchmark::State& state, const DrawCase& c)
{
    const std::filesystem::path path = c.folder / c.file;
    WorldMovie                  movie(c, VideoFrames(path));
    BareDecoder                 decoder(path);
    if (!movie.Ok() || !decoder.Ok() || !decoder.Next()) {
        state.SkipWithError("the movie does not play");
        return;
    }
    double drawn = 0;
    double decoded = 0;
    for (auto _ : state) {
        const double start = ThreadCpuSeconds();
        movie.Step();
        const double middle = ThreadCpuSeconds();
        if (!decoder.Next()) {
            state.SkipWithError("a frame does not decode");
            return;
        }
        decoded += ThreadCpuSeconds() - middle;
        drawn += middle - start;
    }
    if (!HoldsFrame(movie.Pixels(), decoder.Frame())) {
        state.SkipWithError("the drawn frame differs from the decoded one");
        return;
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["drawn_us"] = drawn / frames * 1e6;
    state.counters["decoded_us"] = decoded / frames * 1e6;
    state.counters["ratio"] = decoded > 0 ? drawn / decoded : 0;
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK_CAPTURE(BM_MovieFrameDrawnVsDecoded, rle_start, DrawCase{SKYLOOM_SAMPLE_TITLE, "sample-start.mov", 10})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_MovieFrameDrawnVsDecoded, rle_view, DrawCase{SKYLOOM_SAMPLE_TITLE, "hall-centre.mov", 10})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_MovieFrameDrawnVsDecoded, rle_stairs, DrawCase{SKYLOOM_SAMPLE_TITLE, "stairs.mov", 10})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_MovieFrameDrawnVsDecoded, blocks_600, DrawCase{benchmovies::kFixtures, "bench600.mov", 30})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
