#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "host/raster/BlitLevel.h"

namespace testsupport {

// A test of the pixel kernels, run once at each processor level the build
// has paths for (named by the level), so that every path is run whatever
// the machine's best; a level this machine cannot run is skipped. The level
// in force before comes back afterwards.
class KernelLevelTest : public testing::TestWithParam<host::raster::CpuLevel> {
protected:
    void SetUp() override
    {
        m_before = host::raster::KernelLevel();
        if (!host::raster::ForceKernelLevel(GetParam()))
            GTEST_SKIP() << "this processor does not run " << host::raster::CpuLevelName(GetParam());
    }
    void TearDown() override { (void)host::raster::ForceKernelLevel(m_before); }

private:
    host::raster::CpuLevel m_before = host::raster::CpuLevel::Plain;
};

inline std::string KernelLevelName(const testing::TestParamInfo<host::raster::CpuLevel>& info)
{
    return host::raster::CpuLevelName(info.param);
}

}  // namespace testsupport

namespace host::raster {

// Levels print by name in the tests' messages.
inline void PrintTo(CpuLevel level, std::ostream* out)
{
    *out << CpuLevelName(level);
}

}  // namespace host::raster

// Runs every TEST_P of a suite derived from KernelLevelTest at every level.
#define SKYLOOM_AT_EVERY_KERNEL_LEVEL(Suite)                                                                            \
    INSTANTIATE_TEST_SUITE_P(Levels, Suite,                                                                             \
                             testing::ValuesIn(host::raster::BuiltLevels().begin(), host::raster::BuiltLevels().end()), \
                             testsupport::KernelLevelName)
