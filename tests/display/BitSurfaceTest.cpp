/*
 * Checks a surface handle that shares a reference-counted pixel buffer with its copies. A typical
 * test fills a surface, copies the handle, changes one holder by a fill, a resize or a change of
 * depth or kind, then reads pixels, buffer pointers and reference counts from both. Comparing two
 * surfaces with == tells whether they hold the same buffer, not whether their pixels match, and
 * that is how separation is detected. Where a display host is used, it is constructed before the
 * surfaces and so destroyed after them. Later tests cover uncreated surfaces, refused operations,
 * blits and list storage.
 */
#include <gtest/gtest.h>

#include <memory>

#include "lib/containers/tLinkedList.h"
#include "lib/display/BitSurfaceCLASS.h"
#include "lib/display/BitSurfaceLockCLASS.h"
#include "lib/display/GWorldCLASS.h"
#include "lib/display/TransparencyCLASS.h"
#include "lib/imaging/DcCLASS.h"
#include "lib/imaging/DdbCLASS.h"
#include "lib/imaging/DibCLASS.h"
#include "lib/platform/FileCLASS.h"
#include "lib/platform/FileSpecCLASS.h"
#include "lib/platform/RegionCLASS.h"
#include "lib/platform/WindowCLASS.h"
#include "tests/display/DisplayHost.h"
#include "tests/display/SurfacePixels.h"

// Bit surfaces over bitmap buffers at 16 and 32 bits: sharing, copy on
// write, the shared-write flag, re-creation and the typed accessors.
namespace {

// Right and bottom are exclusive: the last pixel is (7, 5), which the resize test relies on.
const RectCLASS kSurfaceRect(0, 0, 8, 6);

// The parameter is the depth in bits per pixel, so each TEST_P below runs once at 16 and once at
// 32.
class BitSurfaceTest : public ::testing::TestWithParam<ULONG> {
protected:
    // A bitmap surface of the test's depth, filled red.
    BitSurfaceCLASS MakeRed(Boolean bSharedWrite = FALSE)
    {
        BitSurfaceCLASS bsrf;
        // EXPECT rather than ASSERT: a fatal gtest assertion can stand only in a function
        // returning void, and this one returns the surface. The buffer has one holder once the
        // caller has it, which the reference counts in the tests build on.
        EXPECT_TRUE(bsrf.Create(kSurfaceRect, PixBuf_Dib, BppCLASS(GetParam()), PixelFormatCLASS::Undefined, 0, bSharedWrite));
        EXPECT_TRUE(bsrf.Color(RgbColorCLASS::Rgb_Red));
        return bsrf;
    }

    // As a fixture member it is constructed before the test body runs and outlives the surfaces
    // that are local to it.
    displaytest::DisplayHost host;
};

TEST_P(BitSurfaceTest, WritingOneSharerLeavesTheOther)
{
    BitSurfaceCLASS bsrfA = MakeRed();
    BitSurfaceCLASS bsrfB(bsrfA);
    ASSERT_TRUE(bsrfA == bsrfB);
    EXPECT_EQ(bsrfA.GetBuffer()->GetRefCount(), 2U);

    // Fills just the left half. A full fill would also pass if the private copy had lost the old
    // pixels; here (6, 1) must still be red in the new buffer. The count goes from 2 for the
    // shared buffer to 1 for each of the two.
    EXPECT_TRUE(bsrfA.Color(RgbColorCLASS::Rgb_Blue, RectCLASS(0, 0, 4, 6), ClipCLASS()));
    EXPECT_FALSE(bsrfA == bsrfB);
    EXPECT_EQ(PixelAt(bsrfA, 1, 1), RgbColorCLASS(RgbColorCLASS::Rgb_Blue));
    EXPECT_EQ(PixelAt(bsrfA, 6, 1), RgbColorCLASS(RgbColorCLASS::Rgb_Red));  // carried over
    EXPECT_EQ(PixelAt(bsrfB, 1, 1), RgbColorCLASS(RgbColorCLASS::Rgb_Red));
    EXPECT_EQ(bsrfA.GetBuffer()->GetRefCount(), 1U);
    EXPECT_EQ(bsrfB.GetBuffer()->GetRefCount(), 1U);
}

TEST_P(BitSurfaceTest, SharedWriteIsSeenByEveryHolder)
{
    // With the flag set, a write goes into the common buffer even though two surfaces hold it, so
    // the holders stay equal and the second one reads green.
    BitSurfaceCLASS bsrfA = MakeRed(TRUE);
    BitSurfaceCLASS bsrfB = bsrfA;
    EXPECT_TRUE(bsrfA.Color(RgbColorCLASS::Rgb_Green));
    EXPECT_TRUE(bsrfA == bsrfB);
    EXPECT_EQ(PixelAt(bsrfB, 3, 3), RgbColorCLASS(RgbColorCLASS::Rgb_Green));
}

TEST_P(BitSurfaceTest, SoleHolderWritesInPlace)
{
    BitSurfaceCLASS         bsrf = MakeRed();
    // The address is the evidence: with a single holder there is nobody to protect, so the fill
    // must not replace the buffer.
    const PixelBufferCLASS* pBefore = bsrf.GetBuffer();
    EXPECT_TRUE(bsrf.Color(RgbColorCLASS::Rgb_Blue));
    EXPECT_EQ(bsrf.GetBuffer(), pBefore);
}

TEST_P(BitSurfaceTest, UnchangedRectAndDepthKeepTheBufferShared)
{
    BitSurfaceCLASS bsrfA = MakeRed();
    BitSurfaceCLASS bsrfB = bsrfA;
    EXPECT_TRUE(bsrfA.SetRect(kSurfaceRect));
    EXPECT_TRUE(bsrfA.SetBpp(BppCLASS(GetParam())));
    // Bits_UseCurrentDepth stands for the depth the surface already has, so it counts as no change
    // and must not trigger a copy.
    EXPECT_TRUE(bsrfA.SetBpp(BppCLASS(BppCLASS::Bits_UseCurrentDepth)));
    EXPECT_TRUE(bsrfA == bsrfB);
}

TEST_P(BitSurfaceTest, SetRectKeepsTheSharedPixelsAndLeavesTheOtherHolder)
{
    BitSurfaceCLASS bsrfA = MakeRed();
    BitSurfaceCLASS bsrfB = bsrfA;
    // Growing from 8 by 6 to 12 by 9 keeps the old area, whose last pixel is (7, 5), and leaves
    // the added area black, sampled at its far corner (11, 8).
    const RectCLASS rcLarger(0, 0, 12, 9);
    EXPECT_TRUE(bsrfA.SetRect(rcLarger));
    EXPECT_EQ(bsrfA.GetRect(), rcLarger);
    EXPECT_EQ(bsrfB.GetRect(), kSurfaceRect);
    EXPECT_FALSE(bsrfA == bsrfB);
    EXPECT_EQ(PixelAt(bsrfA, 7, 5), RgbColorCLASS(RgbColorCLASS::Rgb_Red));
    EXPECT_EQ(PixelAt(bsrfA, 11, 8), RgbColorCLASS(RgbColorCLASS::Rgb_Black));

    // Shrinking reads only what both rectangles share.
    EXPECT_TRUE(bsrfB.SetRect(RectCLASS(0, 0, 3, 2)));
    EXPECT_EQ(PixelAt(bsrfB, 2, 1), RgbColorCLASS(RgbColorCLASS::Rgb_Red));
}

TEST_P(BitSurfaceTest, ConvertToMonoLeavesTheOtherHolderInColour)
{
    BitSurfaceCLASS bsrfA = MakeRed();
    BitSurfaceCLASS bsrfB = bsrfA;
    // The conversion changes the depth of the whole buffer, so the sharer must be split off first;
    // otherwise the second surface would turn into 1 bit too.
    EXPECT_TRUE(bsrfA.ConvertToMono());
    EXPECT_EQ(bsrfA.GetBpp(), BppCLASS(BppCLASS::Bits_1));
    EXPECT_EQ(bsrfB.GetBpp(), BppCLASS(GetParam()));
}

TEST_P(BitSurfaceTest, SetBppConvertsAPrivateCopy)
{
    BitSurfaceCLASS bsrfA = MakeRed();
    BitSurfaceCLASS bsrfB = bsrfA;
    // 24 bits differs from both test depths, so a real conversion takes place at each parameter.
    EXPECT_TRUE(bsrfA.SetBpp(BppCLASS(BppCLASS::Bits_24)));
    EXPECT_EQ(bsrfA.GetBpp(), BppCLASS(BppCLASS::Bits_24));
    EXPECT_EQ(PixelAt(bsrfA, 4, 4), RgbColorCLASS(RgbColorCLASS::Rgb_Red));
    EXPECT_EQ(bsrfB.GetBpp(), BppCLASS(GetParam()));
}

TEST_P(BitSurfaceTest, BitmapBlitsDrawOnlyTheFormsTheyKnow)
{
    // Opaque and keyed blits draw; the blending forms draw nothing and
    // answer FALSE.
    TransparencyCLASS tpBlend;
    tpBlend.LoadColor(RgbColorCLASS(128, 128, 128));
    TransparencyCLASS tpLevel;
    tpLevel.LoadLevel(128);
    const struct {
        const char*       name;
        // When drawn is FALSE both sampled pixels must keep the green of the destination. The
        // keyed blit is the one case where they part: blue source pixels are skipped, so (1, 1)
        // stays green while (5, 5) becomes red.
        TransparencyCLASS trans;
        Boolean           drawn;
        RgbColorCLASS     keyedPixel;  // where the source is blue
    } kCases[] = {
        {"none", TransparencyCLASS(), TRUE, RgbColorCLASS::Rgb_Blue},
        {"key", TransparencyCLASS(RgbColorCLASS(RgbColorCLASS::Rgb_Blue)), TRUE, RgbColorCLASS::Rgb_Green},
        {"alpha channel", TransparencyCLASS(TRUE), FALSE, RgbColorCLASS::Rgb_Green},
        {"blend", tpBlend, FALSE, RgbColorCLASS::Rgb_Green},
        {"level", tpLevel, FALSE, RgbColorCLASS::Rgb_Green},
    };
    for (const auto& c : kCases) {
        // Both surfaces are made anew for each case, so what one blit drew cannot pass for the
        // result of the next.
        BitSurfaceCLASS bsrfSource = MakeRed();
        EXPECT_TRUE(bsrfSource.Color(RgbColorCLASS::Rgb_Blue, RectCLASS(0, 0, 2, 2), ClipCLASS()));
        BitSurfaceCLASS bsrfDest = MakeRed();
        EXPECT_TRUE(bsrfDest.Color(RgbColorCLASS::Rgb_Green));
        EXPECT_EQ(bsrfSource.BlastTo(bsrfDest, kSurfaceRect, kSurfaceRect, ClipCLASS(), c.trans), c.drawn) << c.name;
        EXPECT_EQ(PixelAt(bsrfDest, 1, 1), c.keyedPixel) << c.name;
        EXPECT_EQ(PixelAt(bsrfDest, 5, 5), c.drawn ? RgbColorCLASS(RgbColorCLASS::Rgb_Red) : RgbColorCLASS(RgbColorCLASS::Rgb_Green)) << c.name;
    }
}

TEST_P(BitSurfaceTest, BlastIntoAnEmptySurfaceDrawsNothing)
{
    BitSurfaceCLASS bsrfSource = MakeRed();
    BitSurfaceCLASS bsrfEmpty;
    // The destination is not created on demand: the blit answers FALSE and the surface still has
    // no buffer afterwards.
    EXPECT_FALSE(bsrfSource.BlastTo(bsrfEmpty, kSurfaceRect, kSurfaceRect, ClipCLASS(), TransparencyCLASS()));
    EXPECT_EQ(bsrfEmpty.GetBuffer(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Depths, BitSurfaceTest, ::testing::Values(16U, 32U),
                         [](const auto& info) { return "Bpp" + std::to_string(info.param); });

// A surface without a buffer answers queries with default values and refuses changes with FALSE,
// instead of making a buffer for them. Two such surfaces compare equal.
TEST(BitSurface, EmptySurfaceAnswers)
{
    displaytest::DisplayHost host;
    BitSurfaceCLASS          bsrf;
    EXPECT_FALSE(bsrf.IsCreated());
    EXPECT_FALSE(bsrf.IsLoaded());
    EXPECT_EQ(bsrf.GetRect(), RectCLASS());
    EXPECT_EQ(bsrf.GetBpp(), BppCLASS());
    EXPECT_EQ(bsrf.GetSurfaceType(), PixBuf_Default);
    EXPECT_EQ(bsrf.GetKBytes(), 0U);
    EXPECT_FALSE(bsrf.HasAlphaChannel());
    EXPECT_FALSE(bsrf.Color(RgbColorCLASS::Rgb_Red));
    EXPECT_FALSE(bsrf.SetRect(kSurfaceRect));
    EXPECT_FALSE(bsrf.SetBpp(BppCLASS(BppCLASS::Bits_16)));
    EXPECT_FALSE(bsrf.SetSurfaceType(PixBuf_Dib));
    EXPECT_FALSE(bsrf.ConvertToMono());
    EXPECT_FALSE(bsrf.SetLoaded());
    EXPECT_TRUE(bsrf == BitSurfaceCLASS());
}

TEST(BitSurface, KindsAboveFiveMakeAGraphicsWorld)
{
    // Values 0 to 5 map to their own kinds and larger ones fall back to a graphics world. The list
    // covers both sides of the boundary, 5 and 6, and a value far beyond it.
    const struct {
        ULONG      requested;
        PixBufType kind;
    } kCases[] = {
        {0, PixBuf_Pict},
        {1, PixBuf_GWorld},
        {2, PixBuf_Dc},
        {3, PixBuf_Dib},
        {4, PixBuf_Ddb},
        {5, PixBuf_DDrawSurface},
        {6, PixBuf_GWorld},
        {7, PixBuf_GWorld},
        {8, PixBuf_GWorld},
        {200, PixBuf_GWorld},
    };
    for (const auto& c : kCases)
        EXPECT_EQ(BitSurfaceCLASS::NormaliseKind(c.requested), c.kind) << c.requested;
}

TEST(BitSurface, SharedUncreatedBufferGivesTheWriterAFreshOne)
{
    displaytest::DisplayHost host;
    BitSurfaceCLASS          bsrfA;
    // A failed load still leaves the surface holding a bitmap buffer that has no pixels, which is
    // the state this test needs.
    EXPECT_FALSE(bsrfA.Load(FileSpecCLASS("missing.bmp"), 3));
    ASSERT_EQ(bsrfA.GetSurfaceType(), PixBuf_Dib);
    BitSurfaceCLASS         bsrfB = bsrfA;
    // The second surface keeps this buffer alive, so its address cannot be reused and the
    // comparisons below are reliable.
    const PixelBufferCLASS* pOld = bsrfA.GetBuffer();
    // The write splits the holders before it finds that there are no pixels. The fill therefore
    // fails, yet the writer ends up with a new uncreated buffer of the same kind.
    EXPECT_FALSE(bsrfA.Color(RgbColorCLASS::Rgb_Red, kSurfaceRect, ClipCLASS()));  // nothing to fill yet
    EXPECT_NE(bsrfA.GetBuffer(), pOld);
    EXPECT_EQ(bsrfA.GetSurfaceType(), PixBuf_Dib);
    EXPECT_EQ(bsrfB.GetBuffer(), pOld);

    // Changing the kind of an uncreated buffer empties the surface.
    EXPECT_TRUE(bsrfA.SetSurfaceType(PixBuf_Ddb));
    EXPECT_EQ(bsrfA.GetBuffer(), nullptr);
}

TEST(BitSurface, CreateKeepsTheBufferItHolds)
{
    displaytest::DisplayHost host;
    BitSurfaceCLASS          bsrf;
    // The failed load is what puts a bitmap buffer into the surface. Create then reuses that
    // buffer, so the requested graphics world is ignored while the shared-write flag is applied.
    EXPECT_FALSE(bsrf.Load(FileSpecCLASS("missing.pct"), 3));
    EXPECT_TRUE(bsrf.Create(kSurfaceRect, PixBuf_GWorld, BppCLASS(BppCLASS::Bits_32), PixelFormatCLASS::Undefined, 0, TRUE));
    EXPECT_EQ(bsrf.GetSurfaceType(), PixBuf_Dib);
    EXPECT_TRUE(bsrf.GetBuffer()->IsSharedWrite());
}

TEST(BitSurface, AnOpenFileNeverLoads)
{
    displaytest::DisplayHost host;
    BitSurfaceCLASS          bsrf;
    FileCLASS                file;
    // The call fails but still leaves an uncreated bitmap buffer behind, as a failed load by name
    // does.
    EXPECT_FALSE(bsrf.Load(file, 0, 3, FALSE));
    EXPECT_EQ(bsrf.GetSurfaceType(), PixBuf_Dib);
    EXPECT_FALSE(bsrf.IsCreated());
}

TEST(BitSurface, TypedAccessorsCheckTheKind)
{
    displaytest::DisplayHost host;
    BitSurfaceCLASS          bsrf;
    ASSERT_TRUE(bsrf.Create(kSurfaceRect, PixBuf_Dib, BppCLASS(BppCLASS::Bits_32)));
    EXPECT_NE(bsrf.GetDib(), nullptr);
    // as_const selects the const accessor, which answers a wrong kind with null and no assertion.
    // The non-const one below also returns null but raises one.
    EXPECT_EQ(std::as_const(bsrf).GetDdb(), nullptr);
    testsupport::ExpectAsserts asserts;
    EXPECT_EQ(bsrf.GetDdb(), nullptr);
    EXPECT_EQ(asserts.Count(), 1U);
}

TEST(BitSurface, FailedCopyOnWriteHandsOutNoSharedBuffer)
{
    displaytest::DisplayHost host;
    // A device bitmap cannot be created anew, so a shared one cannot be
    // copied.
    auto upDdb = std::make_unique<DdbCLASS>();
    ASSERT_TRUE(upDdb->CreateBitmapIndirect(kSurfaceRect, BppCLASS(BppCLASS::Bits_32)));
    // release() gives up the pointer, so from here on the surface holds the bitmap and the test
    // must not delete it.
    BitSurfaceCLASS bsrfA(upDdb.release());
    BitSurfaceCLASS bsrfB = bsrfA;
    // The failed copy makes the write fail and leaves both surfaces on the one buffer; writing
    // anyway would have changed the other holder.
    EXPECT_FALSE(bsrfB.Color(RgbColorCLASS::Rgb_Red, kSurfaceRect, ClipCLASS()));
    EXPECT_TRUE(bsrfA == bsrfB);
    testsupport::ExpectAsserts asserts;
    // The non-const accessor would allow writing, so it first needs a private copy. It returns
    // null when that fails, and the reported expression shows that the copy was the cause.
    EXPECT_EQ(bsrfB.GetDdb(), nullptr);
    // Fatal, because the next line indexes the first report.
    ASSERT_EQ(asserts.Count(), 1U);
    EXPECT_EQ(asserts.Reports()[0].expression, "m_CopyOnWrite()");
}

TEST(BitSurface, CopyOnWriteKeepsAWorldsLayout)
{
    displaytest::DisplayHost host;
    BitSurfaceCLASS          bsrfA;
    ASSERT_TRUE(bsrfA.Create(kSurfaceRect, PixBuf_GWorld, BppCLASS(BppCLASS::Bits_16), PixelFormatCLASS::RGB_565_LE));
    // Green 4 is step 1 in six bits (4 / 4) but 0 in five (4 / 8 rounded down). A copy made in a
    // 5-5-5 layout would therefore lose it, and the comparison at (4, 4), outside the later
    // one-pixel fill, would fail.
    EXPECT_TRUE(bsrfA.Color(RgbColorCLASS(0, 4, 0)));  // green survives only at six bits
    BitSurfaceCLASS bsrfB = bsrfA;
    EXPECT_TRUE(bsrfB.Color(RgbColorCLASS::Rgb_Red, RectCLASS(0, 0, 1, 1), ClipCLASS()));
    ASSERT_NE(std::as_const(bsrfB).GetGWorld(), nullptr);
    EXPECT_EQ(std::as_const(bsrfB).GetGWorld()->GetPixelFormat(), PixelFormatCLASS(PixelFormatCLASS::RGB_565_LE));
    EXPECT_EQ(PixelAt(bsrfB, 4, 4), PixelAt(bsrfA, 4, 4));
}

TEST(BitSurface, KindChangesBetweenWorldAndBitmapKeepThePixels)
{
    displaytest::DisplayHost host;
    const struct {
        ULONG            bits;
        PixelFormatCLASS format;
    } kCases[] = {{16, PixelFormatCLASS::RGB_565_LE}, {32, PixelFormatCLASS::BGRA_32}};
    for (const auto& c : kCases) {
        BitSurfaceCLASS bsrf;
        ASSERT_TRUE(bsrf.Create(kSurfaceRect, PixBuf_GWorld, BppCLASS(c.bits), c.format));
        EXPECT_TRUE(bsrf.Color(RgbColorCLASS::Rgb_Red));
        EXPECT_TRUE(bsrf.Color(RgbColorCLASS::Rgb_Blue, RectCLASS(0, 0, 2, 2), ClipCLASS()));
        // This second holder keeps the graphics world while the first surface becomes a bitmap,
        // giving the cross-family blit below a source.
        BitSurfaceCLASS bsrfWorld = bsrf;
        EXPECT_TRUE(bsrf.SetSurfaceType(PixBuf_Dib)) << c.bits;
        EXPECT_EQ(bsrf.GetSurfaceType(), PixBuf_Dib);
        EXPECT_EQ(PixelAt(bsrf, 1, 1), RgbColorCLASS(RgbColorCLASS::Rgb_Blue)) << c.bits;
        EXPECT_EQ(PixelAt(bsrf, 5, 5), RgbColorCLASS(RgbColorCLASS::Rgb_Red)) << c.bits;
        // Across the two families only the opaque copy is drawn.
        EXPECT_FALSE(bsrfWorld.BlastTo(bsrf, kSurfaceRect, kSurfaceRect, ClipCLASS(), TransparencyCLASS(TRUE)));
        // PixBuf_Default ends as a graphics world, so this is the way back and the pixels have now
        // been converted twice.
        EXPECT_TRUE(bsrf.SetSurfaceType(PixBuf_Default));
        EXPECT_EQ(bsrf.GetSurfaceType(), PixBuf_GWorld);
        EXPECT_EQ(PixelAt(bsrf, 1, 1), RgbColorCLASS(RgbColorCLASS::Rgb_Blue)) << c.bits;
    }
}

TEST(BitSurface, BitmapBlitThroughAMonoMask)
{
    displaytest::DisplayHost host;
    BitSurfaceCLASS          bsrfMask;
    ASSERT_TRUE(bsrfMask.Create(kSurfaceRect, PixBuf_Dib, BppCLASS(BppCLASS::Bits_32)));
    EXPECT_TRUE(bsrfMask.Color(RgbColorCLASS::Rgb_White));
    // The left four columns are black, so (1, 1) must take the blue source and (6, 1) must keep
    // the green destination.
    EXPECT_TRUE(bsrfMask.Color(RgbColorCLASS::Rgb_Black, RectCLASS(0, 0, 4, 6), ClipCLASS()));
    const TransparencyCLASS tpMask(bsrfMask, TRUE);  // black shows the source, white keeps the destination
    ASSERT_EQ(tpMask.GetMode(), ULONG(TransparencyCLASS::Trans_MonoMask));
    for (const ULONG ulBits : {16U, 32U}) {
        BitSurfaceCLASS bsrfSource;
        ASSERT_TRUE(bsrfSource.Create(kSurfaceRect, PixBuf_Dib, BppCLASS(ulBits)));
        EXPECT_TRUE(bsrfSource.Color(RgbColorCLASS::Rgb_Blue));
        BitSurfaceCLASS bsrfDest;
        ASSERT_TRUE(bsrfDest.Create(kSurfaceRect, PixBuf_Dib, BppCLASS(ulBits)));
        EXPECT_TRUE(bsrfDest.Color(RgbColorCLASS::Rgb_Green));
        EXPECT_TRUE(bsrfSource.BlastTo(bsrfDest, kSurfaceRect, kSurfaceRect, ClipCLASS(), tpMask)) << ulBits;
        EXPECT_EQ(PixelAt(bsrfDest, 1, 1), RgbColorCLASS(RgbColorCLASS::Rgb_Blue)) << ulBits;
        EXPECT_EQ(PixelAt(bsrfDest, 6, 1), RgbColorCLASS(RgbColorCLASS::Rgb_Green)) << ulBits;
    }
    EXPECT_EQ(bsrfMask.GetBpp(), BppCLASS(BppCLASS::Bits_32));  // the mask took its own copy
}

TEST(BitSurface, BlastToAWindowNeedsPixelsAndAHandle)
{
    displaytest::DisplayHost host;
    // Must hold before the main window pointer is dereferenced.
    ASSERT_TRUE(host.Ok());
    WindowCLASS&    wnd = *host.app.MainWindowPtr();
    BitSurfaceCLASS bsrf;
    EXPECT_FALSE(bsrf.BlastTo(wnd, kSurfaceRect, kSurfaceRect, ClipCLASS(), TransparencyCLASS()));
    ASSERT_TRUE(bsrf.Create(kSurfaceRect, PixBuf_GWorld, BppCLASS(BppCLASS::Bits_32)));
    EXPECT_TRUE(bsrf.Color(RgbColorCLASS::Rgb_Blue));
    // Default-constructed, so it has no window handle to draw to. The surface has pixels by now,
    // so the handle is the one thing lacking.
    WindowCLASS wndNone;
    EXPECT_FALSE(bsrf.BlastTo(wndNone, kSurfaceRect, kSurfaceRect, ClipCLASS(), TransparencyCLASS()));
    EXPECT_TRUE(bsrf.BlastTo(wnd, kSurfaceRect, kSurfaceRect, ClipCLASS(), TransparencyCLASS()));
    EXPECT_EQ(WinDcCLASS(wnd, TRUE).GetPixel(PointCLASS(3, 3)), RgbColorCLASS(RgbColorCLASS::Rgb_Blue));
}

TEST(BitSurface, RefusedTransferLeavesTheDestination)
{
    displaytest::DisplayHost host;
    BitSurfaceCLASS          bsrfDib;
    ASSERT_TRUE(bsrfDib.Create(kSurfaceRect, PixBuf_Dib, BppCLASS(BppCLASS::Bits_32)));
    BitSurfaceCLASS bsrfDest;
    ASSERT_TRUE(bsrfDest.Create(kSurfaceRect, PixBuf_GWorld, BppCLASS(BppCLASS::Bits_8)));
    const PixelBufferCLASS* pBefore = bsrfDest.GetBuffer();
    // The bitmap source is what gets refused, since a world source succeeds below. The refusal
    // must come before the destination is touched, so its buffer address stays the same.
    EXPECT_FALSE(bsrfDib.CopyIntensityTo(bsrfDest));
    EXPECT_FALSE(bsrfDib.CopyAlphaTo(bsrfDest, BppCLASS(BppCLASS::Bits_8)));
    EXPECT_EQ(bsrfDest.GetBuffer(), pBefore);
    EXPECT_TRUE(bsrfDest.IsCreated());

    // A world gives its intensity; a bitmap destination becomes a world.
    BitSurfaceCLASS bsrfWorld;
    ASSERT_TRUE(bsrfWorld.Create(kSurfaceRect, PixBuf_GWorld, BppCLASS(BppCLASS::Bits_32)));
    EXPECT_TRUE(bsrfWorld.Color(RgbColorCLASS(30, 60, 90)));
    EXPECT_TRUE(bsrfWorld.CopyIntensityTo(bsrfDib));
    EXPECT_EQ(bsrfDib.GetSurfaceType(), PixBuf_GWorld);
    EXPECT_EQ(bsrfDib.GetBpp(), BppCLASS(BppCLASS::Bits_8));
}

}  // namespace

namespace {

TEST(BitSurfaceList, FindsOnlyTheSharedBufferAndDoesNotSort)
{
    displaytest::DisplayHost host;
    BitSurfaceCLASS          bsrfA;
    BitSurfaceCLASS          bsrfB;
    ASSERT_TRUE(bsrfA.Create(kSurfaceRect, PixBuf_Dib, BppCLASS(BppCLASS::Bits_32)));
    ASSERT_TRUE(bsrfB.Create(kSurfaceRect, PixBuf_Dib, BppCLASS(BppCLASS::Bits_32)));
    tLinkedList<BitSurfaceCLASS> lst;
    EXPECT_TRUE(lst.InsertLast(bsrfB));
    EXPECT_TRUE(lst.InsertLast(bsrfA));
    // Find goes by ==, so a temporary copy matches because it holds the same buffer, while a
    // separately created surface with equal settings does not.
    EXPECT_TRUE(lst.Find(BitSurfaceCLASS(bsrfA)));
    BitSurfaceCLASS bsrfC;
    ASSERT_TRUE(bsrfC.Create(kSurfaceRect, PixBuf_Dib, BppCLASS(BppCLASS::Bits_32)));
    EXPECT_FALSE(lst.Find(bsrfC));  // same pixels, another buffer
    // Sorting must leave the insertion order, B before A, as it is.
    lst.Sort();
    EXPECT_TRUE(lst.GetAt(0) == bsrfB);
    EXPECT_TRUE(lst.GetAt(1) == bsrfA);
    EXPECT_EQ(bsrfA.GetBuffer()->GetRefCount(), 2U);  // the list shares the buffer
}

}  // namespace
