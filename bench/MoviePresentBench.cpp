// Movies at 600 x 240: the benchmark movie decoded, drawn into a window's
// graphics world and presented through the headless display, frame by
// frame on the virtual clock; against the media libraries alone demuxing
// and decoding every frame of the same file, with no conversion. The first
// over the second is what drawing and presenting add to decoding.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>

#include "bench/BenchMovies.h"
#include "host/Host.h"
#include "host/movie/FfmpegHandles.h"
#include "host/movie/Movie.h"
#include "host/quickdraw/QuickDraw.h"

namespace {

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

// The media libraries alone: the file's video demuxed and decoded frame by
// frame on one thread, as the movie source decodes, back to the start at
// the end.
class BareDecoder {
public:
    explicit BareDecoder(const std::filesystem::path& path)
    {
        AVFormatContext* ctx = nullptr;
        if (avformat_open_input(&ctx, path.c_str(), nullptr, nullptr) < 0)
            return;
        m_input.reset(ctx);
        if (avformat_find_stream_info(ctx, nullptr) < 0)
            return;
        const AVCodec* decoder = nullptr;
        m_stream = av_find_best_stream(ctx, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
        if (m_stream < 0 || decoder == nullptr)
            return;
        m_codec.reset(avcodec_alloc_context3(decoder));
        m_frame.reset(av_frame_alloc());
        m_packet.reset(av_packet_alloc());
        if (!m_codec || !m_frame || !m_packet ||
            avcodec_parameters_to_context(m_codec.get(), ctx->streams[m_stream]->codecpar) < 0)
            return;
        m_codec->thread_count = 1;
        m_ok = avcodec_open2(m_codec.get(), decoder, nullptr) >= 0;
    }

    bool Ok() const { return m_ok; }

    // Decodes the next frame; false on a failure.
    bool Next()
    {
        for (int tries = 0; tries < 1000; ++tries) {
            const int received = avcodec_receive_frame(m_codec.get(), m_frame.get());
            if (received == 0)
                return true;
            if (received == AVERROR_EOF) {
                av_seek_frame(m_input.get(), m_stream, 0, AVSEEK_FLAG_BACKWARD);
                avcodec_flush_buffers(m_codec.get());
                continue;
            }
            if (received != AVERROR(EAGAIN))
                return false;
            av_packet_unref(m_packet.get());
            const int read = av_read_frame(m_input.get(), m_packet.get());
            if (read == AVERROR_EOF) {
                avcodec_send_packet(m_codec.get(), nullptr);
                continue;
            }
            if (read < 0)
                return false;
            if (m_packet->stream_index == m_stream && avcodec_send_packet(m_codec.get(), m_packet.get()) < 0)
                return false;
        }
        return false;
    }

private:
    host::movie::av::InputPtr  m_input;
    host::movie::av::CodecPtr  m_codec;
    host::movie::av::FramePtr  m_frame;
    host::movie::av::PacketPtr m_packet;
    int                        m_stream = -1;
    bool                       m_ok = false;
};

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
