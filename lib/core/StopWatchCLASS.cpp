/*
 * Measures time in milliseconds as the total of finished runs plus, while running, the ticks since
 * the last start. Start and Stop move between the two states, and GetElapsed reads without
 * changing either part. Stopwatches share one process-wide log, and LogElapsed writes nothing
 * until OpenLog has succeeded. qfWait is built on a stopwatch of its own.
 */
#include "lib/core/StopWatchCLASS.h"

#include <memory>

#include "host/Host.h"
#include "lib/core/AppLinkCLASS.h"
#include "lib/core/AssertFailed.h"
#include "lib/core/DateCLASS.h"
#include "lib/core/StrCLASS.h"
#include "lib/core/SysTickCLASS.h"
#include "lib/core/TimeCLASS.h"

namespace {

// The process-wide log: closed until the first successful OpenLog, then open
// until exit. Writes go to the end one after another.
struct StopWatchLog {
    // Null means the log is closed.
    std::unique_ptr<host::OpenFile> file;
    std::int64_t                    pos = 0;

    void Write(const CHAR* pszText, ULONG ulLength)
    {
        std::size_t put = 0;
        // Moves on by the count actually written; after a failed write the next one goes to the
        // same offset.
        if (ulLength > 0 && file->WriteAt(pos, pszText, ulLength, put))
            pos += static_cast<std::int64_t>(put);
    }
    void Write(const StrCLASS& str) { Write(str, str.GetLength()); }
};

StopWatchLog& TheLog()
{
    // Made on first use, so it does not depend on the order in which globals are set up.
    static StopWatchLog log;
    return log;
}

constexpr const CHAR* pszLOG_NAME = "StopWatch.out";

}  // namespace

StopWatchCLASS::StopWatchCLASS(Boolean fStart)
{
    if (fStart)
        Start();
}

StopWatchCLASS& StopWatchCLASS::operator=(const StopWatchCLASS& sw)
{
    if (this != &sw)
        CopyFrom(sw);
    return *this;
}

void StopWatchCLASS::CopyFrom(const StopWatchCLASS& sw)
{
    m_fRunning = sw.m_fRunning;
    m_msStart = sw.m_msStart;
    m_msAccumulated = sw.m_msAccumulated;
}

// Compares state, not elapsed time: two running watches started at different ticks differ even if
// their totals happen to match.
Boolean StopWatchCLASS::operator==(const StopWatchCLASS& sw) const
{
    return m_fRunning == sw.m_fRunning && m_msStart == sw.m_msStart &&
           m_msAccumulated == sw.m_msAccumulated;
}

void StopWatchCLASS::Start()
{
    // A second Start keeps the first start tick, so no running time is lost.
    if (m_fRunning)
        return;
    m_fRunning = TRUE;
    m_msStart = SysTickCLASS::GetMilliSec();
}

void StopWatchCLASS::Stop()
{
    if (!m_fRunning)
        return;
    const ULONG ulNow = SysTickCLASS::GetMilliSec().Get();
    m_fRunning = FALSE;
    // Unsigned subtraction stays right when the tick counter wraps: a start of 4294967290 and a
    // present tick of 10 give 16.
    m_msAccumulated += MilliSecCLASS(ulNow - m_msStart.Get());
    // Clearing the start lets stopped watches with the same total compare equal.
    m_msStart = 0;
}

void StopWatchCLASS::Toggle()
{
    if (m_fRunning)
        Stop();
    else
        Start();
}

void StopWatchCLASS::Reset()
{
    m_fRunning = FALSE;
    m_msStart = 0;
    m_msAccumulated = 0;
}

MilliSecCLASS StopWatchCLASS::GetElapsed() const
{
    if (!m_fRunning)
        return m_msAccumulated;
    const ULONG ulNow = SysTickCLASS::GetMilliSec().Get();
    return MilliSecCLASS(ulNow - m_msStart.Get()) + m_msAccumulated;
}

Boolean StopWatchCLASS::OpenLog()
{
    StopWatchLog& log = TheLog();
    // Later calls keep the open log and add no second header.
    if (log.file)
        return TRUE;
    int iError = 0;
    log.file = host::GetFileSystem().Open(pszLOG_NAME, host::OpenMode::Create, iError);
    // The file stays null after a failure, so a later call tries again.
    if (!log.file)
        return FALSE;
    log.pos = 0;

    DateCLASS dtToday;
    dtToday.SetToday();
    TimeCLASS tmNow;
    tmNow.SetNow();
    const AppLinkCLASS* pApp = AppLinkCLASS::Get();
    StrCLASS            strHeader;
    strHeader.Format("StopWatchCLASS output for %s created %s at %s",
                     pApp != nullptr ? pApp->GetAppNameText() : "", dtToday.MonDayYearStr(),
                     tmNow.HHMMSSStr());
    log.Write(strHeader);
    log.Write("\r\n\r\n", 4);
    log.file->Sync();
    return TRUE;
}

void StopWatchCLASS::LogElapsed(const StrCLASS& strLabel) const
{
    // Read before any output, so the time spent writing is not counted.
    const MilliSecCLASS msElapsed = GetElapsed();
    StopWatchLog&       log = TheLog();
    if (!log.file)
        return;
    log.Write(strLabel);
    log.Write(" ", 1);
    log.Write(StrCLASS(msElapsed.Get()));
    log.Write(" mS", 3);
    log.Write("\r\n", 2);
    log.file->Sync();
}

// Polls in a tight loop without yielding, keeping a processor busy throughout, so it suits short
// waits. A duration of 0 returns at once.
void qfWait(const MilliSecCLASS& msDuration)
{
    StopWatchCLASS sw(TRUE);
    while (sw.GetElapsed() < msDuration) {
    }
}

Boolean StopWatchCLASS::Test()
{
    StopWatchCLASS sw(TRUE);
    qfWait(10);
    MilliSecCLASS msFirst = sw.GetElapsed();
    SL_ASSERT(msFirst > MilliSecCLASS(0));
    qfWait(10);
    SL_ASSERT(sw.GetElapsed() > msFirst);

    sw.Reset();
    sw.Start();
    qfWait(10);
    sw.Stop();
    // This wait falls while the watch is stopped and adds nothing; the next Start continues from
    // the earlier total.
    qfWait(10);
    sw.Start();
    qfWait(10);
    MilliSecCLASS msA = sw.GetElapsed();
    MilliSecCLASS msB = sw.GetElapsed();
    // Allows up to 100 ms between two adjacent reads, since the thread may be interrupted there.
    SL_ASSERT(msB - msA < MilliSecCLASS(100));
    qfWait(10);
    SL_ASSERT(sw.GetElapsed() > msB);

    sw.Reset();
    StopWatchCLASS swStopped;
    SL_ASSERT(sw.GetElapsed() == MilliSecCLASS(0));
    SL_ASSERT(swStopped.GetElapsed() == MilliSecCLASS(0));

    StopWatchCLASS swCopy(swStopped);
    SL_ASSERT(swCopy == swStopped);
    StopWatchCLASS swRunning(TRUE);
    SL_ASSERT(swStopped != swRunning);
    // Copies the start tick and running flag too, so both watches now run from the same moment.
    swStopped = swRunning;
    SL_ASSERT(swStopped == swRunning);
    return TRUE;
}
