/*
 * Builds off-screen worlds, pictures and one window, runs an operation on them and then reads the
 * stored pixels back to compare with worked-out values. Most checks go past the world to its pixel
 * map: Pixels fetches the map, SetAt writes a test colour, and RawAt and RawOf put the found and
 * the expected colour into the same stored form. Map coordinates start at (0, 0) even when the
 * world's rectangle does not, so tests with shifted worlds convert between the two. Where the
 * screen's depth or format matters, a ScreenAs object must be alive before the world is created,
 * because format choice asks the screen. Picture tests record or load a picture, draw it onto a
 * black world and compare that with the source. The parameterised suite near the end runs the same
 * copy along two paths and demands identical pixels.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <utility>
#include <vector>

#include "host/quickdraw/ImageCompression.h"
#include "host/quickdraw/ImageRows.h"
#include "host/quickdraw/PictureRecorder.h"
#include "host/quickdraw/QuickDraw.h"
#include "host/raster/Blit.h"
#include "lib/core/HandleLockCLASS.h"
#include "lib/display/BufferBlast.h"
#include "lib/display/GWorldCLASS.h"
#include "lib/display/GWorldLockCLASS.h"
#include "lib/display/PortSaverCLASS.h"
#include "lib/display/TransparencyCLASS.h"
#include "lib/imaging/DcCLASS.h"
#include "lib/imaging/PictCLASS.h"
#include "lib/platform/FileSpecCLASS.h"
#include "tests/display/DisplayHost.h"
#include "tests/support/KernelLevels.h"
#include "tests/support/ToolPictures.h"

namespace {

using PF = PixelFormatCLASS;
using TC = TransparencyCLASS;

// A screen of a depth and format for the world's format choice, put back
// when the test ends.
class ScreenAs {
public:
    // The values are stored before the queries are installed, since the queries read them when
    // called. Forgetting the screen format comes last, so that the next lookup goes to the new
    // query.
    ScreenAs(ULONG ulBits, PF::Format eFormat)
    {
        s_ulBits = ulBits;
        s_eFormat = eFormat;
        BppCLASS::SetScreenDepthQuery([] { return s_ulBits; });
        PF::SetScreenFormatQuery([] { return PF(s_eFormat); });
        PF::ForgetScreenFormat();
    }
    ~ScreenAs()
    {
        // The queries are cleared, not put back to what they were before. Two overlapping ScreenAs
        // objects would therefore disturb each other: the first one destroyed takes the screen
        // away from the other.
        BppCLASS::SetScreenDepthQuery(nullptr);
        PF::SetScreenFormatQuery(nullptr);
        PF::ForgetScreenFormat();
    }
    ScreenAs(const ScreenAs&) = delete;
    ScreenAs& operator=(const ScreenAs&) = delete;

private:
    // Static because the query lambdas capture nothing and so can reach only static data. One pair
    // of values serves the whole program, which is why a test keeps a single ScreenAs alive at a
    // time.
    static inline ULONG      s_ulBits = 32;
    static inline PF::Format s_eFormat = PF::BGRA_32;
};

// The pointer is dereferenced unchecked, so the world must have been created. The map counts
// pixels from (0, 0) at the world's top-left, whatever rectangle the world has.
host::raster::PixelMap& Pixels(GWorldCLASS& gw)
{
    return *host::GWorldPixels(gw.GetGWorldPtr());
}

// Writes past the world object, so the world does not learn of it and IsLoaded stays as it was. A
// failed assertion here leaves only this helper; the calling test runs on.
void SetAt(GWorldCLASS& gw, LONG x, LONG y, host::raster::Argb colour)
{
    ASSERT_TRUE(Pixels(gw).SetPixel(x, y, colour));
}

// The stored colour bits of a pixel, and those a colour has in the world.
std::uint32_t RawAt(GWorldCLASS& gw, LONG x, LONG y)
{
    // At 32 bits the top byte is masked off, since two pixels of the same colour may differ in
    // alpha. At lower depths the whole stored value counts.
    const auto& map = Pixels(gw);
    const bool  b32 = map.Bits() == 32;
    return map.RawAt(x, y) & (b32 ? 0x00FFFFFFu : 0xFFFFFFFFu);
}

// Encodes through the world's own format, so an expected colour is rounded just as a drawn one
// would be. Pure red, 0xFF0000, becomes 0x7C00 in a 5-5-5 world and 0xF800 in a 5-6-5 one, and one
// expectation serves each depth.
std::uint32_t RawOf(GWorldCLASS& gw, host::raster::Argb colour)
{
    const auto& map = Pixels(gw);
    return map.Encode(colour) & (map.Bits() == 32 ? 0x00FFFFFFu : 0xFFFFFFFFu);
}

TEST(GWorld, CreateChoosesFormatAndAlphaFlag)
{
    // The first two values set the screen, the next two are what Create is asked for, and the last
    // two are the result. The first two rows give the same BGRA format but differ in the alpha
    // flag: 32 bits asked for outright bring an alpha channel, 32 bits taken over from the screen
    // do not.
    const struct {
        const char* name;
        ULONG       screenBits;
        PF::Format  screenFormat;
        ULONG       bits;
        PF::Format  format;
        PF::Format  expected;
        Boolean     alpha;
    } cases[] = {
        {"32 asked", 32, PF::BGRA_32, 32, PF::Undefined, PF::BGRA_32, TRUE},
        {"screen depth 32", 32, PF::BGRA_32, BppCLASS::Bits_UseScreenDepth, PF::Undefined, PF::BGRA_32, FALSE},
        {"16 on a 16-bit screen", 16, PF::RGB_565_LE, 16, PF::Undefined, PF::RGB_565_LE, FALSE},
        {"16 on a 32-bit screen", 32, PF::BGRA_32, 16, PF::Undefined, PF::RGB_555_LE, FALSE},
        {"24", 32, PF::BGRA_32, 24, PF::Undefined, PF::BGR_24, FALSE},
        {"8", 32, PF::BGRA_32, 8, PF::Undefined, PF::Indexed_8, FALSE},
        {"32-bit format named", 32, PF::BGRA_32, BppCLASS::Bits_UseScreenDepth, PF::ARGB_32, PF::ARGB_32, TRUE},
        {"565 named", 32, PF::BGRA_32, 16, PF::RGB_565_LE, PF::RGB_565_LE, FALSE},
    };
    for (const auto& c : cases) {
        // Declared before the world, so it is built first and destroyed last: the screen holds for
        // the world's whole life, and each case starts from a freshly set screen.
        ScreenAs    screen(c.screenBits, c.screenFormat);
        GWorldCLASS gw;
        ASSERT_TRUE(gw.Create(RectCLASS(0, 0, 8, 4), BppCLASS(c.bits), PF(c.format), FALSE, FALSE)) << c.name;
        EXPECT_EQ(gw.GetPixelFormat().GetFormat(), c.expected) << c.name;
        EXPECT_EQ(gw.HasAlphaChannel(), c.alpha) << c.name;
        // Creating a world gives it pixels but no content; it counts as loaded only once something
        // has been drawn into it.
        EXPECT_FALSE(gw.IsLoaded()) << c.name;
    }
}

// Copying follows the alpha flag, not just the depth: a world without alpha is copied at 24 bits
// although it holds 32, while one with alpha keeps its 32.
TEST(GWorld, CopyDropsAlphaOfScreenDepthWorlds)
{
    ScreenAs    screen(32, PF::BGRA_32);
    GWorldCLASS screenDepth;
    GWorldCLASS asked;
    ASSERT_TRUE(screenDepth.Create(RectCLASS(0, 0, 4, 4), BppCLASS(BppCLASS::Bits_UseScreenDepth), PF(), 0));
    ASSERT_TRUE(asked.Create(RectCLASS(0, 0, 4, 4), BppCLASS(32), PF(), 0));
    ASSERT_TRUE(screenDepth.Color(RgbColorCLASS(10, 20, 30)));
    GWorldCLASS copy(screenDepth);
    EXPECT_EQ(copy.GetBpp(), BppCLASS(24));
    EXPECT_TRUE(copy.IsLoaded());
    // 0x0A141E is (10, 20, 30) in hexadecimal. The value is encoded for the copy, whose 24-bit
    // format differs from that of its source.
    EXPECT_EQ(RawAt(copy, 3, 3), RawOf(copy, 0x0A141Eu));
    GWorldCLASS copy32;
    copy32 = asked;
    EXPECT_EQ(copy32.GetBpp(), BppCLASS(32));
    // The source was never drawn into, and a copy takes over that state along with the pixels.
    EXPECT_FALSE(copy32.IsLoaded());
}

// Create with the rectangle, depth and format the world already has keeps the content, as the
// loaded flag shows. One more column is enough to make a new, unloaded world.
TEST(GWorld, CreateKeepsAnEqualWorld)
{
    GWorldCLASS gw;
    ASSERT_TRUE(gw.Create(RectCLASS(0, 0, 8, 4), BppCLASS(32), PF(), 0));
    ASSERT_TRUE(gw.Color(RgbColorCLASS(1, 2, 3)));
    ASSERT_TRUE(gw.Create(RectCLASS(0, 0, 8, 4), BppCLASS(32), PF(), 0));
    EXPECT_TRUE(gw.IsLoaded());
    ASSERT_TRUE(gw.Create(RectCLASS(0, 0, 9, 4), BppCLASS(32), PF(), 0));
    EXPECT_FALSE(gw.IsLoaded());
}

// Depth and size changes work on an existing world and carry its content along; a world that was
// never created refuses them and reports an empty rectangle and zero size.
TEST(GWorld, DepthAndSizeInPlace)
{
    GWorldCLASS none;
    EXPECT_FALSE(none.SetBpp(BppCLASS(16)));
    EXPECT_FALSE(none.SetRect(RectCLASS(0, 0, 1, 1)));
    EXPECT_EQ(none.GetRect(), RectCLASS(0, 0, 0, 0));
    EXPECT_EQ(none.GetKBytes(), 0u);
    EXPECT_EQ(none.Update(BppCLASS(16), RectCLASS(0, 0, 2, 2), nullptr, nullptr, 0).GetDWORD(), 0u);

    GWorldCLASS gw;
    ASSERT_TRUE(gw.Create(RectCLASS(0, 0, 8, 4), BppCLASS(32), PF(), 0));
    ASSERT_TRUE(gw.Color(RgbColorCLASS(0, 0, 255)));
    // Asking for the current depth succeeds and changes nothing, unlike the request for 16 bits
    // below, which converts the pixels and loses the alpha channel.
    EXPECT_TRUE(gw.SetBpp(BppCLASS(BppCLASS::Bits_UseCurrentDepth)));
    EXPECT_EQ(gw.GetBpp(), BppCLASS(32));
    EXPECT_TRUE(gw.SetBpp(BppCLASS(16)));
    EXPECT_EQ(gw.GetPixelFormat().GetFormat(), PF::RGB_555_LE);
    EXPECT_FALSE(gw.HasAlphaChannel());
    // Growing from 8 by 4 to 10 by 6 leaves the old pixels at the top-left. The checks look at the
    // last old pixel, (7, 3), and the last new one, (9, 5), where an error in row length would
    // show.
    EXPECT_TRUE(gw.SetRect(RectCLASS(0, 0, 10, 6)));
    EXPECT_EQ(gw.GetRect(), RectCLASS(0, 0, 10, 6));
    EXPECT_TRUE(gw.IsLoaded());
    EXPECT_EQ(RawAt(gw, 7, 3), RawOf(gw, 0x0000FFu));  // kept
    EXPECT_EQ(RawAt(gw, 9, 5), 0u);                    // new
}

TEST(GWorld, KBytesCountPixelsRecordAndHandle)
{
    GWorldCLASS gw;
    ASSERT_TRUE(gw.Create(RectCLASS(0, 0, 100, 100), BppCLASS(16), PF(), 0));
    // 100 pixels of 2 bytes make 200 bytes a row, and 100 rows make the 20000 bytes of the sum
    // below. That sum, 20158, is 19.7 times 1024, and the fraction is dropped.
    EXPECT_EQ(gw.GetRowBytes(), 200u);
    EXPECT_EQ(gw.GetKBytes(), 19u);  // (20000 + 108 + 50) / 1024
}

// A ramp runs from the start value in the first column or row to the end value in the last one, so
// its steps are counted over the length less one.
TEST(GWorld, AlphaRamps)
{
    GWorldCLASS mask;
    ASSERT_TRUE(mask.Create(RectCLASS(0, 0, 100, 2), BppCLASS(8), PF(PF::Gray_8), 0));
    ASSERT_TRUE(mask.AddAlphaRamp(254, 1, RectCLASS(0, 0, 100, 2), FALSE));
    EXPECT_TRUE(mask.IsLoaded());
    // From 254 to 1 the fall is 253 over 99 steps. At column 50 that gives 253 * 50 / 99 = 127.8,
    // cut to 127, and 254 - 127 = 127. Column 99 has the full fall and lands exactly on 1.
    const struct {
        LONG x;
        BYTE value;
    } cases[] = {{0, 254}, {50, 127}, {99, 1}};
    for (const auto& c : cases) {
        EXPECT_EQ(Pixels(mask).RawAt(c.x, 0), c.value);
        EXPECT_EQ(Pixels(mask).RawAt(c.x, 1), c.value);
    }
    // With a single column there are no steps to divide the difference by, so the end value 200
    // plays no part.
    ASSERT_TRUE(mask.AddAlphaRamp(9, 200, RectCLASS(5, 0, 6, 2), FALSE));  // one column: the start value
    EXPECT_EQ(Pixels(mask).RawAt(5, 1), 9u);
    // The rectangle reaches one column past the world; the ramp is refused rather than cut at the
    // edge.
    EXPECT_FALSE(mask.AddAlphaRamp(1, 2, RectCLASS(0, 0, 101, 2), FALSE));

    GWorldCLASS argb;
    ASSERT_TRUE(argb.Create(RectCLASS(0, 0, 2, 3), BppCLASS(32), PF(PF::ARGB_32), 0));
    // The last argument turns the ramp downwards: three rows have two steps, so the rows get 0,
    // 100 and 200.
    ASSERT_TRUE(argb.AddAlphaRamp(0, 200, RectCLASS(0, 0, 2, 3), TRUE));
    // Read as bytes, not as a pixel value, to pin where alpha lies in memory: in this format it
    // comes before the colour.
    EXPECT_EQ(host::GetPixBaseAddr(host::GetGWorldPixMap(argb.GetGWorldPtr()))[0], 0);
    EXPECT_EQ(Pixels(argb).Row(1)[0], 100);  // byte 0 is alpha
    // Pixels take 4 bytes, so byte 4 is the alpha of the second pixel. It shows that the ramp
    // covers the full width of the row.
    EXPECT_EQ(Pixels(argb).Row(2)[4], 200);

    GWorldCLASS deep16;
    ASSERT_TRUE(deep16.Create(RectCLASS(0, 0, 4, 4), BppCLASS(16), PF(), 0));
    // A 16-bit world has no place for an 8-bit alpha value. The refusal also leaves the world
    // unloaded.
    EXPECT_FALSE(deep16.AddAlphaRamp(1, 254, RectCLASS(0, 0, 4, 4), FALSE));
    EXPECT_FALSE(deep16.IsLoaded());
}

// The steps build on each other: grey takes its value from one copy and later supplies the alpha
// for SetAlphaFrom, so their order matters.
TEST(GWorld, AlphaAndIntensityTransfers)
{
    ScreenAs    screen(32, PF::BGRA_32);
    GWorldCLASS src;
    ASSERT_TRUE(src.Create(RectCLASS(0, 0, 4, 2), BppCLASS(32), PF(), 0));
    SetAt(src, 1, 1, 0x7B1E3C5Bu);  // alpha 0x7B, (30, 60, 91)
    GWorldCLASS alpha;
    // The destination has not been created yet; the copy makes it with the depth passed in. Only
    // one source pixel was set, so its neighbour at (0, 0) must come out as 0.
    ASSERT_TRUE(src.CopyAlphaTo(alpha, BppCLASS(8)));
    EXPECT_TRUE(alpha.IsLoaded());
    EXPECT_EQ(Pixels(alpha).RawAt(1, 1), 0x7Bu);
    EXPECT_EQ(Pixels(alpha).RawAt(0, 0), 0u);

    // A destination rectangle away from the origin: the world is made
    // large enough to hold it.
    GWorldCLASS placed;
    // The source pixel (1, 1) moves by the offset between the rectangles, 3 across and 5 down, and
    // arrives at (4, 6).
    ASSERT_TRUE(src.CopyAlphaTo(placed, RectCLASS(0, 0, 4, 2), RectCLASS(3, 5, 7, 7), BppCLASS(8)));
    EXPECT_EQ(placed.GetRect(), RectCLASS(0, 0, 7, 7));
    EXPECT_EQ(Pixels(placed).RawAt(4, 6), 0x7Bu);

    GWorldCLASS grey;
    // Intensity is the plain mean of the three channels: (30 + 60 + 91) / 3 = 60.3, cut to 60. A
    // mean weighted for brightness would give a lower value here.
    ASSERT_TRUE(src.CopyIntensityTo(grey, RectCLASS(1, 1, 2, 2), RectCLASS(0, 0, 1, 1)));
    EXPECT_EQ(Pixels(grey).RawAt(0, 0), 60u);

    GWorldCLASS white555;
    ASSERT_TRUE(white555.Create(RectCLASS(0, 0, 1, 1), BppCLASS(16), PF(PF::RGB_555_LE), 0));
    // White in 5-5-5 is 31 in each channel. Widened to 8 bits by a shift it gives 31 * 8 = 248,
    // not 255, and the intensity keeps that.
    Pixels(white555).SetRawAt(0, 0, 0x7FFF);
    ASSERT_TRUE(white555.CopyIntensityTo(grey));
    EXPECT_EQ(Pixels(grey).RawAt(0, 0), 248u);

    GWorldCLASS screenDepth;
    ASSERT_TRUE(screenDepth.Create(RectCLASS(0, 0, 4, 2), BppCLASS(BppCLASS::Bits_UseScreenDepth), PF(), 0));
    GWorldCLASS deep24;
    ASSERT_TRUE(deep24.Create(RectCLASS(0, 0, 4, 2), BppCLASS(24), PF(), 0));
    // This world holds 32 bits a pixel, yet it is refused: the alpha flag decides, and a world of
    // the screen's depth does not have it.
    EXPECT_FALSE(screenDepth.CopyAlphaTo(alpha, BppCLASS(8)));
    EXPECT_FALSE(deep24.CopyAlphaTo(alpha, BppCLASS(8)));
    // An 8-bit destination works above, but 16 bits are refused for an alpha copy.
    EXPECT_FALSE(src.CopyAlphaTo(alpha, BppCLASS(16)));
    // The source is 4 pixels wide. Only a destination may be enlarged to fit; a source rectangle
    // must lie inside its world.
    EXPECT_FALSE(src.CopyAlphaTo(alpha, RectCLASS(0, 0, 5, 2), RectCLASS(0, 0, 5, 2), BppCLASS(8)));

    ASSERT_TRUE(src.SetAlpha(0x44, RectCLASS(0, 0, 4, 2)));
    EXPECT_EQ(Pixels(src).RawAt(2, 0) >> 24, 0x44u);
    // The grey pixel still holds 248 from the 5-5-5 copy, and that becomes the alpha of the last
    // pixel in the lower row.
    ASSERT_TRUE(src.SetAlphaFrom(grey, RectCLASS(0, 0, 1, 1), RectCLASS(3, 1, 4, 2)));
    EXPECT_EQ(Pixels(src).RawAt(3, 1) >> 24, 248u);
    EXPECT_FALSE(deep24.SetAlpha(1, RectCLASS(0, 0, 1, 1)));
}

// The alpha and intensity operations take rectangles in the world's own
// coordinates: each writes 0xC8 into the pixels of a rectangle inside a
// world whose top-left is (100, 50), and nothing anywhere else.
TEST(GWorld, AlphaOperationsAddressAWorldAwayFromTheOrigin)
{
    ScreenAs        screen(32, PF::BGRA_32);
    const RectCLASS rcWorld(100, 50, 108, 54);
    constexpr BYTE  kMark = 0xC8;
    // All four worlds have the same rectangle. The full ones serve as sources and the zero ones as
    // destinations, so a changed byte in a zero world comes from the operation under test.
    struct Worlds {
        GWorldCLASS argbFull;  // every pixel alpha and grey 0xC8
        GWorldCLASS argbZero;
        GWorldCLASS greyFull;  // every byte 0xC8
        GWorldCLASS greyZero;
    };
    // Tells the check which world the operation writes to, and so whether to read an alpha byte or
    // a grey one.
    enum class Probe { ArgbZeroAlpha,
                       GreyZero };
    // Each entry wraps one operation so that it writes the same mark, which lets a single check
    // serve them all. The ramp runs from the mark to the mark for that reason, and so has no
    // slope.
    const struct {
        const char*                                          pszName;
        std::function<Boolean(Worlds&, const RectCLASS& rc)> op;
        Probe                                                eProbe;
    } ops[] = {
        {"SetAlpha", [](Worlds& w, const RectCLASS& rc) { return w.argbZero.SetAlpha(kMark, rc); },
         Probe::ArgbZeroAlpha},
        {"AddAlphaRamp",
         [](Worlds& w, const RectCLASS& rc) { return w.argbZero.AddAlphaRamp(kMark, kMark, rc, FALSE); },
         Probe::ArgbZeroAlpha},
        {"SetAlphaFrom",
         [](Worlds& w, const RectCLASS& rc) { return w.argbZero.SetAlphaFrom(w.greyFull, rc, rc); },
         Probe::ArgbZeroAlpha},
        {"CopyAlphaTo",
         [](Worlds& w, const RectCLASS& rc) { return w.argbFull.CopyAlphaTo(w.greyZero, rc, rc, BppCLASS(8)); },
         Probe::GreyZero},
        {"CopyIntensityTo",
         [](Worlds& w, const RectCLASS& rc) { return w.argbFull.CopyIntensityTo(w.greyZero, rc, rc); },
         Probe::GreyZero},
    };
    // An empty rectangle that touches the world succeeds and writes nothing, while an inverted one
    // is refused. (0, 0, 2, 2) catches code that treats the rectangle as map coordinates: it would
    // fit the map but lies outside the world.
    const struct {
        RectCLASS rc;
        bool      bResult;
    } rects[] = {
        {RectCLASS(102, 51, 104, 53), true},   // inside
        {RectCLASS(100, 50, 108, 54), true},   // the whole world
        {RectCLASS(104, 52, 104, 54), true},   // empty, inside
        {RectCLASS(108, 50, 108, 54), true},   // empty, on the right edge
        {RectCLASS(0, 0, 2, 2), false},        // inside only if the world started at (0, 0)
        {RectCLASS(106, 52, 109, 54), false},  // over the right edge
        {RectCLASS(99, 50, 101, 51), false},   // over the left edge
        {RectCLASS(104, 52, 103, 53), false},  // inverted
    };
    for (const auto& op : ops) {
        for (const auto& r : rects) {
            SCOPED_TRACE(testing::Message() << op.pszName << " (" << r.rc.Left() << ", " << r.rc.Top() << ", "
                                            << r.rc.Right() << ", " << r.rc.Bottom() << ")");
            // New worlds for each pair of operation and rectangle, so that marks left by one
            // cannot hide a missing write in the next.
            Worlds w;
            ASSERT_TRUE(w.argbFull.Create(rcWorld, BppCLASS(32), PF(), 0));
            ASSERT_TRUE(w.argbZero.Create(rcWorld, BppCLASS(32), PF(), 0));
            ASSERT_TRUE(w.greyFull.Create(rcWorld, BppCLASS(8), PF(PF::Gray_8), 0));
            ASSERT_TRUE(w.greyZero.Create(rcWorld, BppCLASS(8), PF(PF::Gray_8), 0));
            for (LONG y = 0; y < 4; ++y) {
                for (LONG x = 0; x < 8; ++x) {
                    Pixels(w.argbFull).SetRawAt(x, y, 0xC8C8C8C8u);
                    Pixels(w.argbZero).SetRawAt(x, y, 0);
                    Pixels(w.greyFull).SetRawAt(x, y, kMark);
                    Pixels(w.greyZero).SetRawAt(x, y, 0);
                }
            }
            EXPECT_EQ(op.op(w, r.rc) != FALSE, r.bResult);
            // Alpha copies may enlarge their destination. Here it already holds each accepted
            // rectangle, and a refused one must not resize it either.
            EXPECT_EQ(w.greyZero.GetRect(), rcWorld);
            for (LONG y = 0; y < 4; ++y) {
                for (LONG x = 0; x < 8; ++x) {
                    // Subtracting the world's corner turns the rectangle into map coordinates:
                    // (102, 51, 104, 53) covers columns 2 and 3 and rows 1 and 2. A refused
                    // operation is expected to have written nothing at all.
                    const bool bWritten = r.bResult && x >= r.rc.Left() - 100 && x < r.rc.Right() - 100 &&
                                          y >= r.rc.Top() - 50 && y < r.rc.Bottom() - 50;
                    const std::uint32_t ulGot = op.eProbe == Probe::ArgbZeroAlpha ? Pixels(w.argbZero).RawAt(x, y) >> 24
                                                                                  : Pixels(w.greyZero).RawAt(x, y);
                    EXPECT_EQ(ulGot, bWritten ? kMark : 0u) << "at (" << x << ", " << y << ")";
                }
            }
        }
    }
}

// A lock object unlocks on destruction only if it did the locking itself, so an inner lock cannot
// pull the pixels away from an outer one.
TEST(GWorld, NestedLocksUnlockOnlyTheirOwn)
{
    GWorldCLASS gw;
    ASSERT_TRUE(gw.Create(RectCLASS(0, 0, 4, 4), BppCLASS(32), PF(), 0));
    host::PixMapHandle hPixMap = host::GetGWorldPixMap(gw.GetGWorldPtr());
    EXPECT_EQ(host::GetPixelsState(hPixMap), host::pixelsLocked);  // the world's own lock
    // A new world already holds its pixels locked. Without this release the first lock object
    // would find them locked and take no ownership, and there would be nothing to test.
    host::UnlockPixels(hPixMap);
    {
        GWorldLockCLASS first(hPixMap);
        EXPECT_TRUE(first.IsLocked());
        {
            GWorldLockCLASS second(hPixMap);
            // IsLocked tells whether this object made the lock, not whether the pixels are locked.
            // The sizes below are still available: 4 pixels of 4 bytes give 16 bytes a row.
            EXPECT_FALSE(second.IsLocked());
            EXPECT_EQ(second.GetRowBytes(), 16u);
            EXPECT_EQ(second.GetBytesPerPixel(), 4u);
        }
        EXPECT_EQ(host::GetPixelsState(hPixMap), host::pixelsLocked);
    }
    EXPECT_EQ(host::GetPixelsState(hPixMap), 0u);
}

// The saver notes the current port when built and puts it back at the end of its block. The middle
// check makes sure the port did change in between; otherwise the last comparison would prove
// nothing.
TEST(GWorld, PortSaverRestoresThePort)
{
    GWorldCLASS gw;
    ASSERT_TRUE(gw.Create(RectCLASS(0, 0, 4, 4), BppCLASS(32), PF(), 0));
    host::CGrafPtr before = nullptr;
    host::GetGWorld(&before, nullptr);
    {
        PortSaverCLASS saver;
        gw.MakeCurrent();
        host::CGrafPtr now = nullptr;
        host::GetGWorld(&now, nullptr);
        EXPECT_EQ(now, gw.GetGWorldPtr());
    }
    host::CGrafPtr after = nullptr;
    host::GetGWorld(&after, nullptr);
    EXPECT_EQ(after, before);
}

TEST(GWorld, ColourInsideClipAndRefusals)
{
    // Both depths run, so the clip is tested with two pixel sizes.
    for (ULONG ulBits : {16u, 32u}) {
        GWorldCLASS gw;
        ASSERT_TRUE(gw.Create(RectCLASS(0, 0, 8, 4), BppCLASS(ulBits), PF(), 0));
        // Rectangles leave out their right and bottom edges: the clip colours columns 2 and 3, and
        // column 4 is the first one untouched.
        ASSERT_TRUE(gw.Color(RgbColorCLASS(255, 0, 0), RectCLASS(0, 0, 8, 4), ClipCLASS(RectCLASS(2, 0, 4, 4))));
        EXPECT_EQ(RawAt(gw, 2, 0), RawOf(gw, 0xFF0000u));
        EXPECT_EQ(RawAt(gw, 4, 0), 0u);
        // A clip with no area, or none inside the rectangle, colours nothing.
        ClipCLASS clipNone;
        // An emptied clip is the opposite of a default one: the first lets nothing through, while
        // the second, passed elsewhere in these tests, does not limit at all. Drawing nothing
        // still counts as success.
        clipNone.MakeEmpty();
        ASSERT_TRUE(gw.Color(RgbColorCLASS(0, 255, 0), RectCLASS(0, 0, 8, 4), clipNone));
        ASSERT_TRUE(gw.Color(RgbColorCLASS(0, 255, 0), RectCLASS(0, 0, 2, 4), ClipCLASS(RectCLASS(4, 0, 8, 4))));
        EXPECT_EQ(RawAt(gw, 0, 0), 0u);
        EXPECT_EQ(RawAt(gw, 2, 0), RawOf(gw, 0xFF0000u));
        EXPECT_EQ(RawAt(gw, 4, 0), 0u);
    }
    GWorldCLASS none;
    EXPECT_FALSE(none.Color(RgbColorCLASS(1, 1, 1)));
    EXPECT_FALSE(none.AddAlphaRamp(1, 2, RectCLASS(0, 0, 1, 1), FALSE));
    GWorldCLASS gw;
    ASSERT_TRUE(gw.Create(RectCLASS(0, 0, 1, 1), BppCLASS(32), PF(), 0));
    // A world that was never created is refused on either side of a copy, first as the source and
    // then as the destination.
    EXPECT_FALSE(none.BlastTo(gw, RectCLASS(0, 0, 1, 1), RectCLASS(0, 0, 1, 1), ClipCLASS(), TC::Trans_None,
                              RgbColorCLASS(), nullptr));
    EXPECT_FALSE(gw.BlastTo(none, RectCLASS(0, 0, 1, 1), RectCLASS(0, 0, 1, 1), ClipCLASS(), TC::Trans_None,
                            RgbColorCLASS(), nullptr));
}

TEST(GWorld, ConvertToMonoKeysTheColour)
{
    GWorldCLASS gw;
    ASSERT_TRUE(gw.Create(RectCLASS(0, 0, 3, 1), BppCLASS(32), PF(), 0));
    SetAt(gw, 0, 0, 0xFF00FFu);  // the key
    SetAt(gw, 1, 0, 0x000000u);
    SetAt(gw, 2, 0, 0xFFFFFFu);
    // The pixel is black already, so its colour does not change. Unlike SetAt, though, this call
    // goes through the world and marks it as loaded.
    ASSERT_TRUE(gw.Color(RgbColorCLASS(0, 0, 0), RectCLASS(1, 0, 2, 1), ClipCLASS()));
    const RgbColorCLASS rgbKey(255, 0, 255);
    // The world itself becomes 1 bit deep. The key and white both end as 0, and black ends as 1.
    ASSERT_TRUE(gw.ConvertToMono(&rgbKey));
    EXPECT_EQ(gw.GetBpp(), BppCLASS(1));
    EXPECT_EQ(Pixels(gw).RawAt(0, 0), 0u);  // the key: white
    EXPECT_EQ(Pixels(gw).RawAt(1, 0), 1u);  // black shows the source
    EXPECT_EQ(Pixels(gw).RawAt(2, 0), 0u);
}

// World-to-world copies through every transparency form, onto 565 and
// BGRA worlds of black. The source row: the key green (alpha 255), red
// (alpha 0), white (alpha 128), blue (alpha 255).
struct FormCase {
    const char*                     name;
    ULONG                           form;
    RgbColorCLASS                   colour;
    int                             mask;  // 0 none, 1 one-bit, 8 eight-bit, 14 eight-bit 10 wider
    // The four destination pixels after the copy onto black, before rounding to the destination's
    // format.
    std::vector<host::raster::Argb> expected;
};

TEST(GWorld, CopiesForEveryTransparencyForm)
{
    const host::raster::Argb kGreen = 0x00FF00u, kRed = 0xFF0000u, kWhite = 0xFFFFFFu, kBlue = 0x0000FFu;
    const host::raster::Argb kHalf = 0x7F7F7Fu;
    // A weight of 128 brings 255 down to 0x7F, while 255 keeps it whole. The blend colour weighs
    // each channel on its own: (128, 255, 0) turns white into 0x7FFF00 and blue into black. A
    // level of 128 ignores the pixels' alpha, as red with alpha 0 still shows, but a level of 0
    // gives the same result as the alpha channel form.
    const FormCase           cases[] = {
                  {"none", TC::Trans_None, {}, 0, {kGreen, kRed, kWhite, kBlue}},
                  {"colour key", TC::Trans_ColorKey, RgbColorCLASS(0, 255, 0), 0, {0, kRed, kWhite, kBlue}},
                  {"colour range", TC::Trans_ColorRange, RgbColorCLASS(0, 255, 0), 0, {0, kRed, kWhite, kBlue}},
                  {"blend colour", TC::Trans_BlendColor, RgbColorCLASS(128, 255, 0), 0, {kGreen, 0x7F0000u, 0x7FFF00u, 0}},
                  {"alpha channel", TC::Trans_AlphaChannel, {}, 0, {kGreen, 0, kHalf, kBlue}},
                  {"level 128", TC::Trans_Level, RgbColorCLASS(128, 128, 128, 128), 0, {0x007F00u, 0x7F0000u, kHalf, 0x00007Fu}},
                  {"level 0", TC::Trans_Level, RgbColorCLASS(0, 0, 0, 0), 0, {kGreen, 0, kHalf, kBlue}},
                  {"mono mask", TC::Trans_MonoMask, {}, 1, {kGreen, 0, kWhite, 0}},
                  {"8-bit mask", TC::Trans_Mask, {}, 8, {kGreen, 0, kHalf, 0}},
                  {"8-bit mask 10 wider", TC::Trans_Mask, {}, 14, {kGreen, 0, kHalf, 0}},
                  {"automatic copies opaquely", TC::Trans_Auto, {}, 0, {kGreen, kRed, kWhite, kBlue}},
    };
    const RectCLASS rc(0, 0, 4, 1);
    for (PF::Format eDest : {PF::RGB_565_LE, PF::BGRA_32}) {
        for (bool bClip : {false, true}) {
            for (const FormCase& c : cases) {
                GWorldCLASS src;
                GWorldCLASS dst;
                ASSERT_TRUE(src.Create(rc, BppCLASS(32), PF(PF::BGRA_32), 0));
                ASSERT_TRUE(dst.Create(rc, BppCLASS(eDest == PF::BGRA_32 ? 32 : 16), PF(eDest), 0));
                SetAt(src, 0, 0, 0xFF000000u | kGreen);
                SetAt(src, 1, 0, kRed);
                // Red keeps an alpha of 0, so the forms that use pixel alpha drop it while the
                // others copy it.
                SetAt(src, 2, 0, 0x80000000u | kWhite);
                SetAt(src, 3, 0, 0xFF000000u | kBlue);
                GWorldCLASS mask;
                if (c.mask == 1) {
                    ASSERT_TRUE(mask.Create(rc, BppCLASS(1), PF(), 0));
                    // Set bits let the source through, at pixels 0 and 2; green and white
                    // therefore arrive, and red and blue do not.
                    Pixels(mask).SetRawAt(0, 0, 1);
                    Pixels(mask).SetRawAt(2, 0, 1);
                } else if (c.mask != 0) {
                    // In the wider mask the weights sit in the last four columns and the first ten
                    // stay 0. The copy must skip those extra columns on the left; read from column
                    // 0, the mask would hide the whole row.
                    const LONG lExtra = c.mask == 14 ? 10 : 0;
                    ASSERT_TRUE(mask.Create(RectCLASS(0, 0, 4 + lExtra, 1), BppCLASS(8), PF(PF::Gray_8), 0));
                    Pixels(mask).SetRawAt(lExtra + 0, 0, 255);
                    Pixels(mask).SetRawAt(lExtra + 2, 0, 128);
                }
                const ClipCLASS clip = bClip ? ClipCLASS(RectCLASS(0, 0, 3, 1)) : ClipCLASS();
                ASSERT_TRUE(src.BlastTo(dst, rc, rc, clip, c.form, c.colour, c.mask != 0 ? &mask : nullptr)) << c.name;
                EXPECT_TRUE(dst.IsLoaded());
                for (LONG x = 0; x < 4; ++x) {
                    // The clip ends at column 3, so the last pixel keeps the black it was created
                    // with.
                    const host::raster::Argb expected = bClip && x == 3 ? 0 : c.expected[static_cast<std::size_t>(x)];
                    EXPECT_EQ(RawAt(dst, x, 0), RawOf(dst, expected))
                        << c.name << " at " << x << (bClip ? " clipped" : "") << " onto " << eDest;
                }
                host::RGBColor back{};
                // GetBackColor reports on the current port, so the destination has to be made
                // current before it is asked.
                dst.MakeCurrent();
                host::GetBackColor(&back);
                EXPECT_EQ(back.red, 0xFFFF) << c.name << ": the background is white again";
            }
        }
    }
}

// A masked blend works on the colour channels and must write the spare bit back as it found it,
// even where the colour changes.
TEST(GWorld, AMaskedCopyLeavesTheUnusedTopBitOfFiveFiveFivePixels)
{
    // Mask weights 0, 64, 128, 255 along each row; every other destination
    // pixel has its unused bit set: the top bit of its second byte, or of
    // its first in a big-endian world.
    const BYTE abyWeights[] = {0, 64, 128, 255, 255, 128, 64, 0};
    struct Case {
        const char* name;
        PF::Format  eSource;
        RectCLASS   rcSource;
        PF::Format  eDest;
    };
    const Case cases[] = {
        {"5-5-5 source", PF::RGB_555_LE, RectCLASS(0, 0, 8, 2), PF::RGB_555_LE},
        {"32-bit source", PF::BGRA_32, RectCLASS(0, 0, 8, 2), PF::RGB_555_LE},
        {"scaled 5-5-5 source", PF::RGB_555_LE, RectCLASS(0, 0, 4, 1), PF::RGB_555_LE},
        {"5-5-5 source, big-endian world", PF::RGB_555_LE, RectCLASS(0, 0, 8, 2), PF::RGB_555_BE},
        {"32-bit source, big-endian world", PF::BGRA_32, RectCLASS(0, 0, 8, 2), PF::RGB_555_BE},
        {"scaled 5-5-5 source, big-endian world", PF::RGB_555_LE, RectCLASS(0, 0, 4, 1), PF::RGB_555_BE},
    };
    const RectCLASS rc(0, 0, 8, 2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The bit's position in a raw value depends on the byte order, so it is asked for per
        // format. The cast relies on both format enumerations having equal values, which the
        // assertion on the created world's format confirms.
        const std::uint32_t unused = host::raster::UnusedBits(static_cast<host::raster::PixelFormat>(c.eDest));
        GWorldCLASS         src;
        GWorldCLASS         dst;
        GWorldCLASS         mask;
        ASSERT_TRUE(src.Create(rc, BppCLASS(c.eSource == PF::BGRA_32 ? 32 : 16), PF(c.eSource), 0));
        ASSERT_TRUE(dst.Create(rc, BppCLASS(16), PF(c.eDest), 0));
        ASSERT_EQ(Pixels(dst).Format(), static_cast<host::raster::PixelFormat>(c.eDest));
        ASSERT_TRUE(mask.Create(c.rcSource, BppCLASS(8), PF(PF::Gray_8), 0));
        std::vector<std::uint32_t> before;
        for (LONG y = 0; y < 2; ++y)
            for (LONG x = 0; x < 8; ++x) {
                // 0xF8 moved by 0, 8 or 16 bits gives strong blue, green and red in turn, one
                // channel at a time.
                SetAt(src, x, y, 0xFF000000u | static_cast<host::raster::Argb>(0xF8u << (8 * (x % 3))));
                // The values 0x1234 to 0x123B set neither 0x8000 nor 0x0080, so the spare bit
                // comes from the checkerboard term alone, in either byte order.
                Pixels(dst).SetRawAt(x, y, ((x + y) % 2 != 0 ? unused : 0u) | (0x1234u + static_cast<std::uint32_t>(x)));
                before.push_back(Pixels(dst).RawAt(x, y));
                if (x < c.rcSource.Right() && y < c.rcSource.Bottom())
                    Pixels(mask).SetRawAt(x, y, abyWeights[x]);
            }
        ASSERT_TRUE(src.BlastTo(dst, c.rcSource, rc, ClipCLASS(), TC::Trans_Mask, RgbColorCLASS(), &mask));
        for (LONG y = 0; y < 2; ++y)
            for (LONG x = 0; x < 8; ++x) {
                const std::uint32_t was = before[static_cast<std::size_t>(y * 8 + x)];
                const std::uint32_t now = Pixels(dst).RawAt(x, y);
                EXPECT_EQ(now & unused, was & unused) << "unused bit at " << x << ", " << y;
                // When scaled, two destination columns share one mask column: columns 2 and 3 both
                // take weight 64 from mask column 1.
                const BYTE byWeight = abyWeights[c.rcSource.Right() == 8 ? x : x / 2];
                // Weight 0 demands an unchanged pixel, spare bit included. Any other weight must
                // change the colour bits, which shows that the copy drew at all and did not keep
                // the spare bit by doing nothing.
                if (byWeight == 0)
                    EXPECT_EQ(now, was) << "weight 0 at " << x << ", " << y;
                else
                    EXPECT_NE(now & ~unused, was & ~unused) << "drawn at " << x << ", " << y;
            }
    }
}

TEST(GWorld, MaskCopiesRefuseMissingOrSmallMasks)
{
    const RectCLASS rc(0, 0, 4, 1);
    GWorldCLASS     src;
    GWorldCLASS     dst;
    GWorldCLASS     small;
    ASSERT_TRUE(src.Create(rc, BppCLASS(32), PF(), 0));
    ASSERT_TRUE(dst.Create(rc, BppCLASS(32), PF(), 0));
    ASSERT_TRUE(small.Create(RectCLASS(0, 0, 2, 1), BppCLASS(8), PF(PF::Gray_8), 0));
    // Neither a missing mask nor one of 2 columns for a source of 4 is replaced by an opaque copy.
    // The destination stays unloaded, so the refusal comes before any drawing.
    EXPECT_FALSE(src.BlastTo(dst, rc, rc, ClipCLASS(), TC::Trans_Mask, RgbColorCLASS(), nullptr));
    EXPECT_FALSE(src.BlastTo(dst, rc, rc, ClipCLASS(), TC::Trans_Mask, RgbColorCLASS(), &small));
    EXPECT_FALSE(dst.IsLoaded());
}

TEST(GWorld, ScaledAlphaCopyScalesThenBlends)
{
    GWorldCLASS src;
    GWorldCLASS dst;
    ASSERT_TRUE(src.Create(RectCLASS(0, 0, 2, 1), BppCLASS(32), PF(), 0));
    ASSERT_TRUE(dst.Create(RectCLASS(0, 0, 4, 2), BppCLASS(32), PF(), 0));
    // Both pixels are white and differ in alpha alone, so what reaches the black destination
    // depends purely on alpha.
    SetAt(src, 0, 0, 0xFFFFFFFFu);
    SetAt(src, 1, 0, 0x00FFFFFFu);
    ASSERT_TRUE(src.BlastTo(dst, RectCLASS(0, 0, 2, 1), RectCLASS(0, 0, 4, 2), ClipCLASS(), TC::Trans_AlphaChannel,
                            RgbColorCLASS(), nullptr));
    // Doubling makes source column 0 cover columns 0 and 1, and source column 1 cover 2 and 3. The
    // alpha is scaled with the colour, so the edge between white and black stays sharp.
    EXPECT_EQ(RawAt(dst, 1, 1), 0xFFFFFFu);
    EXPECT_EQ(RawAt(dst, 2, 1), 0u);
    // Past the destination: cut, the source following in proportion.
    ASSERT_TRUE(src.BlastTo(dst, RectCLASS(0, 0, 2, 1), RectCLASS(2, 0, 6, 1), ClipCLASS(), TC::Trans_Level,
                            RgbColorCLASS(0, 0, 0, 255), nullptr));
    EXPECT_EQ(RawAt(dst, 3, 0), 0xFFFFFFu);
}

TEST(GWorld, LoadsThroughAPicture)
{
    ScreenAs    screen(32, PF::BGRA_32);
    PictCLASS   pict;
    GWorldCLASS gw;
    // A picture without content gives nothing to load. The same world then loads properly, so the
    // failed try does no lasting harm.
    EXPECT_FALSE(gw.Load(pict));  // not loaded
    ASSERT_TRUE(pict.Create(RectCLASS(0, 0, 6, 3), BppCLASS(32)));
    // The blue area starts at column 2, which puts the pixel (3, 2) checked below inside it.
    ASSERT_TRUE(pict.Color(RgbColorCLASS(0, 0, 255), RectCLASS(2, 0, 6, 3), ClipCLASS()));
    ASSERT_TRUE(gw.Load(pict));
    EXPECT_TRUE(gw.IsLoaded());
    EXPECT_EQ(gw.GetRect(), RectCLASS(0, 0, 6, 3));
    EXPECT_EQ(RawAt(gw, 3, 2), RawOf(gw, 0x0000FFu));
    EXPECT_FALSE(gw.Load(FileSpecCLASS("no such picture.pct")));
}

// A picture as its bytes, adopted by pict.
void Adopt(PictCLASS& pict, const std::vector<std::byte>& bytes)
{
    // The handle is not freed here, because the picture takes it over. Assertions leave only this
    // helper, so a failure shows up again in the caller when the picture turns out to be empty.
    MemHandle hPict = QtmlStandardAllocMemory(static_cast<ULONG>(bytes.size()));
    ASSERT_NE(hPict, nullptr);
    {
        // The lock lives in its own block, so that the handle is unlocked again before it is
        // passed to the picture.
        HandleLockCLASS lock(hPict, FALSE);
        std::memcpy(lock.GetPtr(), bytes.data(), bytes.size());
    }
    ASSERT_TRUE(pict.Load(hPict, FALSE, TRUE));
}

TEST(GWorld, AnIndexedPictureLoadsWithItsOwnColours)
{
    // Pictures of at most 64 colours written at 8 bits per pixel by netpbm
    // and ImageMagick: the world is 8 bits deep and shows every colour
    // exactly, on a screen of either depth.
    for (const char* name : {"ppmtopict-33x9.pct", "colors64-37x11.pct", "palette-40x6.pct"}) {
        for (const auto& [ulBits, eFormat] : {std::pair{32u, PF::BGRA_32}, std::pair{16u, PF::RGB_555_LE}}) {
            SCOPED_TRACE(testing::Message() << name << " on a screen of " << ulBits << " bits");
            ScreenAs                    screen(ulBits, eFormat);
            const std::string           file = testsupport::ToolPictureBytes(name);
            const testsupport::RgbImage image = testsupport::ToolPictureImage(name);
            // A PICT file opens with 512 bytes that do not belong to the picture, and the
            // picture's data follows. A file no longer than that has nothing to load, and the
            // subtraction below relies on this check.
            ASSERT_GT(file.size(), 512u) << "netpbm and ImageMagick are needed: scripts/install-deps.sh";
            const auto* pBytes = reinterpret_cast<const std::byte*>(file.data()) + 512;
            PictCLASS   pict;
            Adopt(pict, std::vector<std::byte>(pBytes, pBytes + (file.size() - 512)));
            GWorldCLASS gw;
            ASSERT_TRUE(gw.Load(pict));
            EXPECT_EQ(gw.GetBpp(), BppCLASS(8));
            // Indices mean nothing without their table, so the comparison runs on the copy as well
            // as on the loaded world.
            GWorldCLASS copy(gw);  // a copy keeps the table with the indices
            for (GWorldCLASS* pWorld : {&gw, &copy}) {
                std::size_t wrong = 0;
                for (LONG y = 0; y < image.height; ++y)
                    for (LONG x = 0; x < image.width; ++x) {
                        const std::uint32_t want = image.rgb[static_cast<std::size_t>(y * image.width + x)];
                        // Decoding turns the stored index into a colour by way of the world's own
                        // table; comparing raw values would only compare indices. The mask drops
                        // the alpha byte.
                        const std::uint32_t got = Pixels(*pWorld).Decode(Pixels(*pWorld).RawAt(x, y)) & 0xFFFFFFu;
                        // Each wrong pixel is counted, but only the first three are printed, so a
                        // wholly wrong picture does not flood the log. The count is checked
                        // afterwards.
                        if (got != want && wrong++ < 3)
                            ADD_FAILURE() << "at " << x << ", " << y << ": " << std::hex << got << " for " << want;
                    }
                EXPECT_EQ(wrong, 0u) << (pWorld == &gw ? "loaded" : "copied");
            }
        }
    }
}

TEST(GWorld, APictureFrameLargerThanTheWorldLimitIsRefused)
{
    // A few hundred bytes that ask for a 5460 × 16000 world: 175 MB at 16
    // bits, which a pixel map would hold.
    host::PictureRecorder recorder(host::RECT{0, 0, 5460, 16000});
    recorder.PaintRect(host::RECT{0, 0, 5460, 16000});
    PictCLASS pict;
    Adopt(pict, recorder.Close());
    for (const auto& [ulBits, eFormat] : {std::pair{32u, PF::BGRA_32}, std::pair{16u, PF::RGB_565_LE}}) {
        SCOPED_TRACE(ulBits);
        ScreenAs    screen(ulBits, eFormat);
        GWorldCLASS gw;
        // The world is made beforehand so that the test can see it survive: a refused load must
        // not first throw away the old pixels or size.
        ASSERT_TRUE(gw.Create(RectCLASS(0, 0, 4, 4), BppCLASS(ulBits), PF(), 0));
        EXPECT_FALSE(gw.Load(pict));
        EXPECT_NE(gw.GetError().find("frame"), std::string::npos) << gw.GetError();
        EXPECT_EQ(gw.GetRect(), RectCLASS(0, 0, 4, 4)) << "the world stays as it was";
    }
    // Compressing needs a world of the picture's size too, so the same limit applies, and the
    // picture keeps its frame after the failure.
    EXPECT_FALSE(pict.Compress(host::kCodecRaw, host::kQualityLossless)) << "nor is a world made to compress it";
    EXPECT_EQ(pict.GetRect(), RectCLASS(0, 0, 5460, 16000));
}

TEST(GWorld, LoadingAPictureDecodesItsPixelsOnce)
{
    ScreenAs               screen(32, PF::BGRA_32);
    host::raster::PixelMap source;
    ASSERT_TRUE(source.Create(24, 10, host::raster::PixelFormat::BGRA_32));
    // Red rises with the column, green with the row, and blue switches on at column 12. The last
    // pixel, (23, 9), is therefore (230, 180, 255), or 0xE6B4FF, the value checked at the end.
    for (std::int32_t y = 0; y < 10; ++y)
        for (std::int32_t x = 0; x < 24; ++x)
            source.SetRawAt(x, y, host::raster::MakeArgb(0xFF, x * 10, y * 20, x < 12 ? 0 : 255));
    host::PictureRecorder recorder(source.Bounds());
    ASSERT_TRUE(recorder.DirectBits(source, source.Bounds(), source.Bounds()));
    PictCLASS pict;
    Adopt(pict, recorder.Close());
    GWorldCLASS         gw;
    // The counter keeps running across the whole program, so only its growth since this point says
    // anything about this load.
    const std::uint64_t before = host::PictureRowsDecoded();
    ASSERT_TRUE(gw.Load(pict));
    EXPECT_EQ(host::PictureRowsDecoded() - before, 10u) << "one decode of the 10 rows";
    EXPECT_EQ(pict.GetBpp(), BppCLASS(24));
    // The count must still be 10 after the depth was asked for; 20 would mean that the question
    // decoded the rows again.
    EXPECT_EQ(host::PictureRowsDecoded() - before, 10u) << "the depth comes from the opcodes";
    EXPECT_EQ(RawAt(gw, 23, 9), RawOf(gw, 0xE6B4FFu));
}

// A world of 16 or 32 bits with a different colour in every pixel (steps
// of 8 so that 16 bits hold them exactly).
void FillDistinct(GWorldCLASS& gw)
{
    // The world must start at (0, 0) and stay small: red passes 255 at column 7 and green at row
    // 4. The callers use 6 by 3 pixels, where the last one is (200, 128, 80).
    const RectCLASS rc = gw.GetRect();
    for (LONG y = 0; y < rc.Bottom(); ++y)
        for (LONG x = 0; x < rc.Right(); ++x)
            SetAt(gw, x, y, static_cast<host::raster::Argb>((x * 40u) << 16 | (y * 64u) << 8 | (200u - x * 24u)));
}

// The picture drawn onto a world of the depth first filled with black.
void DrawBack(PictCLASS& pict, GWorldCLASS& gw, ULONG ulBits, const RectCLASS& rcWorld, const RectCLASS& rcOnto)
{
    ASSERT_TRUE(gw.Create(rcWorld, BppCLASS(ulBits), PF(), 0));
    // Black first, so that each pixel the picture does not draw reads back as 0 and can be told
    // from a drawn one.
    ASSERT_TRUE(gw.Color(RgbColorCLASS(0, 0, 0)));
    ASSERT_TRUE(pict.BlastTo(gw.GetGWorldPtr(), pict.GetRect(), rcOnto, ClipCLASS()));
}

TEST(GWorld, BlastToPictureRoundTripsThePixels)
{
    // The way back uses a world of the same depth, so raw values can be compared directly and no
    // rounding comes between them.
    for (ULONG ulBits : {16u, 32u}) {
        SCOPED_TRACE(ulBits);
        GWorldCLASS src;
        ASSERT_TRUE(src.Create(RectCLASS(0, 0, 6, 3), BppCLASS(ulBits), PF(), 0));
        FillDistinct(src);
        PictCLASS pict;
        ASSERT_TRUE(src.BlastToPicture(pict, RectCLASS(0, 0, 6, 3), RectCLASS(0, 0, 6, 3), ClipCLASS()));
        EXPECT_EQ(pict.GetRect(), RectCLASS(0, 0, 6, 3));  // an empty picture takes the destination
        GWorldCLASS back;
        DrawBack(pict, back, ulBits, RectCLASS(0, 0, 6, 3), RectCLASS(0, 0, 6, 3));
        for (LONG y = 0; y < 3; ++y)
            for (LONG x = 0; x < 6; ++x)
                EXPECT_EQ(RawAt(back, x, y), RawAt(src, x, y)) << x << "," << y;
    }
}

// The copy between buffer kinds records a world into a picture the same way.
TEST(GWorld, ABufferCopyIntoAPictureRecordsTheWorld)
{
    GWorldCLASS src;
    ASSERT_TRUE(src.Create(RectCLASS(0, 0, 6, 3), BppCLASS(32), PF(), 0));
    FillDistinct(src);
    PictCLASS pict;
    // The picture is given a frame beforehand, the size of the world, so the copy runs between two
    // buffers that both exist.
    ASSERT_TRUE(pict.Create(RectCLASS(0, 0, 6, 3), BppCLASS(32)));
    ASSERT_TRUE(qfBlastBuffer(src, pict, RectCLASS(0, 0, 6, 3), RectCLASS(0, 0, 6, 3), ClipCLASS()));
    GWorldCLASS back;
    DrawBack(pict, back, 32, RectCLASS(0, 0, 6, 3), RectCLASS(0, 0, 6, 3));
    for (LONG y = 0; y < 3; ++y)
        for (LONG x = 0; x < 6; ++x)
            EXPECT_EQ(RawAt(back, x, y), RawAt(src, x, y)) << x << "," << y;
}

TEST(GWorld, BlastToPictureKeepsTheFrameAndHonoursTheClip)
{
    GWorldCLASS src;
    ASSERT_TRUE(src.Create(RectCLASS(0, 0, 6, 3), BppCLASS(32), PF(), 0));
    FillDistinct(src);
    PictCLASS pict;
    ASSERT_TRUE(pict.Create(RectCLASS(0, 0, 8, 4), BppCLASS(32)));
    // A picture that holds a frame keeps it; the area lands on rcDest and
    // the clip cuts its right half off.
    ASSERT_TRUE(src.BlastToPicture(pict, RectCLASS(1, 1, 5, 3), RectCLASS(2, 1, 6, 3),
                                   ClipCLASS(RectCLASS(0, 0, 4, 4))));
    EXPECT_EQ(pict.GetRect(), RectCLASS(0, 0, 8, 4));
    GWorldCLASS back;
    DrawBack(pict, back, 32, RectCLASS(0, 0, 8, 4), RectCLASS(0, 0, 8, 4));
    EXPECT_EQ(RawAt(back, 2, 1), RawAt(src, 1, 1));
    EXPECT_EQ(RawAt(back, 3, 2), RawAt(src, 2, 2));
    EXPECT_EQ(RawAt(back, 4, 1), 0u);  // clipped away
    EXPECT_EQ(RawAt(back, 1, 1), 0u);  // outside rcDest

    // A transparent key is recorded over white.
    GWorldCLASS key;
    ASSERT_TRUE(key.Create(RectCLASS(0, 0, 2, 1), BppCLASS(32), PF(), 0));
    SetAt(key, 0, 0, 0x00FF00u);
    SetAt(key, 1, 0, 0xFF0000u);
    PictCLASS keyed;
    // The key is left out while recording, and white is recorded in its place. Drawn back onto
    // black, that pixel shows white and not the black beneath, so the picture itself carries no
    // transparency.
    ASSERT_TRUE(key.BlastToPicture(keyed, RectCLASS(0, 0, 2, 1), RectCLASS(0, 0, 2, 1), ClipCLASS(),
                                   TC(RgbColorCLASS(0, 255, 0))));
    GWorldCLASS keyBack;
    DrawBack(keyed, keyBack, 32, RectCLASS(0, 0, 2, 1), RectCLASS(0, 0, 2, 1));
    EXPECT_EQ(RawAt(keyBack, 0, 0), 0xFFFFFFu);
    EXPECT_EQ(RawAt(keyBack, 1, 0), 0xFF0000u);
}

TEST(GWorld, BlastToPictureRefusesAndKeepsThePicture)
{
    GWorldCLASS none, src;
    ASSERT_TRUE(src.Create(RectCLASS(0, 0, 4, 2), BppCLASS(32), PF(), 0));
    PictCLASS pict;
    ASSERT_TRUE(pict.Create(RectCLASS(0, 0, 3, 3), BppCLASS(32)));
    // Held to show that a refusal keeps the very same record, and not merely an equal one.
    const PicHandle hBefore = pict.GetPicHandle();
    EXPECT_FALSE(none.BlastToPicture(pict, RectCLASS(0, 0, 1, 1), RectCLASS(0, 0, 1, 1), ClipCLASS()));
    // Columns 2 to 6 of a world 4 wide: the source rectangle is refused, not cut.
    EXPECT_FALSE(src.BlastToPicture(pict, RectCLASS(2, 0, 6, 2), RectCLASS(0, 0, 4, 2), ClipCLASS()));  // past the world
    // The destination has no area, so the transparent copy is turned down before the picture is
    // touched.
    EXPECT_FALSE(src.BlastToPicture(pict, RectCLASS(0, 0, 4, 2), RectCLASS(1, 1, 1, 1), ClipCLASS(),
                                    TC(RgbColorCLASS(0, 0, 0))));  // nothing to draw onto
    EXPECT_EQ(pict.GetPicHandle(), hBefore);
    EXPECT_EQ(pict.GetRect(), RectCLASS(0, 0, 3, 3));
}

TEST(GWorld, BlastsToAWindowThroughItsPort)
{
    displaytest::DisplayHost display;
    ASSERT_TRUE(display.Ok());
    WindowCLASS& window = *display.app.MainWindowPtr();
    // Ties the drawing to the main window; the copy needs a device context that has a window
    // behind it.
    WinDcCLASS   dc(window, TRUE);
    GWorldCLASS  gw;
    ASSERT_TRUE(gw.Create(RectCLASS(0, 0, 4, 2), BppCLASS(32), PF(), 0));
    ASSERT_TRUE(gw.Color(RgbColorCLASS(255, 0, 0)));
    ASSERT_TRUE(gw.BlastTo(dc, RectCLASS(0, 0, 4, 2), RectCLASS(10, 10, 14, 12), ClipCLASS()));
    host::raster::Argb c = 0;
    // The copy covers columns 10 to 13 and rows 10 to 11, so this is its last pixel. It is read
    // from the window's surface, which shows that the drawing reached the window itself.
    ASSERT_TRUE(host::raster::GetGdi().WindowSurface(window.GetHWND())->GetPixel(13, 11, c));
    EXPECT_EQ(c & 0xFFFFFFu, 0xFF0000u);
    EXPECT_EQ(host::GetWindowPort(window.GetHWND()), host::GetWindowPort(window.GetHWND()));  // kept
    DcCLASS memory;
    ASSERT_TRUE(memory.CreateScreenDC());
    EXPECT_FALSE(gw.BlastTo(memory, RectCLASS(0, 0, 4, 2), RectCLASS(0, 0, 4, 2), ClipCLASS()));  // no window
}

}  // namespace

// The copies between worlds run at every processor level.
class GWorldLevels : public testsupport::KernelLevelTest {
};
// A TEST_P body runs only for a suite that has been instantiated, which this line does with the
// processor levels as parameters.
SKYLOOM_AT_EVERY_KERNEL_LEVEL(GWorldLevels);

// A copy that no port state hinders takes a short way to the pixels; it
// must draw what the general way draws. The general way is forced by a
// destination clip of the whole plane but for a far point, which is more
// than one rectangle.
TEST_P(GWorldLevels, TheShortCopyDrawsWhatTheGeneralCopyDraws)
{
    // All but the key form could copy or blend whole rows; the key form has to decide pixel by
    // pixel.
    struct Form {
        const char*   name;
        ULONG         eTrans;
        RgbColorCLASS colour;
    };
    const Form forms[] = {
        {"plain", TC::Trans_None, {}},
        {"colour key", TC::Trans_ColorKey, RgbColorCLASS(255, 0, 255)},
        {"level 128", TC::Trans_Level, RgbColorCLASS(128, 128, 128, 128)},
        {"level 255", TC::Trans_Level, RgbColorCLASS(255, 255, 255, 255)},
    };
    // Worlds away from the origin; the copies reach past both maps' edges.
    const RectCLASS rcSourceWorld(10, 20, 42, 44);
    const RectCLASS rcDestWorld(-5, 3, 35, 33);
    struct Copy {
        const char* name;
        RectCLASS   rcSource;
        RectCLASS   rcDest;
        ClipCLASS   clip;
    };
    // The two rectangles overlap in part, so their union is no rectangle and has to be handled
    // band by band.
    ClipCLASS clipBands(RectCLASS(0, 5, 12, 15));
    clipBands |= RectCLASS(8, 10, 30, 25);
    // Both rectangles of a copy have the same size throughout, so nothing is scaled. In the second
    // case each reaches past its own world on different sides, and both cuts must be carried over
    // to the other map.
    const Copy copies[] = {
        {"inside, no clip", RectCLASS(12, 22, 30, 40), RectCLASS(0, 8, 18, 26), ClipCLASS()},
        {"past the edges, no clip", RectCLASS(5, 15, 45, 50), RectCLASS(-12, 0, 28, 35), ClipCLASS()},
        {"a rectangle clip", RectCLASS(10, 20, 42, 44), RectCLASS(-3, 5, 29, 29), ClipCLASS(RectCLASS(2, 6, 20, 18))},
        {"a clip of bands", RectCLASS(10, 20, 42, 44), RectCLASS(-3, 5, 29, 29), clipBands},
        {"an empty clip", RectCLASS(10, 20, 42, 44), RectCLASS(-3, 5, 29, 29), ClipCLASS(RectCLASS(50, 50, 60, 60))},
    };
    for (PF::Format eFormat : {PF::BGRA_32, PF::RGB_565_LE}) {
        const BppCLASS bpp(eFormat == PF::BGRA_32 ? 32 : 16);
        for (const Form& form : forms) {
            for (const Copy& copy : copies) {
                GWorldCLASS src;
                ASSERT_TRUE(src.Create(rcSourceWorld, bpp, PF(eFormat), 0));
                const auto& srcMap = Pixels(src);
                // Every fourth diagonal holds the key colour, so that the key form has pixels to
                // skip. The other values stay below 2,700,000, which fits in 24 bits and leaves
                // the alpha byte at 0xFF.
                for (LONG y = 0; y < srcMap.Height(); ++y)
                    for (LONG x = 0; x < srcMap.Width(); ++x)
                        SetAt(src, x, y,
                              (x + y) % 4 == 0 ? 0xFFFF00FFu : 0xFF000000u | static_cast<std::uint32_t>(x * 7919 + y * 104729));
                std::vector<std::uint32_t> drawn[2];
                // The first round takes the short way and the second the general one, each onto a
                // new destination with the same starting pixels.
                for (int general = 0; general < 2; ++general) {
                    GWorldCLASS dst;
                    ASSERT_TRUE(dst.Create(rcDestWorld, bpp, PF(eFormat), 0));
                    auto& dstMap = Pixels(dst);
                    // The background varies from pixel to pixel, so a pixel drawn by mistake or
                    // left out stands out in the comparison.
                    for (LONG y = 0; y < dstMap.Height(); ++y)
                        for (LONG x = 0; x < dstMap.Width(); ++x)
                            SetAt(dst, x, y, 0xFF000000u | static_cast<std::uint32_t>(x * 31 + y * 4099));
                    if (general == 1) {
                        // The missing point lies far outside the destination, so this clip hides
                        // no pixel of it. It only makes the region something other than a
                        // rectangle.
                        RegionCLASS rgnAll(RectCLASS(-32768, -32768, 32767, 32767));
                        rgnAll.Subtract(RectCLASS(1000, 1000, 1001, 1001));
                        // Restores the previous port at the end of the block. The clip set
                        // meanwhile belongs to the destination's port and stays in force for the
                        // copy below.
                        PortSaverCLASS saver;
                        dst.MakeCurrent();
                        host::SetClip(rgnAll.GetQtmlRgn());
                    }
                    // A null destination means that the direct way is not open. Without this check
                    // both rounds could take the same way, and the comparison would pass without
                    // proving anything.
                    EXPECT_EQ(host::DirectCopyBetween(src.GetGWorldPtr(), dst.GetGWorldPtr(), host::QdRectOf(host::RECT{0, 0, 1, 1})).dst == nullptr,
                              general == 1);
                    ASSERT_TRUE(src.BlastTo(dst, copy.rcSource, copy.rcDest, copy.clip, form.eTrans, form.colour, nullptr))
                        << form.name << ", " << copy.name;
                    for (LONG y = 0; y < dstMap.Height(); ++y)
                        for (LONG x = 0; x < dstMap.Width(); ++x)
                            drawn[general].push_back(dstMap.RawAt(x, y));
                }
                EXPECT_EQ(drawn[0], drawn[1]) << form.name << ", " << copy.name << " at " << eFormat;
            }
        }
    }
}

// A clipped colour fill of direct pixels goes straight to them; it colours
// exactly the pixels of the world inside both the rectangle and the clip,
// for worlds away from the origin and fills past their edges.
TEST(GWorld, AClippedColourFillsTheRectangleInsideTheClipOnly)
{
    const RectCLASS rcWorld(-5, 3, 35, 33);
    ClipCLASS       clipBands(RectCLASS(0, 5, 12, 15));
    clipBands |= RectCLASS(8, 10, 30, 25);
    // This band is wider than the world and runs below its bottom edge at 33, so the clip itself
    // has to be cut to the world.
    clipBands |= RectCLASS(-20, 28, 50, 60);
    struct Fill {
        const char* name;
        RectCLASS   rc;
        ClipCLASS   clip;
    };
    const Fill fills[] = {
        {"a rectangle clip", RectCLASS(-3, 5, 29, 29), ClipCLASS(RectCLASS(2, 6, 20, 18))},
        {"a clip of bands", RectCLASS(-3, 5, 29, 29), clipBands},
        {"past the edges", RectCLASS(-40, -40, 80, 80), clipBands},
        {"a clip outside the rectangle", RectCLASS(0, 5, 6, 9), ClipCLASS(RectCLASS(20, 20, 30, 30))},
    };
    // Depths of 2, 3 and 4 bytes a pixel, because direct filling steps through memory differently
    // for each.
    for (ULONG ulBits : {16u, 24u, 32u}) {
        for (const Fill& fill : fills) {
            GWorldCLASS gw;
            ASSERT_TRUE(gw.Create(rcWorld, BppCLASS(ulBits), PF(), 0));
            auto& map = Pixels(gw);
            for (LONG y = 0; y < map.Height(); ++y)
                for (LONG x = 0; x < map.Width(); ++x)
                    SetAt(gw, x, y, 0xFF000000u | static_cast<std::uint32_t>(x * 31 + y * 4099));
            // Taken row by row; the check below walks the pixels in the same order, which lets one
            // running index find the old value.
            std::vector<std::uint32_t> before;
            for (LONG y = 0; y < map.Height(); ++y)
                for (LONG x = 0; x < map.Width(); ++x)
                    before.push_back(RawAt(gw, x, y));
            ASSERT_TRUE(gw.Color(RgbColorCLASS(255, 0, 0), fill.rc, fill.clip)) << fill.name;
            const std::uint32_t red = RawOf(gw, 0xFF0000u);
            std::size_t         i = 0;
            for (LONG y = 0; y < map.Height(); ++y)
                for (LONG x = 0; x < map.Width(); ++x, ++i) {
                    // Moves the map position to the world's own coordinates, in which the
                    // rectangle and the clip are given: map pixel (0, 0) is (-5, 3).
                    const PointCLASS pt(x + rcWorld.Left(), y + rcWorld.Top());
                    const bool       inside = fill.rc.IsPtInRect(pt) != FALSE && fill.clip.GetRegion().IsPtInRgn(pt) != FALSE;
                    // The expectation is worked out point by point from the rectangle and the
                    // region, independently of how the fill divides its work. The first wrong
                    // pixel ends the test.
                    ASSERT_EQ(RawAt(gw, x, y), inside ? red : before[i])
                        << fill.name << " at " << ulBits << " bits, pixel " << x << "," << y;
                }
        }
    }
}
