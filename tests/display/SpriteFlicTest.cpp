/*
 * Checks how a flic file on the test platform's disk becomes the frames of a sprite. WriteFlic
 * first writes a file whose pictures differ in width and duration, so that a loaded frame shows
 * which picture it came from. The tests then load that file whole, in part, twice over or with
 * empty slots, and compare frame count, times, rectangles and media. The last test feeds in files
 * that cannot be read and expects the sprite to stay empty.
 */
#include <gtest/gtest.h>

#include <vector>

#include "lib/display/PicFlicFileCLASS.h"
#include "lib/display/SpriteFlicCLASS.h"
#include "lib/display/TransBitImageCLASS.h"
#include "lib/imaging/PictCLASS.h"
#include "lib/platform/FileCLASS.h"
#include "tests/display/DisplayHost.h"
#include "tests/platform/PlatformHost.h"

namespace {

const char* const kFlic = "C:\\walk.pff";

// Picture i of the test file is 10 * (i + 1) wide and 8 high and lasts
// 100 + 20 * i ms; slots from `filled` on stay empty.
void WriteFlic(ULONG ulSlots, ULONG ulFilled)
{
    // An ASSERT that fails in here returns from this helper alone; the calling test is marked as
    // failed but carries on.
    PicFlicFileCLASS file;
    ASSERT_TRUE(file.Open(FileSpecCLASS(kFlic), FileCLASS::Mode_Create));
    // The slot count goes into the header before the pictures. With ulFilled below ulSlots the
    // remaining slots get no picture.
    ASSERT_TRUE(file.WriteHeader(ulSlots));
    for (ULONG i = 0; i < ulFilled; ++i) {
        PictCLASS pict;
        ASSERT_TRUE(pict.Create(RectCLASS(0, 0, static_cast<LONG>(10 * (i + 1)), 8), BppCLASS(32)));
        ASSERT_TRUE(file.AddPicture(pict, MilliSecCLASS(100 + 20 * i)));
    }
    // Closed here so that the tests can open the finished file again by name.
    file.Close();
}

// A load of the test file and the frames it gives.
struct FlicCase {
    const char*        name;
    bool               colorKey;  // frames made with a colour-key transparency
    ULONG              first;
    // Inclusive. 0xFFFFFFFF lies past the last picture and so means up to the end.
    ULONG              last;
    // One width per expected frame, so its size is also the expected frame count.
    std::vector<ULONG> widths;
    std::vector<ULONG> durations;
};

const FlicCase kFlicCases[] = {
    {"every picture", false, 0, 0xFFFFFFFF, {10, 20, 30, 40, 50}, {100, 120, 140, 160, 180}},
    {"colour-keyed", true, 0, 0xFFFFFFFF, {10, 20, 30, 40, 50}, {100, 120, 140, 160, 180}},
    {"pictures 1 to 3", false, 1, 3, {20, 30, 40}, {120, 140, 160}},
    {"the last picture", true, 4, 4, {50}, {180}},
};

class SpriteFlicTest : public ::testing::Test {
protected:
    platformtest::PlatformHost files;
    displaytest::DisplayHost   host;
};

TEST_F(SpriteFlicTest, FramesAreThePicturesWithTheirDurations)
{
    WriteFlic(5, 5);
    const TransparencyCLASS tpKey{RgbColorCLASS(RgbColorCLASS::Rgb_Blue)};
    for (const FlicCase& c : kFlicCases) {
        // A new sprite for each case, because loads append to the frames already there.
        SpriteFlicCLASS sprite(c.colorKey ? tpKey : TransparencyCLASS());
        ASSERT_TRUE(sprite.Load(FileSpecCLASS(kFlic), c.first, c.last)) << c.name;
        ASSERT_EQ(sprite.GetFrameCount(), c.widths.size()) << c.name;
        EXPECT_EQ(sprite.GetCurrFrameIndex(), c.widths.size() - 1) << c.name << ": the last one added is current";
        EXPECT_FALSE(sprite.IsFollowingCursor());
        // GetTime() gives the end of the current frame, so the expected value is a running sum:
        // 120, 260 and 420 for pictures 1 to 3.
        ULONG ulEnd = 0;
        for (ULONG i = 0; i < c.widths.size(); ++i) {
            sprite.GoToFrame(i);
            ulEnd += c.durations[i];
            EXPECT_EQ(sprite.GetTime().GetValue(), ulEnd) << c.name << " frame " << i;
            EXPECT_EQ(sprite.GetRect(), RectCLASS(0, 0, static_cast<LONG>(c.widths[i]), 8)) << c.name;
            MediaCLASS* pMedia = sprite.GetCurrFrame().GetMedia();
            ASSERT_NE(pMedia, nullptr);
            EXPECT_TRUE(pMedia->IsLoaded()) << c.name;
            EXPECT_EQ(pMedia->GetBitSurface().GetSurfaceType(), PixBuf_GWorld) << c.name;
            EXPECT_EQ(dynamic_cast<TransBitImageCLASS*>(pMedia) != nullptr, c.colorKey) << c.name;
            EXPECT_EQ(pMedia->GetTransparency().GetKind(),
                      c.colorKey ? TransparencyCLASS::Trans_ColorKey : TransparencyCLASS::Trans_None)
                << c.name;
        }
    }
}

TEST_F(SpriteFlicTest, LoadsAppendAndUnloadDeletesTheImages)
{
    WriteFlic(5, 5);
    SpriteFlicCLASS sprite{TransparencyCLASS()};
    ASSERT_TRUE(sprite.Load(FileSpecCLASS(kFlic)));
    PicFlicFileCLASS file;
    ASSERT_TRUE(file.Open(FileSpecCLASS(kFlic), FileCLASS::Mode_Read));
    ASSERT_TRUE(sprite.LoadFrames(file));
    EXPECT_EQ(sprite.GetFrameCount(), 10U);
    // One load lasts 100 + 120 + 140 + 160 + 180 = 700 ms.
    EXPECT_EQ(sprite.GetDuration().GetValue(), 2U * 700U);

    // An image of the flic is shared, not copied, and the frame stays.
    sprite.GoToFrame(2);
    BitImageCLASS bimg;
    // Time 120 lies past the end of frame 0 at 100 but before the end of frame 1 at 220, so the 10
    // wide image of frame 0 is given.
    EXPECT_TRUE(sprite.GetImage(bimg, MediaTimeCLASS(1000, 120)));
    EXPECT_EQ(bimg.GetRect(), RectCLASS(0, 0, 10, 8));
    EXPECT_EQ(sprite.GetCurrFrameIndex(), 2U);

    sprite.Unload();
    EXPECT_EQ(sprite.GetFrameCount(), 0U);
    EXPECT_TRUE(sprite.Load(FileSpecCLASS(kFlic), 3, 3));
    EXPECT_EQ(sprite.GetFrameCount(), 1U);
}

TEST_F(SpriteFlicTest, EmptySlotsBecomeEmptyFrames)
{
    WriteFlic(3, 1);
    SpriteFlicCLASS sprite{TransparencyCLASS()};
    ASSERT_TRUE(sprite.Load(FileSpecCLASS(kFlic)));
    ASSERT_EQ(sprite.GetFrameCount(), 3U);
    sprite.GoFirstFrame();
    EXPECT_TRUE(sprite.GetCurrFrame().GetMedia()->IsLoaded());
    sprite.GoLastFrame();
    // An empty slot still has a media object, but one that is not loaded and has an empty
    // rectangle.
    EXPECT_FALSE(sprite.GetCurrFrame().GetMedia()->IsLoaded());
    EXPECT_EQ(sprite.GetRect(), RectCLASS());
}

TEST_F(SpriteFlicTest, FilesThatDoNotReadAddNothing)
{
    WriteFlic(2, 2);
    // The explicit length keeps the zero bytes, at which a plain C string would end.
    files.WriteC("bad.pff", std::string("FFP \x02\0\0\0\x1C\0\0\0", 12) + std::string(16, '\0'));
    SpriteFlicCLASS sprite{TransparencyCLASS()};
    EXPECT_FALSE(sprite.Load(FileSpecCLASS("C:\\missing.pff")));
    EXPECT_FALSE(sprite.Load(FileSpecCLASS("C:\\bad.pff")));
    // Left unopened on purpose, so LoadFrames has nothing to read from.
    PicFlicFileCLASS closed;
    EXPECT_FALSE(sprite.LoadFrames(closed));
    EXPECT_EQ(sprite.GetFrameCount(), 0U);
    EXPECT_FALSE(sprite.IsLoaded());
}

}  // namespace
