/*
 * Pushes 16-bit samples to an SDL audio device that is opened either at once or on a thread
 * started by the first non-empty Queue. Until that thread is done, samples gather in m_pending and
 * are dropped at playing speed. Queue, QueuedFrames and Clear go through Opening first, which
 * takes over the finished device and hands it what is left. The device number passes from the
 * opener to the main thread through m_openerDone and the join.
 */
#include "host/sdl/SdlAudioSink.h"

#include <algorithm>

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
    // The opener writes into this object, so it is joined before the members go, and a device it
    // opened is taken over to be closed below.
    if (m_opener.Joinable()) {
        m_opener.Join();
        m_device = m_openedDevice;
    }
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
    // Comes after the audio start, since it finds the sound library only when that is already
    // loaded.
    sdl::QuietSoundLibrary();
    SDL_AudioSpec want{};
    want.freq = wanted.sampleRate;
    want.format = AUDIO_S16SYS;
    want.channels = static_cast<Uint8>(wanted.channels);
    want.samples = 1024;
    want.callback = nullptr;  // pushed with SDL_QueueAudio
    SDL_AudioSpec           have{};
    // The last 0 allows no changes, so SDL converts from the wanted format and m_format stays true
    // of what is queued.
    const SDL_AudioDeviceID device = Sdl().OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device == 0) {
        Sdl().QuitSubSystem(SDL_INIT_AUDIO);
        return 0;
    }
    // SDL opens a device paused; without this the queue would never play.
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

void SdlAudioSink::StartOpening()
{
    m_tried = true;
    // The library is loaded here, on the main thread; the opener only
    // starts its audio.
    if (sdl::LoadSdl() == nullptr)
        return;
    m_drained = Clock::now();
    const bool started = m_opener.Start("skyloom-sound", [this] {
        m_openedDevice = OpenDevice(m_format);
        m_openerDone.store(true, std::memory_order_release);
    });
    if (!started)  // no thread to spare: the device is opened here
        m_device = OpenDevice(m_format);
}

bool SdlAudioSink::Opening()
{
    if (!m_opener.Joinable())
        return false;
    if (!m_openerDone.load(std::memory_order_acquire)) {
        DrainPending();
        return true;
    }
    m_opener.Join();
    m_device = m_openedDevice;
    DrainPending();
    // What was kept goes in before Queue adds its new samples, so the order holds.
    if (m_device != 0 && !m_pending.empty())
        (void)Sdl().QueueAudio(m_device, m_pending.data(), static_cast<Uint32>(m_pending.size() * sizeof(std::int16_t)));
    m_pending.clear();
    m_pending.shrink_to_fit();
    return false;
}

// Drops from what waits for the device what it would have played since the
// last drain.
void SdlAudioSink::DrainPending()
{
    const Clock::time_point now = Clock::now();
    const auto              us = std::chrono::duration_cast<std::chrono::microseconds>(now - m_drained).count();
    const auto              frames = static_cast<std::size_t>(us * m_format.sampleRate / 1000000);
    // Less than a whole frame leaves m_drained alone, so that short gaps add up: at 44100 Hz, 20
    // us is 0.88 frames and drops nothing, while 10000 us drops 441 frames, or 882 samples in
    // stereo.
    if (frames == 0)
        return;
    m_drained = now;
    const std::size_t samples = std::min(m_pending.size(), frames * static_cast<std::size_t>(m_format.channels));
    m_pending.erase(m_pending.begin(), m_pending.begin() + static_cast<std::ptrdiff_t>(samples));
}

AudioFormat SdlAudioSink::Format() const
{
    // Zero channels are answered only once the opener has been joined without a device; before the
    // first sound, and while opening, the wanted format stands.
    if (m_tried && !m_opener.Joinable() && m_device == 0)
        return {m_format.sampleRate, 0};
    return m_format;
}

bool SdlAudioSink::Queue(std::span<const std::int16_t> samples)
{
    if (samples.size() % static_cast<std::size_t>(m_format.channels) != 0) {
        return false;
    }
    if (!m_tried && !samples.empty()) {
        StartOpening();
    }
    if (Opening()) {
        m_pending.insert(m_pending.end(), samples.begin(), samples.end());
        return true;
    }
    if (m_device == 0) {
        return samples.empty();
    }
    return Sdl().QueueAudio(m_device, samples.data(), static_cast<Uint32>(samples.size_bytes())) == 0;
}

std::size_t SdlAudioSink::QueuedFrames()
{
    if (Opening()) {
        return m_pending.size() / static_cast<std::size_t>(m_format.channels);
    }
    if (m_device == 0) {
        return 0;
    }
    return Sdl().GetQueuedAudioSize(m_device) / (sizeof(std::int16_t) * static_cast<std::size_t>(m_format.channels));
}

void SdlAudioSink::Clear()
{
    if (Opening()) {
        m_pending.clear();
    } else if (m_device != 0) {
        Sdl().ClearQueuedAudio(m_device);
    }
}

}  // namespace host
