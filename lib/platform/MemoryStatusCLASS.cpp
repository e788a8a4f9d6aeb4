/*
 * Asks the host for the machine's memory afresh on each query and reduces the 64-bit byte counts
 * to 32-bit counts of 1024 bytes. The conversion and the addition both stop at the largest ULONG,
 * so a huge machine reads as full scale instead of a small number.
 */
#include "lib/platform/MemoryStatusCLASS.h"

#include "host/Host.h"
#include "lib/core/AssertFailed.h"

ULONG MemoryStatusCLASS::KBytesOf(ULLONG ullBytes)
{
    // The division drops a partial unit: 1023 bytes give 0 and 2048 give 2.
    const ULLONG ullKBytes = ullBytes / 1024;
    return ullKBytes > MAX_ULONG ? MAX_ULONG : static_cast<ULONG>(ullKBytes);
}

ULONG MemoryStatusCLASS::SumOf(ULONG ulA, ULONG ulB)
{
    // Widening one operand first keeps the carry: 0xFFFFFFFF + 5 becomes 0x100000004, which is
    // then held at 0xFFFFFFFF.
    const ULLONG ullSum = ULLONG{ulA} + ulB;
    return ullSum > MAX_ULONG ? MAX_ULONG : static_cast<ULONG>(ullSum);
}

ULONG MemoryStatusCLASS::GetTotalKBytes()
{
    host::MemoryInfo memory;
    host::GetMachine().GetMemory(memory);
    return SumOf(KBytesOf(memory.totalPhys), KBytesOf(memory.totalPageFile));
}

ULONG MemoryStatusCLASS::GetAvailPhysKBytes()
{
    host::MemoryInfo memory;
    host::GetMachine().GetMemory(memory);
    return KBytesOf(memory.availPhys);
}

ULONG MemoryStatusCLASS::GetAvailKBytes()
{
    host::MemoryInfo memory;
    host::GetMachine().GetMemory(memory);
    return SumOf(KBytesOf(memory.availPhys), KBytesOf(memory.availPageFile));
}

void MemoryStatusCLASS::GetAvail(ULONG* pulAvailPhys, ULONG* pulAvail)
{
    if (!pulAvailPhys || !pulAvail)
        return;
    *pulAvailPhys = 0;
    *pulAvail = 0;
    // One query feeds both results, so they describe the same moment.
    host::MemoryInfo memory;
    host::GetMachine().GetMemory(memory);
    *pulAvailPhys = KBytesOf(memory.availPhys);
    *pulAvail = SumOf(KBytesOf(memory.availPhys), KBytesOf(memory.availPageFile));
}

Boolean MemoryStatusCLASS::Test()
{
    const Boolean fOk = KBytesOf(2048) == 2 && KBytesOf(1023) == 0 && KBytesOf(~ULLONG{0}) == MAX_ULONG &&
                        SumOf(MAX_ULONG, 5) == MAX_ULONG && SumOf(2, 3) == 5;
    if (!fOk)
        AssertFailed("MemoryStatusCLASS sizes", __FILE__, __LINE__);
    return fOk;
}
