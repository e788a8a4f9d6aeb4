/*
 * Runs one-shot and periodic timer events through the host's timer service. Start replaces an
 * earlier event with a new one that carries the object's address; when it fires, m_TimerProc turns
 * the address back into the timer and calls OnTimer, which calls the call-back if one is set.
 * Changes to duration, resolution or the periodic flag take effect at the next Start. Kill ends
 * the event and must run before the object goes away, which the destructor sees to.
 */
#include "lib/platform/TimerCLASS.h"

#include <algorithm>

#include "host/Host.h"
#include "host/LiveObjects.h"
#include "lib/core/AssertFailed.h"
#include "lib/core/SysTickCLASS.h"

namespace {

// The state records how the timer was last started. Kill leaves it alone, so IsRunning, not
// GetState, tells whether an event is live.
constexpr ULONG kStateNever = 0;
constexpr ULONG kStateOneShot = 1;
constexpr ULONG kStatePeriodic = 2;

std::size_t g_nLiveTimers = 0;

std::size_t LiveTimers()
{
    return g_nLiveTimers;
}

// Counts a timer made, for tests to find timers left behind.
void CountTimer()
{
    // The static's initializer runs once, so the counter is registered with the first timer and
    // not again.
    [[maybe_unused]] static const bool s_bRegistered = [] {
        host::RegisterLiveObjects("timers", &LiveTimers);
        return true;
    }();
    ++g_nLiveTimers;
}

}  // namespace

TimerCLASS::TimerCLASS()
{
    CountTimer();
    m_Init();
}

TimerCLASS::TimerCLASS(const MilliSecCLASS& msDuration, Boolean bPeriodic)
{
    CountTimer();
    // Must come before the two assignments, since m_Init sets the periodic flag to FALSE.
    m_Init();
    m_msDuration = msDuration;
    m_bPeriodic = bPeriodic;
}

TimerCLASS::~TimerCLASS()
{
    // The event holds a bare pointer to this object, so it has to end first.
    Kill();
    --g_nLiveTimers;
}

void TimerCLASS::m_Init()
{
    m_uTimerId = 0;
    m_dwUserData = 0;
    m_bPeriodic = FALSE;
    m_fnCallback = nullptr;
    m_ulState = kStateNever;
    m_msResolution = GetDefaultResolution();
}

Boolean TimerCLASS::SetDuration(const MilliSecCLASS& msDuration)
{
    m_msDuration = msDuration;
    return TRUE;
}

void TimerCLASS::SetResolution(const MilliSecCLASS& msResolution)
{
    m_msResolution = msResolution.Get() == 0 ? GetMinResolution() : msResolution;
}

Boolean TimerCLASS::IsRunning() const
{
    // A one-shot event that has ended leaves its id behind, so a non-zero id alone does not mean
    // running.
    return m_uTimerId != 0 && host::GetTimers().IsEventActive(m_uTimerId);
}

void TimerCLASS::OnTimer(DWORD dwUserData)
{
    if (m_fnCallback != nullptr)
        m_fnCallback(dwUserData);
}

// The service takes a plain function, hence static with the object in dwUser. The user value is
// read when the event fires, so SetUserData also affects a timer already started.
void TimerCLASS::m_TimerProc(UINT, std::uintptr_t dwUser)
{
    auto* pTimer = reinterpret_cast<TimerCLASS*>(dwUser);
    if (pTimer != nullptr)
        pTimer->OnTimer(pTimer->m_dwUserData);
}

Boolean TimerCLASS::m_Start()
{
    // Keeps one event per timer; overwriting the id of a live event would leave nothing to kill it
    // by.
    Kill();
    const UINT uId = host::GetTimers().SetEvent(
        m_msDuration.Get(), m_msResolution.Get(), &TimerCLASS::m_TimerProc, reinterpret_cast<std::uintptr_t>(this),
        m_bPeriodic ? host::Timers::TIME_PERIODIC : host::Timers::TIME_ONESHOT);
    // After a refusal the id is 0 from Kill, while m_ulState keeps its earlier value.
    if (uId == 0)
        return FALSE;
    m_uTimerId = uId;
    m_ulState = m_bPeriodic ? kStatePeriodic : kStateOneShot;
    return TRUE;
}

Boolean TimerCLASS::Start()
{
    if (!m_Start())
        return FALSE;
    // Set only after success, so a refused start leaves the previous start time in place.
    m_msStartTime = SysTickCLASS::GetMilliSec();
    return TRUE;
}

Boolean qfStartTimer(TimerCLASS& tmr, const std::string& scWhat)
{
    if (tmr.Start())
        return TRUE;
    // A periodic 50 ms timer reads "game timer 3 (50 ms, periodic) could not be started and will
    // not fire".
    host::LogProblem(scWhat + " (" + std::to_string(tmr.GetDuration().Get()) + " ms" +
                     (tmr.IsPeriodic() ? ", periodic" : "") + ") could not be started and will not fire");
    return FALSE;
}

Boolean TimerCLASS::Start(const MilliSecCLASS& msDuration)
{
    // The duration stays set, so a later Start without an argument uses it again.
    SetDuration(msDuration);
    return Start();
}

void TimerCLASS::Kill()
{
    if (m_uTimerId == 0)
        return;
    if (m_ulState == kStateOneShot || m_ulState == kStatePeriodic)
        host::GetTimers().KillEvent(m_uTimerId);  // an event that already ended is no error
    // Makes a second Kill return at once.
    m_uTimerId = 0;
}

MilliSecCLASS TimerCLASS::GetTimeRemaining() const
{
    const ULONG ulEnd = m_msStartTime.Get() + m_msDuration.Get();
    const ULONG ulNow = SysTickCLASS::GetMilliSec().Get();
    // Compares before subtracting because the values are unsigned. Started at 1000 for 50 ms, the
    // timer has 30 left at 1020 and 0 at 1060. The count runs from the last successful Start, not
    // from each period.
    return ulEnd < ulNow ? MilliSecCLASS(0) : MilliSecCLASS(ulEnd - ulNow);
}

Boolean TimerCLASS::operator==(const TimerCLASS& other) const
{
    // The event id takes part, so two timers with equal settings differ once one of them has been
    // started.
    return m_uTimerId == other.m_uTimerId && m_dwUserData == other.m_dwUserData &&
           m_bPeriodic == other.m_bPeriodic && m_msDuration == other.m_msDuration &&
           m_msResolution == other.m_msResolution && m_msStartTime == other.m_msStartTime &&
           m_ulState == other.m_ulState && m_fnCallback == other.m_fnCallback;
}

MilliSecCLASS TimerCLASS::GetMinResolution()
{
    return MilliSecCLASS(host::Timers::kMinPeriod);
}

MilliSecCLASS TimerCLASS::GetMaxResolution()
{
    return MilliSecCLASS(host::Timers::kMaxPeriod);
}

UINT TimerCLASS::BeginPeriod(const MilliSecCLASS& msPeriod)
{
    // Raises the period to the minimum just as EndPeriod does, so a pair called with the same
    // argument, even 0, reaches the service with the same value.
    return host::GetTimers().BeginPeriod(std::max(msPeriod.Get(), GetMinResolution().Get()));
}

UINT TimerCLASS::EndPeriod(const MilliSecCLASS& msPeriod)
{
    return host::GetTimers().EndPeriod(std::max(msPeriod.Get(), GetMinResolution().Get()));
}

Boolean TimerCLASS::Test()
{
    TimerCLASS timer(MilliSecCLASS(1000), FALSE);
    SL_ASSERT(timer.GetResolution() == GetDefaultResolution());
    SL_ASSERT(GetMinResolution() <= GetMaxResolution());
    SL_ASSERT(timer == timer);
    SL_ASSERT(timer.GetDuration() == MilliSecCLASS(1000));
    SL_ASSERT(timer.SetDuration(MilliSecCLASS(50)) && timer.GetDuration() == MilliSecCLASS(50));
    SL_ASSERT(timer.Start());
    SL_ASSERT(timer.IsRunning());
    SL_ASSERT(timer.GetTimeRemaining() <= timer.GetDuration());
    timer.Kill();
    SL_ASSERT(!timer.IsRunning());
    return TRUE;
}
