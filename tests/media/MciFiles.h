#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "tests/platform/PlatformHost.h"
#include "tests/support/MovieFixtures.h"

namespace mcitest {

inline void PutLe(std::string& bytes, std::uint32_t value, int size)
{
    for (int i = 0; i < size; ++i)
        bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// A mono 16-bit wave file of a square tone, ms long at 8000 samples/s.
inline std::string WaveFile(std::uint32_t ms)
{
    const std::uint32_t samples = 8 * ms;
    std::string         bytes = "RIFF";
    PutLe(bytes, 36 + 2 * samples, 4);  // size of what follows
    bytes += "WAVEfmt ";
    PutLe(bytes, 16, 4);     // format chunk size
    PutLe(bytes, 1, 2);      // PCM
    PutLe(bytes, 1, 2);      // channels
    PutLe(bytes, 8000, 4);   // samples per second
    PutLe(bytes, 16000, 4);  // bytes per second
    PutLe(bytes, 2, 2);      // bytes per sample frame
    PutLe(bytes, 16, 2);     // bits per sample
    bytes += "data";
    PutLe(bytes, 2 * samples, 4);  // data size
    for (std::uint32_t i = 0; i < samples; ++i)
        PutLe(bytes, (i / 8) % 2 == 0 ? 0x2000 : 0xE000, 2);
    return bytes;
}

// The files the device tests play, in C:\: a 2-second tone (TONE.WAV and
// MCITEST.WAV), the frame-indexed movie (FRAMES.MOV and MCITEST.AVI), and
// a file that is no movie.
inline void WriteMciFiles(platformtest::PlatformHost& host)
{
    host.WriteC("TONE.WAV", WaveFile(2000));
    host.WriteC("MCITEST.WAV", WaveFile(2000));
    std::filesystem::copy_file(testsupport::MovieFixture("frames10.mov"), host.C("FRAMES.MOV"));
    std::filesystem::copy_file(testsupport::MovieFixture("frames10.mov"), host.C("MCITEST.AVI"));
    std::filesystem::copy_file(testsupport::MovieFixture("notmovie.mov"), host.C("NOTMOVIE.MOV"));
}

}  // namespace mcitest
