/*
 * Drives the QuickDraw layer through its public calls and compares the pixels left behind with
 * values worked by hand or by a per-pixel rule. Two small owners carry the setup: one holds a
 * world and disposes it, the other selects a port and later puts the previous one back. The
 * colour, clip, pen and op colour calls name no port, so they come after the port has been
 * selected. A world is declared before the scope that selects it, because C++ destroys locals in
 * reverse and the old port must return before the world goes. The last tests do the same with
 * ports that belong to windows, whose pixels can move or vanish under the port.
 */
#include <gtest/gtest.h>

#include <array>
#include <random>
#include <vector>

#include "host/quickdraw/Handles.h"
#include "host/Host.h"
#include "host/Windowing.h"
#include "host/quickdraw/QuickDraw.h"
#include "host/raster/Blit.h"
#include "host/raster/Gdi.h"
#include "tests/support/KernelLevels.h"
#include "tests/support/TestSupport.h"

namespace quick_draw_tests {

namespace {

using namespace host;
using raster::Argb;
using raster::PixelFormat;

// A world that is disposed at the end of the test; the current port is
// restored too, so no test leaks a port into the next.
class World {
public:
    // Passes no colour table, no device and no flags, so an indexed world gets whatever table the
    // layer builds itself. A test that needs its own table calls QTNewGWorld directly.
    World(PixelFormat format, Rect bounds)
    {
        // EXPECT is used because GoogleTest's ASSERT macros return from the function, which a
        // constructor does not allow. After a refusal the test goes on with a recorded failure.
        EXPECT_EQ(QTNewGWorld(&m_world, QtPixelFormatCode(format), bounds, nullptr, nullptr, 0), noErr);
    }
    ~World() { DisposeGWorld(m_world); }
    World(const World&) = delete;
    World&            operator=(const World&) = delete;
    GWorldPtr         Get() const { return m_world; }
    // Follows the handle to the map record, the form in which CopyBits and CopyDeepMask take their
    // maps.
    PixMap*           Map() const { return *GetGWorldPixMap(m_world); }
    // Asked for afresh on each call and not stored, since UpdateGWorld may change the format and
    // size of the pixels while the World object lives on.
    raster::PixelMap& Pixels() const { return *GWorldPixels(m_world); }
    // Drops the top byte, so one expected value serves 16-bit and 32-bit worlds whatever they hold
    // for alpha. A point outside the map records a failure but does not stop the test.
    Argb              At(std::int32_t x, std::int32_t y) const
    {
        Argb c = 0;
        EXPECT_TRUE(Pixels().GetPixel(x, y, c));
        return c & 0x00FFFFFFu;
    }
    // Writes pixel by pixel through the map and not with EraseRect, so the starting picture does
    // not rest on the port, clip and colours that the tests are about.
    void Fill(Argb colour)
    {
        for (std::int32_t y = 0; y < Pixels().Height(); ++y)
            for (std::int32_t x = 0; x < Pixels().Width(); ++x)
                Pixels().SetPixel(x, y, colour);
    }

private:
    GWorldPtr m_world = nullptr;
};

// Selects a port for the length of a block. The object must be destroyed while the selected port
// still exists, which is why it is declared after its World or kept in an inner block.
class PortScope {
public:
    explicit PortScope(GWorldPtr port)
    {
        // The old port and device have to be read before SetGWorld replaces them, or the
        // destructor would restore the new port.
        GetGWorld(&m_port, &m_device);
        // With no device given, the world's own device becomes current; LockStateAndCurrentPort
        // checks this.
        SetGWorld(port, nullptr);
    }
    ~PortScope() { SetGWorld(m_port, m_device); }
    PortScope(const PortScope&) = delete;
    PortScope& operator=(const PortScope&) = delete;

private:
    CGrafPtr m_port = nullptr;
    GDHandle m_device = nullptr;
};

// Rect lists top, left, bottom, right, while the RECT used for regions lists left, top, right,
// bottom. Mixing them up swaps width and height.
constexpr Rect kSmall{0, 0, 4, 8};  // 8 wide, 4 high

// One 16-bit and one 32-bit format, so that tests looping over them run the drawing code at both
// pixel sizes.
const PixelFormat kDepths[] = {PixelFormat::RGB_565_LE, PixelFormat::BGRA_32};

// Each format must turn into its code and come back as itself, so no two rows of the table may
// share a code.
TEST(QuickDraw, FormatCodesBothWays)
{
    const struct {
        PixelFormat   format;
        std::uint32_t code;
    } cases[] = {
        {PixelFormat::Indexed_8, 8},
        {PixelFormat::Gray_8, 40},
        {PixelFormat::RGB_555_BE, 16},
        {PixelFormat::RGB_565_BE, 0x42353635},
        {PixelFormat::RGB_555_LE, 0x4C353535},
        {PixelFormat::RGB_565_LE, 0x4C353635},
        {PixelFormat::RGB_24, 24},
        {PixelFormat::BGR_24, 0x32344247},
        {PixelFormat::ARGB_32, 32},
        {PixelFormat::ABGR_32, 0x41424752},
        {PixelFormat::BGRA_32, 0x42475241},
        {PixelFormat::RGBA_32, 0x52474241},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(QtPixelFormatCode(c.format), c.code);
        // The pixel size is passed as 0 here, so the answer has to come from the code alone.
        EXPECT_EQ(PixelFormatFromQt(c.code, 0), c.format);
    }
    EXPECT_EQ(PixelFormatFromQt(0, 32), PixelFormat::ARGB_32);  // no code: the pixel size
    // The fallback to the pixel size is for code 0. An unknown code stays undefined even though 32
    // would be a usable size.
    EXPECT_EQ(PixelFormatFromQt(0x12345678, 32), PixelFormat::Undefined);
}

TEST(QuickDraw, NewWorldRecordAndRefusals)
{
    // Counts are compared with this starting value and not with zero, so worlds alive outside the
    // test do not matter.
    const std::size_t live = LiveGWorlds();
    {
        // The bounds do not start at the origin: left 20 to right 60 is 40 pixels, top 10 to
        // bottom 30 is 20 rows. At 2 bytes a pixel a row takes 80 bytes.
        World   w(PixelFormat::RGB_565_LE, Rect{10, 20, 30, 60});
        PixMap* pm = w.Map();
        ASSERT_NE(pm, nullptr);
        // rowBytes carries a flag besides the length, so the length must be masked out before it
        // is used as a stride.
        EXPECT_EQ(pm->rowBytes & kPixMapFlag, kPixMapFlag);
        EXPECT_EQ(pm->rowBytes & kRowBytesMask, 80u);
        EXPECT_EQ(pm->pixelSize, 16);
        EXPECT_EQ(pm->pixelFormat, 0x4C353635u);
        EXPECT_EQ(pm->bounds.left, 20);
        // A direct format holds colours in the pixels themselves, so it has no colour table and
        // its device is of the direct type.
        EXPECT_EQ(pm->pmTable, nullptr);
        EXPECT_EQ(GetGWorldDevice(w.Get())->gdType, directType);
        EXPECT_EQ(LiveGWorlds(), live + 1);
    }
    EXPECT_EQ(LiveGWorlds(), live);
    GWorldPtr world = nullptr;
    // Top equals bottom, so the rectangle has no rows. Empty bounds are an argument error and not
    // a world of size zero.
    EXPECT_EQ(QTNewGWorld(&world, 32, Rect{0, 0, 0, 10}, nullptr, nullptr, 0), paramErr);
    EXPECT_EQ(QTNewGWorld(&world, 0x12345678, kSmall, nullptr, nullptr, 0), paramErr);
    // A row of 5000 pixels at 4 bytes takes 20000 bytes, more than the 16383 that the length field
    // can hold.
    EXPECT_EQ(QTNewGWorld(&world, 32, Rect{0, 0, 1, 5000}, nullptr, nullptr, 0), memFullErr);  // rows over 0x3FFF
    // After three refusals the out pointer is still null and the live count is back at its start,
    // so a refused call leaves nothing to dispose.
    EXPECT_EQ(world, nullptr);
    EXPECT_EQ(LiveGWorlds(), live);
}

TEST(QuickDraw, ZeroCodeMeansScreenFormat)
{
    // The screen format belongs to no world and outlasts this one, so the test sets it to BGRA_32
    // at the end for the tests that follow.
    SetScreenPixelFormat(PixelFormat::RGB_565_LE);
    GWorldPtr world = nullptr;
    ASSERT_EQ(QTNewGWorld(&world, 0, kSmall, nullptr, nullptr, 0), noErr);
    EXPECT_EQ(GWorldPixels(world)->Format(), PixelFormat::RGB_565_LE);
    DisposeGWorld(world);
    SetScreenPixelFormat(PixelFormat::BGRA_32);
}

TEST(QuickDraw, IndexedWorldsHaveTablesWithSeeds)
{
    World a(PixelFormat::Indexed_8, kSmall);
    World b(PixelFormat::Indexed_8, kSmall);
    ASSERT_NE(a.Map()->pmTable, nullptr);
    EXPECT_EQ(a.Map()->pmTable->entries.size(), 256u);
    // Two tables made by default must not share a seed. CopyBits takes equal seeds to mean equal
    // tables and then copies indices without looking at colours, as
    // IndexedCopyKeepsIndicesWhenSeedsMatch shows.
    EXPECT_NE(a.Map()->pmTable->ctSeed, b.Map()->pmTable->ctSeed);
    EXPECT_EQ(GetGWorldDevice(a.Get())->gdType, clutType);
    World mono(PixelFormat::Indexed_1, kSmall);
    // In a one-bit world 0 is white and 1 is black, so a freshly zeroed one reads as white.
    EXPECT_EQ(mono.Map()->pmTable->entries[0] & 0xFFFFFFu, 0xFFFFFFu);  // white
    EXPECT_EQ(mono.Map()->pmTable->entries[1] & 0xFFFFFFu, 0u);         // black
}

TEST(QuickDraw, LockStateAndCurrentPort)
{
    // Locking is seen through the state word: it starts at 0, shows pixelsLocked after one lock
    // and returns to 0 after one unlock. A null handle is refused with false.
    World        w(PixelFormat::BGRA_32, kSmall);
    PixMapHandle pm = GetGWorldPixMap(w.Get());
    EXPECT_EQ(GetPixelsState(pm), 0u);
    EXPECT_TRUE(LockPixels(pm));
    EXPECT_EQ(GetPixelsState(pm), pixelsLocked);
    UnlockPixels(pm);
    EXPECT_EQ(GetPixelsState(pm), 0u);
    EXPECT_FALSE(LockPixels(nullptr));
    {
        PortScope scope(w.Get());
        CGrafPtr  port = nullptr;
        GDHandle  device = nullptr;
        GetGWorld(&port, &device);
        EXPECT_EQ(port, w.Get());
        EXPECT_EQ(device, GetGWorldDevice(w.Get()));
    }
    // This world is made by hand because it has to be disposed in the middle of the test while it
    // is still the current port.
    GWorldPtr dying = nullptr;
    ASSERT_EQ(QTNewGWorld(&dying, 32, kSmall, nullptr, nullptr, 0), noErr);
    SetGWorld(dying, nullptr);
    DisposeGWorld(dying);  // the current port goes with it
    CGrafPtr port = nullptr;
    // A null device pointer is accepted when the caller wants the port alone.
    GetGWorld(&port, nullptr);
    EXPECT_EQ(port, nullptr);
}

TEST(QuickDraw, UpdateKeepsClippedPixels)
{
    World w(PixelFormat::BGRA_32, kSmall);
    w.Fill(0x00112233u);
    // The update is given a copy of the pointer, yet the results are read through w. This holds
    // because the update changes the world in place, and it lets w dispose the right one.
    GWorldPtr     world = w.Get();
    // The world goes from 8 wide and 4 high to 4 wide and 6 high, so the two sizes share a 4 by 4
    // corner. The depth 16 yields the little-endian 5-5-5 format here, although code 16 names the
    // big-endian one in FormatCodesBothWays.
    std::uint32_t flags = UpdateGWorld(&world, 16, Rect{0, 0, 6, 4}, nullptr, nullptr, clipPix);
    EXPECT_EQ(flags, reallocPix | newDepth);
    EXPECT_EQ(w.Pixels().Format(), PixelFormat::RGB_555_LE);
    EXPECT_EQ(w.Pixels().Width(), 4);
    // Row 3, column 3 is the last pixel of the shared corner. Five bits a channel cannot hold
    // 0x112233 exactly, so the expected colour makes the same trip through 5-5-5.
    EXPECT_EQ(w.At(3, 3), raster::Unpack555(raster::Pack555(0x112233u)));                 // kept inside both
    EXPECT_EQ(w.At(3, 5), 0u);                                                            // new rows are zero
    // Depth 0 keeps the present depth, and the bounds are unchanged, so no flag is returned.
    EXPECT_EQ(UpdateGWorld(&world, 0, Rect{0, 0, 6, 4}, nullptr, nullptr, clipPix), 0u);  // nothing to do
    // Errors come back through the flags word. A rectangle without rows gives gwFlagErr and not a
    // set of change flags.
    EXPECT_EQ(UpdateGWorld(&world, 16, Rect{0, 0, 0, 4}, nullptr, nullptr, clipPix), gwFlagErr);
}

TEST(QuickDraw, EraseAndPaintInsideClip)
{
    for (PixelFormat format : kDepths) {
        World     w(format, kSmall);
        PortScope scope(w.Get());
        // RGBColor channels have 16 bits and the high byte is what reaches the pixel: 0xFF00
        // becomes 0xFF.
        RGBBackColor(RGBColor{0xFF00, 0, 0});
        // The clip covers the left half, columns 0 to 3, while the erase asks for all 8. Column 4
        // must keep its initial zero.
        ClipRect(Rect{0, 0, 4, 4});
        EraseRect(kSmall);
        EXPECT_EQ(w.At(3, 3), 0xFF0000u);
        EXPECT_EQ(w.At(4, 0), 0u) << "outside the clip";
        // The clip has to be widened again, since the painting below lies wholly in the right half
        // that was cut off.
        ClipRect(kSmall);
        ForeColor(33);
        BackColor(30);
        // One byte for each row, the top bit leftmost, with alternate rows shifted by one. Row 0
        // is 0xAA, so column 4 has a 1 and column 5 a 0; row 1 is 0x55, so column 4 has a 0.
        PenPat(Pattern{0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55});
        PaintRect(Rect{0, 4, 2, 8});
        EXPECT_EQ(w.At(4, 0), 0u);         // bit 1: foreground black
        EXPECT_EQ(w.At(5, 0), 0xFFFFFFu);  // bit 0: background white
        EXPECT_EQ(w.At(4, 1), 0xFFFFFFu);
        EXPECT_EQ(w.At(4, 2), 0u) << "below the rectangle";
    }
}

// One copy mode with the colours it must leave: expectKey at (0,0), where the source holds green,
// and expectOther at (7,3), where it holds red.
struct CopyCase {
    const char*  name;
    std::int16_t mode;
    RGBColor     colour;  // background for transparent, op colour for blend
    Argb         expectKey;
    Argb         expectOther;
};

// A source with the key colour at (0,0) and red elsewhere, copied over a
// destination of blue.
TEST(QuickDraw, CopyBitsModes)
{
    // Blend weights are the high bytes of the op colour. 0xFF00 gives 255 and must show the source
    // exactly, 0 must leave the blue destination.
    const CopyCase cases[] = {
        {"srcCopy", srcCopy, {}, 0x00FF00u, 0xFF0000u},
        {"transparent", transparent, {0, 0xFF00, 0}, 0x0000FFu, 0xFF0000u},
        {"blend full", blend, {0xFF00, 0xFF00, 0xFF00}, 0x00FF00u, 0xFF0000u},
        {"blend zero", blend, {0, 0, 0}, 0x0000FFu, 0x0000FFu},
    };
    for (PixelFormat format : kDepths) {
        for (const CopyCase& c : cases) {
            // Both worlds are made anew for each case, since the previous copy has already changed
            // its destination.
            World src(format, kSmall);
            World dst(format, kSmall);
            src.Fill(0xFF0000u);
            src.Pixels().SetPixel(0, 0, 0x00FF00u);
            dst.Fill(0x0000FFu);
            PortScope scope(dst.Get());
            // The case's one colour is set in both roles. The transparent mode reads the
            // background and the blend mode the op colour, so neither is disturbed by the other.
            RGBBackColor(c.colour);
            OpColor(c.colour);
            EXPECT_TRUE(CopyBits(src.Map(), dst.Map(), kSmall, kSmall, c.mode, RgnHandle::None)) << c.name;
            EXPECT_EQ(dst.At(0, 0), c.expectKey) << c.name;
            EXPECT_EQ(dst.At(7, 3), c.expectOther) << c.name;
        }
    }
}

// Copies whose row loops take vectors run at every processor level.
class QuickDrawLevels : public testsupport::KernelLevelTest {
};
// GoogleTest runs a TEST_P only for the parameters some instantiation supplies, so without this
// line the level tests on this fixture would not run.
SKYLOOM_AT_EVERY_KERNEL_LEVEL(QuickDrawLevels);

// The transparent mode between 32-bit maps of one format, for every width
// up to three vector lengths and a tail: a source pixel whose colour is the
// key (whatever its alpha byte) leaves the destination's pixel, any other
// replaces it whole. The source's rows end at its map's end.
TEST_P(QuickDrawLevels, TransparentModeMatchesTheRuleForEveryWidth)
{
    // A fixed seed gives the same pixels on each run, so a failure at one width and position can
    // be repeated.
    std::mt19937 random(5);
    for (PixelFormat format : {PixelFormat::BGRA_32, PixelFormat::ARGB_32}) {
        // With 64-byte vectors, 16 pixels fit in one, so width 50 makes three full vectors and a
        // tail of 2. Smaller widths cover each shorter tail.
        for (std::int16_t width = 1; width <= 50; ++width) {
            const Rect rect{0, 0, 3, width};
            World      src(format, rect);
            World      dst(format, rect);
            const Argb key = 0x204060u;
            for (std::int32_t y = 0; y < 3; ++y) {
                for (std::int32_t x = 0; x < width; ++x) {
                    const std::uint32_t alpha = random() & 0xFF000000u;
                    // About one source pixel in three starts from the encoded key, so keyed and
                    // unkeyed pixels fall side by side within one vector.
                    src.Pixels().SetRawAt(x, y, (random() % 3 == 0 ? src.Pixels().Encode(key) : random()) ^ alpha);
                    dst.Pixels().SetRawAt(x, y, random());
                }
            }
            // The copy overwrites the destination, and a keyed pixel is judged by what lay there
            // before, so the old pixels are cloned first.
            const raster::PixelMap before = dst.Pixels().Clone();
            PortScope              scope(dst.Get());
            // The high bytes are 0x20, 0x40 and 0x60, the same colour as key.
            RGBBackColor(RGBColor{0x2000, 0x4000, 0x6000});
            ASSERT_TRUE(CopyBits(src.Map(), dst.Map(), rect, rect, transparent, RgnHandle::None));
            for (std::int32_t y = 0; y < 3; ++y) {
                for (std::int32_t x = 0; x < width; ++x) {
                    const std::uint32_t raw = src.Pixels().RawAt(x, y);
                    // Decided from the stored pixel and not from the branch that wrote it, since
                    // the random bits may alter a key or happen to form one.
                    const bool          keyed = (src.Pixels().Decode(raw) & 0x00FFFFFFu) == key;
                    // Compares raw words, so the alpha byte is checked together with the colour.
                    ASSERT_EQ(dst.Pixels().RawAt(x, y), keyed ? before.RawAt(x, y) : raw)
                        << static_cast<int>(format) << " width " << width << " at " << x << "," << y;
                }
            }
        }
    }
}

TEST(QuickDraw, BlendModeMixesEachChannel)
{
    World src(PixelFormat::BGRA_32, kSmall);
    World dst(PixelFormat::BGRA_32, kSmall);
    src.Fill(0xC86432u);  // 200, 100, 50
    dst.Fill(0x000000u);
    PortScope scope(dst.Get());
    // The weights are 128 for red, 255 for green and 0 for blue. Over a black destination the
    // plain formula would give green (100 * 255) >> 8 = 99, so the exact 100 shows that 255 is
    // treated as a full copy.
    OpColor(RGBColor{0x8000, 0xFF00, 0});
    ASSERT_TRUE(CopyBits(src.Map(), dst.Map(), kSmall, kSmall, blend, RgnHandle::None));
    EXPECT_EQ(dst.At(1, 1), 0x646400u);  // (200*128)>>8, 100 exact, 0
}

// The blend mode between direct formats, by the rule of QuickDraw.h, for
// each pixel of odd-sized copies with the source cut by its map; the
// destination's alpha byte and the unused bit of a 5-5-5 pixel stay, and
// weight 0 in every channel leaves every pixel as it was.
TEST_P(QuickDrawLevels, BlendModeMatchesTheRuleForEveryPixel)
{
    const PixelFormat formats[] = {PixelFormat::RGB_555_LE, PixelFormat::RGB_555_BE, PixelFormat::RGB_565_LE,
                                   PixelFormat::RGB_24, PixelFormat::BGR_24, PixelFormat::ARGB_32, PixelFormat::BGRA_32};
    // The high bytes give the weights 128, 255, 0, then 1, 254, 64, then 0 throughout: both exact
    // ends, their neighbours and the middle.
    const RGBColor    ops[] = {{0x8000, 0xFF00, 0}, {0x0100, 0xFE00, 0x4000}, {0, 0, 0}};
    // The two ends are handled apart because the shift loses a little. With d = 100 and w = 0 the
    // formula would give (100 * 255) >> 8 = 99 and darken a pixel that should stay.
    const auto        mix = [](std::uint32_t s, std::uint32_t d, std::uint32_t w) {
        return w == 0 ? d : (w == 255 ? s : (s * w + d * (255 - w)) >> 8);
    };
    std::mt19937 random(9);
    for (PixelFormat from : formats) {
        for (PixelFormat to : formats) {
            for (const RGBColor& op : ops) {
                World src(from, Rect{0, 0, 5, 9});
                World dst(to, Rect{0, 0, 5, 11});
                // Whole rows of bytes are filled, not colours, so alpha bytes and spare bits hold
                // random values and a copy that clears them is caught.
                for (World* w : {&src, &dst})
                    for (std::int32_t y = 0; y < w->Pixels().Height(); ++y)
                        for (std::uint32_t i = 0; i < w->Pixels().RowBytes(); ++i)
                            w->Pixels().Row(y)[i] = static_cast<std::uint8_t>(random());
                const raster::PixelMap before = dst.Pixels().Clone();
                PortScope              scope(dst.Get());
                OpColor(op);
                // The source rectangle reaches two columns past its map.
                ASSERT_TRUE(CopyBits(src.Map(), dst.Map(), Rect{0, 2, 5, 11}, Rect{1, 0, 6, 9}, blend, RgnHandle::None));
                for (std::int32_t y = 0; y < 5; ++y) {
                    for (std::int32_t x = 0; x < 11; ++x) {
                        std::uint32_t expected = before.RawAt(x, y);
                        // When each weight is 0 the raw word must stay as it was, so it is not
                        // even decoded and encoded again.
                        const bool    drawn = op.red != 0 || op.green != 0 || op.blue != 0;
                        // The destination starts at row 1 and its last row falls below the map,
                        // leaving rows 1 to 4. The source starts at column 2 and ends at 9, so x +
                        // 2 < 9 leaves columns 0 to 6; columns 7 and 8 have no source and stay.
                        if (drawn && y >= 1 && y < 6 && x < 9 && x + 2 < 9) {
                            const Argb s = src.Pixels().Decode(src.Pixels().RawAt(x + 2, y - 1));
                            const Argb d = before.Decode(before.RawAt(x, y));
                            // Encoding from a colour says nothing about bits the format does not
                            // use, so those are taken from the old pixel passed as the last
                            // argument.
                            expected = raster::KeepUnusedBits(
                                to,
                                before.Encode(raster::MakeArgb(raster::AlphaOf(d), mix(raster::RedOf(s), raster::RedOf(d), op.red >> 8),
                                                               mix(raster::GreenOf(s), raster::GreenOf(d), op.green >> 8),
                                                               mix(raster::BlueOf(s), raster::BlueOf(d), op.blue >> 8))),
                                expected);
                        }
                        ASSERT_EQ(dst.Pixels().RawAt(x, y), expected) << static_cast<int>(from) << "->"
                                                                      << static_cast<int>(to) << " at " << x << "," << y;
                    }
                }
            }
        }
    }
}

TEST(QuickDraw, CopyBitsScalesAndHonoursMaskRegion)
{
    for (PixelFormat format : kDepths) {
        World src(format, Rect{0, 0, 2, 2});
        World dst(format, kSmall);
        src.Pixels().SetPixel(0, 0, 0xFF0000u);
        src.Pixels().SetPixel(1, 0, 0x00FF00u);
        src.Pixels().SetPixel(0, 1, 0x0000FFu);
        src.Pixels().SetPixel(1, 1, 0xFFFFFFu);
        RgnHandle rgn = NewQdRegion();
        // In left, top, right, bottom order this lets columns 0 to 5 through and shuts out columns
        // 6 and 7 of the 8-wide destination.
        QdRegion(rgn)->SetRect(RECT{0, 0, 6, 4});
        // Two by two pixels spread over 8 by 4, so each covers a block 4 wide and 2 high. Column 3
        // still shows source column 0 and column 4 shows column 1; row 2 begins source row 1.
        ASSERT_TRUE(CopyBits(src.Map(), dst.Map(), Rect{0, 0, 2, 2}, Rect{0, 0, 4, 8}, srcCopy, rgn));
        EXPECT_EQ(dst.At(3, 1), 0xFF0000u);
        EXPECT_EQ(dst.At(4, 1), 0x00FF00u);
        EXPECT_EQ(dst.At(0, 2), 0x0000FFu);
        EXPECT_EQ(dst.At(5, 3), 0xFFFFFFu);
        EXPECT_EQ(dst.At(6, 3), 0u) << "outside the mask region";
        DisposeQdRegion(rgn);
    }
}

// Separates refusal from an empty result: a null map or an unknown mode returns false, while a
// copy clipped down to nothing still returns true.
TEST(QuickDraw, CopyBitsRefusesBadArguments)
{
    World w(PixelFormat::BGRA_32, kSmall);
    EXPECT_FALSE(CopyBits(nullptr, w.Map(), kSmall, kSmall, srcCopy, RgnHandle::None));
    EXPECT_FALSE(CopyBits(w.Map(), w.Map(), kSmall, kSmall, 99, RgnHandle::None));
    // A source rectangle outside the source draws nothing and reads nothing.
    World dst(PixelFormat::BGRA_32, kSmall);
    dst.Fill(0x123456u);
    EXPECT_TRUE(CopyBits(w.Map(), dst.Map(), Rect{100, 100, 104, 108}, kSmall, transparent, RgnHandle::None));
    EXPECT_EQ(dst.At(0, 0), 0x123456u);
}

TEST(QuickDraw, IndexedCopyKeepsIndicesWhenSeedsMatch)
{
    World      src(PixelFormat::Indexed_8, kSmall);
    // Copies the table together with its seed. Reversing the entries then changes the colour of
    // each index while the seed still claims that nothing differs.
    ColorTable reversed = *src.Map()->pmTable;
    std::reverse(reversed.entries.begin(), reversed.entries.end());
    GWorldPtr dstWorld = nullptr;
    ASSERT_EQ(QTNewGWorld(&dstWorld, 8, kSmall, &reversed, nullptr, 0), noErr);
    PixMap* dst = *GetGWorldPixMap(dstWorld);
    src.Pixels().SetRawAt(2, 2, 7);
    ASSERT_TRUE(CopyBits(src.Map(), dst, kSmall, kSmall, srcCopy, RgnHandle::None));
    EXPECT_EQ(GWorldPixels(dstWorld)->RawAt(2, 2), 7u);  // same seed: the index, not the colour
    // Changing the seed is enough to make the next copy compare colours. Index 7 has moved to 255
    // - 7 = 248 in the reversed table.
    dst->pmTable->ctSeed += 1;
    ASSERT_TRUE(CopyBits(src.Map(), dst, kSmall, kSmall, srcCopy, RgnHandle::None));
    EXPECT_EQ(GWorldPixels(dstWorld)->RawAt(2, 2), 248u);  // other seed: mapped by colour
    DisposeGWorld(dstWorld);
}

TEST(QuickDraw, DeepMaskWeighsTheSource)
{
    // No pixel of the masks other than those set below carries weight, because new worlds start at
    // zero.
    for (PixelFormat format : kDepths) {
        World src(format, kSmall);
        World dst(format, kSmall);
        World mask8(PixelFormat::Gray_8, kSmall);
        World mask1(PixelFormat::Indexed_1, kSmall);
        src.Fill(0xFFFFFFu);
        dst.Fill(0x000000u);
        mask8.Pixels().SetRawAt(0, 0, 255);
        mask8.Pixels().SetRawAt(1, 0, 128);
        mask1.Pixels().SetRawAt(0, 0, 1);
        ASSERT_TRUE(CopyDeepMask(src.Map(), mask8.Map(), dst.Map(), kSmall, kSmall, kSmall, srcCopy, RgnHandle::None));
        EXPECT_EQ(dst.At(0, 0), 0xFFFFFFu);
        EXPECT_EQ(dst.At(2, 0), 0u);
        // Weight 128 gives a grey whose exact value depends on the depth, so the test asks only
        // that something of the source came through.
        EXPECT_NE(dst.At(1, 0), 0u);
        // The destination is cleared so that white left by the 8-bit mask cannot pass for a result
        // of the 1-bit one.
        dst.Fill(0);
        ASSERT_TRUE(CopyDeepMask(src.Map(), mask1.Map(), dst.Map(), kSmall, kSmall, kSmall, srcCopy, RgnHandle::None));
        EXPECT_EQ(dst.At(0, 0), 0xFFFFFFu);  // mask bit 1 shows the source
        EXPECT_EQ(dst.At(1, 0), 0u);
        World mask16(PixelFormat::RGB_565_LE, kSmall);
        // A 16-bit map is no valid mask, and the call refuses it.
        EXPECT_FALSE(CopyDeepMask(src.Map(), mask16.Map(), dst.Map(), kSmall, kSmall, kSmall, srcCopy, RgnHandle::None));
    }
}

// Copies that mix into a 5-5-5 world keep each pixel's unused bit where
// its byte order holds it (the top bit of the second byte, or of the first
// for the big-endian name) and give every other bit the mix: through an
// 8-bit mask, and in the blend mode of equal and of scaled sizes, at the
// weights 0, 1, 128 and 255. The values are worked out by hand for the
// colour (0x3E, 0x34, 0xC6) over two pixels with the two bits set apart.
TEST(QuickDraw, MixesIntoFiveFiveFiveKeepTheUnusedBitOfTheirByteOrder)
{
    const std::uint32_t weights[] = {0, 1, 128, 255};
    const struct {
        PixelFormat                  format;
        std::uint32_t                raw;  // the bytes as a little-endian word
        // At weight 255 the source colour packs to 7, 6, 24, which is 0x1CD8. Over 0xB23D the
        // little-endian name keeps bit 15, which is set, giving 0x9CD8; the big-endian name keeps
        // bit 7, which is clear, giving 0x1C58.
        std::array<std::uint32_t, 4> expected;
    } cases[] = {
        {PixelFormat::RGB_555_LE, 0xB23D, {0xB23D, 0xAE1C, 0xA57A, 0x9CD8}},
        {PixelFormat::RGB_555_BE, 0xB23D, {0xB23D, 0x2E1C, 0x257A, 0x1C58}},
        {PixelFormat::RGB_555_LE, 0x32BD, {0x32BD, 0x2E9C, 0x25BA, 0x1CD8}},
        {PixelFormat::RGB_555_BE, 0x32BD, {0x32BD, 0x2E9C, 0x25BA, 0x1CD8}},
    };
    for (const auto& c : cases) {
        for (std::size_t w = 0; w < 4; ++w) {
            for (int copy = 0; copy < 3; ++copy) {  // mask, blend, scaled blend
                World src(PixelFormat::BGRA_32, kSmall);
                World dst(c.format, kSmall);
                World mask(PixelFormat::Gray_8, kSmall);
                src.Fill(0x3E34C6u);
                for (std::int32_t y = 0; y < 4; ++y)
                    for (std::int32_t x = 0; x < 8; ++x) {
                        dst.Pixels().SetRawAt(x, y, c.raw);
                        mask.Pixels().SetRawAt(x, y, weights[w]);
                    }
                PortScope  scope(dst.Get());
                // The blend reads the high byte of each channel, so the weight is shifted up: 255
                // becomes 0xFF00. The mask copy takes the same weight from its mask pixels
                // instead.
                const auto weight = static_cast<std::uint16_t>(weights[w] << 8);
                OpColor(RGBColor{weight, weight, weight});
                // The third copy stretches a source 4 wide and 2 high to twice its size. The
                // source has one colour throughout, so scaling cannot change the expected words
                // and all three copies share them.
                if (copy == 0)
                    ASSERT_TRUE(CopyDeepMask(src.Map(), mask.Map(), dst.Map(), kSmall, kSmall, kSmall, srcCopy, RgnHandle::None));
                else
                    ASSERT_TRUE(CopyBits(src.Map(), dst.Map(), copy == 1 ? kSmall : Rect{0, 0, 2, 4}, kSmall, blend, RgnHandle::None));
                for (std::int32_t y = 0; y < 4; ++y)
                    for (std::int32_t x = 0; x < 8; ++x)
                        ASSERT_EQ(dst.Pixels().RawAt(x, y), c.expected[w])
                            << static_cast<int>(c.format) << " over " << std::hex << c.raw << std::dec << " weight "
                            << weights[w] << " copy " << copy << " at " << x << "," << y;
            }
        }
    }
}

TEST(QuickDraw, WindowPortBorrowsTheFrame)
{
    // The frame is declared first and owns the pixels. The port only borrows them, so it has to be
    // disposed before the frame is destroyed.
    raster::PixelMap frame;
    ASSERT_TRUE(frame.Create(8, 4, PixelFormat::BGRA_32));
    GWorldPtr port = NewWindowPort(frame);
    ASSERT_NE(port, nullptr);
    {
        PortScope scope(port);
        RGBBackColor(RGBColor{0, 0, 0xFF00});
        EraseRect(kSmall);
    }
    Argb c = 0;
    // Reads the frame itself and not the port, which proves that the drawing went into the
    // borrowed pixels and not into a copy.
    ASSERT_TRUE(frame.GetPixel(7, 3, c));
    EXPECT_EQ(c & 0xFFFFFFu, 0x0000FFu);
    DisposeGWorld(port);
}

// Follows one handle from creation to disposal. New bytes are zero, a size above kMaxHandleBytes
// is refused both at creation and on resizing, and the live count ends where it began.
TEST(QuickDrawHandles, SizeLockAndDispose)
{
    const std::size_t live = LiveHandles();
    Handle            h = NewHandle(10);
    ASSERT_NE(h, Handle::None);
    EXPECT_EQ(GetHandleSize(h), 10u);
    EXPECT_EQ(HandleData(h)[9], 0);
    EXPECT_TRUE(SetHandleSize(h, 20));
    EXPECT_EQ(GetHandleSize(h), 20u);
    HLock(h);
    EXPECT_EQ(HGetState(h), kHandleLocked);
    HUnlock(h);
    EXPECT_EQ(HGetState(h), 0);
    EXPECT_FALSE(SetHandleSize(h, kMaxHandleBytes + 1));
    EXPECT_TRUE(DisposeHandle(h));
    // A disposed handle can still be passed in: a second disposal returns false, and its size and
    // data read as 0 and null.
    EXPECT_FALSE(DisposeHandle(h));
    EXPECT_EQ(GetHandleSize(h), 0u);
    EXPECT_EQ(HandleData(h), nullptr);
    EXPECT_EQ(NewHandle(kMaxHandleBytes + 1), Handle::None);
    EXPECT_EQ(LiveHandles(), live);
}

}  // namespace

namespace {

// A window whose size changes gets a new port over its moved pixels, and
// the old one is disposed once.
TEST(WindowPort, IsMadeAnewWhenTheWindowsPixelsMove)
{
    testsupport::HostWindow window("port test", 40, 30);
    const host::HWND        hwnd = window.Handle();
    ASSERT_NE(hwnd, 0u);
    const host::GWorldPtr first = host::GetWindowPort(hwnd);
    ASSERT_NE(first, nullptr);
    // Asking twice without a change in between must return the same port and not make another.
    EXPECT_EQ(host::GetWindowPort(hwnd), first);
    // Counted once the first port exists. An equal count after the second port is made means that
    // exactly one world went away for the one that came.
    const std::size_t live = host::LiveGWorlds();
    ASSERT_TRUE(host::GetWindowing().MoveWindow(hwnd, 0, 0, 90, 70, false));
    const host::GWorldPtr second = host::GetWindowPort(hwnd);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(host::GetWindowPort(hwnd), second);
    EXPECT_EQ(host::LiveGWorlds(), live);
}

// A window port keeps its window's handle, not its pixels: drawn to after
// the window is resized, the drawing lands on the window's new surface;
// after the window is destroyed, nothing is drawn (no freed pixels are
// touched).
TEST(WindowPort, DrawingAfterTheWindowChangesReachesOnlyLivePixels)
{
    struct Case {
        const char* name;
        bool        destroy;
    };
    for (const Case& c : {Case{"resized", false}, Case{"destroyed", true}}) {
        SCOPED_TRACE(c.name);
        testsupport::HostWindow window("port draw test", 40, 30);
        const host::HWND        hwnd = window.Handle();
        const GWorldPtr         port = GetWindowPort(hwnd);
        ASSERT_NE(port, nullptr);
        World source(PixelFormat::BGRA_32, Rect{0, 0, 30, 40});
        source.Fill(0x00FF00u);
        // The port is selected before the window changes, so the drawing below goes through a port
        // obtained for the old size.
        PortScope scope(port);
        if (c.destroy)
            window.Destroy();
        else
            ASSERT_TRUE(GetWindowing().MoveWindow(hwnd, 0, 0, 90, 70, false));

        RGBBackColor(RGBColor{0, 0, 0xFF00});
        EraseRect(Rect{0, 0, 10, 10});
        // The copy reports success on the resized window and false on the destroyed one, while the
        // erase before it has no result to check and simply must not draw.
        EXPECT_EQ(CopyBits(source.Map(), *GetGWorldPixMap(port), Rect{0, 0, 10, 10}, Rect{10, 10, 20, 20}, srcCopy,
                           RgnHandle::None),
                  !c.destroy);
        if (c.destroy) {
            EXPECT_TRUE(GWorldPixels(port)->IsEmpty());
            continue;
        }
        // Fetched after the resize, since the earlier surface may have been replaced by then. Its
        // width of 90 confirms that it is the new one.
        const raster::PixelMap* surface = raster::GetGdi().WindowSurface(hwnd);
        ASSERT_NE(surface, nullptr);
        EXPECT_EQ(surface->Width(), 90);
        Argb blue = 0;
        Argb green = 0;
        // Point (5,5) lies in the erased square 0 to 10 and (15,15) in the copied square 10 to 20,
        // so each shows the result of one call.
        ASSERT_TRUE(surface->GetPixel(5, 5, blue));
        ASSERT_TRUE(surface->GetPixel(15, 15, green));
        EXPECT_EQ(blue & 0xFFFFFFu, 0x0000FFu);
        EXPECT_EQ(green & 0xFFFFFFu, 0x00FF00u);
    }
}

}  // namespace

}  // namespace quick_draw_tests
