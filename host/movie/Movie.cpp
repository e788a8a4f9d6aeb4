/*
 * Keeps the table of movies and their tracks and answers the calls that open, time, arrange, edit
 * and save them. A movie's time is not counted up but worked out: an anchor pairs a movie time
 * with a clock reading, and CurrentTime adds what has passed since at the current rate. Whatever
 * alters the rate, selection or length must therefore call Reanchor first. Callers hold ids, which
 * Find and FindTrack turn into state, and unknown ids give neutral answers or errors. Setters that
 * affect the picture only mark it for redrawing.
 */
#include "host/movie/Movie.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <optional>

#include "host/Host.h"
#include "host/movie/AvLibrary.h"
#include "host/movie/MovieEdit.h"
#include "host/movie/MovieErrors.h"
#include "host/movie/MovieSource.h"
#include "host/movie/MovieServices.h"
#include "host/movie/MovieState.h"
#include "host/movie/MovieText.h"
#include "host/movie/MovieWriter.h"
#include "host/movie/UrlPolicy.h"
#include "host/quickdraw/ImageCompression.h"

namespace host::moviestate {

Service& Svc()
{
    return GetMovieServices().movies;
}

// The policy set by the caller is borrowed, not owned, so it must live as long as it is set. With
// none set, a default one is used.
const movie::UrlPolicy& Policy()
{
    static const movie::UrlPolicy kDefault;
    return Svc().policy != nullptr ? *Svc().policy : kDefault;
}

// Movies and tracks draw on the same counter, so a track's id is never also the id of a movie.
std::uint32_t NewId() { return Svc().nextId++; }

// Null for an id that names no movie. The pointer is borrowed from the table: adding movies does
// not move the state, but disposing of this movie ends it.
MovieState* Find(Movie movie)
{
    const auto it = Svc().movies.find(static_cast<std::uint32_t>(movie));
    return it == Svc().movies.end() ? nullptr : it->second.get();
}

// The movie and the state of a track, media or media handler id.
std::pair<MovieState*, TrackState*> FindTrack(std::uint32_t id)
{
    const auto it = Svc().tracks.find(id);
    if (it == Svc().tracks.end())
        return {nullptr, nullptr};
    // The track table holds a movie id and an index rather than a pointer, so both are checked
    // again before the state is handed out.
    MovieState* m = Find(it->second.first);
    if (m == nullptr || it->second.second >= m->tracks.size())
        return {nullptr, nullptr};
    return {m, &m->tracks[it->second.second]};
}

const movie::SourceTrack& SourceOf(const MovieState& m, const TrackState& t) { return m.source->Track(t.index); }

std::uint32_t NowMs() { return GetClock().MultimediaMs(); }

// The span that plays: the selection, or the whole movie.
std::int64_t PlayStart(const MovieState& m) { return m.selectionDuration > 0 ? m.selectionStart : 0; }
// Widened to 64 bits before adding, so a start and duration near the top of the range cannot
// overflow. A selection starting at 100 and lasting 50 ends at 150; without one the end is the
// movie's duration.
std::int64_t PlayEnd(const MovieState& m)
{
    return m.selectionDuration > 0 ? std::int64_t{m.selectionStart} + m.selectionDuration : m.duration;
}

// The time the time base stands at now, in whole movie units.
std::int64_t CurrentTime(const MovieState& m)
{
    if (m.rate == 0)
        return m.anchorTime;
    // elapsed * scale * rate / (1000 * 0x10000), split so nothing overflows.
    constexpr std::int64_t kDivisor = std::int64_t{1000} * kFixedOne;
    // The unsigned 32-bit difference stays right when the millisecond clock wraps round to 0
    // between the anchor and now.
    const std::int64_t     q = std::int64_t{static_cast<std::uint32_t>(NowMs() - m.anchorMs)} * m.scale;
    // For 500 ms at scale 600 and the normal rate of 0x10000, q is 300000 and the divisor
    // 65536000. The first term is 0 and the second is 300 units, which is half a second.
    const std::int64_t     delta = q / kDivisor * m.rate + q % kDivisor * m.rate / kDivisor;
    std::int64_t           t = m.anchorTime + delta;
    if (m.rate > 0) {
        // A play that began inside or before the selection stops at its end, while one begun after
        // it runs to the end of the movie. The backward case below mirrors this with the start.
        const std::int64_t end = m.anchorTime <= PlayEnd(m) ? PlayEnd(m) : m.duration;
        t = std::min(t, end);
    } else {
        const std::int64_t start = m.anchorTime >= PlayStart(m) ? PlayStart(m) : 0;
        t = std::max(t, start);
    }
    return std::clamp<std::int64_t>(t, 0, m.duration);
}

// Moves the anchor to now without moving the movie. The time must be worked out before anchorMs is
// replaced, since it is measured from the old reading.
void Reanchor(MovieState& m)
{
    m.anchorTime = CurrentTime(m);
    m.anchorMs = NowMs();
}

std::int64_t ClampToMovie(const MovieState& m, std::int64_t t) { return std::clamp<std::int64_t>(t, 0, m.duration); }

std::optional<Region> RegionOf(RgnHandle handle)
{
    // No handle means no clipping at all, which differs from a handle that names no region: that
    // one gives an empty region.
    if (handle == RgnHandle::None)
        return std::nullopt;
    const Region* r = QdRegion(handle);
    return r != nullptr ? std::optional<Region>(*r) : std::optional<Region>(Region());
}

// The caller gets a new handle holding a copy, so changing that region does not alter the track it
// came from.
RgnHandle NewRegionOf(const std::optional<Region>& region)
{
    if (!region)
        return RgnHandle::None;
    const RgnHandle handle = NewQdRegion();
    if (Region* r = QdRegion(handle))
        *r = *region;
    return handle;
}

}  // namespace host::moviestate

namespace host {
using namespace moviestate;

namespace {

// A track's width or height in 16.16: the header's, or the frame's where the
// header has none, held within the widest size a track may have. The header
// stores the value unsigned.
Fixed TrackSide(std::int32_t header, std::int32_t pixels)
{
    if (header == 0)
        return movie::FixedSide(pixels);
    // Read as unsigned, a header value with the top bit set becomes a very large size and is
    // limited to the maximum, where a signed reading would let a negative size through.
    const std::int64_t fixed = static_cast<std::uint32_t>(header);
    return static_cast<Fixed>(std::min<std::int64_t>(fixed, movie::FixedSide(movie::kMaxVideoSide)));
}

// Takes over the source, builds the movie's state and one TrackState for each of its tracks, and
// enters them in the tables under new ids. The movie's id comes first, because the track entries
// refer to it.
Movie AddMovie(std::unique_ptr<movie::MovieEdit> source, std::uint16_t flags)
{
    auto                     m = std::make_unique<MovieState>();
    const movie::MovieBoxes& boxes = source->Boxes();
    // At least 1, so that a header with no scale does not give a movie whose time stands still,
    // and small enough to fit the signed TimeScale.
    m->scale = static_cast<TimeScale>(std::clamp<std::uint32_t>(source->TimeScale(), 1, 0x7FFFFFFF));
    m->duration = std::clamp<std::int64_t>(source->Duration(), 0, kUnknownDuration);
    m->preferredRate = boxes.preferredRate != 0 ? boxes.preferredRate : kFixedOne;
    m->volume = boxes.preferredVolume;
    m->active = (flags & newMovieActive) != 0;
    m->anchorMs = NowMs();
    const Movie id = static_cast<Movie>(NewId());
    for (std::size_t i = 0; i < source->TrackCount(); ++i) {
        const movie::SourceTrack& s = source->Track(i);
        TrackState                t;
        t.index = i;
        t.enabled = s.boxes.enabled;
        t.layer = s.boxes.layer;
        t.volume = s.boxes.volume;
        t.width = TrackSide(s.boxes.width, s.width);
        t.height = TrackSide(s.boxes.height, s.height);
        t.offset = static_cast<TimeValue>(std::clamp<std::int64_t>(s.boxes.offset, 0, kUnknownDuration));
        // The offset as the file has it is kept beside the one that SetTrackOffset changes. Sample
        // times already include it, so only the difference between the two may be added to them.
        t.sourceOffset = t.offset;
        m->tracks.push_back(std::move(t));
        Svc().tracks[NewId()] = {id, i};
    }
    // The source is handed over only after the loop above has read its tracks, and before
    // NaturalSize, which is given the movie state alone.
    m->source = std::move(source);
    std::int32_t w = 0;
    std::int32_t h = 0;
    NaturalSize(*m, w, h);
    // A Rect lists top, left, bottom and right, so height comes before width. Both are limited to
    // what its 16-bit fields can hold.
    m->box = Rect{0, 0, static_cast<std::int16_t>(std::min(h, 0x7FFF)), static_cast<std::int16_t>(std::min(w, 0x7FFF))};
    Svc().movies[static_cast<std::uint32_t>(id)] = std::move(m);
    return id;
}

// The id of a movie's track by zero-based index.
Track TrackId(Movie movie, std::size_t index)
{
    // The table is keyed by id, so finding a track by movie and index means going through all of
    // it.
    for (const auto& [id, where] : Svc().tracks)
        if (where.first == movie && where.second == index)
            return static_cast<Track>(id);
    return Track::None;
}

}  // namespace

// ---- Start and end ------------------------------------------------------------

void  InitializeQTML(std::uint32_t flags) { Svc().state.qtmlFlags = flags; }
OSErr InitializeQTS() { return noErr; }
OSErr EnterMovies()
{
    ++Svc().state.enterCount;
    Svc().state.entered = true;
    return noErr;
}
// Only the entered flag changes: the count of EnterMovies calls stays, and open movies remain
// usable.
void  ExitMovies() { Svc().state.entered = false; }
void  LoadMovieLibrariesAside() { movie::LoadAvAside(); }
void  TerminateQTML() {}
OSErr QTSetDDObject(const void* object)
{
    Svc().state.ddObject = object;
    return noErr;
}
OSErr QTSetDDPrimarySurface(const void* surface, std::uint32_t /*flags*/)
{
    Svc().state.ddSurface = surface;
    return noErr;
}
MovieServiceState GetMovieServiceState() { return Svc().state; }

void ResetMovieService()
{
    // The id and file counters are not set back, so an id kept from before the reset does not name
    // a movie made after it.
    Service& s = Svc();
    s.movies.clear();
    s.callBacks.clear();
    s.tracks.clear();
    s.files.clear();
    s.state = MovieServiceState{};
    s.sink = nullptr;
    s.policy = nullptr;
    s.lastEdit = EditResult{};
}

void                    SetMovieUrlPolicy(const movie::UrlPolicy* policy) { Svc().policy = policy; }
const movie::UrlPolicy& GetMovieUrlPolicy() { return Policy(); }

// ---- Files and addresses ------------------------------------------------------

OSErr OpenMovieFile(const std::string& path, std::int16_t* fileRef, std::int8_t permission)
{
    if (fileRef == nullptr || permission != fsRdPerm)
        return paramErr;
    *fileRef = 0;
    std::string           full;
    std::filesystem::path hostPath;
    std::error_code       ec;
    // The path is first made full, then mapped to a host path, and must name a regular file. A
    // failure at any of these steps answers fnfErr, and passing ec keeps the file check from
    // throwing.
    if (!GetDrives().FullPath(path, full) || !GetDrives().Resolve(full, hostPath) ||
        !std::filesystem::is_regular_file(hostPath, ec))
        return fnfErr;
    // The counter has 16 bits and turns negative after 32767. Starting over at 1 keeps references
    // positive, and 0 remains the value for no file.
    if (Svc().nextFile <= 0)
        Svc().nextFile = 1;
    const std::int16_t ref = Svc().nextFile++;
    // Only the path is stored under the reference and no file is held open, so closing the
    // reference does not disturb a movie already made from it.
    Svc().files[ref] = hostPath.string();
    *fileRef = ref;
    return noErr;
}

OSErr NewMovieFromFile(Movie* movie, std::int16_t fileRef, std::uint16_t flags)
{
    if (movie == nullptr)
        return paramErr;
    *movie = Movie::None;
    const auto it = Svc().files.find(fileRef);
    if (it == Svc().files.end())
        return badFileRefErr;
    std::int32_t code = 0;
    auto         source = movie::MovieSource::OpenFile(it->second, code);
    // A source that failed without giving a code is reported as kNoMovie, so that a missing movie
    // cannot be returned together with success.
    if (source == nullptr)
        return static_cast<OSErr>(code != 0 ? code : movie::err::kNoMovie);
    *movie = AddMovie(std::make_unique<movie::MovieEdit>(std::move(source), it->second), flags);
    return noErr;
}

OSErr CloseMovieFile(std::int16_t fileRef) { return Svc().files.erase(fileRef) == 1 ? noErr : badFileRefErr; }

OSErr NewMovieFromDataRef(Movie* movie, std::uint16_t flags, Handle dataRef, OSType dataRefType)
{
    if (movie == nullptr)
        return paramErr;
    *movie = Movie::None;
    const std::uint8_t* bytes = HandleData(dataRef);
    const std::size_t   size = GetHandleSize(dataRef);
    if (dataRefType != URLDataHandlerSubType || bytes == nullptr)
        return paramErr;
    // The address must end with a NUL inside the handle, and bytes after it are ignored. When none
    // is found the search ends at size, which also refuses an empty handle.
    const std::size_t length = static_cast<std::size_t>(std::find(bytes, bytes + size, 0) - bytes);
    if (length == size)
        return paramErr;  // no terminating NUL
    const std::string url(reinterpret_cast<const char*>(bytes), length);
    std::int32_t      code = 0;
    auto              source = movie::MovieSource::OpenUrl(url, Policy(), code);
    if (source == nullptr)
        return static_cast<OSErr>(code != 0 ? code : movie::err::kNoMovie);
    *movie = AddMovie(std::make_unique<movie::MovieEdit>(std::move(source), std::filesystem::path()), flags);
    return noErr;
}

// Does nothing for an id that names no movie, so disposing twice, or of a movie that was never
// made, does no harm. The sound is stopped while the state still exists, and the callbacks and
// track ids go with the movie so that none is left naming it.
void DisposeMovie(Movie movie)
{
    MovieState* m = Find(movie);
    if (m == nullptr)
        return;
    StopSound(*m);
    std::erase_if(Svc().callBacks, [movie](const auto& entry) { return entry.second.movie == movie; });
    std::erase_if(Svc().tracks, [movie](const auto& entry) { return entry.second.first == movie; });
    Svc().movies.erase(static_cast<std::uint32_t>(movie));
}

std::size_t LiveMovies() { return Svc().movies.size(); }

// ---- Playing ------------------------------------------------------------------

void SetMovieActive(Movie movie, bool active)
{
    if (MovieState* m = Find(movie)) {
        Reanchor(*m);
        m->active = active;
        if (!active)
            StopSound(*m);
    }
}

bool GetMovieActive(Movie movie)
{
    const MovieState* m = Find(movie);
    return m != nullptr && m->active;
}

// The preferred rate carries the direction, so a movie with a negative one starts backwards and
// one with a rate of 0 stays where it is.
void StartMovie(Movie movie)
{
    if (MovieState* m = Find(movie))
        SetMovieRate(movie, m->preferredRate);
}

// Setting the rate to 0 fixes the time reached so far as the anchor, so the movie holds its place
// and a later start goes on from there.
void StopMovie(Movie movie) { SetMovieRate(movie, 0); }

OSErr UpdateMovie(Movie movie)
{
    MovieState* m = Find(movie);
    if (m == nullptr)
        return invalidMovie;
    // Marking the picture first makes it due even though the time has not moved. It is delivered
    // only when DrawDue reports true.
    m->needsRedraw = true;
    if (DrawDue(*m, CurrentTime(*m)))
        DeliverDrawn(movie);
    return noErr;
}

bool IsMovieDone(Movie movie)
{
    const MovieState* m = Find(movie);
    // A missing movie counts as done, so a loop that waits for the end does not wait for ever.
    if (m == nullptr)
        return true;
    const std::int64_t t = CurrentTime(*m);
    // A rate of 0 is judged as forward play, so a movie stopped at its start is not done although
    // a backward play would have ended there.
    return m->rate >= 0 ? t >= PlayEnd(*m) : t <= PlayStart(*m);
}
// ---- Time ---------------------------------------------------------------------

TimeScale GetMovieTimeScale(Movie movie)
{
    const MovieState* m = Find(movie);
    return m != nullptr ? m->scale : 0;
}

TimeValue GetMovieDuration(Movie movie)
{
    const MovieState* m = Find(movie);
    return m != nullptr ? static_cast<TimeValue>(m->duration) : 0;
}

TimeValue GetMovieTime(Movie movie, TimeRecord* now)
{
    const MovieState*  m = Find(movie);
    const std::int64_t t = m != nullptr ? CurrentTime(*m) : 0;
    if (now != nullptr)
        *now = m != nullptr ? TimeRecord{t, m->scale, static_cast<TimeBase>(movie)} : TimeRecord{};
    return static_cast<TimeValue>(t);
}

void SetMovieTimeValue(Movie movie, TimeValue time)
{
    MovieState* m = Find(movie);
    if (m == nullptr)
        return;
    // The rate is left alone, so a running movie goes on from the new time. No Reanchor is needed
    // because both halves of the anchor are replaced.
    m->anchorTime = ClampToMovie(*m, time);
    m->anchorMs = NowMs();
    m->taskedTime = m->anchorTime;
    m->needsRedraw = true;
    // Sound already running belongs to the old position, so it is stopped after a jump.
    if (m->audioRunning)
        StopSound(*m);
}

void GetMovieSelection(Movie movie, TimeValue* start, TimeValue* duration)
{
    const MovieState* m = Find(movie);
    if (start != nullptr)
        *start = m != nullptr ? m->selectionStart : 0;
    if (duration != nullptr)
        *duration = m != nullptr ? m->selectionDuration : 0;
}

void SetMovieSelection(Movie movie, TimeValue start, TimeValue duration)
{
    MovieState* m = Find(movie);
    if (m == nullptr)
        return;
    // CurrentTime is bounded by the selection, so the time must be fixed under the old one before
    // the new one is stored.
    Reanchor(*m);
    m->selectionStart = static_cast<TimeValue>(ClampToMovie(*m, start));
    // The duration is cut to what remains after the start, which has already been clamped: in a
    // movie of 1000 units, a start of 900 with a duration of 300 keeps 100.
    m->selectionDuration = static_cast<TimeValue>(
        std::clamp<std::int64_t>(duration, 0, m->duration - m->selectionStart));
}

// Looks for the nearest sample before or after a time in the enabled tracks of the wanted kinds,
// by going through all their samples. The flags are not used, so asking for a step or for a media
// sample gives the same answer. Both results stay -1 when nothing is found.
void GetMovieNextInterestingTime(Movie movie, std::int16_t /*flags*/, std::int16_t count, const OSType* types,
                                 TimeValue from, Fixed rate, TimeValue* next, TimeValue* duration)
{
    if (next != nullptr)
        *next = -1;
    if (duration != nullptr)
        *duration = -1;
    const MovieState* m = Find(movie);
    if (m == nullptr || types == nullptr || count <= 0)
        return;
    bool eyes = false;
    bool ears = false;
    for (std::int16_t i = 0; i < count; ++i) {
        eyes = eyes || types[i] == VisualMediaCharacteristic;
        ears = ears || types[i] == AudioMediaCharacteristic;
    }
    std::int64_t best = -1;
    std::int64_t bestDuration = -1;
    for (const TrackState& t : m->tracks) {
        const movie::SourceTrack& s = SourceOf(*m, t);
        const bool                wanted = (eyes && s.kind == movie::TrackKind::Video) || (ears && s.kind == movie::TrackKind::Sound);
        if (!t.enabled || !wanted)
            continue;
        // A track moved from offset 100 to 150 has a shift of 50, so a sample stored at 130 is
        // found at 180.
        const std::int64_t shift = std::int64_t{t.offset} - t.sourceOffset;
        for (std::size_t i = 0; i < s.samples.size(); ++i) {
            const std::int64_t at = s.samples[i].time + shift;
            // The comparison is strict, so passing the last result back in as from moves on to
            // another sample instead of finding the same one again.
            const bool         after = rate >= 0 ? at > from : at < from;
            const bool         better = best < 0 || (rate >= 0 ? at < best : at > best);
            if (at >= 0 && at <= m->duration && after && better) {
                best = at;
                // A sample lasts until the next one in its track, and the last until the track's
                // end. This relies on the samples being in order of time.
                const std::int64_t end = i + 1 < s.samples.size() ? s.samples[i + 1].time + shift : s.duration + t.offset;
                bestDuration = std::max<std::int64_t>(0, end - at);
            }
        }
    }
    if (best < 0)
        return;
    if (next != nullptr)
        *next = static_cast<TimeValue>(best);
    if (duration != nullptr)
        *duration = static_cast<TimeValue>(bestDuration);
}

// The time base shares its movie's id, so no separate table of time bases is needed.
TimeBase GetMovieTimeBase(Movie movie) { return Find(movie) != nullptr ? static_cast<TimeBase>(movie) : TimeBase::None; }
// ---- Rate and sound -----------------------------------------------------------

Fixed GetMovieRate(Movie movie)
{
    const MovieState* m = Find(movie);
    return m != nullptr ? m->rate : 0;
}

void SetMovieRate(Movie movie, Fixed rate)
{
    MovieState* m = Find(movie);
    if (m == nullptr)
        return;
    // The time passed so far must be counted at the old rate. Without this, a second played at
    // normal speed would count as two as soon as the rate was doubled.
    Reanchor(*m);
    // Set only on the way from standing still to running; a change of speed during play leaves it
    // as it was.
    if (m->rate == 0 && rate != 0)
        m->startInclusive = true;
    if (rate == 0)
        m->startInclusive = false;
    // Running sound was started for the old rate. Setting the same rate again leaves it playing
    // undisturbed.
    if (rate != m->rate)
        StopSound(*m);
    m->rate = rate;
}

Fixed GetMoviePreferredRate(Movie movie)
{
    const MovieState* m = Find(movie);
    return m != nullptr ? m->preferredRate : 0;
}

void SetMoviePreferredRate(Movie movie, Fixed rate)
{
    if (MovieState* m = Find(movie))
        m->preferredRate = rate;
}
// ---- Tracks and media ---------------------------------------------------------

std::int32_t GetMovieTrackCount(Movie movie)
{
    const MovieState* m = Find(movie);
    return m != nullptr ? static_cast<std::int32_t>(m->tracks.size()) : 0;
}

Track GetMovieIndTrack(Movie movie, std::int32_t index)
{
    const MovieState* m = Find(movie);
    // Indexes count from 1, so index 1 names the first track and 0 answers Track::None like any
    // index past the end.
    if (m == nullptr || index < 1 || static_cast<std::size_t>(index) > m->tracks.size())
        return Track::None;
    return TrackId(movie, static_cast<std::size_t>(index - 1));
}

Media GetTrackMedia(Track track)
{
    // Each track has one media, which goes by the track's own id, so the media calls can look it
    // up with FindTrack.
    return FindTrack(static_cast<std::uint32_t>(track)).second != nullptr ? static_cast<Media>(track) : Media::None;
}

void GetMediaHandlerDescription(Media media, OSType* mediaType)
{
    if (mediaType == nullptr)
        return;
    const auto [m, t] = FindTrack(static_cast<std::uint32_t>(media));
    *mediaType = t != nullptr ? SourceOf(*m, *t).boxes.handlerSubtype : 0;
}

TimeValue GetTrackOffset(Track track)
{
    const TrackState* t = FindTrack(static_cast<std::uint32_t>(track)).second;
    return t != nullptr ? t->offset : 0;
}

void SetTrackOffset(Track track, TimeValue offset)
{
    const auto [m, t] = FindTrack(static_cast<std::uint32_t>(track));
    if (t != nullptr) {
        // The offset is held within the movie's current duration. sourceOffset keeps the old
        // value, and the difference between them shifts the track's samples.
        t->offset = static_cast<TimeValue>(ClampToMovie(*m, offset));
        m->needsRedraw = true;
    }
}

TimeValue GetTrackDuration(Track track)
{
    const auto [m, t] = FindTrack(static_cast<std::uint32_t>(track));
    return t != nullptr ? static_cast<TimeValue>(std::clamp<std::int64_t>(SourceOf(*m, *t).duration, 0, kUnknownDuration)) : 0;
}

std::int16_t GetTrackVolume(Track track)
{
    const TrackState* t = FindTrack(static_cast<std::uint32_t>(track)).second;
    return t != nullptr ? t->volume : 0;
}

void SetTrackVolume(Track track, std::int16_t volume)
{
    if (TrackState* t = FindTrack(static_cast<std::uint32_t>(track)).second)
        t->volume = volume;
}

void GetTrackDimensions(Track track, Fixed* width, Fixed* height)
{
    const TrackState* t = FindTrack(static_cast<std::uint32_t>(track)).second;
    if (width != nullptr)
        *width = t != nullptr ? t->width : 0;
    if (height != nullptr)
        *height = t != nullptr ? t->height : 0;
}

void SetTrackDimensions(Track track, Fixed width, Fixed height)
{
    const auto [m, t] = FindTrack(static_cast<std::uint32_t>(track));
    // If either side is negative, neither is changed.
    if (t != nullptr && width >= 0 && height >= 0) {
        t->width = width;
        t->height = height;
        m->needsRedraw = true;
    }
}

RgnHandle GetTrackClipRgn(Track track)
{
    const TrackState* t = FindTrack(static_cast<std::uint32_t>(track)).second;
    return t != nullptr ? NewRegionOf(t->clip) : RgnHandle::None;
}

void SetTrackClipRgn(Track track, RgnHandle clip)
{
    const auto [m, t] = FindTrack(static_cast<std::uint32_t>(track));
    if (t != nullptr) {
        // The track keeps a copy of the region. Passing RgnHandle::None takes the clipping away.
        t->clip = RegionOf(clip);
        m->needsRedraw = true;
    }
}

std::int16_t GetTrackLayer(Track track)
{
    const TrackState* t = FindTrack(static_cast<std::uint32_t>(track)).second;
    return t != nullptr ? t->layer : 0;
}

void SetTrackLayer(Track track, std::int16_t layer)
{
    const auto [m, t] = FindTrack(static_cast<std::uint32_t>(track));
    if (t != nullptr) {
        t->layer = layer;
        m->needsRedraw = true;
    }
}

bool GetTrackEnabled(Track track)
{
    const TrackState* t = FindTrack(static_cast<std::uint32_t>(track)).second;
    return t != nullptr && t->enabled;
}

void SetTrackEnabled(Track track, bool enabled)
{
    const auto [m, t] = FindTrack(static_cast<std::uint32_t>(track));
    // Setting the state the track already has causes no redraw.
    if (t != nullptr && t->enabled != enabled) {
        t->enabled = enabled;
        m->needsRedraw = true;
    }
}

std::int16_t GetMediaQuality(Media media)
{
    const TrackState* t = FindTrack(static_cast<std::uint32_t>(media)).second;
    return t != nullptr ? t->quality : 0;
}

void SetMediaQuality(Media media, std::int16_t quality)
{
    const auto [m, t] = FindTrack(static_cast<std::uint32_t>(media));
    if (t != nullptr) {
        t->quality = quality;
        m->needsRedraw = true;  // text draws at the quality
    }
}

void GetMediaSampleDescription(Media media, std::int32_t index, Handle description)
{
    const auto [m, t] = FindTrack(static_cast<std::uint32_t>(media));
    if (description == Handle::None)
        return;
    // The handle is emptied to show that there is no description, so the caller can tell by its
    // size. Only index 1 of a video track has one.
    if (t == nullptr || index != 1 || SourceOf(*m, *t).kind != movie::TrackKind::Video) {
        (void)SetHandleSize(description, 0);
        return;
    }
    const movie::SourceTrack& s = SourceOf(*m, *t);
    ImageDescription          d;
    d.codec = s.boxes.sampleFormat;
    d.width = s.width;
    d.height = s.height;
    d.depth = static_cast<std::uint32_t>(s.depth);
    const std::vector<std::byte> bytes = WriteImageDescription(d);
    // The data pointer is fetched after the resize, because resizing a handle may move its block.
    if (SetHandleSize(description, bytes.size()) && HandleData(description) != nullptr)
        std::memcpy(HandleData(description), bytes.data(), bytes.size());
}

std::string GetTrackText(Track track, TimeValue time)
{
    const auto [m, t] = FindTrack(static_cast<std::uint32_t>(track));
    if (t == nullptr || SourceOf(*m, *t).kind != movie::TrackKind::Text)
        return {};
    const std::string* text = TextAt(*m, *t, time);
    return text != nullptr ? *text : std::string();
}

OSErr LoadMovieIntoRam(Movie movie, TimeValue time, TimeValue duration, std::int32_t /*flags*/)
{
    // Nothing is loaded ahead here. Only the arguments are checked, so a caller still learns of a
    // bad movie or a negative time.
    if (Find(movie) == nullptr)
        return invalidMovie;
    return time < 0 || duration < 0 ? paramErr : noErr;
}

OSErr LoadTrackIntoRam(Track track, TimeValue time, TimeValue duration, std::int32_t /*flags*/)
{
    if (FindTrack(static_cast<std::uint32_t>(track)).second == nullptr)
        return invalidTrack;
    return time < 0 || duration < 0 ? paramErr : noErr;
}

std::int64_t GetMovieDataSize(Movie movie, TimeValue start, TimeValue duration)
{
    const MovieState* m = Find(movie);
    return m != nullptr && start >= 0 && duration >= 0 ? m->source->DataSize(start, duration) : 0;
}

// ---- Editing and saving ---------------------------------------------------------

namespace {

EditResult& LastEdit()
{
    return Svc().lastEdit;
}

// Records the result of an edit or save for GetMoviesError and gives the code back, so callers can
// return it directly. Success is recorded too, which clears the text of an earlier failure.
OSErr Report(std::int32_t code, std::string text = {})
{
    if (code != noErr && text.empty()) {
        switch (code) {
        case movie::err::kOutOfRange: text = "the time range lies outside the movie"; break;
        case movie::err::kNotEditable: text = "a streamed movie cannot be edited"; break;
        case movie::err::kNoMovie: text = "a source movie file cannot be opened"; break;
        default: text = "movie error " + std::to_string(code); break;
        }
    }
    LastEdit() = EditResult{static_cast<OSErr>(code), std::move(text)};
    return static_cast<OSErr>(code);
}

// After a movie's segments changed: its length, its times and selection
// held inside it, its sound restarted and its picture redrawn.
void Edited(MovieState& m)
{
    // Callers must Reanchor before they change the source: the clock reading is replaced below
    // without adding the time that has passed.
    StopSound(m);
    // The new duration comes first, since every clamp below uses it. If an edit leaves 400 units,
    // a selection of 200 from 300 becomes one of 100.
    m.duration = std::clamp<std::int64_t>(m.source->Duration(), 0, kUnknownDuration);
    m.anchorTime = ClampToMovie(m, m.anchorTime);
    m.anchorMs = NowMs();
    m.taskedTime = ClampToMovie(m, m.taskedTime);
    m.selectionStart = static_cast<TimeValue>(ClampToMovie(m, m.selectionStart));
    m.selectionDuration = static_cast<TimeValue>(std::clamp<std::int64_t>(m.selectionDuration, 0, m.duration - m.selectionStart));
    m.needsRedraw = true;
    for (TrackState& t : m.tracks) {
        // The text and the drawn sample remembered from before may no longer match the samples at
        // these times, so both are dropped and worked out again.
        t.text.reset();
        t.drawnSample = -2;
    }
}

Movie TakeSelection(Movie movie, bool cut)
{
    MovieState* m = Find(movie);
    if (m == nullptr) {
        Report(invalidMovie, "no such movie");
        return Movie::None;
    }
    if (m->selectionDuration <= 0) {
        Report(editRangeErr, "the movie has no selection");
        return Movie::None;
    }
    std::int32_t code = movie::err::kNone;
    // The clip is taken out as a copy before anything is removed, so if this fails the movie is
    // unchanged.
    auto         clip = m->source->Extract(m->selectionStart, m->selectionDuration, code);
    if (clip == nullptr) {
        Report(code);
        return Movie::None;
    }
    if (cut) {
        Reanchor(*m);
        code = m->source->Remove(m->selectionStart, m->selectionDuration);
        if (code != movie::err::kNone) {
            Report(code);
            return Movie::None;
        }
        // The start stays where the cut was made, so a paste straight afterwards puts the clip
        // back in the same place.
        m->selectionDuration = 0;
        Edited(*m);
    }
    // The clip becomes a movie of its own, not active, which the caller must dispose of.
    const Movie made = AddMovie(std::move(clip), 0);
    Report(noErr);
    return made;
}

}  // namespace

// Reading the result does not clear it; it stands until the next edit or save reports.
OSErr       GetMoviesError() { return LastEdit().code; }
std::string GetMoviesErrorText() { return LastEdit().text; }

Movie CopyMovieSelection(Movie movie) { return TakeSelection(movie, false); }
Movie CutMovieSelection(Movie movie) { return TakeSelection(movie, true); }

void PasteMovieSelection(Movie movie, Movie clip)
{
    MovieState*       m = Find(movie);
    const MovieState* c = Find(clip);
    if (m == nullptr || c == nullptr) {
        Report(invalidMovie, "no such movie");
        return;
    }
    // The clip goes in after the selection, which then comes out: a failed
    // insertion leaves the movie as it was.
    Reanchor(*m);
    // With a selection of 100 from 200 and a clip that adds 50, the clip goes in at 300 and the
    // old 200 to 300 is removed. The start then becomes 250, the end of what was pasted.
    const std::int64_t at = std::int64_t{m->selectionStart} + m->selectionDuration;
    const std::int64_t before = m->source->Duration();
    if (const std::int32_t code = m->source->Insert(*c->source, 0, c->source->Duration(), at); code != movie::err::kNone) {
        Report(code, m->source->LastErrorText());
        return;
    }
    // The growth is measured on this movie, so it is in this movie's time units whatever the
    // clip's own are.
    const std::int64_t added = m->source->Duration() - before;
    if (m->selectionDuration > 0) {
        (void)m->source->Remove(m->selectionStart, m->selectionDuration);
    }
    m->selectionStart = static_cast<TimeValue>(std::min<std::int64_t>(m->selectionStart + added, kUnknownDuration));
    m->selectionDuration = 0;
    Edited(*m);
    Report(noErr);
}

OSErr InsertMovieSegment(Movie src, Movie dst, TimeValue srcIn, TimeValue srcDuration, TimeValue dstIn)
{
    const MovieState* s = Find(src);
    MovieState*       d = Find(dst);
    if (s == nullptr || d == nullptr)
        return Report(invalidMovie, "no such movie");
    // Only the destination changes, so only its clock needs fixing; the source movie plays on
    // undisturbed.
    Reanchor(*d);
    if (const std::int32_t code = d->source->Insert(*s->source, srcIn, srcDuration, dstIn); code != movie::err::kNone)
        return Report(code, d->source->LastErrorText());
    Edited(*d);
    return Report(noErr);
}

OSErr FlattenMovieToFile(Movie movie, const std::string& path)
{
    MovieState* m = Find(movie);
    if (m == nullptr)
        return Report(invalidMovie, "no such movie");
    std::string           full;
    std::filesystem::path hostPath;
    // A path that does not resolve is reported before the writer is called, so nothing has been
    // written by then.
    if (!GetDrives().FullPath(path, full) || !GetDrives().Resolve(full, hostPath))
        return Report(movieWriteErr, "no such place: " + path);
    std::string        text;
    const std::int32_t code = movie::WriteMovieFile(*m->source, hostPath, text);
    // Reading for the file moved the sound readers.
    StopSound(*m);
    return Report(code, text);
}

// ---- Streaming ----------------------------------------------------------------

// The codes are already mapped to the movie numbering, so no library text
// belongs to them.
std::string QTSGetErrorString(std::int32_t /*error*/) { return {}; }

}  // namespace host
