/*
 * Exercises TimerCLASS on a virtual clock, so periods of seconds pass at once and the call counts
 * are exact. RunFor moves the clock and pumps the timers, and the call-backs record what they
 * receive in globals that the tests inspect. No timer fires unless the timers are pumped.
 */
#include <gtest/gtest.h>

#include <memory>

#include "host/Host.h"
#include "lib/platform/TimerCLASS.h"
#include "tests/support/TestSupport.h"

namespace {

// SetCallback is given a plain function, which has no object to write to, so the results go into
// globals. Each test that uses Count resets this counter first.
int   g_calls = 0;
DWORD g_lastValue = 0;
void  Count(DWORD dwValue)
{
    ++g_calls;
    g_lastValue = dwValue;
}

// Advances the virtual clock in steps of 1 ms, pumping after each.
void RunFor(testsupport::ScopedHost& host, int ms)
{
    // One large step would pump only once at the end; single steps let every due time be met in
    // turn.
    for (int i = 0; i < ms; ++i) {
        host.Clock().Advance(1);
        host::GetTimers().Pump();
    }
}

TEST(Timer, OneShotFiresOnceWithItsUserValue)
{
    testsupport::ScopedHost host;
    g_calls = 0;
    TimerCLASS timer(MilliSecCLASS(1000), FALSE);
    timer.SetCallback(&Count);
    timer.SetUserData(77);
    ASSERT_TRUE(timer.Start());
    EXPECT_EQ(timer.GetState(), 1u);
    // Stops one millisecond short of the period: no call yet and 1 ms remaining.
    RunFor(host, 999);
    EXPECT_EQ(g_calls, 0);
    EXPECT_EQ(timer.GetTimeRemaining(), MilliSecCLASS(1));
    // The clock now stands at 4999 ms, enough for four periods, so a count of 1 proves that the
    // timer did not repeat.
    RunFor(host, 4000);
    EXPECT_EQ(g_calls, 1);
    EXPECT_EQ(g_lastValue, 77u);
    EXPECT_FALSE(timer.IsRunning());
}

TEST(Timer, PeriodicFiresSixTimesIn300MsAndNeverAfterKill)
{
    testsupport::ScopedHost host;
    g_calls = 0;
    TimerCLASS timer(MilliSecCLASS(50), TRUE);
    timer.SetCallback(&Count);
    ASSERT_TRUE(timer.Start());
    RunFor(host, 300);
    // Calls fall at 50, 100, 150, 200, 250 and 300 ms; the last one is due exactly at the end and
    // counts.
    EXPECT_EQ(g_calls, 6);
    timer.Kill();
    RunFor(host, 300);
    EXPECT_EQ(g_calls, 6);
    EXPECT_EQ(timer.GetState(), 2u);
}

TEST(Timer, RestartReplacesTheEventAndRefusalsAnswerFalse)
{
    testsupport::ScopedHost host;
    g_calls = 0;
    TimerCLASS timer(MilliSecCLASS(50), TRUE);
    timer.SetCallback(&Count);
    ASSERT_TRUE(timer.Start());
    // The second Start replaces the 50 ms event, giving 300 / 100 = 3 calls. Had the old event
    // stayed alive, its six calls would be added.
    ASSERT_TRUE(timer.Start(MilliSecCLASS(100)));
    EXPECT_EQ(host::GetTimers().EventCount(), 1u);
    RunFor(host, 300);
    EXPECT_EQ(g_calls, 3);
    TimerCLASS zero(MilliSecCLASS(0), TRUE);
    EXPECT_FALSE(zero.Start());
    EXPECT_FALSE(zero.IsRunning());
}

// A call-back that destroys its own timer and another one: neither may be
// touched afterwards, and the other never calls back.
std::unique_ptr<TimerCLASS> g_self;
std::unique_ptr<TimerCLASS> g_other;
int                         g_otherCalls = 0;
void                        KillBoth(DWORD)
{
    // This destroys the timer whose call-back is still running, so the code that made the call
    // must not use the object on return.
    g_self.reset();
    g_other.reset();
}
void CountOther(DWORD)
{
    ++g_otherCalls;
}

TEST(Timer, CallbackMayDestroyItsOwnAndOtherTimers)
{
    testsupport::ScopedHost host;
    g_otherCalls = 0;
    g_self = std::make_unique<TimerCLASS>(MilliSecCLASS(10), TRUE);
    g_other = std::make_unique<TimerCLASS>(MilliSecCLASS(10), TRUE);
    g_self->SetCallback(&KillBoth);
    g_other->SetCallback(&CountOther);
    // Both are due at 10 ms, and g_self is started first. Its call-back removes g_other before
    // that one's turn in the same pump, so CountOther must stay at 0.
    ASSERT_TRUE(g_self->Start());
    ASSERT_TRUE(g_other->Start());
    RunFor(host, 100);
    EXPECT_EQ(g_self, nullptr);
    EXPECT_EQ(g_otherCalls, 0);
    EXPECT_EQ(host::GetTimers().EventCount(), 0u);
}

TEST(Timer, PeriodBoundsAndResolution)
{
    testsupport::ScopedHost host;
    EXPECT_EQ(TimerCLASS::BeginPeriod(MilliSecCLASS(0)), 0u);  // raised to the device's minimum
    // Periods are counted, so each BeginPeriod needs an EndPeriod with the same value to bring the
    // count back to 0.
    EXPECT_EQ(host::GetTimers().PeriodCount(), 1);
    EXPECT_EQ(TimerCLASS::EndPeriod(MilliSecCLASS(0)), 0u);
    EXPECT_EQ(host::GetTimers().PeriodCount(), 0);
    TimerCLASS timer;
    // A resolution of 0 is likewise raised to the smallest one available.
    timer.SetResolution(MilliSecCLASS(0));
    EXPECT_EQ(timer.GetResolution(), TimerCLASS::GetMinResolution());
}

}  // namespace
