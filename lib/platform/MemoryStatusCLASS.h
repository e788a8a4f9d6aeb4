#pragma once

#include "lib/core/RootCLASS.h"

// The machine's memory in units of 1024 bytes, each size held at
// 0xFFFFFFFF rather than wrapped. Holds nothing; one thread at a time.
class MemoryStatusCLASS : public RootCLASS {
public:
    Boolean Test() override;

    // Physical memory plus swap space.
    ULONG GetTotalKBytes();
    ULONG GetAvailPhysKBytes();
    // Available physical memory plus available swap space.
    ULONG GetAvailKBytes();
    // Both of the above; both 0 first; nothing when either pointer is null.
    void GetAvail(ULONG* pulAvailPhys, ULONG* pulAvail);

    static ULONG KBytesOf(ULLONG ullBytes);
    static ULONG SumOf(ULONG ulA, ULONG ulB);
};
