#pragma once

// The media libraries, reached through a table of their functions that is
// filled when the first movie is opened: a program that plays no movie, or
// has not played one yet, never loads them nor the many libraries they
// bring, which makes its start quicker. Their headers' inline helpers
// (av_q2d and the like) are called directly.

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/dict.h>
#include <libavutil/frame.h>
#include <libavutil/imgutils.h>
#include <libavutil/pixdesc.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <array>
#include <cstddef>
#include <string>

namespace host::movie {

// The libraries, each after those it needs: its name, as in its functions'
// prefix (avutil_version), and as in its headers' macros (LIBAVUTIL_...).
#define SKYLOOM_AV_LIBRARIES(X) \
    X(avutil, AVUTIL)           \
    X(swresample, SWRESAMPLE)   \
    X(swscale, SWSCALE)         \
    X(avcodec, AVCODEC)         \
    X(avformat, AVFORMAT)

// Every function called, by the library that holds it. A few are called by
// the benchmarks and the tests only, which reach the libraries the same way.
#define SKYLOOM_AV_FUNCTIONS(X)                   \
    X(avutil, av_channel_layout_compare)          \
    X(avutil, av_channel_layout_copy)             \
    X(avutil, av_channel_layout_default)          \
    X(avutil, av_channel_layout_uninit)           \
    X(avutil, av_dict_free)                       \
    X(avutil, av_dict_set)                        \
    X(avutil, av_frame_alloc)                     \
    X(avutil, av_frame_free)                      \
    X(avutil, av_frame_get_buffer)                \
    X(avutil, av_frame_make_writable)             \
    X(avutil, av_frame_move_ref)                  \
    X(avutil, av_frame_unref)                     \
    X(avutil, av_free)                            \
    X(avutil, av_freep)                           \
    X(avutil, av_get_pix_fmt)                     \
    X(avutil, av_get_pix_fmt_name)                \
    X(avutil, av_image_copy_to_buffer)            \
    X(avutil, av_image_fill_arrays)               \
    X(avutil, av_image_get_buffer_size)           \
    X(avutil, av_log_set_level)                   \
    X(avutil, av_malloc)                          \
    X(avutil, av_rescale)                         \
    X(avutil, av_rescale_q)                       \
    X(avutil, av_rescale_rnd)                     \
    X(avutil, av_strerror)                        \
    X(swresample, swr_alloc_set_opts2)            \
    X(swresample, swr_convert)                    \
    X(swresample, swr_free)                       \
    X(swresample, swr_get_out_samples)            \
    X(swresample, swr_init)                       \
    X(swscale, sws_freeContext)                   \
    X(swscale, sws_getCachedContext)              \
    X(swscale, sws_getContext)                    \
    X(swscale, sws_scale)                         \
    X(avcodec, av_packet_alloc)                   \
    X(avcodec, av_packet_free)                    \
    X(avcodec, av_packet_get_side_data)           \
    X(avcodec, av_packet_move_ref)                \
    X(avcodec, av_packet_new_side_data)           \
    X(avcodec, av_packet_rescale_ts)              \
    X(avcodec, av_packet_unref)                   \
    X(avcodec, avcodec_alloc_context3)            \
    X(avcodec, avcodec_find_decoder)              \
    X(avcodec, avcodec_find_encoder_by_name)      \
    X(avcodec, avcodec_flush_buffers)             \
    X(avcodec, avcodec_free_context)              \
    X(avcodec, avcodec_open2)                     \
    X(avcodec, avcodec_parameters_alloc)          \
    X(avcodec, avcodec_parameters_copy)           \
    X(avcodec, avcodec_parameters_free)           \
    X(avcodec, avcodec_parameters_from_context)   \
    X(avcodec, avcodec_parameters_to_context)     \
    X(avcodec, avcodec_receive_frame)             \
    X(avcodec, avcodec_receive_packet)            \
    X(avcodec, avcodec_send_frame)                \
    X(avcodec, avcodec_send_packet)               \
    X(avformat, av_find_best_stream)              \
    X(avformat, av_read_frame)                    \
    X(avformat, av_seek_frame)                    \
    X(avformat, av_write_frame)                   \
    X(avformat, av_write_trailer)                 \
    X(avformat, avformat_alloc_context)           \
    X(avformat, avformat_alloc_output_context2)   \
    X(avformat, avformat_close_input)             \
    X(avformat, avformat_find_stream_info)        \
    X(avformat, avformat_free_context)            \
    X(avformat, avformat_index_get_entries_count) \
    X(avformat, avformat_index_get_entry)         \
    X(avformat, avformat_network_init)            \
    X(avformat, avformat_new_stream)              \
    X(avformat, avformat_open_input)              \
    X(avformat, avformat_write_header)            \
    X(avformat, avio_alloc_context)               \
    X(avformat, avio_closep)                      \
    X(avformat, avio_context_free)                \
    X(avformat, avio_flush)                       \
    X(avformat, avio_open)                        \
    X(avformat, avio_read)                        \
    X(avformat, avio_seek)                        \
    X(avformat, avio_size)

// Each function by its own name.
struct AvLibrary {
#define SKYLOOM_AV_POINTER(library, name) decltype(&::name) name = nullptr;  // NOLINT(bugprone-macro-parentheses): a name
    SKYLOOM_AV_FUNCTIONS(SKYLOOM_AV_POINTER)
#undef SKYLOOM_AV_POINTER
};

// The libraries' places in the order they are loaded.
enum class AvPart : std::size_t {
#define SKYLOOM_AV_PART(library, macro) library,
    SKYLOOM_AV_LIBRARIES(SKYLOOM_AV_PART)
#undef SKYLOOM_AV_PART
};
#define SKYLOOM_AV_COUNT(library, macro) +1
inline constexpr std::size_t kAvParts = 0 SKYLOOM_AV_LIBRARIES(SKYLOOM_AV_COUNT);
#undef SKYLOOM_AV_COUNT

// The files the libraries are loaded from, by part: names the loader finds
// on its path, or paths.
using AvFiles = std::array<std::string, kAvParts>;

// The libraries the build was made against, by the names the loader knows
// them by (their sonames).
const AvFiles& BuiltAvFiles();

// Loads the libraries from files, each checked to be of its headers' major
// version, and fills library with their functions. False, with error naming
// the file and what is wrong with it, when one cannot be loaded, is of
// another version, or lacks a function; the table is then left as it was.
// What was loaded stays loaded until the process ends, either way.
bool LoadAvLibrary(const AvFiles& files, AvLibrary& library, std::string& error);

// Loads the libraries the build was made against at the first call and
// answers them, quiet (their failures reach the callers as results, not as
// log lines); null when they cannot be loaded. Any thread.
const AvLibrary* LoadAv();

// Starts loading the libraries on a thread of its own, once, so that the
// first movie opened need not wait for them; LoadAv waits for that load to
// end. Any thread.
void LoadAvAside();

// Why LoadAv answered null; empty when it did not.
const std::string& AvLoadError();

// The libraries, loaded by the first call as by LoadAv; only where LoadAv
// answers them (after a movie was opened, or LoadAv checked).
const AvLibrary& Av();

}  // namespace host::movie
