#include "host/movie/Movie.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <optional>

#include "host/Audio.h"
#include "host/AudioGain.h"
#include "host/Host.h"
#include "host/movie/MovieEdit.h"
#include "host/movie/MovieErrors.h"
#include "host/movie/MovieSource.h"
#include "host/movie/MovieText.h"
#include "host/movie/MovieWriter.h"
#include "host/movie/UrlPolicy.h"
#include "host/quickdraw/ImageCompression.h"
#include "host/quickdraw/PictureRecorder.h"

namespace host {
namespace {

// Sound is kept this far ahead of the clock in the sink.
constexpr std::int64_t kAudioLeadMs = 200;

struct TrackState {
    std::size_t                                   index = 0;  // in the source
    bool                                          enabled = true;
    std::int16_t                                  layer = 0;
    std::int16_t                                  volume = 0;
    std::int16_t                                  balance = 0;
    Fixed                                         width = 0;
    Fixed                                         height = 0;
    TimeValue                                     offset = 0;  // the source's samples sit at sourceOffset
    TimeValue                                     sourceOffset = 0;
    std::int16_t                                  quality = 0;
    std::uint32_t                                 hints = 0;
    std::optional<Region>                         clip;
    std::optional<std::vector<movie::TextSample>> text;              // read on first use
    std::int64_t                                  drawnSample = -2;  // sample time last drawn
    std::shared_ptr<movie::TextPainter>           painter;           // a text track's, made on first use
};

struct CallBackState {
    Movie          movie = Movie::None;
    bool           armed = false;
    std::uint64_t  generation = 0;  // bumped on every arming and disarming
    QTCallBackProc proc = nullptr;
    void*          refCon = nullptr;
    std::int32_t   flags = 0;
    std::int64_t   time = 0;  // movie scale
};

struct MovieState {
    std::unique_ptr<movie::MovieEdit> source;  // its segments of one or more files
    TimeScale                         scale = 600;
    std::int64_t                      duration = 0;
    bool                              active = false;
    Fixed                             rate = 0;
    Fixed                             preferredRate = kFixedOne;
    std::int16_t                      volume = kFullVolume;
    // The time base: time = anchorTime + (clock - anchorMs) * rate.
    std::int64_t                anchorTime = 0;
    std::uint32_t               anchorMs = 0;
    std::int64_t                taskedTime = 0;  // the time of the last task or jump
    bool                        startInclusive = false;
    TimeValue                   selectionStart = 0;
    TimeValue                   selectionDuration = 0;
    Rect                        box;
    CGrafPtr                    port = nullptr;
    GDHandle                    device = nullptr;
    std::optional<Region>       displayClip;
    bool                        needsRedraw = true;
    MovieDrawingCompleteProc    drawProc = nullptr;
    void*                       drawRefCon = nullptr;
    std::uint32_t               hints = 0;
    bool                        prerollPending = false;
    MoviePrePrerollCompleteProc prerollProc = nullptr;
    void*                       prerollRefCon = nullptr;
    std::optional<OSErr>        injectedPreroll;
    std::vector<TrackState>     tracks;
    bool                        audioRunning = false;
    std::vector<std::int16_t>   mix;
};

struct Service {
    std::map<std::uint32_t, std::unique_ptr<MovieState>>   movies;
    std::map<std::uint32_t, CallBackState>                 callBacks;
    std::map<std::uint32_t, std::pair<Movie, std::size_t>> tracks;  // track id -> movie, index
    std::map<std::int16_t, std::string>                    files;
    std::uint32_t                                          nextId = 1;
    std::int16_t                                           nextFile = 1;
    MovieServiceState                                      state;
    AudioSink*                                             sink = nullptr;
    const movie::UrlPolicy*                                policy = nullptr;
};

Service& Svc()
{
    static Service service;
    return service;
}

const movie::UrlPolicy& Policy()
{
    static const movie::UrlPolicy kDefault;
    return Svc().policy != nullptr ? *Svc().policy : kDefault;
}

std::uint32_t NewId() { return Svc().nextId++; }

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
    MovieState* m = Find(it->second.first);
    if (m == nullptr || it->second.second >= m->tracks.size())
        return {nullptr, nullptr};
    return {m, &m->tracks[it->second.second]};
}

const movie::SourceTrack& SourceOf(const MovieState& m, const TrackState& t) { return m.source->Track(t.index); }

std::uint32_t NowMs() { return GetClock().MultimediaMs(); }

// The span that plays: the selection, or the whole movie.
std::int64_t PlayStart(const MovieState& m) { return m.selectionDuration > 0 ? m.selectionStart : 0; }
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
    const std::int64_t     q = std::int64_t{static_cast<std::uint32_t>(NowMs() - m.anchorMs)} * m.scale;
    const std::int64_t     delta = q / kDivisor * m.rate + q % kDivisor * m.rate / kDivisor;
    std::int64_t           t = m.anchorTime + delta;
    if (m.rate > 0) {
        const std::int64_t end = m.anchorTime <= PlayEnd(m) ? PlayEnd(m) : m.duration;
        t = std::min(t, end);
    } else {
        const std::int64_t start = m.anchorTime >= PlayStart(m) ? PlayStart(m) : 0;
        t = std::max(t, start);
    }
    return std::clamp<std::int64_t>(t, 0, m.duration);
}

void Reanchor(MovieState& m)
{
    m.anchorTime = CurrentTime(m);
    m.anchorMs = NowMs();
}

std::int64_t ClampToMovie(const MovieState& m, std::int64_t t) { return std::clamp<std::int64_t>(t, 0, m.duration); }

// a * b / c rounded to nearest, for time-scale changes.
std::int64_t Rescale(std::int64_t a, std::int64_t b, std::int64_t c)
{
    const std::int64_t num = a * b;
    return num >= 0 ? (num + c / 2) / c : -((-num + c / 2) / c);
}

// ---- Drawing ----------------------------------------------------------------

// The video and text tracks that draw, back (largest layer) to front.
std::vector<TrackState*> DrawOrder(MovieState& m)
{
    std::vector<TrackState*> order;
    for (TrackState& t : m.tracks) {
        const movie::SourceTrack& s = SourceOf(m, t);
        if (t.enabled && (s.kind == movie::TrackKind::Video || s.kind == movie::TrackKind::Text) && s.playable)
            order.push_back(&t);
    }
    std::stable_sort(order.begin(), order.end(),
                     [](const TrackState* a, const TrackState* b) { return a->layer > b->layer; });
    return order;
}

// The sample a track shows at a movie time, -1 for none.
std::int64_t DueSample(const MovieState& m, const TrackState& t, std::int64_t time)
{
    return m.source->SampleTimeAt(t.index, time - t.offset + t.sourceOffset);
}

// Copies src onto the destination at (x, y), inside the clip (destination
// coordinates; none for all) and the destination's bounds. Same format only.
void Place(const raster::PixelMap& src, raster::PixelMap& dst, std::int32_t x, std::int32_t y,
           const std::optional<Region>& clip)
{
    if (src.Format() != dst.Format() || src.Bits() % 8 != 0)
        return;
    Region area(RECT{x, y, x + src.Width(), y + src.Height()});
    area.Intersect(Region(RECT{0, 0, dst.Width(), dst.Height()}));
    if (clip)
        area.Intersect(*clip);
    const std::size_t bytesPerPixel = src.Bits() / 8;
    for (const RECT& r : area.Rects()) {
        const std::size_t n = static_cast<std::size_t>(r.right - r.left) * bytesPerPixel;
        for (std::int32_t row = r.top; row < r.bottom; ++row)
            std::memcpy(dst.Row(row) + static_cast<std::size_t>(r.left) * bytesPerPixel,
                        src.Row(row - y) + static_cast<std::size_t>(r.left - x) * bytesPerPixel, n);
    }
}

// The natural size of the movie: the largest track dimensions.
void NaturalSize(const MovieState& m, std::int32_t& width, std::int32_t& height)
{
    width = 0;
    height = 0;
    for (const TrackState& t : m.tracks) {
        width = std::max(width, t.width >> 16);
        height = std::max(height, t.height >> 16);
    }
}

// The text a text track shows at a movie time, or null; the samples are
// read at first use.
const std::string* TextAt(const MovieState& m, TrackState& t, std::int64_t time)
{
    if (!t.text) {
        std::vector<movie::TextSample> samples;
        if (m.source->ReadText(t.index, samples) != 0)
            samples.clear();
        t.text = std::move(samples);
    }
    const std::int64_t at = time - t.offset + t.sourceOffset;
    for (const movie::TextSample& s : *t.text)
        if (s.time <= at && at < s.time + s.duration)
            return &s.text;
    return nullptr;
}

// Text is drawn smooth at the best media quality or with the high-quality
// hint; otherwise with one-bit glyphs.
bool SmoothText(const TrackState& t, const movie::TextStyle& style)
{
    constexpr std::uint32_t kQualityBest = 3;  // the level in bits 6 and 7 of the quality word
    return (t.hints & hintsHighQuality) != 0 ||
           ((static_cast<std::uint16_t>(t.quality) >> 6) & 3u) == kQualityBest || style.antiAlias;
}

// Draws the text a text track shows at time over dst. Its box is the
// description's, else the track's size, else the whole movie, at the
// movie's origin; the box and the font scale as the frames do.
bool DrawTextTrack(MovieState& m, TrackState& t, raster::PixelMap& dst, const Rect& box, std::int64_t time,
                   const std::optional<Region>& clip, std::int32_t naturalW, std::int32_t naturalH)
{
    const std::string* text = TextAt(m, t, time);
    if (text == nullptr || text->empty())
        return false;
    const movie::TextStyle& d = SourceOf(m, t).boxes.text;
    RECT                    r{d.boxLeft, d.boxTop, d.boxRight, d.boxBottom};
    if (r.right <= r.left || r.bottom <= r.top)
        r = RECT{0, 0, t.width >> 16, t.height >> 16};
    if (r.right <= r.left || r.bottom <= r.top)
        r = RECT{0, 0, naturalW, naturalH};
    const std::int64_t   boxW = box.right - box.left;
    const std::int64_t   boxH = box.bottom - box.top;
    const auto           x = [&](std::int32_t v) { return static_cast<std::int32_t>(box.left + v * boxW / naturalW); };
    const auto           y = [&](std::int32_t v) { return static_cast<std::int32_t>(box.top + v * boxH / naturalH); };
    movie::TextPlacement at;
    at.box = RECT{x(r.left), y(r.top), x(r.right), y(r.bottom)};
    at.scaleNum = static_cast<std::int32_t>(boxH);
    at.scaleDen = naturalH;
    at.smooth = SmoothText(t, d);
    if (!t.painter)
        t.painter = std::make_shared<movie::TextPainter>();
    return t.painter->Draw(dst, movie::ToWesternText(*text), d, at, clip);
}

// Draws every enabled video track's frame at time into dst, each scaled by
// the box's size over the natural size, and over them the text of every
// enabled text track, in layer order, inside the clip (none for all).
// With record, each track remembers the sample it was asked for, so that
// the next task draws only when that changes. True when anything drew.
bool DrawInto(MovieState& m, raster::PixelMap& dst, const Rect& box, std::int64_t time,
              const std::optional<Region>& displayClip, bool record)
{
    std::int32_t naturalW = 0;
    std::int32_t naturalH = 0;
    NaturalSize(m, naturalW, naturalH);
    const std::int32_t boxW = box.right - box.left;
    const std::int32_t boxH = box.bottom - box.top;
    if (naturalW <= 0 || naturalH <= 0 || boxW <= 0 || boxH <= 0)
        return false;
    bool drew = false;
    for (TrackState* t : DrawOrder(m)) {
        std::optional<Region> clip = displayClip;
        if (t->clip) {
            Region trackClip = *t->clip;
            trackClip.Offset(box.left, box.top);
            if (clip)
                clip->Intersect(trackClip);
            else
                clip = trackClip;
        }
        if (SourceOf(m, *t).kind == movie::TrackKind::Text) {
            if (record)
                t->drawnSample = DueSample(m, *t, time);
            drew = DrawTextTrack(m, *t, dst, box, time, clip, naturalW, naturalH) || drew;
            continue;
        }
        const std::int64_t w = std::int64_t{t->width >> 16} * boxW / naturalW;
        const std::int64_t h = std::int64_t{t->height >> 16} * boxH / naturalH;
        if (record)
            t->drawnSample = DueSample(m, *t, time);
        raster::PixelMap frame;
        if (w <= 0 || h <= 0 || w > raster::kMaxMapSide || h > raster::kMaxMapSide ||
            !frame.Create(static_cast<std::int32_t>(w), static_cast<std::int32_t>(h), dst.Format()))
            continue;
        if (!dst.Palette().empty())
            frame.SetPalette(dst.Palette());
        if (m.source->DrawFrame(t->index, time - t->offset + t->sourceOffset, frame) != 0)
            continue;
        Place(frame, dst, box.left, box.top, clip);
        drew = true;
    }
    return drew;
}

// ---- Sound ------------------------------------------------------------------

// Balance as left and right gains out of 256.
void PanGains(std::int16_t balance, std::int32_t& left, std::int32_t& right)
{
    const std::int32_t b = std::clamp<std::int32_t>(balance, -128, 128);
    left = b > 0 ? 256 - b * 2 : 256;
    right = b < 0 ? 256 + b * 2 : 256;
}

// Ends a movie's sound at a stop or a jump. The sink's queue holds the mix
// of every movie, so it is emptied only when no other movie is sounding.
void StopSound(MovieState& m)
{
    if (!m.audioRunning)
        return;
    m.audioRunning = false;
    const bool others = std::any_of(Svc().movies.begin(), Svc().movies.end(),
                                    [](const auto& entry) { return entry.second->audioRunning; });
    if (Svc().sink != nullptr && !others)
        Svc().sink->Clear();
}

bool Audible(const MovieState& m, const TrackState& t)
{
    const movie::SourceTrack& s = SourceOf(m, t);
    return t.enabled && s.kind == movie::TrackKind::Sound && s.playable;
}

// A movie sounds while active, at normal speed, inside its playing span.
bool SoundDue(const MovieState& m)
{
    return m.active && m.rate == kFixedOne && CurrentTime(m) < PlayEnd(m) &&
           std::any_of(m.tracks.begin(), m.tracks.end(), [&m](const TrackState& t) { return Audible(m, t); });
}

// Adds the movie's next frames, at its volumes, balances and the master
// gain, to the mix. Answers the most frames any of its tracks gave.
std::size_t MixMovie(MovieState& m, const AudioFormat& format, std::size_t frames, std::vector<std::int32_t>& sum)
{
    const std::size_t   channels = static_cast<std::size_t>(format.channels);
    const std::uint32_t gain = GetAudioOutputGain();
    const std::int64_t  masterL = gain & 0xFFFF;
    const std::int64_t  masterR = gain >> 16;
    const std::int64_t  movieVolume = std::max<std::int16_t>(m.volume, 0);
    std::size_t         most = 0;
    for (TrackState& t : m.tracks) {
        if (!Audible(m, t))
            continue;
        m.mix.clear();
        std::size_t got = 0;
        if (m.source->ReadSound(t.index, format, frames, m.mix, got) != 0 || got == 0)
            continue;
        most = std::max(most, got);
        const std::int64_t trackVolume = std::max<std::int16_t>(t.volume, 0);
        std::int32_t       left = 256;
        std::int32_t       right = 256;
        PanGains(t.balance, left, right);
        for (std::size_t i = 0; i < got * channels && i < sum.size() && i < m.mix.size(); ++i) {
            const bool         isRight = channels == 2 && i % 2 == 1;
            const std::int64_t pan = channels == 2 ? (isRight ? right : left) : 256;
            const std::int64_t master = isRight ? masterR : masterL;
            // sample * track 8.8 * movie 8.8 * pan / 256 * master / 65535
            const std::int64_t v =
                std::int64_t{m.mix[i]} * trackVolume / 256 * movieVolume / 256 * pan / 256 * master / 0xFFFF;
            sum[i] += static_cast<std::int32_t>(v);
        }
    }
    return most;
}

// Keeps the sink a short lead ahead with the mix of every movie sounding;
// a movie that reaches the end of its span leaves what is queued to play.
void TopUpSound()
{
    AudioSink* sink = Svc().sink;
    if (sink == nullptr)
        return;
    const AudioFormat format = sink->Format();
    if (format.channels <= 0 || format.sampleRate <= 0)
        return;
    for (auto& [id, m] : Svc().movies) {
        if (!SoundDue(*m)) {
            m->audioRunning = false;
            continue;
        }
        if (!m->audioRunning) {
            const std::int64_t time = CurrentTime(*m);
            for (TrackState& t : m->tracks)
                if (Audible(*m, t))
                    (void)m->source->SeekSound(t.index, time - t.offset + t.sourceOffset);
            m->audioRunning = true;
        }
    }
    const std::size_t lead = static_cast<std::size_t>(format.sampleRate * kAudioLeadMs / 1000);
    const std::size_t queued = sink->QueuedFrames();
    if (queued >= lead)
        return;
    const std::size_t         frames = lead - queued;
    std::vector<std::int32_t> sum(frames * static_cast<std::size_t>(format.channels), 0);
    std::size_t               mixed = 0;
    for (auto& [id, m] : Svc().movies)
        if (m->audioRunning)
            mixed = std::max(mixed, MixMovie(*m, format, frames, sum));
    if (mixed == 0)
        return;
    // Only what the movies gave: silence past the end of a sound would delay
    // whatever is queued after it.
    sum.resize(std::min(mixed, frames) * static_cast<std::size_t>(format.channels));
    std::vector<std::int16_t> out(sum.size());
    std::transform(sum.begin(), sum.end(), out.begin(),
                   [](std::int32_t v) { return static_cast<std::int16_t>(std::clamp(v, -32768, 32767)); });
    (void)sink->Queue(out);
}

// ---- Tasks and call-backs ---------------------------------------------------

// One call-back to deliver: which and at which arming.
struct Firing {
    std::int64_t  time = 0;
    std::uint32_t id = 0;
    std::uint64_t generation = 0;
};

// The armed call-backs the move from previous to now crosses, in the order
// of the move.
std::vector<Firing> Crossed(Movie movie, std::int64_t previous, std::int64_t now, bool inclusive, Fixed rate)
{
    const bool          forward = now > previous || (now == previous && inclusive && rate > 0);
    const bool          backward = now < previous || (now == previous && inclusive && rate < 0);
    std::vector<Firing> fired;
    for (auto& [id, cb] : Svc().callBacks) {
        if (cb.movie != movie || !cb.armed)
            continue;
        const bool fwd = forward && (cb.flags & triggerTimeFwd) != 0 &&
                         (inclusive ? previous <= cb.time : previous < cb.time) && cb.time <= now;
        const bool bwd = backward && (cb.flags & triggerTimeBwd) != 0 &&
                         (inclusive ? previous >= cb.time : previous > cb.time) && cb.time >= now;
        if (fwd || bwd)
            fired.push_back({cb.time, id, cb.generation});
    }
    std::stable_sort(fired.begin(), fired.end(), [forward](const Firing& a, const Firing& b) {
        return forward ? a.time < b.time : a.time > b.time;
    });
    return fired;
}

// Runs a fired call-back if it is still made and armed as it was when it
// fired; it is disarmed first, so it may arm itself again.
void Deliver(const Firing& firing)
{
    const auto it = Svc().callBacks.find(firing.id);
    if (it == Svc().callBacks.end() || !it->second.armed || it->second.generation != firing.generation)
        return;
    CallBackState& cb = it->second;
    cb.armed = false;
    ++cb.generation;
    if (cb.proc != nullptr)
        cb.proc(static_cast<QTCallBack>(firing.id), cb.refCon);
}

// Draws the frame due when it changed or a redraw is asked for. True when
// it drew into the destination.
bool DrawDue(MovieState& m, std::int64_t time)
{
    if (m.port == nullptr)
        return false;
    bool changed = m.needsRedraw;
    for (TrackState* t : DrawOrder(m))
        changed = changed || DueSample(m, *t, time) != t->drawnSample;
    if (!changed)
        return false;
    // A window's port follows the window's pixels; a closed window's shows
    // nothing.
    raster::PixelMap* dst = SyncWindowPort(m.port) ? GWorldPixels(m.port) : nullptr;
    if (dst == nullptr || dst->IsEmpty())
        return false;
    const bool hidden = m.displayClip && m.displayClip->IsEmpty();
    m.needsRedraw = false;
    return !hidden && DrawInto(m, *dst, m.box, time, m.displayClip, true);
}

void DeliverDrawn(Movie movie)
{
    MovieState* m = Find(movie);
    if (m != nullptr && m->drawProc != nullptr)
        m->drawProc(movie, m->drawRefCon);
}

void TaskOne(Movie movie)
{
    MovieState* m = Find(movie);
    if (m == nullptr || !m->active)
        return;
    const std::int64_t  now = CurrentTime(*m);
    std::vector<Firing> fired = Crossed(movie, m->taskedTime, now, m->startInclusive && m->rate != 0, m->rate);
    m->taskedTime = now;
    if (m->rate != 0)
        m->startInclusive = false;
    const bool drew = DrawDue(*m, now);
    TopUpSound();
    std::optional<OSErr> preroll;
    if (m->prerollPending) {
        m->prerollPending = false;
        preroll = m->injectedPreroll.value_or(noErr);
    }
    const MoviePrePrerollCompleteProc prerollProc = m->prerollProc;
    void* const                       prerollRefCon = m->prerollRefCon;
    // Delivery: the frame first, then the times crossed, then the preroll,
    // each only while the movie lives.
    if (drew)
        DeliverDrawn(movie);
    for (const Firing& f : fired)
        if (Find(movie) != nullptr)
            Deliver(f);
    if (preroll && prerollProc != nullptr && Find(movie) != nullptr)
        prerollProc(movie, *preroll, prerollRefCon);
}

// A track's width or height in 16.16: the header's, or the frame's where the
// header has none, held within the widest size a track may have. The header
// stores the value unsigned.
Fixed TrackSide(std::int32_t header, std::int32_t pixels)
{
    if (header == 0)
        return movie::FixedSide(pixels);
    const std::int64_t fixed = static_cast<std::uint32_t>(header);
    return static_cast<Fixed>(std::min<std::int64_t>(fixed, movie::FixedSide(movie::kMaxVideoSide)));
}

Movie AddMovie(std::unique_ptr<movie::MovieEdit> source, std::uint16_t flags)
{
    auto                     m = std::make_unique<MovieState>();
    const movie::MovieBoxes& boxes = source->Boxes();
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
        t.sourceOffset = t.offset;
        m->tracks.push_back(std::move(t));
        Svc().tracks[NewId()] = {id, i};
    }
    m->source = std::move(source);
    std::int32_t w = 0;
    std::int32_t h = 0;
    NaturalSize(*m, w, h);
    m->box = Rect{0, 0, static_cast<std::int16_t>(std::min(h, 0x7FFF)), static_cast<std::int16_t>(std::min(w, 0x7FFF))};
    Svc().movies[static_cast<std::uint32_t>(id)] = std::move(m);
    return id;
}

// The id of a movie's track by zero-based index.
Track TrackId(Movie movie, std::size_t index)
{
    for (const auto& [id, where] : Svc().tracks)
        if (where.first == movie && where.second == index)
            return static_cast<Track>(id);
    return Track::None;
}

std::optional<Region> RegionOf(RgnHandle handle)
{
    if (handle == RgnHandle::None)
        return std::nullopt;
    const Region* r = QdRegion(handle);
    return r != nullptr ? std::optional<Region>(*r) : std::optional<Region>(Region());
}

RgnHandle NewRegionOf(const std::optional<Region>& region)
{
    if (!region)
        return RgnHandle::None;
    const RgnHandle handle = NewQdRegion();
    if (Region* r = QdRegion(handle))
        *r = *region;
    return handle;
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
void  ExitMovies() { Svc().state.entered = false; }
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
    Service& s = Svc();
    s.movies.clear();
    s.callBacks.clear();
    s.tracks.clear();
    s.files.clear();
    s.state = MovieServiceState{};
    s.sink = nullptr;
    s.policy = nullptr;
}

void SetMovieAudioSink(AudioSink* sink)
{
    for (auto& [id, m] : Svc().movies)
        m->audioRunning = false;
    Svc().sink = sink;
}
void SetMovieUrlPolicy(const movie::UrlPolicy* policy) { Svc().policy = policy; }

// ---- Files and addresses ------------------------------------------------------

OSErr OpenMovieFile(const std::string& path, std::int16_t* fileRef, std::int8_t permission)
{
    if (fileRef == nullptr || permission != fsRdPerm)
        return paramErr;
    *fileRef = 0;
    std::string           full;
    std::filesystem::path hostPath;
    std::error_code       ec;
    if (!GetDrives().FullPath(path, full) || !GetDrives().Resolve(full, hostPath) ||
        !std::filesystem::is_regular_file(hostPath, ec))
        return fnfErr;
    if (Svc().nextFile <= 0)
        Svc().nextFile = 1;
    const std::int16_t ref = Svc().nextFile++;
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

void StartMovie(Movie movie)
{
    if (MovieState* m = Find(movie))
        SetMovieRate(movie, m->preferredRate);
}

void StopMovie(Movie movie) { SetMovieRate(movie, 0); }

void MoviesTask(Movie movie, std::int32_t /*maxMilliseconds*/)
{
    if (movie != Movie::None) {
        TaskOne(movie);
        return;
    }
    std::vector<Movie> all;
    for (const auto& [id, m] : Svc().movies)
        all.push_back(static_cast<Movie>(id));
    for (const Movie each : all)
        TaskOne(each);
}

OSErr UpdateMovie(Movie movie)
{
    MovieState* m = Find(movie);
    if (m == nullptr)
        return invalidMovie;
    m->needsRedraw = true;
    if (DrawDue(*m, CurrentTime(*m)))
        DeliverDrawn(movie);
    return noErr;
}

bool IsMovieDone(Movie movie)
{
    const MovieState* m = Find(movie);
    if (m == nullptr)
        return true;
    const std::int64_t t = CurrentTime(*m);
    return m->rate >= 0 ? t >= PlayEnd(*m) : t <= PlayStart(*m);
}

OSErr PrePrerollMovie(Movie movie, TimeValue /*time*/, Fixed /*rate*/, MoviePrePrerollCompleteProc proc, void* refCon)
{
    MovieState* m = Find(movie);
    if (m == nullptr)
        return invalidMovie;
    m->prerollPending = true;
    m->prerollProc = proc;
    m->prerollRefCon = refCon;
    return noErr;
}

void InjectPrerollResult(Movie movie, OSErr error)
{
    if (MovieState* m = Find(movie))
        m->injectedPreroll = error;
}

// ---- Picture ------------------------------------------------------------------

void GetMovieBox(Movie movie, Rect* box)
{
    if (box == nullptr)
        return;
    const MovieState* m = Find(movie);
    *box = m != nullptr ? m->box : Rect{};
}

void SetMovieBox(Movie movie, const Rect& box)
{
    if (MovieState* m = Find(movie)) {
        m->box = box;
        m->needsRedraw = true;
    }
}

void GetMovieGWorld(Movie movie, CGrafPtr* port, GDHandle* device)
{
    const MovieState* m = Find(movie);
    if (port != nullptr)
        *port = m != nullptr ? m->port : nullptr;
    if (device != nullptr)
        *device = m != nullptr ? m->device : nullptr;
}

void SetMovieGWorld(Movie movie, CGrafPtr port, GDHandle device)
{
    if (MovieState* m = Find(movie)) {
        m->port = port;
        m->device = device;
        m->needsRedraw = true;
    }
}

RgnHandle GetMovieDisplayClipRgn(Movie movie)
{
    const MovieState* m = Find(movie);
    return m != nullptr ? NewRegionOf(m->displayClip) : RgnHandle::None;
}

void SetMovieDisplayClipRgn(Movie movie, RgnHandle clip)
{
    if (MovieState* m = Find(movie)) {
        m->displayClip = RegionOf(clip);
        m->needsRedraw = true;
    }
}

OSErr InvalidateMovieRegion(Movie movie, RgnHandle /*region*/)
{
    MovieState* m = Find(movie);
    if (m == nullptr)
        return invalidMovie;
    m->needsRedraw = true;
    return noErr;
}

void SetMovieDrawingCompleteProc(Movie movie, std::int32_t /*flags*/, MovieDrawingCompleteProc proc, void* refCon)
{
    if (MovieState* m = Find(movie)) {
        m->drawProc = proc;
        m->drawRefCon = proc != nullptr ? refCon : nullptr;
    }
}

void SetMoviePlayHints(Movie movie, std::uint32_t flags, std::uint32_t mask)
{
    if (MovieState* m = Find(movie))
        m->hints = (m->hints & ~mask) | (flags & mask);
}

std::uint32_t GetMoviePlayHints(Movie movie)
{
    const MovieState* m = Find(movie);
    return m != nullptr ? m->hints : 0;
}

void SetMediaPlayHints(Media media, std::uint32_t flags, std::uint32_t mask)
{
    const auto [m, t] = FindTrack(static_cast<std::uint32_t>(media));
    if (t != nullptr) {
        t->hints = (t->hints & ~mask) | (flags & mask);
        m->needsRedraw = true;  // text draws by the high-quality hint
    }
}

std::uint32_t GetMediaPlayHints(Media media)
{
    const TrackState* t = FindTrack(static_cast<std::uint32_t>(media)).second;
    return t != nullptr ? t->hints : 0;
}

std::vector<std::byte> GetMoviePict(Movie movie, TimeValue time)
{
    MovieState* m = Find(movie);
    if (m == nullptr)
        return {};
    const std::int32_t w = m->box.right - m->box.left;
    const std::int32_t h = m->box.bottom - m->box.top;
    raster::PixelMap   frame;
    if (w <= 0 || h <= 0 || !frame.Create(w, h, raster::PixelFormat::BGRA_32))
        return {};
    if (!DrawInto(*m, frame, Rect{0, 0, static_cast<std::int16_t>(h), static_cast<std::int16_t>(w)},
                  ClampToMovie(*m, time), std::nullopt, false))
        return {};
    const RECT      area{0, 0, w, h};
    PictureRecorder recorder(area);
    if (!recorder.DirectBits(frame, area, area))
        return {};
    return recorder.Close();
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
    m->anchorTime = ClampToMovie(*m, time);
    m->anchorMs = NowMs();
    m->taskedTime = m->anchorTime;
    m->needsRedraw = true;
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
    Reanchor(*m);
    m->selectionStart = static_cast<TimeValue>(ClampToMovie(*m, start));
    m->selectionDuration = static_cast<TimeValue>(
        std::clamp<std::int64_t>(duration, 0, m->duration - m->selectionStart));
}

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
        const std::int64_t shift = std::int64_t{t.offset} - t.sourceOffset;
        for (std::size_t i = 0; i < s.samples.size(); ++i) {
            const std::int64_t at = s.samples[i].time + shift;
            const bool         after = rate >= 0 ? at > from : at < from;
            const bool         better = best < 0 || (rate >= 0 ? at < best : at > best);
            if (at >= 0 && at <= m->duration && after && better) {
                best = at;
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

TimeBase GetMovieTimeBase(Movie movie) { return Find(movie) != nullptr ? static_cast<TimeBase>(movie) : TimeBase::None; }

QTCallBack NewCallBack(TimeBase base, std::int16_t type)
{
    const Movie movie = static_cast<Movie>(base);
    if (type != callBackAtTime || Find(movie) == nullptr)
        return QTCallBack::None;
    const std::uint32_t id = NewId();
    Svc().callBacks[id].movie = movie;
    return static_cast<QTCallBack>(id);
}

OSErr CallMeWhen(QTCallBack callBack, QTCallBackProc proc, void* refCon, std::int32_t flags, TimeValue time,
                 TimeScale scale)
{
    const auto it = Svc().callBacks.find(static_cast<std::uint32_t>(callBack));
    if (it == Svc().callBacks.end())
        return badCallBackErr;
    const MovieState* m = Find(it->second.movie);
    if (m == nullptr || proc == nullptr || scale <= 0 || (flags & triggerTimeEither) == 0)
        return paramErr;
    CallBackState& cb = it->second;
    cb.proc = proc;
    cb.refCon = refCon;
    cb.flags = flags & triggerTimeEither;
    cb.time = scale == m->scale ? time : Rescale(time, m->scale, scale);
    cb.armed = true;
    ++cb.generation;
    return noErr;
}

OSErr CancelCallBack(QTCallBack callBack)
{
    const auto it = Svc().callBacks.find(static_cast<std::uint32_t>(callBack));
    if (it == Svc().callBacks.end())
        return badCallBackErr;
    it->second.armed = false;
    ++it->second.generation;
    return noErr;
}

OSErr DisposeCallBack(QTCallBack callBack)
{
    return Svc().callBacks.erase(static_cast<std::uint32_t>(callBack)) == 1 ? noErr : badCallBackErr;
}

std::size_t LiveCallBacks() { return Svc().callBacks.size(); }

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
    Reanchor(*m);
    if (m->rate == 0 && rate != 0)
        m->startInclusive = true;
    if (rate == 0)
        m->startInclusive = false;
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

std::int16_t GetMovieVolume(Movie movie)
{
    const MovieState* m = Find(movie);
    return m != nullptr ? m->volume : 0;
}

void SetMovieVolume(Movie movie, std::int16_t volume)
{
    if (MovieState* m = Find(movie))
        m->volume = volume;
}

MediaHandler GetMediaHandler(Media media)
{
    return FindTrack(static_cast<std::uint32_t>(media)).second != nullptr ? static_cast<MediaHandler>(media)
                                                                          : MediaHandler::None;
}

OSErr MediaGetSoundBalance(MediaHandler handler, std::int16_t* balance)
{
    const auto [m, t] = FindTrack(static_cast<std::uint32_t>(handler));
    if (t == nullptr || balance == nullptr)
        return invalidTrack;
    if (SourceOf(*m, *t).kind != movie::TrackKind::Sound)
        return notSoundMediaErr;
    *balance = t->balance;
    return noErr;
}

OSErr MediaSetSoundBalance(MediaHandler handler, std::int16_t balance)
{
    const auto [m, t] = FindTrack(static_cast<std::uint32_t>(handler));
    if (t == nullptr)
        return invalidTrack;
    if (SourceOf(*m, *t).kind != movie::TrackKind::Sound)
        return notSoundMediaErr;
    t->balance = static_cast<std::int16_t>(std::clamp<std::int16_t>(balance, -128, 128));
    return noErr;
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
    if (m == nullptr || index < 1 || static_cast<std::size_t>(index) > m->tracks.size())
        return Track::None;
    return TrackId(movie, static_cast<std::size_t>(index - 1));
}

Media GetTrackMedia(Track track)
{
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

struct EditResult {
    OSErr       code = noErr;
    std::string text;
};

EditResult& LastEdit()
{
    static EditResult result;
    return result;
}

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
    StopSound(m);
    m.duration = std::clamp<std::int64_t>(m.source->Duration(), 0, kUnknownDuration);
    m.anchorTime = ClampToMovie(m, m.anchorTime);
    m.anchorMs = NowMs();
    m.taskedTime = ClampToMovie(m, m.taskedTime);
    m.selectionStart = static_cast<TimeValue>(ClampToMovie(m, m.selectionStart));
    m.selectionDuration = static_cast<TimeValue>(std::clamp<std::int64_t>(m.selectionDuration, 0, m.duration - m.selectionStart));
    m.needsRedraw = true;
    for (TrackState& t : m.tracks) {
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
        m->selectionDuration = 0;
        Edited(*m);
    }
    const Movie made = AddMovie(std::move(clip), 0);
    Report(noErr);
    return made;
}

}  // namespace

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
    const std::int64_t at = std::int64_t{m->selectionStart} + m->selectionDuration;
    const std::int64_t before = m->source->Duration();
    if (const std::int32_t code = m->source->Insert(*c->source, 0, c->source->Duration(), at); code != movie::err::kNone) {
        Report(code, m->source->LastErrorText());
        return;
    }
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
