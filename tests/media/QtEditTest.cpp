/*
 * Edits one movie with pieces of another, then checks the result by its duration and by the
 * picture it shows. Each movie draws into an image of its own, and a pixel there tells both the
 * frame index and, by its blue, which source the frame came from. Edits made in memory are tested
 * first, then movies saved, flattened and loaded again.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/media/QtTestSupport.h"

namespace {

using qttest::MovieTest;
using qttest::WorldImage;

// Units per second: 10 s are 6000 units, and a frame of 100 ms takes 60.
constexpr ULONG ulSCALE = 600;

MediaTimeCLASS At(ULONG ulValue) { return MediaTimeCLASS(ulSCALE, ulValue); }

// frames10.mov (10 s) and other.mov (3 s, told apart by its blue) at time
// scale 600; drive W is a folder to write in.
class QtEditTest : public MovieTest {
protected:
    void SetUp() override
    {
        // The base fixture is set up before the movies are loaded, and drive W is mapped before
        // any test saves to it.
        MovieTest::SetUp();
        host::GetDrives().MapDrive('W', m_dir.Path());
        ASSERT_TRUE(m_qt.LoadFile(qttest::Fixture("frames10.mov"), m_world.Image()));
        ASSERT_TRUE(m_other.LoadFile(qttest::Fixture("other.mov"), m_otherWorld.Image()));
    }
    // The frame index and blue the movie shows at a time.
    static std::pair<int, ULONG> Shown(QtCLASS& qt, WorldImage& world, ULONG ulTime)
    {
        qt.SetTime(At(ulTime));
        // Invalidate makes the next Idle draw even if the time has not changed, so the pixel read
        // below is not left from an earlier picture.
        qt.Invalidate();
        qt.Idle(MilliSecCLASS(0));
        const host::raster::Argb argb = world.PixelAt(0, 0);
        return {testsupport::FrameIndexOf(argb), argb & 0xFF};
    }

    const testsupport::TempDir m_dir;
    // The images are declared before the movies that draw into them, so the movies are destroyed
    // first.
    WorldImage                 m_world;
    WorldImage                 m_otherWorld;
    QtCLASS                    m_qt;
    QtCLASS                    m_other;
};

TEST_F(QtEditTest, CutCopyAndPasteMoveSegmentsBetweenMovies)
{
    QtCLASS qtClip;
    EXPECT_FALSE(m_other.Copy(qtClip));  // no selection
    // The selection runs from 600 to 1800, so the clip lasts 1200. Pasted at the front it makes
    // 6000 + 1200 = 7200, and time 0 shows the other movie's frame 600 / 60 = 10.
    ASSERT_TRUE(m_other.SetSelection(At(600), At(1800)));
    ASSERT_TRUE(m_other.Copy(qtClip));
    EXPECT_EQ(qtClip.GetDuration(), At(1200));
    m_qt.ClearSelection();
    ASSERT_TRUE(m_qt.Paste(qtClip));
    EXPECT_EQ(m_qt.GetDuration(), At(7200));
    EXPECT_EQ(Shown(m_qt, m_world, 0), std::make_pair(10, 32u));
    EXPECT_EQ(Shown(m_qt, m_world, 1200), std::make_pair(0, 128u));

    // A clip that holds a movie lets it go for the new one.
    const std::size_t uLive = host::LiveMovies();
    ASSERT_TRUE(m_qt.SetSelection(At(0), At(1200)));
    ASSERT_TRUE(m_qt.Cut(qtClip));
    // Cut makes a new movie for the clip and releases the one it held, so the number of live
    // movies stays the same.
    EXPECT_EQ(host::LiveMovies(), uLive);
    EXPECT_EQ(m_qt.GetDuration(), At(6000));
    EXPECT_EQ(qtClip.GetDuration(), At(1200));
    EXPECT_EQ(Shown(m_qt, m_world, 0), std::make_pair(0, 128u));

    // The arguments after the source are start, length and the place to insert; here 600 units are
    // added at the end.
    ASSERT_TRUE(m_qt.InsertSegment(m_other, At(0), At(600), At(6000)));
    EXPECT_EQ(m_qt.GetDuration(), At(6600));
    // Start 1200 plus length 1200 is 2400, past the other movie's 1800 units. The insert is
    // refused and the duration stays 6600.
    EXPECT_FALSE(m_qt.InsertSegment(m_other, At(1200), At(1200), At(0)));
    EXPECT_EQ(m_qt.GetDuration(), At(6600));
}

TEST_F(QtEditTest, SaveAndFlattenWriteMoviesThatLoadAsEdited)
{
    // The insert starts at 720 / 60 = frame 12 and makes 6000 + 720 = 6720; both files must give
    // this back.
    ASSERT_TRUE(m_qt.InsertSegment(m_other, At(720), At(720), At(0)));
    ASSERT_TRUE(m_qt.Save(FileSpecCLASS("W:\\saved.mov")));
    ASSERT_TRUE(m_qt.Flatten(FileSpecCLASS("W:\\flat.mov"), TRUE));
    for (const char* pszName : {"W:\\saved.mov", "W:\\flat.mov"}) {
        WorldImage world;
        QtCLASS    qt;
        ASSERT_TRUE(qt.LoadFile(FileSpecCLASS(pszName), world.Image())) << pszName;
        EXPECT_EQ(qt.GetDuration(), At(6720));
        EXPECT_EQ(Shown(qt, world, 0), std::make_pair(12, 32u));
        EXPECT_EQ(Shown(qt, world, 720), std::make_pair(0, 128u));
    }
    EXPECT_FALSE(m_qt.Save(FileSpecCLASS("W:\\missing\\saved.mov")));
    // A movie object with nothing loaded refuses to save and must not leave an empty file behind.
    QtCLASS qtEmpty;
    EXPECT_FALSE(qtEmpty.Save(FileSpecCLASS("W:\\empty.mov")));
    EXPECT_FALSE(std::filesystem::exists(m_dir.Path() / "empty.mov"));
}

}  // namespace
