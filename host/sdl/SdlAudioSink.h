#pragma once

#include <cstdint>
#include <memory>

#include "host/Audio.h"

namespace host {

// Sound through the SDL audio device, pushed from the main thread with no
// call-back thread. Open answers null when there is no device; the caller
// then uses a headless sink. OpenOnFirstSound opens the device only when
// the first sound is queued, so that a run starts without probing the
// sound system; when no device opens then, the sink takes nothing and
// answers a format without channels, so that nothing is mixed for it.
// Owns the device; main thread only.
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
    static std::uint32_t OpenDevice(AudioFormat wanted);  // 0: none

    std::uint32_t m_device;  // 0: not open
    AudioFormat   m_format;
    bool          m_tried;  // the device was opened, or tried and found missing
};

}  // namespace host
