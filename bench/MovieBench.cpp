// Movies: the 640 x 480 benchmark movie decoded and drawn frame by frame
// into a 32-bit graphics world through the movie wrapper on the virtual
// clock, against the movie source decoding the same frames into a 32-bit
// pixel map alone (the wrapper's overhead is the ratio of the two); and one
// idle step of a playing movie when no new frame is due.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "bench/BenchMovies.h"
#include "host/Clock.h"
#include "host/movie/MovieSource.h"
#include "host/raster/PixelMap.h"
#include "lib/display/BitImageCLASS.h"
#include "lib/display/BitSurfaceCLASS.h"
#include "lib/media/QtCLASS.h"
#include "lib/platform/FileSpecCLASS.h"

namespace {

using benchmovies::FrameMs;
using benchmovies::kFixtures;
using benchmovies::MovieHost;

constexpr std::int32_t kWidth = 640;
constexpr std::int32_t kHeight = 480;

// The wrapper playing the movie into a 32-bit graphics world.
class PlayingMovie {
public:
    explicit PlayingMovie(benchmark::State& state)
    {
        if (!m_bsrf.Create(RectCLASS(0, 0, kWidth, kHeight), PixBuf_GWorld, BppCLASS(BppCLASS::Bits_32))) {
            state.SkipWithError("no 32-bit graphics world");
            return;
        }
        m_img = std::make_unique<BitImageCLASS>(m_bsrf);
        if (!m_qt.LoadFile(FileSpecCLASS("C:\\bench640.mov"), *m_img)) {
            state.SkipWithError("bench640.mov does not load");
            return;
        }
        m_qt.Start(TRUE);
        m_ok = true;
    }

    bool     Ok() const { return m_ok; }
    QtCLASS& Qt() { return m_qt; }

private:
    MovieHost                      m_host;
    BitSurfaceCLASS                m_bsrf;
    std::unique_ptr<BitImageCLASS> m_img;
    QtCLASS                        m_qt;
    bool                           m_ok = false;
};

void BM_MovieWrapperDrawsFrames(benchmark::State& state)
{
    PlayingMovie movie(state);
    if (!movie.Ok())
        return;
    host::VirtualClock& clock = static_cast<host::VirtualClock&>(host::GetClock());
    std::int64_t        frame = 0;
    for (auto _ : state) {
        if (movie.Qt().IsDone()) {
            // Back to the start: the next step draws frame 0 again.
            movie.Qt().SetTime(MediaTimeCLASS(movie.Qt().GetTimeScale(), 0));
            movie.Qt().Start(TRUE);
            frame = 0;
        }
        clock.Advance(FrameMs(frame + 1) - FrameMs(frame));
        ++frame;
        movie.Qt().Idle(MilliSecCLASS(0));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MovieWrapperDrawsFrames)->Unit(benchmark::kMillisecond);

void BM_MovieSourceDecodesFramesAlone(benchmark::State& state)
{
    std::int32_t code = 0;
    auto         source = host::movie::MovieSource::OpenFile(kFixtures / "bench640.mov", code);
    std::size_t  track = 0;
    while (source && track < source->TrackCount() && source->Track(track).kind != host::movie::TrackKind::Video)
        ++track;
    if (!source || track == source->TrackCount() || source->Track(track).samples.empty()) {
        state.SkipWithError("bench640.mov does not open");
        return;
    }
    host::raster::PixelMap out;
    if (!out.Create(kWidth, kHeight, host::raster::PixelFormat::BGRA_32)) {
        state.SkipWithError("no 32-bit pixel map");
        return;
    }
    const auto& samples = source->Track(track).samples;
    std::size_t index = 0;
    for (auto _ : state) {
        if (source->DrawFrame(track, samples[index].time, out) != 0) {
            state.SkipWithError("a frame does not decode");
            return;
        }
        index = (index + 1) % samples.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MovieSourceDecodesFramesAlone)->Unit(benchmark::kMillisecond);

void BM_MovieIdleWithoutANewFrame(benchmark::State& state)
{
    PlayingMovie movie(state);
    if (!movie.Ok())
        return;
    host::VirtualClock& clock = static_cast<host::VirtualClock&>(host::GetClock());
    clock.Advance(FrameMs(1));
    movie.Qt().Idle(MilliSecCLASS(0));
    for (auto _ : state)
        movie.Qt().Idle(MilliSecCLASS(0));
}
BENCHMARK(BM_MovieIdleWithoutANewFrame);

}  // namespace
