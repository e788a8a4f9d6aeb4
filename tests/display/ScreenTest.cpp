/*
 * Checks how a ScreenCLASS changes the display mode, and how the DirectDraw object, its surfaces
 * and its device contexts behave on the display that DisplayHost provides. The display tests set
 * up the host first, with its offered modes where they matter, let a screen or a DDrawCLASS create
 * the surface, and read the result back from the display's mode or its last frame. A DDrawCLASS
 * counts the surfaces made on it, which decides whether it can be released. The last tests cover
 * the surface description and the lists of surfaces and pixel formats without a display.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "lib/display/DDrawDcCLASS.h"
#include "lib/display/ScreenCLASS.h"
#include "lib/imaging/FontCLASS.h"
#include "tests/display/DisplayHost.h"

namespace {

using displaytest::DisplayHost;
using host::raster::DisplayMode;

const SizeCLASS kFull(640, 480);

// One request to ChangeScreenMode and its outcome. The size and depth asked for are res and depth,
// lowest is the floor when falling back in depth, and kFull is passed as the alternate size each
// time.
struct ModeCase {
    const char*              name;
    std::vector<DisplayMode> offered;
    SizeCLASS                res;
    ULONG                    depth;
    ULONG                    lowest;
    Boolean                  constrain;
    Boolean                  expected;
    DisplayMode              after;  // the display's mode afterwards
};

class ChangeScreenMode : public ::testing::TestWithParam<ModeCase> {};

TEST_P(ChangeScreenMode, SettlesOnTheMode)
{
    const ModeCase& c = GetParam();
    DisplayHost     host;
    ASSERT_TRUE(host.Ok());
    host.Offer(c.offered);
    ScreenCLASS screen;
    EXPECT_EQ(screen.ChangeScreenMode(c.res, c.depth, kFull, c.lowest, c.constrain, ScreenCLASS::ScreenMode_Exclusive),
              c.expected);
    const DisplayMode& now = host.Display().Current();
    EXPECT_EQ(now.width, c.after.width);
    EXPECT_EQ(now.height, c.after.height);
    EXPECT_EQ(now.bits, c.after.bits);
    // The DirectDraw object and the primary surface exist only after success; a failed change must
    // leave neither behind.
    EXPECT_EQ(screen.GetDDraw() != nullptr, c.expected != FALSE);
    EXPECT_EQ(screen.GetPrimarySurface() != nullptr, c.expected != FALSE);
    if (c.expected) {
        EXPECT_EQ(screen.GetBpp(), BppCLASS(c.after.bits));
    }
}

// With 800 by 600 not on offer, the unconstrained request takes 640 by 480 at 32 bits, while the
// constrained one ends at 16 bits although 32 is offered. The two failing cases expect 640 by 480
// at 32, a mode they do not offer, so the display must stay as it was. The name field becomes the
// test name, which gtest requires to be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChangeScreenMode,
    ::testing::Values(
        ModeCase{"ExactMode", {{640, 480, 32}, {640, 480, 16}}, kFull, 32, 16, TRUE, TRUE, {640, 480, 32}},
        ModeCase{"Only16FallsBackThrough24To16", {{640, 480, 16}}, kFull, 32, 16, TRUE, TRUE, {640, 480, 16}},
        ModeCase{"TwentyFourComesBefore16", {{640, 480, 24}, {640, 480, 16}}, kFull, 32, 16, TRUE, TRUE, {640, 480, 24}},
        ModeCase{"AlternateAtPreferredDepthFirst", {{640, 480, 32}, {640, 480, 16}}, SizeCLASS(800, 600), 32, 16, FALSE, TRUE, {640, 480, 32}},
        ModeCase{"ConstrainedWalksDepthsOnly", {{640, 480, 32}, {640, 480, 16}}, SizeCLASS(800, 600), 32, 16, TRUE, TRUE, {640, 480, 16}},
        ModeCase{"DepthAtLowestTriesNothing", {{640, 480, 24}}, kFull, 16, 16, TRUE, FALSE, {640, 480, 32}},
        ModeCase{"NoModeAtAll", {{1024, 768, 8}}, kFull, 32, 16, TRUE, FALSE, {640, 480, 32}}),
    [](const auto& info) { return std::string(info.param.name); });

struct DepthCase {
    ULONG present;
    ULONG lowest;
    ULONG next;
};

TEST(Screen, NextDepth)
{
    // The answer is the next lower depth of 32, 24, 16 and 8, but not below lowest: 32 gives 24,
    // and 15 gives 8. A present depth at or below lowest answers lowest itself, even when that is
    // higher, as 8 does with 16.
    const DepthCase cases[] = {{32, 16, 24}, {24, 16, 16}, {16, 16, 16}, {8, 16, 16}, {32, 24, 24}, {24, 32, 32}, {15, 8, 8}};
    for (const DepthCase& c : cases)
        EXPECT_EQ(ScreenCLASS::GetNextDepth(c.present, c.lowest), BppCLASS(c.next)) << c.present << " " << c.lowest;
}

TEST(Screen, ModeZeroCreatesNothing)
{
    DisplayHost host(0);  // a platform without the display interface
    host.Display().SetAvailable(false);
    ScreenCLASS screen;
    // ScreenMode_None succeeds even without the display interface, since it creates nothing; the
    // other modes tried on such a platform fail, as a later test shows.
    EXPECT_TRUE(screen.ChangeScreenMode(kFull, 32, kFull, 16, TRUE, ScreenCLASS::ScreenMode_None));
    EXPECT_EQ(screen.GetDDraw(), nullptr);
    EXPECT_EQ(screen.GetPrimarySurface(), nullptr);
}

TEST(Screen, SecondChangeAnswersFalse)
{
    DisplayHost host;
    ScreenCLASS screen;
    ASSERT_TRUE(screen.ChangeScreenMode(kFull, 16, kFull, 16, TRUE, ScreenCLASS::ScreenMode_Exclusive));
    EXPECT_EQ(host.FullScreenWindow(), host.app.MainWindowPtr()->GetHWND());
    DDrawCLASS* pDD = screen.GetDDraw();
    // A screen that has changed its mode refuses a second request, and the first DirectDraw object
    // and its 16-bit mode stay in force.
    EXPECT_FALSE(screen.ChangeScreenMode(kFull, 32, kFull, 16, TRUE, ScreenCLASS::ScreenMode_Exclusive));
    EXPECT_EQ(screen.GetDDraw(), pDD);
    EXPECT_EQ(host.Display().Current().bits, 16u);
}

TEST(Screen, DepthShowsTheNewMode)
{
    DisplayHost host;
    ScreenCLASS screen;
    EXPECT_EQ(screen.GetBpp(), BppCLASS(32));  // cached now
    ASSERT_TRUE(screen.ChangeScreenMode(kFull, 16, kFull, 16, TRUE, ScreenCLASS::ScreenMode_Exclusive));
    // The depth was read as 32 before the change, so the mode change has to renew the cached
    // value.
    EXPECT_EQ(screen.GetBpp(), BppCLASS(16));
    EXPECT_EQ(screen.GetPixelFormat(), PixelFormatCLASS(PixelFormatCLASS::RGB_565_LE));
    EXPECT_TRUE(screen.HasColorDepth());
    EXPECT_TRUE(screen.IsUsable());
}

TEST(Screen, EveryScreenObjectKnowsTheDepth)
{
    DisplayHost host;
    ScreenCLASS screen;
    EXPECT_EQ(screen.GetBpp(), BppCLASS(32));
    ScreenCLASS other;
    EXPECT_EQ(other.GetBpp(), BppCLASS(32));
}

TEST(Screen, WindowedModeChangesNoMode)
{
    DisplayHost host;
    ScreenCLASS screen;
    // Asks for 16 bits, but mode 2 leaves the display at 32 and no window full screen; the primary
    // surface has the display's own format.
    ASSERT_TRUE(screen.ChangeScreenMode(kFull, 16, kFull, 16, TRUE, 2));
    EXPECT_EQ(host.Display().Current().bits, 32u);
    EXPECT_EQ(host.Display().CooperativeFlags(), host::raster::DDSCL_NORMAL);
    EXPECT_EQ(host.FullScreenWindow(), 0u);
    ASSERT_NE(screen.GetPrimarySurface(), nullptr);
    EXPECT_EQ(screen.GetPixelFormat(), PixelFormatCLASS(PixelFormatCLASS::BGRA_32));
}

TEST(Screen, WithoutTheInterfaceEveryModeButZeroFailsAndALaterTryWorks)
{
    DisplayHost host(0);  // the 16-bit-extension platform
    ScreenCLASS screen;
    EXPECT_FALSE(screen.ChangeScreenMode(kFull, 32, kFull, 16, TRUE, ScreenCLASS::ScreenMode_Exclusive));
    EXPECT_FALSE(screen.ChangeScreenMode(kFull, 32, kFull, 16, TRUE, 2));
    EXPECT_EQ(screen.GetDDraw(), nullptr);
    // Makes the interface available to the same screen object. The failed tries must leave nothing
    // behind that would make the next one count as a second change.
    host.Machine().version.platformId = 2;
    EXPECT_TRUE(screen.ChangeScreenMode(kFull, 32, kFull, 16, TRUE, ScreenCLASS::ScreenMode_Exclusive));
}

class PrimaryFill : public ::testing::TestWithParam<ULONG> {};

TEST_P(PrimaryFill, TheWindowShowsTheFrame)
{
    DisplayHost host;
    ScreenCLASS screen;
    ASSERT_TRUE(screen.ChangeScreenMode(kFull, GetParam(), kFull, GetParam(), TRUE, ScreenCLASS::ScreenMode_Exclusive));
    DDrawSurfaceCLASS& primary = *screen.GetPrimarySurface();
    EXPECT_FALSE(primary.IsLoaded());
    ASSERT_TRUE(primary.Color(RgbColorCLASS(255, 0, 0), RectCLASS(10, 10, 20, 20), ClipCLASS()));
    // The blue fill spans the surface but is clipped to x from 15 and y below 12. So (16, 11)
    // turns blue, (16, 13) and (10, 15) keep the red of the first fill, and (5, 5) is never
    // painted.
    ASSERT_TRUE(primary.Color(RgbColorCLASS(0, 0, 255), RectCLASS(0, 0, 640, 480), ClipCLASS(RectCLASS(15, 0, 640, 12))));
    EXPECT_TRUE(primary.IsLoaded());
    const host::Frame* frame = host.LastFrame();
    ASSERT_NE(frame, nullptr);
    ASSERT_EQ(frame->width, 640);
    ASSERT_EQ(frame->height, 480);
    const auto at = [frame](int x, int y) { return frame->pixels[static_cast<std::size_t>(y * 640 + x)] & 0xFFFFFFu; };
    EXPECT_EQ(at(10, 15), 0xFF0000u);
    EXPECT_EQ(at(16, 11), 0x0000FFu);
    EXPECT_EQ(at(16, 13), 0xFF0000u);
    EXPECT_EQ(at(5, 5), 0x000000u);
    EXPECT_EQ(primary.GetBpp(), BppCLASS(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Depths, PrimaryFill, ::testing::Values(16u, 32u),
                         [](const auto& info) { return "Bpp" + std::to_string(info.param); });

TEST(DDrawSurface, TextThroughItsContextReachesTheFrame)
{
    DisplayHost host;
    ScreenCLASS screen;
    ASSERT_TRUE(screen.ChangeScreenMode(kFull, 16, kFull, 16, TRUE, ScreenCLASS::ScreenMode_Exclusive));
    {
        DDrawDcCLASS dc(*screen.GetPrimarySurface());
        ASSERT_TRUE(dc.IsLoaded());
        FontCLASS font;
        ASSERT_TRUE(font.Load(FontCLASS::Font_Helvetica, 20, FALSE, FALSE, FontCLASS::FontCharSet_ASCII));
        dc.SelectObject(font);
        dc.SetTextColor(RgbColorCLASS(255, 255, 255));
        dc.SetBkMode(1);
        EXPECT_TRUE(dc.TextOut(PointCLASS(100, 100), StrCLASS("Hello")));
        // The font is declared after the context and so is destroyed before it. GDI does not
        // delete a font that is still selected, so the stock font goes back in first.
        dc.SelectObject(host::raster::GetGdi().GetStockObject(host::raster::SYSTEM_FONT));
    }
    const host::Frame* frame = host.LastFrame();
    ASSERT_NE(frame, nullptr);
    int white = 0;
    for (std::uint32_t pixel : frame->pixels)
        white += (pixel & 0xFFFFFFu) == 0xFFFFFFu ? 1 : 0;
    EXPECT_GT(white, 20);
}

TEST(DDrawSurface, ContextWithoutSurfaceHoldsNothing)
{
    DisplayHost       host;
    DDrawSurfaceCLASS dds;
    DDrawDcCLASS      dc(dds);
    EXPECT_FALSE(dc.IsLoaded());
    EXPECT_FALSE(dds.Color(RgbColorCLASS(1, 2, 3)));
    EXPECT_EQ(dds.GetBpp(), BppCLASS(0));
    EXPECT_TRUE(dds.GetRect().IsEmpty());
    EXPECT_EQ(dds.GetKBytes(), 0u);
    EXPECT_EQ(dds.GetPixelFormat(), PixelFormatCLASS(PixelFormatCLASS::Undefined));
}

TEST(DDrawSurface, RectAndKBytesDescribeTheMode)
{
    DisplayHost host;
    ScreenCLASS screen;
    ASSERT_TRUE(screen.ChangeScreenMode(kFull, 16, kFull, 16, TRUE, ScreenCLASS::ScreenMode_Exclusive));
    EXPECT_EQ(screen.GetPrimarySurface()->GetRect(), RectCLASS(0, 0, 640, 480));
    // 640 * 480 pixels of 2 bytes are 614400 bytes, or 600 KB; one row is 640 * 2 = 1280 bytes,
    // the pitch checked below.
    EXPECT_EQ(screen.GetPrimarySurface()->GetKBytes(), 600u);
    DDSurfaceDescCLASS ddsd;
    ASSERT_TRUE(screen.GetPrimarySurface()->Lock(RectCLASS(0, 0, 640, 480), BitCLASS<32>(), &ddsd));
    EXPECT_EQ(ddsd.GetDesc()->lPitch, 1280);
    EXPECT_EQ(ddsd.GetBpp(), BppCLASS(16));
    EXPECT_TRUE(screen.GetPrimarySurface()->Unlock());
}

TEST(DDrawSurface, FillOfAnIndexedSurfaceIsZero)
{
    DisplayHost host;
    host.Offer({{640, 480, 8}});
    DDrawCLASS dd;
    ASSERT_TRUE(dd.Create());
    ASSERT_TRUE(dd.SetDisplayMode(RectCLASS(0, 0, 640, 480), 8));
    DDrawSurfaceCLASS dds;
    ASSERT_TRUE(dds.Create(&dd, DDSurfaceDescCLASS(), FALSE));
    EXPECT_EQ(dds.GetBpp(), BppCLASS(8));
    // Puts a nonzero index inside the fill area first, so the 0 read afterwards can only come from
    // the fill, even though the colour asked for is white.
    host.Display().Screen().SetRawAt(3, 3, 7);
    ASSERT_TRUE(dds.Color(RgbColorCLASS(255, 255, 255), RectCLASS(0, 0, 8, 8), ClipCLASS()));
    EXPECT_EQ(host.Display().Screen().RawAt(3, 3), 0u);
}

TEST(DDraw, ReleasedOnlyWithoutSurfaces)
{
    DisplayHost host;
    DDrawCLASS  dd;
    ASSERT_TRUE(dd.Create());
    auto dds = std::make_unique<DDrawSurfaceCLASS>();
    ASSERT_TRUE(dds->Create(&dd, DDSurfaceDescCLASS(), FALSE));
    EXPECT_EQ(dd.GetSurfaceCount(), 1u);
    // While a surface is counted, m_Destroy refuses and keeps the DirectDraw object. It succeeds
    // once reset has destroyed the surface and the count is 0.
    EXPECT_FALSE(dd.m_Destroy());
    EXPECT_NE(dd.GetDirectDraw(), nullptr);
    dds.reset();
    EXPECT_EQ(dd.GetSurfaceCount(), 0u);
    EXPECT_TRUE(dd.m_Destroy());
    EXPECT_EQ(dd.GetDirectDraw(), nullptr);
}

TEST(DDraw, DestroyedUnderASurfaceReportsAndTheSurfaceForgetsIt)
{
    DisplayHost                host;
    DDrawSurfaceCLASS          dds;
    testsupport::ExpectAsserts asserts;
    {
        // The inner block destroys the DirectDraw object while dds still exists. That is reported
        // once, and the surface's parent pointer is cleared so that it does not refer to a dead
        // object.
        DDrawCLASS dd;
        ASSERT_TRUE(dd.Create());
        ASSERT_TRUE(dds.Create(&dd, DDSurfaceDescCLASS(), FALSE));
    }
    EXPECT_EQ(asserts.Count(), 1u);
    EXPECT_EQ(dds.GetParent(), nullptr);
}

TEST(DDraw, SurfaceOwningItsParentMakesItsOwn)
{
    DisplayHost       host;
    DDrawSurfaceCLASS dds;
    // No DDrawCLASS is passed, so the surface makes its own, is the one surface counted on it, and
    // lets go of it in Destroy.
    ASSERT_TRUE(dds.Create(RectCLASS(0, 0, 800, 600), 24, PixelFormatCLASS::Undefined, 0));
    EXPECT_EQ(host.Display().Current().width, 800);
    EXPECT_EQ(host.Display().Current().bits, 24u);
    EXPECT_EQ(host.Display().CooperativeFlags(), host::raster::DDSCL_EXCLUSIVE | host::raster::DDSCL_FULLSCREEN);
    EXPECT_EQ(dds.GetParent()->GetSurfaceCount(), 1u);
    dds.Destroy();
    EXPECT_EQ(dds.GetParent(), nullptr);
}

TEST(DDraw, PixelFormatsAreTheDistinctRgbOnes)
{
    DisplayHost host;
    // The 8-bit modes are left out and a depth offered in two sizes counts once, so these six
    // modes give two formats.
    host.Offer({{640, 480, 8}, {640, 480, 16}, {640, 480, 32}, {800, 600, 16}, {800, 600, 32}, {1024, 768, 8}});
    DDrawCLASS dd;
    ASSERT_TRUE(dd.Create());
    tLinkedList<PixelFormatCLASS> formats;
    formats.Add(PixelFormatCLASS::Gray_8);  // emptied first
    ASSERT_TRUE(dd.GetPixelFormats(formats));
    ASSERT_EQ(formats.GetCount(), 2u);
    EXPECT_EQ(formats.GetAtPos(formats.GetFirstPos()), PixelFormatCLASS(PixelFormatCLASS::RGB_565_LE));
    EXPECT_EQ(formats.GetAtPos(formats.GetLastPos()), PixelFormatCLASS(PixelFormatCLASS::BGRA_32));
    EXPECT_EQ(formats.GetPos(PixelFormatCLASS::BGR_24), formats.NullPos());
    EXPECT_TRUE(dd.HasDisplayMode(RectCLASS(0, 0, 800, 600), 16));
    EXPECT_FALSE(dd.HasDisplayMode(RectCLASS(0, 0, 800, 600), 24));
}

TEST(DDSurfaceDesc, DefaultsAndDepths)
{
    DDSurfaceDescCLASS ddsd;
    EXPECT_EQ(ddsd.GetDesc()->dwSize, 108u);
    EXPECT_EQ(ddsd.GetDesc()->dwFlags, 0x21u);
    EXPECT_EQ(ddsd.GetDesc()->dwBackBufferCount, 1u);
    EXPECT_EQ(ddsd.GetDesc()->dwCaps, 0x218u);
    ddsd.GetDesc()->ddpfPixelFormat.dwFlags = host::raster::DDPF_RGB;
    ddsd.GetDesc()->ddpfPixelFormat.dwRGBBitCount = 16;
    EXPECT_EQ(ddsd.GetBpp(), BppCLASS(0));  // no pixel-format flag
    // Sets the missing pixel-format flag along with the depth; 15 bits are read back as 16.
    ddsd.SetBpp(15);
    EXPECT_TRUE(ddsd.GetDesc()->dwFlags & host::raster::DDSD_PIXELFORMAT);
    EXPECT_EQ(ddsd.GetDesc()->ddpfPixelFormat.dwFlags, host::raster::DDPF_RGB);
    EXPECT_EQ(ddsd.GetBpp(), BppCLASS(16));
    const ULONG depths[] = {1, 2, 4, 8, 16, 24, 32};
    for (const ULONG bits : depths) {
        ddsd.SetBpp(bits);
        EXPECT_EQ(ddsd.GetBpp(), BppCLASS(bits));
    }
    EXPECT_EQ(ddsd.GetRect(), RectCLASS(0, 0, 0, 0));
    // Only the size is kept: 645 - 5 by 485 - 5 comes back at the origin as 640 by 480.
    ddsd.SetRect(RectCLASS(5, 5, 645, 485));
    EXPECT_EQ(ddsd.GetRect(), RectCLASS(0, 0, 640, 480));
    DDSurfaceDescCLASS copy(ddsd);
    EXPECT_EQ(copy.GetRect(), RectCLASS(0, 0, 640, 480));
}

TEST(SurfaceList, NodesOnlyAndUnsignedOrder)
{
    // The list never reaches through its pointers, so stand-in addresses do.
    auto*                           low = reinterpret_cast<DDrawSurfaceCLASS*>(std::uintptr_t{0x00001000});
    auto*                           high = reinterpret_cast<DDrawSurfaceCLASS*>(std::uintptr_t{0x80000000});
    tLinkedList<DDrawSurfaceCLASS*> surfaces;
    // The higher address goes in first, so Sort has to swap the two. As a signed 32-bit number
    // 0x80000000 would be negative and would stay in front of 0x1000.
    surfaces.InsertLast(high);
    surfaces.InsertLast(low);
    EXPECT_FALSE(surfaces.Delete(reinterpret_cast<DDrawSurfaceCLASS*>(std::uintptr_t{0x2000})));
    EXPECT_EQ(surfaces.GetCount(), 2u);
    surfaces.Sort();
    EXPECT_EQ(surfaces.GetAtPos(surfaces.GetFirstPos()), low);
    EXPECT_EQ(surfaces.GetAtPos(surfaces.GetLastPos()), high);
}

TEST(PixelFormatList, CopiesAreItsOwn)
{
    PixelFormatCLASS              pf(PixelFormatCLASS::RGB_565_LE);
    tLinkedList<PixelFormatCLASS> formats;
    formats.Add(pf);
    // The entry is found by value through a separate, equal object. Only the list's copy goes, and
    // pf is unchanged.
    EXPECT_TRUE(formats.Delete(PixelFormatCLASS(PixelFormatCLASS::RGB_565_LE)));
    EXPECT_EQ(pf, PixelFormatCLASS(PixelFormatCLASS::RGB_565_LE));
    EXPECT_TRUE(formats.IsEmpty());
}

}  // namespace
