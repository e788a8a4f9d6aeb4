/*
 * Loads movies from fixture files and refused addresses through QtCLASS and checks what is left
 * behind: the loaded state, the error, the dialog boxes and the number of live movies. Successful
 * loads draw into a WorldImage, whose pixels tell which frame was drawn. The virtual clock moves
 * only when a test advances it, and Idle then lets the movie catch up, so the two calls go in that
 * order.
 */
#include <gtest/gtest.h>

#include "host/movie/MovieErrors.h"
#include "lib/imaging/PictCLASS.h"
#include "tests/media/QtTestSupport.h"

namespace {

using qttest::MovieTest;
using qttest::WorldImage;

// A load that fails leaves the object unloaded and names the error.
TEST_F(MovieTest, FilesThatAreNotPlayableMoviesLeaveNothingLoaded)
{
    const struct {
        const char* pszFile;
        LONG        lError;
    } aCases[] = {
        {"missing.mov", host::movie::err::kNoMovie},
        {"notmovie.mov", host::movie::err::kCorrupt},
        {"unknowncodec.mov", host::movie::err::kNoHandler},
    };
    for (const auto& c : aCases) {
        // A new object for each case keeps the error and state of one failure out of the next.
        QtCLASS    qt;
        WorldImage world;
        EXPECT_FALSE(qt.LoadFile(qttest::Fixture(c.pszFile), world.Image())) << c.pszFile;
        EXPECT_FALSE(qt.IsLoaded()) << c.pszFile;
        EXPECT_EQ(qt.GetLastError(), c.lError) << c.pszFile;
        // LoadFile reports failure through its result and GetLastError and opens no box.
        EXPECT_TRUE(m_host.Dialogs().Requests().empty()) << c.pszFile;
    }
    // Failed loads must not leave a movie behind in the service, even when the file could be
    // opened.
    EXPECT_EQ(host::LiveMovies(), 0u);
}

// A file cut short plays what it holds and ends.
TEST_F(MovieTest, ATruncatedMoviePlaysToItsEnd)
{
    QtCLASS    qt;
    WorldImage world;
    ASSERT_TRUE(qt.LoadFile(qttest::Fixture("truncated.mov"), world.Image()));
    qt.Start(TRUE);
    // The bound of 30 steps of 500 ms gives up after 15 seconds, so a movie that never ends fails
    // the test instead of hanging it.
    for (int i = 0; i < 30 && !qt.IsDone(); ++i) {
        m_host.Clock().Advance(500);
        qt.Idle(MilliSecCLASS(0));
    }
    EXPECT_TRUE(qt.IsDone());
}

TEST_F(MovieTest, ADestinationThatIsNotAWorldIsRefused)
{
    QtCLASS         qt;
    BitSurfaceCLASS bsrf;
    // The surface itself is valid and has the movie's size; it is refused for its kind,
    // PixBuf_Dib.
    ASSERT_TRUE(bsrf.Create(RectCLASS(0, 0, 64, 48), PixBuf_Dib, BppCLASS(32)));
    BitImageCLASS img(bsrf);
    EXPECT_FALSE(qt.LoadFile(qttest::Fixture("frames10.mov"), img));
    EXPECT_FALSE(qt.IsLoaded());
    EXPECT_EQ(host::LiveMovies(), 0u);
}

// The first drawn frame marks the world loaded once; later frames dirty the
// movie's rectangle in the image; a done movie dirties nothing.
TEST_F(MovieTest, DrawnFramesMarkTheWorldLoadedAndDirtyTheImage)
{
    QtCLASS    qt;
    WorldImage world;
    ASSERT_TRUE(qt.LoadFile(qttest::Fixture("frames10.mov"), world.Image()));
    qt.Start(TRUE);
    EXPECT_TRUE(qt.HasBitSurface());
    // Validating first clears the marks made by Start, so the dirty region read below comes from
    // the next frame alone.
    world.Image().Validate();
    m_host.Clock().Advance(500);
    qt.Idle(MilliSecCLASS(0));
    EXPECT_EQ(world.Image().GetDirtyRegion().GetBoundRect(), RectCLASS(0, 0, 64, 48));
    world.Image().Validate();
    // 20 seconds is beyond the 10-second movie, so this step finishes it. What the last frame
    // dirtied is then validated away, and the request to redraw that follows must have no effect.
    m_host.Clock().Advance(20000);
    qt.Idle(MilliSecCLASS(0));
    world.Image().Validate();
    qt.Invalidate();
    qt.Idle(MilliSecCLASS(0));
    EXPECT_FALSE(world.Image().IsDirty());
}

TEST_F(MovieTest, PlayFileIntoASurfaceDrawsThere)
{
    QtCLASS    qt;
    WorldImage world;
    ASSERT_TRUE(qt.PlayFile(qttest::Fixture("frames10.mov"), world.Surface(), TRUE));
    m_host.Clock().Advance(1000);
    qt.Idle(MilliSecCLASS(0));
    // At 10 frames a second, 1000 ms lead to frame 10, counting from 0.
    EXPECT_EQ(world.Frame(), 10);
}

TEST_F(MovieTest, AnAddressOfTheWrongSchemeIsRefused)
{
    const struct {
        QtCLASS::DeliveryMode eMode;
        const char*           pszURL;
        // How many boxes the refusal shows. It is one in DM_HTTP mode and none in the other modes
        // tried here.
        size_t                uBoxes;
    } aCases[] = {
        {QtCLASS::DM_File, "http://127.0.0.1/x.mov", 0},
        {QtCLASS::DM_HTTP, "file:///etc/passwd", 1},
        {QtCLASS::DM_HTTP, "rtsp://127.0.0.1/x.mov", 1},
        {QtCLASS::DM_RTSP, "http://127.0.0.1/x.mov", 0},
        {QtCLASS::DM_FTP, "data:text/plain,x", 0},
    };
    for (const auto& c : aCases) {
        // The host is shared by all the cases, so the boxes of the previous one have to be dropped
        // before counting.
        m_host.Dialogs().ClearRequests();
        QtCLASS qt(FALSE, c.eMode, QtCLASS::Scale_None, FALSE);
        EXPECT_FALSE(qt.LoadURL(StrCLASS(c.pszURL))) << c.pszURL;
        EXPECT_FALSE(qt.IsLoaded());
        EXPECT_EQ(m_host.Dialogs().Requests().size(), c.uBoxes) << c.pszURL;
    }
}

// The period codecs load and play to their end.
TEST_F(MovieTest, PeriodCodecsPlayToTheirEnd)
{
    const struct {
        const char* pszFile;
        MediaType   eType;
    } aCases[] = {
        {"cinepak.mov", MType_Video},
        {"svq1.mov", MType_Video},
        {"adpcm.mov", MType_Audio},
    };
    for (const auto& c : aCases) {
        QtCLASS    qt;
        WorldImage world;
        ASSERT_TRUE(qt.LoadFile(qttest::Fixture(c.pszFile), world.Image())) << c.pszFile;
        EXPECT_EQ(qt.GetMediaType(), c.eType) << c.pszFile;
        qt.Start(TRUE);
        // One jump of 2000 ms and one Idle must reach the end, so these fixtures may not last
        // longer than 2 seconds.
        m_host.Clock().Advance(2000);
        qt.Idle(MilliSecCLASS(0));
        EXPECT_TRUE(qt.IsDone()) << c.pszFile;
    }
}

TEST_F(MovieTest, PictureAndDrawCopyTheCurrentFrame)
{
    QtCLASS    qt;
    WorldImage world;
    ASSERT_TRUE(qt.LoadFile(qttest::Fixture("frames10.mov"), world.Image()));
    // The scale comes first and the value second: 1800 / 600 is 3 seconds, which is frame 30.
    qt.SetTime(MediaTimeCLASS(600, 1800));
    qt.Idle(MilliSecCLASS(0));
    WorldImage copy;
    // Empty rectangles and an empty clip stand for no restriction, so the whole frame is copied.
    EXPECT_TRUE(qt.Draw(copy.Surface(), RectCLASS(), RectCLASS(), ClipCLASS()));
    EXPECT_EQ(copy.Frame(), 30);
    PictCLASS pict;
    // A time in scale 1000 is refused, as the movie counts in 600; the same call in its own scale
    // succeeds.
    EXPECT_FALSE(qt.GetPict(pict, MediaTimeCLASS(1000, 0)));
    EXPECT_TRUE(qt.GetPict(pict, MediaTimeCLASS(600, 600)));
    EXPECT_TRUE(pict.IsLoaded());
}

}  // namespace
