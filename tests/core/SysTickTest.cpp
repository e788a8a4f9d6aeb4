/*
 * Checks how the tick class turns a performance counter into milliseconds, and when it uses the
 * multimedia clock instead. The ticks per millisecond are the frequency divided by 1000 without
 * the remainder, and they are kept between readings. That kept value outlives a test, so the
 * fixture drops it before and after each one. The tests set the virtual clock first and then read
 * the time through the static methods.
 */
#include <gtest/gtest.h>

#include "lib/core/SysTickCLASS.h"
#include "tests/support/TestSupport.h"

namespace {

// Each test starts on a fresh virtual clock with no kept frequency.
class SysTick : public ::testing::Test {
protected:
    // The member m_host is built before this body runs and destroyed after the destructor's body,
    // so a host is in place at both calls.
    SysTick() { SysTickCLASS::ForgetFrequency(); }
    ~SysTick() override { SysTickCLASS::ForgetFrequency(); }

    host::VirtualClock& Clock() { return m_host.Clock(); }

    testsupport::ScopedHost m_host;
};

TEST_F(SysTick, TruncatedTicksPerMillisecondRunFast)
{
    Clock().SetFrequency(3579545);
    Clock().SetCounter(3579LL * 1000);
    EXPECT_EQ(SysTickCLASS::GetTick().Get(), 1000u);
    // 3579545 / 1000 is cut to 3579, and 35795450 / 3579 gives 10001.
    Clock().SetCounter(3579545LL * 10);  // 10 s of counter time reads 10,001 ms
    EXPECT_EQ(SysTickCLASS::GetMilliSec().Get(), 10001u);
}

TEST_F(SysTick, FrequencyIsReadOnceAndKept)
{
    Clock().SetFrequency(1000000);
    Clock().SetCounter(5000000);
    EXPECT_EQ(SysTickCLASS::GetTick().Get(), 5000u);
    // A newly read frequency would give 2500 here.
    Clock().SetFrequency(2000000);
    EXPECT_EQ(SysTickCLASS::GetTick().Get(), 5000u);
}

TEST_F(SysTick, ReadingKeepsTheLow32Bits)
{
    Clock().SetFrequency(1000);
    Clock().SetCounter((1LL << 32) + 7);
    EXPECT_EQ(SysTickCLASS::GetTick().Get(), 7u);
}

TEST_F(SysTick, MissingCounterFallsBackToTheMultimediaClockAndRetries)
{
    Clock().SetCounterFails(true);
    Clock().SetMs(1234);
    EXPECT_EQ(SysTickCLASS::GetTick().Get(), 1234u);
    Clock().Advance(6);
    EXPECT_EQ(SysTickCLASS::GetTick().Get(), 1240u);

    // The failure was not remembered: the next reading asks the counter again and gets 42000 /
    // 1000.
    Clock().SetCounterFails(false);
    Clock().SetFrequency(1000000);
    Clock().SetCounter(42000);
    EXPECT_EQ(SysTickCLASS::GetTick().Get(), 42u);
}

TEST_F(SysTick, SlowCounterNeverDividesByZero)
{
    // 999 / 1000 is cut to 0 ticks per millisecond, which cannot be a divisor, so the multimedia
    // clock answers with 77.
    Clock().SetFrequency(999);
    Clock().SetMs(77);
    Clock().SetCounter(5);
    EXPECT_EQ(SysTickCLASS::GetTick().Get(), 77u);
    Clock().SetFrequency(0);
    EXPECT_EQ(SysTickCLASS::GetTick().Get(), 77u);
}

TEST_F(SysTick, MultimediaClockReadsUnchanged)
{
    Clock().SetMs(0xFFFFFFF0u);
    EXPECT_EQ(SysTickCLASS::GetMilliSecNow().Get(), 0xFFFFFFF0u);
}

TEST_F(SysTick, TimeSinceStartWrapsWithTheClock)
{
    Clock().SetFrequency(1000);
    {
        testsupport::FakeApp app("Skyloom", 0, 500);
        Clock().SetCounter(500);
        EXPECT_EQ(SysTickCLASS::GetMilliSecSinceStart().Get(), 0u);
        EXPECT_EQ(qfAppStartTime().Get(), 500u);
    }
    {
        // The start is 0xFFFFFFF0, 16 ms before the 32-bit wrap. Unsigned subtraction from 16
        // gives 32.
        testsupport::FakeApp app("Skyloom", 0, 0xFFFFFFFFu - 15);
        Clock().SetCounter(16);
        EXPECT_EQ(SysTickCLASS::GetMilliSecSinceStart().Get(), 32u);
    }
    EXPECT_EQ(qfAppStartTime().Get(), 0u);
    Clock().SetCounter(250);
    EXPECT_EQ(SysTickCLASS::GetMilliSecSinceStart().Get(), 250u);
}

TEST_F(SysTick, ReplacedClockIsAskedForItsFrequency)
{
    Clock().SetFrequency(1000);
    Clock().SetCounter(10);
    EXPECT_EQ(SysTickCLASS::GetTick().Get(), 10u);

    // With the old value of 1 tick per millisecond this would read 10000000.
    testsupport::ScopedHost other;
    other.Clock().SetFrequency(1000000);
    other.Clock().SetCounter(10000000);
    EXPECT_EQ(SysTickCLASS::GetTick().Get(), 10000u);
}

}  // namespace
