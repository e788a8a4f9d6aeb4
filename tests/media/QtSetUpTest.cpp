#include <gtest/gtest.h>

#include "lib/display/DDrawCLASS.h"
#include "lib/display/DDrawSurfaceCLASS.h"
#include "tests/media/QtTestSupport.h"

namespace {

using qttest::MovieTest;

TEST_F(MovieTest, InitializeStartsTheServiceOnceAndTerminateEndsIt)
{
    QtCLASS::Terminate();
    EXPECT_EQ(QtCLASS::Initialize(BitCLASS<32>(static_cast<DWORD>(2))), 0);
    EXPECT_TRUE(QtCLASS::IsInitialized());
    EXPECT_EQ(QtCLASS::Initialize(BitCLASS<32>()), 0);
    EXPECT_EQ(host::GetMovieServiceState().enterCount, 1u);
    EXPECT_EQ(host::GetMovieServiceState().qtmlFlags, 2u);
    QtCLASS::Terminate();
    EXPECT_FALSE(QtCLASS::IsInitialized());
    EXPECT_FALSE(host::GetMovieServiceState().entered);
}

TEST_F(MovieTest, DisplayObjectsAreHandedOverAndRecorded)
{
    DDrawCLASS        dd;
    DDrawSurfaceCLASS dds;
    EXPECT_TRUE(QtCLASS::SetDDrawObject(dd));
    EXPECT_TRUE(QtCLASS::SetDDrawPrimarySurface(dds));
    EXPECT_EQ(host::GetMovieServiceState().ddObject, &dd);
    EXPECT_EQ(host::GetMovieServiceState().ddSurface, &dds);
}

// Every operation on an object without a movie answers its default and
// changes nothing.
TEST_F(MovieTest, WithoutAMovieEveryOperationAnswersItsDefault)
{
    QtCLASS              qt;
    qttest::WorldImage   world;
    const MediaTimeCLASS mt600(600, 0);
    EXPECT_FALSE(qt.IsLoaded());
    EXPECT_TRUE(qt.IsDone());
    EXPECT_FALSE(qt.IsPlaying());
    qt.Start(FALSE);  // returns at once
    qt.Start(TRUE);
    qt.Stop();
    qt.Idle(MilliSecCLASS(10));
    EXPECT_EQ(qt.GetTimeScale(), 600u);
    EXPECT_EQ(qt.GetTime(), mt600);
    EXPECT_EQ(qt.GetDuration(), mt600);
    EXPECT_EQ(qt.GetRect(), RectCLASS());
    EXPECT_EQ(qt.GetMediaType(), MType_Audio);
    EXPECT_EQ(qt.GetKBytes(), 0u);
    EXPECT_EQ(qt.GetDirection(), Dir_None);
    EXPECT_EQ(qt.GetVolume().Get(), 0);
    EXPECT_EQ(qt.GetBalance().Get(), 0);
    EXPECT_FALSE(qt.SetBalance(BalanceCLASS(10)));
    EXPECT_FALSE(qt.SetVolume(VolumeCLASS(50)));
    EXPECT_FALSE(qt.SetRate(RateCLASS(0)));
    EXPECT_FALSE(qt.SetRect(RectCLASS(0, 0, 10, 10)));
    EXPECT_FALSE(qt.SetDestination(world.Image()));
    EXPECT_FALSE(qt.HasBitSurface());
    EXPECT_FALSE(qt.HasSelection());
    MediaTimeCLASS mtStart(600, 5);
    MediaTimeCLASS mtEnd(600, 7);
    EXPECT_FALSE(qt.GetSelection(mtStart, mtEnd));
    EXPECT_EQ(mtStart.GetValue(), 0u);
    EXPECT_EQ(mtEnd.GetValue(), 0u);
    EXPECT_EQ(qt.GetTrackCount(), 0u);
    EXPECT_EQ(qt.GetTrackMediaType(0), QtCLASS::ulTRACK_TYPE_OTHER);
    EXPECT_EQ(qt.GetTrackOffset(0), MediaTimeCLASS(1000, 0));
    EXPECT_EQ(qt.GetTrackVolume(0).Get(), 0);
    EXPECT_EQ(qt.GetTrackRect(0), RectCLASS());
    EXPECT_EQ(qt.CallBackAtTime(mt600, nullptr, 0), QT_NO_CALLBACK);
    EXPECT_FALSE(qt.CancelCallBackAtTime(QT_NO_CALLBACK));
    EXPECT_TRUE(qt.LoadAllTextTracksIntoRam());
    EXPECT_FALSE(qt.LoadIntoRam(mt600, mt600, QtCLASS::Ram_Keep));
    EXPECT_FALSE(qt.Save(qttest::Fixture("x.mov")));
}

TEST_F(MovieTest, LoopsCountPassesAndForever)
{
    QtCLASS qt;
    EXPECT_FALSE(qt.IsLooping());
    const struct {
        ULONG   ulPasses;
        Boolean bLooping;
    } aCases[] = {{0, FALSE}, {1, FALSE}, {3, TRUE}, {0xFFFFFFFF, FALSE}};
    for (const auto& c : aCases) {
        qt.ClearLoop();
        qt.SetLoop(c.ulPasses);
        EXPECT_EQ(qt.IsLooping(), c.bLooping) << c.ulPasses;
    }
    qt.SetLoopForever();
    EXPECT_TRUE(qt.IsLooping());
}

}  // namespace
