/*
 * Keeps timers as raw pointers in a linked list that stands for their ownership, so taking one out
 * pairs a delete with the removal of its node. Suspend parks what a later start needs in the
 * timer's own duration, so the list holds no extra state.
 */
#include "engine/app/GameTimerListCLASS.h"

#include <string>

#include "lib/platform/TimerCLASS.h"

namespace {

// Starts the timer, telling on standard error when it cannot.
void StartGameTimer(TimerCLASS& timer)
{
    qfStartTimer(timer, "game timer " + std::to_string(timer.GetUserData()));
}

}  // namespace

GameTimerListCLASS::~GameTimerListCLASS()
{
    DeleteTimers();
}

void GameTimerListCLASS::Start(std::unique_ptr<TimerCLASS> pTimer)
{
    // The unique_ptr still owns the timer here, so a failed insert deletes it on return; ownership
    // is released only once the list holds the pointer.
    if (!InsertLast(pTimer.get()))
        return;
    StartGameTimer(*pTimer.release());
}

void GameTimerListCLASS::DeleteTimerAt(ULONG ulIndex)
{
    delete GetAt(ulIndex);
    (void)DeleteAt(ulIndex);
}

void GameTimerListCLASS::DeleteTimers()
{
    for (ULONG i = 0; i < GetCount(); ++i)
        delete GetAt(i);
    (void)DeleteAll();
}

void GameTimerListCLASS::Suspend(Boolean bSuspend)
{
    for (ULONG i = 0; i < GetCount(); ++i) {
        TimerCLASS* pTimer = GetAt(i);
        if (bSuspend) {
            // A timer already stopped is skipped, so a second suspend does not overwrite the time
            // the first one kept.
            if (!pTimer->IsRunning())
                continue;
            // Read before Kill, while the timer still runs. A one-shot timer of 10 seconds stopped
            // after 4 keeps 6; a periodic one keeps its whole 10, since a remainder would shorten
            // every later period.
            const MilliSecCLASS msKeep = pTimer->IsPeriodic() ? pTimer->GetDuration() : pTimer->GetTimeRemaining();
            pTimer->Kill();
            if (msKeep.Get() != 0)
                (void)pTimer->SetDuration(msKeep);
        } else if (!pTimer->IsRunning()) {
            StartGameTimer(*pTimer);
        }
    }
}

void GameTimerListCLASS::RemoveExpiredOneShot(LONG lTimerId)
{
    for (ULONG i = 0; i < GetCount(); ++i) {
        TimerCLASS* pTimer = GetAt(i);
        if (pTimer->GetUserData() == DWORD(lTimerId) && !pTimer->IsPeriodic() && !pTimer->IsRunning()) {
            DeleteTimerAt(i);
            // One timer goes per call, and leaving at once avoids walking on with indexes the
            // removal has shifted.
            return;
        }
    }
}
