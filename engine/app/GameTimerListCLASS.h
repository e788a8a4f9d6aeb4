#pragma once

#include <memory>

#include "engine/app/EngineModules.h"
#include "lib/containers/tLinkedList.h"

class TimerCLASS;

// The game timers Timer actions started, in starting order: a list that
// owns the timers it holds, deleting each one it takes out and those left
// when it goes. The action services own one, so the timers go with the
// engine that started them. Never copied. Main thread only.
class GameTimerListCLASS final : public tLinkedList<TimerCLASS*>, public ActionTimerListCLASS {
public:
    GameTimerListCLASS() = default;
    GameTimerListCLASS(const GameTimerListCLASS&) = delete;
    GameTimerListCLASS& operator=(const GameTimerListCLASS&) = delete;
    ~GameTimerListCLASS() override;

    // Appends the timer and starts it (a timer the timer service refuses
    // is told on standard error and stays, not running); the timer is
    // deleted when the list cannot grow.
    void Start(std::unique_ptr<TimerCLASS> pTimer);
    // Deletes the timer at the index and takes it out.
    void DeleteTimerAt(ULONG ulIndex);
    // Deletes every timer.
    void DeleteTimers();
    // Suspends (keeps each running timer's remaining time, or a periodic
    // one's period, as its duration and stops it) or resumes (starts again
    // every timer that is not running) the timers.
    void Suspend(Boolean bSuspend);
    // Deletes the first one-shot timer of the id that is no longer running
    // (it has fired); periodic timers stay.
    void RemoveExpiredOneShot(LONG lTimerId) override;
};
