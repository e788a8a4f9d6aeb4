// Movies at 600 x 240: the benchmark movie decoded, drawn into a window's
// graphics world and presented through the headless display, frame by
// frame on the virtual clock; against the media libraries alone demuxing
// and decoding every frame of the same file, with no conversion. The first
// over the second is what drawing and presenting add to decoding.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "bench/BenchDecoder.h"
#include "bench/BenchMovies.h"
#include "host/Host.h"
#include "host/movie/Movie.h"
#include "host/quickdraw/QuickDraw.h"

namespace movie_present_bench {

namespace {

using benchmovies::BareDecoder;
using benchmovies::FrameMs;
using benchmovies::kFixtures;
using benchmovies::MovieHost;

constexpr int kWidth = 600;
constexpr int kHeight = 240;

// The movie playing into a window of its size on the virtual clock.
class WindowMovie {
public:
    explicit WindowMovie(benchmark::State& state)
    {
        host::WindowClassRecord record;
        record.lpfnWndProc = &host::Windowing::DefWindowProc;
        record.lpszClassName = "Movie";
        host::GetWindowing().RegisterClass(record);
        const host::HWND hwnd =
            host::GetWindowing().CreateWindowEx(0, "Movie", "movie", 0, 0, 0, kWidth, kHeight, 0, 0, 0, nullptr);
        const host::GWorldPtr port = host::GetWindowPort(hwnd);
        std::int16_t          ref = 0;
        if (port == nullptr || host::OpenMovieFile("C:\\bench600.mov", &ref, host::fsRdPerm) != host::noErr ||
            host::NewMovieFromFile(&m_movie, ref, host::newMovieActive) != host::noErr) {
            state.SkipWithError("bench600.mov does not play into a window");
            return;
        }
        host::CloseMovieFile(ref);
        host::SetMovieGWorld(m_movie, port, nullptr);
        host::StartMovie(m_movie);
    }
    bool Ok() const { return m_movie != host::Movie::None; }

    // Moves the clock to the next frame, draws it and shows it.
    void Step()
    {
        if (host::IsMovieDone(m_movie)) {
            host::SetMovieTimeValue(m_movie, 0);
            host::StartMovie(m_movie);
            m_frame = 0;
        }
        m_host.Clock().Advance(FrameMs(m_frame + 1) - FrameMs(m_frame));
        ++m_frame;
        host::MoviesTask(m_movie, 0);
        host::GetWindowing().PresentChanged();
    }

private:
    MovieHost    m_host;
    host::Movie  m_movie = host::Movie::None;
    std::int64_t m_frame = 0;
};

void BM_Movie600DrawnAndPresented(benchmark::State& state)
{
    WindowMovie movie(state);
    if (!movie.Ok())
        return;
    for (auto _ : state)
        movie.Step();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Movie600DrawnAndPresented)->Unit(benchmark::kMillisecond);

void BM_Movie600DecodedByTheLibrariesAlone(benchmark::State& state)
{
    BareDecoder decoder(kFixtures / "bench600.mov");
    if (!decoder.Ok()) {
        state.SkipWithError("bench600.mov does not open");
        return;
    }
    for (auto _ : state) {
        if (!decoder.Next()) {
            state.SkipWithError("a frame does not decode");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Movie600DecodedByTheLibrariesAlone)->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace movie_present_bench
