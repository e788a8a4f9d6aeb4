#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace host {

class Clock;

// The sample layout every sink takes: signed 16-bit samples, channels
// interleaved, at a fixed rate.
struct AudioFormat {
    std::int32_t sampleRate = 44100;
    std::int32_t channels = 2;
};

// Where decoded sound goes. The movie service pushes from the main thread and
// keeps a short lead queued; no call-back thread is involved. Main thread only.
class AudioSink {
public:
    virtual ~AudioSink() = default;

    virtual AudioFormat Format() const = 0;
    // Appends whole frames (samples.size() a multiple of the channel count);
    // FALSE when the sink refuses them (closed device, odd length).
    [[nodiscard]] virtual bool Queue(std::span<const std::int16_t> samples) = 0;
    // Frames queued and not yet played.
    virtual std::size_t QueuedFrames() = 0;
    // Drops everything queued (stop, seek).
    virtual void Clear() = 0;
};

// The headless sink: counts what it is given and plays it at the clock's
// pace, so a lead kept queued drains as the virtual clock moves. Without a
// clock nothing drains. The clock is borrowed and must outlive the sink.
class CountingAudioSink final : public AudioSink {
public:
    explicit CountingAudioSink(AudioFormat format = {}, Clock* clock = nullptr);

    AudioFormat        Format() const override { return m_format; }
    [[nodiscard]] bool Queue(std::span<const std::int16_t> samples) override;
    std::size_t        QueuedFrames() override;
    void               Clear() override;

    std::uint64_t TotalFrames() const { return m_totalFrames; }  // every frame ever queued
    std::uint64_t QueueCalls() const { return m_queueCalls; }
    std::int64_t  PeakSample() const { return m_peak; }  // largest magnitude queued

private:
    void Drain();

    AudioFormat   m_format;
    Clock*        m_clock;
    std::uint64_t m_totalFrames = 0;
    std::uint64_t m_queueCalls = 0;
    std::uint64_t m_queued = 0;
    std::uint32_t m_lastMs = 0;
    std::uint64_t m_remainderUs = 0;  // part of a frame carried between drains, in frame-microseconds
    std::int64_t  m_peak = 0;
};

}  // namespace host
