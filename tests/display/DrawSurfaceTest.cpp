/*
 * Drives a drawing surface through its layers and checks both the order of the draws and the
 * pixels left behind. CountingLayer stands in for real content: it writes its name to a log the
 * test can read and paints one flat colour. A typical test inserts layers, paints the surface in a
 * colour nobody else uses, marks it dirty, calls Render and samples pixels, so the stray colour
 * shows what the pass left alone. Render leaves the dirty area standing; Validate clears it, and
 * RenderAndDraw clears what it brought to the window. The later tests follow the composition onto
 * a window and back, into another surface, and under the frame rate text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lib/display/BitImageCLASS.h"
#include "lib/display/BitImageViewPortCLASS.h"
#include "lib/display/BitSurfaceLockCLASS.h"
#include "lib/display/DrawSurfaceCLASS.h"
#include "lib/display/ImageLayerCLASS.h"
#include "lib/display/TextImageCLASS.h"
#include "lib/core/MediaTimeCLASS.h"
#include "lib/imaging/DcCLASS.h"
#include "lib/platform/FileSpecCLASS.h"
#include "tests/display/DisplayHost.h"

namespace {

const RectCLASS kDrawScreen(0, 0, 640, 480);

// A layer that fills its rectangle with one colour, records every draw and
// reports a settable dirty area.
class CountingLayer final : public LayerCLASS {
public:
    // The log is held by reference, so several layers can share one vector and their entries come
    // out in the order of the draws. The vector has to outlive the layers.
    CountingLayer(std::string name, std::vector<std::string>& log, const RectCLASS& rc, RgbColorCLASS rgb)
        : m_name(std::move(name)), m_log(log), m_rc(rc), m_rgb(rgb)
    {
    }

    void    AddDirty(const RectCLASS& rc) override { m_clipDirty.Add(rc); }
    void    Validate() override { m_clipDirty.Clear(); }
    // Adds to the caller's clip instead of replacing it, so one clip can gather the dirty areas of
    // several layers. When nothing is dirty the clip stays as it was and FALSE says so.
    Boolean GetDirtyClip(ClipCLASS& clip) override
    {
        if (m_clipDirty.IsEmpty())
            return FALSE;
        clip.Add(m_clipDirty);
        return TRUE;
    }
    Boolean GetArea(ClipCLASS& clip) override
    {
        clip.Add(m_rc);
        return TRUE;
    }
    Boolean IsOpaque() override { return m_bOpaque; }
    // Opacity here is a bare claim: nothing checks that the rectangle covers the surface. The
    // tests use this to see what a pass leaves out on the strength of the claim.
    Boolean SetOpaque(Boolean bOpaque) override
    {
        m_bOpaque = bOpaque;
        return TRUE;
    }
    void Update(const MilliSecCLASS& /*msNow*/) override { ++updates; }
    // Painting is limited both to the layer's own rectangle and to the clip handed in. The name is
    // logged before painting, so the log counts calls and not changed pixels.
    void Draw(DrawSurfaceCLASS* pSurface, const ClipCLASS& clip) override
    {
        m_log.push_back(m_name);
        lastClip = clip;
        pSurface->GetBitSurface().Color(m_rgb, m_rc, clip);
    }
    // Appends at most one rectangle and leaves the list alone when there is no cover, which lets a
    // caller collect from several layers in one vector.
    Boolean GetCover(const BitSurfaceCLASS& /*bsrfDest*/, std::vector<RectCLASS>& arrRects) override
    {
        if (cover.IsEmpty())
            return FALSE;
        arrRects.push_back(cover);
        return TRUE;
    }

    // Goes up once per Update call, which lets a test check that a pass updates a layer exactly
    // once.
    int       updates = 0;
    ClipCLASS lastClip;
    RectCLASS cover;  // claimed as painted over, though never drawn

private:
    std::string               m_name;
    std::vector<std::string>& m_log;
    RectCLASS                 m_rc;
    RgbColorCLASS             m_rgb;
    ClipCLASS                 m_clipDirty;
    Boolean                   m_bOpaque = FALSE;
};

// The lock is a temporary that ends with the return statement, so no lock is held when the next
// Render runs. GetBitSurface is asked anew for each pixel, which matters when the composition
// currently lives on a window: asking for the surface brings it back first.
RgbColorCLASS PixelAt(DrawSurfaceCLASS& dsrf, LONG lX, LONG lY)
{
    return BitSurfaceLockCLASS(dsrf.GetBitSurface()).GetPixel(PointCLASS(lX, lY));
}

// The parameter is the colour depth in bits per pixel. Expected colours are pure primaries or are
// compared with a second surface of the same depth, so rounding at a low depth does not upset the
// checks.
class DrawSurfaceTest : public ::testing::TestWithParam<ULONG> {
protected:
    // A failed ASSERT in SetUp keeps the test body from running on a surface that was not created.
    // The blue given here is the background a pass fills with, distinct from the red that layers
    // get by default.
    void SetUp() override
    {
        ASSERT_TRUE(host.Ok());
        ASSERT_TRUE(dsrf.Create(kDrawScreen, BppCLASS(GetParam()), RgbColorCLASS(RgbColorCLASS::Rgb_Blue)));
    }

    CountingLayer Layer(const char* name, const RectCLASS& rc = kDrawScreen,
                        RgbColorCLASS rgb = RgbColorCLASS(RgbColorCLASS::Rgb_Red))
    {
        return CountingLayer(name, log, rc, rgb);
    }

    // Declared ahead of the surface so that it is constructed first and destroyed last; members
    // are torn down in reverse order of declaration.
    displaytest::DisplayHost host;
    DrawSurfaceCLASS         dsrf;
    std::vector<std::string> log;
};

// A larger depth lies farther back, so depth 5 is drawn first and depth 0 last. The layers go in
// as 5, 1, 3, 0 to show that the depth decides and not the order of insertion.
TEST_P(DrawSurfaceTest, LayersAreDrawnBackToFrontByDepth)
{
    CountingLayer l5 = Layer("5");
    CountingLayer l1 = Layer("1");
    CountingLayer l3 = Layer("3");
    CountingLayer l0 = Layer("0");
    CountingLayer lOther = Layer("other");
    EXPECT_TRUE(dsrf.InsertLayer(&l5, ZOrderCLASS(5)));
    EXPECT_TRUE(dsrf.InsertLayer(&l1, ZOrderCLASS(1)));
    EXPECT_TRUE(dsrf.InsertLayer(&l3, ZOrderCLASS(3)));
    EXPECT_TRUE(dsrf.InsertLayer(&l0, ZOrderCLASS(0)));
    // The three refused calls must leave no trace. The log after Render proves it: four names,
    // with \"1\" once and \"other\" absent.
    EXPECT_FALSE(dsrf.InsertLayer(&lOther, ZOrderCLASS(3))) << "depth in use";
    EXPECT_FALSE(dsrf.InsertLayer(&l1, ZOrderCLASS(8))) << "already inserted";
    EXPECT_FALSE(dsrf.InsertLayer(nullptr, ZOrderCLASS(8)));
    EXPECT_EQ(dsrf.GetLayerZOrder(&l3), ZOrderCLASS(3));
    // Zero is also the real depth of l0, so this answer alone cannot tell a layer at the front
    // from one that is not inserted. IsLayerInserted is the call that can.
    EXPECT_EQ(dsrf.GetLayerZOrder(&lOther), ZOrderCLASS(0)) << "never inserted";
    // No Invalidate is needed for this first pass: inserting the layers has already made the
    // surface dirty.
    ASSERT_TRUE(dsrf.Render());
    EXPECT_EQ(log, (std::vector<std::string>{"5", "3", "1", "0"}));
    EXPECT_EQ(l5.updates, 1);

    // The back-most layer moved in front of all others is drawn last.
    EXPECT_FALSE(dsrf.SetLayerZOrder(&l5, ZOrderCLASS(1))) << "depth in use";
    EXPECT_FALSE(dsrf.SetLayerZOrder(&l5, ZOrderCLASS(5))) << "its own depth";
    EXPECT_FALSE(dsrf.SetLayerZOrder(&lOther, ZOrderCLASS(9))) << "not inserted";
    // Layer \"0\" is taken out first. Moving l5 from behind \"3\" to in front of \"1\" then turns
    // the order 5, 3, 1 into 3, 1, 5.
    ZOrderCLASS zFront;
    zFront.SetFrontMost();
    EXPECT_TRUE(dsrf.DeleteLayer(&l0));
    EXPECT_TRUE(dsrf.SetLayerZOrder(&l5, zFront));
    log.clear();
    // Marks the whole surface dirty, so the log shows the full new order whatever area the
    // deletion and the move have marked by themselves.
    dsrf.Invalidate();
    ASSERT_TRUE(dsrf.Render());
    EXPECT_EQ(log, (std::vector<std::string>{"3", "1", "5"}));
}

// An opaque layer with others behind it spares the pass both those layers and the background fill.
// With \"middle\" opaque, \"back\" is not drawn and (500, 400) keeps its yellow. When the
// back-most layer is the opaque one, nothing lies behind it to skip, and the expected blue shows
// that the background is still filled.
TEST_P(DrawSurfaceTest, LayersBehindTheFrontMostOpaqueOneAreSkipped)
{
    const RgbColorCLASS kYellow(RgbColorCLASS::Rgb_Yellow);
    const RgbColorCLASS kBlue(RgbColorCLASS::Rgb_Blue);  // the background colour
    CountingLayer       lBack = Layer("back", RectCLASS(0, 0, 320, 480));
    CountingLayer       lMiddle = Layer("middle", RectCLASS(0, 0, 640, 240));
    CountingLayer       lFront = Layer("front", RectCLASS(0, 0, 10, 10));
    ASSERT_TRUE(dsrf.InsertLayer(&lBack, ZOrderCLASS(9)));
    ASSERT_TRUE(dsrf.InsertLayer(&lMiddle, ZOrderCLASS(5)));
    ASSERT_TRUE(dsrf.InsertLayer(&lFront, ZOrderCLASS(1)));
    const struct {
        CountingLayer*           pOpaque;
        std::vector<std::string> drawn;
        RgbColorCLASS            uncovered;  // at (500, 400), under no layer
    } kCases[] = {
        {nullptr, {"back", "middle", "front"}, kBlue},
        {&lMiddle, {"middle", "front"}, kYellow},
        {&lBack, {"back", "middle", "front"}, kBlue},
        {&lFront, {"front"}, kYellow},
    };
    for (const auto& c : kCases) {
        // At most one layer is opaque per case. In the first row pOpaque is null, which equals
        // none of the three addresses, so all flags are switched off, including those set by an
        // earlier case.
        for (CountingLayer* p : {&lBack, &lMiddle, &lFront})
            p->SetOpaque(p == c.pOpaque);
        // Painted straight onto the pixels before the pass. Yellow is neither a layer's colour nor
        // the background's, so finding it afterwards means that the pass did not touch the spot.
        ASSERT_TRUE(dsrf.GetBitSurface().Color(kYellow));
        log.clear();
        dsrf.Invalidate();
        ASSERT_TRUE(dsrf.Render());
        EXPECT_EQ(log, c.drawn);
        EXPECT_EQ(PixelAt(dsrf, 500, 400), c.uncovered);
        dsrf.Validate();
    }
}

// FALSE from Render or RenderAndDraw also means that there was nothing to do, not just that
// something failed. A caller cannot treat it as an error by itself.
TEST_P(DrawSurfaceTest, NothingDirtyMeansNoPass)
{
    CountingLayer l = Layer("l");
    EXPECT_FALSE(dsrf.Render()) << "no layers";
    ASSERT_TRUE(dsrf.InsertLayer(&l, ZOrderCLASS(1)));
    ASSERT_TRUE(dsrf.Render());
    // Without this the area would still be dirty after the first pass, and the second Render would
    // draw the layer again.
    dsrf.Validate();
    log.clear();
    EXPECT_FALSE(dsrf.Render());
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(dsrf.RenderAndDraw(*host.app.MainWindowPtr()));
}

TEST_P(DrawSurfaceTest, RestrictExcludeAndNoFillAreas)
{
    const RgbColorCLASS kYellow(RgbColorCLASS::Rgb_Yellow);
    const RgbColorCLASS kRed(RgbColorCLASS::Rgb_Red);
    const RgbColorCLASS kBlue(RgbColorCLASS::Rgb_Blue);
    CountingLayer       l = Layer("l", RectCLASS(0, 0, 100, 100));
    ASSERT_TRUE(dsrf.InsertLayer(&l, ZOrderCLASS(1)));
    const struct {
        const char* name;
        // The lambdas capture nothing, so they convert to plain function pointers. Each gets the
        // surface as its argument after the settings of the previous case have been cleared.
        void (*set)(DrawSurfaceCLASS&);
        // Red means the layer was drawn, blue that only the background was filled, yellow that
        // neither happened. A restriction or an exclusion stops both, so (50, 50) turns yellow
        // although the layer covers it. A no-fill area holds back the background alone, which
        // shows at (150, 150), outside the layer.
        RgbColorCLASS at5, at50, at150;  // pixels at (5,5), (50,50), (150,150)
    } kCases[] = {
        {"plain", [](DrawSurfaceCLASS&) {}, kRed, kRed, kBlue},
        {"restricted to 0..10", [](DrawSurfaceCLASS& d) { d.AddRestrictRect(RectCLASS(0, 0, 10, 10)); }, kRed, kYellow,
         kYellow},
        {"restrict added and removed",
         [](DrawSurfaceCLASS& d) {
             // The same rectangle is added and taken away again. The surface must then be
             // unrestricted, not restricted to nothing, so the result equals that of the plain
             // case.
             d.AddRestrictRect(RectCLASS(0, 0, 10, 10));
             d.RemoveRestrictRect(RectCLASS(0, 0, 10, 10));
         },
         kRed, kRed, kBlue},
        {"excluded 40..60", [](DrawSurfaceCLASS& d) { d.AddExcludeRect(RectCLASS(40, 40, 60, 60)); }, kRed, kYellow,
         kBlue},
        {"no fill 140..160", [](DrawSurfaceCLASS& d) { d.AddNoFillRect(RectCLASS(140, 140, 160, 160)); }, kRed, kRed,
         kYellow},
    };
    for (const auto& c : kCases) {
        ASSERT_TRUE(dsrf.GetBitSurface().Color(kYellow));
        // These settings persist from pass to pass, so each case starts by dropping them. Removing
        // the whole screen from the exclusions takes out whatever rectangle an earlier case
        // excluded.
        dsrf.ClearRestrict();
        dsrf.RemoveExcludeRect(kDrawScreen);
        dsrf.ClearNoFill();
        c.set(dsrf);
        dsrf.Invalidate();
        ASSERT_TRUE(dsrf.Render()) << c.name;
        EXPECT_EQ(PixelAt(dsrf, 5, 5), c.at5) << c.name;
        EXPECT_EQ(PixelAt(dsrf, 50, 50), c.at50) << c.name;
        EXPECT_EQ(PixelAt(dsrf, 150, 150), c.at150) << c.name;
        dsrf.Validate();
    }
}

TEST_P(DrawSurfaceTest, TheLayersCoverIsLeftUnfilled)
{
    const RgbColorCLASS kYellow(RgbColorCLASS::Rgb_Yellow);
    const RgbColorCLASS kBlue(RgbColorCLASS::Rgb_Blue);  // the background colour
    CountingLayer       l = Layer("l", RectCLASS(0, 0, 100, 100));
    ASSERT_TRUE(dsrf.InsertLayer(&l, ZOrderCLASS(1)));
    // The layer never draws its cover, so the surface's yellow shows where
    // the fill was left out.
    const struct {
        const char*   name;
        RectCLASS     rcCover;
        RectCLASS     rcNoFill;
        // The sample points sit in the middle of the areas in play. With a cover of 200..300 only
        // (250, 250) stays yellow; once it moves to 300..400 that point is filled blue again and
        // (350, 350) stays yellow. So the cover is asked for in each pass and not kept from the
        // one before.
        RgbColorCLASS at150, at250, at350;  // pixels at (150,150), (250,250), (350,350)
    } kCases[] = {
        {"no cover", RectCLASS(), RectCLASS(), kBlue, kBlue, kBlue},
        {"cover 200..300", RectCLASS(200, 200, 300, 300), RectCLASS(), kBlue, kYellow, kBlue},
        {"cover moved to 300..400", RectCLASS(300, 300, 400, 400), RectCLASS(), kBlue, kBlue, kYellow},
        {"cover and no-fill 140..160", RectCLASS(300, 300, 400, 400), RectCLASS(140, 140, 160, 160), kYellow, kBlue,
         kYellow},
        {"cover gone", RectCLASS(), RectCLASS(), kBlue, kBlue, kBlue},
    };
    for (const auto& c : kCases) {
        ASSERT_TRUE(dsrf.GetBitSurface().Color(kYellow));
        l.cover = c.rcCover;
        dsrf.ClearNoFill();
        // The surface's own no-fill area and the layer's cover add up: in the case with both,
        // (150, 150) and (350, 350) stay yellow while (250, 250) between them is filled.
        if (!c.rcNoFill.IsEmpty())
            dsrf.AddNoFillRect(c.rcNoFill);
        dsrf.Invalidate();
        ASSERT_TRUE(dsrf.Render()) << c.name;
        // Lies inside the layer and outside all the covers, so it must be red in each case:
        // leaving out fill must not leave out drawing.
        EXPECT_EQ(PixelAt(dsrf, 50, 50), RgbColorCLASS(RgbColorCLASS::Rgb_Red)) << c.name;
        EXPECT_EQ(PixelAt(dsrf, 150, 150), c.at150) << c.name;
        EXPECT_EQ(PixelAt(dsrf, 250, 250), c.at250) << c.name;
        EXPECT_EQ(PixelAt(dsrf, 350, 350), c.at350) << c.name;
        dsrf.Validate();
    }
}

// Renders once with covered areas left unfilled, then builds the same picture by hand on a fully
// filled surface and compares the two. Leaving out the fill may save work but must not change a
// pixel.
TEST_P(DrawSurfaceTest, FramesLeavingTheCoverUnfilledMatchFramesFilledEverywhere)
{
    const RgbColorCLASS kMagenta(255, 0, 255);
    BitImageCLASS       bimgOpaque;
    ASSERT_TRUE(bimgOpaque.LoadColor(RgbColorCLASS(RgbColorCLASS::Rgb_Green), RectCLASS(0, 0, 60, 40)));
    ASSERT_TRUE(bimgOpaque.Color(RgbColorCLASS(RgbColorCLASS::Rgb_Red), RectCLASS(0, 0, 30, 20)));
    BitImageViewPortCLASS bvp;  // the lower right part of the opaque picture
    ASSERT_TRUE(bvp.Load(bimgOpaque.GetBitSurface()));
    // Shows a 40 by 30 part of the picture. Inserted at (100, 10), it covers 100..140 across and
    // 10..40 down, and that rectangle is what may stay unfilled.
    ASSERT_TRUE(bvp.SetRect(RectCLASS(20, 10, 60, 40)));
    BitImageCLASS bimgKeyed;  // white with a keyed hole
    ASSERT_TRUE(bimgKeyed.LoadColor(RgbColorCLASS(RgbColorCLASS::Rgb_White), RectCLASS(0, 0, 30, 30)));
    // The hole takes up 10..20 in the picture. Placed at (20, 20) it lands on 30..40 of the
    // surface, over the opaque picture; placed at (150, 100) it lands on 160..170 by 110..120,
    // over bare background.
    ASSERT_TRUE(bimgKeyed.Color(kMagenta, RectCLASS(10, 10, 20, 20)));
    ASSERT_TRUE(bimgKeyed.SetTransparency(TransparencyCLASS(kMagenta)));
    BitImageCLASS bimgBlended;
    ASSERT_TRUE(bimgBlended.LoadColor(RgbColorCLASS(RgbColorCLASS::Rgb_White), RectCLASS(0, 0, 40, 20)));
    TransparencyCLASS tpHalf;
    // A medium level makes each pixel depend on what lies under it, so a missing fill would show
    // through the blend.
    tpHalf.LoadLevel(128);
    ASSERT_TRUE(bimgBlended.SetTransparency(tpHalf));

    // The opaque picture and the view port cover their rectangles; the keyed
    // and the blended pictures lie partly over them and partly over the
    // background.
    ImageLayerCLASS ilBack;
    ImageLayerCLASS ilFront;
    ilBack.Insert(&bimgOpaque, PointCLASS(10, 10));
    ilBack.Insert(&bvp, PointCLASS(100, 10));
    ilFront.Insert(&bimgKeyed, PointCLASS(20, 20));
    ilFront.Insert(&bimgKeyed, PointCLASS(150, 100));
    ilFront.Insert(&bimgBlended, PointCLASS(50, 40));
    ASSERT_TRUE(dsrf.InsertLayer(&ilBack, ZOrderCLASS(2)));
    ASSERT_TRUE(dsrf.InsertLayer(&ilFront, ZOrderCLASS(1)));
    // The back layer yields two rectangles, one for the opaque picture and one for the view port.
    // The front layer yields none, because the background can show through a keyed or blended
    // picture and must be filled there.
    std::vector<RectCLASS> arrCover;
    ASSERT_TRUE(ilBack.GetCover(dsrf.GetBitSurface(), arrCover));
    EXPECT_EQ(arrCover.size(), 2U);
    EXPECT_FALSE(ilFront.GetCover(dsrf.GetBitSurface(), arrCover));

    // Stale yellow under everything: whatever was not filled and is not
    // painted over keeps it.
    ASSERT_TRUE(dsrf.GetBitSurface().Color(RgbColorCLASS(RgbColorCLASS::Rgb_Yellow)));
    dsrf.Invalidate();
    ASSERT_TRUE(dsrf.Render());

    // The reference avoids Render altogether: it is filled with the fixture's background colour by
    // hand and the layers are drawn directly, back one first. The default clip sets no limit.
    DrawSurfaceCLASS dsrfFilled;
    ASSERT_TRUE(dsrfFilled.Create(kDrawScreen, BppCLASS(GetParam())));
    ASSERT_TRUE(dsrfFilled.GetBitSurface().Color(RgbColorCLASS(RgbColorCLASS::Rgb_Blue)));
    ilBack.Draw(&dsrfFilled, ClipCLASS());
    ilFront.Draw(&dsrfFilled, ClipCLASS());
    int mismatches = 0;
    // An area of 200 by 160 takes in all the pictures, the farthest of which ends at (180, 130),
    // and some background around them.
    for (LONG y = 0; y < 160; ++y)
        for (LONG x = 0; x < 200; ++x)
            if (PixelAt(dsrf, x, y) != PixelAt(dsrfFilled, x, y))
                ++mismatches;
    EXPECT_EQ(mismatches, 0);
    // Two surfaces that were wrong in the same way would still match, so these checks look at the
    // frame alone. Point (35, 35) looks through the hole at (25, 25) of the opaque picture, below
    // its red corner, hence green like (65, 35). The blend has to differ at (85, 55) and (55, 45),
    // since blue lies under one and green under the other.
    EXPECT_EQ(PixelAt(dsrf, 165, 115), PixelAt(dsrf, 5, 5)) << "a hole over the background";
    EXPECT_EQ(PixelAt(dsrf, 35, 35), PixelAt(dsrf, 65, 35)) << "a hole over the opaque picture's green";
    EXPECT_NE(PixelAt(dsrf, 85, 55), PixelAt(dsrf, 55, 45)) << "the blend over the background and over the picture";
}

// A pass after a picture of a layer changed since the last pass fills and
// draws as the layers are now: what a layer keeps of where its items lie
// from pass to pass is not used after a change.
TEST_P(DrawSurfaceTest, APassAfterAPictureChangedMatchesTheLayersAsTheyAreNow)
{
    const RgbColorCLASS kMagenta(255, 0, 255);
    struct Case {
        const char* name;
        // Both the layer and the picture are passed, because some cases change the picture behind
        // the layer's back and others go through the layer.
        void (*change)(ImageLayerCLASS& il, BitImageCLASS& bimg);
    };
    const Case cases[] = {
        {"made keyed", [](ImageLayerCLASS&, BitImageCLASS& bimg) {
             (void)bimg.SetTransparency(TransparencyCLASS(RgbColorCLASS(255, 0, 255)));
         }},
        {"moved", [](ImageLayerCLASS& il, BitImageCLASS& bimg) { (void)il.SetPos(&bimg, PointCLASS(70, 90)); }},
        {"made larger", [](ImageLayerCLASS&, BitImageCLASS& bimg) {
             (void)bimg.Create(RectCLASS(0, 0, 80, 50));
             (void)bimg.Color(RgbColorCLASS(RgbColorCLASS::Rgb_Green));
         }},
        {"taken out", [](ImageLayerCLASS& il, BitImageCLASS& bimg) { (void)il.Delete(&bimg); }},
    };
    // The pictures, the layer and the surface are made anew for each case, so whatever the layer
    // keeps comes from this case's first pass only.
    for (const Case& c : cases) {
        BitImageCLASS bimg;  // green with a magenta hole, opaque at first
        ASSERT_TRUE(bimg.LoadColor(RgbColorCLASS(RgbColorCLASS::Rgb_Green), RectCLASS(0, 0, 60, 40)));
        ASSERT_TRUE(bimg.Color(kMagenta, RectCLASS(10, 10, 20, 20)));
        BitImageCLASS bimgOther;
        ASSERT_TRUE(bimgOther.LoadColor(RgbColorCLASS(RgbColorCLASS::Rgb_White), RectCLASS(0, 0, 30, 30)));
        ImageLayerCLASS il;
        // The second picture stays as it is throughout. It lies at 150..180 by 100..130, clear of
        // the other one in all cases: even moved to (70, 90), that one ends at 130.
        il.Insert(&bimgOther, PointCLASS(150, 100));
        il.Insert(&bimg, PointCLASS(10, 10));
        DrawSurfaceCLASS dsrfNow;
        ASSERT_TRUE(dsrfNow.Create(kDrawScreen, BppCLASS(GetParam()), RgbColorCLASS(RgbColorCLASS::Rgb_Blue)));
        ASSERT_TRUE(dsrfNow.InsertLayer(&il, ZOrderCLASS(1)));
        // This pass gives the layer the chance to note where its items lie. Without it the change
        // below would have nothing outdated to run into.
        ASSERT_TRUE(dsrfNow.Render());
        dsrfNow.Validate();
        c.change(il, bimg);
        // Stale yellow: whatever the pass neither fills nor paints keeps it.
        ASSERT_TRUE(dsrfNow.GetBitSurface().Color(RgbColorCLASS(RgbColorCLASS::Rgb_Yellow)));
        dsrfNow.Invalidate();
        ASSERT_TRUE(dsrfNow.Render()) << c.name;

        DrawSurfaceCLASS dsrfFilled;
        ASSERT_TRUE(dsrfFilled.Create(kDrawScreen, BppCLASS(GetParam())));
        ASSERT_TRUE(dsrfFilled.GetBitSurface().Color(RgbColorCLASS(RgbColorCLASS::Rgb_Blue)));
        // The same pictures at the same places in a layer made now.
        ImageLayerCLASS ilNew;
        ilNew.Insert(&bimgOther, PointCLASS(150, 100));
        // The reference takes the position from the changed layer: (70, 90) after the move, (10,
        // 10) while the picture just changed its look or size. Once it was taken out, only the
        // other picture is drawn.
        if (il.Contains(&bimg))
            ilNew.Insert(&bimg, il.GetPos(&bimg));
        ilNew.Draw(&dsrfFilled, ClipCLASS());
        int mismatches = 0;
        for (LONG y = 0; y < 160; ++y)
            for (LONG x = 0; x < 200; ++x)
                if (PixelAt(dsrfNow, x, y) != PixelAt(dsrfFilled, x, y))
                    ++mismatches;
        EXPECT_EQ(mismatches, 0) << c.name;
        (void)dsrfNow.DeleteLayer(&il);
    }
}

TEST_P(DrawSurfaceTest, DeletingLayersRedrawsTheirArea)
{
    CountingLayer l2 = Layer("2", RectCLASS(0, 0, 20, 20));
    CountingLayer l4 = Layer("4", RectCLASS(30, 0, 50, 20));
    CountingLayer l6 = Layer("6", RectCLASS(60, 0, 80, 20));
    ASSERT_TRUE(dsrf.InsertLayer(&l2, ZOrderCLASS(2)));
    ASSERT_TRUE(dsrf.InsertLayer(&l4, ZOrderCLASS(4)));
    ASSERT_TRUE(dsrf.InsertLayer(&l6, ZOrderCLASS(6)));
    // Inserting has made the surface dirty. Clearing that first means that the dirty area checked
    // below comes from the deletions alone.
    dsrf.Validate();
    // No layer lies between 7 and 9, so the call reports FALSE and must not mark anything for
    // redrawing.
    EXPECT_FALSE(dsrf.DeleteLayers(ZOrderCLASS(7), ZOrderCLASS(9)));
    EXPECT_FALSE(dsrf.IsDirty());
    // The bounds may come in either order: 5 to 3 still finds the layer at depth 4. The area it
    // occupied becomes dirty, so the next pass can paint over what it left.
    EXPECT_TRUE(dsrf.DeleteLayers(ZOrderCLASS(5), ZOrderCLASS(3)));
    EXPECT_FALSE(dsrf.IsLayerInserted(&l4));
    EXPECT_EQ(dsrf.GetDirtyRegion().GetBoundRect(), RectCLASS(30, 0, 50, 20));
    EXPECT_FALSE(dsrf.DeleteLayer(&l4));
    dsrf.DeleteAllLayers();
    EXPECT_FALSE(dsrf.IsLayerInserted(&l2));
    // The region still holds 30..50 from the deletion before. Adding 0..20 and 60..80 for the last
    // two layers stretches the bounds to 0..80.
    EXPECT_EQ(dsrf.GetDirtyRegion().GetBoundRect(), RectCLASS(0, 0, 80, 20));
}

TEST_P(DrawSurfaceTest, WindowCopyOfTheDirtyAreaOrEverythingWhenSizesDiffer)
{
    WindowCLASS&  wnd = *host.app.MainWindowPtr();
    CountingLayer l = Layer("l");
    ASSERT_TRUE(dsrf.InsertLayer(&l, ZOrderCLASS(1)));
    ASSERT_TRUE(dsrf.RenderAndDraw(wnd));
    EXPECT_FALSE(dsrf.IsDirty()) << "validated";
    WinDcCLASS dc(wnd, TRUE);
    EXPECT_EQ(dc.GetPixel(PointCLASS(300, 300)), RgbColorCLASS(RgbColorCLASS::Rgb_Red));

    // Paint the window white; a small dirty area copies only itself.
    BitSurfaceCLASS bsrfWhite;
    // Put on the window directly, without the drawing surface knowing. White on the window
    // afterwards marks the places that the next copy did not reach.
    ASSERT_TRUE(bsrfWhite.Create(kDrawScreen, PixBuf_GWorld, BppCLASS(GetParam())));
    ASSERT_TRUE(bsrfWhite.Color(RgbColorCLASS(RgbColorCLASS::Rgb_White)));
    ASSERT_TRUE(bsrfWhite.BlastTo(wnd, kDrawScreen, kDrawScreen, ClipCLASS(), TransparencyCLASS()));
    // Reported to the layer and not to the surface, which must collect it from the layer during
    // the pass.
    l.AddDirty(RectCLASS(10, 10, 20, 20));
    ASSERT_TRUE(dsrf.RenderAndDraw(wnd));
    EXPECT_EQ(dc.GetPixel(PointCLASS(15, 15)), RgbColorCLASS(RgbColorCLASS::Rgb_Red));
    EXPECT_EQ(dc.GetPixel(PointCLASS(300, 300)), RgbColorCLASS(RgbColorCLASS::Rgb_White));

    // Source and destination of different sizes: the whole rectangle.
    l.AddDirty(RectCLASS(10, 10, 20, 20));
    ASSERT_TRUE(dsrf.RenderAndDraw(wnd, RectCLASS(0, 0, 320, 240), RectCLASS(0, 0, 320, 240)));
    EXPECT_EQ(dc.GetPixel(PointCLASS(300, 200)), RgbColorCLASS(RgbColorCLASS::Rgb_White));
    l.AddDirty(RectCLASS(10, 10, 20, 20));
    // With 320 by 240 against 640 by 480 the copy has to scale. The dirty square would reach no
    // farther than 40 even when doubled, so red at (300, 200) proves that the whole rectangle was
    // copied.
    ASSERT_TRUE(dsrf.RenderAndDraw(wnd, RectCLASS(0, 0, 320, 240), RectCLASS(0, 0, 640, 480)));
    EXPECT_EQ(dc.GetPixel(PointCLASS(300, 200)), RgbColorCLASS(RgbColorCLASS::Rgb_Red));

    // A part put on the window alone: what was composed outside it stays
    // dirty and reaches the window with the next pass.
    ASSERT_TRUE(bsrfWhite.BlastTo(wnd, kDrawScreen, kDrawScreen, ClipCLASS(), TransparencyCLASS()));
    l.AddDirty(RectCLASS(10, 10, 20, 20));
    // The second square lies outside the 320 by 240 part that is copied next. The pass composes
    // both, but only the first reaches the window.
    l.AddDirty(RectCLASS(400, 300, 420, 320));
    ASSERT_TRUE(dsrf.RenderAndDraw(wnd, RectCLASS(0, 0, 320, 240), RectCLASS(0, 0, 320, 240)));
    EXPECT_EQ(dc.GetPixel(PointCLASS(15, 15)), RgbColorCLASS(RgbColorCLASS::Rgb_Red));
    EXPECT_EQ(dc.GetPixel(PointCLASS(410, 310)), RgbColorCLASS(RgbColorCLASS::Rgb_White));
    EXPECT_EQ(dsrf.GetDirtyRegion().GetBoundRect(), RectCLASS(400, 300, 420, 320));
    // No new dirty area is added: what was left over from the partial copy is enough to bring the
    // second square to the window.
    ASSERT_TRUE(dsrf.RenderAndDraw(wnd));
    EXPECT_EQ(dc.GetPixel(PointCLASS(410, 310)), RgbColorCLASS(RgbColorCLASS::Rgb_Red));
    EXPECT_FALSE(dsrf.IsDirty());

    WindowCLASS wndNone;
    // The surface is made dirty first, so the FALSE comes from the window that was never created
    // and not from a lack of anything to draw.
    l.AddDirty(RectCLASS(10, 10, 20, 20));
    EXPECT_FALSE(dsrf.RenderAndDraw(wndNone));
}

// The whole surface onto the same place of a window of its size and
// format: the pass composes on the window's own pixels, which then hold the
// composition. Whatever next needs the off-screen surface takes the
// composition back first; a window that went away leaves it all dirty.
TEST(DrawSurfaceOnWindow, AWholeIdentityCopyComposesOnTheWindowAndIsTakenBack)
{
    displaytest::DisplayHost host;
    ASSERT_TRUE(host.Ok());
    WindowCLASS      wnd;
    WinCreationCLASS creation;
    creation.SetRect(kDrawScreen);
    ASSERT_TRUE(wnd.Register(StrCLASS("Stage")) && wnd.Create(creation));
    // A window's client area can be smaller than the rectangle it was created with. Making the
    // surface from the client rectangle gives both the same size, which composing on the window
    // depends on; the screen depth below takes care of the format.
    const RectCLASS  rcClient = wnd.GetClientRect();
    DrawSurfaceCLASS dsrf;
    ASSERT_TRUE(dsrf.Create(rcClient, BppCLASS(BppCLASS::Bits_UseScreenDepth), RgbColorCLASS(RgbColorCLASS::Rgb_Blue)));
    std::vector<std::string> log;
    CountingLayer            l("l", log, RectCLASS(0, 0, 100, 100), RgbColorCLASS(RgbColorCLASS::Rgb_Red));
    ASSERT_TRUE(dsrf.InsertLayer(&l, ZOrderCLASS(1)));
    ASSERT_TRUE(dsrf.RenderAndDraw(wnd, rcClient, rcClient));
    EXPECT_FALSE(dsrf.IsDirty()) << "validated";
    WinDcCLASS dc(wnd, TRUE);
    EXPECT_EQ(dc.GetPixel(PointCLASS(15, 15)), RgbColorCLASS(RgbColorCLASS::Rgb_Red));
    EXPECT_EQ(dc.GetPixel(PointCLASS(300, 300)), RgbColorCLASS(RgbColorCLASS::Rgb_Blue));

    // Something else draws on the window; the next pass composes only its
    // dirty area there, as a copy of that area would.
    BitSurfaceCLASS bsrfWhite;
    ASSERT_TRUE(bsrfWhite.Create(rcClient, PixBuf_GWorld, BppCLASS(BppCLASS::Bits_UseScreenDepth)));
    ASSERT_TRUE(bsrfWhite.Color(RgbColorCLASS(RgbColorCLASS::Rgb_White)));
    ASSERT_TRUE(bsrfWhite.BlastTo(wnd, rcClient, rcClient, ClipCLASS(), TransparencyCLASS()));
    l.AddDirty(RectCLASS(10, 10, 20, 20));
    ASSERT_TRUE(dsrf.RenderAndDraw(wnd, rcClient, rcClient));
    EXPECT_EQ(dc.GetPixel(PointCLASS(15, 15)), RgbColorCLASS(RgbColorCLASS::Rgb_Red));
    EXPECT_EQ(dc.GetPixel(PointCLASS(300, 300)), RgbColorCLASS(RgbColorCLASS::Rgb_White));

    // The off-screen surface asked for: it holds what the window holds.
    EXPECT_EQ(PixelAt(dsrf, 15, 15), RgbColorCLASS(RgbColorCLASS::Rgb_Red));
    EXPECT_EQ(PixelAt(dsrf, 300, 300), RgbColorCLASS(RgbColorCLASS::Rgb_White));

    // Composed on the window again, which then goes: nothing to take back,
    // so everything is to be composed again.
    dsrf.Invalidate();
    ASSERT_TRUE(dsrf.RenderAndDraw(wnd, rcClient, rcClient));
    EXPECT_FALSE(dsrf.IsDirty());
    // At this point the composition exists on the window alone, so destroying the window loses it.
    // The loss is noticed when the off-screen surface is asked for, which is why that call stands
    // before the check of the dirty area.
    wnd.Destroy();
    (void)dsrf.GetBitSurface();
    EXPECT_EQ(dsrf.GetDirtyRegion().GetBoundRect(), rcClient);
}

// Runs each TEST_P above at both depths, with names ending in Bpp16 and Bpp32. Test names have to
// be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Depths, DrawSurfaceTest, ::testing::Values(16UL, 32UL),
                         [](const auto& info) { return "Bpp" + std::to_string(info.param); });

}  // namespace

namespace {

TEST(DrawSurfaceMedia, NeverCreatedAndNestedInAnotherSurface)
{
    displaytest::DisplayHost host;
    DrawSurfaceCLASS         dsrfInner;
    EXPECT_FALSE(dsrfInner.IsLoaded());
    EXPECT_EQ(dsrfInner.GetKBytes(), 0U);
    EXPECT_FALSE(dsrfInner.Load(FileSpecCLASS()));
    EXPECT_FALSE(dsrfInner.SupportsLoad());

    std::vector<std::string> log;
    CountingLayer            l("inner", log, RectCLASS(0, 0, 40, 30), RgbColorCLASS(RgbColorCLASS::Rgb_Green));
    ASSERT_TRUE(dsrfInner.Create(RectCLASS(0, 0, 40, 30), BppCLASS(BppCLASS::Bits_32)));
    ASSERT_TRUE(dsrfInner.InsertLayer(&l, ZOrderCLASS(1)));
    ASSERT_TRUE(dsrfInner.Render());
    // Render does not validate. The inner surface must still be dirty here, or the check after the
    // outer pass would prove nothing.
    EXPECT_TRUE(dsrfInner.IsDirty());

    // Shown in a layer of another surface: drawing copies and validates it.
    DrawSurfaceCLASS dsrfOuter;
    ASSERT_TRUE(dsrfOuter.Create(RectCLASS(0, 0, 100, 100), BppCLASS(BppCLASS::Bits_32)));
    ImageLayerCLASS il;
    // A surface can be shown like any picture. At (50, 50) its 40 by 30 pixels fill 50..90 by
    // 50..80, so (60, 60) of the outer surface shows (10, 10) of the inner one.
    il.Insert(&dsrfInner, PointCLASS(50, 50));
    ASSERT_TRUE(dsrfOuter.InsertLayer(&il, ZOrderCLASS(1)));
    ASSERT_TRUE(dsrfOuter.Render());
    EXPECT_FALSE(dsrfInner.IsDirty());
    EXPECT_EQ(PixelAt(dsrfOuter, 60, 60), RgbColorCLASS(RgbColorCLASS::Rgb_Green));
    EXPECT_EQ(PixelAt(dsrfOuter, 10, 10), RgbColorCLASS(RgbColorCLASS::Rgb_Black)) << "the background";

    BitImageCLASS bimg;
    // The two calls differ just in the second argument: 5 is refused, 0 yields the image.
    EXPECT_FALSE(dsrfInner.GetImage(bimg, MediaTimeCLASS(1000, 5)));
    ASSERT_TRUE(dsrfInner.GetImage(bimg, MediaTimeCLASS(1000, 0)));
    EXPECT_TRUE(bimg.GetBitSurface() == dsrfInner.GetBitSurface());

    // Clearing drops the pixels and also takes out the layers. The layer object itself belongs to
    // the test and is not affected.
    dsrfInner.Clear();
    EXPECT_FALSE(dsrfInner.IsLoaded());
    EXPECT_FALSE(dsrfInner.IsLayerInserted(&l));
    EXPECT_TRUE(dsrfInner.IsFillBackground());
}

}  // namespace

namespace {

// The overlay's pixels equal a text image of the expected text drawn the
// same way (red on its opaque background) into a blank surface.
void ExpectOverlay(DrawSurfaceCLASS& dsrf, const char* pszText)
{
    TextImageCLASS tim;
    tim.SetTextColor(RgbColorCLASS(RgbColorCLASS::Rgb_Red));
    tim.SetBkMode(TextImageCLASS::BkMode_Opaque);
    tim.SetText(StrCLASS(pszText));
    const RectCLASS rc = tim.GetRect();
    // An empty rectangle would let the loops below run zero times and the comparison pass without
    // looking at a pixel. A failed ASSERT leaves this helper only; the calling test goes on.
    ASSERT_FALSE(rc.IsEmpty());
    BitSurfaceCLASS bsrf;
    // Same size and depth as the surface under test, so the text colours are stored alike and can
    // be compared exactly.
    ASSERT_TRUE(bsrf.Create(dsrf.GetRect(), PixBuf_GWorld, dsrf.GetBpp()));
    ASSERT_TRUE(tim.Draw(bsrf, rc, rc, ClipCLASS()));
    int mismatches = 0;
    for (LONG y = rc.Top(); y < rc.Bottom(); ++y)
        for (LONG x = rc.Left(); x < rc.Right(); ++x)
            if (BitSurfaceLockCLASS(bsrf).GetPixel(PointCLASS(x, y)) != PixelAt(dsrf, x, y))
                ++mismatches;
    EXPECT_EQ(mismatches, 0) << pszText;
}

TEST(DrawSurfaceFrameRate, ShowsTheAverageOfTheLastTwentyIntervals)
{
    displaytest::DisplayHost host;
    std::vector<std::string> log;
    CountingLayer            l("l", log, RectCLASS(0, 0, 200, 200), RgbColorCLASS(RgbColorCLASS::Rgb_Blue));
    // Switched on at 1 s the seeds soon count for little; at 300 s they keep
    // the rate below 0.1 until all twenty are replaced. The text grows from
    // three characters to four and is shown whole.
    const struct {
        ULONG       start;
        const char* before;  // after nineteen passes
    } kCases[] = {{1000, nullptr}, {300000, "0.0"}};
    for (const auto& c : kCases) {
        // Set before the surface is constructed, because the constructor already switches the
        // overlay on. The test moves this clock by hand, so real time does not enter into the
        // rate.
        host.scoped.Clock().SetMs(c.start);
        DrawSurfaceCLASS dsrf(TRUE);
        EXPECT_TRUE(dsrf.IsShowingFrameRate());
        ASSERT_TRUE(dsrf.Create(RectCLASS(0, 0, 320, 240), BppCLASS(BppCLASS::Bits_32)));
        ASSERT_TRUE(dsrf.InsertLayer(&l, ZOrderCLASS(1)));
        for (int i = 0; i < 20; ++i) {
            // At this point nineteen passes have run and one seed is still among the twenty
            // intervals. A null text skips the check for the early start.
            if (i == 19 && c.before)
                ExpectOverlay(dsrf, c.before);
            host.scoped.Clock().Advance(50);
            ASSERT_TRUE(dsrf.Render()) << "every pass draws while the overlay is on";
            dsrf.Validate();
        }
        // Twenty intervals of 50 ms add up to 1000 ms, an average of 50 ms, which makes 20.0
        // passes a second.
        ExpectOverlay(dsrf, "20.0");
    }
}

TEST(DrawSurfaceFrameRate, TheTextIsPutOnScreenEvenWhenNothingChanged)
{
    displaytest::DisplayHost host;
    std::vector<std::string> log;
    CountingLayer            l("l", log, RectCLASS(0, 0, 200, 200), RgbColorCLASS(RgbColorCLASS::Rgb_Blue));
    DrawSurfaceCLASS         dsrf;
    ASSERT_TRUE(dsrf.Create(RectCLASS(0, 0, 320, 240), BppCLASS(BppCLASS::Bits_32)));
    ASSERT_TRUE(dsrf.InsertLayer(&l, ZOrderCLASS(1)));
    ASSERT_TRUE(dsrf.Render());
    dsrf.Validate();
    // The baseline: a clean surface without the overlay makes no pass. The same state with the
    // overlay on must then give TRUE.
    EXPECT_FALSE(dsrf.Render());

    dsrf.ShowFrameRate(TRUE);
    ASSERT_TRUE(dsrf.Render());
    // The layer is clean, so the bounds are those of the text alone, which starts in the upper
    // left corner.
    const RectCLASS rcText = dsrf.GetDirtyRegion().GetBoundRect();
    EXPECT_FALSE(rcText.IsEmpty());
    EXPECT_EQ(rcText.GetUpperLeft(), PointCLASS(0, 0));
    ASSERT_TRUE(dsrf.RenderAndDraw(*host.app.MainWindowPtr()));
    // Right is exclusive, so this is the last column of the text. Finding it on the window shows
    // that the copy took in the full width.
    EXPECT_EQ(WinDcCLASS(*host.app.MainWindowPtr(), TRUE).GetPixel(PointCLASS(rcText.Right() - 1, 0)),
              PixelAt(dsrf, rcText.Right() - 1, 0));

    // Switched off, the next pass paints over the text.
    dsrf.ShowFrameRate(FALSE);
    EXPECT_FALSE(dsrf.IsShowingFrameRate());
    // Emptied so that the log shows a single draw of the layer. Its blue rectangle takes in the
    // corner where the text stood, so (1, 1) tells whether the text is gone.
    log.clear();
    ASSERT_TRUE(dsrf.Render());
    EXPECT_EQ(log, std::vector<std::string>{"l"});
    EXPECT_EQ(PixelAt(dsrf, 1, 1), RgbColorCLASS(RgbColorCLASS::Rgb_Blue));
}

}  // namespace
