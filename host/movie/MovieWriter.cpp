/*
 * Turns an edited movie into a QuickTime file. WriteMovieFile lets a Writer fill a temporary file
 * beside the target and renames it over the target when everything has succeeded. Writer::Write
 * fixes the order the muxer needs: the tracks are declared, the file is opened, the header
 * written, then one track's packets after another, then the trailer. Video is copied packet by
 * packet when CanCopy allows it and otherwise drawn and re-encoded; sound is encoded as 16-bit
 * PCM. Copied and encoded packets alike pass through Put, which keeps the times of a track rising.
 */
#include "host/movie/MovieWriter.h"

#include "host/movie/FfmpegHandles.h"

#include <algorithm>
#include <atomic>
#include <deque>
#include <map>
#include <memory>
#include <system_error>
#include <utility>
#include <vector>

#include <unistd.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libswscale/swscale.h>
}

#include "host/movie/AvLibrary.h"
#include "host/movie/MovieEdit.h"
#include "host/movie/MovieErrors.h"
#include "host/movie/UrlPolicy.h"

namespace host::movie {
namespace {

// Quantiser scale of the re-encoded pictures (1 finest, 31 coarsest).
constexpr int kJpegQuality = 2;
// Sound frames encoded at a time.
constexpr std::size_t kSoundChunk = 4096;
// The longest movie written: far beyond any the program plays, and a bound
// on the file a damaged header's duration can ask for.
constexpr std::int64_t kMaxSeconds = 4 * 3600;
// Packets a copied segment may read beyond its own samples before giving
// up: a bound on the work a damaged file can ask for.
constexpr std::size_t kExtraPackets = 1 << 16;

// Also cleans up when Write returns early: the file handle is closed first, because freeing the
// context does not close it. After a full write the handle is already null and that step is
// skipped.
struct OutputCloser {
    void operator()(AVFormatContext* ctx) const
    {
        if (ctx->pb != nullptr) {
            Av().avio_closep(&ctx->pb);
        }
        Av().avformat_free_context(ctx);
    }
};
using av::CodecPtr;
using av::FramePtr;
using av::InputPtr;
using av::PacketPtr;
using av::SwsPtr;
using OutputPtr = std::unique_ptr<AVFormatContext, OutputCloser>;

// a * b / c rounded to nearest.
std::int64_t Rescale(std::int64_t a, std::int64_t b, std::int64_t c) { return Av().av_rescale_rnd(a, b, std::max<std::int64_t>(c, 1), AV_ROUND_NEAR_INF); }

// The length of one unit of a time scale, in seconds. The clamp turns a scale of 0 into 1 and
// keeps large scales within the int that AVRational holds.
AVRational Base(std::uint32_t scale) { return AVRational{1, static_cast<int>(std::clamp<std::uint32_t>(scale, 1, 0x7FFFFFFF))}; }

// A source file opened again for its packets, and the stream of each track.
struct Input {
    InputPtr ctx;
    // Decides how StreamOf matches streams: by id when set, by place otherwise.
    bool     isMovie = false;
};

// One track of the file being written.
struct OutTrack {
    std::size_t track = 0;  // the edit's
    bool        video = false;
    // When set, packets are taken from the sources unchanged and encoder stays null.
    bool        copy = false;
    // Owned by the output context, so it is valid as long as m_out is.
    AVStream*   stream = nullptr;
    CodecPtr    encoder;
    // Filled in for sound tracks alone; it is the format asked of ReadSound and given to the
    // encoder.
    AudioFormat format{0, 0};
};

// Serves one file. The edit and the error text are held by reference and must outlive the object;
// the inputs stay open until it is destroyed, so CanCopy, AddTrack and CopyVideo share them.
class Writer {
public:
    Writer(MovieEdit& edit, std::string& text, std::filesystem::path target) : m_edit(edit), m_text(text), m_path(std::move(target)) {}

    std::int32_t Write(const std::filesystem::path& path);

private:
    // Returns the code it is given, so a caller can record the text and leave in one statement.
    // FFmpeg's own wording is added for negative results alone. Codes from Put and Drain are
    // passed on without a second call, which would overwrite the more exact text.
    std::int32_t Fail(std::int32_t code, const std::string& what, int avError = 0)
    {
        m_text = what;
        if (avError < 0 && !AvErrorText(avError).empty()) {
            m_text += ": " + AvErrorText(avError);
        }
        return code;
    }

    Input*       Open(std::size_t source);
    AVStream*    StreamOf(std::size_t source, std::int32_t track);
    bool         CanCopy(std::size_t track);
    std::int32_t AddTrack(std::size_t track);
    std::int32_t Put(AVPacket& packet, const OutTrack& out, AVRational base);
    std::int32_t Drain(OutTrack& out, AVRational base, std::deque<std::int64_t>* durations);
    std::int32_t CopyVideo(const OutTrack& out);
    std::int32_t EncodeVideo(OutTrack& out);
    std::int32_t EncodeSound(OutTrack& out);

    MovieEdit&                   m_edit;
    std::string&                 m_text;
    OutputPtr                    m_out;
    std::vector<OutTrack>        m_tracks;
    std::map<std::size_t, Input> m_inputs;  // by source; a null context when it will not open
    // Last decoding time written, by output stream index, in that stream's time base.
    std::map<int, std::int64_t>  m_lastDts;
    // The final name, used in messages; the file actually written is the path given to Write.
    std::filesystem::path        m_path;
};

Input* Writer::Open(std::size_t source)
{
    // The entry is made before the file is tried, so a failure leaves a null context behind and
    // later calls return null without trying again. Map entries do not move, so a returned pointer
    // stays valid while other sources are added.
    auto [it, fresh] = m_inputs.try_emplace(source);
    if (!fresh) {
        return it->second.ctx ? &it->second : nullptr;
    }
    AVDictionary* raw = nullptr;
    // Limits what the demuxer may open to local files, and the container formats to those
    // FormatWhitelist lists.
    Av().av_dict_set(&raw, "protocol_whitelist", "file", 0);
    Av().av_dict_set(&raw, "format_whitelist", FormatWhitelist(), 0);
    AVFormatContext*  ctx = nullptr;
    // The prefix makes FFmpeg take the rest as a path, even when the name contains a colon that
    // would otherwise read as a protocol.
    const std::string location = "file:" + m_edit.SourceFile(source).string();
    const int         opened = Av().avformat_open_input(&ctx, location.c_str(), nullptr, &raw);
    // Options the demuxer did not use are handed back in the dictionary, so it is freed on success
    // and failure alike. A failed open has already freed the context itself.
    Av().av_dict_free(&raw);
    if (opened < 0) {
        return nullptr;
    }
    it->second.ctx.reset(ctx);
    if (Av().avformat_find_stream_info(ctx, nullptr) < 0) {
        it->second.ctx.reset();
        return nullptr;
    }
    // FFmpeg names this demuxer by a comma-separated list that begins with mov, so the test is on
    // the start of the name.
    it->second.isMovie = std::string_view(ctx->iformat->name).starts_with("mov");
    return &it->second;
}

// The stream of a source's track: by track id in a movie file, by place in
// other files, as the source itself matches them.
AVStream* Writer::StreamOf(std::size_t source, std::int32_t track)
{
    Input* input = Open(source);
    if (input == nullptr || track < 0) {
        return nullptr;
    }
    const std::uint32_t id = m_edit.Source(source).Track(static_cast<std::size_t>(track)).boxes.trackId;
    AVFormatContext*    ctx = input->ctx.get();
    for (unsigned i = 0; i < ctx->nb_streams; ++i) {
        // Outside movie files the id is a place counted from 1: id 1 is stream 0. The sign is
        // checked before the cast, so a negative stream id cannot match a large track id.
        if (input->isMovie ? ctx->streams[i]->id >= 0 && static_cast<std::uint32_t>(ctx->streams[i]->id) == id : i + 1 == id) {
            return ctx->streams[i];
        }
    }
    return nullptr;
}

// Copying serves when every segment starts on a key frame of a stream
// that decodes on its own from there: the same codec, size and set-up in
// every segment, no reordered frames, no colour table kept apart.
bool Writer::CanCopy(std::size_t track)
{
    const AVCodecParameters* first = nullptr;
    for (const EditSegment& s : m_edit.Segments()) {
        const std::int32_t from = m_edit.SourceTrackOf(s.source, track);
        const AVStream*    stream = StreamOf(s.source, from);
        if (stream == nullptr) {
            return false;
        }
        const AVCodecParameters& par = *stream->codecpar;
        // A video_delay above 0 means frames are stored out of display order. Depths of 1 to 8
        // bits are refused; 0 means the depth is not given and passes, as do 24 and 32.
        if (par.video_delay > 0 || (par.bits_per_coded_sample > 0 && par.bits_per_coded_sample <= 8) || par.width <= 0 || par.height <= 0) {
            return false;
        }
        if (first == nullptr) {
            // Points into an input that m_inputs keeps open, so it stays valid while later
            // segments are compared with it.
            first = &par;
        } else if (par.codec_id != first->codec_id || par.width != first->width || par.height != first->height ||
                   par.format != first->format || par.extradata_size != first->extradata_size ||
                   !std::equal(par.extradata, par.extradata + par.extradata_size, first->extradata)) {
            return false;
        }
        const auto& samples = m_edit.Source(s.source).Track(static_cast<std::size_t>(from)).samples;
        // Finds the first sample at or after the segment's start, which needs the samples in time
        // order. With samples at 0, 100 and 200, a start of 100 finds an exact match, while 150
        // lands on 200 and is refused.
        const auto  at = std::lower_bound(samples.begin(), samples.end(), s.sourceStart,
                                          [](const SampleEntry& e, std::int64_t v) { return e.time < v; });
        if (at == samples.end() || at->time != s.sourceStart || !at->key) {
            return false;
        }
    }
    // An edit without segments gives false, so AddTrack can take the first segment whenever this
    // returned true.
    return first != nullptr;
}

// Declares one track in the output and readies its encoder, if it needs one. It must run before
// the header is written, since the header describes the streams. A failure may leave a half-made
// stream in m_out, so Write gives up at once.
std::int32_t Writer::AddTrack(std::size_t track)
{
    const SourceTrack& source = m_edit.Track(track);
    OutTrack           out;
    out.track = track;
    out.video = source.kind == TrackKind::Video;
    out.copy = out.video && CanCopy(track);
    out.stream = Av().avformat_new_stream(m_out.get(), nullptr);
    if (out.stream == nullptr) {
        return Fail(err::kWriteFailed, "cannot add a track");
    }
    const AVRational movieBase = Base(m_edit.TimeScale());
    if (out.copy) {
        const EditSegment& s = m_edit.Segments().front();
        // Not null here: CanCopy has just found the stream of this track in every segment.
        const AVStream*    from = StreamOf(s.source, m_edit.SourceTrackOf(s.source, track));
        if (const int r = Av().avcodec_parameters_copy(out.stream->codecpar, from->codecpar); r < 0) {
            return Fail(err::kWriteFailed, "cannot copy a track's set-up", r);
        }
        out.stream->codecpar->codec_tag = 0;  // the container picks its own
        // A request rather than a promise: the muxer may choose another base when it writes the
        // header, which is why Put rescales to whatever the stream has by then.
        out.stream->time_base = movieBase;
        m_tracks.push_back(std::move(out));
        return err::kNone;
    }
    const AVCodec* codec = Av().avcodec_find_encoder_by_name(out.video ? kReencodeCodec : "pcm_s16be");
    if (codec == nullptr) {
        return Fail(err::kNoHandler, std::string("no encoder ") + (out.video ? kReencodeCodec : "pcm_s16be"));
    }
    out.encoder.reset(Av().avcodec_alloc_context3(codec));
    if (!out.encoder) {
        return Fail(err::kWriteFailed, "out of memory");
    }
    AVCodecContext& enc = *out.encoder;
    enc.thread_count = 1;
    if (out.video) {
        enc.width = source.width;
        enc.height = source.height;
        // Full-range colour with no chroma subsampling, so colour keeps the full resolution of the
        // picture.
        enc.pix_fmt = AV_PIX_FMT_YUVJ444P;
        // Lets EncodeVideo use the edit's times as picture times without conversion.
        enc.time_base = movieBase;
        // Selects a fixed quantiser instead of a bit rate. The quality is given in lambda units,
        // FF_QP2LAMBDA for each step of the scale.
        enc.flags |= AV_CODEC_FLAG_QSCALE;
        enc.global_quality = FF_QP2LAMBDA * kJpegQuality;
    } else {
        out.format.sampleRate = source.sampleRate;
        // A source with six channels is written as stereo; ReadSound is asked for this same count.
        out.format.channels = std::clamp(source.channels, 1, 2);
        enc.sample_fmt = AV_SAMPLE_FMT_S16;
        enc.sample_rate = source.sampleRate;
        Av().av_channel_layout_default(&enc.ch_layout, out.format.channels);
        // One unit is one sample frame, so EncodeSound can use its running count as the time.
        enc.time_base = AVRational{1, source.sampleRate};
    }
    // Must be set before the encoder is opened, which is when it decides whether its set-up data
    // goes into the stream's parameters or into the packets.
    if ((m_out->oformat->flags & AVFMT_GLOBALHEADER) != 0) {
        enc.flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    }
    if (const int r = Av().avcodec_open2(&enc, codec, nullptr); r < 0) {
        return Fail(err::kWriteFailed, "cannot set up the encoder", r);
    }
    // Follows the opening of the encoder, because set-up data is known only from then on.
    if (const int r = Av().avcodec_parameters_from_context(out.stream->codecpar, &enc); r < 0) {
        return Fail(err::kWriteFailed, "cannot set up a track", r);
    }
    out.stream->time_base = enc.time_base;
    m_tracks.push_back(std::move(out));
    return err::kNone;
}

// Writes one packet of a track, its times in base; each time after the
// track's previous one.
std::int32_t Writer::Put(AVPacket& packet, const OutTrack& out, AVRational base)
{
    packet.stream_index = out.stream->index;
    // The byte position of a copied packet refers to its source file and means nothing in this
    // one.
    packet.pos = -1;
    Av().av_packet_rescale_ts(&packet, base, out.stream->time_base);
    auto last = m_lastDts.find(out.stream->index);
    // Compared after rescaling, where two close times can round to the same unit. If the last time
    // was 100 and this one is also 100, it becomes 101, and the presentation time is raised to at
    // least that.
    if (last != m_lastDts.end() && packet.dts <= last->second) {
        packet.dts = last->second + 1;
        packet.pts = std::max(packet.pts, packet.dts);
    }
    m_lastDts[out.stream->index] = packet.dts;
    // Writes straight through without interleaving, which suits tracks written one after another.
    // The packet still belongs to the caller, who must release it.
    if (const int r = Av().av_write_frame(m_out.get(), &packet); r < 0) {
        return Fail(err::kWriteFailed, "cannot write " + m_path.string(), r);
    }
    return err::kNone;
}

// Writes every packet the encoder has ready; with durations, each video
// packet takes the next one.
std::int32_t Writer::Drain(OutTrack& out, AVRational base, std::deque<std::int64_t>* durations)
{
    PacketPtr packet(Av().av_packet_alloc());
    if (!packet) {
        return Fail(err::kWriteFailed, "out of memory");
    }
    for (;;) {
        const int r = Av().avcodec_receive_packet(out.encoder.get(), packet.get());
        // Both are normal ends: the encoder wants another picture or sound frame, or it has been
        // flushed and is empty.
        if (r == AVERROR(EAGAIN) || r == AVERROR_EOF) {
            return err::kNone;
        }
        if (r < 0) {
            return Fail(err::kWriteFailed, "cannot encode", r);
        }
        // Packets are matched to durations by order alone, so this relies on one packet for each
        // picture, in the order sent. An encoder that holds pictures back merely leaves durations
        // waiting in the queue.
        if (durations != nullptr && !durations->empty()) {
            packet->duration = durations->front();
            durations->pop_front();
        }
        if (const std::int32_t code = Put(*packet, out, base); code != err::kNone) {
            return code;
        }
        Av().av_packet_unref(packet.get());
    }
}

// Seeks to each segment in its source, takes the packets that start inside it and moves their
// times onto the edit's. Relies on CanCopy having accepted the track: streams are used without a
// null check, and no frames are reordered.
std::int32_t Writer::CopyVideo(const OutTrack& out)
{
    PacketPtr packet(Av().av_packet_alloc());
    if (!packet) {
        return Fail(err::kWriteFailed, "out of memory");
    }
    const std::uint32_t scale = m_edit.TimeScale();
    for (const EditSegment& s : m_edit.Segments()) {
        const std::int32_t  from = m_edit.SourceTrackOf(s.source, out.track);
        AVStream*           stream = StreamOf(s.source, from);
        AVFormatContext*    ctx = m_inputs[s.source].ctx.get();
        const std::uint32_t sourceScale = m_edit.Source(s.source).TimeScale();
        const AVRational    sourceBase = Base(sourceScale);
        const std::int64_t  end = s.sourceStart + s.sourceDuration;
        // Has the demuxer drop the other streams' packets. The setting stays on the shared input,
        // so it is made again for each segment, as another track may have chosen a different
        // stream.
        for (unsigned i = 0; i < ctx->nb_streams; ++i) {
            ctx->streams[i]->discard = ctx->streams[i] == stream ? AVDISCARD_DEFAULT : AVDISCARD_ALL;
        }
        // Goes to a key frame at or before the start; packets that come out too early are skipped
        // below.
        if (const int r = Av().av_seek_frame(ctx, stream->index, Av().av_rescale_q(s.sourceStart, sourceBase, stream->time_base), AVSEEK_FLAG_BACKWARD); r < 0) {
            return Fail(err::kCorrupt, "cannot find a segment in " + m_edit.SourceFile(s.source).string(), r);
        }
        // Counts packets read, including those skipped, so the loop ends even if the end of the
        // segment is never reached.
        const std::size_t limit = m_edit.Source(s.source).Track(static_cast<std::size_t>(from)).samples.size() + kExtraPackets;
        for (std::size_t n = 0; n < limit; ++n) {
            // Done at the top so that every way round the loop, including the skips, releases the
            // previous packet.
            Av().av_packet_unref(packet.get());
            const int r = Av().av_read_frame(ctx, packet.get());
            // A source that ends early is no error; what was copied of the segment stands.
            if (r == AVERROR_EOF) {
                break;
            }
            if (r < 0) {
                return Fail(err::kCorrupt, "cannot read " + m_edit.SourceFile(s.source).string(), r);
            }
            if (packet->stream_index != stream->index) {
                continue;
            }
            const std::int64_t ts = packet->pts != AV_NOPTS_VALUE ? packet->pts : packet->dts;
            if (ts == AV_NOPTS_VALUE) {
                continue;
            }
            const std::int64_t at = Av().av_rescale_q(ts, stream->time_base, sourceBase);
            // Stopping at the first packet past the end is right because the packets come in
            // display order.
            if (at >= end) {
                break;
            }
            if (at < s.sourceStart) {
                continue;
            }
            // A packet without a duration lasts to the end of the segment. The next line cuts a
            // longer one at that end.
            const std::int64_t length = packet->duration > 0 ? Av().av_rescale_q(packet->duration, stream->time_base, sourceBase) : end - at;
            const std::int64_t until = std::min(at + std::max<std::int64_t>(length, 1), end);
            // Example: source scale 30, movie scale 600, a segment from source time 60 placed at
            // 1200. A packet at 75 goes to 1200 + 15 * 600 / 30 = 1500.
            const std::int64_t start = s.start + Rescale(at - s.sourceStart, scale, sourceScale);
            packet->pts = start;
            packet->dts = start;
            // Both ends are rounded and then subtracted, so rounding does not build up. Frames of
            // 33 units at scale 1000 in a movie of scale 600 end at 20, 40 and 59, giving lengths
            // 20, 20 and 19; rounding each length would give 20 every time and drift.
            packet->duration = std::max<std::int64_t>(s.start + Rescale(until - s.sourceStart, scale, sourceScale) - start, 1);
            if (const std::int32_t code = Put(*packet, out, Base(scale)); code != err::kNone) {
                return code;
            }
        }
    }
    return err::kNone;
}

// Draws the edit at each distinct sample time and encodes the result, with the picture's length
// running to the next distinct time. Samples at 0, 100, 100 and 200 in a movie of 250 units give
// three pictures lasting 100, 100 and 50.
std::int32_t Writer::EncodeVideo(OutTrack& out)
{
    AVCodecContext&    enc = *out.encoder;
    const auto&        samples = m_edit.Track(out.track).samples;
    const std::int64_t duration = m_edit.Duration();
    raster::PixelMap   picture;
    FramePtr           frame(Av().av_frame_alloc());
    if (!frame || !picture.Create(enc.width, enc.height, raster::PixelFormat::BGRA_32)) {
        return Fail(err::kWriteFailed, "out of memory");
    }
    frame->format = enc.pix_fmt;
    frame->width = enc.width;
    frame->height = enc.height;
    if (const int r = Av().av_frame_get_buffer(frame.get(), 0); r < 0) {
        return Fail(err::kWriteFailed, "out of memory", r);
    }
    // Both sizes are the same, so this converts colour and does not scale.
    SwsPtr sws(Av().sws_getContext(enc.width, enc.height, AV_PIX_FMT_BGRA, enc.width, enc.height, enc.pix_fmt,
                                   SWS_BILINEAR | SWS_ACCURATE_RND, nullptr, nullptr, nullptr));
    if (!sws) {
        return Fail(err::kNoHandler, "cannot convert pictures");
    }
    std::deque<std::int64_t> durations;
    std::int64_t             previous = -1;
    for (std::size_t i = 0; i < samples.size() && samples[i].time < duration; ++i) {
        const std::int64_t at = samples[i].time;
        // Skips samples that share a time with the one before. Starting from -1 lets a sample at 0
        // through.
        if (at <= previous) {
            continue;
        }
        // Holds for the last picture, which lasts to the end of the movie.
        std::int64_t next = duration;
        for (std::size_t j = i + 1; j < samples.size(); ++j) {
            if (samples[j].time > at) {
                next = std::min(samples[j].time, duration);
                break;
            }
        }
        previous = at;
        if (const std::int32_t code = m_edit.DrawFrame(out.track, at, picture); code != err::kNone) {
            return Fail(code, "cannot decode a frame at " + std::to_string(at) + ": " + m_edit.LastErrorText());
        }
        // The encoder may still hold a reference to the previous picture's buffer. This gives the
        // frame its own buffer in that case, and must come before sws_scale writes into it.
        if (const int r = Av().av_frame_make_writable(frame.get()); r < 0) {
            return Fail(err::kWriteFailed, "out of memory", r);
        }
        const std::uint8_t* planes[4] = {picture.Data(), nullptr, nullptr, nullptr};
        const int           strides[4] = {static_cast<int>(picture.RowBytes()), 0, 0, 0};
        Av().sws_scale(sws.get(), planes, strides, 0, enc.height, frame->data, frame->linesize);
        frame->pts = at;
        frame->quality = enc.global_quality;
        // Queued before the picture is sent, so that Drain finds it if the packet is ready at
        // once.
        durations.push_back(next - at);
        if (const int r = Av().avcodec_send_frame(&enc, frame.get()); r < 0) {
            return Fail(err::kWriteFailed, "cannot encode", r);
        }
        if (const std::int32_t code = Drain(out, enc.time_base, &durations); code != err::kNone) {
            return code;
        }
    }
    // A null frame tells the encoder that no more will come; the last Drain then collects whatever
    // it held back and ends at end of stream.
    Av().avcodec_send_frame(&enc, nullptr);
    return Drain(out, enc.time_base, &durations);
}

// The sound as the movie plays it, up to the movie's end.
std::int32_t Writer::EncodeSound(OutTrack& out)
{
    AVCodecContext& enc = *out.encoder;
    // Rounded down: a sound track a fraction of a unit longer would make the
    // file's movie a unit longer than the edit.
    const std::int64_t total = Av().av_rescale_rnd(m_edit.Duration(), out.format.sampleRate, std::max<std::uint32_t>(m_edit.TimeScale(), 1), AV_ROUND_DOWN);
    // The loop below passes no position, so reading goes on from this point, chunk after chunk.
    if (const std::int32_t code = m_edit.SeekSound(out.track, 0); code != err::kNone) {
        return Fail(code, "cannot read sound: " + m_edit.LastErrorText());
    }
    FramePtr                  frame(Av().av_frame_alloc());
    std::vector<std::int16_t> sound;
    if (!frame) {
        return Fail(err::kWriteFailed, "out of memory");
    }
    const auto channels = static_cast<std::size_t>(out.format.channels);
    // At 44100 Hz, a movie of 1001 units at scale 600 has a total of 73573 sample frames, from
    // 73573.5.
    for (std::int64_t written = 0; written < total;) {
        sound.clear();
        std::size_t got = 0;
        const auto  want = static_cast<std::size_t>(std::min<std::int64_t>(total - written, kSoundChunk));
        if (const std::int32_t code = m_edit.ReadSound(out.track, out.format, want, sound, got); code != err::kNone) {
            return Fail(code, "cannot read sound: " + m_edit.LastErrorText());
        }
        // Sound that runs out before the movie ends is accepted, and the track is simply shorter.
        if (got == 0) {
            break;
        }
        // Also clears the frame's fields, so format, rate, count and layout are set again before
        // av_frame_get_buffer, which sizes the new buffer from them. The old buffer lives on if
        // the encoder still refers to it.
        Av().av_frame_unref(frame.get());
        frame->format = AV_SAMPLE_FMT_S16;
        frame->sample_rate = out.format.sampleRate;
        frame->nb_samples = static_cast<int>(got);
        Av().av_channel_layout_default(&frame->ch_layout, out.format.channels);
        if (const int r = Av().av_frame_get_buffer(frame.get(), 0); r < 0) {
            return Fail(err::kWriteFailed, "out of memory", r);
        }
        // The samples are interleaved, so all channels lie in the first plane: 4096 stereo frames
        // take 4096 * 2 * 2 = 16384 bytes.
        std::copy_n(reinterpret_cast<const std::uint8_t*>(sound.data()), got * channels * sizeof(std::int16_t), frame->data[0]);
        // Taken before the count is advanced, as a chunk's time is that of its first sample frame.
        frame->pts = written;
        written += static_cast<std::int64_t>(got);
        if (const int r = Av().avcodec_send_frame(&enc, frame.get()); r < 0) {
            return Fail(err::kWriteFailed, "cannot encode", r);
        }
        if (const std::int32_t code = Drain(out, enc.time_base, nullptr); code != err::kNone) {
            return code;
        }
    }
    Av().avcodec_send_frame(&enc, nullptr);
    return Drain(out, enc.time_base, nullptr);
}

// Writes the whole movie to the path given. Any failure ends it at once and may leave a partial
// file, which WriteMovieFile removes.
std::int32_t Writer::Write(const std::filesystem::path& path)
{
    AVFormatContext* raw = nullptr;
    if (const int r = Av().avformat_alloc_output_context2(&raw, nullptr, "mov", nullptr); r < 0 || raw == nullptr) {
        return Fail(err::kWriteFailed, "no movie writer", r);
    }
    m_out.reset(raw);
    for (std::size_t t = 0; t < m_edit.TrackCount(); ++t) {
        const SourceTrack& track = m_edit.Track(t);
        const bool         video = track.kind == TrackKind::Video && track.width > 0 && track.height > 0 && !track.samples.empty();
        const bool         sound = track.kind == TrackKind::Sound && track.sampleRate > 0 && track.channels > 0 && track.duration > 0;
        // Tracks that fail these tests are left out without an error; it becomes one only when no
        // track remains.
        if (track.playable && (video || sound)) {
            if (const std::int32_t code = AddTrack(t); code != err::kNone) {
                return code;
            }
        }
    }
    if (m_tracks.empty()) {
        return Fail(err::kNoHandler, "the movie has no picture or sound to write");
    }
    // Checked before the file is created. The division drops fractions, so a movie of 14400.9
    // seconds still passes.
    if (m_edit.Duration() / std::max<std::uint32_t>(m_edit.TimeScale(), 1) > kMaxSeconds) {
        return Fail(err::kCorrupt, "the movie is longer than " + std::to_string(kMaxSeconds) + " s");
    }
    const std::string location = "file:" + path.string();
    if (const int r = Av().avio_open(&m_out->pb, location.c_str(), AVIO_FLAG_WRITE); r < 0) {
        return Fail(err::kWriteFailed, "cannot write " + m_path.string(), r);
    }
    AVDictionary*     options = nullptr;
    const std::string scale = std::to_string(m_edit.TimeScale());
    // Both scales are set to the edit's own, so that its times can be stored without rounding.
    Av().av_dict_set(&options, "movie_timescale", scale.c_str(), 0);
    Av().av_dict_set(&options, "video_track_timescale", scale.c_str(), 0);
    const int header = Av().avformat_write_header(m_out.get(), &options);
    Av().av_dict_free(&options);
    if (header < 0) {
        return Fail(err::kWriteFailed, "cannot write " + m_path.string(), header);
    }
    for (OutTrack& out : m_tracks) {
        const std::int32_t code = !out.video ? EncodeSound(out) : out.copy ? CopyVideo(out)
                                                                           : EncodeVideo(out);
        if (code != err::kNone) {
            return code;
        }
    }
    // The trailer completes the index of samples, so it has to follow the last packet of every
    // track.
    if (const int r = Av().av_write_trailer(m_out.get()); r < 0) {
        return Fail(err::kWriteFailed, "cannot write " + m_path.string(), r);
    }
    // Closing flushes buffered data, so a late write error can show up here, where it can still be
    // reported. The handle becomes null, which keeps OutputCloser from closing it again.
    if (const int r = Av().avio_closep(&m_out->pb); r < 0) {
        return Fail(err::kWriteFailed, "cannot write " + m_path.string(), r);
    }
    return err::kNone;
}

}  // namespace

// Returns err::kNone with an empty text, or an error code with the reason in text. A failure
// leaves a file already at the path as it was, and a source that is also the target is not cut
// short while it is being read.
std::int32_t WriteMovieFile(MovieEdit& edit, const std::filesystem::path& path, std::string& text)
{
    text.clear();
    // Tells apart calls within one process, as the process id does between processes. Writing
    // clip.mov could use .clip.mov.writing-4321-0.
    static std::atomic<unsigned> serial{0};
    // Appended piece by piece: one chained expression draws a false
    // overlap warning from the optimiser.
    std::string name = ".";
    name += path.filename().string();
    name += ".writing-";
    name += std::to_string(getpid());
    name += '-';
    name += std::to_string(serial++);
    // In the target's own folder, so the rename stays within one file system and replaces the
    // target in one step.
    const std::filesystem::path temporary = path.parent_path() / name;
    std::int32_t                code = err::kNone;
    {
        // The inner block destroys the writer, and with it closes the output and the sources,
        // before the file is renamed or removed.
        Writer writer(edit, text, path);
        code = writer.Write(temporary);
    }
    std::error_code ec;
    if (code == err::kNone) {
        std::filesystem::rename(temporary, path, ec);
        if (ec) {
            text = "cannot write " + path.string() + ": " + ec.message();
            code = err::kWriteFailed;
        }
    }
    if (code != err::kNone) {
        // The result is ignored so that the first error is the one reported. The file may not
        // exist if writing failed before it was opened, and removing nothing is no error.
        std::filesystem::remove(temporary, ec);
    }
    return code;
}

}  // namespace host::movie
