/*
 * Checks the stopwatch, the busy wait built on the same clock, and the elapsed-time log. The
 * fixture replaces the host clock, so time passes only when a test advances it or sets a step per
 * reading. Intervals add up across stops and starts and survive the wrap of the 32-bit millisecond
 * count. The log tests run in child processes because the open log is state of the whole process.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "lib/core/StopWatchCLASS.h"
#include "lib/core/StrCLASS.h"
#include "lib/core/SysTickCLASS.h"
#include "tests/support/TestSupport.h"

namespace {

class StopWatchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Static state carried over from earlier tests is cleared before the clock gets its
        // starting value.
        SysTickCLASS::ForgetFrequency();
        m_host.Clock().SetMs(5000);
    }

    testsupport::ScopedHost m_host;
};

TEST_F(StopWatchTest, AddsUpRunningIntervalsOnly)
{
    StopWatchCLASS sw;
    EXPECT_EQ(sw.GetElapsed(), MilliSecCLASS(0));
    EXPECT_EQ(sw, StopWatchCLASS());

    sw.Start();
    m_host.Clock().Advance(7);
    sw.Start();  // already running: keeps the first start
    m_host.Clock().Advance(3);
    sw.Stop();
    EXPECT_EQ(sw.GetElapsed(), MilliSecCLASS(10));

    m_host.Clock().Advance(50);
    sw.Stop();
    EXPECT_EQ(sw.GetElapsed(), MilliSecCLASS(10));

    sw.Toggle();
    m_host.Clock().Advance(10);
    // Read while running: the 10 ms already stored plus the 10 ms of the open interval.
    EXPECT_EQ(sw.GetElapsed(), MilliSecCLASS(20));
    EXPECT_TRUE(sw.IsRunning());

    sw.Reset();
    EXPECT_FALSE(sw.IsRunning());
    EXPECT_EQ(sw.GetElapsed(), MilliSecCLASS(0));
}

TEST_F(StopWatchTest, CountsTheTimeWhenTheClockWrapsWhileRunning)
{
    // Six milliseconds before the wrap. After 10 ms the clock reads 4, and 4 - 0xFFFFFFFA is 10 in
    // unsigned arithmetic.
    m_host.Clock().SetMs(0xFFFFFFFAu);
    StopWatchCLASS sw(TRUE);
    m_host.Clock().Advance(10);
    EXPECT_EQ(sw.GetElapsed(), MilliSecCLASS(10));
    sw.Stop();
    EXPECT_EQ(sw.GetElapsed(), MilliSecCLASS(10));
}

TEST_F(StopWatchTest, WaitReturnsAfterTheDurationEvenAcrossTheWrap)
{
    // Each reading adds half a millisecond; on a clock that stood still the wait would not end.
    m_host.Clock().SetStepPerReadingUs(500);
    qfWait(0);
    const ULONG ulBefore = SysTickCLASS::GetMilliSec().Get();
    qfWait(10);
    EXPECT_GE(SysTickCLASS::GetMilliSec().Get() - ulBefore, 10u);

    m_host.Clock().SetMs(0xFFFFFFF0u);
    qfWait(2000);  // would spin for 49 days if the wrap stopped the watch
    SUCCEED();
}

// The log opens once per process and stays open, so each log test runs its
// checks in a fresh process of its own; a failed check is written to the
// error stream and ends that process with 1.
void InFreshProcess(const std::function<bool()>& checks)
{
    // This style runs the test program anew for the child instead of only forking, so the child
    // does not inherit a log opened earlier.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::exit(checks() ? 0 : 1), ::testing::ExitedWithCode(0), "");
}

TEST_F(StopWatchTest, LogHoldsOneHeaderAndALinePerReading)
{
    InFreshProcess([this] {
        testsupport::TempDir dir;
        const auto           oldCwd = std::filesystem::current_path();
        // The log goes to the current directory, so the test moves into a temporary one and moves
        // back before that directory is removed.
        std::filesystem::current_path(dir.Path());
        testsupport::FakeApp app("Skyloom");
        m_host.Clock().SetLocalTime({1994, 12, 16, 14, 50, 39});

        StopWatchCLASS sw(TRUE);
        sw.LogElapsed("Early");  // log not open yet: nothing, no failure
        // The second call must succeed too, and the single header expected below shows that it
        // writes nothing more.
        const bool opened = StopWatchCLASS::OpenLog() && StopWatchCLASS::OpenLog();
        m_host.Clock().Advance(42);
        sw.LogElapsed("Render");
        std::filesystem::current_path(oldCwd);

        // The log is still open here, so the test also needs the text to have reached the file by
        // now.
        const std::string log = testsupport::ReadFileBytes(dir.Path() / "StopWatch.out");
        const bool        written = log == "StopWatchCLASS output for Skyloom created December 16, 1994 at 14:50:39\r\n\r\n"
                                           "Render 42 mS\r\n";
        if (!opened || !written)
            std::fprintf(stderr, "opened %d, log \"%s\"\n", opened, log.c_str());
        return opened && written;
    });
}

TEST_F(StopWatchTest, OpenLogFailsWhenTheFileCannotBeCreated)
{
    InFreshProcess([] {
        testsupport::TempDir dir;
        // A directory that already bears the log's name keeps the file from being created.
        std::filesystem::create_directory(dir.Path() / "StopWatch.out");
        const auto oldCwd = std::filesystem::current_path();
        std::filesystem::current_path(dir.Path());
        const bool opened = StopWatchCLASS::OpenLog();
        // Logging after a failed open must return quietly.
        StopWatchCLASS().LogElapsed("x");
        std::filesystem::current_path(oldCwd);
        return !opened;
    });
}

}  // namespace
