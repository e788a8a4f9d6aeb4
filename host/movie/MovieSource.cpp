#include "host/movie/MovieSource.h"

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <limits>
#include <mutex>

#include <fcntl.h>
#include <netdb.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
}

#include "host/Host.h"
#include "host/movie/AvLibrary.h"
#include "host/movie/MovieErrors.h"
#include "host/movie/MovieTrackReader.h"
#include "host/movie/UrlPolicy.h"

namespace host::movie {

const SourceWork& WorkDone() { return detail::Work(); }

namespace detail {

HeldFile::~HeldFile()
{
    if (io != nullptr) {
        Av().av_freep(&io->buffer);  // the library may have replaced the one it was given
        Av().avio_context_free(&io);
    }
    if (file >= 0) {
        ::close(file);
    }
}

namespace {

// The largest local file a demuxer holds whole.
constexpr std::int64_t kHeldFileBytes = 1 << 20;
// The most read at once, as the library's own file reader does: the buffer
// fills as the movie is read, so that opening a movie reads no more of it
// than before. The buffer has this much room past the file's end, which
// keeps the library appending to it rather than starting it over.
constexpr int kHeldReadBytes = 32 * 1024;

int ReadHeld(void* opaque, std::uint8_t* buffer, int size)
{
    auto&   held = *static_cast<HeldFile*>(opaque);
    ssize_t got = 0;
    do {  // a signal that interrupts the read is not an error of the file
        got = ::pread(held.file, buffer, static_cast<std::size_t>(std::clamp(size, 0, kHeldReadBytes)), held.at);
    } while (got < 0 && errno == EINTR);
    if (got > 0) {
        held.at += got;
        return static_cast<int>(got);
    }
    // At the end the library keeps what its buffer holds, so that a seek back
    // reads nothing again.
    return got == 0 ? AVERROR_EOF : AVERROR(EIO);
}

std::int64_t SeekHeld(void* opaque, std::int64_t offset, int whence)
{
    auto& held = *static_cast<HeldFile*>(opaque);
    if ((whence & AVSEEK_SIZE) != 0) {
        return held.size;
    }
    switch (whence & ~AVSEEK_FORCE) {
    case SEEK_SET: break;
    case SEEK_CUR: offset += held.at; break;
    case SEEK_END: offset += held.size; break;
    default: return AVERROR(EINVAL);
    }
    if (offset < 0) {
        return AVERROR(EINVAL);
    }
    held.at = offset;
    return offset;
}

// The size and modification time of the held file on disk; false when
// they cannot be read.
bool StatHeld(const HeldFile& held, std::int64_t& size, std::int64_t& modified)
{
    struct stat info {};
    if (::fstat(held.file, &info) != 0) {
        return false;
    }
    size = static_cast<std::int64_t>(info.st_size);
    modified = static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
    return true;
}

// The local file at path when it is small enough to hold, with a buffer
// that has room for all of it for the library to read it through; null
// otherwise, and the library opens the file itself.
std::unique_ptr<HeldFile> HoldFile(const std::string& path)
{
    auto held = std::make_unique<HeldFile>();
    held->file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (held->file < 0 || !StatHeld(*held, held->size, held->modified) || held->size <= 0 ||
        held->size > kHeldFileBytes) {
        return nullptr;
    }
    const int buffered = static_cast<int>(held->size) + kHeldReadBytes;
    auto*     buffer = static_cast<unsigned char*>(Av().av_malloc(static_cast<std::size_t>(buffered)));
    if (buffer == nullptr) {
        return nullptr;
    }
    held->io = Av().avio_alloc_context(buffer, buffered, 0, held.get(), &ReadHeld, nullptr, &SeekHeld);
    if (held->io == nullptr) {
        Av().av_free(buffer);
        return nullptr;
    }
    return held;
}

}  // namespace

void ReadAgainIfChanged(Demuxer& demuxer)
{
    HeldFile* held = demuxer.held.get();
    if (held == nullptr || demuxer.ctx == nullptr) {
        return;
    }
    std::int64_t size = 0;
    std::int64_t modified = 0;
    if (StatHeld(*held, size, modified) && size == held->size && modified == held->modified) {
        return;
    }
    // Emptied, the buffer is filled again by the demuxer's next seek from
    // the file as it is now.
    held->size = size;
    held->modified = modified;
    Av().avio_flush(held->io);
}

int OpenDemuxer(const Opener& opener, Demuxer& demuxer, bool wholeEdits)
{
    AVDictionary* raw = nullptr;
    Av().av_dict_set(&raw, "protocol_whitelist", opener.stream ? ProtocolWhitelist(opener.scheme) : "file", 0);
    Av().av_dict_set(&raw, "format_whitelist", FormatWhitelist(), 0);
    if (wholeEdits) {
        Av().av_dict_set(&raw, "advanced_editlist", "0", 0);
    }
    if (opener.stream) {
        const std::string us = std::to_string(static_cast<std::uint64_t>(opener.timeoutMs) * 1000);
        Av().av_dict_set(&raw, "rw_timeout", us.c_str(), 0);
        Av().av_dict_set(&raw, "timeout", us.c_str(), 0);
    }
    std::unique_ptr<AVDictionary, DictCloser> options(raw);
    AVFormatContext*                          ctx = Av().avformat_alloc_context();
    if (ctx == nullptr) {
        return AVERROR(ENOMEM);
    }
    ctx->interrupt_callback.callback = &Deadline::Check;
    ctx->interrupt_callback.opaque = demuxer.deadline.get();
    demuxer.deadline->Arm(opener.stream ? opener.timeoutMs : 0);
    constexpr std::string_view kFile = "file:";
    if (!opener.stream && opener.location.starts_with(kFile)) {
        demuxer.held = HoldFile(opener.location.substr(kFile.size()));
        if (demuxer.held) {
            ctx->pb = demuxer.held->io;
        }
    }
    raw = options.release();
    int result = Av().avformat_open_input(&ctx, opener.location.c_str(), opener.format, &raw);
    options.reset(raw);
    if (result < 0) {
        return result;  // the library freed the context
    }
    demuxer.ctx.reset(ctx);
    ++detail::Work().demuxersOpened;
    return 0;
}

}  // namespace detail

namespace {

using detail::Demuxer;
using detail::kMaxMoviePixels;
using detail::kMaxVideoPixels;
using detail::Opener;
using detail::ToMovie;

// Loads the media libraries with the first movie opened; when they cannot
// be loaded, tells why once.
bool MediaLibrariesLoaded()
{
    static const bool loaded = [] {
        if (LoadAv() != nullptr)
            return true;
        LogProblem("movies cannot be played: " + AvLoadError());
        return false;
    }();
    return loaded;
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
        Av().av_dict_set(&streamOptions, "max_pixels", pixels.c_str(), 0);
    }
    detail::Work().streamsProbed += ctx->nb_streams;
    demuxer.deadline->Arm(opener.stream ? opener.timeoutMs : 0);
    const int result = Av().avformat_find_stream_info(ctx, options.empty() ? nullptr : options.data());
    for (AVDictionary*& streamOptions : options) {
        Av().av_dict_free(&streamOptions);  // what the library left of them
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

// Reads the header values the demuxer does not give from a movie file,
// through the demuxer's own byte stream. False with error on failure.
bool ReadBoxesThrough(const Opener& opener, Demuxer& demuxer, MovieBoxes& boxes, std::string& error)
{
    AVIOContext*    io = demuxer.ctx->pb;
    const BoxReadAt readAt = [&](std::uint64_t pos, void* buffer, std::size_t count, std::size_t& got) {
        got = 0;
        demuxer.deadline->Arm(opener.timeoutMs);
        if (pos > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) ||
            Av().avio_seek(io, static_cast<std::int64_t>(pos), SEEK_SET) < 0) {
            return true;  // past the end reads as nothing
        }
        while (got < count) {
            const int n = Av().avio_read(io, static_cast<unsigned char*>(buffer) + got, static_cast<int>(std::min<std::size_t>(count - got, 1 << 20)));
            if (n <= 0) {
                break;
            }
            got += static_cast<std::size_t>(n);
        }
        return true;
    };
    const std::int64_t size = io == nullptr ? -1 : Av().avio_size(io);
    return io != nullptr && ReadMovieBoxes(readAt, size < 0 ? kUnknownFileSize : static_cast<std::uint64_t>(size), boxes, error);
}

// The movie's duration in its time scale: a movie file's header says it;
// other containers and streams give theirs, if any.
std::int64_t MovieDuration(const AVFormatContext& ctx, const MovieBoxes& boxes, bool isMovie, bool stream)
{
    std::int64_t duration = 0;
    if (isMovie && !stream) {
        duration = static_cast<std::int64_t>(std::min<std::uint64_t>(boxes.duration, kUnknownDuration));
    } else if (ctx.duration == AV_NOPTS_VALUE || ctx.duration <= 0) {
        duration = stream ? kUnknownDuration : 0;
    } else {
        duration = std::min<std::int64_t>(ToMovie(ctx.duration, AV_TIME_BASE_Q, boxes.timeScale), kUnknownDuration);
    }
    if (isMovie && stream && boxes.duration > 0) {
        duration = static_cast<std::int64_t>(std::min<std::uint64_t>(boxes.duration, kUnknownDuration));
    }
    return duration;
}

// The tracks: the movie's own list matched to streams by track id, or the
// streams themselves for other containers. streams receives each track's
// stream, -1 for none.
std::vector<SourceTrack> ListTracks(const AVFormatContext& ctx, const MovieBoxes& movie, bool isMovie, std::vector<int>& streams)
{
    std::vector<SourceTrack> tracks;
    streams.clear();
    if (isMovie) {
        for (const TrackBoxes& boxes : movie.tracks) {
            int found = -1;
            for (unsigned i = 0; i < ctx.nb_streams; ++i) {
                if (ctx.streams[i]->id >= 0 && static_cast<std::uint32_t>(ctx.streams[i]->id) == boxes.trackId) {
                    found = static_cast<int>(i);
                    break;
                }
            }
            SourceTrack track;
            track.boxes = boxes;
            track.kind = KindOfHandler(boxes.handlerSubtype);
            tracks.push_back(track);
            streams.push_back(found);
        }
    } else {
        for (unsigned i = 0; i < ctx.nb_streams && i < kMaxTracks; ++i) {
            SourceTrack track;
            track.boxes.trackId = i + 1;
            track.boxes.volume = 0x100;
            track.kind = KindOfStream(*ctx.streams[i]);
            tracks.push_back(track);
            streams.push_back(static_cast<int>(i));
        }
    }
    return tracks;
}

// Fills in what the track's stream says of its pictures or sound, and
// whether it is played. Answers 0, or an error code with error set.
std::int32_t DescribeTrack(const AVStream& stream, std::size_t index, bool isMovie, SourceTrack& track, std::string& error)
{
    const AVCodecParameters& par = *stream.codecpar;
    const AVCodec*           decoder = Av().avcodec_find_decoder(par.codec_id);
    track.codecName = decoder != nullptr ? decoder->name : "";
    if (track.kind == TrackKind::Video) {
        if (!FrameFits(par.width, par.height)) {  // a size the probe found
            error = "video track " + std::to_string(index + 1) + ": frame " + std::to_string(par.width) + "x" + std::to_string(par.height) +
                    " larger than the limit";
            return err::kCorrupt;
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
            error = "no decoder for track " + std::to_string(index + 1);
            return err::kNoHandler;
        }
        track.playable = track.kind != TrackKind::Video || (par.width > 0 && par.height > 0);
    } else if (track.kind == TrackKind::Text) {
        track.playable = par.codec_id == AV_CODEC_ID_MOV_TEXT;
    }
    return err::kNone;
}

// The track's sample times and sizes from the demuxer's index, and its
// duration.
void IndexSamples(const AVStream& stream, std::uint32_t scale, SourceTrack& track)
{
    const int entries = Av().avformat_index_get_entries_count(&stream);
    track.samples.reserve(static_cast<std::size_t>(std::max(entries, 0)));
    for (int i = 0; i < entries; ++i) {
        const AVIndexEntry* entry = Av().avformat_index_get_entry(const_cast<AVStream*>(&stream), i);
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
    Opener opener;
    opener.location = std::string(url);
    opener.stream = true;
    opener.scheme = decision.scheme;
    opener.timeoutMs = policy.TimeoutMs();
    return Open(opener, code);
}
std::unique_ptr<MovieSource> MovieSource::Open(const Opener& opener, std::int32_t& code)
{
    if (!MediaLibrariesLoaded()) {
        code = err::kNoHandler;  // as for a movie without a decoder
        return nullptr;
    }
    if (opener.stream) {
        static std::once_flag network;
        std::call_once(network, [] { Av().avformat_network_init(); });
    }
    auto source = std::make_unique<MovieSource>(Key{});
    source->m_impl->opener = opener;
    source->m_isStream = opener.stream;
    Demuxer   demuxer;
    const int opened = detail::OpenDemuxer(opener, demuxer);
    if (opened < 0) {
        code = MapAvError(opened, ErrorPhase::Connect, opener.Source());
        return nullptr;
    }
    const AVFormatContext& ctx = *demuxer.ctx;
    const bool             isMovie = std::string_view(ctx.iformat->name).starts_with("mov");
    source->m_impl->opener.format = ctx.iformat;
    // Limits first, from the header alone: a hostile file's cost is in what
    // would be decoded or opened for it.
    if (std::string broken = CheckHeader(ctx); !broken.empty()) {
        source->m_lastError = std::move(broken);
        code = err::kCorrupt;
        return nullptr;
    }
    if (isMovie && !ReadBoxesThrough(opener, demuxer, source->m_boxes, source->m_lastError)) {
        code = err::kCorrupt;
        return nullptr;
    }
    if (!isMovie) {
        if (const int probed = ProbeStreams(opener, demuxer); probed < 0) {
            code = MapAvError(probed, ErrorPhase::Connect, opener.Source());
            return nullptr;
        }
    }
    source->m_duration = MovieDuration(ctx, source->m_boxes, isMovie, opener.stream);
    std::vector<int> streams;
    source->m_tracks = ListTracks(ctx, source->m_boxes, isMovie, streams);
    Impl& impl = *source->m_impl;
    impl.streamOf = streams;
    impl.params.resize(streams.size());
    impl.readers.resize(streams.size());
    impl.timeBases.assign(streams.size(), AVRational{1, 1});
    for (std::size_t t = 0; t < source->m_tracks.size(); ++t) {
        if (streams[t] < 0) {
            continue;
        }
        const AVStream& stream = *ctx.streams[streams[t]];
        impl.timeBases[t] = stream.time_base;
        impl.params[t].reset(Av().avcodec_parameters_alloc());
        if (!impl.params[t] || Av().avcodec_parameters_copy(impl.params[t].get(), stream.codecpar) < 0) {
            code = MapAvError(AVERROR(ENOMEM), ErrorPhase::Connect, opener.Source());
            return nullptr;
        }
        if ((code = DescribeTrack(stream, t, isMovie, source->m_tracks[t], source->m_lastError)) != err::kNone) {
            return nullptr;
        }
        IndexSamples(stream, source->m_boxes.timeScale, source->m_tracks[t]);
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
