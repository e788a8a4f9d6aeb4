#pragma once

#include <cstdint>

namespace host {

// The program's own master gain for everything it plays, in the form of a
// sound device's volume setting: the left channel in the low word, the right
// channel in the high word, 0xFFFF full. Sound output multiplies by it; the
// user's system mixer is never changed. Full on both channels after
// ResetServices. Main thread only.
void          SetAudioOutputGain(std::uint32_t setting);
std::uint32_t GetAudioOutputGain();
// Back to full on both channels (ResetServices calls it).
void ResetAudioOutputGain();

}  // namespace host
