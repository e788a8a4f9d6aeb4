/*
 * Settles which instruction set the pixel kernels run with and keeps the answer in one atomic that
 * starts unset. The first KernelLevel call fills it by checking the environment setting against
 * both the compiled-in levels and the processor; later calls only load it. ForceKernelLevel writes
 * the same atomic, so a forced level wins whether it is set before or after that first call.
 */
#include "host/raster/BlitLevel.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdlib>
#include <string>

#include "host/Host.h"

namespace host::raster {

namespace {

// Must stay in ascending order, since MachineLevel keeps the last entry that runs.
constexpr std::array kBuilt = {
    CpuLevel::Plain,
#if defined(__SSE2__)
    CpuLevel::Sse2,
#endif
#if defined(__x86_64__)
    CpuLevel::Avx2,
    CpuLevel::Avx512,
#endif
};

// Indexed by the numeric value of CpuLevel, so the order must match the enumerators: "avx2" at
// index 2 parses to Avx2.
constexpr std::array<const char*, 4> kNames = {"plain", "sse2", "avx2", "avx512"};

bool Built(CpuLevel level)
{
    return std::find(kBuilt.begin(), kBuilt.end(), level) != kBuilt.end();
}

bool MachineRuns(CpuLevel level)
{
#if defined(__x86_64__)
    if (level == CpuLevel::Avx512)
        return __builtin_cpu_supports("avx512f") != 0;
    if (level == CpuLevel::Avx2)
        return __builtin_cpu_supports("avx2") != 0;
#endif
    // Plain and Sse2 have no processor test; being built in is enough.
    return Built(level);
}

// The level in force; -1 until the first use reads SKYLOOM_CPU.
std::atomic<int> g_level{-1};

}  // namespace

CpuLevel KernelLevelFor(const char* setting)
{
    const CpuLevel best = MachineLevel();
    if (setting == nullptr || *setting == '\0')
        return best;
    CpuLevel wanted = best;
    if (!ParseCpuLevel(setting, wanted)) {
        LogProblem("SKYLOOM_CPU=" + std::string(setting) + " is not one of avx512, avx2, sse2, plain; the pixel kernels use " +
                   CpuLevelName(best));
        return best;
    }
    if (!Built(wanted) || !MachineRuns(wanted)) {
        LogProblem("SKYLOOM_CPU=" + std::string(setting) + " is more than this processor runs; the pixel kernels use " +
                   CpuLevelName(best));
        return best;
    }
    return wanted;
}

CpuLevel KernelLevel()
{
    int level = g_level.load(std::memory_order_relaxed);
    if (level < 0) {
        // Two first uses at once read the same variable and agree.
        int       unset = -1;
        const int read = static_cast<int>(KernelLevelFor(std::getenv("SKYLOOM_CPU")));
        // A failed exchange loads the stored level into unset, so a level forced since the load
        // above is returned instead of being overwritten.
        level = g_level.compare_exchange_strong(unset, read, std::memory_order_relaxed) ? read : unset;
    }
    return static_cast<CpuLevel>(level);
}

CpuLevel MachineLevel()
{
    CpuLevel best = CpuLevel::Plain;
    // With avx2 but no avx512f, best ends as Avx2.
    for (CpuLevel level : kBuilt)
        if (MachineRuns(level))
            best = level;
    return best;
}

std::span<const CpuLevel> BuiltLevels()
{
    return kBuilt;
}

const char* CpuLevelName(CpuLevel level)
{
    const auto index = static_cast<std::size_t>(level);
    return index < kNames.size() ? kNames[index] : "unknown";
}

bool ParseCpuLevel(std::string_view name, CpuLevel& level)
{
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        if (name == kNames[i]) {
            level = static_cast<CpuLevel>(i);
            return true;
        }
    }
    return false;
}

bool ForceKernelLevel(CpuLevel level)
{
    if (!Built(level) || !MachineRuns(level))
        return false;
    g_level.store(static_cast<int>(level), std::memory_order_relaxed);
    return true;
}

}  // namespace host::raster
