#include <gtest/gtest.h>

#include <filesystem>

#include "lib/core/StopWatchCLASS.h"
#include "lib/core/StrCLASS.h"
#include "lib/core/SysTickCLASS.h"
#include "tests/support/TestSupport.h"

namespace {

class StopWatchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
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
    EXPECT_EQ(sw.GetElapsed(), MilliSecCLASS(20));
    EXPECT_TRUE(sw.IsRunning());

    sw.Reset();
    EXPECT_FALSE(sw.IsRunning());
    EXPECT_EQ(sw.GetElapsed(), MilliSecCLASS(0));
}

TEST_F(StopWatchTest, CountsTheTimeWhenTheClockWrapsWhileRunning)
{
    m_host.Clock().SetMs(0xFFFFFFFAu);
    StopWatchCLASS sw(TRUE);
    m_host.Clock().Advance(10);
    EXPECT_EQ(sw.GetElapsed(), MilliSecCLASS(10));
    sw.Stop();
    EXPECT_EQ(sw.GetElapsed(), MilliSecCLASS(10));
}

TEST_F(StopWatchTest, WaitReturnsAfterTheDurationEvenAcrossTheWrap)
{
    m_host.Clock().SetStepPerReadingUs(500);
    qfWait(0);
    const ULONG ulBefore = SysTickCLASS::GetMilliSec().Get();
    qfWait(10);
    EXPECT_GE(SysTickCLASS::GetMilliSec().Get() - ulBefore, 10u);

    m_host.Clock().SetMs(0xFFFFFFF0u);
    qfWait(2000);  // would spin for 49 days if the wrap stopped the watch
    SUCCEED();
}

TEST_F(StopWatchTest, LogHoldsOneHeaderAndALinePerReading)
{
    testsupport::TempDir dir;
    const auto           oldCwd = std::filesystem::current_path();
    std::filesystem::current_path(dir.Path());
    testsupport::FakeApp app("Skyloom");
    m_host.Clock().SetLocalTime({1994, 12, 16, 14, 50, 39});

    StopWatchCLASS sw(TRUE);
    sw.LogElapsed("Early");  // log not open yet: nothing, no failure
    EXPECT_TRUE(StopWatchCLASS::OpenLog());
    EXPECT_TRUE(StopWatchCLASS::OpenLog());
    m_host.Clock().Advance(42);
    sw.LogElapsed("Render");
    std::filesystem::current_path(oldCwd);

    EXPECT_EQ(testsupport::ReadFileBytes(dir.Path() / "StopWatch.out"),
              "StopWatchCLASS output for Skyloom created December 16, 1994 at 14:50:39\r\n\r\n"
              "Render 42 mS\r\n");
}

TEST_F(StopWatchTest, OpenLogFailsWhenTheFileCannotBeCreated)
{
    testsupport::TempDir dir;
    std::filesystem::create_directory(dir.Path() / "StopWatch.out");
    const auto oldCwd = std::filesystem::current_path();
    std::filesystem::current_path(dir.Path());
    EXPECT_FALSE(StopWatchCLASS::OpenLog());
    StopWatchCLASS().LogElapsed("x");
    std::filesystem::current_path(oldCwd);
}

}  // namespace
