#include "host/sdl/SdlAudioSink.h"

#include "host/sdl/SdlLibrary.h"
#include "host/sdl/SdlProcess.h"

namespace host {

using sdl::Sdl;

SdlAudioSink::SdlAudioSink(Key, std::uint32_t device, AudioFormat format) : m_device(device), m_format(format) {}

SdlAudioSink::~SdlAudioSink()
{
    Sdl().CloseAudioDevice(m_device);
    Sdl().QuitSubSystem(SDL_INIT_AUDIO);
}

std::unique_ptr<SdlAudioSink> SdlAudioSink::Open(AudioFormat wanted)
{
    if (sdl::LoadSdl() == nullptr || Sdl().InitSubSystem(SDL_INIT_AUDIO) != 0) {
        return nullptr;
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
        return nullptr;
    }
    Sdl().PauseAudioDevice(device, 0);
    return std::make_unique<SdlAudioSink>(Key{}, device, wanted);
}

bool SdlAudioSink::Queue(std::span<const std::int16_t> samples)
{
    if (samples.size() % static_cast<std::size_t>(m_format.channels) != 0) {
        return false;
    }
    return Sdl().QueueAudio(m_device, samples.data(), static_cast<Uint32>(samples.size_bytes())) == 0;
}

std::size_t SdlAudioSink::QueuedFrames()
{
    return Sdl().GetQueuedAudioSize(m_device) / (sizeof(std::int16_t) * static_cast<std::size_t>(m_format.channels));
}

void SdlAudioSink::Clear() { Sdl().ClearQueuedAudio(m_device); }

}  // namespace host
