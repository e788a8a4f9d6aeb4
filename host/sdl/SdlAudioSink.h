#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

#include "host/Audio.h"
#include "host/sdl/SdlThread.h"

namespace host {

// Sound through the SDL audio device, pushed from the main thread with no
// call-back thread. Open answers null when there is no device; the caller
// then uses a headless sink. OpenOnFirstSound opens the device only when
// the first sound is queued, so that a run starts without probing the
// sound system, and opens it beside the main thread, so that no frame waits
// for the probe: meanwhile the sink keeps what it is given and lets it
// drain at the pace it would play, and the device plays what is left of it
// once open, so the sound keeps in step with the pictures. When no device
// opens, the sink takes nothing more and answers a format without
// channels, so that nothing is mixed for it. Owns the device; its calls
// come from the main thread only.
class SdlAudioSink final : public AudioSink {
    struct Key {
        explicit Key() = default;
    };

public:
    SdlAudioSink(Key, std::uint32_t device, AudioFormat format);  // through Open or OpenOnFirstSound only
    ~SdlAudioSink() override;
    SdlAudioSink(const SdlAudioSink&) = delete;
    SdlAudioSink& operator=(const SdlAudioSink&) = delete;

    static std::unique_ptr<SdlAudioSink> Open(AudioFormat wanted = {});
    static std::unique_ptr<SdlAudioSink> OpenOnFirstSound(AudioFormat wanted = {});

    AudioFormat        Format() const override;
    [[nodiscard]] bool Queue(std::span<const std::int16_t> samples) override;
    std::size_t        QueuedFrames() override;
    void               Clear() override;

private:
    using Clock = std::chrono::steady_clock;

    static std::uint32_t OpenDevice(AudioFormat wanted);  // 0: none
    void                 StartOpening();
    bool                 Opening();  // TRUE while the device is being opened
    void                 DrainPending();

    std::uint32_t             m_device;  // 0: not open
    AudioFormat               m_format;
    bool                      m_tried;  // the device was opened, or tried and found missing
    sdl::SdlThread            m_opener;
    std::atomic<bool>         m_openerDone{false};
    std::uint32_t             m_openedDevice = 0;  // the opener's answer, read once it is done
    std::vector<std::int16_t> m_pending;           // given while the device opens, not yet played
    Clock::time_point         m_drained;           // when m_pending last drained
};

}  // namespace host
