#pragma once

#include "lib/core/MilliSecCLASS.h"
#include "lib/core/RootCLASS.h"

class StrCLASS;

// Adds up the running intervals of a millisecond clock reading; can be
// started and stopped any number of times. Labelled readings can go to the
// process-wide log "StopWatch.out" in the current folder. Main thread only.
class StopWatchCLASS : public RootCLASS {
public:
    explicit StopWatchCLASS(Boolean fStart = FALSE);
    StopWatchCLASS(const StopWatchCLASS& sw) = default;

    Boolean Test() override;
    virtual ~StopWatchCLASS() = default;

    StopWatchCLASS& operator=(const StopWatchCLASS& sw);
    void            CopyFrom(const StopWatchCLASS& sw);
    Boolean         operator==(const StopWatchCLASS& sw) const;
    Boolean         operator!=(const StopWatchCLASS& sw) const { return !(*this == sw); }

    void Start();
    void Stop();
    void Toggle();
    void Reset();

    // Accumulated time, plus the running interval when running. The running
    // interval is taken modulo 2^32, so a clock that wraps while the watch
    // runs still counts the time that passed.
    MilliSecCLASS GetElapsed() const;
    Boolean       IsRunning() const { return m_fRunning; }

    // Opens the shared log, creating or emptying it and writing its header
    // once per run; FALSE when it cannot be created.
    static Boolean OpenLog();
    // Appends "label N mS" to the log when it is open; failures are ignored.
    void LogElapsed(const StrCLASS& strLabel) const;

private:
    Boolean       m_fRunning = FALSE;
    MilliSecCLASS m_msStart;        // reading at the last start; 0 while stopped
    MilliSecCLASS m_msAccumulated;  // completed intervals
};

// Spins, without yielding, until msDuration has passed on a stopwatch.
void qfWait(const MilliSecCLASS& msDuration);
