/*
 * Tests the parsing of the kernel's memory report from fixed text, then reads the real machine
 * once. Amounts arrive in kB and are stored in bytes.
 */
#include <gtest/gtest.h>

#include "host/Machine.h"

namespace {

TEST(ProcMachine, ParsesTheKernelsMemoryReport)
{
    host::MemoryInfo m;
    ASSERT_TRUE(host::ProcMachine::ParseMemInfo("MemTotal:       16384 kB\n"
                                                "MemFree:          1000 kB\n"
                                                "MemAvailable:     8192 kB\n"
                                                "SwapTotal:        2048 kB\n"
                                                "SwapFree:         1024 kB\n",
                                                m));
    // 16384 kB becomes 16777216 bytes. The available figure comes from MemAvailable, not from the
    // smaller MemFree.
    EXPECT_EQ(m.totalPhys, 16384u * 1024);
    EXPECT_EQ(m.availPhys, 8192u * 1024);
    EXPECT_EQ(m.totalPageFile, 2048u * 1024);
    EXPECT_EQ(m.availPageFile, 1024u * 1024);
    ASSERT_TRUE(host::ProcMachine::ParseMemInfo("MemTotal: 10 kB\nMemFree: 3 kB\n", m));
    EXPECT_EQ(m.availPhys, 3u * 1024) << "older kernels have no MemAvailable";
    EXPECT_FALSE(host::ProcMachine::ParseMemInfo("garbage\n", m));
    EXPECT_FALSE(host::ProcMachine::ParseMemInfo("MemTotal: 99999999999999999999 kB\n", m)) << "out of range";
    // This is the largest 64-bit value, so it parses, and only the multiplication by 1024
    // overflows. The figure in the check before has 20 nines and does not fit 64 bits at all, so
    // it is an error.
    ASSERT_TRUE(host::ProcMachine::ParseMemInfo("MemTotal: 18446744073709551615 kB\n", m));
    EXPECT_EQ(m.totalPhys, ~0ull) << "saturates instead of wrapping";
}

TEST(ProcMachine, ReadsThisMachine)
{
    host::ProcMachine machine;
    host::MemoryInfo  m;
    ASSERT_TRUE(machine.GetMemory(m));
    EXPECT_GT(m.totalPhys, 0u);
    host::OsVersion v;
    ASSERT_TRUE(machine.GetVersion(v));
    EXPECT_EQ(v.platformId, 2u);
}

}  // namespace
