/*
 * Runs a movie player class against streamed addresses, with a virtual clock, captured dialog
 * boxes and a URL policy standing between the player and the network. The base fixture installs
 * the policy, which maps one rtsp address to a local movie, and takes it away again afterwards.
 * The http tests load from a loopback server, while the preroll fixture loads the mapped address
 * before each test body. Those tests then set up a result, a queued message or a clock step, call
 * Preroll, and check the status it returns, the text of the last dialog box and whether the movie
 * plays.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "host/Windowing.h"
#include "host/movie/MovieErrors.h"
#include "host/movie/UrlPolicy.h"
#include "tests/media/QtTestSupport.h"
#include "tests/support/LoopbackHttpServer.h"

namespace {

using testsupport::LoopbackHttpServer;

// Streaming allowed, rtsp addresses of the test mapped to a fixture.
class QtStreamTest : public qttest::MovieTest {
protected:
    void SetUp() override
    {
        // The base set-up resets the movie service, so the policy is filled in and installed only
        // after it.
        MovieTest::SetUp();
        m_policy.SetStreamingEnabled(true);
        m_policy.SetTimeoutMs(2000);
        m_policy.MapToFile("rtsp://movies.test/clip.mov", testsupport::MovieFixture("frames10.mov"));
        host::SetMovieUrlPolicy(&m_policy);
    }
    void TearDown() override
    {
        // The host was given the address of a member, so it has to let go of it before the fixture
        // is destroyed.
        host::SetMovieUrlPolicy(nullptr);
        MovieTest::TearDown();
    }
    std::string LastBox() const
    {
        // The cast is there because this method is const while the dialogs are reached through the
        // non-const host. With no box shown the answer is an empty string, so a comparison with an
        // expected text fails instead of reading past an empty list.
        const auto& boxes = const_cast<QtStreamTest*>(this)->m_host.Dialogs().Requests();
        return boxes.empty() ? std::string() : boxes.back().text;
    }

    host::movie::UrlPolicy m_policy;
};

TEST_F(QtStreamTest, AnHttpMovieFromTheLoopbackServerPlays)
{
    auto               server = LoopbackHttpServer::ServeFile(testsupport::MovieFixture("faststart.mov"));
    qttest::WorldImage world;
    QtCLASS            qt(FALSE, QtCLASS::DM_HTTP, QtCLASS::Scale_None, FALSE);
    ASSERT_TRUE(qt.LoadURL(StrCLASS(server->Url().c_str()), world.Image()));
    EXPECT_EQ(qt.GetQTSStatus(), QtCLASS::QTSLoaded);
    EXPECT_EQ(qt.GetRect(), RectCLASS(0, 0, 64, 48));
    qt.Start(TRUE);
    // At ten frames a second 1500 ms is 15 frames, and the Idle call that follows draws the frame
    // due at that time.
    m_host.Clock().Advance(1500);
    qt.Idle(MilliSecCLASS(0));
    EXPECT_EQ(world.Frame(), 15);
    EXPECT_TRUE(m_host.Dialogs().Requests().empty());
}

// A failing http address shows its error text; nothing stays loaded.
TEST_F(QtStreamTest, RefusingAndMissingAddressesShowTheirText)
{
    auto notFound = LoopbackHttpServer::ServeStatus(404);
    auto forbidden = LoopbackHttpServer::ServeStatus(403);
    const struct {
        std::string sURL;
        const char* pszText;
    } aCases[] = {
        {notFound->Url(), "QTS Error: Specified movie not found on the server"},
        {forbidden->Url(), "QTS Error: Forbidden"},
        {"http://127.0.0.1:" + std::to_string(LoopbackHttpServer::ClosedPort()) + "/x.mov",
         "QTS Error: Unable to Connect to Server"},
    };
    // Each address gets a player of its own, so no state is carried over from the failure before
    // it.
    for (const auto& c : aCases) {
        QtCLASS qt(FALSE, QtCLASS::DM_HTTP, QtCLASS::Scale_None, FALSE);
        EXPECT_FALSE(qt.LoadURL(StrCLASS(c.sURL.c_str()))) << c.sURL;
        EXPECT_FALSE(qt.IsLoaded());
        EXPECT_EQ(LastBox(), c.pszText) << c.sURL;
    }
    // Other delivery modes only answer FALSE.
    m_host.Dialogs().ClearRequests();
    // The policy maps only the clip address, so this rtsp address has no fixture behind it.
    QtCLASS qt(FALSE, QtCLASS::DM_RTSP, QtCLASS::Scale_None, FALSE);
    EXPECT_FALSE(qt.LoadURL(StrCLASS("rtsp://127.0.0.1:1/none.mov")));
    EXPECT_TRUE(m_host.Dialogs().Requests().empty());
}

class QtPrerollTest : public QtStreamTest {
protected:
    void SetUp() override
    {
        QtStreamTest::SetUp();
        ASSERT_TRUE(m_qt.LoadURL(StrCLASS("rtsp://movies.test/clip.mov"), m_world.Image()));
    }
    void TearDown() override
    {
        // The movie is unloaded while the policy and the image still exist. As a member, m_qt is
        // destroyed only after TearDown, and after m_world, which is declared later and so goes
        // first.
        m_qt.Unload();
        QtStreamTest::TearDown();
    }
    // Doubling turns the 64 x 48 frame into 128 x 96, which is why the image below is created at
    // that size.
    QtCLASS            m_qt{FALSE, QtCLASS::DM_RTSP, QtCLASS::Scale_Double, TRUE};
    qttest::WorldImage m_world{RectCLASS(0, 0, 128, 96)};
};

TEST_F(QtPrerollTest, APrerolledStreamPlaysAtItsEnlargedBox)
{
    EXPECT_EQ(m_qt.GetQTSStatus(), QtCLASS::QTSLoaded);
    // The result is set on the movie before Preroll is called; 0 stands for success here, and a
    // negative code for failure.
    host::InjectPrerollResult(m_qt.GetMovie(), 0);
    EXPECT_EQ(m_qt.Preroll(), QtCLASS::QTSPlaying);
    EXPECT_EQ(m_qt.GetRect(), RectCLASS(0, 0, 128, 96));
    EXPECT_EQ(m_qt.GetDisplayClip().GetBoundRect(), RectCLASS(0, 0, 128, 96));
    EXPECT_TRUE(m_qt.IsPlaying());
}

TEST_F(QtPrerollTest, APrerollIntoAGivenRectangleShowsThere)
{
    host::InjectPrerollResult(m_qt.GetMovie(), 0);
    // The given rectangle replaces the doubled box: both the movie's box and its display clip
    // become 32 x 24 at 10, 10.
    EXPECT_EQ(m_qt.Preroll(RectCLASS(10, 10, 42, 34)), QtCLASS::QTSPlaying);
    EXPECT_EQ(m_qt.GetRect(), RectCLASS(10, 10, 42, 34));
    EXPECT_EQ(m_qt.GetDisplayClip().GetBoundRect(), RectCLASS(10, 10, 42, 34));
}

TEST_F(QtPrerollTest, AFailedStreamShowsItsErrorAndDoesNotPlay)
{
    // This code has to reach the user as the text checked below, and the player has to stay in its
    // error state without starting.
    host::InjectPrerollResult(m_qt.GetMovie(), -5420);
    EXPECT_EQ(m_qt.Preroll(), QtCLASS::QTSError);
    EXPECT_TRUE(m_qt.IsQTSError());
    EXPECT_EQ(LastBox(), "QTS Error: Connection to server failed");
    EXPECT_FALSE(m_qt.IsPlaying());
}

// Quit, the notify message or a mouse button cancel the preroll; the
// message stays queued for the program.
TEST_F(QtPrerollTest, CancellingMessagesStopThePreroll)
{
    const std::uint32_t aMessages[] = {host::WM_QUIT, QtCLASS::uiNOTIFY_MESSAGE, host::WM_LBUTTONDOWN,
                                       host::WM_RBUTTONDOWN};
    for (std::uint32_t uMessage : aMessages) {
        QtCLASS qt(FALSE, QtCLASS::DM_RTSP, QtCLASS::Scale_None, FALSE);
        ASSERT_TRUE(qt.LoadURL(StrCLASS("rtsp://movies.test/clip.mov")));
        host::Windowing& win = host::GetWindowing();
        // The message is posted before Preroll, so it is already waiting when the preroll looks at
        // the queue. No result is injected, which leaves the message as the reason for the
        // outcome.
        win.PostMessage(0, uMessage, 0, 0);
        EXPECT_EQ(qt.Preroll(), QtCLASS::QTSCancelled) << uMessage;
        EXPECT_FALSE(qt.IsPlaying());
        host::MSG msg;
        // Taking the message off proves that Preroll left it queued, and also empties the queue so
        // that it can't cancel the next case.
        EXPECT_TRUE(win.PeekMessage(msg, 0, 0, 0, host::PM_REMOVE));
        EXPECT_EQ(msg.message, uMessage);
    }
}

// Other movies go on playing while a stream connects.
TEST_F(QtPrerollTest, OtherMoviesAreTaskedWhileTheStreamConnects)
{
    qttest::WorldImage world;
    QtCLASS            other;
    ASSERT_TRUE(other.LoadFile(qttest::Fixture("frames10.mov"), world.Image()));
    other.Start(TRUE);
    // Each reading of the clock moves it on by 0.2 s, or two frames, so the other movie can
    // advance within the single Preroll call, where the test itself can't step the clock.
    m_host.Clock().SetStepPerReadingUs(200000);
    QtCLASS::MovieList lsOthers;
    lsOthers.InsertLast(other.GetMovie());
    host::InjectPrerollResult(m_qt.GetMovie(), 0);
    EXPECT_EQ(m_qt.Preroll(lsOthers), QtCLASS::QTSPlaying);
    EXPECT_GT(world.Frame(), 0);
}

// A stream that never answers (here: a movie given no time) ends in a
// timeout instead of waiting for ever.
TEST_F(QtPrerollTest, AStreamThatNeverAnswersTimesOut)
{
    m_qt.SetActive(FALSE);
    // One second passes with each reading; with a clock that stood still, a wait measured on it
    // would not end.
    m_host.Clock().SetStepPerReadingUs(1000000);
    EXPECT_EQ(m_qt.Preroll(), QtCLASS::QTSError);
    EXPECT_EQ(LastBox(), "QTS Error: Timeout");
    EXPECT_FALSE(m_qt.IsPlaying());
}

}  // namespace
