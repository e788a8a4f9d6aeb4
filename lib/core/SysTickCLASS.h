#pragma once

#include "lib/core/MilliSecCLASS.h"
#include "lib/core/RootCLASS.h"

// The machine's millisecond clocks, read through the host clock: a
// high-resolution clock on the performance counter (stopwatches, timers, the
// application's start time), the plain multimedia clock (random seeds, busy
// waits) and the time since the application started. All readings are
// static; the counter frequency is read once and kept for the process.
// Main thread only.
class SysTickCLASS : public RootCLASS {
public:
    Boolean Test() override;

    // The high-resolution reading, wrapping every 2^32 ms. Falls back to the
    // multimedia clock, and tries the frequency again on the next call, when
    // the counter is missing or runs below 1,000 counts per second.
    static MilliSecCLASS GetTick();
    static MilliSecCLASS GetMilliSec() { return GetTick(); }
    static MilliSecCLASS GetMilliSecNow();
    // GetTick minus the application's start time, modulo 2^32.
    static MilliSecCLASS GetMilliSecSinceStart();

    // Forgets the kept counter frequency, so that the next reading asks the
    // clock again; for when the host clock is replaced.
    static void ForgetFrequency();
};

// The application's start time (0 while no application is registered).
MilliSecCLASS qfAppStartTime();
