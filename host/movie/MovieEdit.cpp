/*
 * Presents a list of time ranges cut from one or more movie files as a single movie, turning each
 * question about a movie time into one for the source behind it. Until the first edit, calls go
 * straight to the first source. After that Locate picks the segment, source track and source time,
 * and answers come back through ToMovie. Remove and Insert assemble a new segment list with Slice,
 * swap it in and call Rebuild, which derives the duration and track tables and resets the sound
 * cursors. SeekSound places a track's cursor, which ReadSound then moves through the segments.
 */
#include "host/movie/MovieEdit.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "host/movie/MovieErrors.h"

namespace host::movie {
namespace {

// Segments one edit may hold: far beyond any real editing, and a bound on
// the work a long chain of edits can ask of every read.
constexpr std::size_t kMaxSegments = 4096;

// a * b / c rounded to nearest, in 128 bits so that no product overflows.
std::int64_t Rescale(std::int64_t a, std::int64_t b, std::int64_t c)
{
    // A time scale of 0 as divisor gives 0 here instead of a division by zero.
    if (c <= 0) {
        return 0;
    }
    const __int128 num = static_cast<__int128>(a) * b;
    const __int128 half = c / 2;
    // Integer division truncates toward zero, so the half is added to the magnitude and the sign
    // put back: 5 * 1 / 2 gives 3 and -5 * 1 / 2 gives -3.
    const __int128 q = num >= 0 ? (num + half) / c : -((-num + half) / c);
    // The quotient may still exceed 64 bits; it then stops at the nearest limit instead of
    // wrapping.
    return static_cast<std::int64_t>(std::clamp<__int128>(q, std::numeric_limits<std::int64_t>::min(),
                                                          std::numeric_limits<std::int64_t>::max()));
}

// The rank of a track among the tracks of its kind; the kinds that carry a
// picture, sound or text are matched between movies, the others never.
std::int32_t RankOf(const MovieSource& source, std::size_t track)
{
    const TrackKind kind = source.Track(track).kind;
    if (kind != TrackKind::Video && kind != TrackKind::Sound && kind != TrackKind::Text) {
        return -1;
    }
    std::int32_t rank = 0;
    // Only earlier tracks of the same kind count: for video, sound, video the ranks are 0, 0, 1.
    for (std::size_t i = 0; i < track; ++i) {
        rank += source.Track(i).kind == kind ? 1 : 0;
    }
    return rank;
}

}  // namespace

// The delegated constructor has already moved the source into m_sources, so Primary() works here;
// source must not be null. The one segment spans the whole movie in equal scales and is what the
// first edit cuts up, while m_edited stays false.
MovieEdit::MovieEdit(std::unique_ptr<MovieSource> source, std::filesystem::path file)
    : MovieEdit(Empty{}, std::move(source), std::move(file))
{
    const MovieSource& primary = Primary();
    m_segments.push_back(EditSegment{0, 0, primary.Duration(), 0, primary.Duration()});
    m_duration = primary.Duration();
}

MovieEdit::MovieEdit(Empty, std::unique_ptr<MovieSource> source, std::filesystem::path file)
{
    // m_sources and m_files grow together, so one index serves both. This comes before MapTracks,
    // which reads the tracks through m_sources.
    m_sources.push_back(std::move(source));
    m_files.push_back(std::move(file));
    MapTracks(0);
    m_sound.resize(TrackCount());
}

MovieEdit::~MovieEdit() = default;

void MovieEdit::MapTracks(std::size_t source)
{
    const MovieSource&        from = *m_sources[source];
    std::vector<std::int32_t> map(TrackCount(), -1);
    for (std::size_t t = 0; t < TrackCount(); ++t) {
        // Rank -1 skips the search and leaves the map at -1. This holds for the first source too:
        // its video, sound and text tracks map to themselves, its other kinds to nothing.
        const std::int32_t rank = RankOf(Primary(), t);
        for (std::size_t s = 0; rank >= 0 && s < from.TrackCount(); ++s) {
            if (from.Track(s).kind == Primary().Track(t).kind && RankOf(from, s) == rank) {
                map[t] = static_cast<std::int32_t>(s);
                break;
            }
        }
    }
    if (m_trackMaps.size() <= source) {
        m_trackMaps.resize(source + 1);
    }
    m_trackMaps[source] = std::move(map);
}

// Indexes out of range also answer -1, so callers need to test only the sign.
std::int32_t MovieEdit::SourceTrackOf(std::size_t source, std::size_t track) const
{
    return source < m_trackMaps.size() && track < m_trackMaps[source].size() ? m_trackMaps[source][track] : -1;
}

// Rescales the distance from the segment's source start. With movie scale 600, source scale 30000,
// start 1200 and sourceStart 3000, source time 33000 becomes 1200 + 600 = 1800. Nothing is
// clamped, so a time outside the segment maps outside it.
std::int64_t MovieEdit::ToMovie(const EditSegment& segment, std::int64_t sourceTime) const
{
    return segment.start + Rescale(sourceTime - segment.sourceStart, TimeScale(), m_sources[segment.source]->TimeScale());
}

// The inverse of ToMovie up to rounding: in the example there, 1800 gives 33000 again, but 1801
// covers 50 source units, so finer source times do not survive the round trip.
std::int64_t MovieEdit::ToSource(const EditSegment& segment, std::int64_t movieTime) const
{
    return segment.sourceStart + Rescale(movieTime - segment.start, m_sources[segment.source]->TimeScale(), TimeScale());
}

MovieEdit::Place MovieEdit::Locate(std::size_t track, std::int64_t time) const
{
    Place place;
    if (m_segments.empty() || time < 0) {
        return place;
    }
    // Needs the segments in ascending order of start. The first one starting after time is found
    // and its predecessor taken: with starts 0, 600 and 900, time 600 yields the second, and time
    // 5000 the last.
    const auto         after = std::upper_bound(m_segments.begin(), m_segments.end(), time,
                                                [](std::int64_t t, const EditSegment& s) { return t < s.start; });
    const EditSegment& segment = after == m_segments.begin() ? m_segments.front() : *std::prev(after);
    place.segment = &segment;
    place.track = SourceTrackOf(segment.source, track);
    place.time = ToSource(segment, time);
    // Past the segment's end its source goes on with what was cut away;
    // the last frame of the segment stays instead, unless the segment runs
    // to its source's own end.
    const std::int64_t end = segment.sourceStart + segment.sourceDuration;
    if (place.time >= end && end < m_sources[segment.source]->Duration()) {
        // end - 1 is the last source unit inside the range: a range of 50 from 100 gives 149. The
        // max keeps the result from falling before the segment's start.
        place.time = std::max(segment.sourceStart, end - 1);
    }
    place.time = std::max(place.time, segment.sourceStart);
    return place;
}

std::int64_t MovieEdit::SampleTimeAt(std::size_t track, std::int64_t time) const
{
    if (!m_edited) {
        return Primary().SampleTimeAt(track, time);
    }
    const Place place = Locate(track, time);
    if (place.segment == nullptr || place.track < 0) {
        return -1;
    }
    const std::int64_t at = m_sources[place.segment->source]->SampleTimeAt(static_cast<std::size_t>(place.track), place.time);
    // The sample showing may have begun before the cut. It is then reported at the segment's
    // start, since its own time would map into the segment before.
    return at < 0 ? -1 : ToMovie(*place.segment, std::max(at, place.segment->sourceStart));
}

std::int32_t MovieEdit::DrawFrame(std::size_t track, std::int64_t time, raster::PixelMap& out, std::int64_t* frameTime)
{
    return DrawFrame(track, time, out, out.Bounds(), frameTime);
}

std::int32_t MovieEdit::DrawFrame(std::size_t track, std::int64_t time, raster::PixelMap& out, const RECT& area, std::int64_t* frameTime,
                                  AreaHolds holds)
{
    if (!m_edited) {
        return m_sources.front()->DrawFrame(track, time, out, area, frameTime, holds);
    }
    // Set ahead of every return below, so that -1 stands for a failure as well as for nothing
    // shown.
    if (frameTime != nullptr) {
        *frameTime = -1;
    }
    if (track >= TrackCount() || Track(track).kind != TrackKind::Video || out.IsEmpty()) {
        return err::kNoHandler;
    }
    const Place place = Locate(track, time);
    // A gap in the picture counts as success and leaves out untouched.
    if (place.segment == nullptr || place.track < 0) {
        return err::kNone;  // nothing shown here
    }
    MovieSource&       source = *m_sources[place.segment->source];
    std::int64_t       shown = -1;
    const std::int32_t code = source.DrawFrame(static_cast<std::size_t>(place.track), place.time, out, area, &shown);
    if (code != err::kNone) {
        // LastErrorText falls back to the first source only, so the text of whichever source
        // failed is copied here.
        m_lastError = source.LastErrorText();
        return code;
    }
    // The source answers in its own scale, hence the separate variable; a frame begun before the
    // cut is reported at the segment's start, as in SampleTimeAt.
    if (frameTime != nullptr && shown >= 0) {
        *frameTime = ToMovie(*place.segment, std::max(shown, place.segment->sourceStart));
    }
    return err::kNone;
}

std::int32_t MovieEdit::SeekSound(std::size_t track, std::int64_t time)
{
    if (!m_edited) {
        return m_sources.front()->SeekSound(track, time);
    }
    if (track >= TrackCount() || Track(track).kind != TrackKind::Sound) {
        return err::kNoHandler;
    }
    // Locate finds no segment for a negative time, so sound sought before the start begins at 0.
    const Place place = Locate(track, std::max<std::int64_t>(time, 0));
    SoundCursor cursor;
    if (place.segment != nullptr) {
        // An index is kept rather than the pointer, which would not outlive a change of
        // m_segments. The source itself is not sought yet; ReadSound does that on its first read.
        cursor.segment = static_cast<std::size_t>(place.segment - m_segments.data());
        // A time past the end becomes the segment's end, where a segment of fixed length has no
        // sound left to give.
        cursor.from = std::clamp<std::int64_t>(time, place.segment->start, place.segment->start + place.segment->duration);
    } else {
        // With no segments the cursor stands past the list, and ReadSound gives no frames.
        cursor.segment = m_segments.size();
    }
    m_sound[track] = cursor;
    return err::kNone;
}

// Each segment gives exactly its length of sound: what its source lacks is
// silence, so that the sound of later segments keeps time with their
// pictures. A last segment that runs to its source's end reads on to the
// end of the sound, as an unedited movie does.
std::int32_t MovieEdit::ReadSound(std::size_t track, const AudioFormat& format, std::size_t maxFrames,
                                  std::vector<std::int16_t>& out, std::size_t& frames)
{
    if (!m_edited) {
        return m_sources.front()->ReadSound(track, format, maxFrames, out, frames);
    }
    frames = 0;
    if (track >= TrackCount() || Track(track).kind != TrackKind::Sound || format.channels < 1 || format.channels > 8 ||
        format.sampleRate < 1) {
        return err::kNoHandler;
    }
    SoundCursor&      cursor = m_sound[track];
    const std::size_t channels = static_cast<std::size_t>(format.channels);
    while (frames < maxFrames && cursor.segment < m_segments.size()) {
        const EditSegment& segment = m_segments[cursor.segment];
        const bool         last = cursor.segment + 1 == m_segments.size();
        const bool         open = last && segment.sourceStart + segment.sourceDuration >= m_sources[segment.source]->Duration();
        const std::int32_t from = SourceTrackOf(segment.source, track);
        // The segment's whole length in output frames, from which those already read are
        // subtracted, so rounding does not build up over calls. From 600 to 900 at scale 600 and
        // 44100 Hz it is 22050 frames; after 20000 read, 2050 are left. The sample rate must
        // therefore stay the same while a segment is being read.
        const std::int64_t length =
            Rescale(segment.start + segment.duration - cursor.from, format.sampleRate, TimeScale());
        const std::int64_t left = open ? std::numeric_limits<std::int64_t>::max() : std::max<std::int64_t>(length - cursor.read, 0);
        // The minimum is taken in 64 bits, so the unlimited length of an open segment is cut to
        // the room left before the cast.
        const std::size_t  want = static_cast<std::size_t>(std::min<std::int64_t>(left, static_cast<std::int64_t>(maxFrames - frames)));
        std::size_t        got = 0;
        if (want > 0 && from >= 0) {
            MovieSource& source = *m_sources[segment.source];
            // Sought once on entering a segment, because the segment before may have left the same
            // source elsewhere. If seeking fails the flag stays false and the next call tries
            // again.
            if (!cursor.seeked) {
                if (const std::int32_t code = source.SeekSound(static_cast<std::size_t>(from), ToSource(segment, cursor.from));
                    code != err::kNone) {
                    m_lastError = source.LastErrorText();
                    return code;
                }
                cursor.seeked = true;
            }
            if (const std::int32_t code = source.ReadSound(static_cast<std::size_t>(from), format, want, out, got);
                code != err::kNone) {
                m_lastError = source.LastErrorText();
                return code;
            }
        }
        // A short read goes round the loop again and only an empty one is filled up. A segment
        // with no matching track arrives here too and is silent throughout. An open segment is not
        // padded: for it, no frames means the end of the sound.
        if (got == 0 && want > 0 && !open) {
            got = want;  // the source has no more: silence to the segment's end
            out.insert(out.end(), got * channels, 0);
        }
        cursor.read += static_cast<std::int64_t>(got);
        frames += got;
        // Zero frames means that the segment is used up or, if open, that its source has ended.
        // After the last one the cursor stays put, so further calls succeed with 0 frames.
        if (got == 0) {
            if (last) {
                break;
            }
            ++cursor.segment;
            // Only the segment that was sought can start in its middle; those after it are read
            // from their start, with the count and the seek begun afresh.
            cursor.from = cursor.segment < m_segments.size() ? m_segments[cursor.segment].start : 0;
            cursor.read = 0;
            cursor.seeked = false;
        }
    }
    return err::kNone;
}

std::int32_t MovieEdit::ReadText(std::size_t track, std::vector<TextSample>& samples)
{
    if (!m_edited) {
        return m_sources.front()->ReadText(track, samples);
    }
    samples.clear();
    if (track >= TrackCount() || Track(track).kind != TrackKind::Text) {
        return err::kNoHandler;
    }
    for (const EditSegment& segment : m_segments) {
        const std::int32_t from = SourceTrackOf(segment.source, track);
        if (from < 0) {
            continue;
        }
        MovieSource&            source = *m_sources[segment.source];
        // The source hands over the text of its whole track, which is then cut to the segment's
        // range.
        std::vector<TextSample> own;
        if (const std::int32_t code = source.ReadText(static_cast<std::size_t>(from), own); code != err::kNone) {
            m_lastError = source.LastErrorText();
            return code;
        }
        const std::int64_t end = segment.sourceStart + segment.sourceDuration;
        for (TextSample& s : own) {
            // A text that crosses a cut is trimmed to the part inside: one from 80 to 120 in a
            // source range of 100 to 150 keeps 100 to 120. Texts wholly outside, or of no length,
            // are dropped.
            const std::int64_t begin = std::max(s.time, segment.sourceStart);
            const std::int64_t until = std::min(s.time + s.duration, end);
            if (until <= begin) {
                continue;
            }
            s.time = ToMovie(segment, begin);
            // Taken as the difference of two mapped ends rather than rescaled by itself, so texts
            // that touch in the source still touch after rounding.
            s.duration = ToMovie(segment, until) - s.time;
            samples.push_back(std::move(s));
        }
    }
    return err::kNone;
}

std::int64_t MovieEdit::TrackDataSize(std::size_t track, std::int64_t start, std::int64_t duration) const
{
    if (!m_edited) {
        return Primary().TrackDataSize(track, start, duration);
    }
    if (duration <= 0) {
        return 0;
    }
    std::int64_t total = 0;
    // The end stops at the largest 64-bit value instead of overflowing. Slice cuts the range into
    // source ranges, and material that plays twice is counted twice.
    for (const EditSegment& s : Slice(start, start > std::numeric_limits<std::int64_t>::max() - duration ? std::numeric_limits<std::int64_t>::max() : start + duration)) {
        const std::int32_t from = SourceTrackOf(s.source, track);
        if (from >= 0) {
            total += m_sources[s.source]->TrackDataSize(static_cast<std::size_t>(from), s.sourceStart, s.sourceDuration);
        }
    }
    return total;
}

std::int64_t MovieEdit::DataSize(std::int64_t start, std::int64_t duration) const
{
    if (!m_edited) {
        return Primary().DataSize(start, duration);
    }
    // Tracks that map to no source track add nothing, so the sum covers video, sound and text.
    std::int64_t total = 0;
    for (std::size_t t = 0; t < TrackCount(); ++t) {
        total += TrackDataSize(t, start, duration);
    }
    return total;
}

std::vector<EditSegment> MovieEdit::Slice(std::int64_t from, std::int64_t to) const
{
    std::vector<EditSegment> slice;
    for (const EditSegment& s : m_segments) {
        const std::int64_t begin = std::max(from, s.start);
        const std::int64_t end = std::min(to, s.start + s.duration);
        // Segments that only touch the range are left out, so an empty range such as Slice(0, 0)
        // gives an empty list.
        if (end <= begin) {
            continue;
        }
        EditSegment piece = s;
        piece.start = begin;
        piece.duration = end - begin;
        // A segment at 600 lasting 600, with movie scale 600, source scale 1200 and sourceStart
        // 3000, sliced from 900 onward gives sourceStart 3600 and sourceDuration 600. Two slices
        // meeting at one time compute the same source time there, so they neither overlap nor lose
        // anything.
        piece.sourceStart = ToSource(s, begin);
        // The piece that ends with the segment keeps the segment's own end,
        // so that rounding never moves it.
        const std::int64_t sourceEnd = end == s.start + s.duration ? s.sourceStart + s.sourceDuration : ToSource(s, end);
        piece.sourceDuration = sourceEnd - piece.sourceStart;
        // In a source with a coarser scale a very short piece can round to an empty range, which
        // has nothing to read.
        if (piece.sourceDuration > 0) {
            slice.push_back(piece);
        }
    }
    return slice;
}

std::unique_ptr<MovieEdit> MovieEdit::Extract(std::int64_t start, std::int64_t duration, std::int32_t& code) const
{
    if (!IsEditable()) {
        code = err::kNotEditable;
        return nullptr;
    }
    // Comparing duration with what is left after start avoids the sum start + duration, which
    // could overflow.
    if (start < 0 || duration <= 0 || start > Duration() || duration > Duration() - start) {
        code = err::kOutOfRange;
        return nullptr;
    }
    // The first file is opened even if the range takes nothing from it, because the clip's tracks
    // and time scale come from its first source.
    auto source = MovieSource::OpenFile(m_files.front(), code);
    if (source == nullptr) {
        return nullptr;
    }
    auto clip = std::make_unique<MovieEdit>(Empty{}, std::move(source), m_files.front());
    // Marked as edited before the insertion, so that Duration() answers 0 and not the source's
    // full length; time 0 is then the clip's end. Insert finds the first file already there and
    // opens just the others it needs.
    clip->m_edited = true;
    clip->Rebuild();
    code = clip->Insert(*this, start, duration, 0);
    return code == err::kNone ? std::move(clip) : nullptr;
}

std::int32_t MovieEdit::Remove(std::int64_t start, std::int64_t duration)
{
    m_lastError.clear();
    if (!IsEditable()) {
        return err::kNotEditable;
    }
    if (start < 0 || duration <= 0 || start > Duration() || duration > Duration() - start) {
        return err::kOutOfRange;
    }
    std::vector<EditSegment> kept = Slice(0, start);
    // The part after the cut moves up: taking 300 out at 600 from a movie of 1500 puts 900 to 1500
    // at 600 to 1200. Both slices read the old list, so it is replaced only afterwards. Sources
    // left without segments stay, which keeps the source indexes valid.
    for (EditSegment& s : Slice(start + duration, Duration())) {
        s.start -= duration;
        kept.push_back(s);
    }
    m_segments = std::move(kept);
    m_edited = true;
    Rebuild();
    return err::kNone;
}

std::int32_t MovieEdit::Insert(const MovieEdit& other, std::int64_t from, std::int64_t duration, std::int64_t at)
{
    m_lastError.clear();
    if (!IsEditable() || !other.IsEditable()) {
        return err::kNotEditable;
    }
    if (from < 0 || duration <= 0 || from > other.Duration() || duration > other.Duration() - from || at < 0 ||
        at > Duration()) {
        m_lastError = "segment " + std::to_string(from) + "+" + std::to_string(duration) + " at " + std::to_string(at) +
                      " lies outside its movie";
        return err::kOutOfRange;
    }
    // The pieces are copies, so other may be this very edit. Its segments are not read again after
    // this.
    std::vector<EditSegment> pieces = other.Slice(from, from + duration);
    // The extra one allows for the segment at the insertion point being split in two.
    if (m_segments.size() + pieces.size() + 1 > kMaxSegments) {
        m_lastError = "more than " + std::to_string(kMaxSegments) + " segments";
        return err::kOutOfRange;
    }
    // The other edit's files, found among ours or opened anew; nothing
    // changes here until every one is open.
    std::vector<std::unique_ptr<MovieSource>> opened;
    std::vector<std::filesystem::path>        openedFiles;
    std::vector<std::size_t>                  sourceOf(other.m_sources.size(), 0);
    for (std::size_t i = 0; i < other.m_sources.size(); ++i) {
        // Files are matched by their path as written, so two spellings of one file make two
        // sources.
        const auto known = std::find(m_files.begin(), m_files.end(), other.m_files[i]);
        const auto fresh = std::find(openedFiles.begin(), openedFiles.end(), other.m_files[i]);
        if (known != m_files.end()) {
            sourceOf[i] = static_cast<std::size_t>(known - m_files.begin());
        } else if (fresh != openedFiles.end()) {
            sourceOf[i] = m_files.size() + static_cast<std::size_t>(fresh - openedFiles.begin());
        } else if (std::any_of(pieces.begin(), pieces.end(), [i](const EditSegment& s) { return s.source == i; })) {
            std::int32_t code = err::kNone;
            auto         source = MovieSource::OpenFile(other.m_files[i], code);
            if (source == nullptr) {
                m_lastError = "cannot open " + other.m_files[i].string();
                return code != err::kNone ? code : err::kNoMovie;
            }
            // The index the source will have once it is appended below in the same order: with two
            // files here already, the second one opened gets 3.
            sourceOf[i] = m_files.size() + opened.size();
            opened.push_back(std::move(source));
            openedFiles.push_back(other.m_files[i]);
        }
    }
    // Times in this movie's scale; the length is the sum of the pieces as
    // placed, so that the pieces lie end to end.
    std::int64_t             placed = 0;
    std::vector<EditSegment> inserted;
    for (EditSegment piece : pieces) {
        // Each end is rescaled from the start of the range, so rounding does not add up. Two
        // pieces of 101 going from scale 1000 to 600 end at 61 and 121 and last 61 and 60;
        // rescaled singly they would total 122.
        const std::int64_t end = Rescale(piece.start + piece.duration - from, TimeScale(), other.TimeScale());
        piece.source = sourceOf[piece.source];
        piece.start = at + placed;
        piece.duration = end - placed;
        // A piece too short for one unit of this scale is dropped. As placed does not move, the
        // next piece takes over its time.
        if (piece.duration <= 0) {
            continue;
        }
        placed = end;
        inserted.push_back(piece);
    }
    if (placed <= 0) {
        return err::kOutOfRange;
    }
    std::vector<EditSegment> segments = Slice(0, at);
    segments.insert(segments.end(), inserted.begin(), inserted.end());
    for (EditSegment& s : Slice(at, Duration())) {
        // Moved by the length really placed, not by duration, which is in the other movie's scale.
        s.start += placed;
        segments.push_back(s);
    }
    for (std::size_t i = 0; i < opened.size(); ++i) {
        // The sources are added before the segments that name them are swapped in, and each is in
        // m_sources before MapTracks looks it up.
        m_sources.push_back(std::move(opened[i]));
        m_files.push_back(std::move(openedFiles[i]));
        MapTracks(m_sources.size() - 1);
    }
    m_segments = std::move(segments);
    m_edited = true;
    Rebuild();
    return err::kNone;
}

// The tracks as edited: each one's samples are those of its segments, in
// movie time, with the sample showing at a segment's start placed there.
void MovieEdit::Rebuild()
{
    m_duration = m_segments.empty() ? 0 : m_segments.back().start + m_segments.back().duration;
    // References that Track() gave out after an earlier edit end here.
    m_tracks.clear();
    for (std::size_t t = 0; t < TrackCount(); ++t) {
        // Copied from the first source for the track's description; its samples and duration are
        // then gathered anew.
        SourceTrack track = Primary().Track(t);
        track.samples.clear();
        track.duration = 0;
        for (const EditSegment& s : m_segments) {
            const std::int32_t from = SourceTrackOf(s.source, t);
            if (from < 0) {
                continue;
            }
            // Segments without a matching track do not count, so a track can be shorter than the
            // movie.
            track.duration += s.duration;
            const auto&        samples = m_sources[s.source]->Track(static_cast<std::size_t>(from)).samples;
            const std::int64_t end = s.sourceStart + s.sourceDuration;
            const auto         byTime = [](std::int64_t v, const SampleEntry& e) { return v < e.time; };
            // Relies on samples in ascending time. With samples at 0, 40 and 80 and a start of 50,
            // the search finds 80 and the step back gives 40.
            auto               first = std::upper_bound(samples.begin(), samples.end(), s.sourceStart, byTime);
            if (first != samples.begin()) {
                --first;  // the sample showing at the segment's start
            }
            for (auto it = first; it != samples.end() && it->time < end; ++it) {
                SampleEntry e = *it;
                // Tested before the time is overwritten. A key sample begun before the cut loses
                // its mark, because its new time is not where it begins in the source: 40 in a
                // segment cut at 50 is listed at the segment's start as no key.
                e.key = e.key && e.time >= s.sourceStart;
                e.time = ToMovie(s, std::max(e.time, s.sourceStart));
                track.samples.push_back(e);
            }
        }
        m_tracks.push_back(std::move(track));
    }
    // Old cursors point into the list just replaced, so every track's sound starts again at the
    // first segment until SeekSound moves it.
    m_sound.assign(TrackCount(), SoundCursor{});
}

}  // namespace host::movie
