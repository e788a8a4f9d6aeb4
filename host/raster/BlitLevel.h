#pragma once

#include <cstdint>
#include <span>
#include <string_view>

// The instruction sets the pixel kernels choose between (blends, row
// conversions, keyed copies). A kernel takes its widest path at or below the
// kernel level: the machine's best, unless SKYLOOM_CPU (avx512, avx2, sse2 or
// plain) names a lower one. The variable is read once, at the first use; a
// name that is unknown, or above what the machine runs, is told in one line
// and the machine's best is taken. Kernels read the level once a row or a
// call, never per pixel.

namespace host::raster {

enum class CpuLevel : std::uint8_t {
    Plain,   // no vector instructions of the kernels' own
    Sse2,    // 128-bit vectors
    Avx2,    // 256-bit vectors
    Avx512,  // 512-bit vectors with masked loads and stores
};

// The level the kernels take now.
CpuLevel KernelLevel();

// The level a value of SKYLOOM_CPU gives on this machine: the machine's
// best for null or empty, and for a value it cannot take, which is told in
// one line.
CpuLevel KernelLevelFor(const char* setting);

// The best level this machine runs of those the build has.
CpuLevel MachineLevel();

// The levels the build has paths for, lowest first.
std::span<const CpuLevel> BuiltLevels();

// The level's name as SKYLOOM_CPU spells it, and back (false for an unknown
// name).
const char* CpuLevelName(CpuLevel level);
bool        ParseCpuLevel(std::string_view name, CpuLevel& level);

// Makes the kernels take a level (tests run each path with it). False,
// changing nothing, for a level the build has no path for or the machine
// cannot run.
bool ForceKernelLevel(CpuLevel level);

}  // namespace host::raster
