/*
 * Stands in for a sound device by counting samples and letting the clock play them off. Queue,
 * QueuedFrames and Clear run Drain first, which charges the time since the last look to the
 * waiting frames. A channel count or rate below one is raised to one, so dividing by the channels
 * is defined.
 */
#include "host/Audio.h"

#include <algorithm>
#include <cstdlib>

#include "host/Clock.h"

namespace host {

CountingAudioSink::CountingAudioSink(AudioFormat format, Clock* clock) : m_format(format), m_clock(clock)
{
    if (m_format.channels < 1) {
        m_format.channels = 1;
    }
    if (m_format.sampleRate < 1) {
        m_format.sampleRate = 1;
    }
    if (m_clock != nullptr) {
        m_lastMs = m_clock->MultimediaMs();
    }
}

bool CountingAudioSink::Queue(std::span<const std::int16_t> samples)
{
    const auto channels = static_cast<std::size_t>(m_format.channels);
    if (samples.size() % channels != 0) {
        return false;
    }
    // Past time is charged to the frames already waiting; draining after the add would play new
    // frames for time before they came.
    Drain();
    for (const std::int16_t s : samples) {
        m_peak = std::max<std::int64_t>(m_peak, std::abs(static_cast<std::int64_t>(s)));
    }
    m_totalFrames += samples.size() / channels;
    m_queued += samples.size() / channels;
    ++m_queueCalls;
    return true;
}

std::size_t CountingAudioSink::QueuedFrames()
{
    Drain();
    return static_cast<std::size_t>(m_queued);
}

void CountingAudioSink::Clear()
{
    Drain();
    m_queued = 0;
}

// Plays the frames the clock's movement since the last look has room for,
// carrying the fraction of a frame so that no drift builds up.
void CountingAudioSink::Drain()
{
    if (m_clock == nullptr) {
        return;
    }
    const std::uint32_t now = m_clock->MultimediaMs();
    const std::uint32_t elapsed = now - m_lastMs;  // wraps correctly
    m_lastMs = now;
    // The remainder is in thousandths of a frame: at 44100 Hz, 1 ms plays 44 frames and carries
    // 100, so ten such steps play 441.
    const std::uint64_t scaled = static_cast<std::uint64_t>(elapsed) * static_cast<std::uint64_t>(m_format.sampleRate) + m_remainderUs;
    const std::uint64_t played = scaled / 1000;
    m_remainderUs = scaled % 1000;
    m_queued = played >= m_queued ? 0 : m_queued - played;
    if (m_queued == 0) {
        // An empty queue drops the fraction, so idle time does not eat into the next frames.
        m_remainderUs = 0;
    }
}

}  // namespace host
