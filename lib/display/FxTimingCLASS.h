#pragma once

#include "lib/core/MilliSecCLASS.h"

// The clock of the moving and fading effects: two durations kept for the
// caller, the time of the first step and of the latest one. A second base
// of the effects that own it; main thread only.
class FxTimingCLASS {
public:
    FxTimingCLASS(const MilliSecCLASS& msDuration1, const MilliSecCLASS& msDuration2)
        : m_msDuration1(msDuration1), m_msDuration2(msDuration2)
    {
    }
    FxTimingCLASS(const FxTimingCLASS&) = default;
    FxTimingCLASS& operator=(const FxTimingCLASS&) = default;
    virtual ~FxTimingCLASS() = default;

    // The first call fixes the start time; every call the latest one.
    void Tick(const MilliSecCLASS& msNow)
    {
        if (m_msStart.Get() == 0) {
            m_msStart = msNow;
        }
        m_msLast = msNow;
    }
    void SetTime(const MilliSecCLASS& msNow) { Tick(msNow); }

    const MilliSecCLASS& GetDuration1() const { return m_msDuration1; }
    const MilliSecCLASS& GetDuration2() const { return m_msDuration2; }
    const MilliSecCLASS& GetStartTime() const { return m_msStart; }
    const MilliSecCLASS& GetLastTime() const { return m_msLast; }

private:
    // The record's unused words and its percentage, which no effect reads.
    [[maybe_unused]] ULONG m_ulReserved = 0;
    MilliSecCLASS          m_msDuration1;
    MilliSecCLASS          m_msDuration2;
    MilliSecCLASS          m_msStart;
    MilliSecCLASS          m_msLast;
    [[maybe_unused]] ULONG m_ulPercent = 100;
    [[maybe_unused]] ULONG m_ulReserved2 = 0;
    [[maybe_unused]] ULONG m_ulReserved3 = 0;
};
