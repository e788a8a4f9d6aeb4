#include "host/AudioGain.h"

namespace host {

namespace {

constexpr std::uint32_t kFullGain = 0xFFFFFFFFu;

std::uint32_t g_outputGain = kFullGain;

}  // namespace

void SetAudioOutputGain(std::uint32_t setting)
{
    g_outputGain = setting;
}

std::uint32_t GetAudioOutputGain()
{
    return g_outputGain;
}

void ResetAudioOutputGain()
{
    g_outputGain = kFullGain;
}

}  // namespace host
