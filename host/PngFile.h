#pragma once

#include <string>

#include "host/Windowing.h"

namespace host {

// Writes a window's frame as an 8-bit RGB PNG file (alpha dropped).
// FALSE, with no file left behind, when the frame is empty or its pixel
// count does not match its size, or the file cannot be written.
[[nodiscard]] bool WriteFramePng(const std::string& path, const Frame& frame);

}  // namespace host
