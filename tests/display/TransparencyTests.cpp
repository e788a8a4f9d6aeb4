/*
 * Exercises the forms a transparency can take, the sharing of its mask surface, and copies between
 * graphics worlds through it. Surfaces of 4 by 1 pixels with a known colour in each column let a
 * check name a pixel by its x alone. Those pixels are written and read through the host's pixel
 * access and not through the display classes. A mask shares its buffer with the surface it came
 * from until one side is written, so the order of load, write and compare carries meaning here.
 */
#include <gtest/gtest.h>

#include "host/quickdraw/QuickDraw.h"
#include "lib/display/BitSurfaceCLASS.h"
#include "lib/display/GWorldCLASS.h"
#include "lib/display/TransparencyCLASS.h"

namespace {

using TC = TransparencyCLASS;
using PF = PixelFormatCLASS;

// The answer expected from a colour getter when the transparency holds another form.
const RgbColorCLASS kZero(0, 0, 0, 0);

TEST(Transparency, FormsAndTheirColours)
{
    const RgbColorCLASS   rgb(10, 20, 30, 40);
    const ColorRangeCLASS range(RgbColorCLASS(1, 2, 3), RgbColorCLASS(4, 5, 6));
    TC                    key(rgb);
    TC                    ranged(range);
    TC                    blend;
    blend.LoadColor(rgb);
    TC level;
    level.LoadLevel(52);
    const struct {
        const char* name;
        // A reference, so the objects named above must outlive the table. Temporaries such as TC()
        // live as long as the array, because they are bound while it is initialised with braces.
        const TC&   trans;
        ULONG       form;
        BYTE        keyRed;
        BYTE        blendRed;
        BYTE        level;
        Boolean     ranged;
    } cases[] = {
        {"none", TC(), TC::Trans_None, 0, 0, 0, FALSE},
        {"alpha channel", TC(TRUE), TC::Trans_AlphaChannel, 0, 0, 0, FALSE},
        {"no alpha channel", TC(FALSE), TC::Trans_None, 0, 0, 0, FALSE},
        {"automatic", TC(BppCLASS(32)), TC::Trans_Auto, 0, 0, 0, FALSE},
        {"key", key, TC::Trans_ColorKey, 10, 0, 0, FALSE},
        {"range", ranged, TC::Trans_ColorRange, 1, 0, 0, TRUE},
        {"blend", blend, TC::Trans_BlendColor, 0, 10, 0, FALSE},
        {"level", level, TC::Trans_Level, 0, 0, 52, FALSE},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.trans.GetMode(), c.form) << c.name;
        EXPECT_EQ(c.trans.IsSet(), c.form != TC::Trans_None) << c.name;
        // A colour range answers with its first colour as the key, hence the red of 1 in that row.
        // Forms without a key answer 0.
        EXPECT_EQ(c.trans.GetKeyColor().GetRed(), c.keyRed) << c.name;
        EXPECT_EQ(c.trans.GetBlendColor().GetRed(), c.blendRed) << c.name;
        EXPECT_EQ(c.trans.GetAlphaLevel(), c.level) << c.name;
        // Only the row made from the range may give it back; a getter that returned something left
        // over would fail in the others.
        EXPECT_EQ(c.trans.GetColorRange() == range, c.ranged) << c.name;
        EXPECT_EQ(c.trans.GetMask(), nullptr) << c.name;
        EXPECT_EQ(c.trans.GetKBytes(), 0u) << c.name;
        EXPECT_EQ(c.trans.GetRect(), RectCLASS(0, 0, 0, 0)) << c.name;
    }
    EXPECT_EQ(level.GetColorRange().GetFirst(), kZero);
    EXPECT_EQ(key.GetBlendColor(), kZero);
}

TEST(Transparency, UnloadResetsAllButAnUnsetObject)
{
    TC trans(RgbColorCLASS(9, 9, 9));
    trans.Unload();
    EXPECT_EQ(trans.GetMode(), TC::Trans_None);
    trans.LoadColorKey(RgbColorCLASS(7, 7, 7));
    trans.LoadAlphaChannel();  // each loader unloads first
    EXPECT_EQ(trans.GetMode(), TC::Trans_AlphaChannel);
    // The key loaded before must be gone, or a later change of form could bring an old colour
    // back.
    EXPECT_EQ(trans.GetKeyColor(), kZero);
    TC       none;
    const TC before(none);
    // Unloading an object that holds nothing must leave it equal to the copy taken before.
    none.Unload();
    EXPECT_TRUE(none == before);
}

// A surface of a 4-by-1 graphics world: red, green, blue, white.
BitSurfaceCLASS Surface(ULONG ulBits)
{
    BitSurfaceCLASS bsrf;
    EXPECT_TRUE(bsrf.Create(RectCLASS(0, 0, 4, 1), PixBuf_GWorld, BppCLASS(ulBits), PF()));
    GWorldCLASS* gw = bsrf.GetGWorld();
    EXPECT_NE(gw, nullptr);
    auto& pixels = *host::GWorldPixels(gw->GetGWorldPtr());
    pixels.SetPixel(0, 0, 0xFF0000u);
    pixels.SetPixel(1, 0, 0x00FF00u);
    pixels.SetPixel(2, 0, 0x0000FFu);
    pixels.SetPixel(3, 0, 0xFFFFFFu);
    // The pixels were written straight into the host's buffer, past GWorldCLASS, so the world is
    // marked as loaded by hand.
    gw->SetLoaded();
    return bsrf;
}

host::raster::Argb At(const BitSurfaceCLASS& bsrf, LONG x)
{
    host::raster::Argb c = 0;
    EXPECT_TRUE(host::GWorldPixels(bsrf.GetGWorld()->GetGWorldPtr())->GetPixel(x, 0, c));
    // Drops the top byte, so that comparisons look at the colour and not at the alpha.
    return c & 0xFFFFFFu;
}

TEST(Transparency, MaskSharesUntilOneSideWrites)
{
    BitSurfaceCLASS bsrf = Surface(32);
    TC              trans;
    ASSERT_TRUE(trans.Load(bsrf, FALSE));
    EXPECT_EQ(trans.GetMode(), TC::Trans_Mask);
    ASSERT_NE(trans.GetMask(), nullptr);
    EXPECT_TRUE(*trans.GetMask() == bsrf);  // one buffer
    EXPECT_EQ(trans.GetRect(), RectCLASS(0, 0, 4, 1));
    EXPECT_EQ(trans.GetKBytes(), bsrf.GetKBytes());
    ASSERT_TRUE(bsrf.Color(RgbColorCLASS(0, 0, 0)));
    EXPECT_FALSE(*trans.GetMask() == bsrf);  // the surface copied on write
    // The mask still shows red in column 0, so the black went into the surface's new buffer and
    // not into the shared one.
    EXPECT_EQ(At(*trans.GetMask(), 0), 0xFF0000u);

    // The copy is taken while the mask is still loaded; it then holds the mask in its own right
    // when trans lets go.
    TC copy(trans);
    trans.Unload();
    ASSERT_NE(copy.GetMask(), nullptr);  // the copy keeps the mask alive
    EXPECT_EQ(At(*copy.GetMask(), 1), 0x00FF00u);

    TC twice;
    ASSERT_TRUE(twice.Load(bsrf, FALSE));
    TC again;
    ASSERT_TRUE(again.Load(bsrf, FALSE));
    // The two masks have equal pixels and come from one surface, yet they differ: transparencies
    // compare by which mask surface they hold.
    EXPECT_FALSE(twice == again);  // two mask surfaces

    copy = TC(RgbColorCLASS(1, 2, 3));
    EXPECT_EQ(copy.GetMode(), TC::Trans_ColorKey);
    EXPECT_EQ(copy.GetMask(), nullptr);
    twice.Forget();
    EXPECT_EQ(twice.GetMode(), TC::Trans_None);
    EXPECT_EQ(twice.GetMask(), nullptr);
}

TEST(Transparency, MonoMaskKeepsTheLoadedSurfaceUnlessWrittenInPlace)
{
    BitSurfaceCLASS bsrf = Surface(32);
    TC              mono(bsrf, RgbColorCLASS(255, 0, 0), TRUE);
    EXPECT_EQ(mono.GetMode(), TC::Trans_MonoMask);
    EXPECT_EQ(mono.GetMask()->GetBpp(), BppCLASS(1));
    EXPECT_EQ(bsrf.GetBpp(), BppCLASS(32));
    // The conversion to 1 bit worked on a copy, so the loaded surface keeps both its depth and its
    // colours.
    EXPECT_EQ(At(bsrf, 0), 0xFF0000u);

    BitSurfaceCLASS inPlace = Surface(32);
    // Shared writing turns off the copy on write, so the conversion to 1 bit reaches the buffer
    // that inPlace uses too.
    inPlace.GetBuffer()->SetSharedWrite(TRUE);
    TC monoInPlace;
    ASSERT_TRUE(monoInPlace.Load(inPlace, TRUE));
    EXPECT_EQ(inPlace.GetBpp(), BppCLASS(1));
}

TEST(Transparency, MaskReloadedFromItsOwnSurface)
{
    BitSurfaceCLASS bsrf = Surface(8);
    TC              trans(bsrf, FALSE);
    // The argument is the surface that trans itself holds. Loading drops the old mask, so Load has
    // to keep that surface alive until it has taken it over.
    ASSERT_TRUE(trans.Load(*trans.GetMask(), FALSE));
    EXPECT_TRUE(*trans.GetMask() == bsrf);
}

// World-to-world copies through a transparency whose mask came from a
// surface, and through the others, at 16 and 32 bits.
TEST(Transparency, WorldCopiesThroughEveryForm)
{
    BitSurfaceCLASS maskSurface;
    ASSERT_TRUE(maskSurface.Create(RectCLASS(0, 0, 4, 1), PixBuf_GWorld, BppCLASS(8), PF(PF::Gray_8)));
    auto& maskPixels = *host::GWorldPixels(maskSurface.GetGWorld()->GetGWorldPtr());
    // Columns 0 and 2 let the source through; in columns 1 and 3 the destination stays as it was.
    maskPixels.SetRawAt(0, 0, 255);
    maskPixels.SetRawAt(2, 0, 255);
    maskSurface.SetLoaded();
    TC mask(maskSurface, FALSE);
    // The key is the green of column 1, so that column alone is left out of the copy.
    TC key(RgbColorCLASS(0, 255, 0));
    TC level;
    level.LoadLevel(255);
    const struct {
        const char*        name;
        const TC&          trans;
        // A 0 marks a column the copy must leave alone, since the new destination holds 0 there.
        host::raster::Argb expected[4];
    } cases[] = {
        {"mask", mask, {0xFF0000u, 0, 0x0000FFu, 0}},
        {"key", key, {0xFF0000u, 0, 0x0000FFu, 0xFFFFFFu}},
        {"level 255", level, {0xFF0000u, 0x00FF00u, 0x0000FFu, 0xFFFFFFu}},
        {"none", TC(), {0xFF0000u, 0x00FF00u, 0x0000FFu, 0xFFFFFFu}},
    };
    for (ULONG ulBits : {16u, 32u}) {
        for (const auto& c : cases) {
            // Source and destination are new for each case, so a pixel copied by one form cannot
            // hide a gap left by the next.
            BitSurfaceCLASS src = Surface(ulBits);
            GWorldCLASS     dst;
            ASSERT_TRUE(dst.Create(RectCLASS(0, 0, 4, 1), BppCLASS(ulBits), PF(), 0));
            const RectCLASS rc(0, 0, 4, 1);
            ASSERT_TRUE(src.GetGWorld()->BlastTo(dst, rc, rc, ClipCLASS(), c.trans)) << c.name;
            auto& pixels = *host::GWorldPixels(dst.GetGWorldPtr());
            for (LONG x = 0; x < 4; ++x) {
                host::raster::Argb got = 0;
                pixels.GetPixel(x, 0, got);
                EXPECT_EQ(got & 0xFFFFFFu, c.expected[x]) << c.name << " at " << x << ", " << ulBits << " bits";
            }
        }
    }
}

}  // namespace
