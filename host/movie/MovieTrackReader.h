#pragma once

// What the movie source's files share: the limits, a track's reader with its
// own demuxer and decoder, and the steps that open, read and seek it. Used
// only inside the movie library.

#include <algorithm>
#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

extern "C" {
#include <libavutil/channel_layout.h>
}

#include "host/movie/FfmpegHandles.h"
#include "host/movie/FrameConvert.h"
#include "host/movie/MovieErrors.h"
#include "host/movie/MovieSource.h"
#include "host/movie/UrlPolicy.h"

namespace host::movie {
namespace detail {

// Packets one call may read before it gives up: far beyond any real seek
// distance, and a bound on the work a hostile file can ask for.
inline constexpr int kMaxPacketsPerCall = 1 << 16;
// The largest picture a video track may have: far beyond any movie the
// program plays, and a bound on what one frame of a hostile file costs.
inline constexpr std::int64_t kMaxVideoPixels = 4096 * 4096;
// The pictures of all a movie's video tracks together: each track played
// holds frames of its own, so many tracks at the largest size would
// multiply that cost.
inline constexpr std::int64_t kMaxMoviePixels = 2 * kMaxVideoPixels;
// Samples a frame may lie ahead of the last decoded one and still be
// reached by decoding on rather than by seeking.
inline constexpr std::ptrdiff_t kDecodeAheadSamples = 16;
// Sound frames one read may append.
inline constexpr std::size_t kMaxSoundFramesPerRead = 1 << 20;
// Sound rates accepted from a file.
inline constexpr int kMinSampleRate = 1000;
inline constexpr int kMaxSampleRate = 768000;
// Longest text sample kept.
inline constexpr std::size_t kMaxTextBytes = 4096;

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

    void Arm(std::uint32_t ms) { until = ms == 0 ? std::chrono::steady_clock::time_point::max() : std::chrono::steady_clock::now() + std::chrono::milliseconds(ms); }
    // Asked by the library at every read: an unarmed deadline answers
    // without reading the clock.
    static int Check(void* self)
    {
        const auto until = static_cast<Deadline*>(self)->until;
        return until != std::chrono::steady_clock::time_point::max() && std::chrono::steady_clock::now() > until ? 1 : 0;
    }
};

// How to open the movie again: every track decodes from its own demuxer.
struct Opener {
    std::string   location;  // a host path or an address
    bool          stream = false;
    UrlScheme     scheme = UrlScheme::Http;
    std::uint32_t timeoutMs = 0;
    // The container format the movie's first demuxer found: the tracks'
    // demuxers open with it instead of guessing again. Null at first.
    const AVInputFormat* format = nullptr;

    ErrorSource Source() const { return stream ? ErrorSource::Address : ErrorSource::File; }
};

// A small local file read through a buffer that holds all of it, so that a
// movie that loops or seeks back reads its file once rather than again and
// again. The demuxer reads and seeks it; it must stay at a fixed address.
struct HeldFile {
    int          file = -1;
    std::int64_t size = 0;
    std::int64_t modified = 0;  // the file's modification time, in nanoseconds
    std::int64_t at = 0;        // where the next read starts
    AVIOContext* io = nullptr;

    HeldFile() = default;
    HeldFile(const HeldFile&) = delete;
    HeldFile& operator=(const HeldFile&) = delete;
    ~HeldFile();
};

// A demuxer with its interrupt deadline and, for a small local file, the
// file it reads, which must stay at fixed addresses. Both are declared
// before the context so that they outlive it: its closing may still ask
// them.
struct Demuxer {
    std::unique_ptr<Deadline> deadline = std::make_unique<Deadline>();
    std::unique_ptr<HeldFile> held;  // none when the library reads the file itself
    FormatPtr                 ctx;
};

// The counts behind WorkDone, kept by the movie layer's services.
SourceWork& Work();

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

// The frame a run-length packet is read against: its size, and the depth
// of its pixels.
struct RunLengthFrame {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t depth = 0;
};

// What the packets since some frame change: spans read from them, and the
// last run-length packet, kept by reference and not read yet, so that the
// changes of a frame made by one packet are read and converted in one pass.
// Main thread only, with its reader.
class KeptChanges {
public:
    KeptChanges() : m_unread(Av().av_packet_alloc()) {}

    FrameChanges&   Spans() { return m_spans; }
    bool            HasUnread() const { return m_unread && m_unread->data != nullptr; }
    const AVPacket& Unread() const { return *m_unread; }  // HasUnread only
    void            MarkAll()
    {
        m_spans.MarkAll();
        Drop();
    }
    void Clear(std::int32_t rows)
    {
        m_spans.Clear(rows);
        Drop();
    }
    // Adds what the packet changes, taking its reference: kept unread when
    // nothing else is here, else read now.
    void Add(AVPacket& packet, const RunLengthFrame& frame);
    // Reads the unread packet into the spans.
    void Read(const RunLengthFrame& frame);
    // Merges other, then clears it for a frame of rows rows.
    void Take(KeptChanges& other, std::int32_t rows, const RunLengthFrame& frame);

private:
    void Drop()
    {
        if (m_unread)
            Av().av_packet_unref(m_unread.get());
    }

    FrameChanges m_spans;
    PacketPtr    m_unread;  // no data when none is kept
};

// One track's own demuxer and decoder, opened at first use; a text track's
// has no decoder.
struct TrackReader {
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
    KeptChanges  sent;
    KeptChanges  afterShown;
    KeptChanges  sinceConverted;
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

    // The frame the run-length packets are read against.
    RunLengthFrame RunLength() const { return {codec ? codec->width : 0, codec ? codec->height : 0, runLengthDepth}; }

    TrackReader() = default;
    TrackReader(const TrackReader&) = delete;
    TrackReader& operator=(const TrackReader&) = delete;
    ~TrackReader() { Av().av_channel_layout_uninit(&inLayout); }
};

// Empties the demuxer's buffer when its held file has changed on disk since
// it was read, so that what it reads after its next seek is the file as it
// is now, as for a demuxer that reads the file itself.
void ReadAgainIfChanged(Demuxer& demuxer);
// Opens the movie's demuxer and reads the container's header; nothing is
// decoded. With wholeEdits, a track's samples are not cut at the end of its
// edit: a text track's last sample, empty and of no duration, starts where
// the edit ends, and marks where the text ends.
int OpenDemuxer(const Opener& opener, Demuxer& demuxer, bool wholeEdits = false);
// Opens a track's reader: a demuxer of its own that reads only the track's
// stream, and for pictures and sound a decoder made from the parameters the
// movie was opened with. Nothing is probed again.
int OpenReader(const Opener& opener, int stream, TrackKind kind, const AVCodecParameters& par, TrackReader& reader);
// Reads the next packet of the reader's stream; AVERROR_EOF at the end.
int NextPacket(TrackReader& reader, std::uint32_t timeoutMs);
// Takes the next decoded frame into reader.frame, feeding the decoder packets
// as it asks: 0, AVERROR_EOF after the last frame, or an error.
int          DecodeNext(TrackReader& reader, std::uint32_t timeoutMs);
void         SeekReader(TrackReader& reader, std::int64_t streamTs);
std::int64_t FrameTs(const AVFrame& frame);

// The movie's time scale as a time base; scales beyond the library's range
// are held at its largest.
inline AVRational MovieBase(std::uint32_t scale)
{
    return AVRational{1, static_cast<int>(std::min<std::uint32_t>(scale, std::numeric_limits<int>::max()))};
}

inline std::int64_t ToMovie(std::int64_t ts, AVRational base, std::uint32_t scale) { return Av().av_rescale_q(ts, base, MovieBase(scale)); }

}  // namespace detail

struct MovieSource::Impl {
    detail::Opener                                    opener;
    std::vector<int>                                  streamOf;  // per track, -1 without a stream
    std::vector<detail::ParamsPtr>                    params;    // per track, what the opening learnt of its stream
    std::vector<std::unique_ptr<detail::TrackReader>> readers;
    std::vector<AVRational>                           timeBases;  // per track
};

}  // namespace host::movie
