#pragma once

#include <filesystem>

#include "tests/platform/PlatformHost.h"
#include "tests/support/MovieFixtures.h"

namespace mcitest {

// The files the device tests play, in the current folder C:\: a 2-second
// tone (MCITEST.WAV), a 2-second frame-indexed video-interleave file
// (MCITEST.AVI) and a file that is no movie (NOTMOVIE.MOV).
inline void WriteMciFiles(platformtest::PlatformHost& host)
{
    std::filesystem::copy_file(testsupport::MovieFixture("mcitest.wav"), host.C("MCITEST.WAV"));
    std::filesystem::copy_file(testsupport::MovieFixture("mcitest.avi"), host.C("MCITEST.AVI"));
    std::filesystem::copy_file(testsupport::MovieFixture("notmovie.mov"), host.C("NOTMOVIE.MOV"));
}

}  // namespace mcitest
