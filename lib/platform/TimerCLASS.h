#pragma once

#include <string>

#include "lib/core/MilliSecCLASS.h"
#include "lib/core/RootCLASS.h"

// One one-shot or periodic timer event that calls OnTimer, and through it a
// call-back with the timer's user value. Call-backs come from the message
// pump on the main thread, never beside the program's code; after Kill (and
// the destructor) no call-back of the event runs. Main thread only.
class TimerCLASS : public RootCLASS {
public:
    using CallbackFn = void (*)(DWORD dwUserData);

    TimerCLASS();
    TimerCLASS(const MilliSecCLASS& msDuration, Boolean bPeriodic);
    TimerCLASS(const TimerCLASS&) = delete;
    TimerCLASS& operator=(const TimerCLASS&) = delete;

    Boolean Test() override;
    virtual ~TimerCLASS();
    virtual void OnTimer(DWORD dwUserData);

    Boolean       SetDuration(const MilliSecCLASS& msDuration);
    MilliSecCLASS GetDuration() const { return m_msDuration; }
    void          SetPeriodic(Boolean bPeriodic) { m_bPeriodic = bPeriodic; }
    Boolean       IsPeriodic() const { return m_bPeriodic; }
    void          SetCallback(CallbackFn fnCallback) { m_fnCallback = fnCallback; }
    void          ClearCallback() { m_fnCallback = nullptr; }
    void          SetUserData(DWORD dwUserData) { m_dwUserData = dwUserData; }
    DWORD         GetUserData() const { return m_dwUserData; }
    MilliSecCLASS GetResolution() const { return m_msResolution; }
    void          SetResolution(const MilliSecCLASS& msResolution);  // 0 ms: the device's minimum
    ULONG         GetState() const { return m_ulState; }
    Boolean       IsRunning() const;  // the timer has a live event

    // FALSE when the timer service refuses the event.
    Boolean       Start();
    Boolean       Start(const MilliSecCLASS& msDuration);
    void          Kill();
    void          Stop() { Kill(); }
    MilliSecCLASS GetTimeRemaining() const;

    Boolean operator==(const TimerCLASS& other) const;
    Boolean operator>(const TimerCLASS& other) const { return m_msDuration > other.m_msDuration; }

    static MilliSecCLASS GetDefaultResolution() { return MilliSecCLASS(100); }
    static MilliSecCLASS GetStartupPeriod() { return MilliSecCLASS(1); }
    static MilliSecCLASS GetMinResolution();
    static MilliSecCLASS GetMaxResolution();
    static UINT          BeginPeriod(const MilliSecCLASS& msPeriod);
    static UINT          EndPeriod(const MilliSecCLASS& msPeriod);

protected:
    void        m_Init();
    Boolean     m_Start();
    static void m_TimerProc(UINT uTimerId, std::uintptr_t dwUser);

    UINT          m_uTimerId = 0;
    DWORD         m_dwUserData = 0;
    Boolean       m_bPeriodic = FALSE;
    MilliSecCLASS m_msDuration;
    CallbackFn    m_fnCallback = nullptr;
    MilliSecCLASS m_msResolution;
    MilliSecCLASS m_msStartTime;
    ULONG         m_ulState = 0;
};

// Starts a timer whose refusal would otherwise go unseen: a timer that does
// not start never calls back, so the refusal is told in one line on standard
// error naming the timer (scWhat, e.g. "game timer 3") and its duration.
// Answers whether it started.
Boolean qfStartTimer(TimerCLASS& tmr, const std::string& scWhat);
