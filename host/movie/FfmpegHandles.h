/*
 * Ties each of the library's C objects to a unique_ptr whose stateless deleter calls the matching
 * free function through Av(), so Av() must still work when the last handle is destroyed.
 */
#pragma once

// Owning handles of the movie library's objects, shared by the reader and
// the writer of movie files.

#include <memory>

#include "host/movie/AvLibrary.h"

namespace host::movie::av {

// Fits contexts opened by avformat_open_input, not output ones. The call nulls only the local copy
// of the pointer.
struct InputCloser {
    void operator()(AVFormatContext* ctx) const { Av().avformat_close_input(&ctx); }
};
struct CodecCloser {
    void operator()(AVCodecContext* ctx) const { Av().avcodec_free_context(&ctx); }
};
// Also drops the frame's buffer references; a buffer that another frame still references stays
// alive.
struct FrameCloser {
    void operator()(AVFrame* frame) const { Av().av_frame_free(&frame); }
};
struct PacketCloser {
    void operator()(AVPacket* packet) const { Av().av_packet_free(&packet); }
};
// sws_freeContext takes the pointer itself, not its address as the other calls here do.
struct SwsCloser {
    void operator()(SwsContext* ctx) const { Av().sws_freeContext(ctx); }
};
struct SwrCloser {
    void operator()(SwrContext* ctx) const { Av().swr_free(&ctx); }
};
struct DictCloser {
    void operator()(AVDictionary* dict) const { Av().av_dict_free(&dict); }
};
struct ParamsCloser {
    void operator()(AVCodecParameters* par) const { Av().avcodec_parameters_free(&par); }
};

using InputPtr = std::unique_ptr<AVFormatContext, InputCloser>;
using CodecPtr = std::unique_ptr<AVCodecContext, CodecCloser>;
using FramePtr = std::unique_ptr<AVFrame, FrameCloser>;
using PacketPtr = std::unique_ptr<AVPacket, PacketCloser>;
using SwsPtr = std::unique_ptr<SwsContext, SwsCloser>;
using SwrPtr = std::unique_ptr<SwrContext, SwrCloser>;
using ParamsPtr = std::unique_ptr<AVCodecParameters, ParamsCloser>;

}  // namespace host::movie::av
