#include "lib/core/SysTickCLASS.h"

#include "host/Host.h"
#include "lib/core/AppLinkCLASS.h"
#include "lib/core/AssertFailed.h"

namespace {

// Counter ticks per millisecond, 0 until the frequency has been read, and the
// clock it was read from (a replaced clock has its own frequency).
LLONG        g_llTicksPerMs = 0;
host::Clock* g_pFrequencyClock = nullptr;

}  // namespace

MilliSecCLASS SysTickCLASS::GetTick()
{
    host::Clock& clock = host::GetClock();
    if (g_pFrequencyClock != &clock)
        g_llTicksPerMs = 0;
    if (g_llTicksPerMs == 0) {
        std::int64_t llFrequency = 0;
        // A frequency below 1,000 gives no whole tick per millisecond; the
        // counter is then treated as missing rather than divided by 0.
        if (!clock.QueryFrequency(llFrequency) || llFrequency / 1000 <= 0)
            return MilliSecCLASS(clock.MultimediaMs());
        g_llTicksPerMs = llFrequency / 1000;
        g_pFrequencyClock = &clock;
    }
    std::int64_t llCounter = 0;
    if (!clock.QueryCounter(llCounter))
        return MilliSecCLASS(clock.MultimediaMs());
    return MilliSecCLASS(static_cast<ULONG>(static_cast<ULLONG>(llCounter / g_llTicksPerMs)));
}

MilliSecCLASS SysTickCLASS::GetMilliSecNow()
{
    return MilliSecCLASS(host::GetClock().MultimediaMs());
}

MilliSecCLASS SysTickCLASS::GetMilliSecSinceStart()
{
    ULONG ulStart = qfAppStartTime().Get();
    ULONG ulNow = GetTick().Get();
    return MilliSecCLASS(ulNow - ulStart);  // modulo 2^32 across a wrap
}

void SysTickCLASS::ForgetFrequency()
{
    g_llTicksPerMs = 0;
    g_pFrequencyClock = nullptr;
}

MilliSecCLASS qfAppStartTime()
{
    const AppLinkCLASS* pApp = AppLinkCLASS::Get();
    return MilliSecCLASS(pApp != nullptr ? pApp->GetStartTimeMs() : 0);
}

Boolean SysTickCLASS::Test()
{
    SL_ASSERT(GetMilliSecSinceStart() > 0);
    MilliSecCLASS msFirst = GetMilliSec();
    for (int i = 0; i < 10000; ++i)
        (void)GetMilliSec();
    SL_ASSERT(GetMilliSec() > msFirst);
    return TRUE;
}
