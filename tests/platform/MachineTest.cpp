/*
 * Checks what the machine and memory classes report against answers set on a FixedMachine. Each
 * object under test is made once and asked again after the answers change, so it has to query the
 * host anew and not keep its first result.
 */
#include <gtest/gtest.h>

#include "lib/platform/MachineCLASS.h"
#include "lib/platform/MemoryStatusCLASS.h"
#include "lib/platform/PlatformText.h"
#include "tests/platform/PlatformHost.h"

namespace {

TEST(Machine, NamesThePlatformAndTheProcessor)
{
    platformtest::PlatformHost host;
    struct Case {
        ULONG       platformId;
        ULONG       code;
        const char* name;
        bool        supported;
    };
    // The class returns its own codes, not the platform ids: id 1 becomes 5, and the unknown id 7
    // becomes 0 with no name and no support.
    const Case cases[] = {
        {1, 5, "Windows 95", true}, {2, 4, "Windows NT", true}, {0, 3, "Windows 32s", true}, {7, 0, "", false}};
    MachineCLASS machine;
    for (const auto& c : cases) {
        host.Machine().version.platformId = c.platformId;
        EXPECT_EQ(machine.GetOSPlatform(), c.code);
        EXPECT_EQ(qfToStd(machine.GetOSName()), c.name);
        EXPECT_EQ(machine.IsOSSupported(), c.supported);
    }
    host.Machine().version = {1, 4, 10};
    EXPECT_EQ(qfToStd(machine.GetOSVersionString()), "4.10");
    WORD major = 0, minor = 0;
    machine.GetOSVersion(&major, &minor);
    EXPECT_EQ(major, 4);
    EXPECT_EQ(minor, 10);
    // Either output pointer may be left out, here the major number.
    machine.GetOSVersion(nullptr, &minor);

    struct Cpu {
        ULONG       type;
        ULONG       code;
        const char* name;
    };
    const Cpu cpus[] = {{586, 5, "Pentium"}, {486, 4, "80486"}, {386, 3, "80386"}, {4000, 15, "MIPS"}, {21064, 16, "Alpha"}, {0, 1, ""}};
    for (const auto& c : cpus) {
        host.Machine().processorType = c.type;
        EXPECT_EQ(machine.GetCPUType(), c.code);
        EXPECT_EQ(qfToStd(machine.GetCPUName()), c.name);
        // Only the 80386 is refused; an unknown type, with code 1 and no name, still counts as
        // supported.
        EXPECT_EQ(machine.IsProcessorSupported(), c.code != 3);
    }

    host.Machine().versionOk = false;
    testsupport::ExpectAsserts asserts;
    // A failed version query answers 0 and raises exactly one assertion.
    EXPECT_EQ(machine.GetOSPlatform(), 0u);
    EXPECT_EQ(asserts.Count(), 1u);
}

TEST(MemoryStatus, ReportsKilobytesHeldAt32Bits)
{
    platformtest::PlatformHost host;
    // Physical memory and page file are added: 64 + 8 = 72 MB in total and 16 + 2 = 18 MB
    // available.
    host.Machine().memory = {64ull << 20, 16ull << 20, 8ull << 20, 2ull << 20};
    MemoryStatusCLASS memory;
    EXPECT_EQ(memory.GetTotalKBytes(), 72u * 1024);
    EXPECT_EQ(memory.GetAvailPhysKBytes(), 16u * 1024);
    EXPECT_EQ(memory.GetAvailKBytes(), 18u * 1024);
    ULONG phys = 7, avail = 7;
    memory.GetAvail(&phys, &avail);
    EXPECT_EQ(phys, 16u * 1024);
    EXPECT_EQ(avail, 18u * 1024);
    memory.GetAvail(nullptr, &avail);

    // Even 5 TB is 5 * 2^30 kilobytes, more than 32 bits hold, so the results stop at the largest
    // value and do not wrap.
    host.Machine().memory = {8ull << 40, 5ull << 40, 1ull << 40, 1ull << 40};  // terabytes
    EXPECT_EQ(memory.GetTotalKBytes(), 0xFFFFFFFFu);
    EXPECT_EQ(memory.GetAvailPhysKBytes(), 0xFFFFFFFFu);
    EXPECT_EQ(memory.GetAvailKBytes(), 0xFFFFFFFFu);
}

}  // namespace
