#pragma once

#include <cstdint>
#include <memory>

#include "host/Audio.h"

namespace host {

// Sound through the SDL audio device, pushed from the main thread with no
// call-back thread. Open answers null when there is no device; the caller
// then uses a headless sink. Owns the device; main thread only.
class SdlAudioSink final : public AudioSink {
    struct Key {
        explicit Key() = default;
    };

public:
    SdlAudioSink(Key, std::uint32_t device, AudioFormat format);  // through Open only
    ~SdlAudioSink() override;
    SdlAudioSink(const SdlAudioSink&) = delete;
    SdlAudioSink& operator=(const SdlAudioSink&) = delete;

    static std::unique_ptr<SdlAudioSink> Open(AudioFormat wanted = {});

    AudioFormat        Format() const override { return m_format; }
    [[nodiscard]] bool Queue(std::span<const std::int16_t> samples) override;
    std::size_t        QueuedFrames() override;
    void               Clear() override;

private:
    std::uint32_t m_device;
    AudioFormat   m_format;
};

}  // namespace host
