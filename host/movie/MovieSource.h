#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/Audio.h"
#include "host/movie/MovieBoxes.h"
#include "host/raster/PixelMap.h"

namespace host::movie {

class UrlPolicy;
namespace detail {
struct Opener;
struct TrackReader;
}  // namespace detail

// The duration a stream of unknown length reports.
inline constexpr std::int64_t kUnknownDuration = 0x7FFFFFFF;
// The widest or tallest frame a video track may have: a track's size is
// 16.16 fixed, and a movie's box holds 16-bit coordinates.
inline constexpr std::int32_t kMaxVideoSide = 0x7FFF;

// A side as 16.16 fixed, from a count of pixels, held within
// [0, kMaxVideoSide] pixels.
constexpr std::int32_t FixedSide(std::int64_t pixels)
{
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(pixels, 0, kMaxVideoSide) * 0x10000);
}

// What the area a frame is drawn into holds before: anything, or the frame
// the track last drew there.
enum class AreaHolds { Anything,
                       LastFrame };

enum class TrackKind { Video,
                       Sound,
                       Text,
                       Timecode,
                       Other };

// One stored sample: when it is shown (movie time scale), and its size.
struct SampleEntry {
    std::int64_t time = 0;
    std::int64_t size = 0;
    bool         key = false;
};

// A text sample and the movie time span it covers.
struct TextSample {
    std::int64_t time = 0;
    std::int64_t duration = 0;
    std::string  text;
};

// What the source knows of a track. Kinds that can carry interactive or
// executable content are listed with their handler but never played.
struct SourceTrack {
    TrackBoxes               boxes;  // header values, or defaults where the file has none
    TrackKind                kind = TrackKind::Other;
    bool                     playable = false;  // a decoder exists and the kind is one we play
    std::string              codecName;         // the decoder's short name, or empty
    std::int32_t             width = 0;         // coded picture, pixels (video)
    std::int32_t             height = 0;
    std::int16_t             depth = 24;      // bits per pixel of the sample description (video)
    std::int32_t             sampleRate = 0;  // sound
    std::int32_t             channels = 0;
    std::int64_t             duration = 0;  // movie time scale
    std::vector<SampleEntry> samples;       // presentation order, movie time scale
};

// What the movie sources of this process have asked of the media libraries
// so far: counted so that the work a file causes can be bounded. Main thread
// only, as the sources are.
struct SourceWork {
    std::int64_t demuxersOpened = 0;  // containers opened and their headers read
    std::int64_t streamsProbed = 0;   // streams decoded ahead to learn their parameters
    std::int64_t decodersOpened = 0;  // track decoders opened for playing
};
const SourceWork& WorkDone();

// A movie's tracks read and decoded through the media libraries: the box
// values, every sample's time from the demuxer index, frames at exact times
// converted into pixel maps, sound resampled for a sink, and text samples.
// Opening reads the headers and checks them against the limits before
// anything is decoded. Each track decodes from its own demuxer, opened when
// the track is first played, so that random access to one never disturbs
// another. Main thread only; not copyable. Every call that reads
// answers an error code (0 on success) rather than throwing, and every read
// is bounded in work so that a hostile file or a stalled stream ends.
class MovieSource {
    struct Key {
        explicit Key() = default;
    };

public:
    explicit MovieSource(Key);  // through OpenFile or OpenUrl only
    ~MovieSource();
    MovieSource(const MovieSource&) = delete;
    MovieSource& operator=(const MovieSource&) = delete;

    // Opens a movie file by host path. Null with code set on failure: kNoMovie
    // for a missing file, kCorrupt for one that is not a movie.
    static std::unique_ptr<MovieSource> OpenFile(const std::filesystem::path& path, std::int32_t& code);
    // Opens an address as the policy decides (a mapped file, an injected
    // error, or a stream under the whitelists and the timeout).
    static std::unique_ptr<MovieSource> OpenUrl(std::string_view url, const UrlPolicy& policy, std::int32_t& code);

    const MovieBoxes& Boxes() const { return m_boxes; }
    std::uint32_t     TimeScale() const { return m_boxes.timeScale; }
    // In the time scale; kUnknownDuration for a stream of unknown length.
    std::int64_t Duration() const { return m_duration; }
    bool         IsStream() const { return m_isStream; }

    std::size_t        TrackCount() const { return m_tracks.size(); }
    const SourceTrack& Track(std::size_t index) const { return m_tracks[index]; }  // zero-based, index < TrackCount

    // The time of the sample of a video or text track shown at time: the last
    // sample at or before it; -1 before the first or for a bad index.
    std::int64_t SampleTimeAt(std::size_t track, std::int64_t time) const;

    // Decodes the frame a video track shows at time and converts it into out
    // (already created), scaled to out's size, in out's pixel format.
    // frameTime receives the sample's time. Answers 0 or an error code;
    // out is untouched on failure.
    [[nodiscard]] std::int32_t DrawFrame(std::size_t track, std::int64_t time, raster::PixelMap& out,
                                         std::int64_t* frameTime = nullptr);
    // The same into an area of out (inside out, not empty): the frame is
    // scaled to the area's size and written straight into its rows. With
    // AreaHolds::LastFrame the caller says the area holds the frame this
    // track last drew there, untouched since: then only the pixels changed
    // since that frame are written, where the frame's codec says which.
    [[nodiscard]] std::int32_t DrawFrame(std::size_t track, std::int64_t time, raster::PixelMap& out, const RECT& area,
                                         std::int64_t* frameTime = nullptr, AreaHolds holds = AreaHolds::Anything);

    // Positions a sound track at time for the following reads.
    [[nodiscard]] std::int32_t SeekSound(std::size_t track, std::int64_t time);
    // Appends up to maxFrames frames of the track's sound, resampled to
    // format, to out. frames is how many were appended (0 at the end).
    [[nodiscard]] std::int32_t ReadSound(std::size_t track, const AudioFormat& format, std::size_t maxFrames,
                                         std::vector<std::int16_t>& out, std::size_t& frames);

    // Every sample of a text track as plain text.
    [[nodiscard]] std::int32_t ReadText(std::size_t track, std::vector<TextSample>& samples);

    // Bytes of the samples shown in [start, start + duration): of one track,
    // or of every track.
    std::int64_t TrackDataSize(std::size_t track, std::int64_t start, std::int64_t duration) const;
    std::int64_t DataSize(std::int64_t start, std::int64_t duration) const;

    // The library's wording of the last failure, or empty.
    const std::string& LastErrorText() const { return m_lastError; }

    struct Impl;

private:
    static std::unique_ptr<MovieSource> Open(const detail::Opener& opener, std::int32_t& code);
    // The track's reader, opened at first use; null with code on failure.
    detail::TrackReader* Reader(std::size_t track, std::int32_t& code);
    std::int32_t         Convert(detail::TrackReader& reader, raster::PixelMap& out, const RECT& area, AreaHolds holds);

    MovieBoxes               m_boxes;
    std::int64_t             m_duration = 0;
    bool                     m_isStream = false;
    std::vector<SourceTrack> m_tracks;
    std::string              m_lastError;
    std::unique_ptr<Impl>    m_impl;
};

}  // namespace host::movie
