#pragma once

#include <gtest/gtest.h>

#include <string>

#include "host/Windowing.h"

namespace presenttest {

// Golden frames: PNG files in tests/golden, compared pixel for pixel. With
// SKYLOOM_UPDATE_GOLDEN=1 in the environment the comparison writes the
// frame as the new golden file instead (look at each before committing it).
// A mismatch names the first differing pixel and writes the actual frame
// beside the golden file as <name>.actual.png.
::testing::AssertionResult MatchesGolden(const host::Frame& frame, const std::string& name);

bool ReadPng(const std::string& path, host::Frame& frame);

}  // namespace presenttest
