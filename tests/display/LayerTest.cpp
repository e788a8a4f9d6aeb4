/*
 * Checks z-order values, the lists that hold layer items and entries, and image layers, using
 * images whose rectangles, colors and dirt can be worked out by hand. The z-order tests run from
 * tables of plain values, while the layer tests share a fixture that supplies a display host and
 * two loaded, validated images. A layer receives pointers to media and effects owned by the test,
 * then is asked for its state, cover, dirty region or drawn pixels. Tests that measure dirt call
 * Validate first, so the region they read comes from the step under test.
 */
#include <gtest/gtest.h>

#include <vector>

#include "lib/containers/tLinkedList.h"
#include "lib/display/BitImageCLASS.h"
#include "lib/display/BitImageViewPortCLASS.h"
#include "lib/display/BitSurfaceLockCLASS.h"
#include "lib/display/DrawSurfaceCLASS.h"
#include "lib/display/FxCLASS.h"
#include "lib/display/ImageLayerCLASS.h"
#include "lib/display/LayerEntryCLASS.h"
#include "lib/display/ZOrderCLASS.h"
#include "lib/core/MilliSecCLASS.h"
#include "tests/display/DisplayHost.h"

namespace {

// The back-most value. The front is 0, so larger numbers lie further back, and the wrapping cases
// expect a sum past this value to continue from 0.
constexpr ULONG kBack = 0xFFFFFFFFUL;

using ZOperation = ULONG (*)(ZOrderCLASS& z, const ZOrderCLASS& other);

// One z-order operation applied to a value, with the value it leaves.
struct ZCase {
    const char* name;
    ULONG       value;
    ULONG       other;
    // Takes z by non-const reference so that a case can change it in place. It returns either the
    // value of the operation's result or, for cases that check the side effect, the value left in
    // z.
    ZOperation  apply;
    ULONG       expected;
};

// Addition wraps, so 0xFFFFFFFF + 2 gives 1, but decrements and -= stop at 0, so 3 -= 5 gives 0.
// Binary minus is a distance: 5 - 9 and 9 - 5 both give 4. Placing a value in front of 5 gives 4
// and behind 4 gives 5; at either end of the range the value stays on the end. Lambdas with a
// comma discard the operation's own result and read z afterwards.
const ZCase kZCases[] = {
    {"plus", 5, 9, [](ZOrderCLASS& z, const ZOrderCLASS& o) { return (z + o).GetValue(); }, 14},
    {"plus wraps", kBack, 2, [](ZOrderCLASS& z, const ZOrderCLASS& o) { return (z + o).GetValue(); }, 1},
    {"plus-assign wraps", kBack, 1, [](ZOrderCLASS& z, const ZOrderCLASS& o) { return (z += o).GetValue(); }, 0},
    {"difference", 5, 9, [](ZOrderCLASS& z, const ZOrderCLASS& o) { return (z - o).GetValue(); }, 4},
    {"difference reversed", 9, 5, [](ZOrderCLASS& z, const ZOrderCLASS& o) { return (z - o).GetValue(); }, 4},
    {"minus-assign stops at 0", 3, 5, [](ZOrderCLASS& z, const ZOrderCLASS& o) { return (z -= o).GetValue(); }, 0},
    {"minus-assign", 5, 3, [](ZOrderCLASS& z, const ZOrderCLASS& o) { return (z -= o).GetValue(); }, 2},
    {"prefix ++ wraps", kBack, 0, [](ZOrderCLASS& z, const ZOrderCLASS&) { return (++z).GetValue(); }, 0},
    {"postfix ++ answers old", kBack, 0, [](ZOrderCLASS& z, const ZOrderCLASS&) { return (z++).GetValue(); }, kBack},
    {"postfix ++ wraps", kBack, 0, [](ZOrderCLASS& z, const ZOrderCLASS&) { return z++, z.GetValue(); }, 0},
    {"prefix -- stays at 0", 0, 0, [](ZOrderCLASS& z, const ZOrderCLASS&) { return (--z).GetValue(); }, 0},
    {"postfix -- at 0", 0, 0, [](ZOrderCLASS& z, const ZOrderCLASS&) { return (z--).GetValue(); }, 0},
    {"postfix -- steps", 7, 0, [](ZOrderCLASS& z, const ZOrderCLASS&) { return z--, z.GetValue(); }, 6},
    {"in front of 0", 9, 0, [](ZOrderCLASS& z, const ZOrderCLASS& o) { return z.SetInFrontOf(o), z.GetValue(); }, 0},
    {"in front of 5", 9, 5, [](ZOrderCLASS& z, const ZOrderCLASS& o) { return z.SetInFrontOf(o), z.GetValue(); }, 4},
    {"behind back-most", 0, kBack, [](ZOrderCLASS& z, const ZOrderCLASS& o) { return z.SetBehind(o), z.GetValue(); },
     kBack},
    {"behind 4", 0, 4, [](ZOrderCLASS& z, const ZOrderCLASS& o) { return z.SetBehind(o), z.GetValue(); }, 5},
    {"front-most", 9, 0, [](ZOrderCLASS& z, const ZOrderCLASS&) { return z.SetFrontMost(), z.GetValue(); }, 0},
    {"back-most", 9, 0, [](ZOrderCLASS& z, const ZOrderCLASS&) { return z.SetBackMost(), z.GetValue(); }, kBack},
};

TEST(ZOrder, ArithmeticSaturatesOrWrapsAsEachOperationSays)
{
    for (const ZCase& c : kZCases) {
        // A fresh value for each row, since many of the operations change it in place.
        ZOrderCLASS z(c.value);
        EXPECT_EQ(c.apply(z, ZOrderCLASS(c.other)), c.expected) << c.name;
    }
}

TEST(ZOrder, ComparisonsAndRange)
{
    const ZOrderCLASS z4(4);
    // Both comparisons are strict: an equal value is neither behind nor in front.
    EXPECT_FALSE(z4.IsBehind(z4));
    EXPECT_FALSE(z4.IsInFrontOf(z4));
    EXPECT_TRUE(z4 <= z4 && z4 >= z4);
    EXPECT_TRUE(z4.IsInFrontOf(ZOrderCLASS(5)));
    EXPECT_TRUE(z4.IsBehind(ZOrderCLASS(3)));
    // value, low, high, inside
    const struct {
        // The bounds a and b may come in either order and both count as inside: 3 lies in 7..3,
        // and 7 does too.
        ULONG value, a, b;
        bool  inside;
    } kRange[] = {{3, 7, 3, true}, {5, 3, 7, true}, {7, 7, 3, true}, {2, 3, 7, false}, {8, 7, 3, false}, {4, 4, 4, true}, {5, 4, 4, false}};
    for (const auto& r : kRange)
        EXPECT_EQ(ZOrderCLASS(r.value).IsInRange(ZOrderCLASS(r.a), ZOrderCLASS(r.b)), r.inside)
            << r.value << " in " << r.a << ".." << r.b;
}

TEST(LayerContainers, ItemsCompareByMediaAndPositionAndOrderByX)
{
    // Declared first so that it is destroyed last, after the images and lists below.
    displaytest::DisplayHost    host;
    BitImageCLASS               bimgA;
    BitImageCLASS               bimgB;
    FxCLASS                     fx(RectCLASS(0, 0, 1, 1));
    tLinkedList<LayerItemCLASS> ls;
    ls.InsertLast(LayerItemCLASS(&bimgA, PointCLASS(30, 0)));
    ls.InsertLast(LayerItemCLASS(&bimgB, PointCLASS(10, 5), &fx));
    ls.InsertLast(LayerItemCLASS(&bimgA, PointCLASS(20, 9)));
    // The effect takes no part in equality.
    EXPECT_TRUE(ls.Find(LayerItemCLASS(&bimgB, PointCLASS(10, 5))));
    // One pixel of difference in Y is enough to make two items unequal, even with the same media.
    EXPECT_FALSE(ls.Find(LayerItemCLASS(&bimgB, PointCLASS(10, 6))));
    // The items went in with X at 30, 10 and 20, so ascending order puts 10 at index 0 and 30 at
    // index 2.
    ls.Sort();
    ASSERT_EQ(ls.GetCount(), 3U);
    EXPECT_EQ(ls.PeekAt(0).GetX(), 10);
    EXPECT_EQ(ls.PeekAt(2).GetX(), 30);
    EXPECT_EQ(ls.PeekAt(0).GetFx(), &fx) << "copies keep the effect";

    tLinkedList<LayerEntryCLASS> lsEntries;
    ImageLayerCLASS              il1;
    ImageLayerCLASS              il2;
    lsEntries.InsertLast(LayerEntryCLASS(&il1, ZOrderCLASS(1)));
    lsEntries.InsertLast(LayerEntryCLASS(&il2, ZOrderCLASS(9)));
    EXPECT_TRUE(lsEntries.Find(LayerEntryCLASS(&il2, ZOrderCLASS(9))));
    // Entries compare by z-order as well as by layer: il2 is in the list, but at 9 and not at 1.
    EXPECT_FALSE(lsEntries.Find(LayerEntryCLASS(&il2, ZOrderCLASS(1))));
    lsEntries.Sort();
    EXPECT_EQ(lsEntries.PeekAt(0).GetLayer(), &il1) << "ascending puts the front-most first";

    // A list of layer pointers holds the words only and never the layers.
    tLinkedList<ImageLayerCLASS*> lsLayers;
    lsLayers.InsertLast(&il2);
    lsLayers.InsertLast(&il1);
    EXPECT_EQ(lsLayers.GetPos(&il1), lsLayers.GetLastPos());
    while (!lsLayers.IsEmpty())
        lsLayers.DeleteLast();
    // Uses the layer after its pointer has left the list; had the list deleted what it pointed to,
    // this call would touch a destroyed object.
    il1.Insert(&bimgA, PointCLASS());
    EXPECT_EQ(il1.GetCount(), 1U) << "the layer lives on";
}

class ImageLayerTest : public ::testing::Test {
protected:
    // Runs before each test of the fixture. A failed ASSERT here is fatal, so gtest skips the test
    // body and no test works with images that did not load.
    void SetUp() override
    {
        ASSERT_TRUE(host.Ok());
        ASSERT_TRUE(bimgFull.LoadColor(RgbColorCLASS(RgbColorCLASS::Rgb_Red), RectCLASS(0, 0, 640, 480)));
        ASSERT_TRUE(bimgSmall.LoadColor(RgbColorCLASS(RgbColorCLASS::Rgb_Blue), RectCLASS(0, 0, 20, 10)));
        // Clears dirt left by loading, which would otherwise show up in the first dirty region a
        // test reads.
        bimgFull.Validate();
        bimgSmall.Validate();
    }

    // Reduces the layer's dirt to one bounding rectangle, empty when nothing is dirty. Separate
    // dirty areas merge into one box here, so a test that cares about the exact shape must compare
    // the region itself.
    static RectCLASS DirtyBounds(LayerCLASS& layer)
    {
        ClipCLASS clip;
        layer.GetDirtyClip(clip);
        return clip.GetRegion().GetBoundRect();
    }

    displaytest::DisplayHost host;
    BitImageCLASS            bimgFull;
    BitImageCLASS            bimgSmall;
};

// The first row meets each condition for opaqueness, and every later row breaks a single one:
// position, effect, transparency or size.
TEST_F(ImageLayerTest, OpaqueOnlyForAPlainFullScreenItemAtTheOrigin)
{
    FxCLASS       fx(RectCLASS(0, 0, 10, 10));
    // A copy of the full-size image, so the key color is the one difference from the opaque case.
    BitImageCLASS bimgKeyed(bimgFull);
    ASSERT_TRUE(bimgKeyed.SetTransparency(TransparencyCLASS(RgbColorCLASS(RgbColorCLASS::Rgb_Blue))));
    const struct {
        const char*    name;
        BitImageCLASS* pImage;
        PointCLASS     pt;
        FxCLASS*       pFx;
        bool           opaque;
    } kCases[] = {
        {"full at origin", &bimgFull, PointCLASS(0, 0), nullptr, true},
        {"moved by one", &bimgFull, PointCLASS(1, 0), nullptr, false},
        {"with an effect", &bimgFull, PointCLASS(0, 0), &fx, false},
        {"with a transparency", &bimgKeyed, PointCLASS(0, 0), nullptr, false},
        {"too small", &bimgSmall, PointCLASS(0, 0), nullptr, false},
    };
    for (const auto& c : kCases) {
        ImageLayerCLASS il;
        il.Insert(c.pImage, c.pt, c.pFx);
        EXPECT_EQ(il.IsOpaque(), c.opaque) << c.name;
    }
}

// A cover is a promise that the layer will paint each pixel of a rectangle, so anything that may
// leave a pixel showing through must give none. Differing 16 and 32 bit depths still qualify; an
// indexed image or destination does not.
TEST_F(ImageLayerTest, CoverOnlyForItemsCertainToPaintEveryPixel)
{
    const RectCLASS rcDest(0, 0, 64, 64);
    BitSurfaceCLASS bsrf32;
    BitSurfaceCLASS bsrf16;
    BitSurfaceCLASS bsrf8;
    ASSERT_TRUE(bsrf32.Create(rcDest, PixBuf_GWorld, BppCLASS(BppCLASS::Bits_32)));
    ASSERT_TRUE(bsrf16.Create(rcDest, PixBuf_GWorld, BppCLASS(BppCLASS::Bits_16)));
    ASSERT_TRUE(bsrf8.Create(rcDest, PixBuf_GWorld, BppCLASS(BppCLASS::Bits_8)));
    const RectCLASS rcSmall(0, 0, 20, 10);
    BitImageCLASS   bimg16;
    BitImageCLASS   bimg8;
    ASSERT_TRUE(bimg16.LoadColor(RgbColorCLASS(RgbColorCLASS::Rgb_Green), rcSmall, BppCLASS(BppCLASS::Bits_16)));
    ASSERT_TRUE(bimg8.LoadColor(RgbColorCLASS(RgbColorCLASS::Rgb_Green), rcSmall, BppCLASS(BppCLASS::Bits_8)));
    BitImageCLASS bimgKeyed(bimgSmall);
    ASSERT_TRUE(bimgKeyed.SetTransparency(TransparencyCLASS(RgbColorCLASS(RgbColorCLASS::Rgb_Green))));
    BitImageCLASS     bimgLevel(bimgSmall);
    TransparencyCLASS tpHalf;
    tpHalf.LoadLevel(128);
    ASSERT_TRUE(bimgLevel.SetTransparency(tpHalf));
    BitImageCLASS         bimgEmpty;
    BitImageViewPortCLASS bvp;  // a window reaching past its surface's corner
    ASSERT_TRUE(bvp.Load(bimgFull.GetBitSurface()));
    // The window is 20 by 20, but the surface ends at 640 by 480, leaving 10 by 10 visible. Placed
    // at (5, 7), that part covers (5, 7, 15, 17).
    ASSERT_TRUE(bvp.SetRect(RectCLASS(630, 470, 650, 490)));
    FxCLASS fx(RectCLASS(0, 0, 10, 10));
    const struct {
        const char*      name;
        MediaCLASS*      pMedia;
        FxCLASS*         pFx;
        BitSurfaceCLASS* pDest;
        // Also decides the expected return value: an empty rectangle means GetCover must answer
        // FALSE and add nothing.
        RectCLASS        rcCover;  // empty: no cover
    } kCases[] = {
        {"plain", &bimgSmall, nullptr, &bsrf32, RectCLASS(5, 7, 25, 17)},
        {"16 into 32 bits", &bimg16, nullptr, &bsrf32, RectCLASS(5, 7, 25, 17)},
        {"32 into 16 bits", &bimgSmall, nullptr, &bsrf16, RectCLASS(5, 7, 25, 17)},
        {"view port, its visible part", &bvp, nullptr, &bsrf32, RectCLASS(5, 7, 15, 17)},
        {"keyed", &bimgKeyed, nullptr, &bsrf32, RectCLASS()},
        {"blended at a level", &bimgLevel, nullptr, &bsrf32, RectCLASS()},
        {"through an effect", &bimgSmall, &fx, &bsrf32, RectCLASS()},
        {"an indexed image", &bimg8, nullptr, &bsrf32, RectCLASS()},
        {"into an indexed world", &bimgSmall, nullptr, &bsrf8, RectCLASS()},
        {"not loaded", &bimgEmpty, nullptr, &bsrf32, RectCLASS()},
    };
    for (const auto& c : kCases) {
        ImageLayerCLASS il;
        // The common position gives the expected rectangles: a 20 by 10 image at (5, 7) ends at 5
        // + 20 = 25 and 7 + 10 = 17.
        il.Insert(c.pMedia, PointCLASS(5, 7), c.pFx);
        std::vector<RectCLASS> arrRects;
        const bool             bAny = il.GetCover(*c.pDest, arrRects) != FALSE;
        EXPECT_EQ(bAny, !c.rcCover.IsEmpty()) << c.name;
        EXPECT_EQ(arrRects, c.rcCover.IsEmpty() ? std::vector<RectCLASS>() : std::vector<RectCLASS>{c.rcCover})
            << c.name;
        // Asked for an area, the layer answers for the items meeting it.
        std::vector<RectCLASS> arrMeeting;
        // This area overlaps the item by the single pixel (5, 7), since right and bottom edges are
        // exclusive. The item's cover must still come back whole, not cut down to the area.
        EXPECT_EQ(il.GetCover(*c.pDest, RectCLASS(0, 0, 6, 8), arrMeeting) != FALSE, bAny) << c.name;
        EXPECT_EQ(arrMeeting, arrRects) << c.name << ": an area that meets the item";
        std::vector<RectCLASS> arrMissing;
        EXPECT_FALSE(il.GetCover(*c.pDest, RectCLASS(100, 100, 110, 110), arrMissing)) << c.name;
        EXPECT_TRUE(arrMissing.empty()) << c.name << ": an area that misses the item";
    }
}

TEST_F(ImageLayerTest, DeletingTheCoveringItemClearsOpaqueEvenWithAnotherLeft)
{
    ImageLayerCLASS il;
    BitImageCLASS   bimgOther(bimgFull);
    il.Insert(&bimgFull, PointCLASS());
    il.Insert(&bimgOther, PointCLASS());
    ASSERT_TRUE(il.IsOpaque());
    EXPECT_TRUE(il.Delete(&bimgFull));
    // The remaining copy is also full-size at the origin, yet the layer answers not opaque after
    // the delete. A caller therefore can't take FALSE as proof that no item fills the screen.
    EXPECT_FALSE(il.IsOpaque());
    EXPECT_FALSE(il.Delete(&bimgFull)) << "no longer shown";
    EXPECT_FALSE(il.Delete(nullptr));
    EXPECT_EQ(il.GetCount(), 1U);
}

TEST_F(ImageLayerTest, LaterInsertIsDrawnFirstAndUniqueLookups)
{
    ImageLayerCLASS il;
    BitImageCLASS   bimgOther(bimgSmall);
    il.Insert(&bimgSmall, PointCLASS(5, 5));
    il.Insert(&bimgOther, PointCLASS(8, 8));
    // A null image is ignored, so the count stays at 2.
    il.Insert(nullptr, PointCLASS());
    EXPECT_EQ(il.GetCount(), 2U);

    Boolean bUnique = FALSE;
    EXPECT_EQ(il.GetRect(&bimgSmall, &bUnique), RectCLASS(5, 5, 25, 15));
    EXPECT_TRUE(bUnique);
    // With the same image shown twice, a lookup by image alone is ambiguous: it yields an empty
    // rectangle and sets the flag to FALSE. Images shown once still resolve.
    il.Insert(&bimgSmall, PointCLASS(40, 40));
    EXPECT_TRUE(il.GetRect(&bimgSmall, &bUnique).IsEmpty());
    EXPECT_FALSE(bUnique);
    EXPECT_EQ(il.GetPos(&bimgOther, &bUnique), PointCLASS(8, 8));
    EXPECT_TRUE(il.Contains(&bimgOther));

    // Drawn over a white surface: the first-inserted (blue) image lies on top.
    DrawSurfaceCLASS dsrf;
    ASSERT_TRUE(dsrf.Create(RectCLASS(0, 0, 64, 64), BppCLASS(BppCLASS::Bits_32)));
    // White differs from both image colors, so a pixel that was never drawn can't pass for either
    // of them.
    ASSERT_TRUE(dsrf.GetBitSurface().Color(RgbColorCLASS(RgbColorCLASS::Rgb_White)));
    ASSERT_TRUE(bimgOther.SetTransparency(TransparencyCLASS()));
    BitImageCLASS bimgGreen;
    ASSERT_TRUE(bimgGreen.LoadColor(RgbColorCLASS(RgbColorCLASS::Rgb_Green), RectCLASS(0, 0, 20, 10)));
    ImageLayerCLASS ilOrder;
    ilOrder.Insert(&bimgSmall, PointCLASS(0, 0));
    // Blue spans X 0 to 20 and green 10 to 30, so they overlap from 10 to 20. At X 15 the winner
    // shows the drawing order; at X 25 there is green alone.
    ilOrder.Insert(&bimgGreen, PointCLASS(10, 0));
    ilOrder.Draw(&dsrf, ClipCLASS());
    EXPECT_EQ(BitSurfaceLockCLASS(dsrf.GetBitSurface()).GetPixel(PointCLASS(15, 5)),
              RgbColorCLASS(RgbColorCLASS::Rgb_Blue));
    EXPECT_EQ(BitSurfaceLockCLASS(dsrf.GetBitSurface()).GetPixel(PointCLASS(25, 5)),
              RgbColorCLASS(RgbColorCLASS::Rgb_Green));
}

TEST_F(ImageLayerTest, MovingDirtiesOldAndNewRectangles)
{
    ImageLayerCLASS il;
    il.Insert(&bimgSmall, PointCLASS(0, 0));
    il.Validate();
    // A move to the current position reports FALSE and must add no dirt, so nothing is redrawn for
    // it.
    EXPECT_FALSE(il.SetPos(&bimgSmall, PointCLASS(0, 0))) << "same place";
    EXPECT_TRUE(DirtyBounds(il).IsEmpty());
    EXPECT_TRUE(il.SetPos(&bimgSmall, PointCLASS(100, 50)));
    ClipCLASS clip;
    EXPECT_TRUE(il.GetDirtyClip(clip));
    // Compares whole regions, because the bounding box (0, 0, 120, 60) would also accept dirt in
    // the untouched space between the two rectangles.
    EXPECT_TRUE(clip.GetRegion() == (RegionCLASS(RectCLASS(0, 0, 20, 10)) | RegionCLASS(RectCLASS(100, 50, 120, 60))));
    il.Validate();
    // The second point is the position the item must currently have. The item stands at (100, 50),
    // so asking for (7, 7) moves nothing.
    EXPECT_FALSE(il.SetPos(&bimgSmall, PointCLASS(1, 1), PointCLASS(7, 7))) << "not at the old point";
    EXPECT_TRUE(il.SetPos(&bimgSmall, PointCLASS(1, 1), PointCLASS(100, 50)));
    EXPECT_EQ(il.GetPos(&bimgSmall), PointCLASS(1, 1));
}

TEST_F(ImageLayerTest, ItemDirtAtTheOriginIsTheMediasAndElsewhereMoved)
{
    const struct {
        PointCLASS pt;
        RectCLASS  expected;
    } kCases[] = {{PointCLASS(0, 0), RectCLASS(2, 3, 6, 7)}, {PointCLASS(10, 20), RectCLASS(12, 23, 16, 27)}};
    for (const auto& c : kCases) {
        ImageLayerCLASS il;
        il.Insert(&bimgSmall, c.pt);
        il.Validate();
        // Dirt is given in the image's own coordinates and must appear in the layer's: (2, 3, 6,
        // 7) shifted by (10, 20) becomes (12, 23, 16, 27).
        bimgSmall.Invalidate(RectCLASS(2, 3, 6, 7));
        EXPECT_EQ(DirtyBounds(il), c.expected);
        il.Validate();
        // Validating the layer must clean its media too. The next round reuses this image and
        // would otherwise start with old dirt.
        EXPECT_FALSE(bimgSmall.IsDirty());
    }
}

TEST_F(ImageLayerTest, EffectsAttachAndDeleteAllClears)
{
    ImageLayerCLASS il;
    FxCLASS         fx(RectCLASS(0, 0, 4, 4));
    il.Insert(&bimgFull, PointCLASS());
    ASSERT_TRUE(il.IsOpaque());
    // Attaching fails for a null image and for one that the layer doesn't hold.
    EXPECT_FALSE(il.AddFx(nullptr, &fx));
    EXPECT_FALSE(il.AddFx(&bimgSmall, &fx));
    EXPECT_TRUE(il.AddFx(&bimgFull, &fx));
    EXPECT_EQ(il.GetFx(&bimgFull), &fx);
    EXPECT_FALSE(il.IsOpaque());
    // A null effect detaches the current one, and the layer becomes opaque again without a new
    // insert.
    EXPECT_TRUE(il.AddFx(&bimgFull, nullptr));
    EXPECT_TRUE(il.IsOpaque());
    EXPECT_EQ(il.GetKBytes(), bimgFull.GetKBytes());
    il.Validate();
    il.DeleteAll();
    EXPECT_EQ(il.GetCount(), 0U);
    EXPECT_FALSE(il.IsOpaque());
    // Removing the items dirties the area they filled, so that whatever lies beneath gets redrawn.
    EXPECT_EQ(DirtyBounds(il), RectCLASS(0, 0, 640, 480));
}

}  // namespace

namespace {

// An effect that counts its calls and is done when told.
class CountingFx final : public FxCLASS {
public:
    CountingFx() : FxCLASS(RectCLASS(0, 0, 4, 4)) {}
    Boolean IsDone() override { return done; }
    void    Step(const MilliSecCLASS& /*msNow*/) override { ++steps; }
    // Records the rectangles and reports success without painting anything. The destination keeps
    // its old pixels, which lets a test tell whether the effect ran in place of the media.
    Boolean Apply(MediaCLASS& /*media*/, BitSurfaceCLASS& /*bsrfDest*/, const RectCLASS& rcSource,
                  const RectCLASS& rcDest, const ClipCLASS& /*clip*/) override
    {
        ++applies;
        lastSource = rcSource;
        lastDest = rcDest;
        return TRUE;
    }

    // Set by the test to end the effect; the layer sees it through IsDone.
    Boolean   done = FALSE;
    int       steps = 0;
    int       applies = 0;
    RectCLASS lastSource;
    RectCLASS lastDest;
};

TEST_F(ImageLayerTest, AnEffectDrawsUntilDoneAndAddsItsDirtMoved)
{
    // Declared before the layer, which refers to it by pointer, so it is destroyed after the
    // layer.
    CountingFx      fx;
    ImageLayerCLASS il;
    il.Insert(&bimgSmall, PointCLASS(10, 20), &fx);
    il.Validate();
    // Effect dirt is relative to the item, like media dirt: (1, 1, 3, 3) at (10, 20) becomes (11,
    // 21, 13, 23).
    fx.AddDirty(RectCLASS(1, 1, 3, 3));
    EXPECT_EQ(DirtyBounds(il), RectCLASS(11, 21, 13, 23)) << "the effect's dirt, moved";
    il.Validate();
    EXPECT_FALSE(fx.IsDirty());

    il.Update(MilliSecCLASS(5));
    EXPECT_EQ(fx.steps, 1);
    DrawSurfaceCLASS dsrf;
    ASSERT_TRUE(dsrf.Create(RectCLASS(0, 0, 64, 64), BppCLASS(BppCLASS::Bits_32)));
    ASSERT_TRUE(dsrf.GetBitSurface().Color(RgbColorCLASS(RgbColorCLASS::Rgb_White)));
    il.Draw(&dsrf, ClipCLASS());
    EXPECT_EQ(fx.applies, 1);
    // The source is the whole image in its own coordinates, and the destination is that rectangle
    // moved to the item's position.
    EXPECT_EQ(fx.lastSource, RectCLASS(0, 0, 20, 10));
    EXPECT_EQ(fx.lastDest, RectCLASS(10, 20, 30, 30));
    EXPECT_EQ(BitSurfaceLockCLASS(dsrf.GetBitSurface()).GetPixel(PointCLASS(15, 25)),
              RgbColorCLASS(RgbColorCLASS::Rgb_White))
        << "the effect drew instead of the media";

    // Once the effect is done, the layer must bypass it and draw the media itself: the apply count
    // stays at 1 and the white pixel turns blue.
    fx.done = TRUE;
    il.Draw(&dsrf, ClipCLASS());
    EXPECT_EQ(fx.applies, 1);
    EXPECT_EQ(BitSurfaceLockCLASS(dsrf.GetBitSurface()).GetPixel(PointCLASS(15, 25)),
              RgbColorCLASS(RgbColorCLASS::Rgb_Blue));
}

}  // namespace
