#include <algorithm>
#include <optional>
#include <vector>

#include "host/movie/MovieState.h"

// Tasking a movie and the call-backs it delivers: at movie times, when a
// frame is drawn and when a preroll completes.

namespace host {
using namespace moviestate;

namespace {

// Sound is topped up at least this often while it plays: half the lead the
// sink is kept ahead by.
constexpr std::int64_t kSoundTopUpMs = 100;
// The longest wait answered, so that a loop looks round now and then.
constexpr std::int64_t kMaxTaskWaitMs = 1000;

// a * b / c rounded to nearest, for time-scale changes.
std::int64_t Rescale(std::int64_t a, std::int64_t b, std::int64_t c)
{
    const std::int64_t num = a * b;
    return num >= 0 ? (num + c / 2) / c : -((-num + c / 2) / c);
}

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

}  // namespace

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

std::uint32_t MovieTaskDueInMs(Movie movie)
{
    MovieState* m = Find(movie);
    if (m == nullptr || !m->active || m->rate == 0 || m->prerollPending)
        return 0;
    const bool         forward = m->rate > 0;
    const std::int64_t now = CurrentTime(*m);
    // The nearest movie time ahead, in the direction of play, at which a
    // task acts: the end of play first.
    std::int64_t next = forward ? PlayEnd(*m) : PlayStart(*m);
    const auto   consider = [&](std::int64_t at) {
        if (forward ? (at > now && at < next) : (at < now && at > next))
            next = at;
    };
    for (const TrackState& t : m->tracks) {
        const movie::SourceTrack& s = SourceOf(*m, t);
        if (!t.enabled || !s.playable || (s.kind != movie::TrackKind::Video && s.kind != movie::TrackKind::Text))
            continue;
        const std::int64_t shift = std::int64_t{t.offset} - t.sourceOffset;
        const auto         byTime = [](std::int64_t time, const movie::SampleEntry& e) { return time < e.time; };
        const auto         after = std::upper_bound(s.samples.begin(), s.samples.end(), now - shift, byTime);
        if (forward && after != s.samples.end())
            consider(after->time + shift);
        if (!forward && after != s.samples.begin())
            consider(std::prev(after)->time + shift - 1);  // just before the sample shown now
    }
    for (const auto& [id, cb] : Svc().callBacks)
        if (cb.movie == movie && cb.armed && (cb.flags & (forward ? triggerTimeFwd : triggerTimeBwd)) != 0)
            consider(cb.time);
    if (next == now)
        return 0;
    // Movie units to milliseconds at the rate, rounded up so the wait ends
    // at or after the time.
    const std::int64_t distance = forward ? next - now : now - next;
    const std::int64_t speed = std::int64_t{m->scale} * (m->rate < 0 ? -std::int64_t{m->rate} : m->rate);
    std::int64_t       ms = (distance * 1000 * kFixedOne + speed - 1) / speed;
    if (m->audioRunning)
        ms = std::min<std::int64_t>(ms, kSoundTopUpMs);
    return static_cast<std::uint32_t>(std::clamp<std::int64_t>(ms, 0, kMaxTaskWaitMs));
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
}  // namespace host
