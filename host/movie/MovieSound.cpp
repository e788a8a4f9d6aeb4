#include <algorithm>
#include <vector>

#include "host/Audio.h"
#include "host/AudioGain.h"
#include "host/movie/MovieSource.h"
#include "host/movie/MovieState.h"

// A movie's sound: the mix of every sounding movie kept a short lead ahead
// in the audio sink, and the volume and balance calls.

namespace host::moviestate {
namespace {

// Sound is kept this far ahead of the clock in the sink.
constexpr std::int64_t kAudioLeadMs = 200;

// Balance as left and right gains out of 256.
void PanGains(std::int16_t balance, std::int32_t& left, std::int32_t& right)
{
    const std::int32_t b = std::clamp<std::int32_t>(balance, -128, 128);
    left = b > 0 ? 256 - b * 2 : 256;
    right = b < 0 ? 256 + b * 2 : 256;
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

}  // namespace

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
    const std::size_t          frames = lead - queued;
    std::vector<std::int32_t>& sum = Svc().mixSum;
    sum.assign(frames * static_cast<std::size_t>(format.channels), 0);
    std::size_t mixed = 0;
    for (auto& [id, m] : Svc().movies)
        if (m->audioRunning)
            mixed = std::max(mixed, MixMovie(*m, format, frames, sum));
    if (mixed == 0)
        return;
    // Only what the movies gave: silence past the end of a sound would delay
    // whatever is queued after it.
    sum.resize(std::min(mixed, frames) * static_cast<std::size_t>(format.channels));
    std::vector<std::int16_t>& out = Svc().mixOut;
    out.resize(sum.size());
    std::transform(sum.begin(), sum.end(), out.begin(),
                   [](std::int32_t v) { return static_cast<std::int16_t>(std::clamp(v, -32768, 32767)); });
    (void)sink->Queue(out);
}

}  // namespace host::moviestate

namespace host {
using namespace moviestate;

void SetMovieAudioSink(AudioSink* sink)
{
    for (auto& [id, m] : Svc().movies)
        m->audioRunning = false;
    Svc().sink = sink;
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
}  // namespace host
