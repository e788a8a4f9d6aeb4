/*
 * Covers the life of the movie service and of a QtCLASS object: starting and ending the service,
 * handing it the display, the answers without a movie, setting an object up again, and replacing
 * its movie. Results are read back from the simulated service, whose state records the flags, the
 * display pointers and the live movies and call-backs. That state is shared between objects, so
 * tests end or reset the service before relying on it. An object owns the movie it holds and
 * releases it on replacement, a new set-up or Unload.
 */
#include <gtest/gtest.h>

#include "lib/display/DDrawCLASS.h"
#include "lib/display/DDrawSurfaceCLASS.h"
#include "lib/display/ScreenCLASS.h"
#include "tests/display/DisplayHost.h"
#include "tests/media/QtTestSupport.h"

namespace {

using qttest::MovieTest;

TEST_F(MovieTest, InitializeStartsTheServiceOnceAndTerminateEndsIt)
{
    // Ends a service that may already be running, so that the Initialize below is the first and
    // its flags count.
    QtCLASS::Terminate();
    EXPECT_EQ(QtCLASS::Initialize(BitCLASS<32>(static_cast<DWORD>(2))), 0);
    EXPECT_TRUE(QtCLASS::IsInitialized());
    // A repeated Initialize also answers 0 but neither enters the service again nor changes the
    // flags, which stay 2.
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
    // The service keeps the addresses of these objects, so the comparison is by identity.
    EXPECT_EQ(host::GetMovieServiceState().ddObject, &dd);
    EXPECT_EQ(host::GetMovieServiceState().ddSurface, &dds);
}

// While the movie service runs, a change of the screen's mode hands it the
// display object and the primary surface that the change made; after its
// end a change hands nothing.
TEST_F(MovieTest, AModeChangeHandsTheDisplayToTheRunningService)
{
    displaytest::DisplayHost display;
    ASSERT_TRUE(display.Ok());
    const SizeCLASS kFull(640, 480);
    // Ending the service first makes the Initialize that follows a real start.
    QtCLASS::Terminate();
    ASSERT_EQ(QtCLASS::Initialize(BitCLASS<32>(static_cast<DWORD>(2))), 0);
    {
        // The scope destroys this screen before the second one below changes the mode again.
        ScreenCLASS screen;
        ASSERT_TRUE(screen.ChangeScreenMode(kFull, 32, kFull, 16, TRUE, ScreenCLASS::ScreenMode_Exclusive));
        ASSERT_NE(screen.GetPrimarySurface(), nullptr);
        // Compared while the screen still exists, because it is asked for its display object and
        // surface.
        EXPECT_EQ(host::GetMovieServiceState().ddObject, screen.GetDDraw());
        EXPECT_EQ(host::GetMovieServiceState().ddSurface, screen.GetPrimarySurface());
    }
    QtCLASS::Terminate();
    // Wipes the pointers recorded by the first change, so the null values checked below show that
    // the second change handed nothing over.
    host::ResetMovieService();
    ScreenCLASS screen;
    ASSERT_TRUE(screen.ChangeScreenMode(kFull, 32, kFull, 16, TRUE, ScreenCLASS::ScreenMode_Exclusive));
    EXPECT_EQ(host::GetMovieServiceState().ddObject, nullptr);
    EXPECT_EQ(host::GetMovieServiceState().ddSurface, nullptr);
}

// Every operation on an object without a movie answers its default and
// changes nothing.
TEST_F(MovieTest, WithoutAMovieEveryOperationAnswersItsDefault)
{
    QtCLASS              qt;
    qttest::WorldImage   world;
    const MediaTimeCLASS mt600(600, 0);
    EXPECT_FALSE(qt.IsLoaded());
    // An object without a movie counts as done, so a loop waiting for the end does not wait
    // forever.
    EXPECT_TRUE(qt.IsDone());
    EXPECT_FALSE(qt.IsPlaying());
    qt.Start(FALSE);  // returns at once
    qt.Start(TRUE);
    qt.Stop();
    qt.Idle(MilliSecCLASS(10));
    // With no movie to ask, times are given in scale 600 with value 0.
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
    // The values 5 and 7 are there to be overwritten: GetSelection answers FALSE and still sets
    // both values to 0.
    MediaTimeCLASS mtStart(600, 5);
    MediaTimeCLASS mtEnd(600, 7);
    EXPECT_FALSE(qt.GetSelection(mtStart, mtEnd));
    EXPECT_EQ(mtStart.GetValue(), 0u);
    EXPECT_EQ(mtEnd.GetValue(), 0u);
    EXPECT_EQ(qt.GetTrackCount(), 0u);
    // Track 0 does not exist here. An absent track has type OTHER, volume 0, an empty rectangle
    // and an offset of zero in scale 1000, not 600.
    EXPECT_EQ(qt.GetTrackMediaType(0), QtCLASS::ulTRACK_TYPE_OTHER);
    EXPECT_EQ(qt.GetTrackOffset(0), MediaTimeCLASS(1000, 0));
    EXPECT_EQ(qt.GetTrackVolume(0).Get(), 0);
    EXPECT_EQ(qt.GetTrackRect(0), RectCLASS());
    EXPECT_EQ(qt.CallBackAtTime(mt600, nullptr, 0), QT_NO_CALLBACK);
    EXPECT_FALSE(qt.CancelCallBackAtTime(QT_NO_CALLBACK));
    // With no text tracks there is nothing left to load, which counts as success, while
    // LoadIntoRam needs a movie and fails.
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
        // The same object serves all the cases, so the count of the one before is cleared first.
        qt.ClearLoop();
        qt.SetLoop(c.ulPasses);
        EXPECT_EQ(qt.IsLooping(), c.bLooping) << c.ulPasses;
    }
    qt.SetLoopForever();
    EXPECT_TRUE(qt.IsLooping());
}

}  // namespace

namespace {

// Reaches the protected set-up operation.
class SetUpPeer : public QtCLASS {
public:
    using QtCLASS::m_Init;
};

// Its calls do not matter; the test needs only a valid procedure for the records to hold.
void Ignore(ULONG /*ulUserValue*/) {}

}  // namespace

// Setting an object up again releases what it holds: its movie, its
// call-backs and its completion record; the new set-up values then rule.
TEST_F(MovieTest, SettingUpAgainReleasesWhatTheObjectHolds)
{
    SetUpPeer          qt;
    qttest::WorldImage world;
    ASSERT_TRUE(qt.LoadFile(qttest::Fixture("frames10.mov"), world.Image()));
    ASSERT_TRUE(qt.SetCompletionProc(Ignore, 1));
    ASSERT_NE(qt.CallBackAtTime(MediaTimeCLASS(600, 300), Ignore, 2), QT_NO_CALLBACK);
    qt.Start(TRUE);
    // Makes sure that there are call-backs to release, or the zero expected after the new set-up
    // would prove nothing.
    ASSERT_GT(host::LiveCallBacks(), 0u);

    // Called while the movie plays. The values differ from those of the next set-up, so the
    // getters show that the latest ones rule.
    qt.m_Init(FALSE, QtCLASS::DM_HTTP, QtCLASS::Scale_Double, TRUE);
    EXPECT_FALSE(qt.IsLoaded());
    EXPECT_EQ(host::LiveMovies(), 0u);
    EXPECT_EQ(host::LiveCallBacks(), 0u);
    EXPECT_EQ(qt.GetCallBackAtTimeCount(), 0u);
    EXPECT_FALSE(qt.HasBitSurface());
    EXPECT_EQ(qt.GetDeliveryMode(), QtCLASS::DM_HTTP);
    EXPECT_EQ(qt.GetScaleMode(), QtCLASS::Scale_Double);
    EXPECT_TRUE(qt.GetAllowScale());
    EXPECT_FALSE(qt.SupportsSelection());

    // The object loads and plays as a new one.
    qt.m_Init(FALSE, QtCLASS::DM_File, QtCLASS::Scale_None, FALSE);
    ASSERT_TRUE(qt.LoadFile(qttest::Fixture("frames10.mov"), world.Image()));
    EXPECT_EQ(host::LiveMovies(), 1u);
}

// A movie handed over replaces the one held, which is released; handing
// over the movie held keeps it.
TEST_F(MovieTest, SetMovieReleasesTheMovieItReplaces)
{
    QtCLASS            qt;
    qttest::WorldImage world;
    ASSERT_TRUE(qt.LoadFile(qttest::Fixture("frames10.mov"), world.Image()));
    const QtMovie first = qt.GetMovie();
    qt.SetMovie(first);
    EXPECT_EQ(qt.GetMovie(), first);
    // A released movie reports a time scale of 0, so 600 shows that handing over the held movie
    // did not release it.
    EXPECT_EQ(host::GetMovieTimeScale(first), 600);

    QtCLASS other;
    ASSERT_TRUE(other.LoadFile(qttest::Fixture("multitrack.mov"), world.Image()));
    const QtMovie second = other.GetMovie();
    other.SetMovie(QtMovie::None);  // gives it up: the movie is released
    // The movie left is the one held by the first object.
    EXPECT_EQ(host::LiveMovies(), 1u);

    std::int16_t nRef = 0;
    // Opened through the service directly, so no QtCLASS object owns the movie until SetMovie
    // takes it over. The file can be closed as soon as the movie has been made from it.
    ASSERT_EQ(host::OpenMovieFile("M:\\multitrack.mov", &nRef, host::fsRdPerm), host::noErr);
    host::Movie loose = host::Movie::None;
    ASSERT_EQ(host::NewMovieFromFile(&loose, nRef, 0), host::noErr);
    ASSERT_EQ(host::CloseMovieFile(nRef), host::noErr);
    // The new movie comes from the same file as the released one but has a handle of its own.
    EXPECT_NE(loose, second);
    qt.SetMovie(loose);
    EXPECT_EQ(qt.GetMovie(), loose);
    EXPECT_EQ(host::GetMovieTimeScale(first), 0);  // released
    EXPECT_EQ(host::LiveMovies(), 1u);
    // The track count now comes from multitrack.mov, so the object answers for its new movie.
    EXPECT_EQ(qt.GetTrackCount(), 5u);
    qt.Unload();
    // Unload releases a movie that was handed over just as it does one the object loaded itself.
    EXPECT_EQ(host::LiveMovies(), 0u);
}
