/*
 * Drives a loaded ten-second movie through playing, seeking, stepping, looping, selections,
 * reverse play and call-backs. The fixture loads it into a WorldImage, and Advance moves the
 * virtual clock and idles once, so the outcome of each step can be read from the movie time, the
 * frame drawn and g_vulFired. Positions are in units of 1/600 second, so 100 ms are 60 units or
 * one frame. Tests near the end call the movie from inside its own call-backs, where records may
 * vanish while they are being run.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tests/media/QtTestSupport.h"

namespace {

using qttest::MovieTest;
using qttest::WorldImage;

// frames10.mov: 10 s at 10 frames a second, time scale 600 (60 units a frame).
constexpr ULONG ulSCALE = 600;

// Builds a time in the movie's own scale. Times in another scale are refused by the movie, so the
// tests go through this helper.
MediaTimeCLASS At(ULONG ulValue) { return MediaTimeCLASS(ulSCALE, ulValue); }

// Call-back procedures are plain functions with one number, so the calls are logged here, and that
// number tells which one fired.
std::vector<ULONG> g_vulFired;
void               Record(ULONG ulValue) { g_vulFired.push_back(ulValue); }

class QtPlayTest : public MovieTest {
protected:
    void SetUp() override
    {
        // The base set-up must run first, because the load below depends on the host it prepares.
        MovieTest::SetUp();
        g_vulFired.clear();
        ASSERT_TRUE(m_qt.LoadFile(qttest::Fixture("frames10.mov"), m_world.Image()));
    }
    // Moves the clock on and lets the movie catch up.
    void Advance(ULONG ulMs)
    {
        // One Idle has to handle the entire step, so a long step can cross several call-back times
        // at once.
        m_host.Clock().Advance(ulMs);
        m_qt.Idle(MilliSecCLASS(0));
    }

    // Declared before the movie and therefore destroyed after it, so the movie's destination
    // outlives it.
    WorldImage m_world;
    QtCLASS    m_qt;
};

TEST_F(QtPlayTest, LoadsAtTheNaturalBoxAndTimeScale)
{
    EXPECT_TRUE(m_qt.IsLoaded());
    EXPECT_EQ(m_qt.GetTimeScale(), ulSCALE);
    EXPECT_EQ(m_qt.GetDuration(), At(6000));
    EXPECT_EQ(m_qt.GetTime(), At(0));
    EXPECT_EQ(m_qt.GetRect(), RectCLASS(0, 0, 64, 48));
    EXPECT_EQ(m_qt.GetMediaType(), MType_Video);
    EXPECT_FALSE(m_qt.IsPlaying());
    EXPECT_GT(m_qt.GetKBytes(), 0u);
}

// Each idle step draws the frame the movie time calls for.
TEST_F(QtPlayTest, EachIdleDrawsTheFrameOfItsTime)
{
    m_qt.Start(TRUE);
    EXPECT_TRUE(m_qt.IsPlaying());
    EXPECT_EQ(m_world.Frame(), 0);
    EXPECT_TRUE(m_world.Image().IsLoaded());  // the first frame marks the world loaded
    // The steps add up to 100, 350, 400, 1400, 1405 and 10000 ms, and the frame is that sum
    // divided by 100, rounded down. At 10000 ms the division gives 100, but the last frame is 99
    // and stays shown.
    const struct {
        ULONG ulStepMs;
        int   iFrame;
    } aSteps[] = {{100, 1}, {250, 3}, {50, 4}, {1000, 14}, {5, 14}, {8595, 99}};
    for (const auto& step : aSteps) {
        Advance(step.ulStepMs);
        EXPECT_EQ(m_world.Frame(), step.iFrame) << step.ulStepMs;
    }
    EXPECT_TRUE(m_qt.IsDone());
    EXPECT_FALSE(m_qt.IsPlaying());
    EXPECT_EQ(m_qt.GetTime(), At(6000));
}

TEST_F(QtPlayTest, StartSynchronousReturnsAtTheEnd)
{
    // A synchronous Start does not return to let the test move the clock. Each reading therefore
    // moves it on by 10 ms, without which the play would never end.
    m_host.Clock().SetStepPerReadingUs(10000);
    m_qt.SetCompletionProc(Record, 4);
    m_qt.SetLoop(2);
    m_qt.Start(FALSE);
    // Two passes call the procedure twice, both before Start returns.
    EXPECT_EQ(g_vulFired, std::vector<ULONG>({4, 4}));
    EXPECT_TRUE(m_qt.IsDone());
    EXPECT_EQ(m_qt.GetTime(), At(6000));
    EXPECT_EQ(m_world.Frame(), 99);
}

TEST_F(QtPlayTest, SetTimeDrawsThatFrameWhileStopped)
{
    // 5999 is the last unit of frame 99, since 5999 / 60 rounds down to 99. 9000 lies past the end
    // and is cut to 6000, which still shows frame 99.
    for (ULONG ulValue : {1200u, 60u, 5999u, 9000u}) {
        m_qt.SetTime(At(ulValue));
        const ULONG ulShown = ulValue < 6000 ? ulValue : 6000;
        EXPECT_EQ(m_qt.GetTime(), At(ulShown));
        m_qt.Idle(MilliSecCLASS(0));
        EXPECT_EQ(m_world.Frame(), static_cast<int>(ulShown < 6000 ? ulShown / 60 : 99)) << ulValue;
    }
    m_qt.SetTime(MediaTimeCLASS(1000, 0));  // a foreign scale is refused
    EXPECT_EQ(m_qt.GetTime(), At(6000));
}

// A call-back fires once when playing crosses its time, never on a seek
// past it, and is gone afterwards.
TEST_F(QtPlayTest, CallBacksAtTimesFireOnceWhenPlayCrossesThem)
{
    // In milliseconds the three times are 2000, 5000 and 8000.
    const QtCallBack cbA = m_qt.CallBackAtTime(At(1200), Record, 1);
    const QtCallBack cbB = m_qt.CallBackAtTime(At(3000), Record, 2);
    const QtCallBack cbC = m_qt.CallBackAtTime(At(4800), Record, 3);
    ASSERT_NE(cbA, QT_NO_CALLBACK);
    ASSERT_NE(cbB, QT_NO_CALLBACK);
    EXPECT_EQ(m_qt.GetCallBackAtTimeCount(), 3u);
    m_qt.Start(TRUE);
    // 1999 ms is just short of the first time, and the single millisecond that follows reaches it.
    Advance(1999);
    EXPECT_TRUE(g_vulFired.empty());
    Advance(1);
    EXPECT_EQ(g_vulFired, std::vector<ULONG>({1}));
    // The jump goes from 1200 to 3600 over the call-back at 3000. Playing on to 3660 must not make
    // up for it.
    m_qt.SetTime(At(3600));  // jumps past B
    Advance(100);
    EXPECT_EQ(g_vulFired, std::vector<ULONG>({1}));
    EXPECT_TRUE(m_qt.CancelCallBackAtTime(cbC));
    // The first cancel used the handle up, so the second finds nothing and answers FALSE.
    EXPECT_FALSE(m_qt.CancelCallBackAtTime(cbC));
    m_qt.SetTime(At(0));
    // From 0, 3000 ms lead to 1800: past 1200, where the call-back has gone, but short of 3000.
    Advance(3000);  // crosses A's time again: it was one-shot
    EXPECT_EQ(g_vulFired, std::vector<ULONG>({1}));
    EXPECT_EQ(m_qt.GetCallBackAtTimeCount(), 1u);  // B is still waiting
    m_qt.Unload();
    EXPECT_EQ(m_qt.GetCallBackAtTimeCount(), 0u);
    // The service's own count confirms that the records were released, not merely dropped from the
    // movie's list.
    EXPECT_EQ(host::LiveCallBacks(), 0u);
}

TEST_F(QtPlayTest, LoopsCallTheCompletionOncePerPass)
{
    m_qt.SetCompletionProc(Record, 5);
    m_qt.SetLoop(3);
    m_qt.Start(TRUE);
    for (int i = 0; i < 2; ++i) {
        // Each step is exactly the length of one pass. The movie is not done after the first two
        // because passes remain.
        Advance(10000);
        EXPECT_FALSE(m_qt.IsDone()) << i;
    }
    Advance(10000);
    EXPECT_TRUE(m_qt.IsDone());
    EXPECT_EQ(g_vulFired, std::vector<ULONG>({5, 5, 5}));
}

TEST_F(QtPlayTest, SelectionsLimitPlayAndTheEnd)
{
    MediaTimeCLASS mtStart(ulSCALE, 0);
    MediaTimeCLASS mtEnd(ulSCALE, 0);
    // Without a selection the answer is FALSE.
    EXPECT_FALSE(m_qt.GetSelection(mtStart, mtEnd));
    // Both arguments are positions in the movie; the second is an end, not a length. 5000 and 8000
    // ms become 3000 and 4800 units, and the movie time moves to the start of the selection.
    ASSERT_TRUE(m_qt.SetSelection(MediaTimeCLASS(MilliSecCLASS(5000), ulSCALE),
                                  MediaTimeCLASS(MilliSecCLASS(8000), ulSCALE)));
    EXPECT_EQ(m_qt.GetTime(), At(3000));
    EXPECT_TRUE(m_qt.GetSelection(mtStart, mtEnd));
    EXPECT_EQ(mtStart, At(3000));
    EXPECT_EQ(mtEnd, At(4800));
    m_qt.SetCompletionProc(Record, 9);
    m_qt.Start(TRUE);
    // The selection lasts 3000 ms, so 2999 ms stop just before its end.
    Advance(2999);
    EXPECT_FALSE(m_qt.IsDone());
    Advance(1);
    EXPECT_TRUE(m_qt.IsDone());
    EXPECT_EQ(m_qt.GetTime(), At(4800));
    EXPECT_EQ(g_vulFired, std::vector<ULONG>({9}));
    EXPECT_TRUE(m_qt.ClearSelection());
    EXPECT_FALSE(m_qt.HasSelection());
}

TEST_F(QtPlayTest, ReverseRatePlaysBackAndEndsAtTheStart)
{
    m_qt.SetTime(At(1200));
    // A rate of zero is refused and leaves the rate at 100, as read below.
    EXPECT_FALSE(m_qt.SetRate(RateCLASS(0)));
    EXPECT_TRUE(m_qt.SetDirection(Dir_Forward));  // stopped and forward: no change
    EXPECT_EQ(m_qt.GetRate().Get(), 100);
    EXPECT_TRUE(m_qt.SetRate(RateCLASS(-100)));
    EXPECT_EQ(m_qt.GetRate().Get(), -100);
    m_qt.Start(TRUE);
    EXPECT_EQ(m_qt.GetDirection(), Dir_Reverse);
    // At rate -100, 1000 ms take 600 units off the time: 1200 becomes 600, then 0, where reverse
    // play is done.
    Advance(1000);
    EXPECT_EQ(m_qt.GetTime(), At(600));
    Advance(1000);
    EXPECT_TRUE(m_qt.IsDone());
    EXPECT_EQ(m_qt.GetTime(), At(0));
    EXPECT_EQ(m_qt.GetDirection(), Dir_None);
    // The end of play sets the direction to none but keeps the rate for the next start.
    EXPECT_EQ(m_qt.GetRate().Get(), -100);
}

TEST_F(QtPlayTest, StepsGoFromFrameToFrame)
{
    m_qt.StepForward();
    EXPECT_EQ(m_qt.GetTime(), At(60));
    m_qt.StepForward();
    EXPECT_EQ(m_qt.GetTime(), At(120));
    m_qt.StepBackward();
    EXPECT_EQ(m_qt.GetTime(), At(60));
    MediaTimeCLASS mtNext(ulSCALE, 0);
    MediaTimeCLASS mtDuration(ulSCALE, 0);
    // FALSE searches forwards: from 3000, the next frame begins at 3060 and lasts 60.
    EXPECT_TRUE(m_qt.GetNextInterestingTime(BitCLASS<32>(static_cast<DWORD>(QtCLASS::ulNEXT_TIME_STEP)),
                                            BitCLASS<32>(static_cast<DWORD>(QtCLASS::ulCHAR_VISUAL)), At(3000),
                                            FALSE, &mtNext, &mtDuration));
    EXPECT_EQ(mtNext, At(3060));
    EXPECT_EQ(mtDuration, At(60));
    // TRUE searches backwards. Nothing lies before 0, so the answer is FALSE and the time is 0.
    // The duration is optional and may be null.
    EXPECT_FALSE(m_qt.GetNextInterestingTime(BitCLASS<32>(static_cast<DWORD>(QtCLASS::ulNEXT_TIME_STEP)),
                                             BitCLASS<32>(static_cast<DWORD>(QtCLASS::ulCHAR_VISUAL)), At(0), TRUE,
                                             &mtNext, nullptr));
    EXPECT_EQ(mtNext, At(0));
}

TEST_F(QtPlayTest, VolumeAndBalanceRoundTrip)
{
    for (LONG lVolume : {0, 50, 100}) {
        EXPECT_TRUE(m_qt.SetVolume(VolumeCLASS(lVolume)));
        EXPECT_EQ(m_qt.GetVolume().Get(), lVolume);
    }
    for (LONG lBalance : {-100, 0, 100}) {
        EXPECT_TRUE(m_qt.SetBalance(BalanceCLASS(lBalance)));
        EXPECT_EQ(m_qt.GetBalance().Get(), lBalance);
    }
}

TEST_F(QtPlayTest, GetImageTakesAFrameAndLeavesThePlayAsItWas)
{
    // A position other than 0 makes it visible if taking an image fails to put the time back.
    m_qt.SetTime(At(600));
    BitImageCLASS img;
    EXPECT_FALSE(m_qt.GetImage(img, MediaTimeCLASS(1000, 0)));
    EXPECT_FALSE(img.IsLoaded());
    ASSERT_TRUE(m_qt.GetImage(img, At(1800)));
    // The image is copied into a WorldImage because that can tell the frame number from its
    // pixels: 1800 / 60 is frame 30.
    WorldImage probe;
    ASSERT_TRUE(img.GetBitSurface().BlastTo(probe.Surface(), RectCLASS(0, 0, 64, 48), RectCLASS(0, 0, 64, 48),
                                            ClipCLASS(), TransparencyCLASS()));
    EXPECT_EQ(probe.Frame(), 30);
    ASSERT_TRUE(m_qt.GetImage(img, At(9000)));  // past the end: the last frame
    EXPECT_EQ(m_qt.GetTime(), At(600));
    EXPECT_EQ(m_qt.GetRect(), RectCLASS(0, 0, 64, 48));
}

TEST_F(QtPlayTest, ADoubledMovieShowsAtTwiceItsSizeFromItsFirstStart)
{
    QtCLASS    qt(FALSE, QtCLASS::DM_File, QtCLASS::Scale_Double, TRUE);
    WorldImage world(RectCLASS(0, 0, 128, 96));
    ASSERT_TRUE(qt.LoadFile(qttest::Fixture("frames10.mov"), world.Image()));
    // Loading keeps the natural box; doubling is applied by the first Start.
    EXPECT_EQ(qt.GetRect(), RectCLASS(0, 0, 64, 48));
    qt.Start(TRUE);
    EXPECT_EQ(qt.GetRect(), RectCLASS(0, 0, 128, 96));
    EXPECT_EQ(world.Frame(), 0);
    // The bottom right pixel is covered only if the frame was really drawn at 128 by 96.
    EXPECT_EQ(testsupport::FrameIndexOf(world.PixelAt(127, 95)), 0);
}

// Procedures that unload their movie or cancel every call-back (their own
// included) from inside the task.
QtCLASS* g_pqtReentered = nullptr;
// The event is logged before the unload, which releases the record this call came from.
void     UnloadFromCallBack(ULONG ulValue)
{
    g_vulFired.push_back(ulValue);
    g_pqtReentered->Unload();
}
void CancelAllFromCallBack(ULONG ulValue)
{
    g_vulFired.push_back(ulValue);
    g_pqtReentered->CancelAllCallBacksAtTime();
}

// Nothing fires twice or is freed twice.
TEST_F(QtPlayTest, ACallBackMayUnloadItsMovieOrCancelEveryCallBack)
{
    // Unloading also removes the end-of-play call-back, while cancelling leaves it alive. Hence
    // the counts of 0 and 1.
    const struct {
        MediaCompletionProc pfnProc;
        Boolean             bLoaded;
        size_t              uLiveCallBacks;  // the end-of-play one while loaded
    } aCases[] = {{UnloadFromCallBack, FALSE, 0}, {CancelAllFromCallBack, TRUE, 1}};
    g_pqtReentered = &m_qt;
    for (const auto& c : aCases) {
        g_vulFired.clear();
        // Loaded again in each pass, since the first case leaves the object without a movie.
        ASSERT_TRUE(m_qt.LoadFile(qttest::Fixture("frames10.mov"), m_world.Image()));
        m_qt.CallBackAtTime(At(600), c.pfnProc, 1);
        // Shares its time with the call-back above, so it is already due when the first one runs
        // and must still be dropped.
        m_qt.CallBackAtTime(At(600), Record, 2);
        m_qt.CallBackAtTime(At(1200), Record, 3);
        m_qt.Start(TRUE);
        // 3000 ms reach 1800 units, so one Idle finds all three call-backs due.
        Advance(3000);
        EXPECT_EQ(g_vulFired, std::vector<ULONG>({1}));
        EXPECT_EQ(m_qt.IsLoaded(), c.bLoaded);
        EXPECT_EQ(m_qt.GetCallBackAtTimeCount(), 0u);
        EXPECT_EQ(host::LiveCallBacks(), c.uLiveCallBacks);
    }
}

TEST_F(QtPlayTest, DestroyingAMovieWithWaitingCallBacksReleasesThem)
{
    {
        QtCLASS    qt;
        WorldImage world;
        ASSERT_TRUE(qt.LoadFile(qttest::Fixture("frames10.mov"), world.Image()));
        qt.SetCompletionProc(Record, 1);
        qt.CallBackAtTime(At(600), Record, 2);
        qt.Start(TRUE);
    }
    // The clock moves well past 600 and the fixture's movie is idled. A call-back left over from
    // the destroyed movie would be logged here.
    Advance(3000);
    EXPECT_TRUE(g_vulFired.empty());
    EXPECT_EQ(host::LiveMovies(), 1u);  // the fixture's own movie
}

// Playing an endless loop to its end would never return.
TEST_F(QtPlayTest, SynchronousPlayOfAnEndlessLoopIsRefused)
{
    // Expects the assertion raised by the refused call and counts it, so that it can be checked
    // below.
    testsupport::ExpectAsserts asserts;
    m_qt.SetLoopForever();
    m_qt.Start(FALSE);
    EXPECT_EQ(asserts.Count(), 1u);
    // The refusal concerns the waiting, not the playing: Start returns and the movie plays on as
    // if started with TRUE.
    EXPECT_TRUE(m_qt.IsPlaying());
}

// A window destination ends the image's role: its frames dirty it no more.
TEST_F(QtPlayTest, AnotherDestinationForgetsTheImage)
{
    WorldImage other;
    ASSERT_TRUE(m_qt.SetDestination(other.Image()));
    m_qt.Start(TRUE);
    // Both images are looked at after the same step, so the old one must be clean before it.
    m_world.Image().Validate();
    Advance(500);
    EXPECT_FALSE(m_world.Image().IsDirty());
    EXPECT_TRUE(other.Image().IsDirty());
    EXPECT_EQ(other.Frame(), 5);
    m_qt.Unload();
    other.Image().Validate();
    EXPECT_FALSE(other.Image().IsDirty());
}

}  // namespace
