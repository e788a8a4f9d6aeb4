#pragma once

#include <cstdint>

// The frame passes of the engine graphics (EngineGraphicsCLASS::DoFrame)
// run in this process so far: what the measurements of a frame's cost
// divide by. Main thread only.
std::uint64_t qfFramePassCount();
