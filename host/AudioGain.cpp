/*
 * Keeps the output gain as one packed number in the shared core services, stored and returned
 * unchanged, without range checks or locking.
 */
#include "host/AudioGain.h"

#include "host/CoreServices.h"

namespace host {

namespace {

constexpr std::uint32_t kFullGain = 0xFFFFFFFFu;

}  // namespace

void SetAudioOutputGain(std::uint32_t setting)
{
    GetCoreServices().outputGain = setting;
}

std::uint32_t GetAudioOutputGain()
{
    return GetCoreServices().outputGain;
}

void ResetAudioOutputGain()
{
    GetCoreServices().outputGain = kFullGain;
}

}  // namespace host
