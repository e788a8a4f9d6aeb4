/*
 * Checks how three kinds of sprite place and clip what they show: one that follows the cursor, one
 * that narrows the clip its frame receives, and one that follows by moving its media's view port.
 * Tables of cases drive loops that build a new sprite and image per case, so no position or dirty
 * region carries over. Idle reads the point set through CursorCLASS, while FollowCursor is handed
 * its point directly.
 */
#include <gtest/gtest.h>

#include <vector>

#include "lib/display/BitImageViewPortCLASS.h"
#include "lib/display/ClippedSpriteCLASS.h"
#include "lib/display/MediaSpriteCLASS.h"
#include "lib/display/PlacedSpriteCLASS.h"
#include "lib/platform/CursorCLASS.h"
#include "tests/display/DisplayHost.h"
#include "tests/display/MediaKinds.h"

namespace {

using displaytest::ProbeImage;

// A placed sprite given time at cursor points, with the position it has
// and whether it was left dirty after each.
struct FollowCase {
    const char*             name;
    bool                    follow;
    int                     frameCount;
    // cursor, position and dirty run in step: entry i of the last two is what the i-th Idle must
    // leave. The loop runs over cursor, so the other two need at least as many entries.
    std::vector<PointCLASS> cursor;
    std::vector<PointCLASS> position;
    std::vector<bool>       dirty;
};

// A sprite starts at (0, 0), so a cursor already there causes no move and no dirt. The repeated
// (30, 40) in the first row tests the same rule after a real move.
const FollowCase kFollowCases[] = {
    {"one frame follows", true, 1, {{30, 40}, {30, 40}, {31, 40}}, {{30, 40}, {30, 40}, {31, 40}}, {true, false, true}},
    {"two frames follow", true, 2, {{5, 6}, {7, 8}}, {{5, 6}, {7, 8}}, {true, true}},
    {"not following", false, 1, {{30, 40}, {50, 60}}, {{0, 0}, {0, 0}}, {false, false}},
    {"not following, two frames", false, 2, {{30, 40}}, {{0, 0}}, {false}},
    {"already at the cursor", true, 1, {{0, 0}}, {{0, 0}}, {false}},
};

TEST(PlacedSprite, IdleKeepsTheHotSpotUnderTheCursor)
{
    displaytest::DisplayHost host;
    ASSERT_TRUE(host.Ok());
    for (const FollowCase& c : kFollowCases) {
        ProbeImage        img(RectCLASS(0, 0, 10, 10));
        PlacedSpriteCLASS sprite(c.follow ? TRUE : FALSE, 1000);
        for (int i = 0; i < c.frameCount; ++i)
            sprite.AddFrame(&img, 100, PointCLASS());
        EXPECT_EQ(sprite.IsFollowingCursor() != FALSE, c.follow) << c.name;
        EXPECT_EQ(sprite.GetHotSpot(), PointCLASS()) << c.name;
        for (size_t i = 0; i < c.cursor.size(); ++i) {
            // Clears the dirt left by adding frames or by the step before, so that IsDirty below
            // answers for this Idle alone.
            sprite.Validate();
            CursorCLASS::SetPos(c.cursor[i]);
            sprite.Idle(MilliSecCLASS(10));
            EXPECT_EQ(sprite.GetPosition(), c.position[i]) << c.name << " step " << i;
            EXPECT_EQ(sprite.IsDirty() != FALSE, c.dirty[i]) << c.name << " step " << i;
        }
    }
}

TEST(PlacedSprite, FollowCursorAnswersWhetherItMoved)
{
    displaytest::DisplayHost host;
    ProbeImage               img(RectCLASS(0, 0, 10, 10));
    PlacedSpriteCLASS        sprite(TRUE, 1000);
    sprite.AddFrame(&img, 100, PointCLASS());
    sprite.Validate();
    EXPECT_TRUE(sprite.FollowCursor(MilliSecCLASS(0), PointCLASS(20, 25)));
    // The image is 10 by 10, so at (20, 25) it covers (20, 25, 30, 35). The region is the two
    // separate squares, not one box around both, which would also repaint the ground between them.
    EXPECT_EQ(sprite.GetDirtyRegion(), [] {
        RegionCLASS rgn(RectCLASS(0, 0, 10, 10));
        rgn.Add(RectCLASS(20, 25, 30, 35));
        return rgn;
    }()) << "the old and the new place";
    sprite.Validate();
    EXPECT_FALSE(sprite.FollowCursor(MilliSecCLASS(0), PointCLASS(20, 25)));
    EXPECT_FALSE(sprite.IsDirty());

    // Unload switches following off, so the last call answers FALSE although (1, 1) is a new
    // point.
    sprite.Unload();
    EXPECT_FALSE(sprite.GetFollowCursor());
    EXPECT_EQ(sprite.GetPosition(), PointCLASS(20, 25)) << "Unload keeps the position";
    EXPECT_FALSE(sprite.FollowCursor(MilliSecCLASS(0), PointCLASS(1, 1)));
}

// The clip a clipped sprite is drawn with and the clip its frame gets.
struct ClipCase {
    const char* name;
    RectCLASS   given;  // empty: an empty clip
    RectCLASS   used;
};

// The sprite's own rectangle is (10, 10, 50, 50). An intersection takes the larger left and top
// and the smaller right and bottom, so (30, 0, 100, 40) leaves (30, 10, 50, 40). An empty clip
// means no further limit, not that nothing is drawn.
const ClipCase kClipCases[] = {
    {"empty clip: the rectangle alone", RectCLASS(), RectCLASS(10, 10, 50, 50)},
    {"overlapping clip: the intersection", RectCLASS(30, 0, 100, 40), RectCLASS(30, 10, 50, 40)},
    {"inner clip", RectCLASS(20, 20, 30, 30), RectCLASS(20, 20, 30, 30)},
};

TEST(ClippedSprite, DrawsInsideItsClipRectangle)
{
    displaytest::DisplayHost host;
    for (const ClipCase& c : kClipCases) {
        ProbeImage         img(RectCLASS(0, 0, 100, 100));
        ClippedSpriteCLASS sprite(FALSE, RectCLASS(), 1000);
        sprite.SetClipRect(RectCLASS(10, 10, 50, 50));
        EXPECT_EQ(sprite.GetClipRect(), RectCLASS(10, 10, 50, 50));
        sprite.AddFrame(&img, 100, PointCLASS());
        BitSurfaceCLASS bsrf;
        const ClipCLASS clip = c.given.IsEmpty() ? ClipCLASS() : ClipCLASS(c.given);
        EXPECT_TRUE(sprite.Draw(bsrf, img.GetRect(), img.GetRect(), clip)) << c.name;
        // Stops the test before draws[0] is read from an empty vector.
        ASSERT_EQ(img.draws.size(), 1U) << c.name;
        EXPECT_EQ(img.draws[0].clip.GetRegion(), RegionCLASS(c.used)) << c.name;
    }
}

TEST(MediaSprite, MovesItsViewPortWithTheCursor)
{
    displaytest::DisplayHost host;
    BitImageCLASS            bimgScene;
    ASSERT_TRUE(bimgScene.LoadColor(RgbColorCLASS(RgbColorCLASS::Rgb_Green), RectCLASS(0, 0, 200, 200)));
    BitImageViewPortCLASS bvp;
    ASSERT_TRUE(bvp.Load(bimgScene.GetBitSurface()));
    // The view port keeps this size of 40 by 30 while it moves, so at (50, 60) it spans (50, 60,
    // 90, 90).
    ASSERT_TRUE(bvp.SetRect(RectCLASS(0, 0, 40, 30)));
    MediaSpriteCLASS sprite;
    EXPECT_TRUE(sprite.IsFollowingCursor());
    EXPECT_EQ(sprite.GetViewPort(), RectCLASS());
    sprite.AddFrame(&bvp, 100, PointCLASS());
    EXPECT_TRUE(sprite.SupportsViewPort());
    EXPECT_EQ(sprite.GetFullRect(), RectCLASS(0, 0, 200, 200));

    CursorCLASS::SetPos(PointCLASS(50, 60));
    sprite.Idle(MilliSecCLASS(0));
    EXPECT_EQ(sprite.GetViewPort(), RectCLASS(50, 60, 90, 90));
    EXPECT_EQ(sprite.GetPosition(), PointCLASS(50, 60));

    // Past the picture's corner the view port shows what is left of it,
    // and the sprite takes the place the media shows.
    EXPECT_TRUE(sprite.FollowCursor(MilliSecCLASS(0), PointCLASS(-10, -5)));
    EXPECT_EQ(sprite.GetViewPort(), RectCLASS(-10, -5, 30, 25));
    EXPECT_EQ(sprite.GetPosition(), PointCLASS(0, 0));
    // The point is compared with the place the sprite took, (0, 0), and not with the (-10, -5)
    // last asked for.
    EXPECT_FALSE(sprite.FollowCursor(MilliSecCLASS(0), PointCLASS(0, 0))) << "already there";
}

// A media sprite's frame media and what following the cursor answers.
struct MediaFollowCase {
    const char* name;
    bool        viewPort;
    bool        acceptRect;
    bool        moved;
};

// A move needs both a view port and its consent; with either one lacking, the answer is FALSE.
const MediaFollowCase kMediaFollowCases[] = {
    {"view port refuses the rectangle", true, false, false},
    {"no view port", false, true, false},
    {"view port accepts", true, true, true},
};

TEST(MediaSprite, StaysAtTheCursorWhenItsMediaRefuses)
{
    displaytest::DisplayHost host;
    for (const MediaFollowCase& c : kMediaFollowCases) {
        ProbeImage img(RectCLASS(0, 0, 10, 10));
        img.viewPort = c.viewPort ? TRUE : FALSE;
        img.acceptRect = c.acceptRect ? TRUE : FALSE;
        MediaSpriteCLASS sprite;
        sprite.AddFrame(&img, 100, PointCLASS());
        EXPECT_EQ(sprite.FollowCursor(MilliSecCLASS(0), PointCLASS(70, 80)) != FALSE, c.moved) << c.name;
        // The position takes the cursor point even when the answer is FALSE. The media's rectangle
        // changes only on acceptance, here to (70, 80, 80, 90).
        EXPECT_EQ(sprite.GetPosition(), PointCLASS(70, 80)) << c.name;
        EXPECT_EQ(img.rect, c.moved ? RectCLASS(70, 80, 80, 90) : RectCLASS(0, 0, 10, 10)) << c.name;
    }
    MediaSpriteCLASS empty;
    EXPECT_FALSE(empty.FollowCursor(MilliSecCLASS(0), PointCLASS(1, 2))) << "no frame";
}

}  // namespace
