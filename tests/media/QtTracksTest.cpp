/*
 * Checks what the player reports and changes for the single tracks of one movie that holds video,
 * sound and text. The fixture loads that movie into an offscreen image before each test, and tests
 * look tracks up by media type, so they don't depend on the order of tracks in the file. Timed
 * behaviour is driven by advancing the virtual clock and then calling Idle, and drawing is checked
 * by reading the image's pixels after Invalidate.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/media/QtTestSupport.h"

namespace {

using qttest::MovieTest;
using qttest::WorldImage;

// multitrack.mov: video 64x48 (layer 0), video 32x24 (layer -1, in front),
// sound, two text tracks; 5 s at time scale 600.
class QtTracksTest : public MovieTest {
protected:
    void SetUp() override
    {
        MovieTest::SetUp();
        ASSERT_TRUE(m_qt.LoadFile(qttest::Fixture("multitrack.mov"), m_world.Image()));
    }
    // The index of the first track of a type.
    ULONG FirstOf(ULONG ulType)
    {
        // The search stops at the lowest index, so with two text tracks the first one is returned.
        // A type that isn't found marks the test as failed, but the test runs on with track 0.
        for (ULONG ul = 0; ul < m_qt.GetTrackCount(); ++ul) {
            if (m_qt.GetTrackMediaType(ul) == ulType)
                return ul;
        }
        ADD_FAILURE() << "no track of type " << ulType;
        return 0;
    }

    WorldImage m_world;
    QtCLASS    m_qt;
};

TEST_F(QtTracksTest, TracksReportTheirTypesSizesAndLayers)
{
    ASSERT_EQ(m_qt.GetTrackCount(), 5u);
    // The media type itself is the index, so the type of each track has to be below 5.
    int aiCount[5] = {};
    for (ULONG ul = 0; ul < 5; ++ul)
        ++aiCount[m_qt.GetTrackMediaType(ul)];
    EXPECT_EQ(aiCount[MType_Video], 2);
    EXPECT_EQ(aiCount[MType_Audio], 1);
    EXPECT_EQ(aiCount[MType_Text], 2);
    // Index 5 is one past the last track and gets the catch-all type.
    EXPECT_EQ(m_qt.GetTrackMediaType(5), QtCLASS::ulTRACK_TYPE_OTHER);

    // 5 is no valid index here, so it means "not found", and the assertions below stop the test
    // before it could be used.
    ULONG ulBig = 5;
    ULONG ulSmall = 5;
    for (ULONG ul = 0; ul < 5; ++ul) {
        if (m_qt.GetTrackMediaType(ul) != MType_Video)
            continue;
        (m_qt.GetTrackRect(ul) == RectCLASS(0, 0, 64, 48) ? ulBig : ulSmall) = ul;
    }
    ASSERT_LT(ulBig, 5u);
    ASSERT_LT(ulSmall, 5u);
    EXPECT_EQ(m_qt.GetTrackRect(ulSmall), RectCLASS(0, 0, 32, 24));
    // Smaller z orders are in front, as smaller layers are.
    EXPECT_EQ(m_qt.GetTrackLayer(ulBig).GetValue(), 0x7FFFu);
    // Layer 0 is reported as 0x7FFF and layer -1 as 0x7FFE, one less and so further in front.
    EXPECT_EQ(m_qt.GetTrackLayer(ulSmall).GetValue(), 0x7FFEu);
    // 0x8000 is one above the big track's 0x7FFF, so the small video moves from in front of it to
    // behind it.
    m_qt.SetTrackLayer(ulSmall, ZOrderCLASS(0x8000));
    EXPECT_GT(m_qt.GetTrackLayer(ulSmall).GetValue(), m_qt.GetTrackLayer(ulBig).GetValue());
    EXPECT_EQ(m_qt.GetTrackOffset(ulBig), m_qt.GetTrackOffset(ulSmall));
    EXPECT_GT(m_qt.GetTotalTrackTime(ulBig).GetValue(), 0u);
}

TEST_F(QtTracksTest, SettingsRoundTrip)
{
    const ULONG ulSound = FirstOf(MType_Audio);
    m_qt.SetTrackVolume(ulSound, VolumeCLASS(50));
    EXPECT_EQ(m_qt.GetTrackVolume(ulSound).Get(), 50);
    m_qt.SetTrackQuality(ulSound, BitCLASS<16>(static_cast<WORD>(0x100)));
    EXPECT_EQ(m_qt.GetTrackQuality(ulSound).GetDWORD(), 0x100u);
    // The switch takes no track index; its effect is read back from the first text track.
    m_qt.SetTextTrackQuality(TRUE);
    EXPECT_EQ(m_qt.GetTrackQuality(FirstOf(MType_Text)).GetDWORD(), QtCLASS::wTEXT_QUALITY_HIGH);
    m_qt.SetTextTrackQuality(FALSE);
    EXPECT_EQ(m_qt.GetTrackQuality(FirstOf(MType_Text)).GetDWORD(), QtCLASS::wTEXT_QUALITY_NORMAL);
    EXPECT_TRUE(m_qt.LoadAllTextTracksIntoRam());
    EXPECT_TRUE(m_qt.UnloadAllTextTracksFromRam());
    EXPECT_EQ(m_qt.GetBpp(), BppCLASS(24));
}

TEST_F(QtTracksTest, TextTracksGiveTheirTextAtTheMovieTime)
{
    const ULONG ulText = FirstOf(MType_Text);
    const struct {
        ULONG       ulTime;
        const char* pszText;
    } aCases[] = {{300, "first caption"}, {1500, "second caption"}, {2900, ""}};
    // At 600 units a second the times are 0.5 s, 2.5 s and about 4.8 s; no caption is expected at
    // the last one.
    for (const auto& c : aCases) {
        m_qt.SetTime(MediaTimeCLASS(600, c.ulTime));
        // A std::string must not be built from a null pointer, so null is turned into "" first.
        // The last case therefore accepts either null or an empty text.
        EXPECT_EQ(std::string(static_cast<const CHAR*>(m_qt.GetTrackText(ulText)) != nullptr
                                  ? static_cast<const CHAR*>(m_qt.GetTrackText(ulText))
                                  : ""),
                  c.pszText)
            << c.ulTime;
    }
}

// A fade lowers the track's volume over its duration of idle steps and
// disables the track when it ends; a fade in enables at once.
TEST_F(QtTracksTest, EnableTrackFadesTheVolume)
{
    const ULONG ulSound = FirstOf(MType_Audio);
    // The fade lasts 1200 / 600 = 2 s. After 1 s the volume is half of 100, and after 2 s it is 0
    // and the track is disabled.
    m_qt.EnableTrack(ulSound, FALSE, TRUE, MediaTimeCLASS(600, 1200));
    EXPECT_EQ(m_qt.GetTrackVolume(ulSound).Get(), 100);
    m_host.Clock().Advance(1000);
    m_qt.Idle(MilliSecCLASS(0));
    EXPECT_EQ(m_qt.GetTrackVolume(ulSound).Get(), 50);
    // The host counts tracks from 1 and the player from 0, hence the + 1.
    EXPECT_TRUE(host::GetTrackEnabled(host::GetMovieIndTrack(m_qt.GetMovie(), static_cast<std::int32_t>(ulSound) + 1)));
    m_host.Clock().Advance(1000);
    m_qt.Idle(MilliSecCLASS(0));
    EXPECT_EQ(m_qt.GetTrackVolume(ulSound).Get(), 0);
    EXPECT_FALSE(host::GetTrackEnabled(host::GetMovieIndTrack(m_qt.GetMovie(), static_cast<std::int32_t>(ulSound) + 1)));

    m_qt.EnableTrack(ulSound, TRUE, TRUE, MediaTimeCLASS(600, 1200));
    EXPECT_TRUE(host::GetTrackEnabled(host::GetMovieIndTrack(m_qt.GetMovie(), static_cast<std::int32_t>(ulSound) + 1)));
    EXPECT_EQ(m_qt.GetTrackVolume(ulSound).Get(), 0);
    // A quarter of the 2 s fade passes, so the volume has left 0 before the next fade starts it
    // from 0 again.
    m_host.Clock().Advance(500);
    m_qt.Idle(MilliSecCLASS(0));
    // A new fade on the same track replaces the one running.
    m_qt.EnableTrack(ulSound, TRUE, TRUE, MediaTimeCLASS(600, 1200));
    EXPECT_EQ(m_qt.GetTrackVolume(ulSound).Get(), 0);
    m_host.Clock().Advance(2000);
    m_qt.Idle(MilliSecCLASS(0));
    EXPECT_EQ(m_qt.GetTrackVolume(ulSound).Get(), 100);
}

TEST_F(QtTracksTest, ADisplayClipLimitsDrawing)
{
    EXPECT_TRUE(m_qt.GetDisplayClip().IsEmpty());
    m_qt.SetDisplayClip(RectCLASS(0, 0, 10, 10));
    EXPECT_EQ(m_qt.GetDisplayClip().GetBoundRect(), RectCLASS(0, 0, 10, 10));
    m_qt.ClearDisplayClip();
    EXPECT_TRUE(m_qt.GetDisplayClip().IsEmpty());
}

// The captions are drawn into the destination world over the frames, with
// one-bit glyphs at the normal quality and smooth edges at the high quality
// or with the high-quality hint; a disabled text track draws nothing.
TEST_F(QtTracksTest, CaptionsAreDrawnIntoTheDestinationAtTheChosenQuality)
{
    // Counts either pure white pixels or grey ones, where red, green and blue are equal but
    // neither 0 nor 255. White shows that glyphs were drawn, and grey that their edges were
    // smoothed.
    const auto count = [this](bool bGrey) {
        int iCount = 0;
        for (LONG y = 0; y < 48; ++y) {
            for (LONG x = 0; x < 64; ++x) {
                // The mask drops the alpha byte, so that only the colour is compared.
                const host::raster::Argb rgb = m_world.PixelAt(x, y) & 0xFFFFFF;
                const host::raster::Argb r = rgb >> 16;
                const bool               bSame = r == ((rgb >> 8) & 0xFF) && r == (rgb & 0xFF);
                iCount += bGrey ? (bSame && r != 0 && r != 0xFF ? 1 : 0) : (rgb == 0xFFFFFF ? 1 : 0);
            }
        }
        return iCount;
    };
    const ULONG ulText = FirstOf(MType_Text);
    // Time 300 falls within the first caption, so there is text to draw.
    m_qt.SetTime(MediaTimeCLASS(600, 300));
    const struct {
        Boolean bHighQuality;
        Boolean bHint;
        bool    bSmooth;
    } aCases[] = {{FALSE, FALSE, false}, {TRUE, FALSE, true}, {FALSE, TRUE, true}};
    for (const auto& c : aCases) {
        m_qt.SetTextTrackQuality(c.bHighQuality);
        m_qt.SetTextTrackHighQuality(c.bHint);
        // The pixels are read straight from the image, so it has to be redrawn after the settings
        // change, or the counts would still describe the case before.
        m_qt.Invalidate();
        EXPECT_GT(count(false), 10);
        EXPECT_EQ(count(true) > 0, c.bSmooth) << c.bHighQuality << " " << c.bHint;
    }
    // With no fade and a duration of 0 the track goes off at once, without an Idle step.
    m_qt.EnableTrack(ulText, FALSE, FALSE, MediaTimeCLASS(600, 0));
    m_qt.Invalidate();
    EXPECT_EQ(count(false), 0);
}

}  // namespace
