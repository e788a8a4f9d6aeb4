#include "host/movie/MovieSource.h"

#include "host/movie/FfmpegHandles.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstring>
#include <fstream>
#include <limits>
#include <mutex>

#include <netdb.h>
#include <sys/socket.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include "host/movie/FrameConvert.h"
#include "host/movie/MovieErrors.h"
#include "host/movie/MovieServices.h"
#include "host/movie/UrlPolicy.h"

namespace host::movie {
namespace detail {

// Packets one call may read before it gives up: far beyond any real seek
// distance, and a bound on the work a hostile file can ask for.
constexpr int kMaxPacketsPerCall = 1 << 16;
// The largest picture a video track may have: far beyond any movie the
// program plays, and a bound on what one frame of a hostile file costs.
constexpr std::int64_t kMaxVideoPixels = 4096 * 4096;
// The pictures of all a movie's video tracks together: each track played
// holds frames of its own, so many tracks at the largest size would
// multiply that cost.
constexpr std::int64_t kMaxMoviePixels = 2 * kMaxVideoPixels;
// Samples a frame may lie ahead of the last decoded one and still be
// reached by decoding on rather than by seeking.
constexpr std::ptrdiff_t kDecodeAheadSamples = 16;
// Sound frames one read may append.
constexpr std::size_t kMaxSoundFramesPerRead = 1 << 20;
// Sound rates accepted from a file.
constexpr int kMinSampleRate = 1000;
constexpr int kMaxSampleRate = 768000;
// Longest text sample kept.
constexpr std::size_t kMaxTextBytes = 4096;

using FormatPtr = av::InputPtr;
using av::CodecPtr;
using av::DictCloser;
using av::FramePtr;
using av::PacketPtr;
using av::ParamsPtr;
using av::SwrPtr;
using av::SwsPtr;

// Ends a blocking library call once its deadline passes, so that a stalled
// stream fails instead of hanging. Network time is wall time: a virtual
// clock does not move while a socket waits.
struct Deadline {
    std::chrono::steady_clock::time_point until = std::chrono::steady_clock::time_point::max();

    void       Arm(std::uint32_t ms) { until = ms == 0 ? std::chrono::steady_clock::time_point::max() : std::chrono::steady_clock::now() + std::chrono::milliseconds(ms); }
    static int Check(void* self) { return std::chrono::steady_clock::now() > static_cast<Deadline*>(self)->until ? 1 : 0; }
};

// How to open the movie again: every track decodes from its own demuxer.
struct Opener {
    std::string   location;  // a host path or an address
    bool          stream = false;
    UrlScheme     scheme = UrlScheme::Http;
    std::uint32_t timeoutMs = 0;
};

// A demuxer with its interrupt deadline, which must stay at a fixed address.
// The deadline is declared first so that it outlives the context, whose
// closing may still ask it.
struct Demuxer {
    std::unique_ptr<Deadline> deadline = std::make_unique<Deadline>();
    FormatPtr                 ctx;
};

// The counts behind WorkDone, kept by the movie layer's services.
SourceWork& Work()
{
    return GetMovieServices().sourceWork;
}

// Sound samples converted and not yet handed out, first in first out. The
// storage is kept: it grows only when a read asks for more than it holds,
// so steady play neither allocates nor shifts samples.
class SampleRing {
public:
    std::size_t Size() const { return m_size; }
    void        Clear()
    {
        m_head = 0;
        m_size = 0;
    }
    void Push(const std::int16_t* samples, std::size_t count)
    {
        if (count == 0)
            return;
        if (m_size + count > m_buffer.size())
            Grow(std::max(m_size + count, m_buffer.size() * 2));
        const std::size_t tail = (m_head + m_size) % m_buffer.size();
        const std::size_t first = std::min(count, m_buffer.size() - tail);
        std::copy_n(samples, first, m_buffer.begin() + static_cast<std::ptrdiff_t>(tail));
        std::copy_n(samples + first, count - first, m_buffer.begin());
        m_size += count;
    }
    // Moves the first count samples (count <= Size()) to the end of out.
    void PopInto(std::vector<std::int16_t>& out, std::size_t count)
    {
        const std::size_t first = std::min(count, m_buffer.size() - m_head);
        const auto        head = m_buffer.begin() + static_cast<std::ptrdiff_t>(m_head);
        out.insert(out.end(), head, head + static_cast<std::ptrdiff_t>(first));
        out.insert(out.end(), m_buffer.begin(), m_buffer.begin() + static_cast<std::ptrdiff_t>(count - first));
        m_head = m_buffer.empty() ? 0 : (m_head + count) % m_buffer.size();
        m_size -= count;
    }

private:
    void Grow(std::size_t capacity)
    {
        std::vector<std::int16_t> grown(capacity);
        const std::size_t         first = std::min(m_size, m_buffer.size() - m_head);
        std::copy_n(m_buffer.begin() + static_cast<std::ptrdiff_t>(m_head), first, grown.begin());
        std::copy_n(m_buffer.begin(), m_size - first, grown.begin() + static_cast<std::ptrdiff_t>(first));
        m_buffer = std::move(grown);
        m_head = 0;
    }

    std::vector<std::int16_t> m_buffer;
    std::size_t               m_head = 0;  // the oldest sample
    std::size_t               m_size = 0;
};

// The colour-table entry nearest to each colour a frame shows, remembered
// per table: a frame has few distinct colours, and a search of the table for
// every pixel would dominate drawing into an indexed map.
class NearestColours {
public:
    // Starts over when the table is not the one the entries were found in.
    void Use(const std::vector<raster::Argb>& palette)
    {
        if (m_keys.empty()) {
            m_keys.assign(kSlots, 0);
            m_values.assign(kSlots, 0);
        }
        if (palette != m_palette) {
            m_palette = palette;
            std::fill(m_keys.begin(), m_keys.end(), 0);
        }
    }
    // The nearest entry by squared RGB distance, the first of equals; 0 for
    // an empty table.
    std::uint32_t Nearest(raster::Argb colour)
    {
        const std::uint32_t rgb = colour & 0x00FFFFFFu;
        const std::size_t   slot = ((rgb * 0x9E3779B1u) >> 20) & (kSlots - 1);
        if (m_keys[slot] == (rgb | kFilled))
            return m_values[slot];
        std::uint32_t best = 0;
        std::uint32_t bestDistance = 0xFFFFFFFFu;
        for (std::uint32_t i = 0; i < m_palette.size() && bestDistance != 0; ++i) {
            const int           dr = static_cast<int>(raster::RedOf(m_palette[i])) - static_cast<int>(raster::RedOf(rgb));
            const int           dg = static_cast<int>(raster::GreenOf(m_palette[i])) - static_cast<int>(raster::GreenOf(rgb));
            const int           db = static_cast<int>(raster::BlueOf(m_palette[i])) - static_cast<int>(raster::BlueOf(rgb));
            const std::uint32_t distance = static_cast<std::uint32_t>(dr * dr + dg * dg + db * db);
            if (distance < bestDistance) {
                bestDistance = distance;
                best = i;
            }
        }
        m_keys[slot] = rgb | kFilled;
        m_values[slot] = static_cast<std::uint8_t>(best);
        return best;
    }

private:
    static constexpr std::size_t   kSlots = 4096;
    static constexpr std::uint32_t kFilled = 0x01000000u;  // marks a used slot beside the 24-bit colour

    std::vector<raster::Argb>  m_palette;
    std::vector<std::uint32_t> m_keys;
    std::vector<std::uint8_t>  m_values;
};

}  // namespace detail

const SourceWork& WorkDone() { return detail::Work(); }

namespace {

using detail::CodecPtr;
using detail::Deadline;
using detail::Demuxer;
using detail::DictCloser;
using detail::FramePtr;
using detail::kDecodeAheadSamples;
using detail::kMaxMoviePixels;
using detail::kMaxPacketsPerCall;
using detail::kMaxSampleRate;
using detail::kMaxSoundFramesPerRead;
using detail::kMaxTextBytes;
using detail::kMaxVideoPixels;
using detail::kMinSampleRate;
using detail::NearestColours;
using detail::Opener;
using detail::PacketPtr;
using detail::ParamsPtr;
using detail::SwrPtr;
using detail::SwsPtr;
using detail::TrackReader;

// Opens the movie's demuxer and reads the container's header; nothing is
// decoded. With wholeEdits, a track's samples are not cut at the end of its
// edit: a text track's last sample, empty and of no duration, starts where
// the edit ends, and marks where the text ends.
int OpenDemuxer(const Opener& opener, Demuxer& demuxer, bool wholeEdits = false)
{
    AVDictionary* raw = nullptr;
    av_dict_set(&raw, "protocol_whitelist", opener.stream ? ProtocolWhitelist(opener.scheme) : "file", 0);
    av_dict_set(&raw, "format_whitelist", FormatWhitelist(), 0);
    if (wholeEdits) {
        av_dict_set(&raw, "advanced_editlist", "0", 0);
    }
    if (opener.stream) {
        const std::string us = std::to_string(static_cast<std::uint64_t>(opener.timeoutMs) * 1000);
        av_dict_set(&raw, "rw_timeout", us.c_str(), 0);
        av_dict_set(&raw, "timeout", us.c_str(), 0);
    }
    std::unique_ptr<AVDictionary, DictCloser> options(raw);
    AVFormatContext*                          ctx = avformat_alloc_context();
    if (ctx == nullptr) {
        return AVERROR(ENOMEM);
    }
    ctx->interrupt_callback.callback = &Deadline::Check;
    ctx->interrupt_callback.opaque = demuxer.deadline.get();
    demuxer.deadline->Arm(opener.stream ? opener.timeoutMs : 0);
    raw = options.release();
    int result = avformat_open_input(&ctx, opener.location.c_str(), nullptr, &raw);
    options.reset(raw);
    if (result < 0) {
        return result;  // the library freed the context
    }
    demuxer.ctx.reset(ctx);
    ++detail::Work().demuxersOpened;
    return 0;
}

// Decodes the first packets of every stream to learn what the container's
// header leaves out (the wave and video-interleave files need it; a movie
// header describes its tracks fully). No decoder makes a frame larger than
// the pixel limit, whatever size the stream turns out to have.
int ProbeStreams(const Opener& opener, Demuxer& demuxer)
{
    AVFormatContext*           ctx = demuxer.ctx.get();
    const std::string          pixels = std::to_string(kMaxVideoPixels);
    std::vector<AVDictionary*> options(ctx->nb_streams, nullptr);
    for (AVDictionary*& streamOptions : options) {
        av_dict_set(&streamOptions, "max_pixels", pixels.c_str(), 0);
    }
    detail::Work().streamsProbed += ctx->nb_streams;
    demuxer.deadline->Arm(opener.stream ? opener.timeoutMs : 0);
    const int result = avformat_find_stream_info(ctx, options.empty() ? nullptr : options.data());
    for (AVDictionary*& streamOptions : options) {
        av_dict_free(&streamOptions);  // what the library left of them
    }
    return result < 0 ? result : 0;
}

// A frame of width x height fits the limits.
bool FrameFits(std::int64_t width, std::int64_t height)
{
    return width >= 0 && height >= 0 && width <= kMaxVideoSide && height <= kMaxVideoSide && width * height <= kMaxVideoPixels;
}

// Checks what the container's header says before anything is decoded: the
// number of streams, every video stream's frame size and their total. Empty
// when the header is within the limits, else what breaks them.
std::string CheckHeader(const AVFormatContext& ctx)
{
    if (ctx.nb_streams > kMaxTracks) {
        return std::to_string(ctx.nb_streams) + " tracks, more than the limit of " + std::to_string(kMaxTracks);
    }
    std::int64_t total = 0;
    for (unsigned i = 0; i < ctx.nb_streams; ++i) {
        const AVCodecParameters& par = *ctx.streams[i]->codecpar;
        if (par.codec_type != AVMEDIA_TYPE_VIDEO) {
            continue;
        }
        if (!FrameFits(par.width, par.height)) {
            return "stream " + std::to_string(i + 1) + ": frame " + std::to_string(par.width) + "x" + std::to_string(par.height) +
                   " larger than the limit";
        }
        total += static_cast<std::int64_t>(par.width) * par.height;
        if (total > kMaxMoviePixels) {
            return "stream " + std::to_string(i + 1) + ": the video frames hold " + std::to_string(total) + " pixels together, more than the limit of " +
                   std::to_string(kMaxMoviePixels);
        }
    }
    return {};
}

// Checks the samples a movie file's header promises before the demuxer
// indexes them one by one: the video samples of a track of one sample size
// are all stored in the file, so they cannot outnumber its bytes. Empty when
// they do not, or when the file is no movie (the demuxer then decides).
std::string CheckSampleCounts(const std::filesystem::path& path)
{
    std::error_code     sizeError;
    const std::uint64_t size = std::filesystem::file_size(path, sizeError);
    std::ifstream       in(path, std::ios::binary);
    if (sizeError || !in) {
        return {};
    }
    const BoxReadAt readAt = [&](std::uint64_t pos, void* buffer, std::size_t count, std::size_t& got) {
        got = 0;
        in.clear();
        if (pos > size || !in.seekg(static_cast<std::streamoff>(pos))) {
            return true;  // past the end reads as nothing
        }
        in.read(static_cast<char*>(buffer), static_cast<std::streamsize>(count));
        got = static_cast<std::size_t>(in.gcount());
        return true;
    };
    MovieBoxes  boxes;
    std::string error;
    if (!ReadMovieBoxes(readAt, size, boxes, error)) {
        return {};
    }
    for (std::size_t t = 0; t < boxes.tracks.size(); ++t) {
        const TrackBoxes& track = boxes.tracks[t];
        if (track.handlerSubtype == FourCc("vide") && std::uint64_t{track.sampleSize} * track.sampleCount > size) {
            return "video track " + std::to_string(t + 1) + ": " + std::to_string(track.sampleCount) + " samples of " +
                   std::to_string(track.sampleSize) + " bytes, more than the file's " + std::to_string(size);
        }
    }
    return {};
}

TrackKind KindOfHandler(std::uint32_t handler)
{
    if (handler == FourCc("vide")) {
        return TrackKind::Video;
    }
    if (handler == FourCc("soun")) {
        return TrackKind::Sound;
    }
    if (handler == FourCc("text") || handler == FourCc("sbtl") || handler == FourCc("subt")) {
        return TrackKind::Text;
    }
    if (handler == FourCc("tmcd")) {
        return TrackKind::Timecode;
    }
    return TrackKind::Other;
}

TrackKind KindOfStream(const AVStream& stream)
{
    switch (stream.codecpar->codec_type) {
    case AVMEDIA_TYPE_VIDEO: return TrackKind::Video;
    case AVMEDIA_TYPE_AUDIO: return TrackKind::Sound;
    case AVMEDIA_TYPE_SUBTITLE: return TrackKind::Text;
    default: return TrackKind::Other;
    }
}

// The library's layout for a pixel map format; NONE for those converted by
// way of 32-bit pixels (indexed and sub-byte formats). The 16-bit formats
// are stored as little-endian words whatever their name says.
AVPixelFormat AvFormatOf(raster::PixelFormat format)
{
    using raster::PixelFormat;
    switch (format) {
    case PixelFormat::Gray_8: return AV_PIX_FMT_GRAY8;
    case PixelFormat::RGB_555_BE:
    case PixelFormat::RGB_555_LE: return AV_PIX_FMT_RGB555LE;
    case PixelFormat::RGB_565_BE:
    case PixelFormat::RGB_565_LE: return AV_PIX_FMT_RGB565LE;
    case PixelFormat::RGB_24: return AV_PIX_FMT_RGB24;
    case PixelFormat::BGR_24: return AV_PIX_FMT_BGR24;
    case PixelFormat::ARGB_32: return AV_PIX_FMT_ARGB;
    case PixelFormat::ABGR_32: return AV_PIX_FMT_ABGR;
    case PixelFormat::BGRA_32: return AV_PIX_FMT_BGRA;
    case PixelFormat::RGBA_32: return AV_PIX_FMT_RGBA;
    default: return AV_PIX_FMT_NONE;
    }
}

// The movie's time scale as a time base; scales beyond the library's range
// are held at its largest.
AVRational MovieBase(std::uint32_t scale)
{
    return AVRational{1, static_cast<int>(std::min<std::uint32_t>(scale, std::numeric_limits<int>::max()))};
}

std::int64_t ToMovie(std::int64_t ts, AVRational base, std::uint32_t scale) { return av_rescale_q(ts, base, MovieBase(scale)); }

}  // namespace

// One track's own demuxer and decoder, opened at first use; a text track's
// has no decoder.
struct detail::TrackReader {
    Demuxer                   demuxer;
    int                       stream = -1;
    CodecPtr                  codec;
    FramePtr                  frame;
    FramePtr                  shown;  // the last frame decoded at or before the wanted time
    PacketPtr                 packet;
    std::int64_t              shownTime = -1;
    std::int64_t              decodedTime = -1;  // time of the newest frame decoded
    bool                      ended = false;
    SwsPtr                    sws;
    std::array<int, 6>        swsFor{};  // what sws converts: sizes and formats
    SwrPtr                    swr;
    AudioFormat               swrFormat{0, 0};  // the output the resampler makes
    int                       inRate = 0;       // and the input it was made for
    int                       inFormat = -1;
    AVChannelLayout           inLayout{};
    std::int64_t              soundFrom = -1;      // a seek waiting for the next read
    std::int64_t              dropFrames = 0;      // sink frames to drop after a seek
    SampleRing                pending;             // converted frames not yet handed out
    std::vector<std::int16_t> converted;           // the resampler's output, kept between frames
    raster::PixelMap          scratch;             // 32-bit pixels for formats the scaler does not write
    NearestColours            nearest;             // for indexed destinations
    std::vector<std::uint8_t> palette;             // the stream's colour table, or empty
    bool                      paletteDue = false;  // the decoder needs the table with its next packet
    // What the packets change, for a codec whose packets say so (the
    // run-length codec at 16, 24 or 32 bits; depth 0 for others): of those
    // sent since the last frame came out, of the frames decoded after the
    // shown one, and since the frame last converted directly.
    std::int32_t runLengthDepth = 0;
    bool         inPlace = false;  // the decoder writes each frame over the last in one buffer
    FrameChanges sent;
    FrameChanges afterShown;
    FrameChanges sinceConverted;
    // Where that frame was converted to: the area's first pixel, the step
    // between its rows, its size and format; none when no frame is there.
    struct Target {
        const std::uint8_t* first = nullptr;
        std::ptrdiff_t      step = 0;
        std::int32_t        width = 0;
        std::int32_t        height = 0;
        raster::PixelFormat format = raster::PixelFormat::Undefined;

        bool operator==(const Target&) const = default;
    } convertedInto;

    TrackReader() = default;
    TrackReader(const TrackReader&) = delete;
    TrackReader& operator=(const TrackReader&) = delete;
    ~TrackReader() { av_channel_layout_uninit(&inLayout); }
};

struct MovieSource::Impl {
    Opener                                    opener;
    std::vector<int>                          streamOf;  // per track, -1 without a stream
    std::vector<ParamsPtr>                    params;    // per track, what the opening learnt of its stream
    std::vector<std::unique_ptr<TrackReader>> readers;
    std::vector<AVRational>                   timeBases;  // per track
};

namespace {

// Reads the next packet of the reader's stream; AVERROR_EOF at the end.
int NextPacket(TrackReader& reader, std::uint32_t timeoutMs)
{
    for (int i = 0; i < kMaxPacketsPerCall; ++i) {
        reader.demuxer.deadline->Arm(timeoutMs);
        av_packet_unref(reader.packet.get());
        const int result = av_read_frame(reader.demuxer.ctx.get(), reader.packet.get());
        if (result < 0) {
            return result;
        }
        if (reader.packet->stream_index == reader.stream) {
            return 0;
        }
    }
    return AVERROR_INVALIDDATA;
}

// Keeps the colour table the packet carries, or gives it the kept one when
// the decoder needs it. The demuxer hands an 8-bit stream's table only to
// the first packet it reads after opening, and a seek drops that packet.
void CarryPalette(TrackReader& reader, AVPacket& packet)
{
    std::size_t         size = 0;
    const std::uint8_t* own = av_packet_get_side_data(&packet, AV_PKT_DATA_PALETTE, &size);
    if (own != nullptr && size == AVPALETTE_SIZE) {
        reader.palette.assign(own, own + size);
    } else if (reader.paletteDue && reader.palette.size() == AVPALETTE_SIZE) {
        std::uint8_t* side = av_packet_new_side_data(&packet, AV_PKT_DATA_PALETTE, AVPALETTE_SIZE);
        if (side == nullptr) {
            return;  // out of memory: the next packet tries again
        }
        std::copy(reader.palette.begin(), reader.palette.end(), side);
    }
    reader.paletteDue = false;
}

// Opens a track's reader: a demuxer of its own that reads only the track's
// stream, and for pictures and sound a decoder made from the parameters the
// movie was opened with. Nothing is probed again.
int OpenReader(const Opener& opener, int stream, TrackKind kind, const AVCodecParameters& par, TrackReader& reader)
{
    int result = OpenDemuxer(opener, reader.demuxer, kind == TrackKind::Text);
    if (result < 0) {
        return result;
    }
    AVFormatContext* ctx = reader.demuxer.ctx.get();
    if (stream < 0 || static_cast<unsigned>(stream) >= ctx->nb_streams) {
        return AVERROR_STREAM_NOT_FOUND;
    }
    for (unsigned i = 0; i < ctx->nb_streams; ++i) {
        ctx->streams[i]->discard = static_cast<int>(i) == stream ? AVDISCARD_DEFAULT : AVDISCARD_ALL;
    }
    reader.stream = stream;
    reader.packet.reset(av_packet_alloc());
    if (!reader.packet) {
        return AVERROR(ENOMEM);
    }
    if (kind == TrackKind::Text) {
        return 0;  // text is read from the packets themselves
    }
    const AVCodec* decoder = avcodec_find_decoder(par.codec_id);
    if (decoder == nullptr) {
        return AVERROR_DECODER_NOT_FOUND;
    }
    reader.codec.reset(avcodec_alloc_context3(decoder));
    reader.frame.reset(av_frame_alloc());
    reader.shown.reset(av_frame_alloc());
    if (!reader.codec || !reader.frame || !reader.shown) {
        return AVERROR(ENOMEM);
    }
    if ((result = avcodec_parameters_to_context(reader.codec.get(), &par)) < 0) {
        return result;
    }
    reader.codec->thread_count = 1;              // the same frames on every machine
    reader.codec->max_pixels = kMaxVideoPixels;  // also for sizes changed inside the stream
    reader.codec->pkt_timebase = ctx->streams[stream]->time_base;
    if ((result = avcodec_open2(reader.codec.get(), decoder, nullptr)) < 0) {
        return result;
    }
    ++detail::Work().decodersOpened;
    reader.inPlace = par.codec_id == AV_CODEC_ID_QTRLE;
    if (par.codec_id == AV_CODEC_ID_QTRLE && (par.bits_per_coded_sample == 16 || par.bits_per_coded_sample == 24 || par.bits_per_coded_sample == 32)) {
        reader.runLengthDepth = par.bits_per_coded_sample;
    }
    // The first packet holds the colour table of an 8-bit stream. Every use
    // of the reader seeks before it decodes, so the packet is not lost.
    if (par.codec_type == AVMEDIA_TYPE_VIDEO && NextPacket(reader, opener.timeoutMs) == 0) {
        CarryPalette(reader, *reader.packet);
    }
    av_packet_unref(reader.packet.get());
    return 0;
}

// Takes the next decoded frame into reader.frame, feeding the decoder packets
// as it asks: 0, AVERROR_EOF after the last frame, or an error.
int DecodeNext(TrackReader& reader, std::uint32_t timeoutMs)
{
    for (int packets = 0; packets < kMaxPacketsPerCall; ++packets) {
        int result = avcodec_receive_frame(reader.codec.get(), reader.frame.get());
        if (result != AVERROR(EAGAIN)) {
            return result;
        }
        result = NextPacket(reader, timeoutMs);
        if (result == AVERROR_EOF) {
            avcodec_send_packet(reader.codec.get(), nullptr);  // drains the decoder
            continue;
        }
        if (result < 0) {
            return result;
        }
        CarryPalette(reader, *reader.packet);
        if (reader.runLengthDepth != 0) {
            AddRunLengthChanges(reader.packet->data, static_cast<std::size_t>(reader.packet->size), reader.codec->width, reader.codec->height,
                                reader.runLengthDepth, reader.sent);
        } else {
            reader.sent.MarkAll();
        }
        result = avcodec_send_packet(reader.codec.get(), reader.packet.get());
        if (result < 0 && result != AVERROR(EAGAIN) && result != AVERROR_INVALIDDATA) {
            return result;
        }
    }
    return AVERROR_INVALIDDATA;
}

void SeekReader(TrackReader& reader, std::int64_t streamTs)
{
    av_seek_frame(reader.demuxer.ctx.get(), reader.stream, streamTs, AVSEEK_FLAG_BACKWARD);
    if (reader.codec) {
        avcodec_flush_buffers(reader.codec.get());
    }
    reader.ended = false;
    reader.decodedTime = -1;
    reader.paletteDue = true;
    reader.sent.MarkAll();
    reader.afterShown.MarkAll();
    reader.convertedInto = {};
}

std::int64_t FrameTs(const AVFrame& frame)
{
    return frame.best_effort_timestamp != AV_NOPTS_VALUE ? frame.best_effort_timestamp : frame.pts;
}

// Resamples the decoded frame into the reader's pending sound, dropping what
// lies before a seek's time. The resampler is rebuilt whenever the frame's
// layout, rate or sample format differs from the one it was made for, as the
// resampler reads its input by that description.
std::int32_t AppendSound(TrackReader& reader, const AudioFormat& format, std::int64_t from, AVRational base, std::uint32_t scale)
{
    AVFrame& frame = *reader.frame;
    if (frame.nb_samples <= 0 || frame.ch_layout.nb_channels <= 0) {
        av_frame_unref(&frame);
        return err::kNone;
    }
    if (frame.sample_rate < kMinSampleRate || frame.sample_rate > kMaxSampleRate) {
        av_frame_unref(&frame);
        return err::kCorrupt;  // one such frame would resample into an absurd amount of sound
    }
    const bool same = reader.swr && reader.inRate == frame.sample_rate && reader.inFormat == frame.format &&
                      av_channel_layout_compare(&reader.inLayout, &frame.ch_layout) == 0;
    if (!same) {
        reader.swr.reset();
        av_channel_layout_uninit(&reader.inLayout);
        AVChannelLayout outLayout;
        av_channel_layout_default(&outLayout, format.channels);
        SwrContext* swr = nullptr;
        const bool  made = swr_alloc_set_opts2(&swr, &outLayout, AV_SAMPLE_FMT_S16, format.sampleRate, &frame.ch_layout,
                                               static_cast<AVSampleFormat>(frame.format), frame.sample_rate, 0, nullptr) >= 0 &&
                          swr_init(swr) >= 0 && av_channel_layout_copy(&reader.inLayout, &frame.ch_layout) >= 0;
        av_channel_layout_uninit(&outLayout);
        if (!made) {
            swr_free(&swr);
            return err::kNoHandler;
        }
        reader.swr.reset(swr);
        reader.inRate = frame.sample_rate;
        reader.inFormat = frame.format;
    }
    if (reader.dropFrames < 0 && from >= 0) {
        // Frames of the first decoded block that lie before the seek, counted
        // in output samples: rounding the block's start to the time scale
        // first would misplace it by many samples.
        const std::int64_t start = av_rescale_q(FrameTs(frame), base, AVRational{1, format.sampleRate});
        const std::int64_t wanted = av_rescale(from, format.sampleRate, std::max<std::uint32_t>(scale, 1));
        reader.dropFrames = std::max<std::int64_t>(wanted - start, 0);
    }
    const int room = swr_get_out_samples(reader.swr.get(), frame.nb_samples);
    if (room <= 0 || static_cast<std::size_t>(room) > kMaxSoundFramesPerRead) {
        av_frame_unref(&frame);
        return room <= 0 ? err::kNone : err::kCorrupt;
    }
    const auto        channels = static_cast<std::ptrdiff_t>(format.channels);
    const std::size_t needed = static_cast<std::size_t>(room) * static_cast<std::size_t>(channels);
    if (reader.converted.size() < needed)
        reader.converted.resize(needed);
    auto*     plane = reinterpret_cast<std::uint8_t*>(reader.converted.data());
    const int made = swr_convert(reader.swr.get(), &plane, room, const_cast<const std::uint8_t**>(frame.extended_data), frame.nb_samples);
    av_frame_unref(&frame);
    if (made < 0) {
        return err::kCorrupt;
    }
    const std::int64_t drop = std::min<std::int64_t>(std::max<std::int64_t>(reader.dropFrames, 0), made);
    reader.dropFrames -= drop;
    reader.pending.Push(reader.converted.data() + drop * channels, static_cast<std::size_t>((made - drop) * channels));
    return err::kNone;
}

}  // namespace

namespace {

// Encodes the 32-bit pixels of src into the area of out, an indexed or grey
// map of at most 8 bits a pixel, a row at a time; encode takes red, green
// and blue and answers the stored value.
template <typename Encode>
void EncodeRows(const raster::PixelMap& src, raster::PixelMap& out, const RECT& area, Encode encode)
{
    const std::uint32_t bits = out.Bits();
    const std::uint32_t mask = (1u << bits) - 1;
    const std::uint32_t perByte = 8 / bits;
    for (std::int32_t y = 0; y < src.Height(); ++y) {
        const std::uint8_t* in = src.Row(y);
        std::uint8_t*       row = out.Row(area.top + y);
        for (std::int32_t x = 0; x < src.Width(); ++x, in += 4) {
            const std::uint32_t value = encode(in[2], in[1], in[0]) & mask;
            const auto          at = static_cast<std::uint32_t>(area.left + x);
            if (bits == 8) {
                row[at] = static_cast<std::uint8_t>(value);
                continue;
            }
            // Sub-byte pixels: the leftmost in the high bits.
            const std::uint32_t shift = (perByte - 1 - at % perByte) * bits;
            std::uint8_t&       byte = row[at / perByte];
            byte = static_cast<std::uint8_t>((byte & ~(mask << shift)) | (value << shift));
        }
    }
}

}  // namespace

MovieSource::MovieSource(Key) : m_impl(std::make_unique<Impl>()) {}
MovieSource::~MovieSource() = default;

std::unique_ptr<MovieSource> MovieSource::OpenFile(const std::filesystem::path& path, std::int32_t& code)
{
    std::error_code fsError;
    if (!std::filesystem::is_regular_file(path, fsError)) {
        code = err::kNoMovie;
        return nullptr;
    }
    if (!CheckSampleCounts(path).empty()) {
        code = err::kCorrupt;
        return nullptr;
    }
    Opener opener;
    opener.location = "file:" + path.string();
    return Open(opener, code);
}

std::unique_ptr<MovieSource> MovieSource::OpenUrl(std::string_view url, const UrlPolicy& policy, std::int32_t& code)
{
    const UrlPolicy::Decision decision = policy.Decide(url);
    switch (decision.action) {
    case UrlPolicy::Action::Refuse:
    case UrlPolicy::Action::Fail: code = decision.code; return nullptr;
    case UrlPolicy::Action::LocalFile: return OpenFile(decision.file, code);
    case UrlPolicy::Action::Stream: break;
    }
    // The library reports a failed name look-up as a plain input error; look
    // the name up first so that it gets its own code.
    std::string host;
    if (!UrlHost(url, host)) {
        code = err::kHostNotFound;
        return nullptr;
    }
    addrinfo  hints{};
    addrinfo* found = nullptr;
    hints.ai_socktype = SOCK_STREAM;
    if (const int looked = getaddrinfo(host.c_str(), nullptr, &hints, &found); looked != 0) {
        code = MapResolveError(looked);
        return nullptr;
    }
    freeaddrinfo(found);
    static std::once_flag network;
    std::call_once(network, [] { avformat_network_init(); });
    Opener opener;
    opener.location = std::string(url);
    opener.stream = true;
    opener.scheme = decision.scheme;
    opener.timeoutMs = policy.TimeoutMs();
    return Open(opener, code);
}

std::unique_ptr<MovieSource> MovieSource::Open(const Opener& opener, std::int32_t& code)
{
    // Failures reach the caller as codes and LastErrorText, not as log lines.
    static std::once_flag quiet;
    std::call_once(quiet, [] { av_log_set_level(AV_LOG_QUIET); });
    auto source = std::make_unique<MovieSource>(Key{});
    source->m_impl->opener = opener;
    source->m_isStream = opener.stream;
    Demuxer   demuxer;
    const int opened = OpenDemuxer(opener, demuxer);
    if (opened < 0) {
        code = MapAvError(opened, ErrorPhase::Connect);
        return nullptr;
    }
    AVFormatContext* ctx = demuxer.ctx.get();
    const bool       isMovie = std::string_view(ctx->iformat->name).starts_with("mov");
    // Limits first, from the header alone: a hostile file's cost is in what
    // would be decoded or opened for it.
    if (std::string broken = CheckHeader(*ctx); !broken.empty()) {
        source->m_lastError = std::move(broken);
        code = err::kCorrupt;
        return nullptr;
    }
    if (isMovie) {
        // The header values the demuxer does not give, read through its own
        // byte stream.
        AVIOContext*    io = ctx->pb;
        const BoxReadAt readAt = [&](std::uint64_t pos, void* buffer, std::size_t count, std::size_t& got) {
            got = 0;
            demuxer.deadline->Arm(opener.timeoutMs);
            if (pos > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) ||
                avio_seek(io, static_cast<std::int64_t>(pos), SEEK_SET) < 0) {
                return true;  // past the end reads as nothing
            }
            while (got < count) {
                const int n = avio_read(io, static_cast<unsigned char*>(buffer) + got, static_cast<int>(std::min<std::size_t>(count - got, 1 << 20)));
                if (n <= 0) {
                    break;
                }
                got += static_cast<std::size_t>(n);
            }
            return true;
        };
        const std::int64_t size = io == nullptr ? -1 : avio_size(io);
        std::string        error;
        if (io == nullptr || !ReadMovieBoxes(readAt, size < 0 ? kUnknownFileSize : static_cast<std::uint64_t>(size), source->m_boxes, error)) {
            source->m_lastError = error;
            code = err::kCorrupt;
            return nullptr;
        }
    }
    if (!isMovie) {
        if (const int probed = ProbeStreams(opener, demuxer); probed < 0) {
            code = MapAvError(probed, ErrorPhase::Connect);
            return nullptr;
        }
    }
    const std::uint32_t scale = source->m_boxes.timeScale;
    if (isMovie && !opener.stream) {
        source->m_duration = static_cast<std::int64_t>(std::min<std::uint64_t>(source->m_boxes.duration, kUnknownDuration));
    } else if (ctx->duration == AV_NOPTS_VALUE || ctx->duration <= 0) {
        source->m_duration = opener.stream ? kUnknownDuration : 0;
    } else {
        source->m_duration = std::min<std::int64_t>(ToMovie(ctx->duration, AV_TIME_BASE_Q, scale), kUnknownDuration);
    }
    if (isMovie && opener.stream && source->m_boxes.duration > 0) {
        source->m_duration = static_cast<std::int64_t>(std::min<std::uint64_t>(source->m_boxes.duration, kUnknownDuration));
    }

    // Tracks: the movie's own list matched to streams by track id, or the
    // streams themselves for other containers.
    std::vector<int> streams;
    if (isMovie) {
        for (const TrackBoxes& boxes : source->m_boxes.tracks) {
            int found = -1;
            for (unsigned i = 0; i < ctx->nb_streams; ++i) {
                if (ctx->streams[i]->id >= 0 && static_cast<std::uint32_t>(ctx->streams[i]->id) == boxes.trackId) {
                    found = static_cast<int>(i);
                    break;
                }
            }
            SourceTrack track;
            track.boxes = boxes;
            track.kind = KindOfHandler(boxes.handlerSubtype);
            source->m_tracks.push_back(track);
            streams.push_back(found);
        }
    } else {
        for (unsigned i = 0; i < ctx->nb_streams && i < kMaxTracks; ++i) {
            SourceTrack track;
            track.boxes.trackId = i + 1;
            track.boxes.volume = 0x100;
            track.kind = KindOfStream(*ctx->streams[i]);
            source->m_tracks.push_back(track);
            streams.push_back(static_cast<int>(i));
        }
    }
    source->m_impl->streamOf = streams;
    source->m_impl->params.resize(streams.size());
    source->m_impl->readers.resize(streams.size());
    source->m_impl->timeBases.assign(streams.size(), AVRational{1, 1});
    for (std::size_t t = 0; t < source->m_tracks.size(); ++t) {
        SourceTrack& track = source->m_tracks[t];
        if (streams[t] < 0) {
            continue;
        }
        const AVStream&          stream = *ctx->streams[streams[t]];
        const AVCodecParameters& par = *stream.codecpar;
        source->m_impl->timeBases[t] = stream.time_base;
        source->m_impl->params[t].reset(avcodec_parameters_alloc());
        if (!source->m_impl->params[t] || avcodec_parameters_copy(source->m_impl->params[t].get(), &par) < 0) {
            code = MapAvError(AVERROR(ENOMEM), ErrorPhase::Connect);
            return nullptr;
        }
        const AVCodec* decoder = avcodec_find_decoder(par.codec_id);
        track.codecName = decoder != nullptr ? decoder->name : "";
        if (track.kind == TrackKind::Video) {
            if (!FrameFits(par.width, par.height)) {  // a size the probe found
                code = err::kCorrupt;
                source->m_lastError = "video track " + std::to_string(t + 1) + ": frame " + std::to_string(par.width) + "x" +
                                      std::to_string(par.height) + " larger than the limit";
                return nullptr;
            }
            track.width = par.width;
            track.height = par.height;
            track.depth = static_cast<std::int16_t>(par.bits_per_coded_sample > 0 ? par.bits_per_coded_sample : track.boxes.sampleDepth > 0 ? track.boxes.sampleDepth
                                                                                                                                            : 24);
            if (track.boxes.width == 0 && !isMovie) {
                track.boxes.width = FixedSide(par.width);
                track.boxes.height = FixedSide(par.height);
            }
        } else if (track.kind == TrackKind::Sound) {
            track.sampleRate = par.sample_rate;
            track.channels = par.ch_layout.nb_channels;
        }
        if (track.kind == TrackKind::Video || track.kind == TrackKind::Sound) {
            if (decoder == nullptr) {
                code = err::kNoHandler;
                source->m_lastError = "no decoder for track " + std::to_string(t + 1);
                return nullptr;
            }
            track.playable = track.kind != TrackKind::Video || (par.width > 0 && par.height > 0);
        } else if (track.kind == TrackKind::Text) {
            track.playable = par.codec_id == AV_CODEC_ID_MOV_TEXT;
        }
        // Sample times and sizes from the demuxer's index.
        const int entries = avformat_index_get_entries_count(&stream);
        track.samples.reserve(static_cast<std::size_t>(std::max(entries, 0)));
        for (int i = 0; i < entries; ++i) {
            const AVIndexEntry* entry = avformat_index_get_entry(const_cast<AVStream*>(&stream), i);
            if (entry == nullptr || entry->timestamp == AV_NOPTS_VALUE) {
                continue;
            }
            SampleEntry sample;
            sample.time = ToMovie(entry->timestamp, stream.time_base, scale);
            sample.size = entry->size;
            sample.key = (entry->flags & AVINDEX_KEYFRAME) != 0;
            track.samples.push_back(sample);
        }
        std::stable_sort(track.samples.begin(), track.samples.end(), [](const SampleEntry& a, const SampleEntry& b) { return a.time < b.time; });
        if (stream.duration != AV_NOPTS_VALUE && stream.duration > 0) {
            track.duration = ToMovie(stream.duration, stream.time_base, scale);
        } else {
            track.duration = static_cast<std::int64_t>(std::min<std::uint64_t>(track.boxes.duration, kUnknownDuration));
        }
    }
    code = err::kNone;
    return source;
}

std::int64_t MovieSource::SampleTimeAt(std::size_t track, std::int64_t time) const
{
    if (track >= m_tracks.size()) {
        return -1;
    }
    const auto& samples = m_tracks[track].samples;
    const auto  after = std::upper_bound(samples.begin(), samples.end(), time, [](std::int64_t t, const SampleEntry& s) { return t < s.time; });
    return after == samples.begin() ? -1 : std::prev(after)->time;
}

TrackReader* MovieSource::Reader(std::size_t track, std::int32_t& code)
{
    code = err::kNone;
    if (track >= m_tracks.size() || m_impl->streamOf[track] < 0 || !m_tracks[track].playable) {
        code = err::kNoHandler;
        return nullptr;
    }
    auto& reader = m_impl->readers[track];
    if (!reader) {
        auto      opened = std::make_unique<TrackReader>();
        const int result = OpenReader(m_impl->opener, m_impl->streamOf[track], m_tracks[track].kind, *m_impl->params[track], *opened);
        if (result < 0) {
            m_lastError = AvErrorText(result);
            code = MapAvError(result, ErrorPhase::Connect);
            return nullptr;
        }
        reader = std::move(opened);
    }
    return reader.get();
}

std::int32_t MovieSource::DrawFrame(std::size_t track, std::int64_t time, raster::PixelMap& out, std::int64_t* frameTime)
{
    return DrawFrame(track, time, out, out.Bounds(), frameTime);
}

std::int32_t MovieSource::DrawFrame(std::size_t track, std::int64_t time, raster::PixelMap& out, const RECT& area, std::int64_t* frameTime,
                                    AreaHolds holds)
{
    if (frameTime != nullptr) {
        *frameTime = -1;
    }
    if (track >= m_tracks.size() || m_tracks[track].kind != TrackKind::Video || out.IsEmpty() || area.left < 0 || area.top < 0 ||
        area.right > out.Width() || area.bottom > out.Height() || area.left >= area.right || area.top >= area.bottom) {
        return err::kNoHandler;
    }
    const std::int64_t wanted = SampleTimeAt(track, time);
    if (wanted < 0) {
        if (m_impl->readers[track]) {
            m_impl->readers[track]->convertedInto = {};  // the caller blanks the area
        }
        return err::kNone;  // nothing shown yet at this time
    }
    std::int32_t code = err::kNone;
    TrackReader* reader = Reader(track, code);
    if (reader == nullptr) {
        return code;
    }
    const AVRational    base = m_impl->timeBases[track];
    const std::uint32_t scale = TimeScale();
    if (reader->shownTime != wanted) {
        // Decoding on from the current place serves when the wanted frame is
        // a few samples ahead, or further with no key frame between;
        // otherwise seek back to the key frame before it.
        const auto& samples = m_tracks[track].samples;
        const auto  byTime = [](std::int64_t t, const SampleEntry& s) { return t < s.time; };
        const auto  from = std::upper_bound(samples.begin(), samples.end(), reader->decodedTime, byTime);
        const auto  to = std::upper_bound(samples.begin(), samples.end(), wanted, byTime);
        const bool  far = from < to && to - from > kDecodeAheadSamples && std::any_of(from, to, [](const SampleEntry& s) { return s.key; });
        bool        seek = reader->decodedTime < 0 || wanted < reader->decodedTime || far || reader->ended;
        // A decoder that writes each frame over the last in its own buffer
        // must copy that buffer first while the shown frame still refers to
        // it: decoding on, the shown frame is let go, and found again by a
        // seek in the rare case that no frame up to the wanted one comes.
        for (int attempt = 0; attempt < 2; ++attempt) {
            if (seek) {
                SeekReader(*reader, av_rescale_q(wanted, MovieBase(scale), base));
                reader->shownTime = -1;
            }
            const bool dropped = !seek && reader->inPlace && reader->shownTime >= 0;
            if (dropped) {
                av_frame_unref(reader->shown.get());
                reader->shownTime = -1;
            }
            bool found = false;
            for (int frames = 0; !found && frames < kMaxPacketsPerCall; ++frames) {
                const int result = DecodeNext(*reader, m_impl->opener.timeoutMs);
                if (result == AVERROR_EOF) {
                    reader->ended = true;
                    break;
                }
                if (result < 0) {
                    m_lastError = AvErrorText(result);
                    return MapAvError(result, ErrorPhase::Read);
                }
                const std::int64_t at = ToMovie(FrameTs(*reader->frame), base, scale);
                const std::int32_t rows = reader->frame->height;
                reader->decodedTime = at;
                if (at <= wanted) {
                    av_frame_unref(reader->shown.get());
                    av_frame_move_ref(reader->shown.get(), reader->frame.get());
                    reader->shownTime = at;
                    found = at == wanted;
                    reader->sinceConverted.Merge(reader->afterShown);
                    reader->sinceConverted.Merge(reader->sent);
                    reader->afterShown.Clear(rows);
                } else {
                    found = reader->shownTime >= 0 || dropped;  // the wanted sample gave no frame of its own
                    reader->afterShown.Merge(reader->sent);
                }
                reader->sent.Clear(rows);
            }
            if (reader->shownTime >= 0 || !dropped) {
                break;
            }
            seek = true;
        }
        if (reader->shownTime < 0) {
            return m_isStream ? err::kLostConnection : err::kCorrupt;
        }
    }
    if (frameTime != nullptr) {
        *frameTime = reader->shownTime;
    }
    return Convert(*reader, out, area, holds);
}

std::int32_t MovieSource::Convert(TrackReader& reader, raster::PixelMap& out, const RECT& area, AreaHolds holds)
{
    const AVFrame&            frame = *reader.shown;
    TrackReader::Target&      into = reader.convertedInto;
    const TrackReader::Target here{out.Row(area.top) + static_cast<std::ptrdiff_t>(area.left) * (out.Bits() / 8),
                                   area.bottom - area.top > 1 ? out.Row(area.top + 1) - out.Row(area.top) : 0, area.right - area.left,
                                   area.bottom - area.top, out.Format()};
    // Only what changed since the frame there is written, when the caller
    // says the area still holds the frame this track drew last and that
    // frame went there by the direct conversion.
    const bool changesOnly = holds == AreaHolds::LastFrame && into.first != nullptr && into == here;
    into = {};
    if (frame.width <= 0 || frame.height <= 0 || frame.format < 0) {
        return err::kCorrupt;
    }
    const std::int32_t width = area.right - area.left;
    const std::int32_t height = area.bottom - area.top;
    // The scaler takes an 8-bit frame to 16- and 24-bit pixels through YUV,
    // which moves its colours far from the table's: those pixels are made
    // from 32-bit ones, and at the frame's own size straight from the table.
    const bool viaTable = frame.format == AV_PIX_FMT_PAL8 && raster::IsDirect(out.Format()) && out.Bits() < 32;
    if (viaTable && width == frame.width && height == frame.height && frame.data[1] != nullptr) {
        std::array<std::uint32_t, 256> raw{};
        for (std::size_t i = 0; i < raw.size(); ++i) {
            std::uint32_t entry = 0;  // native-endian 0xAARRGGBB
            std::memcpy(&entry, frame.data[1] + i * 4, 4);
            raw[i] = out.Encode(entry | 0xFF000000u);
        }
        for (std::int32_t y = 0; y < height; ++y) {
            const std::uint8_t* in = frame.data[0] + static_cast<std::ptrdiff_t>(y) * frame.linesize[0];
            for (std::int32_t x = 0; x < width; ++x) {
                out.SetRawAt(area.left + x, area.top + y, raw[in[x]]);
            }
        }
        return err::kNone;
    }
    if (!viaTable && ConvertFrame(frame, out, area, changesOnly ? &reader.sinceConverted : nullptr, reader.scratch)) {
        into = here;
        reader.sinceConverted.Clear(frame.height);
        return err::kNone;
    }
    const AVPixelFormat direct = viaTable ? AV_PIX_FMT_NONE : AvFormatOf(out.Format());
    // Otherwise the scaler, made again only when what it converts changes.
    // Its fast YUV path, taken without accurate rounding, leaves the last
    // columns of rows whose width is not a multiple of 8 unwritten; its
    // conversions between RGB layouts cost the same either way.
    const AVPixelFormat      target = direct == AV_PIX_FMT_NONE ? AV_PIX_FMT_BGRA : direct;
    constexpr int            kFlags = SWS_BILINEAR | SWS_ACCURATE_RND;
    const std::array<int, 6> wanted{frame.width, frame.height, frame.format, width, height, target};
    if (!reader.sws || reader.swsFor != wanted) {
        reader.sws.reset(sws_getCachedContext(reader.sws.release(), frame.width, frame.height, static_cast<AVPixelFormat>(frame.format), width, height,
                                              target, kFlags, nullptr, nullptr, nullptr));
        reader.swsFor = wanted;
    }
    if (!reader.sws) {
        return err::kNoHandler;
    }
    if (direct != AV_PIX_FMT_NONE && !out.IsBottomUp() && area.left == 0 && area.right == out.Width()) {
        // Straight into the rows of the area. The scaler may write past the
        // end of a row into the next, which it writes afterwards, so only
        // whole top-down rows are written this way.
        std::uint8_t* planes[4] = {out.Row(area.top), nullptr, nullptr, nullptr};
        int           strides[4] = {static_cast<int>(out.RowBytes()), 0, 0, 0};
        sws_scale(reader.sws.get(), frame.data, frame.linesize, 0, frame.height, planes, strides);
        return err::kNone;
    }
    // Otherwise through top-down pixels the reader keeps: in the map's own
    // format, then copied row by row; or 32-bit for formats the scaler does
    // not write, then encoded a row at a time.
    const raster::PixelFormat kept = direct == AV_PIX_FMT_NONE ? raster::PixelFormat::BGRA_32 : out.Format();
    if (reader.scratch.Width() != width || reader.scratch.Height() != height || reader.scratch.Format() != kept) {
        reader.scratch.Reset();
        if (!reader.scratch.Create(width, height, kept)) {
            return err::kNoHandler;
        }
    }
    std::uint8_t* planes[4] = {reader.scratch.Data(), nullptr, nullptr, nullptr};
    int           strides[4] = {static_cast<int>(reader.scratch.RowBytes()), 0, 0, 0};
    sws_scale(reader.sws.get(), frame.data, frame.linesize, 0, frame.height, planes, strides);
    if (direct != AV_PIX_FMT_NONE) {
        const std::size_t offset = static_cast<std::size_t>(area.left) * (out.Bits() / 8);
        const std::size_t bytes = static_cast<std::size_t>(width) * (out.Bits() / 8);
        for (std::int32_t y = 0; y < height; ++y) {
            std::copy_n(reader.scratch.Row(y), bytes, out.Row(area.top + y) + offset);
        }
        return err::kNone;
    }
    const raster::PixelFormat format = out.Format();
    if (raster::IsDirect(format)) {
        for (std::int32_t y = 0; y < height; ++y) {
            const std::uint8_t* in = reader.scratch.Row(y);
            for (std::int32_t x = 0; x < width; ++x, in += 4) {
                out.SetRawAt(area.left + x, area.top + y, out.Encode(raster::MakeArgb(0xFF, in[2], in[1], in[0])));
            }
        }
    } else if (format == raster::PixelFormat::Indexed_1 && out.Palette().empty()) {
        EncodeRows(reader.scratch, out, area, [](std::uint32_t r, std::uint32_t g, std::uint32_t b) { return r + g + b >= 384 ? 1u : 0u; });
    } else if (raster::IsIndexed(format)) {
        reader.nearest.Use(out.Palette());
        NearestColours& nearest = reader.nearest;
        EncodeRows(reader.scratch, out, area, [&nearest](std::uint32_t r, std::uint32_t g, std::uint32_t b) { return nearest.Nearest(raster::MakeArgb(0, r, g, b)); });
    } else {
        const std::uint32_t top = (1u << out.Bits()) - 1;
        EncodeRows(reader.scratch, out, area, [top](std::uint32_t r, std::uint32_t g, std::uint32_t b) {
            const std::uint32_t luma = (r * 30 + g * 59 + b * 11) / 100;
            return (luma * top + 127) / 255;
        });
    }
    return err::kNone;
}

std::int32_t MovieSource::SeekSound(std::size_t track, std::int64_t time)
{
    if (track >= m_tracks.size() || m_tracks[track].kind != TrackKind::Sound) {
        return err::kNoHandler;
    }
    std::int32_t code = err::kNone;
    TrackReader* reader = Reader(track, code);
    if (reader == nullptr) {
        return code;
    }
    reader->soundFrom = std::max<std::int64_t>(time, 0);
    reader->pending.Clear();
    return err::kNone;
}

std::int32_t MovieSource::ReadSound(std::size_t track, const AudioFormat& format, std::size_t maxFrames, std::vector<std::int16_t>& out, std::size_t& frames)
{
    frames = 0;
    if (track >= m_tracks.size() || m_tracks[track].kind != TrackKind::Sound || format.channels < 1 || format.channels > 8 || format.sampleRate < 1) {
        return err::kNoHandler;
    }
    std::int32_t code = err::kNone;
    TrackReader* reader = Reader(track, code);
    if (reader == nullptr) {
        return code;
    }
    maxFrames = std::min(maxFrames, kMaxSoundFramesPerRead);
    const AVRational    base = m_impl->timeBases[track];
    const std::uint32_t scale = TimeScale();
    const auto          channels = static_cast<std::size_t>(format.channels);
    if (reader->swrFormat.sampleRate != format.sampleRate || reader->swrFormat.channels != format.channels) {
        reader->swr.reset();
        reader->pending.Clear();
        reader->swrFormat = format;
        if (reader->soundFrom < 0) {
            reader->soundFrom = 0;
        }
    }
    if (reader->soundFrom >= 0) {
        SeekReader(*reader, av_rescale_q(reader->soundFrom, MovieBase(scale), base));
        reader->swr.reset();
        reader->pending.Clear();
        reader->dropFrames = -1;  // measured at the first decoded frame
    }
    const std::int64_t from = reader->soundFrom;
    reader->soundFrom = -1;
    for (int decoded = 0; reader->pending.Size() < maxFrames * channels && decoded < kMaxPacketsPerCall; ++decoded) {
        const int result = DecodeNext(*reader, m_impl->opener.timeoutMs);
        if (result == AVERROR_EOF) {
            break;
        }
        if (result < 0) {
            m_lastError = AvErrorText(result);
            return MapAvError(result, ErrorPhase::Read);
        }
        if (const std::int32_t converted = AppendSound(*reader, format, from, base, scale); converted != err::kNone) {
            return converted;
        }
    }
    frames = std::min(maxFrames, reader->pending.Size() / channels);
    reader->pending.PopInto(out, frames * channels);
    return err::kNone;
}

// A text sample: a 16-bit big-endian length, then that many bytes of text,
// then optional style boxes, which are not read.
std::int32_t MovieSource::ReadText(std::size_t track, std::vector<TextSample>& samples)
{
    samples.clear();
    if (track >= m_tracks.size() || m_tracks[track].kind != TrackKind::Text) {
        return err::kNoHandler;
    }
    std::int32_t code = err::kNone;
    TrackReader* reader = Reader(track, code);
    if (reader == nullptr) {
        return code;
    }
    SeekReader(*reader, 0);
    const AVRational    base = m_impl->timeBases[track];
    const std::uint32_t scale = TimeScale();
    for (std::size_t i = 0; i < m_tracks[track].samples.size() + kMaxPacketsPerCall; ++i) {
        const int result = NextPacket(*reader, m_impl->opener.timeoutMs);
        if (result == AVERROR_EOF) {
            break;
        }
        if (result < 0) {
            m_lastError = AvErrorText(result);
            code = MapAvError(result, ErrorPhase::Read);
            break;
        }
        const AVPacket& packet = *reader->packet;
        if (packet.pts == AV_NOPTS_VALUE) {
            continue;
        }
        // A sample too short for the length reads as empty text.
        const std::size_t length = packet.size < 2 ? 0 : (static_cast<std::size_t>(packet.data[0]) << 8) | packet.data[1];
        if (length > 0 && length > static_cast<std::size_t>(packet.size) - 2) {
            continue;  // a length past the sample: not text we can read
        }
        TextSample sample;
        sample.time = ToMovie(packet.pts, base, scale);
        sample.duration = ToMovie(packet.duration, base, scale);
        if (length > 0) {
            sample.text.assign(reinterpret_cast<const char*>(packet.data + 2), std::min(length, kMaxTextBytes));
        }
        samples.push_back(std::move(sample));
    }
    // The text is read whole and kept by the caller: the demuxer is let go.
    m_impl->readers[track].reset();
    return code;
}

std::int64_t MovieSource::TrackDataSize(std::size_t track, std::int64_t start, std::int64_t duration) const
{
    if (track >= m_tracks.size() || duration <= 0) {
        return 0;
    }
    const std::int64_t end = start > std::numeric_limits<std::int64_t>::max() - duration ? std::numeric_limits<std::int64_t>::max() : start + duration;
    std::int64_t       total = 0;
    for (const SampleEntry& s : m_tracks[track].samples) {
        if (s.time >= start && s.time < end) {
            total += s.size;
        }
    }
    return total;
}

std::int64_t MovieSource::DataSize(std::int64_t start, std::int64_t duration) const
{
    std::int64_t total = 0;
    for (std::size_t t = 0; t < m_tracks.size(); ++t) {
        total += TrackDataSize(t, start, duration);
    }
    return total;
}

}  // namespace host::movie
