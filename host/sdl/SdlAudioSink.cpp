#include "host/sdl/SdlAudioSink.h"

#include "host/sdl/SdlLibrary.h"
#include "host/sdl/SdlProcess.h"

namespace host {

using sdl::Sdl;

SdlAudioSink::SdlAudioSink(Key, std::uint32_t device, AudioFormat format)
    : m_device(device), m_format(format), m_tried(device != 0)
{
}

SdlAudioSink::~SdlAudioSink()
{
    if (m_device == 0)
        return;
    Sdl().CloseAudioDevice(m_device);
    Sdl().QuitSubSystem(SDL_INIT_AUDIO);
}

std::uint32_t SdlAudioSink::OpenDevice(AudioFormat wanted)
{
    if (sdl::LoadSdl() == nullptr || Sdl().InitSubSystem(SDL_INIT_AUDIO) != 0) {
        return 0;
    }
    sdl::QuietSoundLibrary();
    SDL_AudioSpec want{};
    want.freq = wanted.sampleRate;
    want.format = AUDIO_S16SYS;
    want.channels = static_cast<Uint8>(wanted.channels);
    want.samples = 1024;
    want.callback = nullptr;  // pushed with SDL_QueueAudio
    SDL_AudioSpec           have{};
    const SDL_AudioDeviceID device = Sdl().OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device == 0) {
        Sdl().QuitSubSystem(SDL_INIT_AUDIO);
        return 0;
    }
    Sdl().PauseAudioDevice(device, 0);
    return device;
}

std::unique_ptr<SdlAudioSink> SdlAudioSink::Open(AudioFormat wanted)
{
    const std::uint32_t device = OpenDevice(wanted);
    return device != 0 ? std::make_unique<SdlAudioSink>(Key{}, device, wanted) : nullptr;
}

std::unique_ptr<SdlAudioSink> SdlAudioSink::OpenOnFirstSound(AudioFormat wanted)
{
    return std::make_unique<SdlAudioSink>(Key{}, 0, wanted);
}

AudioFormat SdlAudioSink::Format() const
{
    if (m_tried && m_device == 0)
        return {m_format.sampleRate, 0};
    return m_format;
}

bool SdlAudioSink::Queue(std::span<const std::int16_t> samples)
{
    if (samples.size() % static_cast<std::size_t>(m_format.channels) != 0) {
        return false;
    }
    if (!m_tried && !samples.empty()) {
        m_tried = true;
        m_device = OpenDevice(m_format);
    }
    if (m_device == 0) {
        return samples.empty();
    }
    return Sdl().QueueAudio(m_device, samples.data(), static_cast<Uint32>(samples.size_bytes())) == 0;
}

std::size_t SdlAudioSink::QueuedFrames()
{
    if (m_device == 0) {
        return 0;
    }
    return Sdl().GetQueuedAudioSize(m_device) / (sizeof(std::int16_t) * static_cast<std::size_t>(m_format.channels));
}

void SdlAudioSink::Clear()
{
    if (m_device != 0) {
        Sdl().ClearQueuedAudio(m_device);
    }
}

}  // namespace host
