#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "host/Audio.h"
#include "host/movie/MovieSource.h"
#include "host/raster/PixelMap.h"

namespace host::movie {

namespace err {
inline constexpr std::int32_t kOutOfRange = -2014;   // a time range outside its movie
inline constexpr std::int32_t kNotEditable = -2016;  // a streamed movie, which has no file to cut from
}  // namespace err

// One piece of an edited movie: a time range of a source file's movie,
// placed at a time of the edited movie.
struct EditSegment {
    std::size_t  source = 0;          // index among the edit's sources
    std::int64_t start = 0;           // in the edited movie, its time scale
    std::int64_t duration = 0;        // in the edited movie's time scale
    std::int64_t sourceStart = 0;     // in the source's own time scale
    std::int64_t sourceDuration = 0;  // in the source's own time scale
};

// What a movie plays: a list of segments of one or more movie files, each
// read through its own file's MovieSource, answering the same questions as
// a MovieSource in the edited movie's times. The first source is the
// movie's own: its tracks are the movie's tracks. Another source's track
// plays in the movie's track of the same kind and the same rank among that
// kind (its second video track in the movie's second), and a segment whose
// source has no such track shows and sounds nothing there. Until it is
// edited, an edit reads exactly as its one source does. Main thread only;
// not copyable. Failing calls answer an error code and change nothing.
class MovieEdit {
    struct Empty {
        explicit Empty() = default;
    };

public:
    // file: the host path the source was opened from; empty for a stream,
    // which plays but cannot be edited.
    MovieEdit(std::unique_ptr<MovieSource> source, std::filesystem::path file);
    // An edit of no segments over the source's tracks; through Extract only.
    MovieEdit(Empty, std::unique_ptr<MovieSource> source, std::filesystem::path file);
    ~MovieEdit();
    MovieEdit(const MovieEdit&) = delete;
    MovieEdit& operator=(const MovieEdit&) = delete;

    // The reading interface of MovieSource.
    const MovieBoxes&          Boxes() const { return Primary().Boxes(); }
    std::uint32_t              TimeScale() const { return Primary().TimeScale(); }
    std::int64_t               Duration() const { return m_edited ? m_duration : Primary().Duration(); }
    bool                       IsStream() const { return Primary().IsStream(); }
    std::size_t                TrackCount() const { return Primary().TrackCount(); }
    const SourceTrack&         Track(std::size_t index) const { return m_edited ? m_tracks[index] : Primary().Track(index); }
    std::int64_t               SampleTimeAt(std::size_t track, std::int64_t time) const;
    [[nodiscard]] std::int32_t DrawFrame(std::size_t track, std::int64_t time, raster::PixelMap& out,
                                         std::int64_t* frameTime = nullptr);
    // holds as the source takes it; an edited movie draws its frames whole.
    [[nodiscard]] std::int32_t DrawFrame(std::size_t track, std::int64_t time, raster::PixelMap& out, const RECT& area,
                                         std::int64_t* frameTime = nullptr, AreaHolds holds = AreaHolds::Anything);
    [[nodiscard]] std::int32_t SeekSound(std::size_t track, std::int64_t time);
    [[nodiscard]] std::int32_t ReadSound(std::size_t track, const AudioFormat& format, std::size_t maxFrames,
                                         std::vector<std::int16_t>& out, std::size_t& frames);
    [[nodiscard]] std::int32_t ReadText(std::size_t track, std::vector<TextSample>& samples);
    std::int64_t               TrackDataSize(std::size_t track, std::int64_t start, std::int64_t duration) const;
    std::int64_t               DataSize(std::int64_t start, std::int64_t duration) const;
    const std::string&         LastErrorText() const { return m_lastError.empty() ? Primary().LastErrorText() : m_lastError; }

    // Editing. A movie of a file can be edited; a stream cannot.
    bool IsEditable() const { return !m_files.front().empty(); }
    // A new edit of [start, start + duration) of this one, starting at 0,
    // with the same tracks; its files are opened anew so that it reads
    // through readers of its own. Null with code on failure.
    std::unique_ptr<MovieEdit> Extract(std::int64_t start, std::int64_t duration, std::int32_t& code) const;
    // Takes [start, start + duration) out; the rest closes up.
    [[nodiscard]] std::int32_t Remove(std::int64_t start, std::int64_t duration);
    // Puts [from, from + duration) of other (times in other's scale) in at
    // time at (this scale), moving what follows on. Other may be this edit.
    [[nodiscard]] std::int32_t Insert(const MovieEdit& other, std::int64_t from, std::int64_t duration, std::int64_t at);

    // What the writer reads.
    const std::vector<EditSegment>& Segments() const { return m_segments; }
    std::size_t                     SourceCount() const { return m_sources.size(); }
    MovieSource&                    Source(std::size_t index) { return *m_sources[index]; }
    const std::filesystem::path&    SourceFile(std::size_t index) const { return m_files[index]; }
    // The track of a source that plays in the movie's track; -1 for none.
    std::int32_t SourceTrackOf(std::size_t source, std::size_t track) const;

private:
    // Where a movie time is read: the segment that holds it (the last one
    // past the end) and the time in its source.
    struct Place {
        const EditSegment* segment = nullptr;
        std::int32_t       track = -1;  // in the source; -1 for none
        std::int64_t       time = 0;    // in the source's time scale
    };
    // Where a track's sound reading stands.
    struct SoundCursor {
        std::size_t  segment = 0;
        std::int64_t from = 0;  // movie time the segment is read from
        std::int64_t read = 0;  // frames read in the segment since then
        bool         seeked = false;
    };

    const MovieSource& Primary() const { return *m_sources.front(); }
    void               MapTracks(std::size_t source);
    void               Rebuild();
    Place              Locate(std::size_t track, std::int64_t time) const;
    // The segments covering [from, to) of this edit, cut to it, times as here.
    std::vector<EditSegment> Slice(std::int64_t from, std::int64_t to) const;
    // Movie time of a source time inside a segment, and back.
    std::int64_t ToMovie(const EditSegment& segment, std::int64_t sourceTime) const;
    std::int64_t ToSource(const EditSegment& segment, std::int64_t movieTime) const;

    std::vector<std::unique_ptr<MovieSource>> m_sources;
    std::vector<std::filesystem::path>        m_files;      // per source; empty for a stream
    std::vector<std::vector<std::int32_t>>    m_trackMaps;  // per source, per movie track
    std::vector<EditSegment>                  m_segments;
    bool                                      m_edited = false;
    std::int64_t                              m_duration = 0;
    std::vector<SourceTrack>                  m_tracks;  // the tracks as edited
    std::vector<SoundCursor>                  m_sound;   // per track
    std::string                               m_lastError;
};

}  // namespace host::movie
