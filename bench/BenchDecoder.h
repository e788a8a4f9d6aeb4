#pragma once

// The media libraries alone decoding a movie's video, the floor the movie
// benchmarks measure drawing against.
#include <filesystem>

#include "host/movie/FfmpegHandles.h"

namespace benchmovies {

using host::movie::Av;

// The media libraries alone: the file's video demuxed and decoded frame by
// frame on one thread, as the movie source decodes, back to the start at
// the end.
class BareDecoder {
public:
    explicit BareDecoder(const std::filesystem::path& path)
    {
        AVFormatContext* ctx = nullptr;
        if (host::movie::LoadAv() == nullptr || Av().avformat_open_input(&ctx, path.c_str(), nullptr, nullptr) < 0)
            return;
        m_input.reset(ctx);
        if (Av().avformat_find_stream_info(ctx, nullptr) < 0)
            return;
        const AVCodec* decoder = nullptr;
        m_stream = Av().av_find_best_stream(ctx, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
        if (m_stream < 0 || decoder == nullptr)
            return;
        m_codec.reset(Av().avcodec_alloc_context3(decoder));
        m_frame.reset(Av().av_frame_alloc());
        m_packet.reset(Av().av_packet_alloc());
        if (!m_codec || !m_frame || !m_packet ||
            Av().avcodec_parameters_to_context(m_codec.get(), ctx->streams[m_stream]->codecpar) < 0)
            return;
        m_codec->thread_count = 1;
        m_ok = Av().avcodec_open2(m_codec.get(), decoder, nullptr) >= 0;
    }

    bool           Ok() const { return m_ok; }
    const AVFrame& Frame() const { return *m_frame; }  // the last frame decoded

    // Decodes the next frame; false on a failure.
    bool Next()
    {
        for (int tries = 0; tries < 1000; ++tries) {
            const int received = Av().avcodec_receive_frame(m_codec.get(), m_frame.get());
            if (received == 0)
                return true;
            if (received == AVERROR_EOF) {
                Av().av_seek_frame(m_input.get(), m_stream, 0, AVSEEK_FLAG_BACKWARD);
                Av().avcodec_flush_buffers(m_codec.get());
                continue;
            }
            if (received != AVERROR(EAGAIN))
                return false;
            Av().av_packet_unref(m_packet.get());
            const int read = Av().av_read_frame(m_input.get(), m_packet.get());
            if (read == AVERROR_EOF) {
                Av().avcodec_send_packet(m_codec.get(), nullptr);
                continue;
            }
            if (read < 0)
                return false;
            if (m_packet->stream_index == m_stream && Av().avcodec_send_packet(m_codec.get(), m_packet.get()) < 0)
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

}  // namespace benchmovies
